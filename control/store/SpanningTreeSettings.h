#pragma once
// The spanning-tree settings the switches are given, read and written as
// typed rows: a switch's settings of a VLAN (stp_info: every device of the
// lab has its VLAN 1 row, a switch's row of another VLAN is made by the
// first setting typed for it) and a port's own cost and priority
// (stp_portinfo: a row is made for a port when one is first set).
#include "Lab.h"

#include <optional>
#include <string>

namespace kestrun {

constexpr long long kStartPortPriority = 128;

struct BridgeSettingsRow {
    long long deviceNumber = 0;             // devnum
    std::string device;                     // devname
    long long vlan = 1;
    bool enabled = false;                   // "spanning-tree vlan N" typed
    std::optional<long long> priority;      // none: the row holds none
    bool root = false;                      // "spanning-tree vlan N root" typed
    long long portPriority = kStartPortPriority;
    long long cost = 0, diameter = 0;       // 0: not set
    std::optional<long long> helloTime, forwardTime, maxAge;   // none: 0, not set (the standard value applies)
};

// The first row of the switch's settings of the VLAN; none without one.
std::optional<BridgeSettingsRow> bridgeSettingsRow(const Lab& lab, const std::string& device, long long vlan);
// Whether the switch of that number has its row of the VLAN.
bool hasBridgeSettingsRow(const Lab& lab, long long deviceNumber, long long vlan);
// Adds the switch's row of the VLAN, with the settings a switch starts with.
void insertBridgeSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, long long vlan);

// A setting of a switch's row that a command sets to a number.
enum class BridgeSetting { Enabled, Priority, Root, PortPriority, Cost, HelloTime, ForwardTime, MaxAge, Diameter };
void setBridgeSetting(Lab& lab, long long deviceNumber, long long vlan, BridgeSetting setting, long long value);
// Removes the switch's row of the VLAN.
void deleteBridgeSettingsRow(Lab& lab, long long deviceNumber, long long vlan);

// The priority given to the switch's port; none while it has none of its own.
std::optional<long long> portPriorityOf(const Lab& lab, const std::string& device, const std::string& port);
// Adds the row of the switch's port unless it has one.
void ensurePortSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, const std::string& port);
// A setting of a port's row.
enum class PortSetting { Cost, Priority };
void setPortSetting(Lab& lab, long long deviceNumber, const std::string& port, PortSetting setting, long long value);

} // namespace kestrun
