#pragma once
// A reference for the path engine: a lab as a plain graph (routers cabled by
// point-to-point links, one switched LAN per router with at most one work
// station, switch ports that may be shut,
// one routing protocol for the whole lab, static and default routes, default
// gateways, access lists applied in and out, static address translation; and,
// apart, switched LANs with VLANs, trunks and a router on a stick) and
// reachability and routing tables worked out by the textbook rules, with
// nothing of the engine's code. Random labs of this kind are written into FakeTables (or
// typed into a console) and every ping and traceroute is compared with it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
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
    std::string network, nextHop;  // network/24; the network 0.0.0.0 is the default route (mask 0.0.0.0)

    bool isDefault() const { return network == "0.0.0.0"; }
};

// ---- access lists and address translation ------------------------------------

// One entry of a numbered list: standard (no protocol: the source alone) or
// extended ("icmp" or "ip": source and destination).
struct AclEntry {
    bool permit = true;
    std::string protocol;
    std::string source = "0.0.0.0", sourceWildcard = "255.255.255.255";
    std::string destination = "0.0.0.0", destinationWildcard = "255.255.255.255";
};

// The lists applied to a router port (0 none).
struct AppliedLists {
    int in = 0, out = 0;
};

// A static translation on a router: the inside host's address and its global
// address. It acts while the router has an inside and an outside interface.
struct StaticNat {
    std::string router, insideLocal, insideGlobal;
};

// Overload by a standard list: the hosts the list permits leave with the
// outside interface's address.
struct OverloadNat {
    std::string router;
    int list = 0;
    std::string outside;  // the outside interface's address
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
    // Access lists by number, and the lists applied to ports (by address).
    std::map<int, std::vector<AclEntry>> lists;
    std::map<std::string, AppliedLists> applied;
    // Static translations and the ports marked inside or outside (by address).
    std::vector<StaticNat> nats;
    std::vector<OverloadNat> overloads;
    std::set<std::string> natInside, natOutside;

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
        describeListsAndTranslation(out);
        return out.str();
    }

    void describeListsAndTranslation(std::ostringstream& out) const
    {
        for (const auto& [number, entries] : lists) {
            out << "access-list " << number << ":";
            for (const auto& e : entries)
                out << " [" << (e.permit ? "permit " : "deny ") << e.protocol << " " << e.source << " "
                    << e.sourceWildcard << " " << e.destination << " " << e.destinationWildcard << "]";
            out << "\n";
        }
        for (const auto& [port, a] : applied) out << port << " in " << a.in << " out " << a.out << "\n";
        for (const auto& n : nats) out << n.router << " nat " << n.insideLocal << " -> " << n.insideGlobal << "\n";
        for (const auto& o : overloads) out << o.router << " nat list " << o.list << " overload " << o.outside << "\n";
        for (const auto& p : natInside) out << p << " nat inside\n";
        for (const auto& p : natOutside) out << p << " nat outside\n";
    }
};

inline std::string network24(const std::string& ip)
{
    const auto cut = ip.rfind('.');
    return cut == std::string::npos ? ip : ip.substr(0, cut) + ".0";
}

// ---- the rules ---------------------------------------------------------------

