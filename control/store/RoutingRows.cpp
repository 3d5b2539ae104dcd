/*
 * Turns the lab's routing tables into typed rows and writes back network statements and process
 * lines. For the interface and BGP tables, a column list, a join and a row converter work as a
 * set: the converter reads columns by position, so list and converter must change together. That
 * set serves plain queries, a full read that records row ids, and a reread that refreshes the rows
 * written since or returns none so the caller reads in full. Tables whose names the Lab holds are
 * checked for and quoted; those with fixed names are queried directly. Results follow rowid, which
 * stands for table order.
 */
#include "LabDatabase.h"
#include "RoutingRows.h"

#include "RedistributionFlags.h"
#include "StoredText.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

using platform::db::Params;
using platform::db::quoteIdentifier;
using platform::db::Value;
using platform::text::lower;

// The process a stored letter names, in any letter case; none for "d" and any other text.
std::optional<RouterProtocol> protocolOf(const Value& letter)
{
    return protocolOfLetter(lower(letter.toString()));
}

// The table pair an interface table is read through: its device table and itself.
std::pair<const std::string*, const std::string*> tablesOf(const Lab& lab, InterfaceTable table)
{
    // The pointers refer to strings inside the Lab, so the pair is usable only while that Lab
    // lives and keeps its table names. Router leaves the switch and takes the final return, which
    // also gives the function a result on the path after the switch.
    switch (table) {
    case InterfaceTable::Ospf: return {&lab.ospfDeviceTable, &lab.ospfInterfaceTable};
    case InterfaceTable::Eigrp: return {&lab.eigrpDeviceTable, &lab.eigrpInterfaceTable};
    case InterfaceTable::Router: break;
    }
    return {&lab.routerDeviceTable, &lab.routerInterfaceTable};
}

// " WHERE d.dev_name = ?" and its parameter when one router is asked for.
std::pair<std::string, Params> deviceFilter(const std::string& device)
{
    // With no router named, both the clause and the parameter list are empty, so the query text
    // and its bound values stay in step.
    if (device.empty()) return {};
    return {" WHERE d.dev_name = ?", {device}};
}

} // namespace

