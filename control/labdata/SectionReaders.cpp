// The section readers of ".con" lab files: each finds its section by its
// header and writes the section's records into its table.
#include "ColumnChecks.h"
#include "Devices.h"
#include "LabData.h"
#include "LabFileRows.h"
#include "LabInternal.h"
#include "LabSections.h"
#include "LabTables.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

namespace kestrun {

using namespace detail;
using platform::db::Params;
using platform::db::Value;

namespace detail {

Value recordValue(const std::string& line, const StoredKind& kind, const std::string& column, const LabDevices* devices)
{
    checkValue(line, kLongestValue);
    const std::string read = flagReading(kind, line);
    checkMeaning(kind, column, read, devices);
    Value value = fileValue(read, kind);
    keepDeclaredSpelling(value, kind);
    return value;
}

// A record that ends with fewer values than its section declares, or one
// that goes on past them, is refused: a value left out would shift every
// value after it into the wrong column.
void checkRecordEnd(const LabText& text, std::size_t endLine, const std::string& table, std::size_t given,
                    std::size_t declared)
{
    if (given != declared)
        throw LabError(where(text, endLine) + ": the record has " + std::to_string(given) + " values, a record of "
                       + table + " has " + std::to_string(declared));
}

[[noreturn]] void checkRecordGoesOn(const LabText& text, std::size_t line, const std::string& table, std::size_t declared)
{
    throw LabError(where(text, line) + ": the record has more values than a record of " + table + " has ("
                   + std::to_string(declared) + ")");
}

// A record whose section ends before its record end line is refused at its first line.
void checkRecordClosed(const LabText& text, std::size_t recordLine, const std::string& table, bool open)
{
    if (open) throw LabError(where(text, recordLine) + ": a record of " + table + " has no record end line");
}

} // namespace detail

LabDevices detail::labDevices(const Lab& lab)
{
    std::vector<std::string> names;
    for (const DeviceRow& device : allDevices(lab)) names.push_back(device.name);
    return LabDevices(names);
}

namespace {

// Where a record names interfaces: its own (and the column numbering its
// device in the routing section) and its far end's device and interface.
struct InterfaceColumns {
    std::optional<std::size_t> own, ref, farDevice, farInterface;
};

InterfaceColumns interfaceColumns(const std::string& table, const std::vector<ColumnInfo>& cols)
{
    const auto at = [&](const std::string& name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (platform::text::iequals(cols[i].name, name)) return i;
        return std::nullopt;
    };
    InterfaceColumns named{at("int_name"), at("ref"), {}, {}};
    // The far end is the declared interface of another device (Schema.h).
    if (const StoredTable* declared = storedTable(table))
        for (const StoredColumn& c : declared->columns)
            if (c.kind.kind == StoredKind::InterfaceOf) {
                named.farInterface = at(c.name);
                named.farDevice = at(c.kind.ownerColumn);
            }
    return named;
}

// A record's own interface is one its device holds in the lab, and its far
// end (unless a marker stands for none) one the far device holds; a refusal
// names the line of the value that is wrong (`lines`: each value's line).
void checkRecordInterfaces(const LabText& text, const std::string& table, const LabInterfaces& held,
                           const InterfaceColumns& named, const Params& values, const std::vector<std::size_t>& lines)
{
    if (named.own && named.ref) {
        const std::string interface = values[*named.own].toString();
        const Value& ref = values[*named.ref];
        const std::string device = ref.isNull() ? std::string() : held.deviceNumbered(ref.toInt());
        if (device.empty())
            throw LabError(where(text, lines[*named.ref]) + ": " + quoted(ref.toString())
                           + " numbers no device of the routing section (a record of " + table + ")");
        checkInterfaceHeld(text, lines[*named.own], held, device, interface, "a record of " + table);
        if (named.farDevice && named.farInterface) {
            const std::string farDevice = values[*named.farDevice].toString();
            if (!values[*named.farDevice].isNull() && !isMarker(farDevice))
                checkInterfaceHeld(text, lines[*named.farInterface], held, farDevice,
                                   values[*named.farInterface].toString(), "the far end of " + device + " " + interface);
            // The record is of the interface the routing section cables so.
            CableEnd record;
            record.ownLine = lines[*named.own];
            record.farLine = lines[*named.farInterface];
            record.farDeviceLine = lines[*named.farDevice];
            record.device = device;
            record.interface = interface;
            record.farDevice = farDevice;
            record.farInterface = values[*named.farInterface].toString();
            checkSameInterface(text, held, record, false, table);
        }
    }
}

// Where a record gives a device's number and then its name (the device
// tables of the sections: the interface owners, the protocols' devices, the
// diagram's places): the number column just before a column naming a device.
std::optional<std::size_t> numberedDeviceAt(const std::vector<const StoredKind*>& kinds)
{
    for (std::size_t i = 0; i + 1 < kinds.size(); ++i)
        if (kinds[i]->kind == StoredKind::Number && kinds[i]->required && namesDevice(*kinds[i + 1])) return i;
    return std::nullopt;
}

// A record's device number is the one the routing section gives its device
// (`routing`: its devices and their numbers), else the record's rows would be
// read as another device's. Throws LabError without the line (the caller
// adds the line of the device's name).
void checkDeviceNumbered(const std::vector<NumberedDevice>& routing, long long number, const std::string& name,
                         const std::string& table, const std::string& column)
{
    const std::string of = " (a record of " + table + ", column " + column + ")";
    for (const NumberedDevice& device : routing)
        if (device.number == number && !platform::text::iequals(device.name, name))
            throw LabError("the record numbers " + name + " " + std::to_string(number) + ", where the routing section numbers "
                           + std::to_string(number) + " " + device.name + of);
    for (const NumberedDevice& device : routing)
        if (device.number != number && platform::text::iequals(device.name, name))
            throw LabError("the record gives " + name + " the number " + std::to_string(number)
                           + ", where the routing section numbers it " + std::to_string(device.number) + of);
}

} // namespace

// The columns a record of the section gives: the first ones of its table
// (the columns after them are kept by the engine, not by lab files, and keep
// their defaults).
std::vector<ColumnInfo> detail::recordColumns(const Lab& lab, const LabSection& section, const std::string& table)
{
    auto cols = tableColumns(lab, table);
    cols.resize(recordValueCount(section, columnNames(cols)));
    return cols;
}

void detail::readRecords(Lab& lab, const LabText& text, const LabSection& section, const RecordWalk& walk)
{
    const std::size_t pos = text.after(section.header);
    if (pos == LabText::npos && walk.updatesDeviceRows)
        throw LabError("\"" + text.path() + "\" has no section \"" + section.header + "\"");
    const std::string table = sectionTable(lab, section);
    const auto cols = recordColumns(lab, section, table);
    const auto kinds = columnKinds(table, cols);
    const LabDevices devices = labDevices(lab);
    if (walk.emptying == Emptying::Yes) emptyTable(lab, table);
    if (pos == LabText::npos) return;
    std::optional<TableRows> rows;
    if (!walk.updatesDeviceRows) rows.emplace(lab, table, columnNames(cols));
    Params values;
    std::vector<std::size_t> lines;   // each value's line
    RecordsSeen seen(table, cols);
    std::size_t recordLine = 0;
    const InterfaceColumns named = walk.held ? interfaceColumns(table, cols) : InterfaceColumns{};
    const auto numberAt = numberedDeviceAt(kinds);
    const std::vector<NumberedDevice> routing = numberAt ? routerTableDevices(lab) : std::vector<NumberedDevice>{};
    // A record that updates its device's row names the device in its second
    // value: one the device blocks define.
    const std::size_t deviceAt = 1;
    for (std::size_t i = pos; i < text.size(); ++i) {
        const std::string& line = text[i];
        if (endsSection(section, line)) break;
        if (closesRecord(section, line)) {
            if (values.empty())
                throw LabError(where(text, i + 1) + ": a record of " + table + " ends before its first value");
            checkRecordEnd(text, i + 1, table, values.size(), cols.size());
            if (walk.held) checkRecordInterfaces(text, table, *walk.held, named, values, lines);
            if (numberAt) {
                try {
                    checkDeviceNumbered(routing, values[*numberAt].toInt(), values[*numberAt + 1].toString(), table,
                                        cols[*numberAt + 1].name);
                } catch (const LabError& e) {
                    throw LabError(where(text, lines[*numberAt + 1]) + ": " + e.what());
                }
            }
            if (walk.check) walk.check(values, lines, recordLine);
            try {
                seen.add(values, recordLine);
            } catch (const LabError& e) {
                throw LabError(where(text, recordLine) + ": " + e.what());
            }
            if (rows) {
                rows->add(values);
            } else {
                for (std::size_t c = deviceAt + 1; c < cols.size(); ++c)
                    setDeviceValue(lab, table, values[deviceAt].toString(), cols[c].name, values[c]);
            }
            values.clear();
            lines.clear();
            continue;
        }
        if (values.size() >= cols.size()) checkRecordGoesOn(text, i + 1, table, cols.size());
        if (values.empty()) recordLine = i + 1;
        try {
            const std::size_t column = values.size();
            if (walk.updatesDeviceRows && column == deviceAt) {
                checkMeaning(*kinds[column], cols[column].name, line);
                if (!devices.holds(line))
                    throw LabError(quoted(line) + " names no device of the lab (table " + table + ")");
            }
            values.push_back(recordValue(line, *kinds[column], cols[column].name, &devices));
            lines.push_back(i + 1);
        } catch (const LabError& e) {
            throw LabError(where(text, i + 1) + ": " + e.what());
        }
    }
    checkRecordClosed(text, recordLine, table, !values.empty());
}

// Defines the path overload of a reader in terms of its LabText overload.
#define KESTRUN_BY_PATH(name) \
    void name(Lab& lab, const std::string& fname) { name(lab, LabText::read(fname)); }

KESTRUN_BY_PATH(readVlans)
KESTRUN_BY_PATH(readMacAddresses)
KESTRUN_BY_PATH(readPortSecurity)
KESTRUN_BY_PATH(readFrameMaps)
KESTRUN_BY_PATH(readInterfaceDevices)
KESTRUN_BY_PATH(readInterfaceDetails)
KESTRUN_BY_PATH(readVirtualLinks)
KESTRUN_BY_PATH(readNatDevices)
KESTRUN_BY_PATH(readNatMappings)
KESTRUN_BY_PATH(readAccessLists)
KESTRUN_BY_PATH(readExtendedAccessLists)
KESTRUN_BY_PATH(readRouterMacAddresses)
KESTRUN_BY_PATH(readIpv6Info)
KESTRUN_BY_PATH(readDhcpInfo)
KESTRUN_BY_PATH(readBgpInterfaces)
KESTRUN_BY_PATH(readBgpNeighbors)
KESTRUN_BY_PATH(readRedistributions)
KESTRUN_BY_PATH(readConDeviceCoordinates)
KESTRUN_BY_PATH(readEigrpAsNumbers)
KESTRUN_BY_PATH(readImageRecordPath)
KESTRUN_BY_PATH(readNatPools)
KESTRUN_BY_PATH(readExpDescription)
KESTRUN_BY_PATH(readSubinterfaces)
KESTRUN_BY_PATH(readSwitchBridgeAddresses)
KESTRUN_BY_PATH(readExpDeviceCoordinates)
#undef KESTRUN_BY_PATH

// The description never fails a load: a file that cannot be read (or is
// missing) or a description that cannot be stored leaves it as it was.
void readDescription(Lab& lab, const std::string& fname)
{
    try {
        readDescription(lab, LabText::read(fname));
    } catch (const LabError&) {
    } catch (const platform::db::DbError&) {
    }
}

void readDescription(Lab& lab, const LabText& text)
{
    std::size_t pos = text.after(section::description.header);
    if (pos == LabText::npos || pos >= text.size()) return;
    if (endsSection(section::description, text[pos])) return;
    std::string desc = text[pos];
    for (std::size_t i = pos + 1; i < text.size() && !endsSection(section::description, text[i]); ++i)
        desc += "\r\n" + text[i];
    lab.networkDescription = desc;
}

void readVlans(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::vlans);
}

