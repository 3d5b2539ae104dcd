#pragma once
// Random states of the default lab for the textbook forwarding model: R1
// Ethernet0 on SW1 with WS1 (now and then a router on a stick, WS1 and SW1's
// management interface in VLANs of their own), R1 Serial0 <-> R2 Serial0, R2
// Serial1 <-> R3 Serial0, loopbacks on R2 and R3. The lab's spare ports are
// cabled now and then: R1 Serial1 <-> R3 Serial1 closes a ring (two ways to
// each network, where distance and metric decide), or R4 (and R5) join
// behind R3 in a chain or a ring of four, R2's and R3's Ethernet0 (cabled
// to SW1) are addressed in a VLAN of their own choosing; a spare serial port may be
// addressed without a cable; a serial link is now and then a /25 to /30. Per
// router any mix of RIP, EIGRP and OSPF with network statements in any form
// they take, stub and totally stubby areas, redistribution between them, BGP
// (announcing loopbacks too),
// static and default routes (right, wrong and recursive), numbered lists of
// the router's own (the same numbers on several routers, applied or not) and
// a named list, in or out on any interface, a static translation on R1, "no
// ip routing", shut interfaces and switch ports (one end of a link only), a
// serial end with another encapsulation. Each state gives the cables, the
// lines a candidate types and the devices of the model.
#include "TextbookForwarding.h"

#include <array>
#include <cstdlib>
#include <random>
#include <tuple>

namespace kestrun::reference::textbook {

struct LabPort {
    std::string router, name, typedName, ip;  // ip "" when left unaddressed
    std::string segment;                      // "" for an uncabled interface; "LAN" on SW1
    bool shut = false;
    std::string switchPort;  // the SW1 port an Ethernet0 is cabled to
    long vlan = 1;           // that port's access VLAN (R1's: the trunk's native VLAN)
    bool portShut = false;   // that port shut
    bool ppp = false;  // "encapsulation ppp" on a serial interface
    long tag = 0;      // an Ethernet subinterface's VLAN
    int listIn = 0, listOut = 0;
    bool natInside = false, natOutside = false;
    unsigned bits = 24;  // the mask's length: /24, a serial link's /25 to /30

    Address mask() const { return ~0u << (32 - bits); }
};

struct LabRouter {
    std::string name;
    bool routing = true;
    std::set<std::string> rip, eigrp;  // classful networks typed
    long eigrpAs = 100;
    std::vector<std::tuple<std::string, std::string, int>> ospf;  // network, wildcard and area
    std::map<int, bool> stubAreas;  // "area N stub", and whether "no-summary" follows
    std::vector<std::pair<std::string, std::string>> statics;  // network (/24, or 0.0.0.0 the default) and next hop
    std::map<int, std::vector<std::string>> lists;  // the typed rules after "access-list N "
    long bgpAs = 0;
    std::set<std::string> bgp;  // networks typed under "router bgp"
    std::vector<std::string> namedList;  // the typed rules of the extended list "EDGE"
    std::map<std::string, std::set<std::string>> redistributes;  // into a protocol, from protocols
    std::vector<std::pair<std::string, std::string>> nat;  // inside local, inside global
};

struct DefaultLabState {
    std::vector<LabRouter> routers;
    std::vector<LabPort> ports;
    std::string stationIp = "192.168.1.10", stationGateway = "192.168.1.1";
    std::string switchIp = "192.168.1.5", switchGateway;
    bool switchManagementShut = false;
    bool stationPortShut = false;  // SW1 Fa0/2
    // VLANs 10 and 20 defined on SW1, its port towards R1 a trunk, WS1's
    // port and SW1's management interface in a VLAN of their own.
    bool vlans = false, trunk = false;
    long stationVlan = 1, managementVlan = 1;

    // The named list "EDGE" in the model, and the interfaces it is applied to.
    static constexpr int kNamedList = 1000;

    // The routers beyond the default lab's three.
    std::vector<std::string> addedRouters() const
    {
        std::vector<std::string> out;
        for (std::size_t n = 3; n < routers.size(); ++n) out.push_back(routers[n].name);
        return out;
    }

    // The cables beyond the default lab's, both ends named.
    std::vector<std::array<std::string, 4>> cables() const
    {
        std::vector<std::array<std::string, 4>> out;
        for (const auto& p : ports)
            if (!p.switchPort.empty() && p.switchPort != "FastEthernet0/1") out.push_back({p.router, p.name, "SW1", p.switchPort});
        for (std::size_t a = 0; a < ports.size(); ++a)
            for (std::size_t b = a + 1; b < ports.size(); ++b)
                if (ports[a].segment.rfind("S", 0) == 0 && ports[a].segment != "S12" && ports[a].segment != "S23"
                    && ports[a].segment == ports[b].segment)
                    out.push_back({ports[a].router, ports[a].name, ports[b].router, ports[b].name});
        return out;
    }

