#include "RunningConfig.h"

#include "Devices.h"
#include "Routing.h"
#include "RoutingRows.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "StoredText.h"
#include "Switching.h"
#include "TemplateFile.h"

#include "text/Text.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// A stored text that holds a setting: not one of the markers the tables use
// for "none".
bool holds(const std::string& v) { return !isUnsetMarker(v); }

std::string line(const std::string& text) { return text + kCr; }

// The services set otherwise than the device starts them, as typed.
std::string serviceLines(Lab& lab, const std::string& device)
{
    const struct {
        const char* variable;
        const char* value;
        const char* words;
    } services[] = {{"cdp_run", "disable", "no cdp run"},
                    {"domain_lookup", "disable", "no ip domain-lookup"},
                    {"ipx_routing", "enable", "ipx routing"},
                    {"snmp_traps_vtp", "enable", "snmp-server enable traps vtp"}};
    std::string text;
    for (const auto& service : services)
        if (platform::text::iequals(variableValue(lab, service.variable, device).value_or(""), service.value))
            text += line(service.words);
    return text;
}

// The EXEC timeout of a console, auxiliary or virtual terminal line.
std::string execTimeoutLine(Lab& lab, const std::string& device, const std::string& lineVariable)
{
    const auto minutes = variableValue(lab, lineVariable + "_exectimeout_min", device);
    if (!minutes) return {};
    return line(" exec-timeout " + *minutes + " " + shownVariable(lab, lineVariable + "_exectimeout_sec", device));
}

// The router's own settings of the configuration variables.
std::string globalLines(Lab& lab, const std::string& device)
{
    std::string text;
    if (const auto secret = variableValue(lab, "secret_password", device))
        text += line("enable secret " + listedSecret(*secret, device));
    if (const auto password = variableValue(lab, "enable_password", device)) text += line("enable password " + *password);
    if (platform::text::iequals(variableValue(lab, "unicast_routing", device).value_or(""), "enable"))
        text += line("ipv6 unicast-routing");
    return text + serviceLines(lab, device);
}

// The IPv6 lines of an interface: its address (an EUI-64 address as its
// prefix, which takes an interface identifier again), "ipv6 enable" for an
// interface enabled without one, and the IPv6 routing processes it runs. The
// process the interface row names comes last, as the last line typed decides it.
std::string ipv6InterfaceLines(Lab& lab, const std::string& interfaceName, long long routerNo)
{
    auto rs = lab.db().query("SELECT ip_fulladd, ip_entadd, subnet_mask, interface_id, ipv6_enable, nw_protocol "
                             "FROM IPV_Info WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                             {interfaceName, routerNo});
    if (rs.eof()) return {};
    std::string text;
    if (!holds(rs.text(0)) || !holds(rs.text(2))) {
        if (rs[4].toInt() != 0) text += line(" ipv6 enable");
    } else if (holds(rs.text(3))) {
        text += line(" ipv6 address " + rs.text(1) + "::/" + rs.text(2) + " eui-64");
    } else {
        text += line(" ipv6 address " + rs.text(0) + "/" + rs.text(2));
    }
    const std::string current = rs.text(5);
    struct Process {
        const char* letter;
        const char* query;
        std::string (*typed)(const platform::db::Recordset&);
    };
    static const Process processes[] = {
        {"r", "SELECT rip_name FROM IPV6_rip_info WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
         [](const platform::db::Recordset& r) { return " ipv6 rip " + r.text(0) + " enable"; }},
        {"o", "SELECT proc_id, int_area_num FROM IPV6_OSPF_Info WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
         [](const platform::db::Recordset& r) { return " ipv6 ospf " + r.text(0) + " area " + r.text(1); }},
        {"e", "SELECT eigrp_num FROM IPV6_eigrp_info WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
         [](const platform::db::Recordset& r) { return " ipv6 eigrp " + r.text(0); }},
    };
    std::string last;
    for (const auto& p : processes) {
        auto row = lab.db().query(p.query, {interfaceName, routerNo});
        if (row.eof()) continue;
        (platform::text::iequals(current, p.letter) ? last : text) += line(p.typed(row));
    }
    return text + last;
}

// The numbered access groups and the NAT side of an interface, from the
// router's interface table.
std::string interfaceTableLines(Lab& lab, const std::string& device, const std::string& interfaceName)
{
    const auto row = findInterface(lab, device, interfaceName);
    if (!row) return {};
    std::string text;
    if (row->inAcl) text += line(" ip access-group " + std::to_string(*row->inAcl) + " in");
    if (row->outAcl) text += line(" ip access-group " + std::to_string(*row->outAcl) + " out");
    if (row->natInside) text += line(" ip nat inside");
    else if (row->natOutside) text += line(" ip nat outside");
    return text;
}

// The named access lists applied on an interface.
std::string namedGroupLines(Lab& lab, const std::string& interfaceName, long long routerNo)
{
    std::string text;
    auto rs = lab.db().query("SELECT in_acl_name, out_acl_name FROM Namd_Aclist WHERE ref_dev = ? AND intname = ? "
                             "ORDER BY rowid LIMIT 1",
                             {routerNo, interfaceName});
    if (rs.eof()) return text;
    if (holds(rs.text(0))) text += line(" ip access-group " + rs.text(0) + " in");
    if (holds(rs.text(1))) text += line(" ip access-group " + rs.text(1) + " out");
    return text;
}

// The encapsulation of an interface or subinterface as it is typed.
std::string encapsulationLine(const std::string& encapsulation, const std::string& frameType, const std::string& vlan)
{
    if (platform::text::iequals(encapsulation, "framerelay"))
        return line(std::string(" encapsulation frame-relay") + (platform::text::iequals(frameType, "ietf") ? " ietf" : ""));
    if (platform::text::iequals(encapsulation, "dot1q")) return line(" encapsulation dot1Q " + vlan);
    if (holds(encapsulation)) return line(" encapsulation " + platform::text::lower(encapsulation));
    return {};
}

// The frame-relay maps of an interface (subinterface -1) or of one subinterface
// (a lab's point-to-point row is the subinterface itself, not a map).
std::string frameMapLines(Lab& lab, const std::string& device, const std::string& interfaceName, long long subinterface)
{
    std::string text;
    auto rs = lab.db().query("SELECT m.dest_ipadd, m.dlci_num, m.broadcast, m.frame_type FROM " + table(lab.frameDeviceTable) + " d JOIN "
                                 + table(lab.frameInterfaceTable) + " i ON d.dev_no = i.ref JOIN " + table(lab.frameMapTable)
                                 + " m ON i.[index] = m.ref WHERE d.dev_name = ? AND i.int_name = ? AND m.subint_num = ? "
                                   "AND m.dest_ipadd <> 'NA' AND m.frame_type <> 'point-to-point' ORDER BY m.rowid",
                             {device, interfaceName, subinterface});
    for (; !rs.eof(); rs.moveNext()) {
        // The map's own encapsulation, where one was typed after the DLCI.
        const std::string type = platform::text::lower(rs.text(3));
        text += line(" frame-relay map ip " + rs.text(0) + " " + rs.text(1) + (rs[2].toBool() ? " broadcast" : "")
                     + (type == "ietf" || type == "cisco" ? " " + type : ""));
    }
    return text;
}

// One interface section: everything the interface holds, each line as it is
// typed in the interface's configuration mode.
std::string interfaceSection(Lab& lab, const InterfaceDetailRow& row, long long routerNo)
{
    const std::string& name = row.name;
    std::string text = line("interface " + name);
    if (row.description) text += line(" description " + *row.description);
    if (row.ip && row.mask)
        text += line(" ip address " + *row.ip + " " + *row.mask);
    else
        text += line(" no ip address");
    text += encapsulationLine(row.encapsulation.value_or(""), row.frameType.value_or(""), {});
    if (row.lmiType) text += line(" frame-relay lmi-type " + *row.lmiType);
    if (row.dlci) text += line(" frame-relay interface-dlci " + *row.dlci);
    text += frameMapLines(lab, row.device, name, -1);
    if (row.clockRate) text += line(" clock rate " + *row.clockRate);
    if (row.bandwidth) text += line(" bandwidth " + *row.bandwidth);
    if (row.keepalive) text += line(" keepalive " + *row.keepalive);
    text += interfaceTableLines(lab, row.device, name);
    text += namedGroupLines(lab, name, routerNo);
    text += ipv6InterfaceLines(lab, name, routerNo);
    if (!row.cdpEnabled) text += line(" no cdp enable");
    text += line(row.noShutdown ? " no shutdown" : " shutdown");
    return text + line("!");
}

// The subinterfaces of the router, each with what it holds. A lab file gives
// a point-to-point subinterface as one row with the far end's address and
// the DLCI; a subinterface typed at the console has a row of its own (its
// map, when one is typed, in the same row), which replaces the lab's.
std::string subinterfaceSections(Lab& lab, const std::string& device)
{
    std::string text;
    const std::string maps = table(lab.frameMapTable);
    auto rs = lab.db().query("SELECT i.int_name, m.subint_num, m.subint_ip, m.subint_mask, m.encap_short, m.frame_type, "
                             "m.dot1q_vlan, m.description, m.shutdown, m.dlci_num FROM "
                                 + table(lab.frameDeviceTable) + " d JOIN " + table(lab.frameInterfaceTable)
                                 + " i ON d.dev_no = i.ref JOIN " + maps
                                 + " m ON i.[index] = m.ref WHERE d.dev_name = ? AND m.subint_num >= 0 "
                                   "AND (m.frame_type <> 'point-to-point' OR NOT EXISTS "
                                   "(SELECT 1 FROM " + maps + " t WHERE t.ref = m.ref AND t.subint_num = m.subint_num "
                                   "AND t.frame_type <> 'point-to-point')) ORDER BY i.rowid, m.subint_num",
                             {device});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string name = rs.text(0);
        const bool serial = platform::text::icontains(name, "serial");
        text += line("interface " + name + "." + rs.text(1) + (serial ? " point-to-point" : ""));
        if (holds(rs.text(7))) text += line(" description " + rs.text(7));
        text += encapsulationLine(rs.text(4), rs.text(5), rs.text(6));
        if (holds(rs.text(2)) && holds(rs.text(3))) text += line(" ip address " + rs.text(2) + " " + rs.text(3));
        if (rs[9].toInt() > 0) text += line(" frame-relay interface-dlci " + rs.text(9));
        text += frameMapLines(lab, device, name, rs[1].toInt());
        if (!rs[8].toBool()) text += line(" shutdown");
        text += line("!");
    }
    return text;
}

