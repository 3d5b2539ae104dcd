// Show texts built from the lab tables alone: frame relay, telnet sessions and
// users, access lists, NAT translations.
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "TableShows.h"
#include "LineStates.h"

#include "AccessLists.h"
#include "NatMappings.h"
#include "PathCommands.h"
#include "MarkerWords.h"
#include "TelnetSessions.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// The address of R's first interface that faces D; "" without one.
std::string facingAddress(Lab& lab, const std::string& from, const std::string& towards)
{
    for (const auto& row : interfacesOf(lab, from))
        if (row.farEnd && platform::text::iequals(row.farEnd->device, towards)) return row.ip.value_or(kUnassigned);
    return {};
}

bool isAny(const std::string& address, const std::string& wildcard)
{
    return address == "0.0.0.0" && wildcard == "255.255.255.255";
}

std::string actionOf(const ExtendedAclEntry& e)
{
    if (e.permit) return "permit";
    if (e.deny) return "deny";
    return "";
}

// The port condition of an extended entry; none without an operator.
std::string portOf(const ExtendedAclEntry& e)
{
    return e.destinationPort ? " " + e.destinationPort->op + " " + std::to_string(e.destinationPort->port) : std::string();
}

// The addresses and port of an extended entry as the show writes them.
std::string extendedAddresses(const ExtendedAclEntry& e)
{
    const std::string &s = e.source, &sw = e.sourceWildcard;
    const std::string &d = e.destination, &dw = e.destinationWildcard;
    const std::string port = portOf(e);
    if (isAny(s, sw) && isAny(d, dw)) return "any any";
    if (isAny(s, sw) && dw == "0.0.0.0") return "any host " + d + port;
    if (isAny(d, dw) && sw == "0.0.0.0") return "host " + s + " any" + port;
    if (isAny(d, dw)) return s + " " + sw + " any" + port;
    return s + " " + sw + " " + d + " " + dw + port;
}

// An address the mapping does not give (the command set only the other
// side) shows as "---".
std::string dashIfUnset(const std::optional<std::string>& v) { return v.value_or("---"); }

} // namespace

void writeFrameRelayMap(ShowRequest& r, ShowText& text)
{
    // Every row of the table is listed, a subinterface's too: it shows the
    // markers its row holds for the map's far address and type word.
    Lab& lab = r.lab;
    const LineStates states(lab);
    const std::string& device = r.session.deviceName;
    const auto subinterfaces = subinterfacesOf(lab, device);
    for (const auto& map : frameMaps(lab, device)) {
        const auto detail = interfaceDetail(lab, device, map.interface);
        const std::string status = states.shown(device, map.interface, "line", detail ? detail->line : std::string());
        // The circuit is active while the interface it is mapped on (a
        // subinterface's own) carries packets.
        const std::string carrying =
            map.subinterface && *map.subinterface >= 0 ? map.interface + "." + std::to_string(*map.subinterface) : map.interface;
        std::string carryingState = status;
        for (const auto& sub : subinterfaces)
            if (platform::text::iequals(sub.name(), carrying)) carryingState = sub.stored();
        const bool active = states.shown(device, carrying, "prot", carryingState) == "up";
        std::string line = map.interface + " (" + status + ") : ip " + map.destination.value_or("NA") + " dlci "
                           + std::to_string(map.dlci) + ", Dynamic,";
        if (map.broadcast) line += " Broadcast,";
        if (map.frameType) line += *map.frameType;
        else if (map.subinterface) line += "Not Set";
        text.write(line + (active ? " status defined, active" : " status defined, inactive"));
    }
}

void writeFrameRelayLmi(ShowRequest& r, ShowText& text)
{
    struct Counter { const char* left; const char* leftValue; const char* right; const char* rightValue; };
    static const Counter kCounters[] = {
        {"Invalid Unnumbered info", "0", "Invalid Prot Disc", "0"},
        {"Invalid dummy call ref", "0", "Invalid Msg Type", "0"},
        {"Invalid Status Message", "0", "Invalid Lock Shift", "0"},
        {"Invalid Information ID", "0", "Invalid Report IE Len ", "0"},
        {"Invalid Report Request  ", "0", "Invalid Keep IE Len", "0"},
        {"Num Status Enq. Sent", "9", "Num Status msgs Rcvd", "0"},
        {"Num Update Status Rcvd", "0", "Num Status Timeouts", "9"},
    };
    for (const auto& row : interfaceDetails(r.lab, r.session.deviceName)) {
        if (row.encapsulation != "framerelay") continue;
        std::string block = "LMI Statistics for interface " + row.name + " (Frame Relay DTE) LMI TYPE= "
                            + row.lmiType.value_or("Not Set");
        for (const auto& c : kCounters)
            block += kCr + pad(c.left, 24) + pad(c.leftValue, 6) + pad(c.right, 22) + c.rightValue;
        text.write(block);
    }
}

