#include "DefaultLabCheck.h"

#include "DeviceKind.h"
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
        const bool everyDevice = table->inForce == &Lab::routerDeviceTable;
        for (const Device& d : devices)
            if ((everyDevice || d.kind == DeviceKind::Router) && !notIn({d.name}, held).empty())
                throw db.damagedTableError(table->name, std::string("no row for the ") + (everyDevice ? "device " : "router ") + d.name);
    }
    // Every device has its place on the diagram, every switch its bridge address.
    for (const auto& [table, what, switchesOnly] :
         {std::tuple{"devicenames_def", "place on the diagram", false}, {"switch_macaddr_def", "bridge address", true}}) {
        const std::vector<std::string> held = valuesOf(db, table, "dev_name");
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

// The default lab's cables pass the check a lab file's routing section
// passes, by the same code: every far end names an interface of the table
// whose own far end names the row back. Refused naming the table and the row.
void checkCables(Database& db, const InterfaceTable& routers)
{
    std::map<long long, std::string> deviceOf;
    for (Recordset rs = storedRows(db, routers.devices->name); !rs.eof(); rs.moveNext())
        deviceOf[rs[routers.devices->key.front()].toInt()] = rs["dev_name"].toString();
    std::vector<detail::CableEnd> ends;
    std::size_t row = 0;
    for (Recordset rs = storedRows(db, routers.table->name); !rs.eof(); rs.moveNext()) {
        ++row;
        detail::CableEnd end;
        end.line = end.ownLine = end.farLine = end.farDeviceLine = row;
        end.devNo = rs["ref"].toInt();
        end.device = deviceOf[end.devNo];
        end.interface = rs["int_name"].toString();
        end.farDevice = rs["next_hop_devname"].toString();
        end.farInterface = rs["next_hop_intname"].toString();
        ends.push_back(end);
    }
    try {
        detail::checkCables([](std::size_t line) { return "row " + std::to_string(line); }, ends, routers.table->name,
                            "next_hop_devname");
    } catch (const LabError& e) {
        throw db.damagedTableError(routers.table->name, std::string(e.what()) + " (columns next_hop_devname and next_hop_intname)");
    }
}

} // namespace

void checkDefaultLabRows(Database& db)
{
    const StoredTable& devicesTable = defaultDeviceTable();
    const std::vector<Device> devices = devicesOf(db, devicesTable);
    const auto deviceTables = deviceNumberTables(devicesTable.name);
    const auto interfaces = interfaceTables(deviceTables);
    checkDevicesHaveTheirRows(db, devices, deviceTables);
    checkInterfaces(db, interfaces);
    for (const InterfaceTable& t : interfaces)
        if (t.table->inForce == &Lab::routerInterfaceTable) checkCables(db, t);
    for (const StoredTable& t : storedTables())
        if (t.deviceColumns && t.set == LabSet::Default) checkVariables(db, devices, t, interfaces);
}

} // namespace kestrun