    // The lines typed on each device, from its privileged prompt (a work
    // station: its own prompt).
    std::vector<std::pair<std::string, std::string>> typed() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : routers) {
            std::string lines = "configure terminal\n";
            // The lists first: a named list is applied once it is written.
            for (const auto& [number, rules] : r.lists)
                for (const auto& rule : rules) lines += "access-list " + std::to_string(number) + " " + rule + "\n";
            if (!r.namedList.empty()) {
                lines += "ip access-list extended EDGE\n";
                for (const auto& rule : r.namedList) lines += rule + "\n";
                lines += "exit\n";
            }
            for (const auto& p : ports) {
                if (p.router != r.name) continue;
                lines += "interface " + p.typedName + "\n";
                if (p.tag) lines += "encapsulation dot1q " + std::to_string(p.tag) + "\n";
                if (!p.ip.empty()) lines += "ip address " + p.ip + " " + dotted(p.mask()) + "\n";
                if (p.ppp) lines += "encapsulation ppp\n";
                lines += p.shut ? "shutdown\n" : "no shutdown\n";
                auto group = [](int number) { return number == kNamedList ? std::string("EDGE") : std::to_string(number); };
                if (p.listIn) lines += "ip access-group " + group(p.listIn) + " in\n";
                if (p.listOut) lines += "ip access-group " + group(p.listOut) + " out\n";
                if (p.natInside) lines += "ip nat inside\n";
                if (p.natOutside) lines += "ip nat outside\n";
                lines += "exit\n";
            }
            // What a protocol takes from another, with the metric it gives
            // the routes (OSPF: external routes of its own metric).
            auto redistribution = [&](const std::string& into) {
                std::string out;
                const auto from = r.redistributes.find(into);
                if (from == r.redistributes.end()) return out;
                for (const auto& source : from->second) {
                    const std::string process = source == "ospf" ? " 1" : source == "eigrp" ? " " + std::to_string(r.eigrpAs) : "";
                    out += "redistribute " + source + process
                           + (into == "rip" ? " metric 2" : into == "eigrp" ? " metric 1544 2000 255 1 1500" : " metric 20 subnets")
                           + "\n";
                }
                return out;
            };
            for (const auto& [local, global] : r.nat) lines += "ip nat inside source static " + local + " " + global + "\n";
            if (!r.rip.empty()) {
                lines += "router rip\n";
                for (const auto& n : r.rip) lines += "network " + n + "\n";
                lines += redistribution("rip") + "exit\n";
            }
            if (!r.eigrp.empty()) {
                lines += "router eigrp " + std::to_string(r.eigrpAs) + "\n";
                for (const auto& n : r.eigrp) lines += "network " + n + "\n";
                lines += redistribution("eigrp") + "exit\n";
            }
            if (!r.ospf.empty()) {
                lines += "router ospf 1\n";
                for (const auto& [n, w, area] : r.ospf)
                    lines += "network " + n + " " + w + " area " + std::to_string(area) + "\n";
                for (const auto& [area, noSummary] : r.stubAreas)
                    lines += "area " + std::to_string(area) + " stub" + (noSummary ? " no-summary" : "") + "\n";
                lines += redistribution("ospf") + "exit\n";
            }
            if (r.bgpAs) {
                lines += "router bgp " + std::to_string(r.bgpAs) + "\n";
                for (const auto& n : r.bgp) lines += "network " + n + "\n";
                lines += "exit\n";
            }
            for (const auto& [network, hop] : r.statics)
                lines += "ip route " + network + (network == "0.0.0.0" ? " 0.0.0.0 " : " 255.255.255.0 ") + hop + "\n";
            if (!r.routing) lines += "no ip routing\n";
            out.emplace_back(r.name, lines + "end\n");
        }
        std::string sw = vlans ? "vlan database\nvlan 10\nvlan 20\nexit\n" : "";
        sw += "configure terminal\n";
        const std::string management = "interface vlan " + std::to_string(managementVlan) + "\n";
        if (!switchIp.empty()) sw += management + "ip address " + switchIp + " 255.255.255.0\nexit\n";
        sw += management + (switchManagementShut ? "shutdown" : "no shutdown") + "\nexit\n";
        if (trunk) sw += "interface fastethernet 0/1\nswitchport mode trunk\nexit\n";
        if (stationVlan != 1)
            sw += "interface fastethernet 0/2\nswitchport access vlan " + std::to_string(stationVlan) + "\nexit\n";
        if (!switchGateway.empty()) sw += "ip default-gateway " + switchGateway + "\n";
        for (const auto& p : ports) {
            if (p.switchPort.empty()) continue;
            sw += "interface fastethernet " + p.switchPort.substr(12) + "\n";
            if (p.switchPort != "FastEthernet0/1" && p.vlan != 1) sw += "switchport access vlan " + std::to_string(p.vlan) + "\n";
            sw += std::string(p.portShut ? "shutdown" : "no shutdown") + "\nexit\n";
        }
        if (stationPortShut) sw += "interface fastethernet 0/2\nshutdown\nexit\n";
        out.emplace_back("SW1", sw + "end\n");
        std::string ws;
        if (!stationIp.empty()) ws += "ip address " + stationIp + " 255.255.255.0\n";
        if (!stationGateway.empty()) ws += "ip default-gateway " + stationGateway + "\n";
        out.emplace_back("WS1", ws);
        return out;
    }

    // The devices by the textbook: line state from both ends of each cable.
    std::vector<Device> devices() const
    {
        std::vector<Device> out;
        auto farOf = [&](const LabPort& p) -> const LabPort* {
            for (const auto& q : ports)
                if (&q != &p && !p.segment.empty() && q.segment == p.segment) return &q;
            return nullptr;
        };
        for (const auto& r : routers) {
            Device d;
            d.name = r.name;
            d.routing = r.routing;
            d.eigrpAs = r.eigrp.empty() ? 0 : r.eigrpAs;
            // A RIP or EIGRP network statement names the classful network of what is typed.
            for (const auto& n : r.rip) d.ripNetworks.insert(parse(n) & classfulMask(parse(n)));
            for (const auto& n : r.eigrp) d.eigrpNetworks.insert(parse(n) & classfulMask(parse(n)));
            d.redistributes = r.redistributes;
            d.bgpAs = r.bgpAs;
            for (const auto& n : r.bgp) d.bgpNetworks.insert(parse(n));
            for (const auto& [n, w, area] : r.ospf) d.ospfNetworks.push_back({parse(n), parse(w), area});
            d.stubAreas = r.stubAreas;
            for (const auto& [network, hop] : r.statics)
                d.statics.push_back({parse(network), network == "0.0.0.0" ? 0u : 0xFFFFFF00u, parse(hop)});
            for (const auto& [number, rules] : r.lists)
                for (const auto& rule : rules) d.lists[number].push_back(ruleOf(number, rule));
            for (const auto& rule : r.namedList) d.lists[kNamedList].push_back(ruleOf(kNamedList, rule));
            for (const auto& [local, global] : r.nat) d.nat.emplace_back(parse(local), parse(global));
            for (const auto& p : ports) {
                if (p.router != r.name) continue;
                Interface i;
                i.name = p.name;
                if (!p.ip.empty()) {
                    i.ip = parse(p.ip);
                    i.mask = p.mask();
                }
                i.segment = p.segment;
                if (p.name.rfind("Loopback", 0) == 0) {
                    i.up = !p.shut;
                } else if (p.segment == "LAN") {
                    // An Ethernet0 takes the untagged frames of its port's
                    // VLAN (R1's trunk: the native VLAN 1); a subinterface its
                    // VLAN's tagged frames, which only a trunk carries, and is
                    // up while its parent is.
                    const LabPort& parent = parentOf(p);
                    i.up = !parent.shut && !parent.portShut;
                    i.segment = !p.tag ? "V" + std::to_string(p.vlan) : trunk ? "V" + std::to_string(p.tag) : "";
                } else {
                    const LabPort* far = farOf(p);
                    i.up = !p.shut && far && !far->shut && far->ppp == p.ppp;
                    i.pointToPoint = far != nullptr;
                }
                i.listIn = p.listIn;
                i.listOut = p.listOut;
                i.natInside = p.natInside;
                i.natOutside = p.natOutside;
                d.interfaces.push_back(i);
            }
            out.push_back(d);
        }
        auto host = [&](const std::string& name, int kind, const std::string& ip, const std::string& gateway, bool up,
                        long vlan) {
            Device d;
            d.name = name;
            d.kind = kind;
            Interface i;
            i.name = "Ethernet0";
            if (!ip.empty()) {
                i.ip = parse(ip);
                i.mask = 0xFFFFFF00u;
            }
            i.up = up;
            i.segment = "V" + std::to_string(vlan);
            d.interfaces.push_back(i);
            if (!gateway.empty()) d.gateway = parse(gateway);
            out.push_back(d);
        };
        host("WS1", 3, stationIp, stationGateway, !stationPortShut, stationVlan);
        host("SW1", 2, switchIp, switchGateway, !switchManagementShut, managementVlan);
        return out;
    }

    // The addresses worth a ping: every address typed, the global one, one nobody holds.
    std::vector<std::string> targets() const
    {
        std::vector<std::string> out{"10.9.9.9"};
        for (const auto& p : ports)
            if (!p.ip.empty()) out.push_back(p.ip);
        for (const auto& r : routers)
            for (const auto& n : r.nat) out.push_back(n.second);
        if (!stationIp.empty()) out.push_back(stationIp);
        if (!switchIp.empty()) out.push_back(switchIp);
        return out;
    }

    std::string describe() const
    {
        std::string out;
        for (const auto& c : cables()) out += "--- cable " + c[0] + " " + c[1] + " - " + c[2] + " " + c[3] + "\n";
        for (const auto& [device, lines] : typed()) out += "--- " + device + "\n" + lines;
        return out;
    }

    // "permit host 1.2.3.4", "deny 192.168.1.0 0.0.0.255", "permit any", and
    // for extended lists "deny icmp any host 1.2.3.4" and the like.
    static AclRule ruleOf(int number, const std::string& text)
    {
        std::istringstream in(text);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        AclRule rule;
        rule.permit = w[0] == "permit";
        rule.extended = number >= 100;
        if (number == kNamedList) rule.extended = true;
        std::size_t at = 1;
        if (rule.extended) {
            rule.icmpOnly = w[at] == "icmp";
            rule.otherProtocol = w[at] == "tcp" || w[at] == "udp";
            ++at;
        }
        auto pattern = [&](Address& address, Address& wildcard) {
            if (w[at] == "any") {
                address = 0;
                wildcard = 0xFFFFFFFFu;
                ++at;
            } else if (w[at] == "host") {
                address = parse(w[at + 1]);
                wildcard = 0;
                at += 2;
            } else {
                address = parse(w[at]);
                wildcard = parse(w[at + 1]);
                at += 2;
            }
        };
        pattern(rule.source, rule.sourceWildcard);
        if (rule.extended) pattern(rule.destination, rule.destinationWildcard);
        return rule;
    }

