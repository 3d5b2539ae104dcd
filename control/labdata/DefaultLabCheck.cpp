#include "DefaultLabCheck.h"

#include "DeviceKind.h"
#include "MarkerWords.h"
#include "LabInternal.h"
#include "Lab.h"
#include "Schema.h"
#include "StoredRows.h"
#include "text/Text.h"

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kestrun {

using platform::db::Database;
using platform::db::Recordset;

namespace {

std::string lower(const std::string& s) { return platform::text::lower(s); }

// A declared table's column of that name; none when it has none.
const StoredColumn* columnOf(const StoredTable& table, std::string_view name)
{
    for (const StoredColumn& c : table.columns)
        if (platform::text::iequals(c.name, name)) return &c;
    return nullptr;
}

struct Device {
    std::string name;
    std::optional<DeviceKind> kind;
};

// The default lab's devices, in stored order.
std::vector<Device> devicesOf(Database& db, const StoredTable& devices)
{
    std::vector<Device> out;
    for (Recordset rs = storedRows(db, devices.name); !rs.eof(); rs.moveNext())
        out.push_back({rs[devices.key.front()].toString(), deviceKindOf(rs["index"].toInt())});
    return out;
}

// The default lab's tables of one row per device, each device numbered by
// its key (rout_dev_def's dev_no, int_device_def's [index]), its name in
// dev_name.
std::vector<const StoredTable*> deviceNumberTables(const std::string& devices)
{
    std::vector<const StoredTable*> out;
    for (const StoredTable& t : storedTables()) {
        if (t.set != LabSet::Default || t.key.size() != 1 || platform::text::iequals(t.key.front(), "dev_name")) continue;
        const StoredColumn* name = columnOf(t, "dev_name");
        if (name && name->kind.kind == StoredKind::Reference && name->kind.targetTable == devices) out.push_back(&t);
    }
    return out;
}

// The default lab's interface tables: a row per interface (int_name) of the
// device its ref numbers in a device table.
struct InterfaceTable {
    const StoredTable* table;
    const StoredTable* devices;
};
std::vector<InterfaceTable> interfaceTables(const std::vector<const StoredTable*>& deviceTables)
{
    std::vector<InterfaceTable> out;
    for (const StoredTable& t : storedTables()) {
        if (t.set != LabSet::Default || !columnOf(t, "int_name")) continue;
        const StoredColumn* ref = columnOf(t, "ref");
        if (!ref || ref->kind.kind != StoredKind::Reference) continue;
        for (const StoredTable* devices : deviceTables)
            if (ref->kind.targetTable == devices->name && platform::text::iequals(ref->kind.targetColumn, devices->key.front()))
                out.push_back({&t, devices});
    }
    return out;
}

// Each device's interfaces in an interface table, by device name in lower
// case; the interfaces as the table writes them, in stored order.
std::map<std::string, std::vector<std::string>> interfacesOf(Database& db, const InterfaceTable& t)
{
    std::map<std::string, std::vector<std::string>> out;
    for (Recordset rs = interfacesByDevice(db, t.table->name, t.devices->name, t.devices->key.front()); !rs.eof(); rs.moveNext())
        out[lower(rs[0].toString())].push_back(rs[1].toString());
    return out;
}

// The values of a column.
std::vector<std::string> valuesOf(Database& db, const std::string& table, const std::string& column)
{
    std::vector<std::string> out;
    for (Recordset rs = columnValues(db, table, column); !rs.eof(); rs.moveNext()) out.push_back(rs[0].toString());
    return out;
}

// The names of a list that another does not hold, letter case aside.
std::vector<std::string> notIn(const std::vector<std::string>& names, const std::vector<std::string>& other)
{
    std::set<std::string> held;
    for (const std::string& o : other) held.insert(lower(o));
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (!held.count(lower(n))) out.push_back(n);
    return out;
}

// A port's variable rows are named by the port and a declared port setting
// after it ("FastEthernet0/10_vlan"); the port, or none for another row.
std::optional<std::string> portOfVariable(const std::string& variable)
{
    for (const NamedKind& v : variableKinds()) {
        if (!v.name.starts_with("*")) continue;
        const std::string suffix = v.name.substr(1);
        if (variable.size() > suffix.size() && platform::text::iequals(variable.substr(variable.size() - suffix.size()), suffix)) {
            const std::string port = variable.substr(0, variable.size() - suffix.size());
            if (port.find('/') != std::string::npos) return port;
        }
    }
    return std::nullopt;
}

void checkDevicesHaveTheirRows(Database& db, const std::vector<Device>& devices,
                               const std::vector<const StoredTable*>& deviceTables)
{
    // Every router is in every device table; every device in the one the
    // router interface table numbers its devices by.
    for (const StoredTable* table : deviceTables) {
        const std::vector<std::string> held = valuesOf(db, table->name, "dev_name");
        // A device has one row: a row that names another device's leaves its own device without one.
        std::map<std::string, std::size_t> rowOf;
        for (std::size_t row = 1; row <= held.size(); ++row)
            if (const auto [first, added] = rowOf.emplace(lower(held[row - 1]), row); !added)
                throw db.damagedTableError(table->name, "the dev_name " + held[row - 1] + " on more than one row (rows "
                                                            + std::to_string(first->second) + " and " + std::to_string(row)
                                                            + ")");
        const bool everyDevice = table->inForce == &Lab::routerDeviceTable;
        for (const Device& d : devices)
            if ((everyDevice || d.kind == DeviceKind::Router) && !notIn({d.name}, held).empty())
                throw db.damagedTableError(table->name, std::string("no row for the ") + (everyDevice ? "device " : "router ") + d.name);
    }
    // Every device has its place on the diagram, every switch its bridge address.
    for (const auto& [table, what, switchesOnly] :
         {std::tuple{"devicenames_def", "place on the diagram", false}, {"switch_macaddr_def", "bridge address", true}}) {
        const std::vector<std::string> held = valuesOf(db, table, "dev_name");
        for (std::size_t row = 1; switchesOnly && row <= held.size(); ++row)
            for (const Device& d : devices)
                if (platform::text::iequals(d.name, held[row - 1]) && d.kind != DeviceKind::Switch)
                    throw db.damagedTableError(table, "row " + std::to_string(row) + ": the " + what + " of " + d.name
                                                          + ", which is no switch (column dev_name)");
        for (const Device& d : devices)
            if ((!switchesOnly || d.kind == DeviceKind::Switch) && !notIn({d.name}, held).empty())
                throw db.damagedTableError(table, std::string("no ") + what + " for the device " + d.name);
    }
}

void checkInterfaces(Database& db, const std::vector<InterfaceTable>& tables)
{
    const InterfaceTable* routers = nullptr;
    for (const InterfaceTable& t : tables)
        if (t.table->inForce == &Lab::routerInterfaceTable) routers = &t;
    if (!routers) throw std::logic_error("no router interface table of the default lab is declared");
    const auto all = interfacesOf(db, *routers);
    static const std::vector<std::string> none;
    // A device's interfaces are the same in each table that lists the device.
    for (const InterfaceTable& t : tables) {
        if (&t == routers) continue;
        const auto listed = interfacesOf(db, t);
        for (Recordset rs = storedRows(db, t.devices->name); !rs.eof(); rs.moveNext()) {
            const std::string name = rs["dev_name"].toString();
            const auto own = all.find(lower(name));
            const auto there = listed.find(lower(name));
            const std::vector<std::string>& in = own == all.end() ? none : own->second;
            const std::vector<std::string>& here = there == listed.end() ? none : there->second;
            if (const auto lacks = notIn(in, here); !lacks.empty())
                throw db.damagedTableError(t.table->name, "no row for the interface " + lacks.front() + " of " + name
                                                              + ", which " + routers->table->name + " lists");
            if (const auto extra = notIn(here, in); !extra.empty())
                throw db.damagedTableError(t.table->name, "a row for the interface " + extra.front() + " of " + name
                                                              + ", which " + routers->table->name + " does not list");
        }
    }
}

void checkVariables(Database& db, const std::vector<Device>& devices, const StoredTable& variablesTable,
                    const std::vector<InterfaceTable>& interfaces)
{
    const std::string& variable = variablesTable.columns.front().name;
    const std::vector<std::string> rows = valuesOf(db, variablesTable.name, variable);
    const std::vector<std::string> template_ = valuesOf(db, "config_template", "Config_Variable");
    // The variable rows are the ones a lab file's table is made with.
    if (const auto lacks = notIn(template_, rows); !lacks.empty())
        throw db.damagedTableError(variablesTable.name, "no row for the variable " + lacks.front() + ", which config_template lists");
    if (const auto extra = notIn(rows, template_); !extra.empty())
        throw db.damagedTableError(variablesTable.name,
                                   "a row for the variable " + extra.front() + ", which config_template does not list");
    // Each device starts named by its own name: the name its place on the
    // diagram chooses it by.
    long long row = 0;
    for (Recordset rs = storedRows(db, variablesTable.name); !rs.eof(); rs.moveNext()) {
        ++row;
        if (!platform::text::iequals(rs[variable].toString(), "hostname")) continue;
        for (const Device& d : devices) {
            const std::string column = startColumn(d.name);
            const auto& cell = rs[column];
            const std::string at = " (column " + column + ", row " + std::to_string(row) + ")";
            if (cell.isNull() || cell.toString().empty())
                throw db.damagedTableError(variablesTable.name, "no start host name for the device " + d.name + at);
            if (cell.toString() != d.name)
                throw db.damagedTableError(variablesTable.name, "the start host name \"" + cell.toString() + "\" for the device "
                                                                    + d.name + at + ", where the diagram chooses the device by "
                                                                    + d.name);
        }
    }
    // The ports of the switches are the ports their variable rows name.
    std::vector<std::string> ports;
    for (const InterfaceTable& t : interfaces) {
        if (t.table->inForce != &Lab::routerInterfaceTable) continue;
        const auto all = interfacesOf(db, t);
        for (const Device& d : devices) {
            if (d.kind != DeviceKind::Switch) continue;
            const auto own = all.find(lower(d.name));
            if (own == all.end()) continue;
            for (const std::string& port : own->second)
                if (port.find('/') != std::string::npos) ports.push_back(port);
        }
    }
    std::vector<std::string> named;
    for (const std::string& r : rows)
        if (const auto port = portOfVariable(r)) named.push_back(*port);
    if (const auto lacks = notIn(ports, named); !lacks.empty())
        throw db.damagedTableError(variablesTable.name, "no variable row for the switch port " + lacks.front());
    if (const auto extra = notIn(named, ports); !extra.empty())
        throw db.damagedTableError(variablesTable.name, "variable rows for the port " + extra.front() + ", which no switch has");
}

// The address column of an interface table: its first column of addresses.
const StoredColumn* addressColumn(const StoredTable& table)
{
    for (const StoredColumn& c : table.columns)
        if (c.kind.kind == StoredKind::Address) return &c;
    return nullptr;
}

// The records of an interface table as the routing section's cable ends:
// each row's device, interface, far end and address, its place its row.
std::vector<detail::CableEnd> cableEndsOf(Database& db, const InterfaceTable& t)
{
    std::map<long long, std::string> deviceOf;
    for (Recordset rs = storedRows(db, t.devices->name); !rs.eof(); rs.moveNext())
        deviceOf[rs[t.devices->key.front()].toInt()] = rs["dev_name"].toString();
    const StoredColumn* address = addressColumn(*t.table);
    std::vector<detail::CableEnd> ends;
    std::size_t row = 0;
    for (Recordset rs = storedRows(db, t.table->name); !rs.eof(); rs.moveNext()) {
        ++row;
        detail::CableEnd end;
        end.line = end.ownLine = end.farLine = end.farDeviceLine = end.addressLine = row;
        end.devNo = rs["ref"].toInt();
        end.device = deviceOf[end.devNo];
        end.interface = rs["int_name"].toString();
        end.farDevice = rs["next_hop_devname"].toString();
        end.farInterface = rs["next_hop_intname"].toString();
        if (address) end.address = rs[address->name].toString();
        ends.push_back(end);
    }
    return ends;
}

std::string rowPlace(std::size_t row) { return "row " + std::to_string(row); }

// The default lab's cables pass the checks a lab file's sections pass, by the
// same code: in the router interface table every far end names an interface
// of the table whose own far end names the row back; every other table of
// interfaces and cables records each interface on the cable and with the
// address the router interface table gives it. Refused naming the table, the
// row and the columns.
void checkCables(Database& db, const std::vector<InterfaceTable>& tables)
{
    const InterfaceTable* routers = nullptr;
    for (const InterfaceTable& t : tables)
        if (t.table->inForce == &Lab::routerInterfaceTable) routers = &t;
    if (!routers) return;
    const std::vector<detail::CableEnd> ends = cableEndsOf(db, *routers);
    const std::string cableColumns = " (columns next_hop_devname and next_hop_intname)";
    try {
        detail::checkCables(rowPlace, ends, routers->table->name, "next_hop_devname");
    } catch (const LabError& e) {
        throw db.damagedTableError(routers->table->name, std::string(e.what()) + cableColumns);
    }
    const detail::LabInterfaces interfaces(ends);
    for (const InterfaceTable& t : tables) {
        if (&t == routers || !columnOf(*t.table, "next_hop_devname") || !columnOf(*t.table, "next_hop_intname")) continue;
        const StoredColumn* address = addressColumn(*t.table);
        for (const detail::CableEnd& end : cableEndsOf(db, t)) {
            try {
                detail::checkSameInterface(rowPlace, interfaces, end, address != nullptr, t.table->name);
            } catch (const LabError& e) {
                const std::string what = e.what();
                throw db.damagedTableError(t.table->name, what
                                                              + (what.find("has the address") != std::string::npos
                                                                     ? " (column " + address->name + ")"
                                                                     : cableColumns));
            }
        }
    }
}

// Every value of a default-lab table passes the check a lab file's value
// passes in its column (a value the column needs, its kind and closed words,
// a device the lab has), by the same code. The copy a start reads holds NULL
// where the file holds a marker word in a column that keeps NULL for one (the
// variables all do), and a column whose rows start without a value holds NULL
// for none; in a column whose rows start with a marker word a NULL is a value
// lost, as an empty line of a lab file is. Refused naming the table, the row and the column.
//
// A variable of a switch port needs a value in the columns of the device
// that has the port (its settings are shown and run as they are), but for
// free text: `portsOf` gives each column's device's ports, in lower case.
void checkValues(Database& db, const StoredTable& table, const detail::LabDevices& devices,
                 const std::map<std::string, std::set<std::string>>& portsOf)
{
    const std::vector<std::string> columns = db.columnNames(table.name);
    std::vector<const StoredKind*> kinds;
    std::vector<bool> nullIsMarker;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        kinds.push_back(storedKind(table, i, columns[i]));
        const StoredColumn* declared = columnOf(table, columns[i]);
        nullIsMarker.push_back(table.deviceColumns ? i > 0
                                                   : declared && (declared->unset == Unset::Null || !declared->unsetValue));
    }
    const std::string marker(kMarkerWords[0]);
    long long row = 0;
    for (Recordset rs = storedRows(db, table.name); !rs.eof(); rs.moveNext()) {
        ++row;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const StoredKind* kind = table.deviceColumns && i > 0 ? &detail::variableKindOf(rs[0].toString()) : kinds[i];
            if (!kind) continue;
            StoredKind portSetting;
            if (table.deviceColumns && i > 0 && kind->kind != StoredKind::Text) {
                const auto ports = portsOf.find(lower(columns[i]));
                const auto port = portOfVariable(rs[0].toString());
                if (port && ports != portsOf.end() && ports->second.count(lower(*port))) {
                    portSetting = *kind;
                    portSetting.required = true;
                    kind = &portSetting;
                }
            }
            const auto& cell = rs[static_cast<int>(i)];
            // A column whose rows start with a marker word holds no NULL: one is a value lost.
            if (cell.isNull() && !nullIsMarker[i])
                throw db.damagedTableError(table.name, "row " + std::to_string(row) + ": the column " + columns[i]
                                                           + " needs a value, and NULL leaves it unset");
            try {
                detail::checkMeaning(*kind, columns[i], cell.isNull() ? marker : cell.toString(), &devices);
            } catch (const LabError& e) {
                // A NULL read as a marker is refused only for its lack of a value.
                throw db.damagedTableError(table.name, "row " + std::to_string(row) + ": "
                                                           + (cell.isNull() ? "the column " + columns[i]
                                                                                  + " needs a value, and NULL leaves it unset"
                                                                            : std::string(e.what())));
            }
        }
    }
}

