#include "LabDatabase.h"
#include "SwitchPorts.h"

#include "DeviceVariables.h"
#include "Devices.h"
#include "Interfaces.h"
#include "WholeNumber.h"

#include "text/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrun {

namespace {

constexpr const char* kPortPrefix = "FastEthernet0/";

} // namespace

std::vector<std::vector<SwitchPortRow>> switchPortsOf(const Lab& lab, const std::vector<std::string>& devices)
{
    std::vector<std::vector<SwitchPortRow>> ports(devices.size());
    // The devices' columns, each selected once; a device without one has no ports.
    std::vector<std::string> columns;
    std::vector<std::optional<std::size_t>> columnOf;
    for (const std::string& device : devices) {
        const auto column = variableColumn(lab, device);
        if (!column) {
            columnOf.emplace_back();
            continue;
        }
        const auto known = std::find(columns.begin(), columns.end(), *column);
        columnOf.emplace_back(static_cast<std::size_t>(known - columns.begin()));
        if (known == columns.end()) columns.push_back(*column);
    }
    if (columns.empty()) return ports;
    // The cells of the two port variables read here, the first row of each
    // variable counting, by lower-case variable name. A port has a dozen
    // variables besides (speed, duplex, security...): only these two are
    // read, for all the devices in one pass over the table.
    std::string sql = "SELECT Config_Variable";
    for (const std::string& column : columns) sql += ", " + platform::db::quoteIdentifier(column);
    const auto rows = database(lab).query(sql + " FROM " + platform::db::quoteIdentifier(lab.variablesTable)
                                         + " WHERE Config_Variable LIKE ?1 ESCAPE '\\' OR Config_Variable LIKE ?2 ESCAPE '\\'"
                                           " ORDER BY rowid",
                                     {std::string(kPortPrefix) + "%\\_vlan", std::string(kPortPrefix) + "%\\_trunk\\_opmode"});
    std::map<std::string, const std::vector<platform::db::Value>*> firstRows;
    for (const auto& row : rows.rows()) firstRows.emplace(platform::text::lower(row[0].toString()), &row);
    for (std::size_t d = 0; d < devices.size(); ++d) {
        if (!columnOf[d]) continue;
        const std::size_t at = *columnOf[d] + 1;
        const auto cell = [&](const std::string& port, const char* suffix) {
            const auto it = firstRows.find(platform::text::lower(port + suffix));
            if (it == firstRows.end()) return VariableCell{};
            const platform::db::Value& value = (*it->second)[at];
            return storedCell(value.isNull() ? std::nullopt : std::optional<std::string>(value.toString()));
        };
        const PortsDown down = devicePortsDown(lab, devices[d]);
        const std::string deviceKey = platform::text::lower(devices[d]);
        for (int n = 1;; ++n) {
            SwitchPortRow port{n, kPortPrefix + std::to_string(n)};
            const VariableCell vlan = cell(port.name, "_vlan");
            if (!vlan.value) break;
            port.accessVlan = wholeNumber(vlan.value);
            port.trunk = cell(port.name, "_trunk_opmode").value == "trunk";
            port.up = down.count({deviceKey, platform::text::lower(port.name)}) == 0;
            ports[d].push_back(std::move(port));
        }
    }
    return ports;
}

std::vector<SwitchPortRow> switchPorts(const Lab& lab, const std::string& device)
{
    return std::move(switchPortsOf(lab, {device}).front());
}

namespace {

// The ports whose own line state is "down".
PortsDown storedPortsDown(const Lab& lab)
{
    PortsDown down;
    std::vector<std::string> devices;
    for (auto& column : database(lab).columnNames(lab.variablesTable))
        if (!platform::text::iequals(column, "Config_Variable")) devices.push_back(std::move(column));
    std::string sql = "SELECT Config_Variable";
    for (const auto& device : devices) sql += ", " + platform::db::quoteIdentifier(device);
    const auto rows = database(lab).query(sql + " FROM " + platform::db::quoteIdentifier(lab.variablesTable)
                                     + " WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\' ORDER BY rowid");
    std::set<std::string> seen;
    for (const auto& row : rows.rows()) {
        const std::string variable = platform::text::lower(row[0].toString());
        if (!seen.insert(variable).second) continue;
        const std::string port = variable.substr(0, variable.size() - 5);
        std::set<std::string> named;
        for (std::size_t c = 0; c < devices.size(); ++c) {
            const std::string device = platform::text::lower(devices[c]);
            if (!named.insert(device).second) continue;
            if (row[c + 1].toString() == "down") down.insert({device, port});
        }
    }
    return down;
}

// A port is down when its own state says so, or when the far end of its
// cable is shut: a router interface that is not up, or a port whose own
// state is "down". The far end's own state counts, not its derived one, so
// a shut port takes its neighbour down and no further.
PortsDown derivePortsDown(const Lab& lab, const std::vector<InterfaceRow>& rows)
{
    const PortsDown stored = storedPortsDown(lab);
    PortsDown down = stored;
    std::set<std::string> routers;
    for (const DeviceRow& device : allDevices(lab))
        if (device.kind == DeviceKind::Router) routers.insert(platform::text::lower(device.name));
    const auto router = [&](const std::string& name) { return routers.count(platform::text::lower(name)) == 1; };
    std::set<std::pair<std::string, std::string>> shutRouterInterfaces;
    for (const InterfaceRow& row : rows)
        if (router(row.device) && !row.up)
            shutRouterInterfaces.insert({platform::text::lower(row.device), platform::text::lower(row.name)});
    for (const InterfaceRow& row : rows) {
        if (!row.farEnd) continue;
        const std::pair<std::string, std::string> far{platform::text::lower(row.farEnd->device),
                                                      platform::text::lower(row.farEnd->interface)};
        if (shutRouterInterfaces.count(far) || stored.count(far))
            if (!router(row.device))
                down.insert({platform::text::lower(row.device), platform::text::lower(row.name)});
    }
    return down;
}

} // namespace

