#include "Layer2Checks.h"

#include "text/Text.h"

#include <optional>
#include <set>

namespace kestrun {

namespace {

bool isSwitch(const PathTables& tables, const std::string& device) { return tables.deviceKind(device) == 2; }

std::string switchVariable(const PathTables& tables, const std::string& name, const std::string& device)
{
    return tables.variable(name, device, false).value_or("");
}

// A port's access VLAN; none when the value is missing or no whole number.
std::optional<long> vlanOf(const PathTables& tables, const std::string& port, const std::string& device)
{
    const auto value = tables.variable(port + "_vlan", device, false);
    if (!value || value->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long n = std::stol(*value, &used);
        if (used != value->size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The port mode and VTP settings of the switch neighbours of a switch: the
// last neighbour switch's port towards it, its VTP password and domain.
struct TrunkSide {
    std::string mode, password, domain;
};

TrunkSide trunkSide(const PathTables& tables, const std::string& device)
{
    TrunkSide side;
    for (const auto& row : tables.interfacesOf(ProtoTable::Router, device)) {
        if (row.nextHopDevice == "UA" || !isSwitch(tables, row.nextHopDevice)) continue;
        side.mode = switchVariable(tables, row.nextHopInterface + "_trunk_opmode", row.nextHopDevice);
        side.password = switchVariable(tables, "vtp_pass", row.nextHopDevice);
        side.domain = switchVariable(tables, "vtp_domain", row.nextHopDevice);
    }
    return side;
}

// A switch port carries frames unless it is shut ("shutdown" writes its
// line state "down").
bool portUp(const PathTables& tables, const std::string& device, const std::string& port)
{
    return switchVariable(tables, port + "_line", device) != "down";
}

bool managementUp(const PathTables& tables, const std::string& device)
{
    return switchVariable(tables, "FastEthernet1_shutdown", device) != "down";
}

bool cabled(const InterfaceRow& row)
{
    return !row.nextHopDevice.empty() && row.nextHopDevice != "UA" && !row.nextHopInterface.empty()
           && row.nextHopInterface != "UA";
}

} // namespace

bool lanJoins(const PathTables& tables, const InterfaceRow& from, const std::string& device,
              const std::string& interface)
{
    using platform::text::iequals;
    if (!from.up || !cabled(from)) return false;
    // Arrival over a cable at (far device, far interface).
    auto arrives = [&](const std::string& farDevice, const std::string& farInterface) {
        if (!iequals(farDevice, device) || isSwitch(tables, device)) return false;
        if (!interface.empty() && !iequals(farInterface, interface)) return false;
        for (const auto& row : tables.interfacesOf(ProtoTable::Router, device))
            if (iequals(row.name, farInterface)) return row.up;
        return false;
    };
    if (arrives(from.nextHopDevice, from.nextHopInterface)) return true;
    // Breadth first over the switches entered through up ports.
    std::vector<std::string> queue;
    std::set<std::string> seen;
    auto enter = [&](const std::string& sw, const std::string& port) {
        if (!isSwitch(tables, sw) || !portUp(tables, sw, port)) return;
        if (seen.insert(platform::text::lower(sw)).second) queue.push_back(sw);
    };
    enter(from.nextHopDevice, from.nextHopInterface);
    for (std::size_t n = 0; n < queue.size(); ++n) {
        const std::string sw = queue[n];
        if (iequals(sw, device)) return managementUp(tables, sw);
        for (const auto& port : tables.interfacesOf(ProtoTable::Router, sw)) {
            if (!cabled(port) || !portUp(tables, sw, port.name)) continue;
            if (arrives(port.nextHopDevice, port.nextHopInterface)) return true;
            enter(port.nextHopDevice, port.nextHopInterface);
        }
    }
    return false;
}

bool lanJoinsAddress(const PathTables& tables, const InterfaceRow& from, const std::string& address)
{
    if (const auto row = tables.interfaceByIp(ProtoTable::Router, address))
        return lanJoins(tables, from, row->device, row->name);
    if (const auto* management = tables.variableRow("FastEthernet1_ip_address"))
        for (std::size_t i = 0; i < management->size(); ++i)
            if ((*management)[i] == address) return lanJoins(tables, from, tables.deviceColumns()[i]);
    return true;
}

bool checkLayer2Path(const PathTables& tables, const std::string& target, const std::string& layer2Target,
                     const std::string& source)
{
    if (!tables.hasDot1qSubinterface()) return checkVlanPath(tables, layer2Target, source);
    std::string mode;
    for (const auto& row : tables.routerInterfaces()) {
        if (row.ip != target || row.nextHopDevice == "UA") continue;
        if (isSwitch(tables, row.nextHopDevice) && tables.deviceKind(row.device) == 1)
            mode = switchVariable(tables, row.nextHopInterface + "_trunk_opmode", row.nextHopDevice);
    }
    return mode == "trunk";
}

bool checkVlanPath(const PathTables& tables, const std::string& layer2Target, const std::string& source)
{
    if (!tables.hasVlans()) return true;
    std::optional<long> sourceVlan = 0, targetVlan = 0;
    std::string sourceSwitch, targetSwitch;
    for (const auto& row : tables.interfacesOf(ProtoTable::Router, source)) {
        if (row.nextHopDevice == "UA") continue;
        sourceSwitch = row.nextHopDevice;
        if (isSwitch(tables, sourceSwitch)) sourceVlan = vlanOf(tables, row.nextHopInterface, sourceSwitch);
    }
    // The target's port is read only when the source hangs on a switch.
    for (const auto& row : tables.routerInterfaces()) {
        if (row.ip != layer2Target || row.nextHopDevice == "UA") continue;
        targetSwitch = row.nextHopDevice;
        if (isSwitch(tables, sourceSwitch)) targetVlan = vlanOf(tables, row.nextHopInterface, targetSwitch);
    }
    // A port whose VLAN cannot be read carries nothing.
    if (!sourceVlan || !targetVlan) return false;
    const TrunkSide a = trunkSide(tables, sourceSwitch);
    const TrunkSide b = trunkSide(tables, targetSwitch);
    const bool trunksAgree = a.mode.empty() || b.mode.empty()
                             || (a.mode == "trunk" && b.mode == "trunk" && a.password == b.password
                                 && a.domain == b.domain);
    return *sourceVlan == *targetVlan && trunksAgree;
}

} // namespace kestrun
