// The head of every lab file: device blocks with their configuration
// variables, then the tagged interface records of the routing, OSPF and EIGRP
// sections, and the rows derived from them (next hops, frame-relay and
// interface-detail rows, IPv6, DHCP and spanning-tree rows).
#include "LabData.h"

#include "LabInternal.h"
#include "ModRoutSim.h"

#include <charconv>
#include <map>

namespace kestrun {

using platform::db::isSafeIdentifier;
using platform::db::Params;
using platform::db::quoteIdentifier;
using platform::db::Value;

namespace detail {

std::string inner(const std::string& line) { return line.size() < 2 ? std::string() : line.substr(1, line.size() - 2); }

std::string where(const LabText& text, std::size_t lineIndex)
{
    return "\"" + text.path() + "\", line " + std::to_string(lineIndex);
}

std::string columnList(const std::vector<ColumnInfo>& cols)
{
    std::string list;
    for (const auto& c : cols) {
        if (!list.empty()) list += ", ";
        list += q(c.name);
    }
    return list;
}

std::string placeholders(std::size_t n)
{
    std::string p;
    for (std::size_t i = 0; i < n; ++i) p += i ? ", ?" : "?";
    return p;
}

} // namespace detail

using namespace detail;

namespace {

// Model text of a device block -> device kind.
int modelKind(const std::string& model)
{
    static const std::map<std::string, int> kinds = {
        {"2503", 1}, {"2501", 1}, {"2610", 1}, {"2620", 1}, {"2621", 1}, {"805", 1}, {"806", 1}, {"1710", 1},
        {"1720", 1}, {"3620", 1}, {"3640", 1}, {"1912", 2}, {"2950", 2}, {"Work Station", 3}, {"PC", 3}};
    auto it = kinds.find(model);
    return it == kinds.end() ? 0 : it->second;
}

enum class BlocksEnd { Routing, Ospf, Netpath, EndOfFile };

BlocksEnd UserControlSim_DevicesFromFile(const LabText& text, LineCursor& in)
{
    auto& s = sim();
    auto& db = s.db();
    int kind = 0;
    std::string model;
    std::string device;
    std::vector<std::string> names;
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (line == "<routing information>") return BlocksEnd::Routing;
        if (line == "<ospf information>") return BlocksEnd::Ospf;
        if (!line.empty() && line[0] == '<') {
            if (line.size() < 2) throw LabError(where(text, lineNo) + ": the model line is too short");
            std::string m = inner(line);
            if (int k = modelKind(m)) {
                kind = k;
                model = m;
            } else if (kind == 0) {
                throw LabError(where(text, lineNo) + ": unknown device model \"" + m + "\"");
            }
            if (in.eof()) throw LabError(where(text, lineNo) + ": the device name is missing");
            const std::string& nameLine = in.next();
            if (nameLine.size() < 2) throw LabError(where(text, lineNo + 1) + ": the device name line is too short");
            device = inner(nameLine);
            if (!isSafeIdentifier(device))
                throw LabError(where(text, lineNo + 1) + ": \"" + device
                               + "\" cannot be a device name (letters, digits and _ only)");
            for (const auto& n : names)
                if (sameNameNoCase(n, device))
                    throw LabError(where(text, lineNo + 1) + ": the device name \"" + device + "\" is used twice");
            names.push_back(device);
            db.execute("INSERT INTO device ([index], Dev_cat, Device_Name) VALUES (?, ?, ?)", {kind, model, device});
            db.execute("ALTER TABLE " + q(s.gstrVarTbl) + " ADD COLUMN " + q(device) + " TEXT COLLATE NOCASE");
            continue;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            throw LabError(where(text, lineNo) + ": \"" + line + "\" is not of the form key:value");
        std::string key = line.substr(0, colon);
        std::string value = line.substr(colon + 1);
        if (key == "netpath") {
            s.gstrPicPath = value;
            if (!in.eof()) in.next();
            return BlocksEnd::Netpath;
        }
        if (device.empty()) throw LabError(where(text, lineNo) + ": a variable comes before the first device");
        db.execute("UPDATE " + q(s.gstrVarTbl) + " SET " + q(device) + " = ? WHERE Config_Variable = ?",
                   {value, key});
    }
    return BlocksEnd::EndOfFile;
}

void fillDeviceRows(const std::vector<std::string>& marrDevTags, const std::string& table,
                    std::initializer_list<std::pair<std::string, const char*>> companions)
{
    auto& db = sim().db();
    long devNo = 0;
    std::string devName;
    for (std::size_t i = 0; i + 1 < marrDevTags.size(); ++i) {
        const std::string& tag = marrDevTags[i];
        std::size_t colon = tag.find(':');
        if (colon != std::string::npos) {
            std::string first = tag.substr(0, colon);
            std::size_t next = tag.find(':', colon + 1);
            std::string second = tag.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
            long n = 0;
            auto [p, ec] = std::from_chars(first.data(), first.data() + first.size(), n);
            if (ec != std::errc() || p != first.data() + first.size() || first.empty() || n < -32768 || n > 32767)
                throw LabError("The device tag \"" + tag + "\" does not begin with a device number");
            devNo = n;
            devName = second;
        }
        if (!db.scalar("SELECT 1 FROM " + q(table) + " WHERE dev_no = ?", {devNo}).isNull()) continue;
        db.execute("INSERT INTO " + q(table) + " (dev_no, dev_name) VALUES (?, ?)", {devNo, devName});
        for (const auto& [t, keyColumn] : companions)
            db.execute("INSERT INTO " + q(t) + " (" + keyColumn + ", dev_name) VALUES (?, ?)", {devNo, devName});
    }
}

} // namespace

std::vector<std::string> detail::readTaggedSection(const LabText& text, LineCursor& in, const std::string& table,
                                           const std::string& closing)
{
    auto& db = sim().db();
    std::vector<std::string> tags{""};
    const auto cols = tableColumns(table);
    const std::string insert =
        "INSERT INTO " + q(table) + " (" + columnList(cols) + ") VALUES (" + placeholders(cols.size()) + ")";
    Params values;
    std::string pendingTag;
    std::size_t recordLine = 0;
    auto store = [&]() {
        if (values.size() != cols.size())
            throw LabError(where(text, recordLine) + ": the record has " + std::to_string(values.size())
                           + " values, the table " + table + " has " + std::to_string(cols.size()) + " columns");
        db.execute(insert, values);
        values.clear();
    };
    while (!in.eof()) {
        std::size_t lineNo = in.position() + 1;
        const std::string& line = in.next();
        if (line == closing) {
            if (!values.empty()) store();
            break;
        }
        if (line.find('<') != std::string::npos) {
            if (!values.empty()) store();
            pendingTag += inner(line) + ":";
            recordLine = lineNo;
            continue;
        }
        if (!pendingTag.empty()) {
            tags.back() = pendingTag.substr(0, pendingTag.size() - 1);
            tags.emplace_back();
            pendingTag.clear();
        }
        if (values.empty() && recordLine == 0) recordLine = lineNo;
        if (values.size() >= cols.size())
            throw LabError(where(text, lineNo) + ": the record has more values than the table " + table
                           + " has columns (" + std::to_string(cols.size()) + ")");
        try {
            values.push_back(UserControlSim_SqlValue(trimBlanks(line), cols[values.size()].kind));
        } catch (const LabError& e) {
            throw LabError(where(text, lineNo) + ": " + e.what());
        }
    }
    return tags;
}

namespace {

void resolveNextHops(const std::string& devTable, const std::string& ipTable)
{
    auto& db = sim().db();
    const std::string d = q(devTable);
    const std::string i = q(ipTable);
    auto rows = db.query("SELECT d.dev_no, i.int_name, i.next_hop_devname, i.next_hop_intname FROM " + d + " d JOIN "
                         + i + " i ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
    const std::string lookup = "SELECT i.ip, i.mask FROM " + d + " d JOIN " + i
                               + " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? "
                                 "ORDER BY d.rowid, i.rowid LIMIT 1";
    const std::string update = "UPDATE " + i + " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?";
    for (const auto& row : rows.rows()) {
        std::string dev = row[2].toString();
        std::string intf = row[3].toString();
        if (dev.empty() || intf.empty() || dev == "UA" || intf == "UA") continue;
        auto n = db.query(lookup, {dev, intf});
        if (n.eof()) continue;
        std::string ip = n.text(0);
        std::string mask = n.text(1);
        if (ip.empty()) ip = "UA";
        if (mask.empty()) mask = "UA";
        db.execute(update, {ip, mask, row[1], row[0]});
    }
}

void fillPerInterface(const std::string& table)
{
    auto& s = sim();
    auto& db = s.db();
    db.execute("DELETE FROM " + q(table));
    db.execute("INSERT INTO " + q(table)
               + " (int_name, next_hop_dev, next_hop_intname, ref) "
                 "SELECT i.int_name, i.next_hop_devname, i.next_hop_intname, d.dev_no FROM "
               + q(s.gstrRoutDevTbl) + " d JOIN " + q(s.gstrRouteIpTbl)
               + " i ON i.ref = d.dev_no ORDER BY d.rowid, i.rowid");
}

} // namespace

void openfile(const std::string& fname) { openfile(LabText::read(fname)); }

void openfile(const LabText& text)
{
    auto& s = sim();
    // The device list and interface owners are rebuilt from the file; a reload
    // (which empties only the protocol tables) thus gets no second copy of them.
    s.db().execute("DELETE FROM device");
    s.db().execute("DELETE FROM int_device");
    s.db().execute("DELETE FROM int_det");
    LineCursor in(text, 0);
    BlocksEnd end = UserControlSim_DevicesFromFile(text, in);

    // Routing section (missing when the blocks end at the OSPF header).
    if (end != BlocksEnd::Ospf) {
        auto tags = readTaggedSection(text, in, s.gstrRouteIpTbl, "<ospf information>");
        UserControlSim_FillRoutDev(tags);
        UserControlSim_RouteNexthops();
    }
    auto ospfTags = readTaggedSection(text, in, s.gstrOspfIpTbl, "<eigrp information>");
    UserControlSim_FillOspfDev(ospfTags);
    UserControlSim_OspfNexthops();
    auto eigrpTags = readTaggedSection(text, in, s.gstrEigrpIpTbl, "<description>");
    UserControlSim_FillEigrpDev(eigrpTags);
    UserControlSim_EigrpNexthops();

    UserControlSim_FillIpv6Info();
    UserControlSim_FillDhcpInfo();
    UserControlSim_FillStpInfo();
}

void UserControlSim_FillRoutDev(const std::vector<std::string>& marrDevTags)
{
    auto& s = sim();
    fillDeviceRows(marrDevTags, s.gstrRoutDevTbl,
                   {{s.gstrFrameDeviceTbl, "dev_no"}, {"int_device", "[index]"}, {s.gstrNatDevTbl, "dev_no"}});
}

void UserControlSim_FillOspfDev(const std::vector<std::string>& marrDevTags)
{
    fillDeviceRows(marrDevTags, sim().gstrOspfDevTbl, {});
}

void UserControlSim_FillEigrpDev(const std::vector<std::string>& marrDevTags)
{
    fillDeviceRows(marrDevTags, sim().gstrEigrpDevTbl, {});
}

void UserControlSim_FillBgpDev(const std::vector<std::string>& marrDevTags)
{
    fillDeviceRows(marrDevTags, sim().gstrBgpDevTbl, {});
}

void UserControlSim_RouteNexthops()
{
    auto& s = sim();
    auto& db = s.db();
    const std::string i = q(s.gstrRouteIpTbl);
    db.execute("INSERT INTO " + q(s.gstrFrameIpTbl) + " ([index], int_name, ref) SELECT [index], int_name, ref FROM "
               + i + " WHERE [index] <> 0 ORDER BY rowid");
    db.execute("INSERT INTO int_det ([index], int_name, ip_address, mask_address, ref) "
               "SELECT [index], int_name, ip, mask, ref FROM "
               + i + " WHERE [index] <> 0 ORDER BY rowid");
    resolveNextHops(s.gstrRoutDevTbl, s.gstrRouteIpTbl);
}

void UserControlSim_OspfNexthops() { resolveNextHops(sim().gstrOspfDevTbl, sim().gstrOspfIpTbl); }
void UserControlSim_EigrpNexthops() { resolveNextHops(sim().gstrEigrpDevTbl, sim().gstrEigrpIpTbl); }

void UserControlSim_FillIpv6Info() { fillPerInterface("IPV_Info"); }
void UserControlSim_FillDhcpInfo() { fillPerInterface("dhcp_info_tbl"); }

void UserControlSim_FillStpInfo()
{
    auto& s = sim();
    auto& db = s.db();
    db.execute("DELETE FROM stp_info");
    db.execute("INSERT INTO stp_info (devnum, devname) SELECT dev_no, dev_name FROM " + q(s.gstrRoutDevTbl)
               + " ORDER BY rowid");
}

void UserControlSim_PicPathFromFile(const std::string& fname)
{
    std::size_t slash = fname.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? std::string() : fname.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? fname : fname.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.erase(dot);
    sim().gstrPicPath = folder + file + ".jpg";
}

} // namespace kestrun
