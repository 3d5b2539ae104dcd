// Routes derived from what is typed, the same on a shipped lab as on the
// default lab: protocols typed on a lab file's routers, OSPF areas joined
// only through the backbone, a router that does not route, and static
// routes whose next hop is the router itself. One row per scenario: the lab,
// the lines typed on each device, then the route lines and pings expected.
#include "LabAccess.h"
#include "TypedConsole.h"

#include "RouteTables.h"
#include "Ipv4.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

namespace kestrun::test {
namespace {

struct Typed {
    const char* device;
    const char* lines;  // from the privileged prompt
};
// A line of "show ip route" on a router that begins with a code and holds a
// network, or (present false) no line that holds the network.
struct Listed {
    const char* router;
    const char* code;
    const char* network;
    bool present;
};
// A text a show prints on a device, or (present false) does not.
struct Shown {
    const char* device;
    const char* command;
    const char* text;
    bool present;
};
struct Ping {
    const char* from;
    const char* target;
    bool reached;
};
struct Scenario {
    const char* name;
    const char* lab;  // "" for the default lab
    std::vector<Typed> typed;
    std::vector<Listed> listed;
    std::vector<Ping> pings;
    std::vector<Shown> shown = {};
};

// The lines of a text that begin with the code (and a blank) and hold the network.
bool routeListed(const std::string& text, const std::string& code, const std::string& network)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        line = line.substr(first);
        if ((code.empty() || line.rfind(code + " ", 0) == 0) && line.find(network) != std::string::npos) return true;
    }
    return false;
}

const char* kEigrpInsteadOfOspf = "configure terminal\nno router ospf 1\nrouter eigrp 10\nnetwork 10.0.0.0\n"
                                  "network 192.168.1.0\nnetwork 192.168.3.0\nend\n";

// EIGRP in place of OSPF on the OSPF lab's R1 and R3, each with its LAN.
const char* kEigrpBesideR1 = "configure terminal\nno router ospf 1\nrouter eigrp 10\nnetwork 10.0.0.0\n"
                             "network 192.168.1.0\nend\n";
const char* kEigrpBesideR3 = "configure terminal\nno router ospf 1\nrouter eigrp 10\nnetwork 10.0.0.0\n"
                             "network 192.168.3.0\nend\n";

// The default lab's chain R1-R2-R3 addressed: R1 Ethernet0 192.168.1.1 and
// Serial0 10.1.1.1, R2 Serial0 10.1.1.2 and Serial1 10.2.2.1, R3 Serial0
// 10.2.2.2 and Ethernet0 10.3.3.1, all /24.
const std::vector<Typed> kChain = {
    {"R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nexit\n"
           "interface serial 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nend\n"},
    {"R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nno shutdown\nexit\n"
           "interface serial 1\nip address 10.2.2.1 255.255.255.0\nno shutdown\nend\n"},
    {"R3", "configure terminal\ninterface serial 0\nip address 10.2.2.2 255.255.255.0\nno shutdown\nexit\n"
           "interface ethernet 0\nip address 10.3.3.1 255.255.255.0\nno shutdown\nend\n"},
};

