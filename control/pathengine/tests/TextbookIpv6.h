#pragma once
// A textbook model of IPv6 forwarding on the default lab's chain, sharing
// nothing with the engine, and random states of it to type at the console:
// R1 Ethernet0 and Serial0, R2 Serial0 and Serial1 (now and then a
// loopback), R3 Serial0 and Ethernet0 (the Ethernet ports on SW1), each /64 from the IPv4
// plan's networks. A router takes part only after "ipv6 unicast-routing". Its
// table holds the prefixes of its up interfaces and the RIPng, OSPFv3 and
// EIGRP routes learned from routers reached over links whose two ends run
// the protocol in one process name, area or autonomous system (EIGRP also
// needs the router's id and "no shutdown", typed before or after the
// interfaces), OSPFv3 routes of another area only through an area border
// router in the backbone, which a virtual link typed on both its ends (with
// router IDs, one end in the backbone) reaches through a transit area; the lowest
// administrative distance wins. A RIPng or EIGRP router passes on only its
// own prefixes in the process and the routes of the process it holds in its
// table. A packet goes hop by hop by the matching prefix and a ping needs
// the reply.
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kestrun::reference::textbook6 {

struct Port {
    std::string router, name, typedName, prefix;  // prefix: the first four groups, stored form
    std::string host;                             // the last group ("0001")
    std::string link;                             // the routers' link; "" for a LAN on SW1
    bool addressed = true, shut = false;
    std::string ripName;                          // "" runs no RIPng
    int ospfArea = -1;                            // -1 runs no OSPFv3
    int eigrpAs = 0;                              // 0 runs no EIGRP

    std::string address() const { return prefix + ":0000:0000:0000:" + host; }
    // The address as typed.
    std::string typedAddress() const
    {
        auto trim = [](const std::string& group) {
            const auto first = group.find_first_not_of('0');
            return first == std::string::npos ? std::string("0") : group.substr(first);
        };
        std::string out;
        for (std::size_t k = 0; k < prefix.size(); k += 5) out += trim(prefix.substr(k, 4)) + ":";
        return out + ":" + trim(host) + "/64";
    }
};

struct Router {
    std::string name;
    bool routing = true;
    bool eigrpRouterId = true, eigrpNoShutdown = true;  // EIGRP runs with both
    bool eigrpFirst = false;   // the EIGRP process typed before the interface lines
    bool ospfRouterId = true;  // "router-id N.N.N.N" under "ipv6 router ospf 1"
    bool eigrpStarted() const { return eigrpRouterId && eigrpNoShutdown; }
};

// An OSPFv3 virtual link typed on a router: the transit area and the far router.
struct VirtualLink {
    std::string router, far;
    int transit = 1;
};

struct Route {
    std::string code, prefix, via, exit;  // via "" for a connected prefix
};

struct Lab {
    std::vector<Router> routers;
    std::vector<Port> ports;
    std::vector<VirtualLink> virtualLinks;

    const Router& router(const std::string& name) const
    {
        for (const auto& r : routers)
            if (r.name == name) return r;
        return routers.front();
    }

    bool up(const Port& p) const
    {
        if (!p.addressed || p.shut || !router(p.router).routing) return false;
        const Port* far = farEnd(p);
        return p.link.empty() || (far && !far->shut);
    }

    const Port* farEnd(const Port& p) const
    {
        for (const auto& q : ports)
            if (&q != &p && !p.link.empty() && q.link == p.link) return &q;
        return nullptr;
    }

    // Whether the two ends of an up link exchange a protocol's routes.
    bool agree(const std::string& code, const Port& a, const Port& b) const
    {
        if (!up(a) || !up(b)) return false;
        if (code == "R") return !a.ripName.empty() && a.ripName == b.ripName;
        if (code == "O") return a.ospfArea >= 0 && a.ospfArea == b.ospfArea;
        return a.eigrpAs && a.eigrpAs == b.eigrpAs && router(a.router).eigrpStarted() && router(b.router).eigrpStarted();
    }

    bool announces(const std::string& code, const Port& p) const
    {
        if (!up(p)) return false;
        if (code == "R") return !p.ripName.empty();
        if (code == "O") return p.ospfArea >= 0;
        return p.eigrpAs && router(p.router).eigrpStarted();
    }

    // The routers reached from a router over agreeing links (in OSPFv3 only
    // over links of the area given, in the backbone also over its virtual
    // links), with the first hop's address and exit: a chain, so each by one
    // way.
    // `links` gets how many links each lies away (a virtual link counts the
    // links of its way).
    std::map<std::string, std::pair<std::string, std::string>> reached(const std::string& name, const std::string& code,
                                                                        int area = -1,
                                                                        std::map<std::string, int>* links = nullptr) const
    {
        std::map<std::string, std::pair<std::string, std::string>> firstHop{{name, {"", ""}}};
        std::map<std::string, int> away{{name, 0}};
        const auto joined = area == 0 ? virtualNeighbours() : std::vector<std::pair<std::string, const VirtualLink*>>{};
        for (bool more = true; more;) {
            more = false;
            for (const auto& p : ports) {
                const Port* far = farEnd(p);
                if (!firstHop.count(p.router) || !far || firstHop.count(far->router) || !agree(code, p, *far)) continue;
                if (area >= 0 && p.ospfArea != area) continue;
                const auto& [via, exit] = firstHop[p.router];
                firstHop[far->router] = via.empty() ? std::pair{far->address(), p.name} : std::pair{via, exit};
                away[far->router] = away[p.router] + 1;
                more = true;
            }
            // A virtual link's far end is reached the way the transit area goes.
            for (const auto& [at, link] : joined) {
                if (!firstHop.count(at) || firstHop.count(link->far)) continue;
                std::map<std::string, int> transitLinks;
                const auto transit = reached(at, "O", link->transit, &transitLinks);
                const auto& [via, exit] = firstHop[at];
                firstHop[link->far] = via.empty() ? transit.at(link->far) : std::pair{via, exit};
                away[link->far] = away[at] + transitLinks.at(link->far);
                more = true;
            }
        }
        if (links) *links = away;
        return firstHop;
    }

    // The OSPFv3 router ID of a router; "" without one.
    std::string ospfId(const std::string& name) const
    {
        return router(name).ospfRouterId ? name.substr(1) + "." + name.substr(1) + "." + name.substr(1) + "." + name.substr(1)
                                         : std::string();
    }

    // The virtual links that join their two ends, by the end they start at:
    // both ends typed it through one transit area, each has a router ID, one
    // of them is in the backbone, and the transit area joins them.
    std::vector<std::pair<std::string, const VirtualLink*>> virtualNeighbours() const
    {
        std::vector<std::pair<std::string, const VirtualLink*>> out;
        auto inArea = [&](const std::string& name, int area) {
            for (const auto& p : ports)
                if (p.router == name && announces("O", p) && p.ospfArea == area) return true;
            return false;
        };
        for (const auto& link : virtualLinks) {
            bool typedBack = false;
            for (const auto& back : virtualLinks)
                typedBack = typedBack || (back.router == link.far && back.far == link.router && back.transit == link.transit);
            if (!typedBack || ospfId(link.router).empty() || ospfId(link.far).empty() || !router(link.router).routing
                || !router(link.far).routing || (!inArea(link.router, 0) && !inArea(link.far, 0))
                || !reached(link.router, "O", link.transit).count(link.far))
                continue;
            out.push_back({link.router, &link});
        }
        return out;
    }

    // The OSPFv3 areas a router has an up interface in; a virtual link puts
    // it in the backbone.
    std::set<int> areasOf(const std::string& name) const
    {
        std::set<int> out;
        for (const auto& p : ports)
            if (p.router == name && announces("O", p)) out.insert(p.ospfArea);
        for (const auto& [at, link] : virtualNeighbours())
            if (at == name) out.insert(0);
        return out;
    }

    // The prefixes of an area a router reaches inside it, its own among
    // them, with how many links away each lies.
    std::map<std::string, int> insideArea(const std::string& name, int area) const
    {
        std::map<std::string, int> out;
        std::map<std::string, int> links;
        for (const auto& [at, hop] : reached(name, "O", area, &links))
            for (const auto& p : ports)
                if (p.router == at && announces("O", p) && p.ospfArea == area) out.emplace(p.prefix, links.at(at));
        return out;
    }

    // A prefix of another area a router hears of: the first hop and how many
    // links away the prefix lies that way.
    struct Heard {
        std::string prefix;
        std::pair<std::string, std::string> hop;
        int links = 0;
    };

    // The prefixes of other areas a router hears of: an area border router
    // (in the backbone and another area) tells each of its areas the
    // prefixes inside its others and, into an area other than the backbone,
    // what it hears in the backbone. A router in the backbone listens in the
    // backbone only.
    std::vector<Heard> interArea(const std::string& name) const
    {
        std::vector<Heard> out;
        std::set<int> listens = areasOf(name);
        if (listens.count(0)) listens = {0};
        for (const int area : listens) {
            std::map<std::string, int> links;
            for (const auto& [border, hop] : reached(name, "O", area, &links)) {
                const auto borderAreas = areasOf(border);
                if (border == name || !borderAreas.count(0) || borderAreas.size() < 2) continue;
                for (const int other : borderAreas)
                    if (other != area)
                        for (const auto& [prefix, further] : insideArea(border, other))
                            out.push_back({prefix, hop, links.at(border) + further});
                if (area != 0)
                    for (const Heard& heard : interArea(border))
                        out.push_back({heard.prefix, hop, links.at(border) + heard.links});
            }
        }
        return out;
    }

    // A route a router holds, of a RIPng process ("R name"), an EIGRP
    // autonomous system ("D as") or neither ("").
    struct Held {
        int distance = 0;
        Route route;
        std::string process;
        bool operator==(const Held& o) const
        {
            return distance == o.distance && process == o.process && route.code == o.route.code
                   && route.prefix == o.route.prefix && route.via == o.route.via && route.exit == o.route.exit;
        }
    };

    std::string processOf(const std::string& code, const Port& p) const
    {
        return code + " " + (code == "R" ? p.ripName : std::to_string(p.eigrpAs));
    }

    // What a router holds whatever its neighbours tell it: its connected
    // prefixes and its OSPFv3 routes, OSPFv3 routes inside an area before
    // those between areas.
    std::map<std::string, Held> fixedTable(const std::string& name) const
    {
        std::map<std::string, Held> best;
        if (!router(name).routing) return {};
        for (const auto& p : ports)
            if (p.router == name && up(p)) best.emplace(p.prefix, Held{0, Route{"C", p.prefix, "", p.name}, ""});
        auto add = [&](const std::string& code, const std::string& prefix, const std::pair<std::string, std::string>& hop) {
            if (!best.count(prefix)) best[prefix] = {110, Route{code, prefix, hop.first, hop.second}, ""};
        };
        for (const int area : areasOf(name))
            for (const auto& [at, hop] : reached(name, "O", area))
                for (const auto& p : ports)
                    if (at != name && p.router == at && announces("O", p) && p.ospfArea == area) add("O", p.prefix, hop);
        // Of the ways to a prefix of another area, the shortest.
        std::map<std::string, Heard> shortest;
        for (const Heard& heard : interArea(name))
            if (!shortest.count(heard.prefix) || heard.links < shortest[heard.prefix].links) shortest[heard.prefix] = heard;
        for (const auto& [prefix, heard] : shortest) add("OI", prefix, heard.hop);
        return best;
    }

    // Every routing router's table: what it holds by itself, and the EIGRP
    // (90) and RIPng (120) routes its neighbours tell it over links whose
    // ends run one process, the lowest distance winning. A neighbour tells
    // the prefixes of its own ports in the process and the routes of the
    // process it holds itself, not back over the link it learned them by;
    // a prefix it holds by a connected port outside the process or by a
    // protocol of lower distance goes no further. Worked out round by round,
    // each from the tables of the round before, until none changes.
    std::map<std::string, std::map<std::string, Held>> tables() const
    {
        std::map<std::string, std::map<std::string, Held>> fixed, before;
        for (const auto& r : routers)
            if (r.routing) fixed[r.name] = fixedTable(r.name);
        before = fixed;
        for (std::size_t round = 0; round < routers.size() + 2; ++round) {
            auto now = fixed;
            for (auto& [name, table] : now)
                for (const auto& p : ports) {
                    const Port* far = farEnd(p);
                    if (p.router != name || !far) continue;
                    for (const auto& [code, distance] : {std::pair<std::string, int>{"D", 90}, {"R", 120}}) {
                        if (!agree(code, p, *far)) continue;
                        const std::string process = processOf(code, p);
                        auto add = [&, code = code, distance = distance](const std::string& prefix) {
                            const auto known = table.find(prefix);
                            if (known == table.end() || known->second.distance > distance)
                                table[prefix] = {distance, Route{code, prefix, far->address(), p.name}, process};
                        };
                        for (const auto& q : ports)
                            if (q.router == far->router && announces(code, q) && processOf(code, q) == process) add(q.prefix);
                        for (const auto& [prefix, held] : before[far->router])
                            if (held.process == process && held.route.exit != far->name) add(prefix);
                    }
                }
            const bool settled = now == before;
            before = std::move(now);
            if (settled) break;
        }
        return before;
    }

    // The routing table of a router, one route per prefix.
    std::vector<Route> table(const std::string& name) const
    {
        if (!router(name).routing) return {};
        std::vector<Route> out;
        auto all = tables();
        for (const auto& [prefix, held] : all[name]) out.push_back(held.route);
        return out;
    }

    // The router holding an address on an up interface; "" for none.
    std::string holder(const std::string& address) const
    {
        for (const auto& p : ports)
            if (up(p) && p.address() == address) return p.router;
        return {};
    }

    // A packet from the router to the address, from the address of the
    // interface it leaves by unless a source is given; "" when it dies.
    std::string deliver(const std::string& from, const std::string& to, std::string& source) const
    {
        std::string at = from;
        for (int hop = 0; hop < 255; ++hop) {
            if (hop > 0 && holder(to) == at) return at;
            const std::string prefix = to.substr(0, 19);
            const Route* route = nullptr;
            const auto routes = table(at);
            for (const auto& r : routes)
                if (r.prefix == prefix) route = &r;
            if (!route) return {};
            const Port* exit = nullptr;
            for (const auto& p : ports)
                if (p.router == at && p.name == route->exit) exit = &p;
            const std::string next = route->via.empty() ? to : route->via;
            const Port* far = exit ? farEnd(*exit) : nullptr;
            if (!far || far->address() != next || !up(*far)) return {};
            if (source.empty()) source = exit->address();
            at = far->router;
        }
        return {};
    }

    bool ping(const std::string& from, const std::string& to) const
    {
        if (!router(from).routing) return false;
        for (const auto& p : ports)
            if (p.router == from && p.addressed && p.address() == to) return true;  // its own address
        std::string source;
        const std::string target = deliver(from, to, source);
        if (target.empty()) return false;
        std::string replySource = to;
        return deliver(target, source, replySource) == from;
    }

    // The lines typed on each router from its privileged prompt.
    std::vector<std::pair<std::string, std::string>> typed() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : routers) {
            std::string lines = "configure terminal\n";
            if (r.routing) lines += "ipv6 unicast-routing\n";
            int eigrpAs = 0;
            std::string interfaces;
            for (const auto& p : ports) {
                if (p.router != r.name) continue;
                interfaces += "interface " + p.typedName + "\n";
                if (p.addressed) interfaces += "ipv6 address " + p.typedAddress() + "\n";
                if (!p.ripName.empty()) interfaces += "ipv6 rip " + p.ripName + " enable\n";
                if (p.ospfArea >= 0) interfaces += "ipv6 ospf 1 area " + std::to_string(p.ospfArea) + "\n";
                if (p.eigrpAs) {
                    interfaces += "ipv6 eigrp " + std::to_string(p.eigrpAs) + "\n";
                    eigrpAs = p.eigrpAs;
                }
                interfaces += p.shut ? "shutdown\nexit\n" : "no shutdown\nexit\n";
            }
            // The EIGRP process's lines, before or after the interfaces': a
            // router id and "no shutdown" in either order.
            std::string eigrp;
            if (eigrpAs && (r.eigrpRouterId || r.eigrpNoShutdown)) {
                const std::string id = r.eigrpRouterId ? "router-id 1.1.1." + r.name.substr(1) + "\n" : "";
                const std::string start = r.eigrpNoShutdown ? "no shutdown\n" : "";
                eigrp = "ipv6 router eigrp " + std::to_string(eigrpAs) + "\n" + (r.eigrpFirst ? start + id : id + start)
                        + "exit\n";
            }
            std::string process;
            for (const auto& link : virtualLinks)
                if (link.router == r.name && !ospfId(link.far).empty())
                    process += "area " + std::to_string(link.transit) + " virtual-link " + ospfId(link.far) + "\n";
            if (!ospfId(r.name).empty()) process = "router-id " + ospfId(r.name) + "\n" + process;
            if (!process.empty()) lines += "ipv6 router ospf 1\n" + process + "exit\n";
            lines += r.eigrpFirst ? eigrp + interfaces : interfaces + eigrp;
            out.emplace_back(r.name, lines + "end\n");
        }
        return out;
    }

    std::vector<std::string> targets() const
    {
        std::vector<std::string> out{"2001:0db8:0099:0000:0000:0000:0000:0009"};
        for (const auto& p : ports)
            if (p.addressed) out.push_back(p.address());
        return out;
    }

    std::string describe() const
    {
        std::string out;
        for (const auto& [device, lines] : typed()) out += "--- " + device + "\n" + lines;
        return out;
    }
};

