#pragma once
// What a switch's configuration lines stored beside its variables, read as
// typed rows:
//  - the spanning-tree settings of each VLAN (stp_info) and of each port
//    (stp_portinfo);
//  - the sticky secure addresses of its ports (port_security, the port as
//    its number "0/3"; MacAddresses.h writes them).
// A switch is its name, compared without letter case; rows come in table order.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The spanning-tree settings of one VLAN of a switch; 0 where a timer, cost
// or diameter was not set.
struct VlanSpanningTreeRow {
    long long vlan = 1;
    bool enabled = false;                // "spanning-tree vlan N" typed
    long long priority = 32768;
    bool root = false;
    long long helloTime = 0, forwardTime = 0, maxAge = 0;
    long long cost = 0;
    long long portPriority = 128;
    long long diameter = 0;
};
// The rows of a switch, VLAN by VLAN (each VLAN's in table order).
std::vector<VlanSpanningTreeRow> vlanSpanningTreeRows(const Lab& lab, const std::string& device);

// The spanning-tree cost and priority of a switch's port; none without its row.
struct PortSpanningTreeRow {
    long long cost = 19;
    long long priority = 128;
};
std::optional<PortSpanningTreeRow> portSpanningTreeRow(const Lab& lab, const std::string& device, const std::string& port);

// The sticky secure addresses of a switch's port ("0/3").
std::vector<std::string> stickyAddresses(const Lab& lab, const std::string& device, const std::string& portNumber);

} // namespace kestrun
