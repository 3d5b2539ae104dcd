#include "Ipv6Routes.h"

#include "Ipv6.h"
#include "Layer2Checks.h"
#include "text/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <unordered_set>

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

    const PathTables& t = interfaces.tables();
    for (const Ipv6InterfaceRow& stored : ipv6Interfaces(lab)) {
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

struct Ipv6Tables::Reached {
    struct Reach {
        long cost = 0, bandwidth = 0;
        const Ipv6Interface* exit = nullptr;  // the first hop's interface and neighbour
        const Ipv6Interface* neighbour = nullptr;
    };
    std::unordered_map<std::string, Reach> at;  // by lower-case router
    std::vector<std::string> order;              // as reached, the start first
};

Ipv6Tables::Reached Ipv6Tables::reachFrom(const std::string& start, RouteSource protocol, std::optional<long> area) const
{
    Reached r;
    r.at[start] = {};
    using Entry = std::pair<long, std::string>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    queue.push({0, start});
    std::unordered_set<std::string> done;
    while (!queue.empty()) {
        const auto [cost, at] = queue.top();
        queue.pop();
        if (r.at[at].cost != cost || !done.insert(at).second) continue;
        r.order.push_back(at);
        const Reached::Reach here = r.at[at];
        for (std::size_t k : byDevice_.at(at)) {
            const Ipv6Interface& exit = interfaces_[k];
            if (!exit.carries || !runs(protocol, exit) || (area && exit.ospfArea != *area)) continue;
            for (const Ipv6Interface* far : peersOf(exit)) {
                const std::string next = lower(far->device);
                if (!routing(next) || !agree(protocol, exit, *far)) continue;
                const long total = cost + costOf(protocol, exit.name);
                const long bandwidth =
                    here.exit ? std::min(here.bandwidth, linkOf(exit.name).bandwidth) : linkOf(exit.name).bandwidth;
                const auto known = r.at.find(next);
                if (known != r.at.end() && known->second.cost <= total) continue;
                r.at[next] = {total, bandwidth, here.exit ? here.exit : &exit, here.exit ? here.neighbour : far};
                queue.push({total, next});
            }
        }
    }
    return r;
}

std::vector<Ipv6Route> Ipv6Tables::ospfRoutes(const std::string& start) const
{
    // A way to a prefix inside OSPFv3: the interface announcing it, the cost
    // and the first hop (none: the router's own prefix).
    struct Path {
        const Ipv6Interface* announced;
        long cost;
        const Reached::Reach* first;
    };
    std::map<std::pair<long, std::string>, Reached> reachedIn;
    auto inArea = [&](long area, const std::string& router) -> const Reached& {
        const auto key = std::make_pair(area, router);
        if (const auto known = reachedIn.find(key); known != reachedIn.end()) return known->second;
        return reachedIn.emplace(key, reachFrom(router, RouteSource::Ospf, area)).first->second;
    };
    auto areasOf = [&](const std::string& router) {
        std::set<long> out;
        if (routing(router))
            for (std::size_t k : byDevice_.at(router))
                if (interfaces_[k].carries && interfaces_[k].ospf) out.insert(interfaces_[k].ospfArea);
        return out;
    };
    // A border router joins the backbone and another area.
    auto border = [&](const std::string& router) {
        const auto areas = areasOf(router);
        return areas.count(0) && areas.size() > 1;
    };
    // The prefixes of an area a router reaches inside it: its own, then those
    // of the routers it reaches there.
    auto insideArea = [&](const std::string& router, long area, bool own) {
        std::vector<Path> out;
        const Reached& r = inArea(area, router);
        for (const std::string& at : r.order) {
            if (at == router && !own) continue;
            const auto& reach = r.at.at(at);
            for (std::size_t k : byDevice_.at(at)) {
                const Ipv6Interface& a = interfaces_[k];
                if (a.carries && a.ospf && a.ospfArea == area)
                    out.push_back({&a, reach.cost + costOf(RouteSource::Ospf, a.name), at == router ? nullptr : &reach});
            }
        }
        return out;
    };
    // The prefixes of other areas a router learns from the border routers it
    // reaches: in the backbone from the backbone's only, else from those of
    // its own areas. A border router tells an area the prefixes inside its
    // other areas and, into an area other than the backbone, what it learns
    // from the backbone's border routers.
    std::map<std::string, std::vector<Path>> betweenKnown;
    std::function<const std::vector<Path>&(const std::string&)> betweenAreas = [&](const std::string& router) -> const std::vector<Path>& {
        if (const auto known = betweenKnown.find(router); known != betweenKnown.end()) return known->second;
        std::vector<Path> out;
        auto areas = areasOf(router);
        if (areas.count(0)) areas = {0};
        for (const long area : areas) {
            const Reached& r = inArea(area, router);
            for (const std::string& at : r.order) {
                if (at == router || !border(at)) continue;
                const auto& reach = r.at.at(at);
                std::vector<Path> told;
                for (const long other : areasOf(at))
                    if (other != area)
                        for (const Path& p : insideArea(at, other, true)) told.push_back(p);
                if (area != 0)
                    for (const Path& p : betweenAreas(at)) told.push_back(p);
                for (const Path& p : told) out.push_back({p.announced, reach.cost + p.cost, &reach});
            }
        }
        return betweenKnown.emplace(router, std::move(out)).first->second;
    };
    // One route per prefix: inside an area before between areas, then the lowest cost.
    std::map<std::string, Ipv6Route> best;
    auto add = [&](const Path& path, bool interArea) {
        if (!path.first) return;
        const Ipv6Interface& a = *path.announced;
        Ipv6Route route{RouteSource::Ospf, a.prefixBits(), a.length, a.lengthText, a.prefixText,
                        distanceOf(RouteSource::Ospf, false), path.cost, path.first->neighbour->address, path.first->exit->name, {}};
        route.interArea = interArea;
        const auto known = best.find(route.bits);
        if (known == best.end()) {
            best.emplace(route.bits, std::move(route));
        } else if (std::pair(interArea, path.cost) < std::pair(known->second.interArea, known->second.metric)) {
            known->second = std::move(route);
        }
    };
    for (const long area : areasOf(start))
        for (const Path& path : insideArea(start, area, false)) add(path, false);
    for (const Path& path : betweenAreas(start)) add(path, true);
    std::vector<Ipv6Route> out;
    for (auto& [bits, route] : best) out.push_back(std::move(route));
    return out;
}

void Ipv6Tables::computeTables()
{
    std::unordered_map<std::string, std::map<std::string, Ipv6Route>> tables;
    for (const auto& [router, rows] : byDevice_) {
        if (!routing(router)) continue;
        auto& table = tables[router];
        for (std::size_t k : rows) {
            const Ipv6Interface& i = interfaces_[k];
            if (i.carries)
                keepBest(table, {RouteSource::Connected, i.prefixBits(), i.length, i.lengthText, i.prefixText, 0, 0, {},
                                 i.name, i.address});
        }
    }
    for (const RouteSource protocol : kProtocols) {
        // Each routing router's cheapest way to every other over agreeing links.
        for (const auto& [start, startRows] : byDevice_) {
            if (!routing(start)) continue;
            auto& table = tables[start];
            if (protocol == RouteSource::Ospf) {
                for (auto& route : ospfRoutes(start)) keepBest(table, std::move(route));
                continue;
            }
            const Reached reached = reachFrom(start, protocol, std::nullopt);
            for (const auto& [router, reach] : reached.at) {
                if (router == start) continue;
                for (std::size_t k : byDevice_.at(router)) {
                    const Ipv6Interface& announced = interfaces_[k];
                    if (!announced.carries || !runs(protocol, announced)) continue;
                    long metric = reach.cost;
                    if (protocol == RouteSource::Rip && metric > 15) continue;
                    if (protocol == RouteSource::Eigrp)
                        metric = eigrpMetric(std::min(reach.bandwidth, linkOf(announced.name).bandwidth),
                                             metric + costOf(protocol, announced.name));
                    keepBest(table, {protocol, announced.prefixBits(), announced.length, announced.lengthText, announced.prefixText,
                                     distanceOf(protocol, false), metric, reach.neighbour->address, reach.exit->name, {}});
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
