#include "Layer2Checks.h"

#include "text/Text.h"

#include <optional>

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

} // namespace

bool checkLayer2Path(const PathTables& tables, const std::string& target, const std::string& layer2Target,
                     const std::string& source)
{
    if (!tables.hasDot1qSubinterface()) return checkVlanPath(tables, layer2Target, source);
    std::string mode;
    for (const auto& row : tables.routerInterfaces()) {
        if (row.ip != target || row.nextHopDevice == "UA") continue;
        if (isSwitch(tables, row.nextHopDevice) && row.devNo == 1)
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
