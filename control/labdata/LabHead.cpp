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

// An interface and its subinterfaces are one cable's end: "Serial0.102" is
// at the end of Serial0's cable.
std::string cableEnd(const std::string& device, const std::string& interface)
{
    return platform::text::lower(device) + '\x1f' + platform::text::lower(interface.substr(0, interface.find('.')));
}

// Every far end names a device of the lab and an interface that device has
// (a record of the section), whose own far end names this record's interface
// back; a record with no far device (a marker) has no cable. Any other is
// refused with the line of the value at fault: the far interface's, or the
// own interface's when the far end names another interface of this device
// back.
void checkCables(const LabText& text, const std::vector<detail::CableEnd>& ends)
{
    const detail::LabInterfaces held(ends);
    std::map<std::string, const detail::CableEnd*> byEnd;
    for (const detail::CableEnd& end : ends) byEnd.emplace(cableEnd(end.device, end.interface), &end);
    for (const detail::CableEnd& end : ends) {
        if (isMarker(end.farDevice)) continue;
        checkInterfaceHeld(text, end.farLine, held, end.farDevice, end.farInterface,
                           "the far end of " + end.device + " " + end.interface);
        const detail::CableEnd& back = *byEnd.at(cableEnd(end.farDevice, end.farInterface));
        // A subinterface's record names the parent's far end; the far end
        // may name this interface's parent back.
        if (isMarker(back.farDevice) || cableEnd(back.farDevice, back.farInterface) != cableEnd(end.device, end.interface))
            throw LabError(where(text, !isMarker(back.farDevice) && platform::text::iequals(back.farDevice, end.device)
                                           ? end.ownLine
                                           : end.farLine)
                           + ": the far end of " + end.device + " " + end.interface + ", "
                           + end.farDevice + " " + end.farInterface + ", names "
                           + (isMarker(back.farDevice) ? std::string("no far end") : back.farDevice + " " + back.farInterface)
                           + " back");
    }
}

} // namespace

detail::LabInterfaces::LabInterfaces(const std::vector<CableEnd>& records)
{
    for (const CableEnd& record : records) held_.insert(cableEnd(record.device, record.interface));
}

detail::LabInterfaces detail::LabInterfaces::of(const Lab& lab)
{
    LabInterfaces interfaces;
    for (const InterfaceRow& row : allInterfaces(lab)) {
        interfaces.held_.insert(cableEnd(row.device, row.name));
        interfaces.numbered_.emplace(row.devNo, row.device);
    }
    // A switch's ports, cabled or not.
    for (const DeviceRow& device : allDevices(lab))
        if (device.kind == DeviceKind::Switch)
            for (const SwitchPortRow& port : switchPorts(lab, device.name))
                interfaces.held_.insert(cableEnd(device.name, port.name));
    return interfaces;
}

bool detail::LabInterfaces::holds(const std::string& device, const std::string& interface) const
{
    return held_.count(cableEnd(device, interface)) > 0;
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

void detail::checkInterfaceHeld(const LabText& text, std::size_t line, const LabInterfaces& lab, const std::string& device,
                                const std::string& interface, const std::string& what)
{
    if (!lab.holds(device, interface))
        throw LabError(where(text, line) + ": " + quoted(device) + " has no interface " + quoted(interface)
                       + " in the lab (" + what + ")");
}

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
                      farInterfaceAt = at(farInterface.c_str());
    std::vector<CableEnd> ends;
    auto store = [&]() {
        if (values.size() != cols.size())
            throw LabError(where(text, recordLine) + ": the record has " + std::to_string(values.size())
                           + " values, the table " + table + " has " + std::to_string(cols.size()) + " columns");
        try {
            seen.add(values, recordLine);
        } catch (const LabError& e) {
            throw LabError(where(text, recordLine) + ": " + e.what());
        }
        if (tags.size() >= 2 && ownAt < cols.size() && farDeviceAt < cols.size() && farInterfaceAt < cols.size()) {
            const std::string& tag = tags[tags.size() - 2];
            const std::size_t colon = tag.find(':');
            if (colon != std::string::npos)
                ends.push_back({recordLine, lines[ownAt], lines[farInterfaceAt],
                                tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1), values[ownAt].toString(),
                                values[farDeviceAt].toString(), values[farInterfaceAt].toString()});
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
                    tagDeviceNumber(tags.back());
                } catch (const LabError& e) {
                    throw LabError(where(text, tagLine) + ": " + e.what());
                }
                // The tag's device: one the device blocks define.
                const std::string name = tags.back().substr(colon + 1, tags.back().find(':', colon + 1) - colon - 1);
                if (!devices.holds(name))
                    throw LabError(where(text, nameLine) + ": the device tag " + quoted(tags.back())
                                   + " names no device of the lab");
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
        checkCables(text, ends);
        if (interfaces) *interfaces = LabInterfaces(ends);
    } else if (interfaces) {
        // Another protocol's section: each far end is an interface the routing section holds.
        for (const CableEnd& end : ends)
            if (!isMarker(end.farDevice))
                checkInterfaceHeld(text, end.farLine, *interfaces, end.farDevice, end.farInterface,
                                   "the far end of " + end.device + " " + end.interface);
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
