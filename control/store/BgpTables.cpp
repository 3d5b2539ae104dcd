#include "BgpTables.h"
#include "StoredText.h"


namespace kestrun {

using platform::db::quoteIdentifier;

std::optional<long long> bgpRouterNumber(const Lab& lab, const std::string& device)
{
    return deviceNumberIn(lab, lab.bgpDeviceTable, device);
}

namespace {

constexpr const char* kNeighbourColumns =
    "SELECT ref, neg_ip, neg_asnum, neg_pass, neg_conn, weight, peer_grpname, shutdown FROM bgp_negtbl WHERE ref = ?";

BgpNeighbour neighbourOf(const std::vector<platform::db::Value>& row)
{
    return BgpNeighbour{row[0].toInt(),  row[1].toString(), row[2].toString(), storedText(row[3]),
                        storedText(row[6]), row[4].toBool(),   row[5].toString(), row[7].toBool()};
}

} // namespace

std::optional<BgpNeighbour> bgpNeighbour(const Lab& lab, long long router, const std::string& address)
{
    if (!lab.hasTable("bgp_negtbl")) return std::nullopt;
    const auto rs = lab.db().query(std::string(kNeighbourColumns) + " AND neg_ip = ? ORDER BY rowid LIMIT 1",
                                   {router, address});
    if (rs.eof()) return std::nullopt;
    return neighbourOf(rs.rows().front());
}

std::vector<BgpNeighbour> bgpNeighboursOf(const Lab& lab, long long router)
{
    std::vector<BgpNeighbour> out;
    if (!lab.hasTable("bgp_negtbl")) return out;
    const auto rs = lab.db().query(std::string(kNeighbourColumns) + " ORDER BY rowid", {router});
    for (const auto& row : rs.rows()) out.push_back(neighbourOf(row));
    return out;
}

std::vector<RouteMapEntry> routeMapEntries(const Lab& lab, long long router)
{
    std::vector<RouteMapEntry> out;
    if (!lab.hasTable("rout_map_tbl")) return out;
    const auto rs = lab.db().query("SELECT ref, routmap_name, seq_num, permit, acclist_num, metric, nexthop_ipadd, int_name,"
                                   " intname_set, nexthop_ipaddset, metric_set, weight_set, localpref_set"
                                   " FROM rout_map_tbl WHERE ref = ? ORDER BY rowid",
                                   {router});
    for (const auto& row : rs.rows()) {
        RouteMapEntry e;
        e.router = row[0].toInt();
        e.name = row[1].toString();
        e.sequence = row[2].toString();
        e.permit = row[3].toBool();
        e.matchAccessList = row[4].toString();
        e.matchMetric = row[5].toString();
        e.matchNextHop = storedText(row[6]);
        e.matchInterface = storedText(row[7]);
        e.setInterface = storedText(row[8]);
        e.setNextHop = storedText(row[9]);
        e.setMetric = storedText(row[10]);
        e.setWeight = storedText(row[11]);
        e.setLocalPreference = storedText(row[12]);
        out.push_back(std::move(e));
    }
    return out;
}


std::optional<long long> bgpLocalAs(const Lab& lab, long long router)
{
    if (!lab.hasTable(lab.bgpInterfaceTable)) return std::nullopt;
    const auto v = lab.db().scalar("SELECT as_number FROM " + quoteIdentifier(lab.bgpInterfaceTable)
                                       + " WHERE nw_protocol = 'b' AND ref = ? ORDER BY rowid LIMIT 1",
                                   {router});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::optional<BgpLink> bgpLinkTo(const Lab& lab, long long router, const std::string& nextHop)
{
    if (!lab.hasTable(lab.bgpInterfaceTable)) return std::nullopt;
    const auto rs = lab.db().query("SELECT as_number, next_hop_devname FROM " + quoteIdentifier(lab.bgpInterfaceTable)
                                       + " WHERE next_hopip = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                   {nextHop, router});
    if (rs.eof()) return std::nullopt;
    const auto& row = rs.rows().front();
    return BgpLink{row[0].toInt(), setText(row[1])};
}

std::vector<BgpProcessRow> bgpProcessesOf(const Lab& lab, const std::string& device)
{
    std::vector<BgpProcessRow> out;
    if (!lab.hasTable("bgp_process")) return out;
    const auto rs = lab.db().query("SELECT as_number, local_pref FROM bgp_process WHERE router = ? ORDER BY rowid", {device});
    for (const auto& row : rs.rows())
        out.push_back({row[0].toInt(), row[1].isNull() ? std::nullopt : std::optional<long long>(row[1].toInt())});
    return out;
}

} // namespace kestrun
