#include "NatMappings.h"
#include "StoredText.h"

#include "text/Text.h"

namespace kestrun {

using platform::db::quoteIdentifier;

std::vector<NatMappingRow> natMappings(const Lab& lab, const std::string& device)
{
    std::vector<NatMappingRow> out;
    if (!lab.hasTable(lab.natInOutTable) || !lab.hasTable(lab.natDeviceTable)) return out;
    const auto rs = lab.db().query(
        "SELECT m.ref, (SELECT dev_name FROM " + quoteIdentifier(lab.natDeviceTable)
        + " WHERE dev_no = m.ref ORDER BY rowid LIMIT 1), m.inside_local, m.inside_global, m.outside_local,"
          " m.outside_global, m.in_gl_rprot, m.source_list, m.source_interface FROM "
        + quoteIdentifier(lab.natInOutTable) + " m ORDER BY m.rowid");
    for (const auto& row : rs.rows()) {
        NatMappingRow r;
        r.router = row[0].toInt();
        if (!row[1].isNull()) r.device = row[1].toString();
        if (!device.empty() && !(r.device && platform::text::iequals(*r.device, device))) continue;
        r.insideLocal = storedText(row[2]);
        r.insideGlobal = storedText(row[3]);
        r.outsideLocal = storedText(row[4]);
        r.outsideGlobal = storedText(row[5]);
        r.insideGlobalProtocol = row[6].toString();
        r.sourceList = row[7].toInt();
        r.sourceInterface = storedText(row[8]);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<NatPoolRow> natPools(const Lab& lab, std::optional<long long> router)
{
    std::vector<NatPoolRow> out;
    if (!lab.hasTable("nat_pool")) return out;
    const std::string select = "SELECT dev_ref, pool_name, beg_in_global, end_in_global, subnet_mask, accesslist_num,"
                               " glob_port, EXISTS (SELECT 1 FROM nat_pool_overload o WHERE o.router = nat_pool.dev_ref"
                               " AND o.pool_name = nat_pool.pool_name) AS overload FROM nat_pool";
    const auto rs = router ? lab.db().query(select + " WHERE dev_ref = ? ORDER BY rowid", {*router})
                           : lab.db().query(select + " ORDER BY rowid");
    for (const auto& row : rs.rows())
        out.push_back({row[0].toInt(), row[1].toString(), storedText(row[2]), storedText(row[3]), storedText(row[4]),
                       row[5].toInt(), row[6].toString(), row[7].toBool()});
    return out;
}


std::optional<long long> natRouterNumber(const Lab& lab, const std::string& device)
{
    return deviceNumberIn(lab, lab.natDeviceTable, device);
}

std::vector<NatDeviceRow> natDevices(const Lab& lab)
{
    std::vector<NatDeviceRow> out;
    if (!lab.hasTable(lab.natDeviceTable)) return out;
    const auto rs = lab.db().query("SELECT dev_no, dev_name, nat_status FROM " + quoteIdentifier(lab.natDeviceTable)
                                   + " ORDER BY rowid");
    for (const auto& row : rs.rows()) out.push_back({row[0].toInt(), row[1].toString(), row[2].toInt() != 0});
    return out;
}

} // namespace kestrun
