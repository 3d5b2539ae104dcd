// OSPF and EIGRP shows computed from the protocol tables at each call: the
// OSPF process summary, neighbours and link-state database, and the EIGRP
// neighbours and topology. Counters, timers and sequence numbers are fixed.
#include "RoutingProcesses.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

#include <map>
#include <optional>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// A router id of "0.0.0.0" or "UA" is no router id.
std::string routerIdOf(const platform::db::Value& v)
{
    const std::string id = v.isNull() ? std::string("0.0.0.0") : v.toString();
    return id == "UA" ? std::string("0.0.0.0") : id;
}

struct Tables {
    std::string device, iface;   // quoted device and interface table names
    std::string join() const { return device + " INNER JOIN " + iface + " ON " + device + ".dev_no = " + iface + ".ref"; }
};

Tables ospfTables(Lab& lab) { return {table(lab.ospfDeviceTable), table(lab.ospfInterfaceTable)}; }
Tables eigrpTables(Lab& lab) { return {table(lab.eigrpDeviceTable), table(lab.eigrpInterfaceTable)}; }

std::string areaType(const std::string& stored)
{
    if (stored == "N") return "Normal";
    if (stored == "S") return "Stub";
    if (stored == "T") return "Totally Stub";
    return stored;
}

} // namespace

void writeOspfSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const Tables o = ospfTables(lab);
    const std::string rd = table(lab.routerDeviceTable);
    std::string id = routerIdOf(lab.db().scalar("SELECT device_id FROM " + o.device + " WHERE dev_name = ? ORDER BY rowid",
                                                {device}));
    if (id == "0.0.0.0") id.clear();
    const std::string routerJoin = rd + " INNER JOIN " + o.iface + " ON " + rd + ".dev_no = " + o.iface + ".ref";
    std::vector<std::string> areas;
    for (auto rs = lab.db().query("SELECT DISTINCT " + o.iface + ".int_area_num FROM " + routerJoin + " WHERE " + rd
                                      + ".dev_name = ?",
                                  {device});
         !rs.eof(); rs.moveNext())
        if (rs[0].toInt() != -1) areas.push_back(rs.text(0));
    if (areas.empty()) return;
    std::string out = "Routing Process \"OSPF 1\" with ID " + id + kCr + "Supports only single TOS(TOS0) routes " + kCr
                      + "...." + kCr + "Number of areas in this router is " + std::to_string(areas.size()) + "."
                      + "   0 normal 1 stub 0 nssa";
    for (const auto& area : areas) {
        auto rows = lab.db().query("SELECT " + o.iface + ".int_area_type FROM " + routerJoin + " WHERE " + rd
                                       + ".dev_name = ? AND " + o.iface + ".int_area_num = ? ORDER BY " + o.iface + ".rowid",
                                   {device, std::stoll(area)});
        std::string type;
        for (; !rows.eof(); rows.moveNext()) type = rows.text(0);
        out += kCr + "    Area " + area + kCr + "        Number of interfaces in this area is "
               + std::to_string(rows.recordCount()) + kCr + "        It is a " + areaType(type) + " area" + kCr
               + "        Area has no authentication" + kCr + "        ......";
    }
    text.write(out);
}

void writeOspfNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const Tables o = ospfTables(lab);
    std::string out = "Neighbor ID       pri    State    Dead Time    Address           Interface";
    auto links = lab.db().query("SELECT " + o.iface + ".next_hop_devname, " + o.iface + ".next_hop_intname, " + o.iface
                                    + ".next_hopip FROM " + o.join() + " WHERE " + o.device + ".dev_name = ? AND " + o.iface
                                    + ".nw_protocol = 'o' AND " + o.iface + ".int_status <> 0 ORDER BY " + o.iface + ".rowid",
                                {r.session.deviceName});
    for (; !links.eof(); links.moveNext()) {
        if (links.text(2) == "UA" || links.text(2).empty()) continue;
        auto far = lab.db().query("SELECT " + o.device + ".device_id, " + o.iface + ".ip, " + o.iface
                                      + ".next_hop_intname FROM " + o.join() + " WHERE " + o.device + ".dev_name = ? AND "
                                      + o.iface + ".int_name = ? AND " + o.iface + ".nw_protocol = 'o' AND " + o.iface
                                      + ".int_status <> 0 ORDER BY " + o.iface + ".rowid",
                                  {links.text(0), links.text(1)});
        if (far.eof() || far.text(1) == "UA" || far.text(1).empty()) continue;
        out += kCr + pad(far.text(0), 18) + "1      " + "FULL     " + "00:00:36     " + pad(far.text(1), 18) + far.text(2);
    }
    text.write(out);
}