namespace {

using Row = std::vector<Value>;

// The columns of an interface table's rows, joined with its device table as d.
std::string interfaceTableColumns(InterfaceTable table)
{
    // Twelve columns in the order routingRowOf indexes them, 0 to 11. The tables without area
    // columns select two NULLs instead, so positions 10 and 11 exist for all of them. No
    // expression here may contain a comma of its own, because readById counts commas to find the
    // column after the list.
    return "d.dev_name, i.int_name, i.ip, i.mask, i.next_hopip, i.next_hopmask, i.next_hop_devname,"
           " i.next_hop_intname, i.int_status, i.nw_protocol, "
           + std::string(table == InterfaceTable::Ospf ? "i.int_area_num, upper(i.int_area_type)" : "NULL, NULL");
}

// Converts a row selected with interfaceTableColumns; the indexes below are positions in that
// list.
RoutingInterfaceRow routingRowOf(const Row& row)
{
    RoutingInterfaceRow r;
    r.device = row[0].toString();
    r.name = row[1].toString();
    r.ip = storedText(row[2]);
    r.mask = storedText(row[3]);
    r.nextHopIp = storedText(row[4]);
    r.nextHopMask = storedText(row[5]);
    auto farDevice = storedText(row[6]), farInterface = storedText(row[7]);
    // A cable end needs both the device and the interface. A row with just one of them counts as
    // having no cable.
    if (farDevice && farInterface) r.farEnd = CableEnd{std::move(*farDevice), std::move(*farInterface)};
    r.up = row[8].toBool();
    r.protocol = protocolOf(row[9]);
    // NULL and -1 both mean that the interface is in no area, while "0" is kept as a real area.
    // The comparison is made on text because the area is stored as text in the row.
    if (!row[10].isNull() && row[10].toString() != "-1") r.area = row[10].toString();
    r.areaType = row[11].toString();
    return r;
}

// "FROM devices d JOIN interfaces i ON d.dev_no = i.ref"
std::string joinOf(const std::string& devices, const std::string& interfaces)
{
    return " FROM " + quoteIdentifier(devices) + " d JOIN " + quoteIdentifier(interfaces) + " i ON d.dev_no = i.ref";
}

// The devices' numbers and names in rowid order. rereadById compares the whole list with an
// earlier one, so the fixed order matters: without it, equal tables could compare as different.
std::vector<std::pair<std::int64_t, std::string>> deviceRowsOf(const Lab& lab, const std::string& devices)
{
    std::vector<std::pair<std::int64_t, std::string>> out;
    for (auto rs = database(lab).query("SELECT dev_no, dev_name FROM " + quoteIdentifier(devices) + " ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        out.emplace_back(rs[0].toInt(), rs[1].toString());
    return out;
}

// Counts the interface rows before any join, so the number can be larger than the rows read when
// some refer to no device.
std::int64_t rowCount(const Lab& lab, const std::string& table)
{
    return database(lab).scalar("SELECT count(*) FROM " + quoteIdentifier(table)).toInt();
}

// A table joined with its device table, read with the row id of each row
// (the column after `columns`).
template <class Out, class RowOf>
RowsById<Out> readById(const Lab& lab, const std::string& devices, const std::string& interfaces, const std::string& columns,
                       RowOf rowOf)
{
    RowsById<Out> read;
    // Without both tables the join can't be made, so the result stays empty with a row count of 0.
    if (!lab.hasTable(devices) || !lab.hasTable(interfaces)) return read;
    read.tableRows = rowCount(lab, interfaces);
    read.devices = deviceRowsOf(lab, devices);
    // The row count is only a size hint here; the join decides how many rows really arrive.
    read.rows.reserve(static_cast<std::size_t>(read.tableRows));
    read.rowIds.reserve(static_cast<std::size_t>(read.tableRows));
    // Finds the zero-based position of the row id from the commas in the list: twelve interface
    // columns have eleven commas, so the id is at 12; the nine BGP columns have eight, so it is at
    // 9.
    const std::size_t idColumn = static_cast<std::size_t>(std::count(columns.begin(), columns.end(), ',')) + 1;
    // Rows and row ids are pushed in pairs, so the same index in both vectors means the same table
    // row. Ordering by rowid is what makes the ids ascend, as RowsById promises.
    database(lab).eachRow("SELECT " + columns + ", i.rowid" + joinOf(devices, interfaces) + " ORDER BY i.rowid", {},
                     [&](const Row& row) {
                         read.rows.push_back(rowOf(row));
                         read.rowIds.push_back(row[idColumn].toInt());
                     });
    return read;
}

// Brings an earlier read up to date without repeating it. It first makes sure the join would still
// pair the same devices, then finds which of the earlier rows were written, then selects those one
// at a time by row id. Wherever a row by row update can't be shown to be enough, it returns none;
// an empty vector instead means that nothing needs replacing.
template <class Out, class RowOf>
std::optional<std::vector<RowAgain<Out>>> rereadById(const Lab& lab, const std::string& devices, const std::string& interfaces,
                                                     const std::string& columns, const RowsById<Out>& before,
                                                     const std::vector<platform::db::Database::RowChange>& written,
                                                     RowOf rowOf)
{
    if (!lab.hasTable(devices) || !lab.hasTable(interfaces)) return std::nullopt;
    // A device row written but keeping its number and name joins as before.
    const bool devicesWritten = std::any_of(written.begin(), written.end(), [&](const auto& change) {
        // Table names are matched without letter case, so a change reported under another spelling
        // of the device table still counts.
        return platform::text::iequals(change.table, devices);
    });
    // A renamed or renumbered device alters interface rows that were not written themselves. If
    // "R1" becomes "R9", its interface rows would keep the old name, so any difference in the list
    // calls for a full read. The list is read again only when the device table was written.
    if (devicesWritten && deviceRowsOf(lab, devices) != before.devices) return std::nullopt;
    const auto again = rowsWrittenSince(interfaces, before.rowIds, written);
    if (!again) return std::nullopt;
    std::vector<RowAgain<Out>> reread;
    reread.reserve(again->size());
    // The row id is not selected this time, since the position in the earlier rows is already
    // known. The column list must be the one the converter expects.
    const std::string one = "SELECT " + columns + joinOf(devices, interfaces) + " WHERE i.rowid = ?";
    for (const RowWritten& row : *again) {
        const auto rs = database(lab).query(one, {row.rowId});
        // No row means it is gone or joins no device any more; several mean that its device number
        // occurs more than once. Neither fits one position in the earlier rows.
        if (rs.rows().size() != 1) return std::nullopt;
        reread.push_back({row.position, rowOf(rs.rows().front())});
    }
    return reread;
}

} // namespace

namespace {

// The rows of an interface table joined with their device rows that the
// condition keeps, in table order.
std::vector<RoutingInterfaceRow> interfaceTableRowsWhere(const Lab& lab, InterfaceTable table,
                                                         const std::pair<std::string, Params>& filter,
                                                         const std::string& limit = {})
{
    std::vector<RoutingInterfaceRow> out;
    const auto [devices, interfaces] = tablesOf(lab, table);
    if (!lab.hasTable(*devices) || !lab.hasTable(*interfaces)) return out;
    // The filter goes before ORDER BY and the limit after it, as SQL requires, so callers pass
    // each piece with its leading space and in its own argument.
    const auto rs = database(lab).query("SELECT " + interfaceTableColumns(table) + joinOf(*devices, *interfaces)
                                            + filter.first + " ORDER BY i.rowid" + limit,
                                        filter.second);
    out.reserve(rs.rows().size());
    for (const auto& row : rs.rows()) out.push_back(routingRowOf(row));
    return out;
}

} // namespace

std::vector<RoutingInterfaceRow> interfaceTableRows(const Lab& lab, InterfaceTable table, const std::string& device)
{
    return interfaceTableRowsWhere(lab, table, deviceFilter(device));
}

std::optional<RoutingInterfaceRow> interfaceTableRowAt(const Lab& lab, InterfaceTable table, const std::string& address)
{
    // The row is found in the interface table alone (its first row at the
    // address that joins a device), then joined.
    const auto [devices, interfaces] = tablesOf(lab, table);
    // The inner query requires a matching device number. Without that, a row at the address that
    // joins no device could be picked first, and the join would then return nothing although a
    // later row fits. The outer limit keeps one result even if the device number occurs twice.
    auto rows = interfaceTableRowsWhere(
        lab, table,
        {" WHERE i.rowid = (SELECT rowid FROM " + quoteIdentifier(*interfaces) + " WHERE ip = ? AND ref IN (SELECT dev_no FROM "
             + quoteIdentifier(*devices) + ") ORDER BY rowid LIMIT 1)",
         {address}},
        " LIMIT 1");
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

RowsById<RoutingInterfaceRow> readInterfaceTable(const Lab& lab, InterfaceTable table)
{
    const auto [devices, interfaces] = tablesOf(lab, table);
    // The row type is named explicitly because no argument carries it; in rereadInterfaceTable the
    // compiler deduces it from the earlier read.
    return readById<RoutingInterfaceRow>(lab, *devices, *interfaces, interfaceTableColumns(table), routingRowOf);
}

std::optional<std::vector<RowAgain<RoutingInterfaceRow>>> rereadInterfaceTable(
    const Lab& lab, InterfaceTable table, const RowsById<RoutingInterfaceRow>& before,
    const std::vector<platform::db::Database::RowChange>& written)
{
    const auto [devices, interfaces] = tablesOf(lab, table);
    // The earlier read must come from readInterfaceTable for this same table, as the returned
    // positions index its rows.
    return rereadById(lab, *devices, *interfaces, interfaceTableColumns(table), before, written, routingRowOf);
}

std::optional<std::string> ospfRouterId(const Lab& lab, const std::string& device)
{
    if (!lab.hasTable(lab.ospfDeviceTable)) return std::nullopt;
    // A router without a row and a router whose identifier is unset give the same result, so the
    // caller can't tell them apart. If the name occurs twice, the first row counts.
    return storedText(database(lab).scalar("SELECT device_id FROM " + quoteIdentifier(lab.ospfDeviceTable)
                                       + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                                   {device}));
}

std::vector<long long> ospfAreasOf(const Lab& lab, const std::string& device)
{
    std::vector<long long> areas;
    if (!lab.hasTable(lab.ospfDeviceTable) || !lab.hasTable(lab.ospfInterfaceTable)) return areas;
    // Interfaces in no area, stored as NULL or -1, are dropped in the query, so the loop reads
    // plain numbers. Interfaces in areas 0, 0 and 1 give {0, 0, 1}; a caller that needs distinct
    // areas must reduce the list itself.
    for (auto rs = database(lab).query("SELECT i.int_area_num FROM " + quoteIdentifier(lab.ospfDeviceTable) + " d JOIN "
                                      + quoteIdentifier(lab.ospfInterfaceTable)
                                      + " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_area_num IS NOT NULL"
                                        " AND i.int_area_num <> -1 ORDER BY i.rowid",
                                  {device});
         !rs.eof(); rs.moveNext())
        areas.push_back(rs.integer(0));
    return areas;
}

namespace {

// Whether an interface of the OSPF table in the area, on any router, meets the condition.
bool anyOspfInterfaceInArea(const Lab& lab, long long area, const char* condition)
{
    // The condition becomes part of the SQL text rather than a bound value, so it must be a fixed
    // text from the code, as both callers pass.
    if (!lab.hasTable(lab.ospfInterfaceTable)) return false;
    // Selecting the constant 1 with a limit lets the search stop at the first match, and a null
    // result means there was none. Asking for area -1 gives false, since that number marks
    // interfaces in no area.
    return !database(lab)
                .scalar("SELECT 1 FROM " + quoteIdentifier(lab.ospfInterfaceTable) + " WHERE int_area_num = ? AND int_area_num <> -1 AND "
                            + condition + " LIMIT 1",
                        {area})
                .isNull();
}

} // namespace

bool ospfAreaReachesBackbone(const Lab& lab, long long area)
{
    return anyOspfInterfaceInArea(lab, area, "con_to_backbone <> 0");
}

// The type column compares without letter case.
bool ospfAreaIsStub(const Lab& lab, long long area) { return anyOspfInterfaceInArea(lab, area, "int_area_type IN ('S', 'T')"); }

std::vector<StubArea> ospfStubAreas(const Lab& lab, const std::string& device)
{
    std::vector<StubArea> out;
    // Only the type "T", in either letter case, sets noSummary; a row typed "S" gives a plain stub
    // area.
    for (auto rs = database(lab).query("SELECT area, area_type FROM ospf_stub_area WHERE router = ? ORDER BY rowid", {device});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(0), platform::text::iequals(rs.text(1), "T")});
    return out;
}

// These links are stored in the router's own row of the OSPF device table, so the flag column
// decides whether that row describes a link at all. A row whose flag is 0 or NULL is passed over.
std::vector<VirtualLink> madeVirtualLinks(const Lab& lab, const std::string& device)
{
    std::vector<VirtualLink> out;
    if (!lab.hasTable(lab.ospfDeviceTable)) return out;
    for (auto rs = database(lab).query("SELECT transit_area, vlink_to_router FROM " + quoteIdentifier(lab.ospfDeviceTable)
                                      + " WHERE dev_name = ? AND virtual_link <> 0 ORDER BY rowid",
                                  {device});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1)});
    return out;
}

