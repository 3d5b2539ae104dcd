#pragma once
// A textbook model of IPv4 forwarding, written from the rules a student
// learns and sharing nothing with the engine: devices with addressed
// interfaces on broadcast segments, a routing table per router (connected
// networks of up interfaces, static routes with recursive next hops, RIP,
// EIGRP and OSPF routes learned over adjacencies by hop count, cost and
// composite metric, routes redistributed from one protocol into another, one
// best route per network by administrative distance then metric, equal-cost
// next hops side by side), longest-prefix forwarding hop by
// hop with each router's own access lists in and out, static address
// translation and translation from a pool or the outside interface's address
// for the hosts a list permits, frame-relay interfaces that reach only the
// addresses they map, a hop limit, and the reply that must come back to the
// sender.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kestrun::reference::textbook {

using Address = std::uint32_t;

inline std::string dotted(Address a)
{
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 255) + "." + std::to_string((a >> 8) & 255) + "."
           + std::to_string(a & 255);
}

inline Address parse(const std::string& text)
{
    Address value = 0;
    std::istringstream in(text);
    for (int part = 0; part < 4; ++part) {
        unsigned octet = 0;
        char dot = '.';
        if (part > 0) in >> dot;
        in >> octet;
        value = (value << 8) | (octet & 255);
    }
    return value;
}

inline int prefixLength(Address mask)
{
    int n = 0;
    while (n < 32 && (mask & (0x80000000u >> n))) ++n;
    return n;
}

// The classful network of an address (A /8, B /16, C /24).
inline Address classfulMask(Address a)
{
    if ((a >> 31) == 0) return 0xFF000000u;
    if ((a >> 30) == 2) return 0xFFFF0000u;
    return 0xFFFFFF00u;
}

struct Interface {
    std::string name;
    Address ip = 0, mask = 0;  // 0: unaddressed
    bool up = false;           // line protocol: both ends up and agreeing
    std::string segment;       // the broadcast domain it is attached to; "" none
    bool pointToPoint = false; // its link joins it to one other router's interface, no switch between
    int listIn = 0, listOut = 0;
    bool natInside = false, natOutside = false;
    // A frame-relay interface with maps reaches the mapped addresses only.
    std::set<Address> frameMaps;

    Address network() const { return ip & mask; }
    // The interface's default bandwidth (kbit/s) and delay (microseconds).
    long bandwidth() const
    {
        if (name.rfind("FastEthernet", 0) == 0) return 100000;
        if (name.rfind("Ethernet", 0) == 0) return 10000;
        if (name.rfind("Loopback", 0) == 0) return 8000000;
        return 1544;
    }
    long delay() const
    {
        if (name.rfind("FastEthernet", 0) == 0) return 100;
        if (name.rfind("Ethernet", 0) == 0) return 1000;
        if (name.rfind("Loopback", 0) == 0) return 5000;
        return 20000;
    }
    long ospfCost() const { return std::max(1L, 100000 / bandwidth()); }
    bool addressed() const { return ip != 0; }
};

struct AclRule {
    bool permit = true;
    bool extended = false;
    bool icmpOnly = false;  // an extended rule for icmp (else ip)
    bool otherProtocol = false;  // an extended rule for tcp or udp: no echo is one of its packets
    Address source = 0, sourceWildcard = 0xFFFFFFFFu;
    Address destination = 0, destinationWildcard = 0xFFFFFFFFu;
};

struct StaticRoute {
    Address network = 0, mask = 0, nextHop = 0;
};

// Translation of the hosts a standard list permits: to the pool's first
// address, or with overload to the outside interface's own address.
struct NatPool {
    int list = 0;
    Address first = 0;
    bool toInterface = false;
};

struct OspfNetwork {
    Address network = 0, wildcard = 0;
    int area = 0;
};

struct Device {
    std::string name;
    int kind = 1;  // 1 router, 2 switch (its management interface), 3 work station
    std::vector<Interface> interfaces;
    Address gateway = 0;  // a switch's or station's default gateway
    bool routing = true;  // "ip routing"
    std::vector<StaticRoute> statics;
    std::map<int, std::vector<AclRule>> lists;  // the router's own lists
    std::vector<std::pair<Address, Address>> nat;  // static translations: inside local, inside global
    std::vector<NatPool> pools;                    // translations of listed hosts
    std::set<Address> ripNetworks;                 // classful networks
    long eigrpAs = 0;
    std::set<Address> eigrpNetworks;  // classful networks
    std::vector<OspfNetwork> ospfNetworks;
    std::map<int, bool> stubAreas;  // "area N stub", and whether "no-summary" follows
    long bgpAs = 0;
    std::set<Address> bgpNetworks;  // the networks of its interfaces that BGP announces, as typed
    // Redistribution: the protocols ("rip", "eigrp", "ospf") each protocol takes routes from.
    std::map<std::string, std::set<std::string>> redistributes;
};

struct Route {
    // "C", "S", "R", "D", "D EX", "O", "O IA", "O E2", "B"; a default route is
    // "S*", or "O*IA" from a stub area's border router
    std::string code;
    Address network = 0, mask = 0;
    int distance = 0;
    long metric = 0;
    std::set<Address> nextHops;  // none for a connected network
    std::string interfaceName;    // the connected interface
    bool redistributed = false;   // taken into its protocol from another by a router on the way
    long bandwidth = 0, delay = 0;  // EIGRP: the least bandwidth and the summed delay to the network
    bool operator==(const Route&) const = default;
};

