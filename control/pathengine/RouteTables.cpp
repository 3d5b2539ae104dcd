#include "RouteTables.h"

#include "OspfAreas.h"

#include "Ipv4.h"
#include "Lab.h"
#include "Layer2Checks.h"
#include "SerialLink.h"
#include "text/Text.h"

#include <algorithm>
#include <compare>
#include <deque>
#include <map>
#include <set>
#include <tuple>

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

namespace {

// What a serial interface's detail row says it runs; the serial default without a row.
std::string encapsulationOf(const InterfaceDetailRow* detail)
{
    return serialEncapsulation(detail && detail->encapsulation ? *detail->encapsulation : "");
}

// The LMI type of a frame-relay interface; the default when none was typed.
std::string lmiTypeOf(const InterfaceDetailRow* detail)
{
    return detail && detail->lmiType ? lower(*detail->lmiType) : "cisco";
}

std::optional<Prefix> prefixOf(const std::optional<std::string>& ip, const std::optional<std::string>& mask)
{
    if (!ip || !mask) return std::nullopt;
    const auto a = ipv4::valueOf(*ip), m = ipv4::valueOf(*mask);
    if (!a || !m) return std::nullopt;
    return Prefix{*a & *m, *m};
}

} // namespace

// ---- interfaces and their line state ---------------------------------------------

LabInterfaces::LabInterfaces(const PathTables& tables) : tables_(tables)
{
    for (std::string& device : tables.tableDevices())
        if (tables.deviceKind(device) == DeviceKind::Router) routers_.push_back(std::move(device));
}

const std::vector<const InterfaceRow*>& LabInterfaces::of(const std::string& device) const
{
    std::string key = lower(device);
    if (const auto known = byDevice_.find(key); known != byDevice_.end()) return known->second;
    return byDevice_.emplace(std::move(key), tables_.interfacesOf(device)).first->second;
}

const InterfaceRow* LabInterfaces::named(const std::string& device, const std::string& interface) const
{
    std::string key = lower(device) + '\n' + lower(interface);
    if (const auto known = byName_.find(key); known != byName_.end()) return known->second;
    return byName_.emplace(std::move(key), tables_.interfaceNamed(device, interface)).first->second;
}

const InterfaceRow* LabInterfaces::holding(const std::string& address) const
{
    const auto held = tables_.interfaceByIp(address);
    return held ? named(held->device, held->name) : nullptr;
}

const InterfaceRow* LabInterfaces::ownRow(const std::string& device, const std::string& address) const
{
    // Found through the rows holding the address, not the device's rows: a
    // router may have many.
    for (const InterfaceRow* row : tables_.interfacesByIp(address))
        if (iequals(row->device, device)) return row;
    return nullptr;
}

const InterfaceRow* LabInterfaces::carryingIn(const std::string& device, Prefix network) const
{
    for (const InterfaceRow* row : tables_.interfacesInNetwork(network.network, network.mask))
        if (iequals(row->device, device) && carries(*row)) return row;
    return nullptr;
}

std::vector<const InterfaceRow*> LabInterfaces::carryingTowards(const std::string& device, std::uint32_t address) const
{
    std::vector<const InterfaceRow*> out;
    for (const std::uint32_t mask : tables_.networkMasks())
        if (const InterfaceRow* row = carryingIn(device, {address & mask, mask})) out.push_back(row);
    return out;
}

bool LabInterfaces::carriesNetwork(const std::string& device, Prefix network) const
{
    return carryingIn(device, network) != nullptr;
}

const LabInterfaces::Facts& LabInterfaces::factsOf(const InterfaceRow& row, std::size_t position) const
{
    if (const auto known = facts_.find(position); known != facts_.end()) return known->second;
    // Known only once asked: a write makes the lab's rows be known again,
    // and most are never asked after it.
    Facts facts{computeState(row), prefixOf(row.ip, row.mask)};
    return facts_.emplace(position, facts).first->second;
}

LineState LabInterfaces::state(const InterfaceRow& row) const
{
    const auto at = positionOf(row);
    return at ? factsOf(row, *at).state : computeState(row);
}

std::optional<Prefix> LabInterfaces::network(const InterfaceRow& row) const
{
    const auto at = positionOf(row);
    return at ? factsOf(row, *at).network : prefixOf(row.ip, row.mask);
}

const std::optional<CableEnd>& LabInterfaces::cableOf(const InterfaceRow& row) const
{
    if (row.farEnd) return row.farEnd;
    if (const auto dot = row.name.find('.'); dot != std::string::npos)
        if (const InterfaceRow* parent = named(row.device, row.name.substr(0, dot))) return parent->farEnd;
    return row.farEnd;
}

bool LabInterfaces::atCableEnd(const InterfaceRow& row, const CableEnd& end)
{
    if (!iequals(row.device, end.device)) return false;
    return iequals(row.name, end.interface)
           || (row.name.size() > end.interface.size() && row.name[end.interface.size()] == '.'
               && iequals(row.name.substr(0, end.interface.size()), end.interface));
}

bool LabInterfaces::carries(const InterfaceRow& row) const { return state(row).protocol && network(row); }

std::optional<std::size_t> LabInterfaces::positionOf(const InterfaceRow& row) const
{
    const auto& rows = tables_.routerInterfaces();
    const std::less<const InterfaceRow*> before;
    if (rows.empty() || before(&row, rows.data()) || !before(&row, rows.data() + rows.size())) return std::nullopt;
    return static_cast<std::size_t>(&row - rows.data());
}

LineState LabInterfaces::computeState(const InterfaceRow& row) const
{
    if (!row.up) return {};
    if (const auto dot = row.name.find('.'); dot != std::string::npos) {
        // A subinterface follows its parent; one of a serial interface
        // carries frame relay and needs its parent to run it.
        const InterfaceRow* parent = named(row.device, row.name.substr(0, dot));
        if (!parent) return {};
        const LineState parentState = computeState(*parent);
        if (tables_.dot1qVlan(row.device, row.name) || parent->name.find("Serial") == std::string::npos)
            return parentState;
        if (encapsulationOf(tables_.interfaceDetail(row.device, parent->name)) != "framerelay")
            return {parentState.line, false};
        return {parentState.line, parentState.protocol && tables_.frameRelayMapped(row)};
    }
    if (platform::text::istartsWith(row.name, "Loopback")) return {true, true};
    // Every interface needs a cable to its far end.
    if (!row.farEnd) return {};
    if (tables_.deviceKind(row.farEnd->device) == DeviceKind::Switch)
        return tables_.portDown(row.farEnd->device, row.farEnd->interface) ? LineState{} : LineState{true, true};
    const InterfaceRow* far = named(row.farEnd->device, row.farEnd->interface);
    if (!far || !far->up) return {};
    if (row.name.find("Serial") != std::string::npos) {
        // A subinterface at the far end runs what its parent runs.
        const InterfaceRow* farPhysical = far;
        if (const auto dot = far->name.find('.'); dot != std::string::npos)
            if (const InterfaceRow* parent = named(far->device, far->name.substr(0, dot))) farPhysical = parent;
        if (!farPhysical->up) return {};
        const auto* own = tables_.interfaceDetail(row.device, row.name);
        const auto* other = tables_.interfaceDetail(farPhysical->device, farPhysical->name);
        const std::string ownKind = encapsulationOf(own);
        if (ownKind != encapsulationOf(other)) return {true, false};
        // Frame relay carries packets once both ends are mapped and agree on the LMI type.
        if (ownKind == "framerelay")
            return {true, lmiTypeOf(own) == lmiTypeOf(other) && tables_.frameRelayMapped(row) && tables_.frameRelayMapped(*far)};
    }
    if (row.name.find("IsdnBri") != std::string::npos) return {true, row.l2Isdn};
    return {true, true};
}

