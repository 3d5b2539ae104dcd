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
