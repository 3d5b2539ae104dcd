/*
 * Answers questions about ports from the variables table, where a row is a variable and a device
 * has a column. switchPortsOf maps devices to columns, reads those columns in one query and then
 * looks up port 1, 2, 3 and on in memory; switchPorts is the same read for one device. The
 * line-state functions read the "_line" rows for all columns, one column or one cell. Where a
 * variable has several rows, the one with the lowest rowid counts.
 */
#include "LabDatabase.h"
#include "SwitchPorts.h"

#include "DeviceVariables.h"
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
    // Runs parallel to devices: an index into columns, or none for a device without a column,
    // whose port list then stays empty.
    std::vector<std::optional<std::size_t>> columnOf;
    for (const std::string& device : devices) {
        const auto column = variableColumn(lab, device);
        if (!column) {
            columnOf.emplace_back();
            continue;
        }
        const auto known = std::find(columns.begin(), columns.end(), *column);
        // The index is taken before the push_back, so a new column gets the place it is about to
        // fill. With columns {A, B}, a device in B gets 1 and one in a new C gets 2.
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
    // An underscore is a wildcard in LIKE, hence the escapes. The patterns may match more rows
    // than are needed; the exact lookup by name below ignores the others.
    const auto rows = database(lab).query(sql + " FROM " + platform::db::quoteIdentifier(lab.variablesTable)
                                         + " WHERE Config_Variable LIKE ?1 ESCAPE '\\' OR Config_Variable LIKE ?2 ESCAPE '\\'"
                                           " ORDER BY rowid",
                                     {std::string(kPortPrefix) + "%\\_vlan", std::string(kPortPrefix) + "%\\_trunk\\_opmode"});
    // The pointers lead into the recordset's rows, so rows must outlive this map. emplace leaves
    // an existing key alone, which together with ORDER BY rowid makes the first row count.
    std::map<std::string, const std::vector<platform::db::Value>*> firstRows;
    for (const auto& row : rows.rows()) firstRows.emplace(platform::text::lower(row[0].toString()), &row);
    for (std::size_t d = 0; d < devices.size(); ++d) {
        if (!columnOf[d]) continue;
        // Cell 0 of a row is the variable's name, so column index 0 is found in cell 1.
        const std::size_t at = *columnOf[d] + 1;
        const auto cell = [&](const std::string& port, const char* suffix) {
            const auto it = firstRows.find(platform::text::lower(port + suffix));
            if (it == firstRows.end()) return VariableCell{};
            const platform::db::Value& value = (*it->second)[at];
            return storedCell(value.isNull() ? std::nullopt : std::optional<std::string>(value.toString()));
        };
        // Ports are found by counting up, not by kSwitchPorts: the first number whose "_vlan" cell
        // has no value ends the list. With values for 1, 2 and 4, only 1 and 2 are returned. A
        // value that is no whole number does not end it.
        for (int n = 1;; ++n) {
            SwitchPortRow port{n, kPortPrefix + std::to_string(n)};
            const VariableCell vlan = cell(port.name, "_vlan");
            if (!vlan.value) break;
            port.accessVlan = wholeNumber(vlan.value);
            port.trunk = cell(port.name, "_trunk_opmode").value == "trunk";
            ports[d].push_back(std::move(port));
        }
    }
    return ports;
}

std::vector<SwitchPortRow> switchPorts(const Lab& lab, const std::string& device)
{
    // One device in gives exactly one list out, even when it is empty, so front() is valid.
    return std::move(switchPortsOf(lab, {device}).front());
}

std::set<std::pair<std::string, std::string>> portLinesDown(const Lab& lab)
{
    std::set<std::pair<std::string, std::string>> down;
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
        // The variable is marked before its cells are looked at, so a later duplicate row is
        // ignored even if the first one does not say "down".
        if (!seen.insert(variable).second) continue;
        // Cuts off the five characters of "_line": "fastethernet0/3_line" becomes
        // "fastethernet0/3". The LIKE pattern ensures that they are there, so the subtraction
        // cannot wrap.
        const std::string port = variable.substr(0, variable.size() - 5);
        std::set<std::string> named;
        for (std::size_t c = 0; c < devices.size(); ++c) {
            const std::string device = platform::text::lower(devices[c]);
            // Column names that differ only in letter case are one device here, and the leftmost
            // decides whatever it says.
            if (!named.insert(device).second) continue;
            if (row[c + 1].toString() == "down") down.insert({device, port});
        }
    }
    return down;
}

std::set<std::pair<std::string, std::string>> portLinesDownOf(const Lab& lab, const std::string& device)
{
    std::set<std::pair<std::string, std::string>> down;
    const auto column = variableColumn(lab, device);
    if (!column) return down;
    const std::string deviceKey = platform::text::lower(device);
    const auto rows = database(lab).query("SELECT Config_Variable, " + platform::db::quoteIdentifier(*column) + " FROM "
                                         + platform::db::quoteIdentifier(lab.variablesTable)
                                         + " WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\' ORDER BY rowid");
    std::set<std::string> seen;
    for (const auto& row : rows.rows()) {
        const std::string variable = platform::text::lower(row[0].toString());
        // The insert has to stand left of the &&: swapped, a first row that is not "down" would go
        // unrecorded and a later duplicate could report the port.
        if (seen.insert(variable).second && row[1].toString() == "down")
            down.insert({deviceKey, variable.substr(0, variable.size() - 5)});
    }
    return down;
}

bool portLineDown(const Lab& lab, const std::string& device, const std::string& port)
{
    const auto column = variableColumn(lab, device);
    if (!column) return false;
    const auto value = database(lab).scalar("SELECT " + platform::db::quoteIdentifier(*column) + " FROM "
                                           + platform::db::quoteIdentifier(lab.variablesTable)
                                           + " WHERE lower(Config_Variable) = lower(?) ORDER BY rowid LIMIT 1",
                                       {port + "_line"});
    return !value.isNull() && value.toString() == "down";
}

} // namespace kestrun
