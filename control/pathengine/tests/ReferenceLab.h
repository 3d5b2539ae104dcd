#pragma once
// A reference for the path engine: a lab as a plain graph (routers cabled by
// point-to-point links, one switched LAN per router with at most one work
// station, switch ports that may be shut,
// one routing protocol for the whole lab, static routes and default gateways;
// and, apart, switched LANs with VLANs, trunks and a router on a stick)
// and reachability worked out by the textbook rules, with nothing of the
// engine's code. Random labs of this kind are written into FakeTables (or
// typed into a console) and every ping and traceroute is compared with it.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrun::reference {

struct Port {
    std::string router, name, ip;  // mask is always 255.255.255.0
    bool up = true;
    bool announced = false;  // the lab's routing protocol runs on it
    std::string area = "0";  // OSPF area of this end
    int far = -1;            // the port at the other end of its cable; -1 for a LAN port
    bool switchPortUp = true;  // a LAN port or a switched link: the switch port it is cabled to is not shut
    bool viaSwitch = false;    // a link whose two ends are cabled to one switch
};

struct Host {
    std::string name, router;  // the router whose Ethernet0 LAN it is on
    std::string ip;            // "" when it has no address
    std::string gateway;       // "" when it has none
    bool up = true;
    bool portUp = true;  // the switch port it is cabled to is not shut (a switch host: always)
};

struct Route {
    std::string network, nextHop;  // network/24
};

struct Router {
    std::string name;
    long as = 100;            // EIGRP autonomous system
    std::string gateway;      // default gateway, "" for none
    std::vector<Route> routes;
};

struct Lab {
    char protocol = 'd';  // 'd' none, 'r', 'e', 'o'
    std::vector<Router> routers;
    std::vector<Port> ports;
    std::vector<Host> hosts;

    const Router& router(const std::string& name) const
    {
        for (const auto& r : routers)
            if (r.name == name) return r;
        return routers.front();
    }
    std::vector<int> portsOf(const std::string& router) const
    {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(ports.size()); ++i)
            if (ports[static_cast<std::size_t>(i)].router == router) out.push_back(i);
        return out;
    }
    const Port* portWithIp(const std::string& ip) const
    {
        for (const auto& p : ports)
            if (p.ip == ip && !ip.empty()) return &p;
        return nullptr;
    }
    const Port* lanOf(const std::string& router) const
    {
        for (const auto& p : ports)
            if (p.router == router && p.far < 0) return &p;
        return nullptr;
    }

    std::string describe() const
    {
        std::ostringstream out;
        out << "protocol " << protocol << "\n";
        for (const auto& r : routers) {
            out << r.name << " as " << r.as << " gateway '" << r.gateway << "'";
            for (const auto& route : r.routes) out << " route " << route.network << " via " << route.nextHop;
            out << "\n";
            for (const auto& p : ports)
                if (p.router == r.name)
                    out << "  " << p.name << " " << p.ip << (p.up ? " up" : " down") << (p.announced ? " announced" : "")
                        << " area " << p.area << (p.far >= 0 ? " -> " + ports[static_cast<std::size_t>(p.far)].ip : "")
                        << (p.viaSwitch ? " via switch" : "") << (p.switchPortUp ? "" : " switch port shut") << "\n";
        }
        for (const auto& h : hosts)
            out << h.name << " on " << h.router << " ip '" << h.ip << "' gateway '" << h.gateway << "'"
                << (h.up ? "" : " down") << (h.portUp ? "" : " port shut") << "\n";
        return out.str();
    }
};

inline std::string network24(const std::string& ip)
{
    const auto cut = ip.rfind('.');
    return cut == std::string::npos ? ip : ip.substr(0, cut) + ".0";
}

// ---- the rules ---------------------------------------------------------------

class Reachability {
public:
    explicit Reachability(const Lab& lab) : lab_(lab) {}

