#pragma once
// Which ports of the switches and work stations are down: derived from the
// ports' own line states (store/SwitchPorts.h), the cables of the interface
// table in force and the state of the far ends, and kept in the lab while its
// tables stay as they are (DerivedCache.h). Every show, the spanning tree, the
// VLANs' active ports and the routers' line states read it here.
#include "Lab.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {
struct InterfaceRow;
} // namespace kestrun

namespace kestrun::switching {

// The ports of every switch and work station whose line is down, as
// (device, port) in lower case: those whose own line state is "down" (shut,
// or a switch port without a cable; the first row of each "<port>_line"
// variable counts, a device's cell in the first column named after it), and
// those whose cable's far end is shut (a router interface or another port).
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

} // namespace kestrun::switching
