#include "Ipv6Routes.h"

#include "Ipv4.h"
#include "Ipv6.h"
#include "Layer2Checks.h"
#include "OspfAreas.h"
#include "text/Text.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

using platform::db::quoteIdentifier;
using platform::text::iequals;
using platform::text::lower;

namespace {

std::string interfaceKey(long long router, const std::string& name) { return std::to_string(router) + '\n' + lower(name); }

// The first groups of an address, joined by ":".
std::string groupsOf(const std::string& address, long count)
{
    const auto groups = platform::text::split(address, ':');
    std::string prefix;
    for (long i = 0; i < count && i < static_cast<long>(groups.size()); ++i) prefix += (i ? ":" : "") + groups[i];
    return prefix;
}

const RouteSource kProtocols[] = {RouteSource::Rip, RouteSource::Eigrp, RouteSource::Ospf};

bool runs(RouteSource protocol, const Ipv6Interface& i)
{
    switch (protocol) {
    case RouteSource::Rip: return !i.ripName.empty();
    case RouteSource::Eigrp: return i.eigrp;
    case RouteSource::Ospf: return i.ospf;
    default: return false;
    }
}

// Two ends exchange a protocol's routes when both run it in one process name,
// autonomous system or area.
bool agree(RouteSource protocol, const Ipv6Interface& a, const Ipv6Interface& b)
{
    if (!runs(protocol, a) || !runs(protocol, b)) return false;
    switch (protocol) {
    case RouteSource::Rip: return iequals(a.ripName, b.ripName);
    case RouteSource::Eigrp: return a.eigrpAs == b.eigrpAs;
    case RouteSource::Ospf: return a.ospfArea == b.ospfArea;
    default: return false;
    }
}

void keepBest(std::map<std::string, Ipv6Route>& table, Ipv6Route route)
{
    const auto known = table.find(route.bits);
    if (known == table.end()) {
        const std::string key = route.bits;
        table.emplace(key, std::move(route));
        return;
    }
    if (route.distance < known->second.distance
        || (route.distance == known->second.distance && route.metric < known->second.metric))
        known->second = std::move(route);
}

} // namespace

std::shared_ptr<const DerivedIpv6> derivedIpv6(const Lab& lab)
{
    return lab.derived.get<DerivedIpv6>(lab, [](const Lab& l) { return std::make_shared<const DerivedIpv6>(l); });
}

std::string Ipv6Interface::prefixBits() const { return ipv6::hexToBinary(address).substr(0, static_cast<std::size_t>(length)); }

