/*
 * Turns the values handed over by the readers into SQL statements and runs them on the connection
 * that database(lab) gives. Table names are quoted and spliced into the text, while values are
 * bound as parameters. The routing steps build on each other: router and interface rows must be
 * stored before the interface details are copied from them, and missing hardware addresses must be
 * set before ARP entries are made. No function here opens a transaction, so a caller that needs
 * several steps to land together has to wrap them.
 */
#include "LabDatabase.h"
#include "LabFileRows.h"

#include "Schema.h"
#include "StoredText.h"

#include "text/Text.h"

#include <sqlite3.h>

#include <algorithm>

namespace kestrun {

using platform::db::DbError;
using platform::db::Params;
using platform::db::Value;

namespace {

std::string q(const std::string& name) { return platform::db::quoteIdentifier(name); }

std::string placeholders(std::size_t n)
{
    // For 3 this gives "?, ?, ?", for 0 an empty text.
    std::string p;
    for (std::size_t i = 0; i < n; ++i) p += i ? ", ?" : "?";
    return p;
}

// A variables table as declared, without its device columns.
std::string variablesTableStatement(const std::string& table)
{
    const StoredTable* declared = storedTable(table);
    if (!declared) throw DbError(SQLITE_ERROR, "No variables table is named " + table);
    return createTableStatement(*declared);
}

// The insert of the first `count` columns; the others take their defaults.
std::string insertOfFirst(const std::string& table, const std::vector<std::string>& columns, std::size_t count)
{
    // SQLite accepts no empty column list, so a row without values needs this form of its own.
    if (count == 0) return "INSERT INTO " + q(table) + " DEFAULT VALUES";
    return insertStatement(table, {columns.begin(), columns.begin() + static_cast<long>(count)});
}

} // namespace

// Members are initialised in the order they are declared, so insertAll_ is built from table_ and
// columns_ after the parameters were moved into them.
TableRows::TableRows(Lab& lab, std::string table, std::vector<std::string> columns)
    : lab_(lab), table_(std::move(table)), columns_(std::move(columns)), insertAll_(insertOfFirst(table_, columns_, columns_.size()))
{
    // Looked up once per column here, so that add() needs no look-up per row.
    for (const auto& column : columns_) nullForUnset_.push_back(holdsNullForUnset(lab_, table_, column));
}

void TableRows::add(const Params& given)
{
    // The file's markers of "no value" are NULL in the columns that hold NULL for it.
    Params values = given;
    for (std::size_t c = 0; c < values.size() && c < nullForUnset_.size(); ++c)
        if (nullForUnset_[c] && values[c].isText() && isUnsetMarker(values[c].toString())) values[c] = Value();
    if (values.size() == columns_.size()) {
        database(lab_).execute(insertAll_, values);
        return;
    }
    // A shorter row names only the columns it has values for: with columns a, b, c and two values,
    // a and b are named and c takes its default.
    database(lab_).execute(insertOfFirst(table_, columns_, std::min(values.size(), columns_.size())), values);
}

void addDevice(Lab& lab, int kind, const std::string& model, const std::string& name)
{
    database(lab).execute("INSERT INTO device ([index], Dev_cat, Device_Name) VALUES (?, ?, ?)", {kind, model, name});
}

std::size_t mostColumnsPerTable(const Lab& lab)
{
    // A negative new limit makes sqlite3_limit report the current one without changing it.
    return static_cast<std::size_t>(sqlite3_limit(database(lab).handle(), SQLITE_LIMIT_COLUMN, -1));
}

void writeVariablesTable(Lab& lab, const VariablesTableImage& image, const std::vector<std::string>& addedDevices,
                         const DeviceValues& values, bool buildNew)
{
    auto& db = database(lab);
    const std::string table = lab.variablesTable;
    // The definition has to be read before the table is dropped, as sqlite_schema loses it with
    // the table. Without a stored definition the text is empty, and the search for ")" below then
    // throws before anything is dropped.
    std::string create = buildNew ? variablesTableStatement(table) : tableDefinition(lab, table).value_or(std::string());
    // The last ")" closes the column list, so text put before it declares further columns at the
    // end. The ")" of a type such as VARCHAR(10) comes earlier and is not mistaken for it.
    const auto close = create.rfind(')');
    if (close == std::string::npos) throw DbError(SQLITE_ERROR, "The variables table " + table + " cannot be extended");
    std::string added;
    for (const auto& device : addedDevices) added += ", " + q(device) + " " + columnType({device, variableKind()});
    create.insert(close, added);
    // The table is written once with every added column (adding the columns
    // one by one would make the database re-read its whole schema each time).
    if (!buildNew) db.execute("DROP TABLE " + q(table));
    db.execute(create);
    // No column names are given, so cells go in by position: the table must have the columns of
    // `image` in their order, followed by the added devices. With 3 columns and 2 devices there
    // are 5 placeholders.
    const std::string insert =
        "INSERT INTO " + q(table) + " VALUES (" + placeholders(image.columns.size() + addedDevices.size()) + ")";
    for (const auto& row : image.rows) {
        Params params(row.cells.begin(), row.cells.end());
        // The rowid only serves as the key into `values`; it is not written to the new table.
        auto it = values.find(row.rowId);
        for (std::size_t i = 0; i < addedDevices.size(); ++i) {
            // The list for a row may be shorter than addedDevices: one value for three devices
            // leaves the other two NULL. Both branches append exactly one parameter, which keeps
            // the count equal to the placeholders.
            if (it != values.end() && i < it->second.size() && it->second[i]) params.emplace_back(*it->second[i]);
            else params.emplace_back(nullptr);
        }
        db.execute(insert, params);
    }
}

void addProtocolDevice(Lab& lab, const std::string& deviceTable, long long devNo, const std::string& name)
{
    database(lab).execute("INSERT INTO " + q(deviceTable) + " (dev_no, dev_name) VALUES (?, ?)", {devNo, name});
}

// The same devNo goes into all four tables, so that their rows can be related by number;
// int_device holds it as [index], the others as dev_no.
void addRouterDevice(Lab& lab, long long devNo, const std::string& name)
{
    addProtocolDevice(lab, lab.routerDeviceTable, devNo, name);
    addProtocolDevice(lab, lab.frameDeviceTable, devNo, name);
    database(lab).execute("INSERT INTO int_device ([index], dev_name) VALUES (?, ?)", {devNo, name});
    addProtocolDevice(lab, lab.natDeviceTable, devNo, name);
}

void takeNeighbourAddresses(Lab& lab, const std::string& deviceTable, const std::string& interfaceTable)
{
    const std::string d = q(deviceTable);
    const std::string i = q(interfaceTable);
    // A subquery evaluated for each updated row: the plain table name means the row being updated,
    // while nd and n run over the possible neighbours. Address and mask are searched with the same
    // order and limit, so both come from the same neighbour row.
    auto neighbour = [&](const char* column) {
        return "(SELECT nullif(n." + std::string(column) + ", '') FROM " + d + " nd JOIN " + i + " n ON nd.dev_no = n.ref WHERE nd.dev_name = " + i
               + ".next_hop_devname AND n.int_name = " + i + ".next_hop_intname ORDER BY nd.rowid, n.rowid LIMIT 1)";
    };
    // The second EXISTS tells a neighbour that is not found from one without an address. Without
    // it, the NULL of an unsuccessful search would overwrite the stored values. Only next_hopip
    // and next_hopmask are written and only ip and mask are copied, so the order in which rows are
    // updated does not matter.
    database(lab).execute("UPDATE " + i + " SET next_hopip = " + neighbour("ip") + ", next_hopmask = " + neighbour("mask")
                     + " WHERE EXISTS (SELECT 1 FROM "
                     + d + " WHERE dev_no = " + i + ".ref) AND EXISTS (SELECT 1 FROM " + d + " nd JOIN " + i
                     + " n ON nd.dev_no = n.ref WHERE nd.dev_name = " + i + ".next_hop_devname AND n.int_name = " + i
                     + ".next_hop_intname)");
}

void addInterfaceDetailsFromRouting(Lab& lab)
{
    auto& db = database(lab);
    const std::string i = q(lab.routerInterfaceTable);
    // The test also leaves out rows whose [index] is NULL, since a comparison with NULL is not
    // true. Both copies keep [index], by which interfaceStatesFromRouting finds them again.
    db.execute("INSERT INTO " + q(lab.frameInterfaceTable) + " ([index], int_name, ref) SELECT [index], int_name, ref FROM "
               + i + " WHERE [index] <> 0 ORDER BY rowid");
    db.execute("INSERT INTO int_det ([index], int_name, ip_address, mask_address, ref) SELECT [index], int_name, ip, mask, ref FROM "
               + i + " WHERE [index] <> 0 ORDER BY rowid");
}

void createVariablesTable(Lab& lab)
{
    dropVariablesTable(lab);
    auto& db = database(lab);
    db.execute(variablesTableStatement(lab.variablesTable));
    // Ordering by rowid lets the new rows follow the template's order.
    db.execute("INSERT INTO " + q(lab.variablesTable)
               + " (Config_Variable) SELECT Config_Variable FROM config_template ORDER BY rowid");
}

// There is no IF EXISTS, so SQLite reports an error when the table is not there;
// createVariablesTable depends on the same condition.
void dropVariablesTable(Lab& lab) { database(lab).execute("DROP TABLE " + q(lab.variablesTable)); }

void dropVariablesDeviceColumns(Lab& lab)
{
    auto& db = database(lab);
    // The names are taken once, before the table shrinks. Starting at 1 keeps the first column: of
    // Config_Variable, R1 and R2, the last two are dropped.
    const auto cols = db.columnNames(lab.variablesTable);
    for (std::size_t i = 1; i < cols.size(); ++i)
        db.execute("ALTER TABLE " + q(lab.variablesTable) + " DROP COLUMN " + q(cols[i]));
}

void setOspfRouterId(Lab& lab, long long devNo, const std::optional<std::string>& routerId)
{
    database(lab).execute("UPDATE " + q(lab.ospfDeviceTable) + " SET device_id = ? WHERE dev_no = ?",
                     {storedValue(routerId), devNo});
}

void bringDeviceInterfacesUp(Lab& lab, long long devNo)
{
    auto& db = database(lab);
    for (const std::string* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        db.execute("UPDATE " + q(*t) + " SET int_status = 1 WHERE ref = ?", {devNo});
    // The interface details hold the state as a text, not as the number used in the protocol
    // tables.
    db.execute("UPDATE int_det SET shutdown = 'up' WHERE ref = ?", {devNo});
}

// Takes back the int_device, int_det and frame-relay rows that addRouterDevice and
// addInterfaceDetailsFromRouting write; the router and NAT device rows stay.
void removeInterfaceDetails(Lab& lab, long long devNo)
{
    auto& db = database(lab);
    db.execute("DELETE FROM int_device WHERE [index] = ?", {devNo});
    db.execute("DELETE FROM int_det WHERE ref = ?", {devNo});
    db.execute("DELETE FROM " + q(lab.frameDeviceTable) + " WHERE dev_no = ?", {devNo});
    db.execute("DELETE FROM " + q(lab.frameInterfaceTable) + " WHERE ref = ?", {devNo});
}

// The column is looked up last, so only for a text that is a marker; in a column that does not
// hold NULL for it, the marker is stored as given. A name without a row changes nothing, and rows
// sharing the name are all set.
void setDeviceValue(Lab& lab, const std::string& table, const std::string& device, const std::string& column,
                    const Value& value)
{
    // A marker is NULL where NULL is "no value".
    const bool unset = value.isText() && isUnsetMarker(value.toString()) && holdsNullForUnset(lab, table, column);
    database(lab).execute("UPDATE " + q(table) + " SET " + q(column) + " = ? WHERE dev_name = ?",
                     {unset ? Value() : value, device});
}

void giveUnownedStickyAddresses(Lab& lab, const std::vector<std::string>& switches)
{
    if (switches.empty()) return;
    auto& db = database(lab);
    // The copies must be made first: they read the rows without an owner, and the update below
    // leaves none. Two such rows and switches A, B, C give two copies each for B and C, then A
    // takes the originals, six rows in all.
    for (std::size_t i = 1; i < switches.size(); ++i)
        db.execute("INSERT INTO port_security (port, mac_addr, dev_name) SELECT port, mac_addr, ? FROM port_security "
                   "WHERE ifnull(dev_name, '') = '' ORDER BY rowid",
                   {switches[i]});
    db.execute("UPDATE port_security SET dev_name = ? WHERE ifnull(dev_name, '') = ''", {switches.front()});
}

void removeArpEntriesWithoutAddress(Lab& lab)
{
    database(lab).execute("DELETE FROM ARP WHERE ifnull(ip_addr, '') = '' OR ifnull(mac_addr, '') = ''");
    for (std::string_view marker : kMarkerWords) {
        const std::string word(marker);
        // NOCASE ignores the case of ASCII letters, so one statement per word covers its different
        // spellings.
        database(lab).execute("DELETE FROM ARP WHERE ip_addr = ? COLLATE NOCASE OR mac_addr = ? COLLATE NOCASE", {word, word});
    }
}

void lowerIpv6Addresses(Lab& lab)
{
    // One statement per column, so that a NULL in one does not keep the others from being lowered:
    // 2001:DB8::1 becomes 2001:db8::1.
    for (const char* column : {"ip_fulladd", "ip_entadd", "next_hopip"})
        database(lab).execute(std::string("UPDATE IPV_Info SET ") + column + " = lower(" + column + ") WHERE " + column
                         + " IS NOT NULL");
}

namespace {

// The addressed interfaces of the router tables without an ARP entry.
std::string addressedWithoutArp(const Lab& lab)
{
    // Shared by the search and the insert below, so that both pick interfaces by the same rule.
    // The caller puts its column list in front and may use the aliases d (device) and i
    // (interface). An empty text in ip is not NULL and counts as an address.
    return " FROM " + q(lab.routerDeviceTable) + " d JOIN " + q(lab.routerInterfaceTable)
           + " i ON d.dev_no = i.ref WHERE i.ip IS NOT NULL AND NOT EXISTS "
             "(SELECT 1 FROM ARP a WHERE a.ref = d.dev_no AND a.int_name = i.int_name) "
             "ORDER BY d.rowid, i.rowid";
}

} // namespace

std::vector<long long> addressedInterfacesWithoutArpOrMac(const Lab& lab)
{
    std::vector<long long> lacking;
    for (auto rows = database(lab).query("SELECT i.rowid, i.mac_addr" + addressedWithoutArp(lab)); !rows.eof();
         rows.moveNext())
        if (rows[1].isNull()) lacking.push_back(rows.integer(0));
    return lacking;
}

void setInterfaceMacAddress(Lab& lab, long long rowId, const std::string& mac)
{
    database(lab).execute("UPDATE " + q(lab.routerInterfaceTable) + " SET mac_addr = ? WHERE rowid = ?", {mac, rowId});
}

// Has to run after the missing hardware addresses are set, because mac_addr is copied as it
// stands, NULL included. A named interface that already has its entry is passed over when this
// runs again.
void addArpEntriesOfAddressedInterfaces(Lab& lab)
{
    database(lab).execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) SELECT i.int_name, i.ip, i.mac_addr, d.dev_no"
                     + addressedWithoutArp(lab));
}

void interfaceStatesFromRouting(Lab& lab)
{
    auto& db = database(lab);
    // A NULL int_status fails the comparison, so such an interface keeps its state.
    db.execute("UPDATE int_det SET shutdown = 'up', line = 'up', prot = 'up' WHERE [index] IN (SELECT [index] FROM "
               + q(lab.routerInterfaceTable) + " WHERE [index] <> 0 AND int_status <> 0)");
    // The ref of a frame map row is matched with an interface's [index] here, not with a device
    // number.
    db.execute("UPDATE int_det SET encap_short = 'framerelay', lmi_type = 'cisco', frame_type = 'cisco' WHERE [index] IN (SELECT fi.[index] FROM "
               + q(lab.frameInterfaceTable) + " fi JOIN " + q(lab.frameMapTable) + " fm ON fm.ref = fi.[index])");
}

} // namespace kestrun
