#pragma once
// A switch's ports as its configuration variables describe them: for port n,
// the rows "FastEthernet0/n_vlan" (its access VLAN), "_trunk_opmode" and
// "_line" of the variables table in force, read in one pass for a device;
// and the line states of every device's ports.
#include "Lab.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

struct InterfaceRow;

struct SwitchPortRow {
    int number = 0;                         // n of FastEthernet0/n
    std::string name;                       // "FastEthernet0/n"
    std::optional<long long> accessVlan;    // none: a marker or no whole number
    bool trunk = false;                     // operating as a trunk
    bool up = true;                         // not down: neither it nor its far end shut, cabled (portsDown)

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

// The ports of every switch and work station whose line is down, as
// (device, port) in lower case: those whose own line state is "down" (shut,
// or a switch port without a cable; the first row of each "<port>_line"
// variable counts, a device's cell in the first column named after it), and
// those whose cable's far end is shut (a router interface or another port).
// Derived here alone and kept in the lab while its tables stay as they are:
// every show, the spanning tree, the VLANs and the routers' line states read it.
using PortsDown = std::set<std::pair<std::string, std::string>>;
std::shared_ptr<const PortsDown> portsDown(const Lab& lab);
// The same, derived (when the lab has changed) from the router-table rows
// already read of it rather than reading them again.
std::shared_ptr<const PortsDown> portsDown(const Lab& lab, const std::vector<InterfaceRow>& rows);
// The device's ports that are in portsDown: read from it while it is at
// hand, else derived from the device's own line states, its cables and their
// far ends alone (what a show of one device asks after a line changed the lab).
PortsDown devicePortsDown(const Lab& lab, const std::string& device);
// Whether the device's port is in portsDown.
bool portDown(const Lab& lab, const std::string& device, const std::string& port);
// The same answer read from portsDown while it is at hand, else for that port
// alone (its own line state, its cable and the far end's), without deriving
// the ports of the whole lab: what a show of one device asks after a line
// changed the lab.
bool portDownAlone(const Lab& lab, const std::string& device, const std::string& port);

} // namespace kestrun