std::shared_ptr<const DerivedLab> derivedLab(const Lab& lab)
{
    // Made non-const, so that the one bringing it up to date may take its
    // tables over once no command holds it.
    return lab.derived.get<DerivedLab>(
        lab, [](const Lab& l) { return std::make_shared<DerivedLab>(l); },
        [](const Lab& l, std::shared_ptr<const DerivedLab> before,
           const std::vector<platform::db::Database::RowChange>& written) {
            return std::make_shared<DerivedLab>(l, *before, before.use_count() == 1, written);
        });
}

// ---- the routing tables ---------------------------------------------------------------

Link linkOf(const std::string& name)
{
    if (platform::text::istartsWith(name, "FastEthernet")) return {100000, 100};
    if (platform::text::istartsWith(name, "Ethernet")) return {10000, 1000};
    if (platform::text::istartsWith(name, "Loopback")) return {8000000, 5000};
    if (name.find("Serial") != std::string::npos) return {1544, 20000};
    return {64, 20000};
}

int distanceOf(RouteSource source, bool external)
{
    switch (source) {
    case RouteSource::Connected: return 0;
    case RouteSource::Static: return 1;
    case RouteSource::Rip: return 120;
    case RouteSource::Eigrp: return external ? 170 : 90;
    case RouteSource::Ospf: return 110;
    case RouteSource::Bgp: return 20;
    }
    return 255;
}

long costOf(RouteSource source, const std::string& interfaceName)
{
    const Link link = linkOf(interfaceName);
    switch (source) {
    case RouteSource::Ospf: return std::max(1L, 100000L / link.bandwidth);
    case RouteSource::Eigrp: return link.delay / 10;
    default: return 1;
    }
}

long eigrpMetric(long bandwidth, long delays) { return 256 * (10000000L / std::max(1L, bandwidth) + delays); }

namespace {

enum class Protocol { Rip, Eigrp, Ospf, Bgp };

RouteSource sourceOf(Protocol p)
{
    switch (p) {
    case Protocol::Rip: return RouteSource::Rip;
    case Protocol::Eigrp: return RouteSource::Eigrp;
    case Protocol::Ospf: return RouteSource::Ospf;
    case Protocol::Bgp: return RouteSource::Bgp;
    }
    return RouteSource::Rip;
}

long costOf(Protocol p, const std::string& interfaceName) { return costOf(sourceOf(p), interfaceName); }

// One routing process across the lab: a protocol, and for EIGRP the
// autonomous system (routes pass only between interfaces of one system).
struct Process {
    Protocol protocol;
    long as = 0;
    auto operator<=>(const Process&) const = default;
};

// What a router announces into a protocol: a network with the cost of
// reaching it from the router.
struct Announcement {
    Prefix prefix;
    long cost = 0;        // OSPF: the interface's cost; EIGRP: its delay; RIP: 0
    long bandwidth = 0;   // EIGRP: the interface's bandwidth
    bool external = false;
    std::optional<std::string> area;  // OSPF: the area of the announcing interface
};

// A neighbour in a protocol: the router's interface towards it and its address there.
struct Adjacency {
    const InterfaceRow* exit;
    std::size_t router;  // the neighbour's index among the lab's routers
    std::string address;
    bool externalPeer = false;  // BGP: the neighbour is in another autonomous system
    long cost = 0;              // what the protocol adds for leaving by the exit
    long bandwidth = 0;         // the exit's bandwidth
};

// One protocol over the lab's routers, by their index.
struct ProtocolGraph {
    std::vector<std::vector<Announcement>> announced;
    std::vector<std::vector<Adjacency>> neighbours;
};

// How a router reaches the others in a protocol: the cheapest cost to each,
// the lowest bandwidth on that way and the neighbour it starts with; the
// routers in the order they were reached, nearest first.
using Reach = Way<const Adjacency*>;
using Reached = Ways<const Adjacency*>;
using Areas = OspfAreas<std::string, Prefix, const Adjacency*>;

// The networks a computation is about: every network, or those that hold one
// address (what forwarding a packet to that address needs).
struct Wanted {
    std::optional<std::uint32_t> address;
    bool operator()(Prefix p) const { return !address || (*address & p.mask) == p.network; }
};

// A router's routes while they are gathered, one per network and mask.
using RouteMap = std::map<std::pair<std::uint32_t, std::uint32_t>, Route>;

// The best route of each network: lowest distance, then lowest metric, the
// earlier on a tie.
void keepBest(RouteMap& table, Route route)
{
    const auto key = std::make_pair(route.network, route.mask);
    const auto known = table.find(key);
    if (known == table.end()) {
        table.emplace(key, std::move(route));
        return;
    }
    if (route.distance < known->second.distance
        || (route.distance == known->second.distance && route.metric < known->second.metric))
        known->second = std::move(route);
}

const Route* longestMatch(const RouteMap& routes, std::uint32_t address)
{
    const Route* best = nullptr;
    for (const auto& [prefix, route] : routes)
        if ((address & route.mask) == route.network && (!best || route.mask > best->mask)) best = &route;
    return best;
}

// Where a static route whose next hop is an address hands its packets: its
// next hop is followed through static routes until a connected or learned
// route (`match` gives the table's route for an address, none when nothing
// matches); one that leads back to a route already passed goes nowhere.
template <class Match>
void resolveNextHop(Route& route, const Match& match)
{
    std::string nextHop = route.via;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> passed{{route.network, route.mask}};
    route.interfaceName.clear();
    while (const std::optional<Route> through = match(*ipv4::valueOf(nextHop))) {
        const auto prefix = std::make_pair(through->network, through->mask);
        if (std::find(passed.begin(), passed.end(), prefix) != passed.end()) break;
        if (through->source == RouteSource::Static && !through->via.empty()) {
            passed.push_back(prefix);
            nextHop = through->via;
            continue;
        }
        route.interfaceName = through->interfaceName;
        route.forwardTo = through->source == RouteSource::Connected || through->via.empty() ? nextHop
                                                                                            : through->forwardTo;
        break;
    }
}

} // namespace

// What the routing tables are computed from, each part when the command
// first needs it: what each interface runs, each protocol's graph and how
// each router reaches the others in it, the routes redistributed into a
// protocol, each router's static routes. A packet needs only the routes for
// its destination at the routers it passes, so a look-up gathers only the
// networks that hold the address; "show ip route" gathers them all, by the
// same rules.
class RouteTables::Builder {
public:
    explicit Builder(const LabInterfaces& interfaces) : lab_(interfaces), t_(interfaces.tables())
    {
        for (const auto& router : lab_.routers()) index_.emplace(lower(router), index_.size());
        routers_.resize(index_.size());
        for (const BgpInterface* bgp : t_.announcedBgpInterfaces()) bgpRows_.emplace(*bgp->ip, bgp);
        // Only the rows that may run a protocol are looked at: what each
        // router runs on, by router, in table order.
        memberSlots_.resize(t_.routerInterfaces().size());
        candidates_.resize(index_.size());
        for (const InterfaceRow* row : t_.protocolCandidates())
            if (const auto router = indexOf(row->device)) {
                candidates_[*router].push_back(row);
                if (const Membership* m = membershipOf(*row); m && m->eigrp)
                    eigrpSystems_.insert(m->eigrpSystems.begin(), m->eigrpSystems.end());
            }
    }

