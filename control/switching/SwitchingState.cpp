#include "SwitchingState.h"

#include "Devices.h"
#include "DeviceVariables.h"
#include "Interfaces.h"
#include "PortsDown.h"
#include "SpanningTreeSettings.h"
#include "SwitchPorts.h"
#include "Vlans.h"
#include "text/Text.h"

#include <algorithm>
#include <optional>

namespace kestrun::switching {

namespace {

bool isSwitch(Lab& lab, const std::string& device) { return kindOfDevice(lab, device) == DeviceKind::Switch; }

// The cabled interfaces of a device, in table order.
std::vector<InterfaceRow> cabledInterfaces(Lab& lab, const std::string& device)
{
    auto rows = interfacesOf(lab, device);
    std::erase_if(rows, [](const InterfaceRow& row) { return !row.farEnd; });
    return rows;
}

// The switch's ports as read, with the ports down of the switch (or of the
// whole lab): what its active ports and instances are worked out from.
struct PortsRead {
    const std::vector<SwitchPortRow>& ports;
    const PortsDown& down;
};

// The switch's active ports of the VLAN, of its ports as read.
std::vector<std::string> activePortsOf(Lab& lab, const std::string& device, long long vlan, const PortsRead& read)
{
    const std::vector<SwitchPortRow>& ports = read.ports;
    const std::string deviceKey = platform::text::lower(device);
    std::vector<std::string> active;
    for (const InterfaceRow& cable : cabledInterfaces(lab, device)) {
        // A port without settings of its own is an access port of VLAN 1.
        const auto port = std::find_if(ports.begin(), ports.end(),
                                       [&](const SwitchPortRow& p) { return platform::text::iequals(p.name, cable.name); });
        // A port is up unless it or its cable's far end is shut (portsDown).
        const bool carries = port == ports.end()
                                 ? vlan == 1 && !portDown(lab, device, cable.name)
                                 : read.down.count({deviceKey, platform::text::lower(port->name)}) == 0 && port->carries(vlan);
        if (carries)
            active.push_back(cable.name);
    }
    return active;
}

bool runs(Lab& lab, const std::string& device, long long vlan, const PortsRead& read)
{
    // A switch whose VLAN 1 row is gone ("no spanning-tree vlan 1") runs no tree of VLAN 1.
    if (vlan == 1 && !hasBridgeSettingsRow(lab, switchNumber(lab, device), 1)) return false;
    return vlanKnown(lab, device, vlan) && !activePortsOf(lab, device, vlan, read).empty();
}

} // namespace

bool vtpPropagates(Lab& lab, const std::string& device)
{
    const auto value = [&](const std::string& variable, const std::string& of) { return variableValue(lab, variable, of); };
    const auto domain = value("vtp_domain", device), password = value("vtp_pass", device);
    std::optional<std::string> neighbour;
    std::optional<std::string> mode, neighbourDomain, neighbourPassword, farTrunk, ownTrunk;
    for (const InterfaceRow& link : cabledInterfaces(lab, device)) {
        const std::string& name = link.farEnd->device;
        if (!isSwitch(lab, name)) continue;
        neighbour = name;
        mode = value("vtp_mode", name);
        neighbourDomain = value("vtp_domain", name);
        neighbourPassword = value("vtp_pass", name);
        farTrunk = value(link.farEnd->interface + "_trunk_opmode", name);
        ownTrunk = value(link.name + "_trunk_opmode", device);
    }
    if (!neighbour) return false;
    if (mode != "transparent")
        return ownTrunk == "trunk" && farTrunk == "trunk" && neighbourDomain == domain && neighbourPassword == password;
    bool behind = false;
    std::optional<std::string> behindDomain, behindPassword, behindTrunk;
    for (const InterfaceRow& link : cabledInterfaces(lab, *neighbour)) {
        const std::string& name = link.farEnd->device;
        if (name == device || !isSwitch(lab, name)) continue;
        behind = true;
        behindDomain = value("vtp_domain", name);
        behindPassword = value("vtp_pass", name);
        behindTrunk = value(link.farEnd->interface + "_trunk_opmode", name);
    }
    return behind && ownTrunk == "trunk" && farTrunk == "trunk" && behindTrunk == "trunk" && behindDomain == domain
           && behindPassword == password;
}

std::string defaultVlanName(long long number)
{
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "VLAN" + digits;
}

long long managementVlan(Lab& lab, const std::string& device)
{
    const auto vlan = wholeNumber(variableValue(lab, "FastEthernet1_vlan", device).value_or(""));
    return vlan && *vlan >= 1 ? *vlan : 1;
}

bool vlanKnown(Lab& lab, const std::string& device, long long vlan)
{
    if (vlan == 1 || vlanDefinedBy(lab, vlan, switchNumber(lab, device))) return true;
    const auto mode = variableValue(lab, "vtp_mode", device);
    return (mode == "server" || mode == "client") && vtpPropagates(lab, device) && vlanDefined(lab, vlan);
}

std::vector<std::string> activePorts(Lab& lab, const std::string& device, long long vlan)
{
    return activePortsOf(lab, device, vlan, {switchPorts(lab, device), devicePortsDown(lab, device)});
}

bool runsInstance(Lab& lab, const std::string& device, long long vlan)
{
    return runs(lab, device, vlan, {switchPorts(lab, device), devicePortsDown(lab, device)});
}

std::vector<long long> spanningTreeInstances(Lab& lab, const std::string& device)
{
    std::vector<long long> vlans;
    const std::vector<SwitchPortRow> ports = switchPorts(lab, device);
    const PortsDown down = devicePortsDown(lab, device);
    const PortsRead read{ports, down};
    if (runs(lab, device, 1, read)) vlans.push_back(1);
    for (long long vlan : definedVlanNumbers(lab))
        if (vlan != 1 && runs(lab, device, vlan, read)) vlans.push_back(vlan);
    return vlans;
}

LabSwitchPorts labSwitchPorts(Lab& lab)
{
    // The ports down are derived for the whole lab once, not device by device
    // for every port list read below.
    LabSwitchPorts read{allDevices(lab), {}, portsDown(lab)};
    std::vector<std::string> switches;
    for (const DeviceRow& device : read.devices)
        if (device.kind == DeviceKind::Switch) switches.push_back(device.name);
    std::vector<std::vector<SwitchPortRow>> ports = switchPortsOf(lab, switches);
    read.ports.resize(read.devices.size());
    for (std::size_t d = 0, s = 0; d < read.devices.size(); ++d)
        if (read.devices[d].kind == DeviceKind::Switch) read.ports[d] = std::move(ports[s++]);
    return read;
}

VlanScope spanningTreeScope(Lab& lab, long long vlan)
{
    return spanningTreeScope(lab, vlan, labSwitchPorts(lab));
}

VlanScope spanningTreeScope(Lab& lab, long long vlan, const LabSwitchPorts& switches)
{
    VlanScope scope{vlan};
    const std::shared_ptr<const PortsDown> down = switches.down ? switches.down : portsDown(lab);
    for (std::size_t d = 0; d < switches.devices.size(); ++d) {
        const DeviceRow& device = switches.devices[d];
        const std::string name = platform::text::lower(device.name);
        if (device.kind != DeviceKind::Switch) {
            scope.hosts.insert(name);
            continue;
        }
        const std::vector<SwitchPortRow>& ports = switches.ports[d];
        const bool running = runs(lab, device.name, vlan, {ports, *down});
        if (vlan == 1) {
            // VLAN 1 spans every bridge but the idle switches, and every
            // port but the access ports of other VLANs.
            if (!running) scope.idle.insert(name);
            for (const SwitchPortRow& port : ports)
                if (!port.carries(1)) scope.elsewhere.insert({name, platform::text::lower(port.name)});
            continue;
        }
        // A switch without an active port of the VLAN runs no tree of it.
        if (!running) continue;
        scope.switches.insert(name);
        for (const SwitchPortRow& port : ports)
            if (port.carries(vlan)) scope.ports.insert({name, platform::text::lower(port.name)});
    }
    return scope;
}

void registerSpanningTreePort(Lab& lab, const std::string& device, const std::string& port)
{
    if (port.empty()) return;
    ensurePortSettingsRow(lab, switchNumber(lab, device), device, port);
}

} // namespace kestrun::switching