inline Lab randomLab(std::mt19937& rng)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    Lab lab;
    for (const char* name : {"R1", "R2", "R3"})
        lab.routers.push_back({name, !chance(0.07), !chance(0.08), !chance(0.08), chance(0.5), !chance(0.1)});
    auto port = [&](const char* router, const char* name, const char* typedName, const char* prefix, const char* host,
                    const char* link) {
        Port p{router, name, typedName, prefix, host, link};
        p.addressed = !chance(0.05);
        p.shut = std::string(name) != "Loopback0" && chance(0.07);
        lab.ports.push_back(p);
    };
    port("R1", "Ethernet0", "ethernet 0", "2001:0db8:0001:0000", "0001", "");
    port("R1", "Serial0", "serial 0", "2001:0db8:0012:0000", "0001", "S12");
    port("R2", "Serial0", "serial 0", "2001:0db8:0012:0000", "0002", "S12");
    port("R2", "Serial1", "serial 1", "2001:0db8:0023:0000", "0001", "S23");
    if (chance(0.5)) port("R2", "Loopback0", "loopback 0", "2001:0db8:0002:0000", "0001", "");
    port("R3", "Serial0", "serial 0", "2001:0db8:0023:0000", "0002", "S23");
    port("R3", "Ethernet0", "ethernet 0", "2001:0db8:0003:0000", "0001", "");
    // The OSPFv3 area of each link and LAN: now and then all one area, with
    // or without the backbone, or areas 1 and 2 beside the backbone or
    // without it; an end now and then in another area than its link.
    const int plan = std::uniform_int_distribution<int>(0, 3)(rng);
    std::map<std::string, int> segmentArea;
    auto areaOf = [&](const Port& p) {
        const std::string segment = p.link.empty() ? p.router + p.name : p.link;
        if (!segmentArea.count(segment))
            segmentArea[segment] = plan == 0   ? 0
                                   : plan == 1 ? std::uniform_int_distribution<int>(0, 2)(rng)
                                   : plan == 2 ? std::uniform_int_distribution<int>(1, 2)(rng)
                                               : (chance(0.5) ? 1 : 0);
        return chance(0.06) ? std::uniform_int_distribution<int>(0, 2)(rng) : segmentArea[segment];
    };
    // Each router runs a mix of protocols on some or all of its interfaces,
    // EIGRP in one autonomous system of the router's.
    for (const auto& r : lab.routers) {
        const bool rip = chance(0.45), ospf = chance(0.5), eigrp = chance(0.3);
        const int as = chance(0.85) ? 10 : 20;
        for (auto& p : lab.ports) {
            if (p.router != r.name) continue;
            if (rip && !chance(0.1)) p.ripName = chance(0.9) ? "LAB" : "OTHER";
            if (ospf && !chance(0.1)) p.ospfArea = areaOf(p);
            if (eigrp && !chance(0.1)) p.eigrpAs = as;
        }
    }
    // Virtual links through area 1 or 2, now and then typed on one end only.
    const std::pair<const char*, const char*> pairs[] = {{"R1", "R2"}, {"R2", "R3"}, {"R1", "R3"}};
    for (const auto& [a, b] : pairs)
        if (chance(0.25)) {
            const int transit = chance(0.5) ? 1 : 2;
            lab.virtualLinks.push_back({a, b, transit});
            if (!chance(0.15)) lab.virtualLinks.push_back({b, a, transit});
        }
    return lab;
}

} // namespace kestrun::reference::textbook6
