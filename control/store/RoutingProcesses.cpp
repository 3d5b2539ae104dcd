/*
 * Reads and writes the rows behind a router's routing processes with small SQL statements, and
 * keeps nothing in memory between calls. Some tables know a router by its number (ref, dev_no,
 * refdev), others by its name, so a change spanning both kinds resolves the number for one and
 * binds the name for the other. An interface runs a protocol through the letter in its table's
 * nw_protocol, with 'd' for none. Working out which autonomous systems apply combines interface
 * rows, typed statements and process rows, and row order decides which comes first.
 */
#include "LabDatabase.h"
#include "RoutingProcesses.h"

#include "BgpTables.h"
#include "Interfaces.h"
#include "Ipv4.h"
#include "RedistributionFlags.h"
#include "RoutingRows.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>
#include <map>

namespace kestrun {

namespace {

using platform::db::Params;
using platform::db::quoteIdentifier;
using platform::text::lower;

// The interface table carrying a protocol's letter and the name of its
// address column; none for another protocol.
struct ProtocolTable {
    // Points into the Lab the lookup was given, so it must not outlive that Lab.
    const std::string* table;
    const char* addressColumn;
};
std::optional<ProtocolTable> protocolTable(const Lab& lab, RouterProtocol protocol)
{
    // Ipv6 falls to the default, which makes the run and stop functions below do nothing for it.
    switch (protocol) {
    case RouterProtocol::Rip: return ProtocolTable{&lab.routerInterfaceTable, "ip"};
    case RouterProtocol::Eigrp: return ProtocolTable{&lab.eigrpInterfaceTable, "ip"};
    case RouterProtocol::Ospf: return ProtocolTable{&lab.ospfInterfaceTable, "ip"};
    case RouterProtocol::Bgp: return ProtocolTable{&lab.bgpInterfaceTable, "ip_add"};
    default: return std::nullopt;
    }
}

// The router's interfaces of the protocol's table that the condition (and
// its parameters after the router's number) picks stop running it.
void stopProtocolWhere(Lab& lab, RouterProtocol protocol, const std::string& device, const std::string& condition,
                       Params params)
{
    const auto t = protocolTable(lab, protocol);
    if (!t) return;
    params.insert(params.begin(), routerNumber(lab, device).value_or(0));
    database(lab).execute("UPDATE " + quoteIdentifier(*t->table) + " SET nw_protocol = 'd' WHERE ref = ?" + condition, params);
}

// The key of a network statement: its process and its network as typed.
constexpr const char* kStatementKey = "router = ? AND protocol = ? AND as_number = ? AND network = ? AND wildcard = ?";
// The order of these values must follow the placeholders of kStatementKey. The area is left out,
// so two statements differing only in area are the same statement.
Params statementKey(const std::string& device, RouterProtocol protocol, const NetworkStatement& statement)
{
    return {device, protocolLetter(protocol), statement.as, statement.network, statement.wildcard};
}


} // namespace

bool eigrpStatementCovers(const NetworkStatement& statement, const std::string& address)
{
    return ipv4::networkStatementMatches(address, "255.255.255.255", statement.network, statement.wildcard,
                                         ipv4::NetworkForm::Classful);
}

std::vector<long long> eigrpSystemsOf(const Lab& lab, const std::string& device)
{
    std::vector<long long> out;
    const auto router = routerNumber(lab, device);
    if (!router) return out;
    // A repeated number keeps its first place: rows 5, 7, 5 give {5, 7}.
    for (auto rs = database(lab).query("SELECT As_Num AS as_number FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid", {*router});
         !rs.eof(); rs.moveNext())
        if (const long long as = rs["as_number"].toInt(); std::find(out.begin(), out.end(), as) == out.end())
            out.push_back(as);
    return out;
}

// Loads the statements and the first processes into maps once, then matches each interface row in
// memory, which saves a query per interface. Both maps are keyed by lower-case router name, so a
// difference in case between the tables does not break the match.
std::vector<EigrpInterfaceSystem> eigrpInterfaceSystems(const Lab& lab, const std::string& device)
{
    std::vector<EigrpInterfaceSystem> out;
    const auto rows = interfaceTableRows(lab, InterfaceTable::Eigrp, device);
    if (rows.empty()) return out;
    // The EIGRP statements of each router (by lower-case name), in the order typed.
    std::map<std::string, std::vector<NetworkStatement>> statements;
    // The device is bound twice: when it is empty the first test holds for each row and the
    // statements of all routers are read.
    for (auto rs = database(lab).query("SELECT router, network, wildcard, as_number FROM network_statement WHERE protocol = ? "
                                  "AND (? = '' OR router = ?) ORDER BY rowid",
                                  {std::string(protocolLetter(RouterProtocol::Eigrp)), device, device});
         !rs.eof(); rs.moveNext())
        statements[lower(rs["router"].toString())].push_back(
            {rs["network"].toString(), rs["wildcard"].toString(), 0, rs["as_number"].toInt()});
    // The first process of each router.
    std::map<std::string, long long> first;
    // emplace leaves an existing key alone, so with rows ordered by rowid the earliest process of
    // a router wins. Without a router device table the map stays empty and the fallback below
    // gives 0.
    if (lab.hasTable(lab.routerDeviceTable))
        for (auto rs = database(lab).query("SELECT d.dev_name AS device, a.As_Num AS as_number FROM "
                                      + quoteIdentifier(lab.routerDeviceTable)
                                      + " d JOIN eigrp_asnum a ON a.dev_no = d.dev_no ORDER BY a.rowid");
             !rs.eof(); rs.moveNext())
            first.emplace(lower(rs["device"].toString()), rs["as_number"].toInt());
    for (const auto& row : rows) {
        if (row.protocol != RouterProtocol::Eigrp) continue;
        const std::string key = lower(row.device);
        std::vector<long long> systems;
        // A statement typed with a wildcard covers the addresses it names, one
        // typed without covers its classful network: a process runs only on
        // the interfaces its own statements cover.
        if (const auto kept = statements.find(key); row.ip && kept != statements.end())
            for (const auto& statement : kept->second)
                if (eigrpStatementCovers(statement, *row.ip)
                    && std::find(systems.begin(), systems.end(), statement.as) == systems.end())
                    systems.push_back(statement.as);
        // Reached by an interface without an address as well as by one no statement covers. It
        // still gets exactly one entry, so an interface running EIGRP is not lost from the result.
        if (systems.empty()) {
            const auto it = first.find(key);
            systems.push_back(it != first.end() ? it->second : 0);
        }
        for (const long long as : systems) out.push_back({row.device, row.name, as});
    }
    return out;
}

// The order of the four sources matters, because bgpProcessAs takes the first entry as the
// router's process. An interface announced into 65001, a statement in 65002 and a neighbour
// process in 65001 give {65001, 65002}.
std::vector<long long> bgpSystemsOf(const Lab& lab, const std::string& device)
{
    std::vector<long long> out;
    const auto add = [&out](long long as) {
        if (std::find(out.begin(), out.end(), as) == out.end()) out.push_back(as);
    };
    // An as_number of 0 means no system here; dropBgpProcess writes that value back when a process
    // goes.
    for (const auto& row : bgpInterfaces(lab, device))
        if (row.announced && row.as != 0) add(row.as);
    for (const auto& statement : networkStatements(lab, device, RouterProtocol::Bgp)) add(statement.as);
    for (const auto& process : bgpProcessesOf(lab, device)) add(process.as);
    for (const auto& held : processLines(lab, device, RouterProtocol::Bgp)) add(held.as);
    return out;
}

std::optional<long long> bgpProcessAs(const Lab& lab, const std::string& device)
{
    const auto systems = bgpSystemsOf(lab, device);
    if (systems.empty()) return std::nullopt;
    return systems.front();
}

// Takes the router's number, not its name, so the caller resolves it first. The values in each row
// are listed in the field order of BgpNeighbourRow, which differs from the column order of the
// query.
std::vector<BgpNeighbourRow> bgpNeighbourRows(const Lab& lab, long long router)
{
    std::vector<BgpNeighbourRow> out;
    for (auto rs = database(lab).query("SELECT rowid AS row_id, neg_ip, neg_asnum, neg_pass, neg_conn, weight, peer_grpname, "
                                  "shutdown FROM bgp_negtbl WHERE ref = ? ORDER BY rowid",
                                  {router});
         !rs.eof(); rs.moveNext())
        out.push_back({rs["row_id"].toInt(), storedText(rs["neg_ip"]), rs["neg_asnum"].toString(), storedText(rs["neg_pass"]),
                       storedText(rs["peer_grpname"]), rs["neg_conn"].toBool(), rs["weight"].toInt(),
                       rs["shutdown"].toInt() != 0});
    return out;
}

// Picks the row by address alone, with no router to narrow it, unlike the stop functions.
void runProtocolAt(Lab& lab, RouterProtocol protocol, const std::string& address, long long as)
{
    const auto t = protocolTable(lab, protocol);
    if (!t) return;
    // BGP needs its own statement: its address column is ip_add, and the system is stored with the
    // letter. For the other protocols `as` is not used.
    if (protocol == RouterProtocol::Bgp)
        database(lab).execute("UPDATE " + quoteIdentifier(*t->table) + " SET nw_protocol = 'b', as_number = ? WHERE ip_add = ?",
                         {as, address});
    else
        database(lab).execute("UPDATE " + quoteIdentifier(*t->table) + " SET nw_protocol = ? WHERE ip = ?",
                         {protocolLetter(protocol), address});
}

void stopProtocolAt(Lab& lab, RouterProtocol protocol, const std::string& device, const std::string& address)
{
    // The table is looked up here just for its address column. That name is a fixed literal and
    // can be joined into the SQL, while the address itself is bound.
    if (const auto t = protocolTable(lab, protocol))
        stopProtocolWhere(lab, protocol, device, std::string(" AND ") + t->addressColumn + " = ?", {address});
}

void stopProtocolOn(Lab& lab, RouterProtocol protocol, const std::string& device, const std::string& interface)
{
    stopProtocolWhere(lab, protocol, device, " AND int_name = ?", {interface});
}

void stopProtocol(Lab& lab, RouterProtocol protocol, const std::string& device)
{
    // With no extra condition, the router's number alone picks the rows. For BGP this changes the
    // letter but leaves as_number and local_pref; dropBgpProcess resets those too.
    stopProtocolWhere(lab, protocol, device, {}, {});
}

void keepNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement)
{
    // The area comes first because SET precedes WHERE in the statement; the key values follow.
    Params update{statement.area};
    const Params key = statementKey(device, protocol, statement);
    update.insert(update.end(), key.begin(), key.end());
    // The insert runs only when no row was updated. Retyping a statement with area 1 instead of 0
    // thus changes the existing row, which also keeps its place in the typed order that readers
    // sort by.
    if (database(lab).execute(std::string("UPDATE network_statement SET area = ? WHERE ") + kStatementKey, update) > 0) return;
    database(lab).execute("INSERT INTO network_statement (router, protocol, as_number, network, wildcard, area) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {device, protocolLetter(protocol), statement.as, statement.network, statement.wildcard,
                      statement.area});
}

void dropNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement)
{
    // statement.area plays no part in the match, but the network and wildcard must equal the
    // stored text.
    database(lab).execute(std::string("DELETE FROM network_statement WHERE ") + kStatementKey,
                     statementKey(device, protocol, statement));
}

void dropProcessStatements(Lab& lab, const std::string& device, RouterProtocol protocol, long long as)
{
    // Both tables use the same three key columns, so one parameter list serves both. The process's
    // own row in eigrp_asnum or bgp_process stays; dropEigrpProcess and dropBgpProcess remove
    // those.
    const Params process{device, protocolLetter(protocol), as};
    database(lab).execute("DELETE FROM network_statement WHERE router = ? AND protocol = ? AND as_number = ?", process);
    database(lab).execute("DELETE FROM process_line WHERE router = ? AND protocol = ? AND as_number = ?", process);
}

void holdEigrpProcess(Lab& lab, const std::string& device, long long as)
{
    const auto held = eigrpSystemsOf(lab, device);
    // Checking first keeps the process at its original place. A router holding 100 and 200 that
    // drops 100 and takes it up again holds 200 first, and uncovered interfaces then fall back to
    // 200.
    if (std::find(held.begin(), held.end(), as) == held.end())
        database(lab).execute("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (?, ?)", {routerNumber(lab, device).value_or(0), as});
}