// Links still waiting are kept in a table apart from those madeVirtualLinks reads, so a full list
// of what a router typed needs both.
std::vector<VirtualLink> pendingVirtualLinks(const Lab& lab, const std::string& device)
{
    std::vector<VirtualLink> out;
    for (auto rs = database(lab).query("SELECT area, router_id FROM pending_virtual_link WHERE router = ? ORDER BY rowid",
                                  {device});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1)});
    return out;
}

std::vector<StaticRouteRow> allStaticRoutes(const Lab& lab)
{
    std::vector<StaticRouteRow> out;
    if (!lab.hasTable(lab.routerDeviceTable)) return out;
    // The join leaves out routes whose router number matches no device. Sorting by device row
    // first keeps a router's routes together, and by route row second keeps them in their own
    // order.
    for (auto rs = database(lab).query("SELECT d.dev_name, s.dest_ipadd, s.dest_mask, s.nexthop_ipadd FROM "
                                  + quoteIdentifier(lab.routerDeviceTable)
                                  + " d JOIN staticroutedet s ON s.refdev = d.dev_no ORDER BY d.rowid, s.rowid");
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), {rs.text(1), rs.text(2), rs.text(3)}});
    return out;
}

std::vector<StaticRoute> staticRoutesOf(const Lab& lab, const std::string& device)
{
    std::vector<StaticRoute> out;
    // The route table knows routers only by number, so the name is resolved first. An unknown
    // router gives an empty list, just like a router without routes.
    const auto router = routerNumber(lab, device);
    if (!router) return out;
    for (auto rs = database(lab).query("SELECT dest_ipadd, dest_mask, nexthop_ipadd FROM staticroutedet WHERE refdev = ? "
                                  "ORDER BY rowid",
                                  {*router});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2)});
    return out;
}