    // From a router's console.
    bool fromRouter(const std::string& router, const std::string& target) const
    {
        if (const Host* h = hostWithIp(target)) return fromRouter(router, lanIpOf(*h)) && hostAnswers(*h);
        if (const Port* p = lab_.portWithIp(target); p && p->router == router) return p->up;
        std::set<std::string> seen;
        return forwards(router, target, seen);
    }

    // From a work station's console.
    bool fromHost(const std::string& hostName, const std::string& target) const
    {
        const Host* self = nullptr;
        for (const auto& h : lab_.hosts)
            if (h.name == hostName) self = &h;
        if (!self || self->ip.empty() || !self->up || !self->portUp) return false;
        if (const Host* h = hostWithIp(target); h && h != self && segmentNeighbours(*self, *h)) return true;
        const Port* lan = lab_.lanOf(self->router);
        if (!lan || !lan->up || !lan->switchPortUp || lan->ip.empty() || network24(lan->ip) != network24(self->ip))
            return false;
        if (const Host* h = hostWithIp(target)) {
            if (h == self) return false;  // a station does not stand for itself here
            return fromHost(hostName, lanIpOf(*h)) && hostAnswers(*h);
        }
        if (target == lan->ip) return true;
        if (self->gateway != lan->ip) return false;
        std::set<std::string> seen;
        return arrives(self->router, lan->ip, target, seen);
    }

private:
    // Two hosts on one router's switched LAN reach each other by the LAN
    // alone: both up, their ports not shut, one network.
    static bool segmentNeighbours(const Host& a, const Host& b)
    {
        return a.router == b.router && a.up && a.portUp && b.up && b.portUp && !b.ip.empty()
               && network24(a.ip) == network24(b.ip);
    }

    const Host* hostWithIp(const std::string& ip) const
    {
        for (const auto& h : lab_.hosts)
            if (!h.ip.empty() && h.ip == ip) return &h;
        return nullptr;
    }
    std::string lanIpOf(const Host& h) const
    {
        const Port* lan = lab_.lanOf(h.router);
        return lan ? lan->ip : std::string();
    }
    // A station answers on its LAN while it is up, addressed in the LAN's
    // network, and the switch ports between it and the router are not shut.
    bool hostAnswers(const Host& h) const
    {
        const Port* lan = lab_.lanOf(h.router);
        return h.up && h.portUp && lan && lan->switchPortUp && network24(lan->ip) == network24(h.ip);
    }

    const Port& port(int i) const { return lab_.ports[static_cast<std::size_t>(i)]; }

    // A cable carries packets when both its ends are up; a link through a
    // switch when the switch ports of both ends are not shut as well.
    bool cableUp(int i) const
    {
        if (port(i).far < 0 || !port(i).up || !port(port(i).far).up) return false;
        return !port(i).viaSwitch || (port(i).switchPortUp && port(port(i).far).switchPortUp);
    }

    // The packet entered `router` through `entry`.
    bool arrives(const std::string& router, const std::string& entry, const std::string& target,
                 std::set<std::string>& seen) const
    {
        if (entry == target) return true;
        for (int i : lab_.portsOf(router))
            if (port(i).ip == target) return port(i).up;
        return forwards(router, target, seen);
    }

    // Whether the router gets the packet on its way by its own tables.
    bool forwards(const std::string& router, const std::string& target, std::set<std::string>& seen) const
    {
        if (!seen.insert(router).second) return false;
        const auto mine = lab_.portsOf(router);
        for (int i : mine)
            if (cableUp(i) && port(port(i).far).ip == target) return true;  // connected
        auto via = [&](const std::string& nextHop) {
            for (int i : mine)
                if (cableUp(i) && port(port(i).far).ip == nextHop)
                    return arrives(port(port(i).far).router, nextHop, target, seen);
            return false;
        };
        for (const auto& route : lab_.router(router).routes)
            if (route.network == network24(target) && via(route.nextHop)) return true;
        if (lab_.protocol != 'd' && learned(router, target)) return true;
        return !lab_.router(router).gateway.empty() && via(lab_.router(router).gateway);
    }

