// The handler that the shipped command tree names for a command: a table of
// typed lines (tree words, with a value where the tree takes one) and the
// handler each must reach, over every device kind and mode. Word-count,
// interface-type and protocol checks happen inside the handlers, so they are
// not part of the choice.
#include "TelnetSessions.h"
#include "HandlerNames.h"
#include "CommandHandlers.h"
#include "InterpreterFixture.h"

#include "LabData.h"
#include "../../config/InstallConfig.h"
#include "../../show/InstallShow.h"
#include "text/Text.h"

#include <algorithm>
#include <optional>
#include <set>

namespace kestrun::test {
namespace {

// One expected binding: a line typed at a prompt on a device kind, and the handler name that must
// come out of the walk. The trailing process has a default, so rows outside a routing process can
// leave it off, and a row that needs one gives it last, as {1, "(config-router)#", "version 2",
// "ripVersion", RouterProtocol::Rip} does.
struct BindingCase {
    // The test passes this number through deviceKindOf and dereferences the result unchecked, so a
    // row must use a number that function knows.
    int kind;             // 1 router, 2 switch, 3 work station
    const char* prompt;
    const char* line;
    const char* handler;  // "" when the command names none
    // The routing process of a router mode line.
    std::optional<RouterProtocol> process = std::nullopt;
};

// The same words may stand in several rows when the kind or the process decides. "show interfaces"
// must reach showInterfaces on kind 1 and showSwitchInterfaces on kind 2, and "maximum-paths 4"
// must reach ripMaximumPaths, ipv6MaximumPaths or maximumPaths by its process. Add a row with its
// process whenever the mode is "(config-router)#", because the loop otherwise runs the line with
// none set.
const BindingCase kBindings[] = {
    // each show its own handler, written out or abbreviated, the bare form of
    // a word apart from the words below it
    {1, "#", "show ip route", "showIpRoute"},
    {1, "#", "sh ip ro", "showIpRoute"},
    {1, ">", "show clock", "showClock"},
    {1, "#", "sh ver", "showVersion"},
    {1, "#", "show interfaces", "showInterfaces"},
    {1, "#", "sh int s 0", "showInterfaces"},
    {1, "#", "show interfaces loopback 0", "showInterfaces"},
    {1, "#", "show ip interface", "showIpInterface"},
    {1, "#", "sh ip int br", "showIpInterfaceBrief"},
    {1, "#", "show ip ospf", "showIpOspf"},
    {1, "#", "sh ip os int", "showIpOspfInterface"},
    {1, "#", "show ip ospf virtual-links", "showIpOspfVirtualLinks"},
    {1, "#", "show ip bgp", "showIpBgp"},
    {1, "#", "sh ip bgp su", "showIpBgpSummary"},
    {1, "#", "show arp", "showArp"},
    {1, "#", "show ip arp", "showArp"},
    {1, "#", "show cdp", "showCdp"},
    {1, "#", "show cdp neighbors", "showCdpNeighbors"},
    {1, "#", "sh cdp ne det", "showCdpNeighborsDetail"},
    {1, "#", "show frame-relay pvc", "showFrameRelayPvc"},
    {1, "#", "sh fr pvc 102", "showFrameRelayPvc"},
    {1, "#", "show ipv6 interface serial 0", "showIpv6Interface"},
    {1, "#", "sh ipv6 ro", "showIpv6Route"},
    {2, "#", "show vlan", "showVlan"},
    {2, "#", "show interfaces", "showSwitchInterfaces"},
    {2, "#", "sh int tr", "showInterfacesTrunk"},
    {2, "#", "sh int fa 0/1 sw", "showSwitchport"},
    {2, "#", "show spanning-tree", "showSpanningTree"},
    {2, "#", "sh span vl 1", "showSpanningTreeVlan"},
    {2, "#", "show spanning-tree interface FastEthernet 0/1", "showSpanningTreeInterface"},
    {2, "#", "show ip interface brief", "showSwitchInterfaceBrief"},
    {2, "#", "show cdp neighbors", "showSwitchCdpNeighbors"},
    {3, ":", "sh hist", "showHistory"},
    {1, "#", "copy running-config startup-config", "saveConfig"},
    {1, "#", "copy running-config tftp:", "copyToTftp"},
    {1, "#", "copy tftp: startup-config", "copyFromTftp"},
    {1, "#", "copy tftp: running-config", "copyFromTftp"},
    {1, "#", "erase startup-config", "eraseConfig"},
    {1, "#", "write erase", "writeErase"},
    {1, "#", "reload", "reload"},
    {2, "#", "reload", "reload"},
    {1, "#", "resume 1", "resume"},
    {1, "#", "ping 10.0.0.1", "ping"},
    {1, "#", "ping ipv6 2001:db8::9/64", "pingIpv6"},
    {1, "#", "traceroute 10.0.0.1", "traceroute"},
    {1, "#", "traceroute ipv6 2001:db8::9/64", "tracerouteIpv6"},
    {1, "#", "telnet 10.0.0.1", "telnet"},
    {1, "#", "write memory", "saveConfig"},
    {1, "#", "write terminal", "writeTerminal"},
    {1, "#", "clear arp-cache", "clearArpCache"},
    {1, "#", "clear ip dhcp binding *", "clearDhcpBinding"},
    {1, "#", "clear ip bgp *", "clearIpBgp"},
    {1, "#", "debug ip rip", "debugIpRip"},
    {1, "#", "deb ip e", "debugIpEigrp"},
    {2, "#", "vlan database", "vlanDatabase"},
    {1, "(config)#", "interface serial 0", "selectInterface"},
    {2, "(config)#", "interface fastethernet 0/1", "selectInterface"},
    {2, "(config)#", "interface range fastethernet 0/1 - 3", "interfaceRange"},
    {1, "(config)#", "line console 0", "selectLine"},
    // each routing protocol its own handler, entering and removing
    {1, "(config)#", "router ospf 1", "routerOspf"},
    {1, "(config)#", "router rip", "routerRip"},
    {1, "(config)#", "router eigrp 0", "routerEigrp"},
    {1, "(config)#", "router bgp 100", "routerBgp"},
    {1, "(config)#", "no router rip", "noRouterRip"},
    {1, "(config)#", "no router ospf 1", "noRouterOspf"},
    {1, "(config)#", "no router eigrp 0", "noRouterEigrp"},
    {1, "(config)#", "no router bgp 100", "noRouterBgp"},
    {1, "(config)#", "ip route 10.0.0.0 255.0.0.0 10.1.1.2", "ipRoute"},
    {1, "(config)#", "access-list 10 permit any", "accessList"},
    {1, "(config)#", "no access-list 10", "noAccessList"},
    {1, "(config)#", "ip access-list extended WEB", "namedAccessList"},
    {1, "(config)#", "ip nat pool P1 10.0.0.1 10.0.0.9 netmask 255.255.255.0", "natPool"},
    {1, "(config)#", "ip nat inside source list 1 pool P1", "natPool"},
    {1, "(config)#", "ip nat inside source static 10.0.0.1 20.0.0.1", "natMapping"},
    {1, "(config)#", "no ip nat inside source static 10.0.0.1 20.0.0.1", "noNatMapping"},
    {1, "(config)#", "ipv6 router rip RIPNG", "ipv6RouterRip"},
    {1, "(config)#", "ipv6 router ospf 1", "ipv6RouterOspf"},
    {1, "(config)#", "ipv6 router eigrp 10", "ipv6RouterEigrp"},
    {1, "(config)#", "ip dhcp pool LAN", "dhcpPoolMode"},
    {1, "(config)#", "service dhcp", "serviceDhcp"},
    {1, "(config)#", "route-map MAP permit 10", "routeMap"},
    {2, "(config)#", "spanning-tree vlan 1 root primary", "spanningTree"},
    {2, "(config)#", "no spanning-tree vlan 1", "spanningTree"},
    {2, "(config)#", "mac-address-table static 0200.1111.2222 vlan 1 interface fastethernet 0/1",
     "macAddressTableStatic"},
    {1, "(config-if)#", "ip nat inside", "natInterface"},
    {1, "(config-if)#", "no ip nat inside", "noNatInterface"},
    {1, "(config-if)#", "ip access-group 10 in", "accessGroup"},
    {1, "(config-if)#", "no ip access-group 10 in", "noAccessGroup"},
    {1, "(config-if)#", "no ip address", "noIpAddress"},
    {1, "(config-if)#", "ip address dhcp", "ipAddressDhcp"},
    {1, "(config-if)#", "no ip address dhcp", "noIpAddressDhcp"},
    {1, "(config-if)#", "ipv6 enable", "ipv6Enable"},
    {1, "(config-if)#", "ipv6 address 2001::1/64", "ipv6Address"},
    {1, "(config-if)#", "ipv6 rip RIPNG enable", "ipv6InterfaceRip"},
    {1, "(config-if)#", "ipv6 ospf 1 area 0", "ipv6InterfaceOspf"},
    {1, "(config-if)#", "ipv6 eigrp 10", "ipv6InterfaceEigrp"},
    {1, "(config-if)#", "frame-relay map ip 10.0.0.2 102", "frameRelayMap"},
    {1, "(config-if)#", "frame-relay map ip 10.0.0.2 102 ietf", "frameRelayMap"},
    {1, "(config-if)#", "frame-relay map ip 10.0.0.2 102 broadcast", "frameRelayMapBroadcast"},
    {1, "(config-if)#", "frame-relay map ip 10.0.0.2 102 broadcast cisco", "frameRelayMapBroadcast"},
    {1, "(config-subif)#", "frame-relay map ip 10.0.0.2 102 broadcast", "frameRelayMapBroadcast"},
    {1, "(config-if)#", "no frame-relay map ip 10.0.0.2 102 broadcast", "noFrameRelayMap"},
    {1, "(config-if)#", "frame-relay interface-dlci 102", "frameRelayInterfaceDlci"},
    {1, "(config-subif)#", "ip address 10.0.0.1 255.255.255.0", "subinterfaceAddress"},
    {1, "(config-subif)#", "no ip address", "noSubinterfaceAddress"},
    {2, "(config-if)#", "switchport port-security mac-address sticky 0200.1111.2222", "stickyMac"},
    {1, "(config-router)#", "network 10.0.0.0", "network", RouterProtocol::Rip},
    {1, "(config-router)#", "no network 10.0.0.0", "noNetwork", RouterProtocol::Rip},
    {1, "(config-router)#", "version 2", "ripVersion", RouterProtocol::Rip},
    {1, "(config-router)#", "redistribute rip", "redistribute", RouterProtocol::Ospf},
    {1, "(config-router)#", "default-metric 10", "defaultMetric", RouterProtocol::Rip},
    {1, "(config-router)#", "area 0 virtual-link 1.1.1.1", "ospfVirtualLink", RouterProtocol::Ospf},
    {1, "(config-router)#", "area 1 stub", "ospfStub", RouterProtocol::Ospf},
    {1, "(config-router)#", "area 1 stub no-summary", "ospfTotallyStub", RouterProtocol::Ospf},
    // each neighbour setting its own handler, for an address and a peer group
    {1, "(config-router)#", "neighbor 10.0.0.2 remote-as 200", "bgpNeighborRemoteAs", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor 10.0.0.2 password SECRET", "bgpNeighborPassword", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor 10.0.0.2 weight 10", "bgpNeighborWeight", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor 10.0.0.2 peer-group PEERS", "bgpNeighborPeerGroup", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor PEERS peer-group", "bgpPeerGroup", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor PEERS remote-as 200", "bgpPeerGroupRemoteAs", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor PEERS password SECRET", "bgpPeerGroupPassword", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor PEERS weight 10", "bgpPeerGroupWeight", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor PEERS shutdown", "bgpPeerGroupShutdown", RouterProtocol::Bgp},
    {1, "(config-router)#", "neighbor 10.0.0.2 shutdown", "bgpNeighborShutdown", RouterProtocol::Bgp},
    {1, "(config-router)#", "bgp default local-preference 200", "bgpDefaultLocalPreference", RouterProtocol::Bgp},
    {1, "(config-router)#", "no redistribute static metric 1", "noRedistribute", RouterProtocol::Rip},
    {1, "(config-router)#", "no default-metric", "noDefaultMetric", RouterProtocol::Rip},
    {1, "(config-router)#", "no area 1 stub no-summary", "noOspfStub", RouterProtocol::Ospf},
    {1, "(config-router)#", "no neighbor 10.0.0.2 shutdown", "noBgpNeighborShutdown", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor 10.0.0.2 remote-as 200", "noBgpNeighborRemoteAs", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor 10.0.0.2 password SECRET", "noBgpNeighborPassword", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor 10.0.0.2 weight 10", "noBgpNeighborWeight", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor 10.0.0.2 peer-group PEERS", "noBgpNeighborPeerGroup", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor PEERS peer-group", "noBgpPeerGroup", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor PEERS remote-as 200", "noBgpPeerGroupRemoteAs", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor PEERS password SECRET", "noBgpPeerGroupPassword", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor PEERS weight 10", "noBgpPeerGroupWeight", RouterProtocol::Bgp},
    {1, "(config-router)#", "no neighbor PEERS shutdown", "noBgpPeerGroupShutdown", RouterProtocol::Bgp},
    {1, "(config-router)#", "no bgp default local-preference", "noBgpDefaultLocalPreference", RouterProtocol::Bgp},
    // each process its own settings
    {1, "(config-router)#", "router-id 1.1.1.1", "ospfRouterId", RouterProtocol::Ospf},
    {1, "(config-router)#", "router-id 1.1.1.1", "ipv6RouterId", RouterProtocol::Ipv6},
    {1, "(config-router)#", "area 1 virtual-link 1.1.1.1", "ipv6OspfVirtualLink", RouterProtocol::Ipv6},
    {1, "(config-router)#", "maximum-paths 4", "ripMaximumPaths", RouterProtocol::Rip},
    {1, "(config-router)#", "timers 30 180 180 240", "ripTimers", RouterProtocol::Rip},
    {1, "(config-router)#", "maximum-paths 4", "ipv6MaximumPaths", RouterProtocol::Ipv6},
    {1, "(config-router)#", "timers 30 180 180 240", "ipv6Timers", RouterProtocol::Ipv6},
    {1, "(config-router)#", "maximum-paths 4", "maximumPaths", RouterProtocol::Eigrp},
    {1, "(config-router)#", "no shutdown", "ipv6RouterProcess", RouterProtocol::Ipv6},
    {1, "(config-route-map)#", "set metric 10", "routeMapClause"},
    {1, "(config-route-map)#", "match ip address 10", "routeMapClause"},
    {1, "(config-ext-acl)#", "permit ip any any", "namedAccessListEntry"},
    {1, "(config-ext-acl)#", "deny ip any any", "namedAccessListEntry"},
    {1, "(config-dhcp)#", "network 10.0.0.0 255.255.255.0", "dhcpNetwork"},
    {1, "(config-dhcp)#", "default-router 10.0.0.1", "dhcpDefaultRouter"},
    {1, "(config-dhcp)#", "dns-server 10.0.0.2", "dhcpDnsServer"},
    {1, "(config-dhcp)#", "domain-name lab.net", "dhcpDomainName"},
    {1, "(config-dhcp)#", "lease 1 12", "dhcpLease"},
    {2, "(vlan)#", "vlan 10 name ENG", "vlan"},
    {2, "(vlan)#", "no vlan 10", "noVlan"},
    {2, "(vlan)#", "vtp server", "vtpMode"},
    {2, "(vlan)#", "vtp transparent", "vtpMode"},
    {3, ":", "ping 10.0.0.1", "ping"},
};

// Sets up the shipped tree together with the handlers of the show and configuration folders, so
// the tests below can compare the two: what the tree names against what the engine holds.
class HandlerBinding : public InterpreterFixture {
protected:
    // Runs before each test, so a test may replace or erase handlers in the engine and the next
    // one still starts with the installed set.
    void SetUp() override
    {
        // The base set-up comes first, as in the other fixtures built on it; the tree and the
        // handlers are then put on top of what it prepares.
        InterpreterFixture::SetUp();
        useShippedTree();
        installShow(engine());     // the show folder provides its handlers
        installConfig(engine());   // and so does the configuration folder (switching, IPv6, DHCP)
    }
};

// Every mode of every device kind that the shipped tree writes.
const std::pair<int, const char*> kModes[] = {
    {1, ">"}, {1, "#"}, {1, "(config)#"}, {1, "(config-if)#"}, {1, "(config-subif)#"}, {1, "(config-line)#"},
    {1, "(config-router)#"}, {1, "(config-route-map)#"}, {1, "(config-ext-acl)#"}, {1, "(config-dhcp)#"},
    {2, ">"}, {2, "#"}, {2, "(config)#"}, {2, "(config-if)#"}, {2, "(config-if-range)#"}, {2, "(config-line)#"},
    {2, "(vlan)#"}, {3, ":"}};

// Each line runs through the interpreter on a device of its kind; every
// handler is a stand-in that only says it ran, so the walk alone chooses.
TEST_F(HandlerBinding, EachCommandReachesItsHandler)
{
    std::vector<std::string> ran;
    // Replaces the handler of each name the loaded tree lists. A line that ended in a handler
    // outside this list would leave the vector empty and fail its row, unless the row expects "".
    for (const std::string& name : commandTreeOf(lab()).namedHandlers)
        provideCommandHandler(engine(), name,
                              {[&ran, name](SessionState&, Lab&, const MatchedLine&, Outcome out) {
                                   ran.emplace_back(name);
                                   // Handing the outcome back untouched keeps the walk's verdict.
                                   // The real handlers could refuse a line over its word count,
                                   // interface type or protocol, and that would hide which handler
                                   // the tree chose.
                                   return out;
                               },
                               {}});
    // A telnet session to resume.
    startTelnetSession(lab(), "R1", "R2");
    // The device, the process and the record are all set anew before the line runs, so a row does
    // not depend on the device, process or calls of the row before it.
    for (const auto& c : kBindings) {
        // Names the row in a failure message, for example "1 # sh ver", because the same line can
        // appear under another kind or prompt.
        const std::string where = std::to_string(c.kind) + " " + c.prompt + " " + c.line;
        // Kind 1 becomes R1, kind 2 SW1 and the remaining kind WS1. The router's name has to be R1
        // because the telnet session opened above starts there, and "resume 1" needs a session to
        // go back to.
        device(*deviceKindOf(c.kind), c.kind == 1 ? "R1" : c.kind == 2 ? "SW1" : "WS1");
        // Also assigned when the row has no process: the empty optional then clears the protocol
        // of an earlier row, so a Bgp row cannot influence a later "(config-route-map)#" row.
        session().routerProtocol = c.process;
        // Without this the names of earlier rows would pile up, and the joined text below would
        // match no row after the first.
        ran.clear();
        // The line comes first and the prompt second, the reverse of their order in the table.
        run(c.line, c.prompt);
        // Tells a line the walk turned down from one that reached the wrong handler; the answer
        // text in the message says why it was turned down. The check does not stop the loop, so
        // one run reports all failing rows.
        EXPECT_TRUE(outcome.runs()) << where << ": " << answer();
        EXPECT_EQ(platform::text::join(ran, 0, ran.size()), c.handler) << where;
    }
}

// Checks both directions: each handler name found in the tree has code in the engine, and each
// handler in the engine is either named by the tree or one of the few that code runs by itself.
TEST_F(HandlerBinding, EveryNamedHandlerIsProvidedByCode)
{
    // The start-up check passes on the shipped database.
    EXPECT_NO_THROW(checkNamedHandlers(lab()));
    const auto& tree = commandTreeOf(lab());
    // A set, because the same handler is named from several kinds and modes; "reload", for
    // instance, is bound for both routers and switches.
    std::set<std::string> named;
    for (const auto& [kind, prompt] : kModes) {
        // The work list is a container of its own holding pointers to rows, so emptying it leaves
        // the tree as it was.
        TreeRows todo = tree.modeRows(prompt, deviceKindOf(kind));
        while (!todo.empty()) {
            // Taking from the back walks the tree depth first without recursion. The row belongs
            // to the tree, so the pointer stays good after it is popped from the list. The
            // visiting order has no effect on the collected names.
            const TreeRow* r = todo.back();
            todo.pop_back();
            // Rows without a handler are normal here, such as a word that only leads to further
            // words, so they are passed over and their children still visited.
            if (!r->handler.empty()) named.insert(r->handler);
            for (const TreeRow* c : r->children) todo.push_back(c);
        }
    }
    // If the walk found no rows, the loop below would check nothing and pass, so an empty result
    // has to fail here.
    EXPECT_FALSE(named.empty());
    for (const auto& n : named) EXPECT_NE(findCommandHandler(engine(), n), nullptr) << n;
    // The engine provides nothing besides: every handler it holds is one the
    // tree names or one code runs, so a handler left behind by a tree change
    // is seen.
    named.insert(tree.namedHandlers.begin(), tree.namedHandlers.end());
    // These names are constants in code and need not occur in any tree row. They are added only
    // after the loop above, which is about names found in rows. The views go in with emplace
    // because a std::string is not made implicitly from a string_view.
    for (std::string_view code : {kSetVariablesHandler, kInterfaceColumnsHandler, kLeaveInterfaceModeHandler})
        named.emplace(code);
    // Looks from the engine's side: when a tree change drops the last row naming a handler, its
    // name is missing from the set and the failure prints it.
    for (const auto& [name, handler] : engine().handlers) EXPECT_TRUE(named.contains(name)) << name;
}

// A handler the tree names that the engine does not provide refuses the
// database, named in a sentence.
TEST_F(HandlerBinding, ANamedHandlerNoCodeProvidesRefusesTheDatabase)
{
    // The name must be one the shipped tree uses, as it does for "show clock"; erasing a handler
    // no row names would give the check nothing to refuse.
    engine().handlers.erase("showClock");
    try {
        // Must throw. If it returns, the FAIL below ends the test, and an exception of a type
        // other than DbError is not caught here and fails the test as well.
        checkNamedHandlers(lab());
        FAIL() << "the database was taken";
    } catch (const platform::db::DbError& e) {
        // Looks for the sentence as a part of the message, so text before or after it does not
        // matter, but the table name, the quoted handler name and the wording between them do.
        EXPECT_NE(std::string(e.what()).find("cmdhandlers with a row naming the handler \"showClock\", which no code provides"),
                  std::string::npos)
            << e.what();
    }
}

// A show answers only through the handler its row names: every row under
// "show" where a line can end (a last word, or one an end_cmd row lets end)
// names one, in every mode and device kind.
TEST_F(HandlerBinding, EveryShowLineEndsOnARowNamingItsHandler)
{
    // Reads the loaded tree directly and runs no line, so it also covers show lines that have no
    // row in the binding table.
    const auto& tree = commandTreeOf(lab());
    // Counts the rows where a show line can end, so that the test cannot pass by finding none.
    int ends = 0;
    for (const auto& [kind, prompt] : kModes)
        for (const TreeRow* first : tree.modeRows(prompt, deviceKindOf(kind))) {
            // Rows hold the full word, so a plain comparison is enough here, although a typed "sh"
            // would reach the same row.
            if (first->command != "show") continue;
            // Starts with the words below "show", so the row of "show" itself is not asked for a
            // handler.
            TreeRows todo = first->children;
            while (!todo.empty()) {
                const TreeRow* r = todo.back();
                todo.pop_back();
                // A row with no next level ends the line. A row with one ends it only if an
                // end_cmd stands directly among its children: given "ip" with the children
                // end_cmd, "rip" and "route", the line "show ip" may end; without the end_cmd it
                // would be incomplete.
                const bool mayEnd = !r->nextLevel || std::ranges::any_of(r->children, [](const TreeRow* c) {
                    return c->command == "end_cmd";
                });
                // The end_cmd row is a marker and not a typed word. It is left out because the
                // handler is expected on the word above it, which is checked when that word's own
                // turn comes.
                if (r->command != "end_cmd" && mayEnd) {
                    ++ends;
                    // Reports the kind, the prompt and the last word only, since the list does not
                    // keep the words in between, and then goes on to the remaining rows.
                    EXPECT_FALSE(r->handler.empty()) << kind << " " << prompt << " show ... " << r->command;
                }
                // Goes deeper even from a row that may end, because longer lines can follow it:
                // "show ip ospf" is complete, and so is "show ip ospf virtual-links" below it.
                for (const TreeRow* c : r->children) todo.push_back(c);
            }
        }
    EXPECT_GT(ends, 0);
}

} // namespace
} // namespace kestrun::test
