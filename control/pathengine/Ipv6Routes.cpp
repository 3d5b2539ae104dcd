/*
 * Builds the IPv6 routing tables of one lab snapshot and answers queries on them. The constructor
 * joins the stored interface rows with their RIPng, OSPFv3 and EIGRP settings, and computeTables
 * then links neighbouring routers into a graph and fills one table per router. The order matters:
 * connected prefixes go in first, OSPFv3 next, and RIPng and EIGRP last, because these read what
 * the table already holds. Routes and graph links refer to entries of interfaces_ by pointer or
 * index, so that vector must not change once the constructor has filled it. Afterwards lookup,
 * routesOf, holding and peersOf only read.
 */
#include "Ipv6Routes.h"

#include "Ipv4.h"
#include "Ipv6.h"
#include "Layer2Checks.h"
#include "OspfAreas.h"
#include "text/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kestrun {

using platform::db::quoteIdentifier;
using platform::text::iequals;
using platform::text::lower;

namespace {

// The line break keeps number and name apart: without it router 1 with "2/0" and router 12 with
// "/0" would share the key "12/0".
std::string interfaceKey(long long router, const std::string& name) { return std::to_string(router) + '\n' + lower(name); }

// The first groups of an address, joined by ":".
std::string groupsOf(const std::string& address, long count)
{
    // A 64-bit prefix asks for 4 groups; 40 bits give 2.5, rounded to 2, and 56 bits give 3.5,
    // rounded to 4. A count beyond the groups present stops at the last one, and 0 gives an empty
    // text.
    const auto groups = platform::text::split(address, ':');
    std::string prefix;
    for (long i = 0; i < count && i < static_cast<long>(groups.size()); ++i) prefix += (i ? ":" : "") + groups[i];
    return prefix;
}

// The default branch makes a connected source run nowhere, so agree can never match on it.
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
    // Both ends must run the protocol before their numbers are compared: an interface without
    // OSPFv3 has area 0 by default and would otherwise seem to agree with a backbone interface.
    if (!runs(protocol, a) || !runs(protocol, b)) return false;
    switch (protocol) {
    case RouteSource::Rip: return iequals(a.ripName, b.ripName);
    case RouteSource::Eigrp: return a.eigrpAs == b.eigrpAs;
    case RouteSource::Ospf: return a.ospfArea == b.ospfArea;
    default: return false;
    }
}

