/*
 * Holds the process's one shared state object, swaps console sessions in and out of it, and names
 * the set of tables in force. The table setters fill the names that deviceColumns and
 * routerVariable then read, so one of them has to run before either. Both readers reach the
 * database through db(), which throws while no connection is open.
 */
#include "ModRoutSim.h"
#include "EngineHooks.h"
#include "ControlInstance.h"

#include <sqlite3.h>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;

ModRoutSim& sim()
{
    static ModRoutSim state;
    return state;
}

namespace {
// The instance whose session stands in the shared state.
ControlInstance* activeInstance = nullptr;
} // namespace

void activateSession(ControlInstance& instance)
{
    if (activeInstance == &instance) return;
    // Bound as the base type, so the assignments below copy the session part alone; the
    // connection, table names and lab stay shared.
    SessionState& inForce = sim();
    // Saving comes before loading: going from console A to B first keeps A's values in A, then
    // overwrites the shared state with B's.
    if (activeInstance) activeInstance->session = inForce;
    // On a first activation nothing is loaded, so the session starts from the values already
    // standing in the shared state.
    if (instance.sessionStarted) inForce = instance.session;
    instance.sessionStarted = true;
    activeInstance = &instance;
}

void releaseSession(ControlInstance& instance)
{
    // Drops the pointer without saving, so the next activateSession does not write into an
    // instance that has been released.
    if (activeInstance == &instance) activeInstance = nullptr;
}

EngineHooks& engineHooks()
{
    static EngineHooks hooks;
    return hooks;
}

Database& ModRoutSim::db() const
{
    if (!gadoConnection)
        throw DbError(SQLITE_MISUSE, "The simulator database is not open: InitializeControl has not succeeded");
    return *gadoConnection;
}

void UserControlSim_SetDefTables()
{
    auto& s = sim();
    s.gstrVarTbl = "routervariables_def";
    s.gstrRoutDevTbl = "rout_dev_def";
    s.gstrRouteIpTbl = "route_ip_def";
    s.gstrOspfDevTbl = "ospf_dev_def";
    s.gstrOspfIpTbl = "ospf_ip_def";
    s.gstrEigrpDevTbl = "eigrp_dev_def";
    s.gstrEigrpIpTbl = "eigrp_ip_def";
    s.gstrBgpDevTbl = "bgp_dev_def";
    s.gstrBgpIpTbl = "bgp_ip_def";
    s.gstrNatDevTbl = "nat_dev_def";
    s.gstrNatInoutTbl = "nat_inout_def";
    s.gstrFrameDeviceTbl = "frame_device_def";
    s.gstrFrameIpTbl = "frame_ip_def";
    s.gstrFrameMapTbl = "frame_map_def";
}

void UserControlSim_SetLabTables()
{
    auto& s = sim();
    // labSetInForce compares with this very name, so changing it here alone would make
    // deviceColumns read the lab's table with the default table's layout.
    s.gstrVarTbl = "routervariables";
    s.gstrRoutDevTbl = "rout_dev";
    s.gstrRouteIpTbl = "route_ip";
    s.gstrOspfDevTbl = "ospf_dev";
    s.gstrOspfIpTbl = "ospf_ip";
    s.gstrEigrpDevTbl = "eigrp_dev";
    s.gstrEigrpIpTbl = "eigrp_ip";
    s.gstrBgpDevTbl = "bgp_dev";
    s.gstrBgpIpTbl = "bgp_ip";
    s.gstrNatDevTbl = "nat_dev";
    s.gstrNatInoutTbl = "nat_inout";
    s.gstrFrameDeviceTbl = "frame_device";
    s.gstrFrameIpTbl = "frame_ip";
    s.gstrFrameMapTbl = "frame_map";
}

std::vector<std::string> deviceColumns()
{
    auto& s = sim();
    std::vector<std::string> all = s.db().columnNames(s.gstrVarTbl);
    std::vector<std::string> devices;
    if (s.labSetInForce()) {
        for (std::size_t i = 1; i < all.size(); ++i) devices.push_back(all[i]);
    } else {
        // With columns 0 to 6 this takes 2, 4 and 6, where the branch above would take 1 to 6.
        for (std::size_t i = 2; i < all.size(); i += 2) devices.push_back(all[i]);
    }
    return devices;
}

std::string routerVariable(const std::string& configVariable, const std::string& devName)
{
    auto& s = sim();
    auto& db = s.db();
    // A column name cannot be a bound parameter and goes into the SQL text, so it is checked here
    // and quoted below.
    if (!platform::db::isSafeIdentifier(devName)) return {};
    bool found = false;
    for (const auto& c : db.columnNames(s.gstrVarTbl))
        if (sqlite3_stricmp(c.c_str(), devName.c_str()) == 0) { found = true; break; }
    if (!found) return {};
    return db.scalar("SELECT " + platform::db::quoteIdentifier(devName) + " FROM "
                         + platform::db::quoteIdentifier(s.gstrVarTbl)
                         + " WHERE Config_Variable = ?",
                     {configVariable})
        .toString();
}

} // namespace kestrun
