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
    static void cable(InterfaceRow& row, const std::string& device, const std::string& port)
    {
        row.nextHopDevice = device;
        row.nextHopInterface = port;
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

TEST_F(Layer2, RouterOnAStickNeedsATrunkingPortOnDeviceOne)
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
    // A target on another device than number one never passes.
    lab.setVariable("FastEthernet0/2_trunk_opmode", "SW1", "trunk");
    EXPECT_FALSE(checkLayer2Path(lab, "10.0.0.9", "10.0.0.9", "R1"));
}

} // namespace
} // namespace kestrun::test