Ipv6Tables::Ipv6Tables(const Lab& lab, const LabInterfaces& interfaces) : lab_(interfaces)
{
    std::unordered_map<std::string, std::string> ripNames;
    for (auto& row : ipv6RipRows(lab)) ripNames.emplace(interfaceKey(row.router, row.interface), std::move(row.process));
    std::unordered_map<std::string, long> areas;
    for (const auto& row : ipv6OspfRows(lab)) areas.emplace(interfaceKey(row.router, row.interface), row.area);
    // EIGRP runs on an interface once its process has a router id and is not shut down.
    std::unordered_map<std::string, long> eigrpAs;
    for (const auto& row : ipv6EigrpRows(lab))
        if (row.routerId && row.up) eigrpAs.emplace(interfaceKey(row.router, row.interface), row.as);

    // The OSPFv3 router IDs and virtual links, by the router's number.
    std::unordered_map<long long, std::string> typedIds;
    for (const auto& row : ipv6OspfRows(lab))
        if (row.routerId && !typedIds.count(row.router)) typedIds.emplace(row.router, *row.routerId);
    std::unordered_map<long long, std::string> routerNames;

    const PathTables& t = interfaces.tables();
    for (const Ipv6InterfaceRow& stored : ipv6Interfaces(lab)) {
        routerNames.emplace(stored.devNo, lower(stored.device));
        const std::string& device = stored.device;
        if (!routing_.count(lower(device)))
            routing_[lower(device)] = t.variables().value("unicast_routing", device).value_or("") == "enable";
        if (!stored.address || ipv6::hexToBinary(*stored.address).size() != 128) continue;
        Ipv6Interface i;
        i.device = device;
        i.name = stored.name;
        i.address = *stored.address;
        const double length = platform::text::leadingNumber(stored.prefixLength.value_or(""));
        i.length = static_cast<int>(std::clamp(length, 0.0, 128.0));
        i.lengthText = stored.prefixLength.value_or("");
        // An EUI-64 address shows the prefix as typed; one given in full its
        // groups, the length divided by 16 rounded to the nearest (a half to
        // the even).
        i.prefixText = stored.interfaceId ? stored.enteredAddress.value_or("")
                                       : groupsOf(i.address, static_cast<long>(std::nearbyint(length / 16.0)));
        i.farEnd = stored.farEnd;
        const std::string key = interfaceKey(stored.devNo, i.name);
        if (const auto it = ripNames.find(key); it != ripNames.end()) i.ripName = it->second;
        if (const auto it = areas.find(key); it != areas.end()) {
            i.ospf = true;
            i.ospfArea = it->second;
        }
        if (const auto it = eigrpAs.find(key); it != eigrpAs.end()) {
            i.eigrp = true;
            i.eigrpAs = it->second;
        }
        const InterfaceRow* row = interfaces.named(device, i.name);
        i.carries = row && interfaces.state(*row).protocol;
        byDevice_[lower(device)].push_back(interfaces_.size());
        byAddress_.emplace(ipv6::normalAddress(i.address), interfaces_.size());
        interfaces_.push_back(std::move(i));
    }
    for (const auto& [router, id] : typedIds)
        if (const auto name = routerNames.find(router); name != routerNames.end()) typedRouterIds_.emplace(name->second, id);
    for (auto& link : ipv6VirtualLinkRows(lab))
        if (const auto name = routerNames.find(link.router); name != routerNames.end())
            virtualLinkEnds_.push_back({name->second, link.area, std::move(link.routerId)});
    computeTables();
}

bool Ipv6Tables::routing(const std::string& router) const
{
    const auto it = routing_.find(lower(router));
    return it != routing_.end() && it->second;
}

std::vector<const Ipv6Interface*> Ipv6Tables::interfacesOf(const std::string& router) const
{
    std::vector<const Ipv6Interface*> out;
    if (const auto it = byDevice_.find(lower(router)); it != byDevice_.end())
        for (std::size_t k : it->second) out.push_back(&interfaces_[k]);
    return out;
}

const Ipv6Interface* Ipv6Tables::holding(const std::string& address) const
{
    const auto it = byAddress_.find(ipv6::normalAddress(address));
    return it == byAddress_.end() ? nullptr : &interfaces_[it->second];
}

std::vector<const Ipv6Interface*> Ipv6Tables::peersOf(const Ipv6Interface& own) const
{
    std::vector<const Ipv6Interface*> out;
    if (!own.carries) return out;
    const std::string bits = own.prefixBits();
    auto add = [&](const std::string& device, const std::string& name) {
        for (const Ipv6Interface* far : interfacesOf(device))
            if (iequals(far->name, name) && far->carries && !iequals(far->device, own.device) && far->length == own.length
                && far->prefixBits() == bits)
                out.push_back(far);
    };
    // The link as the lab cables it: a switched LAN's routers, or the far end.
    const InterfaceRow* row = lab_.named(own.device, own.name);
    if (row && row->farEnd && lab_.tables().deviceKind(row->farEnd->device) == DeviceKind::Switch) {
        for (const auto& peer : lanRouters(lab_.tables(), *row)) add(peer.device, peer.name);
    } else if (row && row->farEnd) {
        add(row->farEnd->device, row->farEnd->interface);
    } else if (own.farEnd) {
        add(own.farEnd->device, own.farEnd->interface);
    }
    return out;
}

std::optional<std::uint32_t> Ipv6Tables::ospfRouterId(const std::string& router) const
{
    if (const auto typed = typedRouterIds_.find(router); typed != typedRouterIds_.end()) return ipv4::valueOf(typed->second);
    std::optional<std::uint32_t> highest;
    for (const InterfaceRow* row : lab_.of(router))
        if (const auto v = row->ip ? ipv4::valueOf(*row->ip) : std::nullopt; v && (!highest || *v > *highest)) highest = v;
    return highest;
}

