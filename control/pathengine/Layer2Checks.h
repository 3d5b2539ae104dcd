#pragma once
// Whether the switched LAN carries a ping to an up interface of the router a
// search starts at. With any 802.1Q subinterface in the lab only the switch
// port facing the router counts (it must trunk); otherwise source and target
// must hang on ports of one VLAN, and the links to neighbouring switches must
// trunk within one VTP domain and password.
#include "PathTables.h"

#include <string>

namespace kestrun {

// `target` is the address under test; `layer2Target` the address whose
// switch port is compared (the candidate the ping tests); `source` the
// console's device.
bool checkLayer2Path(const PathTables& tables, const std::string& target, const std::string& layer2Target,
                     const std::string& source);
bool checkVlanPath(const PathTables& tables, const std::string& layer2Target, const std::string& source);

} // namespace kestrun