// A dotted quad as a number; 0 for anything else.
inline std::uint32_t quadValue(const std::string& text)
{
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t at = 0;
    while (at <= text.size() && parts < 4) {
        const std::size_t end = text.find('.', at);
        const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (part.empty()) return 0;
        value = (value << 8) | static_cast<std::uint32_t>(std::stoul(part) & 0xFF);
        ++parts;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return parts == 4 ? value : 0;
}

inline bool covered(const std::string& address, const std::string& pattern, const std::string& wildcard)
{
    return ((quadValue(address) ^ quadValue(pattern)) & ~quadValue(wildcard)) == 0;
}

class Reachability {
public:
    explicit Reachability(const Lab& lab) : lab_(lab) {}

    // From a router's console. Its packets carry the address of the
    // interface they leave by, and leave without that router's outbound lists.
    bool fromRouter(const std::string& router, const std::string& target) const
    {
        origin_ = startRouter_ = router;
        originIsRouter_ = true;
        if (const StaticNat* nat = natOfGlobal(target)) {
            if (nat->router == router) return true;  // the router's own global answers
            return reachesGlobal(router, *nat);
        }
        if (const Host* h = hostWithIp(target)) {
            if (!hostAnswers(*h)) return false;
            if (h->router == router) return fromRouter(router, lanIpOf(*h));
            if (hiddenByTranslation(*h)) return false;
            return fromSomePort(router, lanIpOf(*h), h->ip, lanIpOf(*h));
        }
        if (const Port* p = lab_.portWithIp(target); p && p->router == router) return p->up;
        return fromSomePort(router, target, target, {});
    }

    // From a work station's console.
    bool fromHost(const std::string& hostName, const std::string& target) const
    {
        origin_ = hostName;
        originIsRouter_ = false;
        const Host* self = nullptr;
        for (const auto& h : lab_.hosts)
            if (h.name == hostName) self = &h;
        if (!self || self->ip.empty() || !self->up || !self->portUp) return false;
        if (const Host* h = hostWithIp(target); h && h != self && segmentNeighbours(*self, *h)) return true;
        const Port* lan = lab_.lanOf(self->router);
        if (!lan || !lan->up || !lan->switchPortUp || lan->ip.empty() || network24(lan->ip) != network24(self->ip))
            return false;
        source_ = self->ip;
        startRouter_ = self->router;
        if (const Host* h = hostWithIp(target)) {
            if (h == self) return false;  // a station does not stand for itself here
            if (!hostAnswers(*h)) return false;
            if (h->router == self->router) return true;  // on its own LAN
            if (hiddenByTranslation(*h)) return false;
            return hostSends(*self, *lan, lanIpOf(*h), h->ip, lanIpOf(*h));
        }
        if (target == lan->ip) return true;
        if (const StaticNat* nat = natOfGlobal(target)) {
            if (self->gateway != lan->ip || !listsLet(lan->ip, true, target)) return false;
            if (!hostSends(*self, *lan, outsidePortOf(*nat), target, {}) || !insideHostAnswers(*nat)) return false;
            // Translated back, the packet leaves the translating router's LAN
            // port towards the host past that port's outbound list.
            const Port* natLan = lab_.lanOf(nat->router);
            return self->router == nat->router || (natLan && listsLet(natLan->ip, false, nat->insideLocal));
        }
        return hostSends(*self, *lan, target, target, {});
    }

    // The routes of a router's table: for each network the routes the
    // textbook allows ("C", "S via", "R via", "S* via", with every next hop
    // of an equally short protocol path).
    std::map<std::string, std::set<std::string>> routes(const std::string& router) const
    {
        std::map<std::string, std::set<std::string>> out;
        const auto mine = lab_.portsOf(router);
        for (int i : mine)
            if (port(i).up && !port(i).ip.empty()) out[network24(port(i).ip)].insert("C");
        auto exitTowards = [&](const std::string& nextHop) {
            for (int i : mine)
                if (cableUp(i) && port(port(i).far).ip == nextHop) return true;
            return false;
        };
        for (const auto& route : lab_.router(router).routes)
            if (!route.isDefault() && !out.count(route.network) && exitTowards(route.nextHop))
                out[route.network].insert("S via " + route.nextHop);
        if (lab_.protocol != 'd') {
            const std::string code = lab_.protocol == 'r' ? "R" : lab_.protocol == 'e' ? "D" : "O";
            const auto distance = protocolDistances(router, {});
            // Per network the nearest routers announcing it, then the first hops towards them.
            std::map<std::string, int> nearest;
            for (const auto& [r, d] : distance)
                if (r != router)
                    for (int i : lab_.portsOf(r))
                        if (port(i).up && port(i).announced) {
                            const std::string n = network24(port(i).ip);
                            if (!nearest.count(n) || d < nearest[n]) nearest[n] = d;
                        }
            const std::set<std::string> listed = [&] {
                std::set<std::string> keys;
                for (const auto& entry : out) keys.insert(entry.first);
                return keys;
            }();
            for (const auto& [n, d] : nearest) {
                if (listed.count(n)) continue;  // connected or static
                for (int i : mine) {
                    if (!neighbours(i)) continue;
                    const Port& first = port(port(i).far);
                    const auto from = protocolDistances(first.router, router);
                    for (const auto& [r, dr] : from)
                        if (dr == d - 1 && r != router)
                            for (int j : lab_.portsOf(r))
                                if (port(j).up && port(j).announced && network24(port(j).ip) == n)
                                    out[n].insert(code + " via " + first.ip);
                }
            }
        }
        for (const auto& route : lab_.router(router).routes)
            if (route.isDefault() && exitTowards(route.nextHop)) {
                out["0.0.0.0"].insert("S* via " + route.nextHop);
                break;
            }
        return out;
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
        return h.up && h.portUp && lan && lan->up && lan->switchPortUp && network24(lan->ip) == network24(h.ip);
    }

    const Port& port(int i) const { return lab_.ports[static_cast<std::size_t>(i)]; }

    // A cable carries packets when both its ends are up; a link through a
    // switch when the switch ports of both ends are not shut as well.
    bool cableUp(int i) const
    {
        if (port(i).far < 0 || !port(i).up || !port(port(i).far).up) return false;
        return !port(i).viaSwitch || (port(i).switchPortUp && port(port(i).far).switchPortUp);
    }

    // ---- the packet under way: its source, its destination for the lists,
    // and its origin (a router's own packets leave it past its outbound lists).

    // The list applied to the port in that direction lets the packet through:
    // no list, an empty list, or the first entry that matches permits it.
    bool listsLet(const std::string& portIp, bool inbound, const std::string& destination) const
    {
        const auto a = lab_.applied.find(portIp);
        if (a == lab_.applied.end()) return true;
        const int number = inbound ? a->second.in : a->second.out;
        const auto list = lab_.lists.find(number);
        if (number == 0 || list == lab_.lists.end() || list->second.empty()) return true;
        for (const auto& e : list->second) {
            if (!covered(source_, e.source, e.sourceWildcard)) continue;
            if (!e.protocol.empty() && !covered(destination, e.destination, e.destinationWildcard)) continue;
            return e.permit;
        }
        return false;
    }

    // The packet crosses the cable of port i: the cable is up, the outbound
    // list of port i (unless the console router sends from itself) and the
    // inbound list of the far port let it through.
    bool crosses(int i) const
    {
        if (!cableUp(i)) return false;
        const bool own = originIsRouter_ && port(i).router == origin_;
        return (own || listsLet(port(i).ip, false, destination_)) && listsLet(port(port(i).far).ip, true, destination_);
    }

    // From one of the router's up interfaces, whose address the packet carries.
    // `beyond`: the target stands for a host behind it, whose LAN port's
    // outbound list the packet meets last.
    bool fromSomePort(const std::string& router, const std::string& target, const std::string& destination,
                      const std::string& lanPort) const
    {
        destination_ = destination;
        for (int p : lab_.portsOf(router)) {
            if (!port(p).up || port(p).ip.empty()) continue;
            source_ = port(p).ip;
            if (!lanPort.empty() && !listsLet(lanPort, false, destination)) continue;
            std::set<std::string> seen;
            if (forwards(router, target, seen, p)) return true;
        }
        return false;
    }

    // A work station's packet through its gateway: it enters by the LAN port
    // (past its inbound list) and the router forwards it; a router that
    // translates the station sends it out of its outside interface with the
    // global address, or untranslated out of any other.
    bool hostSends(const Host& self, const Port& lan, const std::string& target, const std::string& destination,
                   const std::string& lanPort) const
    {
        destination_ = destination;
        if (self.gateway != lan.ip || !listsLet(lan.ip, true, destination)) return false;
        // The target is the gateway router's own interface.
        for (int i : lab_.portsOf(self.router))
            if (port(i).ip == target) return port(i).up && (lanPort.empty() || listsLet(lanPort, false, destination));
        if (const auto nat = translating(self)) {
            source_ = nat->insideGlobal;
            const std::string outside = outsidePortOf(*nat);
            for (int i : lab_.portsOf(self.router))
                if (port(i).ip == outside) {
                    std::set<std::string> seen;
                    if ((lanPort.empty() || listsLet(lanPort, false, destination))
                        && arrivesOnward(self.router, lan.ip, target, seen, i))
                        return true;
                }
            source_ = self.ip;
            std::set<std::string> seen;
            return (lanPort.empty() || listsLet(lanPort, false, destination))
                   && arrivesOnward(self.router, lan.ip, target, seen, -1, true);
        }
        if (!lanPort.empty() && !listsLet(lanPort, false, destination)) return false;
        std::set<std::string> seen;
        return arrives(self.router, lan.ip, target, seen);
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
    // The same from the station's gateway router, leaving by port `only`, or
    // by none of its outside ports.
    bool arrivesOnward(const std::string& router, const std::string&, const std::string& target,
                       std::set<std::string>& seen, int only, bool notOutside = false) const
    {
        return forwards(router, target, seen, only, notOutside);
    }

    // Whether the router gets the packet on its way by its own tables.
    // `only` limits the first router's way out to one port (-1: any);
    // `notOutside` keeps it off its NAT outside ports.
    bool forwards(const std::string& router, const std::string& target, std::set<std::string>& seen, int only = -1,
                  bool notOutside = false) const
    {
        if (!seen.insert(router).second) return false;
        std::vector<int> mine;
        for (int i : lab_.portsOf(router))
            if ((only < 0 || i == only) && !(notOutside && lab_.natOutside.count(port(i).ip))) mine.push_back(i);
        for (int i : mine)
            if (crosses(i) && port(port(i).far).ip == target) return true;  // connected
        auto via = [&](const std::string& nextHop) {
            for (int i : mine)
                if (crosses(i) && port(port(i).far).ip == nextHop)
                    return arrives(port(port(i).far).router, nextHop, target, seen);
            return false;
        };
        for (const auto& route : lab_.router(router).routes)
            if (!route.isDefault() && route.network == network24(target) && via(route.nextHop)) return true;
        if (lab_.protocol != 'd' && learned(router, target, mine)) return true;
        for (const auto& route : lab_.router(router).routes)
            if (route.isDefault() && via(route.nextHop)) return true;
        return !lab_.router(router).gateway.empty() && via(lab_.router(router).gateway);
    }

    // Two ends of a cable are neighbours in the lab's protocol.
    bool neighbours(int i) const
    {
        if (!cableUp(i)) return false;   // also a port without a cable (far end -1)
        const Port& a = port(i);
        const Port& b = port(a.far);
        if (!a.announced || !b.announced) return false;
        if (lab_.protocol == 'e') return lab_.router(a.router).as == lab_.router(b.router).as;
        if (lab_.protocol == 'o') return a.area == b.area;
        return true;
    }

    // Hops from the router to every router the protocol's neighbours join it
    // to, not passing `avoid`.
    std::map<std::string, int> protocolDistances(const std::string& router, const std::string& avoid) const
    {
        std::map<std::string, int> distance{{router, 0}};
        std::vector<std::string> queue{router};
        for (std::size_t n = 0; n < queue.size(); ++n)
            for (int i : lab_.portsOf(queue[n])) {
                if (!neighbours(i)) continue;
                const std::string& far = port(port(i).far).router;
                if (far == avoid || distance.count(far)) continue;
                distance[far] = distance[queue[n]] + 1;
                queue.push_back(far);
            }
        return distance;
    }

    // The protocol's routes: the routers joined to this one by neighbours
    // whose cables the packet crosses, and the announced, up interfaces of
    // those routers. `first` are the ports the router may send by. A route
    // back into the router the packet started at loops.
    bool learned(const std::string& router, const std::string& target, const std::vector<int>& first) const
    {
        std::vector<std::string> queue{router};
        std::set<std::string> reached{router};
        for (std::size_t n = 0; n < queue.size(); ++n) {
            for (int i : lab_.portsOf(queue[n])) {
                if (n == 0 && std::find(first.begin(), first.end(), i) == first.end()) continue;
                if (!neighbours(i) || !crosses(i)) continue;
                const Port& far = port(port(i).far);
                if (far.router == startRouter_) continue;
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

    // ---- static translation -------------------------------------------------------

    // The translation acts: the router has an inside and an outside interface.
    bool translationActs(const StaticNat& nat) const
    {
        bool inside = false, outside = false;
        for (int i : lab_.portsOf(nat.router)) {
            inside = inside || lab_.natInside.count(port(i).ip) > 0;
            outside = outside || lab_.natOutside.count(port(i).ip) > 0;
        }
        return inside && outside;
    }
    // The translation of a station: by a static mapping of its own address,
    // else by an overload whose list permits it (to the outside interface's
    // address); none without an inside LAN port and an outside interface.
    std::optional<StaticNat> translating(const Host& h) const
    {
        if (!lab_.natInside.count(lanIpOf(h))) return std::nullopt;
        for (const auto& n : lab_.nats)
            if (n.router == h.router && n.insideLocal == h.ip && translationActs(n)) return n;
        for (const auto& o : lab_.overloads) {
            const StaticNat n{o.router, h.ip, o.outside};
            if (o.router == h.router && translationActs(n) && listPermits(o.list, h.ip)) return n;
        }
        return std::nullopt;
    }
    bool listPermits(int number, const std::string& address) const
    {
        const auto list = lab_.lists.find(number);
        if (list == lab_.lists.end()) return false;
        for (const auto& e : list->second)
            if (covered(address, e.source, e.sourceWildcard)) return e.permit;
        return false;
    }
    // A translated host is reached from outside by its global address only.
    bool hiddenByTranslation(const Host& h) const { return translating(h).has_value(); }
    const StaticNat* natOfGlobal(const std::string& address) const
    {
        for (const auto& n : lab_.nats)
            if (n.insideGlobal == address) return &n;
        return nullptr;
    }
    // The outside port of the translating router in the global address's network.
    std::string outsidePortOf(const StaticNat& nat) const
    {
        for (int i : lab_.portsOf(nat.router))
            if (lab_.natOutside.count(port(i).ip) && network24(port(i).ip) == network24(nat.insideGlobal))
                return port(i).ip;
        return {};
    }
    bool insideHostAnswers(const StaticNat& nat) const
    {
        const Host* h = hostWithIp(nat.insideLocal);
        return h && translating(*h) && translating(*h)->insideGlobal == nat.insideGlobal && hostAnswers(*h);
    }
    // A global address is reached the way the translating router's outside
    // interface in its network is, then the router hands the packet, now
    // addressed to the host, out of its LAN port past that port's outbound list.
    bool reachesGlobal(const std::string& router, const StaticNat& nat) const
    {
        const std::string outside = outsidePortOf(nat);
        if (outside.empty() || !insideHostAnswers(nat)) return false;
        if (!fromSomePort(router, outside, nat.insideGlobal, {})) return false;
        const Port* lan = lab_.lanOf(nat.router);
        return lan && listsLet(lan->ip, false, nat.insideLocal);
    }

    const Lab& lab_;
    mutable std::string origin_, startRouter_, source_, destination_;
    mutable bool originIsRouter_ = true;
};

// ---- random labs ---------------------------------------------------------------

// ---- random access lists, translation and default routes ------------------------

// Now and then: numbered lists (standard, extended icmp or ip) applied in or
// out on random ports, a static translation of a station to an address of
// its router's first link (the LAN inside, that link outside, each now and
// then left out), and default routes towards a neighbour.
inline void addListsTranslationAndDefaultRoutes(std::mt19937& rng, Lab& lab)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pickOf = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    std::vector<std::string> addresses;
    for (const auto& p : lab.ports) addresses.push_back(p.ip);
    for (const auto& h : lab.hosts)
        if (!h.ip.empty()) addresses.push_back(h.ip);
    // An address pattern: one address, its /24 network, or any.
    auto pattern = [&](std::string& address, std::string& wildcard) {
        const double g = std::uniform_real_distribution<double>(0, 1)(rng);
        if (g < 0.45) {
            address = pickOf(addresses);
            wildcard = "0.0.0.0";
        } else if (g < 0.75) {
            address = network24(pickOf(addresses));
            wildcard = "0.0.0.255";
        } else {
            address = "0.0.0.0";
            wildcard = "255.255.255.255";
        }
    };
    if (chance(0.45)) {
        const int count = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int n = 0; n < count; ++n) {
            const bool extended = chance(0.5);
            const int number = extended ? 100 + n : 1 + n;
            auto& entries = lab.lists[number];
            const int size = std::uniform_int_distribution<int>(1, 3)(rng);
            for (int e = 0; e < size; ++e) {
                AclEntry entry;
                entry.permit = chance(0.4);
                if (extended) entry.protocol = chance(0.5) ? "icmp" : "ip";
                pattern(entry.source, entry.sourceWildcard);
                if (extended) pattern(entry.destination, entry.destinationWildcard);
                entries.push_back(entry);
            }
            if (chance(0.6)) {
                AclEntry any;
                if (extended) any.protocol = "ip";
                entries.push_back(any);
            }
        }
        std::vector<int> numbers;
        for (const auto& entry : lab.lists) numbers.push_back(entry.first);
        for (const auto& p : lab.ports)
            if (chance(0.15)) {
                auto& applied = lab.applied[p.ip];
                const int number = numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(rng)];
                if (chance(0.5)) applied.in = number;
                else applied.out = number;
            }
    }
    for (const auto& h : lab.hosts) {
        if (h.ip.empty() || h.name.rfind("WS", 0) != 0 || !chance(0.3)) continue;
        // The router's first link: Rk's port in 10.k.0.0 (k its number).
        const std::string link = "10." + h.router.substr(1) + ".0.";
        const Port* outside = lab.portWithIp(link + "1");
        const Port* lan = lab.lanOf(h.router);
        if (!outside || outside->router != h.router || !lan) continue;
        if (chance(0.6)) {
            lab.nats.push_back({h.router, h.ip, link + "5"});
        } else {
            // A list of the router's own: denying the station first, or permitting its LAN.
            const int number = 50 + std::stoi(h.router.substr(1));
            auto& entries = lab.lists[number];
            if (chance(0.5)) {
                AclEntry deny;
                deny.permit = false;
                deny.source = h.ip;
                deny.sourceWildcard = "0.0.0.0";
                entries.push_back(deny);
                entries.push_back(AclEntry{});
            } else {
                AclEntry permit;
                permit.source = network24(h.ip);
                permit.sourceWildcard = "0.0.0.255";
                entries.push_back(permit);
            }
            lab.overloads.push_back({h.router, number, outside->ip});
        }
        if (!chance(0.1)) lab.natInside.insert(lan->ip);
        if (!chance(0.15)) lab.natOutside.insert(outside->ip);
    }
    for (auto& r : lab.routers) {
        std::vector<std::string> neighbours;
        for (int i : lab.portsOf(r.name))
            if (lab.ports[static_cast<std::size_t>(i)].far >= 0)
                neighbours.push_back(lab.ports[static_cast<std::size_t>(lab.ports[static_cast<std::size_t>(i)].far)].ip);
        if (!neighbours.empty() && chance(lab.protocol == 'd' ? 0.35 : 0.15))
            r.routes.push_back({"0.0.0.0", pickOf(neighbours)});
    }
}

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
    addListsTranslationAndDefaultRoutes(rng, lab);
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

// ---- a switch triangle: the spanning tree of the cables that are up ----------
//
// The STP lab's three switches and four cables (SW1 and SW2 joined twice),
// some ports shut and at times one switch preferred as root. The tree is the
// textbook's (IEEE 802.1D, every port cost 19 and priority 128) over the
// cables up at both ends: the lowest bridge ID is root; a switch's root port
// is its port of lowest path cost to the root, ties going to the sender's
// lowest bridge ID, then port, then its own lowest port; on each cable the end
// of lower path cost, bridge ID and port is designated.
namespace spanning {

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
    for (const auto& s : t.switches)
        if (out.root.empty() || id[s.name] < id[out.root]) out.root = s.name;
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
    t.switches = {{"SW1", "000a.b8c1.1100"}, {"SW2", "000a.b8c1.2200"}, {"SW3", "000a.b8c1.3300"}};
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

} // namespace spanning

} // namespace kestrun::reference
