#pragma once
// What the switched LAN carries. A frame enters a switch through a port that
// is not shut, in the VLAN of that port (an access port's VLAN; on a trunk
// the VLAN a router subinterface tags it with, untagged frames VLAN 1). It
// leaves through the switch's access ports of its VLAN and its trunks; a link
// between two switches carries it when both ends trunk within one VTP domain
// and password, or both are access ports (the far port's VLAN then holds
// it). A VLAN other than 1 carries frames only while some switch defines it
// (once the lab has VLANs at all). A switch's management interface sits in
// the VLAN "interface vlan N" selected, VLAN 1 until then.
#include "PathTables.h"

#include <string>
#include <vector>

namespace kestrun {

// Whether the cabling carries frames from an interface to a device: the
// interface up, every switch port on the way up and in the frame's VLAN, and
// at the far end the device's interface up, or for a switch its own
// management interface not shut. `interface` names the device's interface
// that must be met ("" any of them).
bool lanJoins(const PathTables& tables, const InterfaceRow& from, const std::string& device,
              const std::string& interface = {});
// The up interfaces of other routers that the switched LAN of an interface
// cabled to a switch joins it to (none for an interface cabled otherwise).
std::vector<InterfaceRow> lanRouters(const PathTables& tables, const InterfaceRow& from);
// The same towards the device holding an address: an interface of a router
// or work station, or a switch's management address. True when no device of
// a switched LAN holds it.
bool lanJoinsAddress(const PathTables& tables, const InterfaceRow& from, const std::string& address);
// The same from a switch's own management interface (false while it is shut).
bool managementJoinsAddress(const PathTables& tables, const std::string& switchName, const std::string& address);

} // namespace kestrun
