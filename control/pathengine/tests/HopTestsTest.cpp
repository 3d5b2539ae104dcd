// The hop tests of the path search over a small lab of their own.
#include "HopTests.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

TEST(NetworkOf, AndsEachPartAndDropsLeadingZeros)
{
    struct Case {
        const char* address;
        const char* mask;
        std::optional<std::string> network;
    };
    const Case cases[] = {
        {"10.1.1.5", "255.255.255.0", "10.1.1.0"},
        {"010.1.1.5", "255.0.0.0", "10.0.0.0"},
        {"172.16.9.130", "255.255.255.192", "172.16.9.128"},
        {"NA", "255.255.255.0", std::nullopt},
        {"10.1.1", "255.255.255.0", std::nullopt},
        {"10.1.1.5", "UA", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(networkOf(c.address, c.mask), c.network) << c.address << " " << c.mask;
}

TEST(SameNetwork, MasksTheTargetWithTheNextHopMask)
{
    struct Case {
        const char* nextHopMask;
        bool same;
    };
    for (const Case c : {Case{"255.255.255.0", true}, Case{"255.0.0.0", false}, Case{"UA", false}})
        EXPECT_EQ(sameNetwork("10.1.1.5", "10.1.1.0", "255.255.255.0", c.nextHopMask), c.same) << c.nextHopMask;
}

} // namespace
} // namespace kestrun::test

#include "FakeTables.h"

namespace kestrun::test {
namespace {

// R1 Serial0 10.0.0.1/30 <-> R2 Serial0 10.0.0.2/30 (up, RIP); R1 Ethernet0
// 10.1.1.1 down; R2's gateway and static route as each case sets them.
class HopTests : public ::testing::Test {
protected:
    // Devices come before interfaces, because an interface takes its device number from the
    // device's position, and interfaces come before the link, which looks both ends up by address.
    // The protocol is set at once on the returned row, since adding another row may move the
    // earlier ones.
    void SetUp() override
    {
        lab.device("R1");
        lab.device("R2");
        lab.interface("R1", "Serial0", "10.0.0.1", "255.255.255.252").protocol = "r";
        lab.interface("R2", "Serial0", "10.0.0.2", "255.255.255.252");
        lab.link("10.0.0.1", "10.0.0.2");
        lab.interface("R1", "Ethernet0", "10.1.1.1", "255.255.255.0", false);
    }
    FakeTables lab;
};

// An address that no interface holds reads as false, just like one that is down. The protocol
// letter is compared with its case, so "R" does not match the stored "r".
TEST_F(HopTests, InterfaceStatusAndProtocolOfAnAddress)
{
    EXPECT_TRUE(interfaceStatusOfAddress(lab, "10.0.0.1"));
    EXPECT_FALSE(interfaceStatusOfAddress(lab, "10.1.1.1"));
    EXPECT_FALSE(interfaceStatusOfAddress(lab, "10.9.9.9"));
    EXPECT_TRUE(protocolOfAddress(lab, ProtoTable::Router, "r", "10.0.0.1"));
    EXPECT_FALSE(protocolOfAddress(lab, ProtoTable::Router, "R", "10.0.0.1"));
    EXPECT_FALSE(protocolOfAddress(lab, ProtoTable::Router, "r", "10.9.9.9"));
}

TEST_F(HopTests, NextHopOfAddressComparesBothNetworks)
{
    struct Case {
        const char* nextHop;
        const char* nextHopMask;
        bool consistent;
    };
    const Case cases[] = {
        {"10.0.0.2", "255.255.255.252", true},
        {"10.0.0.2", "255.255.255.0", true},
        {"10.0.1.2", "255.255.255.252", false},
        {"UA", "UA", false},
        {"", "", false},
        {"10.0.0.2", "UA", false},
    };
    for (const auto& c : cases) {
        lab.find("10.0.0.1")->nextHopIp = c.nextHop;
        lab.find("10.0.0.1")->nextHopMask = c.nextHopMask;
        EXPECT_EQ(nextHopOfAddress(lab, "10.0.0.1"), c.consistent) << c.nextHop << " " << c.nextHopMask;
    }
    EXPECT_FALSE(nextHopOfAddress(lab, "10.9.9.9"));
}

TEST_F(HopTests, DefaultRouteMarker)
{
    struct Case {
        const char* gateway;
        const char* marker;
    };
    const Case cases[] = {{"10.0.0.1", "dr"}, {"Unassigned", ""}, {"unassigned", ""}, {"UNASSIGNED", "dr"},
                          {"UA", ""},         {"NA", ""},         {"", ""}};
    for (const auto& c : cases) {
        lab.setVariable("default_gateway", "R2", c.gateway);
        EXPECT_EQ(defaultRouteMarker(lab, "R2"), c.marker) << c.gateway;
    }
    // The column is named exactly like the device.
    lab.setVariable("default_gateway", "R2", "10.0.0.1");
    // The gateway is set again first because the loop's last case left it empty. Otherwise the
    // empty marker would say nothing about the name's case.
    EXPECT_EQ(defaultRouteMarker(lab, "r2"), "");
}

TEST_F(HopTests, StaticRouteMarkerAndPeerEncapsulation)
{
    EXPECT_EQ(staticRouteMarker(lab, "R2"), "");
    lab.staticRoute("R2", {"192.168.0.0", "255.255.0.0", "10.0.0.1"});
    EXPECT_EQ(staticRouteMarker(lab, "R2"), "sr");

    // No detail row exists for R2's Serial0 until encapsulate adds one, and a missing row reads as
    // empty text, as does an unknown address.
    EXPECT_EQ(peerEncapsulation(lab, "10.0.0.2"), "");
    lab.encapsulate("R2", "Serial0", "framerelay", "ansi");
    EXPECT_EQ(peerEncapsulation(lab, "10.0.0.2"), "framerelay");
    EXPECT_EQ(peerLmiType(lab, "10.0.0.2"), "ansi");
    EXPECT_EQ(peerEncapsulation(lab, "10.9.9.9"), "");
}

} // namespace
} // namespace kestrun::test
