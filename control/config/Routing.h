#pragma once
// The routing family's writes: network statements, router and no router,
// EIGRP autonomous systems, OSPF stub areas and virtual links, static routes
// and redistribution. Internal to control/config; the interpreter reaches them
// through the command handlers that RoutingCommands.cpp and InstallConfig.cpp
// provide.
#include "CommandHandler.h"
#include "Ipv4.h"
#include "Lab.h"
#include "RoutingRows.h"
#include "SessionState.h"

#include <string>
#include <vector>

namespace kestrun {
struct Engine;
}

namespace kestrun::config {

// The network statement's reading of an address (the store's IPv4 module).
using ipv4::NetworkForm;
using ipv4::networkStatementMatches;

// The interfaces of the current router that the network names start running
// the protocol of the router mode (OSPF: in that area, those its wildcard
// selects); the router keeps the statement for the addresses its interfaces
// get later.
void network(SessionState& s, Lab& lab, const std::string& network, long long area, const std::string& wildcard = {});
// The network statements of the router follow an interface's address: an
// interface whose new address a kept statement covers starts running its
// protocol; one that a statement covered before and none covers now stops.
void followNetworkStatements(Lab& lab, const std::string& device, const std::string& interfaceName,
                             const std::string& oldAddress, const std::string& oldMask);
// The interfaces that the network names stop running the router mode's protocol.
void noNetwork(SessionState& s, Lab& lab, const std::string& network, const std::string& wildcard = {});
// Every interface of the current router stops running the router mode's protocol.
void noRouter(SessionState& s, Lab& lab);
// "router-id A.B.C.D" under "router ospf": the router's OSPF router ID, kept
// until "no router ospf" whatever addresses its interfaces get.
void ospfRouterId(SessionState& s, Lab& lab, const std::string& id);
// Records the autonomous-system number of a "router eigrp" line.
void routerEigrp(SessionState& s, Lab& lab, std::optional<long long> number);

// The handlers of the router mode's commands (router, network, area, version).
void installRoutingCommands(Engine& engine);

// The reply of "area N stub" ("" when done): the router holds the area as a
// stub of the type ("S"; "T" with no-summary), and its interfaces in the
// area, now and later, take the type.
std::string areaStub(SessionState& s, Lab& lab, long long area, const std::string& type);
// "no area N stub": the router no longer holds the area as a stub, and its
// interfaces in it are plain area interfaces again.
void noAreaStub(SessionState& s, Lab& lab, long long area);
// The reply of "area N virtual-link R": "" once the router holds the line
// (the link is made when both ends hold theirs), the transit message for a
// stub area.
std::string areaVirtualLink(SessionState& s, Lab& lab, long long area, const std::string& routerId);

// "ip route" with its typed words: the route is stored as typed, a default
// route (0.0.0.0 0.0.0.0) among them, and the router forwards by it exactly
// the network the routing table lists. Nothing is stored for a destination
// with bits outside its mask ("%Inconsistent address and mask"), a network
// the routing table does not list ("%Invalid destination prefix": 0.0.0.0
// under a mask of some bits, 224.0.0.0 and above) or a next hop that is the
// router's own address (not found).
Outcome ipRoute(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out);
// "redistribute", "default-metric" and "maximum-paths" under the router
// mode, by their values: the process holds the line (in place of the one it
// had for the same source, or of the same command) and the router
// redistributes what its lines name. The "no" forms take out the line of the
// source, or the default metric, and what it recorded. False: a process named
// to redistribute into itself, which is refused. Only the IPv4 processes keep
// these lines.
bool redistribute(SessionState& s, Lab& lab, const ProcessLine& line);
void noRedistribute(SessionState& s, Lab& lab, const RedistributedSource& source);
void defaultMetric(SessionState& s, Lab& lab, const std::vector<long long>& metric);
void noDefaultMetric(SessionState& s, Lab& lab);
// "maximum-paths N" under OSPF, EIGRP and BGP: a line the process keeps (RIP
// keeps its own as a setting of the router).
void maximumPaths(SessionState& s, Lab& lab, long long paths);

} // namespace kestrun::config
