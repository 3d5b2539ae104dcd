// The routing family: which interfaces run RIP, EIGRP, OSPF or announce into
// BGP (network statements and their "no" forms, router and no router), the
// EIGRP autonomous-system numbers, OSPF stub areas and virtual links, static
// routes and redistribution. Nothing here keeps a routing table: the show,
// debug and path code compute routes from the letters and columns written here.
#include "BgpTables.h"
#include "DeviceVariables.h"
#include "RedistributionFlags.h"
#include "RoutingProcesses.h"
#include "RoutingRows.h"
#include "Routing.h"
#include "Ipv4.h"
#include "ConfigSupport.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace kestrun::config {

namespace {

// The interface table that carries a protocol's letter, and the name of its
// address column.
struct ProtocolTable {
    std::string table;
    const char* addressColumn;
};

std::optional<ProtocolTable> protocolTable(const Lab& lab, std::optional<RouterProtocol> protocol)
{
    if (protocol == RouterProtocol::Rip) return ProtocolTable{lab.routerInterfaceTable, "ip"};
    if (protocol == RouterProtocol::Eigrp) return ProtocolTable{lab.eigrpInterfaceTable, "ip"};
    if (protocol == RouterProtocol::Ospf) return ProtocolTable{lab.ospfInterfaceTable, "ip"};
    if (protocol == RouterProtocol::Bgp) return ProtocolTable{lab.bgpInterfaceTable, "ip_add"};
    return std::nullopt;
}

// RIP and EIGRP statements cover classful networks.
NetworkForm formOf(RouterProtocol protocol)
{
    return protocol == RouterProtocol::Rip || protocol == RouterProtocol::Eigrp ? NetworkForm::Classful
                                                                                : NetworkForm::Exact;
}

long long deviceNumber(const Lab& lab, const std::string& device) { return routerNumber(lab, device).value_or(0); }

// The addresses of the device's interfaces that the protocol's network statement names.
std::vector<std::string> matchingAddresses(const Lab& lab, const std::string& device, std::optional<RouterProtocol> protocol,
                                           const std::string& network, const std::string& wildcard)
{
    const NetworkForm form = protocol ? formOf(*protocol) : NetworkForm::Exact;
    std::vector<std::string> found;
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (row.ip && networkStatementMatches(*row.ip, row.mask.value_or(std::string()), network, wildcard, form))
            found.push_back(*row.ip);
    return found;
}

// Marks area X connected to the backbone on every router: its own interfaces
// and the far ends of links into it.
void markConnectedToBackbone(Lab& lab, long long area)
{
    const std::string o = tbl(lab.ospfInterfaceTable);
    lab.db().execute("UPDATE " + o + " SET con_to_backbone = 1 WHERE int_area_num = ?", {area});
    lab.db().execute("UPDATE " + o + " SET nxt_con_to_backbone = 1 WHERE nxt_int_area_num = ?", {area});
}

bool hasArea(const std::vector<long long>& areas, long long area)
{
    return std::find(areas.begin(), areas.end(), area) != areas.end();
}

// The stub type ("S", "T") of an area the router holds as a stub; none for another area.
std::optional<std::string> heldStubType(const Lab& lab, const std::string& device, long long area)
{
    for (const StubArea& held : ospfStubAreas(lab, device))
        if (held.area == area) return std::string(held.noSummary ? "T" : "S");
    return std::nullopt;
}

// One OSPF interface gets its area (and the stub type the router holds for
// it); the far end of its link learns them, and the areas reaching the
// backbone through this router are marked.
void networkArea(Lab& lab, const std::string& device, const std::string& address, long long area)
{
    const std::string o = tbl(lab.ospfInterfaceTable);
    lab.db().execute("UPDATE " + o + " SET nw_protocol = 'o', int_area_num = ? WHERE ip = ?", {area, address});
    std::optional<CableEnd> farEnd;
    for (const RoutingInterfaceRow& row : interfaceTableRows(lab, InterfaceTable::Ospf)) {
        if (row.ip != address) continue;
        farEnd = row.farEnd;
        break;
    }
    if (farEnd)
        lab.db().execute("UPDATE " + o + " SET nxt_int_area_num = ? WHERE int_name = ? AND ref = ?",
                         {area, farEnd->interface, deviceNumber(lab, farEnd->device)});
    // A stub area the router holds types the interface joining it, and the far end learns it.
    if (const auto type = heldStubType(lab, device, area)) {
        lab.db().execute("UPDATE " + o + " SET int_area_type = ? WHERE ip = ?", {*type, address});
        if (farEnd)
            lab.db().execute("UPDATE " + o + " SET nxt_int_area_type = ? WHERE int_name = ? AND ref = ?",
                             {*type, farEnd->interface, deviceNumber(lab, farEnd->device)});
    }

    const auto areas = ospfAreasOf(lab, device);
    if (area != 0) {
        if (hasArea(areas, 0)) markConnectedToBackbone(lab, area);
        if (ospfAreaReachesBackbone(lab, area)) markConnectedToBackbone(lab, area);
    } else {
        for (long long a : areas) markConnectedToBackbone(lab, a);
    }
}

// A network statement as the router keeps it.
using Statement = NetworkStatement;

// RIP and EIGRP keep the classful network a statement without a wildcard
// covers, as the process lists it; the others keep the typed network.
std::string keptNetwork(RouterProtocol protocol, const std::string& network, const std::string& wildcard)
{
    const auto value = ipv4::valueOf(network);
    if (formOf(protocol) != NetworkForm::Classful || !wildcard.empty() || !value) return network;
    return ipv4::textOf(*value & ipv4::classfulMask(*value));
}

long long statementAs(RouterProtocol protocol, const RouterProcess& process)
{
    return protocol == RouterProtocol::Eigrp || protocol == RouterProtocol::Bgp ? process.number.value_or(0) : 0;
}

// Keeps a statement once; typed again with another OSPF area, it takes that area.
void keepStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const Statement& statement)
{
    const auto kept = networkStatements(lab, device, protocol);
    const bool held = std::any_of(kept.begin(), kept.end(), [&](const Statement& k) {
        return k.as == statement.as && k.network == statement.network && k.wildcard == statement.wildcard;
    });
    if (!held)
        lab.db().execute("INSERT INTO network_statement (router, protocol, as_number, network, wildcard, area) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                         {device, protocolLetter(protocol), statement.as, statement.network, statement.wildcard,
                          statement.area});
    else
        lab.db().execute("UPDATE network_statement SET area = ? WHERE router = ? AND protocol = ? AND as_number = ? "
                         "AND network = ? AND wildcard = ?",
                         {statement.area, device, protocolLetter(protocol), statement.as, statement.network,
                          statement.wildcard});
}