    const std::vector<Route>* table(const std::string& router)
    {
        RouterRoutes* state = stateOf(router);
        if (!state) return nullptr;
        if (!state->table) {
            RouteMap routes = gather(*state, {});
            for (auto& [prefix, route] : routes)
                if (route.source == RouteSource::Static && !route.via.empty())
                    resolveNextHop(route, [&](std::uint32_t address) -> std::optional<Route> {
                        const Route* found = longestMatch(routes, address);
                        return found ? std::optional<Route>(*found) : std::nullopt;
                    });
            state->table.emplace();
            state->table->reserve(routes.size());
            for (auto& [prefix, route] : routes) state->table->push_back(std::move(route));
        }
        return &*state->table;
    }

    const Route* lookup(const std::string& router, std::uint32_t address)
    {
        RouterRoutes* state = stateOf(router);
        if (!state) return nullptr;
        const auto known = state->lookups.find(address);
        if (known != state->lookups.end()) return known->second ? &*known->second : nullptr;
        std::optional<Route> route = match(*state, address);
        if (route && route->source == RouteSource::Static && !route->via.empty())
            resolveNextHop(*route, [&](std::uint32_t hop) { return match(*state, hop); });
        const auto& stored = state->lookups.emplace(address, std::move(route)).first->second;
        return stored ? &*stored : nullptr;
    }

    bool routing(const std::string& router)
    {
        const RouterRoutes* state = stateOf(router);
        return state && state->routing;
    }

    SettleRounds settling() const { return rounds_; }

private:
    struct Membership {
        bool rip = false, eigrp = false, ospf = false, bgp = false;
        std::optional<std::string> area;  // OSPF; none: no area
        std::string areaType;             // OSPF: "S" stub, "T" totally stubby
        long as = 0;       // BGP
        std::vector<long> eigrpSystems;  // EIGRP: every autonomous system it runs in
    };

    // What the command has computed of one router's routes.
    struct RouterRoutes {
        std::string name;
        std::size_t index = 0;
        bool routing = true;
        std::optional<std::vector<Route>> statics;  // those in the table, unresolved, in the order they were added
        std::optional<std::vector<Route>> table;    // the whole table
        std::unordered_map<std::uint32_t, std::optional<Route>> lookups;  // the route of each address looked up
    };

    RouterRoutes* stateOf(const std::string& router)
    {
        const auto it = index_.find(lower(router));
        if (it == index_.end()) return nullptr;
        auto& state = routers_[it->second];
        if (!state) {
            state.emplace();
            state->name = router;
            state->index = it->second;
            state->routing = routes(router);
        }
        return &*state;
    }

    // Whether the router routes ("no ip routing" makes it a host).
    bool routes(const std::string& router) const
    {
        return t_.variables().value("ip_routing", router).value_or("") != "disable";
    }

    // The table's route for an address, unresolved: the route of the longest
    // network that holds it.
    std::optional<Route> match(RouterRoutes& state, std::uint32_t address)
    {
        const RouteMap routes = gather(state, Wanted{address});
        const Route* found = longestMatch(routes, address);
        return found ? std::optional<Route>(*found) : std::nullopt;
    }

    // The router's best route of each wanted network: its connected networks,
    // then what it learns in each protocol, then its static routes.
    RouteMap gather(RouterRoutes& state, Wanted wanted)
    {
        RouteMap routes = connectedAndLearned(state, wanted);
        if (state.routing)
            for (const Route& route : staticsOf(state))
                if (wanted({route.network, route.mask})) keepBest(routes, route);
        return routes;
    }

    RouteMap connectedAndLearned(const RouterRoutes& state, Wanted wanted)
    {
        RouteMap routes;
        const auto connected = [&](const InterfaceRow& row) {
            const auto p = *lab_.network(row);
            if (wanted(p)) keepBest(routes, {RouteSource::Connected, false, p.network, p.mask, 0, 0, {}, row.name});
        };
        // An address is looked for among the networks holding it, not
        // through the router's rows: a router may have many.
        if (wanted.address) {
            for (const InterfaceRow* row : lab_.carryingTowards(state.name, *wanted.address)) connected(*row);
        } else {
            for (const InterfaceRow* row : lab_.of(state.name))
                if (lab_.carries(*row)) connected(*row);
        }
        if (!state.routing) return routes;
        // RIP, EIGRP and what is redistributed into OSPF, as the routers
        // settle them; then OSPF inside and between areas, and BGP.
        if (!wanted.address && settleAll()) {
            for (const Key key : learnedAt_[state.index])
                if (auto route = settledRoute(networks().at(key), state.index)) keepBest(routes, std::move(*route));
        } else {
            for (const auto& [key, network] : networks())
                if (wanted(network))
                    if (auto route = settledRoute(network, state.index)) keepBest(routes, std::move(*route));
        }
        // A packet's way needs the router's OSPF route to its address only;
        // the whole OSPF table is worked out for a table or a settling.
        if (const auto known = ospfInternal_.find(state.index);
            wanted.address && (known == ospfInternal_.end() || !known->second)) {
            for (Route& route : ospfLearned(ownGraph({Protocol::Ospf}), state.index, wanted))
                if (!route.external) keepBest(routes, std::move(route));
        } else {
            for (const auto& [key, route] : ospfInternal(state.index))
                if (wanted({route.network, route.mask})) keepBest(routes, route);
        }
        for (const auto& [key, route] : bgpLearned(state.index))
            if (wanted({route.network, route.mask})) keepBest(routes, route);
        return routes;
    }

    // ---- what a router passes on ----------------------------------------------
    //
    // A distance-vector protocol (RIP, EIGRP) passes on the networks of its
    // own interfaces and the routes of its own process that the router has
    // installed: a network the router reaches by a connected route outside
    // the process, a static route or another protocol with a lower distance
    // goes no further, unless the router redistributes that protocol into
    // the process. A router redistributes the routes of a protocol it has
    // installed (its own, not those the protocol took from a third) and the
    // networks of the protocol's interfaces. OSPF floods its areas' networks
    // whatever the routers install, but what it takes from other protocols
    // follows the redistributing router's table too. As each router's table
    // depends on its neighbours', the routes of each network are settled
    // over all routers at once (see settle).

    using Key = std::uint64_t;
    static Key keyOf(Prefix p) { return (static_cast<Key>(p.network) << 32) | p.mask; }

    // A router's route to one network while the routes settle.
    struct Held {
        int distance = -1;  // -1: no route
        RouteSource source = RouteSource::Connected;
        bool external = false;
        int process = -1;  // the process it is of (index in processes()); -1: connected or static
        long metric = 0;
        long bandwidth = 0, delays = 0;   // EIGRP: the least bandwidth and the summed delays to the network
        const Adjacency* hop = nullptr;   // learned over a link: the router's adjacency towards the neighbour
        bool operator==(const Held&) const = default;
    };
    static bool better(const Held& a, const Held& b)
    {
        return b.distance < 0
               || (a.distance >= 0 && (a.distance < b.distance || (a.distance == b.distance && a.metric < b.metric)));
    }

    // Every network a protocol may carry: those of the interfaces that run a
    // process, and the default route a stub area's border router gives.
    const std::map<Key, Prefix>& networks()
    {
        if (networks_) return *networks_;
        networks_.emplace();
        for (const Process& p : processes()) {
            const ProtocolGraph& g = ownGraph(p);
            for (const auto& announced : g.announced)
                for (const Announcement& a : announced) networks_->emplace(keyOf(a.prefix), a.prefix);
        }
        networks_->emplace(keyOf({0, 0}), Prefix{0, 0});
        return *networks_;
    }