// The router's static and default routes, one "ip route" line each as typed.
std::string staticRouteLines(Lab& lab, const std::string& device)
{
    std::string text;
    for (const auto& route : staticRoutesOf(lab, device))
        text += line("ip route " + route.destination + " " + route.mask + " " + route.nextHop);
    return text;
}

// The rows of one routing protocol on the device: address, mask and, for
// OSPF, the area.
platform::db::Recordset protocolRows(Lab& lab, const std::string& deviceTable, const std::string& interfaceTable,
                                     const char* protocol, const std::string& device, bool withArea)
{
    const std::string d = table(deviceTable), i = table(interfaceTable);
    return lab.db().query("SELECT " + i + ".ip, " + i + ".mask" + (withArea ? ", " + i + ".int_area_num" : std::string())
                              + " FROM " + d + " INNER JOIN " + i + " ON " + d + ".dev_no = " + i + ".ref WHERE " + d
                              + ".dev_name = ? AND " + i + ".nw_protocol = ? ORDER BY " + i + ".rowid",
                          {device, protocol});
}

// A network statement the router keeps, as typed.
struct KeptNetwork {
    std::string network;
    std::string wildcard;
    std::string area;
};

// The network statements the router keeps for a protocol (of one autonomous
// system when `as` is not 0), in the order typed.
std::vector<KeptNetwork> keptNetworks(Lab& lab, const std::string& device, const char* protocol, long long as = 0)
{
    std::vector<KeptNetwork> kept;
    for (auto rs = lab.db().query("SELECT network, wildcard, area FROM network_statement WHERE router = ? AND protocol = ? "
                                  "AND (? = 0 OR as_number = ?) ORDER BY rowid",
                                  {device, std::string(protocol), as, as});
         !rs.eof(); rs.moveNext())
        kept.push_back({rs.text(0), rs.text(1), rs.text(2)});
    return kept;
}

// How a process lists the network of an interface that runs it: RIP and
// EIGRP its classful network, BGP its own network, OSPF its own network with
// the wildcard and the area.
enum class NetworkListing { Classful, Exact, WithArea };

