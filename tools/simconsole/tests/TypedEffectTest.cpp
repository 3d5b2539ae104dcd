// Lines a candidate types take effect as typed, and no way into a device
// skips its password: one row per case, typed through simconsole on a fresh
// copy of the application folder. Each row names the console lines that must
// appear, in this order (each a whole line of the transcript), and texts that
// must appear nowhere.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

using Row = TranscriptRow;

// The default lab: R1 Serial0 10.1.1.1 faces R2 Serial0 10.1.1.2 once both are addressed.
const char* const kR1R2Link = "enable\nconfigure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\n"
                              "no shutdown\nend\n{DIAGRAM R2}\nenable\nconfigure terminal\ninterface serial 0\n"
                              "ip address 10.1.1.2 255.255.255.0\nno shutdown\nend\n";

// Joins a shared opening of keys to a row's own keys. The prefix becomes a std::string first
// because two char pointers cannot be added, and neither argument may be null. No separator is put
// in, so the prefix has to end in a newline. kR1R2Link ends with R2 on screen at its privileged
// prompt: a rest that opens with "configure terminal" therefore configures R2, and a row about R1
// has to begin with {DIAGRAM R1}.
std::string with(const char* prefix, const char* rest) { return std::string(prefix) + rest; }

// A row gives, in order, the test name, the simconsole arguments, the typed keys, the lines
// expected in sequence and the texts that must be absent. Expected lines include the prompt and
// the echo, so they also prove which device and mode took the command. In the first row "class"
// and "wrong" both echo as five asterisks; only what follows tells them apart, "R1#disable" after
// the right secret and "wrong Password" after the other.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"ASecretSetNowIsAskedNow", "",
         "enable\nconfigure terminal\nenable secret class\nend\ndisable\nenable\nclass\ndisable\nenable\nwrong\n",
         {"R1#disable", "R1>enable", "password:*****", "R1#disable", "R1>enable", "password:*****", "wrong Password",
          "password:"},
         {}},
        {"NoLoginStopsTheVtyPasswordCheck", "",
         with(kR1R2Link, "configure terminal\nline vty 0 4\npassword remote\nno login\nend\n{DIAGRAM R1}\nenable\n"
                         "telnet 10.1.1.2\n"),
         {"R1#telnet 10.1.1.2", "R2#"},
         {"password:"}},
        {"NoPasswordStopsTheVtyPasswordCheck", "",
         with(kR1R2Link, "configure terminal\nline vty 0 4\npassword remote\nno password\nend\n{DIAGRAM R1}\nenable\n"
                         "telnet 10.1.1.2\n"),
         {"R1#telnet 10.1.1.2", "R2#"},
         {"password:"}},
        {"ASwitchPortTakesNoAddress", "",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\ninterface fastethernet 0/3\nip address 10.5.5.5 255.255.255.0\n"
         "end\n",
         {"SW1(config-if)#ip address 10.5.5.5 255.255.255.0", "Command Not Found"},
         {}},
        {"TheRouterMayKeepItsOwnName", "", "enable\nconfigure terminal\nhostname R1\nhostname R2\n",
         {"R1(config)#hostname R1", "R1(config)#hostname R2", "this host name is already assigned"},
         {}},
        {"AVlanIsRenamed", "",
         "{DIAGRAM SW1}\nenable\nvlan database\nvlan 10 name SALES\nvlan 10 name OFFICE\nexit\nshow vlan\n",
         {"SW1(vlan)#vlan 10 name OFFICE", "VLAN  10  modified", "    Name: OFFICE"},
         {"already exists"}},
        {"ReloadAnsweredNoStartsFromTheSavedConfiguration", "--answer no",
         "enable\nconfigure terminal\ninterface serial 0\nip address 10.9.9.1 255.255.255.0\nend\n"
         "copy running-config startup-config\nconfigure terminal\ninterface serial 0\nip address 10.9.8.1 255.255.255.0\n"
         "end\nreload\nenable\nshow ip interface brief\nshow startup-config\n",
         {"R1#show ip interface brief", "Serial0                  10.9.9.1       YES Manual  down    down",
          "R1#show startup-config", "Current Configuration: 500 bytes", " ip address 10.9.9.1 255.255.255.0"},
         {"10.9.8.1       YES", " ip address 10.9.8.1", "Non-volatile configuration memory is not present"}},
        {"GapMaskIsRefused", "",
         "enable\nconfigure terminal\ninterface serial 0\nip address 10.1.1.1 255.0.255.0\n",
         {"R1(config-if)#ip address 10.1.1.1 255.0.255.0", "Command Not Found"},
         {}},
        {"SwitchportAccessVlanOneOnEverySwitch", "",
         "{DIAGRAM SW1}\nenable\nconfigure terminal\ninterface fastethernet 0/2\nswitchport access vlan 1\n",
         {"SW1(config-if)#switchport access vlan 1"},
         {"This Vlan number doesn't exist"}},
        {"BgpAsBelongsToItsRouter", "",
         "enable\nconfigure terminal\nrouter bgp 100\nend\n{DIAGRAM R2}\nenable\nconfigure terminal\nrouter bgp 200\n"
         "end\n{DIAGRAM R1}\nenable\nclear ip bgp *\n",
         {"R1#clear ip bgp *"},
         {"Check the autonomous system number of this device"}},
        {"BgpAsOfTheLoadedLab", "--lab lab-nat.con", "console\nenable\ntvsecret\nclear ip bgp *\n",
         {"R1#clear ip bgp *"},
         {"Check the autonomous system number of this device"}},
        // lab-nat's R1 maps 192.168.1.10 to 200.1.1.5: a second static
        // mapping for either address is refused, the same one typed again
        // changes nothing.
        {"AStaticMappingToAGlobalAddressInUseIsRefused", "--lab lab-nat.con",
         "console\nenable\ntvsecret\nconfigure terminal\nip nat inside source static 192.168.1.20 200.1.1.5\nend\n"
         "show ip nat translations\n",
         {"R1(config)#ip nat inside source static 192.168.1.20 200.1.1.5",
          "This global address is already mapped to 192.168.1.10,choose another address", "R1(config)#end",
          "R1#show ip nat translations", "---    200.1.1.5         192.168.1.10      ---               ---", "R1#"},
         {"192.168.1.20      ---"}},
        {"AStaticMappingOfAnInsideAddressInUseIsRefused", "--lab lab-nat.con",
         "console\nenable\ntvsecret\nconfigure terminal\nip nat inside source static 192.168.1.10 200.1.1.6\nend\n"
         "show ip nat translations\n",
         {"R1(config)#ip nat inside source static 192.168.1.10 200.1.1.6",
          "This local address is already mapped to 200.1.1.5,remove that mapping first", "R1(config)#end",
          "R1#show ip nat translations", "---    200.1.1.5         192.168.1.10      ---               ---", "R1#"},
         {"200.1.1.6         "}},
        {"AStaticMappingTypedAgainChangesNothing", "--lab lab-nat.con",
         "console\nenable\ntvsecret\nconfigure terminal\nip nat inside source static 192.168.1.10 200.1.1.5\n"
         "ip nat inside source static 192.168.1.11 200.1.1.7\nend\nshow ip nat translations\n",
         {"R1(config)#ip nat inside source static 192.168.1.10 200.1.1.5",
          "R1(config)#ip nat inside source static 192.168.1.11 200.1.1.7", "R1(config)#end",
          "R1#show ip nat translations", "---    200.1.1.5         192.168.1.10      ---               ---",
          "---    200.1.1.7         192.168.1.11      ---               ---"},
         {"already mapped"}},
        {"ConfigurationOnlyAtThePrivilegedPrompt", "--lab lab-ospf.con",
         "show running-config\nshow startup-config\nwrite terminal\nshow run\n",
         {"R1>show running-config", "Command Not Found", "R1>show startup-config", "Command Not Found",
          "R1>write terminal", "Command Not Found", "R1>show run", "Command Not Found"},
         {"line vty", "password"}},
        {"TelnetToASecretLandsAtUserMode", "",
         with(kR1R2Link, "{DIAGRAM R1}\nenable\nconfigure terminal\nenable secret s3cr\nend\n{DIAGRAM R2}\n"
                         "enable\ntelnet 10.1.1.1\nerase startup-config\nenable\n"),
         {"R2#telnet 10.1.1.1", "R1>erase startup-config", "Command Not Found", "R1>enable", "password:"},
         {"R1#erase startup-config"}},
        {"TelnetFromTheWorkStationLandsWhereCommandsWork", "",
         "enable\nconfigure terminal\ninterface ethernet 0\nip address 10.0.0.1 255.255.255.0\nno shutdown\nend\n"
         "{DIAGRAM WS1}\nip address 10.0.0.9 255.255.255.0\ntelnet 10.0.0.1\nenable\n",
         {"WS1:telnet 10.0.0.1", "R1>enable", "R1#"},
         {"R1:"}},
        {"EscapeReturnsToTheRouteMap", "",
         with(kR1R2Link, "{DIAGRAM R1}\nenable\nconfigure terminal\nroute-map MAPA permit 10\ndo telnet 10.1.1.2\n"
                         "{^^}x\nmatch ip address 1\nset metric 5\nend\nshow route-map\n"),
         {"R1(config-route-map)#match ip address 1", "R1(config-route-map)#set metric 5", "R1(config-route-map)#end",
          "R1#show route-map", "route-map MAPA, permit, sequence 10", "    ip address (access-lists): 1",
          "  Set clauses:", "    Metric 5"},
         {}},
        {"ExitFromTelnetReturnsToTheOrigin", "",
         with(kR1R2Link, "{DIAGRAM R1}\nenable\ntelnet 10.1.1.2\nexit\nshow clock\n"),
         {"R1#telnet 10.1.1.2", "R2#exit", "R1#show clock"},
         {"Press \"Enter\" to start\r\nR2"}},
        {"DiagramChoiceOfAnUnknownNameChangesNothing", "", "{DIAGRAM NOPE}\nenable\n",
         {"R1>enable", "R1#"},
         {"NOPE"}},
        {"CtrlZFromEveryConfigurationMode", "",
         "enable\nconfigure terminal\nroute-map MAPA permit 10\n{^Z}\nconfigure terminal\nip dhcp pool P\n{^Z}\n"
         "configure terminal\nip access-list extended NAMED\n{^Z}\n{DIAGRAM SW1}\nenable\nconfigure terminal\n"
         "interface range fastethernet 0/1 - 2\n{^Z}\nshow clock\n",
         {"R1(config-route-map)#", "R1#configure terminal", "R1(config-dhcp)#", "R1#configure terminal",
          "R1(config-ext-acl)#", "R1#", "SW1(config-if-range)#", "SW1#show clock"},
         {}},
    };
    // The table is a function-local static, built on the first call and kept until the program
    // ends, so the returned reference stays valid.
    return table;
}

