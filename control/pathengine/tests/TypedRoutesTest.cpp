// Typed scenarios on the default lab's textbook set-up (R1 Ethernet0
// 192.168.1.1/24 and Serial0 10.1.1.1/24, R2 Serial0 10.1.1.2/24, WS1
// 192.168.1.10 with gateway 192.168.1.1 on SW1) and on the shipped labs:
// static and default routes, address translation seen from outside, lists
// applied outbound towards a LAN, OSPF wildcards, "show ip route" agreeing
// with ping, and a router's one BGP process in its listing. One row per scenario: the lines typed on each device, then the
// pings and the route lines expected.
#include "TypedConsole.h"

#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

namespace kestrun::test {
namespace {

class Console : public TypedConsole {
public:
    using TypedConsole::TypedConsole;

    // The route lines of "show ip route" on a router, trimmed, without the legend.
    std::vector<std::string> routeLines(const std::string& router)
    {
        const std::string text = type(router, "show ip route\n");
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find("\r\n", at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 2;
            const auto first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            line = line.substr(first);
            if (line.find(" - ") != std::string::npos) continue;  // the legend
            if (line.rfind("Gateway", 0) == 0 || line.find("subnetted") != std::string::npos
                || (line.size() > 2 && (line[0] == 'C' || line[0] == 'S' || line[0] == 'R' || line[0] == 'D'
                                        || line[0] == 'O')
                    && line[1] == ' ')
                || line.rfind("S*", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

};

bool anyLineWith(const std::vector<std::string>& lines, const std::string& part)
{
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// The textbook set-up typed on the default lab.
void textbook(Console& c)
{
    c.type("R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\n"
                 "exit\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nend\n");
    c.type("R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nno shutdown\nend\n");
    c.type("WS1", "ip address 192.168.1.10 255.255.255.0\nip default-gateway 192.168.1.1\n");
}

struct Typed {
    const char* device;
    const char* lines;  // from the privileged prompt of a router
};
struct Ping {
    const char* from;
    const char* target;
    bool reached;
};
struct Scenario {
    const char* name;
    std::vector<Typed> typed;
    std::vector<Ping> pings;
};

const char* kRoute = "configure terminal\nip route 192.168.1.0 255.255.255.0 10.1.1.1\nend\n";
const char* kStaticNat = "configure terminal\ninterface ethernet 0\nip nat inside\nexit\ninterface serial 0\nip nat outside\n"
                         "exit\nip nat inside source static 192.168.1.10 10.1.1.5\nend\n";
const char* kRip = "configure terminal\nrouter rip\nnetwork 10.1.1.0\nnetwork 192.168.1.0\nend\n";
const char* kRipR2 = "configure terminal\nrouter rip\nnetwork 10.1.1.0\nend\n";

TEST(TypedRoutes, PingsOfTheTextbookScenarios)
{
    const std::vector<Scenario> scenarios = {
        {"a default route is followed when no other route matches",
         {{"R2", "configure terminal\nip route 0.0.0.0 0.0.0.0 10.1.1.1\nend\n"}},
         {{"R2", "192.168.1.1", true}, {"R2", "192.168.1.10", true}, {"R1", "10.1.1.2", true}}},
        {"no default route, no way beyond the link", {}, {{"R2", "192.168.1.1", false}, {"R2", "10.1.1.1", true}}},
        {"no ip route removes that route only; no ip address and no banner motd remove none",
         {{"R2", "configure terminal\nip route 192.168.1.0 255.255.255.0 10.1.1.1\n"
                 "ip route 172.16.0.0 255.255.0.0 10.1.1.1\nno ip route 172.16.0.0 255.255.0.0 10.1.1.1\n"
                 "no banner motd\ninterface serial 1\nno ip address\nend\n"}},
         {{"R2", "192.168.1.1", true}, {"R2", "192.168.1.10", true}}},
        {"a static translation answers from outside in the link's network",
         {{"R1", kStaticNat}},
         {{"R2", "10.1.1.5", true}, {"R2", "192.168.1.10", false}, {"WS1", "10.1.1.2", true}}},
        {"a static translation answers through a static route on the outside router",
         {{"R1", kStaticNat}, {"R2", kRoute}},
         {{"R2", "10.1.1.5", true}, {"R2", "192.168.1.10", false}}},
        {"a translation does not answer for a host behind a shut inside interface",
         {{"R1", kStaticNat}, {"R1", kRip}, {"R2", kRipR2},
          {"R1", "configure terminal\ninterface ethernet 0\nshutdown\nend\n"}},
         {{"R2", "10.1.1.5", false}}},
        {"a translation does not answer for a host behind a shut switch port",
         {{"R1", kStaticNat}, {"R1", kRip}, {"R2", kRipR2},
          {"SW1", "configure terminal\ninterface fastethernet 0/2\nshutdown\nend\n"}},
         {{"R2", "10.1.1.5", false}, {"R1", "192.168.1.10", false}}},
        {"translation needs an outside interface",
         {{"R1", "configure terminal\ninterface ethernet 0\nip nat inside\nexit\n"
                 "ip nat inside source static 192.168.1.10 10.1.1.5\nend\n"},
          {"R1", kRip},
          {"R2", kRipR2}},
         {{"R2", "192.168.1.10", true}, {"R2", "10.1.1.5", false}}},
        {"a host the translation list denies leaves untranslated and is reached by its own address",
         {{"R1", "configure terminal\naccess-list 1 deny host 192.168.1.10\naccess-list 1 permit any\n"
                 "interface ethernet 0\nip nat inside\nexit\ninterface serial 0\nip nat outside\nexit\n"
                 "ip nat inside source list 1 interface serial 0 overload\nend\n"},
          {"R2", kRoute}},
         {{"R2", "192.168.1.10", true}, {"WS1", "10.1.1.2", true}}},
        {"an extended list outbound on the LAN interface stops pings to the host it denies",
         {{"R1", "configure terminal\naccess-list 140 deny icmp any host 192.168.1.10\n"
                 "access-list 140 permit ip any any\ninterface ethernet 0\nip access-group 140 out\nend\n"},
          {"R2", kRoute}},
         {{"R2", "192.168.1.10", false}, {"R2", "192.168.1.1", true}, {"R1", "192.168.1.10", true}}},
        {"an outbound list on the inside interface filters the packet translated back to the host",
         {{"R1", kStaticNat},
          {"R1", "configure terminal\naccess-list 140 deny icmp any host 192.168.1.10\n"
                 "access-list 140 permit ip any any\ninterface ethernet 0\nip access-group 140 out\nend\n"}},
         {{"R2", "10.1.1.5", false}, {"R2", "10.1.1.1", true}}},
        {"an outbound list on the inside interface passes the packet for a host it does not deny",
         {{"R1", kStaticNat},
          {"R1", "configure terminal\naccess-list 140 deny icmp any host 192.168.1.20\n"
                 "access-list 140 permit ip any any\ninterface ethernet 0\nip access-group 140 out\nend\n"}},
         {{"R2", "10.1.1.5", true}}},
        {"a standard list outbound on the LAN interface stops the source it denies",
         {{"R1", "configure terminal\naccess-list 5 deny host 10.1.1.2\naccess-list 5 permit any\n"
                 "interface ethernet 0\nip access-group 5 out\nend\n"},
          {"R2", kRoute}},
         {{"R2", "192.168.1.10", false}, {"R2", "192.168.1.1", true}}},
        {"deny ip any any outbound on the LAN interface stops everything through it",
         {{"R1", "configure terminal\naccess-list 150 deny ip any any\ninterface ethernet 0\n"
                 "ip access-group 150 out\nend\n"},
          {"R2", kRoute}},
         {{"R2", "192.168.1.10", false}}},
        {"an OSPF wildcard covers the interfaces it selects",
         {{"R1", "configure terminal\nrouter ospf 1\nnetwork 0.0.0.0 255.255.255.255 area 0\nend\n"},
          {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.0.0.0 0.255.255.255 area 0\nend\n"}},
         {{"R2", "192.168.1.1", true}, {"R2", "192.168.1.10", true}}},
        {"a network typed while no interface had an address in it applies when the address comes",
         {{"R1", "configure terminal\ninterface ethernet 0\nno ip address\nexit\nrouter ospf 1\n"
                 "network 192.168.1.0 0.0.0.255 area 0\nnetwork 10.0.0.0 0.255.255.255 area 0\nexit\n"
                 "interface ethernet 0\nip address 192.168.1.1 255.255.255.0\nend\n"},
          {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\nend\n"}},
         {{"R2", "192.168.1.1", true}, {"R2", "192.168.1.10", true}}},
        {"an interface whose address leaves the network's range stops running the protocol",
         {{"R1", "configure terminal\nrouter ospf 1\nnetwork 192.168.1.0 0.0.0.255 area 0\n"
                 "network 10.0.0.0 0.255.255.255 area 0\nexit\ninterface ethernet 0\n"
                 "ip address 192.168.2.1 255.255.255.0\nend\n"},
          {"R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\nend\n"}},
         {{"R2", "192.168.2.1", false}, {"R2", "10.1.1.1", true}}},
    };
    for (const auto& scenario : scenarios) {
        Console c;
        textbook(c);
        for (const auto& t : scenario.typed) c.type(t.device, t.lines);
        for (const auto& p : scenario.pings)
            EXPECT_EQ(c.ping(p.from, p.target), p.reached)
                << scenario.name << ": ping " << p.target << " from " << p.from;
    }
}

TEST(TypedRoutes, TracerouteStopsWhereAnOutboundListDenies)
{
    Console c;
    textbook(c);
    c.type("R1", "configure terminal\naccess-list 140 deny icmp any host 192.168.1.10\n"
                 "access-list 140 permit ip any any\ninterface ethernet 0\nip access-group 140 out\nend\n");
    c.type("R2", kRoute);
    const std::string reply = c.type("R2", "traceroute 192.168.1.10\n");
    EXPECT_EQ(reply.find("Tracing route to  192.168.1.10"), std::string::npos) << reply;
    EXPECT_NE(reply.find("% Destination unreachable; gateway or host down"), std::string::npos) << reply;
}

// Each learned route carries the administrative distance of the protocol
// that taught it.
TEST(TypedRoutes, LearnedRoutesShowTheDistanceOfTheirProtocol)
{
    struct Case {
        const char* r1;  // R1's routing process with its networks
        const char* r2;  // R2's, on the link alone
        const char* expected;
    };
    const Case cases[] = {
        {"router rip\nnetwork 10.1.1.0\nnetwork 192.168.1.0\n", "router rip\nnetwork 10.1.1.0\n",
         "R         192.168.1.0       [120/"},
        {"router eigrp 10\nnetwork 10.1.1.0\nnetwork 192.168.1.0\n", "router eigrp 10\nnetwork 10.1.1.0\n",
         "D         192.168.1.0       [90/"},
        {"router ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\nnetwork 192.168.1.0 0.0.0.255 area 0\n",
         "router ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\n", "O         192.168.1.0       [110/"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r1);
        Console c;
        textbook(c);
        c.type("R1", std::string("configure terminal\n") + k.r1 + "end\n");
        c.type("R2", std::string("configure terminal\n") + k.r2 + "end\n");
        EXPECT_TRUE(anyLineWith(c.routeLines("R2"), k.expected)) << joined(c.routeLines("R2"));
    }
}

TEST(TypedRoutes, DefaultRoutesAreStoredShownAndRefusedWithoutTheirDestination)
{
    Console c;
    textbook(c);
    const std::string refused = c.type("R2", "configure terminal\nip route 10.0.0.0 0.0.0.0 10.1.1.1\nend\n");
    EXPECT_EQ(c.routeLines("R2").front(), "Gateway of last resort is not set");
    EXPECT_NE(refused.find("%Inconsistent address and mask"), std::string::npos) << refused;
    c.type("R2", "configure terminal\nip route 0.0.0.0 0.0.0.0 10.1.1.1\nip route 172.16.5.0 255.255.255.0 10.1.1.1\nend\n");
    const auto lines = c.routeLines("R2");
    EXPECT_EQ(lines.front(), "Gateway of last resort is 10.1.1.1 to network 0.0.0.0") << joined(lines);
    EXPECT_TRUE(anyLineWith(lines, "S*        0.0.0.0/0 [1/0] via 10.1.1.1")) << joined(lines);
    EXPECT_TRUE(anyLineWith(lines, "S         172.16.5.0       [1/0] via 10.1.1.1")) << joined(lines);
    EXPECT_TRUE(anyLineWith(lines, "C        10.1.1.0 is directly connected, Serial0")) << joined(lines);
    // Telnet follows the default route too.
    const std::string telnet = c.type("R2", "telnet 192.168.1.1\n");
    EXPECT_EQ(telnet.find("% Destination unreachable"), std::string::npos) << telnet;
}

TEST(TypedRoutes, ShowIpRouteListsWhatPingUses)
{
    {
        // Addresses alone: the connected networks.
        Console c;
        textbook(c);
        const auto lines = c.routeLines("R1");
        EXPECT_TRUE(anyLineWith(lines, "192.168.1.0 is directly connected, Ethernet0")) << joined(lines);
        EXPECT_TRUE(anyLineWith(lines, "10.1.1.0 is directly connected, Serial0")) << joined(lines);
    }
    {
        // An OSPF area mismatch on the link: no learned route, and no ping.
        Console c;
        textbook(c);
        c.type("R1", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\n"
                     "network 192.168.1.0 0.0.0.255 area 0\nend\n");
        c.type("R2", "configure terminal\nrouter ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 1\nend\n");
        EXPECT_FALSE(c.ping("R2", "192.168.1.1"));
        EXPECT_FALSE(anyLineWith(c.routeLines("R2"), "192.168.1.0")) << joined(c.routeLines("R2"));
        c.type("R2", "configure terminal\nrouter ospf 1\nno network 10.1.1.0 0.0.0.255 area 1\n"
                     "network 10.1.1.0 0.0.0.255 area 0\nend\n");
        EXPECT_TRUE(c.ping("R2", "192.168.1.1"));
        EXPECT_TRUE(anyLineWith(c.routeLines("R2"), "O         192.168.1.0       [110/74] via 10.1.1.1, 00:00:08, Serial0"))
            << joined(c.routeLines("R2"));
    }
    {
        // Every network the protocol reaches, however many hops away.
        Console c("lab-ospf.con");
        c.enablePassword = "tvpwd";
        EXPECT_TRUE(c.ping("R1", "192.168.3.1"));
        EXPECT_TRUE(anyLineWith(c.routeLines("R1"), "192.168.3.0")) << joined(c.routeLines("R1"));
    }
    {
        // No network twice.
        Console c("lab-nat.con");
        c.enablePassword = "tvpwd";
        for (const char* router : {"R1", "R2"}) {
            const auto lines = c.routeLines(router);
            int connected = 0;
            for (const auto& line : lines)
                if (line.find("200.1.1.0") != std::string::npos && line.find("subnetted") == std::string::npos)
                    ++connected;
            EXPECT_LE(connected, 1) << router << "\n" << joined(lines);
        }
    }
}

// A static route forwards exactly the network "show ip route" lists and the
// running configuration types back: one whose destination has bits outside
// its mask, or whose network the table does not list, is refused with the
// router's message and stored nowhere. On the OSPF lab R2 gets the loopback
// 3.3.3.3 (no protocol carries it) and R1 types one route.
TEST(TypedRoutes, AStaticRouteForwardsExactlyWhatItIsListedAs)
{
    struct Case {
        const char* route;    // after "ip route", on R1
        const char* refusal;  // the reply; "" for a route taken
        const char* pinged;
        bool reached;
        const char* listed;   // R1's route line; "" for none
    };
    const Case cases[] = {
        {"3.0.0.0 128.0.0.0 10.1.1.2", "%Inconsistent address and mask", "3.3.3.3", false, ""},
        {"3.0.0.0 254.0.0.0 10.1.1.2", "%Inconsistent address and mask", "3.3.3.3", false, ""},
        {"3.3.3.3 255.255.255.0 10.1.1.2", "%Inconsistent address and mask", "3.3.3.3", false, ""},
        {"0.0.0.0 128.0.0.0 10.1.1.2", "%Invalid destination prefix", "3.3.3.3", false, ""},
        {"224.0.0.0 240.0.0.0 10.1.1.2", "%Invalid destination prefix", "3.3.3.3", false, ""},
        {"2.0.0.0 254.0.0.0 10.1.1.2", "", "3.3.3.3", true, "S         2.0.0.0       [1/0] via 10.1.1.2"},
        {"3.0.0.0 255.0.0.0 10.1.1.2", "", "3.3.3.3", true, "S         3.0.0.0       [1/0] via 10.1.1.2"},
        {"3.3.3.3 255.255.255.255 10.1.1.2", "", "3.3.3.3", true, "S         3.3.3.3       [1/0] via 10.1.1.2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.route);
        Console c("lab-ospf.con");
        c.enablePassword = "tvpwd";
        const std::string typed = c.type("R1", "configure terminal\nip route " + std::string(k.route) + "\nend\n");
        c.enablePassword.clear();
        c.type("R2", "configure terminal\ninterface loopback 0\nip address 3.3.3.3 255.255.255.255\nend\n");
        c.enablePassword = "tvpwd";
        const std::string reply = typed.substr(typed.find(k.route) + std::string(k.route).size());
        EXPECT_EQ(reply.substr(0, reply.find("R1(config)#")), "\r\n" + std::string(k.refusal) + (*k.refusal ? "\r\n" : ""));
        EXPECT_EQ(c.ping("R1", k.pinged), k.reached);
        EXPECT_EQ(c.traced("R1", k.pinged), k.reached);
        const auto lines = c.routeLines("R1");
        std::vector<std::string> statics;
        for (const auto& line : lines)
            if (line.rfind("S ", 0) == 0) statics.push_back(line);
        const std::string listing = c.type("R1", "show running-config\n");
        if (*k.listed) {
            EXPECT_EQ(statics, std::vector<std::string>{k.listed});
            EXPECT_NE(listing.find("\r\nip route " + std::string(k.route) + "\r\n"), std::string::npos) << listing;
        } else {
            EXPECT_TRUE(statics.empty()) << joined(statics);
            EXPECT_EQ(listing.find("ip route"), std::string::npos) << listing;
        }
    }
}

// Three routers in a row on the default lab: R1 Ethernet0 192.168.1.1/24 and
// Serial0 10.1.1.1/30; R2 Serial0 10.1.1.2/30 and Serial1 10.2.2.1/30; R3
// Serial0 10.2.2.2/30 and Ethernet0 192.168.3.1/24; WS1 192.168.1.10 behind
// SW1, with `gateway` as its default gateway ("" none).
void threeRouters(Console& c, const std::string& gateway = "192.168.1.1")
{
    c.type("R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\n"
                 "exit\ninterface serial 0\nip address 10.1.1.1 255.255.255.252\nno shutdown\nend\n");
    c.type("R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.252\nno shutdown\n"
                 "exit\ninterface serial 1\nip address 10.2.2.1 255.255.255.252\nno shutdown\nend\n");
    c.type("R3", "configure terminal\ninterface serial 0\nip address 10.2.2.2 255.255.255.252\nno shutdown\n"
                 "exit\ninterface ethernet 0\nip address 192.168.3.1 255.255.255.0\nno shutdown\nend\n");
    c.type("WS1", "ip address 192.168.1.10 255.255.255.0\n"
                      + (gateway.empty() ? std::string() : "ip default-gateway " + gateway + "\n"));
}

const char* kR1ToR3 = "configure terminal\nip route 192.168.3.0 255.255.255.0 10.1.1.2\nend\n";
const char* kR2ToR3 = "configure terminal\nip route 192.168.3.0 255.255.255.0 10.2.2.2\nend\n";
const char* kR2ToR1 = "configure terminal\nip route 192.168.1.0 255.255.255.0 10.1.1.1\nend\n";
const char* kR3Back = "configure terminal\nip route 0.0.0.0 0.0.0.0 10.2.2.1\nend\n";

// Each row: lines typed on the three-router set-up (in order), then pings
// with their verdicts, and lines `show ip route` must or must not list.
struct Forwarded {
    const char* name;
    std::vector<Typed> typed;
    std::vector<Ping> pings;
    std::vector<std::pair<const char*, const char*>> listed, unlisted;  // router, part of a line
    const char* gateway = "192.168.1.1";
};

TEST(TypedRoutes, PacketsFollowEachRoutersTableThereAndBack)
{
    const char* rip = "configure terminal\nrouter rip\nnetwork 10.1.1.0\nnetwork 10.2.2.0\nnetwork 192.168.1.0\n"
                      "network 192.168.3.0\nend\n";
    const char* ospf = "configure terminal\nrouter ospf 1\nnetwork 0.0.0.0 255.255.255.255 area 0\nend\n";
    const std::vector<Forwarded> cases = {
        {"the reply needs a way back",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}},
         {{"WS1", "192.168.3.1", false}, {"R1", "192.168.3.1", false}}},
        {"a route back on R3 alone is not enough while R2 has none",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}, {"R3", kR3Back}},
         {{"WS1", "192.168.3.1", false}}},
        {"with every route back the ping succeeds",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}, {"R3", kR3Back}, {"R2", kR2ToR1}},
         {{"WS1", "192.168.3.1", true}, {"R1", "192.168.3.1", true},
          {"R3", "192.168.1.10", false}}},  // R1 has no route back to R3's serial address
        {"a work station without a gateway answers its own segment only",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}, {"R3", kR3Back}, {"R2", kR2ToR1}},
         {{"R3", "192.168.1.10", false}, {"R1", "192.168.1.10", true}, {"WS1", "192.168.3.1", false}},
         {},
         {},
         ""},
        {"the better distance wins: OSPF over RIP",
         {{"R1", rip}, {"R2", rip}, {"R3", rip}, {"R1", ospf}, {"R2", ospf}, {"R3", ospf}},
         {{"WS1", "192.168.3.1", true}},
         {{"R1", "O         192.168.3.0       [110/"}},
         {{"R1", "R         192.168.3.0"}}},
        {"a wrong static route beats RIP and loops the packet",
         {{"R1", rip}, {"R2", rip}, {"R3", rip}, {"R2", "configure terminal\nip route 192.168.3.0 255.255.255.0 10.1.1.1\nend\n"}},
         {{"WS1", "192.168.3.1", false}, {"R1", "192.168.3.1", false}},
         {{"R2", "S         192.168.3.0       [1/0] via 10.1.1.1"}},
         {{"R2", "R         192.168.3.0"}}},
        {"a static route's next hop is followed through another static route",
         {{"R1", "configure terminal\nip route 10.2.2.0 255.255.255.252 10.1.1.2\n"
                 "ip route 192.168.3.0 255.255.255.0 10.2.2.2\nend\n"},
          {"R2", kR2ToR3},
          {"R3", kR3Back}},
         {{"R1", "192.168.3.1", true}},
         {{"R1", "S         192.168.3.0       [1/0] via 10.2.2.2"}, {"R1", "S         10.2.2.0       [1/0] via 10.1.1.2"}}},
        {"a static route's next hop is resolved through the route that wins for it, not one it beat",
         {{"R1", rip}, {"R2", rip}, {"R3", rip},
          {"R1", "configure terminal\nip route 192.168.3.0 255.255.255.0 10.2.2.2\n"
                 "ip route 10.2.2.0 255.255.255.252 192.168.1.10\nend\n"}},
         {{"R1", "192.168.3.1", false}, {"R1", "10.1.1.2", true}},
         {{"R1", "S         10.2.2.0       [1/0] via 192.168.1.10"}}},
        {"no ip routing: the router forwards nothing but answers on its own networks",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}, {"R3", kR3Back}, {"R2", kR2ToR1},
          {"R2", "configure terminal\nno ip routing\nend\n"}},
         {{"WS1", "192.168.3.1", false}, {"R1", "10.1.1.2", true}, {"R3", "10.2.2.1", true}, {"R1", "10.2.2.1", false}},
         {},
         {{"R2", "S         192.168.3.0"}}},
        {"ip routing again: it forwards again",
         {{"R1", kR1ToR3}, {"R2", kR2ToR3}, {"R3", kR3Back}, {"R2", kR2ToR1},
          {"R2", "configure terminal\nno ip routing\nip routing\nend\n"}},
         {{"WS1", "192.168.3.1", true}}},
        {"a numbered list of R3 never acts on R1's list of that number",
         {{"R2", kR2ToR1}, {"R3", "configure terminal\naccess-list 9 deny any\nend\n"},
          {"R1", "configure terminal\naccess-list 9 permit any\ninterface ethernet 0\nip access-group 9 out\nend\n"}},
         {{"R2", "192.168.1.10", true}}},
        {"a named list on R3 acts on no packet that does not cross R3",
         {{"R2", kR2ToR1},
          {"R3", "configure terminal\nip access-list extended STOP\ndeny ip any any\nexit\ninterface serial 0\n"
                 "ip access-group STOP in\nend\n"}},
         {{"R2", "192.168.1.10", true}, {"WS1", "10.1.1.2", true}, {"R2", "10.2.2.2", false}}},
        {"a named list applied out filters what leaves by its interface",
         {{"R2", kR2ToR1},
          {"R1", "configure terminal\nip access-list extended GUARD\ndeny icmp any any\n"
                 "permit ip any any\nexit\ninterface ethernet 0\nip access-group GUARD out\nend\n"}},
         {{"R2", "192.168.1.10", false}, {"R2", "192.168.1.1", true}}},
        {"an inbound list stops packets to the router's own address",
         {{"R1", "configure terminal\naccess-list 20 deny host 192.168.1.10\naccess-list 20 permit any\n"
                 "interface ethernet 0\nip access-group 20 in\nend\n"}},
         {{"WS1", "192.168.1.1", false}, {"R1", "192.168.1.10", false}}},
        {"a shut switch port takes the LAN's connected network away",
         {{"R2", kR2ToR1}, {"SW1", "configure terminal\ninterface fastethernet 0/1\nshutdown\nend\n"}},
         {{"R2", "192.168.1.1", false}, {"R1", "192.168.1.10", false}},
         {},
         {{"R1", "192.168.1.0 is directly connected"}}},
        {"a shut far end takes the serial link's network away, and what was learned through it",
         {{"R1", rip}, {"R2", rip}, {"R3", rip}, {"R2", "configure terminal\ninterface serial 0\nshutdown\nend\n"}},
         {{"R1", "10.1.1.2", false}, {"R3", "192.168.1.1", false}},
         {},
         {{"R1", "10.1.1.0 is directly connected"}, {"R3", "192.168.1.0"}}},
        {"ends that disagree on the encapsulation carry nothing",
         {{"R1", "configure terminal\ninterface serial 0\nencapsulation ppp\nend\n"}},
         {{"R1", "10.1.1.2", false}, {"R2", "10.1.1.1", false}},
         {},
         {{"R1", "10.1.1.0 is directly connected"}}},
        {"a network a router runs EIGRP on stays an internal route when it is redistributed too",
         {{"R1", "configure terminal\nrouter ospf 1\nnetwork 192.168.1.0 0.0.0.255 area 0\nexit\nrouter eigrp 100\n"
                 "network 10.0.0.0\nnetwork 192.168.1.0\nredistribute ospf 1 metric 1544 2000 255 1 1500\nend\n"},
          {"R2", "configure terminal\nrouter eigrp 100\nnetwork 10.0.0.0\nend\n"}},
         {{"R2", "192.168.1.1", true}},
         {{"R2", "D         192.168.1.0       [90/"}},
         {{"R2", "D EX"}}},
        {"routes redistributed from OSPF into RIP are listed and followed",
         {{"R1", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n"},
          {"R2", "configure terminal\nrouter rip\nnetwork 10.1.1.0\nredistribute ospf 1 metric 2\nexit\n"
                 "router ospf 1\nnetwork 10.2.2.0 0.0.0.3 area 0\nredistribute rip metric 20 subnets\nend\n"},
          {"R3", "configure terminal\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.3 area 0\nnetwork 192.168.3.0 0.0.0.255 area 0\nend\n"}},
         {{"WS1", "192.168.3.1", true}},
         {{"R1", "192.168.3.0"}, {"R3", "O E2      192.168.1.0"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Console c;
        threeRouters(c, k.gateway);
        for (const auto& t : k.typed) c.type(t.device, t.lines);
        for (const auto& p : k.pings) EXPECT_EQ(c.ping(p.from, p.target), p.reached) << "ping " << p.target << " from " << p.from;
        for (const auto& [router, part] : k.listed) EXPECT_TRUE(anyLineWith(c.routeLines(router), part)) << router << ": " << part << "\n" << joined(c.routeLines(router));
        for (const auto& [router, part] : k.unlisted) EXPECT_FALSE(anyLineWith(c.routeLines(router), part)) << router << ": " << part << "\n" << joined(c.routeLines(router));
    }
}

// A switch answers from other networks only through its default gateway,
// to pings and to telnet alike.
TEST(TypedRoutes, ASwitchAnswersBeyondItsSegmentThroughItsGateway)
{
    Console c;
    threeRouters(c);
    c.type("R1", "configure terminal\nip route 0.0.0.0 0.0.0.0 10.1.1.2\nend\n");
    c.type("R2", kR2ToR1);
    c.type("R3", kR3Back);
    c.type("SW1", "configure terminal\ninterface vlan 1\nip address 192.168.1.2 255.255.255.0\nno shutdown\nend\n");
    EXPECT_TRUE(c.ping("R1", "192.168.1.2"));
    EXPECT_FALSE(c.ping("R3", "192.168.1.2"));
    EXPECT_NE(c.type("R3", "telnet 192.168.1.2\n").find("% Unrecognized host"), std::string::npos);
    c.type("SW1", "configure terminal\nip default-gateway 192.168.1.1\nend\n");
    EXPECT_TRUE(c.ping("R3", "192.168.1.2"));
}

// Address translation reads the configuration as it stands: the lines of
// each group typed in different orders on the NAT lab's R1 (WS1 moved to
// 192.168.1.20, which the lab's own static mapping does not cover) give the
// same pings, traceroutes and translation listing; the router's own packets
// are never translated, and no listed row lacks its inside address.
TEST(TypedNat, TranslationFollowsTheConfigurationWhateverTheOrderItWasTyped)
{
    const char* overload = "ip nat inside source list 1 interface Serial0 overload\n";
    const char* noList = "no access-list 1\n";
    const char* host20 = "access-list 1 permit host 192.168.1.20\n";
    const char* network = "access-list 1 permit 192.168.1.0 0.0.0.255\n";
    struct Group {
        const char* name;
        std::vector<std::vector<const char*>> orders;  // the same lines, each order typed on R1 in configuration mode
        std::vector<Ping> pings;
        std::vector<std::pair<const char*, const char*>> traced;  // from, to: reached as the pings say
        std::vector<const char*> listedRows;                      // parts of R1's translation listing
    };
    const std::vector<Group> groups = {
        {"the list written before or after the overload rule, or removed and written again",
         {{noList, host20, overload}, {overload, noList, host20}, {noList, overload, host20},
          {overload, noList, network, noList, host20}},
         {{"WS1", "203.0.113.10", true}, {"R1", "200.1.1.2", true}, {"R2", "200.1.1.1", true}},
         {{"WS1", "203.0.113.10"}},
         {"200.1.1.1         192.168.1.20"}},
        {"the overload rule without its list",
         {{overload, noList}, {noList, overload}},
         {{"WS1", "203.0.113.10", false}, {"R1", "200.1.1.2", true}, {"R2", "200.1.1.1", true}},
         {{"R2", "200.1.1.1"}},
         {}},
        {"the overload rule with a list of a network",
         {{noList, network, overload}, {overload, noList, network}},
         {{"WS1", "203.0.113.10", true}, {"R1", "200.1.1.2", true}, {"R2", "200.1.1.1", true}},
         {{"WS1", "203.0.113.10"}},
         {}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        std::string firstListing;
        for (std::size_t k = 0; k < g.orders.size(); ++k) {
            std::string lines = "configure terminal\n";
            for (const char* line : g.orders[k]) lines += line;
            SCOPED_TRACE(lines);
            Console c("lab-nat.con");
            c.enablePassword = "tvsecret";
            c.type("WS1", "ip address 192.168.1.20 255.255.255.0\nip default-gateway 192.168.1.1\n");
            c.type("R1", lines + "end\n");
            for (const auto& p : g.pings)
                EXPECT_EQ(c.ping(p.from, p.target), p.reached) << "ping " << p.target << " from " << p.from;
            for (const auto& [from, to] : g.traced) EXPECT_TRUE(c.traced(from, to)) << "traceroute " << to << " from " << from;
            std::string listing = c.type("R1", "show ip nat translations\n");
            listing = listing.substr(listing.find("Pro"));
            for (const char* row : g.listedRows) EXPECT_NE(listing.find(row), std::string::npos) << listing;
            // Every row names an inside local address (the lab's own static
            // mapping, and the list's host when there is one).
            std::istringstream rows(listing);
            for (std::string row; std::getline(rows, row);)
                if (row.rfind("---", 0) == 0) EXPECT_EQ(row.find("192.168.1."), 25u) << listing;
            if (k == 0) firstListing = listing;
            EXPECT_EQ(listing, firstListing);
        }
    }
}

// The address WS1's telnet to R2's Serial0 arrives from, as "show users" on
// R2 lists the session's location; the console's text when it arrives nowhere.
std::string telnetLocation(Console& c)
{
    const std::string shown = c.type("WS1", "telnet 200.1.1.2\ntvlab\nshow users\n");
    const auto row = shown.find("*2 vty 0");
    if (row == std::string::npos) return shown;
    const std::string line = shown.substr(row, shown.find("\r\n", row) - row);
    return line.substr(line.find_last_of(' ') + 1);
}

// A static mapping of a host takes precedence over the overload rule and the
// pool whose list covers the host too, whichever of them was typed first: on
// the NAT lab's R1 (its own mapping and pool taken out first) the three are
// typed in every order, with a list of the network and with one that names
// the host first. The host goes out as its static inside global address (R2
// sees the telnet arrive from it), answers there to pings and traceroutes
// from R2, and the translation listing has the static row for it alone; a
// host no static mapping names, or the host once its mapping is taken out,
// goes out the same way in every order.
TEST(TypedNat, AStaticMappingWinsOverEveryDynamicRuleWhateverTheOrderItWasTyped)
{
    const std::vector<std::string> rules = {
        "ip nat inside source static 192.168.1.10 200.1.1.5\n",
        "ip nat inside source list 1 interface Serial0 overload\n",
        "ip nat pool POOL2 200.1.1.3 200.1.1.4 netmask 255.255.255.248\nip nat inside source list 1 pool POOL2\n"};
    const std::vector<std::string> lists = {
        "",  // the lab's list 1: 192.168.1.0 0.0.0.255
        "no access-list 1\naccess-list 1 permit host 192.168.1.10\naccess-list 1 permit 192.168.1.0 0.0.0.255\n"};
    for (const std::string& list : lists) {
        std::vector<std::size_t> order = {0, 1, 2};
        std::string firstListing, firstUnmapped, firstOther;
        do {
            std::string lines = "configure terminal\nno ip nat inside source static 192.168.1.10 200.1.1.5\n"
                                "no ip nat pool POOL1\n" + list;
            for (const std::size_t k : order) lines += rules[k];
            SCOPED_TRACE(lines);
            Console c("lab-nat.con");
            c.enablePassword = "tvsecret";
            c.type("WS1", "ip address 192.168.1.10 255.255.255.0\nip default-gateway 192.168.1.1\n");
            c.type("R1", lines + "end\n");
            EXPECT_EQ(telnetLocation(c), "200.1.1.5");
            EXPECT_TRUE(c.ping("R2", "200.1.1.5"));
            EXPECT_TRUE(c.traced("R2", "200.1.1.5"));
            EXPECT_TRUE(c.ping("WS1", "200.1.1.2"));
            EXPECT_TRUE(c.traced("WS1", "200.1.1.2"));
            std::string listing = c.type("R1", "show ip nat translations\n");
            listing = listing.substr(listing.find("Pro"));
            EXPECT_NE(listing.find("---    200.1.1.5         192.168.1.10"), std::string::npos) << listing;
            EXPECT_EQ(listing.find("192.168.1.10"), listing.rfind("192.168.1.10")) << listing;
            if (firstListing.empty()) firstListing = listing;
            EXPECT_EQ(listing, firstListing);
            // Without the static mapping the host goes by a dynamic rule,
            // the same one in every order.
            c.type("R1", "configure terminal\nno ip nat inside source static 192.168.1.10 200.1.1.5\nend\n");
            const std::string unmapped = telnetLocation(c);
            EXPECT_NE(unmapped, "200.1.1.5");
            if (firstUnmapped.empty()) firstUnmapped = unmapped;
            EXPECT_EQ(unmapped, firstUnmapped);
            EXPECT_FALSE(c.ping("R2", "200.1.1.5"));
            // Another host of the list: translated by a dynamic rule, the same one in every order.
            c.type("WS1", "ip address 192.168.1.20 255.255.255.0\n");
            const std::string other = telnetLocation(c);
            EXPECT_NE(other, "200.1.1.5");
            if (firstOther.empty()) firstOther = other;
            EXPECT_EQ(other, firstOther);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// The running configuration of a router as "show running-config" lists it.
std::string listing(Console& c, const std::string& router)
{
    const std::string shown = c.type(router, "show running-config\n");
    const auto from = shown.find("hostname");
    return from == std::string::npos ? shown : shown.substr(from, shown.rfind("end") - from);
}

// A router runs one BGP process: "router bgp" with another AS while one runs
// is refused, naming the AS that runs, and the lines after it reach no
// process; the process's neighbours and peer groups stay in its section.
// On the OSPF lab with OSPF removed, R1 runs EIGRP 10 over its serial link
// and Ethernet; R2 types two EIGRP processes, over its one serial network
// in either order, over disjoint networks (a loopback apart), or both and
// then removes one. Each process runs on every interface its networks
// cover: R2 learns R1's Ethernet exactly when it runs AS 10 towards R1, and
// its "show ip route", its pings and its "show ip protocols" agree.
TEST(TypedEigrp, EveryProcessRunsOnEveryInterfaceItsNetworksCover)
{
    struct Case {
        const char* name;
        const char* r2;             // typed in R2's configuration mode
        bool learns;                // R2 lists R1's Ethernet by EIGRP and reaches WS1
        std::vector<const char*> processes;  // the processes "show ip protocols" names, in order
        bool r1LearnsLoopback;      // R1 lists R2's loopback 172.16.2.0
    };
    const char* const loopback = "interface loopback 0\nip address 172.16.2.1 255.255.255.0\nexit\n";
    const std::string both20First = "router eigrp 20\nnetwork 10.0.0.0\nrouter eigrp 10\nnetwork 10.0.0.0\n";
    const std::string both10First = "router eigrp 10\nnetwork 10.0.0.0\nrouter eigrp 20\nnetwork 10.0.0.0\n";
    const std::string disjoint10Serial = std::string(loopback) + "router eigrp 20\nnetwork 172.16.0.0\nrouter eigrp 10\nnetwork 10.0.0.0\n";
    const std::string disjoint20Serial = std::string(loopback) + "router eigrp 10\nnetwork 172.16.0.0\nrouter eigrp 20\nnetwork 10.0.0.0\n";
    const std::string dropped20 = both20First + "exit\nno router eigrp 20\n";
    const std::string dropped10 = both20First + "exit\nno router eigrp 10\n";
    const std::string overlapLoopback = std::string(loopback) + "router eigrp 20\nnetwork 10.0.0.0\nnetwork 172.16.0.0\n"
                                        "router eigrp 10\nnet 10.0.0.0\nnet 172.16.0.0\n";
    const Case cases[] = {
        {"AS 20 then AS 10 over the serial network", both20First.c_str(), true, {"eigrp 20", "eigrp 10"}, false},
        {"AS 10 then AS 20 over the serial network", both10First.c_str(), true, {"eigrp 10", "eigrp 20"}, false},
        {"AS 20 on a loopback, AS 10 on the serial network", disjoint10Serial.c_str(), true, {"eigrp 10", "eigrp 20"}, false},
        {"AS 10 on a loopback, AS 20 on the serial network", disjoint20Serial.c_str(), false, {"eigrp 20", "eigrp 10"}, false},
        {"both over the serial network, then AS 20 removed", dropped20.c_str(), true, {"eigrp 10"}, false},
        {"both over the serial network, then AS 10 removed", dropped10.c_str(), false, {"eigrp 20"}, false},
        {"both over the serial network and a loopback, abbreviated", overlapLoopback.c_str(), true,
         {"eigrp 20", "eigrp 10"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Console c("lab-ospf.con");
        c.enablePassword = "tvpwd";
        c.type("R1", "configure terminal\nno router ospf 1\nrouter eigrp 10\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n");
        c.type("R2", "configure terminal\nno router ospf 1\n" + std::string(k.r2) + "end\n");
        const auto routes = c.routeLines("R2");
        EXPECT_EQ(anyLineWith(routes, "D         192.168.1.0       [90/2195456] via 10.1.1.1"), k.learns) << joined(routes);
        EXPECT_EQ(c.ping("R2", "192.168.1.10"), k.learns);
        const std::string protocols = c.type("R2", "show ip protocols\n");
        std::vector<std::string> named;
        for (std::size_t at = protocols.find("Routing Protocol is \""); at != std::string::npos;
             at = protocols.find("Routing Protocol is \"", at + 1)) {
            const std::size_t from = at + 21;
            named.push_back(protocols.substr(from, protocols.find('"', from) - from));
        }
        EXPECT_EQ(named, std::vector<std::string>(k.processes.begin(), k.processes.end())) << protocols;
        EXPECT_EQ(anyLineWith(c.routeLines("R1"), "172.16.2.0"), k.r1LearnsLoopback) << joined(c.routeLines("R1"));
    }
}

// On the NAT-pool lab, where R1 runs AS 64501 and R2 64502 over their Serial0
// link, one router types such lines; then the far end of the BGP link is
// given another address (with and without a save before, and a reload
// answered No after), and the router's listing is what it was.
TEST(TypedBgp, ARoutersListingChangesOnlyByLinesTypedOnIt)
{
    struct Case {
        const char* name;
        const char* router;     // the router whose listing is compared
        const char* typed;      // what it types first, from the privileged prompt
        const char* runningAs;  // the AS its refusal names
        const char* prompt;     // the mode it refuses the line in, and stays in
        const char* farEnd;     // the router at the other end of the BGP link, re-addressed
        bool saved;             // the router saves before and reloads (answered No) after
    };
    const char* const r2Lines = "configure terminal\ninterface serial 1\nip address 10.210.138.2 255.255.0.0\n"
                                "router bgp 47686\nnetwork 10.210.0.0 mask 255.255.0.0\nneighbor PG3 peer-group\n"
                                "interface serial 0\nip address 192.168.16.105 255.255.255.240\nend\n";
    const char* const r1Lines = "configure terminal\ninterface serial 1\nip address 10.220.0.1 255.255.0.0\n"
                                "router bgp 64501\nneighbor PG1 peer-group\nexit\nrouter bgp 47686\n"
                                "network 10.220.0.0 mask 255.255.0.0\nneighbor PG3 peer-group\nend\n";
    const Case cases[] = {
        {"R2 re-addressed, then R1", "R2", r2Lines, "64502", "(config-if)#", "R1", false},
        {"R2 re-addressed and saved, then R1, then R2 reloaded", "R2", r2Lines, "64502", "(config-if)#", "R1", true},
        {"R1 typed, then R2 re-addressed", "R1", r1Lines, "64501", "(config)#", "R2", false},
        {"R1 typed and saved, then R2 re-addressed, then R1 reloaded", "R1", r1Lines, "64501", "(config)#", "R2", true},
    };
    const std::map<std::string, std::string> farEndLines = {
        {"R1", "configure terminal\ninterface serial 0\nip address 172.25.141.71 255.255.255.240\nend\n"},
        {"R2", "configure terminal\ninterface serial 0\nip address 192.168.16.105 255.255.255.240\nend\n"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Console c("lab-nat-pool.con");
        c.inst.lab->appPath = QUILLOR_APP_DIR;  // a save reads the show templates there
        const std::string typed = c.type(k.router, k.typed);
        EXPECT_NE(typed.find("router bgp 47686\r\nBGP is already running; AS is " + std::string(k.runningAs) + "\r\n"
                             + k.router + k.prompt + "network 10.2"),
                  std::string::npos)
            << typed;
        const std::string before = listing(c, k.router);
        EXPECT_EQ(before.find("47686"), std::string::npos) << before;
        EXPECT_EQ(before.find("PG3"), std::string::npos) << before;
        EXPECT_NE(before.find("router bgp " + std::string(k.runningAs)), std::string::npos) << before;
        if (k.saved) c.type(k.router, "write memory\n");
        c.type(k.farEnd, farEndLines.at(k.farEnd));
        if (k.saved) {
            platform::ui::MessageBoxScript::answer(platform::ui::box::No);
            c.type(k.router, "reload\n");
        }
        EXPECT_EQ(listing(c, k.router), before);
    }
}

// An address removed and typed again as the lab file gave it brings back all
// it carried: on a serial link and on a LAN of a lab loaded from its file,
// the far routers lose the routes through it and the ping across it, then
// every router lists again what it listed after the load and the ping gets
// through again.
TEST(TypedRoutes, AnAddressRemovedAndTypedAgainBringsBackItsRoutes)
{
    struct Case {
        const char* lab;
        const char* router;
        const char* interface;
        const char* address;  // as the lab file gives it
        const char* from;     // a ping that crosses the interface's network
        const char* target;
    };
    const Case cases[] = {
        {"lab-acl.con", "R1", "serial 0", "10.1.1.1 255.255.255.252", "R1", "192.168.3.1"},
        {"lab-acl.con", "R1", "ethernet 0", "192.168.1.1 255.255.255.0", "R3", "192.168.1.1"},
        {"lab-acl.con", "R2", "serial 1", "10.2.2.1 255.255.255.252", "R1", "192.168.3.1"},
        {"lab-ospf.con", "R2", "serial 1", "10.2.2.1 255.255.255.252", "R3", "10.1.1.1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.lab) + " " + k.router + " " + k.interface);
        Console c(k.lab);
        c.enablePassword = "tvpwd";  // the routers that have one; the others refuse it as a command
        std::map<std::string, std::vector<std::string>> loaded;
        for (const char* router : {"R1", "R2", "R3"}) {
            loaded[router] = c.routeLines(router);
            ASSERT_FALSE(loaded[router].empty()) << router;
        }
        ASSERT_TRUE(c.ping(k.from, k.target));
        const std::string enter = "configure terminal\ninterface " + std::string(k.interface) + "\n";
        c.type(k.router, enter + "no ip address\nend\n");
        EXPECT_FALSE(c.ping(k.from, k.target));
        c.type(k.router, enter + "ip address " + k.address + "\nend\n");
        for (const auto& [router, lines] : loaded) EXPECT_EQ(c.routeLines(router), lines) << router;
        EXPECT_TRUE(c.ping(k.from, k.target));
    }
}

} // namespace
} // namespace kestrun::test
