// Switching typed at the console and what the path then carries: VLANs a VTP
// client learned from its server, the management interface of a VLAN other
// than 1, and a router on a stick whose subinterfaces are typed by hand.
#include "TypedConsole.h"

#include "DhcpLookups.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

using Console = TypedConsole;

const char* kRefused = "This Vlan number doesn't exist,so you cant assign this no. to a port";

// lab-vtp: SW1 serves domain CORP with VLAN 10, SW2 is transparent between
// SW1 and SW3, SW3 is a client of CORP.
TEST(TypedSwitching, AVtpClientPutsAPortInAVlanItLearnedFromItsServer)
{
    Console c("lab-vtp.con");
    const std::string listed = c.type("SW3", "show vlan\n");
    ASSERT_NE(listed.find("10    SALES"), std::string::npos) << listed;
    const std::string reply = c.type("SW3", "configure terminal\ninterface fastethernet 0/3\nswitchport access vlan 10\nend\n");
    EXPECT_EQ(reply.find(kRefused), std::string::npos) << reply;
    EXPECT_NE(c.type("SW3", "show running-config\n").find("interface FastEthernet0/3\r\n switchport access vlan 10"),
              std::string::npos);
    // A VLAN no switch of the domain defines is still refused.
    EXPECT_NE(c.type("SW3", "configure terminal\ninterface fastethernet 0/4\nswitchport access vlan 30\nend\n")
                  .find(kRefused),
              std::string::npos);
    // The transparent switch keeps to its own VLANs.
    EXPECT_NE(c.type("SW2", "configure terminal\ninterface fastethernet 0/3\nswitchport access vlan 10\nend\n")
                  .find(kRefused),
              std::string::npos);
}

// The default lab: SW1's Fa0/1 towards R1's Ethernet0, Fa0/2 towards WS1.
TEST(TypedSwitching, TheManagementInterfaceSitsInTheVlanTyped)
{
    Console c;
    c.type("R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nend\n");
    c.type("WS1", "ip address 192.168.1.10 255.255.255.0\nip default-gateway 192.168.1.1\n");
    c.type("SW1", "vlan database\nvlan 30\nexit\nconfigure terminal\ninterface vlan 30\n"
                  "ip address 192.168.1.5 255.255.255.0\nno shutdown\nend\n");
    EXPECT_NE(c.type("SW1", "show running-config\n").find("interface Vlan30\r\n ip address 192.168.1.5 255.255.255.0"),
              std::string::npos);
    EXPECT_NE(c.type("SW1", "show ip interface brief\n").find("vlan 30               192.168.1.5"), std::string::npos);
    // WS1 and R1 are in VLAN 1: neither reaches the switch, nor it them.
    EXPECT_FALSE(c.ping("WS1", "192.168.1.5"));
    EXPECT_FALSE(c.ping("R1", "192.168.1.5"));
    EXPECT_FALSE(c.ping("SW1", "192.168.1.10"));
    // WS1's port joins VLAN 30.
    c.type("SW1", "configure terminal\ninterface fastethernet 0/2\nswitchport access vlan 30\nend\n");
    EXPECT_TRUE(c.ping("WS1", "192.168.1.5"));
    EXPECT_TRUE(c.ping("SW1", "192.168.1.10"));
    EXPECT_FALSE(c.ping("R1", "192.168.1.5"));
    // "shutdown" in the VLAN's interface mode shuts the management interface.
    c.type("SW1", "configure terminal\ninterface vlan 30\nshutdown\nend\n");
    EXPECT_FALSE(c.ping("WS1", "192.168.1.5"));
}

// A router on a stick typed by hand on the default lab: R1's Ethernet0.10 and
// .20 for VLANs 10 and 20 over SW1's trunk Fa0/1, WS1 in VLAN 10, R2 beyond
// R1's Serial0 with a default route back.
TEST(TypedSwitching, ASubinterfaceTypedByHandRoutes)
{
    Console c;
    c.type("R1", "configure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nexit\n"
                 "interface ethernet 0\nno shutdown\nexit\n"
                 "interface ethernet 0.10\nencapsulation dot1q 10\nip address 192.168.10.1 255.255.255.0\nexit\n"
                 "interface ethernet 0.20\nencapsulation dot1q 20\nip address 192.168.20.1 255.255.255.0\nend\n");
    c.type("R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nno shutdown\nexit\n"
                 "ip route 0.0.0.0 0.0.0.0 10.1.1.1\nend\n");
    c.type("SW1", "vlan database\nvlan 10\nvlan 20\nexit\nconfigure terminal\ninterface fastethernet 0/1\n"
                  "switchport mode trunk\nexit\ninterface fastethernet 0/2\nswitchport access vlan 10\nend\n");
    c.type("R1", "configure terminal\nservice dhcp\nip dhcp pool TEN\nnetwork 192.168.10.0 255.255.255.0\n"
                 "default-router 192.168.10.1\ndns-server 192.168.10.1\ndomain-name lab.local\nend\n");
    c.type("WS1", "ip address dhcp\n");
    const LabSnapshot tables(*c.inst.lab);
    const std::string leased = tables.interfacesOf("WS1").front().ip.value_or("");
    EXPECT_EQ(leased.rfind("192.168.10.", 0), 0u) << leased;
    EXPECT_EQ(dhcpBindingsOf(*c.inst.lab, "R1").size(), 1u);

    c.type("WS1", "ip address 192.168.10.10 255.255.255.0\nip default-gateway 192.168.10.1\n");
    for (const char* target : {"192.168.10.1", "192.168.20.1", "10.1.1.1", "10.1.1.2"})
        EXPECT_TRUE(c.ping("WS1", target)) << target;
    EXPECT_TRUE(c.ping("R2", "192.168.10.10"));
    // The address typed again on the subinterface moves the segment with it.
    c.type("R1", "configure terminal\ninterface ethernet 0.10\nip address 192.168.30.1 255.255.255.0\nend\n");
    c.type("WS1", "ip address 192.168.30.10 255.255.255.0\nip default-gateway 192.168.30.1\n");
    EXPECT_TRUE(c.ping("WS1", "10.1.1.2"));
}

} // namespace
} // namespace kestrun::test
