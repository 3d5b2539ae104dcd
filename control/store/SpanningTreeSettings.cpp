/*
 * Turns rows of the spanning-tree tables into typed values and writes single settings back.
 * Lookups by device name take the row with the lowest rowid when several match, while updates and
 * deletes go by device number and touch every matching row. The set functions only update, so the
 * row has to exist first, through insertBridgeSettingsRow or ensurePortSettingsRow; otherwise the
 * setting is lost without a row to hold it.
 */
#include "LabDatabase.h"
#include "SpanningTreeSettings.h"

namespace kestrun {

namespace {

// The column a setting is kept in; the names are this file's own, never typed.
const char* columnOf(BridgeSetting setting)
{
    switch (setting) {
    case BridgeSetting::Enabled: return "sp_endis";
    case BridgeSetting::Priority: return "switch_priority";
    case BridgeSetting::Root: return "root_switch";
    case BridgeSetting::PortPriority: return "vlan_portpriority";
    case BridgeSetting::Cost: return "vlan_cost";
    case BridgeSetting::HelloTime: return "hello_time";
    case BridgeSetting::ForwardTime: return "forward_time";
    case BridgeSetting::MaxAge: return "max_age";
    case BridgeSetting::Diameter: return "diameter";
    }
    return "sp_endis";
}

const char* columnOf(PortSetting setting) { return setting == PortSetting::Cost ? "port_cost" : "port_priority"; }

// A timer column: 0 or nothing is not set.
std::optional<long long> timer(const platform::db::Value& v)
{
    // NULL and 0 both come back as none, so a caller cannot tell them apart: a stored 20 gives 20,
    // a stored 0 gives none.
    if (v.isNull() || v.toInt() == 0) return std::nullopt;
    return v.toInt();
}

// bridgeRowOf reads these by position, so the order here, in the prefixed list below and in its
// offsets must change together. The diameter stands before the three timers.
constexpr const char* kBridgeColumns = "devnum, devname, vlan_num, sp_endis, switch_priority, root_switch, vlan_portpriority, "
                                       "vlan_cost, diameter, hello_time, forward_time, max_age";
// The self-join in devicesWithVlanRows has the same column names on both sides, so each needs its
// prefix to be unambiguous.
constexpr const char* kBridgeColumnsOfS = "s.devnum, s.devname, s.vlan_num, s.sp_endis, s.switch_priority, s.root_switch, "
                                          "s.vlan_portpriority, s.vlan_cost, s.diameter, s.hello_time, s.forward_time, s.max_age";

// A row of stp_info read as kBridgeColumns, from column `at` on.
BridgeSettingsRow bridgeRowOf(const std::vector<platform::db::Value>& row, std::size_t at)
{
    // The row must hold twelve values from `at` on. With `at` 3, as in the join, the VLAN number
    // is read from row[5] and the last timer from row[14].
    BridgeSettingsRow r;
    r.deviceNumber = row[at].toInt();
    r.device = row[at + 1].toString();
    r.vlan = row[at + 2].toInt();
    r.enabled = row[at + 3].toBool();
    // Unlike a timer, a stored priority of 0 is kept as a value; only NULL leaves it unset.
    if (!row[at + 4].isNull()) r.priority = row[at + 4].toInt();
    r.root = row[at + 5].toBool();
    r.portPriority = row[at + 6].isNull() ? kStartPortPriority : row[at + 6].toInt();
    r.cost = row[at + 7].toInt();
    r.diameter = row[at + 8].toInt();
    r.helloTime = timer(row[at + 9]);
    r.forwardTime = timer(row[at + 10]);
    r.maxAge = timer(row[at + 11]);
    return r;
}

} // namespace

std::optional<BridgeSettingsRow> bridgeSettingsRow(const Lab& lab, const std::string& device, long long vlan)
{
    const auto rows = database(lab).query(std::string("SELECT ") + kBridgeColumns + " FROM stp_info WHERE devname = ? AND vlan_num = ? "
                                          "ORDER BY rowid LIMIT 1",
                                          {device, vlan});
    if (rows.empty()) return std::nullopt;
    return bridgeRowOf(rows.rows().front(), 0);
}

std::vector<BridgeSettingsRow> bridgeSettingsRowsOf(const Lab& lab, long long vlan)
{
    std::vector<BridgeSettingsRow> out;
    const auto rows = database(lab).query(std::string("SELECT ") + kBridgeColumns + " FROM stp_info WHERE vlan_num = ? ORDER BY rowid",
                                          {vlan});
    for (const auto& row : rows.rows()) out.push_back(bridgeRowOf(row, 0));
    return out;
}

std::vector<DeviceWithVlanRow> devicesWithVlanRows(const Lab& lab, long long vlan)
{
    std::vector<DeviceWithVlanRow> out;
    // The VLAN test belongs to the join condition: in a WHERE clause it would drop the devices
    // without a row of that VLAN. The first sort term is 0 for VLAN 1 rows and 1 for other VLANs,
    // which puts VLAN 1 first. A device with rows of VLANs 1 and 10, asked about VLAN 10, appears
    // twice, each time with its VLAN 10 row.
    const auto rows = database(lab).query(std::string("SELECT d.devnum, d.devname, s.rowid, ") + kBridgeColumnsOfS
                                              + " FROM stp_info d LEFT JOIN stp_info s ON s.devname = d.devname AND s.vlan_num = ? "
                                                "ORDER BY d.vlan_num <> 1, d.rowid, s.rowid",
                                          {vlan});
    for (const auto& row : rows.rows()) {
        DeviceWithVlanRow r{row[0].toInt(), row[1].toString(), std::nullopt};
        // The joined rowid is NULL only when no row matched, so it tells a missing row from one
        // whose settings are NULL.
        if (!row[2].isNull()) r.ofVlan = bridgeRowOf(row, 3);
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<long long> bridgeNumberOf(const Lab& lab, const std::string& device)
{
    auto v = database(lab).scalar("SELECT devnum FROM stp_info WHERE devname = ? ORDER BY rowid LIMIT 1", {device});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::optional<std::string> bridgeMacOf(const Lab& lab, const std::string& device)
{
    const auto row = database(lab).scalar("SELECT mac_addr FROM switch_macaddr WHERE dev_name = ? ORDER BY rowid LIMIT 1", {device});
    if (row.isNull() || row.toString().empty()) return std::nullopt;
    return row.toString();
}

bool hasBridgeSettingsRow(const Lab& lab, long long deviceNumber, long long vlan)
{
    // Selecting the constant 1 makes the answer depend on the row alone, not on a column that may
    // be NULL.
    return !database(lab).scalar("SELECT 1 FROM stp_info WHERE devnum = ? AND vlan_num = ? LIMIT 1", {deviceNumber, vlan}).isNull();
}

void insertBridgeSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, long long vlan)
{
    // Columns not listed here take their database defaults. No existing row is looked for;
    // hasBridgeSettingsRow answers that beforehand.
    database(lab).execute("INSERT INTO stp_info (devnum, devname, vlan_num) VALUES (?, ?, ?)", {deviceNumber, device, vlan});
}

void setBridgeSetting(Lab& lab, long long deviceNumber, long long vlan, BridgeSetting setting, long long value)
{
    // A column name cannot be a bound parameter, so it is joined in from columnOf's fixed strings;
    // the values are bound.
    database(lab).execute(std::string("UPDATE stp_info SET ") + columnOf(setting) + " = ? WHERE devnum = ? AND vlan_num = ?",
                     {value, deviceNumber, vlan});
}

void deleteBridgeSettingsRow(Lab& lab, long long deviceNumber, long long vlan)
{
    database(lab).execute("DELETE FROM stp_info WHERE devnum = ? AND vlan_num = ?", {deviceNumber, vlan});
}

std::optional<long long> portPriorityOf(const Lab& lab, const std::string& device, const std::string& port)
{
    const auto v = database(lab).scalar(
        "SELECT port_priority FROM stp_portinfo WHERE devname = ? AND ports = ? ORDER BY rowid LIMIT 1", {device, port});
    // None covers both a port without a row and a row whose priority is NULL.
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

void ensurePortSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, const std::string& port)
{
    if (!database(lab)
             .scalar("SELECT 1 FROM stp_portinfo WHERE devnum = ? AND devname = ? AND ports = ? LIMIT 1",
                     {deviceNumber, device, port})
             .isNull())
        return;
    database(lab).execute("INSERT INTO stp_portinfo (devnum, devname, ports) VALUES (?, ?, ?)", {deviceNumber, device, port});
}

void setPortSetting(Lab& lab, long long deviceNumber, const std::string& port, PortSetting setting, long long value)
{
    // The row is found by number and port without the device name, so the number must be the one
    // ensurePortSettingsRow was given.
    database(lab).execute(std::string("UPDATE stp_portinfo SET ") + columnOf(setting) + " = ? WHERE devnum = ? AND ports = ?",
                     {value, deviceNumber, port});
}

} // namespace kestrun
