// Opening the simulator database and the reset of the default lab.
#include "LabData.h"
#include "StoredText.h"

#include "DeviceVariables.h"
#include "Devices.h"
#include "Engine.h"
#include "LabInternal.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;
using platform::db::quoteIdentifier;
using platform::db::Value;

namespace {

std::string q(const std::string& name) { return quoteIdentifier(name); }

void deleteAll(Database& db, const std::string& table) { db.execute("DELETE FROM " + q(table)); }

} // namespace

std::string defaultNetworkDescription()
{
    return "The default lab consists of 3 routers R1, R2, and R3\r\n"
           "(2501) with console terminals attached.\r\n"
           "Router R1 has switch 2950 attached to Ethernet E0 interface.\r\n"
           "A work station is attached to the Swtich 2950.\r\n"
           "The physical configuration is as shown in the diagram.";
}

void initializeEngine(SessionState& s, Lab& lab, const std::string& appFolder)
{
    // The new copy is opened before the old connection is let go, so a failure
    // here leaves the working database (and everything else) as it was.
    std::filesystem::path file = std::filesystem::path(appFolder) / kSimDatabaseFile;
    std::error_code statusError;
    if (appFolder.empty() || !std::filesystem::is_regular_file(file, statusError))
        throw DbError(SQLITE_CANTOPEN, "The simulator database \"" + file.string() + "\" cannot be found");
    // The file's image is read once per file stamp and copied from memory.
    std::shared_ptr<Database> fresh = Database::memoryCopyOf(file.string());
    // Emptied, the default lab's device list or interface details would start
    // a lab without devices or without interfaces, and every line would fail.
    for (const std::string table : {"device_def", "int_det_def"})
        if (fresh->scalar("SELECT count(*) FROM (SELECT 1 FROM " + q(table) + " LIMIT 1)").toInt() == 0)
            throw fresh->emptyTableError(table);

    lab.connection = std::move(fresh);
    setDefTables(lab);
    s.passwordCharCount = 0;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    lab.startMinute = local.tm_min;
    lab.startHour = local.tm_hour;
    lab.startTime = static_cast<long long>(now);

    lab.columnLists.clear();
    resetDefaultLab(s, lab);

    s.mode = Mode::User;
    s.startPrompt = s.hostName + ">";

    // The console session starts again; the per-instance part is reset by the control.
    s.resetConsoleInput();
    s.input = ConsoleState::Banner;
    s.telnetCount = 0;

    lab.networkDescription = defaultNetworkDescription();
    // The default lab's diagram and image records are drawn at build time beside the lab files.
    const std::filesystem::path labFolder = std::filesystem::path(appFolder) / "userconf_files";
    lab.picturePath = (labFolder / "default-lab.jpg").string();
    lab.imageRecordFile = (labFolder / "default-lab.img").string();

    if (const auto& after = engineOf(lab).hooks.afterInitialize) after(lab);
}