std::vector<Typed> chainWith(std::vector<Typed> more)
{
    std::vector<Typed> all = kChain;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// The default lab's chain with IPv6 and OSPFv3: R1 Serial0 2001:db8:12::1,
// R2 Serial0 2001:db8:12::2 and Serial1 2001:db8:23::2, R3 Serial0
// 2001:db8:23::3 and Loopback0 2001:db8:33::3, all /64; the R1-R2 link in
// one area, the R2-R3 link and R3's loopback in the other.
std::vector<Typed> ipv6ChainInAreas(const std::string& first, const std::string& second)
{
    static std::deque<std::string> kept;  // the typed texts outlive the scenarios
    auto on = [&](const std::string& lines) { return kept.emplace_back("configure terminal\nipv6 unicast-routing\n" + lines + "end\n").c_str(); };
    auto port = [](const std::string& name, const std::string& address, const std::string& area) {
        return "interface " + name + "\nipv6 address " + address + "/64\nipv6 ospf 1 area " + area + "\nno shutdown\nexit\n";
    };
    return {{"R1", on(port("serial 0", "2001:db8:12::1", first))},
            {"R2", on(port("serial 0", "2001:db8:12::2", first) + port("serial 1", "2001:db8:23::2", second))},
            {"R3", on(port("serial 0", "2001:db8:23::3", second) + port("loopback 0", "2001:db8:33::3", second))}};
}

// The OSPFv3 chain of the IPv4 virtual-link case: R1's Loopback0
// 2001:db8:11::1 in the backbone, the R1-R2 link in area 1, the R2-R3 link
// and R3's Loopback0 2001:db8:33::3 in area 2; router IDs 1.1.1.1, 2.2.2.2 and
// 3.3.3.3; the virtual link through area 1 typed on R1, on R2, or on both.
std::vector<Typed> ipv6VirtualLinkChain(bool onR1, bool onR2)
{
    static std::deque<std::string> kept;  // the typed texts outlive the scenarios
    auto on = [&](const std::string& id, const std::string& ports, const std::string& link) {
        return kept.emplace_back("configure terminal\nipv6 unicast-routing\nipv6 router ospf 1\nrouter-id " + id + "\n"
                                 + link + "exit\n" + ports + "end\n").c_str();
    };
    auto port = [](const std::string& name, const std::string& address, const std::string& area) {
        return "interface " + name + "\nipv6 address " + address + "/64\nipv6 ospf 1 area " + area + "\nno shutdown\nexit\n";
    };
    return {{"R1", on("1.1.1.1", port("loopback 0", "2001:db8:11::1", "0") + port("serial 0", "2001:db8:12::1", "1"),
                      onR1 ? "area 1 virtual-link 2.2.2.2\n" : "")},
            {"R2", on("2.2.2.2", port("serial 0", "2001:db8:12::2", "1") + port("serial 1", "2001:db8:23::2", "2"),
                      onR2 ? "area 1 virtual-link 1.1.1.1\n" : "")},
            {"R3", on("3.3.3.3", port("serial 0", "2001:db8:23::3", "2") + port("loopback 0", "2001:db8:33::3", "2"), "")}};
}

TEST(DerivedRoutes, RoutesFollowWhatIsTyped)
{
    const std::vector<Scenario> scenarios = {
        {"EIGRP typed on a shipped lab's routers in place of its OSPF",
         "lab-ospf.con",
         {{"R1", kEigrpInsteadOfOspf}, {"R2", kEigrpInsteadOfOspf}, {"R3", kEigrpInsteadOfOspf}},
         {{"R1", "D", "192.168.3.0", true}, {"R3", "D", "192.168.1.0", true}, {"R1", "O", "192.168.3.0", false}},
         {{"R1", "192.168.3.1", true}, {"WS1", "192.168.3.10", true}}},
        {"BGP typed on a shipped lab's routers",
         "lab-ospf.con",
         {{"R1", "configure terminal\nrouter bgp 100\nnetwork 192.168.1.0 mask 255.255.255.0\n"
                 "network 10.1.1.0 mask 255.255.255.252\nend\n"},
          {"R2", "configure terminal\nrouter bgp 200\nnetwork 10.1.1.0 mask 255.255.255.252\nend\n"}},
         {{"R2", "B", "192.168.1.0", true}},
         {}},
        {"two areas joined by a router outside the backbone pass no routes",
         "",
         chainWith({{"R1", "configure terminal\nrouter ospf 1\nnetwork 192.168.1.0 0.0.0.255 area 1\n"
                           "network 10.1.1.0 0.0.0.255 area 1\nend\n"},
                    {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 1\n"
                           "network 10.2.2.0 0.0.0.255 area 2\nend\n"},
                    {"R3", "configure terminal\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.255 area 2\n"
                           "network 10.3.3.0 0.0.0.255 area 2\nend\n"}}),
         {{"R1", "", "10.3.3.0", false}, {"R1", "", "10.2.2.0", false}, {"R3", "", "192.168.1.0", false},
          {"R2", "O", "10.3.3.0", true}, {"R2", "O", "192.168.1.0", true}},
         {{"R1", "10.3.3.1", false}, {"R3", "192.168.1.1", false}, {"R2", "10.3.3.1", true}}},
        {"areas joined through the backbone pass routes between areas",
         "",
         chainWith({{"R1", "configure terminal\nrouter ospf 1\nnetwork 192.168.1.0 0.0.0.255 area 1\n"
                           "network 10.1.1.0 0.0.0.255 area 0\nend\n"},
                    {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\n"
                           "network 10.2.2.0 0.0.0.255 area 2\nend\n"},
                    {"R3", "configure terminal\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.255 area 2\n"
                           "network 10.3.3.0 0.0.0.255 area 2\nend\n"}}),
         {{"R1", "O IA", "10.3.3.0", true}, {"R3", "O IA", "192.168.1.0", true}, {"R2", "O", "10.3.3.0", true}},
         {{"R1", "10.3.3.1", true}, {"R3", "192.168.1.1", true}}},
        {"a virtual link joins an area to the backbone through another",
         "",
         chainWith({{"R1", "configure terminal\nrouter ospf 1\nnetwork 192.168.1.0 0.0.0.255 area 0\n"
                           "network 10.1.1.0 0.0.0.255 area 1\narea 1 virtual-link 10.2.2.1\nend\n"},
                    {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 1\n"
                           "network 10.2.2.0 0.0.0.255 area 2\narea 1 virtual-link 192.168.1.1\nend\n"},
                    {"R3", "configure terminal\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.255 area 2\n"
                           "network 10.3.3.0 0.0.0.255 area 2\nend\n"}}),
         {{"R1", "O IA", "10.3.3.0", true}, {"R3", "O IA", "192.168.1.0", true}},
         {{"R1", "10.3.3.1", true}, {"R3", "192.168.1.1", true}}},
        {"EIGRP passes on no network its router routes by a static route",
         "lab-ospf.con",
         {{"R1", kEigrpBesideR1}, {"R3", kEigrpBesideR3},
          {"R2", "configure terminal\nno router ospf 1\nip route 192.168.1.0 255.255.255.0 10.1.1.1\n"
                 "router eigrp 10\nnetwork 10.0.0.0\nend\n"}},
         {{"R2", "S", "192.168.1.0", true}, {"R3", "", "192.168.1.0", false}, {"R1", "D", "192.168.3.0", true},
          {"R3", "D", "10.1.1.0", true}},
         {{"PC3", "192.168.1.10", false}, {"WS1", "192.168.3.10", false}, {"R2", "192.168.1.10", true},
          {"R1", "192.168.3.1", true}}},
        {"EIGRP passes on the network once the static route goes",
         "lab-ospf.con",
         {{"R1", kEigrpBesideR1}, {"R3", kEigrpBesideR3},
          {"R2", "configure terminal\nno router ospf 1\nip route 192.168.1.0 255.255.255.0 10.1.1.1\n"
                 "router eigrp 10\nnetwork 10.0.0.0\nexit\nno ip route 192.168.1.0 255.255.255.0 10.1.1.1\nend\n"}},
         {{"R2", "D", "192.168.1.0", true}, {"R3", "D", "192.168.1.0", true}},
         {{"PC3", "192.168.1.10", true}}},
        {"RIP passes on no network its router routes by OSPF, unless the router redistributes OSPF into it",
         "lab-ospf.con",
         {{"R1", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n"},
          {"R2", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nend\n"},
          {"R3", "configure terminal\nno router ospf 1\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.3.0\nend\n"}},
         {{"R2", "O", "192.168.1.0", true}, {"R3", "", "192.168.1.0", false}, {"R3", "R", "10.1.1.0", true}},
         {{"PC3", "192.168.1.10", false}}},
        {"a network redistributed from OSPF into RIP is passed on",
         "lab-ospf.con",
         {{"R1", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n"},
          {"R2", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nredistribute ospf 1 metric 2\nend\n"},
          {"R3", "configure terminal\nno router ospf 1\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.3.0\nend\n"}},
         {{"R2", "O", "192.168.1.0", true}, {"R3", "R", "192.168.1.0", true}},
         {{"R3", "192.168.1.1", true}}},
        {"a router that does not route redistributes nothing",
         "",
         chainWith({{"R1", "configure terminal\nrouter rip\nnetwork 192.168.1.0\nnetwork 10.0.0.0\nend\n"},
                    {"R2", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nexit\nrouter ospf 1\n"
                           "network 10.2.2.0 0.0.0.255 area 0\nredistribute rip metric 20 subnets\nexit\n"
                           "no ip routing\nend\n"},
                    {"R3", "configure terminal\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.255 area 0\nend\n"}}),
         {{"R3", "", "192.168.1.0", false}, {"R2", "", "192.168.1.0", false}},
         {}},
        {"a lab router that does not route runs no OSPF: its neighbours learn nothing through it, not even its own networks",
         "lab-ospf.con",
         {{"R2", "configure terminal\nno ip routing\nend\n"}},
         {{"R1", "", "10.2.2.0", false}, {"R1", "", "192.168.3.0", false}, {"R3", "", "10.1.1.0", false},
          {"R1", "C", "10.1.1.0", true}},
         {{"R1", "192.168.3.1", false}, {"R1", "10.1.1.2", true}},
         {{"R1", "show ip ospf neighbor", "Serial0", false}, {"R3", "show ip ospf neighbor", "Serial0", false},
          {"R2", "show ip ospf neighbor", "Serial", false}, {"R2", "show running-config", "no ip routing", true}}},
        {"an address changed out of a lab's OSPF network leaves the network statement and the protocol",
         "lab-ospf.con",
         {{"R3", "configure terminal\ninterface ethernet 0\nip address 192.168.33.1 255.255.255.0\nend\n"}},
         {{"R1", "", "192.168.33.0", false}, {"R1", "O", "10.2.2.0", true}},
         {{"R1", "192.168.33.1", false}},
         {{"R3", "show running-config", "network 192.168.33.0", false},
          {"R3", "show running-config", "network 192.168.3.0 0.0.0.255 area 0", true}}},
        {"an address changed within a lab's OSPF network keeps the protocol",
         "lab-ospf.con",
         {{"R3", "configure terminal\ninterface ethernet 0\nip address 192.168.3.2 255.255.255.0\nend\n"}},
         {{"R1", "O", "192.168.3.0", true}},
         {{"R1", "192.168.3.2", true}}},
        {"OSPFv3 areas joined by a router outside the backbone pass no routes",
         "",
         ipv6ChainInAreas("1", "2"),
         {},
         {},
         {{"R1", "show ipv6 route", "2001:0db8:0033:0000", false},
          {"R2", "show ipv6 route", "O    2001:0db8:0033:0000", true},
          {"R1", "ping ipv6 2001:db8:33::3/64", "!!!!!", false},
          {"R1", "ping ipv6 2001:db8:23::3/64", "!!!!!", false},
          {"R1", "ping ipv6 2001:db8:23::2/64", "!!!!!", false}}},
        {"OSPFv3 areas joined through the backbone pass routes between areas",
         "",
         ipv6ChainInAreas("0", "1"),
         {},
         {},
         {{"R1", "show ipv6 route", "OI   2001:0db8:0033:0000", true},
          {"R1", "show ipv6 route", "OI   2001:0db8:0023:0000", true},
          {"R3", "show ipv6 route", "OI   2001:0db8:0012:0000", true},
          {"R2", "show ipv6 route", "O    2001:0db8:0033:0000", true},
          {"R1", "ping ipv6 2001:db8:33::3/64", "!!!!!", true},
          {"R3", "ping ipv6 2001:db8:12::1/64", "!!!!!", true}}},
        {"OSPFv3 areas beyond a transit area without a virtual link pass no routes",
         "",
         ipv6VirtualLinkChain(false, false),
         {},
         {},
         {{"R1", "show ipv6 route", "2001:0db8:0033:0000", false},
          {"R3", "show ipv6 route", "2001:0db8:0011:0000", false},
          {"R2", "show ipv6 route", "O    2001:0db8:0033:0000", true},
          {"R1", "ping ipv6 2001:db8:33::3/64", "!!!!!", false},
          {"R3", "ping ipv6 2001:db8:11::1/64", "!!!!!", false}}},
        {"an OSPFv3 virtual link typed on one end only joins nothing",
         "",
         ipv6VirtualLinkChain(true, false),
         {},
         {},
         {{"R1", "show ipv6 route", "2001:0db8:0033:0000", false},
          {"R3", "show ipv6 route", "2001:0db8:0011:0000", false},
          {"R1", "ping ipv6 2001:db8:33::3/64", "!!!!!", false},
          {"R1", "show running-config", " area 1 virtual-link 2.2.2.2\r\n!", true}}},
        {"an OSPFv3 virtual link joins an area to the backbone through another, and types back once",
         "",
         [] {
             auto typed = ipv6VirtualLinkChain(true, true);
             typed.push_back({"R1", "configure terminal\nipv6 router ospf 1\narea 1 virtual-link 2.2.2.2\nend\n"});
             return typed;
         }(),
         {},
         {},
         {{"R1", "show ipv6 route", "OI   2001:0db8:0033:0000", true},
          {"R1", "show ipv6 route", "OI   2001:0db8:0023:0000", true},
          {"R3", "show ipv6 route", "OI   2001:0db8:0011:0000", true},
          {"R3", "show ipv6 route", "OI   2001:0db8:0012:0000", true},
          {"R1", "ping ipv6 2001:db8:33::3/64", "!!!!!", true},
          {"R3", "ping ipv6 2001:db8:11::1/64", "!!!!!", true},
          {"R1", "show running-config", "ipv6 router ospf 1\r\n router-id 1.1.1.1\r\n area 1 virtual-link 2.2.2.2\r\n!", true},
          {"R2", "show running-config", "ipv6 router ospf 1\r\n router-id 2.2.2.2\r\n area 1 virtual-link 1.1.1.1\r\n!", true}}},
        {"a static route to the router's own address is refused",
         "lab-ospf.con",
         {{"R1", "configure terminal\nip route 10.99.0.0 255.255.0.0 10.1.1.1\nend\n"}},
         {{"R1", "", "10.99.0.0", false}},
         {}},
    };
    for (const auto& scenario : scenarios) {
        TypedConsole c(scenario.lab);
        if (std::string(scenario.lab).size()) c.enablePassword = std::string(scenario.lab) == "lab-ospf.con" ? "tvpwd" : "";
        for (const auto& t : scenario.typed) c.type(t.device, t.lines);
        for (const auto& l : scenario.listed) {
            const std::string shown = c.type(l.router, "show ip route\n");
            EXPECT_EQ(routeListed(shown, l.code, l.network), l.present)
                << scenario.name << ": " << l.router << " lists " << l.code << " " << l.network << "\n" << shown;
        }
        for (const auto& w : scenario.shown) {
            const std::string text = c.type(w.device, std::string(w.command) + "\n");
            EXPECT_EQ(text.find(w.text) != std::string::npos, w.present)
                << scenario.name << ": " << w.device << " " << w.command << " shows " << w.text << "\n" << text;
        }
        for (const auto& p : scenario.pings)
            EXPECT_EQ(c.ping(p.from, p.target), p.reached) << scenario.name << ": ping " << p.target << " from " << p.from;
    }
}

// One rule makes two routers neighbours in a protocol and passes its routes
// between them: on the OSPF lab, with OSPF as shipped or EIGRP in its place,
// R2's Serial0 facing R1's 10.1.1.1/30 is given addresses whose networks
// hold the other end's address (masks that differ included) or not. Each
// router lists the other as a neighbour exactly when the routes of each
// side's LAN pass to the other, and the LANs reach each other then alone.
TEST(DerivedRoutes, ANeighbourListedPassesRoutesAndOneLeftOutPassesNone)
{
    struct Protocol {
        const char* name;
        const char* typed;  // on R1, R2 and R3 before the address
        const char* show;
        const char* code;
    };
    const Protocol protocols[] = {
        {"OSPF", "", "show ip ospf neighbor\n", "O"},
        {"EIGRP", kEigrpInsteadOfOspf, "show ip eigrp neighbors\n", "D"},
    };
    struct Case {
        const char* name;
        const char* address;  // R2's Serial0
        bool neighbours;
    };
    const Case cases[] = {
        {"as shipped", "10.1.1.2 255.255.255.252", true},
        {"a wider mask holding R1's address, R1's holding R2's", "10.1.1.2 255.255.255.0", true},
        {"a narrower mask on R1's side leaves R2's address out", "10.1.1.5 255.255.255.0", false},
        {"another network", "10.1.2.2 255.255.255.0", false},
    };
    for (const Protocol& protocol : protocols)
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(protocol.name) + ", " + k.name);
            TypedConsole c("lab-ospf.con");
            c.enablePassword = "tvpwd";
            if (*protocol.typed)
                for (const char* router : {"R1", "R2", "R3"}) c.type(router, protocol.typed);
            c.type("R2", "configure terminal\ninterface serial 0\nip address " + std::string(k.address) + "\nend\n");
            const std::string r2Address = std::string(k.address).substr(0, std::string(k.address).find(' '));
            const std::string onR2 = c.type("R2", protocol.show), onR1 = c.type("R1", protocol.show);
            EXPECT_EQ(onR2.find("10.1.1.1 ") != std::string::npos, k.neighbours) << onR2;
            EXPECT_EQ(onR1.find(r2Address + " ") != std::string::npos, k.neighbours) << onR1;
            const std::string routesR2 = c.type("R2", "show ip route\n"), routesR1 = c.type("R1", "show ip route\n");
            EXPECT_EQ(routeListed(routesR2, protocol.code, "192.168.1.0"), k.neighbours) << routesR2;
            EXPECT_EQ(routeListed(routesR1, protocol.code, "192.168.3.0"), k.neighbours) << routesR1;
            EXPECT_EQ(c.ping("R2", "192.168.1.1"), k.neighbours);
            EXPECT_EQ(c.ping("R1", "192.168.3.1"), k.neighbours);
        }
}

// The routes are kept between lines and brought up to date by the rows a
// line writes: each line typed on another router is seen by the next show
// and ping on R1.
TEST(DerivedRoutes, ALineOnOneRouterIsSeenByTheNextShowOnAnother)
{
    TypedConsole c;
    const char* rip = "configure terminal\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n";
    for (const auto& t : chainWith({{"R1", rip}, {"R2", rip}, {"R3", rip}})) c.type(t.device, t.lines);
    struct Step {
        const char* device;
        const char* lines;
        std::vector<Listed> listed;  // on R1
        const char* target;          // pinged from R1
        bool reached;
    };
    const Step steps[] = {
        {"R3", "show clock\n", {{"R1", "R", "10.3.3.0", true}}, "10.3.3.1", true},
        {"R3", "configure terminal\ninterface ethernet 0\nip address 10.4.4.1 255.255.255.0\nend\n",
         {{"R1", "R", "10.4.4.0", true}, {"R1", "", "10.3.3.0", false}}, "10.4.4.1", true},
        {"R2", "configure terminal\ninterface serial 0\nshutdown\nend\n",
         {{"R1", "", "10.4.4.0", false}, {"R1", "", "10.1.1.0", false}}, "10.4.4.1", false},
        {"R2", "configure terminal\ninterface serial 0\nno shutdown\nend\n",
         {{"R1", "R", "10.4.4.0", true}, {"R1", "C", "10.1.1.0", true}}, "10.4.4.1", true},
        {"R3", "configure terminal\ninterface loopback 0\nip address 10.5.5.1 255.255.255.0\nend\n",
         {{"R1", "R", "10.5.5.0", true}, {"R1", "R", "10.4.4.0", true}}, "10.5.5.1", true},
        {"R2", "configure terminal\ninterface serial 1\nip address 10.6.6.1 255.255.255.0\nend\n",
         {{"R1", "R", "10.6.6.0", true}, {"R1", "", "10.4.4.0", false}}, "10.4.4.1", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lines);
        c.type(step.device, step.lines);
        const std::string shown = c.type("R1", "show ip route\n");
        for (const Listed& l : step.listed)
            EXPECT_EQ(routeListed(shown, l.code, l.network), l.present) << l.code << " " << l.network << "\n" << shown;
        const std::string pinged = c.type("R1", "ping " + std::string(step.target) + "\n");
        EXPECT_EQ(pinged.find("!!!!!") != std::string::npos, step.reached) << pinged;
    }
}

// A packet's route at a router, worked out for its destination alone, is the
// route of the router's whole table that holds the destination longest: in
// the shipped labs loaded from their files (OSPF areas, EIGRP, RIP, static
// routes, translation) and in the default lab with OSPF, static routes and a
// loopback of a shorter mask typed, for every address of the lab, the next
// one in its network and one beyond every network. The look-up is asked
// first, before anything is derived, and the table from tables of its own.
TEST(DerivedRoutes, APacketsRouteIsTheLongestMatchOfTheWholeTable)
{
    const auto text = [](const Route* r) {
        if (!r) return std::string("none");
        return ipv4::textOf(r->network) + "/" + ipv4::textOf(r->mask) + " " + std::to_string(static_cast<int>(r->source))
               + " [" + std::to_string(r->distance) + "/" + std::to_string(r->metric) + "] via " + r->via + " "
               + r->interfaceName + " to " + r->forwardTo;
    };
    const char* const typedOspf =
        "configure terminal\ninterface loopback 0\nip address 172.16.9.1 255.255.0.0\nrouter ospf 1\n"
        "network 10.0.0.0 0.255.255.255 area 0\nnetwork 172.16.0.0 0.0.255.255 area 1\nend\n";
    struct Case {
        const char* lab;
        std::vector<std::pair<const char*, const char*>> typed;  // device, lines
    };
    const Case cases[] = {
        {"lab-acl.con", {}},
        {"lab-ospf.con", {}},
        {"lab-nat.con", {}},
        {"lab-frame.exp", {}},
        {"", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lab);
        TypedConsole c(k.lab);
        if (!*k.lab) {
            for (const auto& t : chainWith({{"R1", typedOspf}, {"R2", typedOspf}, {"R3", typedOspf}}))
                c.type(t.device, t.lines);
            c.type("R1", "configure terminal\nip route 192.168.50.0 255.255.255.0 10.1.1.2\nend\n");
        }
        Lab& lab = *c.inst.lab;
        const LabSnapshot tables(lab);
        std::vector<std::uint32_t> addresses{*ipv4::valueOf("8.8.8.8")};
        for (const InterfaceRow& row : tables.routerInterfaces()) {
            const auto ip = row.ip ? ipv4::valueOf(*row.ip) : std::nullopt;
            const auto mask = row.mask ? ipv4::valueOf(*row.mask) : std::nullopt;
            if (!ip) continue;
            addresses.push_back(*ip);
            addresses.push_back(*ip + 1);
            if (mask) addresses.push_back((*ip | ~*mask) + 1);
        }
        const LabInterfaces wholeLines(tables), packetLines(tables);
        const RouteTables whole(wholeLines);
        for (const std::string& router : wholeLines.routers())
            for (const std::uint32_t address : addresses) {
                const RouteTables packet(packetLines);
                const Route* longest = nullptr;
                for (const Route& r : whole.routesOf(router))
                    if ((address & r.mask) == r.network && (!longest || r.mask > longest->mask)) longest = &r;
                EXPECT_EQ(text(packet.lookup(router, address)), text(longest)) << router << " " << ipv4::textOf(address);
            }
    }
}

// The lab's tables brought up to date by the interface rows written read as
// tables read afresh: the first row holding each address (and the lists it
// applies), the rows holding it and those in its network while several rows
// take and give up one address, the rows that
// may run a protocol, the devices; whether or not the tables before the
// writes are still held by a reader.
TEST(DerivedRoutes, TablesBroughtUpToDateReadAsTablesReadAfresh)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the tables before are held" : "the tables before are not held");
        TypedConsole c;
        for (const auto& t : chainWith({{"R1", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nend\n"}}))
            c.type(t.device, t.lines);
        Lab& lab = *c.inst.lab;
        const std::string table = lab.routerInterfaceTable;
        std::vector<std::int64_t> ids;
        for (auto rs = testDatabase(lab).query("SELECT rowid FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
            ids.push_back(rs.integer(0));
        ASSERT_GE(ids.size(), 6u);
        // Rows by their place in the table, each given an address, an inbound
        // list and a routing protocol mark ("" for none).
        struct Write {
            std::size_t row;
            const char* ip;
            long long inAcl;
            const char* protocol;
        };
        const Write writes[] = {
            {0, "10.8.8.8", 1, "r"}, {3, "10.8.8.8", 2, ""},  {1, "10.8.8.8", 3, "r"}, {0, "10.9.9.9", 4, ""},
            {1, "10.9.9.9", 5, ""},  {3, "10.1.1.1", 6, "r"}, {5, "10.8.8.8", 7, ""},  {3, "10.8.8.8", 8, "r"},
            {1, "10.7.7.7", 9, ""},  {0, "10.7.7.7", 10, "r"},
        };
        std::shared_ptr<const DerivedLab> before = derivedLab(lab);
        for (const Write& w : writes) {
            SCOPED_TRACE(std::to_string(w.row) + " takes " + w.ip);
            // Odd rows take a shorter mask: a network under each mask comes and goes.
            const std::string mask = w.row % 2 ? "255.255.0.0" : "255.255.255.0";
            testDatabase(lab).execute("UPDATE " + table + " SET ip = ?, mask = ?, in_acl_num = ?, nw_protocol = ? WHERE rowid = ?",
                             {std::string(w.ip), mask, w.inAcl, std::string(w.protocol), ids.at(w.row)});
            if (!held) before.reset();
            const auto kept = derivedLab(lab);
            const LabSnapshot fresh(lab);
            const auto rowAt = [](const InterfaceRow* row) { return row ? row->device + " " + row->name : std::string("none"); };
            const auto rowsAt = [&](const std::vector<const InterfaceRow*>& rows) {
                std::string out;
                for (const InterfaceRow* row : rows) out += rowAt(row) + "\n";
                return out;
            };
            for (const InterfaceRow& row : fresh.routerInterfaces())
                if (row.ip) EXPECT_EQ(rowAt(kept->tables.interfaceByIp(*row.ip)), rowAt(fresh.interfaceByIp(*row.ip))) << *row.ip;
            for (const char* ip : {"10.8.8.8", "10.9.9.9", "10.7.7.7", "10.1.1.1"})
                EXPECT_EQ(rowAt(kept->tables.interfaceByIp(ip)), rowAt(fresh.interfaceByIp(ip))) << ip;
            // Every row's address and network finds the rows a walk through all of them finds.
            const PathTables& plain = fresh;
            for (const InterfaceRow& row : fresh.routerInterfaces()) {
                if (!row.ip) continue;
                EXPECT_EQ(rowsAt(kept->tables.interfacesByIp(*row.ip)), rowsAt(plain.PathTables::interfacesByIp(*row.ip)))
                    << *row.ip;
                const auto ip = ipv4::valueOf(*row.ip), mask = ipv4::valueOf(row.mask.value_or(""));
                if (!ip || !mask) continue;
                EXPECT_EQ(rowsAt(kept->tables.interfacesInNetwork(*ip & *mask, *mask)),
                          rowsAt(plain.PathTables::interfacesInNetwork(*ip & *mask, *mask)))
                    << *row.ip;
            }
            for (const char* network : {"10.8.8.0", "10.9.9.0", "10.7.7.0", "10.1.1.0"})
                EXPECT_EQ(rowsAt(kept->tables.interfacesInNetwork(*ipv4::valueOf(network), 0xFFFFFF00u)),
                          rowsAt(plain.PathTables::interfacesInNetwork(*ipv4::valueOf(network), 0xFFFFFF00u)))
                    << network;
            EXPECT_EQ(kept->tables.networkMasks(), plain.PathTables::networkMasks());
            EXPECT_EQ(kept->tables.accessLists().applied, fresh.accessLists().applied);
            EXPECT_EQ(rowsAt(kept->tables.protocolCandidates()), rowsAt(fresh.protocolCandidates()));
            EXPECT_EQ(kept->tables.tableDevices(), fresh.tableDevices());
            before = kept;
        }
    }
}

// The same for the OSPF, EIGRP and BGP tables beside the router table: their
// rows written one by one (an address taken and given up, a process mark, an
// area, a router id, a router's name) leave the marks of each address, the
// EIGRP systems, the BGP rows and the rows that may run a protocol as the
// tables read afresh give them; a variable written is read again.
TEST(DerivedRoutes, ProtocolTablesBroughtUpToDateReadAsTablesReadAfresh)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the tables before are held" : "the tables before are not held");
        TypedConsole c;
        const char* eigrp = "configure terminal\nrouter eigrp 10\nnetwork 10.0.0.0\nend\n";
        for (const auto& t : chainWith({{"R1", eigrp}, {"R2", eigrp}})) c.type(t.device, t.lines);
        Lab& lab = *c.inst.lab;
        auto rowIds = [&](const std::string& table) {
            std::vector<std::int64_t> ids;
            for (auto rs = testDatabase(lab).query("SELECT rowid FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
                ids.push_back(rs.integer(0));
            return ids;
        };
        const auto ospfIds = rowIds(lab.ospfInterfaceTable), eigrpIds = rowIds(lab.eigrpInterfaceTable),
                   bgpIds = rowIds(lab.bgpInterfaceTable);
        ASSERT_GE(ospfIds.size(), 4u);
        ASSERT_GE(eigrpIds.size(), 4u);
        ASSERT_GE(bgpIds.size(), 4u);
        // A statement on a table's row at a place (none: the statement alone).
        struct Write {
            const std::string* table;
            std::optional<std::size_t> row;
            std::string set;
            platform::db::Params values;
        };
        const std::string ospfDevices = lab.ospfDeviceTable, variables = lab.variablesTable;
        const Write writes[] = {
            {&lab.ospfInterfaceTable, 0, "ip = ?, nw_protocol = 'o', int_area_num = 1", {"10.8.8.8"}},
            {&lab.ospfInterfaceTable, 2, "ip = ?, nw_protocol = 'd'", {"10.8.8.8"}},
            {&lab.ospfInterfaceTable, 0, "ip = ?", {"10.9.9.9"}},
            {&lab.ospfInterfaceTable, 2, "nw_protocol = 'o', int_area_num = 2, int_area_type = 's'", {}},
            {&lab.eigrpInterfaceTable, 1, "ip = ?, nw_protocol = 'e'", {"10.7.7.7"}},
            {&lab.eigrpInterfaceTable, 3, "nw_protocol = 'd'", {}},
            {&lab.eigrpInterfaceTable, 1, "ip = ?", {"10.1.1.1"}},
            {&lab.eigrpInterfaceTable, 0, "nw_protocol = 'd'", {}},
            {&lab.eigrpInterfaceTable, 0, "nw_protocol = 'e'", {}},
            {&lab.bgpInterfaceTable, 0, "ip_add = ?, nw_protocol = 'b', as_number = 65001", {"10.8.8.8"}},
            {&lab.bgpInterfaceTable, 2, "ip_add = ?, nw_protocol = 'b', as_number = 65002", {"10.8.8.8"}},
            {&lab.bgpInterfaceTable, 0, "nw_protocol = 'd'", {}},
            {&ospfDevices, std::nullopt, "device_id = '1.1.1.1' WHERE dev_name = 'R1'", {}},
            {&ospfDevices, std::nullopt, "dev_name = 'R9' WHERE dev_name = 'R2'", {}},
            {&ospfDevices, std::nullopt, "dev_name = 'R2' WHERE dev_name = 'R9'", {}},
            {&variables, std::nullopt, "R1 = 'RX' WHERE Config_Variable = 'hostname'", {}},
        };
        std::shared_ptr<const DerivedLab> before = derivedLab(lab);
        for (const Write& w : writes) {
            SCOPED_TRACE(*w.table + " " + w.set);
            platform::db::Params values = w.values;
            std::string sql = "UPDATE " + *w.table + " SET " + w.set;
            if (w.row) {
                const auto& ids = *w.table == lab.ospfInterfaceTable ? ospfIds
                                  : *w.table == lab.eigrpInterfaceTable ? eigrpIds : bgpIds;
                sql += " WHERE rowid = ?";
                values.push_back(ids.at(*w.row));
            }
            testDatabase(lab).execute(sql, values);
            if (!held) before.reset();
            const auto kept = derivedLab(lab);
            const LabSnapshot fresh(lab);
            auto markText = [](const ProtocolMark* mark) {
                if (!mark) return std::string("none");
                return std::string(mark->protocol ? protocolLetter(*mark->protocol) : "-") + " "
                       + mark->area.value_or("-") + " " + mark->areaType;
            };
            for (const auto& [table, rows] : {std::pair{ProtocolTable::Ospf, InterfaceTable::Ospf},
                                              std::pair{ProtocolTable::Eigrp, InterfaceTable::Eigrp}})
                for (const RoutingInterfaceRow& row : interfaceTableRows(lab, rows)) {
                    if (row.ip)
                        EXPECT_EQ(markText(kept->tables.protocolMark(table, *row.ip)), markText(fresh.protocolMark(table, *row.ip)))
                            << *row.ip;
                    EXPECT_EQ(kept->tables.eigrpSystems(row.device, row.name), fresh.eigrpSystems(row.device, row.name))
                        << row.device << " " << row.name;
                }
            for (const char* ip : {"10.8.8.8", "10.9.9.9", "10.7.7.7", "10.1.1.1"})
                for (const ProtocolTable table : {ProtocolTable::Ospf, ProtocolTable::Eigrp})
                    EXPECT_EQ(markText(kept->tables.protocolMark(table, ip)), markText(fresh.protocolMark(table, ip))) << ip;
            auto bgpText = [](const std::vector<BgpInterface>& rows) {
                std::string out;
                for (const BgpInterface& row : rows)
                    out += row.device + " " + row.name + " " + row.ip.value_or("-") + " " + std::to_string(row.as)
                           + (row.announced ? " announced" : "") + "\n";
                return out;
            };
            EXPECT_EQ(bgpText(kept->tables.bgpInterfaces()), bgpText(fresh.bgpInterfaces()));
            std::string keptRows, freshRows;
            for (const InterfaceRow* row : kept->tables.protocolCandidates()) keptRows += row->device + " " + row->name + "\n";
            for (const InterfaceRow* row : fresh.protocolCandidates()) freshRows += row->device + " " + row->name + "\n";
            EXPECT_EQ(keptRows, freshRows);
            EXPECT_EQ(kept->tables.variables().value("hostname", "R1"), fresh.variables().value("hostname", "R1"));
            before = kept;
        }
    }
}

} // namespace
} // namespace kestrun::test
