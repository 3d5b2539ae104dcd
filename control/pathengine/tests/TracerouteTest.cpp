// Traceroute's choice among the paths it collects, over a square of RIP
// routers: R1-R2-R4 (Serial0 side) and R1-R3-R4 (Serial1 side).
#include "FakeTables.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

class TracerouteChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* d : {"R1", "R2", "R3", "R4"}) tables.device(d);
        tables.pointToPoint("R1", "Serial0", "10.0.1.1", "R2", "Serial0", "10.0.1.2", RouterProtocol::Rip);
        tables.pointToPoint("R1", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", RouterProtocol::Rip);
        tables.pointToPoint("R2", "Serial1", "10.0.3.1", "R4", "Serial0", "10.0.3.2", RouterProtocol::Rip);
        tables.pointToPoint("R3", "Serial1", "10.0.4.1", "R4", "Serial1", "10.0.4.2", RouterProtocol::Rip);
        session.deviceName = session.hostName = "R1";
        session.deviceKind = DeviceKind::Router;
    }
    std::string trace(const std::string& target)
    {
        PathCommand command{session, lab, tables};
        std::string reply = traceroute(command, target);
        reached = command.reached;
        return reply;
    }
    static std::string hop(const std::string& address, bool last = false)
    {
        return "\r\nType escape sequence to abort.\r\nTracing route to  " + address + " 1000 msec 8 msec 4 msec"
               + (last ? "" : " ");
    }

    FakeTables tables;
    Lab lab;
    SessionState session;
    bool reached = false;   // the last traceroute's verdict
};

// Traceroute follows R1's routing table: R4's Serial0 network 10.0.3.0 is
// one RIP hop away through R2 and two through R3, so the packet goes by R2
// (10.0.1.1, 10.0.1.2, 10.0.3.1, 10.0.3.2). With R2's Serial0 shut the route
// leads through R3 and R4's Serial1 (10.0.2.1, 10.0.2.2, 10.0.4.1, 10.0.4.2),
// which arrives on another interface of R4: the target follows.
TEST_F(TracerouteChoice, TheRoutingTableDecides)
{
    EXPECT_EQ(trace("10.0.3.2"), hop("10.0.1.1") + hop("10.0.1.2") + hop("10.0.3.1") + hop("10.0.3.2"));
    EXPECT_TRUE(reached);

    tables.find("10.0.1.2")->up = false;
    EXPECT_EQ(trace("10.0.3.2"),
              hop("10.0.2.1") + hop("10.0.2.2") + hop("10.0.4.1") + hop("10.0.4.2") + hop("10.0.3.2", true));
}

TEST_F(TracerouteChoice, UnreachableTargetAndOwnAddress)
{
    EXPECT_EQ(trace("10.9.9.9"), "\r\nTrying 10.9.9.9\r\n% Destination unreachable; gateway or host down");
    EXPECT_FALSE(reached);
    EXPECT_EQ(trace("10.0.2.1"), hop("10.0.2.1", true));
}


// Four OSPF routers in a ring, R1-R2-R3-R4-R1, all in area 0, and a LAN on
// R3's Ethernet0. R3's Serial1 10.0.3.1 lies on the R3-R4 link, one link
// beyond R4 and two beyond R2: traceroute prints the cheaper way whether
// R3's Ethernet0 is up or shut.
TEST(TracerouteRing, CheaperPathWhateverAnUnrelatedInterfaceDoes)
{
    for (const bool lanUp : {true, false}) {
        FakeTables tables;
        for (const char* d : {"R1", "R2", "R3", "R4"}) tables.device(d);
        tables.pointToPoint("R1", "Serial0", "10.0.1.1", "R2", "Serial0", "10.0.1.2", RouterProtocol::Ospf);
        tables.pointToPoint("R2", "Serial1", "10.0.2.1", "R3", "Serial0", "10.0.2.2", RouterProtocol::Ospf);
        tables.pointToPoint("R3", "Serial1", "10.0.3.1", "R4", "Serial0", "10.0.3.2", RouterProtocol::Ospf);
        tables.pointToPoint("R4", "Serial1", "10.0.4.1", "R1", "Serial1", "10.0.4.2", RouterProtocol::Ospf);
        auto& lan = tables.interface("R3", "Ethernet0", "10.3.3.1", "255.255.255.0", lanUp);
        lan.protocol = RouterProtocol::Ospf;
        for (auto& row : {"10.0.1.1", "10.0.1.2", "10.0.2.1", "10.0.2.2", "10.0.3.1", "10.0.3.2", "10.0.4.1",
                          "10.0.4.2", "10.3.3.1"})
            tables.areas[row] = "0";
        Lab lab;
        SessionState session;
        session.deviceName = session.hostName = "R1";
        session.deviceKind = DeviceKind::Router;
        PathCommand command{session, lab, tables};
        auto hop = [](const std::string& address, bool last = false) {
            return "\r\nType escape sequence to abort.\r\nTracing route to  " + address + " 1000 msec 8 msec 4 msec"
                   + (last ? "" : " ");
        };
        EXPECT_EQ(traceroute(command, "10.0.3.1"),
                  hop("10.0.4.2") + hop("10.0.4.1") + hop("10.0.3.2") + hop("10.0.3.1"))
            << "R3 Ethernet0 " << (lanUp ? "up" : "shut");
    }
}


// A work station on a trunk to router subinterfaces: R1's FastEthernet0/0
// has no address, its subinterface FastEthernet0/0.10 192.168.10.1 is WS1's
// gateway, and R1 Serial0 10.1.1.1 is cabled to R2 10.1.1.2. The trace from
// WS1 begins with the ping of the gateway it uses, never of the unaddressed
// uplink listed first.
TEST(TracerouteFromHost, GatewayBlockNamesTheGatewayInUse)
{
    FakeTables tables;
    tables.device("R1");
    tables.device("R2");
    tables.device("WS1", DeviceKind::WorkStation);
    cable(tables.interface("R1", "FastEthernet0/0", "UA", "UA"), "WS1", "Ethernet0");
    tables.interface("R1", "FastEthernet0/0.10", "192.168.10.1");
    tables.pointToPoint("R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    tables.interface("WS1", "Ethernet0", "192.168.10.10");
    cable(*tables.find("192.168.10.1"), "WS1", "Ethernet0");
    cable(*tables.find("192.168.10.10"), "R1", "FastEthernet0/0.10");
    tables.setVariable("default_gateway", "WS1", "192.168.10.1");
    tables.addStaticRoute("R2", {"192.168.10.0", "255.255.255.0", "10.1.1.1"});  // the way back
    Lab lab;
    SessionState session;
    session.deviceName = session.hostName = "WS1";
    session.deviceKind = DeviceKind::WorkStation;
    PathCommand command{session, lab, tables};
    const std::string reply = traceroute(command, "10.1.1.2");
    EXPECT_TRUE(command.reached);
    EXPECT_EQ(reply.rfind(pingSuccessText("192.168.10.1"), 0), 0u) << reply;
    EXPECT_EQ(reply.find(" UA "), std::string::npos) << reply;
}

} // namespace
} // namespace kestrun::test
