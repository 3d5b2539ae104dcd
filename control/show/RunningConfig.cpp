#include "RunningConfig.h"

#include "AccessLists.h"
#include "BgpTables.h"
#include "Devices.h"
#include "DhcpLookups.h"
#include "Interfaces.h"
#include "Ipv6Processes.h"
#include "MacAddresses.h"
#include "NatMappings.h"
#include "Ipv4.h"
#include "RedistributionFlags.h"
#include "RoutingProcesses.h"
#include "RoutingRows.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "SwitchingState.h"
#include "SwitchSettings.h"
#include "TemplateFile.h"

#include "text/Text.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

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
                    {"ip_routing", "disable", "no ip routing"},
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
    if (const auto gateway = variableValue(lab, "default_gateway", device)) text += line("ip default-gateway " + *gateway);
    if (const auto type = variableValue(lab, "isdn_switch_type", device)) text += line("isdn switch-type " + *type);
    return text + serviceLines(lab, device);
}

// The IPv6 lines of an interface: its address (an EUI-64 address as its
// prefix, which takes an interface identifier again), "ipv6 enable" for an
// interface enabled without one, and the IPv6 routing processes it runs. The
// process the interface row names comes last, as the last line typed decides it.
std::string ipv6InterfaceLines(Lab& lab, const std::string& device, const std::string& interfaceName, long long routerNo)
{
    const auto row = ipv6Interface(lab, device, interfaceName);
    if (!row) return {};
    std::string text;
    if (!row->address || !row->prefixLength) {
        if (row->enabled) text += line(" ipv6 enable");
    } else if (row->interfaceId) {
        text += line(" ipv6 address " + row->enteredAddress.value_or("") + "::/" + *row->prefixLength + " eui-64");
    } else {
        text += line(" ipv6 address " + *row->address + "/" + *row->prefixLength);
    }
    const auto here = [&](const auto& r) { return r.router == routerNo && platform::text::iequals(r.interface, interfaceName); };
    std::string last;
    const auto add = [&](RouterProtocol protocol, const std::string& typed) {
        (row->protocol == protocol ? last : text) += line(typed);
    };
    for (const auto& r : ipv6RipRows(lab))
        if (here(r)) {
            add(RouterProtocol::Rip, " ipv6 rip " + r.process + " enable");
            break;
        }
    for (const auto& r : ipv6OspfRows(lab))
        if (here(r)) {
            add(RouterProtocol::Ospf, " ipv6 ospf " + (r.process ? std::to_string(*r.process) : std::string()) + " area "
                                          + (r.inArea ? std::to_string(r.area) : std::string()));
            break;
        }
    for (const auto& r : ipv6EigrpRows(lab))
        if (here(r)) {
            add(RouterProtocol::Eigrp, " ipv6 eigrp " + std::to_string(r.as));
            break;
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
    for (const auto& named : namedAcls(lab, routerNo)) {
        if (!named.interface || !platform::text::iequals(*named.interface, interfaceName)) continue;
        if (named.inboundName) text += line(" ip access-group " + *named.inboundName + " in");
        if (named.outboundName) text += line(" ip access-group " + *named.outboundName + " out");
        break;
    }
    return text;
}

// The encapsulation of an interface or subinterface as it is typed.
std::string encapsulationLine(const std::string& encapsulation, const std::string& frameType, const std::string& vlan)
{
    if (platform::text::iequals(encapsulation, "framerelay"))
        return line(std::string(" encapsulation frame-relay") + (platform::text::iequals(frameType, "ietf") ? " ietf" : ""));
    if (platform::text::iequals(encapsulation, "dot1q")) return line(" encapsulation dot1Q " + vlan);
    if (!encapsulation.empty()) return line(" encapsulation " + platform::text::lower(encapsulation));
    return {};
}

// The frame-relay maps of an interface (no subinterface) or of one
// subinterface (a lab's point-to-point row is the subinterface itself, not a map).
std::string frameMapLines(const std::vector<FrameMapRow>& maps, const std::string& interfaceName,
                          std::optional<long long> subinterface)
{
    std::string text;
    for (const auto& map : maps) {
        if (!platform::text::iequals(map.interface, interfaceName) || map.subinterface != subinterface || !map.destination
            || (map.frameType && platform::text::iequals(*map.frameType, "point-to-point")))
            continue;
        // The map's own encapsulation, where one was typed after the DLCI.
        const std::string type = platform::text::lower(map.frameType.value_or(""));
        text += line(" frame-relay map ip " + *map.destination + " " + std::to_string(map.dlci)
                     + (map.broadcast ? " broadcast" : "") + (type == "ietf" || type == "cisco" ? " " + type : ""));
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
    else if (dhcpLeaseOf(lab, routerNo, name))
        text += line(" ip address dhcp");   // the interface holds a lease from a DHCP server
    else
        text += line(" no ip address");
    text += encapsulationLine(row.encapsulation.value_or(""), row.frameType.value_or(""), {});
    if (row.lmiType) text += line(" frame-relay lmi-type " + *row.lmiType);
    if (row.dlci) text += line(" frame-relay interface-dlci " + *row.dlci);
    text += frameMapLines(frameMaps(lab, row.device, name), name, std::nullopt);
    if (row.clockRate) text += line(" clock rate " + *row.clockRate);
    if (row.bandwidth) text += line(" bandwidth " + *row.bandwidth);
    if (row.keepalive) text += line(" keepalive " + *row.keepalive);
    // "dialer string" and "dialer map" are two settings, each listed as typed.
    if (row.dialerString) text += line(" dialer string " + *row.dialerString);
    if (row.dialerAddress && row.dialerMapString)
        text += line(" dialer map ip " + *row.dialerAddress + " " + *row.dialerMapString);
    if (row.dialerGroup) text += line(" dialer-group " + *row.dialerGroup);
    text += interfaceTableLines(lab, row.device, name);
    text += namedGroupLines(lab, name, routerNo);
    text += ipv6InterfaceLines(lab, row.device, name, routerNo);
    if (!row.cdpEnabled) text += line(" no cdp enable");
    text += line(row.noShutdown ? " no shutdown" : " shutdown");
    return text + line("!");
}

// The subinterfaces of the router, each with what it holds, by number under
// each of its interfaces (`details`, in the router's order): element i holds
// those of interface i, the last those of an interface the router does not
// list. A lab file gives a point-to-point subinterface as one row with the
// far end's address and the DLCI; a subinterface typed at the console has a
// row of its own (its map, when one is typed, in the same row), which
// replaces the lab's.
std::vector<std::string> subinterfaceSections(Lab& lab, const std::string& device,
                                              const std::vector<InterfaceDetailRow>& details)
{
    const auto maps = frameMaps(lab, device);
    std::vector<std::string> order;
    for (const auto& detail : details) order.push_back(platform::text::lower(detail.name));
    const auto position = [&](const FrameMapRow& map) {
        const auto it = std::find(order.begin(), order.end(), platform::text::lower(map.interface));
        return it - order.begin();
    };
    const auto pointToPoint = [](const FrameMapRow& map) {
        return map.frameType && platform::text::iequals(*map.frameType, "point-to-point");
    };
    std::vector<const FrameMapRow*> listed;
    for (const auto& map : maps) {
        if (!map.subinterface) continue;
        const bool typedBeside = std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& other) {
            return platform::text::iequals(other.interface, map.interface) && other.subinterface == map.subinterface
                   && !pointToPoint(other);
        });
        if (!pointToPoint(map) || !typedBeside) listed.push_back(&map);
    }
    std::stable_sort(listed.begin(), listed.end(), [&](const FrameMapRow* a, const FrameMapRow* b) {
        return std::pair(position(*a), *a->subinterface) < std::pair(position(*b), *b->subinterface);
    });
    std::vector<std::string> sections(order.size() + 1);
    for (const FrameMapRow* map : listed) {
        std::string& text = sections[static_cast<std::size_t>(position(*map))];
        const std::string& name = map->interface;
        const bool serial = platform::text::icontains(name, "serial");
        text += line("interface " + name + "." + std::to_string(*map->subinterface) + (serial ? " point-to-point" : ""));
        if (map->description) text += line(" description " + *map->description);
        text += encapsulationLine(map->encapsulation.value_or(""), map->frameType.value_or(""),
                                  map->dot1qVlan ? std::to_string(*map->dot1qVlan) : std::string());
        if (map->ip && map->mask) text += line(" ip address " + *map->ip + " " + *map->mask);
        if (map->dlci > 0) text += line(" frame-relay interface-dlci " + std::to_string(map->dlci));
        text += frameMapLines(maps, name, map->subinterface);
        if (!map->up) text += line(" shutdown");
        text += line("!");
    }
    return sections;
}

