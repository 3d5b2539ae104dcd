// Address shows of subsystem 17's tables: one interface's IPv6 state and the
// DHCP server's bindings.
#include "DhcpLookups.h"
#include "Ipv6Processes.h"
#include "RoutingRows.h"
#include "Ipv6Routes.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

namespace {

// Renders text listings for the router named in the session: an interface's IPv6 state, DHCP
// bindings, and the IPv6 RIP, protocol, OSPF and route shows. Each writer reads its rows from the
// lab at the call, picks those of the device, and sends finished blocks to the text; it changes
// nothing in the lab and needs no other writer to run first. Unset values are printed as a
// placeholder or as nothing, so a block keeps its shape when data is absent. Most wording is
// fixed, and only names, addresses and numbers come from the tables.
const std::string kCr = kCrLf;

// The first groups of an IPv6 address, joined by ":".
std::string groupsOf(const std::string& address, long count)
{
    // The loop stops at whichever ends first, the count or the groups present, so a count above
    // the number of groups gives back the whole text. With 2001:DB8:1:2:0:0:0:1 and 4 the result
    // is 2001:DB8:1:2.
    const auto groups = platform::text::split(address, ':');
    std::string prefix;
    for (long i = 0; i < count && i < static_cast<long>(groups.size()); ++i) prefix += (i ? ":" : "") + groups[i];
    return prefix;
}

// The groups of the prefix that the prefix length covers in whole (four for
// /64); the address itself when the length covers no group, and the word of
// an unassigned one without an address.
std::string prefixText(const std::optional<std::string>& address, const std::string& length)
{
    if (!address) return kUnassigned;
    // The integer division drops a group that is covered only in part: 64 and 70 both give 4,
    // while 10 gives 0 and so shows the full address.
    const long n = static_cast<long>(platform::text::leadingNumber(length)) / 16;
    return n < 1 ? *address : groupsOf(*address, n);
}

// A number not set shows as nothing.
std::string shown(const std::optional<long long>& n) { return n ? std::to_string(*n) : std::string(); }

// FE80:0000:0000:0000:0000:FEFF:FE00:0003 is shown as FE80::0000:FEFF:FE00:0003;
// a text of fewer than eight groups is shown as stored.
std::string linkLocalText(const std::string& stored)
{
    const auto g = platform::text::split(stored, ':');
    // Index 7 is read below, so a shorter text has to leave here.
    if (g.size() < 8) return stored;
    return g[0] + "::" + g[4] + ":" + g[5] + ":" + g[6] + ":" + g[7];
}

} // namespace

// Prints nothing when the device has no IPv6 row for the interface. Otherwise one block is
// written, whose state rests on the stored addresses alone.
void writeIpv6Interface(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& name = r.interfaceName;
    const auto row = ipv6Interface(lab, r.session.deviceName, name);
    if (!row) return;
    const std::string address = row->address.value_or(kUnassigned), length = row->prefixLength.value_or(kUnassigned);
    const std::string linkLocal = row->linkLocal.value_or(kUnassigned);
    // Either address is enough, a global or a link-local one. The link itself is not consulted,
    // and the line and its protocol show the same word.
    const bool enabled = row->address || row->linkLocal;
    const std::string state = enabled ? "up" : "down";
    std::string subnet = length;
    // For 2001:DB8:1:2:0:0:0:1 and length 64 this gives 2001:DB8:1:2/64, followed by EUI-64 when
    // an interface identifier is stored. With only a link-local address the unassigned word stands
    // before the slash; with neither address the subnet stays the bare length.
    if (enabled) subnet = prefixText(row->address, length) + "/" + length + (row->interfaceId ? " EUI-64" : "");
    text.write(name + " is " + state + ", line protocol is " + state + kCr + "ipv6 is "
               + (enabled ? "enabled" : "disabled") + ", link local address is "
               + (enabled ? linkLocalText(linkLocal) : linkLocal) + kCr + "Global unicast address(es): " + address + ","
               + kCr + "Subnet is " + subnet + kCr + "MTU is 1500 bytes" + kCr
               + "ICMP error messages limited to every 500 milliseconds" + kCr
               + "ND advertised reachable time is 0 milliseconds" + kCr
               + "ND advertised retransmit interval is 0 milliseconds" + kCr
               + "ND router advertisements are sent every 200 seconds" + kCr
               + "ND router advertisements live for 1800 seconds" + kCr
               + "Hosts use stateles autoconfig for addresses." + kCr + "! Lines omitted for brevity");
}

