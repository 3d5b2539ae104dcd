// What a device holds is what it acts on and what it shows: a device resumes
// only the sessions it holds, and its list of users names where the session
// came from; the escape works at a paused output as at a prompt; the NAT
// translations list what the configuration maps, a traceroute from outside
// sees the outside addresses only, and a router reaches its own static
// inside globals. One row per case, typed through simconsole on a fresh copy of the application folder;
// each row names the console lines that must appear, in this order (each a
// whole line of the transcript), and texts that must appear nowhere.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

using Row = TranscriptRow;

// The OSPF lab: R1 - R2 - R3 in a line, R1's enable password "tvpwd", every
// router's vty password "tvlab".
const std::string kOspf = "--lab lab-ospf.con";
const std::string kR1 = "enable\ntvpwd\n";
const std::string kToR2 = "telnet 10.1.1.2\ntvlab\n";
const std::string kToR3 = "telnet 10.2.2.2\ntvlab\n";

const std::vector<Row>& sessionRows()
{
    static const std::vector<Row> table = {
        // R2's session to R3 is not SW1's to resume.
        {"ASessionOfAnotherDeviceIsNotResumed", kOspf,
         "{DIAGRAM R2}\nenable\n" + kToR3 + "{^^}x\n{DIAGRAM SW1}\n\nresume 1\nshow users\n",
         {"R2#", "SW1>resume 1", "SW1>show users"},
         {"R3>show users", "*2 vty 0     SW1"}},
        // R1 holds its session to R2 only; R2 holds the one to R3.
        {"AnOuterSessionDoesNotResumeAnInnerOne", kOspf,
         kR1 + kToR2 + kToR3 + "{^^}x\n{^^}x\nresume 2\nshow users\nresume 1\nshow users\n",
         {"R1#resume 2", "R1#show users", "R1#resume 1", "R2>show users",
          "*2 vty 0     R1        idle       00:00:00    10.1.1.1"},
         {"R3>show users"}},
        {"UsersNameTheOriginAfterAResume", kOspf, kR1 + kToR2 + kToR3 + "{^^}x\nresume 2\nshow users\n",
         {"R2>resume 2", "R3>show users", "*2 vty 0     R2        idle       00:00:00    10.2.2.1"},
         {"*2 vty 0     R1"}},
        // The running configuration pauses behind "--MORE--" (the escape takes the
        // marker away as any key ending the pause does).
        {"TheEscapeAtAPauseReturnsToTheOrigin", kOspf,
         "{DIAGRAM R2}\n" + kToR3 + "enable\nshow running-config\n{^^}x\nshow sessions\n",
         {"R3#show running-config", "R2>show sessions", "1      R3        10.2.2.2       0     0     R3"},
         {"R3#show sessions"}},
    };
    return table;
}

const char* const kNatHeader = "Pro    Inside global     Inside local      Outside local     Outside global";
// lab-nat: R1's console password "console", its enable secret "tvsecret".
const std::string kNat = "--lab lab-nat.con";
const std::string kNatR1 = "console\nenable\ntvsecret\n";

const std::vector<Row>& natRows()
{
    static const std::vector<Row> table = {
        {"ARemovedPoolLineLeavesNoRow", "--lab lab-nat-pool.con",
         "enable\nconfigure terminal\nno ip nat inside source list 1 pool POOL1\nend\nshow ip nat translations\n",
         {"R1#show ip nat translations", kNatHeader, "R1#"},
         {"200.1.1.3         192.168.1.10"}},
        // The pool's list permits a network: no host has been translated.
        {"APoolOfANetworkGivesNoRowWithoutAnInsideAddress", kNat, kNatR1 + "show ip nat translations\n",
         {"R1#show ip nat translations", kNatHeader, "---    200.1.1.5         192.168.1.10      ---               ---",
          "R1#"},
         {"---    200.1.1.3  "}},
        // R2 is outside: it sees R1's outside address and the global one.
        {"ATracerouteFromOutsideShowsTheOutsideAddressesOnly", kNat, "{DIAGRAM R2}\nenable\ntraceroute 200.1.1.5\n",
         {"R2#traceroute 200.1.1.5", "Tracing route to  200.1.1.2 1000 msec 8 msec 4 msec ",
          "Tracing route to  200.1.1.1 1000 msec 8 msec 4 msec ", "Tracing route to  200.1.1.5 1000 msec 8 msec 4 msec",
          "R2#"},
         {"192.168.1.1 ", "192.168.1.10 "}},
        {"ARouterReachesItsOwnStaticInsideGlobal", kNat, kNatR1 + "ping 200.1.1.5\ntraceroute 200.1.1.5\n",
         {"R1#ping 200.1.1.5", " !!!!! ", "R1#traceroute 200.1.1.5", "Tracing route to  200.1.1.5 1000 msec 8 msec 4 msec",
          "R1#"},
         {"Destination unreachable"}},
    };
    return table;
}

