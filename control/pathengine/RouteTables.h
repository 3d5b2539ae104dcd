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

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

// The state of an interface's line and of its line protocol, from both ends
// of its link: a shut interface, a missing cable or a shut far end leave both
// down; ends that disagree on the serial encapsulation leave the protocol down.
struct LineState {
    bool line = false;
    bool protocol = false;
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

    bool isDefault() const { return mask == 0; }
};

// The interfaces of the lab by device, and the line state of each, read once.
class LabInterfaces {
public:
    explicit LabInterfaces(const PathTables& tables);

    const PathTables& tables() const { return tables_; }
    // The router-table rows of a device, in table order.
    const std::vector<const InterfaceRow*>& of(const std::string& device) const;
    const InterfaceRow* named(const std::string& device, const std::string& interface) const;
    const InterfaceRow* holding(const std::string& address) const;
    LineState state(const InterfaceRow& row) const;
    // Up with its line protocol and addressed.
    bool carries(const InterfaceRow& row) const;
    // The routers of the lab, in table order.
    const std::vector<std::string>& routers() const { return routers_; }

private:
    LineState computeState(const InterfaceRow& row) const;

    const PathTables& tables_;
    std::unordered_map<std::string, std::vector<const InterfaceRow*>> byDevice_;
    std::unordered_map<std::string, const InterfaceRow*> byName_;  // lower-case device and interface
    std::unordered_map<const InterfaceRow*, LineState> states_;
    std::vector<std::string> routers_;
};

// The tables of one command: each router's table is computed the first time
// the command asks for it, so a ping computes only the tables of the routers
// its packets pass.
class RouteTables {
public:
    explicit RouteTables(const LabInterfaces& interfaces);
    ~RouteTables();
    RouteTables(const RouteTables&) = delete;
    RouteTables& operator=(const RouteTables&) = delete;

    // The router's best routes, by network and mask; empty for any other device.
    const std::vector<Route>& routesOf(const std::string& router) const;
    // The route a router forwards an address by: the longest matching prefix,
    // the default route last; none when nothing matches or routing is off.
    const Route* lookup(const std::string& router, std::uint32_t address) const;
    // Whether the router routes ("ip routing", the default).
    bool routing(const std::string& router) const;

private:
    class Builder;
    struct Table {
        std::vector<Route> routes;
        bool routing = true;
    };
    const Table* tableOf(const std::string& router) const;

    std::unique_ptr<Builder> builder_;
    mutable std::vector<std::optional<Table>> tables_;  // by router index, as computed
};

// Routes of one router computed on their own (what "show ip route" prints).
std::vector<Route> routingTable(const PathTables& tables, const std::string& router);

} // namespace kestrun
