/*
 * Reads and writes a device's cells in the lab's variables table, where a row is a variable and a
 * column is a device. Database access first turns the device name into a real column through
 * variableColumn, then quotes that column into the SQL, while variable names and texts are bound
 * as parameters. Functions taking a VariableKey spell it with variableName and go on to the ones
 * that take a name. VariableTable is a copy in memory, filled by readVariableTable, and its own
 * changes stay in that copy. Both forms keep apart a stored text, a NULL, a device without a
 * column and a variable without a row.
 */
#include "LabDatabase.h"
#include "DeviceVariables.h"
#include "NamedVariableWrites.h"

#include "text/Md5Crypt.h"
#include "text/Text.h"

#include <sqlite3.h>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::text::iequals;
using platform::text::lower;

// The device columns among the table's columns: every column after
// Config_Variable in the loaded lab's table; in the default lab's, every
// second one from position 2 on (the others hold start values).
template <typename Use>
void forEachDeviceColumn(const Lab& lab, const std::vector<std::string>& columns, Use use)
{
    // Positions count from 0, where Config_Variable stands. With five columns the default lab's
    // table visits 2 and 4, and a loaded lab's visits 1, 2, 3 and 4.
    const std::size_t first = lab.labSetInForce() ? 1 : 2, step = lab.labSetInForce() ? 1 : 2;
    for (std::size_t i = first; i < columns.size(); i += step)
        if (use(columns[i])) return;
}

} // namespace

// An empty text is still Set; only NULL, passed here as nullopt, is Unset.
VariableCell storedCell(const std::optional<std::string>& stored)
{
    VariableCell cell;
    cell.state = stored ? VariableState::Set : VariableState::Unset;
    cell.value = stored;
    return cell;
}

// Finds the column by name without regard to case and returns it as the table spells it, since
// that spelling goes into the SQL. A column that is not a safe identifier is passed over even when
// its name matches.
std::optional<std::string> variableColumn(const Lab& lab, const std::string& device)
{
    std::optional<std::string> found;
    // The second pass, with the flag of columnsOf set, runs only when the first found nothing.
    for (const bool again : {false, true}) {
        forEachDeviceColumn(lab, columnsOf(lab, lab.variablesTable, again), [&](const std::string& column) {
            if (iequals(column, device) && platform::db::isSafeIdentifier(column)) found = column;
            return found.has_value();
        });
        // A device name that is not a safe identifier gets no second pass, as only safe columns
        // are accepted.
        if (found || !platform::db::isSafeIdentifier(device)) break;
    }
    return found;
}