// Each device's model is one a lab file may name, of the kind the row gives
// the device, as a lab file's device block reads it.
void checkModels(Database& db, const StoredTable& devicesTable)
{
    long long row = 0;
    for (Recordset rs = storedRows(db, devicesTable.name); !rs.eof(); rs.moveNext()) {
        ++row;
        const std::string model = rs["Dev_cat"].toString();
        const auto kind = deviceKindOfModel(model);
        const std::string at = "row " + std::to_string(row) + " (column Dev_cat): ";
        if (!kind) throw db.damagedTableError(devicesTable.name, at + "unknown device model " + quoted(model));
        if (kind != deviceKindOf(rs["index"].toInt()))
            throw db.damagedTableError(devicesTable.name, at + "the device model " + quoted(model) + " of "
                                                              + rs[devicesTable.key.front()].toString()
                                                              + " is not of the kind its index " + rs["index"].toString()
                                                              + " gives");
    }
}

} // namespace

void checkDefaultLabRows(Database& db)
{
    const StoredTable& devicesTable = defaultDeviceTable();
    const std::vector<Device> devices = devicesOf(db, devicesTable);
    std::vector<std::string> names;
    for (const Device& d : devices) names.push_back(d.name);
    const detail::LabDevices labDevices(names);
    const auto deviceTables = deviceNumberTables(devicesTable.name);
    const auto interfaces = interfaceTables(deviceTables);
    // Each device's ports, by its start and its working variable column.
    std::map<std::string, std::set<std::string>> portsOf;
    for (const InterfaceTable& t : interfaces) {
        if (t.table->inForce != &Lab::routerInterfaceTable) continue;
        for (const auto& [device, held] : interfacesOf(db, t))
            for (const std::string& interface : held)
                if (interface.find('/') != std::string::npos)
                    for (const std::string& column : {lower(startColumn(device)), device})
                        portsOf[column].insert(lower(interface));
    }
    for (const StoredTable& t : storedTables())
        if (t.set == LabSet::Default && db.tableExists(t.name)) checkValues(db, t, labDevices, portsOf);
    checkModels(db, devicesTable);
    checkDevicesHaveTheirRows(db, devices, deviceTables);
    checkInterfaces(db, interfaces);
    checkCables(db, interfaces);
    for (const StoredTable& t : storedTables())
        if (t.deviceColumns && t.set == LabSet::Default) checkVariables(db, devices, t, interfaces);
}

} // namespace kestrun
