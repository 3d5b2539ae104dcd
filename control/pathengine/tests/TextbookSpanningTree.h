#pragma once
// The spanning tree of a switch triangle worked out by the textbook, with
// nothing of the engine's code.
//
// The STP lab's three switches and four cables (SW1 and SW2 joined twice),
// some ports shut and at times one switch preferred as root. The tree is the
// textbook's (IEEE 802.1D, every port cost 19 and priority 128) over the
// cables up at both ends: the lowest bridge ID of the switches with a cable
// up is root; a switch's root port
// is its port of lowest path cost to the root, ties going to the sender's
// lowest bridge ID, then port, then its own lowest port; on each cable the end
// of lower path cost, bridge ID and port is designated.
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kestrun::reference::spanning {

struct Switch {
    std::string name, mac;
    long priority = 32768;
};

struct Cable {
    std::string a, aPort, b, bPort;
};

struct Triangle {
    std::vector<Switch> switches;
    std::vector<Cable> cables;
    std::set<std::pair<std::string, std::string>> shut;   // (switch, port)

    bool up(const Cable& c) const { return !shut.count({c.a, c.aPort}) && !shut.count({c.b, c.bPort}); }
    // The cables up between the two switches of a cable.
    int upBetween(const Cable& c) const
    {
        int n = 0;
        for (const auto& o : cables)
            if (up(o) && ((o.a == c.a && o.b == c.b) || (o.a == c.b && o.b == c.a))) ++n;
        return n;
    }
    std::string describe() const
    {
        std::ostringstream out;
        for (const auto& s : switches) out << s.name << " priority " << s.priority << "; ";
        for (const auto& [sw, port] : shut) out << sw << " " << port << " shut; ";
        return out.str();
    }
};

struct Tree {
    std::string root;
    std::map<std::string, std::string> rootPort;   // of each switch the root reaches
    std::set<std::pair<std::string, std::string>> designated;
};

inline int portNumber(const std::string& port) { return std::stoi(port.substr(port.find('/') + 1)); }

inline Tree textbookTree(const Triangle& t)
{
    Tree out;
    std::map<std::string, std::pair<long, std::string>> id;
    for (const auto& s : t.switches) id[s.name] = {s.priority, s.mac};
    // A switch without a cable up runs no tree and is nobody's root.
    for (const auto& s : t.switches) {
        bool cabled = false;
        for (const auto& c : t.cables) cabled = cabled || (t.up(c) && (c.a == s.name || c.b == s.name));
        if (cabled && (out.root.empty() || id[s.name] < id[out.root])) out.root = s.name;
    }
    if (out.root.empty()) return out;
    std::map<std::string, int> cost{{out.root, 0}};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& c : t.cables)
            for (const auto& [from, to] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}})
                if (t.up(c) && cost.count(from) && (!cost.count(to) || cost[from] + 19 < cost[to])) {
                    cost[to] = cost[from] + 19;
                    grew = true;
                }
    }
    std::map<std::string, std::tuple<int, std::pair<long, std::string>, int, int>> best;
    for (const auto& c : t.cables)
        for (const auto& [self, port, sender, senderPort] :
             {std::tuple{c.a, c.aPort, c.b, c.bPort}, std::tuple{c.b, c.bPort, c.a, c.aPort}}) {
            if (!t.up(c) || self == out.root || !cost.count(sender)) continue;
            const auto offer = std::tuple{cost[sender] + 19, id[sender], portNumber(senderPort), portNumber(port)};
            if (!best.count(self) || offer < best[self]) {
                best[self] = offer;
                out.rootPort[self] = port;
            }
        }
    for (const auto& c : t.cables) {
        if (!t.up(c) || !cost.count(c.a)) continue;
        const auto a = std::tuple{cost[c.a], id[c.a], portNumber(c.aPort)};
        const auto b = std::tuple{cost[c.b], id[c.b], portNumber(c.bPort)};
        out.designated.insert(a < b ? std::pair{c.a, c.aPort} : std::pair{c.b, c.bPort});
    }
    return out;
}

inline Triangle randomStpLabTriangle(std::mt19937& rng)
{
    Triangle t;
    t.switches = {{"SW1", "020a.b8c1.1100"}, {"SW2", "020a.b8c1.2200"}, {"SW3", "020a.b8c1.3300"}};
    t.cables = {{"SW1", "FastEthernet0/10", "SW3", "FastEthernet0/10"},
                {"SW1", "FastEthernet0/11", "SW2", "FastEthernet0/11"},
                {"SW1", "FastEthernet0/12", "SW2", "FastEthernet0/12"},
                {"SW2", "FastEthernet0/10", "SW3", "FastEthernet0/12"}};
    const auto preferred = std::uniform_int_distribution<std::size_t>(0, 5)(rng);   // 3..5: none
    if (preferred < t.switches.size()) t.switches[preferred].priority = 4096;
    for (const auto& c : t.cables) {
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) t.shut.insert({c.a, c.aPort});
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) t.shut.insert({c.b, c.bPort});
    }
    return t;
}

} // namespace kestrun::reference::spanning
