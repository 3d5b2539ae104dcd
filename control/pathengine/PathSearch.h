#pragma once
// The path search: whether, and along which hops, a packet gets from a start
// router to a target address over the lab's interface tables. Every router on
// the way forwards by what it knows itself (its links, static routes, routing
// protocols and default gateway). One call records at most one path; ping and
// telnet call it once per target, traceroute again from every hop of every
// path found to collect the others.
#include "PathTables.h"

#include <string>
#include <vector>

namespace kestrun {

// The recorded paths of one command. `hops` holds the paths one after another
// and always ends with an empty entry; `bounds` starts with 0 and gets, for
// each recorded path, the index just after it.
struct PathLists {
    std::vector<std::string> hops{""};
    std::vector<int> bounds{0};

    bool anyPath() const { return hops.size() > 1; }
};

// What one command keeps from one search to the next: the hop protocol mark
// (how the first path was found: "r", "o", "e", "dr", "sr", or "" while
// unknown) and its table, whose metrics traceroute compares; the last hop
// recorded, the packet's source address and the paths. No search reads a
// value of an earlier one but the paths it extends.
struct SearchState {
    std::string hopProtocol;
    ProtoTable hopTable = ProtoTable::Router;
    std::string nextHopAddress, nextHopMask;
    std::string sourceAddress;
    PathLists paths;
};

struct SearchRequest {
    std::string destination;
    // The host the destination stands for (a router address of its LAN; ""
    // for none): the packet then leaves the destination's interface towards
    // it, past the lists applied to that interface outbound.
    std::string beyond;
    std::string startDevice;   // the router whose interfaces are the candidates
    std::string originDevice;  // where the whole command started
    // Addresses that may be taken neither as candidate nor as next hop ("" = none).
    std::string hopCurrent, hopPrevious;
    std::vector<std::string> destinationDevices;  // addressed interfaces of the start device
    // The slice paths.hops[pathBound, hopIndex) that goes in front of a path found.
    int pathBound = 0, hopIndex = 0;
    int consoleKind = 1;  // 1 router, 2 switch, 3 work station
    std::string consoleDevice;
    std::string traffic = "ping";  // the command sending the packet, for the access lists
    // Routes are asked for, no packet is sent: the access lists do not apply.
    bool routesOnly = false;
};

// One route of a router's table: how the router forwards towards a network.
struct TableRoute {
    std::string code;  // "C" connected, "S" static, "R", "D", "O" learned, "S*" the default route
    std::string network, mask;
    std::string via;            // the next hop; "" for a connected network
    std::string interfaceName;  // the router's interface towards it
};

// The routes a router forwards by, one per network, found the way the path
// search finds them: its up, addressed interfaces' networks; the static routes
// whose next hop lies across a link that carries packets now; the networks
// its routing protocols learn across links whose ends agree, through the
// nearest router that announces them, however many hops away; last its default
// route. A network already listed is not listed again.
std::vector<TableRoute> routingTable(const PathTables& tables, const std::string& router);

// The table a hop protocol mark reads: "r" the router table, "e" the EIGRP
// table, every other mark the OSPF table.
ProtoTable tableOfMark(const std::string& mark);

void findPath(const PathTables& tables, const SearchRequest& request, SearchState& state);

// The gateway of a work-station console: its Ethernet0 next hop becomes the
// next hop, and that interface's routing protocol the hop protocol. Every
// other console only clears the hop protocol.
void sourceGateway(const PathTables& tables, const std::string& consoleDevice, SearchState& state);

} // namespace kestrun