// The NAT entries of the router lose their routing-protocol markers.
void clearNatMarkers(Lab& lab, long long devNo)
{
    lab.db().execute("UPDATE " + tbl(lab.natInOutTable) + " SET in_gl_rprot = 'd', out_gl_rprot = 'd' WHERE ref = ?",
                     {devNo});
    lab.db().execute("UPDATE nat_pool SET glob_port = 'd' WHERE dev_ref = ?", {devNo});
}

// The router holds the EIGRP process of that autonomous system, each once, in
// the order it took them up.
void holdEigrpProcess(Lab& lab, const std::string& device, long long as)
{
    const auto held = eigrpSystemsOf(lab, device);
    if (std::find(held.begin(), held.end(), as) == held.end())
        lab.db().execute("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (?, ?)", {deviceNumber(lab, device), as});
}

// The interfaces at these addresses start running the statement's protocol
// (OSPF: in its area; EIGRP and BGP: in its autonomous system).
void applyStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const Statement& statement,
                    const std::vector<std::string>& addresses)
{
    if (protocol == RouterProtocol::Eigrp) holdEigrpProcess(lab, device, statement.as);
    const auto t = protocolTable(lab, protocol);
    for (const auto& address : addresses) {
        if (protocol == RouterProtocol::Ospf)
            networkArea(lab, device, address, statement.area);
        else if (protocol == RouterProtocol::Bgp)
            lab.db().execute("UPDATE " + tbl(t->table) + " SET nw_protocol = 'b', as_number = ? WHERE ip_add = ?",
                             {statement.as, address});
        else
            lab.db().execute("UPDATE " + tbl(t->table) + " SET nw_protocol = ? WHERE ip = ?",
                             {protocolLetter(protocol), address});
    }
}