    // OSPF's routes of a router inside and between areas, by network.
    const std::map<Key, Route>& ospfInternal(std::size_t router)
    {
        auto& known = ospfInternal_[router];
        if (known) return *known;
        known.emplace();
        for (Route& route : ospfLearned(ownGraph({Protocol::Ospf}), router, {}))
            if (!route.external) known->emplace(keyOf({route.network, route.mask}), std::move(route));
        return *known;
    }

    const std::map<Key, Route>& bgpLearned(std::size_t router)
    {
        auto& known = bgpLearned_[router];
        if (known) return *known;
        known.emplace();
        const Process bgp{Protocol::Bgp};
        for (Route& route : learnedFrom(bgp, ownGraph(bgp), router, {}))
            known->emplace(keyOf({route.network, route.mask}), std::move(route));
        return *known;
    }

    // The routers whose table a neighbour can change: those with a neighbour
    // in RIP, EIGRP or OSPF; and each one's place among them.
    const std::vector<std::size_t>& participants()
    {
        if (participants_) return *participants_;
        participants_.emplace();
        placeOf_.assign(index_.size(), SIZE_MAX);
        for (std::size_t n = 0; n < index_.size(); ++n) {
            bool takesPart = false;
            for (const Process& p : processes())
                if (p.protocol != Protocol::Bgp && !ownGraph(p).neighbours[n].empty()) takesPart = true;
            if (!takesPart) continue;
            placeOf_[n] = participants_->size();
            participants_->push_back(n);
        }
        // A row that takes nothing from RIP, EIGRP or OSPF redistributes
        // nothing (static routes stay where they are).
        for (const auto& r : t_.redistributions())
            if (const auto router = indexOf(r.device);
                router && (r.fromRip || r.fromEigrp || r.fromOspf) && routes(r.device))
                redistributing_[*router].push_back(&r);
        neighbourPlaces_.resize(participants_->size());
        for (std::size_t k = 0; k < participants_->size(); ++k) {
            const std::size_t n = (*participants_)[k];
            if (redistributing_.count(n)) redistributingPlaces_.push_back(k);
            for (const Process& p : processes()) {
                const ProtocolGraph& g = ownGraph(p);
                if (p.protocol == Protocol::Ospf && !g.neighbours[n].empty()) ospfPlaces_.push_back(k);
                if (p.protocol != Protocol::Rip && p.protocol != Protocol::Eigrp) continue;
                for (const Adjacency& a : g.neighbours[n])
                    if (placeOf_[a.router] != SIZE_MAX) neighbourPlaces_[k].push_back(placeOf_[a.router]);
                for (const Announcement& a : g.announced[n]) {
                    auto& list = announcers_[keyOf(a.prefix)];
                    if (list.empty() || list.back() != k) list.push_back(k);
                }
            }
            auto& mine = neighbourPlaces_[k];
            std::sort(mine.begin(), mine.end());
            mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
        }
        return *participants_;
    }

    // What a router holds for a network whatever its neighbours tell it:
    // its connected network, its OSPF and BGP routes, its static route.
    Held fixedHeld(std::size_t router, Prefix p)
    {
        Held best;
        auto offer = [&](Held h) {
            if (better(h, best)) best = h;
        };
        if (lab_.carriesNetwork(lab_.routers()[router], p)) offer({0, RouteSource::Connected});
        const auto& processList = processes();
        const int ospf = static_cast<int>(processList.size()) - 2, bgp = ospf + 1;
        if (const auto& o = ospfInternal(router); o.count(keyOf(p))) {
            const Route& r = o.at(keyOf(p));
            offer({r.distance, RouteSource::Ospf, false, ospf, r.metric});
        }
        if (const auto& b = bgpLearned(router); b.count(keyOf(p))) {
            const Route& r = b.at(keyOf(p));
            offer({r.distance, RouteSource::Bgp, false, bgp, r.metric});
        }
        // A static route counts once its next hop is reached.
        const auto statics = t_.staticRoutes(lab_.routers()[router]);
        for (std::size_t k = 0; k < statics.size(); ++k)
            if (const auto sp = prefixOf(statics[k].destination, statics[k].mask);
                sp && sp->network == p.network && sp->mask == p.mask && staticHolds(router, k)) {
                offer({1, RouteSource::Static});
                break;
            }
        return best;
    }

    // Whether a router's static route (by its place among the router's
    // static routes) is in its table: its exit interface is up, or its next
    // hop lies in a network the table reaches other than its own, through
    // a connected or learned route or another static route in the table.
    bool staticHolds(std::size_t router, std::size_t k)
    {
        const auto key = std::make_pair(router, k);
        if (const auto known = staticHeld_.find(key); known != staticHeld_.end()) return known->second;
        if (const auto open = staticDepth_.find(key); open != staticDepth_.end()) {
            usedInProgress(open->second);
            return false;
        }
        const std::string& name = lab_.routers()[router];
        const auto statics = t_.staticRoutes(name);
        const auto& s = statics[k];
        const auto own = prefixOf(s.destination, s.mask);
        bool holds = false;
        const std::size_t depth = enter();
        staticDepth_.emplace(key, depth);
        if (!own) {
        } else if (const auto hop = ipv4::valueOf(s.nextHop)) {
            const RouteMap routes = connectedAndLearned(*stateOf(name), Wanted{*hop});
            const Route* found = longestMatch(routes, *hop);
            std::optional<Prefix> best;
            if (found) best = Prefix{found->network, found->mask};
            for (std::size_t j = 0; j < statics.size(); ++j) {
                const auto other = prefixOf(statics[j].destination, statics[j].mask);
                if (j == k || !other || (*hop & other->mask) != other->network || (best && other->mask <= best->mask))
                    continue;
                if (staticHolds(router, j)) best = other;
            }
            holds = best && !(best->network == own->network && best->mask == own->mask);
        } else {
            const InterfaceRow* exit = lab_.named(name, s.nextHop);
            holds = exit && lab_.state(*exit).protocol;
        }
        staticDepth_.erase(key);
        if (leave(depth)) staticHeld_.emplace(key, holds);
        return holds;
    }

    // What is worked out while something it depends on is being worked out
    // (a static route whose next hop leads back to the network being
    // settled) takes that as not there yet, and is kept only once nothing
    // in progress below it was used.
    std::size_t enter()
    {
        open_.push_back(SIZE_MAX);
        return open_.size() - 1;
    }
    void usedInProgress(std::size_t depth)
    {
        if (!open_.empty()) open_.back() = std::min(open_.back(), depth);
    }
    // Whether what was worked out at the depth may be kept.
    bool leave(std::size_t depth)
    {
        const std::size_t used = open_.back();
        open_.pop_back();
        if (used >= depth) return true;
        usedInProgress(used);
        return false;
    }

    // Whether a router hands the network into a protocol from another it
    // redistributes: a network of that protocol's interfaces, or the
    // protocol's own route the router holds.
    bool redistributes(std::size_t router, Protocol into, Prefix p, const Held& held)
    {
        const auto found = redistributing_.find(router);
        if (found == redistributing_.end()) return false;
        const RouterProtocol target = into == Protocol::Rip     ? RouterProtocol::Rip
                                      : into == Protocol::Eigrp ? RouterProtocol::Eigrp
                                                                : RouterProtocol::Ospf;
        const auto& processList = processes();
        for (const Redistribution* r : found->second) {
            if (r->target != target) continue;
            for (const Protocol from : {Protocol::Rip, Protocol::Eigrp, Protocol::Ospf}) {
                if (from == into || !(from == Protocol::Rip ? r->fromRip : from == Protocol::Eigrp ? r->fromEigrp : r->fromOspf))
                    continue;
                if (held.process >= 0 && !held.external && processList[held.process].protocol == from) return true;
                for (const Process& source : processesOf(from))
                    for (const Announcement& a : ownGraph(source).announced[router])
                        if (a.prefix.network == p.network && a.prefix.mask == p.mask) return true;
            }
        }
        return false;
    }

