// The BGP shows and the route-map show of a router: a fixed-format picture of
// its BGP interfaces and the neighbours its configuration accepted, and the
// first entry of its route maps.
#include "ShowSupport.h"
#include "TableShows.h"

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

long long bgpNumber(Lab& lab, const std::string& device)
{
    auto v = lab.db().scalar("SELECT dev_no FROM " + table(lab.bgpDeviceTable) + " WHERE dev_name = ? ORDER BY rowid", {device});
    return v.isNull() ? 0 : v.toInt();
}

// The greatest address among the router's BGP interfaces, compared as four
// numbers (10.0.0.1 above 9.0.0.1); "UA" without one.
std::string bgpRouterId(Lab& lab, long long devNo)
{
    std::string id = "UA";
    std::vector<int> best;
    for (auto rows = lab.db().query("SELECT ip_add FROM " + table(lab.bgpInterfaceTable)
                                        + " WHERE ref = ? AND nw_protocol = 'b' ORDER BY rowid",
                                    {devNo});
         !rows.eof(); rows.moveNext()) {
        const std::string address = rows.text(0);
        const auto octets = octetsOf(address);
        if (octets && (best.empty() || *octets > best)) {
            best = *octets;
            id = address;
        }
    }
    return id;
}

// The router's BGP interfaces that are up, in table order.
platform::db::Recordset bgpInterfaces(Lab& lab, const std::string& device)
{
    const std::string d = table(lab.bgpDeviceTable), i = table(lab.bgpInterfaceTable);
    return lab.db().query("SELECT " + i + ".* FROM " + d + " INNER JOIN " + i + " ON " + d + ".dev_no = " + i + ".ref WHERE "
                              + d + ".dev_name = ? AND " + i + ".nw_protocol = 'b' AND " + i + ".int_status <> 0 ORDER BY "
                              + i + ".rowid",
                          {device});
}

std::optional<std::string> nextHopOf(Lab& lab, long long devNo, const std::string& address)
{
    auto v = lab.db().scalar("SELECT next_hopip FROM " + table(lab.bgpInterfaceTable) + " WHERE ip_add = ? AND ref = ? ORDER BY rowid",
                             {address, devNo});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// The first neighbour row of an address.
platform::db::Recordset neighbourRow(Lab& lab, long long devNo, const std::string& address)
{
    return lab.db().query("SELECT * FROM bgp_negtbl WHERE ref = ? AND neg_ip = ? ORDER BY rowid LIMIT 1", {devNo, address});
}

bool established(const platform::db::Recordset& n)
{
    return !n.eof() && n["neg_conn"].toBool() && !n["shutdown"].toBool();
}

} // namespace

void writeBgpTable(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    text.write("BGP table version is 5, local router ID is " + bgpRouterId(lab, devNo));
    text.write("Status codes: s suppressed, d damped, h history, * valid, > best, i - internal");
    text.write("Origin codes: i - IGP, e - EGP, ? - incomplete");
    text.write("Network           Next Hop          Metric  LocPrf      Weight  Path");
    for (auto rows = bgpInterfaces(lab, r.session.deviceName); !rows.eof(); rows.moveNext()) {
        const auto network = networkOf(rows.text("ip_add"), rows.text("mask_add"));
        const auto nextHop = nextHopOf(lab, devNo, rows.text("ip_add"));
        if (!network || !nextHop) continue;
        auto n = neighbourRow(lab, devNo, *nextHop);
        if (n.eof() || n["shutdown"].toBool()) continue;
        text.write(pad(*network, 18) + pad(*nextHop, 18) + "0       " + pad(rows.text("local_pref"), 12)
                   + pad(n.text("weight"), 8) + n.text("neg_asnum"));
    }
}

void writeBgpNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    for (auto rows = bgpInterfaces(lab, r.session.deviceName); !rows.eof(); rows.moveNext()) {
        const std::string address = rows.text("next_hopip");
        auto n = neighbourRow(lab, devNo, address);
        if (!established(n)) continue;
        text.write("BGP neighbor " + address + " using remote AS " + n.text("neg_asnum") + kCr + "router ID: " + address
                   + " version: 4" + kCr + "state: Active time: 23:37:29" + kCr + "Update src: loopback 0" + kCr
                   + "hold time: 0 sec keepalive time: 0 sec" + kCr + "configured hold time/keepalive time: 180/60 sec"
                   + kCr + "advertisement interval: 5 sec" + kCr + "[output omitted for brevity]");
    }
}

void writeBgpSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const long long devNo = bgpNumber(lab, r.session.deviceName);
    const std::string id = bgpRouterId(lab, devNo);
    const auto as = lab.db().scalar("SELECT as_number FROM " + table(lab.bgpInterfaceTable)
                                        + " WHERE ref = ? AND ip_add = ? ORDER BY rowid",
                                    {devNo, id});
    const long long localAs = as.isNull() ? 0 : as.toInt();
    if (localAs == 0) return;
    text.write("BGP currently operating :");
    text.write("AS: " + std::to_string(localAs));
    text.write("Router ID: " + id);
    text.write("Neighbor           V  AS      MsgRcvd  MsgSent  Up/Down  State/PfxRcd");
    for (auto rows = bgpInterfaces(lab, r.session.deviceName); !rows.eof(); rows.moveNext()) {
        const auto nextHop = nextHopOf(lab, devNo, rows.text("ip_add"));
        if (!nextHop) continue;
        auto n = neighbourRow(lab, devNo, *nextHop);
        if (!established(n)) continue;
        text.write(pad(*nextHop, 19) + "4  " + pad(n.text("neg_asnum"), 8) + "-        " + "-        " + "never    " + "estab");
    }
}

void writeRouteMap(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    auto m = lab.db().query("SELECT * FROM rout_map_tbl WHERE ref = ? ORDER BY rowid LIMIT 1",
                            {bgpNumber(lab, r.session.deviceName)});
    if (m.eof()) return;
    text.write("route-map " + m.text("routmap_name") + ", " + (m["permit"].toBool() ? "permit" : "deny") + ", sequence "
               + m.text("seq_num") + kCr + "  Match clauses:" + kCr + "    ip address (access-lists): " + m.text("acclist_num")
               + kCr + "    Metric " + m.text("metric") + kCr + "    ip next-hop " + m.text("nexthop_ipadd") + kCr
               + "    interface " + m.text("int_name") + kCr + "  Set clauses:" + kCr + "    interface "
               + m.text("intname_set") + kCr + "    ip nexthop " + m.text("nexthop_ipaddset") + kCr + "    Metric "
               + m.text("metric_set") + kCr + "    weight " + m.text("weight_set") + kCr + "    local preference "
               + m.text("localpref_set"));
}

} // namespace kestrun::show