void resetDefaultLab(SessionState& s, Lab& lab)
{
    auto& db = lab.db();

    lab.vtpRevision = 0;

    for (const char* t : {"device", "vlan_info", "mac_addr", "port_security"}) deleteAll(db, t);
    deleteAll(db, lab.frameMapTable);
    for (const char* t : {"int_device", "int_det", "eth_iplist", "sw_riplist", "IPV_Info", "dhcp_info_tbl",
                          "IPV6_OSPF_Info", "IPV6_rip_info", "IPV6_riprouter_info", "IPV6_eigrp_info", "stp_info",
                          "stp_portinfo", "switch_macaddr"})
        deleteAll(db, t);
    for (const char* t : detail::kConfiguredTables) deleteAll(db, t);

    db.execute("INSERT INTO device ([index], Dev_cat, Device_Name) "
               "SELECT [index], Dev_cat, Device_Name FROM device_def ORDER BY rowid");
    // A loaded lab's hit boxes give way to the default lab's.
    deleteAll(db, "devicenames");
    db.execute("INSERT INTO devicenames (dev_num, dev_name, xpos, ypos) "
               "SELECT dev_num, dev_name, xpos, ypos FROM devicenames_def ORDER BY rowid");

    // Every device's working column (even position) takes its start column (odd position before it).
    {
        auto cols = db.columnNames(lab.variablesTable);
        std::string sets;
        for (std::size_t i = 1; i + 1 < cols.size(); i += 2) {
            if (!sets.empty()) sets += ", ";
            sets += q(cols[i + 1]) + " = " + q(cols[i]);
        }
        if (!sets.empty()) db.execute("UPDATE " + q(lab.variablesTable) + " SET " + sets);
    }
    clearMarkers(lab);   // the steps below read the variables

    const std::string route = q(lab.routerInterfaceTable);
    const std::string ospf = q(lab.ospfInterfaceTable);
    const std::string eigrp = q(lab.eigrpInterfaceTable);

    db.execute("UPDATE " + route + " SET nw_protocol = 'd', ip = NULL, mask = NULL, next_hopip = NULL, "
               "next_hopmask = NULL, nwnum = NULL, metric = 0, int_status = 0, in_acl_num = -1, "
               "out_acl_num = -1, nat_outside_int = 0, mac_addr = NULL");
    db.execute("UPDATE " + route + " SET int_status = 1 WHERE ref = 4");
    db.execute("DELETE FROM " + route + " WHERE int_name LIKE 'loopback%'");
    db.execute("DELETE FROM " + route + " WHERE [index] = 0");

    db.execute("UPDATE " + ospf + " SET nw_protocol = 'd', ip = NULL, mask = NULL, next_hopip = NULL, "
               "next_hopmask = NULL, nwnum = NULL, metric = 0, int_status = 0, int_area_num = -1, "
               "nxt_int_area_num = -1, in_acl_num = -1, out_acl_num = -1, nat_outside_int = 0");
    db.execute("UPDATE " + ospf + " SET int_status = 1 WHERE ref = 4");
    db.execute("DELETE FROM " + ospf + " WHERE int_name LIKE 'loopback%'");
    db.execute("UPDATE " + q(lab.ospfDeviceTable) + " SET device_id = NULL");
    db.execute("DELETE FROM " + ospf + " WHERE [index] = 0");

    db.execute("UPDATE " + eigrp + " SET nw_protocol = 'd', ip = NULL, mask = NULL, next_hopip = NULL, "
               "next_hopmask = NULL, nwnum = NULL, metric = 0, int_status = 0, in_acl_num = -1, "
               "out_acl_num = -1, nat_outside_int = 0");
    db.execute("UPDATE " + eigrp + " SET int_status = 1 WHERE ref = 4");
    db.execute("DELETE FROM " + eigrp + " WHERE int_name LIKE 'loopback%'");


    deleteAll(db, lab.natInOutTable);
    db.execute("DELETE FROM " + eigrp + " WHERE [index] = 0");

    // Every device of the lab has its spanning-tree row; the switches have their bridge addresses.
    fillStpInfo(lab);
    db.execute("INSERT INTO switch_macaddr (dev_name, mac_addr) SELECT dev_name, mac_addr FROM switch_macaddr_def "
               "ORDER BY rowid");

    db.execute("INSERT INTO int_device ([index], dev_name) "
               "SELECT [index], dev_name FROM int_device_def ORDER BY rowid");
    db.execute("INSERT INTO int_det ([index], int_name, ref) "
               "SELECT [index], int_name, ref FROM int_det_def ORDER BY rowid");

    // The first device of the variables table becomes current.
    {
        const auto devices = deviceColumns(lab);
        const VariableCell hostName = devices.empty() ? VariableCell{} : variableCell(lab, "HostName", devices.front());
        if (!hostName.rowExists())
            throw DbError(SQLITE_ERROR, "The variables table " + lab.variablesTable + " has no HostName row");
        s.deviceName = devices.front();
        s.hostName = hostName.shown();
        s.originHostName = s.hostName;
        s.originDeviceName = s.deviceName;
        readKindAndModel(s, lab);
    }

    if (const auto& build = engineOf(lab).hooks.buildSwRiplist) build(lab);

    const std::string join = "SELECT i.int_name, i.next_hop_devname, i.next_hop_intname, d.dev_no FROM "
                             + q(lab.routerDeviceTable) + " d JOIN " + q(lab.routerInterfaceTable)
                             + " i ON i.ref = d.dev_no ORDER BY d.rowid, i.rowid";
    db.execute("INSERT INTO IPV_Info (int_name, next_hop_dev, next_hop_intname, ref) " + join);
    db.execute("INSERT INTO dhcp_info_tbl (int_name, next_hop_dev, next_hop_intname, ref) " + join);

    // The BGP tables start again from the router tables as reset, the
    // station's interface up as in the others; no EIGRP process is left.
    deleteAll(db, lab.bgpDeviceTable);
    deleteAll(db, lab.bgpInterfaceTable);
    deleteAll(db, "eigrp_asnum");
    completeProtocolTables(lab);
    db.execute("UPDATE " + q(lab.bgpInterfaceTable) + " SET int_status = 1 WHERE ref = 4");
    // The start rows' markers for "no value" become NULL in the working tables.
    clearMarkers(lab);
    // What the lab holds now is each device's own configuration.
    recordLabConfigurations(lab);
}