    // Two ends of a cable are neighbours in the lab's protocol.
    bool neighbours(int i) const
    {
        const Port& a = port(i);
        const Port& b = port(a.far);
        if (!cableUp(i) || !a.announced || !b.announced) return false;
        if (lab_.protocol == 'e') return lab_.router(a.router).as == lab_.router(b.router).as;
        if (lab_.protocol == 'o') return a.area == b.area;
        return true;
    }

    // The protocol's routes: the routers joined to this one by neighbours,
    // and the announced, up interfaces of those routers.
    bool learned(const std::string& router, const std::string& target) const
    {
        std::vector<std::string> queue{router};
        std::set<std::string> reached{router};
        for (std::size_t n = 0; n < queue.size(); ++n) {
            for (int i : lab_.portsOf(queue[n])) {
                if (!neighbours(i)) continue;
                const Port& far = port(port(i).far);
                if (reached.insert(far.router).second) queue.push_back(far.router);
            }
        }
        for (const auto& r : queue) {
            if (r == router) continue;
            for (int i : lab_.portsOf(r)) {
                const Port& p = port(i);
                if (p.ip == target) return p.up && p.announced;
            }
        }
        return false;
    }

    const Lab& lab_;
};

// ---- random labs ---------------------------------------------------------------

// Routers R1..Rn in a chain (or a ring), Rk Serial1 10.k.0.1 <-> R(k+1)
// Serial0 10.k.0.2, the ring closing Rn Serial1 <-> R1 Serial0; now and then
// a link is Rk Ethernet1 and R(k+1) Ethernet2 on one switch instead; Rk Ethernet0
// 192.168.k.1 on a switch, with work station WSk at 192.168.k.10 on the same
// switch on some LANs.
inline Lab randomLab(std::mt19937& rng, int routers, bool ring, char protocol)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    Lab lab;
    lab.protocol = protocol;
    for (int k = 1; k <= routers; ++k) lab.routers.push_back({"R" + std::to_string(k)});
    auto addPort = [&](const std::string& router, const std::string& name, const std::string& ip) {
        Port p{router, name, ip};
        p.up = !chance(0.08);
        p.announced = protocol != 'd' && !chance(0.08);
        lab.ports.push_back(p);
        return static_cast<int>(lab.ports.size()) - 1;
    };
    const int links = ring ? routers : routers - 1;
    for (int k = 1; k <= links; ++k) {
        const int next = k % routers + 1;
        const std::string net = "10." + std::to_string(k) + ".0.";
        const bool switched = chance(0.3);
        const int a = addPort("R" + std::to_string(k), switched ? "Ethernet1" : "Serial1", net + "1");
        const int b = addPort("R" + std::to_string(next), switched ? "Ethernet2" : "Serial0", net + "2");
        for (int end : {a, b}) {
            auto& p = lab.ports[static_cast<std::size_t>(end)];
            p.far = end == a ? b : a;
            p.viaSwitch = switched;
            p.switchPortUp = !switched || !chance(0.08);
        }
        if (protocol == 'o' && chance(0.08)) lab.ports[static_cast<std::size_t>(chance(0.5) ? a : b)].area = "1";
    }
    for (int k = 1; k <= routers; ++k) {
        const std::string router = "R" + std::to_string(k);
        const std::string lan = "192.168." + std::to_string(k) + ".";
        const int e = addPort(router, "Ethernet0", lan + "1");
        if (protocol == 'o' && chance(0.2)) lab.ports[static_cast<std::size_t>(e)].area = "2";
        lab.ports[static_cast<std::size_t>(e)].switchPortUp = !chance(0.06);
        if (chance(0.6)) {
            Host h{"WS" + std::to_string(k), router};
            if (!chance(0.1)) h.ip = lan + "10";
            const double g = std::uniform_real_distribution<double>(0, 1)(rng);
            h.gateway = g < 0.75 ? lan + "1" : g < 0.9 ? std::string() : lan + "7";
            h.up = !chance(0.05);
            h.portUp = !chance(0.08);
            lab.hosts.push_back(h);
        }
    }
    if (protocol == 'e' && chance(0.25))
        lab.routers[std::uniform_int_distribution<std::size_t>(0, lab.routers.size() - 1)(rng)].as = 200;
    // Default gateways and static routes towards a neighbour: everywhere
    // without a protocol, now and then beside one.
    const double gatewayChance = protocol == 'd' ? 0.7 : 0.15;
    for (auto& r : lab.routers) {
        std::vector<std::string> neighbours;
        for (int i : lab.portsOf(r.name))
            if (lab.ports[static_cast<std::size_t>(i)].far >= 0)
                neighbours.push_back(lab.ports[static_cast<std::size_t>(lab.ports[static_cast<std::size_t>(i)].far)].ip);
        if (neighbours.empty()) continue;
        auto pick = [&] { return neighbours[std::uniform_int_distribution<std::size_t>(0, neighbours.size() - 1)(rng)]; };
        if (chance(gatewayChance)) r.gateway = pick();
        const int routes = protocol == 'd' ? 2 : 1;
        for (int n = 0; n < routes; ++n)
            if (chance(0.35)) {
                const int lanOf = std::uniform_int_distribution<int>(1, routers)(rng);
                r.routes.push_back({"192.168." + std::to_string(lanOf) + ".0", pick()});
            }
    }
    return lab;
}


