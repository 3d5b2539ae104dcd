#include "SpanningTree.h"
#include "SpanningTreeSettings.h"
#include "PortsDown.h"

#include "Devices.h"
#include "Interfaces.h"
#include "text/Text.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace kestrun::switching {

using platform::text::iequals;

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

long long portPriority(const Lab& lab, const std::string& device, const std::string& port)
{
    return portPriorityOf(lab, device, port).value_or(kStartPortPriority);
}

const BridgeSettings* findBridge(const std::vector<BridgeSettings>& bridges, const std::string& device)
{
    for (const auto& b : bridges)
        if (iequals(b.name, device)) return &b;
    return nullptr;
}

// The priority that elects: the default for a device that is no bridge.
long long electionPriority(const std::vector<BridgeSettings>& bridges, const std::string& device)
{
    const BridgeSettings* b = findBridge(bridges, device);
    return b && b->priority ? *b->priority : kDefaultBridgePriority;
}

// The priority that decides a designated port: 0 for a device that is no bridge.
long long designationPriority(const std::vector<BridgeSettings>& bridges, const std::string& device)
{
    const BridgeSettings* b = findBridge(bridges, device);
    return b && b->priority ? *b->priority : 0;
}

RootBridge electAmong(const Lab& lab, const std::vector<BridgeSettings>& bridges)
{
    for (const auto& b : bridges)
        if (b.root) return {b.name, switchMac(lab, b.name)};
    std::optional<long long> lowest;
    for (const auto& b : bridges)
        if (b.priority && (!lowest || *b.priority < *lowest)) lowest = b.priority;
    if (!lowest) return {};
    std::vector<const BridgeSettings*> holders;
    for (const auto& b : bridges)
        if (b.priority == lowest) holders.push_back(&b);
    if (holders.size() == 1) return {holders.front()->name, switchMac(lab, holders.front()->name)};
    // Of the holders, the one of the lowest bridge MAC (compared byte by
    // byte, the first holder on a tie); the first holder when none has a MAC.
    const BridgeSettings* best = nullptr;
    std::string bestMac;
    for (const BridgeSettings* holder : holders) {
        const std::string mac = switchMac(lab, holder->name);
        if (mac.empty() || (best && mac >= bestMac)) continue;
        best = holder;
        bestMac = mac;
    }
    if (!best) return {holders.front()->name, ""};
    return {best->name, bestMac};
}

struct LinkEnd {
    std::string device, port;
};

// The computation's working state: the links it built and the roles found.
class Computation {
public:
    Computation(const Lab& lab, const VlanScope& scope) : lab_(lab), scope_(scope), bridges_(vlanBridges(lab, scope)) {}

    SpanningTree run()
    {
        buildSwitchLinks();
        const RootBridge root = electAmong(lab_, bridges_);
        if (root.name.empty()) return std::move(tree_);
        std::vector<std::string> rootNeighbours;
        for (const auto& link : linksOf(numberOf(root.name), false)) {
            rootNeighbours.push_back(link.neighbour);
            tree_.ports.push_back({root.name, link.port, true, true, false});
        }
        for (const auto& neighbour : rootNeighbours) {
            for (const auto& link : linksOf(numberOf(neighbour), true)) {
                if (link.neighbour == root.name) markRootPort(neighbour, link.port);
                else if (listed(rootNeighbours, link.neighbour))
                    electDesignatedPort({neighbour, link.port}, {link.neighbour, link.neighbourPort});
                else examineSecondTier(link.neighbour, neighbour, rootNeighbours);
            }
        }
        designateLoneBridgePorts();
        designateParallelLinks();
        return std::move(tree_);
    }

private:
    bool takesPart(const std::string& device) const { return findBridge(bridges_, device) != nullptr; }

    // Whether the scope's VLAN crosses the port: on VLAN 1 every port but
    // the access ports of another VLAN, on another VLAN a switch port that
    // carries it or any port of a device that is no switch.
    bool carries(const std::string& device, const std::string& port) const
    {
        const std::string name = platform::text::lower(device);
        const std::pair<std::string, std::string> end{name, platform::text::lower(port)};
        if (scope_.vlan == 1) return scope_.elsewhere.count(end) == 0;
        return scope_.ports.count(end) == 1 || scope_.hosts.count(name) == 1;
    }

    // The device's cabled interface rows whose ports are up and carry the
    // VLAN at both ends, in stored order; toward a switch that is no bridge
    // of the VLAN the device's own end decides (nothing answers there).
    std::vector<SpanningTree::Link> upLinks(long long number, const std::string& device) const
    {
        std::vector<SpanningTree::Link> links;
        for (CabledPort& cabled : cabledPortsOf(lab_, number)) {
            SpanningTree::Link link{number, std::move(cabled.port), std::move(cabled.farEnd.device),
                                    std::move(cabled.farEnd.interface)};
            if (portUp(device, link.port) && portUp(link.neighbour, link.neighbourPort) && carries(device, link.port)
                && (carries(link.neighbour, link.neighbourPort) || !takesPart(link.neighbour)))
                links.push_back(std::move(link));
        }
        return links;
    }

