#pragma once
// What the routing tables are computed from, each part when the command
// first needs it: what each interface runs, each protocol's graph and how
// each router reaches the others in it, the routes redistributed into a
// protocol, each router's static routes. A packet needs only the routes for
// its destination at the routers it passes, so a look-up gathers only the
// networks that hold the address; "show ip route" gathers them all, by the
// same rules.
#include "RouteTables.h"

#include "Ipv4.h"
#include "OspfAreas.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace kestrun {

// The network of an address and mask as typed; none when either is not an address.
std::optional<Prefix> prefixOf(const std::optional<std::string>& ip, const std::optional<std::string>& mask);

// A callable referred to, not copied: what one step of the settling hands
// another to ask for a router's route (the callable outlives the call).
template <class Signature>
class FunctionRef;
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, FunctionRef>)
    FunctionRef(const Callable& callable)
        : object_(&callable), call_([](const void* object, Args... args) -> Result {
              return (*static_cast<const Callable*>(object))(std::forward<Args>(args)...);
          })
    {
    }
    Result operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    const void* object_;
    Result (*call_)(const void*, Args...);
};

class RouteTables::Builder {
public:
    enum class Protocol { Rip, Eigrp, Ospf, Bgp };

    static RouteSource sourceOf(Protocol p)
    {
        switch (p) {
        case Protocol::Rip: return RouteSource::Rip;
        case Protocol::Eigrp: return RouteSource::Eigrp;
        case Protocol::Ospf: return RouteSource::Ospf;
        case Protocol::Bgp: return RouteSource::Bgp;
        }
        return RouteSource::Rip;
    }

    static long costOf(Protocol p, const std::string& interfaceName)
    {
        return kestrun::costOf(sourceOf(p), interfaceName);
    }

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
    static void keepBest(RouteMap& table, Route route);

    // The route of the longest network in the routes that holds the address; none when none does.
    static const Route* longestMatch(const RouteMap& routes, std::uint32_t address);

    // Where a static route whose next hop is an address hands its packets: its
    // next hop is followed through static routes until a connected or learned
    // route (`match` gives the table's route for an address, none when nothing
    // matches); one that leads back to a route already passed goes nowhere.
    template <class Match>
    static void resolveNextHop(Route& route, const Match& match)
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

    explicit Builder(const LabInterfaces& interfaces);

    const std::vector<Route>* table(const std::string& router);

    const Route* lookup(const std::string& router, std::uint32_t address);

    bool routing(const std::string& router);

    SettleRounds settling() const { return rounds_; }

    std::vector<ProtocolNeighbour> neighboursOf(const std::string& router, RouterProtocol protocol);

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

    RouterRoutes* stateOf(const std::string& router);

    // Whether the router routes ("no ip routing" makes it a host).
    bool routes(const std::string& router) const;

    // The table's route for an address, unresolved: the route of the longest
    // network that holds it.
    std::optional<Route> match(RouterRoutes& state, std::uint32_t address);

    // The router's best route of each wanted network: its connected networks,
    // then what it learns in each protocol, then its static routes.
    RouteMap gather(RouterRoutes& state, Wanted wanted);

    RouteMap connectedAndLearned(const RouterRoutes& state, Wanted wanted);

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
    // A router's route to the network being settled, by its place among the participants.
    using HeldOf = FunctionRef<const Held&(std::size_t)>;
    static bool better(const Held& a, const Held& b)
    {
        return b.distance < 0
               || (a.distance >= 0 && (a.distance < b.distance || (a.distance == b.distance && a.metric < b.metric)));
    }

    // Every network a protocol may carry: those of the interfaces that run a
    // process, and the default route a stub area's border router gives.
    const std::map<Key, Prefix>& networks();

    // OSPF's routes of a router inside and between areas, by network.
    const std::map<Key, Route>& ospfInternal(std::size_t router);

    const std::map<Key, Route>& bgpLearned(std::size_t router);

    // The routers whose table a neighbour can change: those with a neighbour
    // in RIP, EIGRP or OSPF; and each one's place among them.
    const std::vector<std::size_t>& participants();

    // What a router holds for a network whatever its neighbours tell it:
    // its connected network, its OSPF and BGP routes, its static route.
    Held fixedHeld(std::size_t router, Prefix p);

    // Whether a router's static route (by its place among the router's
    // static routes) is in its table: its exit interface is up, or its next
    // hop lies in a network the table reaches other than its own, through
    // a connected or learned route or another static route in the table.
    bool staticHolds(std::size_t router, std::size_t k);

    // What is worked out while something it depends on is being worked out
    // (a static route whose next hop leads back to the network being
    // settled) takes that as not there yet, and is kept only once nothing
    // in progress below it was used.
    std::size_t enter();
    void usedInProgress(std::size_t depth);
    // Whether what was worked out at the depth may be kept.
    bool leave(std::size_t depth);

    // Whether a router hands the network into a protocol from another it
    // redistributes: a network of that protocol's interfaces, or the
    // protocol's own route the router holds.
    bool redistributes(std::size_t router, Protocol into, Prefix p, const Held& held);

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
    std::optional<Held> heardOver(std::size_t process, const Told& told, const Adjacency& adjacency);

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
    const Settled& settle(Prefix p);

