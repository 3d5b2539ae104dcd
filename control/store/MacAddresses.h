#pragma once
// The MAC addresses the switches are given: the static entries of the MAC
// address table (mac_addr; a lab file's entries name no switch and belong to
// every switch of the lab) and the sticky secure addresses of port security
// (port_security), read and written as typed rows.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct MacEntryRow {
    long long vlan = 0;                  // vla_num
    std::string mac;                     // mac_addr
    std::string type;                    // "static", "dynamic" as the row holds it
    std::string port;                    // ports
    std::optional<std::string> device;   // dev_name; none: every switch of the lab
};

// The entries a switch's table holds, its own and the lab's, in table order.
std::vector<MacEntryRow> macEntriesOf(const Lab& lab, const std::string& device);
// Adds a static entry of the switch.
void insertStaticMacEntry(Lab& lab, const std::string& device, long long vlan, const std::string& mac,
                          const std::string& port);

// Adds a sticky secure address to the switch's port.
void insertStickyMac(Lab& lab, const std::string& device, const std::string& port, const std::string& mac);
// Removes that address from the switch's port.
void deleteStickyMac(Lab& lab, const std::string& device, const std::string& port, const std::string& mac);
// Removes every sticky secure address of the switch's port.
void deleteStickyMacs(Lab& lab, const std::string& device, const std::string& port);

} // namespace kestrun
