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

auto RouteTables::Builder::takeUpExternals(Settling& s) -> void
{
    // Routes redistributed into OSPF, from what the redistributing routers
    // installed the round before, taken up one OSPF router at a time, the
    // last in the lab first: one that takes an external route over the
    // route it held is seen holding it by those after it. Two routers that
    // redistribute the same route thus never both take the other's at once
    // (each route would then exist only through the other's); the first in
    // the lab keeps its own route and redistributes it.
    s.external.clear();
    if (redistributing_.empty()) return;
    const auto& routers = participants();
    Settled takenUp;
    const auto seen = [&](std::size_t k) -> const Held& {
        const auto at = takenUp.find(k);
        return at != takenUp.end() ? at->second : installedBefore(s, k);
    };
    for (auto k = ospfPlaces_.rbegin(); k != ospfPlaces_.rend(); ++k) {
        const auto& h = s.external[*k] = ospfExternal(routers[*k], s.network, seen);
        if (h && better(*h, installedBefore(s, *k))) takenUp.emplace(*k, *h);
    }
}

} // namespace kestrun