private:
    const LabPort& parentOf(const LabPort& sub) const
    {
        for (const auto& p : ports)
            if (p.router == sub.router && p.name == sub.name.substr(0, sub.name.find('.'))) return p;
        return sub;
    }
};

// The classful network of a dotted address, and its /24 subnet, as typed.
inline std::string classfulText(const std::string& ip)
{
    const int first = std::stoi(ip);
    if (first < 128) return ip.substr(0, ip.find('.')) + ".0.0.0";
    const auto second = ip.find('.', ip.find('.') + 1);
    if (first < 192) return ip.substr(0, second) + ".0.0";
    return ip.substr(0, ip.rfind('.')) + ".0";
}
inline std::string subnetText(const std::string& ip) { return ip.substr(0, ip.rfind('.')) + ".0"; }

inline DefaultLabState randomDefaultLabState(std::mt19937& rng)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    DefaultLabState lab;
    for (const char* name : {"R1", "R2", "R3"}) lab.routers.push_back({name});
    auto port = [&](const std::string& router, const std::string& name, const std::string& typedName,
                    const std::string& ip, const std::string& segment) -> LabPort& {
        LabPort p{router, name, typedName, chance(0.05) ? "" : ip, segment};
        // "shutdown" leaves loopback0 up.
        p.shut = name != "Loopback0" && chance(0.07);
        lab.ports.push_back(p);
        return lab.ports.back();
    };
    LabPort& r1Ethernet = port("R1", "Ethernet0", "ethernet 0", "192.168.1.1", "LAN");
    r1Ethernet.switchPort = "FastEthernet0/1";
    r1Ethernet.portShut = chance(0.05);
    // Now and then a router on a stick: R1's subinterfaces for VLANs 10 and 20.
    lab.vlans = chance(0.35);
    if (lab.vlans) {
        lab.ports.front().ip.clear();  // a subinterface needs an unaddressed parent
        lab.trunk = !chance(0.15);
        for (long vlan : {10L, 20L}) {
            const std::string v = std::to_string(vlan);
            LabPort sub{"R1", "Ethernet0." + v, "ethernet 0." + v, "192.168." + v + ".1", "LAN"};
            sub.tag = vlan;
            lab.ports.push_back(sub);
        }
    }
    port("R1", "Serial0", "serial 0", "10.1.1.1", "S12");
    port("R2", "Serial0", "serial 0", "10.1.1.2", "S12");
    port("R2", "Serial1", "serial 1", "10.2.2.1", "S23");
    port("R3", "Serial0", "serial 0", "10.2.2.2", "S23");
    // The spare serial ports close a ring of three, or join R4 (and R5)
    // behind R3 in a chain or a ring of four, or now and then take an
    // address without a cable.
    const double topology = std::uniform_real_distribution<double>(0, 1)(rng);
    if (topology < 0.25) {
        port("R1", "Serial1", "serial 1", "10.3.3.1", "S13");
        port("R3", "Serial1", "serial 1", "10.3.3.2", "S13");
    } else if (topology < 0.6) {
        lab.routers.push_back({"R4"});
        port("R3", "Serial1", "serial 1", "10.4.4.1", "S34");
        port("R4", "Serial0", "serial 0", "10.4.4.2", "S34");
        if (chance(0.8)) port("R4", "Loopback0", "loopback 0", "192.168.4.1", "");
        if (topology < 0.45) {
            port("R4", "Serial1", "serial 1", "10.5.5.1", "S41");
            port("R1", "Serial1", "serial 1", "10.5.5.2", "S41");
        } else {
            lab.routers.push_back({"R5"});
            port("R4", "Serial1", "serial 1", "10.5.5.1", "S45");
            port("R5", "Serial0", "serial 0", "10.5.5.2", "S45");
            port("R5", "Loopback0", "loopback 0", "192.168.5.1", "");
        }
    } else {
        if (chance(0.1)) port("R1", "Serial1", "serial 1", "10.3.3.1", "");
        if (chance(0.1)) port("R3", "Serial1", "serial 1", "10.4.4.1", "");
    }
    if (chance(0.7)) port("R2", "Loopback0", "loopback 0", "192.168.2.1", "");
    if (chance(0.8)) port("R3", "Loopback0", "loopback 0", "192.168.3.1", "");
    for (auto& p : lab.ports)
        if (p.name.rfind("Serial", 0) == 0 && chance(0.04)) p.ppp = true;
    // A serial link's two ends now and then in a smaller subnet (their .1 and .2 fit a /30).
    std::map<std::string, unsigned> linkBits;
    for (auto& p : lab.ports)
        if (p.name.rfind("Serial", 0) == 0) {
            const std::string link = p.segment.empty() ? p.router + p.name : p.segment;
            if (!linkBits.count(link))
                linkBits[link] = chance(0.4) ? std::uniform_int_distribution<unsigned>(25, 30)(rng) : 24;
            p.bits = linkBits[link];
        }
    lab.stationPortShut = chance(0.06);
    lab.switchManagementShut = chance(0.05);
    if (lab.vlans) {
        lab.stationVlan = chance(0.6) ? 10 : chance(0.5) ? 20 : 1;
        lab.managementVlan = chance(0.5) ? 10 : 1;
    }
    // R2's and R3's Ethernet0 are addressed on SW1's LAN now and then, each in a VLAN of the lab.
    for (const auto& [router, switchPort, host] : {std::tuple{"R2", "FastEthernet0/3", "2"}, std::tuple{"R3", "FastEthernet0/4", "3"}}) {
        if (!chance(0.3)) continue;
        const long vlan = !lab.vlans ? 1 : chance(0.5) ? 10 : chance(0.5) ? 20 : 1;
        LabPort& p = port(router, "Ethernet0", "ethernet 0", "192.168." + std::to_string(vlan) + "." + host, "LAN");
        p.switchPort = switchPort;
        p.vlan = vlan;
        p.portShut = chance(0.08);
    }
    // Addresses in the network of the VLAN (now and then of another).
    auto network = [&](long vlan) { return "192.168." + std::to_string(chance(0.9) ? vlan : 1) + "."; };
    const std::string stationNetwork = network(lab.stationVlan), switchNetwork = network(lab.managementVlan);
    lab.stationIp = chance(0.08) ? "" : stationNetwork + "10";
    lab.switchIp = chance(0.15) ? "" : switchNetwork + "5";
    const double g = std::uniform_real_distribution<double>(0, 1)(rng);
    lab.stationGateway = g < 0.8 ? stationNetwork + "1" : g < 0.92 ? "" : stationNetwork + "7";
    lab.switchGateway = chance(0.6) ? switchNetwork + "1" : "";

    const std::vector<std::string> networks{"192.168.1.0", "10.1.1.0",    "10.2.2.0",    "10.3.3.0",   "10.4.4.0",
                                            "192.168.2.0", "192.168.3.0", "192.168.4.0", "10.9.9.0"};
    const std::vector<std::string> hops{"10.1.1.1",    "10.1.1.2",    "10.2.2.1",     "10.2.2.2",    "10.3.3.1",
                                        "10.3.3.2",    "10.4.4.1",    "10.4.4.2",     "10.5.5.1",    "10.5.5.2",
                                        "192.168.1.2", "192.168.1.3", "192.168.1.10", "192.168.3.1"};
    const auto classful = classfulText;
    const auto subnet = subnetText;
    // Most routers run the lab's main protocol (RIP, EIGRP or OSPF), some
    // another too; or the lab is split: R1 runs one protocol, R3 another, R2
    // both.
    const int main = std::uniform_int_distribution<int>(0, 2)(rng);
    const bool split = chance(0.35), bgp = chance(0.3);
    const int second = (main + std::uniform_int_distribution<int>(1, 2)(rng)) % 3;
    // One router takes routes from one of its protocols into another (R2 in a split lab).
    const int redistributing = split ? 1 : chance(0.5) ? std::uniform_int_distribution<int>(0, 2)(rng) : -1;
    // OSPF in area 0 alone, or an area per network (0, 1 or 2: with or
    // without a backbone between the others).
    const bool ospfAreas = chance(0.4);
    std::map<std::string, int> areas;
    auto areaOf = [&](const std::string& ip) {
        if (!ospfAreas) return 0;
        const auto known = areas.find(subnet(ip));
        if (known != areas.end()) return known->second;
        return areas[subnet(ip)] = std::uniform_int_distribution<int>(0, 2)(rng);
    };
    for (auto& r : lab.routers) {
        std::vector<const LabPort*> mine;
        for (const auto& p : lab.ports)
            if (p.router == r.name && !p.ip.empty()) mine.push_back(&p);
        // Each protocol now and then, on some or all of the router's
        // networks; RIP and EIGRP statements name the classful network, a
        // subnet of it or an interface's address.
        const int at = static_cast<int>(&r - lab.routers.data());
        auto runs = [&](int protocol) {
            if (split) return (protocol == main && at <= 1) || (protocol == second && at >= 1);
            return chance(protocol == main ? 0.85 : 0.3);
        };
        const bool rip = runs(0), eigrp = runs(1), ospf = runs(2);
        auto statement = [&](const std::string& ip) {
            const double form = std::uniform_real_distribution<double>(0, 1)(rng);
            return form < 0.6 ? classful(ip) : form < 0.85 ? subnet(ip) : ip;
        };
        for (const auto* p : mine) {
            if (rip && !chance(0.1)) r.rip.insert(statement(p->ip));
            if (eigrp && !chance(0.1)) r.eigrp.insert(statement(p->ip));
            if (ospf && !chance(0.1))
                r.ospf.emplace_back(chance(0.5) ? p->ip : subnet(p->ip), chance(0.5) ? "0.0.0.0" : "0.0.0.255",
                                    areaOf(p->ip));
        }
        if (eigrp && chance(0.15)) r.eigrpAs = 200;
        // BGP in autonomous system 100 or 200, announcing the networks of
        // some interfaces, loopbacks too (no subinterfaces).
        if (bgp && chance(0.7)) {
            r.bgpAs = chance(0.5) ? 100 : 200;
            for (const auto* p : mine)
                if (!p->tag && chance(0.7)) r.bgp.insert(subnet(p->ip));
        }
        // An area other than the backbone declared a stub, now and then totally stubby.
        for (const auto& [n, w, area] : r.ospf)
            if (area != 0 && !r.stubAreas.count(area) && chance(0.35)) r.stubAreas[area] = chance(0.4);
        if (at == redistributing) {
            std::vector<std::string> running;
            if (!r.rip.empty()) running.push_back("rip");
            if (!r.eigrp.empty()) running.push_back("eigrp");
            if (!r.ospf.empty()) running.push_back("ospf");
            for (const auto& into : running)
                for (const auto& from : running)
                    if (from != into && chance(0.75)) r.redistributes[into].insert(from);
        }
        // Static routes: right, wrong, recursive; a default route now and then.
        const int statics = std::uniform_int_distribution<int>(0, 2)(rng);
        std::vector<std::string> others;  // a next hop is never the router's own address
        for (const auto& hop : hops)
            if (std::none_of(mine.begin(), mine.end(), [&](const LabPort* p) { return p->ip == hop; })) others.push_back(hop);
        // One static route per network: equal routes through two next hops are not compared.
        for (int n = 0; n < statics; ++n) {
            const std::string network = pick(networks), hop = pick(others);
            if (std::none_of(r.statics.begin(), r.statics.end(), [&](const auto& s) { return s.first == network; }))
                r.statics.emplace_back(network, hop);
        }
        if (chance(0.2)) r.statics.emplace_back("0.0.0.0", pick(others));
        r.routing = !chance(0.05);
        // Access lists of the router's own, applied or not; several routers
        // hold lists of the same numbers.
        const std::vector<std::string> addresses{"192.168.1.10", "192.168.1.1", "10.1.1.1",    "10.1.1.2",
                                                 "10.2.2.2",     "192.168.3.1", "192.168.1.5", "10.3.3.2"};
        auto pattern = [&] {
            const double k = std::uniform_real_distribution<double>(0, 1)(rng);
            if (k < 0.4) return "host " + pick(addresses);
            if (k < 0.7) return subnet(pick(addresses)) + " 0.0.0.255";
            return std::string("any");
        };
        // An extended entry from any source names its destination by "any"
        // or "host" (a network there is no form of the command).
        auto extendedRule = [&] {
            const std::string source = pattern(), destination = pattern();
            const bool network = destination.find(' ') != std::string::npos && destination.rfind("host", 0) != 0;
            return std::string(chance(0.5) ? "deny " : "permit ") + (chance(0.5) ? "icmp " : "ip ") + source + " "
                   + (source == "any" && network ? std::string("any") : destination);
        };
        // The interfaces a list may be applied on (a subinterface's mode has no "ip access-group").
        std::vector<LabPort*> filtering;
        for (auto& p : lab.ports)
            if (p.router == r.name && !p.ip.empty() && p.name.rfind("Loopback", 0) != 0 && !p.tag) filtering.push_back(&p);
        const int lists = chance(0.5) ? std::uniform_int_distribution<int>(1, 2)(rng) : 0;
        for (int l = 0; l < lists; ++l) {
            const int number = std::vector<int>{1, 2, 101}[std::uniform_int_distribution<int>(0, 2)(rng)];
            if (r.lists.count(number)) continue;
            auto& rules = r.lists[number];
            const int size = std::uniform_int_distribution<int>(1, 2)(rng);
            for (int e = 0; e < size; ++e)
                rules.push_back(number >= 100 ? extendedRule() : std::string(chance(0.5) ? "deny " : "permit ") + pattern());
            if (chance(0.6)) rules.push_back(number >= 100 ? "permit ip any any" : "permit any");
            for (auto* p : filtering)
                if (chance(0.25)) (chance(0.5) ? p->listIn : p->listOut) = number;
        }
        // The named list, applied on one interface in a direction no numbered list takes.
        if (chance(0.2)) {
            const int size = std::uniform_int_distribution<int>(1, 2)(rng);
            // A named entry names its source by "host" and then its
            // destination as it likes, or both by "any".
            auto namedRule = [&] {
                const std::string destination = pattern();
                return std::string(chance(0.5) ? "deny " : "permit ") + (chance(0.5) ? "icmp " : "ip ")
                       + (chance(0.2) ? std::string("any any") : "host " + pick(addresses) + " " + (destination == "any" ? "0.0.0.0 255.255.255.255" : destination));
            };
            for (int e = 0; e < size; ++e) r.namedList.push_back(namedRule());
            if (chance(0.6)) r.namedList.push_back("permit ip any any");
            if (!filtering.empty() && chance(0.8)) {
                LabPort* p = filtering[std::uniform_int_distribution<std::size_t>(0, filtering.size() - 1)(rng)];
                int& direction = chance(0.5) ? p->listIn : p->listOut;
                if (!direction) direction = DefaultLabState::kNamedList;
            }
        }
    }
    // A static translation of WS1 on R1, its interfaces marked now and then left out.
    if (chance(0.25)) {
        lab.routers[0].nat.emplace_back("192.168.1.10", "10.1.1.5");
        for (auto& p : lab.ports) {
            if (p.router != "R1") continue;
            if (p.name == "Ethernet0") p.natInside = !chance(0.1);
            if (p.name == "Serial0") p.natOutside = !chance(0.1);
        }
    }
    return lab;
}


