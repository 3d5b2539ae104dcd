#pragma once
// The VLANs the switches of the lab define (vlan_info; VLAN 1 has no row).
#include "Lab.h"

#include <vector>

namespace kestrun {

// The numbers of the VLANs some switch defines, each once, in ascending order.
std::vector<long long> definedVlans(const Lab& lab);

} // namespace kestrun
