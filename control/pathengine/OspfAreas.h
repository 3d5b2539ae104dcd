#pragma once
// The cheapest ways between a lab's routers, and OSPF's areas over them, the
// same for IPv4 and IPv6: routers are numbered, a way's first hop is what the
// address family hands a packet to (a pointer, null for the router itself).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kestrun {

// How a router reaches another: the cheapest cost, the lowest bandwidth on
// that way and the first hop of it.
template <class Hop>
struct Way {
    long cost = -1;  // -1: not reached
    long bandwidth = 0;
    Hop first = nullptr;
    bool done = false;
};
// How a router reaches the others, by router number, and the routers in the
// order they were reached, nearest first.
template <class Hop>
struct Ways {
    std::vector<Way<Hop>> at;
    std::vector<std::size_t> order;
};

// The cheapest ways from a router among `count` routers over the links
// `edges` gives each router: it calls its visitor with the router across,
// the cost of the link, its bandwidth and the hop it starts with. On a tie
// the way found first stays.
template <class Hop, class Edges>
Ways<Hop> cheapestWays(std::size_t count, std::size_t start, const Edges& edges)
{
    Ways<Hop> r;
    r.at.resize(count);
    r.order.reserve(count);
    // A heap of (cost, router), cheapest first.
    std::vector<std::pair<long, std::size_t>> heap;
    const auto cheaper = std::greater<std::pair<long, std::size_t>>();
    r.at[start].cost = 0;
    heap.push_back({0, start});
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), cheaper);
        const long cost = heap.back().first;
        const std::size_t at = heap.back().second;
        heap.pop_back();
        Way<Hop>& here = r.at[at];
        if (here.cost != cost || here.done) continue;
        here.done = true;
        r.order.push_back(at);
        const Way<Hop> from = here;
        edges(at, [&](std::size_t router, long linkCost, long bandwidth, Hop hop) {
            const long next = cost + linkCost;
            Way<Hop>& far = r.at[router];
            if (far.cost >= 0 && far.cost <= next) return;
            far = {next, from.first ? std::min(from.bandwidth, bandwidth) : bandwidth, from.first ? from.first : hop, false};
            heap.push_back({next, router});
            std::push_heap(heap.begin(), heap.end(), cheaper);
        });
    }
    return r;
}

// OSPF's areas over the routers: inside an area routes pass between the
// routers linked in it; between areas only through the backbone, whose
// border routers (in the backbone and another area) tell each area what the
// others hold. A virtual link joins two routers through a transit area as a
// link of the backbone, so that an area without a border to the backbone
// reaches it. A stub area hears of no network outside OSPF, and its border
// routers tell it of a default route (at the cost of 1 from them); into a
// totally stubby area a border router that has it so tells nothing else of
// the other areas. What is computed is kept for the next router asked.
template <class Area, class Net, class Hop>
class OspfAreas {
public:
    // A router's link to a neighbour in an area.
    struct Link {
        std::size_t router;
        Area area;
        long cost = 0;
        long bandwidth = 0;
        Hop hop;  // what the router hands packets over the link to
    };
    // A network a router announces in an area, at the cost of its interface.
    struct Announcement {
        Net net;
        Area area;
        long cost = 0;
    };
    // A router's end of a virtual link: the transit area and the far end.
    struct VirtualLink {
        std::size_t router;
        Area transit;
        std::size_t far;
    };
    // A way to a network: its cost and the first hop (null: the router's own).
    struct Path {
        Net net;
        long cost = 0;
        Hop first;
    };
    // A route learned: inside one of the router's areas, or between areas.
    struct Learned {
        Net net;
        long cost = 0;
        Hop first;
        bool interArea = false;
    };

    // The stub areas, the default route their border routers tell them of,
    // and the (border router, area) pairs that tell a stub area nothing else.
    struct Stubs {
        std::set<Area> areas;
        std::optional<Net> defaultRoute;
        std::set<std::pair<std::size_t, Area>> noSummary;
    };

    OspfAreas(Area backbone, std::vector<std::vector<Link>> links, std::vector<std::vector<Announcement>> announced,
              std::vector<VirtualLink> virtualLinks, Stubs stubs = {})
        : backbone_(std::move(backbone)), links_(std::move(links)), announced_(std::move(announced)),
          virtualEnds_(std::move(virtualLinks)), stubs_(std::move(stubs))
    {
    }

    // Whether an area is a stub area (totally stubby or not).
    bool stub(const Area& area) const { return area != backbone_ && stubs_.areas.count(area) == 1; }

    // The networks a router learns: those inside its areas, then those of
    // other areas, each way once (the caller keeps the best of each network).
    std::vector<Learned> learned(std::size_t router) { return learned(router, keepAll); }
    // The same for the networks `keep` keeps (what a packet's way needs).
    template <class Keep>
    std::vector<Learned> learned(std::size_t router, const Keep& keep)
    {
        std::vector<Learned> out;
        for (const Area& area : areasOf(router))
            for (const Path& path : insideArea(router, area, false, keep))
                if (path.first) out.push_back({path.net, path.cost, path.first, false});
        for (const Path& path : betweenAreas(router))
            if (path.first && keep(path.net)) out.push_back({path.net, path.cost, path.first, true});
        return out;
    }

private:
    static constexpr auto keepAll = [](const Net&) { return true; };