bool findPvc(ShowRequest& r)
{
    const auto number = r.line.number("<DLCI_NUM>");
    if (!number) return false;
    for (const auto& map : frameMaps(r.lab, r.session.deviceName))
        if (map.dlci == *number) {
            r.pvcInterface = map.interface;
            r.pvcDlci = std::to_string(*number);
            return true;
        }
    return false;
}

void writeSessions(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    text.write("Conn   Host      Address        Byte  Idle  Conn Name ");
    const auto row = [&](const std::string& number, const std::string& host, const std::string& address) {
        text.write(pad(number, 7) + pad(host, 10) + pad(address, 15) + "0     " + "0     " + host);
    };
    // The first slot always gives a row: a free one names the unset host
    // "nill" (with no number) in every column. The other slots give a row
    // when in use. Two sessions to one device are two rows.
    const auto held = telnetSessionsFrom(lab, device);
    const std::string unset(kNoValueWord);
    if (held.empty() || held.front().slot != 0) row("", unset, unset);
    for (const TelnetSession& t : held) row(std::to_string(t.number), t.target, facingAddress(lab, t.target, device));
}

void writeUsers(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    text.write("Line         User      Host(s)    Idle        Location");
    const std::string& device = r.session.deviceName;
    // The user is the device a session into this one came from: the one the
    // console travels in when it reached the device by telnet, else the first
    // open session into it (the console on its own device is no vty user).
    std::optional<std::string> user;
    const std::string& origin = r.session.originDeviceName;
    using platform::text::iequals;
    const auto& open = lab.telnetSessions.open;
    const auto fromOrigin = [&](const TelnetSession& t) { return iequals(t.target, device) && iequals(t.origin, origin); };
    if (!iequals(origin, device) && std::any_of(open.begin(), open.end(), fromOrigin)) user = origin;
    for (const TelnetSession& t : open)
        if (!user && iequals(t.target, device)) user = t.origin;
    if (!user) return;
    // The address the session's packets arrive from (as address translation
    // on their way gives it), else the origin router's facing address.
    const std::string location =
        telnetArrivalAddress(lab, *user, device).value_or(facingAddress(lab, *user, device));
    text.write("*2 vty 0     " + pad(*user, 10) + "idle       " + "00:00:00    " + location);
}

void writeAccessLists(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long routerNo = routerNumber(lab, r.session.deviceName).value_or(0);
    for (const StandardAclEntry& e : standardAclEntries(lab, routerNo)) {
        const std::string action = e.deny ? "deny" : "permit";
        const std::string entry = isAny(e.address, e.wildcard) ? action + " any"
                                                               : action + " " + e.address + "  wildcard bits " + e.wildcard;
        text.write("Standard IP access-list " + std::to_string(e.list) + "(compiled)" + kCr + entry + kCr);
    }
    for (const ExtendedAclEntry& e : extendedAclEntries(lab, routerNo))
        text.write("Extended IP access-list " + std::to_string(e.list) + kCr + actionOf(e) + " " + e.protocol + " "
                   + extendedAddresses(e));
    // The router's first named list that has a name names every named entry.
    std::string listName;
    for (const NamedAcl& acl : namedAcls(lab, routerNo))
        if (!acl.name.empty()) {
            listName = acl.name;
            break;
        }
    for (const ExtendedAclEntry& e : namedAclEntries(lab, routerNo)) {
        const std::string &s = e.source, &sw = e.sourceWildcard;
        const std::string &d = e.destination, &dw = e.destinationWildcard;
        const std::string addresses = isAny(s, sw) && isAny(d, dw) ? "any any"
                                      : sw == "0.0.0.0" && !isAny(d, dw)
                                          ? "host " + s + " " + d + " " + dw + portOf(e)
                                          : extendedAddresses(e);
        text.write("Extended IP access list " + listName + kCr + actionOf(e) + " " + e.protocol + " " + addresses);
    }
}

