#include "Lab.h"

#include <sqlite3.h>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;

Database& Lab::db() const
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, "The simulator database is not open: InitializeControl has not succeeded");
    return *connection;
}

void setDefTables(Lab& lab)
{
    lab.variablesTable = "routervariables_def";
    lab.routerDeviceTable = "rout_dev_def";
    lab.routerInterfaceTable = "route_ip_def";
    lab.ospfDeviceTable = "ospf_dev_def";
    lab.ospfInterfaceTable = "ospf_ip_def";
    lab.eigrpDeviceTable = "eigrp_dev_def";
    lab.eigrpInterfaceTable = "eigrp_ip_def";
    lab.bgpDeviceTable = "bgp_dev_def";
    lab.bgpInterfaceTable = "bgp_ip_def";
    lab.natDeviceTable = "nat_dev_def";
    lab.natInOutTable = "nat_inout_def";
    lab.frameDeviceTable = "frame_device_def";
    lab.frameInterfaceTable = "frame_ip_def";
    lab.frameMapTable = "frame_map_def";
}

void setLabTables(Lab& lab)
{
    lab.variablesTable = "routervariables";
    lab.routerDeviceTable = "rout_dev";
    lab.routerInterfaceTable = "route_ip";
    lab.ospfDeviceTable = "ospf_dev";
    lab.ospfInterfaceTable = "ospf_ip";
    lab.eigrpDeviceTable = "eigrp_dev";
    lab.eigrpInterfaceTable = "eigrp_ip";
    lab.bgpDeviceTable = "bgp_dev";
    lab.bgpInterfaceTable = "bgp_ip";
    lab.natDeviceTable = "nat_dev";
    lab.natInOutTable = "nat_inout";
    lab.frameDeviceTable = "frame_device";
    lab.frameInterfaceTable = "frame_ip";
    lab.frameMapTable = "frame_map";
}

std::vector<std::string> deviceColumns(const Lab& lab)
{
    std::vector<std::string> all = lab.db().columnNames(lab.variablesTable);
    std::vector<std::string> devices;
    if (lab.labSetInForce()) {
        for (std::size_t i = 1; i < all.size(); ++i) devices.push_back(all[i]);
    } else {
        for (std::size_t i = 2; i < all.size(); i += 2) devices.push_back(all[i]);
    }
    return devices;
}

std::string routerVariable(const Lab& lab, const std::string& configVariable, const std::string& deviceName)
{
    auto& db = lab.db();
    if (!platform::db::isSafeIdentifier(deviceName)) return {};
    bool found = false;
    for (const auto& c : db.columnNames(lab.variablesTable))
        if (sqlite3_stricmp(c.c_str(), deviceName.c_str()) == 0) { found = true; break; }
    if (!found) return {};
    return db.scalar("SELECT " + platform::db::quoteIdentifier(deviceName) + " FROM "
                         + platform::db::quoteIdentifier(lab.variablesTable)
                         + " WHERE Config_Variable = ?",
                     {configVariable})
        .toString();
}

} // namespace kestrun