// The default lab: R1 Ethernet0 10.0.0.1 with switch SW1 (management
// 10.0.0.5) and work station WS1 (10.0.0.9) on its LAN (SW1 FastEthernet0/1
// towards R1, FastEthernet0/2 towards WS1), R1 Serial0 10.1.1.1
// <-> R2 Serial0 10.1.1.2, R2 Serial1 10.2.2.1 <-> R3 Serial0 10.2.2.2, and
// R3 Ethernet0 10.3.3.1, each part in a random state. SW1 is the second host.
inline Lab randomDefaultLab(std::mt19937& rng, char protocol)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    Lab lab;
    lab.protocol = protocol;
    for (const char* r : {"R1", "R2", "R3"}) lab.routers.push_back({r});
    auto addPort = [&](const char* router, const char* name, const char* ip) {
        Port p{router, name, ip};
        p.up = !chance(0.1);
        p.announced = protocol != 'd' && !chance(0.1);
        if (protocol == 'o' && chance(0.08)) p.area = "1";
        lab.ports.push_back(p);
        return static_cast<int>(lab.ports.size()) - 1;
    };
    const int lan = addPort("R1", "Ethernet0", "10.0.0.1");
    lab.ports[static_cast<std::size_t>(lan)].switchPortUp = !chance(0.1);
    const int a = addPort("R1", "Serial0", "10.1.1.1");
    const int b = addPort("R2", "Serial0", "10.1.1.2");
    const int c = addPort("R2", "Serial1", "10.2.2.1");
    const int d = addPort("R3", "Serial0", "10.2.2.2");
    addPort("R3", "Ethernet0", "10.3.3.1");
    lab.ports[static_cast<std::size_t>(a)].far = b;
    lab.ports[static_cast<std::size_t>(b)].far = a;
    lab.ports[static_cast<std::size_t>(c)].far = d;
    lab.ports[static_cast<std::size_t>(d)].far = c;
    auto gatewayOf = [&] {
        const double g = std::uniform_real_distribution<double>(0, 1)(rng);
        return g < 0.75 ? std::string("10.0.0.1") : g < 0.9 ? std::string() : std::string("10.0.0.7");
    };
    lab.hosts.push_back({"WS1", "R1", chance(0.1) ? "" : "10.0.0.9", gatewayOf()});
    lab.hosts.push_back({"SW1", "R1", chance(0.2) ? "" : "10.0.0.5", gatewayOf()});
    lab.hosts[0].portUp = !chance(0.12);  // SW1 FastEthernet0/2
    lab.hosts[1].up = !chance(0.1);       // SW1's management interface
    if (protocol == 'e' && chance(0.25)) lab.routers[std::uniform_int_distribution<std::size_t>(0, 2)(rng)].as = 200;
    const double gatewayChance = protocol == 'd' ? 0.7 : 0.15;
    const std::vector<std::vector<std::string>> neighbours{{"10.1.1.2"}, {"10.1.1.1", "10.2.2.2"}, {"10.2.2.1"}};
    const char* networks[] = {"10.0.0.0", "10.1.1.0", "10.2.2.0", "10.3.3.0"};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto& n = neighbours[r];
        auto pick = [&] { return n[std::uniform_int_distribution<std::size_t>(0, n.size() - 1)(rng)]; };
        if (chance(gatewayChance)) lab.routers[r].gateway = pick();
        if (chance(0.3)) lab.routers[r].routes.push_back({networks[std::uniform_int_distribution<int>(0, 3)(rng)], pick()});
    }
    return lab;
}