// The router's static and default routes, one "ip route" line each as typed.
std::string staticRouteLines(Lab& lab, const std::string& device)
{
    std::string text;
    for (const auto& route : staticRoutesOf(lab, device))
        text += line("ip route " + route.destination + " " + route.mask + " " + route.nextHop);
    return text;
}

// An interface that runs a routing protocol: its address, mask and, for
// OSPF, its area.
struct NetworkRow {
    std::optional<std::string> ip, mask;
    std::string area;
};

// The interfaces of the device that one interface table marks as running the
// protocol, in table order; those whose EIGRP process is `as` when it is given.
std::vector<NetworkRow> protocolRows(Lab& lab, InterfaceTable table, RouterProtocol protocol, const std::string& device,
                                     std::optional<long long> as = std::nullopt)
{
    std::vector<std::string> inProcess;
    if (as)
        for (const auto& row : eigrpInterfaceSystems(lab, device))
            if (row.as == *as) inProcess.push_back(row.interface);
    std::vector<NetworkRow> rows;
    for (const auto& row : interfaceTableRows(lab, table, device)) {
        if (row.protocol != protocol) continue;
        if (as && std::none_of(inProcess.begin(), inProcess.end(),
                               [&](const std::string& name) { return platform::text::iequals(name, row.name); }))
            continue;
        rows.push_back({row.ip, row.mask, row.area.value_or("-1")});
    }
    return rows;
}