// The row is tested before the column: a variable without a row gives a default cell even if the
// device has no column either, and NoColumn means that the row is there.
VariableCell variableCell(const Lab& lab, const std::string& variable, const std::string& device)
{
    VariableCell cell;
    const auto column = variableColumn(lab, device);
    if (columnsOf(lab, lab.variablesTable).empty()) return cell;   // no table: no rows
    // Without a column the query selects a literal NULL, so it still tells whether the row exists.
    // Should a variable have several rows, the one with the lowest rowid answers.
    auto rs = database(lab).query("SELECT " + (column ? quoteIdentifier(*column) : std::string("NULL")) + " FROM "
                                 + quoteIdentifier(lab.variablesTable)
                                 + " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                             {variable});
    if (rs.eof()) return cell;
    if (!column) {
        cell.state = VariableState::NoColumn;
        return cell;
    }
    return storedCell(rs[0].isNull() ? std::nullopt : std::optional<std::string>(rs.text(0)));
}

// Drops the state, so a NULL cell, a missing row and a missing column all come back as none. Use
// variableCell where the difference matters.
std::optional<std::string> variableValue(const Lab& lab, const std::string& variable, const std::string& device)
{
    return variableCell(lab, variable, device).value;
}

// Lists the rows in stored order, with NULL cells as Unset and repeated variables kept. A device
// without a column gives an empty list.
std::vector<std::pair<std::string, VariableCell>> variableCellsOf(const Lab& lab, const std::string& device)
{
    std::vector<std::pair<std::string, VariableCell>> cells;
    const auto column = variableColumn(lab, device);
    if (!column) return cells;
    for (auto rs = database(lab).query("SELECT Config_Variable, " + quoteIdentifier(*column) + " FROM "
                                  + quoteIdentifier(lab.variablesTable) + " ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        cells.emplace_back(rs.text(0), storedCell(rs[1].isNull() ? std::nullopt : std::optional<std::string>(rs.text(1))));
    return cells;
}

// Reads many variables with one query. The result runs parallel to names: values[i] belongs to
// names[i], and a name given twice is filled in both places. A missing row, a NULL and a stored
// empty text all read as "".
std::vector<std::string> variableValues(const Lab& lab, const std::vector<std::string>& names, const std::string& device)
{
    std::vector<std::string> values(names.size());
    const auto column = variableColumn(lab, device);
    if (!column) return values;
    std::string sql = "SELECT Config_Variable, " + quoteIdentifier(*column) + " FROM " + quoteIdentifier(lab.variablesTable)
                      + " WHERE Config_Variable IN (";
    platform::db::Params params;
    for (const auto& name : names) {
        // The comma depends on params still being empty, so the placeholder has to be added before
        // the name: two names give "?, ?".
        sql += params.empty() ? "?" : ", ?";
        params.emplace_back(name);
    }
    // Marks the names already answered. The value itself can't show this: if the first row holds
    // NULL and a later row of the same variable holds "5", the result must stay "" as the lowest
    // rowid decides.
    std::vector<bool> read(names.size());
    const auto rows = database(lab).query(sql + ") ORDER BY rowid", params);
    for (const auto& row : rows.rows())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!read[i] && platform::text::iequals(row[0].toString(), names[i])) {
                read[i] = true;
                values[i] = storedCell(row[1].isNull() ? std::nullopt : std::optional<std::string>(row[1].toString()))
                                .value.value_or("");
            }
    return values;
}

// Returns the devices, in column order, whose cell equals the text exactly, case included. Only
// the variable's first row is looked at.
std::vector<std::string> devicesWhere(const Lab& lab, const std::string& variable, const std::string& text)
{
    std::vector<std::string> devices;
    forEachDeviceColumn(lab, columnsOf(lab, lab.variablesTable, true), [&](const std::string& column) {
        if (platform::db::isSafeIdentifier(column)) devices.push_back(column);
        return false;
    });
    // With no device column the SELECT list would be empty and the statement invalid.
    if (devices.empty()) return {};
    std::string sql = "SELECT ";
    for (const auto& column : devices) sql += (&column == &devices.front() ? "" : ", ") + quoteIdentifier(column);
    auto rs = database(lab).query(sql + " FROM " + quoteIdentifier(lab.variablesTable)
                                 + " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                             {variable});
    std::vector<std::string> holding;
    // An empty text finds no device, not even one whose cell holds an empty text.
    if (text.empty()) return holding;
    // Result column c is devices[c], because the SELECT list was built from devices in that order.
    // Without a row the loop ends at once.
    for (int c = 0; !rs.eof() && c < rs.fieldCount(); ++c)
        if (!rs[c].isNull() && rs.text(c) == text) holding.push_back(devices[static_cast<std::size_t>(c)]);
    return holding;
}

namespace {

// Writes the device's cell: a text, or NULL for none.
bool storeCell(Lab& lab, const std::string& variable, const std::string& device, const platform::db::Value& text)
{
    const auto column = variableColumn(lab, device);
    if (!column) return false;
    // A description or banner feeds nothing derived (DerivedCache.h).
    std::optional<platform::db::Database::QuietWrites> quiet;
    // Held in an optional declared outside the condition, so that the quiet state lasts through
    // the UPDATE below and ends on return.
    if (shownOnly(variable)) quiet.emplace(database(lab));
    // An UPDATE adds no row: a variable the table lacks stays absent. If the variable has several
    // rows, each of them is changed.
    database(lab).execute("UPDATE " + quoteIdentifier(lab.variablesTable) + " SET " + quoteIdentifier(*column)
                         + " = ? WHERE Config_Variable = ?",
                     {text, variable});
    // SQLite counts the rows matched, even where the new value equals the old, so storing the same
    // text again still returns true. The count belongs to the latest write on this connection, so
    // it has to be read before another one runs.
    return sqlite3_changes(database(lab).handle()) > 0;
}

} // namespace

bool storeVariableNamed(Lab& lab, const std::string& variable, const std::string& device, const std::string& text)
{
    return storeCell(lab, variable, device, text);
}

// Writes NULL, which reads back as Unset, whereas storing "" would read back as Set. False means
// that the row or the device's column is missing.
bool unsetVariableNamed(Lab& lab, const std::string& variable, const std::string& device)
{
    return storeCell(lab, variable, device, platform::db::Value());
}

// The one list behind both directions, name to variable and variable to name. A DeviceVariable
// left out of it would get an empty name from variableName, and its cell could not be reached by
// key.
const std::vector<std::pair<DeviceVariable, std::string_view>>& deviceVariableNames()
{
    using enum DeviceVariable;
    static const std::vector<std::pair<DeviceVariable, std::string_view>> names{
        {Hostname, "hostname"},
        {EnablePassword, "enable_password"},
        {SecretPassword, "secret_password"},
        {DefaultGateway, "default_gateway"},
        {IpRouting, "ip_routing"},
        {IpxRouting, "ipx_routing"},
        {UnicastRouting, "unicast_routing"},
        {CdpRun, "cdp_run"},
        {CdpAdvertise, "cdp_advertise"},
        {DomainLookup, "domain_lookup"},
        {StaticRoute, "static_route"},
        {BannerMotd, "banner_motd"},
        {BannerExec, "banner_exec"},
        {BannerLogin, "banner_login"},
        {DialerListNumber, "dlist_num"},
        {DialerListProtocol, "dlist_protocol"},
        {DialerListType, "dlist_type"},
        {ClockTime, "clock_time"},
        {ClockDay, "clock_day"},
        {ClockMonth, "clock_month"},
        {ClockYear, "clock_year"},
        {ClockSetAt, "clock_set_at"},
        {RipVersion, "rip_version"},
        {RipTimers, "rip_timers"},
        {RipMaximumPaths, "rip_maximum_paths"},
        {OspfRouterId, "ospf_router_id"},
        {SnmpTrapsVtp, "snmp_traps_vtp"},
        {VtpMode, "vtp_mode"},
        {VtpDomain, "vtp_domain"},
        {VtpPassword, "vtp_pass"},
        {VtpPruning, "vtp_prun"},
        {TelnetSessionId, "telnetsession_id"},
        {LoopbackInterface, "loopback_int"},
        {IsdnSwitchType, "isdn_switch_type"},
        {Description, "description"},
        {Shutdown, "shutdown"},
        {Line, "line"},
        {Protocol, "prot"},
        {IpAddress, "ip_address"},
        {Mask, "mask_address"},
        {DecimalMask, "dec_mask"},
        {Speed, "speed"},
        {Duplex, "duplex"},
        {Vlan, "vlan"},
        {TrunkOperationalMode, "trunk_opmode"},
        {TrunkAdministrativeMode, "trunk_admode"},
        {PortSecurity, "security"},
        {SecurityMaximum, "secmax"},
        {SecurityViolationMode, "secviolatmode"},
        {Login, "login"},
        {Password, "pass"},
        {ExecTimeoutMinutes, "exectimeout_min"},
        {ExecTimeoutSeconds, "exectimeout_sec"},
    };
    return names;
}

std::optional<DeviceVariable> deviceVariableNamed(std::string_view name)
{
    for (const auto& [variable, spelled] : deviceVariableNames())
        if (iequals(spelled, name)) return variable;
    return std::nullopt;
}

// Tries the whole name first, because plain names hold underscores too: "ip_address" must not be
// cut into a port "ip" and "address". Otherwise the part before the first underscore is the port,
// so "e0_ip_address" gives port "e0" and IpAddress. A port that itself holds an underscore is
// therefore not recognised.
std::optional<VariableKey> variableKeyNamed(std::string_view name)
{
    if (const auto variable = deviceVariableNamed(name)) return VariableKey(*variable);
    const auto cut = name.find('_');
    // A leading underscore would leave an empty port, which variableName spells without a prefix,
    // so such a name is refused.
    if (cut == std::string_view::npos || cut == 0) return std::nullopt;
    if (const auto variable = deviceVariableNamed(name.substr(cut + 1)))
        return VariableKey(*variable, std::string(name.substr(0, cut)));
    return std::nullopt;
}

// The reverse of variableKeyNamed. The variable part takes the spelling of the list, while the
// port keeps its case: "E0_SHUTDOWN" comes back as "E0_shutdown".
std::string variableName(const VariableKey& key)
{
    std::string name;
    for (const auto& [variable, spelled] : deviceVariableNames())
        if (variable == key.variable) name = spelled;
    return key.port.empty() ? name : key.port + "_" + name;
}

bool storeVariable(Lab& lab, const VariableKey& key, const std::string& device, const std::string& text)
{
    return storeVariableNamed(lab, variableName(key), device, text);
}

bool unsetVariable(Lab& lab, const VariableKey& key, const std::string& device)
{
    return unsetVariableNamed(lab, variableName(key), device);
}

VariableCell variableCell(const Lab& lab, const VariableKey& key, const std::string& device)
{
    return variableCell(lab, variableName(key), device);
}

std::optional<std::string> variableValue(const Lab& lab, const VariableKey& key, const std::string& device)
{
    return variableCell(lab, variableName(key), device).value;
}

// The index found here is valid for devices_ and for the cells of each row alike.
std::optional<std::size_t> VariableTable::columnOf(const std::string& device) const
{
    for (std::size_t i = 0; i < devices_.size(); ++i)
        if (iequals(devices_[i], device)) return i;
    return std::nullopt;
}

bool VariableTable::hasRow(const std::string& variable) const { return rows_.count(lower(variable)) > 0; }

VariableCell VariableTable::cell(const std::string& variable, const std::string& device) const
{
    const auto row = rows_.find(lower(variable));
    if (row == rows_.end()) return {};
    const auto column = columnOf(device);
    if (!column) return VariableCell{VariableState::NoColumn, std::nullopt};
    // Indexing needs no check, since addRow, set and addDevice keep each row as long as devices_.
    return storedCell(row->second[*column]);
}

// Gives only the first match in column order, where devicesWhere gives them all. An unset cell
// equals no text.
std::optional<std::string> VariableTable::deviceWhere(const std::string& variable, const std::string& text) const
{
    const auto row = rows_.find(lower(variable));
    if (row == rows_.end() || text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < devices_.size(); ++i)
        if (row->second[i] == text) return devices_[i];
    return std::nullopt;
}

void VariableTable::addRow(const std::string& variable, std::vector<std::optional<std::string>> cells)
{
    // Pads a short row with unset cells and cuts a long one to the number of devices.
    cells.resize(devices_.size());
    // A variable already present keeps its cells, as emplace does not overwrite. Rows read in
    // rowid order thus leave the first one standing, as in variableCell.
    rows_.emplace(lower(variable), std::move(cells));
}

// Unlike the database write, this creates a missing row. It does so even when the device has no
// column, and the new row's cells are then all unset.
void VariableTable::set(const std::string& variable, const std::string& device, const std::string& text)
{
    auto& cells = rows_[lower(variable)];
    // A row just created by the lookup has no cells yet and must grow before it is indexed.
    cells.resize(devices_.size());
    if (const auto column = columnOf(device)) cells[*column] = text;
}

void VariableTable::unset(const std::string& variable, const std::string& device)
{
    const auto row = rows_.find(lower(variable));
    const auto column = columnOf(device);
    if (row != rows_.end() && column) row->second[*column].reset();
}

void VariableTable::addDevice(const std::string& device)
{
    devices_.push_back(device);
    // Existing rows grow along with devices_, and the new device starts unset in each of them.
    for (auto& [variable, cells] : rows_) cells.resize(devices_.size());
}

VariableTable readVariableTable(const Lab& lab)
{
    if (!lab.hasTable(lab.variablesTable)) return {};
    std::vector<std::string> devices;
    forEachDeviceColumn(lab, columnsOf(lab, lab.variablesTable, true), [&](const std::string& column) {
        if (platform::db::isSafeIdentifier(column)) devices.push_back(column);
        return false;
    });
    std::string sql = "SELECT Config_Variable";
    for (const auto& column : devices) sql += ", " + quoteIdentifier(column);
    VariableTable table(devices);
    for (auto rs = database(lab).query(sql + " FROM " + quoteIdentifier(lab.variablesTable) + " ORDER BY rowid"); !rs.eof();
         rs.moveNext()) {
        std::vector<std::optional<std::string>> cells;
        cells.reserve(devices.size());
        // Result column 0 is the variable's name, so the cell of devices[p - 1] is at p.
        for (std::size_t p = 1; p <= devices.size(); ++p) {
            const int at = static_cast<int>(p);
            cells.push_back(rs[at].isNull() ? std::nullopt : std::optional<std::string>(rs.text(at)));
        }
        table.addRow(rs.text(0), std::move(cells));
    }
    return table;
}

// A stored text with the prefix is checked as an MD5-crypt hash, with the prefix cut off first;
// other texts must equal the typed one exactly, case included.
bool passwordMatches(const std::string& typed, const std::string& stored)
{
    if (stored.starts_with(kEncryptedSecretPrefix))
        return platform::text::md5CryptMatches(typed, std::string_view(stored).substr(kEncryptedSecretPrefix.size()));
    return typed == stored;
}

} // namespace kestrun
