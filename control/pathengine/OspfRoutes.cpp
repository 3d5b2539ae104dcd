// OSPF: the routes of a router inside and between its areas, and the
// external routes it learns.
#include "RouteBuilder.h"

#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

// None means the interface has no membership; an empty string means it has one that names no area.
auto RouteTables::Builder::areaOf(const InterfaceRow& row) const -> std::optional<std::string>
{
    const Membership* m = membershipOf(row);
    return m ? std::optional<std::string>(m->area.value_or("")) : std::nullopt;
}

// Built on the first call and kept in ospfAreas_. The reference is not const because asking for
// learned routes fills the caches inside it.
auto RouteTables::Builder::ospfAreas() -> Areas&
{
    if (ospfAreas_) return *ospfAreas_;
    const ProtocolGraph& g = ownGraph({Protocol::Ospf});
    std::vector<std::vector<Areas::Link>> links(index_.size());
    std::vector<std::vector<Areas::Announcement>> announced(index_.size());
    for (std::size_t n = 0; n < index_.size(); ++n) {
        // The last field points at the graph's own adjacency and later comes back as a path's
        // first hop, so the graph's neighbour lists must stay in place as long as ospfAreas_ is
        // used.
        for (const auto& adjacency : g.neighbours[n])
            links[n].push_back({adjacency.router, areaOf(*adjacency.exit).value_or(""), adjacency.cost,
                                adjacency.bandwidth, &adjacency});
        for (const auto& a : g.announced[n])
            if (a.area) announced[n].push_back({a.prefix, *a.area, a.cost});
    }
    // An area is a stub area when a router has typed it so on its
    // interfaces in it; a border router that typed it totally stubby
    // tells it of nothing but the default route.
    Areas::Stubs stubs;
    stubs.defaultRoute = Prefix{0, 0};
    for (std::size_t n = 0; n < candidates_.size(); ++n)
        for (const InterfaceRow* row : candidates_[n]) {
            const Membership* m = membershipOf(*row);
            // One interface typed "S" or "T" is enough to make the area a stub for all routers,
            // but "T" silences only the router n that typed it.
            if (!m || !m->ospf || !m->area || (m->areaType != "S" && m->areaType != "T")) continue;
            stubs.areas.insert(*m->area);
            if (m->areaType == "T") stubs.noSummary.insert({n, *m->area});
        }
    std::vector<Areas::VirtualLink> virtualLinks;
    const auto& routers = lab_.routers();
    for (std::size_t n = 0; n < routers.size(); ++n)
        for (const VirtualLink& link : t_.virtualLinks(routers[n])) {
            // The far end is found by the interface holding the router ID as its address; a link
            // whose ID leads to no numbered router is dropped. Each entry gives one direction
            // only, from n to the far end.
            const InterfaceRow* far = lab_.holding(link.routerId);
            if (const auto p = far ? indexOf(far->device) : std::nullopt) virtualLinks.push_back({n, link.area, *p});
        }
    return ospfAreas_.emplace("0", std::move(links), std::move(announced), std::move(virtualLinks), std::move(stubs));
}

// Gathers every candidate route first, internal ones and then externals, and leaves the choice of
// one per network to the sort and unique at the end. A router without OSPF neighbours learns
// nothing.
auto RouteTables::Builder::ospfLearned(const ProtocolGraph& g, std::size_t start, Wanted wanted) -> std::vector<Route>
{
    std::vector<Route> out;
    if (g.neighbours[start].empty()) return out;
    for (const auto& path : ospfAreas().learned(start, wanted)) {
        if (!wanted(path.net)) continue;
        // path.first can be dereferenced because learned() leaves out the paths without a first
        // hop, which are the router's own networks.
        Route route{RouteSource::Ospf, false, path.net.network, path.net.mask, distanceOf(RouteSource::Ospf, false),
                    path.cost, path.first->address, path.first->exit->name, path.first->address};
        route.interArea = path.interArea;
        out.push_back(std::move(route));
    }
    // (The ways to the others are worked out only where a router announces an external.)
    const bool externals = std::any_of(g.announced.begin(), g.announced.end(), [](const auto& announced) {
        return std::any_of(announced.begin(), announced.end(), [](const Announcement& a) { return a.external; });
    });
    // An empty result for r to refer to, so that the loop below runs zero times when there are no
    // externals.
    static const Reached none;
    const Reached& r = externals ? reached({Protocol::Ospf}, start) : none;
    // The metric is 20 however far the announcing router is, so of two externals for one network
    // the stable sort keeps the one whose router comes first in r.order.
    for (const std::size_t at : r.order)
        if (at != start)
            for (const auto& a : g.announced[at])
                if (a.external && wanted(a.prefix))
                    out.push_back(Route{RouteSource::Ospf, true, a.prefix.network, a.prefix.mask,
                                        distanceOf(RouteSource::Ospf, true), 20, r.at[at].first->address,
                                        r.at[at].first->exit->name, r.at[at].first->address});
    // The kind of route outranks its metric: a route inside an area at cost 74 comes before one
    // between areas at cost 3, and both before an external at 20. Sorting by network and mask
    // first also puts duplicates side by side, which unique needs in order to keep just the best.
    std::stable_sort(out.begin(), out.end(), [](const Route& a, const Route& b) {
        return std::tuple(a.network, a.mask, a.external, a.interArea, a.metric)
               < std::tuple(b.network, b.mask, b.external, b.interArea, b.metric);
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Route& a, const Route& b) { return a.network == b.network && a.mask == b.mask; }),
              out.end());
    return out;
}

} // namespace kestrun
