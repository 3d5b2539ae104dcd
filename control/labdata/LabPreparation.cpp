// Preparing the lab tables for a load, and the rows derived after it.
#include "LabData.h"

#include "EngineHooks.h"
#include "ModRoutSim.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace kestrun {

using platform::db::quoteIdentifier;

namespace {

std::string q(const std::string& name) { return quoteIdentifier(name); }

// The kind of a device (1 router, 2 switch, 3 work station) by its name; none when unknown.
std::optional<int> deviceKind(const std::string& name)
{
    auto v = sim().db().scalar("SELECT [index] FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {name});
    if (v.isNull()) return std::nullopt;
    return static_cast<int>(v.toInt());
}

// Four numbers 0..255 separated by dots.
std::optional<std::array<int, 4>> parseDotted(const std::string& s)
{
    std::array<int, 4> parts{};
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t start = pos;
        int value = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 3)
            value = value * 10 + (s[pos++] - '0');
        if (pos == start || value > 255) return std::nullopt;
        parts[static_cast<std::size_t>(i)] = value;
        if (i < 3) {
            if (pos >= s.size() || s[pos] != '.') return std::nullopt;
            ++pos;
        }
    }
    if (pos != s.size()) return std::nullopt;
    return parts;
}

} // namespace

void UserControlSim_ClearLabTables()
{
    auto& db = sim().db();
    for (const char* t : {"device", "vlan_info", "mac_addr", "port_security", "int_device", "int_det",
                          "eth_iplist", "sw_riplist"})
        db.execute(std::string("DELETE FROM ") + t);
}

void UserControlSim_CreateVarTable()
{
    auto& s = sim();
    auto& db = s.db();
    db.execute("DROP TABLE " + q(s.gstrVarTbl));
    db.execute("CREATE TABLE " + q(s.gstrVarTbl) + " (Config_Variable TEXT COLLATE NOCASE)");
    db.execute("INSERT INTO " + q(s.gstrVarTbl)
               + " (Config_Variable) SELECT Config_Variable FROM config_template ORDER BY rowid");
}

void delcolumn()
{
    auto& s = sim();
    auto& db = s.db();
    if (s.labSetInForce()) {
        auto cols = db.columnNames(s.gstrVarTbl);
        for (std::size_t i = 1; i < cols.size(); ++i)
            db.execute("ALTER TABLE " + q(s.gstrVarTbl) + " DROP COLUMN " + q(cols[i]));
        for (const std::string* t : {&s.gstrRoutDevTbl, &s.gstrRouteIpTbl, &s.gstrOspfDevTbl, &s.gstrOspfIpTbl,
                                     &s.gstrEigrpDevTbl, &s.gstrEigrpIpTbl, &s.gstrFrameDeviceTbl, &s.gstrFrameIpTbl,
                                     &s.gstrFrameMapTbl, &s.gstrBgpDevTbl, &s.gstrBgpIpTbl})
            db.execute("DELETE FROM " + q(*t));
        db.execute("DELETE FROM eigrp_asnum");
        db.execute("DELETE FROM " + q(s.gstrNatDevTbl));
        db.execute("DELETE FROM " + q(s.gstrNatInoutTbl));
    }
    for (const char* t : {"access_list", "Ext_Aclist", "Namd_Aclist", "Namd_Aclist_Det", "staticroutedet", "ARP",
                          "nat_pool", "rout_map_tbl", "bgp_negtbl", "redist_tbl"})
        db.execute(std::string("DELETE FROM ") + t);
}

