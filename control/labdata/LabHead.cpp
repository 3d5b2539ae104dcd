// The head of every lab file: device blocks with their configuration
// variables, then the tagged interface records of the routing, OSPF and EIGRP
// sections, and the rows derived from them (next hops, frame-relay and
// interface-detail rows, IPv6, DHCP and spanning-tree rows).
#include "LabData.h"
#include "StoredText.h"

#include "ColumnChecks.h"
#include "DeviceKind.h"
#include "Devices.h"
#include "Interfaces.h"
#include "SwitchPorts.h"
#include "LabInternal.h"
#include "LabFileRows.h"
#include "LabTables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace kestrun {

using platform::db::isSafeIdentifier;
using platform::db::Params;
using platform::db::Value;

namespace detail {

std::string inner(const std::string& line) { return line.size() < 2 ? std::string() : line.substr(1, line.size() - 2); }

std::string where(const LabText& text, std::size_t lineIndex)
{
    return "\"" + text.path() + "\", line " + std::to_string(lineIndex);
}

std::vector<std::string> columnNames(const std::vector<ColumnInfo>& cols)
{
    std::vector<std::string> names;
    names.reserve(cols.size());
    for (const auto& c : cols) names.push_back(c.name);
    return names;
}

std::size_t columnPosition(const std::vector<ColumnInfo>& cols, const std::string& table, const std::string& name)
{
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (platform::text::iequals(cols[i].name, name)) return i;
    throw LabError("the table " + table + " has no column " + name);
}

} // namespace detail

using namespace detail;

