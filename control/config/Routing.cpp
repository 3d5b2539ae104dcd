// The routing family: which interfaces run RIP, EIGRP, OSPF or announce into
// BGP (network statements and their "no" forms, router and no router), the
// EIGRP autonomous-system numbers, OSPF stub areas and virtual links, static
// routes and redistribution. Nothing here keeps a routing table: the show,
// debug and path code compute routes from the letters and columns written here.
#include "BgpTables.h"
#include "DeviceVariables.h"
#include "NatMappings.h"
#include "OspfAreas.h"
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

// The protocols whose network statements pick the interfaces that run them.
bool runsOnInterfaces(std::optional<RouterProtocol> protocol)
{
    using enum RouterProtocol;
    return protocol == Rip || protocol == Eigrp || protocol == Ospf || protocol == Bgp;
}

// RIP and EIGRP statements cover classful networks.
NetworkForm formOf(RouterProtocol protocol)
{
    return protocol == RouterProtocol::Rip || protocol == RouterProtocol::Eigrp ? NetworkForm::Classful
                                                                                : NetworkForm::Exact;
}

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
    putOspfInterfaceInArea(lab, address, area);
    std::optional<CableEnd> farEnd;
    if (const auto row = interfaceTableRowAt(lab, InterfaceTable::Ospf, address)) farEnd = row->farEnd;
    if (farEnd) setFarEndArea(lab, *farEnd, area);
    // A stub area the router holds types the interface joining it, and the far end learns it.
    if (const auto type = heldStubType(lab, device, area)) typeInterfaceArea(lab, address, farEnd, *type);

    const auto areas = ospfAreasOf(lab, device);
    if (area != 0) {
        if (hasArea(areas, 0)) markReachingBackbone(lab, area);
        if (ospfAreaReachesBackbone(lab, area)) markReachingBackbone(lab, area);
    } else {
        for (long long a : areas) markReachingBackbone(lab, a);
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

// The interfaces at these addresses start running the statement's protocol
// (OSPF: in its area; EIGRP and BGP: in its autonomous system).
void applyStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const Statement& statement,
                    const std::vector<std::string>& addresses)
{
    if (protocol == RouterProtocol::Eigrp) holdEigrpProcess(lab, device, statement.as);
    for (const auto& address : addresses) {
        if (protocol == RouterProtocol::Ospf)
            networkArea(lab, device, address, statement.area);
        else
            runProtocolAt(lab, protocol, address, statement.as);
    }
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
    if (!redistributionColumn(protocol, source)) return RedistributeAction::Nothing;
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
    if (!redistributionColumn(protocol, source)) return;
    dropRedistribution(lab, device, protocol, source);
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
        recordRedistribution(lab, device, protocol, source);
    else if (wait)
        awaitRedistribution(lab, device, protocol, source);
}

} // namespace


void network(SessionState& s, Lab& lab, const std::string& network, long long area, const std::string& wildcard)
{
    const auto protocol = s.routerProtocol;
    if (!runsOnInterfaces(protocol)) return;
    const Statement statement{keptNetwork(*protocol, network, wildcard), wildcard, area, statementAs(*protocol, s.routerProcess)};
    keepNetworkStatement(lab, s.deviceName, *protocol, statement);
    applyStatement(lab, s.deviceName, *protocol, statement,
                   matchingAddresses(lab, s.deviceName, protocol, network, wildcard));
}

void noNetwork(SessionState& s, Lab& lab, const std::string& network, const std::string& wildcard)
{
    const auto protocol = s.routerProtocol;
    if (protocol)
        dropNetworkStatement(lab, s.deviceName, *protocol,
                             {keptNetwork(*protocol, network, wildcard), wildcard, 0, statementAs(*protocol, s.routerProcess)});
    // An EIGRP interface that a statement of another process still covers
    // goes on running in that process.
    const auto covered = [&](const std::string& address) {
        if (protocol != RouterProtocol::Eigrp) return false;
        const auto statements = networkStatements(lab, s.deviceName, RouterProtocol::Eigrp);
        return std::any_of(statements.begin(), statements.end(),
                           [&](const Statement& kept) { return eigrpStatementCovers(kept, address); });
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
    if (runsOnInterfaces(protocol) && protocol != RouterProtocol::Bgp)
        for (const auto& address : matchingAddresses(lab, s.deviceName, protocol, network, wildcard)) {
            if (covered(address)) continue;
            if (const auto kept = protocol == RouterProtocol::Eigrp ? std::nullopt : coveringStatement(address))
                applyStatement(lab, s.deviceName, *protocol, *kept, {address});
            else
                stopProtocolAt(lab, *protocol, s.deviceName, address);
        }
    clearNatRoutingMarkers(lab, s.deviceName);
}

void followNetworkStatements(Lab& lab, const std::string& device, const std::string& interfaceName,
                             const std::string& oldAddress, const std::string& oldMask)
{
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
        if (covering)
            applyStatement(lab, device, protocol, *covering, {address});
        else if (coveredBefore || protocol != Bgp)
            stopProtocolOn(lab, protocol, device, interfaceName);
    }
}