namespace {

// The names of the lab's switches, in table order.
std::vector<std::string> labSwitches(const Lab& lab)
{
    std::vector<std::string> switches;
    for (const DeviceRow& device : allDevices(lab))
        if (device.kind == DeviceKind::Switch) switches.push_back(device.name);
    return switches;
}

// Refuses, with the file and `line`, a port ("0/2") that not every switch of
// the lab has, or any port of a lab without a switch to hold it.
void checkPortOfEverySwitch(const LabText& text, std::size_t line, const LabInterfaces& held,
                            const std::vector<std::string>& switches, const std::string& port, const std::string& what)
{
    if (switches.empty())
        throw LabError(where(text, line) + ": the lab has no switch with the port " + quoted(port) + " (" + what + ")");
    for (const std::string& name : switches) checkInterfaceHeld(text, line, held, name, "FastEthernet" + port, what);
}

} // namespace

void readMacAddresses(Lab& lab, const LabText& text)
{
    // The file's entries name no switch: they are the lab's, shown on every
    // switch, so each entry's port is one every switch of the lab has.
    const std::vector<std::string> switches = labSwitches(lab);
    const LabInterfaces held = LabInterfaces::of(lab);
    const std::size_t portAt = columnPosition(tableColumns(lab, "mac_addr"), "mac_addr", "ports");
    const auto portHeld = [&](const Params& values, const std::vector<std::size_t>&, std::size_t recordLine) {
        checkPortOfEverySwitch(text, recordLine, held, switches, values.at(portAt).toString(), "a record of mac_addr");
    };
    readRecords(lab, text, section::macAddresses, {.check = portHeld});
}

