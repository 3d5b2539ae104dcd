#pragma once
// The spanning-tree settings the switches are given, read and written as
// typed rows: a switch's settings of a VLAN (stp_info: every device of the
// lab has its VLAN 1 row, a switch's row of another VLAN is made by the
// first setting typed for it) and a port's own cost and priority
// (stp_portinfo: a row is made for a port when one is first set).
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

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
// The rows of the VLAN, in stored order.
std::vector<BridgeSettingsRow> bridgeSettingsRowsOf(const Lab& lab, long long vlan);
// Each row's device (devnum, devname), the VLAN 1 rows first, then the others,
// each in stored order, with the device's rows of `vlan` (stored order) or
// with none where it has no row of it.
struct DeviceWithVlanRow {
    long long deviceNumber = 0;
    std::string device;
    std::optional<BridgeSettingsRow> ofVlan;
};
std::vector<DeviceWithVlanRow> devicesWithVlanRows(const Lab& lab, long long vlan);
// devnum of the device's first row; none without one.
std::optional<long long> bridgeNumberOf(const Lab& lab, const std::string& device);
// Whether the switch of that number has its row of the VLAN.
bool hasBridgeSettingsRow(const Lab& lab, long long deviceNumber, long long vlan);
// Adds the switch's row of the VLAN, with the settings a switch starts with.
void insertBridgeSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, long long vlan);

// A setting of a switch's row that a command sets to a number.
enum class BridgeSetting { Enabled, Priority, Root, PortPriority, Cost, HelloTime, ForwardTime, MaxAge, Diameter };
void setBridgeSetting(Lab& lab, long long deviceNumber, long long vlan, BridgeSetting setting, long long value);
// Removes the switch's row of the VLAN.
void deleteBridgeSettingsRow(Lab& lab, long long deviceNumber, long long vlan);

// The bridge MAC a switch is given (its first switch_macaddr row); none
// without a row or with an empty one.
std::optional<std::string> bridgeMacOf(const Lab& lab, const std::string& device);

// The priority given to the switch's port; none while it has none of its own.
std::optional<long long> portPriorityOf(const Lab& lab, const std::string& device, const std::string& port);
// Adds the row of the switch's port unless it has one.
void ensurePortSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, const std::string& port);
// A setting of a port's row.
enum class PortSetting { Cost, Priority };
void setPortSetting(Lab& lab, long long deviceNumber, const std::string& port, PortSetting setting, long long value);

} // namespace kestrun