// A typed value is read once into what it means: an address in its normal
// form wherever it is stored, compared or forwarded.
const std::vector<Row>& valueRows()
{
    static const std::vector<Row> table = {
        {"AnAddressWithLeadingZerosIsTheSameAddress", "",
         "enable\nconfigure terminal\ninterface serial 0\nip address 010.1.1.1 255.255.255.0\nno shutdown\nend\n"
         "{DIAGRAM R2}\nenable\nconfigure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\n"
         "no shutdown\nend\nping 10.1.1.1\n{DIAGRAM R1}\nenable\nshow running-config\n",
         {"R2#ping 10.1.1.1", " !!!!! ", "R1#show running-config", " ip address 10.1.1.1 255.255.255.0"},
         {" ip address 010."}},
        {"AMalformedAddressIsRefused", "",
         "enable\nconfigure terminal\ninterface serial 0\nip address +10.1.1.1 255.255.255.0\n"
         "ip address 10.1.1.+1 255.255.255.0\nip address 0010.1.1.1 255.255.255.0\nip address 10.1.1.1 255.255.255.-0\n",
         {"R1(config-if)#ip address +10.1.1.1 255.255.255.0", "Command Not Found",
          "R1(config-if)#ip address 10.1.1.+1 255.255.255.0", "Command Not Found",
          "R1(config-if)#ip address 0010.1.1.1 255.255.255.0", "Command Not Found",
          "R1(config-if)#ip address 10.1.1.1 255.255.255.-0", "Command Not Found"},
         {}},
        {"ALeadingZeroDoesNotPassTheDuplicateCheck", "",
         "enable\nconfigure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nexit\n"
         "interface ethernet 0\nip address 10.1.1.01 255.255.255.0\n",
         {"R1(config-if)#ip address 10.1.1.01 255.255.255.0",
          "This address is already assigned.Please choose another Address"},
         {}},
        {"AnIpv6AddressComparesWhateverItsLetterCase", "",
         "enable\nconfigure terminal\nipv6 unicast-routing\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\n"
         "ipv6 address 2001:DB8:1::1/64\nno shutdown\nend\n{DIAGRAM R2}\nenable\nconfigure terminal\n"
         "ipv6 unicast-routing\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nipv6 address 2001:db8:1::2/64\n"
         "no shutdown\nend\nping ipv6 2001:db8:1:0:0:0:0:1\nping ipv6 2001:DB8:1:0:0:0:0:1\n",
         {"R2#ping ipv6 2001:db8:1:0:0:0:0:1", " !!!!! ", "R2#ping ipv6 2001:DB8:1:0:0:0:0:1", " !!!!! "},
         {"Destination unreachable"}},
        {"AnIpv6AddressOfALabFileComparesByValue", "--lab lab-ospf.con",
         "enable\ntvpwd\nshow running-config\n",
         {" ipv6 address 2001:0db8:0000:0001:0000:0000:0000:0001/64"},
         {"2001:0DB8"}},
        // A typed word that spells a marker of the tables is a value like any other.
        {"TypedWordsThatSpellAMarkerAreListed", "",
         "enable\nconfigure terminal\ninterface serial 0\ndescription NA\nexit\nenable password nill\n"
         "banner motd #UA#\nline vty 0 4\npassword UA\nend\nshow running-config\n{SPACE}\n",
         {"enable password nill", " description NA", "banner motd #UA#", " password UA"},
         {}},
        {"AnEnablePasswordThatSpellsAMarkerIsAsked", "",
         "enable\nconfigure terminal\nenable password nill\nend\ndisable\nenable\nnone\nnill\nshow clock\n",
         {"R1#disable", "R1>enable", "password:****", "wrong Password", "password:****", "R1#show clock"},
         {}},
        // A dialog left unanswered leaves the device as it was.
        {"AnAbandonedCopyKeepsTheDevicesModel", "--lab lab-vlan.con",
         "enable\ncopy running-config tftp:\n10.9.9.9\nshow version\n",
         {"Destination is unknown or destination unreachable", "R1#show version",
          "KR-23 (KP32) processor (revision 0x200) with 60416K/5120K bytes of memory."},
         {"KR-11 processor"}},
    };
    return table;
}

