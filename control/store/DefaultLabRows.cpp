#include "LabDatabase.h"
#include "DefaultLabRows.h"

#include "Schema.h"
#include "StoredText.h"

#include "files/FileStamp.h"

#include <sqlite3.h>

#include <cstring>
#include <unordered_set>

namespace kestrun {

using platform::db::DbError;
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
    if (checkCopy) checkCopy(*fresh);
    // A fresh copy holds the start rows: its first reset puts nothing back.
    lab.startTablesHeldAt = fresh->changeGeneration();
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

// The start tables of a copy of the database file that holds its start rows
// (simulatorDatabaseCopy): every table a reset puts back, its rows, and its
// statements (the table's own first, then its indexes and triggers), as the
// image of a database to attach.
std::shared_ptr<const std::string> makeStartImage(platform::db::Database& copy)
{
    copy.execute(std::string("ATTACH DATABASE ':memory:' AS ") + kStartSchema);
    copy.execute(std::string("CREATE TABLE ") + kStartSchema + ".definitions (tbl TEXT, sql TEXT)");
    std::string names;
    for (const StoredTable& table : storedTables()) {
        if (table.emptied == Emptied::Never || !copy.tableExists(table.name)) continue;
        copy.execute("CREATE TABLE " + kept(table.name) + " AS SELECT * FROM main." + q(table.name) + " ORDER BY rowid");
        // The declared names are plain identifiers: no quote to double.
        names += (names.empty() ? "'" : ", '") + table.name + "'";
    }
    copy.execute(std::string("INSERT INTO ") + kStartSchema + ".definitions SELECT tbl_name, sql FROM main.sqlite_schema "
                 "WHERE tbl_name IN (" + names + ") AND sql IS NOT NULL ORDER BY type = 'table' DESC, rowid");
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(copy.handle(), kStartSchema, &size, 0);
    if (!bytes) throw DbError(SQLITE_NOMEM, "The start tables of the simulator database cannot be kept");
    auto image = std::make_shared<const std::string>(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return image;
}

// The start tables of the database file a connection was copied from, made
// once per version of the file.
std::shared_ptr<const std::string> startImage(platform::db::Database& db)
{
    static platform::files::StampedCache<const std::string> images(4);
    const auto make = [&] { return makeStartImage(*simulatorDatabaseCopy(db.path())); };
    if (const auto& stamp = db.imageStamp()) return images.get(db.path(), *stamp, make);
    return make();
}

// The start tables attached to the connection, as kept for its file's version.
void attachStartTables(platform::db::Database& db)
{
    const std::shared_ptr<const std::string> image = startImage(db);
    db.execute(std::string("ATTACH DATABASE ':memory:' AS ") + kStartSchema);
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image->size()));
    if (!bytes) throw DbError(SQLITE_NOMEM, "The start tables of the simulator database cannot be kept");
    std::memcpy(bytes, image->data(), image->size());
    const auto size = static_cast<sqlite3_int64>(image->size());
    // SQLite frees the bytes, whether the call succeeds or not.
    const int rc = sqlite3_deserialize(db.handle(), kStartSchema, bytes, size, size,
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    if (rc != SQLITE_OK) throw DbError(rc, "The start tables of the simulator database cannot be kept");
}

} // namespace

void restoreStartTables(Lab& lab)
{
    auto& db = database(lab);
    lab.columnLists.clear();
    // Nothing written since the tables last held the start rows: nothing to put back.
    if (lab.startTablesHeldAt == db.changeGeneration()) return;
    if (!hasStartTable(db, "definitions")) attachStartTables(db);
    const std::string definitions = std::string(kStartSchema) + ".definitions";
    // A table whose definition changed since (a loaded lab's variables table,
    // made anew with the lab's devices), or that is gone, is made again as the
    // start makes it, with its indexes and triggers.
    std::vector<std::string> changed;
    for (auto rs = db.query("SELECT d.tbl FROM " + definitions + " d WHERE d.rowid = (SELECT min(rowid) FROM " + definitions
                            + " WHERE tbl = d.tbl) AND NOT EXISTS (SELECT 1 FROM main.sqlite_schema m WHERE m.type = 'table' "
                              "AND m.name = d.tbl AND m.sql = d.sql)");
         !rs.eof(); rs.moveNext())
        changed.push_back(rs[0].toString());
    for (const std::string& table : changed) {
        if (db.tableExists(table)) db.execute("DROP TABLE " + q(table));
        for (auto rs = db.query("SELECT sql FROM " + definitions + " WHERE tbl = ? ORDER BY rowid", {table}); !rs.eof();
             rs.moveNext())
            db.execute(rs[0].toString());
    }
    // A statement per table, all in one script: its rows emptied and filled
    // again from its start copy.
    std::unordered_set<std::string> keptTables;
    for (auto rs = db.query("SELECT DISTINCT tbl FROM " + definitions); !rs.eof(); rs.moveNext())
        keptTables.insert(rs[0].toString());
    std::string script;
    for (const StoredTable& table : storedTables())
        if (table.emptied != Emptied::Never && keptTables.count(table.name))
            script += "DELETE FROM " + q(table.name) + "; INSERT INTO " + q(table.name) + " SELECT * FROM " + kept(table.name)
                      + " ORDER BY rowid;\n";
    db.executeScript(script);
    lab.columnLists.clear();
    lab.startTablesHeldAt = db.changeGeneration();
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
    db.execute("INSERT INTO int_det ([index], int_name, ref) SELECT [index], int_name, ref FROM int_det_def ORDER BY rowid");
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
    database(lab).execute("INSERT INTO " + q(deviceTable) + " (dev_no, dev_name) SELECT r.dev_no, r.dev_name FROM "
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
        db.execute("INSERT INTO " + q(*table) + " ([index], ip, mask, int_status, in_acl_num, out_acl_num,"
                   " nat_inside_int, nat_outside_int, l2_isdn, l2_frame, " + shared + ") SELECT i.[index], i.ip, i.mask,"
                   " i.int_status, i.in_acl_num, i.out_acl_num, i.nat_inside_int, i.nat_outside_int, i.l2_isdn,"
                   " i.l2_frame, i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip, i.next_hopmask,"
                   " i.ref FROM " + interfaces + " i JOIN " + routers + " d ON i.ref = d.dev_no WHERE NOT EXISTS"
                   " (SELECT 1 FROM " + q(*table) + " o WHERE o.ref = i.ref AND o.int_name = i.int_name)"
                   " ORDER BY d.rowid, i.rowid");
    }
    db.execute("INSERT INTO " + q(lab.bgpInterfaceTable) + " (ip_add, mask_add, " + shared + ") SELECT i.ip, i.mask, i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip,"
               " i.next_hopmask, i.ref FROM " + interfaces + " i JOIN " + routers
               + " d ON i.ref = d.dev_no WHERE NOT EXISTS (SELECT 1 FROM " + q(lab.bgpInterfaceTable)
               + " b WHERE b.ref = i.ref AND b.int_name = i.int_name) ORDER BY d.rowid, i.rowid");
}

} // namespace kestrun