void dropEigrpProcess(Lab& lab, const std::string& device, long long as)
{
    database(lab).execute("DELETE FROM eigrp_asnum WHERE dev_no = ? AND As_Num = ?", {routerNumber(lab, device).value_or(0), as});
}

void dropBgpProcess(Lab& lab, const std::string& device, long long as)
{
    // Matching the letter and the system leaves interfaces of another system untouched. The
    // system's network statements remain, and bgpSystemsOf keeps listing it until
    // dropProcessStatements removes them.
    database(lab).execute("UPDATE " + quoteIdentifier(lab.bgpInterfaceTable)
                         + " SET nw_protocol = 'd', as_number = 0, local_pref = 100 WHERE ref = ? AND nw_protocol = 'b' "
                           "AND as_number = ?",
                     {routerNumber(lab, device).value_or(0), as});
    // This table is keyed by the router's name, not its number.
    database(lab).execute("DELETE FROM bgp_process WHERE router = ? AND as_number = ?", {device, as});
}

void recordRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source)
{
    const auto flag = redistributionColumn(protocol, source);
    if (!flag) return;
    // A column name cannot be bound, so it is joined into the SQL; it comes from the constant flag
    // table, not from the source text. Static routes into RIP insert nw_protocol 'r' with
    // statictorip set to 1.
    database(lab).execute("INSERT INTO redist_tbl (nw_protocol, " + std::string(*flag) + ", ref) VALUES (?, 1, ?)",
                     {protocolLetter(protocol), routerNumber(lab, device).value_or(0)});
}

void awaitRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source)
{
    // Only the existence of a column matters here: the waiting row stores the source's name
    // itself.
    if (!redistributionColumn(protocol, source)) return;
    database(lab).execute("INSERT INTO pending_redistribution (router, protocol, source) VALUES (?, ?, ?)",
                     {device, protocolLetter(protocol), source});
}

void dropRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source)
{
    const auto flag = redistributionColumn(protocol, source);
    if (!flag) return;
    // Testing the flag spares rows that record other sources into the same protocol. A flag left
    // at 0 or NULL does not match.
    database(lab).execute("DELETE FROM redist_tbl WHERE ref = ? AND nw_protocol = ? AND " + std::string(*flag) + " <> 0",
                     {routerNumber(lab, device).value_or(0), protocolLetter(protocol)});
    database(lab).execute("DELETE FROM pending_redistribution WHERE router = ? AND protocol = ? AND source = ?",
                     {device, protocolLetter(protocol), source});
}

void dropRedistributionsInto(Lab& lab, const std::string& device, RouterProtocol protocol)
{
    // No flag lookup is needed, since rows go by protocol whatever their source.
    database(lab).execute("DELETE FROM pending_redistribution WHERE router = ? AND protocol = ?",
                     {device, protocolLetter(protocol)});
    database(lab).execute("DELETE FROM redist_tbl WHERE ref = ? AND nw_protocol = ?",
                     {routerNumber(lab, device).value_or(0), protocolLetter(protocol)});
}

void addStaticRoute(Lab& lab, const std::string& device, const StaticRoute& route)
{
    // Inserts without looking for an equal route, so a repeated call adds a second row.
    database(lab).execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES (?, ?, ?, ?)",
                     {route.destination, route.mask, route.nextHop, routerNumber(lab, device).value_or(0)});
}

void dropStaticRoutes(Lab& lab, const std::string& device, const std::string& destination, const std::string& mask,
                      const std::optional<std::string>& nextHop)
{
    Params params{routerNumber(lab, device).value_or(0), destination, mask};
    std::string sql = "DELETE FROM staticroutedet WHERE refdev = ? AND dest_ipadd = ? AND dest_mask = ?";
    // The extra condition and its value are added together to keep placeholders and parameters in
    // step. Without a next hop, all the router's routes to that destination and mask go.
    if (nextHop) {
        sql += " AND nexthop_ipadd = ?";
        params.push_back(*nextHop);
    }
    database(lab).execute(sql, params);
}

} // namespace kestrun