// Keeps one route per prefix. Distance decides before metric, so distance 90 with metric 5000
// replaces distance 110 with metric 2. On a full tie the route entered first stays, which makes
// the order of calls count.
void keepBest(std::map<std::string, Ipv6Route>& table, Ipv6Route route)
{
    const auto known = table.find(route.bits);
    if (known == table.end()) {
        // Copied before the route is moved from, so the map key cannot end up empty.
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

// Relies on the address giving 128 digits, which the constructor checks before it stores an
// interface. Length 0 gives an empty text, a prefix that matches every address.
std::string Ipv6Interface::prefixBits() const { return ipv6::hexToBinary(address).substr(0, static_cast<std::size_t>(length)); }

Ipv6Tables::Ipv6Tables(const Lab& lab, const LabInterfaces& interfaces) : lab_(interfaces)
{
    // These maps must be complete before the interface loop below looks its keys up. As emplace
    // ignores a key already present, the first row for an interface wins.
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
        // Noted before the address check below, so a router whose interfaces have no usable
        // address can still be matched with its router ID and virtual links.
        routerNames.emplace(stored.devNo, lower(stored.device));
        const std::string& device = stored.device;
        if (!routing_.count(lower(device)))
            routing_[lower(device)] = t.variables().value("unicast_routing", device).value_or("") == "enable";
        // An address that does not expand to 128 binary digits is left out entirely, so every
        // stored interface can be cut to its prefix and compared bit by bit.
        if (!stored.address || ipv6::hexToBinary(*stored.address).size() != 128) continue;
        Ipv6Interface i;
        i.device = device;
        i.name = stored.name;
        i.address = *stored.address;
        const double length = platform::text::leadingNumber(stored.prefixLength.value_or(""));
        // The clamp keeps prefixBits in range: 200 becomes 128, and a negative length becomes 0
        // instead of turning into a huge unsigned count.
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
        // The line protocol comes from the IPv4 side's interface state. An interface that is not
        // found there by name does not carry IPv6.
        const InterfaceRow* row = interfaces.named(device, i.name);
        i.carries = row && interfaces.state(*row).protocol;
        // Positions are stored rather than pointers because interfaces_ is still growing here and
        // may move its elements. Both are taken before push_back, when size() is the place the new
        // entry will get.
        byDevice_[lower(device)].push_back(interfaces_.size());
        // With a duplicate address the first interface read keeps the entry, and holding returns
        // that one.
        byAddress_.emplace(ipv6::normalAddress(i.address), interfaces_.size());
        interfaces_.push_back(std::move(i));
    }
    // The rows know routers by number, the tables by lower-case name. Entries whose number matches
    // no IPv6 interface row are dropped here.
    for (const auto& [router, id] : typedIds)
        if (const auto name = routerNames.find(router); name != routerNames.end()) typedRouterIds_.emplace(name->second, id);
    for (auto& link : ipv6VirtualLinkRows(lab))
        if (const auto name = routerNames.find(link.router); name != routerNames.end())
            virtualLinkEnds_.push_back({name->second, link.area, std::move(link.routerId)});
    // Has to come last: it takes pointers into interfaces_ and reads the router IDs and virtual
    // links gathered above.
    computeTables();
}

bool Ipv6Tables::routing(const std::string& router) const
{
    // A router without any IPv6 interface row is unknown here and counts as not routing.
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
    // An interface that is down has no neighbours, whatever state the far end is in.
    if (!own.carries) return out;
    const std::string bits = own.prefixBits();
    // The far interface must carry IPv6, belong to another router and have the same length and the
    // same prefix bits. A /64 facing a /48 is no neighbour, even when the first 48 bits are equal.
    auto add = [&](const std::string& device, const std::string& name) {
        for (const Ipv6Interface* far : interfacesOf(device))
            if (iequals(far->name, name) && far->carries && !iequals(far->device, own.device) && far->length == own.length
                && far->prefixBits() == bits)
                out.push_back(far);
    };
    // The link as the lab cables it: a switched LAN's routers, or the far end.
    const InterfaceRow* row = lab_.named(own.device, own.name);
    // The cabling known to the IPv4 side decides first. The far end recorded in the IPv6 row is
    // consulted only when that side has no far end for this interface.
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
    // The name must already be lower case, as the names in the graph are. A typed ID is final: if
    // it does not parse, the result is empty and the interface addresses are not tried.
    if (const auto typed = typedRouterIds_.find(router); typed != typedRouterIds_.end()) return ipv4::valueOf(typed->second);
    // Each interface with a readable IPv4 address counts, whether it is up or down, since no state
    // is asked for.
    std::optional<std::uint32_t> highest;
    for (const InterfaceRow* row : lab_.of(router))
        if (const auto v = row->ip ? ipv4::valueOf(*row->ip) : std::nullopt; v && (!highest || *v > *highest)) highest = v;
    return highest;
}

// The links between the routers that route IPv6, by router number (the
// routers in name order): each interface's neighbours, in interface order.
struct Ipv6Tables::Graph {
    // One direction of a link: exit belongs to the router the entry is listed under, neighbour to
    // the router it leads to. Routes take their outgoing interface from the first and their
    // next-hop address from the second.
    struct Adjacency {
        std::size_t router;
        const Ipv6Interface* exit;
        const Ipv6Interface* neighbour;
    };
    using Hop = const Adjacency*;

    std::vector<std::string> routers;  // lower case
    // The inverse of routers: it gives the position of a name in that list, which is also its
    // position in links.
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
    // Routers are handled by their position in the graph from here on, so links, announced,
    // backbone and ids all share the same index.
    const std::size_t count = graph.routers.size();
    std::vector<std::vector<Areas::Link>> links(count);
    std::vector<std::vector<Areas::Announcement>> announced(count);
    std::vector<bool> backbone(count, false);
    for (std::size_t n = 0; n < count; ++n) {
        // Each direction is priced by the interface the packet leaves through, so the two ways
        // over one link may cost differently.
        for (const auto& link : graph.links[n])
            if (agree(RouteSource::Ospf, *link.exit, *link.neighbour))
                links[n].push_back({link.router, link.exit->ospfArea, costOf(RouteSource::Ospf, link.exit->name),
                                    linkOf(link.exit->name).bandwidth, &link});
        for (std::size_t k : byDevice_.at(graph.routers[n])) {
            const Ipv6Interface& a = interfaces_[k];
            if (!a.carries || !a.ospf) continue;
            // An interface is announced even when no neighbour agrees with it, so a network with a
            // single router on it is still learned by others.
            announced[n].push_back({&a, a.ospfArea, costOf(RouteSource::Ospf, a.name)});
            backbone[n] = backbone[n] || a.ospfArea == 0;
        }
    }
    // A virtual link joins two routers that each name the other's router ID
    // through the same transit area, one of them in the backbone.
    std::vector<std::optional<std::uint32_t>> ids(count);
    for (std::size_t n = 0; n < count; ++n) ids[n] = ospfRouterId(graph.routers[n]);
    // Finds the router by the value of its ID, not its spelling. An ID that does not parse skips
    // the loop and matches nobody; if two routers share an ID, the first by name is taken.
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
        // The router's own ID must exist before the test below: an unreadable ID typed at the far
        // end would otherwise equal a missing one, both being empty.
        if (own == graph.index.end() || !far || !ids[own->second]) continue;
        const bool typedBack = std::any_of(virtualLinkEnds_.begin(), virtualLinkEnds_.end(), [&](const VirtualLinkEnd& back) {
            return back.router == graph.routers[*far] && back.area == end.area && ipv4::valueOf(back.routerId) == ids[own->second];
        });
        // The other end of the link passes through this loop as well and adds its own entry, so a
        // link is normally listed once from each side.
        if (typedBack && (backbone[own->second] || backbone[*far])) virtualLinks.push_back({own->second, end.area, *far});
    }
    Areas areas(0, std::move(links), std::move(announced), std::move(virtualLinks));
    for (std::size_t start = 0; start < count; ++start) {
        // One route per prefix: inside an area before between areas, then the lowest cost.
        std::map<std::string, Ipv6Route> best;
        for (const auto& path : areas.learned(start)) {
            // The prefix and its texts come from the interface that announces it, while the next
            // hop and outgoing interface come from the first link of the path.
            const Ipv6Interface& a = *path.net;
            Ipv6Route route{RouteSource::Ospf, a.prefixBits(), a.length, a.lengthText, a.prefixText,
                            distanceOf(RouteSource::Ospf, false), path.cost, path.first->neighbour->address,
                            path.first->exit->name, {}};
            route.interArea = path.interArea;
            const auto known = best.find(route.bits);
            // As false sorts before true, a route inside the area with cost 100 beats one between
            // areas with cost 10. On a tie the path met first stays.
            if (known == best.end()) {
                best.emplace(route.bits, std::move(route));
            } else if (std::pair(path.interArea, path.cost) < std::pair(known->second.interArea, known->second.metric)) {
                known->second = std::move(route);
            }
        }
        // The table already holds the connected prefixes at distance 0, so a prefix the router is
        // itself attached to keeps its connected route.
        auto& table = tables[graph.routers[start]];
        for (auto& [bits, route] : best) keepBest(table, std::move(route));
    }
}

