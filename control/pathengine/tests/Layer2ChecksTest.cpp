// The switched LAN: VLANs of access ports, trunks between switches in one
// VTP domain, subinterfaces of a router on a stick, shut ports.
#include "FakeTables.h"
#include "Layer2Checks.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

// R1 Ethernet0 10.0.0.1 on SW1 Fa0/1; WS1 Ethernet0 10.0.0.9 on SW1 Fa0/2;
// SW1 Fa0/12 <-> SW2 Fa0/12 (the inter-switch link); WS2 10.0.0.20 on SW2 Fa0/3.
class Layer2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        lab.device("R1");
        lab.device("SW1", DeviceKind::Switch);
        lab.device("SW2", DeviceKind::Switch);
        lab.device("WS1", DeviceKind::WorkStation);
        lab.device("WS2", DeviceKind::WorkStation);
        cable(lab.interface("R1", "Ethernet0", "10.0.0.1"), "SW1", "FastEthernet0/1");
        cable(lab.interface("WS1", "Ethernet0", "10.0.0.9"), "SW1", "FastEthernet0/2");
        cable(lab.interface("WS2", "Ethernet0", "10.0.0.20"), "SW2", "FastEthernet0/3");
        cable(lab.interface("SW1", "FastEthernet0/1", "UA"), "R1", "Ethernet0");
        cable(lab.interface("SW1", "FastEthernet0/2", "UA"), "WS1", "Ethernet0");
        cable(lab.interface("SW1", "FastEthernet0/12", "UA"), "SW2", "FastEthernet0/12");
        cable(lab.interface("SW2", "FastEthernet0/12", "UA"), "SW1", "FastEthernet0/12");
        cable(lab.interface("SW2", "FastEthernet0/3", "UA"), "WS2", "Ethernet0");
        lab.setVariable("FastEthernet1_ip_address", "SW2", "10.0.0.6");
    }
    bool joins(const char* from, const char* to) { return lanJoinsAddress(lab, *lab.find(from), to); }
    // A port's VLAN; nullptr: none recorded.
    void vlan(const char* sw, const char* port, const char* value)
    {
        if (value) lab.setVariable(std::string(port) + "_vlan", sw, value);
    }
    void mode(const char* sw, const char* port, const char* value)
    {
        lab.setVariable(std::string(port) + "_trunk_opmode", sw, value);
    }
    void defineVlans(std::set<long> numbers)
    {
        lab.definedVlans = std::move(numbers);
        lab.vlans = !lab.definedVlans.empty();
    }

    FakeTables lab;
};

// Access ports of one VLAN join; a port of another VLAN, a VLAN no switch
// defines and a VLAN that cannot be read separate.
TEST_F(Layer2, AccessPortsJoinOnlyWithinOneVlan)
{
    struct Case {
        const char* routerPort;
        const char* hostPort;
        std::set<long> defined;
        bool joined;
    };
    const Case cases[] = {
        {nullptr, nullptr, {}, true}, {"1", "1", {10}, true},      {"1", "10", {10}, false},
        {"10", "1", {10}, false},   {"10", "10", {10}, true},    {"10", "10", {}, true},
        {"10", "10", {20}, false},  {"NA", "NA", {}, false},
    };
    for (const auto& c : cases) {
        vlan("SW1", "FastEthernet0/1", c.routerPort);
        vlan("SW1", "FastEthernet0/2", c.hostPort);
        defineVlans(c.defined);
        EXPECT_EQ(joins("10.0.0.1", "10.0.0.9"), c.joined) << (c.routerPort ? c.routerPort : "none") << " " << (c.hostPort ? c.hostPort : "none");
        EXPECT_EQ(joins("10.0.0.9", "10.0.0.1"), c.joined) << (c.routerPort ? c.routerPort : "none") << " " << (c.hostPort ? c.hostPort : "none");
    }
}