    // A port that is shut, or whose far end is, is down (portsDown); router
    // interfaces have no such state and count as up.
    bool portUp(const std::string& device, const std::string& port) const { return !portDown(lab_, device, port); }

    // Of several links between two switches, the one kept: from the switch
    // with the lower bridge MAC, its port of the lowest port priority, then
    // of the lowest name. Returns the ports of a and of b on that link. Both
    // are bridges of the tree (toward any other device no link is dropped).
    std::pair<std::string, std::string> pickParallelLink(const std::string& a, const std::string& b) const
    {
        const bool aDecides = switchMac(lab_, a) < switchMac(lab_, b);
        const std::string& x = aDecides ? a : b;
        const std::string& y = aDecides ? b : a;
        std::string chosen, far;
        long long best = 0;
        bool any = false;
        for (const auto& link : upLinks(numberOf(x), x)) {
            if (!iequals(link.neighbour, y)) continue;
            const long long priority = portPriority(lab_, x, link.port);
            if (!any || priority < best || (priority == best && link.port < chosen)) {
                any = true;
                best = priority;
                chosen = link.port;
                far = link.neighbourPort;
            }
        }
        return aDecides ? std::make_pair(chosen, far) : std::make_pair(far, chosen);
    }

    long long numberOf(const std::string& device) const
    {
        const BridgeSettings* b = findBridge(bridges_, device);
        return b ? b->number : 0;
    }

    // The links of every bridge, by device number and name. Of several links
    // toward one other bridge one is kept; toward a device out of the tree
    // (a switch that takes no part, a router) each link stands on its own:
    // nothing there answers, so none of them is a redundant path.
    void buildSwitchLinks()
    {
        std::vector<const BridgeSettings*> byNumber;
        for (const auto& b : bridges_) byNumber.push_back(&b);
        std::stable_sort(byNumber.begin(), byNumber.end(), [](const BridgeSettings* a, const BridgeSettings* b) {
            return std::make_pair(a->number, platform::text::lower(a->name)) < std::make_pair(b->number, platform::text::lower(b->name));
        });
        for (const BridgeSettings* bridge : byNumber) {
            const long long number = bridge->number;
            const std::string& device = bridge->name;
            std::vector<std::string> seen;
            for (auto link : upLinks(number, device)) {
                if (takesPart(link.neighbour) && listed(seen, link.neighbour)) {
                    std::tie(link.neighbourPort, link.port) = pickParallelLink(link.neighbour, device);
                    std::erase_if(tree_.links, [&](const SpanningTree::Link& l) {
                        return l.owner == number && iequals(l.neighbour, link.neighbour);
                    });
                }
                seen.push_back(link.neighbour);
                tree_.links.push_back(std::move(link));
            }
        }
        // The links between the same switches that were not kept, each
        // switch's after all the kept ones.
        std::vector<SpanningTree::Link> parallel;
        for (const BridgeSettings* bridge : byNumber)
            for (auto link : upLinks(bridge->number, bridge->name)) {
                const bool kept = std::any_of(tree_.links.begin(), tree_.links.end(), [&](const SpanningTree::Link& l) {
                    return l.owner == bridge->number && iequals(l.port, link.port);
                });
                if (kept || !takesPart(link.neighbour)) continue;
                link.parallel = true;
                parallel.push_back(std::move(link));
            }
        tree_.links.insert(tree_.links.end(), parallel.begin(), parallel.end());
    }

    // A port whose link leads to no other bridge of the tree (a router, a
    // work station, a switch that takes no part) hears no better bridge on
    // its segment: it is designated and forwards.
    void designateLoneBridgePorts()
    {
        std::vector<std::pair<std::string, std::string>> lone;
        for (const auto& link : tree_.links) {
            const std::string device = deviceNumbered(link.owner);
            if (link.parallel || takesPart(link.neighbour) || tree_.hasRole(device, link.port)) continue;
            lone.emplace_back(device, link.port);
        }
        for (const auto& [device, port] : lone) markDesignated(device, port);
    }

    // A parallel link not kept is designated at the switch whose end of the
    // kept link toward the same neighbour is designated (the root's ends always are).
    void designateParallelLinks()
    {
        std::vector<std::pair<std::string, std::string>> designated;
        for (const auto& link : tree_.links) {
            if (!link.parallel) continue;
            for (const auto& kept : tree_.links) {
                if (kept.parallel || kept.owner != link.owner || !iequals(kept.neighbour, link.neighbour)) continue;
                const std::string device = deviceNumbered(link.owner);
                const auto ports = tree_.designatedPorts(device);
                if (std::any_of(ports.begin(), ports.end(), [&](const std::string& p) { return iequals(p, kept.port); }))
                    designated.emplace_back(device, link.port);
            }
        }
        for (const auto& [device, port] : designated) markDesignated(device, port);
    }

