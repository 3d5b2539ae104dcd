#include "LabDatabase.h"
#include "DefaultLabRows.h"

#include "Schema.h"
#include "StoredText.h"

#include <sqlite3.h>

namespace kestrun {

using platform::db::quoteIdentifier;

namespace {

std::string q(const std::string& name) { return quoteIdentifier(name); }

// The link tables' rows: one per interface of the router tables, in device
// and interface order.
std::string interfaceLinkRows(const Lab& lab)
{
    return "SELECT i.int_name, i.next_hop_devname, i.next_hop_intname, d.dev_no FROM " + q(lab.routerDeviceTable)
           + " d JOIN " + q(lab.routerInterfaceTable) + " i ON i.ref = d.dev_no ORDER BY d.rowid, i.rowid";
}

void addInterfaceLinkRows(Lab& lab, const std::string& table)
{
    database(lab).execute("INSERT INTO " + q(table) + " (int_name, next_hop_dev, next_hop_intname, ref) "
                     + interfaceLinkRows(lab));
}

} // namespace

bool tableHasRows(platform::db::Database& db, const std::string& table)
{
    return db.scalar("SELECT count(*) FROM (SELECT 1 FROM " + q(table) + " LIMIT 1)").toInt() != 0;
}

void openSimulatorDatabase(Lab& lab, const std::string& file, const std::function<void(platform::db::Database&)>& checkCopy)
{
    // The new copy is opened before the old connection is let go, so a failure
    // here leaves the working database as it was.
    std::shared_ptr<platform::db::Database> fresh = simulatorDatabaseCopy(file);
    for (const StoredTable& table : storedTables())
        if (table.needsRows && (!fresh->tableExists(table.name) || !tableHasRows(*fresh, table.name)))
            throw fresh->tableExists(table.name) ? fresh->emptyTableError(table.name) : fresh->missingTableError(table.name);
    if (checkCopy) checkCopy(*fresh);
    keepStartTables(*fresh, *fresh);
    connectionOf(lab) = std::move(fresh);
}

void emptyTable(Lab& lab, const std::string& table) { database(lab).execute("DELETE FROM " + q(table)); }

namespace {

// The start tables are kept beside the working ones, in a database of their
// own attached to the connection, under names no statement of the engine uses
// ("start_" and the table's name), so that a table the working database lacks
// is never found there instead.
constexpr const char* kStartSchema = "start";
std::string kept(const std::string& table) { return std::string(kStartSchema) + "." + q("start_" + table); }

bool hasStartTable(platform::db::Database& db, const std::string& name)
{
    return sqlite3_table_column_metadata(db.handle(), kStartSchema, name.c_str(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr)
           == SQLITE_OK;
}

std::vector<std::string> startColumns(platform::db::Database& db, const std::string& table)
{
    std::vector<std::string> names;
    for (auto rs = db.query(std::string("PRAGMA ") + kStartSchema + ".table_info(" + q("start_" + table) + ")"); !rs.eof();
         rs.moveNext())
        names.push_back(rs[1].toString());
    return names;
}

// A table as its start copy defines it: a table whose columns were changed
// since (a loaded lab's variables table, made anew with the lab's devices) is
// made again as the start makes it, with its indexes and triggers.
void restoreDefinition(platform::db::Database& db, const std::string& table)
{
    if (db.tableExists(table) && db.columnNames(table) == startColumns(db, table)) return;
    if (db.tableExists(table)) db.execute("DROP TABLE " + q(table));
    for (auto rs = db.query(std::string("SELECT sql FROM ") + kStartSchema + ".definitions WHERE tbl = ? ORDER BY rowid", {table});
         !rs.eof(); rs.moveNext())
        db.execute(rs[0].toString());
}

} // namespace

void keepStartTables(platform::db::Database& db, platform::db::Database& start)
{
    const bool same = &db == &start;
    db.execute(std::string("ATTACH DATABASE ':memory:' AS ") + kStartSchema);
    db.execute(std::string("CREATE TABLE ") + kStartSchema + ".definitions (tbl TEXT, sql TEXT)");
    for (const StoredTable& table : storedTables()) {
        if (table.emptied == Emptied::Never || !start.tableExists(table.name)) continue;
        // The table's statements, the table's own first, with its indexes and triggers.
        const std::string definitions = "SELECT tbl_name, sql FROM main.sqlite_schema WHERE tbl_name = ? AND sql IS NOT NULL "
                                        "ORDER BY type = 'table' DESC, rowid";
        if (same) {
            db.execute("CREATE TABLE " + kept(table.name) + " AS SELECT * FROM main." + q(table.name) + " ORDER BY rowid");
            db.execute(std::string("INSERT INTO ") + kStartSchema + ".definitions " + definitions, {table.name});
            continue;
        }
        // Another connection's tables (a test's database, opened without the
        // store): their statements and rows are copied over once.
        const auto rows = start.query("SELECT * FROM " + q(table.name) + " ORDER BY rowid");
        std::string columns, marks;
        for (const std::string& column : start.columnNames(table.name)) {
            columns += (columns.empty() ? "" : ", ") + q(column);
            marks += marks.empty() ? "?" : ", ?";
        }
        db.execute("CREATE TABLE " + kept(table.name) + " (" + columns + ")");
        for (const auto& row : rows.rows()) db.execute("INSERT INTO " + kept(table.name) + " VALUES (" + marks + ")", row);
        for (auto rs = start.query(definitions, {table.name}); !rs.eof(); rs.moveNext())
            db.execute(std::string("INSERT INTO ") + kStartSchema + ".definitions VALUES (?, ?)", {rs[0], rs[1]});
    }
}

void restoreStartTables(Lab& lab)
{
    auto& db = database(lab);
    if (!hasStartTable(db, "definitions")) keepStartTables(db, *simulatorDatabaseCopy(db.path()));
    // A statement per table: its rows emptied and filled again from its start copy.
    for (const StoredTable& table : storedTables()) {
        if (table.emptied == Emptied::Never || !hasStartTable(db, "start_" + table.name)) continue;
        restoreDefinition(db, table.name);
        db.execute("DELETE FROM " + q(table.name));
        db.execute("INSERT INTO " + q(table.name) + " SELECT * FROM " + kept(table.name) + " ORDER BY rowid");
    }
    lab.columnLists.clear();
}

void emptyTablesForLoad(Lab& lab)
{
    for (const StoredTable& table : storedTables())
        if (table.emptied == Emptied::AtResetAndLoad) emptyTable(lab, table.name);
}

void copyDefaultDevices(Lab& lab)
{
    auto& db = database(lab);
    db.execute("INSERT INTO device ([index], Dev_cat, Device_Name) "
               "SELECT [index], Dev_cat, Device_Name FROM device_def ORDER BY rowid");
    // A loaded lab's hit boxes give way to the default lab's.
    db.execute("DELETE FROM devicenames");
    db.execute("INSERT INTO devicenames (dev_num, dev_name, xpos, ypos) "
               "SELECT dev_num, dev_name, xpos, ypos FROM devicenames_def ORDER BY rowid");
}

void startVariablesFromDefaults(Lab& lab)
{
    auto& db = database(lab);
    const auto cols = db.columnNames(lab.variablesTable);
    std::string sets;
    for (std::size_t i = 1; i + 1 < cols.size(); i += 2) {
        if (!sets.empty()) sets += ", ";
        sets += q(cols[i + 1]) + " = " + q(cols[i]);
    }
    if (!sets.empty()) db.execute("UPDATE " + q(lab.variablesTable) + " SET " + sets);
}

void resetRouterInterfaceTables(Lab& lab)
{
    auto& db = database(lab);
    // Each interface row of the router, OSPF and EIGRP tables: no address, no
    // protocol and no list; the station's (device 4) up; loopbacks and rows of
    // no interface gone.
    const std::pair<const std::string*, const char*> tables[] = {
        {&lab.routerInterfaceTable, ", mac_addr = NULL"},
        {&lab.ospfInterfaceTable, ", int_area_num = -1, nxt_int_area_num = -1"},
        {&lab.eigrpInterfaceTable, ""},
    };
    for (const auto& [table, own] : tables) {
        const std::string t = q(*table);
        db.execute("UPDATE " + t + " SET nw_protocol = 'd', ip = NULL, mask = NULL, next_hopip = NULL, "
                   "next_hopmask = NULL, nwnum = NULL, metric = 0, int_status = 0, in_acl_num = -1, "
                   "out_acl_num = -1, nat_outside_int = 0" + own);
        db.execute("UPDATE " + t + " SET int_status = 1 WHERE ref = 4");
        db.execute("DELETE FROM " + t + " WHERE int_name LIKE 'loopback%'");
        db.execute("DELETE FROM " + t + " WHERE [index] = 0");
    }
    db.execute("UPDATE " + q(lab.ospfDeviceTable) + " SET device_id = NULL");
}

void copyDefaultSwitchAddresses(Lab& lab)
{
    database(lab).execute("INSERT INTO switch_macaddr (dev_name, mac_addr) SELECT dev_name, mac_addr FROM switch_macaddr_def "
                     "ORDER BY rowid");
}

void copyDefaultInterfaceDetails(Lab& lab)
{
    auto& db = database(lab);
    db.execute("INSERT INTO int_device ([index], dev_name) "
               "SELECT [index], dev_name FROM int_device_def ORDER BY rowid");
    const UnsetFill unset = unsetFill(lab, "int_det", {"index", "int_name", "ref"});
    db.execute("INSERT INTO int_det ([index], int_name, ref" + unset.columns + ") SELECT [index], int_name, ref"
               + unset.values + " FROM int_det_def ORDER BY rowid");
}

void addInterfaceLinkRows(Lab& lab)
{
    for (const char* table : {"IPV_Info", "dhcp_info_tbl"}) addInterfaceLinkRows(lab, table);
}

void refillInterfaceLinkRows(Lab& lab, const std::string& table)
{
    emptyTable(lab, table);
    addInterfaceLinkRows(lab, table);
}

void fillStpInfo(Lab& lab)
{
    auto& db = database(lab);
    db.execute("DELETE FROM stp_info");
    db.execute("INSERT INTO stp_info (devnum, devname) SELECT dev_no, dev_name FROM " + q(lab.routerDeviceTable)
               + " ORDER BY rowid");
}

void bringStationBgpInterfaceUp(Lab& lab)
{
    database(lab).execute("UPDATE " + q(lab.bgpInterfaceTable) + " SET int_status = 1 WHERE ref = 4");
}

void addMissingProtocolDevices(Lab& lab, const std::string& deviceTable)
{
    const UnsetFill unset = unsetFill(lab, deviceTable, {"dev_no", "dev_name"});
    database(lab).execute("INSERT INTO " + q(deviceTable) + " (dev_no, dev_name" + unset.columns + ") SELECT r.dev_no, r.dev_name"
                     + unset.values + " FROM "
                     + q(lab.routerDeviceTable) + " r WHERE NOT EXISTS (SELECT 1 FROM " + q(deviceTable)
                     + " d WHERE d.dev_no = r.dev_no) ORDER BY r.rowid");
}

void completeProtocolTables(Lab& lab)
{
    auto& db = database(lab);
    const std::string routers = q(lab.routerDeviceTable), interfaces = q(lab.routerInterfaceTable);
    for (const std::string* devices : {&lab.ospfDeviceTable, &lab.eigrpDeviceTable, &lab.bgpDeviceTable})
        addMissingProtocolDevices(lab, *devices);
    // The columns every interface table shares with the router's; the
    // protocol's own start as a typed lab's do (no protocol, no area).
    const std::string shared = "int_name, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, ref";
    for (const std::string* table : {&lab.ospfInterfaceTable, &lab.eigrpInterfaceTable}) {
        const UnsetFill unset =
            unsetFill(lab, *table, {"ip", "mask", "next_hop_devname", "next_hop_intname", "next_hopip", "next_hopmask"});
        db.execute("INSERT INTO " + q(*table) + " ([index], ip, mask, int_status, in_acl_num, out_acl_num,"
                   " nat_inside_int, nat_outside_int, l2_isdn, l2_frame, " + shared + unset.columns + ") SELECT i.[index], i.ip, i.mask,"
                   " i.int_status, i.in_acl_num, i.out_acl_num, i.nat_inside_int, i.nat_outside_int, i.l2_isdn,"
                   " i.l2_frame, i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip, i.next_hopmask,"
                   " i.ref" + unset.values + " FROM " + interfaces + " i JOIN " + routers + " d ON i.ref = d.dev_no WHERE NOT EXISTS"
                   " (SELECT 1 FROM " + q(*table) + " o WHERE o.ref = i.ref AND o.int_name = i.int_name)"
                   " ORDER BY d.rowid, i.rowid");
    }
    const UnsetFill unset = unsetFill(lab, lab.bgpInterfaceTable,
                                      {"ip_add", "mask_add", "next_hop_devname", "next_hop_intname", "next_hopip", "next_hopmask"});
    db.execute("INSERT INTO " + q(lab.bgpInterfaceTable) + " (ip_add, mask_add, " + shared + unset.columns
               + ") SELECT i.ip, i.mask, i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip,"
               " i.next_hopmask, i.ref" + unset.values + " FROM " + interfaces + " i JOIN " + routers
               + " d ON i.ref = d.dev_no WHERE NOT EXISTS (SELECT 1 FROM " + q(lab.bgpInterfaceTable)
               + " b WHERE b.ref = i.ref AND b.int_name = i.int_name) ORDER BY d.rowid, i.rowid");
}

} // namespace kestrun
