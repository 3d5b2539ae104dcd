// What a device holds is what it acts on and what it shows: a device resumes
// only the sessions it holds and its users name where the session came
// from; the escape works at a paused output as at a prompt; the NAT
// translations list what the configuration maps, a traceroute from outside
// sees the outside addresses only and a router reaches its own static inside
// globals; every spanning tree forwards on a port with no other bridge on its
// link; CDP lists a neighbour while the link is up at both ends; the grade
// counts a fact however it was typed. One row per case, typed through
// simconsole on a fresh copy of the application folder; each row names the
// console lines that must appear, in this order (each a whole line of the
// transcript), texts that must appear nowhere and texts that must appear.
#include "SimconsoleRun.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

// A transcript row, and texts that must appear somewhere in the output (the
// grade's lines, which end without a carriage return, and lines whose
// platform column names the lab's model).
struct Row {
    std::string name;
    std::string args;
    std::string keys;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
    std::vector<std::string> present = {};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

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
        // lab-stp: SW2 reaches SW1 over Fa0/11 and Fa0/12, SW3 over Fa0/10.
        // Out of the tree, SW1 answers on neither link: both forward, on
        // the root and on a switch whose root port leads elsewhere.
        {"EveryLinkTowardASwitchOutOfTheTreeForwards", "--lab lab-stp.exp",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\nno spanning-tree vlan 1\nend\n{DIAGRAM SW2}\nenable\n"
         "show spanning-tree vlan 1\n",
         {"SW2#show spanning-tree vlan 1", "Address 020a.b8c1.2200", "FastEthernet0/10  Desg    FWD   19    128       P2p",
          "FastEthernet0/11  Desg    FWD   19    128       P2p", "FastEthernet0/12  Desg    FWD   19    128       P2p"},
         {"BLK", "NDP"}},
        {"EveryLinkTowardASwitchOutOfTheTreeForwardsBelowTheRoot", "--lab lab-stp.exp",
         "{DIAGRAM SW3}\nenable\nconfigure terminal\nspanning-tree vlan 1 priority 4096\nend\n{DIAGRAM SW1}\nenable\n"
         "configure terminal\nno spanning-tree vlan 1\nend\n{DIAGRAM SW2}\nenable\nshow spanning-tree vlan 1\n",
         {"SW2#show spanning-tree vlan 1", "FastEthernet0/10  RP      FWD   19    128       P2p",
          "FastEthernet0/11  Desg    FWD   19    128       P2p", "FastEthernet0/12  Desg    FWD   19    128       P2p"},
         {"BLK", "NDP"}},
        // Out of VLAN 1's tree, SW1 stays the root of VLAN 10's.
        {"LeavingVlan1KeepsTheSwitchInItsOtherVlans", "--lab lab-vlan.con",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\nno spanning-tree vlan 1\nend\nshow spanning-tree vlan 1\n"
         "show spanning-tree vlan 10\n",
         {"SW1#show spanning-tree vlan 1", "Spanning tree instance(s) for vlan 1 does not exist.",
          "SW1#show spanning-tree vlan 10", "VLAN0010", "FastEthernet0/1  Desg    FWD   19    128       P2p",
          "FastEthernet0/12  Desg    FWD   19    128       P2p"},
         {"BLK"}},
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
         {"R1#show cdp neighbors", kCdpHeader},
         {},
         {"\r\nSW1            FastEthernet0/1       180        R             "}},
        {"ASwitchListsTheNeighboursOfItsUpLinks", "--lab lab-vlan.con", "{DIAGRAM SW1}\nenable\nshow cdp neighbors\n",
         {"SW1#show cdp neighbors", "Device ID        Local Intrfce     Holdtme    Capability  Platform  Port ID"},
         {},
         {"\r\nR1               FastEthernet0/1   180        R           ",
          "\r\nSW2              FastEthernet0/12  180        S           "}},
    };
    return table;
}

// The grade of a simulation counts a fact however it was typed.
const std::vector<Row>& gradeRows()
{
    static const std::vector<Row> table = {
        // Q325: enable, show running-config, copy running-config startup-config.
        {"WriteTerminalIsTheRunningConfiguration", "--question 325", "enable\nwrite terminal\n{LEFT}\nwrite memory\n",
         {"R1#write terminal"},
         {"missing"},
         {"found   2 R1#show running-config", "verdict: correct (3 of 3)"}},
        {"DoWriteTerminalIsTheRunningConfiguration", "--question 325",
         "enable\nconfigure terminal\ndo write terminal\n{LEFT}\nend\ncopy running-config startup-config\n\n",
         {"R1(config)#do write terminal"},
         {"missing"},
         {"found   2 R1#show running-config", "verdict: correct (3 of 3)"}},
        // Q322: R2 named Branch with the enable secret Tarv3x, typed as its
        // listing shows it (the salt is the device's own).
        {"ASecretInItsListedFormIsThatSecret", "--question 322",
         "{DIAGRAM R2}\nenable\nconfigure terminal\nhostname Branch\n"
         "enable secret 5 $1$AhWz$/uR6NIyuTKZ4VSnAGPpsP0\nend\ndisable\nenable\nTarv3x\n",
         {"Branch#"},
         {"missing"},
         {"found   4 Branch(config)#enable secret Tarv3x", "verdict: correct (4 of 4)"}},
        // The listed form of another secret (Other1) is not it.
        {"AnotherSecretsListedFormIsNot", "--question 322",
         "{DIAGRAM R2}\nenable\nconfigure terminal\nhostname Branch\n"
         "enable secret 5 $1$AhWz$b9FokXsiaNxufdEDDZLQt1\nend\n",
         {},
         {"found   4"},
         {"missing 4 Branch(config)#enable secret Tarv3x", "verdict: incorrect (3 of 4)"}},
    };
    return table;
}

