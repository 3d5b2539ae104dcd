// The default lab configured by typing, as a candidate does, in random
// states (one routing protocol or none, shut interfaces and switch ports,
// networks left out, gateways, static routes, a work station and the switch
// with or without address and gateway), then every ping from every device compared with the
// textbook reference. It checks what the configuration commands write for
// the path as well as the path itself. KESTRUN_REFERENCE_SEED replays a seed;
// KESTRUN_SHOW_CONSOLE prints what was typed.
#include "ReferenceLab.h"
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

using reference::Lab;

class TypedLab : public TypedConsole {
public:
    void type(const std::string& lines) { console->typeText(lines); }

    void configure(const Lab& lab)
    {
        const std::string protocolLine = lab.protocol == 'r' ? "router rip" : lab.protocol == 'o' ? "router ospf 1" : "";
        for (const auto& router : lab.routers) {
            on(router.name);
            type("enable\nconfigure terminal\n");
            for (int i : lab.portsOf(router.name)) {
                const auto& p = lab.ports[static_cast<std::size_t>(i)];
                // "Serial0" is typed "serial 0".
                std::string name = p.name;
                for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                name.insert(name.size() - 1, " ");
                type("interface " + name + "\nip address " + p.ip + " 255.255.255.0\n");
                if (p.up) type("no shutdown\n");
                type("exit\n");
            }
            if (lab.protocol != 'd') {
                type((lab.protocol == 'e' ? "router eigrp " + std::to_string(router.as) : protocolLine) + "\n");
                for (int i : lab.portsOf(router.name)) {
                    const auto& p = lab.ports[static_cast<std::size_t>(i)];
                    if (!p.announced) continue;
                    const std::string network = reference::network24(p.ip);
                    type("network " + network + (lab.protocol == 'o' ? " 0.0.0.255 area " + p.area : "") + "\n");
                }
                type("exit\n");
            }
            if (!router.gateway.empty()) type("ip default-gateway " + router.gateway + "\n");
            for (const auto& route : router.routes)
                type("ip route " + route.network + (route.isDefault() ? " 0.0.0.0 " : " 255.255.255.0 ") + route.nextHop
                     + "\n");
            type("end\n");
        }
        for (const auto& host : lab.hosts) {
            if (host.name == "WS1") {
                on("WS1");
                if (!host.ip.empty()) type("ip address " + host.ip + " 255.255.255.0\n");
                if (!host.gateway.empty()) type("ip default-gateway " + host.gateway + "\n");
            } else {
                on("SW1");
                type("enable\nconfigure terminal\n");
                if (!host.ip.empty()) type("interface vlan 1\nip address " + host.ip + " 255.255.255.0\n");
                type(std::string("interface vlan 1\n") + (host.up ? "no shutdown" : "shutdown") + "\nexit\n");
                if (!host.gateway.empty()) type("ip default-gateway " + host.gateway + "\n");
                // The ports towards R1 and WS1.
                if (!lab.lanOf("R1")->switchPortUp) type("interface fastethernet 0/1\nshutdown\nexit\n");
                if (!lab.hosts.front().portUp) type("interface fastethernet 0/2\nshutdown\nexit\n");
                type("end\n");
            }
        }
    }

};

TEST(TypedLabReference, DISABLED_PingsOfTheConfiguredDefaultLabAgreeWithTheTextbook)
{
    const char* seedText = std::getenv("KESTRUN_REFERENCE_SEED");
    const unsigned base = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 77001u;
    const char protocols[] = {'d', 'r', 'e', 'o'};
    int cases = 0;
    for (unsigned n = 0; n < 60; ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        const Lab lab = reference::randomDefaultLab(rng, protocols[n % 4]);
        TypedLab typed;
        typed.configure(lab);
        if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << typed.console->text();
        const reference::Reachability expected(lab);
        std::vector<std::string> targets{"10.9.9.9"};
        for (const auto& p : lab.ports) targets.push_back(p.ip);
        for (const auto& h : lab.hosts)
            if (!h.ip.empty()) targets.push_back(h.ip);
        const std::vector<std::pair<std::string, int>> sources{{"R1", 1}, {"R2", 1}, {"R3", 1}, {"WS1", 3}, {"SW1", 2}};
        for (const auto& [device, kind] : sources)
            for (const auto& target : targets) {
                bool own = false;
                for (const auto& h : lab.hosts) own = own || (h.name == device && h.ip == target);
                if (own) continue;
                const bool want = kind == 1 ? expected.fromRouter(device, target) : expected.fromHost(device, target);
                ++cases;
                ASSERT_EQ(typed.ping(device, target), want)
                    << "ping " << target << " from " << device << ", seed " << seed << "\n"
                    << lab.describe();
            }
    }
    EXPECT_GE(cases, 500);
}

// ---- show ip route against the reference's routes ---------------------------------

