// OSPF and EIGRP shows computed from the protocol tables at each call: the
// OSPF process summary, neighbours and link-state database, and the EIGRP
// neighbours and topology. Counters, timers and sequence numbers are fixed.
#include "RoutingProcesses.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include "DeviceVariables.h"
#include "RoutingRows.h"
#include "RouteTables.h"

#include "text/Text.h"

#include <algorithm>
#include <optional>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

using platform::text::iequals;
using platform::text::istartsWith;
using Rows = std::vector<RoutingInterfaceRow>;

// A router's identifier as the shows print it: "0.0.0.0" while it has none.
std::string routerIdOf(const Lab& lab, const std::string& device)
{
    return ospfRouterId(lab, device).value_or("0.0.0.0");
}

std::string areaType(const std::string& stored)
{
    if (stored == "N") return "Normal";
    if (stored == "S") return "Stub";
    if (stored == "T") return "Totally Stub";
    return stored;
}

// The rows of a router's interface table that run the protocol; only those up when asked.
// A router that does not route ("no ip routing") runs none.
Rows running(const Lab& lab, InterfaceTable table, const std::string& device, RouterProtocol protocol, bool upOnly)
{
    Rows out;
    if (variableValue(lab, "ip_routing", device).value_or("") == "disable") return out;
    for (auto& row : interfaceTableRows(lab, table, device))
        if (row.protocol == protocol && (row.up || !upOnly)) out.push_back(std::move(row));
    return out;
}

// The areas of the rows, each once, in ascending order: the backbone first.
std::vector<std::string> areasOf(const Rows& rows)
{
    std::vector<std::string> areas;
    for (const auto& row : rows)
        if (row.area && std::find(areas.begin(), areas.end(), *row.area) == areas.end()) areas.push_back(*row.area);
    // Area numbers are whole numbers: the shorter text is the smaller number.
    std::sort(areas.begin(), areas.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return areas;
}

// The interface at the far end of a row's cable; "" without a cable.
std::string farInterface(const RoutingInterfaceRow& row) { return row.farEnd ? row.farEnd->interface : std::string(); }

} // namespace

void writeOspfSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    std::string id = routerIdOf(lab, device);
    if (id == "0.0.0.0") id.clear();
    // The interfaces that run OSPF now: one left without an address or a
    // process taken away keeps its area in the table but counts no more.
    const Rows rows = runningProtocolRows(lab, InterfaceTable::Ospf, RouterProtocol::Ospf, device);
    const auto areas = areasOf(rows);
    if (areas.empty()) return;
    // Each area's type as its last interface row gives it; the counts of the
    // normal and stub areas are those types counted.
    std::vector<std::pair<std::size_t, std::string>> areaRows;
    for (const auto& area : areas) {
        std::size_t interfaces = 0;
        std::string type;
        for (const auto& row : rows)
            if (row.area == area) ++interfaces, type = row.areaType;
        areaRows.emplace_back(interfaces, type);
    }
    const auto stub = std::count_if(areaRows.begin(), areaRows.end(),
                                    [](const auto& a) { return a.second == "S" || a.second == "T"; });
    std::string out = "Routing Process \"OSPF 1\" with ID " + id + kCr + "Supports only single TOS(TOS0) routes " + kCr
                      + "...." + kCr + "Number of areas in this router is " + std::to_string(areas.size()) + "."
                      + "   " + std::to_string(static_cast<long>(areas.size()) - stub) + " normal "
                      + std::to_string(stub) + " stub 0 nssa";
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const auto& area = areas[a];
        const auto& [interfaces, type] = areaRows[a];
        out += kCr + "    Area " + area + kCr + "        Number of interfaces in this area is "
               + std::to_string(interfaces) + kCr + "        It is a " + areaType(type) + " area" + kCr
               + "        Area has no authentication" + kCr + "        ......";
    }
    text.write(out);
}

void writeOspfNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    std::string out = "Neighbor ID       pri    State    Dead Time    Address           Interface";
    // The neighbours the routes pass between, by the rule the routes are computed by.
    const auto derived = derivedLab(lab);
    for (const auto& n : derived->routes.neighboursOf(r.session.deviceName, RouterProtocol::Ospf))
        out += kCr + pad(routerIdOf(lab, n.device), 18) + "1      " + "FULL     " + "00:00:36     " + pad(n.address, 18)
               + n.interfaceName;
    text.write(out);
}