const std::vector<Row>& spanningTreeRows()
{
    static const std::vector<Row> table = {
        // lab-vlan: PC1 on SW2's access port Fa0/3 of VLAN 20.
        {"AHostPortOfAnotherVlanIsDesignated", "--lab lab-vlan.con", "{DIAGRAM SW2}\nenable\nshow spanning-tree vlan 20\n",
         {"SW2#show spanning-tree vlan 20", "FastEthernet0/12  RP      FWD   19    128       P2p",
          "FastEthernet0/3  Desg    FWD   19    128       P2p"},
         {"BLK"}},
        // SW1, no longer root of VLAN 10, faces R1 and WS1 alone on those links.
        {"RouterAndStationPortsOfANonRootSwitchForward", "--lab lab-vlan.con",
         "{DIAGRAM SW2}\nenable\nconfigure terminal\nspanning-tree vlan 10 root primary\nend\n{DIAGRAM SW1}\nenable\n"
         "show spanning-tree vlan 10\n",
         {"SW1#show spanning-tree vlan 10", "FastEthernet0/12  RP      FWD   19    128       P2p",
          "FastEthernet0/1  Desg    FWD   19    128       P2p", "FastEthernet0/2  Desg    FWD   19    128       P2p"},
         {"BLK"}},
        {"NoSpanningTreeTakesTheSwitchOutOfTheTree", "--lab lab-stp.exp",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\nspanning-tree vlan 1 hello-time 5\nno spanning-tree vlan 1\nend\n"
         "show spanning-tree\n{DIAGRAM SW2}\nenable\nshow spanning-tree\n",
         {"SW1#show spanning-tree", "No spanning tree instance exists.", "SW2#show spanning-tree",
          "Address 020a.b8c1.2200", "This bridge is the root"},
         {"Address 020a.b8c1.1100"}},
    };
    return table;
}

const char* const kCdpHeader = "Device ID      Local Intrfce         HoldTime   Capability   Platform    Port ID";

const std::vector<Row>& cdpRows()
{
    static const std::vector<Row> table = {
        {"AShutSwitchPortTakesTheSwitchOffTheRoutersList", "--lab lab-vlan.con",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\ninterface FastEthernet0/1\nshutdown\nend\n{DIAGRAM R1}\n"
         "show cdp neighbors\n",
         {"R1>show cdp neighbors", kCdpHeader, "R1>"},
         {"SW1            FastEthernet0/1"}},
        {"ARouterListsTheSwitchOfAnUpLink", "",
         "enable\nconfigure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nend\n"
         "show cdp neighbors\n",
         {"R1#show cdp neighbors", kCdpHeader,
          "SW1            FastEthernet0/1       180        R             2950       FastEthernet0/1", "R1#"},
         {}},
        {"ASwitchListsTheNeighboursOfItsUpLinks", "--lab lab-vlan.con", "{DIAGRAM SW1}\nenable\nshow cdp neighbors\n",
         {"SW1#show cdp neighbors", "Device ID        Local Intrfce     Holdtme    Capability  Platform  Port ID",
          "R1               FastEthernet0/1   180        R           2621      FastEthernet0/0",
          "SW2              FastEthernet0/12  180        S           2950      FastEthernet0/12", "SW1#"},
         {}},
    };
    return table;
}

using HeldState = SimconsoleTest<Row>;

TEST_P(HeldState, IsWhatTheDeviceActsOnAndShows)
{
    const Row& row = GetParam();
    expectTranscript(row.args, row.keys, row.lines, row.absent);
}

INSTANTIATE_TEST_SUITE_P(Sessions, HeldState, ::testing::ValuesIn(sessionRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(SpanningTree, HeldState, ::testing::ValuesIn(spanningTreeRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Cdp, HeldState, ::testing::ValuesIn(cdpRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Nat, HeldState, ::testing::ValuesIn(natRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
