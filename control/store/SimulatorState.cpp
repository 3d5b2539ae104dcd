#include "SimulatorState.h"
#include "EngineHooks.h"
#include "ControlInstance.h"

#include <sqlite3.h>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;

SimulatorState& sim()
{
    static SimulatorState state;
    return state;
}

namespace {
// The instance whose session stands in the shared state.
ControlInstance* activeInstance = nullptr;
} // namespace

void activateSession(ControlInstance& instance)
{
    if (activeInstance == &instance) return;
    SessionState& inForce = sim();
    if (activeInstance) activeInstance->session = inForce;
    if (instance.sessionStarted) inForce = instance.session;
    instance.sessionStarted = true;
    activeInstance = &instance;
}

void releaseSession(ControlInstance& instance)
{
    if (activeInstance == &instance) activeInstance = nullptr;
}

EngineHooks& engineHooks()
{
    static EngineHooks hooks;
    return hooks;
}

Database& Lab::db() const
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, "The simulator database is not open: InitializeControl has not succeeded");
    return *connection;
}

void setDefTables()
{
    auto& s = sim();
    s.variablesTable = "routervariables_def";
    s.routerDeviceTable = "rout_dev_def";
    s.routerInterfaceTable = "route_ip_def";
    s.ospfDeviceTable = "ospf_dev_def";
    s.ospfInterfaceTable = "ospf_ip_def";
    s.eigrpDeviceTable = "eigrp_dev_def";
    s.eigrpInterfaceTable = "eigrp_ip_def";
    s.bgpDeviceTable = "bgp_dev_def";
    s.bgpInterfaceTable = "bgp_ip_def";
    s.natDeviceTable = "nat_dev_def";
    s.natInOutTable = "nat_inout_def";
    s.frameDeviceTable = "frame_device_def";
    s.frameInterfaceTable = "frame_ip_def";
    s.frameMapTable = "frame_map_def";
}

void setLabTables()
{
    auto& s = sim();
    s.variablesTable = "routervariables";
    s.routerDeviceTable = "rout_dev";
    s.routerInterfaceTable = "route_ip";
    s.ospfDeviceTable = "ospf_dev";
    s.ospfInterfaceTable = "ospf_ip";
    s.eigrpDeviceTable = "eigrp_dev";
    s.eigrpInterfaceTable = "eigrp_ip";
    s.bgpDeviceTable = "bgp_dev";
    s.bgpInterfaceTable = "bgp_ip";
    s.natDeviceTable = "nat_dev";
    s.natInOutTable = "nat_inout";
    s.frameDeviceTable = "frame_device";
    s.frameInterfaceTable = "frame_ip";
    s.frameMapTable = "frame_map";
}

std::vector<std::string> deviceColumns()
{
    auto& s = sim();
    std::vector<std::string> all = s.db().columnNames(s.variablesTable);
    std::vector<std::string> devices;
    if (s.labSetInForce()) {
        for (std::size_t i = 1; i < all.size(); ++i) devices.push_back(all[i]);
    } else {
        for (std::size_t i = 2; i < all.size(); i += 2) devices.push_back(all[i]);
    }
    return devices;
}

std::string routerVariable(const std::string& configVariable, const std::string& devName)
{
    auto& s = sim();
    auto& db = s.db();
    if (!platform::db::isSafeIdentifier(devName)) return {};
    bool found = false;
    for (const auto& c : db.columnNames(s.variablesTable))
        if (sqlite3_stricmp(c.c_str(), devName.c_str()) == 0) { found = true; break; }
    if (!found) return {};
    return db.scalar("SELECT " + platform::db::quoteIdentifier(devName) + " FROM "
                         + platform::db::quoteIdentifier(s.variablesTable)
                         + " WHERE Config_Variable = ?",
                     {configVariable})
        .toString();
}

} // namespace kestrun
