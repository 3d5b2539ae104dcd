#include "PathTables.h"
#include "SwitchPorts.h"
#include "RoutingProcesses.h"

#include "CablingLists.h"
#include "Devices.h"
#include "Lab.h"
#include "Vlans.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::text::iequals;
using platform::text::lower;

std::string pairKey(const std::string& a, const std::string& b) { return lower(a) + '\n' + lower(b); }

// What an interface's subinterfaces and parent are filed under with it.
std::string familyKey(const std::string& device, const std::string& interface)
{
    return pairKey(device, interface.substr(0, interface.find('.')));
}

// The largest VLAN number a subinterface is taken to tag with (nine digits).
constexpr long long kLargestVlanNumber = 999'999'999;

} // namespace

void LabSnapshot::loadSearchTables(const Lab& lab, InterfaceRows interfaces, const LabSnapshot* sameNames)
{
    interfaces_ = std::move(interfaces);
    for (std::size_t k = 0; k < interfaces_.rows.size(); ++k)
        if (interfaces_.rows[k].ip) byIp_.emplace(*interfaces_.rows[k].ip, k);
    if (sameNames) {
        byDevice_ = sameNames->byDevice_;
        byFamily_ = sameNames->byFamily_;
    } else {
        Positions byDevice, byFamily;
        for (std::size_t k = 0; k < interfaces_.rows.size(); ++k) {
            byDevice[lower(interfaces_.rows[k].device)].push_back(k);
            byFamily[familyKey(interfaces_.rows[k].device, interfaces_.rows[k].name)].push_back(k);
        }
        byDevice_ = std::make_shared<const Positions>(std::move(byDevice));
        byFamily_ = std::make_shared<const Positions>(std::move(byFamily));
    }
    // Of the protocol tables only what marks an interface as running the
    // protocol is read: the interface's address, mark and OSPF area.
    for (const auto& [table, rows] : {std::pair{ProtocolTable::Ospf, InterfaceTable::Ospf},
                                      std::pair{ProtocolTable::Eigrp, InterfaceTable::Eigrp}}) {
        auto& marks = marks_[static_cast<int>(table)];
        for (auto& row : interfaceTableRows(lab, rows))
            if (row.ip) marks.emplace(std::move(*row.ip), ProtocolMark{row.protocol, std::move(row.area), std::move(row.areaType)});
    }
    for (const DeviceRow& device : allDevices(lab)) kinds_.emplace(lower(device.name), device.kind);
    for (InterfaceDetailRow& detail : allInterfaceDetails(lab)) {
        std::string key = pairKey(detail.device, detail.name);
        details_.emplace(std::move(key), std::move(detail));
    }
    for (auto& [device, route] : allStaticRoutes(lab)) staticRoutes_[lower(device)].push_back(std::move(route));
}

LabSnapshot::LabSnapshot(const Lab& lab) { load(lab, readInterfaceRows(lab), nullptr); }

LabSnapshot::LabSnapshot(const Lab& lab, const LabSnapshot& before,
                         const std::vector<platform::db::Database::RowChange>& written)
{
    auto updated = updatedInterfaceRows(lab, before.interfaces_, written);
    if (!updated) {
        load(lab, readInterfaceRows(lab), nullptr);
        return;
    }
    // Rows that keep their devices and names keep the positions filed under them.
    const auto& rows = updated->rows;
    const auto& kept = before.interfaces_.rows;
    bool sameNames = rows.size() == kept.size();
    for (std::size_t k = 0; sameNames && k < rows.size(); ++k)
        sameNames = rows[k].device == kept[k].device && rows[k].name == kept[k].name;
    load(lab, std::move(*updated), sameNames ? &before : nullptr);
}

void LabSnapshot::load(const Lab& lab, InterfaceRows interfaces, const LabSnapshot* sameNames)
{
    loadSearchTables(lab, std::move(interfaces), sameNames);
    for (auto& segment : ethernetSegments(lab))
        segments_.emplace_back(std::move(segment.routerAddress), std::move(segment.deviceAddress));
    nat_ = loadNatTables(lab);
    accessLists_ = loadAccessListTables(lab, interfaces_.rows);
    for (const auto& row : eigrpInterfaceSystems(lab)) eigrpAs_.emplace(pairKey(row.device, row.interface), static_cast<long>(row.as));
    redistributions_ = kestrun::redistributions(lab);
    bgp_ = kestrun::bgpInterfaces(lab);
    for (const long long vlan : definedVlanNumbers(lab)) definedVlans_.insert(static_cast<long>(vlan));
    hasVlans_ = !definedVlans_.empty();
    // A subinterface is named after its parent and number; its VLAN is the
    // one typed with "encapsulation dot1q", else (lab files) its number.
    for (const FrameMapRow& map : allFrameMaps(lab)) {
        if (!map.subinterface || !map.encapsulation || !iequals(*map.encapsulation, "dot1q")) continue;
        const auto vlan = map.dot1qVlan ? map.dot1qVlan : map.subinterface;
        if (*vlan >= 0 && *vlan <= kLargestVlanNumber)
            dot1qVlans_.emplace(pairKey(map.device, map.interface + "." + std::to_string(*map.subinterface)),
                                static_cast<long>(*vlan));
    }
    frameRelayMapped_ = frameRelayMappedInterfaces(allFrameMaps(lab), *this);
    variables_ = readVariableTable(lab);
    portsDown_ = kestrun::portsDown(lab, interfaces_.rows);
    for (const auto& [device, kind] : kinds_)
        if (kind == DeviceKind::Router)
            if (auto links = madeVirtualLinks(lab, device); !links.empty()) virtualLinks_.emplace(device, std::move(links));
}