// ---- switched LANs: VLANs, trunks, a router on a stick, segment neighbours ----
//
// R1 Serial0 10.1.1.1 <-> R2 Serial0 10.1.1.2 (R2's default gateway R1); R1's
// LAN on switch SW1, sometimes a second switch SW2 linked to SW1; work
// stations and the switches' management interfaces on access ports of
// VLANs 1, 10 and 20. R1's LAN is either one interface on an access or trunk
// port (maybe unaddressed or shut: a segment without a working router), or a
// router on a stick, FastEthernet0/0 with 802.1Q subinterfaces .10 and .20 for
// VLANs 10 and 20 on a trunk port. VLAN v's network is 192.168.v.0/24.
namespace switched {

struct SwitchPort {
    std::string sw, name;
    bool trunk = false;
    long vlan = 1;
    bool up = true;
};

// An interface on the switched LAN: a router interface or subinterface, a
// work station's network card, a switch's management interface.
struct End {
    std::string device;
    int kind = 3;             // 1 router, 2 switch (management), 3 work station
    std::string name;         // interface name ("" for a switch)
    std::string ip;           // "" when unaddressed
    bool up = true;
    long tag = 0;             // a subinterface's VLAN; 0 untagged
    int port = -1;            // the switch port it is cabled to (-1 for a switch)
    std::string gateway;      // a station's or switch's default gateway
};

struct Lab {
    std::vector<std::string> switches;
    std::map<std::string, std::string> domain;  // VTP domain per switch
    std::vector<SwitchPort> ports;
    int linkA = -1, linkB = -1;  // the ports of the link SW1 <-> SW2
    std::vector<End> ends;
    std::set<long> defined;      // VLANs the switches define
    bool serialUp = true;
    bool stick = false;

    const End* holder(const std::string& ip) const
    {
        for (const auto& e : ends)
            if (!ip.empty() && e.ip == ip) return &e;
        return nullptr;
    }

