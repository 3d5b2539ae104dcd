// The default lab typed as a candidate types it and compared with the
// textbook: DHCP leases across the switched LAN, and the spanning tree of
// the STP lab. KESTRUN_REFERENCE_SEED replays a seed.
#include "TextbookSpanningTree.h"
#include "TypedConsole.h"

#include "ConsoleModel.h"
#include "DhcpLookups.h"
#include "ControlInstance.h"
#include "ConsoleServices.h"
#include "Lab.h"
#include "LabData.h"
#include "NetDiagram.h"
#include "SessionState.h"
#include "SpanningTree.h"
#include "Switching.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <iostream>
#include <memory>

namespace kestrun::test {
namespace {


// A console typed into at whatever prompt it stands.
class TypedLab : public TypedConsole {
public:
    void type(const std::string& lines) { console->typeText(lines); }
};

// ---- DHCP leases over the switched LAN ---------------------------------------------

// R1 serves a pool to WS1 across SW1 in random states: R1's Ethernet0 shut or
// not, the pool in its network or another, the port towards WS1 shut, WS1's
// port in another VLAN than R1's. WS1 gets a lease exactly when a packet
// could pass: the server interface up and in the pool's network, the ports
// up and in one VLAN; otherwise it has no address and R1 lists no binding.
TEST(TypedLabReference, DhcpLeasesOnlyWhereAPacketCouldPass)
{
    const char* seedText = std::getenv("KESTRUN_REFERENCE_SEED");
    const unsigned base = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 91001u;
    for (unsigned n = 0; n < 24; ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
        const bool serverUp = !chance(0.25), poolInNetwork = !chance(0.25), portUp = !chance(0.25);
        const bool otherVlan = chance(0.25);
        const bool leased = serverUp && poolInNetwork && portUp && !otherVlan;

        TypedLab typed;
        typed.on("R1");
        typed.type("enable\nconfigure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\n"
                   + std::string(serverUp ? "no shutdown\n" : "shutdown\n") + "exit\nservice dhcp\nip dhcp pool LAN\n"
                   + (poolInNetwork ? "network 192.168.1.0 255.255.255.0\n" : "network 172.16.0.0 255.255.255.0\n")
                   + "default-router 192.168.1.1\ndns-server 192.168.1.1\ndomain-name lab.local\nend\n");
        typed.on("SW1");
        typed.type("enable\n");
        if (otherVlan) typed.type("vlan database\nvlan 10\nexit\n");
        typed.type("configure terminal\ninterface fastethernet 0/2\n" + std::string(portUp ? "no shutdown\n" : "shutdown\n")
                   + (otherVlan ? "switchport access vlan 10\n" : "") + "end\n");
        typed.on("WS1");
        typed.type("ip address dhcp\n");
        const LabSnapshot tables(*typed.inst.lab);
        const std::string address = tables.interfacesOf("WS1").front()->ip.value_or("");
        const std::string context = "seed " + std::to_string(seed) + ": server " + (serverUp ? "up" : "shut")
                                    + ", pool " + (poolInNetwork ? "in" : "off") + " its network, port "
                                    + (portUp ? "up" : "shut") + (otherVlan ? ", other VLAN" : "");
        EXPECT_EQ(address != "UA" && !address.empty(), leased) << address << "\n" << context;
        // The bindings "show ip dhcp binding" lists on R1.
        EXPECT_EQ(dhcpBindingsOf(*typed.inst.lab, "R1").size(), leased ? 1u : 0u) << context;
    }
}

// The tree computed for a VLAN is the textbook's over the triangle's cables
// still up, with the triangle's priorities.
void expectTextbookTree(Lab& lab, long long vlan, const reference::spanning::Triangle& triangle)
{
    const switching::VlanScope scope = switching::spanningTreeScope(lab, vlan);
    const switching::SpanningTree tree = switching::computeSpanningTree(lab, scope);
    const reference::spanning::Tree expected = reference::spanning::textbookTree(triangle);
    SCOPED_TRACE("VLAN " + std::to_string(vlan) + ": " + triangle.describe());
    EXPECT_EQ(switching::electRootBridge(lab, scope).name, expected.root);
    for (const auto& sw : triangle.switches) {
        const auto it = expected.rootPort.find(sw.name);
        EXPECT_EQ(tree.rootPorts(sw.name),
                  it == expected.rootPort.end() ? std::vector<std::string>{} : std::vector<std::string>{it->second})
            << sw.name;
    }
    for (const auto& c : triangle.cables) {
        if (!triangle.up(c)) {
            EXPECT_FALSE(tree.hasRole(c.a, c.aPort) || tree.hasRole(c.b, c.bPort)) << c.a << " " << c.aPort;
            continue;
        }
        // Parallel cables too: the one the engine keeps out of the election
        // is designated where the kept one is.
        if (c.a != expected.root && !expected.rootPort.count(c.a)) continue;
        for (const auto& [device, port] : {std::pair{c.a, c.aPort}, std::pair{c.b, c.bPort}}) {
            const auto ports = tree.designatedPorts(device);
            EXPECT_EQ(std::find(ports.begin(), ports.end(), port) != ports.end(),
                      expected.designated.count({device, port}) == 1)
                << device << " " << port;
        }
    }
}

// The STP lab's switch triangle with ports shut and a switch preferred by
// typing: the spanning tree is the textbook's over the cables still up.
TEST(TypedLabReference, SpanningTreeOfTheStpLabAgreesWithTheTextbook)
{
    namespace spanning = reference::spanning;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        const spanning::Triangle triangle = spanning::randomStpLabTriangle(rng);
        TypedLab typed;
        loadExpLab(typed.inst.session, *typed.inst.lab, QUILLOR_APP_DIR, "lab-stp.exp");
        for (const auto& sw : triangle.switches) {
            typed.on(sw.name);
            typed.type("enable\nconfigure terminal\n");
            if (sw.priority != 32768) typed.type("spanning-tree vlan 1 priority " + std::to_string(sw.priority) + "\n");
            for (const auto& [device, port] : triangle.shut)
                if (device == sw.name) typed.type("interface fastethernet " + port.substr(12) + "\nshutdown\nexit\n");
            typed.type("end\n");
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectTextbookTree(*typed.inst.lab, 1, triangle);
    }
}

// VLAN 10 made on SW1 reaches SW2 and SW3 over the trunks of their VTP
// domain, and each VLAN has its own tree: the priorities typed for one VLAN
// choose its root and roles, and leave the other VLAN's tree alone.
TEST(TypedLabReference, EachVlanHasTheTextbookTreeOfItsOwnPriorities)
{
    namespace spanning = reference::spanning;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 rng(seed);
        const spanning::Triangle vlan10 = spanning::randomStpLabTriangle(rng);
        spanning::Triangle vlan1 = vlan10;   // the same ports shut, its own preferred switch or none
        const auto preferred = std::uniform_int_distribution<std::size_t>(0, 4)(rng);
        for (std::size_t i = 0; i < vlan1.switches.size(); ++i) vlan1.switches[i].priority = i == preferred ? 8192 : 32768;
        TypedLab typed;
        loadExpLab(typed.inst.session, *typed.inst.lab, QUILLOR_APP_DIR, "lab-stp.exp");
        typed.on("SW1");
        typed.type("enable\nvlan database\nvlan 10\nexit\n");
        for (std::size_t i = 0; i < vlan10.switches.size(); ++i) {
            const std::string name = vlan10.switches[i].name;
            typed.on(name);
            typed.type("enable\nconfigure terminal\n");
            for (const auto& [vlan, triangle] : {std::pair<int, const spanning::Triangle*>{10, &vlan10}, {1, &vlan1}})
                if (const long priority = triangle->switches[i].priority; priority != 32768)
                    typed.type("spanning-tree vlan " + std::to_string(vlan) + " priority " + std::to_string(priority) + "\n");
            for (const auto& [device, port] : vlan10.shut)
                if (device == name) typed.type("interface fastethernet " + port.substr(12) + "\nshutdown\nexit\n");
            typed.type("end\n");
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectTextbookTree(*typed.inst.lab, 10, vlan10);
        expectTextbookTree(*typed.inst.lab, 1, vlan1);
    }
}

// A switch alone in its VLAN is that VLAN's root, and its ports that carry
// the VLAN toward the work station and the routers are designated: the
// default lab's SW1 with WS1's port in VLAN 10 and R2's port a trunk.
TEST(TypedLabReference, ASwitchAloneInItsVlanIsItsRoot)
{
    TypedLab typed;
    // The routers' ends of SW1's cables come up: a port whose far end is shut is down.
    for (const char* router : {"R1", "R2", "R3"}) {
        typed.on(router);
        typed.type("enable\nconfigure terminal\ninterface ethernet 0\nno shutdown\nend\n");
    }
    typed.on("SW1");
    typed.type("enable\nvlan database\nvlan 10\nexit\nconfigure terminal\ninterface fastethernet 0/2\n"
               "switchport access vlan 10\ninterface fastethernet 0/3\nswitchport mode trunk\nend\n");
    const struct {
        long long vlan;
        std::vector<std::string> designated;
    } cases[] = {
        {10, {"FastEthernet0/2", "FastEthernet0/3"}},
        {1, {"FastEthernet0/1", "FastEthernet0/3", "FastEthernet0/4"}},
        {20, {}},
    };
    for (const auto& c : cases) {
        const switching::VlanScope scope = switching::spanningTreeScope(*typed.inst.lab, c.vlan);
        const switching::SpanningTree tree = switching::computeSpanningTree(*typed.inst.lab, scope);
        EXPECT_EQ(tree.root(), c.designated.empty() ? "" : "SW1") << c.vlan;
        EXPECT_EQ(tree.designatedPorts("SW1"), c.designated) << c.vlan;
    }
}

} // namespace
} // namespace kestrun::test