// "network" lines of a section: the statements the router keeps, as typed,
// then one per network that runs the protocol without a kept statement (a
// lab's own rows), each network once (two interfaces of one network give one
// line, as one line enables both). A row whose address or mask is not four
// numbers gives no line.
std::string networkLines(platform::db::Recordset rows, NetworkListing listing, const std::vector<KeptNetwork>& kept)
{
    std::string text;
    std::set<std::string> listed;
    auto add = [&](const std::string& entry) {
        if (listed.insert(entry).second) text += line(entry);
    };
    const bool withArea = listing == NetworkListing::WithArea;
    // A statement typed with a wildcard (OSPF, EIGRP) lists it, one typed
    // with a mask (BGP) the mask.
    for (const auto& k : kept) {
        std::string entry = " network " + k.network;
        if (withArea) entry += " " + k.wildcard + " area " + k.area;
        else if (!k.wildcard.empty()) entry += listing == NetworkListing::Exact ? " mask " + config::invertedBits(k.wildcard) : " " + k.wildcard;
        add(entry);
    }
    const auto form = listing == NetworkListing::Classful ? config::NetworkForm::Classful : config::NetworkForm::Exact;
    for (; !rows.eof(); rows.moveNext()) {
        if (std::any_of(kept.begin(), kept.end(), [&](const KeptNetwork& k) {
                return config::networkStatementMatches(rows.text(0), rows.text(1), k.network, k.wildcard, form);
            }))
            continue;
        auto network = networkOf(rows.text(0), rows.text(1));
        if (!network) continue;
        if (listing == NetworkListing::Classful) {
            const std::uint32_t address = *ipv4::valueOf(rows.text(0));
            network = ipv4::textOf(address & ipv4::classfulMask(address));
        }
        std::string entry = " network " + *network;
        if (withArea) {
            const auto mask = *octetsOf(rows.text(1));
            entry += " " + std::to_string(255 - mask[0]) + "." + std::to_string(255 - mask[1]) + "."
                     + std::to_string(255 - mask[2]) + "." + std::to_string(255 - mask[3]) + " area " + rows.text(2);
        }
        add(entry);
    }
    return text;
}

// The lines of a routing process's own settings, each kept in a variable of
// the router: the line's words, then the value.
std::string processSettingLines(Lab& lab, const std::string& device,
                                std::initializer_list<std::pair<const char*, const char*>> settings)
{
    std::string text;
    for (const auto& [words, variable] : settings)
        if (const auto v = variableValue(lab, variable, device)) text += line(std::string(" ") + words + " " + *v);
    return text;
}

// A routing process is listed while it holds a network or a setting of its own.
std::string processSection(const std::string& head, const std::string& settings, const std::string& networks)
{
    if (settings.empty() && networks.empty()) return {};
    return line(head) + settings + networks + line("!");
}

// The process lines of one command the router keeps for a protocol (of one
// autonomous system when `as` is not 0), as typed, in the order typed.
std::vector<std::string> keptProcessLines(Lab& lab, const std::string& device, const char* protocol, const char* command,
                                          long long as = 0)
{
    std::vector<std::string> kept;
    for (auto rs = lab.db().query("SELECT line FROM process_line WHERE router = ? AND protocol = ? AND command = ? "
                                  "AND (? = 0 OR as_number = ?) ORDER BY rowid",
                                  {device, std::string(protocol), std::string(command), as, as});
         !rs.eof(); rs.moveNext())
        kept.push_back(rs.text(0));
    return kept;
}

// A redistribution the lab gave a router: its flag column in redist_tbl, the
// protocol it goes into, and a line that records it (a metric that the
// protocol takes; "AS" stands for the router's EIGRP autonomous system).
struct LabRedistribution {
    const char* flag;
    const char* protocol;
    const char* source;
    const char* line;
};

const LabRedistribution kLabRedistributions[] = {
    {"statictorip", "r", "static", "redistribute static metric 1"},
    {"eigrptorip", "r", "eigrp", "redistribute eigrp AS metric 1"},
    {"ospftorip", "r", "ospf", "redistribute ospf 1 metric 1"},
    {"statictoeigrp", "e", "static", "redistribute static metric 1544 2000 255 1 1500"},
    {"riptoeigrp", "e", "rip", "redistribute rip metric 1544 2000 255 1 1500"},
    {"ospftoeigrp", "e", "ospf", "redistribute ospf 1 metric 1544 2000 255 1 1500"},
    {"statictoospf", "o", "static", "redistribute static metric 20 subnets"},
    {"riptoospf", "o", "rip", "redistribute rip metric 20 subnets"},
    {"eigrptoospf", "o", "eigrp", "redistribute eigrp AS metric 20 subnets"},
};

// The "redistribute" lines of a process: those typed, then those the lab
// gave the router for a source no typed line names.
std::string redistributeLines(Lab& lab, const std::string& device, const char* protocol, long long as = 0)
{
    std::string text;
    std::set<std::string> sources;
    for (const auto& kept : keptProcessLines(lab, device, protocol, "redistribute", as)) {
        text += line(" " + kept);
        sources.insert(platform::text::split(kept, ' ').at(1));
    }
    const long long routerNo = routerNumber(lab, device).value_or(0);
    for (const auto& r : kLabRedistributions) {
        if (std::string(protocol) != r.protocol || sources.count(r.source)) continue;
        if (lab.db()
                .scalar("SELECT 1 FROM redist_tbl WHERE ref = ? AND nw_protocol = ? AND " + std::string(r.flag) + " <> 0 LIMIT 1",
                        {routerNo, std::string(protocol)})
                .isNull())
            continue;
        std::string entry = r.line;
        if (const std::size_t at = entry.find(" AS "); at != std::string::npos) {
            const auto eigrpAs = lab.db().scalar("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid", {routerNo});
            entry.replace(at + 1, 2, eigrpAs.isNull() ? "1" : eigrpAs.toString());
        }
        text += line(" " + entry);
    }
    return text;
}

// The "default-metric" and "maximum-paths" lines of a process, as typed.
std::string defaultMetricLine(Lab& lab, const std::string& device, const char* protocol, long long as = 0)
{
    std::string text;
    for (const char* command : {"default-metric", "maximum-paths"})
        for (const auto& kept : keptProcessLines(lab, device, protocol, command, as)) text += line(" " + kept);
    return text;
}