std::vector<EigrpProcessRow> eigrpProcesses(const Lab& lab)
{
    std::vector<EigrpProcessRow> out;
    if (!lab.hasTable(lab.routerDeviceTable)) return out;
    // A router with two processes appears twice, once for each number, and one without a process
    // does not appear.
    for (auto rs = database(lab).query("SELECT d.dev_name, a.As_Num FROM " + quoteIdentifier(lab.routerDeviceTable)
                                  + " d JOIN eigrp_asnum a ON a.dev_no = d.dev_no ORDER BY d.rowid, a.rowid");
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.integer(1)});
    return out;
}

std::optional<long long> eigrpAsOf(const Lab& lab, const std::string& device)
{
    const auto router = routerNumber(lab, device);
    if (!router) return std::nullopt;
    // A single value is read, so the ordering decides which process counts as the router's first.
    const auto as = database(lab).scalar("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid", {*router});
    if (as.isNull()) return std::nullopt;
    return as.toInt();
}

// Builds the query from kRedistributionFlags, then reads the flag columns back by the same index.
// The table's order may change freely because both loops follow it.
std::vector<Redistribution> redistributions(const Lab& lab, std::optional<long long> router)
{
    std::vector<Redistribution> out;
    if (!lab.hasTable(lab.routerDeviceTable)) return out;
    std::string flags;
    // The flag columns follow three fixed ones (name, number, protocol letter), so flag i is read
    // from column i + 3; the flag at index 2 comes from column 5.
    for (const RedistributionFlag& flag : kRedistributionFlags) flags += ", r." + std::string(flag.column);
    std::vector<platform::db::Value> bound;
    // The value is bound under the same test that adds the WHERE clause below, so placeholders and
    // values match in number.
    if (router) bound.emplace_back(*router);
    for (auto rs = database(lab).query("SELECT d.dev_name, r.ref, r.nw_protocol" + flags + " FROM redist_tbl r JOIN "
                                      + quoteIdentifier(lab.routerDeviceTable) + " d ON d.dev_no = r.ref"
                                      + (router ? " WHERE r.ref = ?" : "") + " ORDER BY r.rowid",
                                  bound);
         !rs.eof(); rs.moveNext()) {
        const auto target = protocolOf(rs[2]);
        // Rows are kept only for RIP, EIGRP and OSPF as the receiving process. An unreadable
        // letter, BGP or IPv6 skips the row.
        if (!target || *target == RouterProtocol::Bgp || *target == RouterProtocol::Ipv6) continue;
        Redistribution r{rs.text(0), rs[1].toInt(), *target};
        for (std::size_t i = 0; i < std::size(kRedistributionFlags); ++i) {
            const RedistributionFlag& flag = kRedistributionFlags[i];
            // A row has columns for all the targets in the flag table, but only those of its own
            // target count; a column set for another target is ignored. The pointer from flag() is
            // followed without a test, so each source word in the flag table must be one that
            // flagOf knows.
            if (flag.target == r.target && rs[static_cast<int>(i) + 3].toBool()) *r.flag(flag.source) = true;
        }
        out.push_back(std::move(r));
    }
    return out;
}

