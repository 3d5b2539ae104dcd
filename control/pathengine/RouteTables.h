#pragma once
// Every router's routing table, computed from one snapshot of the lab: the
// connected networks of its interfaces whose line protocol is up, its static
// routes (a next hop reached through another route is followed), and the
// routes RIP, EIGRP, OSPF and BGP learn over links whose two ends agree,
// however many routers away, with the routes other routers redistribute. One
// best route per network: the lowest administrative distance, then the
// lowest metric. Packets are forwarded by these tables and "show ip route"
// prints them.
#include "PathTables.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrun {

// The state of an interface's line and of its line protocol, from both ends
// of its link: a shut interface, a missing cable or a shut far end leave both
// down; ends that disagree on the serial encapsulation leave the protocol down.
struct LineState {
    bool line = false;
    bool protocol = false;
};

// A network: its address and mask as numbers.
struct Prefix {
    std::uint32_t network = 0, mask = 0;
};

// How a route was learned; the order is the order of the sections of the
// routing table's listing.
enum class RouteSource { Connected, Static, Rip, Eigrp, Ospf, Bgp };

struct Route {
    RouteSource source = RouteSource::Connected;
    bool external = false;  // redistributed into its protocol by another router
    std::uint32_t network = 0, mask = 0;
    int distance = 0;
    long metric = 0;
    std::string via;            // the next hop; "" for a connected network
    std::string interfaceName;  // the router's interface the route leaves by
    // The neighbour the packets are handed to: the next hop, or for a static
    // route whose next hop lies beyond another route, that route's; "" for a
    // connected network (the destination itself).
    std::string forwardTo;
    bool interArea = false;  // OSPF: learned from another area through the backbone

    bool isDefault() const { return mask == 0; }
};

// Bandwidth (kbit/s) and delay (microseconds) of an interface, by its kind.
struct Link {
    long bandwidth, delay;
};
Link linkOf(const std::string& interfaceName);
// The administrative distance of a protocol's routes.
int distanceOf(RouteSource source, bool external);
// What a protocol adds to its metric for leaving by an interface: a hop for
// RIP and BGP, the interface's cost for OSPF, its delay for EIGRP.
long costOf(RouteSource source, const std::string& interfaceName);
// EIGRP's metric from the lowest bandwidth on the way and the sum of the delays.
long eigrpMetric(long bandwidth, long delays);

// The most rounds a settling of routes over `routers` routers may take
// before it is cut. Every round starts from what each router is told, not
// from what it held, so nothing counts up: a route reaches each router along
// a way of fewer hops than there are routers, and one more round shows that
// nothing changes. The settling tests assert, over random rings, meshes and
// redistribution labs, that no settling takes more than routers + 1 rounds
// and none is cut, and a chain of routers takes as many rounds as it has
// routers, so that a guard below that cuts its routes. The guard lies at
// twice the bound: a lab the tests do not walk is not cut, and routes that
// would keep changing stop.
inline std::size_t settleGuard(std::size_t routers) { return 2 * (routers + 1); }

// How many rounds the settlings of a computation took: the most any one took,
// and whether one was cut at its guard.
struct SettleRounds {
    std::size_t most = 0;
    bool cut = false;

    void add(std::size_t rounds, bool atGuard)
    {
        most = std::max(most, rounds);
        cut = cut || atGuard;
    }
};

// The routes of one network at every router of a distance-vector protocol,
// settled round by round, each round from all routers' routes of the round
// before: `step(k, state)` works out router k's route, `state(j)` giving
// router j's route of the round before. Only the routers a change reaches
// are worked out again: `affected(k, mark)` marks those a change at router
// k reaches, the first round those `changed` reaches. A router not yet
// worked out holds `fixedOf(k)`, what it holds whatever its neighbours tell
// it. It stops when no route changes; the guard of `count` routers only
// stops routes that would keep changing, and `rounds` records what it took.
// A router never worked out is given no route. The routes come back by
// router for the routers worked out only (one not there has no route), so
// that a network costs what its routes reach, not every router of the lab.
template <class Held, class FixedOf, class Affected, class Step>
std::unordered_map<std::size_t, Held> settleRounds(std::size_t count, std::vector<std::size_t> changed,
                                                   const FixedOf& fixedOf, const Affected& affected, const Step& step,
                                                   SettleRounds& rounds)
{
    std::unordered_map<std::size_t, Held> before;
    const auto state = [&](std::size_t k) -> const Held& {
        const auto at = before.find(k);
        return at != before.end() ? at->second : fixedOf(k);
    };
    std::vector<std::pair<std::size_t, Held>> next;
    std::vector<std::size_t> work;
    const std::size_t guard = settleGuard(count);
    std::size_t round = 0;
    for (; round < guard && !changed.empty(); ++round) {
        work.clear();
        for (const std::size_t c : changed) affected(c, [&](std::size_t k) { work.push_back(k); });
        std::sort(work.begin(), work.end());
        work.erase(std::unique(work.begin(), work.end()), work.end());
        next.clear();
        for (const std::size_t k : work) next.emplace_back(k, step(k, state));
        changed.clear();
        for (auto& [k, held] : next) {
            if (!(held == state(k))) changed.push_back(k);
            before[k] = std::move(held);
        }
    }
    rounds.add(round, !changed.empty());
    return before;
}