class Network {
public:
    // Each router's table depends on what its neighbours hold. Each protocol
    // reaches its routes by its own rule: OSPF and BGP over every way of
    // their links, RIP and EIGRP by what each router hears from its
    // neighbours, round by round from nothing heard until nothing changes,
    // so that no route a router stopped passing on is still counted (RIP's
    // 16 hops, EIGRP's feasibility condition). What a router installs of
    // the other protocols (the routes that beat a protocol's, what it
    // redistributes) comes from the tables of the round before.
    //
    // The tables a network rests in are those that one more round of every
    // protocol's rule leaves as they are. Where two routers redistribute the
    // same route into OSPF, each would take the other's external route
    // (OSPF's distance beats RIP's) and stop redistributing its own, so
    // rounds from nothing go back and forth; the resting states are those
    // in which some of them keep their own route and the others take the
    // external one. Each choice of which redistributing routers keep their
    // own routes gives a candidate, worked out round by round; the
    // candidates one more plain round leaves as they are are the resting
    // states. Of several, a real pair rests in the one in which the first
    // in the lab keeps its own route (and the next, and so on).
    explicit Network(std::vector<Device> devices) : devices_(std::move(devices))
    {
        for (const auto& d : devices_) tables_[d.name] = {};
        std::vector<std::string> intoOspf;
        for (const auto& d : devices_)
            if (d.kind == 1 && d.routing && d.redistributes.count("ospf")) intoOspf.push_back(d.name);
        std::vector<Network> resting;
        for (std::size_t choice = 0; choice < (std::size_t{1} << intoOspf.size()); ++choice) {
            Network candidate(*this);
            for (std::size_t k = 0; k < intoOspf.size(); ++k)
                if (choice & (std::size_t{1} << k)) candidate.keeping_.insert(intoOspf[k]);
            if (!candidate.settleRounds()) continue;
            candidate.keeping_.clear();
            if (!candidate.restsAfterOneMoreRound()) continue;
            const bool known = std::any_of(resting.begin(), resting.end(),
                                           [&](const Network& n) { return n.tables_ == candidate.tables_; });
            if (!known) resting.push_back(std::move(candidate));
        }
        restingStates_ = resting.size();
        if (resting.empty()) return;
        const auto named = std::min_element(resting.begin(), resting.end(), [&](const Network& a, const Network& b) {
            return a.externalsTaken() < b.externalsTaken();
        });
        rounds_ = named->rounds_;
        tables_ = std::move(named->tables_);
        learned_ = std::move(named->learned_);
        for (int k = 0; k < 2; ++k) heard_[k] = std::move(named->heard_[k]), heardBefore_[k] = std::move(named->heardBefore_[k]);
    }

    // The rounds of tables the routes took to settle.
    std::size_t rounds() const { return rounds_; }
    // How many states one more round of every protocol's rule leaves as they are.
    std::size_t restingStates() const { return restingStates_; }

    // Whether one more round of every protocol's rules from the tables as
    // they are leaves every table as it is.
    bool restsAfterOneMoreRound() const
    {
        Network again(*this);
        again.oneMoreRound();
        for (const auto& d : devices_)
            if (again.tables_.at(d.name) != tables_.at(d.name)) return false;
        return true;
    }

    // Whether one more round of every protocol's rules from the given
    // tables (each router's routes, one next hop or more per network)
    // leaves them as they are: the same routes by code and network, each
    // through the next hops given among those the round finds. What the
    // routers hear is worked out from the tables, twice, so that each
    // distance-vector protocol sees what the other heard.
    bool restsAfterOneMoreRound(const std::map<std::string, std::vector<Route>>& tables) const
    {
        Network again(*this);
        for (const auto& d : devices_) {
            const auto given = tables.find(d.name);
            again.tables_[d.name] = given == tables.end() ? std::vector<Route>{} : given->second;
        }
        again.heard_[0].clear(), again.heard_[1].clear();
        again.learned_.clear();
        again.takeUpLearned();
        again.hearUntilSettled();
        for (int k = 0; k < 2; ++k) again.heardBefore_[k] = again.heard_[k];
        again.oneMoreRound();
        for (const auto& d : devices_) {
            const auto& before = tables.count(d.name) ? tables.at(d.name) : std::vector<Route>{};
            const auto& after = again.tables_.at(d.name);
            if (before.size() != after.size()) return false;
            for (const auto& r : before) {
                const auto same = std::find_if(after.begin(), after.end(), [&](const Route& t) {
                    return t.code == r.code && t.network == r.network && t.mask == r.mask
                           && std::includes(t.nextHops.begin(), t.nextHops.end(), r.nextHops.begin(), r.nextHops.end())
                           && t.nextHops.empty() == r.nextHops.empty();
                });
                if (same == after.end()) return false;
            }
        }
        return true;
    }

    const std::vector<Device>& devices() const { return devices_; }
    const std::vector<Route>& table(const std::string& router) const { return tables_.at(router); }

    // Of equal-cost next hops a router forwards by the one it lists.
    void keepNextHop(const std::string& router, Address network, Address mask, Address hop)
    {
        for (auto& r : tables_.at(router))
            if (r.network == network && r.mask == mask && r.nextHops.count(hop)) r.nextHops = {hop};
    }

    // A ping from a device's console: the echo reaches the target and its
    // reply comes back to the address it was sent from.
    bool ping(const std::string& from, Address target) const
    {
        made_.clear();
        const Device& origin = device(from);
        const auto sent = send(origin, 0, target);
        if (!sent) return false;
        const Device& answering = device(sent->answeredBy);
        // The reply leaves from the address the echo arrived for, and the
        // sender takes it only when it comes from the address it pinged
        // (a reply translated on its way is someone else's); a reply to an
        // address another device holds ends there.
        const auto reply = send(answering, sent->answeredAs, sent->source);
        return reply && reply->answeredBy == from && reply->source == target;
    }

private:
    std::size_t guard() const { return 4 * devices_.size() + 64; }

    // Rounds of every protocol's rule from no route until the tables rest;
    // false when they come back to the state of two rounds before without
    // resting, or reach the guard.
    bool settleRounds()
    {
        for (const auto& d : devices_) tables_[d.name] = {};
        std::map<std::string, std::vector<Route>> twoBefore;
        for (rounds_ = 1; rounds_ < guard(); ++rounds_) {
            auto before = tables_;
            oneMoreRound();
            if (tables_ == before) return true;
            if (rounds_ > 1 && tables_ == twoBefore) return false;
            twoBefore = std::move(before);
        }
        return false;
    }

    // One round of every protocol's rule from the tables as they are.
    void oneMoreRound()
    {
        learned_.clear();
        takeUpLearned();
        hearUntilSettled();
        std::map<std::string, std::vector<Route>> next;
        for (const auto& d : devices_) next[d.name] = d.kind == 1 ? computeTable(d) : std::vector<Route>{};
        tables_ = std::move(next);
        for (int k = 0; k < 2; ++k) heardBefore_[k] = heard_[k];
    }

