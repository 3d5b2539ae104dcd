// What each interface runs, and each protocol's graph of announcements and
// neighbours over the lab's routers, with the ways over it.
#include "RouteBuilder.h"

#include "Layer2Checks.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

// Router names are looked up in lower case. The position found is the one shared by
// lab_.routers(), candidates_ and the vectors of each graph.
auto RouteTables::Builder::indexOf(const std::string& router) const -> std::optional<std::size_t>
{
    const auto it = index_.find(lower(router));
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

// Works out once what a row runs and keeps it under the row's table position. A row that is not
// one of the lab's own, or lies beyond the slots, gives null, which runs takes as running nothing.
auto RouteTables::Builder::membershipOf(const InterfaceRow& row) const -> const Membership*
{
    const auto at = lab_.positionOf(row);
    if (!at) return nullptr;
    if (*at >= memberSlots_.size()) return nullptr;
    // A slot holds the member's index plus one, with 0 for not worked out yet: the first row asked
    // about gets slot 1 and is read back from members_[0].
    if (const std::uint32_t slot = memberSlots_[*at]) return &members_[slot - 1];
    Membership m;
    const auto router = indexOf(row.device);
    // A row that fails these tests keeps an empty membership, which is stored too, so the tests
    // are not repeated. The network test has to come before the lookups below, which read the
    // row's address without checking it.
    if (router && routes(lab_.routers()[*router]) && lab_.network(row)) {
        m.rip = row.protocol == RouterProtocol::Rip;
        if (const auto e = t_.protocolMark(ProtocolTable::Eigrp, *row.ip); e && e->protocol == RouterProtocol::Eigrp) {
            m.eigrp = true;
            m.eigrpSystems = t_.eigrpSystems(row.device, row.name);
            // An interface marked for EIGRP without a known system is put in system 0, so runs
            // matches it only for a process whose number is 0.
            if (m.eigrpSystems.empty()) m.eigrpSystems.push_back(0);
        }
        if (const auto o = t_.protocolMark(ProtocolTable::Ospf, *row.ip); o && o->protocol == RouterProtocol::Ospf) {
            m.ospf = true;
            m.area = o->area;
            m.areaType = o->areaType;
        }
        if (const auto b = bgpRows_.find(*row.ip); b != bgpRows_.end()) {
            m.bgp = true;
            m.as = b->second->as;
        }
    }
    members_.push_back(std::move(m));
    memberSlots_[*at] = static_cast<std::uint32_t>(members_.size());
    return &members_.back();
}

auto RouteTables::Builder::processes() -> const std::vector<Process>&
{
    // An empty list means not built yet; once built it holds at least RIP, OSPF and BGP. Each
    // EIGRP system is a process of its own, while BGP is a single one whose systems are told apart
    // in bgpWays.
    if (processes_.empty()) {
        processes_.push_back({Protocol::Rip});
        for (const long as : eigrpSystems_) processes_.push_back({Protocol::Eigrp, as});
        processes_.push_back({Protocol::Ospf});
        processes_.push_back({Protocol::Bgp});
    }
    return processes_;
}

auto RouteTables::Builder::processesOf(Protocol protocol) -> std::vector<Process>
{
    std::vector<Process> out;
    for (const Process& p : processes())
        if (p.protocol == protocol) out.push_back(p);
    return out;
}

auto RouteTables::Builder::runs(Process p, const InterfaceRow& row) const -> bool
{
    const Membership* m = membershipOf(row);
    if (!m) return false;
    switch (p.protocol) {
    case Protocol::Rip: return m->rip;
    case Protocol::Eigrp:
        return m->eigrp && std::find(m->eigrpSystems.begin(), m->eigrpSystems.end(), p.as) != m->eigrpSystems.end();
    case Protocol::Ospf: return m->ospf;
    case Protocol::Bgp: return m->bgp;
    }
    return false;
}

// Decides whether two facing interfaces become neighbours. For EIGRP both must run the same
// system, since runs compares the process number; for OSPF the areas must be equal as well. The
// memberships can be read without a null check because runs has just found both.
auto RouteTables::Builder::agree(Process p, const InterfaceRow& near, const InterfaceRow& far) const -> bool
{
    if (!runs(p, near) || !runs(p, far)) return false;
    if (p.protocol == Protocol::Ospf) return membershipOf(near)->area == membershipOf(far)->area;
    return true;
}

// Call this only after agree has held for the two rows: neither membership is checked for null
// here.
auto RouteTables::Builder::externalPeers(const InterfaceRow& near, const InterfaceRow& far) const -> bool
{
    return membershipOf(near)->as != membershipOf(far)->as;
}

// Finds the router interfaces that a row faces over its cable. Through a switch there may be many;
// over a direct cable at most one is kept, sought first at the cabled port, then among the
// interfaces at that cable end, and last at the row's next hop. Protocols play no part here; agree
// tests them afterwards.
auto RouteTables::Builder::peersOf(const InterfaceRow& row) const -> std::vector<const InterfaceRow*>
{
    std::vector<const InterfaceRow*> out;
    if (!lab_.carries(row)) return out;
    const auto own = *lab_.network(row);
    // On a LAN the routers' interfaces lie in one network with one mask; over
    // a point-to-point link each end's address lies in the other's network,
    // whatever their masks (10.1.1.1/30 facing 10.1.1.2/24).
    auto add = [&](const InterfaceRow* far, bool pointToPoint) {
        // The lookups may find no row, hence the null test. Rows of the same device are dropped so
        // that a router does not become its own neighbour.
        if (!far || !lab_.carries(*far) || iequals(far->device, row.device)) return;
        if (t_.deviceKind(far->device) != DeviceKind::Router) return;
        const bool shared = pointToPoint ? shareLink(row, *far) : sameNetwork(row, *far);
        if (shared) out.push_back(far);
    };
    const auto& cable = lab_.cableOf(row);
    if (!cable) return out;
    if (t_.deviceKind(cable->device) == DeviceKind::Switch) {
        for (const auto& peer : lanRouters(t_, row)) add(lab_.named(peer.device, peer.name), false);
    } else {
        add(lab_.named(cable->device, cable->interface), true);
        // Over frame relay either end may use a subinterface of the
        // cabled port: the far one in the same network is the peer, else
        // one whose network holds this end's address as this end's holds its.
        if (out.empty())
            for (const InterfaceRow* far : lab_.of(cable->device))
                if (LabInterfaces::atCableEnd(*far, *cable)) add(far, true);
        std::stable_partition(out.begin(), out.end(), [&](const InterfaceRow* far) { return sameNetwork(row, *far); });
        if (out.size() > 1) out.resize(1);
        // Only a subinterface with a next hop gets this last try, and the row found must still
        // pass the tests in add.
        if (out.empty() && row.name.find('.') != std::string::npos && row.nextHopIp)
            add(lab_.holding(*row.nextHopIp), true);
    }
    return out;
}

auto RouteTables::Builder::sameNetwork(const InterfaceRow& near, const InterfaceRow& far) const -> bool
{
    const auto a = lab_.network(near), b = lab_.network(far);
    return a && b && a->network == b->network && a->mask == b->mask;
}

auto RouteTables::Builder::shareLink(const InterfaceRow& near, const InterfaceRow& far) const -> bool
{
    const auto a = lab_.network(near), b = lab_.network(far);
    if (!a || !b) return false;
    const auto nearAddress = ipv4::valueOf(near.ip.value_or("")), farAddress = ipv4::valueOf(far.ip.value_or(""));
    return nearAddress && farAddress && (*farAddress & a->mask) == a->network && (*nearAddress & b->mask) == b->network;
}

auto RouteTables::Builder::neighboursOf(const std::string& router, RouterProtocol protocol) -> std::vector<ProtocolNeighbour>
{
    std::vector<ProtocolNeighbour> out;
    const auto at = indexOf(router);
    if (!at) return out;
    // Any protocol other than RIP and EIGRP is read as OSPF here.
    const Protocol wanted = protocol == RouterProtocol::Rip     ? Protocol::Rip
                            : protocol == RouterProtocol::Eigrp ? Protocol::Eigrp
                                                                : Protocol::Ospf;
    // Every process of the protocol (each EIGRP autonomous system) counts;
    // a neighbour over one link is listed once, in the order of the
    // router's interfaces.
    std::vector<const Adjacency*> found;
    // The pointers lead into the graphs kept in own_, so those must stay in place while the graphs
    // of further processes are built.
    for (const Process& p : processesOf(wanted))
        for (const Adjacency& a : ownGraph(p).neighbours[*at]) found.push_back(&a);
    // An exit without a position in the tables sorts last. The stable sort keeps neighbours on the
    // same interface in the order their graph lists them.
    const auto place = [&](const Adjacency* a) { return lab_.positionOf(*a->exit).value_or(SIZE_MAX); };
    std::stable_sort(found.begin(), found.end(), [&](const Adjacency* a, const Adjacency* b) { return place(a) < place(b); });
    for (const Adjacency* a : found) {
        ProtocolNeighbour n{a->exit->name, lab_.routers()[a->router], a->address};
        const bool listed = std::any_of(out.begin(), out.end(), [&](const ProtocolNeighbour& m) {
            return m.interfaceName == n.interfaceName && m.device == n.device && m.address == n.address;
        });
        if (!listed) out.push_back(std::move(n));
    }
    return out;
}

// Builds a process's graph on first use and keeps it. Both vectors are indexed by router position,
// and each adjacency is entered from its near side only; the way back comes from the far router's
// own row.
auto RouteTables::Builder::ownGraph(Process process) -> const ProtocolGraph&
{
    const Protocol p = process.protocol;
    auto& graph = own_[process];
    if (graph) return *graph;
    graph.emplace();
    const auto& routers = lab_.routers();
    graph->announced.resize(routers.size());
    graph->neighbours.resize(routers.size());
    for (std::size_t n = 0; n < routers.size(); ++n)
        for (const InterfaceRow* row : candidates_[n]) {
            if (!lab_.carries(*row) || !runs(process, *row)) continue;
            const Link link = linkOf(row->name);
            const long cost = costOf(p, row->name);
            // RIP and BGP announce a network at cost 0, so only the links crossed count. For EIGRP
            // and OSPF the announcer's own interface cost is added to the way in learnedFrom.
            graph->announced[n].push_back({*lab_.network(*row),
                                           p == Protocol::Rip || p == Protocol::Bgp ? 0 : cost, link.bandwidth,
                                           false, p == Protocol::Ospf ? areaOf(*row) : std::nullopt});
            for (const InterfaceRow* far : peersOf(*row))
                if (agree(process, *row, *far))
                    graph->neighbours[n].push_back({row, *indexOf(far->device), *far->ip,
                                                    p == Protocol::Bgp && externalPeers(*row, *far), cost,
                                                    link.bandwidth});
        }
    return *graph;
}

// Keeps the ways from each start router per process. BGP has its own search because a way there
// depends on the systems already crossed, not on cost alone.
auto RouteTables::Builder::reached(Process p, std::size_t start) -> const Reached&
{
    auto& all = reached_[p];
    if (all.empty()) all.resize(index_.size());
    auto& known = all[start];
    if (known) return *known;
    const ProtocolGraph& g = ownGraph(p);
    if (p.protocol == Protocol::Bgp) return *(known = bgpWays(g, start));
    // What is redistributed into OSPF crosses no stub area.
    const bool ospf = p.protocol == Protocol::Ospf;
    return *(known = cheapestWays<const Adjacency*>(index_.size(), start, [&](std::size_t at, const auto& visit) {
                 for (const auto& adjacency : g.neighbours[at])
                     if (!ospf || !ospfAreas().stub(areaOf(*adjacency.exit).value_or("")))
                         visit(adjacency.router, adjacency.cost, adjacency.bandwidth, &adjacency);
             }));
}

// The first candidate row that runs BGP gives the router's system; a router without one counts as
// system 0.
auto RouteTables::Builder::bgpSystemOf(std::size_t router) const -> long
{
    for (const InterfaceRow* row : candidates_[router])
        if (const Membership* m = membershipOf(*row); m && m->bgp) return m->as;
    return 0;
}

// Follows the loop-free ways outward from the start, shortest first, and records for each router
// the first way to arrive. A way may not enter a router twice, nor return to a system it has left.
auto RouteTables::Builder::bgpWays(const ProtocolGraph& g, std::size_t start) const -> Reached
{
    Reached r;
    r.at.resize(index_.size());
    // The last entry of routers is the router at, and the last entry of systems is its system. The
    // first adjacency stays the one that left the start, since the route's next hop and exit are
    // taken from it; it points into g.
    struct Partial {
        std::size_t at;
        std::vector<std::size_t> routers;  // the way so far
        std::vector<long> systems;         // its autonomous systems, each run of one once
        const Adjacency* first;
        long cost;
    };
    std::deque<Partial> pending;
    pending.push_back({start, {start}, {bgpSystemOf(start)}, nullptr, 0});
    // The start gets cost 0 so that it counts as reached; a cost below zero marks a router no way
    // has arrived at.
    r.at[start] = {0, 0, nullptr, true};
    r.order.push_back(start);
    while (!pending.empty()) {
        const Partial way = std::move(pending.front());
        pending.pop_front();
        for (const auto& adjacency : g.neighbours[way.at]) {
            const std::size_t next = adjacency.router;
            if (std::find(way.routers.begin(), way.routers.end(), next) != way.routers.end()) continue;
            Partial longer{next, way.routers, way.systems, way.first ? way.first : &adjacency, way.cost + adjacency.cost};
            const long system = bgpSystemOf(next);
            if (system != longer.systems.back()) {
                // With systems 100, 200 so far, a further router in 200 adds nothing to the list,
                // while one in 100 ends this way, because 100 was already left.
                if (std::find(longer.systems.begin(), longer.systems.end(), system) != longer.systems.end()) continue;
                longer.systems.push_back(system);
            }
            longer.routers.push_back(next);
            // The queue is first in, first out, so the first arrival crosses the fewest routers; a
            // later, cheaper way does not replace it.
            if (r.at[next].cost < 0) {
                r.at[next] = {longer.cost, adjacency.bandwidth, longer.first, true};
                r.order.push_back(next);
            }
            // The longer way is queued even when its router was reached before, since its systems
            // may let it go on where the first way was refused.
            pending.push_back(std::move(longer));
        }
    }
    return r;
}

// Turns the announcements of the routers reached from start into routes, one per network. OSPF is
// handed over at once to ospfLearned.
auto RouteTables::Builder::learnedFrom(Process process, const ProtocolGraph& g, std::size_t start, Wanted wanted) -> std::vector<Route>
{
    const Protocol p = process.protocol;
    if (p == Protocol::Ospf) return ospfLearned(g, start, wanted);
    std::vector<Route> out;
    if (g.neighbours[start].empty()) return out;
    const Reached& r = reached(process, start);
    for (const std::size_t at : r.order) {
        // Only the start's own announcements are left out; a neighbour announcing the same network
        // still yields a route here.
        if (at == start) continue;
        const Reach& reach = r.at[at];
        for (const auto& a : g.announced[at]) {
            if (!wanted(a.prefix)) continue;
            long metric = reach.cost + a.cost;
            // A RIP total of 15 is still a route; 16 means unreachable.
            if (p == Protocol::Rip && metric > 15) continue;
            // EIGRP takes the narrowest bandwidth, of the way or of the announced interface,
            // together with the summed cost.
            if (p == Protocol::Eigrp) metric = eigrpMetric(std::min(reach.bandwidth, a.bandwidth), metric);
            if (p == Protocol::Ospf && a.external) metric = 20;
            if (p == Protocol::Bgp) metric = 0;
            // The peer at the first hop decides, not the announcer: a way that leaves through an
            // external peer gets 20, even if it crosses internal peers later.
            const int distance =
                p == Protocol::Bgp ? (reach.first->externalPeer ? 20 : 200) : distanceOf(sourceOf(p), a.external);
            out.push_back(Route{sourceOf(p), a.external, a.prefix.network, a.prefix.mask, distance, metric,
                                reach.first->address, reach.first->exit->name, reach.first->address});
        }
    }
    // One route per network: in EIGRP and OSPF an internal route before
    // an external one (RIP tells them apart by metric only), in BGP a
    // route from an external peer before one from an internal peer, then
    // the lowest metric, the nearest announcer on a tie.
    const bool internalFirst = p == Protocol::Eigrp || p == Protocol::Ospf;
    const bool byDistance = p == Protocol::Bgp;
    // The sort must be stable: routes that tie keep the order of r.order, nearest announcer first.
    // This settles many BGP choices, as the metric there is 0 throughout. In EIGRP an internal
    // route of metric 5000 still comes before an external one of metric 100.
    std::stable_sort(out.begin(), out.end(), [&](const Route& a, const Route& b) {
        return std::tuple(a.network, a.mask, internalFirst && a.external, byDistance ? a.distance : 0, a.metric)
               < std::tuple(b.network, b.mask, internalFirst && b.external, byDistance ? b.distance : 0, b.metric);
    });
    // Sorting has put routes to the same network and mask side by side, so the one kept of each
    // run is the best.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Route& a, const Route& b) { return a.network == b.network && a.mask == b.mask; }),
              out.end());
    return out;
}

} // namespace kestrun