class HeldState : public SimconsoleTest<Row> {
protected:
    // The text simconsole prints for the row's keys, typed after a first Enter.
    std::string typed(const Row& row)
    {
        const fs::path input = app / "input.keys";
        std::ofstream(input, std::ios::binary) << "\n" << row.keys;
        const fs::path out = app / "out.txt";
        EXPECT_EQ(run("--raw " + row.args, input, out), 0) << errors();
        return readText(out);
    }
};

TEST_P(HeldState, IsWhatTheDeviceActsOnAndShows)
{
    const Row& row = GetParam();
    expectTranscript(row.args, row.keys, row.lines, row.absent);
    if (row.present.empty()) return;
    const std::string text = typed(row);
    for (const auto& wanted : row.present) EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
}

// The usage simconsole prints names the options its README.md gives: the
// grade of one question and every answer a message box takes.
TEST(SimconsoleUsage, NamesTheQuestionAndEveryAnswer)
{
    const fs::path errors = fs::temp_directory_path() / ("simconsole-usage-" + std::to_string(::getpid()) + ".txt");
    const std::string cmd = std::string("\"") + SIMCONSOLE_EXE + "\" --answer maybe < /dev/null > /dev/null 2> \""
                            + errors.string() + "\"";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::string usage = readText(errors);
    fs::remove(errors);
    EXPECT_NE(usage.find("[--lab NAME | --question N]"), std::string::npos) << usage;
    EXPECT_NE(usage.find("[--answer yes|no|cancel|ok]"), std::string::npos) << usage;
}

// --help is the one description of the key escapes: it succeeds, and every
// escape it lists is one the key script reads (none answers "unknown escape").
TEST(SimconsoleUsage, HelpListsEscapesTheScriptReads)
{
    const fs::path out = fs::temp_directory_path() / ("simconsole-help-" + std::to_string(::getpid()) + ".txt");
    const std::string cmd = std::string("\"") + SIMCONSOLE_EXE + "\" --help > \"" + out.string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string help = readText(out);
    fs::remove(out);
    for (const char* option : {"--app", "--lab", "--question", "--answer", "--raw", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    std::string script;
    int escapes = 0;
    for (std::size_t at = help.find("\n  {"); at != std::string::npos; at = help.find("\n  {", at + 1)) {
        const std::size_t close = help.find('}', at);
        std::string escape = help.substr(at + 3, close - at - 2);
        if (escape == "{{") continue;
        // The arguments the help names in capitals take real values here.
        if (escape == "{DIAGRAM HOST}") escape = "{DIAGRAM R2}";
        if (escape == "{LAB NAME}") escape = "{LAB lab-ospf.con}";
        script += escape + "\n";
        ++escapes;
    }
    EXPECT_GE(escapes, 10) << help;
    const fs::path keys = fs::temp_directory_path() / ("simconsole-help-keys-" + std::to_string(::getpid()) + ".txt");
    const fs::path errors = fs::temp_directory_path() / ("simconsole-help-err-" + std::to_string(::getpid()) + ".txt");
    { std::ofstream(keys) << script; }
    const std::string run = std::string("\"") + SIMCONSOLE_EXE + "\" < \"" + keys.string() + "\" > /dev/null 2> \"" +
                            errors.string() + "\"";
    EXPECT_EQ(std::system(run.c_str()), 0);
    const std::string reported = readText(errors);
    fs::remove(keys);
    fs::remove(errors);
    EXPECT_EQ(reported.find("unknown escape"), std::string::npos) << reported;
    EXPECT_EQ(reported.find("failed"), std::string::npos) << reported;
}

INSTANTIATE_TEST_SUITE_P(Sessions, HeldState, ::testing::ValuesIn(sessionRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(SpanningTree, HeldState, ::testing::ValuesIn(spanningTreeRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Cdp, HeldState, ::testing::ValuesIn(cdpRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Grade, HeldState, ::testing::ValuesIn(gradeRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Nat, HeldState, ::testing::ValuesIn(natRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