// The redistribution flag of a source into the router mode's protocol.
std::optional<std::string> redistributionFlag(std::optional<RouterProtocol> protocol, const std::string& source)
{
    if (!protocol) return std::nullopt;
    const auto column = redistributionColumn(*protocol, source);
    if (!column) return std::nullopt;
    return std::string(*column);
}

void insertRedistribution(Lab& lab, RouterProtocol protocol, const std::string& flag, long long devNo)
{
    lab.db().execute("INSERT INTO redist_tbl (nw_protocol, " + flag + ", ref) VALUES (?, 1, ?)",
                     {protocolLetter(protocol), devNo});
}

// What a redistribute line does: it records the source at once, waits for a
// default metric, or does nothing.
enum class RedistributeAction { Nothing, Remember, Record };

// By the line's values: RIP records a source with anything after it (a
// metric, "subnets") and keeps one typed alone waiting; EIGRP keeps one typed
// alone waiting and records it with a metric of five values or a metric and
// "subnets"; OSPF records RIP and static routes with a metric of five values
// or a metric and "subnets", EIGRP with any metric. Other sources do nothing.
RedistributeAction redistributeAction(RouterProtocol protocol, const ProcessLine& line)
{
    using enum RouterProtocol;
    const std::string& source = line.source.protocol;
    const bool bare = line.metric.empty() && !line.subnets;
    const bool fullMetric = line.metric.size() == 5 || (line.metric.size() == 1 && line.subnets);
    if (!redistributionFlag(protocol, source)) return RedistributeAction::Nothing;
    switch (protocol) {
    case Rip: return bare ? RedistributeAction::Remember : RedistributeAction::Record;
    case Eigrp:
        return bare ? RedistributeAction::Remember : fullMetric ? RedistributeAction::Record : RedistributeAction::Nothing;
    case Ospf:
        return (source == "eigrp" ? !line.metric.empty() : fullMetric) ? RedistributeAction::Record
                                                                      : RedistributeAction::Nothing;
    default: return RedistributeAction::Nothing;
    }
}

// The IPv4 processes keep their redistribute, default-metric and
// maximum-paths lines.
bool keepsProcessLines(std::optional<RouterProtocol> protocol)
{
    return protocol && *protocol != RouterProtocol::Ipv6;
}

// The word a redistribute line names the process's own protocol by.
std::string protocolWord(RouterProtocol protocol)
{
    using enum RouterProtocol;
    return protocol == Rip ? "rip" : protocol == Ospf ? "ospf" : protocol == Eigrp ? "eigrp" : "bgp";
}

// The line as the process of the router mode holds it.
ProcessLine heldBy(const SessionState& s, ProcessLine line)
{
    line.protocol = *s.routerProtocol;
    line.as = statementAs(line.protocol, s.routerProcess);
    return line;
}

// The process's lines of one command.
std::vector<ProcessLine> linesOf(const Lab& lab, const std::string& device, RouterProtocol protocol,
                                 ProcessCommand command)
{
    std::vector<ProcessLine> lines;
    for (ProcessLine& kept : processLines(lab, device, protocol))
        if (kept.command == command) lines.push_back(std::move(kept));
    return lines;
}

// The source words of the process's redistribute lines, each once, in the order typed.
std::vector<std::string> redistributedSources(const Lab& lab, const std::string& device, RouterProtocol protocol)
{
    std::vector<std::string> sources;
    for (const auto& line : linesOf(lab, device, protocol, ProcessCommand::Redistribute))
        if (std::find(sources.begin(), sources.end(), line.source.protocol) == sources.end())
            sources.push_back(line.source.protocol);
    return sources;
}