namespace {

// Nine columns in the order bgpRowOf indexes them, 0 to 8. As with the interface tables, none may
// contain a comma, since readById counts them.
constexpr const char* kBgpColumns =
    "d.dev_name, i.int_name, i.ip_add, i.mask_add, i.as_number, i.int_status, i.nw_protocol, i.next_hopip, i.local_pref";

BgpInterface bgpRowOf(const std::vector<Value>& row)
{
    // The announced field comes from the protocol column: it is true only when the letter names
    // BGP. A letter that names no process gives none, which compares as not equal and so yields
    // false.
    return {row[0].toString(), row[1].toString(), storedText(row[2]), storedText(row[3]), static_cast<long>(row[4].toInt()),
            row[5].toBool(), protocolOf(row[6]) == RouterProtocol::Bgp, storedText(row[7]), row[8].toString()};
}

} // namespace

std::vector<BgpInterface> bgpInterfaces(const Lab& lab, const std::string& device)
{
    std::vector<BgpInterface> out;
    if (!lab.hasTable(lab.bgpDeviceTable) || !lab.hasTable(lab.bgpInterfaceTable)) return out;
    const auto [where, params] = deviceFilter(device);
    // The same columns and converter as in readBgpTable, so a row looks the same whichever way it
    // was read.
    const auto rs = database(lab).query(std::string("SELECT ") + kBgpColumns + joinOf(lab.bgpDeviceTable, lab.bgpInterfaceTable)
                                       + where + " ORDER BY i.rowid",
                                   params);
    out.reserve(rs.rows().size());
    for (const auto& row : rs.rows()) out.push_back(bgpRowOf(row));
    return out;
}

