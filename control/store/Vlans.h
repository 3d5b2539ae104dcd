#pragma once
// The VLANs the switches define (table vlan_info: one row per VLAN a switch
// made, keyed by the switch's number; VLAN 1, which every switch has, never
// has a row), read and written as typed rows.
#include "Lab.h"

#include <string>
#include <vector>

namespace kestrun {

struct VlanRow {
    long long number = 0;   // vlan_num
    std::string name;       // vlan_name
    long long owner = 0;    // ref_dev: the number of the switch that made it
};

// Every VLAN row, in table order.
std::vector<VlanRow> allVlans(const Lab& lab);
// The numbers of the VLANs some switch defines, ascending, each once.
std::vector<long long> definedVlanNumbers(const Lab& lab);
// Whether some switch defines the VLAN.
bool vlanDefined(const Lab& lab, long long number);
// Whether the switch of that number defines the VLAN.
bool vlanDefinedBy(const Lab& lab, long long number, long long owner);

// Adds the switch's VLAN.
void insertVlanRow(Lab& lab, const VlanRow& vlan);
// Gives the switch's VLAN a new name.
void renameVlanRow(Lab& lab, long long number, long long owner, const std::string& name);
// Removes the VLAN from every switch that defines it.
void deleteVlanRows(Lab& lab, long long number);

} // namespace kestrun