// Each record is a port, a sticky address and the switch that holds it. A
// record naming no switch gives the address to that port of every switch of
// the lab: the first switch takes the row, each other one a copy.
void readPortSecurity(Lab& lab, const LabText& text)
{
    const std::vector<std::string> switches = labSwitches(lab);
    // The port ("0/2") is one the record's switch has, or every switch when
    // the record names none.
    const LabInterfaces held = LabInterfaces::of(lab);
    // A refusal names the port's line.
    const auto portHeld = [&](const Params& values, const std::vector<std::size_t>& lines, std::size_t) {
        const std::string port = "FastEthernet" + values[0].toString();
        const std::string device = values[2].isNull() ? std::string() : values[2].toString();
        if (!device.empty() && !isMarker(device)) {
            // Refused at the device's line when it is no switch, else at the port's.
            const bool aSwitch = std::any_of(switches.begin(), switches.end(),
                                             [&](const std::string& s) { return platform::text::iequals(s, device); });
            checkInterfaceHeld(text, aSwitch ? lines[0] : lines[2], held, device, port, "a record of port_security");
            return;
        }
        checkPortOfEverySwitch(text, lines[0], held, switches, values[0].toString(), "a record of port_security");
    };
    readRecords(lab, text, section::portSecurity, {.check = portHeld});
    giveUnownedStickyAddresses(lab, switches);
}