// A ring of `low` to `high` routers (the default lab's R1 to R3 and more), each with
// a loopback, now and then with chords of back-to-back Ethernet cables
// between the routers added (a mesh), all running RIP or EIGRP, where a
// route of a better distance reaches some routers late: OSPF on an arc of
// the ring, a router that redistributes the ring's protocol into OSPF (and
// back), the other distance-vector protocol on another arc redistributed
// into the ring's, and static routes towards a neighbour. No switch, work
// station or list takes part.
// A ring of `n` routers R1 to Rn without a switch or station: link k joins
// Rk's Serial1 (Serial0 at R1, as the default lab cables it) to R(k+1)'s
// Serial0 (Serial1 at R1 for the link closing the ring) in 10.k.k.0/24, and
// router k has the loopback 192.168.k.1/24.
inline void layRing(DefaultLabState& lab, int n)
{
    lab.stationIp = lab.stationGateway = lab.switchIp = lab.switchGateway = "";
    for (int k = 1; k <= n; ++k) lab.routers.push_back({"R" + std::to_string(k)});
    auto port = [&](int router, const std::string& interface, const std::string& typedName, const std::string& ip,
                    const std::string& segment) {
        lab.ports.push_back(LabPort{"R" + std::to_string(router), interface, typedName, ip, segment});
    };
    auto linkNet = [](int k) { return "10." + std::to_string(k) + "." + std::to_string(k) + "."; };
    for (int k = 1; k <= n; ++k) {
        const int next = k == n ? 1 : k + 1;
        const std::string segment = k == 1 ? "S12" : k == 2 ? "S23" : "S" + std::to_string(k) + "-" + std::to_string(next);
        port(k, k == 1 ? "Serial0" : "Serial1", k == 1 ? "serial 0" : "serial 1", linkNet(k) + "1", segment);
        port(next, next == 1 ? "Serial1" : "Serial0", next == 1 ? "serial 1" : "serial 0", linkNet(k) + "2", segment);
    }
    for (int k = 1; k <= n; ++k) port(k, "Loopback0", "loopback 0", "192.168." + std::to_string(k) + ".1", "");
}