namespace {

// The interfaces of an EIGRP process that no other process runs on stop
// running EIGRP, and the router no longer holds the process.
void removeEigrpProcess(Lab& lab, const std::string& device, long long as)
{
    const auto systems = eigrpInterfaceSystems(lab, device);
    for (const auto& row : systems) {
        const bool otherProcess = std::any_of(systems.begin(), systems.end(), [&](const EigrpInterfaceSystem& other) {
            return other.as != as && iequals(other.interface, row.interface);
        });
        if (row.as == as && !otherProcess) stopProtocolOn(lab, RouterProtocol::Eigrp, device, row.interface);
    }
    dropEigrpProcess(lab, device, as);
}

// The BGP process of an autonomous system goes; the router's one process
// goes with its neighbours and peer groups. Its interfaces announce nothing
// and lose its preference.
void removeBgpProcess(Lab& lab, const std::string& device, long long as)
{
    if (bgpProcessAs(lab, device) == as) dropBgpNeighbours(lab, routerNumber(lab, device).value_or(0));
    dropBgpProcess(lab, device, as);
}

// The OSPF process's own settings go: its router ID, its stub areas and its
// virtual links. A link made with a far end waits for this end again there.
void removeOspfProcess(Lab& lab, const std::string& device)
{
    unsetVariable(lab, DeviceVariable::OspfRouterId, device);
    dropStubAreas(lab, device);
    dropPendingVirtualLinks(lab, device);
    if (!lab.hasTable(lab.ospfDeviceTable)) return;
    for (const auto& link : madeVirtualLinks(lab, device))
        for (const auto& far : virtualLinksThrough(lab, link.area, device)) {
            addPendingVirtualLink(lab, far.device, far.link);
            setMadeVirtualLink(lab, far.device, std::nullopt);
        }
    setMadeVirtualLink(lab, device, std::nullopt);
    setOspfDeviceId(lab, device, std::nullopt);
}

} // namespace

void noRouter(SessionState& s, Lab& lab)
{
    const auto protocol = s.routerProtocol;
    if (!protocol || *protocol == RouterProtocol::Ipv6) return;
    const std::string& device = s.deviceName;
    const long long as = statementAs(*protocol, s.routerProcess);
    // The sources the process's redistribute lines named.
    std::vector<std::string> sources;
    for (const auto& held : processLines(lab, device, *protocol, as))
        if (held.command == ProcessCommand::Redistribute) sources.push_back(held.source.protocol);
    using enum RouterProtocol;
    if (*protocol == Eigrp) removeEigrpProcess(lab, device, as);
    else if (*protocol == Bgp) removeBgpProcess(lab, device, as);
    else stopProtocol(lab, *protocol, device);
    dropProcessStatements(lab, device, *protocol, as);
    if (*protocol == Rip)
        for (const DeviceVariable setting : {DeviceVariable::RipVersion, DeviceVariable::RipTimers, DeviceVariable::RipMaximumPaths})
            unsetVariable(lab, setting, device);
    if (*protocol == Ospf) removeOspfProcess(lab, device);
    // What the router redistributes into the protocol follows the lines
    // left; with no process of it left, nothing is redistributed into it.
    if (*protocol == Eigrp && !eigrpSystemsOf(lab, device).empty()) {
        for (const auto& source : sources) followRedistribution(lab, device, *protocol, source);
    } else {
        dropRedistributionsInto(lab, device, *protocol);
    }
    clearNatRoutingMarkers(lab, device);
}

