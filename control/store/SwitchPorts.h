#pragma once
// A switch's ports as its configuration variables describe them: for port n,
// the rows "FastEthernet0/n_vlan" (its access VLAN) and "_trunk_opmode" of the
// variables table in force, read in one pass for a device; and the ports
// whose own "<port>_line" row says "down", of every device or of one. Which
// ports are down once their cables' far ends count is derived from these by
// control/switching (PortsDown.h).
#include "Lab.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

// The ports of a switch: FastEthernet0/1 to 0/12 of its one slot.
constexpr int kSwitchPorts = 12;

struct SwitchPortRow {
    int number = 0;                         // n of FastEthernet0/n
    std::string name;                       // "FastEthernet0/n"
    std::optional<long long> accessVlan;    // none: a marker or no whole number
    bool trunk = false;                     // operating as a trunk

    // Whether frames of the VLAN cross the port: a trunk carries every VLAN,
    // an access port its own.
    bool carries(long long vlan) const { return trunk || accessVlan == vlan; }
};

// The device's ports, FastEthernet0/1 upward while the variables table holds
// a VLAN for the port; nothing for a device without such ports (a router,
// a work station) or without a column.
std::vector<SwitchPortRow> switchPorts(const Lab& lab, const std::string& device);
// The ports of each of the devices, in their order, read in one pass over the
// variables table (a spanning tree reads those of every switch).
std::vector<std::vector<SwitchPortRow>> switchPortsOf(const Lab& lab, const std::vector<std::string>& devices);

// The ports whose own line state is "down" (shut, or a switch port without a
// cable), as (device, port) in lower case: the first row of each
// "<port>_line" variable counts, and of every column of the variables table
// the first one named after a device. One pass over the table.
std::set<std::pair<std::string, std::string>> portLinesDown(const Lab& lab);
// The same of one device, read in its column (variableColumn); nothing
// without one.
std::set<std::pair<std::string, std::string>> portLinesDownOf(const Lab& lab, const std::string& device);
// Whether the first row of the device's variable "<port>_line" (its name
// compared without letter case) says "down"; false without the row or column.
bool portLineDown(const Lab& lab, const std::string& device, const std::string& port);

} // namespace kestrun