// What the router redistributes of one source into the protocol, from the
// lines it holds: a line with a metric records it; one without waits for a
// default metric of RIP or EIGRP, and is recorded while the process holds one.
// A source no line names any more is neither recorded nor waiting, the lab's
// own record of it included.
void followRedistribution(Lab& lab, const std::string& device, RouterProtocol protocol, const std::string& source)
{
    const auto flag = redistributionFlag(protocol, source);
    if (!flag) return;
    const std::string letter(protocolLetter(protocol));
    const long long devNo = deviceNumber(lab, device);
    lab.db().execute("DELETE FROM redist_tbl WHERE ref = ? AND nw_protocol = ? AND " + *flag + " <> 0", {devNo, letter});
    lab.db().execute("DELETE FROM pending_redistribution WHERE router = ? AND protocol = ? AND source = ?",
                     {device, letter, source});
    const bool metric = (protocol == RouterProtocol::Rip || protocol == RouterProtocol::Eigrp)
                        && !linesOf(lab, device, protocol, ProcessCommand::DefaultMetric).empty();
    bool record = false, wait = false;
    for (const auto& line : linesOf(lab, device, protocol, ProcessCommand::Redistribute)) {
        if (line.source.protocol != source) continue;
        switch (redistributeAction(protocol, line)) {
        case RedistributeAction::Record: record = true; break;
        case RedistributeAction::Remember: (metric ? record : wait) = true; break;
        case RedistributeAction::Nothing: break;
        }
    }
    if (record)
        insertRedistribution(lab, protocol, *flag, devNo);
    else if (wait)
        lab.db().execute("INSERT INTO pending_redistribution (router, protocol, source) VALUES (?, ?, ?)",
                         {device, letter, source});
}

} // namespace


void network(SessionState& s, Lab& lab, const std::string& network, long long area, const std::string& wildcard)
{
    const auto protocol = s.routerProtocol;
    if (!protocolTable(lab, protocol)) return;
    JoinedTransaction tx(lab.db());
    const Statement statement{keptNetwork(*protocol, network, wildcard), wildcard, area, statementAs(*protocol, s.routerProcess)};
    keepStatement(lab, s.deviceName, *protocol, statement);
    applyStatement(lab, s.deviceName, *protocol, statement,
                   matchingAddresses(lab, s.deviceName, protocol, network, wildcard));
    tx.commit();
}

void noNetwork(SessionState& s, Lab& lab, const std::string& network, const std::string& wildcard)
{
    JoinedTransaction tx(lab.db());
    const auto protocol = s.routerProtocol;
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (protocol)
        lab.db().execute("DELETE FROM network_statement WHERE router = ? AND protocol = ? AND as_number = ? AND network = ? "
                         "AND wildcard = ?",
                         {s.deviceName, protocolLetter(*protocol), statementAs(*protocol, s.routerProcess),
                          keptNetwork(*protocol, network, wildcard), wildcard});
    // An EIGRP interface that a statement of another process still covers
    // goes on running in that process.
    const auto covered = [&](const std::string& address) {
        if (protocol != RouterProtocol::Eigrp) return false;
        const auto statements = networkStatements(lab, s.deviceName, RouterProtocol::Eigrp);
        return std::any_of(statements.begin(), statements.end(), [&](const Statement& kept) {
            return networkStatementMatches(address, "255.255.255.255", kept.network, {}, NetworkForm::Classful);
        });
    };
    // An interface that another statement of the protocol still covers goes
    // on running it, as that statement says (an OSPF host statement beside a
    // subnet's one keeps the interface in its area).
    const auto coveringStatement = [&](const std::string& address) -> std::optional<Statement> {
        for (const auto& kept : networkStatements(lab, s.deviceName, *protocol))
            if (networkStatementMatches(address, "255.255.255.255", kept.network, kept.wildcard, formOf(*protocol)))
                return kept;
        return std::nullopt;
    };
    if (const auto t = protocolTable(lab, protocol); t && protocol != RouterProtocol::Bgp)
        for (const auto& address : matchingAddresses(lab, s.deviceName, protocol, network, wildcard)) {
            if (covered(address)) continue;
            if (const auto kept = protocol == RouterProtocol::Eigrp ? std::nullopt : coveringStatement(address))
                applyStatement(lab, s.deviceName, *protocol, *kept, {address});
            else
                lab.db().execute("UPDATE " + tbl(t->table) + " SET nw_protocol = 'd' WHERE ref = ? AND " + t->addressColumn
                                     + " = ?",
                                 {devNo, address});
        }
    clearNatMarkers(lab, devNo);
    tx.commit();
}