// The links between the routers that route IPv6, by router number (the
// routers in name order): each interface's neighbours, in interface order.
struct Ipv6Tables::Graph {
    struct Adjacency {
        std::size_t router;
        const Ipv6Interface* exit;
        const Ipv6Interface* neighbour;
    };
    using Hop = const Adjacency*;

    std::vector<std::string> routers;  // lower case
    std::unordered_map<std::string, std::size_t> index;
    std::vector<std::vector<Adjacency>> links;

    // The cheapest ways from a router over the links agreeing in a protocol.
    Ways<Hop> reachFrom(std::size_t start, RouteSource protocol) const
    {
        return cheapestWays<Hop>(routers.size(), start, [&](std::size_t at, const auto& visit) {
            for (const Adjacency& link : links[at])
                if (agree(protocol, *link.exit, *link.neighbour))
                    visit(link.router, costOf(protocol, link.exit->name), linkOf(link.exit->name).bandwidth, &link);
        });
    }
};

void Ipv6Tables::addOspfRoutes(const Graph& graph,
                               std::unordered_map<std::string, std::map<std::string, Ipv6Route>>& tables) const
{
    using Areas = OspfAreas<long, const Ipv6Interface*, Graph::Hop>;
    const std::size_t count = graph.routers.size();
    std::vector<std::vector<Areas::Link>> links(count);
    std::vector<std::vector<Areas::Announcement>> announced(count);
    std::vector<bool> backbone(count, false);
    for (std::size_t n = 0; n < count; ++n) {
        for (const auto& link : graph.links[n])
            if (agree(RouteSource::Ospf, *link.exit, *link.neighbour))
                links[n].push_back({link.router, link.exit->ospfArea, costOf(RouteSource::Ospf, link.exit->name),
                                    linkOf(link.exit->name).bandwidth, &link});
        for (std::size_t k : byDevice_.at(graph.routers[n])) {
            const Ipv6Interface& a = interfaces_[k];
            if (!a.carries || !a.ospf) continue;
            announced[n].push_back({&a, a.ospfArea, costOf(RouteSource::Ospf, a.name)});
            backbone[n] = backbone[n] || a.ospfArea == 0;
        }
    }
    // A virtual link joins two routers that each name the other's router ID
    // through the same transit area, one of them in the backbone.
    std::vector<std::optional<std::uint32_t>> ids(count);
    for (std::size_t n = 0; n < count; ++n) ids[n] = ospfRouterId(graph.routers[n]);
    auto named = [&](const std::string& id) -> std::optional<std::size_t> {
        const auto value = ipv4::valueOf(id);
        for (std::size_t n = 0; value && n < count; ++n)
            if (ids[n] == value) return n;
        return std::nullopt;
    };
    std::vector<Areas::VirtualLink> virtualLinks;
    for (const VirtualLinkEnd& end : virtualLinkEnds_) {
        const auto own = graph.index.find(end.router);
        const auto far = named(end.routerId);
        if (own == graph.index.end() || !far || !ids[own->second]) continue;
        const bool typedBack = std::any_of(virtualLinkEnds_.begin(), virtualLinkEnds_.end(), [&](const VirtualLinkEnd& back) {
            return back.router == graph.routers[*far] && back.area == end.area && ipv4::valueOf(back.routerId) == ids[own->second];
        });
        if (typedBack && (backbone[own->second] || backbone[*far])) virtualLinks.push_back({own->second, end.area, *far});
    }
    Areas areas(0, std::move(links), std::move(announced), std::move(virtualLinks));
    for (std::size_t start = 0; start < count; ++start) {
        // One route per prefix: inside an area before between areas, then the lowest cost.
        std::map<std::string, Ipv6Route> best;
        for (const auto& path : areas.learned(start)) {
            const Ipv6Interface& a = *path.net;
            Ipv6Route route{RouteSource::Ospf, a.prefixBits(), a.length, a.lengthText, a.prefixText,
                            distanceOf(RouteSource::Ospf, false), path.cost, path.first->neighbour->address,
                            path.first->exit->name, {}};
            route.interArea = path.interArea;
            const auto known = best.find(route.bits);
            if (known == best.end()) {
                best.emplace(route.bits, std::move(route));
            } else if (std::pair(path.interArea, path.cost) < std::pair(known->second.interArea, known->second.metric)) {
                known->second = std::move(route);
            }
        }
        auto& table = tables[graph.routers[start]];
        for (auto& [bits, route] : best) keepBest(table, std::move(route));
    }
}