std::string ripSection(Lab& lab, const std::string& device)
{
    return processSection(
        "router rip",
        processSettingLines(lab, device,
                            {{"version", "rip_version"}, {"timers", "rip_timers"}, {"maximum-paths", "rip_maximum_paths"}}),
        redistributeLines(lab, device, "r")
            + networkLines(protocolRows(lab, lab.routerDeviceTable, lab.routerInterfaceTable, "r", device, false),
                           NetworkListing::Classful, keptNetworks(lab, device, "r"))
            + defaultMetricLine(lab, device, "r"));
}

std::string eigrpSection(Lab& lab, const std::string& device)
{
    const std::string networks =
        networkLines(protocolRows(lab, lab.eigrpDeviceTable, lab.eigrpInterfaceTable, "e", device, false), NetworkListing::Classful,
                     keptNetworks(lab, device, "e"));
    const std::string redistributed = redistributeLines(lab, device, "e"), metric = defaultMetricLine(lab, device, "e");
    if (networks.empty() && redistributed.empty() && metric.empty()) return {};
    // The AS its networks run in; a process without networks, the one its
    // other lines were typed in.
    auto as = lab.db().scalar("SELECT as_number FROM network_statement WHERE router = ? AND protocol = 'e' ORDER BY rowid",
                              {device});
    if (as.isNull() && networks.empty())
        as = lab.db().scalar("SELECT as_number FROM process_line WHERE router = ? AND protocol = 'e' ORDER BY rowid", {device});
    if (as.isNull())
        as = lab.db().scalar("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid", {routerNumber(lab, device).value_or(0)});
    return line("router eigrp " + std::to_string(as.isNull() ? 0 : as.toInt())) + redistributed + networks + metric + line("!");
}

// The stub areas the router holds, then those of a lab's OSPF interfaces
// that it holds no line of, after the networks that put interfaces into them.
std::string stubAreaLines(Lab& lab, const std::string& device)
{
    std::string text;
    std::set<long long> listed;
    const auto add = [&](long long area, const std::string& type) {
        if (listed.insert(area).second)
            text += line(" area " + std::to_string(area) + " stub" + (platform::text::iequals(type, "T") ? " no-summary" : ""));
    };
    for (auto rs = lab.db().query("SELECT area, area_type FROM ospf_stub_area WHERE router = ? ORDER BY rowid", {device});
         !rs.eof(); rs.moveNext())
        add(rs.integer(0), rs.text(1));
    auto rs = lab.db().query("SELECT i.int_area_num, upper(i.int_area_type) FROM " + table(lab.ospfDeviceTable) + " d JOIN "
                                 + table(lab.ospfInterfaceTable)
                                 + " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = 'o' "
                                   "AND upper(i.int_area_type) IN ('S', 'T') GROUP BY i.int_area_num ORDER BY min(i.rowid)",
                             {device});
    for (; !rs.eof(); rs.moveNext()) add(rs.integer(0), rs.text(1));
    return text;
}

// The router's virtual links as it typed them: the one made with its
// neighbour, then those waiting for the other end.
std::string virtualLinkLines(Lab& lab, const std::string& device)
{
    std::string text;
    auto made = lab.db().query("SELECT transit_area, vlink_to_router FROM " + table(lab.ospfDeviceTable)
                                   + " WHERE dev_name = ? AND virtual_link <> 0 ORDER BY rowid",
                               {device});
    for (; !made.eof(); made.moveNext()) text += line(" area " + made.text(0) + " virtual-link " + made.text(1));
    auto waiting = lab.db().query("SELECT area, router_id FROM pending_virtual_link WHERE router = ? ORDER BY rowid",
                                  {device});
    for (; !waiting.eof(); waiting.moveNext()) text += line(" area " + waiting.text(0) + " virtual-link " + waiting.text(1));
    return text;
}

std::string ospfSection(Lab& lab, const std::string& device)
{
    const std::string networks =
        networkLines(protocolRows(lab, lab.ospfDeviceTable, lab.ospfInterfaceTable, "o", device, true), NetworkListing::WithArea,
                     keptNetworks(lab, device, "o"));
    return processSection("router ospf 1", processSettingLines(lab, device, {{"router-id", "ospf_router_id"}}),
                          redistributeLines(lab, device, "o") + networks + stubAreaLines(lab, device)
                              + virtualLinkLines(lab, device) + defaultMetricLine(lab, device, "o"));
}

// One BGP neighbour row as typed: a peer group by its name (and the address
// put into it), an address by the forms that made the row (a lab's row may
// hold both its AS and its password). A weight line sets every row of its
// address made before it, so the weight follows the last row holding it; the
// shutdown that later lines gave the row follows it.
std::string neighbourLines(const platform::db::Recordset& row)
{
    const std::string address = row.text(0), group = row.text(5);
    std::string text;
    if (holds(group)) {
        text += line(" neighbor " + group + " peer-group");
        if (holds(address)) text += line(" neighbor " + address + " peer-group " + group);
    } else {
        if (row[3].toBool()) text += line(" neighbor " + address + " remote-as " + row.text(1));
        if (holds(row.text(2))) text += line(" neighbor " + address + " password " + row.text(2));
    }
    if (holds(address) && row[8].toBool()) text += line(" neighbor " + address + " weight " + row.text(4));
    if (row[6].toInt() != 0) text += line(" neighbor " + (holds(address) ? address : group) + " shutdown");
    return text;
}

