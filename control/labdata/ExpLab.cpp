// The body of ".exp" lab files: description, switch bridge addresses, device
// positions, frame-relay subinterfaces; and the ARP rows such a lab derives
// from its interfaces.
#include "ColumnChecks.h"
#include "LabData.h"
#include "LabInternal.h"
#include "LabTables.h"

#include "AddressesInUse.h"
#include "StoredText.h"

#include <algorithm>
#include <initializer_list>

namespace kestrun {

using namespace detail;
using platform::db::Params;
using platform::db::Value;


void readExpDescription(Lab& lab, const LabText& text)
{
    lab.networkDescription.clear();
    std::size_t pos = text.after("<description>");
    if (pos == LabText::npos) throw LabError("\"" + text.path() + "\" has no \"<description>\" line");
    if (pos >= text.size()) throw LabError("\"" + text.path() + "\" ends right after \"<description>\"");
    std::string desc = text[pos];
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (isOneOf(text[i], {"<bgp information>", "<subint information>", "<switchmacaddress>"})) break;
        desc += "\r\n" + text[i];
    }
    lab.networkDescription = desc;
}

void readSwitchBridgeAddresses(Lab& lab, const LabText& text)
{
    appendedRows(lab, text, "<switchmacaddress>", {"<dev_coordinates>", "<subint information>"}, "switch_macaddr",
                 Emptying::Yes, "[EOR]");
}

void readExpDeviceCoordinates(Lab& lab, const LabText& text)
{
    appendedRows(lab, text, "<dev_coordinates>", {"<subint information>"}, "devicenames", Emptying::Yes, "[EOR]");
}

// Each record: a tag line with the router's name, the line with its
// frame-relay interface, then values for the map table's columns from the
// second on. The row's ref is the [index] of that frame-relay interface; a
// record whose router and interface name no frame-relay interface is refused
// rather than attached to another interface.
void readSubinterfaces(Lab& lab, const LabText& text)
{
    auto& db = lab.db();
    const auto cols = tableColumns(lab, lab.frameMapTable);
    const auto rules = columnRules(lab.frameMapTable, cols);
    std::size_t pos = text.after("<subint information>");
    if (pos == LabText::npos) return;

    struct Record {
        std::size_t line = 0;
        long long parent = 0;   // the [index] of its frame-relay interface
        std::vector<std::pair<std::size_t, Value>> values;
    };
    std::vector<Record> records;
    LineCursor in(text, pos);
    std::size_t column = 1;
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (line == "<img_coordinates>") break;
        if (!line.empty() && line[0] == '<') {
            column = 1;
            std::string device = inner(line);
            if (in.eof()) break;
            std::string intf = in.next();
            const auto parent = frameInterfaceIndex(lab, device, intf);
            if (!parent)
                throw LabError(where(text, lineNo) + ": " + quoted(device) + " has no frame-relay interface " + quoted(intf));
            records.push_back(Record{lineNo, *parent, {}});
            continue;
        }
        if (records.empty())
            throw LabError(where(text, lineNo) + ": a subinterface value comes before the first router line");
        if (column >= cols.size()) continue;
        try {
            records.back().values.emplace_back(column, updateValue(line, cols[column]));
            checkUpdateValue(rules[column], cols[column].name, line);
        } catch (const LabError& e) {
            throw LabError(where(text, lineNo) + ": " + e.what());
        }
        ++column;
    }
    for (const auto& r : records) {
        if (r.values.empty()) {
            db.execute("INSERT INTO " + q(lab.frameMapTable) + " DEFAULT VALUES");
            continue;
        }
        std::string names;
        Params params;
        for (const auto& [c, v] : r.values) {
            if (cols[c].name == "ref") continue;   // the parent decides the ref
            names += (names.empty() ? "" : ", ") + q(cols[c].name);
            params.push_back(v);
        }
        names += (names.empty() ? "" : ", ") + std::string("ref");
        params.push_back(r.parent);
        db.execute("INSERT INTO " + q(lab.frameMapTable) + " (" + names + ") VALUES (" + placeholders(params.size())
                       + ")",
                   params);
    }
}

void arpFromInterfaces(Lab& lab)
{
    // Each addressed interface without an entry gets the one typing its
    // address gives it: its own hardware address, or a generated one where
    // the file names none.
    auto& db = lab.db();
    const std::string addressedWithoutEntry = " FROM " + q(lab.routerDeviceTable) + " d JOIN " + q(lab.routerInterfaceTable)
                                              + " i ON d.dev_no = i.ref WHERE i.ip NOT IN ('UA', 'NA') AND NOT EXISTS "
                                                "(SELECT 1 FROM ARP a WHERE a.ref = d.dev_no AND a.int_name = i.int_name) "
                                                "ORDER BY d.rowid, i.rowid";
    std::vector<long long> lacking;
    for (auto rows = db.query("SELECT i.rowid, i.mac_addr" + addressedWithoutEntry); !rows.eof(); rows.moveNext())
        if (rows[1].isNull() || isUnsetMarker(rows.text(1))) lacking.push_back(rows.integer(0));
    // The first free ones in order, so that a lab loads alike every time;
    // read once for all of them.
    const std::vector<std::string> macs = macAddressesFor(lab, lacking.size());
    for (std::size_t k = 0; k < lacking.size(); ++k)
        db.execute("UPDATE " + q(lab.routerInterfaceTable) + " SET mac_addr = ? WHERE rowid = ?", {macs[k], lacking[k]});
    db.execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) SELECT i.int_name, i.ip, i.mac_addr, d.dev_no"
               + addressedWithoutEntry);
}

void interfaceStatesFromRouting(Lab& lab)
{
    auto& db = lab.db();
    db.execute("UPDATE int_det SET shutdown = 'up', line = 'up', prot = 'up' WHERE [index] IN (SELECT [index] FROM "
               + q(lab.routerInterfaceTable) + " WHERE [index] <> 0 AND int_status <> 0)");
    db.execute("UPDATE int_det SET encap_short = 'framerelay', lmi_type = 'cisco', frame_type = 'cisco' WHERE [index] IN (SELECT fi.[index] FROM "
               + q(lab.frameInterfaceTable) + " fi JOIN " + q(lab.frameMapTable) + " fm ON fm.ref = fi.[index])");
}

} // namespace kestrun