// The routes "show ip route" lists on the console's router, in the
// reference's terms: by network, "C" or the code and the next hop ("S*" under
// 0.0.0.0); a network listed twice gets both.
std::map<std::string, std::string> shownRoutes(TypedLab& typed, const std::string& router)
{
    typed.on(router);
    typed.type("enable\n");
    const std::size_t from = typed.console->text().size();
    typed.type("show ip route\n");
    for (int page = 0; page < 10 && typed.console->text().rfind("--MORE--") != std::string::npos
                       && typed.console->text().rfind("--MORE--") >= from;
         ++page) {
        const std::size_t before = typed.console->text().size();
        typed.type(" ");
        if (typed.console->text().size() == before) break;
    }
    std::istringstream text(typed.console->text().substr(from));
    std::map<std::string, std::string> out;
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        if (w.size() < 2 || w[0].size() > 2 || w[1] == "-") continue;
        std::string network = w[1], route;
        if (w[0] == "C" && w.size() > 2 && w[2] == "is") {
            route = "C";
        } else if (w[0] == "S*" && network == "0.0.0.0/0") {
            network = "0.0.0.0";
            route = "S* via " + (w.size() > 4 ? w[4] : std::string());
        } else if ((w[0] == "S" || w[0] == "R" || w[0] == "D" || w[0] == "O") && w.size() > 4 && w[3] == "via") {
            std::string via = w[4];
            if (!via.empty() && via.back() == ',') via.pop_back();
            route = w[0] + " via " + via;
        } else {
            continue;
        }
        const auto [at, inserted] = out.emplace(network, route);
        if (!inserted) at->second += " and " + route;
    }
    if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << typed.console->text().substr(from);
    return out;
}

TEST(TypedLabReference, DISABLED_ShowIpRouteOfTheConfiguredDefaultLabListsTheTextbookRoutes)
{
    const char* seedText = std::getenv("KESTRUN_REFERENCE_SEED");
    const unsigned base = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 78001u;
    const char protocols[] = {'d', 'r', 'e', 'o'};
    int cases = 0;
    for (unsigned n = 0; n < 24; ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        Lab lab = reference::randomDefaultLab(rng, protocols[n % 4]);
        // Now and then a default route towards a neighbour.
        const std::vector<std::string> neighbours[] = {{"10.1.1.2"}, {"10.1.1.1", "10.2.2.2"}, {"10.2.2.1"}};
        for (std::size_t r = 0; r < 3; ++r)
            if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
                lab.routers[r].routes.push_back({"0.0.0.0", neighbours[r].back()});
        TypedLab typed;
        typed.configure(lab);
        const reference::Reachability expected(lab);
        for (const char* router : {"R1", "R2", "R3"}) {
            const auto want = expected.routes(router);
            const auto have = shownRoutes(typed, router);
            for (const auto& [network, route] : have) {
                ++cases;
                const auto allowed = want.find(network);
                ASSERT_TRUE(allowed != want.end() && allowed->second.count(route))
                    << router << " shows " << network << " " << route << ", seed " << seed << "\n"
                    << lab.describe();
            }
            for (const auto& [network, routes] : want)
                ASSERT_TRUE(have.count(network)) << router << " does not show " << network << " ("
                                                 << *routes.begin() << "), seed " << seed << "\n"
                                                 << lab.describe();
        }
    }
    EXPECT_GE(cases, 100);
}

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
        const std::string address = tables.interfacesOf(ProtoTable::Router, "WS1").front().ip;
        const std::string context = "seed " + std::to_string(seed) + ": server " + (serverUp ? "up" : "shut")
                                    + ", pool " + (poolInNetwork ? "in" : "off") + " its network, port "
                                    + (portUp ? "up" : "shut") + (otherVlan ? ", other VLAN" : "");
        EXPECT_EQ(address != "UA" && !address.empty(), leased) << address << "\n" << context;
        // The bindings "show ip dhcp binding" lists on R1.
        EXPECT_EQ(dhcpBindingsOf(*typed.inst.lab, "R1").size(), leased ? 1u : 0u) << context;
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
        const switching::SpanningTree tree = switching::computeSpanningTree(*typed.inst.lab);
        const spanning::Tree expected = spanning::textbookTree(triangle);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + triangle.describe());
        EXPECT_EQ(switching::electRootBridge(*typed.inst.lab).name, expected.root);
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
            // Of two cables between the same switches the engine keeps one:
            // designated ends are compared where only one cable is up.
            if (triangle.upBetween(c) != 1 || (c.a != expected.root && !expected.rootPort.count(c.a))) continue;
            for (const auto& [device, port] : {std::pair{c.a, c.aPort}, std::pair{c.b, c.bPort}}) {
                const auto ports = tree.designatedPorts(device);
                EXPECT_EQ(std::find(ports.begin(), ports.end(), port) != ports.end(),
                          expected.designated.count({device, port}) == 1)
                    << device << " " << port;
            }
        }
    }
}

} // namespace
} // namespace kestrun::test
