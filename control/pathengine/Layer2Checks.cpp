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

namespace {

// Walks the switched LAN from an up, cabled interface, breadth first over
// the switches entered through ports that are not shut. `arrive(device,
// interface)` is called for every interface of another kind of device that
// a cable reaches (through up ports), `enter(switch)` for every switch
// entered; the walk stops as soon as one of them returns true.
template <class Arrive, class Enter>
bool walkLan(const PathTables& tables, const InterfaceRow& from, Arrive&& arrive, Enter&& enter)
{
    if (!from.up || !cabled(from)) return false;
    std::vector<std::string> queue;
    std::set<std::string> seen;
    auto follow = [&](const std::string& device, const std::string& port) {
        if (!isSwitch(tables, device)) return arrive(device, port);
        if (!portUp(tables, device, port) || !seen.insert(platform::text::lower(device)).second) return false;
        queue.push_back(device);
        return enter(device);
    };
    if (follow(from.nextHopDevice, from.nextHopInterface)) return true;
    for (std::size_t n = 0; n < queue.size(); ++n) {
        const std::string sw = queue[n];
        for (const auto& port : tables.interfacesOf(ProtoTable::Router, sw))
            if (cabled(port) && portUp(tables, sw, port.name) && follow(port.nextHopDevice, port.nextHopInterface))
                return true;
    }
    return false;
}

std::optional<InterfaceRow> rowNamed(const PathTables& tables, const std::string& device, const std::string& name)
{
    for (const auto& row : tables.interfacesOf(ProtoTable::Router, device))
        if (platform::text::iequals(row.name, name)) return row;
    return std::nullopt;
}

} // namespace

bool lanJoins(const PathTables& tables, const InterfaceRow& from, const std::string& device,
              const std::string& interface)
{
    using platform::text::iequals;
    return walkLan(
        tables, from,
        [&](const std::string& farDevice, const std::string& farInterface) {
            if (!iequals(farDevice, device) || (!interface.empty() && !iequals(farInterface, interface))) return false;
            const auto row = rowNamed(tables, farDevice, farInterface);
            return row && row->up;
        },
        [&](const std::string& sw) { return iequals(sw, device) && managementUp(tables, sw); });
}

std::vector<InterfaceRow> lanRouters(const PathTables& tables, const InterfaceRow& from)
{
    std::vector<InterfaceRow> out;
    if (!isSwitch(tables, from.nextHopDevice)) return out;
    walkLan(
        tables, from,
        [&](const std::string& device, const std::string& interface) {
            if (platform::text::iequals(device, from.device) || tables.deviceKind(device) != 1) return false;
            if (auto row = rowNamed(tables, device, interface); row && row->up) out.push_back(std::move(*row));
            return false;
        },
        [](const std::string&) { return false; });
    return out;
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