// A link between two switches carries a VLAN when both ends trunk within one
// VTP domain and password, or both are access ports.
TEST_F(Layer2, SwitchLinksTrunkWithinOneVtpDomain)
{
    defineVlans({10});
    vlan("SW1", "FastEthernet0/1", "10");
    vlan("SW2", "FastEthernet0/3", "10");
    struct Case {
        const char *near, *far, *nearVlan, *farVlan, *farDomain;
        bool joined;
    };
    const Case cases[] = {
        {"trunk", "trunk", "1", "1", "LAB", true},     {"trunk", "trunk", "1", "1", "OTHER", false},
        {"trunk", "access", "1", "10", "LAB", false},  {"access", "access", "10", "10", "LAB", true},
        {"access", "access", "1", "1", "LAB", false},  {"access", "access", "10", "1", "LAB", false},
        {"Trunk", "trunk", "1", "1", "LAB", false},
    };
    lab.setVariable("vtp_domain", "SW1", "LAB");
    for (const auto& c : cases) {
        mode("SW1", "FastEthernet0/12", c.near);
        mode("SW2", "FastEthernet0/12", c.far);
        vlan("SW1", "FastEthernet0/12", c.nearVlan);
        vlan("SW2", "FastEthernet0/12", c.farVlan);
        lab.setVariable("vtp_domain", "SW2", c.farDomain);
        EXPECT_EQ(joins("10.0.0.1", "10.0.0.20"), c.joined) << c.near << "/" << c.far << " " << c.farVlan;
    }
    // SW2's management interface sits in VLAN 1.
    mode("SW1", "FastEthernet0/12", "trunk");
    mode("SW2", "FastEthernet0/12", "trunk");
    lab.setVariable("vtp_domain", "SW2", "LAB");
    EXPECT_FALSE(joins("10.0.0.1", "10.0.0.6"));
    vlan("SW1", "FastEthernet0/1", "1");
    EXPECT_TRUE(joins("10.0.0.1", "10.0.0.6"));
    EXPECT_TRUE(managementJoinsAddress(lab, "SW2", "10.0.0.1"));
    EXPECT_FALSE(managementJoinsAddress(lab, "SW2", "10.0.0.20"));
}

// A router on a stick: the subinterface of a host's VLAN reaches it over its
// access port and the trunk, the other subinterface does not.
TEST_F(Layer2, SubinterfacesReachTheHostsOfTheirVlan)
{
    lab.find("10.0.0.1")->ip = "UA";
    cable(lab.interface("R1", "Ethernet0.10", "10.0.10.1"), "SW1", "FastEthernet0/1");
    cable(lab.interface("R1", "Ethernet0.20", "10.0.20.1"), "SW1", "FastEthernet0/1");
    lab.tag("R1", "Ethernet0.10", 10);
    lab.tag("R1", "Ethernet0.20", 20);
    defineVlans({10, 20});
    mode("SW1", "FastEthernet0/1", "trunk");
    vlan("SW1", "FastEthernet0/2", "10");
    EXPECT_TRUE(joins("10.0.10.1", "10.0.0.9"));
    EXPECT_FALSE(joins("10.0.20.1", "10.0.0.9"));
    EXPECT_TRUE(joins("10.0.0.9", "10.0.10.1"));
    vlan("SW1", "FastEthernet0/2", "20");
    EXPECT_FALSE(joins("10.0.10.1", "10.0.0.9"));
    EXPECT_TRUE(joins("10.0.20.1", "10.0.0.9"));
    // Across the trunk to SW2: WS2 in VLAN 20.
    mode("SW1", "FastEthernet0/12", "trunk");
    mode("SW2", "FastEthernet0/12", "trunk");
    vlan("SW2", "FastEthernet0/3", "20");
    EXPECT_TRUE(joins("10.0.20.1", "10.0.0.20"));
    EXPECT_TRUE(joins("10.0.0.9", "10.0.0.20"));
    // VLAN 20 removed: its ports carry nothing; an access port towards the
    // router takes no tagged frames.
    defineVlans({10});
    EXPECT_FALSE(joins("10.0.20.1", "10.0.0.9"));
    EXPECT_FALSE(joins("10.0.0.9", "10.0.0.20"));
    vlan("SW1", "FastEthernet0/2", "10");
    mode("SW1", "FastEthernet0/1", "access");
    EXPECT_FALSE(joins("10.0.10.1", "10.0.0.9"));
}

// The cabling carries frames only over up interfaces and switch ports that
// are not shut: R1 -> SW1 -> WS1 on one switch, and on to WS2 and SW2's own
// management interface across the link SW1 Fa0/12 <-> SW2 Fa0/12.
TEST_F(Layer2, ShutPortsAndInterfacesCutTheSwitchedLan)
{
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