void readFrameMaps(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::frameMaps);
}

void readInterfaceDevices(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::interfaceDevices, {.emptying = Emptying::Yes});
}

void readInterfaceDetails(Lab& lab, const LabText& text) { readInterfaceDetails(lab, text, LabInterfaces::of(lab)); }

void detail::readInterfaceDetails(Lab& lab, const LabText& text, LabInterfaces held)
{
    // A detail row's ref numbers its router in the interface-device rows.
    held.numberBy(interfaceDetailOwners(lab));
    readRecords(lab, text, section::interfaceDetails, {.emptying = Emptying::Yes, .held = &held});
}

void readVirtualLinks(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::virtualLinks, {.updatesDeviceRows = true});
}

void readNatDevices(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::natDevices, {.updatesDeviceRows = true});
}

void readNatMappings(Lab& lab, const LabText& text) { readRecords(lab, text, section::natMappings); }

void readAccessLists(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::accessLists);
}

void readExtendedAccessLists(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::extendedAccessLists);
}

void readRouterMacAddresses(Lab& lab, const LabText& text) { readRouterMacAddresses(lab, text, LabInterfaces::of(lab)); }

void detail::readRouterMacAddresses(Lab& lab, const LabText& text, const LabInterfaces& held)
{
    readRecords(lab, text, section::arp, {.held = &held});
    // A row with a marker for its address or hardware address is no entry.
    removeArpEntriesWithoutAddress(lab);
}

void readIpv6Info(Lab& lab, const LabText& text) { readIpv6Info(lab, text, LabInterfaces::of(lab)); }

void detail::readIpv6Info(Lab& lab, const LabText& text, const LabInterfaces& held)
{
    readRecords(lab, text, section::ipv6, {.emptying = Emptying::Yes, .held = &held});
    // The addresses a lab file holds (in upper case) are kept in the form a
    // typed address is kept in, so that they compare by value.
    lowerIpv6Addresses(lab);
}

void readDhcpInfo(Lab& lab, const LabText& text) { readDhcpInfo(lab, text, LabInterfaces::of(lab)); }

void detail::readDhcpInfo(Lab& lab, const LabText& text, const LabInterfaces& held)
{
    readRecords(lab, text, section::dhcp, {.emptying = Emptying::Yes, .held = &held});
}

void readBgpInterfaces(Lab& lab, const LabText& text) { readBgpInterfaces(lab, text, LabInterfaces::of(lab)); }

void detail::readBgpInterfaces(Lab& lab, const LabText& text, LabInterfaces held)
{
    std::size_t pos = text.after(section::bgp.header);
    std::vector<std::string> tags{""};
    if (pos != LabText::npos) {
        LineCursor in(text, pos);
        // Each far end is an interface the routing section holds.
        tags = readTaggedSection(lab, text, in, section::bgp, &held);
    }
    fillBgpDevices(lab, tags);
    // Every router has its number in the BGP device table, as in the default
    // lab: the neighbours, peer groups and route maps typed on a router of a
    // lab without BGP rows are kept under it.
    addMissingProtocolDevices(lab, lab.bgpDeviceTable);
}

void readBgpNeighbors(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::bgpNeighbors, {.emptying = Emptying::Yes});
}

void readRedistributions(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::redistributions, {.emptying = Emptying::Yes});
}

void readConDeviceCoordinates(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::deviceCoordinates, {.emptying = Emptying::Yes});
}

void readEigrpAsNumbers(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::eigrpAsNumbers, {.emptying = Emptying::Yes});
}

void readNatPools(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::natPools);
}

} // namespace kestrun