    std::string describe() const
    {
        std::ostringstream out;
        out << (stick ? "router on a stick" : "router on one interface") << ", serial " << (serialUp ? "up" : "down")
            << ", VLANs defined:";
        for (long v : defined) out << " " << v;
        out << "\n";
        for (const auto& p : ports)
            out << "  " << p.sw << " " << p.name << (p.trunk ? " trunk" : " access " + std::to_string(p.vlan))
                << (p.up ? "" : " shut") << "\n";
        for (const auto& sw : switches) out << "  " << sw << " domain " << domain.at(sw) << "\n";
        for (const auto& e : ends)
            out << "  " << e.device << " " << e.name << " '" << e.ip << "'" << (e.up ? "" : " down")
                << (e.tag ? " tag " + std::to_string(e.tag) : "")
                << (e.port >= 0 ? " on " + ports[static_cast<std::size_t>(e.port)].sw + " "
                                      + ports[static_cast<std::size_t>(e.port)].name
                                : "")
                << " gateway '" << e.gateway << "'\n";
        return out.str();
    }
};

// Broadcast domains as a union of (switch, VLAN) pairs, then reachability by
// the textbook: a neighbour in the same domain and network answers directly;
// anything else goes through the default gateway, which must be R1's
// interface in the sender's domain and network.
class Reachability {
public:
    explicit Reachability(const Lab& lab) : lab_(lab)
    {
        if (lab.linkA >= 0) {
            const auto& a = lab.ports[static_cast<std::size_t>(lab.linkA)];
            const auto& b = lab.ports[static_cast<std::size_t>(lab.linkB)];
            if (a.up && b.up && a.trunk && b.trunk && lab.domain.at(a.sw) == lab.domain.at(b.sw))
                for (long v : {1L, 10L, 20L}) join(node(a.sw, v), node(b.sw, v));
            if (a.up && b.up && !a.trunk && !b.trunk) join(node(a.sw, a.vlan), node(b.sw, b.vlan));
        }
    }

    bool fromRouter(const std::string& router, const std::string& target) const
    {
        if (router == "R2") {
            if (target == "10.1.1.2") return lab_.serialUp;
            return lab_.serialUp && (target == "10.1.1.1" || r1Owns(target) || r1ReachesLan(target));
        }
        if (target == "10.1.1.1" || target == "10.1.1.2") return lab_.serialUp;
        return r1Owns(target) || r1ReachesLan(target);
    }

    bool fromEnd(const End& self, const std::string& target) const
    {
        if (!self.up || self.ip.empty()) return false;
        if (const End* e = lab_.holder(target); e && e->up && sameSegment(self, *e)) return true;
        const End* gateway = lab_.holder(self.gateway);
        if (!gateway || gateway->kind != 1 || !gateway->up || !sameSegment(self, *gateway)) return false;
        if (target == "10.1.1.2" || target == "10.1.1.1") return lab_.serialUp;
        return r1Owns(target) || r1ReachesLan(target);
    }

private:
    std::string node(const std::string& sw, long vlan) const { return sw + "#" + std::to_string(vlan); }
    std::string find(const std::string& n) const
    {
        auto it = parent_.find(n);
        return it == parent_.end() || it->second == n ? n : find(it->second);
    }
    void join(const std::string& a, const std::string& b) { parent_[find(a)] = find(b); }

    bool active(long vlan) const { return vlan == 1 || lab_.defined.empty() || lab_.defined.count(vlan) > 0; }

    // The domain of an up interface; "" when its frames go nowhere.
    std::string domainOf(const End& e) const
    {
        if (!e.up) return {};
        if (e.kind == 2) return find(node(e.device, 1));
        const auto& p = lab_.ports[static_cast<std::size_t>(e.port)];
        if (!p.up) return {};
        long vlan = p.trunk ? 1 : p.vlan;
        if (e.tag) {
            if (!p.trunk) return {};
            vlan = e.tag;
        }
        return active(vlan) ? find(node(p.sw, vlan)) : std::string();
    }

    bool sameSegment(const End& a, const End& b) const
    {
        const std::string x = domainOf(a), y = domainOf(b);
        return !x.empty() && x == y && !a.ip.empty() && network24(a.ip) == network24(b.ip);
    }

    bool r1Owns(const std::string& target) const
    {
        const End* e = lab_.holder(target);
        return e && e->kind == 1 && e->up;
    }

    // R1 delivers to a LAN address through its interface in the address's
    // domain and network.
    bool r1ReachesLan(const std::string& target) const
    {
        const End* e = lab_.holder(target);
        if (!e || !e->up) return false;
        for (const auto& own : lab_.ends)
            if (own.kind == 1 && !own.ip.empty() && sameSegment(own, *e)) return true;
        return false;
    }