    // What a neighbour tells a router of a network in a distance-vector
    // process: its own network, the process's route it installs (not back to
    // the router it learned it from), or a route it redistributes into it.
    struct Told {
        bool external = false;
        long metric = 0, bandwidth = 0, delays = 0;
    };

    // The route a router makes of what a neighbour told it over an
    // adjacency in a distance-vector process: RIP adds a hop (16 is
    // unreachable), EIGRP the exit's delay and its bandwidth if lower.
    std::optional<Held> heardOver(std::size_t process, const Told& told, const Adjacency& adjacency)
    {
        const Protocol protocol = processes()[process].protocol;
        Held h{distanceOf(sourceOf(protocol), told.external), sourceOf(protocol), told.external,
               static_cast<int>(process)};
        h.hop = &adjacency;
        if (protocol == Protocol::Rip) {
            h.metric = told.metric + 1;
            if (h.metric > 15) return std::nullopt;
        } else {
            h.bandwidth = std::min(told.bandwidth, adjacency.bandwidth);
            h.delays = told.delays + adjacency.cost;
            h.metric = eigrpMetric(h.bandwidth, h.delays);
        }
        return h;
    }

    // Every router's route to one network, settled: by participant, for
    // those its routes reached (any other has none).
    //
    // Each protocol settles by its own rule, so that a route a router stops
    // passing on disappears rather than counting up around a loop of other
    // routers: OSPF takes the shortest ways over its areas, and a
    // distance-vector process takes, from what its routers announce and
    // redistribute, the routes that its routers install and pass on, worked
    // out from no route at all (what RIP reaches after counting to its 16
    // hops, and what EIGRP's feasibility condition keeps it to: a successor
    // whose reported distance is below the router's own). What a router
    // installs of the other protocols (a better distance, a route redistributed
    // into OSPF, what it redistributes) is taken from the round before, round
    // by round until no router's routes change.
    using Settled = std::unordered_map<std::size_t, Held>;
    const Settled& settle(Prefix p)
    {
        static const Settled unsettled;
        static const Held none;
        const Key key = keyOf(p);
        if (const auto known = settled_.find(key); known != settled_.end()) return known->second;
        // A static route's next hop leading back to the network being settled
        // finds no route learned to it.
        if (const auto open = settling_.find(key); open != settling_.end()) {
            usedInProgress(open->second);
            return unsettled;
        }
        const std::size_t depth = enter();
        settling_.emplace(key, depth);
        const auto& routers = participants();
        const auto& processList = processes();
        const std::size_t count = routers.size();
        std::unordered_map<std::size_t, Held> fixed;
        auto fixedOf = [&](std::size_t k) -> const Held& {
            const auto [at, added] = fixed.try_emplace(k);
            if (added) at->second = fixedHeld(routers[k], p);
            return at->second;
        };
        std::vector<std::size_t> distanceVector;  // the RIP and EIGRP processes, by index
        for (std::size_t x = 0; x < processList.size(); ++x)
            if (processList[x].protocol == Protocol::Rip || processList[x].protocol == Protocol::Eigrp)
                distanceVector.push_back(x);
        // A process's routes start at the routers announcing the network and
        // those that redistribute, and reach their neighbours.
        std::vector<std::size_t> origins;
        if (const auto found = announcers_.find(key); found != announcers_.end()) origins = found->second;
        origins.insert(origins.end(), redistributingPlaces_.begin(), redistributingPlaces_.end());
        const auto affected = [&](std::size_t c, const auto& mark) {
            for (const std::size_t n : neighbourPlaces_[c]) mark(n);
        };
        const auto noRoute = [](std::size_t) -> const Held& { return none; };

        // After the round before: the routes each distance-vector process's
        // routers learned (by process; a router not there learned none), and
        // the routes installed by the routers holding more than their fixed
        // route.
        using ByRouter = std::unordered_map<std::size_t, Held>;
        std::vector<ByRouter> learnedThen(processList.size());
        Settled installedThen;
        const auto installedBefore = [&](std::size_t k) -> const Held& {
            const auto at = installedThen.find(k);
            return at != installedThen.end() ? at->second : fixedOf(k);
        };
        const auto learnedOf = [&](const std::vector<ByRouter>& learned, std::size_t k, std::size_t x) -> const Held& {
            const auto at = learned[x].find(k);
            return at != learned[x].end() ? at->second : none;
        };
        const std::size_t guard = settleGuard(count);
        std::size_t round = 0;
        for (bool moved = true; moved && round < guard; ++round) {
            // Routes redistributed into OSPF, from what the redistributing
            // routers installed the round before, taken up one OSPF router
            // at a time, the last in the lab first: one that takes an
            // external route over the route it held is seen holding it by
            // those after it. Two routers that redistribute the same route
            // thus never both take the other's at once (each route would
            // then exist only through the other's); the first in the lab
            // keeps its own route and redistributes it.
            std::unordered_map<std::size_t, std::optional<Held>> external;
            if (!redistributing_.empty()) {
                Settled takenUp;
                const auto seen = [&](std::size_t k) -> const Held& {
                    const auto at = takenUp.find(k);
                    return at != takenUp.end() ? at->second : installedBefore(k);
                };
                for (auto k = ospfPlaces_.rbegin(); k != ospfPlaces_.rend(); ++k) {
                    const auto& h = external[*k] = ospfExternal(routers[*k], p, seen);
                    if (h && better(*h, installedBefore(*k))) takenUp.emplace(*k, *h);
                }
            }
            const auto ospfExternalOf = [&](std::size_t k) -> const std::optional<Held>& {
                static const std::optional<Held> noExternal;
                const auto at = external.find(k);
                return at != external.end() ? at->second : noExternal;
            };
            // The route a router installs: its connected network, then each
            // process's route (`learnedOf(x)` for a distance-vector one),
            // then its static route; the lowest distance, then metric, the
            // earlier on a tie.
            const auto install = [&](std::size_t k, const auto& learnedOf) {
                const Held& own = fixedOf(k);
                Held best;
                auto offer = [&](const Held& h) {
                    if (better(h, best)) best = h;
                };
                if (own.source == RouteSource::Connected && own.distance == 0) offer(own);
                for (std::size_t x = 0; x < processList.size(); ++x) {
                    const Protocol protocol = processList[x].protocol;
                    if (protocol == Protocol::Ospf) {
                        if (own.source == RouteSource::Ospf) offer(own);
                        else if (const auto& h = ospfExternalOf(k)) offer(*h);
                    } else if (protocol == Protocol::Bgp) {
                        if (own.source == RouteSource::Bgp) offer(own);
                    } else {
                        offer(learnedOf(x));
                    }
                }
                if (own.source == RouteSource::Static) offer(own);
                return best;
            };
            std::vector<ByRouter> learned(processList.size());
            for (const std::size_t x : distanceVector) {
                const Protocol protocol = processList[x].protocol;
                const ProtocolGraph& graph = ownGraph(processList[x]);
                // What a router installs without the process's route: its
                // fixed routes, its OSPF external route and what it held in
                // the other processes the round before. It stays the same
                // through the process's rounds, so it is worked out once a
                // router.
                std::unordered_map<std::size_t, Held> without;
                const auto installedWithout = [&](std::size_t k) -> const Held& {
                    const auto [at, added] = without.try_emplace(k);
                    if (added)
                        at->second = install(
                            k, [&](std::size_t y) -> const Held& { return y == x ? none : learnedOf(learnedThen, k, y); });
                    return at->second;
                };
                // Whether a router installs its route of the process over the
                // others: the lower distance, then metric, on a tie the one
                // offered first (the connected network, the processes in
                // their order, the static route last).
                const auto installs = [&](std::size_t k, const Held& h) {
                    const Held& other = installedWithout(k);
                    if (better(h, other)) return true;
                    if (better(other, h)) return false;
                    const auto order = [&](const Held& r) {
                        return r.source == RouteSource::Connected ? -1
                               : r.source == RouteSource::Static  ? static_cast<int>(processList.size())
                                                                  : r.process;
                    };
                    return order(h) < order(other);
                };
                const auto toldBy = [&](std::size_t neighbour, std::size_t to, const auto& state) -> std::optional<Told> {
                    for (const Announcement& a : graph.announced[neighbour])
                        if (a.prefix.network == p.network && a.prefix.mask == p.mask)
                            return Told{false, 0, a.bandwidth, a.cost};
                    const std::size_t at = placeOf_[neighbour];
                    if (at == SIZE_MAX) return std::nullopt;
                    if (const Held& held = state(at); held.distance >= 0 && installs(at, held)) {
                        if (held.hop && held.hop->router == to) return std::nullopt;
                        return Told{held.external, held.metric, held.bandwidth, held.delays};
                    }
                    // (What it installs is worked out only for a router that redistributes.)
                    if (redistributing_.count(neighbour) && redistributes(neighbour, protocol, p, installedWithout(at)))
                        return Told{true, 0, 1544, 0};
                    return std::nullopt;
                };
                const auto step = [&](std::size_t k, const auto& state) {
                    const std::size_t router = routers[k];
                    // The best the process's neighbours tell: in EIGRP an
                    // internal route before an external one, then the
                    // metric (RIP tells them apart by metric only).
                    Held best;
                    for (const Adjacency& adjacency : graph.neighbours[router]) {
                        const auto told = toldBy(adjacency.router, router, state);
                        if (!told) continue;
                        const auto h = heardOver(x, *told, adjacency);
                        if (!h) continue;
                        const bool internalFirst = protocol == Protocol::Eigrp;
                        if (best.distance < 0
                            || std::pair(internalFirst && h->external, h->metric)
                                   < std::pair(internalFirst && best.external, best.metric))
                            best = *h;
                    }
                    return best;
                };
                learned[x] = settleRounds<Held>(count, origins, noRoute, affected, step, rounds_);
                std::erase_if(learned[x], [](const auto& entry) { return entry.second.distance < 0; });
            }
            // The round's routes at the routers a process reached, and at the
            // OSPF routers when a router redistributes.
            std::vector<std::size_t> work;
            for (const std::size_t x : distanceVector)
                for (const auto& entry : learned[x]) work.push_back(entry.first);
            if (!redistributingPlaces_.empty()) work.insert(work.end(), ospfPlaces_.begin(), ospfPlaces_.end());
            std::sort(work.begin(), work.end());
            work.erase(std::unique(work.begin(), work.end()), work.end());
            Settled installed;
            // A router's routes of one process depend on the round before
            // only through another process it learns the network in, or
            // through redistribution.
            bool dependsOnBefore = !redistributingPlaces_.empty();
            for (const std::size_t k : work) {
                std::size_t learnedIn = 0;  // the processes it learned the network in
                for (const std::size_t x : distanceVector) learnedIn += learned[x].count(k);
                dependsOnBefore = dependsOnBefore || learnedIn > 1;
                const Held h = install(k, [&](std::size_t y) -> const Held& { return learnedOf(learned, k, y); });
                if (learnedIn == 0 && h == fixedOf(k)) continue;
                installed.emplace(k, h);
            }
            moved = dependsOnBefore && !(installed == installedThen && learned == learnedThen);
            installedThen = std::move(installed);
            learnedThen = std::move(learned);
        }
        rounds_.add(round, round == guard);
        Settled settled = std::move(installedThen);
        settling_.erase(key);
        if (leave(depth)) {
            for (const auto& [k, held] : settled)
                if (held.hop) learnedAt_[routers[k]].push_back(key);
            return settled_.emplace(key, std::move(settled)).first->second;
        }
        return provisional_.emplace_back(std::move(settled));
    }