namespace {

std::string lowerAscii(std::string s)
{
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

enum class BlocksEnd { Routing, Ospf, Netpath, EndOfFile };

// Whether the variables table is there to be extended, or was dropped and is
// built here from config_template.
enum class VariablesTable { Extend, BuildNew };

// Reads the device blocks. The devices and their variables are gathered first
// and then written at once: one column per device and one row per variable
// row (rather than one per key line), which keeps a load fast.
BlocksEnd devicesFromFile(Lab& lab, const LabText& text, LineCursor& in, VariablesTable variables)
{
    const bool buildNew = variables == VariablesTable::BuildNew;
    struct Device {
        int kind;
        std::string model;
        std::string name;
        bool hostNamed = false;   // a "hostname" key line names its host
    };
    std::vector<Device> devices;
    int kind = 0;
    std::string model;
    // Variable rows by name, compared without letter case as the column does;
    // per row the value each device gave (empty optional: none given).
    std::unordered_map<std::string, std::vector<std::int64_t>> rowsOf;
    DeviceValues values;
    // The variable rows by rowid. A table built new numbers config_template's
    // rows 1, 2, ... in their stored order, as an insert into a new table does.
    VariablesTableImage image;
    if (buildNew) {
        image.columns = {"Config_Variable"};
        for (const std::string& name : templateVariables(lab))
            image.rows.push_back({static_cast<std::int64_t>(image.rows.size() + 1), {Value(name)}});
    } else {
        image = variablesTableImage(lab);
    }
    for (const auto& r : image.rows) rowsOf[lowerAscii(r.variable())].push_back(r.rowId);
    // Each device takes a column of the variables table, and the database
    // holds a limited number of columns in a table.
    const std::size_t mostDevices = [&] {
        const std::size_t held = image.columns.size();
        const std::size_t limit = mostColumnsPerTable(lab);
        return limit > held ? limit - held : 0;
    }();
    // The variables table is written once with a column per device.
    auto write = [&] {
        // A device whose block names no host is named by its device name, as
        // its listing shows it: the prompt and the listing agree.
        const auto hostRows = rowsOf.find("hostname");
        for (std::size_t i = 0; i < devices.size() && hostRows != rowsOf.end(); ++i) {
            if (devices[i].hostNamed) continue;
            for (std::int64_t rowid : hostRows->second) {
                auto& cells = values[rowid];
                if (cells.size() < devices.size()) cells.resize(devices.size());
                cells[i] = devices[i].name;
            }
        }
        for (const auto& d : devices) addDevice(lab, d.kind, d.model, d.name);
        if (devices.empty() && !buildNew) return;
        std::vector<std::string> names;
        for (const auto& d : devices) {
            for (const auto& c : image.columns)
                if (platform::text::iequals(c, d.name))
                    throw LabError("The device name \"" + d.name + "\" is already a column of " + lab.variablesTable);
            names.push_back(d.name);
        }
        writeVariablesTable(lab, image, names, values, buildNew);
    };
    auto end = [&](BlocksEnd how) {
        write();
        return how;
    };
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (line == section::routing.header) return end(BlocksEnd::Routing);
        if (line == section::ospf.header) return end(BlocksEnd::Ospf);
        if (!line.empty() && line[0] == '<') {
            if (line.size() < 2) throw LabError(where(text, lineNo) + ": the model line is too short");
            std::string m = inner(line);
            if (auto known = deviceKindOfModel(m)) {
                kind = storedNumberOf(known);
                model = m;
            } else if (kind == 0) {
                throw LabError(where(text, lineNo) + ": unknown device model " + quoted(m));
            }
            if (in.eof()) throw LabError(where(text, lineNo) + ": the device name is missing");
            const std::string& nameLine = in.next();
            if (nameLine.size() < 2) throw LabError(where(text, lineNo + 1) + ": the device name line is too short");
            std::string name = inner(nameLine);
            if (!isSafeIdentifier(name))
                throw LabError(where(text, lineNo + 1) + ": " + quoted(name)
                               + " cannot be a device name (letters, digits and _ only)");
            if (devices.size() == mostDevices)
                throw LabError(where(text, lineNo + 1) + ": the lab has more devices than the simulator can hold (at most "
                               + std::to_string(mostDevices) + ": the simulator database keeps a column per device)");
            for (const auto& d : devices)
                if (platform::text::iequals(d.name, name))
                    throw LabError(where(text, lineNo + 1) + ": the device name \"" + name + "\" is used twice");
            devices.push_back({kind, model, name});
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            throw LabError(where(text, lineNo) + ": " + quoted(line) + " is not of the form key:value");
        std::string key = line.substr(0, colon);
        if (key == "netpath") {
            lab.picturePath = line.substr(colon + 1);
            if (!in.eof()) in.next();
            return end(BlocksEnd::Netpath);
        }
        if (devices.empty()) throw LabError(where(text, lineNo) + ": a variable comes before the first device");
        auto it = rowsOf.find(lowerAscii(key));
        if (it == rowsOf.end()) continue;
        std::string value = line.substr(colon + 1);
        const bool hostName = lowerAscii(key) == "hostname";
        // A name is shown in prompts and compared as typed: no control characters.
        if (hostName && value.size() <= kLongestName && platform::text::holdsControlCharacter(value))
            throw LabError(where(text, lineNo) + ": the host name " + quoted(value) + " holds a control character");
        try {
            checkValue(value, hostName ? kLongestName : kLongestValue);
            checkMeaning(variableKindOf(key), key, value);
        } catch (const LabError& e) {
            throw LabError(where(text, lineNo) + ": " + e.what());
        }
        if (hostName) devices.back().hostNamed = true;
        // A marker is read as no value here, where the file is read.
        const std::optional<std::string> cell =
            isUnsetMarker(value) ? std::nullopt : std::optional(declaredSpelling(variableKindOf(key), value));
        for (std::int64_t rowid : it->second) {
            auto& cells = values[rowid];
            cells.resize(devices.size());
            cells.back() = cell;
        }
    }
    return end(BlocksEnd::EndOfFile);
}

// Each device a tag names is added (`add`) unless the device table holds it.
template <typename Add>
void fillDeviceRows(Lab& lab, const std::vector<std::string>& deviceTags, const std::string& table, Add add)
{
    long devNo = 0;
    std::string devName;
    for (std::size_t i = 0; i + 1 < deviceTags.size(); ++i) {
        const std::string& tag = deviceTags[i];
        std::size_t colon = tag.find(':');
        if (colon != std::string::npos) {
            std::size_t next = tag.find(':', colon + 1);
            std::string second = tag.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
            devNo = tagDeviceNumber(tag);
            devName = second;
        }
        if (deviceTableHolds(lab, table, devNo)) continue;
        add(devNo, devName);
    }
}

void fillProtocolDevices(Lab& lab, const std::vector<std::string>& deviceTags, const std::string& table)
{
    fillDeviceRows(lab, deviceTags, table,
                   [&](long long devNo, const std::string& name) { addProtocolDevice(lab, table, devNo, name); });
}

} // namespace

namespace {

// An interface by its device and its own name: a port and its subinterface
// ("Serial0", "Serial0.102") are two interfaces.
std::string interfaceKey(const std::string& device, const std::string& interface)
{
    return platform::text::lower(device) + '\x1f' + platform::text::lower(interface);
}

// An interface and its subinterfaces are one cable's end: "Serial0.102" is
// at the end of Serial0's cable.
std::string cableEnd(const std::string& device, const std::string& interface)
{
    return interfaceKey(device, interface.substr(0, interface.find('.')));
}

// A value as two records compare it: a marker or nothing is no value.
std::string compared(const std::string& value)
{
    return value.empty() || isMarker(value) ? std::string() : platform::text::lower(value);
}

} // namespace

// A refusal names the value at fault: the far interface's, or the own
// interface's when the far end names another interface of this device back.

void detail::checkCables(const RecordPlace& place, const std::vector<CableEnd>& ends, const std::string& table,
                         const std::string& farDeviceColumn)
{
    const LabInterfaces held(ends);
    const auto checkHeld = [&](std::size_t line, const std::string& device, const std::string& interface,
                               const std::string& what) {
        if (!held.holds(device, interface))
            throw LabError(place(line) + ": " + quoted(device) + " has no interface " + quoted(interface) + " in the lab ("
                           + what + ")");
    };
    std::map<std::string, const CableEnd*> byName;
    for (const CableEnd& end : ends) byName.emplace(interfaceKey(end.device, end.interface), &end);
    // A cable joins two devices: an interface cabled to its own device would
    // be its own neighbour, and the device its far end names would have none.
    // Checked first, so that the record at fault is the one named.
    for (const CableEnd& end : ends)
        if (!isMarker(end.farDevice) && platform::text::iequals(end.farDevice, end.device))
            throw LabError(place(end.farDeviceLine) + ": the far end of " + end.device + " " + end.interface
                           + " names its own device " + quoted(end.farDevice) + " (a record of " + table + ", column "
                           + farDeviceColumn + ")");
    // A far device without its interface is refused at the interface's line
    // before any record naming this one is compared with it.
    for (const CableEnd& end : ends)
        if (!isMarker(end.farDevice) && isMarker(end.farInterface))
            checkHeld(end.farLine, end.farDevice, end.farInterface,
                      "the far end of " + end.device + " " + end.interface);
    for (const CableEnd& end : ends) {
        if (isMarker(end.farDevice)) continue;
        if (!held.holds(end.farDevice, end.farInterface)) {
            // A name the far device lacks is refused at the line that gives it,
            // naming the records of that device cabled here under another name.
            std::string cabledHere;
            for (const CableEnd& other : ends)
                if (platform::text::iequals(other.device, end.farDevice) && !isMarker(other.farDevice)
                    && cableEnd(other.farDevice, other.farInterface) == cableEnd(end.device, end.interface))
                    cabledHere += (cabledHere.empty() ? "" : ", ") + other.interface + " (line "
                                  + std::to_string(other.ownLine) + ")";
            if (!cabledHere.empty())
                throw LabError(place(end.farLine) + ": " + quoted(end.farDevice) + " has no interface "
                               + quoted(end.farInterface) + " in the lab (the far end of " + end.device + " " + end.interface
                               + "); its interfaces cabled there: " + cabledHere);
            checkHeld(end.farLine, end.farDevice, end.farInterface,
                      "the far end of " + end.device + " " + end.interface);
        }
        const CableEnd& back = *byName.at(interfaceKey(end.farDevice, end.farInterface));
        // A subinterface's record names the parent's far end; the far end
        // may name this interface's parent back.
        if (isMarker(back.farDevice) || cableEnd(back.farDevice, back.farInterface) != cableEnd(end.device, end.interface))
            // A far end that names no far end back lost it at its far device.
            throw LabError(place(isMarker(back.farDevice) && back.farDeviceLine != 0 ? back.farDeviceLine
                                       : !isMarker(back.farDevice) && platform::text::iequals(back.farDevice, end.device)
                                           ? end.ownLine
                                           : end.farLine)
                           + ": the far end of " + end.device + " " + end.interface + ", "
                           + end.farDevice + " " + end.farInterface + ", names "
                           + (isMarker(back.farDevice) ? std::string("no far end") : back.farDevice + " " + back.farInterface)
                           + " back");
    }
}


detail::LabInterfaces::LabInterfaces(const std::vector<CableEnd>& records)
{
    for (const CableEnd& record : records) {
        held_.insert(interfaceKey(record.device, record.interface));
        records_.emplace(interfaceKey(record.device, record.interface), record);
        numbered_.emplace(record.devNo, record.device);
    }
}

detail::LabInterfaces detail::LabInterfaces::of(const Lab& lab)
{
    LabInterfaces interfaces;
    for (const InterfaceRow& row : allInterfaces(lab)) {
        interfaces.held_.insert(interfaceKey(row.device, row.name));
        CableEnd record;
        record.device = row.device;
        record.interface = row.name;
        record.devNo = row.devNo;
        if (row.farEnd) {
            record.farDevice = row.farEnd->device;
            record.farInterface = row.farEnd->interface;
        }
        record.address = row.ip.value_or("");
        record.mask = row.mask.value_or("");
        interfaces.records_.emplace(interfaceKey(row.device, row.name), record);
        interfaces.numbered_.emplace(row.devNo, row.device);
    }
    // A switch's ports, cabled or not.
    for (const DeviceRow& device : allDevices(lab))
        if (device.kind == DeviceKind::Switch)
            for (const SwitchPortRow& port : switchPorts(lab, device.name))
                interfaces.held_.insert(interfaceKey(device.name, port.name));
    return interfaces;
}

bool detail::LabInterfaces::holds(const std::string& device, const std::string& interface) const
{
    return held_.count(interfaceKey(device, interface)) > 0;
}

const detail::CableEnd* detail::LabInterfaces::record(const std::string& device, const std::string& interface) const
{
    const auto found = records_.find(interfaceKey(device, interface));
    return found == records_.end() ? nullptr : &found->second;
}

std::vector<const detail::CableEnd*> detail::LabInterfaces::recordsOf(const std::string& device) const
{
    const std::string prefix = platform::text::lower(device) + '\x1f';
    std::vector<const CableEnd*> out;
    for (auto it = records_.lower_bound(prefix); it != records_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(&it->second);
    return out;
}

std::optional<long long> detail::LabInterfaces::numberOf(const std::string& device) const
{
    for (const auto& [number, name] : numbered_)
        if (platform::text::iequals(name, device)) return number;
    return std::nullopt;
}

std::string detail::LabInterfaces::deviceNumbered(long long number) const
{
    const auto found = numbered_.find(number);
    return found == numbered_.end() ? std::string() : found->second;
}

void detail::LabInterfaces::numberBy(const std::vector<NumberedDevice>& owners)
{
    numbered_.clear();
    for (const NumberedDevice& owner : owners) numbered_.emplace(owner.number, owner.name);
}

void detail::checkSameInterface(const LabText& text, const LabInterfaces& lab, const CableEnd& record, bool withAddress,
                                const std::string& what)
{
    checkSameInterface([&](std::size_t line) { return where(text, line); }, lab, record, withAddress, what);
}

void detail::checkSameInterface(const RecordPlace& place, const LabInterfaces& lab, const CableEnd& record,
                                bool withAddress, const std::string& what)
{
    const CableEnd* routing = lab.record(record.device, record.interface);
    if (!routing) return;
    const auto cableOf = [](const CableEnd& end) {
        return compared(end.farDevice).empty() ? std::string() : compared(end.farDevice) + " " + compared(end.farInterface);
    };
    const auto shownCable = [](const CableEnd& end) {
        return compared(end.farDevice).empty() ? std::string("no far end") : end.farDevice + " " + end.farInterface;
    };
    if (cableOf(*routing) != cableOf(record)) {
        // The own interface is at fault when the far end's routing record
        // names another interface of this device back; else the far device
        // where it is not the routing section's (or the record lost it), else
        // the far interface.
        const CableEnd* far = compared(record.farDevice).empty() ? nullptr : lab.record(record.farDevice, record.farInterface);
        const bool ownWrong = far ? platform::text::iequals(far->farDevice, record.device) : record.farDeviceLine == 0;
        const bool deviceWrong = compared(record.farDevice) != compared(routing->farDevice) && record.farDeviceLine != 0;
        throw LabError(place(ownWrong ? record.ownLine : deviceWrong ? record.farDeviceLine : record.farLine) + ": "
                       + record.device + " "
                       + record.interface + " has " + shownCable(record) + " (a record of " + what
                       + "), where the routing section gives it " + shownCable(*routing));
    }
    // The address is compared whether it is set or not: an address left out
    // on either side is refused at the side that lost it (the routing
    // section's line where this load read it), two addresses at the record.
    if (withAddress && compared(routing->address) != compared(record.address)) {
        const bool routingLost = compared(routing->address).empty() && routing->addressLine != 0;
        throw LabError(place(routingLost ? routing->addressLine : record.addressLine) + ": " + record.device + " "
                       + record.interface + " has the address "
                       + (compared(record.address).empty() ? std::string("none") : record.address) + " (a record of "
                       + what + "), where the routing section gives it "
                       + (compared(routing->address).empty() ? std::string("none") : routing->address));
    }
}

void detail::checkInterfaceHeld(const LabText& text, std::size_t line, const LabInterfaces& lab, const std::string& device,
                                const std::string& interface, const std::string& what)
{
    if (!lab.holds(device, interface))
        throw LabError(where(text, line) + ": " + quoted(device) + " has no interface " + quoted(interface)
                       + " in the lab (" + what + ")");
}

namespace {

// A tag's number names one device and a device has one number in its
// section; outside the routing section the number is the one the routing
// section gives the device (`routing`), so a record cannot move to another
// device by its tag. Refused with the tag's line.
void checkTagNumbering(const LabText& text, std::size_t line, const std::string& tag, long long number,
                       const std::string& name, std::map<long long, std::pair<std::string, std::size_t>>& numbered,
                       std::map<std::string, long long>& numberOf, const LabInterfaces* routing)
{
    const auto [byNumber, newNumber] = numbered.emplace(number, std::pair{name, line});
    if (!newNumber && !platform::text::iequals(byNumber->second.first, name))
        throw LabError(where(text, line) + ": the device tag " + quoted(tag) + " names " + name + ", where line "
                       + std::to_string(byNumber->second.second) + " gives the number " + std::to_string(number) + " to "
                       + byNumber->second.first);
    const auto [byName, newName] = numberOf.emplace(platform::text::lower(name), number);
    if (!newName && byName->second != number)
        throw LabError(where(text, line) + ": the device tag " + quoted(tag) + " gives " + name + " the number "
                       + std::to_string(number) + ", where line " + std::to_string(numbered.at(byName->second).second)
                       + " numbers it " + std::to_string(byName->second));
    if (routing) {
        const std::string owner = routing->deviceNumbered(number);
        if (!owner.empty() && !platform::text::iequals(owner, name))
            throw LabError(where(text, line) + ": the device tag " + quoted(tag) + " names " + name
                           + ", where the routing section numbers " + std::to_string(number) + " " + owner);
        if (const auto other = routing->numberOf(name); other && *other != number)
            throw LabError(where(text, line) + ": the device tag " + quoted(tag) + " gives " + name + " the number "
                           + std::to_string(number) + ", where the routing section numbers it " + std::to_string(*other));
    }
}

} // namespace

std::vector<std::string> detail::readTaggedSection(Lab& lab, const LabText& text, LineCursor& in,
                                                   const LabSection& section, LabInterfaces* interfaces)
{
    const std::string table = sectionTable(lab, section);
    std::vector<std::string> tags{""};
    const auto cols = recordColumns(lab, section, table);
    const auto kinds = columnKinds(table, cols);
    const LabDevices devices = labDevices(lab);
    TableRows rows(lab, table, columnNames(cols));
    Params values;
    std::string pendingTag;
    std::size_t recordLine = 0;
    std::size_t tagLine = 0;
    std::size_t nameLine = 0;   // the tag line that holds the device's name
    std::vector<std::size_t> lines;   // each value's line
    RecordsSeen seen(table, cols);
    // Each record's interface and far end, for the cable check.
    const auto at = [&](const char* name) {
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (platform::text::iequals(cols[i].name, name)) return i;
        return cols.size();
    };
    // The far end is the declared interface of another device (Schema.h).
    std::string farDevice, farInterface;
    if (const StoredTable* declared = storedTable(table))
        for (const StoredColumn& c : declared->columns)
            if (c.kind.kind == StoredKind::InterfaceOf) {
                farInterface = c.name;
                farDevice = c.kind.ownerColumn;
            }
    const std::size_t ownAt = at("int_name"), farDeviceAt = at(farDevice.c_str()),
                      farInterfaceAt = at(farInterface.c_str()), refAt = at("ref");
    // The address the interface holds (its declared own address).
    std::size_t addressAt = cols.size();
    for (std::size_t i = 0; i < cols.size() && addressAt == cols.size(); ++i)
        if (roleOf(table, cols[i].name) == Role::HeldAddress) addressAt = i;
    std::vector<CableEnd> ends;
    // The devices the section's tags number, and the tag line of each: a
    // number names one device and a device has one number, in the section
    // and as the routing section numbers them.
    std::map<long long, std::pair<std::string, std::size_t>> numbered;
    std::map<std::string, long long> numberOf;
    long long tagNumber = 0;
    std::size_t tagNumberLine = 0;
    auto store = [&]() {
        if (values.size() != cols.size())
            throw LabError(where(text, recordLine) + ": the record has " + std::to_string(values.size())
                           + " values, the table " + table + " has " + std::to_string(cols.size()) + " columns");
        try {
            seen.add(values, recordLine);
        } catch (const LabError& e) {
            throw LabError(where(text, recordLine) + ": " + e.what());
        }
        if (tags.size() >= 2 && tags[tags.size() - 2].find(':') != std::string::npos && refAt < cols.size()
            && !values[refAt].isNull() && values[refAt].toInt() != tagNumber)
            throw LabError(where(text, lines[refAt]) + ": the record's ref " + values[refAt].toString()
                           + " is not the device number " + std::to_string(tagNumber) + " of its tag "
                           + quoted(tags[tags.size() - 2]) + " (line " + std::to_string(tagNumberLine) + ")");
        if (tags.size() >= 2 && ownAt < cols.size() && farDeviceAt < cols.size() && farInterfaceAt < cols.size()) {
            const std::string& tag = tags[tags.size() - 2];
            const std::size_t colon = tag.find(':');
            if (colon != std::string::npos) {
                CableEnd end{recordLine, lines[ownAt], lines[farInterfaceAt],
                             tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1), values[ownAt].toString(),
                             values[farDeviceAt].toString(), values[farInterfaceAt].toString()};
                end.devNo = tagNumber;
                end.farDeviceLine = lines[farDeviceAt];
                if (addressAt < cols.size()) {
                    end.address = values[addressAt].toString();
                    end.addressLine = lines[addressAt];
                }
                ends.push_back(end);
            }
        }
        rows.add(values);
        values.clear();
        lines.clear();
    };
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (endsSection(section, line)) {
            if (!values.empty()) store();
            break;
        }
        if (line.find('<') != std::string::npos) {
            if (!values.empty()) store();
            if (pendingTag.empty()) tagLine = nameLine = lineNo;
            else if (nameLine == tagLine) nameLine = lineNo;
            pendingTag += inner(line) + ":";
            recordLine = lineNo;
            continue;
        }
        if (!pendingTag.empty()) {
            tags.back() = pendingTag.substr(0, pendingTag.size() - 1);
            if (const std::size_t colon = tags.back().find(':'); colon != std::string::npos) {
                try {
                    tagNumber = tagDeviceNumber(tags.back());
                    tagNumberLine = tagLine;
                } catch (const LabError& e) {
                    throw LabError(where(text, tagLine) + ": " + e.what());
                }
                // The tag's device: one the device blocks define.
                const std::string name = tags.back().substr(colon + 1, tags.back().find(':', colon + 1) - colon - 1);
                if (!devices.holds(name))
                    throw LabError(where(text, nameLine) + ": the device tag " + quoted(tags.back())
                                   + " names no device of the lab");
                checkTagNumbering(text, nameLine, tags.back(), tagNumber, name, numbered, numberOf,
                                  section.header == section::routing.header ? nullptr : interfaces);
            }
            tags.emplace_back();
            pendingTag.clear();
        }
        if (values.empty() && recordLine == 0) recordLine = lineNo;
        if (values.size() >= cols.size())
            throw LabError(where(text, lineNo) + ": the record has more values than the table " + table
                           + " has columns (" + std::to_string(cols.size()) + ")");
        try {
            const std::size_t column = values.size();
            values.push_back(recordValue(trimBlanks(line), *kinds[column], cols[column].name, &devices));
            lines.push_back(lineNo);
        } catch (const LabError& e) {
            throw LabError(where(text, lineNo) + ": " + e.what());
        }
    }
    // The routing section holds every interface of every device: each far end
    // there names another record of it, which names this one back.
    if (table == lab.routerInterfaceTable) {
        checkCables([&](std::size_t line) { return where(text, line); }, ends, table, farDevice);
        if (interfaces) *interfaces = LabInterfaces(ends);
    } else if (interfaces) {
        // Another protocol's section: each record of a device the routing
        // section gives interfaces is one of them, on the same cable and with
        // the same address, and each far end is an interface the routing
        // section holds.
        for (const CableEnd& end : ends) {
            if (interfaces->numberOf(end.device))
                checkInterfaceHeld(text, end.ownLine, *interfaces, end.device, end.interface, "a record of " + table);
            if (!isMarker(end.farDevice))
                checkInterfaceHeld(text, end.farLine, *interfaces, end.farDevice, end.farInterface,
                                   "the far end of " + end.device + " " + end.interface);
            checkSameInterface(text, *interfaces, end, true, table);
        }
    }
    return tags;
}