// "router bgp" for each autonomous system the router's interfaces were put
// into or that it holds a process of, with the networks announced in it, its
// default local preference, its redistribute and default-metric lines and
// the neighbours reached over those networks' links. A neighbour is accepted
// only over a link of the process's own AS, so each goes to the section of
// its link's AS; peer groups without an address go to the first section. A
// process that holds none of these is not listed.
std::string bgpSections(Lab& lab, const std::string& device)
{
    const long long routerNo = routerNumber(lab, device).value_or(0);
    const std::string b = table(lab.bgpInterfaceTable);
    std::vector<long long> systems;
    auto addSystems = [&systems](platform::db::Recordset rs) {
        for (; !rs.eof(); rs.moveNext())
            if (std::find(systems.begin(), systems.end(), rs.integer(0)) == systems.end()) systems.push_back(rs.integer(0));
    };
    addSystems(lab.db().query("SELECT as_number FROM " + b + " WHERE ref = ? AND nw_protocol = 'b' AND as_number <> 0 "
                              "GROUP BY as_number ORDER BY min(rowid)",
                              {routerNo}));
    for (const char* held : {"SELECT as_number FROM network_statement WHERE router = ? AND protocol = 'b' "
                             "GROUP BY as_number ORDER BY min(rowid)",
                             "SELECT as_number FROM bgp_process WHERE router = ? ORDER BY rowid",
                             "SELECT as_number FROM process_line WHERE router = ? AND protocol = 'b' "
                             "GROUP BY as_number ORDER BY min(rowid)"})
        addSystems(lab.db().query(held, {device}));
    std::string text;
    for (const long long as : systems) {
        std::string body = networkLines(lab.db().query("SELECT ip_add, mask_add FROM " + b
                                                           + " WHERE ref = ? AND nw_protocol = 'b' AND as_number = ? ORDER BY rowid",
                                                       {routerNo, as}),
                                        NetworkListing::Exact, keptNetworks(lab, device, "b", as));
        // The preference typed in the process, else the one its interfaces hold.
        const auto typed = lab.db().scalar("SELECT local_pref FROM bgp_process WHERE router = ? AND as_number = ? "
                                           "AND local_pref IS NOT NULL ORDER BY rowid",
                                           {device, as});
        long long preference = typed.isNull() ? 100 : typed.toInt();
        for (auto networks = lab.db().query("SELECT local_pref FROM " + b
                                                + " WHERE ref = ? AND nw_protocol = 'b' AND as_number = ? ORDER BY rowid",
                                            {routerNo, as});
             typed.isNull() && !networks.eof(); networks.moveNext())
            if (networks.integer(0) != 100) preference = networks.integer(0);
        if (preference != 100) body += line(" bgp default local-preference " + std::to_string(preference));
        body += redistributeLines(lab, device, "b", as) + defaultMetricLine(lab, device, "b", as);
        auto neighbours = lab.db().query(
            "SELECT n.neg_ip, n.neg_asnum, n.neg_pass, n.neg_conn, n.weight, n.peer_grpname, n.shutdown, "
            "(SELECT i.as_number FROM " + b + " i WHERE i.ref = n.ref AND i.next_hopip = n.neg_ip ORDER BY i.rowid LIMIT 1), "
            "n.rowid = (SELECT max(w.rowid) FROM bgp_negtbl w WHERE w.ref = n.ref AND w.neg_ip = n.neg_ip AND w.weight <> 0) "
            "FROM bgp_negtbl n WHERE n.ref = ? ORDER BY n.rowid",
            {routerNo});
        for (; !neighbours.eof(); neighbours.moveNext()) {
            const bool linked = !neighbours[7].isNull() && neighbours.integer(7) != 0;
            if (linked ? neighbours.integer(7) == as : as == systems.front()) body += neighbourLines(neighbours);
        }
        if (!body.empty()) text += line("router bgp " + std::to_string(as)) + body + line("!");
    }
    return text;
}

// The IPv6 routing processes of the router: each RIPng process with its
// timers and path count, and the router ID and start of the EIGRP-for-IPv6
// process (or of OSPFv3 on a router without it), which act on the
// interfaces already running them.
std::string ipv6RouterSections(Lab& lab, long long routerNo)
{
    std::string text;
    auto rip = lab.db().query("SELECT rip_name, update_timer, time_outs, hold_down, garbage_collection, maximum_path "
                              "FROM IPV6_riprouter_info WHERE ref = ? ORDER BY rowid",
                              {routerNo});
    for (; !rip.eof(); rip.moveNext()) {
        text += line("ipv6 router rip " + rip.text(0));
        if (!rip[1].isNull())
            text += line(" timers " + rip.text(1) + " " + rip.text(2) + " " + rip.text(3) + " " + rip.text(4));
        if (!rip[5].isNull()) text += line(" maximum-paths " + rip.text(5));
        text += line("!");
    }
    auto eigrp = lab.db().query("SELECT eigrp_num, router_id, shut_down FROM IPV6_eigrp_info WHERE ref = ? "
                                "ORDER BY rowid LIMIT 1",
                                {routerNo});
    if (!eigrp.eof()) {
        if (holds(eigrp.text(1)) || eigrp[2].toBool())
            text += line("ipv6 router eigrp " + eigrp.text(0))
                    + (holds(eigrp.text(1)) ? line(" router-id " + eigrp.text(1)) : std::string())
                    + (eigrp[2].toBool() ? line(" no shutdown") : std::string()) + line("!");
        return text;
    }
    auto ospf = lab.db().query("SELECT proc_id, router_id FROM IPV6_OSPF_Info WHERE ref = ? ORDER BY rowid LIMIT 1",
                               {routerNo});
    if (!ospf.eof() && holds(ospf.text(1)))
        text += line("ipv6 router ospf " + ospf.text(0)) + line(" router-id " + ospf.text(1)) + line("!");
    return text;
}

// The route maps of the router, an entry a "route-map" line with the match
// and set clauses it holds. A clause line sets every entry of its map, so an
// entry lists what it holds and typing the entries in order gives each the
// same clauses again.
std::string routeMapSections(Lab& lab, const std::string& device)
{
    std::string text;
    auto rs = lab.db().query("SELECT m.routmap_name, m.permit, m.seq_num, m.acclist_num, m.metric, m.nexthop_ipadd, "
                             "m.int_name, m.intname_set, m.nexthop_ipaddset, m.metric_set, m.weight_set, m.localpref_set "
                             "FROM rout_map_tbl m JOIN " + table(lab.bgpDeviceTable) + " d ON d.dev_no = m.ref "
                             "WHERE d.dev_name = ? ORDER BY m.rowid",
                             {device});
    const struct {
        const char* words;
        bool number;
    } clauses[] = {{" match ip address ", true},  {" match metric ", true},    {" match ip next-hop ", false},
                   {" match interface ", false},  {" set interface ", false},  {" set ip next-hop ", false},
                   {" set metric ", false},       {" set weight ", false},     {" set local-preference ", false}};
    for (; !rs.eof(); rs.moveNext()) {
        text += line("route-map " + rs.text(0) + (rs[1].toBool() ? " permit " : " deny ") + rs.text(2));
        for (std::size_t c = 0; c < std::size(clauses); ++c) {
            const auto& value = rs[static_cast<int>(c) + 3];
            if (clauses[c].number ? value.toInt() != 0 : holds(value.toString()))
                text += line(clauses[c].words + value.toString());
        }
        text += line("!");
    }
    return text;
}

// An address and wildcard of an access-list entry as typed: "any", "host"
// and the address, or both.
std::string matchWords(const std::string& address, const std::string& wildcard)
{
    if (wildcard == "255.255.255.255") return "any";
    if (wildcard == "0.0.0.0") return "host " + address;
    return address + " " + wildcard;
}

