// The layer-2 checks: VLANs and trunks between the ports of the source and
// the target, and the trunk towards a router on a stick.
#include "FakeTables.h"
#include "Layer2Checks.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

// R1 Ethernet0 10.0.0.1 on SW1 Fa0/1; WS1 Ethernet0 10.0.0.9 on SW1 Fa0/2;
// SW1 Fa0/12 <-> SW2 Fa0/12 (the inter-switch link).
class Layer2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        lab.device("R1");
        lab.device("SW1", 2);
        lab.device("SW2", 2);
        lab.device("WS1", 3);
        cable(lab.interface("R1", "Ethernet0", "10.0.0.1"), "SW1", "FastEthernet0/1");
        cable(lab.interface("WS1", "Ethernet0", "10.0.0.9"), "SW1", "FastEthernet0/2");
        cable(lab.interface("SW1", "FastEthernet0/12", "UA"), "SW2", "FastEthernet0/12");
        lab.vlans = true;
        for (const char* port : {"FastEthernet0/1", "FastEthernet0/2"}) lab.setVariable(std::string(port) + "_vlan", "SW1", "1");
    }
    bool check() { return checkLayer2Path(lab, "10.0.0.1", "10.0.0.1", "WS1"); }

    FakeTables lab;
};

TEST_F(Layer2, VlansOfSourceAndTargetPortsMustAgree)
{
    EXPECT_TRUE(check());
    lab.setVariable("FastEthernet0/2_vlan", "SW1", "10");
    EXPECT_FALSE(check());
    lab.setVariable("FastEthernet0/1_vlan", "SW1", "10");
    EXPECT_TRUE(check());
    // A VLAN that cannot be read carries nothing.
    lab.setVariable("FastEthernet0/1_vlan", "SW1", "NA");
    EXPECT_FALSE(check());
    // Without any VLAN the ports are not compared.
    lab.vlans = false;
    EXPECT_TRUE(check());
}

TEST_F(Layer2, LinksToNeighbourSwitchesMustTrunkInOneVtpDomain)
{
    struct Case {
        const char* mode;      // SW2's port towards SW1 (seen from SW1's side)
        const char* domain;    // SW2's VTP domain
        bool carried;
    };
    // Source and target hang on SW1, so both sides read SW1's neighbour SW2:
    // the trunk test compares SW2 with itself and only its port mode counts.
    const Case cases[] = {{"", "", true}, {"trunk", "LAB", true}, {"access", "LAB", false}, {"Trunk", "LAB", false}};
    for (const auto& c : cases) {
        lab.setVariable("FastEthernet0/12_trunk_opmode", "SW2", c.mode);
        lab.setVariable("vtp_domain", "SW2", c.domain);
        EXPECT_EQ(check(), c.carried) << c.mode;
    }
}

TEST_F(Layer2, RouterOnAStickNeedsATrunkingPortTowardsTheRouterHoldingTheTarget)
{
    lab.dot1q = true;
    struct Case {
        const char* mode;
        bool carried;
    };
    for (const Case c : {Case{"trunk", true}, Case{"access", false}, Case{"TRUNK", false}, Case{"", false}}) {
        lab.setVariable("FastEthernet0/1_trunk_opmode", "SW1", c.mode);
        EXPECT_EQ(check(), c.carried) << c.mode;
    }
    // A target that is no router's never passes.
    lab.setVariable("FastEthernet0/2_trunk_opmode", "SW1", "trunk");
    EXPECT_FALSE(checkLayer2Path(lab, "10.0.0.9", "10.0.0.9", "R1"));

    // A second router on a stick, on SW1 Fa0/3: its own port decides,
    // whichever device number the router has.
    lab.device("R2");
    cable(lab.interface("R2", "FastEthernet0/0.20", "10.0.20.1"), "SW1", "FastEthernet0/3");
    lab.setVariable("FastEthernet0/1_trunk_opmode", "SW1", "access");
    lab.setVariable("FastEthernet0/3_trunk_opmode", "SW1", "trunk");
    EXPECT_TRUE(checkLayer2Path(lab, "10.0.20.1", "10.0.20.1", "WS1"));
    EXPECT_FALSE(checkLayer2Path(lab, "10.0.0.1", "10.0.0.1", "WS1"));
    lab.setVariable("FastEthernet0/3_trunk_opmode", "SW1", "access");
    EXPECT_FALSE(checkLayer2Path(lab, "10.0.20.1", "10.0.20.1", "WS1"));
}

// The cabling carries frames only over up interfaces and switch ports that
// are not shut: R1 -> SW1 -> WS1 on one switch, and on to WS2 and SW2's own
// management interface across the link SW1 Fa0/12 <-> SW2 Fa0/12.
TEST_F(Layer2, ShutPortsAndInterfacesCutTheSwitchedLan)
{
    lab.device("WS2", 3);
    cable(lab.interface("SW1", "FastEthernet0/1", "UA"), "R1", "Ethernet0");
    cable(lab.interface("SW1", "FastEthernet0/2", "UA"), "WS1", "Ethernet0");
    cable(lab.interface("SW2", "FastEthernet0/12", "UA"), "SW1", "FastEthernet0/12");
    cable(lab.interface("SW2", "FastEthernet0/3", "UA"), "WS2", "Ethernet0");
    cable(lab.interface("WS2", "Ethernet0", "10.0.0.20"), "SW2", "FastEthernet0/3");
    lab.setVariable("FastEthernet1_ip_address", "SW2", "10.0.0.6");
    const InterfaceRow router = *lab.find("10.0.0.1");

    struct Case {
        const char* what;
        const char* variable;  // set to "down" on `device`
        const char* device;
        bool ws1, ws2, sw2;
    };
    const Case cases[] = {
        {"all up", "", "", true, true, true},
        {"port towards R1 shut", "FastEthernet0/1_line", "SW1", false, false, false},
        {"port towards WS1 shut", "FastEthernet0/2_line", "SW1", false, true, true},
        {"inter-switch port shut on SW1", "FastEthernet0/12_line", "SW1", true, false, false},
        {"inter-switch port shut on SW2", "FastEthernet0/12_line", "SW2", true, false, false},
        {"port towards WS2 shut", "FastEthernet0/3_line", "SW2", true, false, true},
        {"SW2's management interface shut", "FastEthernet1_shutdown", "SW2", true, true, false},
    };
    for (const auto& c : cases) {
        FakeTables t = lab;
        if (*c.variable) t.setVariable(c.variable, c.device, "down");
        EXPECT_EQ(lanJoinsAddress(t, router, "10.0.0.9"), c.ws1) << c.what;
        EXPECT_EQ(lanJoinsAddress(t, router, "10.0.0.20"), c.ws2) << c.what;
        EXPECT_EQ(lanJoinsAddress(t, router, "10.0.0.6"), c.sw2) << c.what;
    }
    // A work station whose interface is down, and a shut router interface.
    lab.find("10.0.0.9")->up = false;
    EXPECT_FALSE(lanJoinsAddress(lab, router, "10.0.0.9"));
    InterfaceRow shut = router;
    shut.up = false;
    EXPECT_FALSE(lanJoinsAddress(lab, shut, "10.0.0.20"));
}

} // namespace
} // namespace kestrun::test
