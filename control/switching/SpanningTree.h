#pragma once
// The spanning tree of one VLAN, computed on demand from the spanning-tree
// settings (stp_info, stp_portinfo, switch_macaddr) and the links of the
// interface table in force that are up at both ends. The computation only
// reads the lab: its result is a value that the switch configuration and the
// spanning-tree shows read alike.
#include "Lab.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrun::switching {

constexpr long long kDefaultBridgePriority = 32768;

// What a VLAN's tree spans. VLAN 1 spans every device with a VLAN 1 row of
// stp_info but the idle switches, and every link but those of switch ports
// in another VLAN; another VLAN spans the
// switches that run an instance of it and the links whose switch ends carry
// it (a trunk, or an access port of the VLAN), toward another such switch or
// toward a device that is no switch. Names are kept in lower case.
struct VlanScope {
    long long vlan = 1;
    std::set<std::string> switches;
    std::set<std::pair<std::string, std::string>> ports;   // (switch, port)
    std::set<std::string> hosts;   // the lab's devices that are no switch
    std::set<std::string> idle;    // of VLAN 1: the switches without an active port of it
    std::set<std::pair<std::string, std::string>> elsewhere;   // of VLAN 1: (switch, access port of another VLAN)
};

// One bridge of a VLAN's tree: its device and its settings of that VLAN, the
// defaults where it has none; the priority is none where the row holds none.
struct BridgeSettings {
    long long number = 0;   // devnum
    std::string name;
    std::optional<long long> priority;
    bool root = false;   // configured as root of the VLAN
};
// The bridges of the scope's VLAN, in the stored order of their VLAN 1 rows.
std::vector<BridgeSettings> vlanBridges(const Lab& lab, const VlanScope& scope);

// The bridge MAC of a switch: its switch_macaddr row, else the one its
// number gives; "" for a device that is no switch and has no row.
std::string switchMac(const Lab& lab, const std::string& device);
// devnum of the switch's stp_info row; 0 without one.
long long spanningTreeNumber(const Lab& lab, const std::string& device);

struct RootBridge {
    std::string name;   // "" when no switch is elected
    std::string mac;
};
// The root: a switch configured as root, else the lowest priority, ties going
// to the lowest bridge MAC. Without a scope, of VLAN 1.
RootBridge electRootBridge(const Lab& lab, const VlanScope& scope);
RootBridge electRootBridge(const Lab& lab);

struct SpanningTree {
    // A link a switch takes part in, one per neighbouring bridge (of parallel
    // links the one kept) and every link toward a device out of the tree, in
    // the order the switches and their interface rows come; then the parallel
    // links between bridges not kept, which take no part in the election.
    struct Link {
        long long owner = 0;   // devnum of the switch
        std::string port, neighbour, neighbourPort;
        bool parallel = false;   // a parallel link not kept
    };
    // A port's role, in the order the computation found it; a port without
    // an entry has no role (it blocks).
    struct Port {
        std::string device, port;
        bool ofRoot = false;       // a port of the root bridge
        bool designated = false;
        bool rootPort = false;
    };
    std::vector<Link> links;
    std::vector<Port> ports;

    // The root as the roles show it: the switch of the first root-bridge
    // port ("" when the root has no up link, or there is no root).
    std::string root() const;
    // The device's designated or root ports, in the order found.
    std::vector<std::string> designatedPorts(const std::string& device) const;
    std::vector<std::string> rootPorts(const std::string& device) const;
    // Whether the port of the device has a role.
    bool hasRole(const std::string& device, const std::string& port) const;
    // The number of the device's ports that have a role.
    long long portsWithRole(const std::string& device) const;
    // The ports of the switch's links (devnum `owner`), parallel ones too, sorted by name.
    std::vector<std::string> linkPorts(long long owner) const;
};

// The root election, one link kept of parallel links, the root's designated
// ports, the root ports of its neighbours, the designated port between two of
// them, and the switches two links from the root; shut ports and their links
// take no part. A parallel link not kept is designated at the end whose kept
// link is, and blocks at the other. Without a scope, of VLAN 1.
SpanningTree computeSpanningTree(const Lab& lab, const VlanScope& scope);
SpanningTree computeSpanningTree(const Lab& lab);

// The part of the scope the device's links join it to: the bridges it
// reaches over links between bridges. A VLAN whose switches are joined in
// separate parts has a tree, and a root, in each.
VlanScope scopeAround(const Lab& lab, VlanScope scope, const std::string& device);

} // namespace kestrun::switching