    // A route redistributed into OSPF reaches a router over every agreeing
    // link outside stub areas: from the nearest router that redistributes it
    // and whose listed route to the network does not pass the router (a
    // router would otherwise hand back the packets it gave the redistributing
    // one, and what that one redistributes would stop and start by turns).
    template <class State>
    std::optional<Held> ospfExternal(std::size_t router, Prefix p, const State& state)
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

    // Settles every network; whether each was kept (so that each router's
    // learned networks are known by learnedAt_).
    bool settleAll()
    {
        if (!allSettled_) {
            allSettled_ = true;
            for (const auto& [key, network] : networks()) {
                settle(network);
                allSettled_ = allSettled_ && settled_.count(key);
            }
        }
        return *allSettled_;
    }

    // The router's settled route to the network when a neighbour gave it.
    std::optional<Route> settledRoute(Prefix p, std::size_t router)
    {
        participants();
        if (placeOf_[router] == SIZE_MAX) return std::nullopt;
        const auto& all = settle(p);
        const auto at = all.find(placeOf_[router]);
        if (at == all.end()) return std::nullopt;
        const Held& h = at->second;
        if (h.distance < 0 || !h.hop) return std::nullopt;
        return Route{h.source, h.external, p.network, p.mask, h.distance, h.metric, h.hop->address,
                     h.hop->exit->name, h.hop->address};
    }

    // Static routes whose next hop the table reaches are added, again until
    // none more is: a next hop reached through another static route is
    // followed. They are forwarded as the route that wins for their next hop
    // in the complete table says (a static route may have replaced the one it
    // was first reached by).
    const std::vector<Route>& staticsOf(RouterRoutes& state)
    {
        if (state.statics) return *state.statics;
        std::vector<Route> added;
        // The longest network holding an address among the connected and
        // learned routes, by address; the static routes added are checked apart.
        std::unordered_map<std::uint32_t, std::optional<Prefix>> learnedMatches;
        auto longestHolding = [&](std::uint32_t address) -> std::optional<Prefix> {
            auto known = learnedMatches.find(address);
            if (known == learnedMatches.end()) {
                const RouteMap routes = connectedAndLearned(state, Wanted{address});
                const Route* found = longestMatch(routes, address);
                known = learnedMatches.emplace(address, found ? std::optional<Prefix>({found->network, found->mask})
                                                              : std::nullopt).first;
            }
            std::optional<Prefix> best = known->second;
            for (const Route& route : added)
                if ((address & route.mask) == route.network && (!best || route.mask > best->mask))
                    best = Prefix{route.network, route.mask};
            return best;
        };
        const auto statics = t_.staticRoutes(state.name);
        std::vector<bool> done(statics.size(), false);
        for (bool more = true; more;) {
            more = false;
            for (std::size_t k = 0; k < statics.size(); ++k) {
                if (done[k]) continue;
                const auto& s = statics[k];
                const auto prefix = prefixOf(s.destination, s.mask);
                if (!prefix) continue;
                Route route{RouteSource::Static, false, prefix->network, prefix->mask, 1, 0, s.nextHop, {}, s.nextHop};
                if (const auto hop = ipv4::valueOf(s.nextHop)) {
                    const auto through = longestHolding(*hop);
                    if (!through || (through->network == prefix->network && through->mask == prefix->mask)) continue;
                } else {
                    const InterfaceRow* exit = lab_.named(state.name, s.nextHop);
                    if (!exit || !lab_.state(*exit).protocol) continue;
                    route.via.clear();
                    route.forwardTo.clear();
                    route.interfaceName = exit->name;
                }
                done[k] = more = true;
                added.push_back(std::move(route));
            }
        }
        return *(state.statics = std::move(added));
    }