    // Each router's OSPF and BGP routes, from the tables of the round
    // before. A router that keeps its own routes (a candidate's choice)
    // takes no external route to a network it holds by RIP or EIGRP,
    // unless a router redistributing into OSPF has the network on an
    // interface of its own (that one never gives its route up).
    void takeUpLearned()
    {
        const auto heldBy = [&](const Device& d, const Route& r, auto codeFits) {
            const auto& held = tables_.at(d.name);
            return std::any_of(held.begin(), held.end(), [&](const Route& t) {
                return t.network == r.network && t.mask == r.mask && codeFits(t.code);
            });
        };
        const auto connectedAtARedistributor = [&](const Route& r) {
            return std::any_of(devices_.begin(), devices_.end(), [&](const Device& d) {
                return d.redistributes.count("ospf") && heldBy(d, r, [](const std::string& c) { return c == "C"; });
            });
        };
        for (const auto& d : devices_) {
            if (d.kind != 1 || !d.routing) continue;
            auto& mine = learned_[d.name];
            for (auto& r : learned(Protocol::Ospf, d)) {
                if (r.code == "O E2" && keeping_.count(d.name)
                    && heldBy(d, r, [](const std::string& c) { return c == "R" || c.rfind("D", 0) == 0; })
                    && !connectedAtARedistributor(r))
                    continue;
                mine.push_back(r);
            }
            for (auto& r : learned(Protocol::Bgp, d)) mine.push_back(r);
        }
    }

    // How many external OSPF routes each router, in the lab's order, holds:
    // of several resting states the one with the fewest, the first routers
    // first, is the one a network rests in.
    std::vector<std::size_t> externalsTaken() const
    {
        std::vector<std::size_t> out;
        for (const auto& d : devices_) {
            const auto& table = tables_.at(d.name);
            out.push_back(std::count_if(table.begin(), table.end(), [](const Route& r) { return r.code == "O E2"; }));
        }
        return out;
    }

    // What each router hears in RIP and EIGRP, round by round from nothing
    // heard until nothing changes.
    void hearUntilSettled()
    {
        for (auto p : {Protocol::Rip, Protocol::Eigrp}) {
            auto& heard = heard_[p == Protocol::Rip ? 0 : 1];
            heard.clear();
            for (std::size_t round = 0; round < guard(); ++round) {
                std::map<std::string, std::vector<Route>> next;
                for (const auto& d : devices_)
                    if (d.kind == 1 && d.routing) next[d.name] = told(p, d);
                if (next == heard) break;
                heard = std::move(next);
            }
        }
    }

    struct Delivery {
        std::string answeredBy;
        Address answeredAs = 0;  // the address the target answers from
        Address source = 0;      // the address the packet carried from its sender
    };

    const Device& device(const std::string& name) const
    {
        for (const auto& d : devices_)
            if (d.name == name) return d;
        throw std::out_of_range(name);
    }

    // ---- the routing table ------------------------------------------------------

    static bool ripCovers(const Device& d, const Interface& i)
    {
        return i.addressed() && d.ripNetworks.count(i.ip & classfulMask(i.ip));
    }
    static bool eigrpCovers(const Device& d, const Interface& i)
    {
        return d.eigrpAs && i.addressed() && d.eigrpNetworks.count(i.ip & classfulMask(i.ip));
    }
    static std::optional<int> ospfArea(const Device& d, const Interface& i)
    {
        if (!i.addressed()) return std::nullopt;
        for (const auto& n : d.ospfNetworks)
            if ((i.ip & ~n.wildcard) == (n.network & ~n.wildcard)) return n.area;
        return std::nullopt;
    }

    // One protocol's view: which up interfaces of a router take part, and
    // whether two such interfaces facing each other form an adjacency.
    // BGP runs between interfaces whose networks both ends announce, as
    // internal peers in one autonomous system, external ones across two.
    enum class Protocol { Rip, Eigrp, Ospf, Bgp };
    // A router that does not route runs no routing protocol: it announces
    // nothing, not even its own networks, and learns nothing.
    static bool takesPart(Protocol p, const Device& d, const Interface& i)
    {
        if (!i.up || d.kind != 1 || !d.routing) return false;
        switch (p) {
        case Protocol::Rip: return ripCovers(d, i);
        case Protocol::Eigrp: return eigrpCovers(d, i);
        case Protocol::Ospf: return ospfArea(d, i).has_value();
        case Protocol::Bgp: return d.bgpAs && i.addressed() && d.bgpNetworks.count(i.network());
        }
        return false;
    }
    static bool adjacent(Protocol p, const Device& a, const Interface& ai, const Device& b, const Interface& bi)
    {
        if (!takesPart(p, a, ai) || !takesPart(p, b, bi) || ai.segment.empty() || ai.segment != bi.segment) return false;
        // On a LAN one network with one mask; over a point-to-point link each
        // end's address in the other's network, whatever the masks.
        const bool sameNetwork = ai.network() == bi.network() && ai.mask == bi.mask;
        const bool eachHoldsTheOther = ai.pointToPoint && bi.pointToPoint && (bi.ip & ai.mask) == ai.network()
                                       && (ai.ip & bi.mask) == bi.network();
        if (!sameNetwork && !eachHoldsTheOther) return false;
        if (p == Protocol::Eigrp) return a.eigrpAs == b.eigrpAs;
        if (p == Protocol::Ospf) return ospfArea(a, ai) == ospfArea(b, bi);
        return true;
    }

    static const char* nameOf(Protocol p)
    {
        return p == Protocol::Rip ? "rip" : p == Protocol::Eigrp ? "eigrp" : p == Protocol::Ospf ? "ospf" : "bgp";
    }