    // One network's settling as the rounds so far left it.
    using ByRouter = std::unordered_map<std::size_t, Held>;
    struct Settling {
        Prefix network;
        Key key = 0;
        std::vector<std::size_t> distanceVector;  // the RIP and EIGRP processes, by index
        std::vector<std::size_t> origins;         // where a process's routes start: announcers, redistributors
        std::unordered_map<std::size_t, Held> fixed;  // by participant: what it holds whatever it hears
        // The round before: the routes each distance-vector process's routers
        // learned (by process; a router not there learned none), and the
        // routes installed by the routers holding more than their fixed route.
        std::vector<ByRouter> learnedThen;
        Settled installedThen;
        // This round's routes redistributed into OSPF, by OSPF router.
        std::unordered_map<std::size_t, std::optional<Held>> external;
    };
    // One round of every protocol's rule from the round before; whether any
    // router's routes may still change.
    bool settleRound(Settling& s);
    // One distance-vector process's routes, settled from no route at all,
    // with what the routers install of the other protocols taken from the
    // round before: by participant, for those its routes reach.
    ByRouter settleProcess(Settling& s, std::size_t process);
    // The route a router installs: its connected network, then each
    // process's route (`learnedOf(x)` for a distance-vector one, this
    // round's external route for OSPF), then its static route; the lowest
    // distance, then metric, the earlier on a tie.
    using LearnedOf = FunctionRef<const Held&(std::size_t)>;
    Held install(Settling& s, std::size_t router, LearnedOf learnedOf);
    // The routes redistributed into OSPF that the OSPF routers take up this round.
    void takeUpExternals(Settling& s);
    const Held& fixedOf(Settling& s, std::size_t router);
    const Held& installedBefore(Settling& s, std::size_t router);
    static const Held& learnedIn(const std::vector<ByRouter>& learned, std::size_t router, std::size_t process);

    // A route redistributed into OSPF reaches a router over every agreeing
    // link outside stub areas: from the nearest router that redistributes it
    // and whose listed route to the network does not pass the router (a
    // router would otherwise hand back the packets it gave the redistributing
    // one, and what that one redistributes would stop and start by turns).
    std::optional<Held> ospfExternal(std::size_t router, Prefix p, HeldOf state);

    // Settles every network; whether each was kept (so that each router's
    // learned networks are known by learnedAt_).
    bool settleAll();

    // The router's settled route to the network when a neighbour gave it.
    std::optional<Route> settledRoute(Prefix p, std::size_t router);

    // Static routes whose next hop the table reaches are added, again until
    // none more is: a next hop reached through another static route is
    // followed. They are forwarded as the route that wins for their next hop
    // in the complete table says (a static route may have replaced the one it
    // was first reached by).
    const std::vector<Route>& staticsOf(RouterRoutes& state);

    std::optional<std::size_t> indexOf(const std::string& router) const;

    // What an interface of the router table runs, worked out once. A router
    // that does not route runs no routing protocol: it announces nothing,
    // not even its own networks, and learns nothing.
    const Membership* membershipOf(const InterfaceRow& row) const;

    // The processes of the lab: RIP, each EIGRP autonomous system, OSPF, BGP.
    const std::vector<Process>& processes();

    // The processes of one protocol.
    std::vector<Process> processesOf(Protocol protocol);

    // Whether an interface of the router table runs the process.
    bool runs(Process p, const InterfaceRow& row) const;

    // Two ends of a link exchange the process's routes: both run it (EIGRP:
    // in its autonomous system), OSPF in one area.
    bool agree(Process p, const InterfaceRow& near, const InterfaceRow& far) const;

    // BGP: the two ends lie in different autonomous systems.
    bool externalPeers(const InterfaceRow& near, const InterfaceRow& far) const;

    // The routers across an interface's link that a routing protocol may
    // have as neighbours, their interface there carrying packets: the far
    // end of a point-to-point link whose address lies in this end's network
    // and this end's in its, or the routers of its switched LAN in the same
    // network. This one rule decides which routers pass routes and which
    // the neighbour shows list.
    std::vector<const InterfaceRow*> peersOf(const InterfaceRow& row) const;
    // Two interfaces lie in one network with one mask.
    bool sameNetwork(const InterfaceRow& near, const InterfaceRow& far) const;
    // Each end of a point-to-point link holds the other's address in its network.
    bool shareLink(const InterfaceRow& near, const InterfaceRow& far) const;

    // The process's graph as the routers announce it.
    const ProtocolGraph& ownGraph(Process process);

    // How a router reaches the others over the protocol's agreeing links
    // (the same with or without what is redistributed into it).
    const Reached& reached(Process p, std::size_t start);

    // The autonomous system of a router: that of its first interface BGP runs on.
    long bgpSystemOf(std::size_t router) const;

    // BGP: the fewest hops from a router to the others over agreeing links,
    // along ways that never leave an autonomous system and come back into it
    // (a router drops an update whose path holds its own system). Of ways
    // with as many hops the one found first stays.
    Reached bgpWays(const ProtocolGraph& g, std::size_t start) const;

    // ---- OSPF: areas joined through the backbone -------------------------------

    // The area an OSPF interface is in ("" when its row gives none).
    std::optional<std::string> areaOf(const InterfaceRow& row) const;

    // OSPF's areas over the routers' links, with the virtual links they made.
    Areas& ospfAreas();

    // The wanted OSPF routes of a router: inside its areas before between
    // areas, then the lowest cost; routes redistributed into OSPF reach it
    // over every agreeing link.
    std::vector<Route> ospfLearned(const ProtocolGraph& g, std::size_t start, Wanted wanted);

    // The wanted routes a router learns from a graph: the networks every
    // router it reaches over agreeing links announces, through the neighbour
    // on the cheapest way there.
    std::vector<Route> learnedFrom(Process process, const ProtocolGraph& g, std::size_t start, Wanted wanted);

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

} // namespace kestrun