// The far end's router number of a port's link in a laid lab, 0 for a loopback.
inline int farRouterOf(const DefaultLabState& lab, const LabPort& p)
{
    for (const auto& q : lab.ports)
        if (&q != &p && !p.segment.empty() && q.segment == p.segment) return std::stoi(q.router.substr(1));
    return 0;
}

inline DefaultLabState randomRingLabState(std::mt19937& rng, int low = 6, int high = 10)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    DefaultLabState lab;
    const int n = between(low, high);
    layRing(lab, n);
    auto name = [](int k) { return "R" + std::to_string(k); };
    auto port = [&](int router, const std::string& interface, const std::string& typedName, const std::string& ip,
                    const std::string& segment) {
        LabPort p{name(router), interface, typedName, ip, segment};
        lab.ports.push_back(p);
    };
    // A mesh: Ethernet cables between routers beyond R3 that are not ring neighbours.
    std::vector<std::pair<int, int>> chords;
    if (chance(0.4))
        for (int tries = 0; tries < 3; ++tries) {
            const int a = between(4, n), b = between(4, n);
            const bool used = std::any_of(chords.begin(), chords.end(), [&](const auto& c) {
                return c.first == a || c.second == a || c.first == b || c.second == b;
            });
            if (std::abs(a - b) < 2 || (std::min(a, b) == 1 && std::max(a, b) == n) || used) continue;
            chords.emplace_back(a, b);
            const std::string net = "172." + std::to_string(16 + a) + "." + std::to_string(b) + ".";
            const std::string segment = "SE" + std::to_string(a) + "-" + std::to_string(b);
            port(a, "Ethernet0", "ethernet 0", net + "1", segment);
            port(b, "Ethernet0", "ethernet 0", net + "2", segment);
        }
    // The networks typed for each router's interfaces: classful for the
    // distance-vector protocols, the subnet for OSPF.
    const auto classful = classfulText;
    const auto subnet = subnetText;
    auto portsOf = [&](int k) {
        std::vector<const LabPort*> out;
        for (const auto& p : lab.ports)
            if (p.router == name(k)) out.push_back(&p);
        return out;
    };
    // The routers of an arc of the ring: `length` routers from `start`.
    auto arc = [&](int start, int length) {
        std::vector<int> out;
        for (int i = 0; i < length; ++i) out.push_back((start - 1 + i) % n + 1);
        return out;
    };
    auto onArc = [](const std::vector<int>& routers, int k) { return std::find(routers.begin(), routers.end(), k) != routers.end(); };
    auto farOf = [&](const LabPort& p) { return farRouterOf(lab, p); };
    const bool ripRing = chance(0.5);
    const std::string ring = ripRing ? "rip" : "eigrp", other = ripRing ? "eigrp" : "rip";
    for (int k = 1; k <= n; ++k) {
        LabRouter& r = lab.routers[k - 1];
        for (const auto* p : portsOf(k))
            if (!chance(0.06)) (ripRing ? r.rip : r.eigrp).insert(classful(p->ip));
    }
    // OSPF on an arc: its links inside the arc, and its loopbacks now and then.
    const std::vector<int> ospfArc = chance(0.8) ? arc(between(1, n), between(2, 4)) : std::vector<int>{};
    for (const int k : ospfArc)
        for (const auto* p : portsOf(k)) {
            const int far = farOf(*p);
            if ((far && onArc(ospfArc, far)) || (!far && chance(0.5)))
                lab.routers[k - 1].ospf.emplace_back(subnet(p->ip), "0.0.0.255", 0);
        }
    // The other distance-vector protocol on an arc, with its loopbacks.
    const std::vector<int> otherArc = chance(0.5) ? arc(between(1, n), between(2, 3)) : std::vector<int>{};
    for (const int k : otherArc)
        for (const auto* p : portsOf(k)) {
            const int far = farOf(*p);
            if ((far && onArc(otherArc, far)) || (!far && chance(0.6)))
                (ripRing ? lab.routers[k - 1].eigrp : lab.routers[k - 1].rip).insert(classful(p->ip));
        }
    // Redistribution at a router of each arc: the ring's protocol into the
    // arc's, and now and then back.
    for (const auto& [routers, protocol] : {std::pair{&ospfArc, std::string("ospf")}, std::pair{&otherArc, other}}) {
        if (routers->empty() || !chance(0.8)) continue;
        LabRouter& r = lab.routers[(*routers)[between(0, static_cast<int>(routers->size()) - 1)] - 1];
        r.redistributes[protocol].insert(ring);
        if (chance(0.4)) r.redistributes[ring].insert(protocol);
    }
    // Static routes to another router's loopback towards a ring neighbour.
    const int statics = chance(0.5) ? between(1, 2) : 0;
    for (int s = 0; s < statics; ++s) {
        const int k = between(1, n), target = between(1, n);
        if (target == k) continue;
        std::vector<std::string> hops;
        for (const auto* p : portsOf(k))
            if (const int far = farOf(*p))
                for (const auto* q : portsOf(far))
                    if (q->segment == p->segment) hops.push_back(q->ip);
        LabRouter& r = lab.routers[k - 1];
        const std::string network = "192.168." + std::to_string(target) + ".0";
        if (!hops.empty() && std::none_of(r.statics.begin(), r.statics.end(), [&](const auto& x) { return x.first == network; }))
            r.statics.emplace_back(network, hops[between(0, static_cast<int>(hops.size()) - 1)]);
    }
    return lab;
}