void completeProtocolTables(Lab& lab)
{
    auto& db = lab.db();
    const std::string routers = q(lab.routerDeviceTable), interfaces = q(lab.routerInterfaceTable);
    for (const std::string* devices : {&lab.ospfDeviceTable, &lab.eigrpDeviceTable, &lab.bgpDeviceTable})
        db.execute("INSERT INTO " + q(*devices) + " (dev_no, dev_name) SELECT r.dev_no, r.dev_name FROM " + routers
                   + " r WHERE NOT EXISTS (SELECT 1 FROM " + q(*devices) + " d WHERE d.dev_no = r.dev_no)"
                   + " ORDER BY r.rowid");
    // The columns every interface table shares with the router's; the
    // protocol's own start as a typed lab's do (no protocol, no area).
    const std::string shared = "int_name, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, ref";
    for (const std::string* table : {&lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        db.execute("INSERT INTO " + q(*table) + " ([index], ip, mask, int_status, in_acl_num, out_acl_num,"
                   " nat_inside_int, nat_outside_int, l2_isdn, l2_frame, " + shared + ") SELECT i.[index], i.ip, i.mask,"
                   " i.int_status, i.in_acl_num, i.out_acl_num, i.nat_inside_int, i.nat_outside_int, i.l2_isdn,"
                   " i.l2_frame, i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip, i.next_hopmask,"
                   " i.ref FROM " + interfaces + " i JOIN " + routers + " d ON i.ref = d.dev_no WHERE NOT EXISTS"
                   " (SELECT 1 FROM " + q(*table) + " o WHERE o.ref = i.ref AND o.int_name = i.int_name)"
                   " ORDER BY d.rowid, i.rowid");
    db.execute("INSERT INTO " + q(lab.bgpInterfaceTable) + " (ip_add, mask_add, " + shared + ") SELECT i.ip, i.mask,"
               " i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip, i.next_hopmask, i.ref FROM "
               + interfaces + " i JOIN " + routers + " d ON i.ref = d.dev_no WHERE NOT EXISTS (SELECT 1 FROM "
               + q(lab.bgpInterfaceTable) + " b WHERE b.ref = i.ref AND b.int_name = i.int_name)"
               " ORDER BY d.rowid, i.rowid");
}

} // namespace kestrun