// The port condition of an extended entry as typed; none without an operator.
std::string portWords(const std::string& portOperator, const std::string& port)
{
    return holds(portOperator) ? " " + portOperator + " " + port : std::string();
}

// The numbered standard and extended access lists of the router.
std::string accessListLines(Lab& lab, long long routerNo)
{
    std::string text;
    auto standard = lab.db().query("SELECT accesslist_num, deny, ip, wildcard_mask FROM access_list WHERE ref_devce = ? "
                                   "ORDER BY accesslist_num, rowid",
                                   {routerNo});
    for (; !standard.eof(); standard.moveNext())
        text += line("access-list " + standard.text(0) + (standard[1].toBool() ? " deny " : " permit ")
                     + matchWords(standard.text(2), standard.text(3)));
    auto extended = lab.db().query("SELECT acl_num, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno "
                                   "FROM Ext_Aclist WHERE ref_device = ? ORDER BY acl_num, rowid",
                                   {routerNo});
    for (; !extended.eof(); extended.moveNext()) {
        std::string entry = "access-list " + extended.text(0) + (extended[1].toBool() ? " deny " : " permit ")
                            + extended.text(2) + " " + matchWords(extended.text(3), extended.text(4)) + " "
                            + matchWords(extended.text(5), extended.text(6));
        text += line(entry + portWords(extended.text(7), extended.text(8)));
    }
    return text;
}

// The named access lists of the router. Their entries belong to the router,
// not to one list: they follow the last list, where typing them again
// stores them as they are.
std::string namedAccessListLines(Lab& lab, long long routerNo)
{
    std::string text;
    // A row without a name keeps the router's groups until it holds a list.
    auto lists = lab.db().query("SELECT DISTINCT acl_name FROM Namd_Aclist WHERE ref_dev = ? AND acl_name <> '' "
                                "ORDER BY rowid",
                                {routerNo});
    if (lists.eof()) return text;
    for (; !lists.eof(); lists.moveNext()) text += line("ip access-list extended " + lists.text(0));
    auto entries = lab.db().query("SELECT acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno "
                                  "FROM Namd_Aclist_Det WHERE ref_dev = ? ORDER BY rowid",
                                  {routerNo});
    for (; !entries.eof(); entries.moveNext())
        text += line(std::string(entries[0].toBool() ? " deny " : " permit ") + entries.text(1) + " "
                     + matchWords(entries.text(2), entries.text(3)) + " " + matchWords(entries.text(4), entries.text(5))
                     + portWords(entries.text(6), entries.text(7)));
    return text + line("!");
}

// The router's dialer list: its number, protocol and action.
std::string dialerListLines(Lab& lab, const std::string& device)
{
    const auto number = variableValue(lab, "dlist_num", device);
    const auto action = variableValue(lab, "dlist_type", device);
    if (!number || !action) return {};
    const std::string protocol = platform::text::lower(shownVariable(lab, "dlist_protocol", device));
    return line("dialer-list " + *number + " protocol " + protocol + " " + *action) + line("!");
}

// NAT pools, the lists they serve and the static mappings.
std::string natLines(Lab& lab, long long routerNo)
{
    std::string text;
    auto pools = lab.db().query("SELECT pool_name, beg_in_global, end_in_global, subnet_mask, accesslist_num, EXISTS "
                                "(SELECT 1 FROM nat_pool_overload o WHERE o.router = nat_pool.dev_ref AND o.pool_name = "
                                "nat_pool.pool_name) FROM nat_pool "
                                "WHERE dev_ref = ? ORDER BY rowid",
                                {routerNo});
    for (; !pools.eof(); pools.moveNext()) {
        if (holds(pools.text(1)))
            text += line("ip nat pool " + pools.text(0) + " " + pools.text(1) + " " + pools.text(2) + " netmask "
                         + pools.text(3));
        if (pools[4].toInt() > 0)
            text += line("ip nat inside source list " + pools.text(4) + " pool " + pools.text(0)
                         + (pools[5].toBool() ? " overload" : ""));
    }
    auto statics = lab.db().query("SELECT inside_local, inside_global, outside_global, outside_local, source_list, "
                                  "source_interface FROM " + table(lab.natInOutTable) + " WHERE ref = ? ORDER BY rowid",
                                  {routerNo});
    for (; !statics.eof(); statics.moveNext()) {
        // An overload row holds "UA" for an address it could not find.
        const std::string side = statics.text(0).empty() ? "outside" : "inside";
        if (statics.integer(4) > 0) {
            text += line("ip nat " + side + " source list " + statics.text(4) + " interface " + statics.text(5)
                         + " overload");
            continue;
        }
        if (holds(statics.text(0))) text += line("ip nat inside source static " + statics.text(0) + " " + statics.text(1));
        if (holds(statics.text(2))) text += line("ip nat outside source static " + statics.text(2) + " " + statics.text(3));
    }
    return text;
}

// The banners of the device, each between delimiters its text does not hold.
std::string bannerLines(Lab& lab, const std::string& device)
{
    std::string text;
    for (const char* kind : {"motd", "exec", "login"}) {
        const auto stored = variableValue(lab, std::string("banner_") + kind, device);
        if (!stored) continue;
        const std::string& banner = *stored;
        const char delimiter = banner.find('#') == std::string::npos ? '#' : banner.find('^') == std::string::npos ? '^' : '%';
        text += line(std::string("banner ") + kind + " " + delimiter + banner + delimiter);
    }
    return text;
}

// The DHCP service and the router's pool, kept on each of its linked
// interfaces' rows (the first row speaks for all).
std::string dhcpLines(Lab& lab, const std::string& device, long long routerNo)
{
    auto rs = lab.db().query("SELECT dhcp_type, pool_name, ip_add_range, mask_add, default_gate_addr, dns_serv_addr, "
                             "domain_name, lease, (SELECT hours FROM dhcp_lease_time WHERE router = ?), "
                             "(SELECT minutes FROM dhcp_lease_time WHERE router = ?) FROM dhcp_info_tbl WHERE ref = ? AND next_hop_dev <> 'UA' "
                             "ORDER BY rowid LIMIT 1",
                             {device, device, routerNo});
    if (rs.eof()) return {};
    std::string text;
    if (platform::text::iequals(rs.text(0), "server")) text += line("service dhcp");
    if (!holds(rs.text(1))) return text;
    text += line("ip dhcp pool " + rs.text(1));
    if (holds(rs.text(2)) && holds(rs.text(3))) text += line(" network " + rs.text(2) + " " + rs.text(3));
    if (holds(rs.text(4))) text += line(" default-router " + rs.text(4));
    if (holds(rs.text(5))) text += line(" dns-server " + rs.text(5));
    if (holds(rs.text(6))) text += line(" domain-name " + rs.text(6));
    // The lease as typed: hours only when hours or minutes were given.
    const long long days = rs[7].toInt(), hours = rs[8].toInt(), minutes = rs[9].toInt();
    if (days > 0 || hours > 0 || minutes > 0)
        text += line(" lease " + std::to_string(days) + (hours > 0 || minutes > 0 ? " " + std::to_string(hours) : "")
                     + (minutes > 0 ? " " + std::to_string(minutes) : ""));
    return text + line("!");
}