    std::string deviceNumbered(long long number) const
    {
        for (const auto& b : bridges_)
            if (b.number == number) return b.name;
        return {};
    }

    // The built links of a switch, in the order built or by neighbour name.
    std::vector<SpanningTree::Link> linksOf(long long number, bool byNeighbour) const
    {
        std::vector<SpanningTree::Link> links;
        for (const auto& l : tree_.links)
            if (l.owner == number && !l.parallel) links.push_back(l);
        if (byNeighbour)
            std::stable_sort(links.begin(), links.end(), [](const SpanningTree::Link& a, const SpanningTree::Link& b) {
                return platform::text::lower(a.neighbour) < platform::text::lower(b.neighbour);
            });
        return links;
    }

    void markDesignated(const std::string& device, const std::string& port)
    {
        std::erase_if(tree_.ports, [&](const SpanningTree::Port& p) { return iequals(p.device, device) && iequals(p.port, port); });
        tree_.ports.push_back({device, port, false, true, false});
    }

    void markRootPort(const std::string& device, const std::string& port) { tree_.ports.push_back({device, port, false, false, true}); }

    // A link between two neighbours of the root: the end of the lower
    // priority, then of the lower MAC (the second end on equal MACs), is
    // designated.
    void electDesignatedPort(const LinkEnd& first, const LinkEnd& second)
    {
        const long long p1 = designationPriority(bridges_, first.device), p2 = designationPriority(bridges_, second.device);
        bool firstWins = p1 < p2;
        if (p1 == p2) firstWins = switchMac(lab_, first.device) < switchMac(lab_, second.device);
        const LinkEnd& winner = firstWins ? first : second;
        markDesignated(winner.device, winner.port);
    }

    // A switch two links from the root, seen from the root's neighbour `via`:
    // via's port toward it is designated; its root port faces the neighbour
    // of the root with the lowest priority (or, at the default priority, the
    // lowest MAC).
    void examineSecondTier(const std::string& device, const std::string& via, const std::vector<std::string>& rootNeighbours)
    {
        const long long number = numberOf(device);
        std::vector<long long> priorities;
        std::vector<std::string> macs;
        for (const auto& link : linksOf(number, true)) {
            if (listed(rootNeighbours, link.neighbour)) {
                priorities.push_back(electionPriority(bridges_, link.neighbour));
                macs.push_back(switchMac(lab_, link.neighbour));
            }
            if (link.neighbour == via) markDesignated(via, link.neighbourPort);
        }
        const long long lowest = priorities.empty() ? 0 : *std::min_element(priorities.begin(), priorities.end());
        // With a priority of its own the deciding switch's link is the first
        // up interface row toward it, otherwise the link kept toward it.
        std::vector<SpanningTree::Link> toward;
        if (lowest != 0 && lowest != kDefaultBridgePriority) {
            // The first bridge in stored order that holds the priority.
            const auto deciding = std::find_if(bridges_.begin(), bridges_.end(),
                                               [&](const BridgeSettings& b) { return b.priority == lowest; });
            if (deciding != bridges_.end() && deciding->name == via) toward = upLinks(number, device);
        } else {
            const std::string mac = macs.empty() ? std::string() : *std::min_element(macs.begin(), macs.end());
            if (!mac.empty() && switchMac(lab_, via) == mac) toward = linksOf(number, false);
        }
        for (const auto& link : toward)
            if (iequals(link.neighbour, via)) {
                markRootPort(device, link.port);
                return;
            }
    }

    const Lab& lab_;
    const VlanScope& scope_;
    const std::vector<BridgeSettings> bridges_;
    SpanningTree tree_;
};

} // namespace

std::string switchMac(const Lab& lab, const std::string& device)
{
    if (auto mac = bridgeMacOf(lab, device)) return std::move(*mac);
    // A switch the lab gives no address (a ".con" lab file names none) has
    // the one its number gives, in the family of the default lab's switch
    // (number 5, "0200.5e00.0105").
    if (kindOfDevice(lab, device) != DeviceKind::Switch) return {};
    const long long number = switchNumber(lab, device);
    if (number <= 0) return {};
    char mac[32];
    std::snprintf(mac, sizeof mac, "0200.5e00.%04llx", (0x100 + number) & 0xffff);
    return mac;
}

long long spanningTreeNumber(const Lab& lab, const std::string& device)
{
    return bridgeNumberOf(lab, device).value_or(0);
}