// Lists bindings only for a router whose deciding row says it is a server; otherwise not even the
// header is written.
void writeDhcpBindings(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    // The first row of the router that says what it is decides.
    const DhcpRow* typed = nullptr;
    // The list has to stay in scope to the end, since typed points into it. A device without a
    // router number is looked up as 0.
    const auto rows = dhcpRowsOf(lab, routerNumber(lab, r.session.deviceName).value_or(0));
    for (const DhcpRow& row : rows)
        if (row.type) {
            typed = &row;
            break;
        }
    // The first typed row is final: if it holds another word, a later row that says server is not
    // considered.
    if (!typed || typed->type != "server") return;
    text.write("IP Address        Hardware Address  Lease expiration  Type");
    // A stored lease of 0 is shown as 1 day(s); 7 is shown as 7 day(s).
    const long long lease = typed->leaseDays;
    const std::string leaseText = std::to_string(lease == 0 ? 1 : lease) + " day(s)";
    // The clients the router serves, cabled to it or behind switches.
    for (const auto& [address, mac] : dhcpBindingsOf(lab, r.session.deviceName))
        text.write(pad(address, 18) + pad(mac.value_or(kUnassigned), 18) + pad(leaseText, 18) + "Automatic");
}

} // namespace kestrun::show

namespace kestrun::show {

namespace {

// Closing lines shared by both forms of the RIP block. The last one ends without a line break, so
// the form built from interface rows can add its own break and the interface name.
const char* const kRipBlockTail[] = {"    Split horizon is on; poison reverse is off", "    Default routes are generated",
                                     "    Periodic updates 223, trigger updates 1", "   Interfaces:"};

} // namespace

// Takes the settings from a configured process if there is one, and otherwise falls back to the
// interface rows that name a process. With neither, nothing is printed.
void writeIpv6Rip(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = routerNumber(lab, r.session.deviceName).value_or(0);
    std::string tail;
    for (const char* line : kRipBlockTail) tail += kCr + line;
    // Only the first process is shown, and the return below keeps the fallback from adding blocks
    // for the same router.
    if (const auto processes = ripngProcessesOf(lab, devNo); !processes.empty()) {
        const RipngProcess& p = processes.front();
        text.write("RIP process " + p.name + ", port 521, multicast-group FF02::9, pid 62" + kCr
                   + "    Administrative distance is 120. Maximum paths is " + shown(p.maximumPaths) + kCr
                   + "    Updates every " + shown(p.updateTimer) + " seconds, expire after " + shown(p.timeout) + kCr
                   + "    Holddown lasts " + shown(p.holdDown) + " seconds, garbage collect after "
                   + shown(p.garbageCollection) + tail);
        return;
    }
    for (const Ipv6RipRow& i : ipv6RipRows(lab)) {
        // The rows are not limited to one router, so they are filtered here. Each match writes a
        // complete block, with UA for the timers because an interface row supplies only the
        // process and interface names.
        if (i.router != devNo) continue;
        text.write("RIP process " + i.process + ", port 521, multicast-group FF02::9, pid 62" + kCr
                   + "    Administrative distance is 120. Maximum paths is UA" + kCr + "    Updates every UA, expire after UA"
                   + kCr + "    Holddown lasts  UA, garbage collect after UA" + tail + kCr + "     " + i.interface);
    }
}

void writeIpv6Protocols(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const auto rows = ipv6Interfaces(lab, r.session.deviceName);
    // The first row in table order that runs one of these three protocols supplies the one name
    // printed. An empty protocol equals none of them, which is why it can be dereferenced below
    // without another test.
    const auto running = std::find_if(rows.begin(), rows.end(), [](const Ipv6InterfaceRow& row) {
        return row.protocol == RouterProtocol::Rip || row.protocol == RouterProtocol::Eigrp
               || row.protocol == RouterProtocol::Ospf;
    });
    bool any = false;
    if (running != rows.end()) {
        const RouterProtocol p = *running->protocol;
        // OSPF is what remains after the other two. A protocol added to the search above needs its
        // own case here, or it would be printed as OSPF.
        const std::string name = p == RouterProtocol::Rip ? "RIP" : p == RouterProtocol::Eigrp ? "EIGRP" : "OSPF";
        text.write("IPv6 Routing Protocol is \"connected\"" + kCr + "IPv6 Routing Protocol is \"static\"" + kCr
                   + "IPv6 Routing Protocol is \"" + name + "\"");
        text.write("  Interfaces:");
        any = true;
    }
    // This accepts a row with any protocol set, not just the three above, so interfaces can be
    // listed even when the heading block was not written.
    for (const Ipv6InterfaceRow& row : rows)
        if (row.protocol) {
            text.write("     " + row.name);
            any = true;
        }
    if (any) text.write("-- output omitted for brevity --");
}

// Goes through the router's rows twice, first for the process lines and then for the area lines,
// because the area count has to be known before the second part starts.
void writeIpv6Ospf(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = routerNumber(lab, r.session.deviceName).value_or(0);
    std::vector<Ipv6OspfRow> rows;
    for (Ipv6OspfRow& row : ipv6OspfRows(lab))
        if (row.router == devNo) rows.push_back(std::move(row));
    int withArea = 0;
    for (const Ipv6OspfRow& row : rows) {
        text.write("Routing Process \"ospfv3 " + shown(row.process) + "\" with ID " + row.routerId.value_or(kUnassigned)
                   + kCr + " It is an autonomous system boundary router" + kCr + "   -- output omitted for brevity --");
        if (row.inArea) ++withArea;
    }
    // Process lines already written stand on their own when no row has an area.
    if (withArea == 0) return;
    text.write("Number of areas in this router is " + std::to_string(withArea) + ". 1 normal 0 stub 0 nssa");
    for (const Ipv6OspfRow& row : rows)
        text.write("   Area is " + (row.inArea ? std::to_string(row.area) : std::string()) + kCr);
    text.write(" -- output omitted for brevity --");
}

void writeIpv6Route(ShowRequest& r, ShowText& text)
{
    text.write("Codes: C - Connected, L - Local, S - Static, R - RIP, B - BGP" + kCr + "       U - Per-user Static route"
               + kCr + "       I1 - ISIS L1, I2 - ISIS L2, IA - ISIS interarea" + kCr
               + "       O - OSPF intra, OI - OSPF inter, OE1 - OSPF ext 1, OE2 - OSPF ext 2");
    text.write(kCr);
    // Keep this holder for the whole function: tables is a reference into what it owns.
    const auto derived = derivedIpv6(r.lab);
    const Ipv6Tables& tables = derived->tables;
    for (const auto& route : tables.routesOf(r.session.deviceName)) {
        // The separator is added here, so a prefix text of 2001:DB8:1:2 with length 64 becomes
        // 2001:DB8:1:2::/64.
        const std::string prefix = route.prefixText + "::/" + route.lengthText;
        // A connected route yields two entries, the network itself and the router's own address on
        // it as a /128.
        if (route.source == RouteSource::Connected) {
            text.write("C    " + prefix + " [0/0]" + kCr + "      via ::, " + route.interfaceName + kCr + "L    "
                       + route.localAddress + "/128 [0/0]" + kCr + "      via ::, " + route.interfaceName);
            continue;
        }
        // Each code is padded to five characters to line up with the C and L entries. Any source
        // other than connected, RIP or OSPF falls through to D.
        const char* code = route.source == RouteSource::Rip    ? "R    "
                           : route.source == RouteSource::Ospf ? (route.interArea ? "OI   " : "O    ")
                                                               : "D    ";
        text.write(code + prefix + " [" + std::to_string(route.distance) + "/" + std::to_string(route.metric) + "]" + kCr
                   + "      via " + route.via + ", " + route.interfaceName);
    }
    // These two entries are fixed and are written even for a router without routes.
    text.write("L    FE80::/10 [0/0]" + kCr + "      via ::, NULL0" + kCr + "L    FF00::/8 [0/0]" + kCr + "      via ::, NULL0");
}

} // namespace kestrun::show