bool LabSnapshot::portDown(const std::string& device, const std::string& port) const
{
    return portsDown_->count({lower(device), lower(port)}) == 1;
}

std::vector<VirtualLink> LabSnapshot::virtualLinks(const std::string& device) const
{
    const auto it = virtualLinks_.find(lower(device));
    return it == virtualLinks_.end() ? std::vector<VirtualLink>{} : it->second;
}

const InterfaceRow* LabSnapshot::interfaceByIp(const std::string& ip) const
{
    auto it = byIp_.find(ip);
    if (it == byIp_.end()) return nullptr;
    return &interfaces_.rows[it->second];
}

std::vector<const InterfaceRow*> LabSnapshot::interfacesOf(const std::string& device) const
{
    std::vector<const InterfaceRow*> out;
    auto it = byDevice_->find(lower(device));
    if (it != byDevice_->end()) {
        out.reserve(it->second.size());
        for (std::size_t k : it->second) out.push_back(&interfaces_.rows[k]);
    }
    return out;
}

std::vector<const InterfaceRow*> LabSnapshot::interfaceFamily(const std::string& device,
                                                              const std::string& interface) const
{
    std::vector<const InterfaceRow*> out;
    const auto it = byFamily_->find(familyKey(device, interface));
    if (it != byFamily_->end())
        for (std::size_t k : it->second) out.push_back(&interfaces_.rows[k]);
    return out;
}

const InterfaceRow* PathTables::interfaceNamed(const std::string& device, const std::string& interface) const
{
    for (const InterfaceRow* row : interfaceFamily(device, interface))
        if (iequals(row->name, interface)) return row;
    return nullptr;
}

const ProtocolMark* LabSnapshot::protocolMark(ProtocolTable table, const std::string& ip) const
{
    const auto& marks = marks_[static_cast<int>(table)];
    const auto it = marks.find(ip);
    return it == marks.end() ? nullptr : &it->second;
}

std::optional<DeviceKind> LabSnapshot::deviceKind(const std::string& device) const
{
    auto it = kinds_.find(lower(device));
    return it == kinds_.end() ? std::nullopt : it->second;
}

const InterfaceDetailRow* LabSnapshot::interfaceDetail(const std::string& device, const std::string& interface) const
{
    const auto it = details_.find(pairKey(device, interface));
    return it == details_.end() ? nullptr : &it->second;
}

long LabSnapshot::eigrpAs(const std::string& device, const std::string& interface) const
{
    auto it = eigrpAs_.find(pairKey(device, interface));
    return it == eigrpAs_.end() ? 0 : it->second;
}

std::vector<StaticRoute> LabSnapshot::staticRoutes(const std::string& device) const
{
    auto it = staticRoutes_.find(lower(device));
    if (it == staticRoutes_.end()) return {};
    return it->second;
}

std::vector<std::string> LabSnapshot::segmentMasters(const std::string& subIp) const
{
    std::vector<std::string> out;
    for (const auto& [master, sub] : segments_)
        if (sub == subIp) out.push_back(master);
    return out;
}

std::optional<long> LabSnapshot::dot1qVlan(const std::string& device, const std::string& interface) const
{
    auto it = dot1qVlans_.find(pairKey(device, interface));
    if (it == dot1qVlans_.end()) return std::nullopt;
    return it->second;
}

std::unordered_set<std::string> frameRelayMappedInterfaces(const std::vector<FrameMapRow>& maps, const PathTables& tables)
{
    std::unordered_set<std::string> mapped, firstRows;
    for (const FrameMapRow& map : maps) {
        const InterfaceDetailRow* parent = tables.interfaceDetail(map.device, map.interface);
        const bool parentRuns = parent && parent->encapsulation == "framerelay";
        // The parent's circuits include its subinterfaces'.
        if (parentRuns && parent->frameType) mapped.insert(pairKey(map.device, map.interface));
        if (!map.subinterface) continue;
        // A subinterface's map type is its first row's.
        const std::string sub = pairKey(map.device, map.interface + "." + std::to_string(*map.subinterface));
        if (!firstRows.insert(sub).second) continue;
        const bool runs = map.encapsulation ? *map.encapsulation == "framerelay" : parentRuns;
        if (runs && map.frameType) mapped.insert(sub);
    }
    return mapped;
}

bool LabSnapshot::frameRelayMapped(const InterfaceRow& row) const
{
    return frameRelayMapped_.count(pairKey(row.device, row.name)) == 1;
}

bool LabSnapshot::natStatus(const std::string& device) const { return nat_.configured(device); }

} // namespace kestrun
