// The BGP shows and the route-map show of a router: a fixed-format picture of
// its BGP interfaces and the neighbours its configuration accepted, and the
// first entry of its route maps.
#include "ShowSupport.h"
#include "TableShows.h"

#include "BgpTables.h"
#include "RoutingRows.h"
#include "text/Text.h"

namespace kestrun::show {

namespace {

// Renders a router's BGP table, neighbours, summary and first route-map entry as fixed-layout
// text. The three BGP listings load the interface rows, keep those that are up, take the far end's
// address from them, and look that address up as a neighbour under the router's BGP number; a row
// that fails a step is skipped. The router ID is worked out from the same rows. The route-map show
// uses only the router's number.
const std::string kCr = kCrLf;

// A device without a BGP number gives 0, and the callers go on to query with that value.
long long bgpNumber(Lab& lab, const std::string& device) { return bgpRouterNumber(lab, device).value_or(0); }

// The greatest address among the router's BGP interfaces, compared as four
// numbers (10.0.0.1 above 9.0.0.1); "UA" without one.
std::string bgpRouterId(const std::vector<BgpInterface>& interfaces)
{
    std::string id = "UA";
    std::vector<int> best;
    for (const BgpInterface& row : interfaces) {
        // Being up is not asked for, so an interface that goes down does not change the router ID.
        if (!row.announced || !row.ip) continue;
        const auto octets = octetsOf(*row.ip);
        // An address that cannot be read as numbers is passed over. The comparison is strict, so
        // the first of two equal addresses stays.
        if (octets && (best.empty() || *octets > best)) {
            best = *octets;
            id = *row.ip;
        }
    }
    return id;
}

// The router's BGP interfaces that are up, in table order.
std::vector<BgpInterface> bgpInterfacesUp(const std::vector<BgpInterface>& interfaces)
{
    // The rows are copied because writeBgpNeighbours passes a temporary list that can be gone
    // before its loop body runs; references into it would dangle.
    std::vector<BgpInterface> up;
    for (const BgpInterface& row : interfaces)
        if (row.announced && row.up) up.push_back(row);
    return up;
}

// The first interface row of the address: the far end's address it gives.
std::optional<std::string> nextHopOf(const std::vector<BgpInterface>& interfaces, const std::optional<std::string>& address)
{
    // The first match is final: if that row has no far address the result is empty, even when a
    // later row with the same address has one.
    for (const BgpInterface& row : interfaces)
        if (address && row.ip && platform::text::iequals(*row.ip, *address)) return row.nextHopIp;
    return std::nullopt;
}

// False for an absent neighbour, so callers may dereference it once this has returned true.
bool established(const std::optional<BgpNeighbour>& n) { return n && n->connected && !n->shutdown; }

} // namespace

// The ID line, legend and column header are written even when no network follows.
void writeBgpTable(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    const auto interfaces = bgpInterfaces(lab, r.session.deviceName);
    text.write("BGP table version is 5, local router ID is " + bgpRouterId(interfaces));
    text.write("Status codes: s suppressed, d damped, h history, * valid, > best, i - internal");
    text.write("Origin codes: i - IGP, e - EGP, ? - incomplete");
    text.write("Network           Next Hop          Metric  LocPrf      Weight  Path");
    for (const BgpInterface& row : bgpInterfacesUp(interfaces)) {
        const auto network = networkOf(row.ip.value_or(kUnassigned), row.mask.value_or(kUnassigned));
        const auto nextHop = nextHopOf(interfaces, row.ip);
        // Without a readable address and mask there is no network, and without a far address there
        // is no neighbour to look up.
        if (!network || !nextHop) continue;
        const auto n = bgpNeighbour(lab, devNo, *nextHop);
        // Being connected is not required here, unlike in the neighbour and summary shows, so a
        // network can be listed while its neighbour is absent from those.
        if (!n || n->shutdown) continue;
        // The widths 18, 18, 8, 12 and 8 match the header's columns, the metric being a fixed 0
        // padded to 8. Change them together.
        text.write(pad(*network, 18) + pad(*nextHop, 18) + "0       " + pad(row.localPreference, 12) + pad(n->weight, 8)
                   + n->remoteAs);
    }
}

// Writes one block for each interface that is up and whose far end is an established neighbour,
// and nothing otherwise. Times and timers are fixed text.
void writeBgpNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    for (const BgpInterface& row : bgpInterfacesUp(bgpInterfaces(lab, r.session.deviceName))) {
        if (!row.nextHopIp) continue;
        const std::string& address = *row.nextHopIp;
        const auto n = bgpNeighbour(lab, devNo, address);
        if (!established(n)) continue;
        text.write("BGP neighbor " + address + " using remote AS " + n->remoteAs + kCr + "router ID: " + address
                   + " version: 4" + kCr + "state: Active time: 23:37:29" + kCr + "Update src: loopback 0" + kCr
                   + "hold time: 0 sec keepalive time: 0 sec" + kCr + "configured hold time/keepalive time: 180/60 sec"
                   + kCr + "advertisement interval: 5 sec" + kCr + "[output omitted for brevity]");
    }
}

void writeBgpSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    const auto interfaces = bgpInterfaces(lab, r.session.deviceName);
    const std::string id = bgpRouterId(interfaces);
    // 0 stands for not found. The interface that holds the router ID is asked first, then the
    // first BGP process.
    long long localAs = 0;
    for (const BgpInterface& row : interfaces)
        if (row.ip && platform::text::iequals(*row.ip, id)) {
            localAs = row.as;
            break;
        }
    // A process typed with no network of its own runs in its own system.
    if (localAs == 0)
        if (const auto processes = bgpProcessesOf(lab, r.session.deviceName); !processes.empty())
            localAs = processes.front().as;
    // With no system number from either source the show stays empty, headings included.
    if (localAs == 0) return;
    text.write("BGP currently operating :");
    text.write("AS: " + std::to_string(localAs));
    text.write("Router ID: " + id);
    text.write("Neighbor           V  AS      MsgRcvd  MsgSent  Up/Down  State/PfxRcd");
    for (const BgpInterface& row : bgpInterfacesUp(interfaces)) {
        const auto nextHop = nextHopOf(interfaces, row.ip);
        if (!nextHop) continue;
        const auto n = bgpNeighbour(lab, devNo, *nextHop);
        if (!established(n)) continue;
        // Only established neighbours get this far, which is why the state is fixed text. The
        // widths 19, 3, 8, 9, 9 and 9 follow the header above.
        text.write(pad(*nextHop, 19) + "4  " + pad(n->remoteAs, 8) + "-        " + "-        " + "never    " + "estab");
    }
}

void writeRouteMap(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const auto entries = routeMapEntries(lab, bgpNumber(lab, r.session.deviceName));
    if (entries.empty()) return;
    // Only the first entry is shown. It is a reference into entries, which must outlive it.
    const RouteMapEntry& m = entries.front();
    // Stands in for unset clauses, so their labels are still printed with nothing after them.
    const std::string none;
    text.write("route-map " + m.name + ", " + (m.permit ? "permit" : "deny") + ", sequence " + m.sequence + kCr
               + "  Match clauses:" + kCr + "    ip address (access-lists): " + m.matchAccessList + kCr + "    Metric "
               + m.matchMetric + kCr + "    ip next-hop " + m.matchNextHop.value_or(none) + kCr + "    interface "
               + m.matchInterface.value_or(none) + kCr + "  Set clauses:" + kCr + "    interface "
               + m.setInterface.value_or(none) + kCr + "    ip nexthop " + m.setNextHop.value_or(none) + kCr + "    Metric "
               + m.setMetric.value_or(none) + kCr + "    weight " + m.setWeight.value_or(none) + kCr
               + "    local preference " + m.setLocalPreference.value_or(none));
}

} // namespace kestrun::show
