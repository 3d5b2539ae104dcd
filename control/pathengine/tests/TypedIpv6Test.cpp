// IPv6 typed on the default lab's chain R1 - R2 - R3, the IPv4 plan's
// networks as IPv6 prefixes: R1 Ethernet0 2001:db8:1::1/64 and Serial0
// 2001:db8:12::1/64, R2 Serial0 2001:db8:12::2/64 and Serial1
// 2001:db8:23::1/64, R3 Serial0 2001:db8:23::2/64 and Ethernet0
// 2001:db8:3::1/64, every router routing IPv6. Ping, traceroute and
// "show ipv6 route" follow the routers' IPv6 tables.
#include "TypedConsole.h"

#include "Ipv6Routes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kestrun::test {
namespace {

// Each router's interfaces with their addresses, up, with the extra lines
// typed in each interface (a routing protocol).
void chain(TypedConsole& c, const std::string& onEveryInterface)
{
    struct Interface {
        const char *router, *name, *address;
    };
    const Interface interfaces[] = {
        {"R1", "ethernet 0", "2001:db8:1::1/64"},  {"R1", "serial 0", "2001:db8:12::1/64"},
        {"R2", "serial 0", "2001:db8:12::2/64"},   {"R2", "serial 1", "2001:db8:23::1/64"},
        {"R3", "serial 0", "2001:db8:23::2/64"},   {"R3", "ethernet 0", "2001:db8:3::1/64"},
    };
    for (const char* router : {"R1", "R2", "R3"}) {
        std::string lines = "configure terminal\nipv6 unicast-routing\n";
        for (const auto& i : interfaces)
            if (std::string(i.router) == router)
                lines += std::string("interface ") + i.name + "\nipv6 address " + i.address + "\n" + onEveryInterface
                         + "no shutdown\nexit\n";
        c.type(router, lines + "end\n");
    }
}

bool echoed(const std::string& reply) { return reply.find("!!!!!") != std::string::npos; }

TEST(TypedIpv6, PingNeedsARouteThereAndBack)
{
    struct Case {
        const char* what;
        const char* onEveryInterface;
        bool reached;
    };
    const Case cases[] = {
        {"no routing protocol: R3 has no route to R1's LAN", "", false},
        {"RIPng everywhere", "ipv6 rip LAB enable\n", true},
        {"OSPFv3 everywhere", "ipv6 ospf 1 area 0\n", true},
    };
    for (const auto& c : cases) {
        TypedConsole console;
        chain(console, c.onEveryInterface);
        EXPECT_EQ(echoed(console.type("R3", "ping ipv6 2001:db8:1::1/64\n")), c.reached) << c.what;
        // Neighbours reach each other over their shared prefix in every case.
        EXPECT_TRUE(echoed(console.type("R3", "ping ipv6 2001:db8:23::1/64\n"))) << c.what;
    }
}

// EIGRP for IPv6 runs once its process has a router id and is not shut
// down, whether those lines come before or after the interfaces' lines.
TEST(TypedIpv6, EigrpRunsWhateverTheOrderOfItsLines)
{
    const std::string process = "configure terminal\nipv6 router eigrp 10\nrouter-id %\nno shutdown\nend\n";
    for (const bool processFirst : {true, false}) {
        TypedConsole c;
        auto typeProcess = [&] {
            for (const auto& [router, id] : {std::pair{"R1", "1.1.1.1"}, {"R2", "2.2.2.2"}, {"R3", "3.3.3.3"}}) {
                std::string lines = process;
                lines.replace(lines.find('%'), 1, id);
                c.type(router, lines);
            }
        };
        if (processFirst) typeProcess();
        chain(c, "ipv6 eigrp 10\n");
        if (!processFirst) typeProcess();
        const std::string what = processFirst ? "process lines first" : "interface lines first";
        EXPECT_TRUE(echoed(c.type("R3", "ping ipv6 2001:db8:1::1/64\n"))) << what;
        EXPECT_NE(c.type("R3", "show ipv6 route\n").find("D    2001:0db8:0001:0000::/64"), std::string::npos) << what;
    }
}

TEST(TypedIpv6, ShowIpv6RouteListsTheLearnedRoutesTracerouteFollows)
{
    TypedConsole c;
    chain(c, "ipv6 rip LAB enable\n");
    const std::string table = c.type("R3", "show ipv6 route\n");
    for (const char* line : {"C    2001:0db8:0023:0000::/64 [0/0]", "L    2001:0db8:0023:0000:0000:0000:0000:0002/128 [0/0]",
                             "R    2001:0db8:0012:0000::/64 [120/1]\r\n      via 2001:0db8:0023:0000:0000:0000:0000:0001, "
                             "Serial0",
                             "R    2001:0db8:0001:0000::/64 [120/2]\r\n      via 2001:0db8:0023:0000:0000:0000:0000:0001, "
                             "Serial0"})
        EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
    const std::string trace = c.type("R3", "traceroute ipv6 2001:db8:1::1/64\n");
    const std::string hops[] = {"1 2001:0db8:0023:0000:0000:0000:0000:0002 ,", "2 2001:0db8:0023:0000:0000:0000:0000:0001 ,",
                                "3 2001:0db8:0012:0000:0000:0000:0000:0002 ,", "4 2001:0db8:0012:0000:0000:0000:0000:0001 ,"};
    for (const auto& hop : hops) EXPECT_NE(trace.find(hop), std::string::npos) << hop << "\n" << trace;

    // OSPFv3 beside RIPng: its routes win by distance.
    for (const char* router : {"R1", "R2", "R3"}) {
        std::string lines = "configure terminal\n";
        for (const char* name : {"ethernet 0", "serial 0", "serial 1"})
            lines += std::string("interface ") + name + "\nipv6 ospf 1 area 0\nexit\n";
        c.type(router, lines + "end\n");
    }
    const std::string both = c.type("R3", "show ipv6 route\n");
    EXPECT_NE(both.find("O    2001:0db8:0001:0000::/64 [110/"), std::string::npos) << both;
    EXPECT_EQ(both.find("R    2001:0db8:0001:0000::/64"), std::string::npos) << both;
    EXPECT_TRUE(echoed(c.type("R3", "ping ipv6 2001:db8:1::1/64\n")));

    // R2's link to R1 shut: R1's prefixes leave R3's table and the ping fails.
    c.type("R2", "configure terminal\ninterface serial 0\nshutdown\nend\n");
    const std::string cut = c.type("R3", "show ipv6 route\n");
    EXPECT_EQ(cut.find("2001:0db8:0001:0000::/64"), std::string::npos) << cut;
    EXPECT_FALSE(echoed(c.type("R3", "ping ipv6 2001:db8:1::1/64\n")));
}

// RIPng and EIGRP for IPv6 pass on a router's own prefixes of the process
// and the routes of the process it installed. R1's LAN reaches R3 through
// R2 only while R2's own route to it is of the protocol and process R3
// hears from it: an OSPFv3 route of lower distance, another protocol's
// route, a connected prefix outside the process or another RIPng process
// on R2 stop it there.
TEST(TypedIpv6, ARouterPassesOnOnlyTheRoutesOfTheProcessItInstalled)
{
    const std::string ospfToR2 = "interface ethernet 0\nipv6 ospf 1 area 0\nexit\ninterface serial 0\nipv6 ospf 1 area 0\nexit\n";
    auto eigrp = [](const char* id) { return std::string("ipv6 router eigrp 10\nrouter-id ") + id + "\nno shutdown\nexit\n"; };
    struct Case {
        const char* what;
        const char* onEveryInterface;
        std::vector<std::pair<const char*, std::string>> lines;  // typed after, by router, in configuration mode
        const char* r3Route;  // R3's route to R1's LAN; "" for none
        bool reached;         // R3 pings R1's LAN
    };
    const Case cases[] = {
        {"RIPng alone", "ipv6 rip LAB enable\n", {}, "R    2001:0db8:0001:0000::/64 [120/2]", true},
        {"OSPFv3 on R1's LAN and the R1-R2 link: R2 holds an OSPFv3 route, not RIPng's",
         "ipv6 rip LAB enable\n",
         {{"R1", ospfToR2}, {"R2", "interface serial 0\nipv6 ospf 1 area 0\nexit\n"}},
         "",
         false},
        {"EIGRP on R1's LAN and the R1-R2 link: R2 holds an EIGRP route, not RIPng's",
         "ipv6 rip LAB enable\n",
         {{"R1", eigrp("1.1.1.1") + "interface ethernet 0\nipv6 eigrp 10\nexit\ninterface serial 0\nipv6 eigrp 10\nexit\n"},
          {"R2", eigrp("2.2.2.2") + "interface serial 0\nipv6 eigrp 10\nexit\n"}},
         "",
         false},
        {"R2 holds R1's LAN prefix on a loopback outside RIPng",
         "ipv6 rip LAB enable\n",
         {{"R2", "interface loopback 0\nipv6 address 2001:db8:1::9/64\nexit\n"}},
         "",
         false},
        {"R2 runs another RIPng process towards R3",
         "ipv6 rip LAB enable\n",
         {{"R2", "interface serial 1\nipv6 rip OTHER enable\nexit\n"}, {"R3", "interface serial 0\nipv6 rip OTHER enable\nexit\n"}},
         "",
         false},
        {"EIGRP everywhere and OSPFv3 on the R1-R2 side: R2's EIGRP route wins and is passed on",
         "ipv6 eigrp 10\n",
         {{"R1", eigrp("1.1.1.1") + ospfToR2}, {"R2", eigrp("2.2.2.2") + "interface serial 0\nipv6 ospf 1 area 0\nexit\n"},
          {"R3", eigrp("3.3.3.3")}},
         "D    2001:0db8:0001:0000::/64 [90/",
         true},
        {"EIGRP everywhere and RIPng beside it on R2's links: R2's EIGRP route stays the one passed on",
         "ipv6 eigrp 10\nipv6 rip LAB enable\n",
         {{"R1", eigrp("1.1.1.1")}, {"R2", eigrp("2.2.2.2")}, {"R3", eigrp("3.3.3.3")}},
         "D    2001:0db8:0001:0000::/64 [90/",
         true},
    };
    for (const auto& k : cases) {
        TypedConsole c;
        chain(c, k.onEveryInterface);
        for (const auto& [router, lines] : k.lines) c.type(router, "configure terminal\n" + lines + "end\n");
        const std::string table = c.type("R3", "show ipv6 route\n");
        if (*k.r3Route)
            EXPECT_NE(table.find(k.r3Route), std::string::npos) << k.what << "\n" << table;
        else
            EXPECT_EQ(table.find("2001:0db8:0001:0000::/64"), std::string::npos) << k.what << "\n" << table;
        EXPECT_EQ(echoed(c.type("R3", "ping ipv6 2001:db8:1::1/64\n")), k.reached) << k.what;
    }
}

// The IPv6 tables are kept with the lab's derived state: shows and pings
// share them while nothing is written, and a line that changes what they
// are computed from (a shut interface) gives the next reader new ones that follow it.
TEST(TypedIpv6, TablesAreKeptUntilALineChangesThem)
{
    TypedConsole c;
    chain(c, "ipv6 rip LAB enable\n");
    const Lab& lab = *c.inst.lab;
    c.type("R3", "show clock\n");
    const auto kept = derivedIpv6(lab);
    for (const char* lines : {"show ipv6 route\n", "ping ipv6 2001:db8:1::1/64\n", "show clock\n",
                              "configure terminal\ninterface serial 0\ndescription to R2\nend\n"}) {
        c.type("R3", lines);
        EXPECT_EQ(derivedIpv6(lab), kept) << lines << "wrote nothing they read";
    }
    struct Case {
        const char* what;
        const char* router;
        const char* lines;
        bool reached;  // R3 pings R1's LAN afterwards
    };
    const Case cases[] = {
        {"R1's LAN shut", "R1", "interface ethernet 0\nshutdown\n", false},
        {"and opened again", "R1", "interface ethernet 0\nno shutdown\n", true},
        {"R2's link to R3 shut", "R2", "interface serial 1\nshutdown\n", false},
        {"and opened again", "R2", "interface serial 1\nno shutdown\n", true},
    };
    for (const auto& k : cases) {
        const auto before = derivedIpv6(lab);
        c.type(k.router, std::string("configure terminal\n") + k.lines + "end\n");
        EXPECT_NE(derivedIpv6(lab), before) << k.what;
        EXPECT_EQ(echoed(c.type("R3", "ping ipv6 2001:db8:1::1/64\n")), k.reached) << k.what;
    }
}

} // namespace
} // namespace kestrun::test