    const Lab& lab_;
    mutable std::map<std::string, std::string> parent_;
};

inline Lab randomLab(std::mt19937& rng)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pickVlan = [&] {
        const double v = std::uniform_real_distribution<double>(0, 1)(rng);
        return v < 0.4 ? 1L : v < 0.7 ? 10L : 20L;
    };
    auto net = [](long vlan) { return "192.168." + std::to_string(vlan) + "."; };
    Lab lab;
    lab.serialUp = chance(0.85);
    lab.stick = chance(0.4);
    lab.switches.push_back("SW1");
    if (chance(0.5)) lab.switches.push_back("SW2");
    for (const auto& sw : lab.switches) lab.domain[sw] = chance(0.9) ? "LAB" : "OTHER";
    for (long v : {10L, 20L})
        if (chance(0.8)) lab.defined.insert(v);
    std::map<std::string, int> used;
    auto addPort = [&](const std::string& sw, bool trunk, long vlan) {
        const std::string name = "FastEthernet0/" + std::to_string(++used[sw]);
        lab.ports.push_back({sw, name, trunk, trunk ? 1 : vlan, !chance(0.08)});
        return static_cast<int>(lab.ports.size()) - 1;
    };
    // R1's LAN.
    if (lab.stick) {
        const int p = addPort("SW1", chance(0.85), 1);
        const bool parentUp = !chance(0.1);
        lab.ends.push_back({"R1", 1, "FastEthernet0/0", "", parentUp, 0, p, ""});
        for (long v : {10L, 20L}) {
            End sub{"R1", 1, "FastEthernet0/0." + std::to_string(v), net(v) + "1", parentUp && !chance(0.1), v, p, ""};
            lab.ends.push_back(sub);
        }
    } else {
        const long vlan = chance(0.7) ? 1 : 10;
        const int p = addPort("SW1", chance(0.1), vlan);
        lab.ends.push_back({"R1", 1, "Ethernet0", chance(0.8) ? net(vlan) + "1" : "", !chance(0.15), 0, p, ""});
    }
    // The link between the switches.
    if (lab.switches.size() == 2) {
        const double m = std::uniform_real_distribution<double>(0, 1)(rng);
        const bool a = m < 0.85, b = m < 0.7 || m >= 0.85;
        lab.linkA = addPort("SW1", a, pickVlan());
        lab.linkB = addPort("SW2", b, pickVlan());
    }
    // Work stations.
    const int stations = std::uniform_int_distribution<int>(2, 4)(rng);
    for (int k = 1; k <= stations; ++k) {
        const std::string sw = lab.switches[std::uniform_int_distribution<std::size_t>(0, lab.switches.size() - 1)(rng)];
        const long vlan = pickVlan();
        const int p = addPort(sw, false, vlan);
        End h{"WS" + std::to_string(k), 3, "Ethernet0", "", !chance(0.08), 0, p, ""};
        const long addressed = chance(0.85) ? vlan : pickVlan();
        if (!chance(0.05)) h.ip = net(addressed) + std::to_string(10 + k);
        const double g = std::uniform_real_distribution<double>(0, 1)(rng);
        h.gateway = g < 0.7 ? net(addressed) + "1" : g < 0.85 ? std::string() : net(pickVlan()) + "1";
        lab.ends.push_back(h);
    }
    // The switches' management interfaces (VLAN 1).
    for (std::size_t k = 0; k < lab.switches.size(); ++k) {
        End m{lab.switches[k], 2, "", chance(0.8) ? net(1) + std::to_string(2 + k) : "", !chance(0.1), 0, -1, ""};
        m.gateway = chance(0.6) ? net(1) + "1" : "";
        lab.ends.push_back(m);
    }
    return lab;
}

} // namespace switched

} // namespace kestrun::reference
