#include "LabDatabase.h"
#include "DeviceRecord.h"

#include "BgpTables.h"
#include "DeviceVariables.h"
#include "NamedVariableWrites.h"
#include "Devices.h"
#include "Interfaces.h"
#include "Lab.h"
#include "Schema.h"
#include "StoredText.h"
#include "files/FileStamp.h"
#include "text/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace kestrun {

using platform::db::quoteIdentifier;
using platform::db::Value;
using platform::text::iequals;
using platform::text::lower;

namespace {

struct Owned {
    std::string Lab::* setTable = nullptr;   // a table of the set in force
    std::string table;                       // or a table of one name
    std::string column;
    Owner owner;
    // Rows that stay with nothing configured (the device's own devices and
    // interfaces): their columns other than the naming ones go back to their
    // start; every other row of the device goes.
    bool kept = false;
    // Rows of the switch's VLAN database, which an erase leaves as they are:
    // the listing names no VLAN, so one typed back needs them.
    bool database = false;
};

// The tables a device's configuration lives in, as the declaration gives
// them: the lab set's first, then the rows every device keeps, then the work
// lists, which nothing reads to find another table's rows.
const std::vector<Owned>& ownedTables()
{
    static const std::vector<Owned> tables = [] {
        std::vector<Owned> sets, kept, lists;
        for (const StoredTable& t : storedTables()) {
            if (t.saved == Saved::No || t.set == LabSet::Default) continue;
            Owned owned{t.inForce, t.inForce ? std::string() : t.name, t.ownerColumn, t.owner, t.saved == Saved::Kept,
                        t.saved == Saved::VlanDatabase};
            (t.set == LabSet::Loaded ? sets : owned.kept ? kept : lists).push_back(std::move(owned));
        }
        sets.insert(sets.end(), kept.begin(), kept.end());
        sets.insert(sets.end(), lists.begin(), lists.end());
        return sets;
    }();
    return tables;
}

// The variables that are not configuration (the saved memory, the telnet
// sessions open from the device, the clock) and those a switch keeps in its
// VLAN database with its VLANs, as the declaration gives them.
Saved variablePart(const std::string& variable)
{
    const NamedKind* declared = variableNamed(variable);
    return declared ? declared->saved : Saved::Configured;
}

std::string tableName(const Lab& lab, const Owned& owned)
{
    return owned.setTable ? lab.*owned.setTable : std::string(owned.table);
}

// The numbers that name the device in the tables, read before anything is
// changed; a number the device has none of leaves those tables alone.
struct DeviceKeys {
    std::string name;
    std::optional<long long> router, interfaceDevice, bgp, switchNumber;
    std::vector<long long> frameInterfaces;

    DeviceKeys(const Lab& lab, const std::string& device) : name(device)
    {
        router = routerNumber(lab, device);
        interfaceDevice = intDeviceIndex(lab, device);
        bgp = bgpRouterNumber(lab, device);
        if (kindOfDevice(lab, device) == DeviceKind::Switch) switchNumber = kestrun::switchNumber(lab, device);
        if (router && lab.hasTable(lab.frameInterfaceTable))
            for (auto rs = database(lab).query("SELECT [index] FROM " + quoteIdentifier(lab.frameInterfaceTable)
                                              + " WHERE ref = ? ORDER BY rowid",
                                          {*router});
                 !rs.eof(); rs.moveNext())
                frameInterfaces.push_back(rs.integer(0));
    }

