#pragma once
// What a router's IPv4 routing processes hold besides the interfaces they run
// on and the lines typed under them (RoutingRows.h), read as typed rows:
//  - the EIGRP processes of a router (eigrp_asnum) and the autonomous system
//    each of its EIGRP interfaces runs in;
//  - the autonomous systems a router runs BGP in and its neighbour rows
//    (bgp_negtbl) with their row numbers.
// The redistributions (redist_tbl) are read with the process rows (RoutingRows.h).
// Rows come in table order; letters are RouterProtocol values, unset
// markers none.
// It also writes what the routing processes hold: which interfaces run a
// protocol, the network statements, the EIGRP and BGP processes, the
// redistributions and the static routes.
#include "Lab.h"
#include "RouterProtocol.h"
#include "RoutingRows.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The EIGRP processes of a router, each autonomous system once, in the order
// the router took them up (the lab's first).
std::vector<long long> eigrpSystemsOf(const Lab& lab, const std::string& device);

// Whether an EIGRP network statement covers an interface address: one typed
// with a wildcard the addresses that agree with its network at every bit the
// wildcard has 0, one typed without the whole classful network it lies in.
bool eigrpStatementCovers(const NetworkStatement& statement, const std::string& address);

// An autonomous system an interface of the EIGRP table runs in: that of
// each EIGRP network statement of its router that covers its address,
// else its router's first EIGRP process (a lab's own rows); 0 when the
// router has neither.
struct EigrpInterfaceSystem {
    std::string device, interface;
    long long as = 0;
};
// Every interface of the EIGRP table that runs EIGRP, in table order, once
// for each of its systems (in the order their statements were typed); only
// those of one router when it is given.
std::vector<EigrpInterfaceSystem> eigrpInterfaceSystems(const Lab& lab, const std::string& device = {});

// The autonomous systems a router runs BGP in, each once: those its
// interfaces announce into, then those of its BGP network statements, of the
// processes it typed a neighbour or a preference in, and of its typed
// redistribute and default-metric lines.
std::vector<long long> bgpSystemsOf(const Lab& lab, const std::string& device);
// The AS of the router's one BGP process, the first of those above; none
// while it runs no BGP. Its neighbours and peer groups are this process's.
std::optional<long long> bgpProcessAs(const Lab& lab, const std::string& device);

// One neighbour row of a router's BGP process (bgp_negtbl, the router being
// its number in the router device table).
struct BgpNeighbourRow {
    long long rowId = 0;
    std::optional<std::string> address;          // none: a peer group without an address
    std::string remoteAs;                        // as stored ("200")
    std::optional<std::string> password, peerGroup;
    bool connected = false;                      // made by "remote-as"
    long long weight = 0;
    bool shutdown = false;
};
std::vector<BgpNeighbourRow> bgpNeighbourRows(const Lab& lab, long long router);

// Which interfaces run a protocol (RIP, EIGRP, OSPF or BGP), in the interface
// table that carries its letter. Another protocol changes nothing.
// The interface at the address runs the protocol (BGP: announced into the
// autonomous system `as`); OSPF interfaces take their area apart (OspfAreas.h).
void runProtocolAt(Lab& lab, RouterProtocol protocol, const std::string& address, long long as = 0);
// The router's interface at the address, the one of that name, or all of its
// interfaces stop running the protocol.
void stopProtocolAt(Lab& lab, RouterProtocol protocol, const std::string& device, const std::string& address);
void stopProtocolOn(Lab& lab, RouterProtocol protocol, const std::string& device, const std::string& interface);
void stopProtocol(Lab& lab, RouterProtocol protocol, const std::string& device);

// The router's process keeps the network statement once; typed again with
// another OSPF area, it takes that area.
void keepNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement);
// The process (its autonomous system in statement.as) no longer keeps the statement.
void dropNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement);
// The process of that autonomous system (0 for RIP and OSPF) keeps no
// network statement and no line of its own any more.
void dropProcessStatements(Lab& lab, const std::string& device, RouterProtocol protocol, long long as);

// The router holds the EIGRP process of the autonomous system, each once, in
// the order it took them up; or no longer holds it.
void holdEigrpProcess(Lab& lab, const std::string& device, long long as);
void dropEigrpProcess(Lab& lab, const std::string& device, long long as);

// The router's BGP process of the autonomous system goes: its interfaces
// announce nothing and take the default preference back, and the process row goes.
void dropBgpProcess(Lab& lab, const std::string& device, long long as);

// What the router redistributes of one source into a protocol
// (RedistributionFlags.h says which pairs a row can hold): recorded in
// redist_tbl, or waiting for a default metric (pending_redistribution).
// A pair no flag records changes nothing.
void recordRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source);
void awaitRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source);
// The source is neither recorded nor waiting.
void dropRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source);
// Nothing is recorded or waiting for the protocol.
void dropRedistributionsInto(Lab& lab, const std::string& device, RouterProtocol protocol);

// The router holds the static route (once the caller checked it is new); or
// no longer holds the routes to the destination, through the next hop when
// one is given.
void addStaticRoute(Lab& lab, const std::string& device, const StaticRoute& route);
void dropStaticRoutes(Lab& lab, const std::string& device, const std::string& destination, const std::string& mask,
                      const std::optional<std::string>& nextHop = std::nullopt);


} // namespace kestrun
