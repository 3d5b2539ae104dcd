// Show texts built from the lab tables alone: frame relay, telnet sessions and
// users, access lists, NAT translations.
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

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

std::string actionOf(const platform::db::Recordset& rs)
{
    if (rs["acl_pmt"].toBool()) return "permit";
    if (rs["acl_deny"].toBool()) return "deny";
    return "";
}

// The port condition of an extended entry row; none without an operator.
std::string portOf(const platform::db::Recordset& rs)
{
    return rs.text("doptr") != "UA" ? " " + rs.text("doptr") + " " + rs.text("dportno") : std::string();
}

// The addresses and port of an extended entry row as the show writes them.
std::string extendedAddresses(const platform::db::Recordset& rs)
{
    const std::string s = rs.text("saddr"), sw = rs.text("swcmask");
    const std::string d = rs.text("daddr"), dw = rs.text("dwcmask");
    const std::string port = portOf(rs);
    if (isAny(s, sw) && isAny(d, dw)) return "any any";
    if (isAny(s, sw) && dw == "0.0.0.0") return "any host " + d + port;
    if (isAny(d, dw) && sw == "0.0.0.0") return "host " + s + " any" + port;
    if (isAny(d, dw)) return s + " " + sw + " any" + port;
    return s + " " + sw + " " + d + " " + dw + port;
}

// An address the mapping does not give ("UA", or empty where the command set
// only the other side) shows as "---".
std::string dashIfUnset(const std::string& v) { return v == "UA" || v.empty() ? std::string("---") : v; }

} // namespace