namespace {

// True when one of the router's access list entries uses the address as a
// network (or as "any"): a mapping of such an address (a lab file's row of
// the list form) names no host, so it has no inside local address to list.
bool isListedNetwork(const std::vector<StandardAclEntry>& entries, const std::optional<std::string>& address)
{
    for (const StandardAclEntry& e : entries)
        if (address && platform::text::iequals(e.address, *address) && e.wildcard != "0.0.0.0") return true;
    return false;
}

// The address of the router's interface named as an overload rule names it
// ("serial 0"); none while the interface has none.
std::optional<std::string> addressOfNamed(const Lab& lab, const std::string& device, const std::string& typed)
{
    std::string named;
    for (const char c : typed)
        if (c != ' ') named += c;
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (platform::text::iequals(row.name, named)) return row.ip;
    return std::nullopt;
}

} // namespace

void writeNatTranslations(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long routerNo = routerNumber(lab, r.session.deviceName).value_or(0);
    const auto listed = standardAclEntries(lab, routerNo);
    std::string out = "Pro    Inside global     Inside local      Outside local     Outside global";
    auto row = [&](const std::optional<std::string>& insideGlobal, const std::optional<std::string>& insideLocal,
                   const std::optional<std::string>& outsideLocal, const std::optional<std::string>& outsideGlobal) {
        out += kCr + "---    " + pad(dashIfUnset(insideGlobal), 18) + pad(dashIfUnset(insideLocal), 18)
               + pad(dashIfUnset(outsideLocal), 18) + dashIfUnset(outsideGlobal);
    };
    const auto mappings = natMappings(lab, r.session.deviceName);
    // A host a static mapping translates goes out by that mapping alone,
    // whatever dynamic rule lists it too and whichever was typed first.
    const auto staticallyMapped = [&](const std::string& host) {
        return std::any_of(mappings.begin(), mappings.end(), [&](const NatMappingRow& m) {
            return m.sourceList == 0 && m.insideGlobal && m.insideLocal
                   && platform::text::iequals(*m.insideLocal, host);
        });
    };
    for (const NatMappingRow& m : mappings) {
        if (m.sourceList == 0) {
            if (!isListedNetwork(listed, m.insideLocal)) row(m.insideGlobal, m.insideLocal, m.outsideLocal, m.outsideGlobal);
            continue;
        }
        // An overload rule lists the host its list, as it is now, starts
        // with, going out as its interface's address; a list that starts
        // with a network (its hosts are translated only when they send), no
        // list, an outside rule or an unaddressed interface lists nothing.
        if (m.outsideLocal || m.outsideGlobal) continue;
        const auto first = std::find_if(listed.begin(), listed.end(),
                                        [&](const StandardAclEntry& e) { return e.list == m.sourceList; });
        const auto global = addressOfNamed(lab, r.session.deviceName, m.sourceInterface.value_or(""));
        if (first == listed.end() || first->wildcard != "0.0.0.0" || !global || staticallyMapped(first->address))
            continue;
        row(global, first->address, std::nullopt, std::nullopt);
    }
    // The first pool with a range that a source list line names has its
    // line when that list, as it is now, starts with a host: its inside
    // local address. A network is no inside local address (its hosts are
    // translated only when they send), and a pool that no line names
    // translates nothing.
    for (const NatPoolRow& p : natPools(lab, routerNo)) {
        if (p.accessList == 0 || !p.first) continue;
        const auto first = std::find_if(listed.begin(), listed.end(),
                                        [&](const StandardAclEntry& e) { return e.list == p.accessList; });
        if (first != listed.end() && first->wildcard == "0.0.0.0" && !staticallyMapped(first->address))
            row(p.first, first->address, std::nullopt, std::nullopt);
        break;
    }
    text.write(out);
}

void writeArp(ShowRequest& r, ShowText& text)
{
    text.write("Protocol Address           Age (min) Hardware Addr     Type Interface");
    for (const InterfaceRow& row : interfacesOf(r.lab, r.session.deviceName)) {
        const auto arp = arpEntryOf(r.lab, row.devNo, row.name);
        const std::string ip = arp ? arp->address : std::string(kUnassigned);
        const std::string mac = arp ? arp->mac : std::string(kUnassigned);
        text.write("Internet " + pad(ip, 18) + "120       " + pad(mac, 18) + "ARPA " + row.name);
    }
}

} // namespace kestrun::show