void followNetworkStatements(Lab& lab, const std::string& device, const std::string& interfaceName,
                             const std::string& oldAddress, const std::string& oldMask)
{
    const long long devNo = deviceNumber(lab, device);
    const auto row = findInterface(lab, device, interfaceName);
    if (!row) return;
    const std::string address = row->ip.value_or(std::string()), mask = row->mask.value_or(std::string());
    using enum RouterProtocol;
    for (const RouterProtocol protocol : {Rip, Eigrp, Ospf, Bgp}) {
        const auto form = formOf(protocol);
        std::optional<Statement> covering;
        bool coveredBefore = false;
        for (const auto& statement : networkStatements(lab, device, protocol)) {
            if (!covering && networkStatementMatches(address, mask, statement.network, statement.wildcard, form))
                covering = statement;
            coveredBefore = coveredBefore || networkStatementMatches(oldAddress, oldMask, statement.network,
                                                                     statement.wildcard, form);
        }
        // Which interfaces run the protocol follows from the statements and
        // the current addresses alone.
        const auto t = protocolTable(lab, protocol);
        if (covering)
            applyStatement(lab, device, protocol, *covering, {address});
        else if (coveredBefore || protocol != Bgp)
            lab.db().execute("UPDATE " + tbl(t->table) + " SET nw_protocol = 'd' WHERE ref = ? AND int_name = ?",
                             {devNo, interfaceName});
    }
}

namespace {

// The interfaces of an EIGRP process stop running EIGRP, and the router no
// longer holds the process.
void removeEigrpProcess(Lab& lab, const std::string& device, long long devNo, long long as)
{
    for (const auto& row : eigrpInterfaceSystems(lab, device))
        if (row.as == as)
            lab.db().execute("UPDATE " + tbl(lab.eigrpInterfaceTable) + " SET nw_protocol = 'd' WHERE ref = ? AND int_name = ?",
                             {devNo, row.interface});
    lab.db().execute("DELETE FROM eigrp_asnum WHERE dev_no = ? AND As_Num = ?", {devNo, as});
}

// The BGP process of an autonomous system goes with the neighbours it lists
// (those over its own links; those over no link while it is the router's
// first process); its interfaces announce nothing and lose its preference.
void removeBgpProcess(Lab& lab, const std::string& device, long long devNo, long long as)
{
    const auto systems = bgpSystemsOf(lab, device);
    const bool first = !systems.empty() && systems.front() == as;
    for (const auto& neighbour : bgpNeighbourRows(lab, devNo)) {
        const auto link = neighbour.address ? bgpLinkTo(lab, devNo, *neighbour.address) : std::nullopt;
        if (link && link->as != 0 ? link->as == as : first)
            lab.db().execute("DELETE FROM bgp_negtbl WHERE rowid = ?", {neighbour.rowId});
    }
    lab.db().execute("UPDATE " + tbl(lab.bgpInterfaceTable)
                         + " SET nw_protocol = 'd', as_number = 0, local_pref = 100 WHERE ref = ? AND nw_protocol = 'b' "
                           "AND as_number = ?",
                     {devNo, as});
    lab.db().execute("DELETE FROM bgp_process WHERE router = ? AND as_number = ?", {device, as});
}

// The OSPF process's own settings go: its router ID, its stub areas and its
// virtual links. A link made with a far end waits for this end again there.
void removeOspfProcess(Lab& lab, const std::string& device)
{
    unsetVariable(lab, "ospf_router_id", device);
    lab.db().execute("DELETE FROM ospf_stub_area WHERE router = ?", {device});
    lab.db().execute("DELETE FROM pending_virtual_link WHERE router = ?", {device});
    if (!lab.hasTable(lab.ospfDeviceTable)) return;
    const std::string od = tbl(lab.ospfDeviceTable);
    for (const auto& link : madeVirtualLinks(lab, device)) {
        auto far = lab.db().query("SELECT dev_name, transit_area, vlink_to_router FROM " + od
                                      + " WHERE virtual_link <> 0 AND transit_area = ? AND dev_name <> ? ORDER BY rowid",
                                  {link.area, device});
        for (; !far.eof(); far.moveNext()) {
            lab.db().execute("INSERT INTO pending_virtual_link (router, area, router_id) VALUES (?, ?, ?)",
                             {far.text(0), far.text(1), far.text(2)});
            lab.db().execute("UPDATE " + od + " SET virtual_link = 0, transit_area = -1, vlink_to_router = NULL "
                                              "WHERE dev_name = ?",
                             {far.text(0)});
        }
    }
    lab.db().execute("UPDATE " + od + " SET virtual_link = 0, transit_area = -1, vlink_to_router = NULL, device_id = NULL "
                                      "WHERE dev_name = ?",
                     {device});
}

} // namespace