void readLabHead(Lab& lab, const std::string& fname) { readLabHead(lab, LabText::read(fname)); }

namespace {

void readHead(Lab& lab, const LabText& text, VariablesTable variables)
{
    // The device list and interface owners are rebuilt from the file; a reload
    // (which empties only the protocol tables) thus gets no second copy of them.
    for (const char* table : {"device", "int_device", "int_det"}) emptyTable(lab, table);
    LineCursor in(text, 0);
    BlocksEnd end = devicesFromFile(lab, text, in, variables);

    // Routing section (missing when the blocks end at the OSPF header).
    LabInterfaces interfaces;
    if (end != BlocksEnd::Ospf) {
        auto tags = readTaggedSection(lab, text, in, section::routing, &interfaces);
        fillRouterDevices(lab, tags);
        resolveRouteNextHops(lab);
    }
    // Without a routing section there are no interfaces to check far ends against.
    LabInterfaces* held = end != BlocksEnd::Ospf ? &interfaces : nullptr;
    auto ospfTags = readTaggedSection(lab, text, in, section::ospf, held);
    fillOspfDevices(lab, ospfTags);
    resolveOspfNextHops(lab);
    auto eigrpTags = readTaggedSection(lab, text, in, section::eigrp, held);
    fillEigrpDevices(lab, eigrpTags);
    resolveEigrpNextHops(lab);

    fillIpv6Info(lab);
    fillDhcpInfo(lab);
    fillStpInfo(lab);
}

} // namespace