// The interfaces of the lab by device, and the line state of each, each
// worked out once when first asked for (a command reads a few devices of
// a lab that may have many rows).
class LabInterfaces {
public:
    explicit LabInterfaces(const PathTables& tables);

    const PathTables& tables() const { return tables_; }
    // The router-table rows of a device, in table order.
    const std::vector<const InterfaceRow*>& of(const std::string& device) const;
    const InterfaceRow* named(const std::string& device, const std::string& interface) const;
    const InterfaceRow* holding(const std::string& address) const;
    // The device's first row (in table order) with the address; none when it has none.
    const InterfaceRow* ownRow(const std::string& device, const std::string& address) const;
    // The device's rows that carry packets in a network holding the address:
    // the first (in table order) of each such network.
    std::vector<const InterfaceRow*> carryingTowards(const std::string& device, std::uint32_t address) const;
    // Whether a row of the device carries packets in the network.
    bool carriesNetwork(const std::string& device, Prefix network) const;
    LineState state(const InterfaceRow& row) const;
    // The network of the interface's address and mask; none when it has none.
    std::optional<Prefix> network(const InterfaceRow& row) const;
    // Up with its line protocol and addressed.
    bool carries(const InterfaceRow& row) const;
    // The row's position in the router table; none for a row from elsewhere.
    std::optional<std::size_t> positionOf(const InterfaceRow& row) const;
    // The routers of the lab, in table order.
    const std::vector<std::string>& routers() const { return routers_; }
    // The cable an interface is on: its own, or a subinterface's parent's.
    const std::optional<CableEnd>& cableOf(const InterfaceRow& row) const;
    // Whether an interface is the one at a cable's end or a subinterface of it.
    static bool atCableEnd(const InterfaceRow& row, const CableEnd& end);

private:
    LineState computeState(const InterfaceRow& row) const;
    // What is known of a row of the router table.
    struct Facts {
        LineState state;
        std::optional<Prefix> network;
    };
    const Facts& factsOf(const InterfaceRow& row, std::size_t position) const;

    const PathTables& tables_;
    std::vector<std::string> routers_;
    // The device's first row (in table order) in the network that carries packets; none without one.
    const InterfaceRow* carryingIn(const std::string& device, Prefix network) const;

    // Worked out as asked for: the rows of each lower-case device, the row
    // of each lower-case device and interface, the facts of each row by its
    // position.
    mutable std::unordered_map<std::string, std::vector<const InterfaceRow*>> byDevice_;
    mutable std::unordered_map<std::string, const InterfaceRow*> byName_;
    mutable std::unordered_map<std::size_t, Facts> facts_;  // by position among the router table's rows
};

// A router's neighbour in a routing protocol: a router the protocol's
// routes pass to and from.
struct ProtocolNeighbour {
    std::string interfaceName;  // the router's own interface on the link
    std::string device;         // the neighbour
    std::string address;        // the neighbour's address on the link
};

// The routing tables as one command sees them, computed as far as it asks:
// a packet needs only the route for its destination at each router it
// passes, "show ip route" a router's whole table; both follow the same rules.
// Nothing is kept after the command.
class RouteTables {
public:
    explicit RouteTables(const LabInterfaces& interfaces);
    ~RouteTables();
    RouteTables(const RouteTables&) = delete;
    RouteTables& operator=(const RouteTables&) = delete;

    // The router's best routes, by network and mask; empty for any other device.
    const std::vector<Route>& routesOf(const std::string& router) const;
    // The route of the router's table a packet to the address leaves by: the
    // longest matching network, the default route last; none when nothing
    // matches (with routing off only the connected networks count).
    const Route* lookup(const std::string& router, std::uint32_t address) const;
    // Whether the router routes ("ip routing", the default).
    bool routing(const std::string& router) const;
    // The router's neighbours in a protocol (RIP, OSPF, EIGRP in any of its
    // autonomous systems), in the order of its interfaces: the routers its
    // routes pass to and from, by the rule the routes are computed by.
    std::vector<ProtocolNeighbour> neighboursOf(const std::string& router, RouterProtocol protocol) const;
    // The rounds the routes computed so far took to settle.
    SettleRounds settling() const;

private:
    class Builder;
    std::unique_ptr<Builder> builder_;
};

// Routes of one router computed on their own (what "show ip route" prints).
std::vector<Route> routingTable(const PathTables& tables, const std::string& router);

// The lab's tables read once, with the line states of its interfaces and its
// routing tables (computed as far as they are asked).
struct DerivedLab {
    explicit DerivedLab(const Lab& lab) : tables(lab), interfaces(tables), routes(interfaces) {}
    // From the state derived before the rows written since (see LabSnapshot);
    // with takeOver, `before`'s tables are taken over and it is left unusable.
    DerivedLab(const Lab& lab, const DerivedLab& before, bool takeOver,
               const std::vector<platform::db::Database::RowChange>& written)
        : tables(lab, before.tables, takeOver, written), interfaces(tables), routes(interfaces)
    {
    }
    DerivedLab(const DerivedLab&) = delete;
    DerivedLab& operator=(const DerivedLab&) = delete;

    // Not const members: one whose only owner brings it up to date takes
    // its tables over (made non-const, it may be).
    LabSnapshot tables;
    LabInterfaces interfaces;
    RouteTables routes;
};
// The lab's derived state as its tables are now: kept in the lab and shared
// by every command and show until a write changes the tables.
std::shared_ptr<const DerivedLab> derivedLab(const Lab& lab);

} // namespace kestrun