void writeOspfDatabase(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const Tables o = ospfTables(lab);
    const std::string id = routerIdOf(lab.db().scalar("SELECT " + o.device + ".device_id FROM " + o.join() + " WHERE "
                                                          + o.device + ".dev_name = ? AND " + o.iface
                                                          + ".nw_protocol = 'o' ORDER BY " + o.iface + ".rowid",
                                                      {device}));
    if (id == "0.0.0.0") return;
    const std::string fixed = "128   0x80000007    0XCEFF      ";
    const std::string ownRow = kCr + pad(id, 22) + pad(id, 22) + fixed + "   5";
    const std::string header = kCr + "Link ID               ADV Router            Age   Seq#          Checksum    Link Count";
    std::string out = "        OSPF Router with ID (" + id + ") (process ID 1)";
    auto areas = lab.db().query("SELECT DISTINCT " + o.iface + ".int_area_num FROM " + o.join() + " WHERE " + o.device
                                    + ".dev_name = ? AND " + o.iface + ".nw_protocol = 'o'",
                                {device});
    for (; !areas.eof(); areas.moveNext()) {
        const auto area = areas[0];
        // The neighbour's row: its router id, and twice the number of its
        // OSPF interfaces up in the area as its link count.
        const auto neighbourRow = [&](const std::string& name, const std::string& facing, bool ethernetOnly) -> std::string {
            auto neighbour = lab.db().query("SELECT " + o.device + ".device_id FROM " + o.join() + " WHERE " + o.device
                                                + ".dev_name = ? AND " + o.iface + ".int_name = ? AND " + o.iface
                                                + ".int_area_num = ? AND " + o.iface + ".int_status <> 0 AND " + o.iface
                                                + ".nw_protocol = 'o'" + (ethernetOnly ? " AND " + o.iface + ".int_name LIKE 'Ethernet%'" : std::string())
                                                + " ORDER BY " + o.iface + ".rowid",
                                            {name, facing, area});
            if (neighbour.eof()) return {};
            const long long up = lab.db().scalar("SELECT COUNT(*) FROM " + o.join() + " WHERE " + o.device + ".dev_name = ? AND "
                                                     + o.iface + ".int_area_num = ? AND " + o.iface + ".int_status <> 0 AND "
                                                     + o.iface + ".nw_protocol = 'o'",
                                                 {name, area})
                                     .toInt();
            const std::string nid = neighbour.text(0);
            return kCr + pad(nid, 22) + pad(nid, 22) + fixed + "   " + std::to_string(2 * up);
        };
        const std::string links = "SELECT " + o.iface + ".next_hop_devname, " + o.iface + ".next_hop_intname FROM " + o.join()
                                  + " WHERE " + o.iface + ".int_area_num = ? AND " + o.iface + ".int_status <> 0 AND "
                                  + o.device + ".dev_name = ? AND " + o.iface + ".nw_protocol = 'o'";
        const auto section = [&](const char* title, const std::string& query, bool ethernet) {
            auto rows = lab.db().query(query + " ORDER BY " + o.iface + ".rowid", {area, device});
            if (rows.eof()) return;
            out += kCr + " " + kCr + " " + "                        " + title + " (Area " + areas.text(0) + ")" + kCr + " "
                   + header + ownRow;
            for (; !rows.eof(); rows.moveNext()) {
                const bool isEthernet = rows.text(1).find("Ethernet") != std::string::npos;
                if (isEthernet == ethernet) out += neighbourRow(rows.text(0), rows.text(1), ethernet);
            }
        };
        section("Router Link States", links, false);
        section("Net Link States", links + " AND " + o.iface + ".int_name LIKE 'Ethernet%'", true);
    }
    text.write(out);
}