// RIPng and EIGRP for IPv6 pass on the prefixes of their own interfaces and
// the routes of their own process the router has installed: a prefix the
// router reaches by a connected route outside the process, by OSPFv3 or by
// another protocol or process of a lower distance goes no further. As each
// router's table depends on its neighbours', the routes of each prefix are
// settled round by round as the IPv4 tables' are (settleRounds); a router
// does not tell a route back to the neighbour it learned it from.
void Ipv6Tables::addDistanceVectorRoutes(const Graph& graph,
                                         std::unordered_map<std::string, std::map<std::string, Ipv6Route>>& tables) const
{
    // A process: RIPng by its name, EIGRP by its autonomous system.
    struct Process {
        RouteSource protocol;
        std::string name;
        bool operator==(const Process&) const = default;
    };
    // The RIPng name is put in lower case so that "Lab" and "LAB" are one process, just as agree
    // compares them without regard to case.
    auto processOf = [](RouteSource protocol, const Ipv6Interface& i) {
        return Process{protocol, protocol == RouteSource::Rip ? lower(i.ripName) : std::to_string(i.eigrpAs)};
    };
    // Only interfaces that carry IPv6 and run a protocol contribute. The place of a process in
    // this list is the number Held::process refers to, so the list must not be reordered later.
    std::vector<Process> processes;
    std::set<std::string> prefixes;
    for (const auto& router : graph.routers)
        for (std::size_t k : byDevice_.at(router))
            for (const RouteSource protocol : {RouteSource::Rip, RouteSource::Eigrp}) {
                const Ipv6Interface& i = interfaces_[k];
                if (!i.carries || !runs(protocol, i)) continue;
                prefixes.insert(i.prefixBits());
                if (std::find(processes.begin(), processes.end(), processOf(protocol, i)) == processes.end())
                    processes.push_back(processOf(protocol, i));
            }
    if (processes.empty()) return;

    // A router's route to one prefix while the routes settle.
    struct Held {
        int distance = -1;  // -1: no route
        long metric = 0;
        int process = -1;   // learned: its place in `processes`
        long bandwidth = 0, delays = 0;         // EIGRP: the least bandwidth and the summed delays
        const Graph::Adjacency* hop = nullptr;  // learned: the adjacency towards the neighbour
        const Ipv6Interface* origin = nullptr;  // learned: the interface the prefix was announced from
        bool operator==(const Held&) const = default;
    };
    // The missing route is tested first because its distance of -1 would otherwise look like the
    // lowest. A full tie returns false, so the route already held stays.
    auto better = [](const Held& a, const Held& b) {
        return b.distance < 0
               || (a.distance >= 0 && (a.distance < b.distance || (a.distance == b.distance && a.metric < b.metric)));
    };
    const std::size_t count = graph.routers.size();
    // Each prefix is settled on its own, as a router's route to one prefix has no influence on its
    // route to another.
    for (const std::string& bits : prefixes) {
        // What each router holds whatever its neighbours tell it (connected,
        // OSPFv3), and its interface announcing the prefix in each process.
        std::vector<Held> fixed(count);
        std::vector<std::vector<const Ipv6Interface*>> announcing(count, std::vector<const Ipv6Interface*>(processes.size()));
        for (std::size_t n = 0; n < count; ++n) {
            const auto& table = tables[graph.routers[n]];
            // The process stays -1, which marks the route as not learned here. Neighbours are
            // therefore not told it unless one of the router's own interfaces announces the prefix
            // in their process.
            if (const auto known = table.find(bits); known != table.end())
                fixed[n] = {known->second.distance, known->second.metric};
            for (std::size_t k : byDevice_.at(graph.routers[n])) {
                const Ipv6Interface& i = interfaces_[k];
                if (!i.carries || i.prefixBits() != bits) continue;
                // If several interfaces of the router announce the prefix in one process, the
                // first in table order speaks for it.
                for (std::size_t x = 0; x < processes.size(); ++x)
                    if (!announcing[n][x] && runs(processes[x].protocol, i) && processOf(processes[x].protocol, i) == processes[x])
                        announcing[n][x] = &i;
            }
        }
        // First the neighbours of the routers announcing the prefix are
        // worked out, then those of the routers whose route changed.
        std::vector<std::size_t> changed;
        for (std::size_t n = 0; n < count; ++n)
            if (std::any_of(announcing[n].begin(), announcing[n].end(), [](const Ipv6Interface* i) { return i; }))
                changed.push_back(n);
        const auto fixedOf = [&](std::size_t n) -> const Held& { return fixed[n]; };
        // Marks the neighbours over all links, whatever protocol runs there; the step itself sorts
        // out which of them agree.
        const auto affected = [&](std::size_t c, const auto& mark) {
            for (const Graph::Adjacency& adjacency : graph.links[c]) mark(adjacency.router);
        };
        // Works the route out afresh from the fixed one and what the neighbours hold now, without
        // looking at its own earlier result. A route whose source has gone therefore disappears
        // instead of lingering.
        const auto step = [&](std::size_t n, const auto& state) {
            Held best = fixed[n];
            for (std::size_t x = 0; x < processes.size(); ++x) {
                const RouteSource protocol = processes[x].protocol;
                // The best the process's neighbours tell.
                Held learned;
                for (const Graph::Adjacency& adjacency : graph.links[n]) {
                    if (!agree(protocol, *adjacency.exit, *adjacency.neighbour)
                        || !(processOf(protocol, *adjacency.exit) == processes[x]))
                        continue;
                    const std::size_t m = adjacency.router;
                    Held told;
                    if (const Ipv6Interface* own = announcing[m][x]) {
                        // An announced prefix starts at metric 0 with the interface's own
                        // bandwidth and delay; each router that learns it adds the cost of the
                        // interface it would send through.
                        told = {0, 0, static_cast<int>(x), linkOf(own->name).bandwidth, costOf(protocol, own->name)};
                        told.origin = own;
                    } else if (const Held& held = state(m); held.process == static_cast<int>(x) && held.hop->router != n) {
                        // The match on the process also guarantees that hop is set, because
                        // learned routes alone have a process number and they are given their
                        // adjacency along with it.
                        told = held;
                    } else {
                        continue;
                    }
                    Held h{distanceOf(protocol, false), 0, static_cast<int>(x)};
                    h.hop = &adjacency;
                    h.origin = told.origin;
                    if (protocol == RouteSource::Rip) {
                        h.metric = told.metric + costOf(protocol, adjacency.exit->name);
                        // 15 is the largest usable metric: a route told with 14 over a link of
                        // cost 1 is kept at 15, while one told with 15 reaches 16 and is ignored.
                        // This also stops a metric from climbing without end around a loop.
                        if (h.metric > 15) continue;
                    } else {
                        // The EIGRP metric is worked out anew from its two parts instead of being
                        // summed. A route told with bandwidth 1544 and delays 100, over an exit of
                        // bandwidth 100000 and delay 10, goes on with 1544 and 110.
                        h.bandwidth = std::min(told.bandwidth, linkOf(adjacency.exit->name).bandwidth);
                        h.delays = told.delays + costOf(protocol, adjacency.exit->name);
                        h.metric = eigrpMetric(h.bandwidth, h.delays);
                    }
                    // Routes within one process share a distance, so the metric alone decides, and
                    // of equal ones the first link's stays.
                    if (learned.distance < 0 || h.metric < learned.metric) learned = h;
                }
                // Between processes the distance comes first. A connected route has distance 0, so
                // nothing learned replaces it.
                if (better(learned, best)) best = learned;
            }
            return best;
        };
        SettleRounds rounds;
        for (const auto& [n, h] : settleRounds<Held>(count, std::move(changed), fixedOf, affected, step, rounds)) {
            // No process means no route, or the connected or OSPFv3 route the table already holds.
            if (h.process < 0) continue;
            const Ipv6Interface& a = *h.origin;
            // A learned route that comes out of the rounds has beaten the fixed one, so it
            // replaces an OSPFv3 entry for the same prefix if there is one.
            keepBest(tables[graph.routers[n]], {processes[h.process].protocol, a.prefixBits(), a.length, a.lengthText,
                                                a.prefixText, h.distance, h.metric, h.hop->neighbour->address,
                                                h.hop->exit->name, {}});
        }
    }
}

