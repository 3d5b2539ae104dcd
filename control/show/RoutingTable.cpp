// "show ip route": the code legend, the gateway of last resort and the
// routes the router forwards by (connected, static and learned networks, as
// the path search finds them), grouped under their classful "is subnetted"
// lines; then redistributed routes and BGP's networks. Nothing is stored: the
// table is computed from the interface tables at each show.
#include "ShowSupport.h"
#include "TableShows.h"

#include "PathSearch.h"
#include "PathTables.h"

#include <set>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

bool unsetAddress(const std::string& v)
{
    return v == "UA" || v == "NA" || v.empty() || v == "Unassigned" || v == "unassigned";
}

struct RouteEntry {
    std::string network;
    std::string via;   // "NA" for a connected network
    std::string interfaceName;
    bool written = false;
};

// The protocol's tables and the texts of its learned lines.
struct ProtocolPart {
    const std::string& deviceTable;
    const std::string& interfaceTable;
    const char* protocol;
    const char* ipColumn;
    const char* maskColumn;
    const char* learned;        // first line of a learned network
    const char* learnedRepeat;  // the same network once more
};

struct ClassLiterals {
    const char* connected;
    const char* connectedRepeat;
    const char* suffix;
};

// The class of a network by its first octet and the key of its group; none
// for the first octets that are not listed (0, 224 and above).
std::optional<std::pair<ClassLiterals, std::string>> groupOf(const std::string& network)
{
    static const ClassLiterals kA{"C        ", "C          is directly connected, ", ".0.0.0 is subnetted, "};
    static const ClassLiterals kB{"C    ", "C      is directly connected, ", ".0.0 is subnetted, "};
    static const ClassLiterals kC{"C    ", "C      is directly connected, ", ".0 is subnetted, "};
    const auto octets = octetsOf(network);
    if (!octets) return std::nullopt;
    const auto& o = *octets;
    const int first = o[0];
    if (first > 0 && first < 128) return std::make_pair(kA, std::to_string(o[0]));
    if (first > 127 && first < 192) return std::make_pair(kB, std::to_string(o[0]) + "." + std::to_string(o[1]));
    if (first > 191 && first < 224)
        return std::make_pair(kC, std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]));
    return std::nullopt;
}

// The interface holding the address is up; a neighbour whose address was
// removed ("UA") is no next hop, whatever unaddressed interface is up.
bool interfaceUp(Lab& lab, const std::string& address)
{
    if (unsetAddress(address)) return false;
    auto v = lab.db().scalar("SELECT int_status FROM " + table(lab.routerInterfaceTable) + " WHERE ip = ? ORDER BY rowid",
                             {address});
    return !v.isNull() && v.toBool();
}

// The groups of one protocol: each a line break, its header, a line break and
// its lines. Rows without a four-number address have no network and give no line.
std::string protocolGroups(Lab& lab, const std::string& device, const ProtocolPart& part, bool& anyGroup,
                           const std::set<std::string>& listed)
{
    const std::string d = table(part.deviceTable), i = table(part.interfaceTable);
    const std::string rowsOf = "SELECT " + i + ".* FROM " + i + " INNER JOIN " + d + " ON " + d + ".dev_no = " + i
                               + ".ref WHERE " + d + ".dev_name = ? AND " + i + ".nw_protocol = ?";
    std::vector<RouteEntry> entries;
    for (auto rs = lab.db().query(rowsOf + " ORDER BY " + i + ".rowid", {device, part.protocol}); !rs.eof(); rs.moveNext())
        if (rs["int_status"].toBool())
            if (auto n = networkOf(rs.text(part.ipColumn), rs.text(part.maskColumn))) entries.push_back({*n, "NA", rs.text("int_name")});
    for (auto rs = lab.db().query(rowsOf + " ORDER BY " + i + ".rowid", {device, part.protocol}); !rs.eof(); rs.moveNext()) {
        const std::string via = rs.text("next_hopip");
        if (!interfaceUp(lab, via)) continue;
        auto far = lab.db().query(rowsOf + " AND " + i + ".next_hop_devname <> ? ORDER BY " + i + ".rowid",
                                  {rs.text("next_hop_devname"), part.protocol, device});
        for (; !far.eof(); far.moveNext())
            if (far["int_status"].toBool())
                if (auto n = networkOf(far.text(part.ipColumn), far.text(part.maskColumn))) entries.push_back({*n, via, rs.text("int_name")});
    }
    // A network the table lists already is not listed again.
    for (auto& entry : entries)
        if (listed.count(entry.network)) entry.written = true;
    std::string text;
    for (auto& entry : entries) {
        if (entry.written) continue;
        const auto group = groupOf(entry.network);
        if (!group) continue;
        const auto& [literals, key] = *group;
        int count = 0;
        std::string lines;
        for (auto& member : entries) {
            if (member.written) continue;
            const auto memberGroup = groupOf(member.network);
            if (!memberGroup || memberGroup->second != key) continue;
            bool repeat = false;
            for (const auto& other : entries)
                if (&other != &member && other.written && other.network == member.network) repeat = true;
            const bool connected = member.via == "NA";
            std::string line;
            if (!repeat) {
                ++count;
                line = connected ? literals.connected + member.network + " is directly connected, " + member.interfaceName
                                 : part.learned + member.network + "       [110/324] via " + member.via + ", 00:00:08, "
                                       + member.interfaceName;
            } else {
                line = connected ? literals.connectedRepeat + member.interfaceName
                                 : part.learnedRepeat + member.via + ", 00:00:08, " + member.interfaceName;
            }
            lines += kCr + line;
            member.written = true;
        }
        text += kCr + kCr + "     " + key + literals.suffix + std::to_string(count) + " subnets" + kCr + lines;
        anyGroup = true;
    }
    return text;
}