    std::optional<std::size_t> indexOf(const std::string& router) const
    {
        const auto it = index_.find(lower(router));
        if (it == index_.end()) return std::nullopt;
        return it->second;
    }

    // What an interface of the router table runs, worked out once. A router
    // that does not route runs no routing protocol: it announces nothing,
    // not even its own networks, and learns nothing.
    const Membership* membershipOf(const InterfaceRow& row) const
    {
        const auto at = lab_.positionOf(row);
        if (!at) return nullptr;
        if (*at >= memberSlots_.size()) return nullptr;
        if (const std::uint32_t slot = memberSlots_[*at]) return &members_[slot - 1];
        Membership m;
        const auto router = indexOf(row.device);
        if (router && routes(lab_.routers()[*router]) && lab_.network(row)) {
            m.rip = row.protocol == RouterProtocol::Rip;
            if (const auto e = t_.protocolMark(ProtocolTable::Eigrp, *row.ip); e && e->protocol == RouterProtocol::Eigrp) {
                m.eigrp = true;
                m.eigrpSystems = t_.eigrpSystems(row.device, row.name);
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

    // The processes of the lab: RIP, each EIGRP autonomous system, OSPF, BGP.
    const std::vector<Process>& processes()
    {
        if (processes_.empty()) {
            processes_.push_back({Protocol::Rip});
            for (const long as : eigrpSystems_) processes_.push_back({Protocol::Eigrp, as});
            processes_.push_back({Protocol::Ospf});
            processes_.push_back({Protocol::Bgp});
        }
        return processes_;
    }

    // The processes of one protocol.
    std::vector<Process> processesOf(Protocol protocol)
    {
        std::vector<Process> out;
        for (const Process& p : processes())
            if (p.protocol == protocol) out.push_back(p);
        return out;
    }

    // Whether an interface of the router table runs the process.
    bool runs(Process p, const InterfaceRow& row) const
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

    // Two ends of a link exchange the process's routes: both run it (EIGRP:
    // in its autonomous system), OSPF in one area.
    bool agree(Process p, const InterfaceRow& near, const InterfaceRow& far) const
    {
        if (!runs(p, near) || !runs(p, far)) return false;
        if (p.protocol == Protocol::Ospf) return membershipOf(near)->area == membershipOf(far)->area;
        return true;
    }

    // BGP: the two ends lie in different autonomous systems.
    bool externalPeers(const InterfaceRow& near, const InterfaceRow& far) const
    {
        return membershipOf(near)->as != membershipOf(far)->as;
    }

    // The routers across an interface's link whose interface there carries
    // packets in the same network: the far end of a point-to-point link, or
    // the routers of its switched LAN.
    std::vector<const InterfaceRow*> peersOf(const InterfaceRow& row) const
    {
        std::vector<const InterfaceRow*> out;
        if (!lab_.carries(row)) return out;
        const auto own = *lab_.network(row);
        auto add = [&](const InterfaceRow* far) {
            if (!far || !lab_.carries(*far) || iequals(far->device, row.device)) return;
            const auto p = lab_.network(*far);
            if (p && p->network == own.network && p->mask == own.mask && t_.deviceKind(far->device) == DeviceKind::Router)
                out.push_back(far);
        };
        const auto& cable = lab_.cableOf(row);
        if (!cable) return out;
        if (t_.deviceKind(cable->device) == DeviceKind::Switch) {
            for (const auto& peer : lanRouters(t_, row)) add(lab_.named(peer.device, peer.name));
        } else {
            add(lab_.named(cable->device, cable->interface));
            // Over frame relay either end may use a subinterface of the
            // cabled port: the far one in the same network is the peer.
            if (out.empty())
                for (const InterfaceRow* far : lab_.of(cable->device))
                    if (LabInterfaces::atCableEnd(*far, *cable)) add(far);
            if (out.size() > 1) out.resize(1);
            if (out.empty() && row.name.find('.') != std::string::npos && row.nextHopIp) add(lab_.holding(*row.nextHopIp));
        }
        return out;
    }

    // The process's graph as the routers announce it.
    const ProtocolGraph& ownGraph(Process process)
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

    // How a router reaches the others over the protocol's agreeing links
    // (the same with or without what is redistributed into it).
    const Reached& reached(Process p, std::size_t start)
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

    // The autonomous system of a router: that of its first interface BGP runs on.
    long bgpSystemOf(std::size_t router) const
    {
        for (const InterfaceRow* row : candidates_[router])
            if (const Membership* m = membershipOf(*row); m && m->bgp) return m->as;
        return 0;
    }

    // BGP: the fewest hops from a router to the others over agreeing links,
    // along ways that never leave an autonomous system and come back into it
    // (a router drops an update whose path holds its own system). Of ways
    // with as many hops the one found first stays.
    Reached bgpWays(const ProtocolGraph& g, std::size_t start) const
    {
        Reached r;
        r.at.resize(index_.size());
        struct Partial {
            std::size_t at;
            std::vector<std::size_t> routers;  // the way so far
            std::vector<long> systems;         // its autonomous systems, each run of one once
            const Adjacency* first;
            long cost;
        };
        std::deque<Partial> pending;
        pending.push_back({start, {start}, {bgpSystemOf(start)}, nullptr, 0});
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
                    if (std::find(longer.systems.begin(), longer.systems.end(), system) != longer.systems.end()) continue;
                    longer.systems.push_back(system);
                }
                longer.routers.push_back(next);
                if (r.at[next].cost < 0) {
                    r.at[next] = {longer.cost, adjacency.bandwidth, longer.first, true};
                    r.order.push_back(next);
                }
                pending.push_back(std::move(longer));
            }
        }
        return r;
    }

    // ---- OSPF: areas joined through the backbone -------------------------------

    // The area an OSPF interface is in ("" when its row gives none).
    std::optional<std::string> areaOf(const InterfaceRow& row) const
    {
        const Membership* m = membershipOf(row);
        return m ? std::optional<std::string>(m->area.value_or("")) : std::nullopt;
    }

    // OSPF's areas over the routers' links, with the virtual links they made.
    Areas& ospfAreas()
    {
        if (ospfAreas_) return *ospfAreas_;
        const ProtocolGraph& g = ownGraph({Protocol::Ospf});
        std::vector<std::vector<Areas::Link>> links(index_.size());
        std::vector<std::vector<Areas::Announcement>> announced(index_.size());
        for (std::size_t n = 0; n < index_.size(); ++n) {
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
                if (!m || !m->ospf || !m->area || (m->areaType != "S" && m->areaType != "T")) continue;
                stubs.areas.insert(*m->area);
                if (m->areaType == "T") stubs.noSummary.insert({n, *m->area});
            }
        std::vector<Areas::VirtualLink> virtualLinks;
        const auto& routers = lab_.routers();
        for (std::size_t n = 0; n < routers.size(); ++n)
            for (const VirtualLink& link : t_.virtualLinks(routers[n])) {
                const InterfaceRow* far = lab_.holding(link.routerId);
                if (const auto p = far ? indexOf(far->device) : std::nullopt) virtualLinks.push_back({n, link.area, *p});
            }
        return ospfAreas_.emplace("0", std::move(links), std::move(announced), std::move(virtualLinks), std::move(stubs));
    }