void ospfRouterId(SessionState& s, Lab& lab, const std::string& id)
{
    storeVariable(lab, DeviceVariable::OspfRouterId, s.deviceName, id);
    setOspfDeviceId(lab, s.deviceName, id);
}

void routerEigrp(SessionState& s, Lab& lab, std::optional<long long> number)
{
    if (!number) return;
    holdEigrpProcess(lab, s.deviceName, *number);
}

std::string areaStub(SessionState& s, Lab& lab, long long area, const std::string& type)
{
    if (area == 0) return "Backbone area(Area 0) cannot be set as stub type";
    keepStubArea(lab, s.deviceName, {area, iequals(type, "T")});
    typeArea(lab, s.deviceName, area, type);
    return {};
}

void noAreaStub(SessionState& s, Lab& lab, long long area)
{
    dropStubArea(lab, s.deviceName, area);
    typeArea(lab, s.deviceName, area, "N");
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
    const VirtualLink own{std::to_string(area), routerId}, farEnd{std::to_string(area), typedBack};
    dropPendingVirtualLink(lab, neighbour, farEnd);
    dropPendingVirtualLink(lab, router, own);
    // The areas of the router without a backbone interface reach area 0 through the link.
    const auto& outside = hasArea(ownAreas, 0) ? farAreas : ownAreas;
    for (long long a : outside)
        if (a != 0) markReachingBackbone(lab, a);
    // Each end keeps the identifier it typed, so that its listing types back.
    setMadeVirtualLink(lab, router, own);
    setMadeVirtualLink(lab, neighbour, farEnd);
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
    // The router holds its end, and the link is made once the other end holds
    // its own: whichever end is typed first waits for the other.
    addPendingVirtualLink(lab, s.deviceName, {std::to_string(area), routerId});
    makeVirtualLink(lab, s.deviceName, area, routerId);
    return {};
}

Outcome ipRoute(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string destination = m.address(0), mask = m.address(1), nextHop = m.address(2);
    const auto notFound = [&out] {
        out.found = false;
        return out;
    };
    const auto refused = [&out](const char* reply) {
        out.message = reply;
        out.rejected = true;
        return out;
    };
    if (nextHop.empty()) return notFound();
    // The route is to the network its destination names: an address with
    // bits outside the mask names none (a mask of no bits goes only with
    // 0.0.0.0, the default route). The routing table lists the networks of
    // classes A to C: a route it cannot list does not forward either.
    const auto maskValue = ipv4::valueOf(mask), destinationValue = ipv4::valueOf(destination);
    if (maskValue && destinationValue) {
        if ((*destinationValue & ~*maskValue) != 0) return refused("%Inconsistent address and mask");
        const std::uint32_t firstOctet = *destinationValue >> 24;
        if ((firstOctet == 0 && *maskValue != 0) || firstOctet >= 224) return refused("%Invalid destination prefix");
    }
    // A next hop is another router: the router's own address is refused.
    if (const auto hop = ipv4::valueOf(nextHop))
        for (const InterfaceRow& row : interfacesOf(lab, s.deviceName))
            if (row.ip && ipv4::valueOf(*row.ip) == hop) return notFound();
    // The same route typed again is accepted and stored once.
    const auto routes = staticRoutesOf(lab, s.deviceName);
    const bool typedBefore = std::any_of(routes.begin(), routes.end(), [&](const StaticRoute& r) {
        return iequals(r.destination, destination) && iequals(r.mask, mask) && iequals(r.nextHop, nextHop);
    });
    if (!typedBefore) addStaticRoute(lab, s.deviceName, {destination, mask, nextHop});
    return out;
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
    keepProcessLine(lab, s.deviceName, line);
    followRedistribution(lab, s.deviceName, line.protocol, line.source.protocol);
    return true;
}

void noRedistribute(SessionState& s, Lab& lab, const RedistributedSource& source)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.source = source;
    dropProcessLine(lab, s.deviceName, line);
    followRedistribution(lab, s.deviceName, line.protocol, source.protocol);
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
    keepProcessLine(lab, s.deviceName, line);
    followDefaultMetric(s, lab);
}

void noDefaultMetric(SessionState& s, Lab& lab)
{
    if (!keepsProcessLines(s.routerProtocol)) return;
    ProcessLine line = heldBy(s, {});
    line.command = ProcessCommand::DefaultMetric;
    dropProcessLine(lab, s.deviceName, line);
    followDefaultMetric(s, lab);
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