    // What a router announces into a protocol: the networks of its
    // interfaces taking part, and of those redistributed into it the networks
    // of the source protocol's interfaces and the source protocol's own
    // routes (not those it took from another) in the router's table.
    struct Announced {
        Address network = 0, mask = 0;
        const Interface* interface = nullptr;  // none for a redistributed route
        const Route* route = nullptr;          // the redistributing router's route it was taken from
    };
    std::vector<Announced> announced(Protocol p, const Device& d, bool withRedistributed) const
    {
        std::vector<Announced> out;
        for (const auto& i : d.interfaces)
            if (takesPart(p, d, i)) out.push_back({i.network(), i.mask, &i});
        if (!withRedistributed) return out;
        const auto from = d.redistributes.find(nameOf(p));
        if (from == d.redistributes.end()) return out;
        for (auto q : {Protocol::Rip, Protocol::Eigrp, Protocol::Ospf}) {
            if (!from->second.count(nameOf(q))) continue;
            for (const auto& i : d.interfaces)
                if (takesPart(q, d, i)) out.push_back({i.network(), i.mask, nullptr});
            for (const auto& r : tables_.at(d.name))
                if (ownRouteOf(q, r)) out.push_back({r.network, r.mask, nullptr, &r});
        }
        return out;
    }

    // A route a protocol learned by itself (not redistributed into it).
    static bool ownRouteOf(Protocol p, const Route& r)
    {
        if (r.redistributed) return false;
        switch (p) {
        case Protocol::Rip: return r.code == "R";
        case Protocol::Eigrp: return r.code == "D";
        case Protocol::Ospf: return r.code == "O" || r.code == "O IA" || r.code == "O*IA";
        case Protocol::Bgp: return r.code == "B";
        }
        return false;
    }

    // What a router heard of a distance-vector protocol: its best route of
    // each network the protocol's neighbours told it.
    const std::vector<Route>& heardOf(Protocol p, const std::string& router) const
    {
        static const std::vector<Route> none;
        const auto& heard = heard_[p == Protocol::Rip ? 0 : 1];
        const auto at = heard.find(router);
        return at == heard.end() ? none : at->second;
    }
    const std::vector<Route>& heardBefore(Protocol p, const std::string& router) const
    {
        static const std::vector<Route> none;
        const auto& heard = heardBefore_[p == Protocol::Rip ? 0 : 1];
        const auto at = heard.find(router);
        return at == heard.end() ? none : at->second;
    }

    // Whether a router puts a route it heard in a distance-vector protocol
    // into its table: no connected network or static route of the round
    // before holds the network, and no route of another protocol beats it
    // (lower distance, then lower metric; RIP, EIGRP, OSPF, BGP on a tie).
    bool installs(Protocol p, const Device& d, const Route& r) const
    {
        for (const auto& i : d.interfaces)
            if (i.up && i.addressed() && i.network() == r.network && i.mask == r.mask) return false;
        for (const auto& t : tables_.at(d.name))
            if ((t.code == "S" || t.code == "S*") && t.network == r.network && t.mask == r.mask) return false;
        auto beats = [&](const Route& other, int otherOrder) {
            if (other.network != r.network || other.mask != r.mask) return false;
            return std::tuple{other.distance, other.metric, otherOrder}
                   < std::tuple{r.distance, r.metric, p == Protocol::Rip ? 0 : 1};
        };
        const Protocol other = p == Protocol::Rip ? Protocol::Eigrp : Protocol::Rip;
        for (const auto& o : heardBefore(other, d.name))
            if (beats(o, other == Protocol::Rip ? 0 : 1)) return false;
        if (const auto at = learned_.find(d.name); at != learned_.end())
            for (const auto& o : at->second)
                if (beats(o, o.code == "B" ? 3 : 2)) return false;
        return true;
    }

    // What a distance-vector protocol (RIP, EIGRP) gives a router: each
    // neighbour tells it the networks of its own interfaces in the protocol,
    // the protocol's routes it heard and puts in its table (split horizon:
    // not those it reaches through this router) and the routes it
    // redistributes into the protocol. Best by internal before external (EIGRP), then metric;
    // equal ones side by side.
    std::vector<Route> told(Protocol p, const Device& self) const
    {
        std::map<std::pair<Address, Address>, Route> out;
        for (const auto& ai : self.interfaces)
            for (const auto& b : devices_)
                if (&b != &self)
                    for (const auto& bi : b.interfaces) {
                        if (!adjacent(p, self, ai, b, bi)) continue;
                        struct Heard {
                            Address network, mask;
                            bool external;
                            long metric, bandwidth, delay;
                        };
                        std::vector<Heard> heard;
                        for (const auto& a : announced(p, b, true))
                            heard.push_back({a.network, a.mask, a.interface == nullptr, 0,
                                             a.interface ? a.interface->bandwidth() : 100000000L,
                                             a.interface ? a.interface->delay() : 0});
                        for (const auto& r : heardOf(p, b.name)) {
                            bool viaSelf = false;
                            for (const auto& own : self.interfaces)
                                viaSelf = viaSelf || (own.addressed() && r.nextHops.count(own.ip));
                            if (installs(p, b, r) && !viaSelf)
                                heard.push_back({r.network, r.mask, r.redistributed, r.metric, r.bandwidth, r.delay});
                        }
                        std::set<std::pair<Address, Address>> seen;
                        for (const auto& h : heard) {
                            // The first thing heard of a network is what the neighbour holds.
                            if (!seen.insert({h.network, h.mask}).second) continue;
                            Route route;
                            route.network = h.network, route.mask = h.mask, route.redistributed = h.external;
                            route.nextHops = {bi.ip};
                            if (p == Protocol::Rip) {
                                route.code = "R", route.distance = 120, route.metric = h.metric + 1;
                                if (route.metric > 15) continue;
                            } else {
                                route.code = h.external ? "D EX" : "D", route.distance = h.external ? 170 : 90;
                                route.bandwidth = std::min(h.bandwidth, ai.bandwidth());
                                route.delay = h.delay + ai.delay();
                                route.metric = 256 * (10000000L / route.bandwidth + route.delay / 10);
                            }
                            auto [at, added] = out.emplace(std::pair{h.network, h.mask}, route);
                            if (added) continue;
                            const bool internalFirst = p == Protocol::Eigrp;
                            const auto rank = std::pair{internalFirst && route.redistributed, route.metric};
                            const auto known = std::pair{internalFirst && at->second.redistributed, at->second.metric};
                            if (rank < known) at->second = route;
                            else if (rank == known) at->second.nextHops.insert(bi.ip);
                        }
                    }
        std::vector<Route> routes;
        for (auto& [key, route] : out) routes.push_back(route);
        return routes;
    }