// The router id of every OSPF router: the numerically highest IPv4 address
// among its OSPF interface rows (down and loopback interfaces included); the
// first address read wins a tie. A router whose rows hold no address keeps the
// first row's value, and one without rows gets 'UA'.
void device_id_populate()
{
    auto& s = sim();
    auto& db = s.db();
    auto routers = db.query("SELECT dev_no FROM ospf_dev ORDER BY rowid");
    for (const auto& r : routers.rows()) {
        const auto devNo = r[0];
        std::string candidate = "UA";
        std::optional<std::array<int, 4>> best;
        auto ips = db.query("SELECT ip FROM ospf_ip WHERE ref = ? ORDER BY rowid", {devNo});
        bool first = true;
        for (const auto& row : ips.rows()) {
            std::string ip = row[0].toString();
            auto parsed = parseDotted(ip);
            if (first) {
                candidate = ip;
                best = parsed;
                first = false;
            } else if (parsed && (!best || *parsed > *best)) {
                candidate = ip;
                best = parsed;
            }
        }
        db.execute("UPDATE " + q(s.gstrOspfDevTbl) + " SET device_id = ? WHERE dev_no = ?", {candidate, devNo});
    }
}

void UserControlSim_SelectFirstDevice()
{
    auto& s = sim();
    auto& db = s.db();
    auto rs = db.query("SELECT * FROM " + q(s.gstrVarTbl) + " WHERE Config_Variable = 'hostname'");
    if (rs.eof()) throw LabError("The lab has no hostname variable");
    if (rs.fieldCount() < 2) throw LabError("The lab has no device");
    s.gstrHostName = rs.text(1);
    s.gstrDevName = rs.fieldName(1);
    auto dev = db.query("SELECT [index], Dev_cat FROM device WHERE Device_Name = ?", {s.gstrDevName});
    if (!dev.eof()) {
        s.gintDevType = static_cast<int>(dev.integer(0));
        s.gstrDevCat = dev.text(1);
    }
    s.mode = s.gintDevType == 3 ? Mode::WorkStation : Mode::User;
    s.gstrStartPrompt = s.gstrHostName + promptOf(s.mode);
}

void ModRoutSim_StationInterfacesUp()
{
    auto& s = sim();
    auto& db = s.db();
    auto devs = db.query("SELECT dev_no, dev_name FROM " + q(s.gstrRoutDevTbl) + " ORDER BY rowid");
    for (const auto& row : devs.rows()) {
        auto kind = deviceKind(row[1].toString());
        if (!kind || *kind != 3) continue;
        for (const std::string* t : {&s.gstrRouteIpTbl, &s.gstrOspfIpTbl, &s.gstrEigrpIpTbl})
            db.execute("UPDATE " + q(*t) + " SET int_status = 1 WHERE ref = ?", {row[0]});
        db.execute("UPDATE int_det SET shutdown = 'up' WHERE ref = ?", {row[0]});
    }
}

void ModRoutSim_DeleteNonRouterInts()
{
    auto& s = sim();
    auto& db = s.db();
    auto owners = db.query("SELECT [index], dev_name FROM int_device ORDER BY rowid");
    for (const auto& row : owners.rows()) {
        auto kind = deviceKind(row[1].toString());
        if (!kind || (*kind != 2 && *kind != 3)) continue;
        const auto n = row[0];
        db.execute("DELETE FROM int_device WHERE [index] = ?", {n});
        db.execute("DELETE FROM int_det WHERE ref = ?", {n});
        db.execute("DELETE FROM " + q(s.gstrFrameDeviceTbl) + " WHERE dev_no = ?", {n});
        db.execute("DELETE FROM " + q(s.gstrFrameIpTbl) + " WHERE ref = ?", {n});
    }
}

void ModRoutSim_RebuildLabEthIplist()
{
    auto& s = sim();
    auto& hooks = engineHooks();
    auto rs = s.db().query("SELECT d.dev_name, i.ip, i.mask, i.int_name FROM " + q(s.gstrRoutDevTbl) + " d JOIN "
                           + q(s.gstrRouteIpTbl) + " i ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
    for (const auto& row : rs.rows()) {
        auto kind = deviceKind(row[0].toString());
        if (!kind || *kind != 1) continue;
        std::string name = row[3].toString();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("ethernet") == std::string::npos) continue;
        if (hooks.buildEthIplist) hooks.buildEthIplist(row[1].toString(), row[2].toString());
    }
}

} // namespace kestrun