void noRouter(SessionState& s, Lab& lab)
{
    const auto protocol = s.routerProtocol;
    if (!protocol || *protocol == RouterProtocol::Ipv6) return;
    JoinedTransaction tx(lab.db());
    const std::string& device = s.deviceName;
    const long long devNo = deviceNumber(lab, device);
    const long long as = statementAs(*protocol, s.routerProcess);
    const std::string letter(protocolLetter(*protocol));
    // The sources the process's redistribute lines named.
    std::vector<std::string> sources;
    for (const auto& held : processLines(lab, device, *protocol, as))
        if (held.command == ProcessCommand::Redistribute) sources.push_back(held.source.protocol);
    using enum RouterProtocol;
    if (*protocol == Eigrp) removeEigrpProcess(lab, device, devNo, as);
    else if (*protocol == Bgp) removeBgpProcess(lab, device, devNo, as);
    else if (const auto t = protocolTable(lab, protocol))
        lab.db().execute("UPDATE " + tbl(t->table) + " SET nw_protocol = 'd' WHERE ref = ?", {devNo});
    lab.db().execute("DELETE FROM network_statement WHERE router = ? AND protocol = ? AND as_number = ?", {device, letter, as});
    lab.db().execute("DELETE FROM process_line WHERE router = ? AND protocol = ? AND as_number = ?", {device, letter, as});
    if (*protocol == Rip)
        for (const char* setting : {"rip_version", "rip_timers", "rip_maximum_paths"}) unsetVariable(lab, setting, device);
    if (*protocol == Ospf) removeOspfProcess(lab, device);
    // What the router redistributes into the protocol follows the lines
    // left; with no process of it left, nothing is redistributed into it.
    if (*protocol == Eigrp && !eigrpSystemsOf(lab, device).empty()) {
        for (const auto& source : sources) followRedistribution(lab, device, *protocol, source);
    } else {
        lab.db().execute("DELETE FROM pending_redistribution WHERE router = ? AND protocol = ?", {device, letter});
        lab.db().execute("DELETE FROM redist_tbl WHERE ref = ? AND nw_protocol = ?", {devNo, letter});
    }
    clearNatMarkers(lab, devNo);
    tx.commit();
}

void ospfRouterId(SessionState& s, Lab& lab, const std::string& id)
{
    JoinedTransaction tx(lab.db());
    storeVariable(lab, "ospf_router_id", s.deviceName, id);
    lab.db().execute("UPDATE " + tbl(lab.ospfDeviceTable) + " SET device_id = ? WHERE dev_name = ?", {id, s.deviceName});
    tx.commit();
}

void routerEigrp(SessionState& s, Lab& lab, std::optional<long long> number)
{
    if (!number) return;
    holdEigrpProcess(lab, s.deviceName, *number);
}

namespace {

// The router's interfaces in the area, and the far ends of their links, take the area type.
void typeArea(Lab& lab, const std::string& device, long long area, const std::string& type)
{
    const std::string o = tbl(lab.ospfInterfaceTable);
    lab.db().execute("UPDATE " + o + " SET int_area_type = ? WHERE ref = ? AND int_area_num = ?",
                     {type, deviceNumber(lab, device), area});
    lab.db().execute("UPDATE " + o + " SET nxt_int_area_type = ? WHERE nxt_int_area_num = ? AND next_hop_devname = ?",
                     {type, area, device});
}

} // namespace

std::string areaStub(SessionState& s, Lab& lab, long long area, const std::string& type)
{
    if (area == 0) return "Backbone area(Area 0) cannot be set as stub type";
    JoinedTransaction tx(lab.db());
    lab.db().execute("DELETE FROM ospf_stub_area WHERE router = ? AND area = ?", {s.deviceName, area});
    lab.db().execute("INSERT INTO ospf_stub_area (router, area, area_type) VALUES (?, ?, ?)", {s.deviceName, area, type});
    typeArea(lab, s.deviceName, area, type);
    tx.commit();
    return {};
}