    // The routes a protocol gives a router: every network another router of
    // its adjacency graph announces, by the best metric over every way there
    // (RIP: hops, at most 15; OSPF: the sum of the exits' costs and the
    // announcing interface's, an external route by the cost to its
    // announcer; EIGRP: 256 x (10^7 / least bandwidth + delays / 10)),
    // through the first hops of every way of that metric.
    std::vector<Route> learned(Protocol p, const Device& self, bool withRedistributed = true) const
    {
        return p == Protocol::Ospf ? ospfLearned(self, withRedistributed) : overEveryWay(p, self, withRedistributed);
    }

    // ---- OSPF areas: each area's routers learn its networks; the others'
    // cross only through border routers of the backbone (area 0). ----------

    std::set<int> ospfAreas(const Device& d) const
    {
        std::set<int> out;
        for (const auto& i : d.interfaces)
            if (takesPart(Protocol::Ospf, d, i)) out.insert(*ospfArea(d, i));
        return out;
    }
    bool ospfBorder(const Device& d) const
    {
        const auto areas = ospfAreas(d);
        return areas.count(0) && areas.size() > 1;
    }

    // Every simple way from a router over the links of one area: the router
    // reached, the first hop and the exits' OSPF cost.
    struct AreaWay {
        const Device* at;
        Address firstHop;
        long cost;
    };
    std::vector<AreaWay> areaWays(const Device& self, int area) const
    {
        std::vector<AreaWay> ways;
        std::vector<const Device*> path{&self};
        std::function<void(const Device&, Address, long)> walk = [&](const Device& at, Address first, long cost) {
            for (const auto& ai : at.interfaces) {
                if (ospfArea(at, ai) != std::optional<int>(area)) continue;
                for (const auto& b : devices_)
                    for (const auto& bi : b.interfaces)
                        if (&b != &at && std::find(path.begin(), path.end(), &b) == path.end()
                            && adjacent(Protocol::Ospf, at, ai, b, bi)) {
                            const AreaWay next{&b, path.size() == 1 ? bi.ip : first, cost + ai.ospfCost()};
                            ways.push_back(next);
                            path.push_back(&b);
                            walk(b, next.firstHop, next.cost);
                            path.pop_back();
                        }
            }
        };
        walk(self, 0, 0);
        return ways;
    }

    using Costs = std::map<std::pair<Address, Address>, long>;
    static void cheaper(Costs& costs, std::pair<Address, Address> network, long cost)
    {
        const auto [at, added] = costs.emplace(network, cost);
        if (!added) at->second = std::min(at->second, cost);
    }

    // The networks of an area a router reaches inside it, by their cost from it.
    Costs insideArea(const Device& d, int area, bool own) const
    {
        Costs out;
        if (own)
            for (const auto& i : d.interfaces)
                if (takesPart(Protocol::Ospf, d, i) && ospfArea(d, i) == area) cheaper(out, {i.network(), i.mask}, i.ospfCost());
        for (const auto& way : areaWays(d, area))
            for (const auto& i : way.at->interfaces)
                if (takesPart(Protocol::Ospf, *way.at, i) && ospfArea(*way.at, i) == area)
                    cheaper(out, {i.network(), i.mask}, way.cost + i.ospfCost());
        return out;
    }

    // A stub area: an area other than the backbone that a routing router with
    // an interface configured in it declares a stub.
    bool stubArea(int area) const
    {
        if (area == 0) return false;
        for (const auto& d : devices_)
            if (d.kind == 1 && d.routing && d.stubAreas.count(area))
                for (const auto& i : d.interfaces)
                    if (ospfArea(d, i) == area) return true;
        return false;
    }

    // What a border router announces into an area: its other areas' networks
    // and, into an area other than the backbone, what it learns between areas.
    // Into a stub area it announces a default route at cost 1 as well, and
    // into a totally stubby one (its own "no-summary") that route alone.
    Costs summaryInto(const Device& border, int area) const
    {
        Costs out;
        if (stubArea(area)) {
            cheaper(out, {0, 0}, 1);
            const auto declared = border.stubAreas.find(area);
            if (declared != border.stubAreas.end() && declared->second) return out;
        }
        for (const int other : ospfAreas(border))
            if (other != area)
                for (const auto& [network, cost] : insideArea(border, other, true)) cheaper(out, network, cost);
        if (area != 0)
            for (const auto& r : betweenAreas(border)) cheaper(out, {r.network, r.mask}, r.metric);
        return out;
    }

    // The other areas' networks a router learns: in the backbone from its
    // border routers only, else from the border routers of its areas.
    std::vector<Route> betweenAreas(const Device& self) const
    {
        auto areas = ospfAreas(self);
        if (areas.count(0)) areas = {0};
        std::map<std::pair<Address, Address>, Route> out;
        for (const int area : areas)
            for (const auto& way : areaWays(self, area)) {
                if (!ospfBorder(*way.at)) continue;
                for (const auto& [network, cost] : summaryInto(*way.at, area))
                    offer(out, network, way.cost + cost, way.firstHop, network.second == 0 ? "O*IA" : "O IA");
            }
        std::vector<Route> routes;
        for (auto& [key, route] : out) routes.push_back(route);
        return routes;
    }

    static void offer(std::map<std::pair<Address, Address>, Route>& routes, std::pair<Address, Address> network,
                      long metric, Address hop, const char* code)
    {
        auto& route = routes[network];
        if (!route.nextHops.empty() && route.metric < metric) return;
        if (route.nextHops.empty() || metric < route.metric) route.nextHops.clear();
        route.network = network.first;
        route.mask = network.second;
        route.metric = metric;
        route.nextHops.insert(hop);
        route.code = code;
        route.distance = 110;
    }