void writeEigrpNeighbours(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const Tables e = eigrpTables(lab);
    std::string out = "Address           Interface   Holdtime  Uptime    Q      Seq   SRTT   RTO   " + kCr
                      + std::string(30, ' ') + "(secs)    (h:m:s)   count  Num   (ms)   (ms)   ";
    auto links = lab.db().query("SELECT " + e.iface + ".next_hop_devname, " + e.iface + ".next_hop_intname, " + e.iface
                                    + ".int_name FROM " + e.join() + " WHERE " + e.device + ".dev_name = ? AND " + e.iface
                                    + ".nw_protocol = 'e' AND " + e.iface + ".int_status <> 0 ORDER BY " + e.iface + ".rowid",
                                {r.session.deviceName});
    // A neighbour runs EIGRP in the same autonomous system at its end of the link.
    std::map<std::pair<std::string, std::string>, long long> systems;
    for (const auto& row : eigrpInterfaceSystems(lab))
        systems.emplace(std::pair{platform::text::lower(row.device), platform::text::lower(row.interface)}, row.as);
    const auto systemOf = [&](const std::string& device, const std::string& interface) {
        const auto it = systems.find({platform::text::lower(device), platform::text::lower(interface)});
        return it == systems.end() ? std::optional<long long>() : std::optional<long long>(it->second);
    };
    for (; !links.eof(); links.moveNext()) {
        if (systemOf(links.text(0), links.text(1)) != systemOf(r.session.deviceName, links.text(2))) continue;
        auto far = lab.db().query("SELECT " + e.iface + ".ip, " + e.iface + ".next_hop_intname FROM " + e.join() + " WHERE "
                                      + e.device + ".dev_name = ? AND " + e.iface + ".int_name = ? AND " + e.iface
                                      + ".nw_protocol = 'e' AND " + e.iface + ".int_status <> 0 ORDER BY " + e.iface + ".rowid",
                                  {links.text(0), links.text(1)});
        if (far.eof() || far.text(0) == "UA" || far.text(0).empty()) continue;
        out += kCr + pad(far.text(0), 18) + pad(far.text(1), 12) + " -        " + " -        " + " -     " + " -    "
               + " -     " + " -    ";
    }
    text.write(out);
}

void writeEigrpTopology(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const Tables e = eigrpTables(lab);
    text.write("IP-EIGRP Topology Process 77" + kCr + kCr + "Codes: P - Passive, A - Active, U - Update, Q - Query," + kCr
               + "r - Reply status");
    auto rows = lab.db().query("SELECT " + e.iface + ".ip, " + e.iface + ".mask, " + e.iface + ".next_hop_intname, " + e.iface
                                   + ".next_hopip FROM " + e.join() + " WHERE " + e.device + ".dev_name = ? AND " + e.iface
                                   + ".nw_protocol = 'e' ORDER BY " + e.iface + ".rowid",
                               {r.session.deviceName});
    for (; !rows.eof(); rows.moveNext()) {
        const std::string via = rows.text(3);
        if (via == "UA" || via.empty()) continue;
        // An interface without a four-number address has no network: no entry.
        const auto network = networkOf(rows.text(0), rows.text(1));
        if (!network) continue;
        const long long successors = lab.db().scalar("SELECT COUNT(*) FROM " + e.join() + " WHERE " + e.device
                                                         + ".dev_name = ? AND " + e.iface + ".nw_protocol = 'e' AND "
                                                         + e.iface + ".ip = ? AND " + e.iface + ".next_hop_devname IS NOT NULL",
                                                     {r.session.deviceName, rows.text(0)})
                                         .toInt();
        text.write(kCr + "P " + *network + " , " + std::to_string(successors) + " successors, FD is - " + kCr + "via " + via
                   + ", " + rows.text(2));
    }
}

} // namespace kestrun::show
