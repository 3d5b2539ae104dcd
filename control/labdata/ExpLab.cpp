// The body of ".exp" lab files: description, switch bridge addresses, device
// positions, frame-relay subinterfaces; and the ARP rows such a lab derives
// from its interfaces.
#include "ColumnChecks.h"
#include "LabData.h"
#include "LabInternal.h"
#include "LabFileRows.h"
#include "LabTables.h"

#include "AddressesInUse.h"
#include "Ipv4.h"
#include "Devices.h"
#include "StoredText.h"

#include <algorithm>

namespace kestrun {

using namespace detail;
using platform::db::Params;
using platform::db::Value;


void readExpDescription(Lab& lab, const LabText& text)
{
    lab.networkDescription.clear();
    const LabSection& description = section::expDescription;
    std::size_t pos = text.after(description.header);
    if (pos == LabText::npos) throw LabError("\"" + text.path() + "\" has no \"" + description.header + "\" line");
    if (pos >= text.size()) throw LabError("\"" + text.path() + "\" ends right after \"" + description.header + "\"");
    std::string desc = text[pos];
    for (std::size_t i = pos + 1; i < text.size() && !endsSection(description, text[i]); ++i) desc += "\r\n" + text[i];
    lab.networkDescription = desc;
}

// Each record gives a switch of the lab and its bridge address; a record
// naming a router or a work station is refused with its line: only a switch
// has a bridge address.
void readSwitchBridgeAddresses(Lab& lab, const LabText& text)
{
    const std::size_t deviceAt =
        columnPosition(tableColumns(lab, "switch_macaddr"), "switch_macaddr", "dev_name");
    const auto namesSwitch = [&](const Params& values, const std::vector<std::size_t>&, std::size_t recordLine) {
        const std::string device = values.at(deviceAt).toString();
        if (kindOfDevice(lab, device) != DeviceKind::Switch)
            throw LabError(where(text, recordLine) + ": " + quoted(device)
                           + " is no switch of the lab and has no bridge address (a record of switch_macaddr)");
    };
    readRecords(lab, text, section::switchBridgeAddresses, {.emptying = Emptying::Yes, .check = namesSwitch});
}

void readExpDeviceCoordinates(Lab& lab, const LabText& text)
{
    readRecords(lab, text, section::expDeviceCoordinates, {.emptying = Emptying::Yes});
}

// Each record: a tag line with the router's name, the line with its
// frame-relay interface, then one value for each of the map table's columns from the
// second up to its ref, which is the [index] of that frame-relay interface; a
// record whose router and interface name no frame-relay interface is refused
// rather than attached to another interface.
void readSubinterfaces(Lab& lab, const LabText& text)
{
    const LabSection& subinterfaces = section::subinterfaces;
    const std::string table = sectionTable(lab, subinterfaces);
    const auto cols = tableColumns(lab, table);
    const auto kinds = columnKinds(table, cols);
    std::size_t pos = text.after(subinterfaces.header);
    if (pos == LabText::npos) return;

    struct Record {
        std::size_t line = 0;
        long long parent = 0;   // the [index] of its frame-relay interface
        std::string device, interface;
        std::vector<std::pair<std::size_t, Value>> values;
        std::vector<std::size_t> lines;   // each value's line
    };
    std::vector<Record> records;
    // A record gives the columns from the second up to the ref, which its
    // router and interface decide.
    const std::size_t declared = recordValueCount(subinterfaces, columnNames(cols));
    const auto checkEnded = [&](std::size_t lineNo) {
        if (!records.empty()) checkRecordEnd(text, lineNo, table, records.back().values.size(), declared);
    };
    LineCursor in(text, pos);
    std::size_t column = firstValueColumn(subinterfaces);
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (endsSection(subinterfaces, line)) {
            checkEnded(lineNo);
            break;
        }
        if (!line.empty() && line[0] == '<') {
            checkEnded(lineNo);
            column = firstValueColumn(subinterfaces);
            std::string device = inner(line);
            if (in.eof()) break;
            std::string intf = in.next();
            const auto parent = frameInterfaceIndex(lab, device, intf);
            // Refused at the tag's line when it names no router of the lab or
            // another router has that interface, else at the interface's line.
            if (!parent) {
                bool anotherHasIt = false;
                for (const DeviceRow& router : allDevices(lab))
                    anotherHasIt = anotherHasIt || frameInterfaceIndex(lab, router.name, intf).has_value();
                const bool tagWrong = kindOfDevice(lab, device) != DeviceKind::Router || anotherHasIt;
                throw LabError(where(text, tagWrong ? lineNo : lineNo + 1) + ": " + quoted(device)
                               + " has no frame-relay interface " + quoted(intf));
            }
            records.push_back(Record{lineNo, *parent, device, intf, {}, {}});
            continue;
        }
        if (records.empty())
            throw LabError(where(text, lineNo) + ": a subinterface value comes before the first router line");
        if (column >= firstValueColumn(subinterfaces) + declared) checkRecordGoesOn(text, lineNo, table, declared);
        try {
            records.back().values.emplace_back(column, recordValue(line, *kinds[column], cols[column].name, nullptr));
            records.back().lines.push_back(lineNo);
        } catch (const LabError& e) {
            throw LabError(where(text, lineNo) + ": " + e.what());
        }
        ++column;
    }
    if (in.eof()) checkEnded(text.size());
    // A record's subinterface is one its router has in the lab, and the
    // address it maps lies on the network of the interface it is given for:
    // a record under another router's tag maps an address that router cannot reach.
    const LabInterfaces held = LabInterfaces::of(lab);
    const auto columnAt = [&](const char* name) {
        for (std::size_t c = 0; c < cols.size(); ++c)
            if (platform::text::iequals(cols[c].name, name)) return c;
        return cols.size();
    };
    const std::size_t numberAt = columnAt("subint_num"), destinationAt = columnAt("dest_ipadd");
    for (const auto& r : records) {
        std::string interface = r.interface;
        std::size_t destinationLine = r.line + 1;
        std::optional<std::string> destination;
        for (std::size_t k = 0; k < r.values.size(); ++k) {
            const auto& [c, v] = r.values[k];
            if (c == numberAt && !v.isNull() && v.toInt() >= 0) interface += "." + v.toString();
            if (c == destinationAt && !v.isNull() && !isMarker(v.toString())) {
                destination = v.toString();
                destinationLine = r.lines[k];
            }
        }
        // The record names its subinterface by its tag, its interface line and
        // its number together: refused at its tag line.
        checkInterfaceHeld(text, r.line, held, r.device, interface, "a record of " + table);
        const CableEnd* routing = held.record(r.device, interface);
        if (!destination || !routing) continue;
        const auto addressed = [](const CableEnd& end) { return !end.address.empty() && !isMarker(end.address); };
        const std::string mapping = where(text, r.line) + ": the record of " + r.device + " " + interface + " maps "
                                    + quoted(*destination) + " (line " + std::to_string(destinationLine) + "), ";
        // The far end a map reaches is another device: an address of the
        // record's own device is the record moved to the wrong router.
        const std::vector<const CableEnd*> own = held.recordsOf(r.device);
        for (const CableEnd* end : own)
            if (addressed(*end) && ipv4::normalised(end->address) == ipv4::normalised(*destination))
                throw LabError(mapping + "which is the address of " + r.device + " " + end->interface + " itself (a record of "
                               + table + ")");
        if (addressed(*routing)) {
            const auto network = ipv4::networkOf(routing->address, routing->mask);
            if (network && ipv4::networkOf(*destination, routing->mask) != network)
                throw LabError(mapping + "which is not on the network of " + r.device + " " + interface + " ("
                               + routing->address + " " + routing->mask + ") (a record of " + table + ")");
            continue;
        }
        // An interface without an address of its own reaches the networks of
        // its subinterfaces.
        std::string networks;
        bool reached = false;
        for (const CableEnd* end : own) {
            if (!addressed(*end) || !platform::text::iequals(end->interface.substr(0, end->interface.find('.')), interface)
                || end->interface.find('.') == std::string::npos)
                continue;
            const auto network = ipv4::networkOf(end->address, end->mask);
            reached = reached || (network && ipv4::networkOf(*destination, end->mask) == network);
            networks += (networks.empty() ? "" : ", ") + end->interface + " (" + end->address + " " + end->mask + ")";
        }
        if (!networks.empty() && !reached)
            throw LabError(mapping + "which is on the network of none of its subinterfaces " + networks + " (a record of "
                           + table + ")");
    }
    // A lab never gives a subinterface twice: the second would double its row.
    RecordsSeen seen(table, cols);
    for (const auto& r : records) {
        Params values(cols.size());
        for (const auto& [c, v] : r.values) values[c] = v;
        for (std::size_t c = 0; c < cols.size(); ++c)
            if (cols[c].name == "ref") values[c] = Value(r.parent);
        try {
            seen.add(values, r.line);
        } catch (const LabError& e) {
            throw LabError(where(text, r.line) + ": " + e.what());
        }
    }
    // One row per record, its ref the frame-relay interface it follows.
    for (const auto& r : records) {
        std::vector<std::string> names;
        Params params;
        for (const auto& [c, v] : r.values) {
            if (cols[c].name == "ref") continue;   // the parent decides the ref
            names.push_back(cols[c].name);
            params.push_back(v);
        }
        if (!r.values.empty()) {
            names.emplace_back("ref");
            params.emplace_back(r.parent);
        }
        TableRows(lab, table, names).add(params);
    }
}

void arpFromInterfaces(Lab& lab)
{
    // Each addressed interface without an entry gets the one typing its
    // address gives it: its own hardware address, or a generated one where
    // the file names none.
    const std::vector<long long> lacking = addressedInterfacesWithoutArpOrMac(lab);
    // The first free ones in order, so that a lab loads alike every time;
    // read once for all of them.
    const std::vector<std::string> macs = macAddressesFor(lab, lacking.size());
    for (std::size_t k = 0; k < lacking.size(); ++k) setInterfaceMacAddress(lab, lacking[k], macs[k]);
    addArpEntriesOfAddressedInterfaces(lab);
}

} // namespace kestrun
