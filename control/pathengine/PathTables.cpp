#include "PathTables.h"

#include "Devices.h"
#include "Lab.h"
#include "text/Text.h"

#include <limits>

namespace kestrun {

namespace {

using platform::db::Database;
using platform::db::quoteIdentifier;
using platform::db::Recordset;
using platform::text::iequals;
using platform::text::lower;

std::string pairKey(const std::string& a, const std::string& b) { return lower(a) + '\n' + lower(b); }

std::optional<long> wholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stol(text);
}

std::optional<std::size_t> columnOf(const std::vector<std::string>& columns, const std::string& device, bool exact)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (exact ? columns[i] == device : iequals(columns[i], device)) return i;
    return std::nullopt;
}

} // namespace

void LabSnapshot::loadSearchTables(const Lab& lab)
{
    Database& db = lab.db();
    rows_ = allInterfaces(lab);
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].ip) byIp_.emplace(*rows_[k].ip, k);
        byDevice_[lower(rows_[k].device)].push_back(k);
    }
    // Of the protocol tables only what marks an interface as running the
    // protocol is read: the interface's address, mark and OSPF area.
    const std::pair<ProtocolTable, std::pair<const std::string&, const std::string&>> protocolTables[] = {
        {ProtocolTable::Ospf, {lab.ospfDeviceTable, lab.ospfInterfaceTable}},
        {ProtocolTable::Eigrp, {lab.eigrpDeviceTable, lab.eigrpInterfaceTable}}};
    for (const auto& [table, names] : protocolTables) {
        const auto& [devices, interfaces] = names;
        if (!lab.hasTable(devices) || !lab.hasTable(interfaces)) continue;
        auto& marks = marks_[static_cast<int>(table)];
        for (auto rs = db.query("SELECT i.ip, i.nw_protocol"
                                + std::string(table == ProtocolTable::Ospf ? ", i.int_area_num" : ", ''") + " FROM "
                                + quoteIdentifier(devices) + " d JOIN " + quoteIdentifier(interfaces)
                                + " i ON d.dev_no = i.ref ORDER BY i.rowid");
             !rs.eof(); rs.moveNext())
            marks.emplace(rs.text(0), ProtocolMark{rs.text(1), rs.text(2)});
    }
    for (const DeviceRow& device : allDevices(lab)) kinds_.emplace(lower(device.name), device.kind);
    for (InterfaceDetailRow& detail : allInterfaceDetails(lab)) {
        std::string key = pairKey(detail.device, detail.name);
        details_.emplace(std::move(key), std::move(detail));
    }
    if (lab.hasTable(lab.routerDeviceTable)) {
        for (auto rs = db.query("SELECT d.dev_name, s.dest_ipadd, s.dest_mask, s.nexthop_ipadd FROM "
                                + quoteIdentifier(lab.routerDeviceTable)
                                + " d JOIN staticroutedet s ON s.refdev = d.dev_no ORDER BY d.rowid, s.rowid");
             !rs.eof(); rs.moveNext())
            staticRoutes_[lower(rs.text(0))].push_back(StaticRoute{rs.text(1), rs.text(2), rs.text(3)});
    }
}