void writeFrameRelayMap(ShowRequest& r, ShowText& text)
{
    // Every row of the table is listed, a subinterface's too: it shows the
    // markers its row holds for the map's far address and type word.
    Lab& lab = r.lab;
    for (const auto& map : frameMaps(lab, r.session.deviceName)) {
        const auto detail = interfaceDetail(lab, r.session.deviceName, map.interface);
        const std::string status = detail ? detail->line : std::string();
        std::string line = map.interface + " (" + status + ") : ip " + map.destination.value_or("NA") + " dlci "
                           + std::to_string(map.dlci) + ", Dynamic,";
        if (map.broadcast) line += " Broadcast,";
        if (map.frameType) line += *map.frameType;
        else if (map.subinterface) line += "Not Set";
        text.write(line + " status defined, active");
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
    if (r.line.path.size() != 4) return false;
    const std::string& dlci = r.line.path[3];
    if (dlci.empty() || dlci.size() > 9 || dlci.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long number = std::stoll(dlci);
    for (const auto& map : frameMaps(r.lab, r.session.deviceName))
        if (map.dlci == number) {
            r.pvcInterface = map.interface;
            r.pvcDlci = dlci;
            return true;
        }
    return false;
}

void writeSessions(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    text.write("Conn   Host      Address        Byte  Idle  Conn Name ");
    // Only the slots in use give a row: a router that has opened no session
    // lists the header alone, as a device does.
    for (int slot = 1; slot <= 3; ++slot) {
        const auto host = variableValue(lab, "telneted_host" + std::to_string(slot), device);
        const auto id = host ? variableValue(lab, "telnetsession_id", *host) : std::nullopt;
        if (!id) continue;
        text.write(pad(*id, 7) + pad(*host, 10) + pad(facingAddress(lab, *host, device), 15) + "0     " + "0     " + *host);
    }
}

void writeUsers(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    text.write("Line         User      Host(s)    Idle        Location");
    if (!variableValue(lab, "telnetsession_id", r.session.deviceName)) return;
    std::string location;
    auto global = lab.db().scalar("SELECT inside_global FROM " + table(lab.natInOutTable) + " ORDER BY rowid");
    auto pool = lab.db().scalar("SELECT beg_in_global FROM nat_pool ORDER BY rowid");
    if (!global.isNull()) location = global.toString();
    else if (!pool.isNull()) location = pool.toString();
    else location = facingAddress(lab, r.session.originDeviceName, r.session.deviceName);
    text.write("*2 vty 0     " + pad(r.session.originDeviceName, 10) + "idle       " + "00:00:00    " + location);
}

void writeAccessLists(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long routerNo = routerNumber(lab, r.session.deviceName).value_or(0);
    auto standard = lab.db().query("SELECT * FROM access_list WHERE ref_devce = ? ORDER BY rowid", {routerNo});
    for (; !standard.eof(); standard.moveNext()) {
        const std::string action = standard["deny"].toBool() ? "deny" : "permit";
        const std::string ip = standard.text("ip"), wildcard = standard.text("wildcard_mask");
        const std::string entry = isAny(ip, wildcard) ? action + " any" : action + " " + ip + "  wildcard bits " + wildcard;
        text.write("Standard IP access-list " + standard.text("accesslist_num") + "(compiled)" + kCr + entry + kCr);
    }
    auto extended = lab.db().query("SELECT * FROM Ext_Aclist WHERE ref_device = ? ORDER BY rowid", {routerNo});
    for (; !extended.eof(); extended.moveNext()) {
        text.write("Extended IP access-list " + extended.text("acl_num") + kCr + actionOf(extended) + " "
                   + extended.text("prot_type") + " " + extendedAddresses(extended));
    }
    const std::string listName =
        lab.db()
            .scalar("SELECT acl_name FROM Namd_Aclist WHERE ref_dev = ? AND acl_name <> '' ORDER BY rowid", {routerNo})
            .toString();
    auto named = lab.db().query("SELECT * FROM Namd_Aclist_Det WHERE ref_dev = ? ORDER BY rowid", {routerNo});
    for (; !named.eof(); named.moveNext()) {
        const std::string s = named.text("saddr"), sw = named.text("swcmask");
        const std::string d = named.text("daddr"), dw = named.text("dwcmask");
        const std::string addresses = isAny(s, sw) && isAny(d, dw) ? "any any"
                                      : sw == "0.0.0.0" && !isAny(d, dw)
                                          ? "host " + s + " " + d + " " + dw + portOf(named)
                                          : extendedAddresses(named);
        text.write("Extended IP access list " + listName + kCr + actionOf(named) + " " + named.text("prot_type") + " "
                   + addresses);
    }
}

namespace {

// True when the router's access lists use the address as a network (or as
// "any"): a mapping made from such a list has translated no host yet, so it
// has no inside local address to list.
bool isListedNetwork(Lab& lab, long long routerNo, const std::string& address)
{
    return !lab.db()
                .scalar("SELECT 1 FROM access_list WHERE ref_devce = ? AND ip = ? AND wildcard_mask <> '0.0.0.0'",
                        {routerNo, address})
                .isNull();
}

} // namespace

void writeNatTranslations(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string d = table(lab.natDeviceTable), m = table(lab.natInOutTable);
    const long long routerNo = routerNumber(lab, r.session.deviceName).value_or(0);
    std::string out = "Pro    Inside global     Inside local      Outside local     Outside global";
    auto rows = lab.db().query("SELECT " + m + ".inside_global, " + m + ".inside_local, " + m + ".outside_local, " + m
                                   + ".outside_global FROM " + m + " INNER JOIN " + d + " ON " + d + ".dev_no = " + m
                                   + ".ref WHERE " + d + ".dev_name = ? ORDER BY " + m + ".rowid",
                               {r.session.deviceName});
    for (; !rows.eof(); rows.moveNext()) {
        if (isListedNetwork(lab, routerNo, rows.text(1))) continue;
        out += kCr + "---    " + pad(dashIfUnset(rows.text(0)), 18) + pad(dashIfUnset(rows.text(1)), 18)
               + pad(dashIfUnset(rows.text(2)), 18) + dashIfUnset(rows.text(3));
    }
    auto pool = lab.db().query("SELECT beg_in_global FROM nat_pool WHERE dev_ref = ? ORDER BY rowid", {routerNo});
    auto listed =
        lab.db().query("SELECT ip, wildcard_mask FROM access_list WHERE ref_devce = ? ORDER BY rowid", {routerNo});
    // The pool line names a host only: an entry that permits a network
    // gives the pool no translation of its own.
    const bool listsHost = listed.eof() || listed.text(1) == "0.0.0.0";
    if (!pool.eof() && listsHost) {
        const std::string host = listed.eof() ? std::string() : listed.text(0);
        out += kCr + "---    " + pad(pool.text(0), 18) + pad(host, 18) + "---" + std::string(15, ' ') + "---";
    }
    text.write(out);
}

void writeArp(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string d = table(lab.routerDeviceTable), i = table(lab.routerInterfaceTable);
    auto rows = lab.db().query("SELECT " + i + ".int_name, " + d + ".dev_no FROM " + i + " INNER JOIN " + d + " ON " + d
                                   + ".dev_no = " + i + ".ref WHERE " + d + ".dev_name = ? ORDER BY " + i + ".rowid",
                               {r.session.deviceName});
    text.write("Protocol Address           Age (min) Hardware Addr     Type Interface");
    for (; !rows.eof(); rows.moveNext()) {
        const std::string name = rows.text(0);
        auto arp = lab.db().query("SELECT ip_addr, mac_addr FROM ARP WHERE int_name = ? AND ref = ? ORDER BY rowid",
                                  {name, rows[1]});
        const std::string ip = arp.eof() ? std::string("UA") : arp.text(0);
        const std::string mac = arp.eof() ? std::string("UA") : arp.text(1);
        text.write("Internet " + pad(ip, 18) + "120       " + pad(mac, 18) + "ARPA " + name);
    }
}

} // namespace kestrun::show