// A line's password check as typed: "login", "no login" (the check turned
// off), nothing when it was never set.
std::string loginLine(const std::string& login)
{
    if (platform::text::iequals(login, "enable")) return " login";
    if (platform::text::iequals(login, "disable")) return " no login";
    return {};
}

// The console, auxiliary and virtual terminal lines with their passwords.
std::string lineSection(Lab& lab, const std::string& device)
{
    std::string text;
    const struct {
        const char* head;
        const char* variable;
    } lines[] = {{"line con 0", "lineconsole"}, {"line aux 0", "lineaux"}, {"line vty 0 4", "linevty"}};
    for (const auto& l : lines) {
        text += line(l.head);
        if (const auto password = variableValue(lab, std::string(l.variable) + "_pass", device))
            text += line(" password " + *password);
        if (const auto login = loginLine(shownVariable(lab, std::string(l.variable) + "_login", device)); !login.empty())
            text += line(login);
        text += execTimeoutLine(lab, device, l.variable);
    }
    return text + line("!");
}

// The host name the device holds; its own name when it has none.
std::string hostNameOf(Lab& lab, const std::string& device)
{
    return variableValue(lab, "hostname", device).value_or(device);
}

} // namespace

std::string routerConfiguration(Lab& lab, const std::string& device)
{
    const long long routerNo = routerNumber(lab, device).value_or(0);
    std::string text = line("!") + line("hostname " + hostNameOf(lab, device)) + line("!");
    if (const std::string globals = globalLines(lab, device); !globals.empty()) text += globals + line("!");
    // The access lists come first: an interface applies only a list that exists.
    text += accessListLines(lab, routerNo) + namedAccessListLines(lab, routerNo) + dialerListLines(lab, device);
    for (const auto& row : interfaceDetails(lab, device)) text += interfaceSection(lab, row, routerNo);
    text += subinterfaceSections(lab, device);
    text += ripSection(lab, device) + eigrpSection(lab, device) + ospfSection(lab, device) + bgpSections(lab, device);
    text += ipv6RouterSections(lab, routerNo);
    text += staticRouteLines(lab, device) + natLines(lab, routerNo) + dhcpLines(lab, device, routerNo);
    text += routeMapSections(lab, device);
    text += bannerLines(lab, device) + lineSection(lab, device);
    return text + "end";
}

namespace {

// A variable of the switch that holds a configured value: not unset, and not
// the value the switch starts with.
std::optional<std::string> configured(Lab& lab, const std::string& variable, const std::string& device,
                                      std::initializer_list<const char*> defaults = {})
{
    const auto stored = variableValue(lab, variable, device);
    if (!stored) return std::nullopt;
    const std::string& v = *stored;
    for (const char* d : defaults)
        if (platform::text::iequals(v, d)) return std::nullopt;
    return v;
}

bool variableIs(Lab& lab, const std::string& variable, const std::string& device, const char* value)
{
    const auto v = configured(lab, variable, device);
    return v && platform::text::iequals(*v, value);
}

// The port's own spanning-tree cost and priority where they differ from the
// switch's defaults.
std::string portSpanningTreeLines(Lab& lab, const std::string& device, const std::string& port)
{
    auto rs = lab.db().query("SELECT port_cost, port_priority FROM stp_portinfo WHERE devname = ? AND ports = ? "
                             "ORDER BY rowid LIMIT 1",
                             {device, port});
    if (rs.eof()) return {};
    std::string text;
    if (rs[0].toInt() != 19) text += kCr + " spanning-tree cost " + rs.text(0);
    if (rs[1].toInt() != 128) text += kCr + " spanning-tree port-priority " + rs.text(1);
    return text;
}

// The switch's spanning-tree settings where they differ from those it starts
// with, VLAN by VLAN.
std::string spanningTreeLines(Lab& lab, const std::string& device)
{
    std::string text;
    std::set<long long> listedVlans;
    for (auto rs = lab.db().query("SELECT vlan_num, sp_endis, switch_priority, root_switch, hello_time, forward_time, max_age, "
                                  "vlan_cost, vlan_portpriority, diameter FROM stp_info WHERE devname = ? "
                                  "ORDER BY vlan_num, rowid",
                                  {device});
         !rs.eof(); rs.moveNext()) {
        if (!listedVlans.insert(rs[0].toInt()).second) continue;   // the first row of a VLAN holds its settings
        const std::string vlan = kCr + "spanning-tree vlan " + rs.text(0);
        if (rs[1].toBool()) text += vlan;
        if (rs[2].toInt() != 32768) text += vlan + " priority " + rs.text(2);
        if (rs[3].toBool()) text += vlan + " root";
        if (rs[9].toInt() != 0) text += vlan + " root primary diameter " + rs.text(9);
        if (rs[4].toInt() != 0) text += vlan + " hello-time " + rs.text(4);
        if (rs[5].toInt() != 0) text += vlan + " forward-time " + rs.text(5);
        if (rs[6].toInt() != 0) text += vlan + " max-age " + rs.text(6);
        if (rs[7].toInt() != 0) text += vlan + " cost " + rs.text(7);
        if (rs[8].toInt() != 128) text += vlan + " port-priority " + rs.text(8);
    }
    return text;
}

// The sticky secure addresses of a switch's port, kept under the port's
// number as typed ("0/3").
std::string stickyAddressLines(Lab& lab, const std::string& device, const std::string& port)
{
    const std::string number = port.substr(port.find_first_of("0123456789"));
    std::string text;
    for (auto rs = lab.db().query("SELECT mac_addr FROM port_security WHERE dev_name = ? AND port = ? ORDER BY rowid",
                                  {device, number});
         !rs.eof(); rs.moveNext())
        text += kCr + " switchport port-security mac-address sticky " + rs.text(0);
    return text;
}

// One port's section: what was configured on it, each line as it is typed in
// the port's configuration mode.
std::string portSection(Lab& lab, const std::string& device, const std::string& port)
{
    std::string text = "interface " + port;
    if (auto v = configured(lab, port + "_description", device)) text += kCr + " description " + *v;
    if (auto v = configured(lab, port + "_vlan", device, {"1"})) text += kCr + " switchport access vlan " + *v;
    if (auto v = configured(lab, port + "_trunk_admode", device, {"dynamic desirable", "down"}))
        if (*v == "trunk" || *v == "access") text += kCr + " switchport mode " + *v;
    if (variableIs(lab, port + "_security", device, "enable")) text += kCr + " switchport port-security";
    if (auto v = configured(lab, port + "_secmax", device, {"1"})) text += kCr + " switchport port-security maximum " + *v;
    if (auto v = configured(lab, port + "_secviolatmode", device, {"shutdown"}))
        text += kCr + " switchport port-security violation " + *v;
    text += stickyAddressLines(lab, device, port);
    text += portSpanningTreeLines(lab, device, port);
    if (auto v = configured(lab, port + "_speed", device, {"auto"})) text += kCr + " speed " + *v;
    if (auto v = configured(lab, port + "_duplex", device, {"auto"})) text += kCr + " duplex " + *v;
    if (variableIs(lab, port + "_shutdown", device, "down")) text += kCr + " shutdown";
    return text + kCr + "!";
}

// The static entries typed into the switch's MAC address table.
std::string staticMacLines(Lab& lab, const std::string& device)
{
    std::string text;
    for (auto rs = lab.db().query("SELECT mac_addr, vla_num, ports FROM mac_addr WHERE dev_name = ? ORDER BY rowid", {device});
         !rs.eof(); rs.moveNext())
        text += kCr + "mac-address-table static " + rs.text(0) + " vlan " + rs.text(1) + " interface fastethernet "
                + rs.text(2);
    return text;
}

std::string switchLineSection(Lab& lab, const std::string& device, const std::string& line, const std::string& variable)
{
    std::string text = line;
    if (auto v = configured(lab, variable + "_pass", device)) text += kCr + " password " + *v;
    if (const auto login = loginLine(shownVariable(lab, variable + "_login", device)); !login.empty()) text += kCr + login;
    if (const std::string timeout = execTimeoutLine(lab, device, variable); !timeout.empty())
        text += kCr + timeout.substr(0, timeout.size() - kCr.size());
    return text;
}

} // namespace

