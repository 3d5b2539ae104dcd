// Subinterfaces: one frame_map row under the parent's frame-relay interface
// row plus one row named parent.number in each router interface table.
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "InterfaceWrites.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

// The subinterface's name: its parent as the router spells it, a dot and its number.
std::string subIntName(SessionState& s, const Lab& lab)
{
    for (const InterfaceRow& row : interfacesOf(lab, s.deviceName))
        if (iequals(row.name, s.interfaceName)) return s.subinterfaceName(row.name);
    return s.subinterfaceName(s.interfaceName);
}

// An Ethernet or FastEthernet interface, whatever its port and however typed
// ("ethernet0", "fastethernet0/0", "FastEthernet0/1").
bool onEthernet(const std::string& interfaceName)
{
    const std::string name = lower(interfaceName);
    return name.rfind("ethernet", 0) == 0 || name.rfind("fastethernet", 0) == 0;
}

} // namespace

bool subinterfaceRefused(SessionState& s, Lab& lab)
{
    const auto port = findInterface(lab, s.deviceName, s.interfaceName);
    const bool addressed = port && port->ip;
    // A map typed on the interface itself (no subinterface number).
    const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
    const bool mapped = std::any_of(maps.begin(), maps.end(), [](const FrameMapRow& m) { return !m.subinterface; });
    return addressed || mapped;
}

void createSubInt(SessionState& s, Lab& lab)
{
    auto devNo = routerNumber(lab, s.deviceName);
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const auto number = s.subinterfaceNumber;
    if (!number) return;
    // Without a frame-relay row a subinterface cannot be recorded; the
    // protocol rows would be orphans, so nothing is written.
    if (!index) return;
    const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
    if (std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& m) { return m.subinterface == *number; }))
        return;  // exists already
    const std::string name = subIntName(s, lab);
    const long long ref = devNo.value_or(0);
    addSubinterface(lab, *index, *number);
    // A new subinterface is not shut: it is up while its parent is. On
    // Ethernet it shares its parent's cable and serves the router's DHCP
    // pool on its VLAN as the parent does on the wire.
    const auto parent = findInterface(lab, s.deviceName, s.interfaceName);
    const bool up = !parent || parent->up;
    const bool ethernet = onEthernet(s.interfaceName);
    addSubinterfaceInterfaces(lab, ref, name, up, ethernet && parent ? parent->farEnd : std::nullopt);
    if (ethernet) copyDhcpServing(lab, ref, s.interfaceName, name);
}

bool checkSubIntIpDuplicate(SessionState& s, Lab& lab, const std::string& address)
{
    const std::string own = subIntName(s, lab);
    const long long devNo = routerNumber(lab, s.deviceName).value_or(-1);
    // Router interfaces of every device; the subinterface's own row is no conflict.
    for (const InterfaceRow& row : interfacesWithAddress(lab, address))
        if (!(iequals(row.name, own) && row.devNo == devNo)) return true;

    if (!devicesWhere(lab, "FastEthernet1_ip_address", address).empty()) return true;

    for (const FrameMapRow& map : allFrameMaps(lab)) {
        if (map.ip != address) continue;
        const bool own = map.device == s.deviceName && iequals(map.interface, s.interfaceName) && map.subinterface
                         && map.subinterface == s.subinterfaceNumber;
        if (!own) return true;
    }
    return false;
}

void ipAddressSubInt(SessionState& s, Lab& lab, const std::string& address, const std::string& mask, Outcome& outcome)
{
    const auto number = s.subinterfaceNumber;
    if (!number) {
        outcome.message = "Please create the suninterface fiirst";
        return;
    }
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    createSubInt(s, lab);  // again, when "no ip address" removed it
    if (index) setSubinterfaceAddress(lab, *index, *number, AddressWithMask{address, mask});
    assignIntAddress(lab, address, mask, s.deviceName, subIntName(s, lab));
}

void noIpAddressSubInt(SessionState& s, Lab& lab)
{
    // Only the address goes: the subinterface keeps its description,
    // encapsulation and map, as a device keeps them.
    const auto number = s.subinterfaceNumber;
    if (!number) return;
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    if (index) setSubinterfaceAddress(lab, *index, *number, std::nullopt);
    noIpAddress(s, lab, s.deviceName, subIntName(s, lab));
}

} // namespace kestrun
