// The route one packet leaves a router by: the longest network of its table
// that holds the destination, gathered for that address alone.
#include "RouteBuilder.h"

#include "Ipv4.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

auto RouteTables::Builder::longestMatch(const RouteMap& routes, std::uint32_t address) -> const Route*
{
    const Route* best = nullptr;
    for (const auto& [prefix, route] : routes)
        if ((address & route.mask) == route.network && (!best || route.mask > best->mask)) best = &route;
    return best;
}

auto RouteTables::Builder::lookup(const std::string& router, std::uint32_t address) -> const Route*
{
    RouterRoutes* state = stateOf(router);
    if (!state) return nullptr;
    const auto known = state->lookups.find(address);
    // A miss is stored too, as an empty optional, so an address without a route is not gathered
    // again.
    if (known != state->lookups.end()) return known->second ? &*known->second : nullptr;
    std::optional<Route> route = match(*state, address);
    // The hop is looked up through match, not lookup, so its route is neither resolved here nor
    // added to lookups.
    if (route && route->source == RouteSource::Static && !route->via.empty())
        resolveNextHop(*route, [&](std::uint32_t hop) { return match(*state, hop); });
    const auto& stored = state->lookups.emplace(address, std::move(route)).first->second;
    return stored ? &*stored : nullptr;
}

auto RouteTables::Builder::match(RouterRoutes& state, std::uint32_t address) -> std::optional<Route>
{
    const RouteMap routes = gather(state, Wanted{address});
    const Route* found = longestMatch(routes, address);
    // Returned as a copy because found points into routes, which ends with this call.
    return found ? std::optional<Route>(*found) : std::nullopt;
}

} // namespace kestrun