// A ring of three, four or six to ten routers split into two arcs that
// share their end routers: one arc runs RIP or EIGRP on its links, the other
// OSPF in area 0, each router its arc's protocol on its loopback (a shared
// router either), and both shared routers redistribute (RIP or EIGRP into
// OSPF, OSPF into RIP, or both ways). `reachAll` names the routers whose
// protocols bring them a route to every network of the lab: those running
// the protocol redistributed into, every router when both ways.
struct RedistributedRing {
    DefaultLabState lab;
    std::string description;
    std::set<std::string> reachAll;
};
inline RedistributedRing randomRedistributedRing(std::mt19937& rng)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    RedistributedRing out;
    DefaultLabState& lab = out.lab;
    const int size = between(0, 2);
    const int n = size == 0 ? 3 : size == 1 ? 4 : between(6, 10);
    layRing(lab, n);
    // The arcs: R1 to Rm runs the distance-vector protocol, Rm to Rn and R1 OSPF.
    const int m = between(2, n - 1);
    const bool eigrp = chance(0.4);
    const int kind = between(0, 2);  // 0: into OSPF, 1: OSPF into the other, 2: both ways
    const std::string vector = eigrp ? "eigrp" : "rip";
    out.description = kind == 0 ? vector + " into ospf" : kind == 1 ? "ospf into " + vector : vector + " and ospf both ways";
    for (int k = 1; k <= n; ++k) {
        LabRouter& r = lab.routers[k - 1];
        const bool shared = k == 1 || k == m;
        for (const auto& p : lab.ports) {
            if (p.router != r.name) continue;
            const int far = farRouterOf(lab, p);
            // Link j joins Rj and R(j+1), link n Rn and R1.
            const int link = std::max(k, far) == n && std::min(k, far) == 1 ? n : std::min(k, far);
            const bool vectorHere = far ? link < m : shared ? chance(0.5) : k < m;
            if (vectorHere) (eigrp ? r.eigrp : r.rip).insert(classfulText(p.ip));
            else r.ospf.emplace_back(subnetText(p.ip), "0.0.0.255", 0);
        }
        if (!shared) continue;
        if (kind != 1) r.redistributes["ospf"].insert(vector);
        if (kind != 0) r.redistributes[vector].insert("ospf");
    }
    for (const auto& r : lab.routers)
        if (kind == 2 || (kind == 0 && !r.ospf.empty()) || (kind == 1 && !(eigrp ? r.eigrp : r.rip).empty()))
            out.reachAll.insert(r.name);
    return out;
}

} // namespace kestrun::reference::textbook