std::string switchConfiguration(Lab& lab, const std::string& device)
{
    std::string globals;
    if (auto v = configured(lab, "secret_password", device)) globals += kCr + "enable secret " + listedSecret(*v, device);
    if (auto v = configured(lab, "enable_password", device)) globals += kCr + "enable password " + *v;
    if (auto v = configured(lab, "default_gateway", device)) globals += kCr + "ip default-gateway " + *v;
    if (const std::string services = serviceLines(lab, device); !services.empty())
        globals += kCr + services.substr(0, services.size() - kCr.size());
    if (auto v = configured(lab, "vtp_domain", device)) globals += kCr + "vtp domain " + *v;
    if (auto v = configured(lab, "vtp_pass", device)) globals += kCr + "vtp password " + *v;
    globals += spanningTreeLines(lab, device);
    globals += staticMacLines(lab, device);
    std::string text = "!" + kCr + "hostname " + hostNameOf(lab, device) + kCr + "!";
    if (!globals.empty()) text += globals + kCr + "!";
    // The switch's ports: those the variables table holds a VLAN for.
    for (int n = 1;; ++n) {
        const std::string port = "FastEthernet0/" + std::to_string(n);
        if (!variableCell(lab, port + "_vlan", device).columnExists()) break;
        text += kCr + portSection(lab, device, port);
    }
    text += kCr + "interface Vlan" + std::to_string(switching::managementVlan(lab, device));
    if (auto v = configured(lab, "description", device)) text += kCr + " description " + *v;
    const auto address = configured(lab, "FastEthernet1_ip_address", device);
    const auto mask = configured(lab, "FastEthernet1_dec_mask", device);
    text += kCr + (address && mask ? " ip address " + *address + " " + *mask : std::string(" no ip address"));
    if (variableIs(lab, "FastEthernet1_shutdown", device, "down")) text += kCr + " shutdown";
    text += kCr + "!";
    if (const std::string banners = bannerLines(lab, device); !banners.empty())
        text += kCr + banners.substr(0, banners.size() - kCr.size());
    text += kCr + switchLineSection(lab, device, "line con 0", "lineconsole") + kCr
            + switchLineSection(lab, device, "line vty 0 4", "linevty") + kCr + "!" + kCr + "end";
    return text;
}

std::string deviceConfiguration(Lab& lab, const std::string& device)
{
    if (kindOfDevice(lab, device) == DeviceKind::Switch) return switchConfiguration(lab, device);
    return routerConfiguration(lab, device);
}

SavedText savedConfiguration(SessionState& s, Lab& lab, const std::string& category)
{
    SavedText saved;
    const std::string key = "show " + category + " running-config";
    const auto templates = TemplateFile::inFolder(lab.appPath);
    const auto blocks = templates->blocks(key);
    if (blocks.empty()) {
        saved.missingBlock = key;
        return saved;
    }
    saved.text = "Current Configuration: 500 bytes" + kCr;
    if (category == "Switch") saved.text += switchConfiguration(lab, s.deviceName);
    else if (category == "Router") saved.text += routerConfiguration(lab, s.deviceName);
    return saved;
}

std::optional<std::string> saveConfiguration(SessionState& s, Lab& lab, const std::string& category)
{
    if (category != "Router" && category != "Switch") return std::nullopt;
    const SavedText saved = savedConfiguration(s, lab, category);
    if (!saved.missingBlock.empty()) return "% The show templates have no block \"" + saved.missingBlock + "\"";
    storeVariable(lab, "startup-config", s.deviceName, saved.text);
    return std::nullopt;
}

void eraseConfiguration(SessionState& s, Lab& lab, const std::string& variable)
{
    storeVariable(lab, variable, s.deviceName, "%% Non-volatile configuration memory is not present");
}

} // namespace kestrun::show