    // The condition that selects the device's rows of a table, with its
    // values; none when the device has no rows there.
    std::optional<std::pair<std::string, platform::db::Params>> where(const Owned& owned) const
    {
        const std::string column = quoteIdentifier(owned.column);
        const auto byNumber = [&](const std::optional<long long>& n) -> std::optional<std::pair<std::string, platform::db::Params>> {
            if (!n) return std::nullopt;
            return std::pair{column + " = ?", platform::db::Params{*n}};
        };
        switch (owned.owner) {
        case Owner::None: return std::nullopt;
        case Owner::Name: return std::pair{column + " = ? COLLATE NOCASE", platform::db::Params{name}};
        case Owner::RouterNumber: return byNumber(router);
        case Owner::InterfaceDevice: return byNumber(interfaceDevice);
        case Owner::BgpNumber: return byNumber(bgp);
        case Owner::SwitchNumber: return byNumber(switchNumber);
        case Owner::FrameParent: {
            if (frameInterfaces.empty()) return std::nullopt;
            std::string in;
            platform::db::Params params;
            for (const long long index : frameInterfaces) {
                in += in.empty() ? "?" : ", ?";
                params.push_back(index);
            }
            return std::pair{column + " IN (" + in + ")", params};
        }
        }
        return std::nullopt;
    }
};

// A key value as the comparison of the key column would see it: a device
// name without letter case, a number as its digits (a text column holds the
// digits; a real one a whole number).
std::string keyText(const Value& value, Owner owner)
{
    if (value.isNull()) return "\x01null";
    if (value.isInteger()) return std::to_string(value.toInt());
    if (value.isReal()) {
        const double number = value.toDouble();
        if (std::fabs(number) < 9e18 && number == static_cast<double>(static_cast<long long>(number)))
            return std::to_string(static_cast<long long>(number));
        return "\x01real";
    }
    return owner == Owner::Name ? lower(value.toString()) : value.toString();
}

// The addresses a record holds, once per place.
std::vector<std::string> heldAddresses(const DeviceRecord& record)
{
    std::vector<std::string> held;
    for (const auto& table : record.tables)
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            if (roleOf(table.name, table.columns[c]) == Role::HeldAddress)
                for (const auto& row : table.rows)
                    if (row.values[c].isText() && !row.values[c].toString().empty()) held.push_back(row.values[c].toString());
    for (const auto& variable : record.variables)
        if (const NamedKind* declared = variableNamed(variable.name);
            declared && declared->role == Role::HeldAddress && variable.cell.isText())
            held.push_back(variable.cell.toString());
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

// The entries of used_address that name one of the addresses.
std::vector<std::string> entriesInUse(const Lab& lab, const std::vector<std::string>& addresses)
{
    std::vector<std::string> entries;
    for (const std::string& address : addresses) {
        const auto count = database(lab).scalar("SELECT count(*) FROM used_address WHERE address = ?", {address}).toInt();
        for (std::int64_t i = 0; i < count; ++i) entries.push_back(address);
    }
    return entries;
}

void forgetEntries(Lab& lab, const std::vector<std::string>& entries)
{
    for (const std::string& address : entries)
        database(lab).execute("DELETE FROM used_address WHERE rowid = "
                         "(SELECT rowid FROM used_address WHERE address = ? ORDER BY rowid LIMIT 1)",
                         {address});
}

// Runs use(owned, its table's name, the condition that selects the device's
// rows) for each table the device can have rows in.
template <class Use>
void forEachOwnedTable(const Lab& lab, const DeviceKeys& keys, Use use)
{
    for (const Owned& owned : ownedTables()) {
        const std::string name = tableName(lab, owned);
        const auto where = keys.where(owned);
        if (where && lab.hasTable(name)) use(owned, name, *where);
    }
}

// Before the device's configuration changes whole: the numbers that name it,
// read while its rows are as they are, and its entries of the addresses in
// use freed (what it holds afterwards enters its own).
DeviceKeys beforeChange(Lab& lab, const std::string& device)
{
    DeviceKeys keys(lab, device);
    forgetEntries(lab, entriesInUse(lab, heldAddresses(takeRecord(lab, device))));
    return keys;
}

// The two ends of each cable name each other's address as their next hop:
// the rows that face the device take its addresses as put back, the
// device's rows the far ends' addresses as they are now. The cabling lists
// are built again.
void followAddresses(Lab& lab, const DeviceKeys& keys)
{
    auto& db = database(lab);
    const std::string* const tables[] = {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable,
                                         &lab.bgpInterfaceTable};
    const auto setNextHop = [&](long long router, const std::string& interface, const platform::db::Value& ip,
                                const platform::db::Value& mask) {
        for (const std::string* t : tables)
            if (lab.hasTable(*t))
                db.execute("UPDATE " + quoteIdentifier(*t)
                               + " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?"
                                 " AND (next_hopip IS NOT ? OR next_hopmask IS NOT ?)",
                           {ip, mask, interface, router, ip, mask});
    };
    if (keys.router && lab.hasTable(lab.routerInterfaceTable)) {
        const std::string table = quoteIdentifier(lab.routerInterfaceTable);
        // Every row of another device that names one of the device's
        // interfaces as its far end, whatever the device's own rows name
        // (a port and its subinterfaces, a subinterface the reload took
        // away): the address that interface holds now, none without it.
        const auto own = [&](const char* column) {
            return "(SELECT o." + std::string(column) + " FROM " + table
                   + " o WHERE o.ref = ?1 AND o.int_name = t.next_hop_intname ORDER BY o.rowid LIMIT 1)";
        };
        for (const std::string* t : tables)
            if (lab.hasTable(*t))
                db.execute("UPDATE " + quoteIdentifier(*t) + " AS t SET next_hopip = " + own("ip") + ", next_hopmask = "
                               + own("mask") + " WHERE t.next_hop_devname = ?2 AND t.ref <> ?1 AND (t.next_hopip IS NOT "
                               + own("ip") + " OR t.next_hopmask IS NOT " + own("mask") + ")",
                           {*keys.router, keys.name});
        for (auto rs = db.query("SELECT int_name, next_hop_devname, next_hop_intname, ip, mask FROM " + table
                                    + " WHERE ref = ? ORDER BY rowid",
                                {*keys.router});
             !rs.eof(); rs.moveNext()) {
            const std::string peer = rs.text(1);
            if (peer.empty() || iequals(peer, keys.name)) continue;
            const auto peerNo = routerNumber(lab, peer);
            if (!peerNo) continue;
            // A switch or station end keeps what the lab gave the router.
            if (kindOfDevice(lab, peer) != DeviceKind::Router) continue;
            auto far = db.query("SELECT ip, mask FROM " + table + " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                                {*peerNo, rs.text(2)});
            // A far interface the router no longer has holds no address.
            if (far.eof()) setNextHop(*keys.router, rs.text(0), platform::db::Value(), platform::db::Value());
            else setNextHop(*keys.router, rs.text(0), far[0], far[1]);
        }
    }
    const DerivedTableHooks none;
    const auto& hooks = lab.engine.derivedTables() ? *lab.engine.derivedTables() : none;
    if (hooks.buildEthIplist) {
        db.execute("DELETE FROM eth_iplist");
        hooks.buildEthIplist(lab);
    }
    if (hooks.buildSwRiplist) {
        db.execute("DELETE FROM sw_riplist");
        hooks.buildSwRiplist(lab);
    }
}

std::optional<std::string> variablesColumn(const Lab& lab, const std::string& device)
{
    if (!lab.hasTable(lab.variablesTable)) return std::nullopt;
    return variableColumn(lab, device);
}

// The start values of a kind of device's variables, by variable name without
// letter case: the start column of the default lab's first device of that
// kind, none where it holds no value.
std::unordered_map<std::string, std::optional<std::string>> startValues(const Lab& lab, std::optional<DeviceKind> kind)
{
    std::unordered_map<std::string, std::optional<std::string>> starts;
    const std::string& devices = defaultDeviceTable().name;
    const std::string& variables = defaultVariablesTable().name;
    if (!lab.hasTable(devices) || !lab.hasTable(variables)) return starts;
    auto& db = database(lab);
    const Value first = db.scalar("SELECT Device_Name FROM " + quoteIdentifier(devices) + " WHERE [index] = ? ORDER BY rowid LIMIT 1",
                                  {storedNumberOf(kind)});
    if (first.isNull()) return starts;
    const std::string column = startColumn(first.toString());
    const auto& columns = columnsOf(lab, variables);
    if (std::none_of(columns.begin(), columns.end(), [&](const std::string& c) { return iequals(c, column); })) return starts;
    for (auto rs = db.query("SELECT Config_Variable, " + quoteIdentifier(column) + " FROM " + quoteIdentifier(variables)
                            + " ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        starts.try_emplace(lower(rs.text(0)), storedText(rs[1]));
    return starts;
}

// The value a variable takes when its device's configuration is erased (none:
// the setting is unset): the host name is the device's name; a switch port's
// line and protocol are up over a cable only (the VLAN 1 interface needs
// none); every other variable takes the start the default lab gives its kind
// of device.
std::optional<std::string> startOf(const Lab& lab, const std::unordered_map<std::string, std::optional<std::string>>& starts,
                                   const std::string& variable, const std::string& device, bool isSwitch)
{
    const std::string name = lower(variable);
    if (name == "hostname") return device;
    if (isSwitch && name.starts_with("fastethernet0/") && (name.ends_with("_line") || name.ends_with("_prot"))) {
        const std::string port = variable.substr(0, variable.rfind('_'));
        return std::string(hasCable(lab, device, port) ? "up" : "down");
    }
    const auto found = starts.find(name);
    return found == starts.end() ? std::nullopt : found->second;
}

} // namespace

std::vector<std::string> recordedTables(const Lab& lab)
{
    std::vector<std::string> names;
    for (const Owned& owned : ownedTables()) names.push_back(tableName(lab, owned));
    return names;
}

const std::vector<std::string_view>& tablesOutsideRecords()
{
    // The variables (a device's cells are its column, DeviceRecord::variables),
    // the devices and interfaces the lab gives, the lists built from the
    // cabling, the addresses in use (a record keeps its device's entries) and
    // the command language.
    static const std::vector<std::string_view> outside = [] {
        std::vector<std::string_view> names;
        for (const StoredTable& t : storedTables())
            if (t.saved == Saved::No) names.push_back(t.name);
        return names;
    }();
    return outside;
}

namespace {

// The device's rows of one table, every column, in stored order.
DeviceRecord::Table rowsOf(const Lab& lab, const std::string& name,
                           const std::pair<std::string, platform::db::Params>& where)
{
    DeviceRecord::Table table{name, columnsOf(lab, name), {}};
    std::string select = "SELECT rowid";
    for (const auto& column : table.columns) select += ", " + quoteIdentifier(column);
    for (auto rs = database(lab).query(select + " FROM " + quoteIdentifier(name) + " WHERE " + where.first + " ORDER BY rowid",
                                       where.second);
         !rs.eof(); rs.moveNext()) {
        DeviceRecord::Row row{rs.integer(0), {}};
        for (int c = 1; c < rs.fieldCount(); ++c) row.values.push_back(rs[c]);
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace

bool configurationVariable(const std::string& variable) { return variablePart(variable) != Saved::No; }

std::vector<DeviceRecord::Table> recordTables(const Lab& lab, const std::string& device, const std::vector<std::string>& tables)
{
    std::vector<DeviceRecord::Table> out;
    const DeviceKeys keys(lab, device);
    forEachOwnedTable(lab, keys, [&](const Owned&, const std::string& name, const auto& where) {
        if (std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return iequals(t, name); }))
            out.push_back(rowsOf(lab, name, where));
    });
    return out;
}

DeviceRecord takeRecord(const Lab& lab, const std::string& device)
{
    DeviceRecord record;
    const DeviceKeys keys(lab, device);
    auto& db = database(lab);
    forEachOwnedTable(lab, keys, [&](const Owned&, const std::string& name, const auto& where) {
        record.tables.push_back(rowsOf(lab, name, where));
    });
    if (const auto column = variablesColumn(lab, device))
        for (auto rs = db.query("SELECT rowid, Config_Variable, " + quoteIdentifier(*column) + " FROM "
                                + quoteIdentifier(lab.variablesTable) + " ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            if (configurationVariable(rs.text(1))) record.variables.push_back({rs.integer(0), rs.text(1), rs[2]});
    record.addressesInUse = entriesInUse(lab, heldAddresses(record));
    return record;
}

void putRecord(Lab& lab, const std::string& device, const DeviceRecord& record)
{
    auto& db = database(lab);
    platform::db::JoinedTransaction put(db);
    const DeviceKeys keys = beforeChange(lab, device);
    forEachOwnedTable(lab, keys, [&](const Owned&, const std::string& name, const auto& where) {
        db.execute("DELETE FROM " + quoteIdentifier(name) + " WHERE " + where.first, where.second);
        const auto table = std::find_if(record.tables.begin(), record.tables.end(),
                                        [&](const DeviceRecord::Table& t) { return t.name == name; });
        if (table == record.tables.end() || table->rows.empty()) return;
        std::string columns, marks;
        for (const auto& column : table->columns) {
            columns += ", " + quoteIdentifier(column);
            marks += ", ?";
        }
        const std::string insert = "INSERT INTO " + quoteIdentifier(name) + " (" + columns.substr(2) + ") VALUES ("
                                   + marks.substr(2) + ")";
        const std::string insertInPlace = "INSERT INTO " + quoteIdentifier(name) + " (rowid" + columns + ") VALUES (?"
                                          + marks + ")";
        // The rows go back to their places in the stored order unless another
        // row took one of them meanwhile: then they go last, in their order.
        const bool free = std::all_of(table->rows.begin(), table->rows.end(), [&](const DeviceRecord::Row& row) {
            return db.scalar("SELECT 1 FROM " + quoteIdentifier(name) + " WHERE rowid = ?", {row.rowid}).isNull();
        });
        for (const auto& row : table->rows) {
            if (free) {
                platform::db::Params params{row.rowid};
                params.insert(params.end(), row.values.begin(), row.values.end());
                db.execute(insertInPlace, params);
            } else {
                db.execute(insert, row.values);
            }
        }
    });
    if (const auto column = variablesColumn(lab, device))
        for (const auto& variable : record.variables)
            db.execute("UPDATE " + quoteIdentifier(lab.variablesTable) + " SET " + quoteIdentifier(*column)
                           + " = ? WHERE rowid = ? AND Config_Variable = ?",
                       {variable.cell, variable.rowid, variable.name});
    for (const std::string& address : record.addressesInUse)
        db.execute("INSERT INTO used_address (address) VALUES (?)", {address});
    followAddresses(lab, keys);
    put.commit();
    lab.derived.clear();
}

void clearConfiguration(Lab& lab, const std::string& device)
{
    auto& db = database(lab);
    platform::db::JoinedTransaction clear(db);
    const DeviceKeys keys = beforeChange(lab, device);
    const std::optional<DeviceKind> kind = kindOfDevice(lab, device);
    const bool isSwitch = kind == DeviceKind::Switch;
    forEachOwnedTable(lab, keys, [&](const Owned& owned, const std::string& name, const auto& where) {
        if (owned.database) return;
        const std::string from = quoteIdentifier(name) + " WHERE " + where.first;
        if (!owned.kept) {
            db.execute("DELETE FROM " + from, where.second);
            return;
        }
        // The subinterfaces and the loopback were made by configuration.
        const auto columns = db.columnNames(name);
        if (std::any_of(columns.begin(), columns.end(), [](const std::string& c) { return iequals(c, "int_name"); }))
            db.execute("DELETE FROM " + from + " AND (int_name LIKE '%.%' OR lower(int_name) LIKE 'loopback%')",
                       where.second);
        // Every other column goes back to the start its table gives it; a
        // column that holds NULL for "no value" to NULL, whatever marker word
        // the table's definition starts it with. The state of a switch's
        // ports in the routing tables is the lab's, which no switch command
        // changes: it stays (a router's interfaces start down).
        std::string sets;
        for (auto rs = db.query("SELECT name, dflt_value FROM pragma_table_info(?)", {name}); !rs.eof(); rs.moveNext()) {
            if (roleOf(name, rs.text(0)) == Role::Identity || (isSwitch && iequals(rs.text(0), "int_status"))) continue;
            const bool none = rs[1].isNull() || holdsNullForUnset(lab, name, rs.text(0));
            sets += (sets.empty() ? "" : ", ") + quoteIdentifier(rs.text(0)) + " = " + (none ? std::string("NULL") : rs.text(1));
        }
        if (!sets.empty()) db.execute("UPDATE " + quoteIdentifier(name) + " SET " + sets + " WHERE " + where.first, where.second);
    });
    if (const auto column = variablesColumn(lab, device)) {
        const auto starts = startValues(lab, kind);
        for (const auto& variable : takeRecord(lab, device).variables) {
            // The VTP mode, domain and password are the VLAN database's, as
            // its VLANs are.
            if (variablePart(variable.name) == Saved::VlanDatabase) continue;
            const VariableCell cell = variableCell(lab, variable.name, device);
            if (cell.state != VariableState::Set && cell.state != VariableState::Unset) continue;
            if (const auto start = startOf(lab, starts, variable.name, device, isSwitch)) {
                storeVariableNamed(lab, variable.name, device, *start);
            } else if (cell.state == VariableState::Set) {
                unsetVariableNamed(lab, variable.name, device);
            }
        }
    }
    followAddresses(lab, keys);
    clear.commit();
    lab.derived.clear();
}

void recordLabConfigurationsLater(Lab& lab, std::function<std::shared_ptr<const LabRecords>()> build)
{
    lab.labRecords.reset();
    lab.savedRecords.clear();
    lab.labRecordsFromFile = std::move(build);
}

void recordLabConfigurations(Lab& lab)
{
    lab.labRecords.reset();
    lab.savedRecords.clear();
    lab.labRecordsFromFile = nullptr;
    if (!connectionOf(lab) || !lab.hasTable(lab.variablesTable)) return;
    // Every device's record at once, each table read in one query: the rows
    // each device's condition selects (takeRecord's), filed by device.
    const std::vector<std::string> devices = deviceColumns(lab);
    std::vector<DeviceKeys> keys;
    for (const std::string& device : devices) keys.emplace_back(lab, device);
    std::vector<DeviceRecord> records(devices.size());
    auto& db = database(lab);
    for (const Owned& owned : ownedTables()) {
        const std::string name = tableName(lab, owned);
        if (!lab.hasTable(name)) continue;
        const auto& columns = columnsOf(lab, name);
        // Which devices each key value names; each device's table in its record.
        std::unordered_map<std::string, std::vector<std::size_t>> owners;
        std::vector<std::size_t> tableOf(devices.size());
        for (std::size_t d = 0; d < devices.size(); ++d) {
            const auto where = keys[d].where(owned);
            if (!where) continue;
            tableOf[d] = records[d].tables.size();
            records[d].tables.push_back({name, columns, {}});
            for (const auto& value : where->second) owners[keyText(value, owned.owner)].push_back(d);
        }
        if (owners.empty()) continue;
        // The whole table in one statement of the same text each time, so the
        // statement is prepared once; the rows are filed by their key here.
        std::string select = "SELECT t.rowid, t." + quoteIdentifier(owned.column);
        for (const auto& column : columns) select += ", t." + quoteIdentifier(column);
        select += " FROM " + quoteIdentifier(name) + " t ORDER BY t.rowid";
        for (auto rs = db.query(select); !rs.eof(); rs.moveNext()) {
            const auto found = owners.find(keyText(rs[1], owned.owner));
            if (found == owners.end()) continue;
            DeviceRecord::Row row{rs.integer(0), {}};
            for (int c = 2; c < rs.fieldCount(); ++c) row.values.push_back(rs[c]);
            for (std::size_t k = 0; k + 1 < found->second.size(); ++k)
                records[found->second[k]].tables[tableOf[found->second[k]]].rows.push_back(row);
            const std::size_t last = found->second.back();
            records[last].tables[tableOf[last]].rows.push_back(std::move(row));
        }
    }
    // The variables table once, each device's cells from its own column.
    std::string cells;
    std::vector<std::size_t> withColumn;
    for (std::size_t d = 0; d < devices.size(); ++d)
        if (const auto column = variablesColumn(lab, devices[d])) {
            cells += ", " + quoteIdentifier(*column);
            withColumn.push_back(d);
        }
    if (!withColumn.empty())
        for (auto rs = db.query("SELECT rowid, Config_Variable" + cells + " FROM " + quoteIdentifier(lab.variablesTable)
                                + " ORDER BY rowid");
             !rs.eof(); rs.moveNext()) {
            if (variablePart(rs.text(1)) == Saved::No) continue;
            for (std::size_t k = 0; k < withColumn.size(); ++k)
                records[withColumn[k]].variables.push_back({rs.integer(0), rs.text(1), rs[static_cast<int>(k) + 2]});
        }
    auto taken = std::make_shared<LabRecords>();
    for (std::size_t d = 0; d < devices.size(); ++d) {
        DeviceRecord& record = records[d];
        record.addressesInUse = entriesInUse(lab, heldAddresses(record));
        (*taken)[lower(devices[d])] = std::move(record);
    }
    lab.labRecords = std::move(taken);
}

void recordStartConfigurations(Lab& lab)
{
    const auto& version = database(lab).imageStamp();
    if (!version) {
        lab.startRecords.reset();
        recordLabConfigurations(lab);
        return;
    }
    const std::string& file = database(lab).path();
    if (!lab.startRecords || lab.startRecords->databaseFile != file || !(lab.startRecords->version == *version)) {
        recordLabConfigurations(lab);
        lab.startRecords = Lab::StartRecords{file, *version, lab.labRecords};
        return;
    }
    lab.savedRecords.clear();
    lab.labRecordsFromFile = nullptr;
    lab.labRecords = lab.startRecords->records;
}

void saveRecord(Lab& lab, const std::string& device, std::string text)
{
    keepSavedRecord(lab, device, takeRecord(lab, device), std::move(text));
}

void keepSavedRecord(Lab& lab, const std::string& device, DeviceRecord record, std::string text)
{
    lab.savedRecords[lower(device)] = SavedConfiguration{std::move(record), std::move(text)};
    ++lab.savedRecordsVersion;
}

bool runsSavedRecord(const Lab& lab, const std::string& device)
{
    const auto saved = lab.savedRecords.find(lower(device));
    return saved != lab.savedRecords.end() && saved->second.text != kEmptyMemory
           && saved->second.record == takeRecord(lab, device);
}

DeviceRecord recordAfter(Lab& lab, const std::string& device, const DeviceRecord* start,
                         const std::function<void()>& change)
{
    // Made on a scratch transaction that goes back: the lab stays as it ran.
    DeviceRecord after;
    {
        platform::db::NestedTransaction scratch(database(lab));
        if (start) putRecord(lab, device, *start);
        change();
        after = takeRecord(lab, device);
    }
    lab.derived.clear();
    return after;
}

DeviceRecord erasedRecord(Lab& lab, const std::string& device)
{
    const auto saved = lab.savedRecords.find(lower(device));
    const DeviceRecord* base = saved != lab.savedRecords.end() ? &saved->second.record : labRecordOf(lab, device);
    // The saved configuration with the configuration taken out.
    return recordAfter(lab, device, base, [&] { clearConfiguration(lab, device); });
}

void eraseSavedRecord(Lab& lab, const std::string& device)
{
    keepSavedRecord(lab, device, erasedRecord(lab, device), std::string(kEmptyMemory));
}

std::optional<std::string> savedText(const Lab& lab, const std::string& device)
{
    if (const auto saved = lab.savedRecords.find(lower(device)); saved != lab.savedRecords.end()) return saved->second.text;
    // Nothing saved yet: the text the lab gives.
    return variableValue(lab, "startup-config", device);
}

const DeviceRecord* labRecordOf(Lab& lab, const std::string& device)
{
    if (lab.labRecordsFromFile) {
        lab.labRecords = lab.labRecordsFromFile();
        lab.labRecordsFromFile = nullptr;
    }
    if (!lab.labRecords) return nullptr;
    const auto own = lab.labRecords->find(lower(device));
    return own == lab.labRecords->end() ? nullptr : &own->second;
}

std::optional<std::string> restartFromRecord(Lab& lab, const std::string& device)
{
    if (const auto saved = lab.savedRecords.find(lower(device)); saved != lab.savedRecords.end()) {
        putRecord(lab, device, saved->second.record);
        return std::nullopt;
    }
    // A failure to build the lab's own records leaves the device as it was and says why.
    const DeviceRecord* own = nullptr;
    try {
        own = labRecordOf(lab, device);
    } catch (const std::exception& e) {
        return "% " + device + " cannot be restarted: " + e.what();
    }
    if (!own) return "% " + device + " cannot be restarted: the lab holds no configuration of it";
    putRecord(lab, device, *own);
    return std::nullopt;
}

} // namespace kestrun
