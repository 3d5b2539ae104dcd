/*
 * Turns rows of bgp_negtbl, rout_map_tbl, bgp_process and the lab's BGP interface table into typed
 * structs, and writes them with one statement per change. Neighbours and peer groups share
 * bgp_negtbl: a row may carry an address, a group name or both, and a write picks its rows by one
 * of these and the router's number. That number (ref) comes from bgpRouterNumber, while
 * bgp_process is keyed by the device name itself. Readers check that their table exists and
 * otherwise give nothing; writers run their statement without that check. Values are bound as
 * parameters, and only fixed column names and quoted table names enter the SQL text.
 */
#include "LabDatabase.h"
#include "BgpTables.h"
#include "StoredText.h"

#include <algorithm>

namespace kestrun {

using platform::db::quoteIdentifier;

std::optional<long long> bgpRouterNumber(const Lab& lab, const std::string& device)
{
    return deviceNumberIn(lab, lab.bgpDeviceTable, device);
}

namespace {

// Ends in the router condition, so callers append further conditions or an order and must bind the
// router number first. neighbourOf reads these columns by position: a change of order here needs
// the same change there.
constexpr const char* kNeighbourColumns =
    "SELECT ref, neg_ip, neg_asnum, neg_pass, neg_conn, weight, peer_grpname, shutdown FROM bgp_negtbl WHERE ref = ?";

BgpNeighbour neighbourOf(const std::vector<platform::db::Value>& row)
{
    // The initialisers follow the struct's field order, not the query's: the peer group (column 6)
    // comes before the connected flag (column 4).
    return BgpNeighbour{row[0].toInt(),  row[1].toString(), row[2].toString(), storedText(row[3]),
                        storedText(row[6]), row[4].toBool(),   row[5].toString(), row[7].toBool()};
}

} // namespace

std::optional<BgpNeighbour> bgpNeighbour(const Lab& lab, long long router, const std::string& address)
{
    if (!lab.hasTable("bgp_negtbl")) return std::nullopt;
    // One address can stand on two rows, its own and that of a group it joined, so the lowest
    // rowid decides which one is returned.
    const auto rs = database(lab).query(std::string(kNeighbourColumns) + " AND neg_ip = ? ORDER BY rowid LIMIT 1",
                                   {router, address});
    if (rs.eof()) return std::nullopt;
    return neighbourOf(rs.rows().front());
}

std::vector<BgpNeighbour> bgpNeighboursOf(const Lab& lab, long long router)
{
    std::vector<BgpNeighbour> out;
    if (!lab.hasTable("bgp_negtbl")) return out;
    const auto rs = database(lab).query(std::string(kNeighbourColumns) + " ORDER BY rowid", {router});
    for (const auto& row : rs.rows()) out.push_back(neighbourOf(row));
    return out;
}

std::vector<RouteMapEntry> routeMapEntries(const Lab& lab, long long router)
{
    std::vector<RouteMapEntry> out;
    if (!lab.hasTable("rout_map_tbl")) return out;
    // The loop below reads by position, so the first two match clauses are columns 4 and 5 and the
    // set clauses start at 8.
    const auto rs = database(lab).query("SELECT ref, routmap_name, seq_num, permit, acclist_num, metric, nexthop_ipadd, int_name,"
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
        // From here on an unset clause stays none instead of becoming a text; the two fields above
        // are plain strings and cannot express that.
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
    // Only interfaces marked 'b' count here, and the lowest rowid wins when they are in different
    // systems.
    const auto v = database(lab).scalar("SELECT as_number FROM " + quoteIdentifier(lab.bgpInterfaceTable)
                                       + " WHERE nw_protocol = 'b' AND ref = ? ORDER BY rowid LIMIT 1",
                                   {router});
    // Covers both no matching interface and a matching one whose as_number is unset.
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::optional<BgpLink> bgpLinkTo(const Lab& lab, long long router, const std::string& nextHop)
{
    if (!lab.hasTable(lab.bgpInterfaceTable)) return std::nullopt;
    // Unlike bgpLocalAs this does not test nw_protocol, so the link found may belong to an
    // interface that BGP does not run on.
    const auto rs = database(lab).query("SELECT as_number, next_hop_devname FROM " + quoteIdentifier(lab.bgpInterfaceTable)
                                       + " WHERE next_hopip = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                   {nextHop, router});
    if (rs.eof()) return std::nullopt;
    const auto& row = rs.rows().front();
    return BgpLink{row[0].toInt(), storedText(row[1])};
}

std::vector<BgpProcessRow> bgpProcessesOf(const Lab& lab, const std::string& device)
{
    std::vector<BgpProcessRow> out;
    if (!lab.hasTable("bgp_process")) return out;
    // The statement names no collation, so the router column's own definition decides whether
    // letter case matters.
    const auto rs = database(lab).query("SELECT as_number, local_pref FROM bgp_process WHERE router = ? ORDER BY rowid", {device});
    for (const auto& row : rs.rows())
        out.push_back({row[0].toInt(), row[1].isNull() ? std::nullopt : std::optional<long long>(row[1].toInt())});
    return out;
}

namespace {

using platform::db::Params;
using platform::db::Value;

// The column of bgp_negtbl a setting is held in.
const char* settingColumn(PeerSetting setting)
{
    switch (setting) {
    case PeerSetting::RemoteAs: return "neg_asnum";
    case PeerSetting::Password: return "neg_pass";
    case PeerSetting::Weight: return "weight";
    // Leaves the switch so that the function ends in a return. A new setting without its own case
    // would end here too and write the shutdown column.
    case PeerSetting::Shutdown: break;
    }
    return "shutdown";
}

// A number or a text as the tables bind it.
Value bound(const std::variant<long long, std::string>& value)
{
    return std::visit([](const auto& v) { return Value(v); }, value);
}

// The value a setting takes back: none for the password, 0 for the others.
Value unsetValue(PeerSetting setting) { return setting == PeerSetting::Password ? Value() : Value(0); }

// " WHERE <the peer's rows>" and its parameters.
std::pair<std::string, Params> peerRows(long long router, const BgpPeer& peer)
{
    // The parameters stand in the order of the question marks: name, then router. A neighbour that
    // joined a group shares the group's row, so a setting made by address reaches that row as
    // well.
    return {peer.group ? " WHERE peer_grpname = ? AND ref = ?" : " WHERE neg_ip = ? AND ref = ?", {peer.name, router}};
}

void updatePeer(Lab& lab, long long router, const BgpPeer& peer, PeerSetting setting, Value value)
{
    auto [where, params] = peerRows(router, peer);
    // The SET value's question mark comes before those of the WHERE part, so it goes in front.
    // Weight 50 for group "EAST" on router 3 binds 50, "EAST", 3.
    params.insert(params.begin(), std::move(value));
    database(lab).execute(std::string("UPDATE bgp_negtbl SET ") + settingColumn(setting) + " = ?" + where, params);
}

} // namespace

void holdBgpProcess(Lab& lab, const std::string& device, long long as)
{
    // Reading first makes a repeated call harmless: the existing row and the preference in it
    // stay. A different AS number on the same device adds a second row.
    const auto held = bgpProcessesOf(lab, device);
    if (std::none_of(held.begin(), held.end(), [&](const BgpProcessRow& p) { return p.as == as; }))
        database(lab).execute("INSERT INTO bgp_process (router, as_number) VALUES (?, ?)", {device, as});
}

void setBgpProcessPreference(Lab& lab, const std::string& device, long long as, std::optional<long long> preference)
{
    // Only updates, so holdBgpProcess must have added the row before; otherwise nothing changes.
    // No preference is written as NULL, which bgpProcessesOf reads back as none, apart from a
    // typed 0.
    database(lab).execute("UPDATE bgp_process SET local_pref = ? WHERE router = ? AND as_number = ?",
                     {preference ? Value(*preference) : Value(), device, as});
}

void preferBgpInterfaces(Lab& lab, long long router, long long preference)
{
    // Reaches the interfaces that BGP runs on at this moment. The process row is not touched;
    // setBgpProcessPreference writes that one.
    database(lab).execute("UPDATE " + quoteIdentifier(lab.bgpInterfaceTable)
                         + " SET local_pref = ? WHERE ref = ? AND nw_protocol = 'b'",
                     {preference, router});
}

void setPeerSetting(Lab& lab, long long router, const BgpPeer& peer, PeerSetting setting, const PeerValue& value)
{
    updatePeer(lab, router, peer, setting, bound(value));
}

void unsetPeerSetting(Lab& lab, long long router, const BgpPeer& peer, PeerSetting setting)
{
    // The row itself stays, even when nothing is left in it. A password goes back to NULL and a
    // weight to 0, which are the values dropEmptyNeighbourRows tests for.
    updatePeer(lab, router, peer, setting, unsetValue(setting));
}

void addBgpNeighbour(Lab& lab, long long router, const NeighbourEntry& entry)
{
    // Does not look for an existing row of the address, so a caller that wants to change one uses
    // setPeerSetting instead. neg_conn records whether "remote-as" made the row, and both drop
    // functions below depend on it.
    database(lab).execute("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, neg_pass, neg_conn, weight, ref) VALUES (?, ?, ?, ?, ?, ?)",
                     {entry.address, entry.remoteAs, storedValue(entry.password), entry.connected ? 1 : 0, entry.weight,
                      router});
}

void addPeerGroup(Lab& lab, long long router, const std::string& name)
{
    database(lab).execute("INSERT INTO bgp_negtbl (peer_grpname, ref) VALUES (?, ?)", {name, router});
}

void dropPeerGroup(Lab& lab, long long router, const std::string& name)
{
    database(lab).execute("DELETE FROM bgp_negtbl WHERE peer_grpname = ? AND ref = ?", {name, router});
}

void joinPeerGroup(Lab& lab, long long router, const std::string& address, const std::string& group)
{
    // Writes the address into the group's existing row and adds none, so addPeerGroup has to come
    // first.
    database(lab).execute("UPDATE bgp_negtbl SET neg_ip = ? WHERE ref = ? AND peer_grpname = ?", {address, router, group});
}

void leavePeerGroup(Lab& lab, long long router, const std::string& address, const std::string& group)
{
    // The group's row stays and only loses the address. Testing the address too means that a
    // neighbour which is not in the group changes nothing.
    database(lab).execute("UPDATE bgp_negtbl SET neg_ip = NULL WHERE neg_ip = ? AND ref = ? AND peer_grpname = ?",
                     {address, router, group});
}

void dropConnectedNeighbour(Lab& lab, long long router, const std::string& address)
{
    // Rows made by a password or weight line alone have neg_conn 0 and stay.
    database(lab).execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ? AND neg_conn <> 0", {address, router});
}

void dropEmptyNeighbourRows(Lab& lab, long long router, const std::string& address)
{
    // Meant to follow unsetPeerSetting. A row with weight 0 and a password stays; once the
    // password is unset it goes. A row that names a peer group is kept in any case.
    database(lab).execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ? AND neg_conn = 0 AND neg_pass IS NULL "
                     "AND weight = 0 AND peer_grpname IS NULL",
                     {address, router});
}

void dropBgpNeighbours(Lab& lab, long long router, const std::optional<std::string>& address)
{
    // Without an address the router's peer-group rows go as well, since they are in the same
    // table.
    if (address)
        database(lab).execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ?", {*address, router});
    else
        database(lab).execute("DELETE FROM bgp_negtbl WHERE ref = ?", {router});
}

void addRouteMapEntry(Lab& lab, long long router, const std::string& name, long long sequence, bool permit)
{
    database(lab).execute("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref) VALUES (?, ?, ?, ?)",
                     {name, sequence, permit ? 1 : 0, router});
}

namespace {

const char* clauseColumn(RouteMapClause clause)
{
    using enum RouteMapClause;
    // Match and set columns differ only slightly in name: metric and nexthop_ipadd are matched,
    // metric_set and nexthop_ipaddset are set. Mixing them up would still run, but would change
    // the wrong clause.
    switch (clause) {
    case MatchAccessList: return "acclist_num";
    case MatchMetric: return "metric";
    case MatchNextHop: return "nexthop_ipadd";
    case MatchInterface: return "int_name";
    case SetInterface: return "intname_set";
    case SetNextHop: return "nexthop_ipaddset";
    case SetMetric: return "metric_set";
    case SetWeight: return "weight_set";
    case SetLocalPreference: break;
    }
    return "localpref_set";
}

} // namespace

void setRouteMapClause(Lab& lab, long long router, const std::string& name, RouteMapClause clause,
                       const ClauseValue& value)
{
    // The sequence number is not part of the condition: with entries 10 and 20 under one name,
    // both take the value. An entry added afterwards does not get it.
    database(lab).execute(std::string("UPDATE rout_map_tbl SET ") + clauseColumn(clause) + " = ? WHERE routmap_name = ? AND ref = ?",
                     {bound(value), name, router});
}

} // namespace kestrun