LabSnapshot::LabSnapshot(const Lab& lab)
{
    Database& db = lab.db();
    loadSearchTables(lab);
    for (auto rs = db.query("SELECT master_ip, sub_ip FROM eth_iplist ORDER BY rowid"); !rs.eof(); rs.moveNext())
        segments_.emplace_back(rs.text(0), rs.text(1));
    for (auto rs = db.query("SELECT sub_dev, mast_ip, mast_int, mast_dev FROM sw_riplist ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        uplinks_.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    nat_ = loadNatTables(lab);
    accessLists_ = loadAccessListTables(lab);
    if (lab.hasTable(lab.routerDeviceTable))
        for (auto rs = db.query("SELECT d.dev_name, a.As_Num FROM " + quoteIdentifier(lab.routerDeviceTable)
                                + " d JOIN eigrp_asnum a ON a.dev_no = d.dev_no ORDER BY d.rowid, a.rowid");
             !rs.eof(); rs.moveNext())
            eigrpAs_.emplace(lower(rs.text(0)), static_cast<long>(rs.integer(1)));
    if (lab.hasTable(lab.routerDeviceTable))
        for (auto rs = db.query("SELECT d.dev_name, r.nw_protocol, r.riptoeigrp, r.riptoospf, r.eigrptorip,"
                                " r.eigrptoospf, r.ospftorip, r.ospftoeigrp FROM redist_tbl r JOIN "
                                + quoteIdentifier(lab.routerDeviceTable) + " d ON d.dev_no = r.ref ORDER BY r.rowid");
             !rs.eof(); rs.moveNext()) {
            Redistribution r;
            r.device = rs.text(0);
            const std::string target = lower(rs.text(1));
            if (target.size() != 1) continue;
            r.target = target[0];
            if (r.target == 'r') r.fromEigrp = rs[4].toBool(), r.fromOspf = rs[6].toBool();
            if (r.target == 'e') r.fromRip = rs[2].toBool(), r.fromOspf = rs[7].toBool();
            if (r.target == 'o') r.fromRip = rs[3].toBool(), r.fromEigrp = rs[5].toBool();
            redistributions_.push_back(std::move(r));
        }
    if (lab.hasTable(lab.bgpDeviceTable) && lab.hasTable(lab.bgpInterfaceTable))
        for (auto rs = db.query("SELECT d.dev_name, i.int_name, i.ip_add, i.mask_add, i.as_number, i.int_status,"
                                " i.nw_protocol FROM " + quoteIdentifier(lab.bgpDeviceTable) + " d JOIN "
                                + quoteIdentifier(lab.bgpInterfaceTable) + " i ON d.dev_no = i.ref ORDER BY i.rowid");
             !rs.eof(); rs.moveNext())
            bgp_.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), static_cast<long>(rs.integer(4)),
                            rs[5].toBool(), lower(rs.text(6)) == "b"});
    hasVlans_ = !db.query("SELECT 1 FROM vlan_info LIMIT 1").empty();
    for (auto rs = db.query("SELECT DISTINCT vlan_num FROM vlan_info"); !rs.eof(); rs.moveNext())
        definedVlans_.insert(static_cast<long>(rs.integer(0)));
    if (lab.hasTable(lab.frameDeviceTable) && lab.hasTable(lab.frameInterfaceTable) && lab.hasTable(lab.frameMapTable)) {
        // A subinterface is named after its parent and number; its VLAN is the
        // one typed with "encapsulation dot1q", else (lab files) its number.
        for (auto rs = db.query("SELECT d.dev_name, i.int_name, m.subint_num, m.dot1q_vlan FROM "
                                + quoteIdentifier(lab.frameDeviceTable) + " d JOIN "
                                + quoteIdentifier(lab.frameInterfaceTable) + " i ON d.dev_no = i.ref JOIN "
                                + quoteIdentifier(lab.frameMapTable)
                                + " m ON i.[index] = m.ref WHERE m.encap_short = 'dot1q' ORDER BY m.rowid");
             !rs.eof(); rs.moveNext()) {
            const auto vlan = wholeNumber(rs.text(3)) ? wholeNumber(rs.text(3)) : wholeNumber(rs.text(2));
            if (vlan) dot1qVlans_.emplace(pairKey(rs.text(0), rs.text(1) + "." + rs.text(2)), *vlan);
        }
    }
    if (lab.hasTable(lab.variablesTable)) {
        // Only the working column of each device is read (the default lab's
        // table pairs a start column with it).
        columns_ = kestrun::deviceColumns(lab);
        std::string sql = "SELECT Config_Variable";
        for (const auto& column : columns_) sql += ", " + quoteIdentifier(column);
        for (auto rs = db.query(sql + " FROM " + quoteIdentifier(lab.variablesTable) + " ORDER BY rowid"); !rs.eof();
             rs.moveNext()) {
            std::vector<std::string> cells;
            cells.reserve(columns_.size());
            for (std::size_t p = 1; p <= columns_.size(); ++p) cells.push_back(rs.text(static_cast<int>(p)));
            variables_.emplace(rs.text(0), std::move(cells));
        }
    }
}

const InterfaceRow* LabSnapshot::interfaceByIp(const std::string& ip) const
{
    auto it = byIp_.find(ip);
    if (it == byIp_.end()) return nullptr;
    return &rows_[it->second];
}

std::vector<InterfaceRow> LabSnapshot::interfacesOf(const std::string& device) const
{
    std::vector<InterfaceRow> out;
    auto it = byDevice_.find(lower(device));
    if (it != byDevice_.end()) {
        out.reserve(it->second.size());
        for (std::size_t k : it->second) out.push_back(rows_[k]);
    }
    return out;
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

std::optional<std::string> LabSnapshot::variable(const std::string& name, const std::string& device,
                                                 bool exactColumn) const
{
    const auto* row = variableRow(name);
    if (!row) return std::nullopt;
    const auto column = columnOf(columns_, device, exactColumn);
    if (!column) return std::nullopt;
    return (*row)[*column];
}

long LabSnapshot::eigrpAs(const std::string& device) const
{
    auto it = eigrpAs_.find(lower(device));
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

bool LabSnapshot::natStatus(const std::string& device) const { return nat_.configured(device); }

const std::vector<std::string>* LabSnapshot::variableRow(const std::string& name) const
{
    auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second;
}

} // namespace kestrun