void Ipv6Tables::computeTables()
{
    Graph graph;
    // Routers without IPv6 routing are left out, so they neither get a table nor pass routes on.
    for (const auto& [router, rows] : byDevice_)
        if (routing(router)) graph.routers.push_back(router);
    // The map gives names in no fixed order. Sorting makes the numbering, and with it the choice
    // between equal routes, the same on every run.
    std::sort(graph.routers.begin(), graph.routers.end());
    for (const auto& router : graph.routers) graph.index.emplace(router, graph.index.size());
    graph.links.resize(graph.routers.size());
    for (std::size_t n = 0; n < graph.routers.size(); ++n)
        for (std::size_t k : byDevice_.at(graph.routers[n])) {
            const Ipv6Interface& exit = interfaces_[k];
            // Neighbours that do not route IPv6 are missing from the index and get no link. The
            // pointers stay valid because interfaces_ no longer grows.
            for (const Ipv6Interface* far : peersOf(exit))
                if (const auto next = graph.index.find(lower(far->device)); next != graph.index.end())
                    graph.links[n].push_back({next->second, &exit, far});
        }

    std::unordered_map<std::string, std::map<std::string, Ipv6Route>> tables;
    for (const auto& router : graph.routers) {
        auto& table = tables[router];
        for (std::size_t k : byDevice_.at(router)) {
            const Ipv6Interface& i = interfaces_[k];
            // The next hop is left empty, which tells the forwarding code that the target is on
            // the link itself. Two interfaces in the same prefix tie at distance 0, and the first
            // one keeps the entry.
            if (i.carries)
                keepBest(table, {RouteSource::Connected, i.prefixBits(), i.length, i.lengthText, i.prefixText, 0, 0, {},
                                 i.name, i.address});
        }
    }
    // OSPFv3 has to be complete before the next call, which takes each router's entry for a prefix
    // as its fixed route.
    addOspfRoutes(graph, tables);
    addDistanceVectorRoutes(graph, tables);
    for (auto& [router, table] : tables) {
        auto& routes = routes_[router];
        // Connected prefixes in the order of the interfaces, then the learned ones.
        for (std::size_t k : byDevice_.at(router))
            for (const auto& [bits, route] : table)
                if (route.source == RouteSource::Connected && route.localAddress == interfaces_[k].address)
                    routes.push_back(route);
        // The map sorts the bit texts, so learned routes come in address order, and a shorter
        // prefix comes before a longer one that begins with it.
        for (const auto& [bits, route] : table)
            if (route.source != RouteSource::Connected) routes.push_back(route);
    }
}

const std::vector<Ipv6Route>& Ipv6Tables::routesOf(const std::string& router) const
{
    // A static list, so the reference returned for a router without a table stays valid after the
    // call.
    static const std::vector<Ipv6Route> none;
    const auto it = routes_.find(lower(router));
    return it == routes_.end() ? none : it->second;
}

const Ipv6Route* Ipv6Tables::lookup(const std::string& router, const std::string& address) const
{
    const std::string bits = ipv6::hexToBinary(address);
    if (bits.size() != 128) return nullptr;
    const Ipv6Route* best = nullptr;
    // Only the prefix's own bits are compared. If a /48 and a /64 both match, the /64 wins
    // whatever their distances, and a /0 has no bits and matches every address. Two matches of
    // equal length cannot occur, as the table holds one route per prefix.
    for (const auto& route : routesOf(router))
        if (bits.compare(0, route.bits.size(), route.bits) == 0 && (!best || route.length > best->length)) best = &route;
    return best;
}

} // namespace kestrun