std::vector<BridgeSettings> vlanBridges(const Lab& lab, const VlanScope& scope)
{
    std::vector<BridgeSettings> out;
    const auto settings = [](const BridgeSettingsRow& row, BridgeSettings& b) {
        if (row.priority) b.priority = row.priority;
        b.root = row.root;
    };
    if (scope.vlan == 1) {
        for (const BridgeSettingsRow& row : bridgeSettingsRowsOf(lab, 1)) {
            if (scope.idle.count(platform::text::lower(row.device)) == 1) continue;
            BridgeSettings b{row.deviceNumber, row.device};
            settings(row, b);
            out.push_back(std::move(b));
        }
        return out;
    }
    // The switches of the scope, in the stored order of their VLAN 1 rows
    // (then of their first rows, for a switch taken out of VLAN 1's tree),
    // each with its own row of the VLAN where it has one (the first), the
    // defaults where it has none.
    std::set<std::string> seen;
    for (const DeviceWithVlanRow& row : devicesWithVlanRows(lab, scope.vlan)) {
        const std::string name = platform::text::lower(row.device);
        if (!scope.switches.count(name) || !seen.insert(name).second) continue;
        BridgeSettings b{row.deviceNumber, row.device, kDefaultBridgePriority};
        if (row.ofVlan) settings(*row.ofVlan, b);
        out.push_back(std::move(b));
    }
    // A switch of the scope without any row (taken out of VLAN 1's tree, no
    // setting of this VLAN): the defaults, after the others.
    for (const std::string& name : scope.switches) {
        if (seen.count(name)) continue;
        const auto device = findDevice(lab, name);
        if (device) out.push_back({switchNumber(lab, device->name), device->name, kDefaultBridgePriority});
    }
    return out;
}

RootBridge electRootBridge(const Lab& lab, const VlanScope& scope) { return electAmong(lab, vlanBridges(lab, scope)); }

RootBridge electRootBridge(const Lab& lab) { return electRootBridge(lab, VlanScope{}); }

SpanningTree computeSpanningTree(const Lab& lab, const VlanScope& scope) { return Computation(lab, scope).run(); }

SpanningTree computeSpanningTree(const Lab& lab) { return computeSpanningTree(lab, VlanScope{}); }

VlanScope scopeAround(const Lab& lab, VlanScope scope, const std::string& device)
{
    const std::vector<BridgeSettings> bridges = vlanBridges(lab, scope);
    std::map<long long, std::string> names;
    for (const auto& b : bridges) names.emplace(b.number, platform::text::lower(b.name));
    const auto bridge = [&](const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const auto& n) { return n.second == name; });
    };
    std::map<std::string, std::set<std::string>> joined;
    for (const auto& link : Computation(lab, scope).run().links) {
        const auto owner = names.find(link.owner);
        const std::string far = platform::text::lower(link.neighbour);
        if (owner == names.end() || !bridge(far)) continue;
        joined[owner->second].insert(far);
        joined[far].insert(owner->second);
    }
    std::set<std::string> reached{platform::text::lower(device)};
    std::vector<std::string> pending(reached.begin(), reached.end());
    while (!pending.empty()) {
        const std::string at = pending.back();
        pending.pop_back();
        for (const auto& next : joined[at])
            if (reached.insert(next).second) pending.push_back(next);
    }
    for (const auto& [number, name] : names) {
        if (reached.count(name)) continue;
        if (scope.vlan == 1) scope.idle.insert(name);
        else scope.switches.erase(name);
    }
    return scope;
}


std::string SpanningTree::root() const
{
    for (const auto& p : ports)
        if (p.ofRoot) return p.device;
    return {};
}

std::vector<std::string> SpanningTree::designatedPorts(const std::string& device) const
{
    std::vector<std::string> out;
    for (const auto& p : ports)
        if (p.designated && iequals(p.device, device)) out.push_back(p.port);
    return out;
}

std::vector<std::string> SpanningTree::rootPorts(const std::string& device) const
{
    std::vector<std::string> out;
    for (const auto& p : ports)
        if (p.rootPort && iequals(p.device, device)) out.push_back(p.port);
    return out;
}

bool SpanningTree::hasRole(const std::string& device, const std::string& port) const
{
    return std::any_of(ports.begin(), ports.end(),
                       [&](const Port& p) { return iequals(p.device, device) && iequals(p.port, port); });
}

long long SpanningTree::portsWithRole(const std::string& device) const
{
    return std::count_if(ports.begin(), ports.end(), [&](const Port& p) { return iequals(p.device, device); });
}

std::vector<std::string> SpanningTree::linkPorts(long long owner) const
{
    std::vector<std::string> out;
    for (const auto& l : links)
        if (l.owner == owner) out.push_back(l.port);
    std::stable_sort(out.begin(), out.end());
    return out;
}

} // namespace kestrun::switching