void readLabHead(Lab& lab, const LabText& text) { readHead(lab, text, VariablesTable::Extend); }

void readLabHeadIntoNewVariablesTable(Lab& lab, const LabText& text) { readHead(lab, text, VariablesTable::BuildNew); }

void fillRouterDevices(Lab& lab, const std::vector<std::string>& deviceTags)
{
    fillDeviceRows(lab, deviceTags, lab.routerDeviceTable,
                   [&lab](long long devNo, const std::string& name) { addRouterDevice(lab, devNo, name); });
}

void fillOspfDevices(Lab& lab, const std::vector<std::string>& deviceTags)
{
    fillProtocolDevices(lab, deviceTags, lab.ospfDeviceTable);
}

void fillEigrpDevices(Lab& lab, const std::vector<std::string>& deviceTags)
{
    fillProtocolDevices(lab, deviceTags, lab.eigrpDeviceTable);
}

void fillBgpDevices(Lab& lab, const std::vector<std::string>& deviceTags)
{
    fillProtocolDevices(lab, deviceTags, lab.bgpDeviceTable);
}

void resolveRouteNextHops(Lab& lab)
{
    addInterfaceDetailsFromRouting(lab);
    takeNeighbourAddresses(lab, lab.routerDeviceTable, lab.routerInterfaceTable);
}

void resolveOspfNextHops(Lab& lab) { takeNeighbourAddresses(lab, lab.ospfDeviceTable, lab.ospfInterfaceTable); }
void resolveEigrpNextHops(Lab& lab) { takeNeighbourAddresses(lab, lab.eigrpDeviceTable, lab.eigrpInterfaceTable); }

void fillIpv6Info(Lab& lab) { refillInterfaceLinkRows(lab, "IPV_Info"); }
void fillDhcpInfo(Lab& lab) { refillInterfaceLinkRows(lab, "dhcp_info_tbl"); }

void setPicturePathFrom(Lab& lab, const std::string& fname)
{
    std::size_t slash = fname.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? std::string() : fname.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? fname : fname.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.erase(dot);
    lab.picturePath = folder + file + ".jpg";
}

} // namespace kestrun