using TypedEffect = SimconsoleTest<Row>;

// One body serves both tables, since a Row carries all that differs between cases. A new case
// needs only a new row, in whichever table fits it.
TEST_P(TypedEffect, TypedLinesTakeEffect)
{
    const Row& row = GetParam();
    // The keys are passed as the row spells them. No row starts with an empty line, unlike the
    // input file that the graded test below writes for itself.
    expectTranscript(row.args, row.keys, row.lines, row.absent);
}

// The generator turns the row's name into the last part of the test name, as in
// Values/TypedEffect.TypedLinesTakeEffect/AMalformedAddressIsRefused. GoogleTest accepts only
// letters, digits and underscores there and needs each name to be unique within its table, so a
// name with a space or a hyphen stops the test program at registration.
INSTANTIATE_TEST_SUITE_P(Values, TypedEffect, ::testing::ValuesIn(valueRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
// The same test runs over the second table. The prefix must differ from "Values", because two
// instantiations of one suite may not share a name.
INSTANTIATE_TEST_SUITE_P(Rows, TypedEffect, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return info.param.name; });

// A sample simulation graded on the session as it ended, as the window
// grades it on Save and Close: simconsole --question prints the verdict.
struct Graded {
    // Becomes part of the GoogleTest name, so it is bound by the same limits as the names of the
    // typed rows.
    std::string name;
    std::string args;      // the question and the answers to the message boxes
    // Starts directly with the first command; the test puts an Enter in front. An empty line
    // inside, as after "copy run start", is an Enter of its own and must stay.
    std::string keys;
    // The text after "verdict: " up to the end of its line, counts included. It is matched
    // exactly, so a change in the number of graded points shows up as a failure.
    std::string verdict;   // "correct (5 of 5)", ...
};

// Earns all 5 points but saves nothing, which is what makes the answer to a later reload matter.
// It ends at the privileged prompt, so that "reload" can follow directly.
const char* const kQ321Right = "en\nconf t\nint e0\nip add 192.168.50.1 255.255.255.0\nno shut\nend\n";

// The first two rows type the same keys and differ only in the answer given to the reload: with
// "no" the unsaved work is lost and the score falls from 5 to 3 of 5, with "yes" it stays.
const std::vector<Graded>& gradedSessions()
{
    // The third row also answers "no" but copies the configuration first, so the reload costs
    // nothing. Taken with the first row, it shows that the saved configuration decides the result,
    // not the answer alone.
    static const std::vector<Graded> table = {
        {"ReloadAnsweredNoUndoesWhatWasNotSaved", "--question 321 --answer no", with(kQ321Right, "reload\n"),
         "incorrect (3 of 5)"},
        {"ReloadAnsweredYesKeepsIt", "--question 321 --answer yes", with(kQ321Right, "reload\n"), "correct (5 of 5)"},
        {"ReloadAfterASaveKeepsIt", "--question 324 --answer no",
         "en\nconf t\nint s0\ndesc Link-to-R2\nend\ncopy run start\n\nreload\n", "correct (4 of 4)"},
        {"ExitThenCtrlZThenSave", "--question 325", "en\nconf t\nint e0\nexit\n{^Z}\nsh run\nq\ncopy run start\n\n",
         "correct (3 of 3)"},
    };
    return table;
}

using GradedSession = SimconsoleTest<Graded>;

// Runs simconsole directly instead of through expectTranscript, because only the verdict counts
// here and not the lines that lead to it.
TEST_P(GradedSession, GivesTheWindowsVerdict)
{
    const Graded& row = GetParam();
    const fs::path input = app / "input.keys";
    // The leading newline is an Enter typed before the first command, so the file for the first
    // row begins with an empty line and then "en". Binary mode keeps each newline a single byte on
    // Windows. The stream is a temporary, destroyed at the end of this statement, so the keys are
    // flushed and the file closed before run() uses it; a named stream would have to be closed
    // first.
    std::ofstream(input, std::ios::binary) << "\n" << row.keys;
    const fs::path out = app / "out.txt";
    // An exit status of 0 is expected for an "incorrect" verdict too, as in the first row, so the
    // status tells whether the run worked and not how it was graded. ASSERT ends the test here on
    // failure, since the output could then be missing or cut short.
    ASSERT_EQ(run(row.args, input, out), 0) << errors();
    const std::string text = readText(out);
    // The text "verdict: " in front is needed because "correct" is also the tail of "incorrect".
    // The newlines on both sides demand a whole line, so "correct (5 of 5)" followed by more text
    // would not match. A carriage return before the closing newline would also defeat the search.
    // On failure the full output is printed.
    EXPECT_NE(text.find("\nverdict: " + row.verdict + "\n"), std::string::npos) << text;
}

// "Rows" may be used again because this is another suite; the full names begin with
// Rows/GradedSession instead of Rows/TypedEffect.
INSTANTIATE_TEST_SUITE_P(Rows, GradedSession, ::testing::ValuesIn(gradedSessions()),
                         [](const auto& info) { return info.param.name; });

} // namespace
