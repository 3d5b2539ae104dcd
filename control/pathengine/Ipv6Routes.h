#pragma once
// Every router's IPv6 routing table, computed from one snapshot of the lab as
// the IPv4 tables are: the prefixes of its interfaces whose line protocol is
// up (with their own addresses as local routes), and the routes RIPng, OSPFv3
// and EIGRP for IPv6 learn over links whose two ends agree (one RIPng process
// name, one OSPFv3 area, one EIGRP autonomous system with a router id and the
// process started), however many routers away; OSPFv3 routes cross areas only
// through the backbone, which a virtual link typed on both its ends reaches
// through a transit area. One best route per prefix: the
// lowest administrative distance, then the lowest metric. A router routes
// IPv6 only after "ipv6 unicast-routing". "ping ipv6" and "traceroute ipv6"
// forward by these tables and "show ipv6 route" prints them.
#include "RouteTables.h"

#include "Interfaces.h"
#include "Lab.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

// One router interface's IPv6 address and what runs on it.
struct Ipv6Interface {
    std::string device, name;
    std::string address;     // as stored: eight four-digit groups
    int length = 0;          // the prefix length
    std::string lengthText;  // the prefix length as typed ("64", "064")
    std::string prefixText;  // the prefix as the table prints it ("2001:0DB8:0000:0001")
    std::optional<CableEnd> farEnd;  // the neighbour the IPv6 row records
    std::string ripName;     // RIPng process; "" when it runs none
    bool ospf = false;
    long ospfArea = 0;
    bool eigrp = false;      // runs EIGRP for IPv6, with a router id and the process started
    long eigrpAs = 0;
    bool carries = false;    // addressed, with its line protocol up

    // The prefix as "0"/"1" characters.
    std::string prefixBits() const;
};

struct Ipv6Route {
    RouteSource source = RouteSource::Connected;
    std::string bits;        // the prefix as "0"/"1" characters, `length` of them
    int length = 0;
    std::string lengthText;
    std::string prefixText;
    int distance = 0;
    long metric = 0;
    std::string via;         // the neighbour's address; "" for a connected prefix
    std::string interfaceName;
    std::string localAddress;  // a connected prefix: the interface's own address
    bool interArea = false;    // OSPFv3: learned from another area through the backbone
};

// The IPv6 interfaces of the lab's routers and their tables.
class Ipv6Tables {
public:
    Ipv6Tables(const Lab& lab, const LabInterfaces& interfaces);

    // Whether the router entered "ipv6 unicast-routing".
    bool routing(const std::string& router) const;
    // The router's addressed interfaces, in table order.
    std::vector<const Ipv6Interface*> interfacesOf(const std::string& router) const;
    // The interface holding the address (compared as stored); none when none does.
    const Ipv6Interface* holding(const std::string& address) const;
    // The router's best routes: connected prefixes in interface order, then
    // the learned ones by prefix. Empty without IPv6 unicast routing.
    const std::vector<Ipv6Route>& routesOf(const std::string& router) const;
    // The route a router forwards the address by: the longest matching prefix.
    const Ipv6Route* lookup(const std::string& router, const std::string& address) const;
    // The routers across an interface's link whose interface there carries
    // IPv6 in the same prefix.
    std::vector<const Ipv6Interface*> peersOf(const Ipv6Interface& own) const;

private:
    struct Graph;
    void computeTables();
    // Each router's OSPFv3 routes: inside its areas, then those of other
    // areas its border routers pass on through the backbone.
    void addOspfRoutes(const Graph& graph, std::unordered_map<std::string, std::map<std::string, Ipv6Route>>& tables) const;
    // The router's OSPFv3 router ID: the one typed under the process, else
    // its highest IPv4 address; none without either.
    std::optional<std::uint32_t> ospfRouterId(const std::string& router) const;
    // Each router's RIPng and EIGRP routes, after its connected and OSPFv3 ones.
    void addDistanceVectorRoutes(const Graph& graph,
                                 std::unordered_map<std::string, std::map<std::string, Ipv6Route>>& tables) const;

    const LabInterfaces& lab_;
    std::vector<Ipv6Interface> interfaces_;
    std::unordered_map<std::string, std::vector<std::size_t>> byDevice_;  // lower-case device
    std::unordered_map<std::string, std::size_t> byAddress_;
    std::unordered_map<std::string, bool> routing_;
    std::unordered_map<std::string, std::vector<Ipv6Route>> routes_;
    std::unordered_map<std::string, std::string> typedRouterIds_;  // OSPFv3, by lower-case router
    // The OSPFv3 virtual links as each router typed them: the router (lower
    // case), the transit area and the far end's router ID.
    struct VirtualLinkEnd {
        std::string router;
        long area = 0;
        std::string routerId;
    };
    std::vector<VirtualLinkEnd> virtualLinkEnds_;
};

// The IPv6 tables of the lab's derived state, with the IPv4 state they read:
// kept in the lab and shared by every command and show until a write changes
// what they are computed from (the same key as derivedLab).
struct DerivedIpv6 {
    explicit DerivedIpv6(const Lab& lab) : ipv4(derivedLab(lab)), tables(lab, ipv4->interfaces) {}
    DerivedIpv6(const DerivedIpv6&) = delete;
    DerivedIpv6& operator=(const DerivedIpv6&) = delete;

    const std::shared_ptr<const DerivedLab> ipv4;
    const Ipv6Tables tables;
};
std::shared_ptr<const DerivedIpv6> derivedIpv6(const Lab& lab);

} // namespace kestrun
