#pragma once
// Whether the switched LAN carries a ping to an up interface of the router a
// search starts at. With any 802.1Q subinterface in the lab only the switch
// port facing the router counts (it must trunk); otherwise source and target
// must hang on ports of one VLAN, and the links to neighbouring switches must
// trunk within one VTP domain and password.
#include "PathTables.h"

#include <string>
#include <vector>

namespace kestrun {

// `target` is the address under test; `layer2Target` the address whose
// switch port is compared (the candidate the ping tests); `source` the
// console's device.
bool checkLayer2Path(const PathTables& tables, const std::string& target, const std::string& layer2Target,
                     const std::string& source);
bool checkVlanPath(const PathTables& tables, const std::string& layer2Target, const std::string& source);

// Whether the cabling carries frames from an interface to a device: the
// interface up, every switch port on the way up (not shut), and at the far
// end the device's interface up, or for a switch its own management
// interface not shut. `interface` names the device's interface that must be
// met ("" any of them). VLANs are left to the checks above.
bool lanJoins(const PathTables& tables, const InterfaceRow& from, const std::string& device,
              const std::string& interface = {});
// The up interfaces of other routers that the switched LAN of an interface
// cabled to a switch joins it to (none for an interface cabled otherwise).
std::vector<InterfaceRow> lanRouters(const PathTables& tables, const InterfaceRow& from);
// The same towards the device holding an address: an interface of a router
// or work station, or a switch's management address. True when no device of
// a switched LAN holds it.
bool lanJoinsAddress(const PathTables& tables, const InterfaceRow& from, const std::string& address);

} // namespace kestrun