void noAreaStub(SessionState& s, Lab& lab, long long area)
{
    JoinedTransaction tx(lab.db());
    lab.db().execute("DELETE FROM ospf_stub_area WHERE router = ? AND area = ?", {s.deviceName, area});
    typeArea(lab, s.deviceName, area, "N");
    tx.commit();
}

namespace {

// The router's highest OSPF interface address, the identifier a virtual link
// names it by; none when it has no address.
std::optional<std::uint32_t> highestOspfAddress(const Lab& lab, const std::string& device)
{
    std::optional<std::uint32_t> highest;
    for (const RoutingInterfaceRow& row : interfaceTableRows(lab, InterfaceTable::Ospf, device))
        if (const auto v = ipv4::valueOf(row.ip.value_or(std::string())); v && (!highest || *v > *highest)) highest = v;
    return highest;
}

// Makes the virtual link that `router` typed towards `routerId` when the
// router named so has typed its end back through the same transit area and
// the areas allow it: both routers in the transit area, one of them in area 0.
void makeVirtualLink(Lab& lab, const std::string& router, long long area, const std::string& routerId)
{
    const std::string od = tbl(lab.ospfDeviceTable);
    const auto ownAreas = ospfAreasOf(lab, router);
    if (!hasArea(ownAreas, area)) return;
    // The router whose OSPF interface holds the identifier's address.
    std::optional<std::string> far;
    for (RoutingInterfaceRow& row : interfaceTableRows(lab, InterfaceTable::Ospf))
        if (row.ip == routerId && !iequals(row.device, router)) {
            far = std::move(row.device);
            break;
        }
    if (!far) return;
    const std::string neighbour = *far;
    // Each end names the other by its highest interface address.
    const auto id = ipv4::valueOf(routerId), farId = highestOspfAddress(lab, neighbour),
               ownId = highestOspfAddress(lab, router);
    if (!id || !farId || *id != *farId || !ownId) return;
    const auto farAreas = ospfAreasOf(lab, neighbour);
    if (!hasArea(farAreas, area)) return;
    if (!hasArea(ownAreas, 0) && !hasArea(farAreas, 0)) return;
    // The end the neighbour typed back through the same area, naming this router.
    std::optional<std::string> back;
    for (VirtualLink& waiting : pendingVirtualLinks(lab, neighbour))
        if (waiting.area == std::to_string(area) && ipv4::valueOf(waiting.routerId) == ownId) {
            back = std::move(waiting.routerId);
            break;
        }
    if (!back) return;
    const std::string typedBack = *back;
    lab.db().execute("DELETE FROM pending_virtual_link WHERE router = ? AND area = ? AND router_id = ?",
                     {neighbour, area, typedBack});
    lab.db().execute("DELETE FROM pending_virtual_link WHERE router = ? AND area = ? AND router_id = ?",
                     {router, area, routerId});
    // The areas of the router without a backbone interface reach area 0 through the link.
    const auto& outside = hasArea(ownAreas, 0) ? farAreas : ownAreas;
    for (long long a : outside)
        if (a != 0) markConnectedToBackbone(lab, a);
    // Each end keeps the identifier it typed, so that its listing types back.
    lab.db().execute("UPDATE " + od + " SET virtual_link = 1, transit_area = ?, vlink_to_router = ? WHERE dev_name = ?",
                     {area, routerId, router});
    lab.db().execute("UPDATE " + od + " SET virtual_link = 1, transit_area = ?, vlink_to_router = ? WHERE dev_name = ?",
                     {area, typedBack, neighbour});
}

} // namespace

std::string areaVirtualLink(SessionState& s, Lab& lab, long long area, const std::string& routerId)
{
    if (ospfAreaIsStub(lab, area)) return "Stub areas cannot act as transit areas";

    // A link the router holds already, made or waiting, is not typed again.
    const auto made = madeVirtualLinks(lab, s.deviceName), waiting = pendingVirtualLinks(lab, s.deviceName);
    if (std::any_of(made.begin(), made.end(),
                    [&](const VirtualLink& l) { return l.area == std::to_string(area) && iequals(l.routerId, routerId); })
        || std::any_of(waiting.begin(), waiting.end(),
                       [&](const VirtualLink& l) { return l.area == std::to_string(area) && l.routerId == routerId; }))
        return {};
    const platform::db::Params link{s.deviceName, area, routerId};

    // The router holds its end, and the link is made once the other end holds
    // its own: whichever end is typed first waits for the other.
    JoinedTransaction tx(lab.db());
    lab.db().execute("INSERT INTO pending_virtual_link (router, area, router_id) VALUES (?, ?, ?)", link);
    makeVirtualLink(lab, s.deviceName, area, routerId);
    tx.commit();
    return {};
}