// The administrative distance a router gives routes of the code's source.
std::string distanceOf(const std::string& code)
{
    if (code == "R") return "120";
    if (code == "D") return "90";
    return "110";  // OSPF
}

// The groups of the routes the router forwards by, each network once: a line
// break, its header, a line break and its lines, per classful network in the
// order of its first route. A default route follows the groups.
std::string routeGroups(const std::vector<TableRoute>& routes)
{
    std::string text;
    std::vector<bool> written(routes.size(), false);
    for (std::size_t e = 0; e < routes.size(); ++e) {
        if (written[e] || routes[e].code == "S*") continue;
        const auto group = groupOf(routes[e].network);
        if (!group) continue;
        const auto& [literals, key] = *group;
        int count = 0;
        std::string lines;
        for (std::size_t m = e; m < routes.size(); ++m) {
            const TableRoute& route = routes[m];
            if (written[m] || route.code == "S*") continue;
            const auto memberGroup = groupOf(route.network);
            if (!memberGroup || memberGroup->second != key) continue;
            ++count;
            std::string line;
            if (route.code == "C")
                line = literals.connected + route.network + " is directly connected, " + route.interfaceName;
            else if (route.code == "S")
                line = "S         " + route.network + "       [1/0] via " + route.via;
            else
                line = route.code + "         " + route.network + "       [" + distanceOf(route.code)
                       + "/324] via " + route.via + ", 00:00:08, " + route.interfaceName;
            lines += kCr + line;
            written[m] = true;
        }
        text += kCr + kCr + "     " + key + literals.suffix + std::to_string(count) + " subnets" + kCr + lines;
    }
    for (const auto& route : routes)
        if (route.code == "S*") text += kCr + "S*        0.0.0.0/0 [1/0] via " + route.via;
    return text;
}

// The router has a route of the protocol, or an up interface that runs it.
bool runsProtocol(Lab& lab, const std::string& device, const std::vector<TableRoute>& routes, const char* code,
                  const std::string& deviceTable, const std::string& interfaceTable, const char* protocol)
{
    for (const auto& route : routes)
        if (route.code == code) return true;
    const std::string d = table(deviceTable), i = table(interfaceTable);
    for (auto rs = lab.db().query("SELECT " + i + ".int_status FROM " + i + " INNER JOIN " + d + " ON " + d + ".dev_no = "
                                      + i + ".ref WHERE " + d + ".dev_name = ? AND " + i + ".nw_protocol = ?",
                                  {device, protocol});
         !rs.eof(); rs.moveNext())
        if (rs[0].toBool()) return true;
    return false;
}

// One source of redistributed routes: the flag of redist_tbl that names it,
// its interface table and its protocol letter.
struct RedistributedSource {
    const char* flag;
    const std::string& interfaceTable;
    const char* protocol;
};

