// How a route redistributed into OSPF is taken up by the OSPF routers.
#include "RouteBuilder.h"

#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

auto RouteTables::Builder::ospfExternal(std::size_t router, Prefix p, HeldOf state) -> std::optional<Held>
{
    if (redistributing_.empty() || ownGraph({Protocol::Ospf}).neighbours[router].empty()) return std::nullopt;
    const Reached& r = reached({Protocol::Ospf}, router);
    // Whether the route a router lists and forwards by leads through
    // `router`, followed hop by hop through the routes the routers on
    // the way list.
    const auto passes = [&](std::size_t from) {
        std::vector<std::size_t> seen{from};
        for (std::size_t at = from; placeOf_[at] != SIZE_MAX;) {
            const Adjacency* hop = state(placeOf_[at]).hop;
            if (!hop) return false;
            at = hop->router;
            if (at == router) return true;
            if (std::find(seen.begin(), seen.end(), at) != seen.end()) return false;
            seen.push_back(at);
        }
        return false;
    };
    for (const std::size_t at : r.order) {
        if (at == router || placeOf_[at] == SIZE_MAX) continue;
        if (!redistributes(at, Protocol::Ospf, p, state(placeOf_[at])) || passes(at)) continue;
        const auto& processList = processes();
        Held h{distanceOf(RouteSource::Ospf, true), RouteSource::Ospf, true,
               static_cast<int>(processList.size()) - 2, 20};
        h.hop = r.at[at].first;
        return h;
    }
    return std::nullopt;
}

} // namespace kestrun
