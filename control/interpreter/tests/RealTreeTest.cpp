// Transcripts over the shipped command tree and the default lab: typed lines
// in every mode of router, switch and work station, with the handler each
// reaches, the mode after it and the words the handlers read. The same lines
// also run through the tree tables in the database, which must agree with the
// walk in memory on every outcome.
#include "NamedVariableWrites.h"
#include "InterpreterFixture.h"

#include "HandlerNames.h"
#include "LabData.h"
#include "../../config/InstallConfig.h"
#include "../../config/Switching.h"
#include "../../show/InstallShow.h"

#include <optional>
#include <algorithm>
#include <set>

namespace kestrun::test {
namespace {

// One typed line with what must come of it. The rows are filled by position, so a new field has to
// go at the end, as process does, or each row shifts.
struct Line {
    // The text decides the kind of device in at(): R1 is a router, SW1 a switch, and other names
    // count as a work station.
    const char* device;   // R1, SW1, WS1
    // Where the line is typed, written as the prompt text. The same words can fare differently by
    // prompt: "do vlan database" is unknown to SW1 at "#" but answers "ok" at "(config)#".
    const char* prompt;
    const char* line;
    // Compared letter for letter with answer(), so the spelling here must match what the fixture
    // returns. "ok" says that the line was accepted, not that it took effect: "do conf t" answers
    // "ok" and is still refused by a message.
    const char* answer;
    // The prompt of the session's mode after the line. In the rows that are not "ok" it equals the
    // prompt before, since a line that is not accepted must not move the console.
    const char* promptAfter;
    // Compared with callList() as one text. An empty text means that nothing was recorded, which
    // does not prove that no handler ran, because the observer in SetUp drops names it does not
    // know. The names with brackets are none of those it lets through.
    const char* calls;
    // The routing process a router mode line is typed for (RIP when none).
    std::optional<RouterProtocol> process = std::nullopt;
};

// Read by two tests, once against the answers written here and once to compare the two trees. The
// rows of a test share one lab, so a row should not depend on what an earlier one left there; at()
// sets only the device, the interface and the process anew. Abbreviations work as long as one word
// fits: "conf t" is accepted, while "c" alone could begin clear, clock, configure or copy and is
// ambiguous.
const Line kTranscript[] = {
    // router, user and privileged modes
    {"R1", ">", "enable", "ok", "#", ""},
    {"R1", ">", "show clock", "ok", ">", "showClock"},
    {"R1", "#", "show ip route", "ok", "#", "showIpRoute"},
    {"R1", "#", "sh ip int br", "ok", "#", "showIpInterfaceBrief"},
    {"R1", "#", "show running-config", "ok", "#", "showRunningConfig"},
    {"R1", "#", "show interfaces serial 0", "ok", "#", "showInterfaces"},
    {"R1", "#", "show interfaces serial 7", "Command Not Found", "#", ""},
    // an interface type with its number joined reads as the two words
    {"R1", "#", "show interfaces serial0", "ok", "#", "showInterfaces"},
    {"R1", "#", "show interfaces serial7", "Command Not Found", "#", ""},
    // a word that begins a tree word is that word, not the marker of where a
    // command may end
    {"R1", "#", "sh int e 0", "ok", "#", "showInterfaces"},
    {"R1", "#", "show interfaces e0", "ok", "#", "showInterfaces"},
    {"R1", "#", "show interfaces e", "incomplete command", "#", ""},
    {"R1", "#", "show frame-relay pvc 102", "ok", "#", "showFrameRelayPvc"},
    {"R1", "#", "show history", "ok", "#", "showHistory"},
    {"R1", "#", "copy running-config startup-config", "ok", "#", "saveConfig"},
    {"R1", "#", "copy run tftp:", "ok", "Enter host address:", ""},
    {"R1", "#", "copy tftp: startup-config", "ok", "Enter address of remote host[]:", ""},
    {"R1", "#", "write memory", "ok", "#", "saveConfig"},
    {"R1", "#", "write erase", "ok", "#", "writeErase"},
    {"R1", "#", "wr t", "ok", "#", "writeTerminal"},
    {"R1", "#", "erase startup-config", "ok", "#", "eraseConfig"},
    {"R1", "#", "ping 10.0.0.1", "ok", "#", ""},
    {"R1", "#", "ping R2", "ok", "#", ""},
    {"R1", "#", "traceroute 10.0.0.1", "ok", "#", ""},
    {"R1", "#", "telnet 10.0.0.1", "ok", "#", ""},
    {"R1", "#", "clear arp-cache", "ok", "#", "clearArpCache"},
    {"R1", "#", "debug ip rip", "ok", "#", "debugIpRip"},
    {"R1", "#", "conf t", "ok", "(config)#", ""},
    {"R1", "#", "configure", "incomplete command", "#", ""},
    {"R1", "#", "reload", "ok", "#", ""},
    {"R1", "#", "disable", "ok", ">", ""},
    {"R1", "#", "c", "ambigious command", "#", ""},
    {"R1", "#", "clock set 10:20:30 4 3 2012", "ok", "#",
     "clockSet[clock_time,clock_day,clock_month,clock_year]"},
    // router configuration
    {"R1", "(config)#", "hostname R9", "ok", "(config)#", "hostname[hostname]"},
    {"R1", "(config)#", "enable secret tvsecret", "ok", "(config)#", "setVariables[secret_password]"},
    {"R1", "(config)#", "banner motd #Authorised access only#", "ok", "(config)#", "setVariables[banner_motd]"},
    {"R1", "(config)#", "interface serial 0", "ok", "(config-if)#", ""},
    {"R1", "(config)#", "int s 1", "ok", "(config-if)#", ""},
    {"R1", "(config)#", "interface serial 5", "Command Not Found", "(config)#", ""},
    {"R1", "(config)#", "interface ethernet 0", "ok", "(config-if)#", ""},
    {"R1", "(config)#", "interface loopback 0", "ok", "(config-if)#", "loopbackInterface[loopback_int]"},
    {"R1", "(config)#", "interface serial 0.1 point-to-point", "ok", "(config-subif)#", ""},
    {"R1", "(config)#", "interface ethernet 0.2", "ok", "(config-subif)#", ""},
    {"R1", "(config)#", "router rip", "ok", "(config-router)#", ""},
    {"R1", "(config)#", "router ospf 1", "ok", "(config-router)#", ""},
    {"R1", "(config)#", "router ospf 2", "Command Not Found", "(config)#", ""},
    {"R1", "(config)#", "router eigrp 0", "ok", "(config-router)#", ""},
    {"R1", "(config)#", "no router rip", "ok", "(config)#", "noRouterRip"},
    {"R1", "(config)#", "access-list 10 permit 10.0.0.0 0.0.0.255", "ok", "(config)#",
     "accessList"},
    {"R1", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 eq 80", "ok", "(config)#",
     "accessList"},
    {"R1", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 eq 80 extra", "Command Not Found", "(config)#", ""},
    {"R1", "(config)#", "ip route 10.0.0.0 255.0.0.0 10.0.0.2", "ok", "(config)#", "ipRoute"},
    // The deepest row of the tree (nine words below the first).
    {"R1", "(config)#", "no ip nat inside source list 1 pool POOL1", "ok", "(config)#", ""},
    {"R1", "(config)#", "no ip route 10.0.0.0 255.0.0.0 10.0.0.2", "ok", "(config)#",
     "noIpRoute[static_route]"},
    {"R1", "(config)#", "line vty 0 4", "ok", "(config-line)#", ""},
    {"R1", "(config)#", "ip access-list extended LIST", "ok", "(config-ext-acl)#",
     "namedAccessList"},
    {"R1", "(config)#", "ip dhcp pool P1", "ok", "(config-dhcp)#", ""},
    {"R1", "(config)#", "route-map MAPA permit 10", "ok", "(config-route-map)#", "routeMap"},
    {"R1", "(config)#", "ip nat inside source list 1 pool POOL overload", "ok", "(config)#",
     "natPool"},
    {"R1", "(config)#", "do show run", "ok", "(config)#", "showRunningConfig"},
    {"R1", "(config)#", "do wr", "incomplete command", "(config)#", ""},
    {"R1", "(config)#", "do conf t", "ok", "(config)#", ""},
    // router interface
    {"R1", "(config-if)#", "ip address 10.0.0.1 255.0.0.0", "ok", "(config-if)#",
     "interfaceAddress[ip_address,mask_address]"},
    {"R1", "(config-if)#", "no shutdown", "ok", "(config-if)#", "interfaceNoShutdown[shutdown,line,prot]"},
    {"R1", "(config-if)#", "encapsulation ppp", "ok", "(config-if)#", "encapsulation[encap_short]"},
    {"R1", "(config-if)#", "clock rate 64000", "ok", "(config-if)#", "interfaceColumns[clock_rate]"},
    {"R1", "(config-if)#", "ip access-group 10 in", "ok", "(config-if)#",
     "accessGroup"},
    {"R1", "(config-if)#", "ip access-group LIST out", "ok", "(config-if)#", "accessGroup"},
    {"R1", "(config-if)#", "ip address dhcp", "ok", "(config-if)#", "ipAddressDhcp"},
    {"R1", "(config-if)#", "no ip address dhcp", "ok", "(config-if)#", "noIpAddressDhcp"},
    {"R1", "(config-if)#", "do show ip route", "ok", "(config-if)#", "showIpRoute"},
    // router protocols
    {"R1", "(config-router)#", "version 2", "ok", "(config-router)#", ""},
    {"R1", "(config-router)#", "area 0 stub", "ok", "(config-router)#", "ospfStub", RouterProtocol::Ospf},
    {"R1", "(config-router)#", "area 1 stub no-summary", "ok", "(config-router)#", "ospfTotallyStub", RouterProtocol::Ospf},
    {"R1", "(config-router)#", "neighbor 10.0.0.2 remote-as 200", "ok", "(config-router)#",
     "bgpNeighborRemoteAs", RouterProtocol::Bgp},
    {"R1", "(config-route-map)#", "set metric 10", "ok", "(config-route-map)#", "routeMapClause"},
    {"R1", "(config-ext-acl)#", "permit ip any any", "ok", "(config-ext-acl)#", "namedAccessListEntry"},
    {"R1", "(config-dhcp)#", "network 10.0.0.0 255.0.0.0", "ok", "(config-dhcp)#", "dhcpNetwork"},
    {"R1", "(config-line)#", "password tvpass", "ok", "(config-line)#", "setVariables[pass]"},
    {"R1", "(config-line)#", "login", "ok", "(config-line)#", "enableFeature[login]"},
    // switch
    {"SW1", ">", "en", "ok", "#", ""},
    {"SW1", "#", "show vlan", "ok", "#", "showVlan"},
    {"SW1", "#", "show vlan-membership", "ok", "#", "showVlanMembership"},
    {"SW1", "#", "show interfaces FastEthernet 0/1 switchport", "ok", "#",
     "showSwitchport"},
    {"SW1", "#", "vlan database", "ok", "(vlan)#", ""},
    {"SW1", "#", "do vlan database", "Command Not Found", "#", ""},
    {"SW1", "(config)#", "interface fastethernet 0/1", "ok", "(config-if)#", ""},
    {"SW1", "(config)#", "interface fastethernet 0/13", "Command Not Found", "(config)#", ""},
    {"SW1", "(config)#", "interface range fastethernet 0/1 - 5", "ok", "(config-if-range)#",
     "interfaceRange[]"},
    {"SW1", "(config)#", "spanning-tree vlan 1 priority 4096", "ok", "(config)#",
     "spanningTree"},
    {"SW1", "(config)#", "do vlan database", "ok", "(config)#", ""},
    {"SW1", "(config-if)#", "switchport mode trunk", "ok", "(config-if)#",
     "switchportMode[trunk_opmode,trunk_admode]"},
    {"SW1", "(config-if)#", "switchport port-security mac-address sticky 02a0.c914.1234", "ok", "(config-if)#",
     "stickyMac"},
    {"SW1", "(config-if)#", "ip address 10.0.0.5 255.0.0.0", "ok", "(config-if)#",
     "hostAddress[FastEthernet1_ip_address,FastEthernet1_dec_mask]"},
    {"SW1", "(config-if-range)#", "switchport access vlan 10", "ok", "(config-if-range)#",
     "accessVlan[vlan]"},
    {"SW1", "(vlan)#", "vtp server", "ok", "(vlan)#", "vtpMode"},
    // work station
    {"WS1", ":", "ip address 10.0.0.9 255.0.0.0", "ok", ":", "hostAddress[ip_address,dec_mask]"},
    {"WS1", ":", "ping 10.0.0.1", "ok", ":", ""},
    {"WS1", ":", "show clock", "ok", ":", "showClock"},
    {"WS1", ":", "enable", "Command Not Found", ":", ""},
};

const char* const kConfigurationHandlers[] = {"vtpMode", "macAddressTableStatic", "stickyMac", "spanningTree",
                                              "ipRoute", "redistribute", "defaultMetric",
                                              "natInterface", "noNatInterface", "natMapping", "noNatMapping",
                                              "natPool", "noNatPool"};

// The BGP and route-map commands of the configuration folder, as stand-ins.
const std::string kBgpAndRouteMapHandlers[] = {"bgpNeighborRemoteAs", "bgpNeighborShutdown", "clearIpBgp",
                                               "bgpDefaultLocalPreference", "routeMap", "routeMapClause"};

class RealTree : public InterpreterFixture {
protected:
    // The base fixture is set up first because everything after it works on its engine and tree.
    // GoogleTest calls this once for each test and not for each row, so what a row changes in the
    // lab is still there for the next one.
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useShippedTree();
        // The show folder provides the show and save handlers; the lines
        // name the one they reach.
        installShow(engine());
        // The VLAN commands of the configuration folder; its other switching
        // commands are stand-ins below.
        switching::installSwitching(engine());
        // The access-list handlers of the configuration folder, as stand-ins.
        for (const char* name : {"accessList", "noAccessList", "accessGroup", "noAccessGroup", "namedAccessListEntry"})
            provideCommandHandler(engine(), name, {[](SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }, {}});
        for (const auto& name : kBgpAndRouteMapHandlers)
            provideCommandHandler(engine(), name, {[](SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }, {}});
        provideCommandHandler(engine(), "namedAccessList", {[](SessionState&, Lab&, const MatchedLine&, Outcome out) {
                                  out.nextMode = Mode::ExtendedAcl;
                                  return out;
                              }, {}});
        // The switching and routing commands of the configuration folder, as stand-ins.
        for (const char* name : kConfigurationHandlers)
            provideCommandHandler(engine(), name, {[](SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }, {}});
        // And its DHCP and IPv6 commands.
        installIpv6Config(engine());
        installDhcp(engine());
        // Told the name of a handler, it appends the name to calls if a test is meant to see it.
        // It captures the fixture by pointer and so must not be used after the fixture is gone.
        engine().handlerObserver = [this](const std::string& name) {
            // Built once and shared by later calls. A handler whose name neither stands here, nor
            // begins with "show", nor is in the BGP and route-map list is dropped, so a new row
            // that names such a handler needs its name added. The pending handler is included so
            // that a line which reaches it shows up in calls instead of passing for one that
            // reached nothing.
            static const std::set<std::string> shown = {std::string(kPendingHandler), "saveConfig",
                                                        "writeErase", "writeTerminal", "eraseConfig", "debugIpRip", "ipRoute", "vtpMode",
                                                        "macAddressTableStatic", "stickyMac", "spanningTree",
                                                        "ipAddressDhcp", "noIpAddressDhcp", "dhcpNetwork",
                                                        "accessList", "noAccessList", "accessGroup", "noAccessGroup",
                                                        "namedAccessList", "namedAccessListEntry", "natPool",
                                                        "clearArpCache", "noRouterRip", "ospfStub", "ospfTotallyStub",
                                                        "network", "noNetwork"};
            // Three ways to be recorded: showClock passes by its prefix, saveConfig by the set,
            // and routeMap by the BGP and route-map list. A name such as redistribute meets none
            // of them and leaves calls as it was.
            if (shown.count(name) || name.starts_with("show") || std::ranges::count(kBgpAndRouteMapHandlers, name))
                calls.push_back(name);
        };
    }
    // Puts the session in the state a row starts from. It reads only the device and the process of
    // the row; the prompt is handed to run() separately, and the expected values are left to the
    // caller.
    void at(const Line& l)
    {
        // Copied into a string so that the comparisons below look at the characters and not at the
        // addresses of two literals.
        std::string name = l.device;
        device(name == "R1" ? DeviceKind::Router : name == "SW1" ? DeviceKind::Switch : DeviceKind::WorkStation, name);
        // Interface lines such as "no shutdown" need an interface to act on. Setting it for each
        // row keeps them from working on whatever an earlier "interface ethernet 0" selected.
        session().interfaceName = "serial0";
        // Without a process the row counts as RIP, which is why "version 2" needs none while "area
        // 0 stub" must name OSPF. Only the protocol is set; the number and the other parts of
        // routerProcess are not touched here.
        session().routerProtocol = l.process.value_or(RouterProtocol::Rip);
    }
};

TEST_F(RealTree, Transcript)
{
    // Each row is checked for its answer, the mode after it and the handlers recorded. The failure
    // text repeats device, prompt and line, since the line number of the check is the same for
    // each row.
    for (const auto& l : kTranscript) {
        at(l);
        run(l.line, l.prompt);
        EXPECT_EQ(answer(), l.answer) << l.device << l.prompt << " " << l.line;
        EXPECT_EQ(promptOf(session().mode), l.promptAfter) << l.device << l.prompt << " " << l.line;
        // The text must hold the calls of this row alone, so a line that reaches its handler
        // twice, or a second one that is recorded, fails just as one that reaches none.
        EXPECT_EQ(callList(), l.calls) << l.device << l.prompt << " " << l.line;
    }
}

// Behind "do" at a configuration prompt the lines that would enter another
// mode of the privileged prompt are refused, abbreviated or not, on routers
// and switches; the console stays where it was. Others are not.
TEST_F(RealTree, DoRefusesTheLinesThatEnterAnotherModeHoweverAbbreviated)
{
    // The refusal is compared as a whole text, so a change of its wording has to be made here too.
    const std::string refused = "This particular command is disabled at this level";
    // A message of nullopt expects that none was set, which is not the same as an empty one.
    struct Case { const char* device; const char* prompt; const char* line; std::optional<std::string> message; };
    // Pairs of full and shortened forms, so that a refusal which looked only for the full words
    // would fail at "do vl d" or "do conf t". "do CONF T" does the same for upper case, and "do
    // show version" makes sure that "do" itself is not refused.
    const Case cases[] = {
        {"R1", "(config)#", "do configure terminal", refused},
        {"R1", "(config-if)#", "do conf t", refused},
        {"R1", "(config)#", "do vlan database", refused},
        {"R1", "(config-router)#", "do vl d", refused},
        {"SW1", "(config)#", "do vlan database", refused},
        {"SW1", "(config-if)#", "do vlan d", refused},
        {"SW1", "(config)#", "do CONF T", refused},
        {"R1", "(config)#", "do show version", std::nullopt},
    };
    for (const auto& c : cases) {
        // Only routers and switches occur here, so whatever is not R1 is taken as a switch.
        // Interface and process are not set, unlike in at().
        device(std::string(c.device) == "R1" ? DeviceKind::Router : DeviceKind::Switch, c.device);
        run(c.line, c.prompt);
        // The refusal arrives as a message on an accepted line, so the answer is "ok" for the
        // refused rows too and cannot tell them from the others.
        EXPECT_EQ(answer(), "ok") << c.device << c.prompt << " " << c.line;
        // The check that decides the rows typed at "(config)#": "do configure terminal" would show
        // that prompt whether it was refused or carried out, so only the message tells the two
        // apart.
        EXPECT_EQ(outcome.message, c.message) << c.device << c.prompt << " " << c.line;
        // Tells most from other prompts: had "do conf t" at "(config-if)#" been carried out, the
        // prompt would have become "(config)#".
        EXPECT_EQ(promptOf(session().mode), c.prompt) << c.device << c.prompt << " " << c.line;
    }
}

// Checks what entering a mode leaves in the session for the lines typed after it, which the prompt
// alone does not show: "(config-if)#" looks the same for each interface.
TEST_F(RealTree, ContextOfInterfaceModes)
{
    device(DeviceKind::Switch, "SW1");
    run("interface fastethernet 0/3", "(config)#");
    // Type and number are joined without the blank that was typed, while switchPort keeps the
    // number part alone, "0/3".
    EXPECT_EQ(session().interfaceContext, "fastethernet0/3");
    EXPECT_EQ(session().switchPort, "0/3");
    device(DeviceKind::Router, "R1");
    run("line console 0", "(config)#");
    // For a line mode the context is "line" and the kind of line; the number 0 that was typed is
    // not part of it.
    EXPECT_EQ(session().interfaceContext, "lineconsole");
    run("interface serial 1", "(config)#");
    EXPECT_EQ(session().interfaceName, "serial1");
    run("router bgp 100", "(config)#");
    // The number is held apart from the protocol: "router bgp 100" must leave 100 in the process
    // and Bgp as the protocol, by which later router lines are accepted or refused.
    EXPECT_EQ(session().routerProcess.number, 100);
    EXPECT_EQ(session().routerProtocol, RouterProtocol::Bgp);
}

// An interface type with its number attached, as listings print it, is read
// as the two words: same answer, mode and interface as the form with a blank.
TEST_F(RealTree, InterfaceNumberAttachedIsTheFormWithABlank)
{
    // The same line in both spellings. No answer is written down because the two are only compared
    // with each other, so lines that are refused, or "interface 0" with no type at all, can be
    // rows too.
    struct Case { const char* device; const char* attached; const char* apart; };
    const Case cases[] = {
        {"R1", "interface ethernet0", "interface ethernet 0"},
        {"R1", "interface Ethernet0", "interface Ethernet 0"},
        {"R1", "int serial1", "int serial 1"},
        {"R1", "interface serial0.1 point-to-point", "interface serial 0.1 point-to-point"},
        {"R1", "interface serial9", "interface serial 9"},
        {"R1", "interface 0", "interface 0"},
        {"SW1", "interface fastethernet0/3", "interface fastethernet 0/3"},
        {"SW1", "interface FastEthernet0/12", "interface FastEthernet 0/12"},
        {"SW1", "interface range fastethernet0/1 - 2", "interface range fastethernet 0/1 - 2"},
        {"SW1", "interface range fastethernet0/1 - 13", "interface range fastethernet 0/1 - 13"},
        {"R1", "do show interfaces serial0", "do show interfaces serial 0"},
        {"R1", "do show interfaces ethernet0", "do show interfaces ethernet 0"},
    };
    for (const auto& c : cases) {
        // What a run leaves behind, copied out because the next run overwrites the session.
        struct Seen { std::string answer, prompt, interfaceName, context; };
        auto runAt = [&](const char* line) {
            // The expected values stay blank, as at() does not read them.
            at({c.device, "(config)#", line, "", "", ""});
            // at() has just put serial0 here. Cleared, the field shows what the line itself
            // selected; otherwise a form that selected nothing could pass for one that selected
            // serial0.
            session().interfaceName.clear();
            session().interfaceContext.clear();
            run(line, "(config)#");
            return Seen{answer(), promptOf(session().mode), session().interfaceName, session().interfaceContext};
        };
        // The form with the blank runs first and serves as the measure for the attached one.
        const Seen apart = runAt(c.apart);
        const Seen attached = runAt(c.attached);
        EXPECT_EQ(attached.answer, apart.answer) << c.attached;
        EXPECT_EQ(attached.prompt, apart.prompt) << c.attached;
        EXPECT_EQ(attached.interfaceName, apart.interfaceName) << c.attached;
        EXPECT_EQ(attached.context, apart.context) << c.attached;
    }
    // The loop would also pass if both spellings were refused alike, so one attached form is
    // checked against a fixed answer and prompt.
    at({"R1", "(config)#", "", "", "", ""});
    run("interface ethernet0", "(config)#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(promptOf(session().mode), "(config-if)#");
}

TEST_F(RealTree, RoutingNetworkWordCounts)
{
    device(DeviceKind::Router, "R1");
    // The process is given by a letter, which protocolOfLetter() turns into the protocol before
    // the line is run.
    struct Case { const char* proto; const char* line; const char* answer; const char* calls; };
    // How many words may follow "network" depends on the process. RIP takes the address alone,
    // OSPF the address, wildcard and area. Where an OSPF line stops matters as well: after the
    // address it is "Command Not Found", after the wildcard "incomplete command".
    const Case cases[] = {
        {"r", "network 10.0.0.0", "ok", "network"},
        {"r", "network 10.0.0.0 0.0.0.255 area 0", "Command Not Found", ""},
        {"o", "network 10.0.0.0 0.0.0.255 area 7", "ok", "network"},
        {"o", "network 10.0.0.0", "Command Not Found", ""},
        {"r", "no network 10.0.0.0", "ok", "noNetwork"},
        {"o", "no network 10.0.0.0", "Command Not Found", ""},
        // refused by their words although the tree finds them incomplete
        {"r", "network 10.1.1.0 255.255.255.0", "Command Not Found", ""},
        {"b", "network 10.1.1.0 0.0.0.255", "Command Not Found", ""},
        {"r", "no network 10.1.1.0 0.0.0.255", "Command Not Found", ""},
        {"o", "network 10.1.1.0 0.0.0.255", "incomplete command", ""},
    };
    for (const auto& c : cases) {
        session().routerProtocol = protocolOfLetter(c.proto);
        run(c.line, "(config-router)#");
        EXPECT_EQ(answer(), c.answer) << c.proto << " " << c.line;
        // A refused line must also leave the handler uncalled, which the answer alone would not
        // show.
        EXPECT_EQ(callList(), c.calls) << c.proto << " " << c.line;
    }
}

// A router mode takes the lines of the process it configures; a line of
// another process is unknown there, in the walk over memory and over the
// tables alike.
TEST_F(RealTree, EachRouterModeTakesTheLinesOfItsOwnProcess)
{
    device(DeviceKind::Router, "R1");
    using enum RouterProtocol;
    struct Case { RouterProtocol process; const char* line; const char* answer; };
    // Most lines are tried for a process that owns them and for some that do not. Where processes
    // share the first word, the rest decides: "default-metric 3" is complete for RIP but
    // incomplete for EIGRP, which wants five values, and those five are refused for RIP.
    const Case cases[] = {
        {Rip, "neighbor 10.0.0.2 remote-as 200", "Command Not Found"},
        {Ospf, "neighbor 10.0.0.2 remote-as 200", "Command Not Found"},
        {Eigrp, "neighbor 10.0.0.2 remote-as 200", "Command Not Found"},
        {Ipv6, "neighbor 10.0.0.2 remote-as 200", "Command Not Found"},
        {Bgp, "neighbor 10.0.0.2 remote-as 200", "ok"},
        {Ospf, "bgp default local-preference 150", "Command Not Found"},
        {Rip, "no bgp default local-preference", "Command Not Found"},
        {Bgp, "bgp default local-preference 150", "ok"},
        {Rip, "router-id 1.1.1.1", "Command Not Found"},
        {Eigrp, "router-id 1.1.1.1", "Command Not Found"},
        {Ospf, "router-id 1.1.1.1", "ok"},
        {Ipv6, "router-id 1.1.1.1", "ok"},
        {Rip, "area 0 stub", "Command Not Found"},
        {Eigrp, "area 0 stub", "Command Not Found"},
        {Bgp, "area 0 stub", "Command Not Found"},
        {Ospf, "area 0 stub", "ok"},
        {Ospf, "version 2", "Command Not Found"},
        {Eigrp, "version 2", "Command Not Found"},
        {Bgp, "version 2", "Command Not Found"},
        {Rip, "version 2", "ok"},
        {Rip, "network 10.0.0.0 0.0.0.255 area 0", "Command Not Found"},
        {Rip, "network 10.0.0.0 0.0.0.255", "Command Not Found"},
        {Eigrp, "network 10.1.1.0 0.0.0.255", "ok"},
        {Eigrp, "network 10.1.1.0 0.0.0.255 area 0", "Command Not Found"},
        {Bgp, "network 10.1.1.0 mask 255.255.255.0", "ok"},
        {Ospf, "network 10.1.1.0 mask 255.255.255.0", "Command Not Found"},
        {Rip, "default-metric 3", "ok"},
        {Rip, "default-metric 1544 2000 255 1 1500", "Command Not Found"},
        {Eigrp, "default-metric 1544 2000 255 1 1500", "ok"},
        {Eigrp, "default-metric 3", "incomplete command"},
        {Ospf, "maximum-paths 2", "ok"},
        {Eigrp, "timers 10 60 60 80", "Command Not Found"},
        {Rip, "timers 10 60 60 80", "ok"},
        {Rip, "no shutdown", "Command Not Found"},
        {Ipv6, "no shutdown", "ok"},
        {Ipv6, "version 2", "Command Not Found"},
    };
    // Reads the tree from the tables of the test's database, so the second pass below does not use
    // the tree in memory.
    SqlTree tables(*db);
    for (const auto& c : cases) {
        // The casts give both pointers one type, which the braced list needs for the loop variable
        // to be deduced.
        for (TreeSource* tree : {static_cast<TreeSource*>(&commandTreeOf(lab())), static_cast<TreeSource*>(&tables)}) {
            // Set inside the inner loop so that the second tree starts from the same process even
            // if the first run changed the session.
            session().routerProtocol = c.process;
            // The IPv6 mode's lines belong to the process it was entered for.
            session().routerProcess = c.process == Ipv6 ? RouterProcess{10, RouterProtocol::Eigrp, ""} : RouterProcess{};
            runOver(*tree, c.line, "(config-router)#");
            EXPECT_EQ(answer(), c.answer) << static_cast<int>(c.process) << " " << c.line;
        }
    }
}

TEST_F(RealTree, VlansNeedAServerOrTransparentSwitch)
{
    device(DeviceKind::Switch, "SW1");
    // The mode is stored for SW1 by name, the device the lines are then typed on.
    storeVariableNamed(lab(), "vtp_mode", "SW1", "client");
    run("vlan 10 name Sales", "(vlan)#");
    // As with the refused "do" lines, the answer stays "ok" and only the message says that no VLAN
    // was made.
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(outcome.message, "switch should be either in server or transparent mode to configure vlan");
    storeVariableNamed(lab(), "vtp_mode", "SW1", "transparent");
    run("vlan 10 name Sales", "(vlan)#");
    // Compared exactly, including the double blanks around the number, the carriage return with
    // line feed and the indent of the second line.
    EXPECT_EQ(outcome.message, "VLAN  10  added\r\n    Name: Sales");
}

TEST_F(RealTree, VlanDatabaseCountsVtpRevisionsOfServers)
{
    // Changes the mode in the lab between the steps without typing a command, so that "vlan
    // database" is the only line that can move the counter.
    auto mode = [this](const char* m) { storeVariableNamed(lab(), "vtp_mode", "SW1", m); };
    mode("server");
    device(DeviceKind::Switch, "SW1");
    run("vlan database", "#");
    run("vlan database", "#");
    // Two entries as a server give 2, one for each, counted from zero.
    EXPECT_EQ(lab().vtpRevision, 2);
    mode("client");
    run("vlan database", "#");
    // The entry as a client must leave the 2 as it is.
    EXPECT_EQ(lab().vtpRevision, 2);
    device(DeviceKind::Router, "R1");
    mode("server");
    // 32767 is the largest value of a signed 16-bit number. One more entry would make it 32768, so
    // the counter is expected to stay where it is and neither grow nor wrap round.
    lab().vtpRevision = 32767;
    device(DeviceKind::Switch, "SW1");
    run("vlan database", "#");
    EXPECT_EQ(lab().vtpRevision, 32767);   // no overflow past the 16-bit counter
}

TEST_F(RealTree, Ipv6PingReply)
{
    // The path engine answers: the loopback from any router, an address no
    // interface of the default lab has is unreachable.
    device(DeviceKind::Router, "R1");
    // The reply is compared as a whole, with the leading line break and the fixed time in it.
    run("ping ipv6 ::1", "#");
    EXPECT_EQ(outcome.message, "\r\n64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms");
    // The prefix length is accepted but left out of the reply, and the short address is written in
    // full: the "::" of 2001:db8::9 becomes five groups of zeros and each group is filled up to
    // four digits.
    run("ping ipv6 2001:db8::9/64", "#");
    EXPECT_EQ(outcome.message,
              "Trying 2001:0db8:0000:0000:0000:0000:0000:0009\r\n% Destination unreachable; gateway or host down");
}

// Names are letters and digits, so a quote or a LIKE character refuses them;
// texts keep every character as typed. The tree tables agree.
TEST_F(RealTree, NamesAndTextsKeepTheirCharacters)
{
    // The value is the first one the line hands on; it is empty where the line is refused.
    struct Case { const char* device; const char* prompt; const char* line; const char* answer; const char* value; };
    // The same characters are tried as names and as texts: "a'b" is refused as a secret or list
    // name but kept as a line password. The marks around the banner are not part of its value, so
    // "#it's [R1] 100%#" yields "it's [R1] 100%".
    const Case cases[] = {
        {"R1", "(config)#", "hostname R9", "ok", "R9"},
        {"R1", "(config)#", "hostname R'9", "Command Not Found", ""},
        {"R1", "(config)#", "hostname R[9", "Command Not Found", ""},
        {"R1", "(config)#", "hostname R%", "Command Not Found", ""},
        {"R1", "(config)#", "hostname R_9", "Command Not Found", ""},
        {"R1", "(config)#", "enable secret a'b", "Command Not Found", ""},
        {"R1", "(config)#", "ip access-list extended a'b", "Command Not Found", ""},
        {"R1", "(config)#", "ip access-list extended a%", "Command Not Found", ""},
        {"R1", "(config)#", "ip access-list extended a_b", "Command Not Found", ""},
        {"R1", "(config-if)#", "description it's[1]", "ok", "it's[1]"},
        {"R1", "(config-if)#", "description 100%_\\", "ok", "100%_\\"},
        {"R1", "(config-line)#", "password a'b[c", "ok", "a'b[c"},
        {"R1", "(config-line)#", "password %_", "ok", "%_"},
        {"R1", "(config)#", "banner motd #it's [R1] 100%#", "ok", "it's [R1] 100%"},
        {"SW1", "(config-line)#", "password a'b", "ok", "a'b"},
    };
    SqlTree tables(*db);
    for (const auto& c : cases) {
        // Built only so that at() can be used; the prompt after and the calls are filled in but
        // not checked here.
        const Line where{c.device, c.prompt, c.line, c.answer, c.prompt, ""};
        for (TreeSource* tree : {static_cast<TreeSource*>(&commandTreeOf(lab())), static_cast<TreeSource*>(&tables)}) {
            at(where);
            // Emptied before each run, or a refused line could show the value of the line before
            // it, where the test expects an empty one.
            lineValues = LineValues{};
            runOver(*tree, c.line, c.prompt);
            EXPECT_EQ(answer(), c.answer) << c.device << c.prompt << " " << c.line;
            EXPECT_EQ(handedValue(lineValues, 0), c.value) << c.device << c.prompt << " " << c.line;
        }
    }
}

// Compares the two walks with each other and not with the written answers, which Transcript checks
// for the walk in memory.
TEST_F(RealTree, DatabaseWalkAgreesWithMemoryWalk)
{
    SqlTree sql(*db);
    for (const auto& l : kTranscript) {
        at(l);
        run(l.line, l.prompt);
        // Taken as copies, because the second run writes to the same session, values, outcome and
        // calls. With references each check below would compare a thing with itself.
        const SessionState memory = session();
        const LineValues memoryValues = lineValues;
        auto memoryOutcome = outcome;
        auto memoryCalls = calls;
        // The first run may have changed mode, interface or process, so the row is set up again
        // before the walk over the tables.
        at(l);
        runOver(sql, l.line, l.prompt);
        // Refers to the fixture's outcome as the second run left it; the first is in
        // memoryOutcome.
        const Outcome& o = outcome;
        const SessionState& s = session();
        const std::string where = std::string(l.device) + l.prompt + " " + l.line;
        // The flags are compared one by one, so a failure names the one in which the walks differ.
        EXPECT_EQ(o.found, memoryOutcome.found) << where;
        EXPECT_EQ(o.ambiguous, memoryOutcome.ambiguous) << where;
        EXPECT_EQ(o.incomplete, memoryOutcome.incomplete) << where;
        EXPECT_EQ(o.enabled, memoryOutcome.enabled) << where;
        EXPECT_EQ(promptOf(s.mode), promptOf(memory.mode)) << where;
        EXPECT_EQ(o.message, memoryOutcome.message) << where;
        // The words must agree too: both walks could accept a line and still read it as different
        // commands.
        EXPECT_EQ(lineValues.commandWords, memoryValues.commandWords) << where;
        EXPECT_EQ(calls, memoryCalls) << where;
    }
}

} // namespace
} // namespace kestrun::test