    std::vector<Route> ospfLearned(const Device& self, bool withRedistributed) const
    {
        std::map<std::pair<Address, Address>, Route> inside;
        for (const int area : ospfAreas(self))
            for (const auto& way : areaWays(self, area))
                for (const auto& i : way.at->interfaces)
                    if (takesPart(Protocol::Ospf, *way.at, i) && ospfArea(*way.at, i) == area)
                        offer(inside, {i.network(), i.mask}, way.cost + i.ospfCost(), way.firstHop, "O");
        std::vector<Route> routes;
        std::set<std::pair<Address, Address>> internal;
        for (auto& [key, route] : inside) routes.push_back(route), internal.insert(key);
        for (const auto& r : betweenAreas(self))
            if (internal.insert({r.network, r.mask}).second) routes.push_back(r);
        // Redistributed routes reach every router over every agreeing link;
        // a network OSPF reaches inside or between areas keeps that route.
        if (withRedistributed)
            for (const auto& r : overEveryWay(Protocol::Ospf, self, true, true))
                if (!internal.count({r.network, r.mask})) routes.push_back(r);
        return routes;
    }

    std::vector<Route> overEveryWay(Protocol p, const Device& self, bool withRedistributed, bool externalOnly = false) const
    {
        struct Edge {
            const Device* to;
            const Interface* exit;
            Address via;
        };
        std::map<Address, const Device*> neighbourAt;  // BGP: the peer behind a first hop
        std::map<std::string, std::vector<Edge>> edges;
        for (const auto& a : devices_)
            for (const auto& ai : a.interfaces)
                for (const auto& b : devices_)
                    if (&a != &b)
                        for (const auto& bi : b.interfaces)
                            // OSPF's external routes are not flooded into stub areas.
                            if (adjacent(p, a, ai, b, bi) && !(p == Protocol::Ospf && stubArea(*ospfArea(a, ai)))) {
                                edges[a.name].push_back({&b, &ai, bi.ip});
                                neighbourAt[bi.ip] = &b;
                            }
        // Every simple way from self: the router reached, its first hop, the
        // hops, the exits' cost and delay and their least bandwidth.
        struct Way {
            const Device* at;
            Address firstHop;
            long hops, cost, delay, bandwidth;
        };
        std::vector<Way> ways;
        std::vector<const Device*> path{&self};
        // BGP: an update whose path leaves an autonomous system and comes
        // back into it is dropped (the system finds itself in the path).
        auto returnsToASystem = [&](const Device* next) {
            std::vector<long> systems;
            for (const Device* d : path)
                if (systems.empty() || systems.back() != d->bgpAs) systems.push_back(d->bgpAs);
            if (systems.back() == next->bgpAs) return false;
            return std::find(systems.begin(), systems.end(), next->bgpAs) != systems.end();
        };
        std::function<void(const Way&)> walk = [&](const Way& way) {
            for (const auto& e : edges[way.at->name]) {
                if (std::find(path.begin(), path.end(), e.to) != path.end()) continue;
                if (p == Protocol::Bgp && returnsToASystem(e.to)) continue;
                const Way next{e.to, way.hops ? way.firstHop : e.via, way.hops + 1, way.cost + e.exit->ospfCost(),
                               way.delay + e.exit->delay(), std::min(way.bandwidth, e.exit->bandwidth())};
                ways.push_back(next);
                path.push_back(e.to);
                walk(next);
                path.pop_back();
            }
        };
        walk({&self, 0, 0, 0, 0, 100000000L});
        std::map<std::pair<Address, Address>, Route> out;
        for (const auto& way : ways)
            for (const auto& a : announced(p, *way.at, withRedistributed)) {
                if (externalOnly && a.interface) continue;
                // A router takes no OSPF external route whose redistributing
                // router reaches the network through it: the packets would
                // come back, and the route would come and go by turns.
                if (p == Protocol::Ospf && a.route && leadsThrough(*way.at, *a.route, self)) continue;
                const bool external = !a.interface && p != Protocol::Rip;
                long metric = way.hops;
                if (p == Protocol::Ospf) metric = way.cost + (a.interface ? a.interface->ospfCost() : 0);
                if (p == Protocol::Eigrp) {
                    const long bandwidth = a.interface ? std::min(way.bandwidth, a.interface->bandwidth()) : way.bandwidth;
                    metric = 256 * (10000000L / bandwidth + (way.delay + (a.interface ? a.interface->delay() : 0)) / 10);
                }
                if (p == Protocol::Rip && metric > 15) continue;
                // An internal route beats an external one; in BGP a route from
                // an external peer beats one from an internal peer; then the
                // lower metric.
                auto& route = out[{a.network, a.mask}];
                const int bgpDistance =
                    p == Protocol::Bgp ? (neighbourAt[way.firstHop]->bgpAs != self.bgpAs ? 20 : 200) : 0;
                const auto rank = std::tuple{external, bgpDistance, metric};
                const auto known = std::tuple{route.code.size() > 1, p == Protocol::Bgp ? static_cast<int>(route.distance) : 0,
                                              static_cast<long>(route.metric)};
                if (!route.nextHops.empty() && known < rank) continue;
                if (route.nextHops.empty() || rank < known) route.nextHops.clear();
                route.network = a.network;
                route.mask = a.mask;
                route.metric = metric;
                route.nextHops.insert(way.firstHop);
                if (p == Protocol::Rip) route.code = "R", route.distance = 120;
                if (p == Protocol::Eigrp) route.code = external ? "D EX" : "D", route.distance = external ? 170 : 90;
                if (p == Protocol::Ospf) route.code = external ? "O E2" : "O", route.distance = 110;
                if (p == Protocol::Bgp) route.code = "B", route.distance = bgpDistance;
            }
        std::vector<Route> routes;
        for (auto& [key, route] : out) routes.push_back(route);
        return routes;
    }

    // Whether a router's route, followed through the next hop each router
    // on the way lists, reaches `self`.
    bool leadsThrough(const Device& from, const Route& route, const Device& self) const
    {
        std::set<std::string> seen{from.name};
        const Device* at = &from;
        for (const Route* r = &route; r && !r->nextHops.empty();) {
            const Address hop = listedHop(*at, *r);
            const auto next = std::find_if(devices_.begin(), devices_.end(), [&](const Device& d) { return ownsAddress(d, hop); });
            if (next == devices_.end()) return false;
            if (&*next == &self) return true;
            if (!seen.insert(next->name).second) return false;
            at = &*next;
            r = nullptr;
            for (const auto& t : tables_.at(at->name))
                if (t.network == route.network && t.mask == route.mask && !t.nextHops.empty()) r = &t;
        }
        return false;
    }

