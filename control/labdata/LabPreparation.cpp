// Preparing the lab tables for a load, and the rows derived after it.
#include "LabData.h"
#include "LabInternal.h"

#include "DefaultLabRows.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "Interfaces.h"
#include "Engine.h"
#include "Ipv4.h"
#include "LabFileRows.h"
#include "LabTables.h"
#include "RoutingProcesses.h"
#include "RoutingRows.h"
#include "Schema.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <tuple>

namespace kestrun {

void clearLabTables(Lab& lab) { emptyTablesForLoad(lab); }

void dropDeviceColumns(Lab& lab)
{
    // The devices' configuration goes with their columns: every table of
    // configuration lines, and the loaded lab's device and interface rows.
    const bool loaded = lab.labSetInForce();
    if (loaded) dropVariablesDeviceColumns(lab);
    for (const StoredTable& table : storedTables()) {
        const bool lines = table.set == LabSet::Shared && table.saved == Saved::Configured;
        const bool loadedRows = loaded && table.set == LabSet::Loaded && !table.deviceColumns;
        if (lines || loadedRows) emptyTable(lab, table.name);
    }
}

// The router id of every OSPF router: the numerically highest IPv4 address
// among its OSPF interface rows (down and loopback interfaces included); the
// first address read wins a tie. A router whose rows hold no address keeps the
// first row's value (none where that marks no value), and one without rows gets none.
void fillOspfRouterIds(Lab& lab)
{
    for (const OspfRouterAddresses& router : ospfRouterAddresses(lab)) {
        std::string candidate;
        std::optional<std::uint32_t> best;
        bool first = true;
        for (const std::string& ip : router.addresses) {
            auto parsed = ipv4::valueOf(ip);
            if (first) {
                candidate = ip;
                best = parsed;
                first = false;
            } else if (parsed && (!best || *parsed > *best)) {
                candidate = ip;
                best = parsed;
            }
        }
        setOspfRouterId(lab, router.devNo, isUnsetMarker(candidate) ? std::nullopt : std::optional(candidate));
    }
}

void statementsFromMarks(Lab& lab)
{
    // Each network once per router, process and area, in the order the rows come.
    std::set<std::tuple<std::string, std::string, long long, std::string, std::string, long long>> kept;
    auto keep = [&](const std::string& router, RouterProtocol protocol, long long as, const std::string& network,
                    const std::string& wildcard, long long area) {
        const std::string letter(protocolLetter(protocol));
        if (!kept.emplace(platform::text::lower(router), letter, as, network, wildcard, area).second) return;
        addNetworkStatement(lab, router, protocol, {network, wildcard, area, as});
    };
    auto classful = [](const std::string& ip) -> std::optional<std::string> {
        const auto value = ipv4::valueOf(ip);
        if (!value) return std::nullopt;
        return ipv4::textOf(*value & ipv4::classfulMask(*value));
    };
    auto routers = [&](const std::string& device) { return kindOfDevice(lab, device) == DeviceKind::Router; };
    for (const auto& row : interfaceTableRows(lab, InterfaceTable::Router))
        if (row.protocol == RouterProtocol::Rip && row.ip && routers(row.device))
            if (const auto network = classful(*row.ip)) keep(row.device, RouterProtocol::Rip, 0, *network, "", 0);
    for (const auto& row : eigrpInterfaceSystems(lab)) {
        if (!routers(row.device)) continue;
        const auto held = findInterface(lab, row.device, row.interface);
        if (const auto network = held && held->ip ? classful(*held->ip) : std::nullopt)
            keep(row.device, RouterProtocol::Eigrp, row.as, *network, "", 0);
    }
    for (const auto& row : interfaceTableRows(lab, InterfaceTable::Ospf)) {
        if (row.protocol != RouterProtocol::Ospf || !row.ip || !row.mask || !row.area || !routers(row.device)) continue;
        const auto address = ipv4::valueOf(*row.ip), mask = ipv4::valueOf(*row.mask);
        const auto area = platform::text::wholeNumber(*row.area, {.minus = false, .mostDigits = 9});
        if (!address || !mask || !area) continue;
        keep(row.device, RouterProtocol::Ospf, 0, ipv4::textOf(*address & *mask), ipv4::textOf(~*mask), *area);
    }
    // A BGP network as the lab gives it, so it stays as given when the
    // interface takes another address.
    for (const auto& row : bgpInterfaces(lab)) {
        if (!row.announced || !row.ip || !row.mask || row.as == 0 || !routers(row.device)) continue;
        const auto address = ipv4::valueOf(*row.ip), mask = ipv4::valueOf(*row.mask);
        if (address && mask) keep(row.device, RouterProtocol::Bgp, row.as, ipv4::textOf(*address & *mask), "", 0);
    }
}

void selectFirstDevice(SessionState& s, Lab& lab)
{
    const auto devices = deviceColumns(lab);
    const VariableCell hostName = variableCell(lab, "hostname", devices.empty() ? std::string() : devices.front());
    if (!hostName.rowExists()) throw LabError("The lab has no hostname variable");
    if (devices.empty()) throw LabError("The lab has no device");
    s.deviceName = devices.front();
    s.hostName = hostName.shown();
    readKindAndModel(s, lab);
    s.mode = s.deviceKind == DeviceKind::WorkStation ? Mode::WorkStation : Mode::User;
    s.startPrompt = s.hostName + promptOf(s.mode);
}

void stationInterfacesUp(Lab& lab)
{
    for (const NumberedDevice& device : routerTableDevices(lab))
        if (kindOfDevice(lab, device.name) == DeviceKind::WorkStation) bringDeviceInterfacesUp(lab, device.number);
}

void deleteNonRouterInterfaces(Lab& lab)
{
    for (const NumberedDevice& owner : interfaceDetailOwners(lab)) {
        const auto kind = kindOfDevice(lab, owner.name);
        if (kind == DeviceKind::Switch || kind == DeviceKind::WorkStation) removeInterfaceDetails(lab, owner.number);
    }
}

void rebuildLabEthIplist(Lab& lab)
{
    // The list is built from every interface row at once, so one build serves
    // the whole load; it is needed only where a router has an Ethernet interface.
    const auto& hooks = engineOf(lab).hooks;
    if (!hooks.buildEthIplist) return;
    for (const InterfaceRow& row : interfacesByDevice(lab)) {
        if (kindOfDevice(lab, row.device) != DeviceKind::Router) continue;
        if (platform::text::lower(row.name).find("ethernet") == std::string::npos) continue;
        hooks.buildEthIplist(lab);
        return;
    }
}

} // namespace kestrun