    // The wanted OSPF routes of a router: inside its areas before between
    // areas, then the lowest cost; routes redistributed into OSPF reach it
    // over every agreeing link.
    std::vector<Route> ospfLearned(const ProtocolGraph& g, std::size_t start, Wanted wanted)
    {
        std::vector<Route> out;
        if (g.neighbours[start].empty()) return out;
        for (const auto& path : ospfAreas().learned(start, wanted)) {
            if (!wanted(path.net)) continue;
            Route route{RouteSource::Ospf, false, path.net.network, path.net.mask, distanceOf(RouteSource::Ospf, false),
                        path.cost, path.first->address, path.first->exit->name, path.first->address};
            route.interArea = path.interArea;
            out.push_back(std::move(route));
        }
        // (The ways to the others are worked out only where a router announces an external.)
        const bool externals = std::any_of(g.announced.begin(), g.announced.end(), [](const auto& announced) {
            return std::any_of(announced.begin(), announced.end(), [](const Announcement& a) { return a.external; });
        });
        static const Reached none;
        const Reached& r = externals ? reached({Protocol::Ospf}, start) : none;
        for (const std::size_t at : r.order)
            if (at != start)
                for (const auto& a : g.announced[at])
                    if (a.external && wanted(a.prefix))
                        out.push_back(Route{RouteSource::Ospf, true, a.prefix.network, a.prefix.mask,
                                            distanceOf(RouteSource::Ospf, true), 20, r.at[at].first->address,
                                            r.at[at].first->exit->name, r.at[at].first->address});
        std::stable_sort(out.begin(), out.end(), [](const Route& a, const Route& b) {
            return std::tuple(a.network, a.mask, a.external, a.interArea, a.metric)
                   < std::tuple(b.network, b.mask, b.external, b.interArea, b.metric);
        });
        out.erase(std::unique(out.begin(), out.end(),
                              [](const Route& a, const Route& b) { return a.network == b.network && a.mask == b.mask; }),
                  out.end());
        return out;
    }

    // The wanted routes a router learns from a graph: the networks every
    // router it reaches over agreeing links announces, through the neighbour
    // on the cheapest way there.
    std::vector<Route> learnedFrom(Process process, const ProtocolGraph& g, std::size_t start, Wanted wanted)
    {
        const Protocol p = process.protocol;
        if (p == Protocol::Ospf) return ospfLearned(g, start, wanted);
        std::vector<Route> out;
        if (g.neighbours[start].empty()) return out;
        const Reached& r = reached(process, start);
        for (const std::size_t at : r.order) {
            if (at == start) continue;
            const Reach& reach = r.at[at];
            for (const auto& a : g.announced[at]) {
                if (!wanted(a.prefix)) continue;
                long metric = reach.cost + a.cost;
                if (p == Protocol::Rip && metric > 15) continue;
                if (p == Protocol::Eigrp) metric = eigrpMetric(std::min(reach.bandwidth, a.bandwidth), metric);
                if (p == Protocol::Ospf && a.external) metric = 20;
                if (p == Protocol::Bgp) metric = 0;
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
        std::stable_sort(out.begin(), out.end(), [&](const Route& a, const Route& b) {
            return std::tuple(a.network, a.mask, internalFirst && a.external, byDistance ? a.distance : 0, a.metric)
                   < std::tuple(b.network, b.mask, internalFirst && b.external, byDistance ? b.distance : 0, b.metric);
        });
        out.erase(std::unique(out.begin(), out.end(),
                              [](const Route& a, const Route& b) { return a.network == b.network && a.mask == b.mask; }),
                  out.end());
        return out;
    }

    const LabInterfaces& lab_;
    const PathTables& t_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-case router name to its index
    std::unordered_map<std::string, const BgpInterface*> bgpRows_;  // the announced BGP rows by address
    std::vector<std::vector<const InterfaceRow*>> candidates_;  // by router index: its rows that may run a protocol
    // What the rows run as worked out so far: by position in the router
    // table, 0 for a row not worked out yet, else 1 + its place in members_
    // (a deque: what it holds stays in place as it grows).
    mutable std::vector<std::uint32_t> memberSlots_;
    mutable std::deque<Membership> members_;
    std::set<long> eigrpSystems_;   // the EIGRP autonomous systems the interfaces run in
    std::vector<Process> processes_;  // see processes()
    std::map<Process, std::optional<ProtocolGraph>> own_;
    std::map<Process, std::vector<std::optional<Reached>>> reached_;  // by process and router index
    std::vector<std::optional<RouterRoutes>> routers_;  // by router index
    std::optional<Areas> ospfAreas_;
    // What is settled of each network's routes (see settle).
    std::optional<std::map<Key, Prefix>> networks_;
    std::map<std::size_t, std::optional<std::map<Key, Route>>> ospfInternal_, bgpLearned_;
    std::optional<std::vector<std::size_t>> participants_;
    std::vector<std::size_t> placeOf_;  // by router index: its place among the participants, SIZE_MAX for none
    std::unordered_map<std::size_t, std::vector<const Redistribution*>> redistributing_;  // by router index
    std::unordered_map<Key, Settled> settled_;  // by network
    // By participant: the participants it has a RIP or EIGRP link with; those
    // that redistribute; those with an OSPF neighbour; by network, those
    // announcing it in RIP or EIGRP.
    std::vector<std::vector<std::size_t>> neighbourPlaces_;
    std::vector<std::size_t> redistributingPlaces_, ospfPlaces_;
    std::unordered_map<Key, std::vector<std::size_t>> announcers_;
    std::unordered_map<std::size_t, std::vector<Key>> learnedAt_;  // by router: the networks kept with a learned route
    std::optional<bool> allSettled_;
    std::map<Key, std::size_t> settling_;  // the networks being settled, by their depth
    std::deque<Settled> provisional_;  // settled while something below was in progress
    std::map<std::pair<std::size_t, std::size_t>, bool> staticHeld_;  // by router and place
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> staticDepth_;  // being worked out, by depth
    std::vector<std::size_t> open_;  // by depth: the lowest depth in progress used there
    SettleRounds rounds_;  // what the settlings took
};

RouteTables::RouteTables(const LabInterfaces& lab) : builder_(std::make_unique<Builder>(lab)) {}

RouteTables::~RouteTables() = default;

const std::vector<Route>& RouteTables::routesOf(const std::string& router) const
{
    static const std::vector<Route> none;
    const auto* routes = builder_->table(router);
    return routes ? *routes : none;
}

const Route* RouteTables::lookup(const std::string& router, std::uint32_t address) const
{
    return builder_->lookup(router, address);
}

bool RouteTables::routing(const std::string& router) const { return builder_->routing(router); }

SettleRounds RouteTables::settling() const { return builder_->settling(); }

std::vector<Route> routingTable(const PathTables& tables, const std::string& router)
{
    const LabInterfaces interfaces(tables);
    return RouteTables(interfaces).routesOf(router);
}

} // namespace kestrun