// The external routes that other routers redistribute into one protocol: per
// redist_tbl row, the network behind the first source interface that does not
// face this router, via the redistributing router's other interface.
std::string redistributedRoutes(Lab& lab, const std::string& device, const char* target,
                                const RedistributedSource& first, const RedistributedSource& second,
                                const std::string& code, const std::string& classACodeOfSecond)
{
    std::string text, viaAddress, viaInterface;
    // RIP and OSPF give external routes their usual distance; EIGRP has its own.
    const std::string protocol = target;
    const std::string externalDistance = protocol == "r" ? "120" : protocol == "o" ? "110" : "170";
    auto rows = lab.db().query("SELECT * FROM redist_tbl WHERE nw_protocol = ? AND ref <> ? ORDER BY rowid",
                               {target, routerNumber(lab, device)});
    for (; !rows.eof(); rows.moveNext()) {
        const RedistributedSource* source = rows[first.flag].toBool() ? &first : rows[second.flag].toBool() ? &second : nullptr;
        if (!source) continue;
        const std::string t = table(source->interfaceTable);
        auto from = lab.db().query("SELECT next_hop_devname, next_hopip, next_hopmask FROM " + t
                                       + " WHERE nw_protocol = ? AND ip <> 'UA' AND ref = ? AND next_hop_devname <> ? ORDER BY rowid",
                                   {source->protocol, rows["ref"], device});
        if (from.eof()) continue;
        const auto network = networkOf(from.text(1), from.text(2));
        if (!network) continue;   // no four-number address: no route line
        auto via = lab.db().query("SELECT int_name, ip FROM " + t + " WHERE ref = ? AND ip <> 'UA' AND next_hop_devname <> ? "
                                  "ORDER BY rowid",
                                  {rows["ref"], from.text(0)});
        if (!via.eof()) {
            viaAddress = via.text(1);
            viaInterface = via.text(0);
        }
        const auto octets = *octetsOf(from.text(1));
        std::string header;
        if (octets[0] > 0 && octets[0] < 128) header = std::to_string(octets[0]) + ".0.0.0";
        else if (octets[0] > 127 && octets[0] < 192) header = std::to_string(octets[0]) + "." + std::to_string(octets[1]) + ".0.0";
        else if (octets[0] > 191 && octets[0] < 224) header = *network;
        else continue;
        const bool classA = octets[0] < 128;
        const std::string& routeCode = classA && source == &second ? classACodeOfSecond : code;
        if (!text.empty()) text += kCr;
        text += "      " + header + " is subnetted, 1 subnets " + kCr + routeCode + *network + " [" + externalDistance + "/284160] via " + viaAddress
                + " " + viaInterface;
    }
    return text;
}

// The router's default route names the gateway of last resort, else its
// default gateway.
std::string gatewayLine(Lab& lab, const std::string& device, const std::vector<TableRoute>& routes)
{
    for (const auto& route : routes)
        if (route.code == "S*") return " Gateway of last resort is " + route.via + " to network 0.0.0.0";
    const std::string gateway = variableValue(lab, "default_gateway", device);
    if (!unsetAddress(gateway)) return " Gateway of last resort is " + gateway + " to network 0.0.0.0 ";
    return " Gateway of last resort is not set";
}

} // namespace

void writeRoutingTable(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const LabSnapshot tables(lab);
    const auto routes = routingTable(tables, device);
    std::string out = "Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_" + kCr
                      + "D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area" + kCr
                      + "N1 - OSPF NSSA external type 1, N2 - OSPF NSSA external type 2" + kCr
                      + "E1 - OSPF external type 1, E2 - OSPF external type 2, E - EGP" + kCr
                      + "i - IS-IS, L1 - IS-IS level-1, L2 - IS-IS level-2, ia - IS-IS inter area" + kCr
                      + "* - candidate default, U - per-user static route, o - ODR" + kCr
                      + "P - periodic downloaded static route" + kCr + "  " + kCr + gatewayLine(lab, device, routes)
                      + kCr + " ";
    out += routeGroups(routes);
    const RedistributedSource fromRip{"", lab.routerInterfaceTable, "r"};
    const RedistributedSource fromEigrp{"", lab.eigrpInterfaceTable, "e"};
    const RedistributedSource fromOspf{"", lab.ospfInterfaceTable, "o"};
    const auto flagged = [](const RedistributedSource& s, const char* flag) { return RedistributedSource{flag, s.interfaceTable, s.protocol}; };
    out += kCr + redistributedRoutes(lab, device, "r", flagged(fromEigrp, "eigrptorip"), flagged(fromOspf, "ospftorip"),
                                     "R       ", "R        ");
    // Routes redistributed into EIGRP and OSPF show beside the router's own routes of that protocol.
    if (runsProtocol(lab, device, routes, "D", lab.eigrpDeviceTable, lab.eigrpInterfaceTable, "e"))
        out += kCr + redistributedRoutes(lab, device, "e", flagged(fromRip, "riptoeigrp"), flagged(fromOspf, "ospftoeigrp"),
                                         "D EX      ", "D EX      ");
    if (runsProtocol(lab, device, routes, "O", lab.ospfDeviceTable, lab.ospfInterfaceTable, "o"))
        out += kCr + redistributedRoutes(lab, device, "o", flagged(fromRip, "riptoospf"), flagged(fromEigrp, "eigrptoospf"),
                                         "O E2      ", "O E2      ");
    bool bgp = false;
    std::set<std::string> listed;
    for (const auto& route : routes) listed.insert(route.network);
    out += protocolGroups(lab, device,
                          {lab.bgpDeviceTable, lab.bgpInterfaceTable, "b", "ip_add", "mask_add", "B         ",
                           "B                                   [110/324] via "},
                          bgp, listed);
    text.write(out);
}

} // namespace kestrun::show