bool ipRoute(SessionState& s, Lab& lab, const MatchedLine& m)
{
    const std::string destination = m.address(0), mask = m.address(1), nextHop = m.address(2);
    if (nextHop.empty()) return false;
    // A mask of no bits covers every destination: only 0.0.0.0 goes with it
    // (the default route).
    const auto maskValue = ipv4::valueOf(mask), destinationValue = ipv4::valueOf(destination);
    if (maskValue && *maskValue == 0 && !(destinationValue && *destinationValue == 0)) return false;
    // A next hop is another router: the router's own address is refused.
    if (const auto hop = ipv4::valueOf(nextHop))
        for (const InterfaceRow& row : interfacesOf(lab, s.deviceName))
            if (row.ip && ipv4::valueOf(*row.ip) == hop) return false;
    // The same route typed again is accepted and stored once.
    const auto routes = staticRoutesOf(lab, s.deviceName);
    const bool typedBefore = std::any_of(routes.begin(), routes.end(), [&](const StaticRoute& r) {
        return iequals(r.destination, destination) && iequals(r.mask, mask) && iequals(r.nextHop, nextHop);
    });
    const platform::db::Params route{destination, mask, nextHop, deviceNumber(lab, s.deviceName)};
    if (!typedBefore)
        lab.db().execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES (?, ?, ?, ?)",
                         route);
    return true;
}

bool redistribute(SessionState& s, Lab& lab, const ProcessLine& typed)
{
    if (!keepsProcessLines(s.routerProtocol)) return true;
    const ProcessLine line = heldBy(s, typed);
    // A process does not redistribute itself (RIP, OSPF process 1, its own
    // AS): the line is refused.
    const std::optional<long long> own = line.protocol == RouterProtocol::Ospf ? 1 : s.routerProcess.number;
    if (line.source.protocol == protocolWord(line.protocol)
        && (line.protocol == RouterProtocol::Rip || line.source.number == own))
        return false;
    JoinedTransaction tx(lab.db());
    keepProcessLine(lab, s.deviceName, line);
    followRedistribution(lab, s.deviceName, line.protocol, line.source.protocol);
    tx.commit();
    return true;
}

void noRedistribute(SessionState& s, Lab& lab, const RedistributedSource& source)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.source = source;
    JoinedTransaction tx(lab.db());
    dropProcessLine(lab, s.deviceName, line);
    followRedistribution(lab, s.deviceName, line.protocol, source.protocol);
    tx.commit();
}

namespace {

// The default metric held or taken out: each source of the process's
// redistribute lines follows it.
void followDefaultMetric(SessionState& s, Lab& lab)
{
    for (const auto& source : redistributedSources(lab, s.deviceName, *s.routerProtocol))
        followRedistribution(lab, s.deviceName, *s.routerProtocol, source);
}

} // namespace

void defaultMetric(SessionState& s, Lab& lab, const std::vector<long long>& metric)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.command = ProcessCommand::DefaultMetric;
    line.metric = metric;
    JoinedTransaction tx(lab.db());
    keepProcessLine(lab, s.deviceName, line);
    followDefaultMetric(s, lab);
    tx.commit();
}

void noDefaultMetric(SessionState& s, Lab& lab)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.command = ProcessCommand::DefaultMetric;
    JoinedTransaction tx(lab.db());
    dropProcessLine(lab, s.deviceName, line);
    followDefaultMetric(s, lab);
    tx.commit();
}

void maximumPaths(SessionState& s, Lab& lab, long long paths)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.command = ProcessCommand::MaximumPaths;
    line.paths = paths;
    keepProcessLine(lab, s.deviceName, line);
}

} // namespace kestrun::config