RowsById<BgpInterface> readBgpTable(const Lab& lab)
{
    return readById<BgpInterface>(lab, lab.bgpDeviceTable, lab.bgpInterfaceTable, kBgpColumns, bgpRowOf);
}

std::optional<std::vector<RowAgain<BgpInterface>>> rereadBgpTable(const Lab& lab, const RowsById<BgpInterface>& before,
                                                                  const std::vector<platform::db::Database::RowChange>& written)
{
    // The earlier read must come from readBgpTable, since the positions returned index its rows.
    return rereadById(lab, lab.bgpDeviceTable, lab.bgpInterfaceTable, kBgpColumns, before, written, bgpRowOf);
}

std::vector<NetworkStatement> networkStatements(const Lab& lab, const std::string& device, RouterProtocol protocol)
{
    std::vector<NetworkStatement> out;
    // Statements are selected by router and protocol but not by autonomous system, so a caller
    // with several processes has to sort them by the as field.
    for (auto rs = database(lab).query("SELECT network, wildcard, area, as_number FROM network_statement "
                                  "WHERE router = ? AND protocol = ? ORDER BY rowid",
                                  {device, protocolLetter(protocol)});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.integer(2), rs.integer(3)});
    return out;
}

void addNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement)
{
    // The row is inserted without first looking for an equal statement, so that decision lies with
    // the caller. The protocol is stored as the letter networkStatements searches for; both must
    // use protocolLetter.
    database(lab).execute("INSERT INTO network_statement (router, protocol, as_number, network, wildcard, area) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {device, std::string(protocolLetter(protocol)), statement.as, statement.network,
                      statement.wildcard, statement.area});
}

std::string RedistributedSource::text() const
{
    return number ? protocol + " " + std::to_string(*number) : protocol;
}

