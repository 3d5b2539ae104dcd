// The path search over small labs written as rows. Each lab's expected
// results are worked out by hand in the comment above its test.
#include "FakeTables.h"
#include "HopTests.h"
#include "PathSearch.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrun::test {
namespace {

// Routers R1..Rn in a chain: Rk Serial1 10.0.k.1 <-> R(k+1) Serial0 10.0.k.2.
FakeTables chain(int routers)
{
    FakeTables lab;
    for (int k = 1; k <= routers; ++k) lab.device("R" + std::to_string(k));
    lab.setVariable("default_gateway", "R1", "Unassigned");
    for (int k = 1; k < routers; ++k) {
        const std::string net = "10.0." + std::to_string(k) + ".";
        lab.pointToPoint("R" + std::to_string(k), "Serial1", net + "1", "R" + std::to_string(k + 1), "Serial0", net + "2");
    }
    return lab;
}

SearchRequest from(const FakeTables& lab, const std::string& start, const std::string& target)
{
    SearchRequest r;
    r.destination = target;
    r.startDevice = r.originDevice = r.consoleDevice = start;
    for (const auto& row : lab.interfacesOf(ProtoTable::Router, start)) r.destinationDevices.push_back(row.ip);
    return r;
}

PathLists search(const FakeTables& lab, const std::string& start, const std::string& target)
{
    SearchState state;
    findPath(lab, from(lab, start, target), state);
    return state.paths;
}

const std::vector<std::string> kNoPath{""};

// Five routers, every router's default gateway the next router's Serial0.
// From R1: 10.0.1.2 is the far end of R1's own link; R2's other address
// 10.0.2.1 is answered by R2, reached through R1's gateway; R5's 10.0.4.2 is
// reached by following the gateways R1 -> R2 -> R3 -> R4, whose link ends at
// it, and the path lists every link on the way. With R1's own gateway
// Unassigned R1 has no route beyond its neighbour, whatever the next router
// would do.
TEST(PathSearch, ChainOfFiveRoutersFollowsTheDefaultGateways)
{
    FakeTables lab = chain(5);
    for (int k = 1; k < 5; ++k)
        lab.setVariable("default_gateway", "R" + std::to_string(k), "10.0." + std::to_string(k) + ".2");
    using Hops = std::vector<std::string>;
    EXPECT_EQ(search(lab, "R1", "10.0.1.2").hops, (Hops{"10.0.1.1", "10.0.1.2", ""}));
    EXPECT_EQ(search(lab, "R1", "10.0.2.1").hops, (Hops{"10.0.1.1", "10.0.1.2", ""}));
    EXPECT_EQ(search(lab, "R1", "10.0.4.2").hops, (Hops{"10.0.1.1", "10.0.1.2", "10.0.2.1", "10.0.2.2", "10.0.3.1",
                                                        "10.0.3.2", "10.0.4.1", "10.0.4.2", ""}));
    EXPECT_EQ(search(lab, "R1", "10.0.9.9").hops, kNoPath);

    lab.setVariable("default_gateway", "R1", "Unassigned");
    EXPECT_EQ(search(lab, "R1", "10.0.1.2").hops, (Hops{"10.0.1.1", "10.0.1.2", ""}));
    EXPECT_EQ(search(lab, "R1", "10.0.4.2").hops, kNoPath);
}

// The chain broken at R3 (its Serial1 down): R4 and R5 are out of reach, R3's
// Serial0 still answers.
TEST(PathSearch, ADownInterfaceEndsTheGatewayChain)
{
    FakeTables lab = chain(5);
    for (int k = 1; k < 5; ++k)
        lab.setVariable("default_gateway", "R" + std::to_string(k), "10.0." + std::to_string(k) + ".2");
    lab.find("10.0.3.2")->up = false;
    EXPECT_TRUE(search(lab, "R1", "10.0.2.2").anyPath());
    EXPECT_FALSE(search(lab, "R1", "10.0.4.2").anyPath());
}

// R1 - R2, and R2, R3, R4 in a triangle whose default gateways point round the
// ring (R2 -> R3 -> R4 -> R2). A target nowhere in the lab: the gateway chain
// meets R3 a second time and ends; the search answers "no path" instead of
// going round for ever.
TEST(PathSearch, RingOfDefaultGatewaysEnds)
{
    FakeTables lab;
    for (const char* d : {"R1", "R2", "R3", "R4"}) lab.device(d);
    lab.pointToPoint("R1", "Serial0", "10.1.0.1", "R2", "Serial0", "10.1.0.2");
    lab.pointToPoint("R2", "Serial1", "10.2.0.1", "R3", "Serial0", "10.2.0.2");
    lab.pointToPoint("R3", "Serial1", "10.3.0.1", "R4", "Serial0", "10.3.0.2");
    lab.pointToPoint("R4", "Serial1", "10.4.0.1", "R2", "Ethernet0", "10.4.0.2");
    lab.setVariable("default_gateway", "R1", "10.1.0.2");
    lab.setVariable("default_gateway", "R2", "10.2.0.2");
    lab.setVariable("default_gateway", "R3", "10.3.0.2");
    lab.setVariable("default_gateway", "R4", "10.4.0.2");
    EXPECT_FALSE(search(lab, "R1", "192.168.9.9").anyPath());
    EXPECT_TRUE(search(lab, "R1", "10.3.0.1").anyPath());
}

// R1 Serial0 10.0.1.1 <-> R2 Serial0 10.0.1.2, R1's gateway set (marker "dr").
// A frame-relay serial carries the packet only towards a frame-relay target
// with a ready layer 2 and the same LMI type.
TEST(PathSearch, FrameRelayLinkNeedsAgreeingEnds)
{
    struct Case {
        const char* ownEncap;
        const char* peerEncap;
        const char* peerLmi;
        bool l2Ready;
        bool reached;
    };
    const Case cases[] = {
        {"hdlc", "hdlc", "cisco", false, true},
        {"framerelay", "hdlc", "cisco", true, false},
        {"hdlc", "framerelay", "cisco", true, false},
        {"framerelay", "framerelay", "cisco", true, true},
        {"framerelay", "framerelay", "ansi", true, false},
        {"framerelay", "framerelay", "cisco", false, false},
    };
    for (const auto& c : cases) {
        FakeTables lab = chain(2);
        lab.setVariable("default_gateway", "R1", "10.0.1.2");
        lab.encapsulate("R1", "Serial1", c.ownEncap, "cisco");
        lab.encapsulate("R2", "Serial0", c.peerEncap, c.peerLmi);
        lab.find("10.0.1.1")->l2Frame = c.l2Ready;
        EXPECT_EQ(search(lab, "R1", "10.0.1.2").anyPath(), c.reached)
            << c.ownEncap << "/" << c.peerEncap << " " << c.peerLmi << " ready " << c.l2Ready;
    }
}

// A BRI carries the packet only with its layer 2 up.
TEST(PathSearch, IsdnLinkNeedsItsLayer2)
{
    for (const bool ready : {false, true}) {
        FakeTables lab;
        lab.device("R1");
        lab.device("R2");
        lab.pointToPoint("R1", "IsdnBri0", "10.9.0.1", "R2", "IsdnBri0", "10.9.0.2");
        lab.setVariable("default_gateway", "R1", "10.9.0.2");
        lab.find("10.9.0.1")->l2Isdn = ready;
        EXPECT_EQ(search(lab, "R1", "10.9.0.2").anyPath(), ready);
    }
}

// A static route on R2 towards R4's network is followed when no gateway is
// set and its destination network holds the target; R3's link ends at R4.
// A route towards another network leaves R2 without a way on.
TEST(PathSearch, StaticRouteFallback)
{
    FakeTables lab = chain(4);
    lab.setVariable("default_gateway", "R1", "10.0.1.2");
    lab.setVariable("default_gateway", "R2", "Unassigned");
    lab.staticRoute("R2", {"10.0.3.0", "255.255.255.0", "10.0.2.2"});
    EXPECT_TRUE(search(lab, "R1", "10.0.3.2").anyPath());
    lab.staticRoute("R2", {"172.16.0.0", "255.255.0.0", "10.0.2.2"});
    EXPECT_FALSE(search(lab, "R1", "10.0.3.2").anyPath());
    // The second of R2's routes holds the target.
    lab.addStaticRoute("R2", {"10.0.0.0", "255.255.0.0", "10.0.2.2"});
    EXPECT_TRUE(search(lab, "R1", "10.0.3.2").anyPath());
}

// Two RIP routes from R1 to R4: R1-R2-R4 and R1-R3-R4; every interface runs
// RIP. The depth-first search takes R1's first interface and records
// 10.0.1.1, 10.0.1.2, 10.0.3.1, 10.0.3.2 for R4's Serial0; R4's Serial1 is
// another interface of the device entered at 10.0.3.2, so its path ends there too.
TEST(PathSearch, RipPathAcrossTwoHops)
{
    FakeTables lab;
    for (const char* d : {"R1", "R2", "R3", "R4"}) lab.device(d);
    lab.pointToPoint("R1", "Serial0", "10.0.1.1", "R2", "Serial0", "10.0.1.2", "r");
    lab.pointToPoint("R1", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", "r");
    lab.pointToPoint("R2", "Serial1", "10.0.3.1", "R4", "Serial0", "10.0.3.2", "r");
    lab.pointToPoint("R3", "Serial1", "10.0.4.1", "R4", "Serial1", "10.0.4.2", "r");
    using Hops = std::vector<std::string>;
    EXPECT_EQ(search(lab, "R1", "10.0.3.2").hops, (Hops{"10.0.1.1", "10.0.1.2", "10.0.3.1", "10.0.3.2", ""}));
    EXPECT_EQ(search(lab, "R1", "10.0.4.2").hops, (Hops{"10.0.1.1", "10.0.1.2", "10.0.3.1", "10.0.3.2", ""}));
    lab.find("10.0.3.2")->up = false;
    EXPECT_EQ(search(lab, "R1", "10.0.4.2").hops, (Hops{"10.0.2.1", "10.0.2.2", "10.0.4.1", "10.0.4.2", ""}));
}

// Three EIGRP routers in a chain R1 - R2 - R3: R3's Serial0 is reached from
// R1 while the routers share an autonomous system (routers without one count
// as 0 and pass with each other), and not once R3 runs another.
TEST(PathSearch, EigrpHopsNeedOneAutonomousSystem)
{
    FakeTables lab;
    for (const char* d : {"R1", "R2", "R3"}) lab.device(d);
    lab.pointToPoint("R1", "Serial1", "10.0.1.1", "R2", "Serial0", "10.0.1.2", "e");
    lab.pointToPoint("R2", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", "e");
    EXPECT_NE(search(lab, "R1", "10.0.2.2").hops, kNoPath);
    for (const char* d : {"R1", "R2", "R3"}) lab.eigrpAsNumber(d, 40000);
    EXPECT_NE(search(lab, "R1", "10.0.2.2").hops, kNoPath);
    lab.eigrpAsNumber("R3", 200);
    EXPECT_EQ(search(lab, "R1", "10.0.2.2").hops, kNoPath);
    EXPECT_NE(search(lab, "R1", "10.0.2.1").hops, kNoPath);
}


// EIGRP on the chain R1 - R2 - R3: a static route on R1 towards R3's link
// through R2 reaches it as the protocol does; one through an address no link
// of R1 ends at is no way out, and the protocol's path still carries the
// packet. Once R2's link to R3 is shut, neither does.
TEST(PathSearch, StaticRouteNeverHidesTheProtocolPath)
{
    FakeTables lab;
    for (const char* d : {"R1", "R2", "R3"}) lab.device(d);
    lab.pointToPoint("R1", "Serial1", "10.0.1.1", "R2", "Serial0", "10.0.1.2", "e");
    lab.pointToPoint("R2", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", "e");
    for (const char* d : {"R1", "R2", "R3"}) lab.eigrpAsNumber(d, 100);
    lab.interface("R3", "Ethernet0", "10.3.3.1").protocol = "e";
    using Hops = std::vector<std::string>;
    const Hops through{"10.0.1.1", "10.0.1.2", "10.0.2.1", "10.0.2.2", ""};
    EXPECT_EQ(search(lab, "R1", "10.3.3.1").hops, through);
    lab.staticRoute("R1", {"10.3.3.0", "255.255.255.0", "10.0.1.2"});
    EXPECT_EQ(search(lab, "R1", "10.3.3.1").hops, through);
    lab.staticRoute("R1", {"10.3.3.0", "255.255.255.0", "10.0.7.7"});
    EXPECT_EQ(search(lab, "R1", "10.3.3.1").hops, through);
    lab.find("10.0.2.1")->up = false;
    EXPECT_EQ(search(lab, "R1", "10.3.3.1").hops, kNoPath);
}


// Four OSPF routers in a ring, R1-R2-R3-R4-R1, and a LAN on R3 whose
// Ethernet0 is cabled to nothing (next hop "UA"). A traceroute keeps one
// search state for all its searches: a search from R3 that examines the LAN
// last, then the alternative search from R1 (its Serial0 and the address it
// came from excluded) must still find R1 -> R4 -> R3: nothing of the search
// before (the "UA" next hop it read) stands in for its own values.
TEST(PathSearch, ASearchReadsNothingOfTheSearchBefore)
{
    FakeTables lab;
    for (const char* d : {"R1", "R2", "R3", "R4"}) lab.device(d);
    lab.pointToPoint("R1", "Serial0", "10.0.1.1", "R2", "Serial0", "10.0.1.2", "o");
    lab.pointToPoint("R2", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", "o");
    lab.pointToPoint("R3", "Serial1", "10.0.3.1", "R4", "Serial0", "10.0.3.2", "o");
    lab.pointToPoint("R4", "Serial1", "10.0.4.1", "R1", "Serial1", "10.0.4.2", "o");
    lab.interface("R3", "Ethernet0", "10.3.3.1").protocol = "o";
    for (const char* ip : {"10.0.1.1", "10.0.1.2", "10.0.2.1", "10.0.2.2", "10.0.3.1", "10.0.3.2", "10.0.4.1",
                           "10.0.4.2", "10.3.3.1"})
        lab.find(ip)->areaNum = lab.find(ip)->nextAreaNum = "0";
    SearchState state;
    findPath(lab, from(lab, "R3", "10.9.9.9"), state);
    ASSERT_FALSE(state.paths.anyPath());

    SearchRequest again = from(lab, "R1", "10.0.3.1");
    again.hopCurrent = "10.0.1.1";
    again.hopPrevious = "10.0.2.2";
    findPath(lab, again, state);
    using Hops = std::vector<std::string>;
    EXPECT_EQ(state.paths.hops, (Hops{"10.0.4.2", "10.0.4.1", "10.0.3.2", "10.0.3.1", ""}));
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// R1 10.0.0.1, R2 10.0.0.2 and R3 10.0.0.3 on switch SW1 (ports Fa0/1..3),
// R3 Serial0 10.9.0.1 <-> R4 Serial0 10.9.0.2; OSPF area 0 on R1's and R3's
// LAN interfaces and on the serial link, nothing on R2. R1 and R2 are
// neighbours on the LAN as if cabled directly; R1 learns R4's link from R3
// across the switch; R2 gets there only by a static route to R3's LAN
// address. A shut switch port or an area that differs on the LAN cuts what
// crosses it.
TEST(PathSearch, RoutersOnOneSwitchAreNeighboursOnTheirLan)
{
    FakeTables lab;
    for (const char* r : {"R1", "R2", "R3", "R4"}) lab.device(r);
    lab.device("SW1", 2);
    for (int k = 1; k <= 3; ++k) {
        const std::string router = "R" + std::to_string(k), port = "FastEthernet0/" + std::to_string(k);
        auto& row = lab.interface(router, "Ethernet0", "10.0.0." + std::to_string(k));
        row.protocol = k == 2 ? "d" : "o";
        row.areaNum = "0";
        cable(row, "SW1", port);
        cable(lab.interface("SW1", port, "UA", "UA"), router, "Ethernet0");
        lab.setVariable("default_gateway", router, "Unassigned");
    }
    lab.pointToPoint("R3", "Serial0", "10.9.0.1", "R4", "Serial0", "10.9.0.2", "o");
    lab.find("10.9.0.1")->areaNum = lab.find("10.9.0.2")->areaNum = "0";
    lab.setVariable("default_gateway", "R4", "Unassigned");
    lab.addStaticRoute("R2", {"10.9.0.0", "255.255.255.0", "10.0.0.3"});

    using Hops = std::vector<std::string>;
    const Hops toR2{"10.0.0.1", "10.0.0.2", ""};
    const Hops r1ToR4{"10.0.0.1", "10.0.0.3", "10.9.0.1", "10.9.0.2", ""};
    const Hops r2ToR4{"10.0.0.2", "10.0.0.3", "10.9.0.1", "10.9.0.2", ""};
    EXPECT_EQ(search(lab, "R1", "10.0.0.2").hops, toR2);
    EXPECT_EQ(search(lab, "R1", "10.9.0.2").hops, r1ToR4);
    EXPECT_EQ(search(lab, "R2", "10.9.0.2").hops, r2ToR4);
    EXPECT_EQ(search(lab, "R2", "10.0.0.9").hops, kNoPath);  // no router holds it

    struct Cut {
        const char* what;
        std::function<void(FakeTables&)> apply;
        Hops r1ToR2, r1ToR4, r2ToR4;
    };
    const Cut cuts[] = {
        {"SW1 port towards R3 shut", [](FakeTables& t) { t.setVariable("FastEthernet0/3_line", "SW1", "down"); },
         toR2, kNoPath, kNoPath},
        {"SW1 port towards R2 shut", [](FakeTables& t) { t.setVariable("FastEthernet0/2_line", "SW1", "down"); },
         kNoPath, r1ToR4, kNoPath},
        {"R3's LAN interface in area 1", [](FakeTables& t) { t.find("10.0.0.3")->areaNum = "1"; }, toR2, kNoPath,
         r2ToR4},
        {"R3's LAN interface in another network",
         [](FakeTables& t) { t.find("10.0.0.3")->ip = "10.0.1.3"; }, toR2, kNoPath, kNoPath},
    };
    for (const auto& c : cuts) {
        FakeTables t = lab;
        c.apply(t);
        EXPECT_EQ(search(t, "R1", "10.0.0.2").hops, c.r1ToR2) << c.what;
        EXPECT_EQ(search(t, "R1", "10.9.0.2").hops, c.r1ToR4) << c.what;
        EXPECT_EQ(search(t, "R2", "10.9.0.2").hops, c.r2ToR4) << c.what;
    }
}

} // namespace
} // namespace kestrun::test