// The network statements the router keeps for a protocol (of one autonomous
// system when `as` is given), in the order typed.
std::vector<NetworkStatement> keptNetworks(Lab& lab, const std::string& device, RouterProtocol protocol,
                                           std::optional<long long> as = std::nullopt)
{
    auto kept = networkStatements(lab, device, protocol);
    if (as) std::erase_if(kept, [&](const NetworkStatement& k) { return k.as != *as; });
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
std::string networkLines(const std::vector<NetworkRow>& rows, NetworkListing listing,
                         const std::vector<NetworkStatement>& kept)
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
        if (withArea) entry += " " + k.wildcard + " area " + std::to_string(k.area);
        else if (!k.wildcard.empty()) entry += listing == NetworkListing::Exact ? " mask " + ipv4::invertedBits(k.wildcard) : " " + k.wildcard;
        add(entry);
    }
    const auto form = listing == NetworkListing::Classful ? ipv4::NetworkForm::Classful : ipv4::NetworkForm::Exact;
    for (const auto& row : rows) {
        if (!row.ip || !row.mask) continue;
        if (std::any_of(kept.begin(), kept.end(), [&](const NetworkStatement& k) {
                return ipv4::networkStatementMatches(*row.ip, *row.mask, k.network, k.wildcard, form);
            }))
            continue;
        auto network = networkOf(*row.ip, *row.mask);
        if (!network) continue;
        if (listing == NetworkListing::Classful) {
            const std::uint32_t address = *ipv4::valueOf(*row.ip);
            network = ipv4::textOf(address & ipv4::classfulMask(address));
        }
        std::string entry = " network " + *network;
        if (withArea) {
            const auto mask = *octetsOf(*row.mask);
            entry += " " + std::to_string(255 - mask[0]) + "." + std::to_string(255 - mask[1]) + "."
                     + std::to_string(255 - mask[2]) + "." + std::to_string(255 - mask[3]) + " area " + row.area;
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
// autonomous system when `as` is given), in the order typed.
std::vector<ProcessLine> keptProcessLines(Lab& lab, const std::string& device, RouterProtocol protocol,
                                          ProcessCommand command, std::optional<long long> as = std::nullopt)
{
    std::vector<ProcessLine> kept;
    for (auto& held : processLines(lab, device, protocol, as))
        if (held.command == command) kept.push_back(std::move(held));
    return kept;
}

// A redistribution the lab gave a router, as a line that records it: the
// source and a metric the receiving protocol takes.
std::string labRedistributionLine(Lab& lab, const std::string& device, RouterProtocol target, std::string_view source)
{
    std::string from(source);
    if (source == "eigrp") from += " " + std::to_string(eigrpAsOf(lab, device).value_or(1));
    else if (source == "ospf") from += " 1";
    const char* metric = target == RouterProtocol::Rip     ? "metric 1"
                         : target == RouterProtocol::Eigrp ? "metric 1544 2000 255 1 1500"
                                                           : "metric 20 subnets";
    return "redistribute " + from + " " + metric;
}

// The "redistribute" lines of a process: those typed, then, with
// `withLabs`, those the lab gave the router for a source that no line typed
// in a process of the protocol names.
std::string redistributeLines(Lab& lab, const std::string& device, RouterProtocol protocol,
                              std::optional<long long> as = std::nullopt, bool withLabs = true)
{
    std::string text;
    for (const auto& kept : keptProcessLines(lab, device, protocol, ProcessCommand::Redistribute, as))
        text += line(" " + kept.text());
    if (!withLabs) return text;
    std::set<std::string> sources;
    for (const auto& kept : keptProcessLines(lab, device, protocol, ProcessCommand::Redistribute))
        sources.insert(kept.source.protocol);
    const auto given = redistributions(lab, routerNumber(lab, device).value_or(0));
    for (const RedistributionFlag& flag : kRedistributionFlags) {
        if (flag.target != protocol || sources.count(std::string(flag.source))) continue;
        if (std::none_of(given.begin(), given.end(),
                         [&](const Redistribution& g) { return g.target == protocol && g.from(flag.source); }))
            continue;
        text += line(" " + labRedistributionLine(lab, device, protocol, flag.source));
    }
    return text;
}

// The "default-metric" and "maximum-paths" lines of a process, as typed.
std::string defaultMetricLine(Lab& lab, const std::string& device, RouterProtocol protocol,
                              std::optional<long long> as = std::nullopt)
{
    std::string text;
    for (const ProcessCommand command : {ProcessCommand::DefaultMetric, ProcessCommand::MaximumPaths})
        for (const auto& kept : keptProcessLines(lab, device, protocol, command, as)) text += line(" " + kept.text());
    return text;
}

std::string ripSection(Lab& lab, const std::string& device)
{
    using enum RouterProtocol;
    return processSection(
        "router rip",
        processSettingLines(lab, device,
                            {{"version", "rip_version"}, {"timers", "rip_timers"}, {"maximum-paths", "rip_maximum_paths"}}),
        redistributeLines(lab, device, Rip)
            + networkLines(protocolRows(lab, InterfaceTable::Router, Rip, device), NetworkListing::Classful,
                           keptNetworks(lab, device, Rip))
            + defaultMetricLine(lab, device, Rip));
}

// "router eigrp" for each autonomous system the router runs EIGRP in, in the
// order it took them up, with the networks, redistribute and default-metric
// lines typed under it. The lab's own interfaces and redistributions belong
// to its first process. A process that holds none of these is not listed.
std::string eigrpSections(Lab& lab, const std::string& device)
{
    using enum RouterProtocol;
    std::vector<long long> systems = eigrpSystemsOf(lab, device);
    const auto add = [&systems](long long as) {
        if (std::find(systems.begin(), systems.end(), as) == systems.end()) systems.push_back(as);
    };
    for (const auto& row : eigrpInterfaceSystems(lab, device)) add(row.as);
    for (const auto& statement : networkStatements(lab, device, Eigrp)) add(statement.as);
    for (const auto& held : processLines(lab, device, Eigrp)) add(held.as);
    if (systems.empty()) systems.push_back(0);
    std::string text;
    for (const long long as : systems) {
        const std::string networks = networkLines(protocolRows(lab, InterfaceTable::Eigrp, Eigrp, device, as),
                                                  NetworkListing::Classful, keptNetworks(lab, device, Eigrp, as));
        const std::string redistributed = redistributeLines(lab, device, Eigrp, as, as == systems.front()),
                          metric = defaultMetricLine(lab, device, Eigrp, as);
        if (networks.empty() && redistributed.empty() && metric.empty()) continue;
        text += line("router eigrp " + std::to_string(as)) + redistributed + networks + metric + line("!");
    }
    return text;
}

// The stub areas the router holds, then those of a lab's OSPF interfaces
// that it holds no line of, after the networks that put interfaces into them.
std::string stubAreaLines(Lab& lab, const std::string& device)
{
    std::string text;
    std::set<std::string> listed;
    const auto add = [&](const std::string& area, bool noSummary) {
        if (listed.insert(area).second) text += line(" area " + area + " stub" + (noSummary ? " no-summary" : ""));
    };
    for (const auto& stub : ospfStubAreas(lab, device)) add(std::to_string(stub.area), stub.noSummary);
    // Each area once, by the type of its first stub interface.
    for (const auto& row : interfaceTableRows(lab, InterfaceTable::Ospf, device))
        if (row.protocol == RouterProtocol::Ospf && (row.areaType == "S" || row.areaType == "T"))
            add(row.area.value_or("-1"), row.areaType == "T");
    return text;
}

// The router's virtual links as it typed them: the one made with its
// neighbour, then those waiting for the other end.
std::string virtualLinkLines(Lab& lab, const std::string& device)
{
    std::string text;
    for (const auto& links : {madeVirtualLinks(lab, device), pendingVirtualLinks(lab, device)})
        for (const auto& link : links)
            text += line(" area " + link.area + " virtual-link " + link.routerId);
    return text;
}

std::string ospfSection(Lab& lab, const std::string& device)
{
    using enum RouterProtocol;
    const std::string networks = networkLines(protocolRows(lab, InterfaceTable::Ospf, Ospf, device),
                                              NetworkListing::WithArea, keptNetworks(lab, device, Ospf));
    return processSection("router ospf 1", processSettingLines(lab, device, {{"router-id", "ospf_router_id"}}),
                          redistributeLines(lab, device, Ospf) + networks + stubAreaLines(lab, device)
                              + virtualLinkLines(lab, device) + defaultMetricLine(lab, device, Ospf));
}

// One BGP neighbour row as typed: a peer group by its name (and the address
// put into it), an address by the forms that made the row (a lab's row may
// hold both its AS and its password). A weight line sets every row of its
// address made before it, so the weight follows the last row holding it; the
// shutdown that later lines gave the row follows it.
std::string neighbourLines(const BgpNeighbourRow& row, bool lastWeighted)
{
    std::string text;
    const std::string address = row.address.value_or("");
    if (row.peerGroup) {
        const std::string group = " neighbor " + *row.peerGroup;
        text += line(group + " peer-group");
        if (row.remoteAs != "0" && !row.remoteAs.empty()) text += line(group + " remote-as " + row.remoteAs);
        if (row.password) text += line(group + " password " + *row.password);
        if (!row.address && row.weight != 0) text += line(group + " weight " + std::to_string(row.weight));
        if (row.address) text += line(" neighbor " + address + " peer-group " + *row.peerGroup);
    } else {
        if (row.connected) text += line(" neighbor " + address + " remote-as " + row.remoteAs);
        if (row.password) text += line(" neighbor " + address + " password " + *row.password);
    }
    if (row.address && lastWeighted) text += line(" neighbor " + address + " weight " + std::to_string(row.weight));
    if (row.shutdown) text += line(" neighbor " + (row.address ? address : row.peerGroup.value_or("")) + " shutdown");
    return text;
}

// "router bgp" for each autonomous system the router's interfaces were put
// into or that it holds a process of, with the networks announced in it, its
// default local preference and its redistribute and default-metric lines.
// The neighbours and peer groups are those of the router's one BGP process
// (the first of these): they are listed there, wherever the far ends of
// their links are addressed now. A process that holds none of these is not
// listed.
std::string bgpSections(Lab& lab, const std::string& device)
{
    using enum RouterProtocol;
    const long long routerNo = routerNumber(lab, device).value_or(0);
    const std::vector<long long> systems = bgpSystemsOf(lab, device);
    const auto interfaces = bgpInterfaces(lab, device);
    const auto processes = bgpProcessesOf(lab, device);
    const auto neighbours = bgpNeighbourRows(lab, routerNo);
    // The row of each address that lists its weight: the last one holding one.
    std::map<std::string, long long> weighted;
    for (const auto& n : neighbours)
        if (n.address && n.weight != 0) weighted[*n.address] = n.rowId;
    std::string text;
    for (const long long as : systems) {
        std::vector<NetworkRow> announced;
        for (const auto& row : interfaces)
            if (row.announced && row.as == as) announced.push_back({row.ip, row.mask, {}});
        std::string body = networkLines(announced, NetworkListing::Exact, keptNetworks(lab, device, Bgp, as));
        // The preference typed in the process, else the one its interfaces hold.
        const auto typed = std::find_if(processes.begin(), processes.end(), [&](const BgpProcessRow& p) {
            return p.as == as && p.localPreference;
        });
        long long preference = typed == processes.end() ? 100 : *typed->localPreference;
        if (typed == processes.end())
            for (const auto& row : interfaces)
                if (const auto held = static_cast<long long>(platform::text::leadingNumber(row.localPreference));
                    row.announced && row.as == as && held != 100)
                    preference = held;
        if (preference != 100) body += line(" bgp default local-preference " + std::to_string(preference));
        body += redistributeLines(lab, device, Bgp, as) + defaultMetricLine(lab, device, Bgp, as);
        if (as == systems.front())
            for (const auto& n : neighbours) {
                const auto last = n.address ? weighted.find(*n.address) : weighted.end();
                body += neighbourLines(n, last != weighted.end() && last->second == n.rowId);
            }
        if (!body.empty()) text += line("router bgp " + std::to_string(as)) + body + line("!");
    }
    return text;
}

// The IPv6 routing processes of the router: each RIPng process with its
// timers and path count, and the router ID and start of the EIGRP-for-IPv6
// process and the router ID and virtual links of the OSPFv3 process, each its
// own section.
std::string ipv6RouterSections(Lab& lab, long long routerNo)
{
    std::string text;
    for (const auto& rip : ripngProcessesOf(lab, routerNo)) {
        text += line("ipv6 router rip " + rip.name);
        const auto number = [](const std::optional<long long>& v) { return v ? std::to_string(*v) : std::string(); };
        if (rip.updateTimer)
            text += line(" timers " + number(rip.updateTimer) + " " + number(rip.timeout) + " " + number(rip.holdDown) + " "
                         + number(rip.garbageCollection));
        if (rip.maximumPaths) text += line(" maximum-paths " + number(rip.maximumPaths));
        text += line("!");
    }
    const auto ofRouter = [routerNo](const auto& rows) {
        return std::find_if(rows.begin(), rows.end(), [routerNo](const auto& row) { return row.router == routerNo; });
    };
    const auto eigrpRows = ipv6EigrpRows(lab);
    if (const auto eigrp = ofRouter(eigrpRows); eigrp != eigrpRows.end() && (eigrp->routerId || eigrp->up))
        text += line("ipv6 router eigrp " + std::to_string(eigrp->as))
                + (eigrp->routerId ? line(" router-id " + *eigrp->routerId) : std::string())
                + (eigrp->up ? line(" no shutdown") : std::string()) + line("!");
    const auto ospfRows = ipv6OspfRows(lab);
    std::string virtualLinks;
    for (const auto& link : ipv6VirtualLinkRows(lab))
        if (link.router == routerNo)
            virtualLinks += line(" area " + std::to_string(link.area) + " virtual-link " + link.routerId);
    if (const auto ospf = ofRouter(ospfRows); ospf != ospfRows.end() && (ospf->routerId || !virtualLinks.empty()))
        text += line("ipv6 router ospf " + (ospf->process ? std::to_string(*ospf->process) : std::string()))
                + (ospf->routerId ? line(" router-id " + *ospf->routerId) : std::string()) + virtualLinks + line("!");
    return text;
}

// The route maps of the router, an entry a "route-map" line with the match
// and set clauses it holds. A clause line sets every entry of its map, so an
// entry lists what it holds and typing the entries in order gives each the
// same clauses again.
std::string routeMapSections(Lab& lab, const std::string& device)
{
    std::string text;
    const auto router = bgpRouterNumber(lab, device);
    if (!router) return text;
    for (const auto& entry : routeMapEntries(lab, *router)) {
        text += line("route-map " + entry.name + (entry.permit ? " permit " : " deny ") + entry.sequence);
        // The numbers are stored 0 when not given.
        for (const auto& [words, number] : {std::pair{" match ip address ", &entry.matchAccessList},
                                            std::pair{" match metric ", &entry.matchMetric}})
            if (static_cast<long long>(platform::text::leadingNumber(*number)) != 0) text += line(words + *number);
        for (const auto& [words, clause] :
             {std::pair{" match ip next-hop ", &entry.matchNextHop}, std::pair{" match interface ", &entry.matchInterface},
              std::pair{" set interface ", &entry.setInterface}, std::pair{" set ip next-hop ", &entry.setNextHop},
              std::pair{" set metric ", &entry.setMetric}, std::pair{" set weight ", &entry.setWeight},
              std::pair{" set local-preference ", &entry.setLocalPreference}})
            if (*clause) text += line(words + **clause);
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

// The port condition of an extended entry as typed; none without one.
std::string portWords(const std::optional<PortCondition>& port)
{
    return port ? " " + port->op + " " + std::to_string(port->port) : std::string();
}

// An extended entry after its list's words: the action, protocol, source and
// destination and the port.
std::string entryWords(const ExtendedAclEntry& entry)
{
    return std::string(entry.deny ? " deny " : " permit ") + entry.protocol + " "
           + matchWords(entry.source, entry.sourceWildcard) + " "
           + matchWords(entry.destination, entry.destinationWildcard) + portWords(entry.destinationPort);
}

// The numbered standard and extended access lists of the router, list by list.
std::string accessListLines(Lab& lab, long long routerNo)
{
    std::string text;
    auto standard = standardAclEntries(lab, routerNo);
    std::stable_sort(standard.begin(), standard.end(), [](const auto& a, const auto& b) { return a.list < b.list; });
    for (const auto& entry : standard)
        text += line("access-list " + std::to_string(entry.list) + (entry.deny ? " deny " : " permit ")
                     + matchWords(entry.address, entry.wildcard));
    auto extended = extendedAclEntries(lab, routerNo);
    std::stable_sort(extended.begin(), extended.end(), [](const auto& a, const auto& b) { return a.list < b.list; });
    for (const auto& entry : extended) text += line("access-list " + std::to_string(entry.list) + entryWords(entry));
    return text;
}

// The named access lists of the router. Their entries belong to the router,
// not to one list: they follow the last list, where typing them again
// stores them as they are.
std::string namedAccessListLines(Lab& lab, long long routerNo)
{
    std::string text;
    // A row without a name keeps the router's groups until it holds a list.
    std::vector<std::string> names;
    for (const auto& named : namedAcls(lab, routerNo))
        if (!named.name.empty() && std::none_of(names.begin(), names.end(), [&](const std::string& name) {
                return platform::text::iequals(name, named.name);
            }))
            names.push_back(named.name);
    if (names.empty()) return text;
    for (const auto& name : names) text += line("ip access-list extended " + name);
    for (const auto& entry : namedAclEntries(lab, routerNo)) text += line(entryWords(entry));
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
    for (const auto& pool : natPools(lab, routerNo)) {
        if (pool.first)
            text += line("ip nat pool " + pool.name + " " + *pool.first + " " + pool.last.value_or("") + " netmask "
                         + pool.mask.value_or(""));
        if (pool.accessList > 0)
            text += line("ip nat inside source list " + std::to_string(pool.accessList) + " pool " + pool.name
                         + (pool.overload ? " overload" : ""));
    }
    for (const auto& mapping : natMappings(lab)) {
        if (mapping.router != routerNo) continue;
        if (mapping.sourceList > 0) {
            // An inside rule holds its list's first address, or none when it could not find one.
            const std::string side = !mapping.insideLocal && mapping.outsideLocal ? "outside" : "inside";
            text += line("ip nat " + side + " source list " + std::to_string(mapping.sourceList) + " interface "
                         + mapping.sourceInterface.value_or("") + " overload");
            continue;
        }
        if (mapping.insideLocal)
            text += line("ip nat inside source static " + *mapping.insideLocal + " " + mapping.insideGlobal.value_or(""));
        // An outside mapping keeps its first typed address as its local one.
        if (mapping.outsideLocal)
            text += line("ip nat outside source static " + *mapping.outsideLocal + " " + mapping.outsideGlobal.value_or(""));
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
        // The first delimiter the text does not hold; a text that holds every
        // one of them could not have been typed between any of them.
        const std::string delimiters = "#^%$&@~*|";
        const std::size_t free = delimiters.find_first_not_of(banner);
        const char delimiter = free == std::string::npos ? '#' : delimiters[free];
        text += line(std::string("banner ") + kind + " " + delimiter + banner + delimiter);
    }
    return text;
}

// The DHCP service and the router's pool, kept on each of its linked
// interfaces' rows (the first row speaks for all).
std::string dhcpLines(Lab& lab, const std::string& device, long long routerNo)
{
    const auto rows = dhcpRowsOf(lab, routerNo);
    const auto linked = std::find_if(rows.begin(), rows.end(), [](const DhcpRow& row) { return row.farDevice.has_value(); });
    if (linked == rows.end()) return {};
    const DhcpRow& row = *linked;
    std::string text;
    if (row.type && platform::text::iequals(*row.type, "server")) text += line("service dhcp");
    if (!row.poolName) return text;
    text += line("ip dhcp pool " + *row.poolName);
    if (row.network && row.mask) text += line(" network " + *row.network + " " + *row.mask);
    if (row.defaultRouter) text += line(" default-router " + *row.defaultRouter);
    if (row.dnsServer) text += line(" dns-server " + *row.dnsServer);
    if (row.domainName) text += line(" domain-name " + *row.domainName);
    // The lease as typed: hours only when hours or minutes were given.
    const auto time = dhcpLeaseTimeOf(lab, device).value_or(DhcpLeaseTime{});
    const long long days = row.leaseDays, hours = time.hours, minutes = time.minutes;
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
    // Each interface is followed by its subinterfaces, in the order the
    // interface shows list them.
    const auto details = interfaceDetails(lab, device);
    const auto subinterfaces = subinterfaceSections(lab, device, details);
    for (std::size_t i = 0; i < details.size(); ++i) text += interfaceSection(lab, details[i], routerNo) + subinterfaces[i];
    text += subinterfaces.back();
    text += ripSection(lab, device) + eigrpSections(lab, device) + ospfSection(lab, device) + bgpSections(lab, device);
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
    const auto row = portSpanningTreeRow(lab, device, port);
    if (!row) return {};
    std::string text;
    if (row->cost != 19) text += kCr + " spanning-tree cost " + std::to_string(row->cost);
    if (row->priority != 128) text += kCr + " spanning-tree port-priority " + std::to_string(row->priority);
    return text;
}

// The switch's spanning-tree settings where they differ from those it starts
// with, VLAN by VLAN.
std::string spanningTreeLines(Lab& lab, const std::string& device)
{
    std::string text;
    std::set<long long> listedVlans;
    for (const auto& row : vlanSpanningTreeRows(lab, device)) {
        if (!listedVlans.insert(row.vlan).second) continue;   // the first row of a VLAN holds its settings
        const std::string vlan = kCr + "spanning-tree vlan " + std::to_string(row.vlan);
        const auto setting = [&](bool set, const std::string& words, long long value) {
            if (set) text += vlan + words + std::to_string(value);
        };
        if (row.enabled) text += vlan;
        setting(row.priority != 32768, " priority ", row.priority);
        if (row.root) text += vlan + " root";
        setting(row.diameter != 0, " root primary diameter ", row.diameter);
        setting(row.helloTime != 0, " hello-time ", row.helloTime);
        setting(row.forwardTime != 0, " forward-time ", row.forwardTime);
        setting(row.maxAge != 0, " max-age ", row.maxAge);
        setting(row.cost != 0, " cost ", row.cost);
        setting(row.portPriority != 128, " port-priority ", row.portPriority);
    }
    return text;
}

// The sticky secure addresses of a switch's port, kept under the port's
// number as typed ("0/3").
std::string stickyAddressLines(Lab& lab, const std::string& device, const std::string& port)
{
    std::string text;
    for (const auto& mac : stickyAddresses(lab, device, port.substr(port.find_first_of("0123456789"))))
        text += kCr + " switchport port-security mac-address sticky " + mac;
    return text;
}

// One port's section: what was configured on it, each line as it is typed in
// the port's configuration mode.
std::string portSection(Lab& lab, const std::string& device, const std::string& port)
{
    std::string text = "interface " + port;
    if (auto v = configured(lab, port + "_description", device)) text += kCr + " description " + *v;
    // A trunk brings the VLANs of the VTP domain: its mode comes before the
    // access VLAN, which may be one of them.
    if (auto v = configured(lab, port + "_trunk_admode", device, {"dynamic desirable", "down"}))
        if (*v == "trunk" || *v == "access") text += kCr + " switchport mode " + *v;
    if (auto v = configured(lab, port + "_vlan", device, {"1"})) text += kCr + " switchport access vlan " + *v;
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
    for (const auto& entry : macEntriesOf(lab, device))
        if (entry.device)
            text += kCr + "mac-address-table static " + entry.mac + " vlan " + std::to_string(entry.vlan)
                    + " interface fastethernet " + entry.port;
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
    // The switch's ports: those the variables table holds a VLAN for. The
    // trunks come first: the VLANs they bring may be the ones other ports
    // are given, so the listing types back in its order.
    std::vector<std::string> trunks, others;
    for (int n = 1;; ++n) {
        const std::string port = "FastEthernet0/" + std::to_string(n);
        if (!variableCell(lab, port + "_vlan", device).columnExists()) break;
        (variableIs(lab, port + "_trunk_admode", device, "trunk") ? trunks : others).push_back(port);
    }
    for (const auto* ports : {&trunks, &others})
        for (const std::string& port : *ports) text += kCr + portSection(lab, device, port);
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
    const auto templates = TemplateFile::of(lab);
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

} // namespace kestrun::show