    struct Adjacency {
        std::size_t router;
        long cost, bandwidth;
        Hop hop;
    };

    // The virtual links of each router as links of the backbone: to the far
    // end, through the transit area, at the cost of the way there.
    const std::vector<std::vector<Adjacency>>& virtualLinks()
    {
        if (virtualLinks_) return *virtualLinks_;
        std::vector<std::vector<Adjacency>> made(links_.size());
        for (const VirtualLink& link : virtualEnds_) {
            if (link.far == link.router || link.transit == backbone_) continue;
            const Way<Hop>& way = areaReached(link.transit, link.router).at[link.far];
            if (way.cost < 0 || !way.first) continue;
            made[link.router].push_back({link.far, way.cost, way.bandwidth, way.first});
        }
        return *(virtualLinks_ = std::move(made));
    }

    // How a router reaches the others inside one area (the backbone with its virtual links).
    const Ways<Hop>& areaReached(const Area& area, std::size_t start)
    {
        const auto key = std::make_pair(area, start);
        if (const auto known = areaReached_.find(key); known != areaReached_.end()) return known->second;
        const std::vector<std::vector<Adjacency>>* virtualLinksOf = area == backbone_ ? &virtualLinks() : nullptr;
        Ways<Hop> r = cheapestWays<Hop>(links_.size(), start, [&](std::size_t at, const auto& visit) {
            for (const Link& link : links_[at])
                if (link.area == area) visit(link.router, link.cost, link.bandwidth, link.hop);
            if (virtualLinksOf)
                for (const Adjacency& link : (*virtualLinksOf)[at]) visit(link.router, link.cost, link.bandwidth, link.hop);
        });
        return areaReached_.emplace(key, std::move(r)).first->second;
    }

    // The areas a router has an interface in; a virtual link puts it in the
    // backbone. Worked out once a router: every way through it asks.
    const std::set<Area>& areasOf(std::size_t router)
    {
        if (areas_.empty()) areas_.resize(links_.size());
        auto& known = areas_[router];
        if (known) return *known;
        std::set<Area> out;
        for (const Announcement& a : announced_[router]) out.insert(a.area);
        if (!virtualLinks()[router].empty()) out.insert(backbone_);
        return *(known = std::move(out));
    }

    // A border router joins the backbone and another area.
    bool borderRouter(std::size_t router)
    {
        const auto& areas = areasOf(router);
        return areas.count(backbone_) && areas.size() > 1;
    }

    // The networks of an area a router reaches inside it: its own, then
    // those the routers it reaches there announce.
    template <class Keep>
    std::vector<Path> insideArea(std::size_t router, const Area& area, bool own, const Keep& keep)
    {
        std::vector<Path> out;
        if (own)
            for (const Announcement& a : announced_[router])
                if (a.area == area && keep(a.net)) out.push_back({a.net, a.cost, nullptr});
        const Ways<Hop>& r = areaReached(area, router);
        for (const std::size_t at : r.order)
            if (at != router)
                for (const Announcement& a : announced_[at])
                    if (a.area == area && keep(a.net)) out.push_back({a.net, r.at[at].cost + a.cost, r.at[at].first});
        return out;
    }

    // What a border router tells an area of the others: the networks inside
    // its other areas and, into an area other than the backbone, what it
    // learns from the backbone's border routers; into a stub area a default
    // route first, and nothing more where the area is totally stubby.
    std::vector<Path> summaryInto(std::size_t border, const Area& area)
    {
        std::vector<Path> out;
        if (stub(area)) {
            if (stubs_.defaultRoute) out.push_back({*stubs_.defaultRoute, 1, nullptr});
            if (stubs_.noSummary.count({border, area})) return out;
        }
        for (const Area& other : areasOf(border))
            if (other != area)
                for (const Path& path : insideArea(border, other, true, keepAll)) out.push_back(path);
        if (area != backbone_)
            for (const Path& path : betweenAreas(border)) out.push_back(path);
        return out;
    }

    // The networks of other areas a router learns from the border routers it
    // reaches: in the backbone from the backbone's only, else from those of
    // its own areas.
    const std::vector<Path>& betweenAreas(std::size_t router)
    {
        if (const auto known = betweenAreas_.find(router); known != betweenAreas_.end()) return known->second;
        std::vector<Path> out;
        auto areas = areasOf(router);
        if (areas.count(backbone_)) areas = {backbone_};
        for (const Area& area : areas) {
            const Ways<Hop>& r = areaReached(area, router);
            for (const std::size_t at : r.order)
                if (at != router && borderRouter(at))
                    for (const Path& path : summaryInto(at, area))
                        out.push_back({path.net, r.at[at].cost + path.cost, r.at[at].first});
        }
        return betweenAreas_.emplace(router, std::move(out)).first->second;
    }

    const Area backbone_;
    const std::vector<std::vector<Link>> links_;                // by router
    const std::vector<std::vector<Announcement>> announced_;    // by router
    const std::vector<VirtualLink> virtualEnds_;
    const Stubs stubs_;
    std::optional<std::vector<std::vector<Adjacency>>> virtualLinks_;  // by router
    std::map<std::pair<Area, std::size_t>, Ways<Hop>> areaReached_;    // by area and router
    std::map<std::size_t, std::vector<Path>> betweenAreas_;            // by router
    std::vector<std::optional<std::set<Area>>> areas_;                 // by router
};

} // namespace kestrun