    // Of a route's equal-cost next hops the one the router lists: the one
    // through the interface its ports hold first (Ethernet ports, then
    // serial ones, then the rest), then the lowest address.
    static Address listedHop(const Device& d, const Route& r)
    {
        const auto rank = [&](Address hop) {
            for (const auto& i : d.interfaces)
                if (i.up && i.addressed() && (hop & i.mask) == i.network()) {
                    const int kind = i.name.find("Ethernet") != std::string::npos ? 0 : i.name.rfind("Serial", 0) == 0 ? 1 : 2;
                    return std::tuple{kind, i.name, hop};
                }
            return std::tuple{3, std::string(), hop};
        };
        Address best = *r.nextHops.begin();
        for (const Address hop : r.nextHops)
            if (rank(hop) < rank(best)) best = hop;
        return best;
    }

    // The longest match among routes for an address.
    static const Route* lookup(const std::vector<Route>& routes, Address target)
    {
        const Route* best = nullptr;
        for (const auto& r : routes)
            if ((target & r.mask) == r.network && (!best || r.mask > best->mask)) best = &r;
        return best;
    }

    std::vector<Route> computeTable(const Device& d) const
    {
        std::vector<Route> table;
        for (const auto& i : d.interfaces)
            if (i.up && i.addressed()) table.push_back({"C", i.network(), i.mask, 0, 0, {}, i.name});
        auto has = [&](Address network, Address mask) {
            for (const auto& r : table)
                if (r.network == network && r.mask == mask) return true;
            return false;
        };
        // Without "ip routing" the router has its connected networks only.
        if (!d.routing) return table;
        std::vector<Route> candidates;
        for (auto p : {Protocol::Rip, Protocol::Eigrp})
            for (auto& r : heardOf(p, d.name)) candidates.push_back(r);
        if (const auto at = learned_.find(d.name); at != learned_.end())
            for (auto& r : at->second) candidates.push_back(r);
        // The best route per network: lowest distance, then metric.
        std::map<std::pair<Address, Address>, Route> best;
        for (const auto& r : candidates) {
            if (has(r.network, r.mask)) continue;
            auto [at, inserted] = best.emplace(std::pair{r.network, r.mask}, r);
            if (!inserted && (r.distance < at->second.distance
                              || (r.distance == at->second.distance && r.metric < at->second.metric)))
                at->second = r;
        }
        // Static routes (distance 1) whose next hop the table resolves,
        // through other static routes too. Each pass installs what the
        // routes already installed resolve.
        std::vector<Route> dynamic;
        for (auto& [key, r] : best) dynamic.push_back(r);
        std::vector<const StaticRoute*> pending;
        for (const auto& s : d.statics) pending.push_back(&s);
        std::vector<Route> statics;
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& s : pending) {
                if (!s) continue;
                std::vector<Route> known = table;
                known.insert(known.end(), statics.begin(), statics.end());
                for (const auto& r : dynamic) {
                    bool shadowed = false;
                    for (const auto& st : statics) shadowed = shadowed || (st.network == r.network && st.mask == r.mask);
                    if (!shadowed) known.push_back(r);
                }
                const Route* via = lookup(known, s->nextHop);
                if (!via || (via->network == s->network && via->mask == s->mask && via->code != "C")) continue;
                if (has(s->network, s->mask)) {
                    s = nullptr;
                    continue;
                }
                bool merged = false;
                for (auto& st : statics)
                    if (st.network == s->network && st.mask == s->mask) {
                        st.nextHops.insert(s->nextHop);
                        merged = true;
                    }
                if (!merged) statics.push_back({s->mask == 0 ? "S*" : "S", s->network, s->mask, 1, 0, {s->nextHop}, {}});
                s = nullptr;
                grew = true;
            }
        }
        for (const auto& r : statics) table.push_back(r);
        for (const auto& r : dynamic)
            if (!has(r.network, r.mask)) table.push_back(r);
        return table;
    }

    // ---- forwarding ---------------------------------------------------------------

    struct Packet {
        Address source = 0, destination = 0;
    };

    static bool listPermits(const Device& router, int number, const Packet& packet)
    {
        if (number == 0) return true;
        const auto list = router.lists.find(number);
        if (list == router.lists.end()) return true;  // a list applied but not written filters nothing
        for (const auto& rule : list->second) {
            if (rule.otherProtocol) continue;
            if ((packet.source & ~rule.sourceWildcard) != (rule.source & ~rule.sourceWildcard)) continue;
            if (rule.extended
                && (packet.destination & ~rule.destinationWildcard) != (rule.destination & ~rule.destinationWildcard))
                continue;
            return rule.permit;
        }
        return false;
    }

    // The device and interface that take a frame for an address on a
    // segment: an up interface holding it, or a router translating it as a
    // global address on an outside interface of that segment. A frame never
    // comes back in by the interface it left by.
    struct Holder {
        const Device* device = nullptr;
        const Interface* interface = nullptr;
    };
    Holder holderOn(const std::string& segment, Address address, const Interface* leaving = nullptr) const
    {
        if (segment.empty()) return {};
        for (const auto& d : devices_)
            for (const auto& i : d.interfaces)
                if (i.up && i.segment == segment && i.ip == address) return {&d, &i};
        for (const auto& d : devices_)
            for (const auto& [local, global] : translationsOf(d))
                if (global == address)
                    for (const auto& i : d.interfaces)
                        if (&i != leaving && i.up && i.natOutside && i.segment == segment
                            && (address & i.mask) == i.network())
                            return {&d, &i};
        return {};
    }

    // A router's static translations and those its packets made on the way.
    std::vector<std::pair<Address, Address>> translationsOf(const Device& d) const
    {
        auto out = d.nat;
        const auto made = made_.find(d.name);
        if (made != made_.end()) out.insert(out.end(), made->second.begin(), made->second.end());
        return out;
    }

    static bool translates(const Device& d)
    {
        bool inside = false, outside = false;
        for (const auto& i : d.interfaces) {
            inside = inside || i.natInside;
            outside = outside || i.natOutside;
        }
        return inside && outside;
    }

    static bool holdsStaticGlobal(const Device& d, Address a)
    {
        for (const auto& [local, global] : d.nat)
            if (global == a) return true;
        return false;
    }

    static bool ownsAddress(const Device& d, Address a)
    {
        for (const auto& i : d.interfaces)
            if (i.up && i.ip == a) return true;
        return false;
    }

    // Sends a packet from a device (its console, or its answer) towards an
    // address. `source` 0: the address of the interface it leaves by. The
    // delivery names who answered and the source the packet carried.
    std::optional<Delivery> send(const Device& from, Address source, Address target) const
    {
        if (from.kind == 1) {
            // A router answers its own packets for the inside global addresses
            // of its static translations as for its own addresses.
            if (ownsAddress(from, target) || holdsStaticGlobal(from, target)) return Delivery{from.name, target, target};
            return route(from, nullptr, Packet{source, target}, 255);
        }
        // A station or switch: one interface, its own segment or its gateway.
        const Interface* own = nullptr;
        for (const auto& i : from.interfaces)
            if (i.up && i.addressed()) own = &i;
        if (!own) return std::nullopt;
        if (target == own->ip) return Delivery{from.name, target, target};
        const Packet packet{source ? source : own->ip, target};
        const Address nextHop = (target & own->mask) == own->network() ? target : from.gateway;
        if (!nextHop || (nextHop & own->mask) != own->network()) return std::nullopt;
        return arrive(holderOn(own->segment, nextHop), packet, 255);
    }

    // A packet a router routes: from its console (`arrivedOn` null: no
    // outbound list, the exit's address as source when none is set) or one
    // it received.
    std::optional<Delivery> route(const Device& router, const Interface* arrivedOn, Packet packet, int ttl) const
    {
        if (ttl <= 0) return std::nullopt;
        if (arrivedOn && !router.routing) return std::nullopt;
        const Route* r = lookup(table(router.name), packet.destination);
        if (!r) return std::nullopt;
        if (r->code == "C") return toConnected(router, arrivedOn, packet, r->interfaceName, packet.destination, ttl);
        // Equal-cost next hops: the packet gets through by any of them.
        for (Address hop : r->nextHops)
            if (auto d = forwardVia(router, arrivedOn, packet, hop, ttl)) return d;
        return std::nullopt;
    }

    std::optional<Delivery> forwardVia(const Device& router, const Interface* arrivedOn, const Packet& packet,
                                       Address nextHop, int ttl) const
    {
        for (int depth = 0; depth < 16; ++depth) {
            const Route* r = lookup(table(router.name), nextHop);
            if (!r) return std::nullopt;
            if (r->code == "C") return toConnected(router, arrivedOn, packet, r->interfaceName, nextHop, ttl);
            nextHop = *r->nextHops.begin();
        }
        return std::nullopt;
    }

    std::optional<Delivery> toConnected(const Device& router, const Interface* arrivedOn, Packet packet,
                                        const std::string& exitName, Address nextHop, int ttl) const
    {
        const Interface* exit = nullptr;
        for (const auto& i : router.interfaces)
            if (i.name == exitName) exit = &i;
        if (!exit) return std::nullopt;
        if (!packet.source) packet.source = exit->ip;
        // Inside to outside: the inside local source leaves as its global
        // address, a static one first, else one of a pool its list permits.
        if (arrivedOn && arrivedOn->natInside && exit->natOutside && translates(router)) {
            bool translated = false;
            for (const auto& [local, global] : router.nat)
                if (packet.source == local) packet.source = global, translated = true;
            for (const auto& pool : router.pools) {
                if (translated || !router.lists.count(pool.list) || !listPermits(router, pool.list, packet)) continue;
                const Address global = pool.toInterface ? exit->ip : pool.first;
                made_[router.name].emplace_back(packet.source, global);
                packet.source = global;
                translated = true;
            }
        }
        if (exit->frameMaps.size() && !exit->frameMaps.count(nextHop)) return std::nullopt;
        if (arrivedOn && !listPermits(router, exit->listOut, packet)) return std::nullopt;
        return arrive(holderOn(exit->segment, nextHop, exit), packet, ttl - 1);
    }

    // The packet arrives at the holder of the next hop's address.
    std::optional<Delivery> arrive(const Holder& at, Packet packet, int ttl) const
    {
        if (!at.device) return std::nullopt;
        const Device& d = *at.device;
        if (d.kind != 1) {
            if (ownsAddress(d, packet.destination)) return Delivery{d.name, packet.destination, packet.source};
            return std::nullopt;
        }
        if (!listPermits(d, at.interface->listIn, packet)) return std::nullopt;
        // Outside to inside: a global destination becomes its inside local address.
        if (at.interface->natOutside && translates(d))
            for (const auto& [local, global] : translationsOf(d))
                if (packet.destination == global) {
                    packet.destination = local;
                    return route(d, at.interface, packet, ttl);
                }
        if (ownsAddress(d, packet.destination)) return Delivery{d.name, packet.destination, packet.source};
        return route(d, at.interface, packet, ttl);
    }

    std::vector<Device> devices_;
    std::map<std::string, std::vector<Route>> tables_;
    // OSPF's and BGP's routes of each router, from the tables of the round
    // before; what each router heard in RIP and EIGRP this round and the
    // round before.
    std::map<std::string, std::vector<Route>> learned_;
    std::map<std::string, std::vector<Route>> heard_[2], heardBefore_[2];
    std::size_t rounds_ = 0;
    std::size_t restingStates_ = 0;
    // The routers of a candidate that keep their own routes over external OSPF ones.
    std::set<std::string> keeping_;
    // The translations the packets of one ping made, by router: inside local, global.
    mutable std::map<std::string, std::vector<std::pair<Address, Address>>> made_;
};

} // namespace kestrun::reference::textbook
