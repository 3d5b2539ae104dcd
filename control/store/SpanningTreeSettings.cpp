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
    if (v.isNull() || v.toInt() == 0) return std::nullopt;
    return v.toInt();
}

} // namespace

std::optional<BridgeSettingsRow> bridgeSettingsRow(const Lab& lab, const std::string& device, long long vlan)
{
    const auto rows = database(lab).query(
        "SELECT devnum, devname, vlan_num, sp_endis, switch_priority, root_switch, vlan_portpriority, vlan_cost, "
        "diameter, hello_time, forward_time, max_age FROM stp_info WHERE devname = ? AND vlan_num = ? ORDER BY rowid LIMIT 1",
        {device, vlan});
    if (rows.empty()) return std::nullopt;
    const auto& row = rows.rows().front();
    BridgeSettingsRow r;
    r.deviceNumber = row[0].toInt();
    r.device = row[1].toString();
    r.vlan = row[2].toInt();
    r.enabled = row[3].toBool();
    if (!row[4].isNull()) r.priority = row[4].toInt();
    r.root = row[5].toBool();
    r.portPriority = row[6].isNull() ? kStartPortPriority : row[6].toInt();
    r.cost = row[7].toInt();
    r.diameter = row[8].toInt();
    r.helloTime = timer(row[9]);
    r.forwardTime = timer(row[10]);
    r.maxAge = timer(row[11]);
    return r;
}

bool hasBridgeSettingsRow(const Lab& lab, long long deviceNumber, long long vlan)
{
    return !database(lab).scalar("SELECT 1 FROM stp_info WHERE devnum = ? AND vlan_num = ? LIMIT 1", {deviceNumber, vlan}).isNull();
}

void insertBridgeSettingsRow(Lab& lab, long long deviceNumber, const std::string& device, long long vlan)
{
    database(lab).execute("INSERT INTO stp_info (devnum, devname, vlan_num) VALUES (?, ?, ?)", {deviceNumber, device, vlan});
}

void setBridgeSetting(Lab& lab, long long deviceNumber, long long vlan, BridgeSetting setting, long long value)
{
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
    database(lab).execute(std::string("UPDATE stp_portinfo SET ") + columnOf(setting) + " = ? WHERE devnum = ? AND ports = ?",
                     {value, deviceNumber, port});
}

} // namespace kestrun