void Ipv6Tables::computeTables()
{
    Graph graph;
    for (const auto& [router, rows] : byDevice_)
        if (routing(router)) graph.routers.push_back(router);
    std::sort(graph.routers.begin(), graph.routers.end());
    for (const auto& router : graph.routers) graph.index.emplace(router, graph.index.size());
    graph.links.resize(graph.routers.size());
    for (std::size_t n = 0; n < graph.routers.size(); ++n)
        for (std::size_t k : byDevice_.at(graph.routers[n])) {
            const Ipv6Interface& exit = interfaces_[k];
            for (const Ipv6Interface* far : peersOf(exit))
                if (const auto next = graph.index.find(lower(far->device)); next != graph.index.end())
                    graph.links[n].push_back({next->second, &exit, far});
        }

    std::unordered_map<std::string, std::map<std::string, Ipv6Route>> tables;
    for (const auto& router : graph.routers) {
        auto& table = tables[router];
        for (std::size_t k : byDevice_.at(router)) {
            const Ipv6Interface& i = interfaces_[k];
            if (i.carries)
                keepBest(table, {RouteSource::Connected, i.prefixBits(), i.length, i.lengthText, i.prefixText, 0, 0, {},
                                 i.name, i.address});
        }
    }
    for (const RouteSource protocol : kProtocols) {
        if (protocol == RouteSource::Ospf) {
            addOspfRoutes(graph, tables);
            continue;
        }
        // Each routing router's cheapest way to every other over agreeing links.
        for (std::size_t start = 0; start < graph.routers.size(); ++start) {
            auto& table = tables[graph.routers[start]];
            const auto reached = graph.reachFrom(start, protocol);
            for (const std::size_t at : reached.order) {
                if (at == start) continue;
                const auto& reach = reached.at[at];
                for (std::size_t k : byDevice_.at(graph.routers[at])) {
                    const Ipv6Interface& announced = interfaces_[k];
                    if (!announced.carries || !runs(protocol, announced)) continue;
                    long metric = reach.cost;
                    if (protocol == RouteSource::Rip && metric > 15) continue;
                    if (protocol == RouteSource::Eigrp)
                        metric = eigrpMetric(std::min(reach.bandwidth, linkOf(announced.name).bandwidth),
                                             metric + costOf(protocol, announced.name));
                    keepBest(table, {protocol, announced.prefixBits(), announced.length, announced.lengthText, announced.prefixText,
                                     distanceOf(protocol, false), metric, reach.first->neighbour->address,
                                     reach.first->exit->name, {}});
                }
            }
        }
    }
    for (auto& [router, table] : tables) {
        auto& routes = routes_[router];
        // Connected prefixes in the order of the interfaces, then the learned ones.
        for (std::size_t k : byDevice_.at(router))
            for (const auto& [bits, route] : table)
                if (route.source == RouteSource::Connected && route.localAddress == interfaces_[k].address)
                    routes.push_back(route);
        for (const auto& [bits, route] : table)
            if (route.source != RouteSource::Connected) routes.push_back(route);
    }
}

const std::vector<Ipv6Route>& Ipv6Tables::routesOf(const std::string& router) const
{
    static const std::vector<Ipv6Route> none;
    const auto it = routes_.find(lower(router));
    return it == routes_.end() ? none : it->second;
}

const Ipv6Route* Ipv6Tables::lookup(const std::string& router, const std::string& address) const
{
    const std::string bits = ipv6::hexToBinary(address);
    if (bits.size() != 128) return nullptr;
    const Ipv6Route* best = nullptr;
    for (const auto& route : routesOf(router))
        if (bits.compare(0, route.bits.size(), route.bits) == 0 && (!best || route.length > best->length)) best = &route;
    return best;
}

} // namespace kestrun