void writeOspfDatabase(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const Rows own = running(lab, InterfaceTable::Ospf, device, RouterProtocol::Ospf, false);
    if (own.empty()) return;
    const std::string id = routerIdOf(lab, device);
    if (id == "0.0.0.0") return;
    const std::string fixed = "128   0x80000007    0XCEFF      ";
    const std::string ownRow = kCr + pad(id, 22) + pad(id, 22) + fixed + "   5";
    const std::string header = kCr + "Link ID               ADV Router            Age   Seq#          Checksum    Link Count";
    std::string out = "        OSPF Router with ID (" + id + ") (process ID 1)";
    for (const auto& area : areasOf(own)) {
        // The neighbour's row: its router id, and twice the number of its
        // OSPF interfaces up in the area as its link count.
        const auto neighbourRow = [&](const CableEnd& far, bool ethernetOnly) -> std::string {
            const Rows inArea = [&] {
                Rows rows;
                for (auto& row : running(lab, InterfaceTable::Ospf, far.device, RouterProtocol::Ospf, true))
                    if (row.area == area) rows.push_back(std::move(row));
                return rows;
            }();
            const bool facing = std::any_of(inArea.begin(), inArea.end(), [&](const auto& row) {
                return iequals(row.name, far.interface) && (!ethernetOnly || istartsWith(row.name, "Ethernet"));
            });
            if (!facing) return {};
            const std::string nid = routerIdOf(lab, far.device);
            return kCr + pad(nid, 22) + pad(nid, 22) + fixed + "   " + std::to_string(2 * inArea.size());
        };
        // The links up in the area; the Net Link States only those of the Ethernet interfaces.
        const auto section = [&](const char* title, bool ethernet) {
            Rows links;
            for (const auto& row : own)
                if (row.area == area && row.up && (!ethernet || istartsWith(row.name, "Ethernet"))) links.push_back(row);
            if (links.empty()) return;
            out += kCr + " " + kCr + " " + "                        " + title + " (Area " + area + ")" + kCr + " " + header
                   + ownRow;
            for (const auto& link : links) {
                const bool isEthernet = farInterface(link).find("Ethernet") != std::string::npos;
                if (isEthernet == ethernet && link.farEnd) out += neighbourRow(*link.farEnd, ethernet);
            }
        };
        section("Router Link States", false);
        section("Net Link States", true);
    }
    text.write(out);
}

void writeEigrpNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    std::string out = "Address           Interface   Holdtime  Uptime    Q      Seq   SRTT   RTO   " + kCr
                      + std::string(30, ' ') + "(secs)    (h:m:s)   count  Num   (ms)   (ms)   ";
    // The neighbours the routes pass between, in any of the router's
    // autonomous systems, by the rule the routes are computed by.
    const auto derived = derivedLab(lab);
    for (const auto& n : derived->routes.neighboursOf(r.session.deviceName, RouterProtocol::Eigrp))
        out += kCr + pad(n.address, 18) + pad(n.interfaceName, 12) + " -        " + " -        " + " -     " + " -    "
               + " -     " + " -    ";
    text.write(out);
}

void writeEigrpTopology(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    text.write("IP-EIGRP Topology Process 77" + kCr + kCr + "Codes: P - Passive, A - Active, U - Update, Q - Query," + kCr
               + "r - Reply status");
    const Rows rows = running(lab, InterfaceTable::Eigrp, r.session.deviceName, RouterProtocol::Eigrp, false);
    for (const auto& row : rows) {
        if (!row.nextHopIp) continue;
        // An interface without a four-number address has no network: no entry.
        const auto network = networkOf(row.ip.value_or(std::string()), row.mask.value_or(std::string()));
        if (!network) continue;
        // Its successors: the router's cabled EIGRP interfaces at that address.
        const auto successors = std::count_if(rows.begin(), rows.end(),
                                              [&](const auto& other) { return other.ip == row.ip && other.farEnd; });
        text.write(kCr + "P " + *network + " , " + std::to_string(successors) + " successors, FD is - " + kCr + "via "
                   + *row.nextHopIp + ", " + farInterface(row));
    }
}

} // namespace kestrun::show
