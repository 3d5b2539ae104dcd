// Switching typed at the console and what the path then carries: VLANs a VTP
// client learned from its server, the management interface of a VLAN other
// than 1, and a router on a stick whose subinterfaces are typed by hand.
#include "TypedConsole.h"

#include "DhcpLookups.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The words of the line of a show that begins with the text; none without one.
std::vector<std::string> lineWords(const std::string& shown, const std::string& begins)
{
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(begins, 0) == 0) {
            std::istringstream in(line);
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            return words;
        }
    return {};
}

// A switch port follows the far end of its cable: with the far end shut the
// port is down/down, trunks nothing and leaves the spanning tree; "no
// shutdown" there brings it back.
TEST(TypedSwitching, ASwitchPortFollowsTheFarEndOfItsCable)
{
    const struct {
        const char *lab, *farDevice, *farInterface, *sw, *port, *trunkLabel;
    } cases[] = {
        {"lab-vlan.con", "R1", "fastethernet 0/0", "SW1", "FastEthernet0/1", "fa0/1 "},
        {"lab-stp.exp", "SW1", "fastethernet 0/10", "SW3", "FastEthernet0/10", "fa0/10 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lab) + " " + c.sw + " " + c.port);
        Console console(c.lab);
        const auto brief = [&] { return lineWords(console.type(c.sw, "show ip interface brief\n"), std::string(c.port) + " "); };
        const auto trunks = [&] { return console.type(c.sw, "show interfaces trunk\n").find(c.trunkLabel) != std::string::npos; };
        const auto spanned = [&] { return !lineWords(console.type(c.sw, "show spanning-tree\n"), std::string(c.port) + " ").empty(); };
        ASSERT_EQ(brief().size(), 6u);
        ASSERT_EQ(brief()[4] + "/" + brief()[5], "up/up");
        ASSERT_TRUE(trunks());
        ASSERT_TRUE(spanned());
        console.type(c.farDevice, std::string("configure terminal\ninterface ") + c.farInterface + "\nshutdown\nend\n");
        EXPECT_EQ(brief()[4] + "/" + brief()[5], "down/down");
        EXPECT_FALSE(trunks());
        EXPECT_FALSE(spanned());
        console.type(c.farDevice, std::string("configure terminal\ninterface ") + c.farInterface + "\nno shutdown\nend\n");
        EXPECT_EQ(brief()[4] + "/" + brief()[5], "up/up");
        EXPECT_TRUE(trunks());
        EXPECT_TRUE(spanned());
    }
}

// lab-vtp (a ".con" lab, which names no bridge addresses): SW1, the root, to
// SW2 to SW3. SW3's one way to the root is its root port, forwarding, and
// every switch prints a bridge address of its own.
TEST(TypedSwitching, EverySwitchOfAConLabHasABridgeAddressAndARootPort)
{
    Console console("lab-vtp.con");
    std::set<std::string> addresses;
    for (const char* sw : {"SW2", "SW3"}) {
        const std::string shown = console.type(sw, "show spanning-tree vlan 1\n");
        SCOPED_TRACE(std::string(sw) + "\n" + shown);
        const auto bridge = shown.find("Bridge ID Priority");
        ASSERT_NE(bridge, std::string::npos);
        const auto address = lineWords(shown.substr(bridge), "Address");
        ASSERT_EQ(address.size(), 2u);
        addresses.insert(address[1]);
        const auto root = lineWords(shown, "Address");
        ASSERT_EQ(root.size(), 2u);
        addresses.insert(root[1]);
    }
    EXPECT_EQ(addresses.size(), 3u) << "the root's, SW2's and SW3's";
    const auto port = lineWords(console.type("SW3", "show spanning-tree vlan 1\n"), "FastEthernet0/12 ");
    ASSERT_GE(port.size(), 3u);
    EXPECT_EQ(port[1] + " " + port[2], "RP FWD");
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
    // Its address taken out, it lists unassigned as a switch that never had one.
    c.type("SW1", "configure terminal\ninterface vlan 30\nno ip address\nend\n");
    EXPECT_NE(c.type("SW1", "show ip interface brief\n").find("vlan 30               Unassigned "), std::string::npos);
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
    const std::string leased = tables.interfacesOf("WS1").front()->ip.value_or("");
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

// The snapshot finds an interface by its device and name, and the rows of
// an interface with its subinterfaces, without regard to case and in table
// order, as the typed lines left them.
TEST(TypedSwitching, TheSnapshotFindsAnInterfaceAndItsSubinterfacesByName)
{
    Console c;
    c.type("R1", "configure terminal\ninterface ethernet 0.20\nencapsulation dot1q 20\n"
                 "ip address 192.168.20.1 255.255.255.0\nexit\n"
                 "interface ethernet 0.10\nencapsulation dot1q 10\nip address 192.168.10.1 255.255.255.0\nend\n");
    const LabSnapshot tables(*c.inst.lab);
    const auto namesOf = [](const std::vector<const InterfaceRow*>& rows) {
        std::vector<std::string> names;
        for (const InterfaceRow* row : rows) names.push_back(row->device + " " + row->name);
        return names;
    };
    std::vector<std::string> expected;
    for (const InterfaceRow& row : tables.routerInterfaces())
        if (row.device == "R1" && row.name.rfind("Ethernet0", 0) == 0) expected.push_back(row.device + " " + row.name);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(namesOf(tables.interfaceFamily("r1", "ETHERNET0")), expected);
    EXPECT_EQ(namesOf(tables.interfaceFamily("R1", "ethernet0.10")), expected);

    const InterfaceRow* sub = tables.interfaceNamed("r1", "ETHERNET0.10");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->ip.value_or(""), "192.168.10.1");
    ASSERT_NE(tables.interfaceNamed("R2", "serial0"), nullptr);
    EXPECT_EQ(tables.interfaceNamed("R2", "serial0")->device, "R2");
    EXPECT_EQ(tables.interfaceNamed("R1", "Ethernet0.30"), nullptr);
    EXPECT_EQ(tables.interfaceNamed("R9", "Ethernet0"), nullptr);
    EXPECT_TRUE(tables.interfaceFamily("R9", "Ethernet0").empty());
}

} // namespace
} // namespace kestrun::test