std::shared_ptr<const PortsDown> portsDown(const Lab& lab)
{
    return lab.derived.get<PortsDown>(
        lab, [](const Lab& l) { return std::make_shared<const PortsDown>(derivePortsDown(l, allInterfaces(l))); });
}

std::shared_ptr<const PortsDown> portsDown(const Lab& lab, const std::vector<InterfaceRow>& rows)
{
    return lab.derived.get<PortsDown>(
        lab, [&rows](const Lab& l) { return std::make_shared<const PortsDown>(derivePortsDown(l, rows)); });
}

namespace {

// Whether the variable "<port>_line" of the device says "down": its first row
// counts, its name compared without letter case.
bool storedDown(const Lab& lab, const std::string& device, const std::string& port)
{
    const auto column = variableColumn(lab, device);
    if (!column) return false;
    const auto value = database(lab).scalar("SELECT " + platform::db::quoteIdentifier(*column) + " FROM "
                                           + platform::db::quoteIdentifier(lab.variablesTable)
                                           + " WHERE lower(Config_Variable) = lower(?) ORDER BY rowid LIMIT 1",
                                       {port + "_line"});
    return !value.isNull() && value.toString() == "down";
}

// Whether the far end of a cable takes the port at this end down: a router
// interface that is not up, or a port or interface whose own state is "down".
bool farEndDown(const Lab& lab, const CableEnd& far)
{
    if (kindOfDevice(lab, far.device) == DeviceKind::Router)
        if (const auto farRow = findInterface(lab, far.device, far.interface); farRow && !farRow->up) return true;
    return storedDown(lab, far.device, far.interface);
}

} // namespace

PortsDown devicePortsDown(const Lab& lab, const std::string& device)
{
    const std::string deviceKey = platform::text::lower(device);
    PortsDown down;
    if (const auto all = lab.derived.kept<PortsDown>(lab)) {
        for (auto it = all->lower_bound({deviceKey, std::string()}); it != all->end() && it->first == deviceKey; ++it)
            down.insert(*it);
        return down;
    }
    // Its own states: the first row of each "<port>_line" variable.
    if (const auto column = variableColumn(lab, device)) {
        const auto rows = database(lab).query("SELECT Config_Variable, " + platform::db::quoteIdentifier(*column) + " FROM "
                                             + platform::db::quoteIdentifier(lab.variablesTable)
                                             + " WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\' ORDER BY rowid");
        std::set<std::string> seen;
        for (const auto& row : rows.rows()) {
            const std::string variable = platform::text::lower(row[0].toString());
            if (seen.insert(variable).second && row[1].toString() == "down")
                down.insert({deviceKey, variable.substr(0, variable.size() - 5)});
        }
    }
    if (kindOfDevice(lab, device) == DeviceKind::Router) return down;
    // A cable whose far end is shut takes the port down.
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (row.farEnd && farEndDown(lab, *row.farEnd)) down.insert({deviceKey, platform::text::lower(row.name)});
    return down;
}

bool portDownAlone(const Lab& lab, const std::string& device, const std::string& port)
{
    if (const auto all = lab.derived.kept<PortsDown>(lab))
        return all->count({platform::text::lower(device), platform::text::lower(port)}) == 1;
    if (storedDown(lab, device, port)) return true;
    if (kindOfDevice(lab, device) == DeviceKind::Router) return false;
    // Any row of the port whose cable's far end is shut takes it down.
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (platform::text::iequals(row.name, port) && row.farEnd && farEndDown(lab, *row.farEnd)) return true;
    return false;
}

bool portDown(const Lab& lab, const std::string& device, const std::string& port)
{
    return portsDown(lab)->count({platform::text::lower(device), platform::text::lower(port)}) == 1;
}

} // namespace kestrun