namespace {

// The command word of each process line.
constexpr std::pair<ProcessCommand, std::string_view> kProcessCommands[] = {
    {ProcessCommand::Redistribute, "redistribute"},
    {ProcessCommand::DefaultMetric, "default-metric"},
    {ProcessCommand::MaximumPaths, "maximum-paths"},
};

// Writes through the same table that commandOf reads, so the stored words and the recognised ones
// agree. A new command needs its entry there, or its word comes out empty.
std::string_view commandWord(ProcessCommand command)
{
    for (const auto& [c, word] : kProcessCommands)
        if (c == command) return word;
    return {};
}

// The reverse of commandWord, with an exact match. None tells processLines to skip the row.
std::optional<ProcessCommand> commandOf(std::string_view word)
{
    for (const auto& [c, w] : kProcessCommands)
        if (w == word) return c;
    return std::nullopt;
}

// Joins the values with single spaces and none at the ends: {10000, 100, 255, 1, 1500} gives
// "10000 100 255 1 1500", and an empty list gives an empty text.
std::string numbers(const std::vector<long long>& values)
{
    std::string text;
    for (long long v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

// A default Value stands for SQL NULL, so a missing number is stored as NULL and not as 0.
Value optionalNumber(const std::optional<long long>& n) { return n ? Value(*n) : Value(); }

// The line's key in its process: its command and, for redistribute, its source.
Params lineKey(const std::string& device, const ProcessLine& line)
{
    // Only redistribute lines are told apart by source, so a process can hold "ospf 1" and "ospf
    // 2" side by side but one default-metric and one maximum-paths line. For those two any source
    // set in the line is ignored. The six values follow the order of the placeholders in kLineKey.
    const bool sourced = line.command == ProcessCommand::Redistribute;
    return {device,
            std::string(protocolLetter(line.protocol)),
            line.as,
            std::string(commandWord(line.command)),
            sourced ? line.source.protocol : std::string(),
            sourced ? optionalNumber(line.source.number) : Value()};
}

// The source number is compared with IS because "= NULL" is never true in SQL. With "=", a line
// such as "redistribute static", which has no number, would never be found for an update or
// delete.
constexpr const char* kLineKey = "router = ? AND protocol = ? AND as_number = ? AND command = ? AND source = ? "
                                 "AND source_number IS ?";

} // namespace

std::string ProcessLine::text() const
{
    std::string line(commandWord(command));
    switch (command) {
    // The metric comes before "subnets": source rip, metric {20} and subnets give "redistribute
    // rip metric 20 subnets". Without a metric, the word itself is left out too.
    case ProcessCommand::Redistribute:
        line += " " + source.text();
        if (!metric.empty()) line += " metric " + numbers(metric);
        if (subnets) line += " subnets";
        break;
    case ProcessCommand::DefaultMetric: line += " " + numbers(metric); break;
    case ProcessCommand::MaximumPaths: line += " " + std::to_string(paths.value_or(0)); break;
    }
    return line;
}

std::vector<ProcessLine> processLines(const Lab& lab, const std::string& device, RouterProtocol protocol,
                                      std::optional<long long> as)
{
    std::vector<ProcessLine> out;
    // The number is bound twice: once for the NULL test and once for the comparison. Left out, the
    // test is true and the lines of all systems pass; given as 100, only rows with as_number 100
    // do.
    const Value system = as ? Value(*as) : Value();
    for (auto rs = database(lab).query("SELECT as_number, command, source, source_number, metric, delay, reliability, load, "
                                  "mtu, subnets, paths FROM process_line WHERE router = ? AND protocol = ? "
                                  "AND (? IS NULL OR as_number = ?) ORDER BY rowid",
                                  {device, protocolLetter(protocol), system, system});
         !rs.eof(); rs.moveNext()) {
        const auto command = commandOf(rs.text(1));
        // A row whose command word is not in the table is passed over rather than read as some
        // default command.
        if (!command) continue;
        ProcessLine line{protocol, rs.integer(0), *command};
        if (*command == ProcessCommand::Redistribute) {
            line.source.protocol = rs.text(2);
            if (!rs[3].isNull()) line.source.number = rs.integer(3);
        }
        // Columns 4 to 8 are metric, delay, reliability, load and mtu. NULLs are skipped, so a
        // stored 20 followed by four NULLs becomes {20}. This gives back the original list because
        // keepProcessLine fills the columns from the left.
        for (int column = 4; column <= 8; ++column)
            if (!rs[column].isNull()) line.metric.push_back(rs.integer(column));
        line.subnets = rs.integer(9) != 0;
        if (!rs[10].isNull()) line.paths = rs.integer(10);
        out.push_back(std::move(line));
    }
    return out;
}

// Tries to update the line with the same key and inserts one only if no row was changed. An
// updated line keeps its row and so its place in the listing. The two statements are separate
// calls and rely on the order in which values and key are bound.
void keepProcessLine(Lab& lab, const std::string& device, const ProcessLine& line)
{
    Params values;
    // Five columns are written whatever the length of the list. Replacing five values by {20} sets
    // the other four to NULL, so nothing of the old metric remains; values past the fifth are not
    // stored.
    for (std::size_t i = 0; i < 5; ++i)
        values.push_back(i < line.metric.size() ? Value(line.metric[i]) : Value());
    values.push_back(line.subnets ? 1 : 0);
    values.push_back(optionalNumber(line.paths));
    // The UPDATE names the seven values before the six key columns, so the key is appended after
    // them.
    Params update = values;
    const Params key = lineKey(device, line);
    update.insert(update.end(), key.begin(), key.end());
    if (database(lab).execute(std::string("UPDATE process_line SET metric = ?, delay = ?, reliability = ?, load = ?, mtu = ?, "
                                     "subnets = ?, paths = ? WHERE ")
                             + kLineKey,
                         update)
        > 0)
        return;
    // The INSERT lists the key columns first, so here the same thirteen values are joined the
    // other way round.
    Params insert = key;
    insert.insert(insert.end(), values.begin(), values.end());
    database(lab).execute("INSERT INTO process_line (router, protocol, as_number, command, source, source_number, metric, "
                     "delay, reliability, load, mtu, subnets, paths) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     insert);
}

void dropProcessLine(Lab& lab, const std::string& device, const ProcessLine& line)
{
    // Only the key parts of the line matter: its metric, subnets and paths may differ from what is
    // stored. If no row has the key, nothing is deleted.
    database(lab).execute(std::string("DELETE FROM process_line WHERE ") + kLineKey, lineKey(device, line));
}

std::vector<Ipv6RipRow> ipv6RipRows(const Lab& lab)
{
    std::vector<Ipv6RipRow> out;
    // The table is not joined with the device table, so rows carry the router's number and the
    // caller matches it to a name. The other IPv6 readers below do the same.
    for (auto rs = database(lab).query("SELECT ref, int_name, rip_name FROM IPV6_rip_info ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        out.push_back({rs.integer(0), rs.text(1), rs.text(2)});
    return out;
}

std::vector<Ipv6OspfRow> ipv6OspfRows(const Lab& lab)
{
    std::vector<Ipv6OspfRow> out;
    // The area is a plain number, so whether one was given is taken separately from the column
    // being non-NULL. A stored 0 gives area 0 with inArea true, the backbone, while NULL leaves
    // inArea false and the number is then not to be used.
    for (auto rs = database(lab).query("SELECT ref, int_name, int_area_num, proc_id, router_id FROM IPV6_OSPF_Info ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(0), rs.text(1), static_cast<long>(rs.integer(2)), !rs[2].isNull(),
                       rs[3].isNull() ? std::nullopt : std::optional<long long>(rs.integer(3)), storedText(rs[4])});
    return out;
}

std::vector<Ipv6EigrpRow> ipv6EigrpRows(const Lab& lab)
{
    std::vector<Ipv6EigrpRow> out;
    for (auto rs = database(lab).query("SELECT ref, int_name, eigrp_num, router_id, shut_down FROM IPV6_eigrp_info "
                                  "ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        out.push_back({rs.integer(0), rs.text(1), static_cast<long>(rs.integer(2)), storedText(rs[3]), rs.integer(4) != 0});
    return out;
}

std::vector<Ipv6VirtualLinkRow> ipv6VirtualLinkRows(const Lab& lab)
{
    std::vector<Ipv6VirtualLinkRow> out;
    for (auto rs = database(lab).query("SELECT ref, area, router_id FROM ipv6_ospf_virtual_link ORDER BY rowid"); !rs.eof();
         rs.moveNext())
        out.push_back({rs.integer(0), static_cast<long>(rs.integer(1)), rs.text(2)});
    return out;
}

} // namespace kestrun
