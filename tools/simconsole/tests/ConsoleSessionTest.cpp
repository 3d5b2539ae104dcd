// The console session moves between devices as a device's does: telnet
// sessions nest and end hop by hop, an ended session is gone, a telnet login
// greets with the target's message of the day, and the keys read a word, a
// password and the start banner as typed. One row per case, typed through
// simconsole on the OSPF lab (R1 - R2 - R3 in a line, R1's enable password
// "tvpwd", every router's vty password "tvlab") or on the default lab.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

const std::string kOspf = "--lab lab-ospf.con";
// R1 at its privileged prompt, then a telnet to R2 and one on to R3.
const std::string kR1 = "enable\ntvpwd\n";
const std::string kToR2 = "telnet 10.1.1.2\ntvlab\n";
const std::string kToR3 = "telnet 10.2.2.2\ntvlab\n";
const char* const kBannerLine = "Press \"Enter\" to start";
// An exit that ended the console session.
const std::string kSessionEnded = "exit\r\n" + std::string(kBannerLine);
const char* const kSessionsHeader = "Conn   Host      Address        Byte  Idle  Conn Name ";

const std::vector<TranscriptRow>& rows()
{
    static const std::vector<TranscriptRow> table = {
        {"ExitReturnsHopByHop", kOspf, kR1 + kToR2 + kToR3 + "exit\nexit\nshow clock\n",
         {"R1#telnet 10.1.1.2", "R2>telnet 10.2.2.2", "R3>exit", "R2>exit", "R1#show clock"},
         {kSessionEnded}},
        {"LogoutReturnsHopByHop", kOspf, kR1 + kToR2 + kToR3 + "logout\nlogout\nshow clock\n",
         {"R3>logout", "R2>logout", "R1#show clock"},
         {"logout\r\n" + std::string(kBannerLine)}},
        {"ExitAtTheOriginEndsTheConsoleSession", kOspf, kR1 + kToR2 + "exit\nexit\nexit\n\n",
         {"R2>exit", "R1#exit", "R1>exit", kBannerLine, "R1>"},
         {}},
        {"AnEndedSessionLeavesTheListAndIsNotResumed", kOspf,
         kR1 + kToR2 + "exit\nshow sessions\nresume 1\ntelnet 10.1.1.2\n",
         {"R2>exit", "R1#show sessions", kSessionsHeader, "R1#resume 1", "Command Not Found", "R1#telnet 10.1.1.2",
          "password:"},
         {"1      R2"}},
        {"AnEndedInnerSessionLeavesTheListOfItsOrigin", kOspf, kR1 + kToR2 + kToR3 + "exit\nshow sessions\n",
         {"R3>exit", "R2>show sessions", kSessionsHeader, "R2>"},
         {"R3        10.2.2.2"}},
        {"EscapeSuspendsTheTopSessionOnly", kOspf,
         kR1 + kToR2 + kToR3 + "{^^}x\nshow sessions\n{^^}x\nshow sessions\nresume 1\nexit\nshow sessions\n",
         {"R3>", "R2>show sessions", kSessionsHeader, "2      R3        10.2.2.2       0     0     R3",
          "R1#show sessions", kSessionsHeader, "1      R2        10.1.1.2       0     0     R2", "R1#resume 1",
          "R2>exit", "R1#show sessions", kSessionsHeader, "R1#"},
         {}},
        {"ASuspendedSessionIsResumedAndEndsBackAtItsOrigin", kOspf,
         kR1 + kToR2 + "{^^}x\nresume 1\nexit\nshow clock\n",
         {"R1#resume 1", "R2>exit", "R1#show clock"},
         {kSessionEnded}},
        {"AHopBackToTheOrigin", kOspf, kR1 + kToR2 + "telnet 10.1.1.1\ntvlab\nexit\nexit\nshow clock\n",
         {"R2>telnet 10.1.1.1", "R1>exit", "R2>exit", "R1#show clock"},
         {kSessionEnded}},
        {"TelnetToSelf", kOspf, kR1 + "telnet 10.1.1.1\ntvlab\nexit\nshow sessions\n",
         {"R1#telnet 10.1.1.1", "password:*****", "R1>exit", "R1#show sessions", kSessionsHeader, "R1#"},
         {"1      R1", kSessionEnded}},
        {"TheWayBackShowsTheOriginsCurrentHostName", kOspf,
         kR1 + "telnet 10.1.1.1\ntvlab\nenable\ntvpwd\nconfigure terminal\nhostname CORE\nend\n{^^}x\nshow clock\n"
               "telnet 10.1.1.1\ntvlab\nexit\nshow clock\n",
         {"CORE#show clock", "CORE#telnet 10.1.1.1", "CORE>exit", "CORE#show clock"},
         {"R1#show clock"}},
        {"AReloadDuringATelnetSessionKeepsTheWayBack", kOspf + " --answer yes",
         kR1 + kToR2 + "enable\nreload\nexit\nshow sessions\n",
         {"R2#reload", "Simulated Bootstrap, Version 5.0, RELEASE SOF ", "R2>exit", "R1#show sessions", kSessionsHeader,
          "R1#"},
         {"1      R2", kSessionEnded}},
        {"AReloadThatRestoresTheLabKeepsTheWayBack", kOspf + " --answer no",
         kR1 + kToR2 + "enable\nreload\nexit\nshow sessions\n",
         {"R2#reload", "Simulated Bootstrap, Version 5.0, RELEASE SOF", "R2>exit", "R1#show sessions", kSessionsHeader,
          "R1#"},
         {"1      R2", kSessionEnded}},
        // A device renamed on one console is found by its new name in the
        // diagram after another device restarted from its saved
        // configuration, with nothing but an empty line typed in between.
        {"ARenamedDeviceIsPickedByItsNameAfterAnotherDeviceReloads", "--answer no",
         "enable\nconfigure terminal\nhostname EDGE\nend\n{DIAGRAM R2}\nenable\nreload\n\n{DIAGRAM EDGE}\nshow clock\n",
         {"EDGE#", "R2#reload", "Simulated Bootstrap, Version 5.0, RELEASE SOF", "R2>", "R2>", "EDGE>show clock"},
         {"R2>show clock"}},
        {"ARenamedDeviceIsPickedByItsNameAfterItsOwnReload", "--answer no",
         "enable\nconfigure terminal\nhostname EDGE\nend\ncopy running-config startup-config\nreload\n\n"
         "{DIAGRAM R2}\n{DIAGRAM EDGE}\nshow clock\n",
         {"EDGE#reload", "EDGE>", "EDGE>show clock"},
         {"R2>show clock"}},
        {"ATelnetLoginShowsTheTargetsMessageOfTheDay", kOspf,
         "{DIAGRAM R2}\nenable\nconfigure terminal\nbanner motd #Authorised staff only#\nend\n{DIAGRAM R1}\n" + kR1
             + kToR2,
         {"R1#telnet 10.1.1.2", "Authorised staff only", "password:*****", "R2>"},
         {}},
        {"AConsolePasswordWithABlankIsTyped", "",
         "enable\nconfigure terminal\nline console 0\npassword my pass\nend\nexit\nexit\n\nmy pass\n",
         {"R1(config-line)#password my pass", kBannerLine, "password:*******", "R1>"},
         {"wrong Password"}},
        {"AVtyPasswordWithABlankIsTyped", kOspf,
         "{DIAGRAM R2}\nenable\nconfigure terminal\nline vty 0 4\npassword far away\nend\n{DIAGRAM R1}\n" + kR1
             + "telnet 10.1.1.2\nfar away\n",
         {"R1#telnet 10.1.1.2", "password:********", "R2>"},
         {"wrong Password"}},
        {"BackspaceLeavesTheStartBanner", "", "exit\n{BS}{BS}{BS}\n\n",
         {"R1>exit", kBannerLine, "R1>"},
         {"Press \"Enter\" to st\r\n"}},
        // A telnet login lands at ">", where user-mode lines run; only
        // "enable" asks the enable password, on the console's own device too.
        {"ATelnetLoginLandsWhereUserLinesRun", kOspf,
         kR1 + kToR2 + "telnet 10.1.1.1\ntvlab\nshow clock\nexit\nexit\nshow clock\n",
         {"R2>telnet 10.1.1.1", "password:*****", "R1>show clock", "R1>exit", "R2>exit", "R1#show clock"},
         {"wrong Password", kSessionEnded}},
        {"AWorkStationsTelnetLandsWhereUserLinesRun", kOspf,
         "{DIAGRAM WS1}\ntelnet 192.168.1.1\ntvlab\nshow users\nexit\nshow clock\n",
         {"WS1:telnet 192.168.1.1", "password:*****", "R1>show users", "R1>exit", "WS1:show clock"},
         {"wrong Password"}},
        {"EnableOnATelnetTargetAsksItsPassword", kOspf,
         kR1 + kToR2 + "telnet 10.1.1.1\ntvlab\nenable\ntvpwd\nshow clock\n",
         {"R1>enable", "password:*****", "R1#show clock"},
         {"wrong Password"}},
        // The escape leaves a password prompt a telnet reached: a vty login
        // not answered ends, an enable password not answered leaves the
        // session as it was.
        {"TheEscapeLeavesAnUnansweredVtyPassword", kOspf,
         kR1 + "telnet 10.1.1.2\nbad\n{^^}x\nshow sessions\nshow clock\n",
         {"R1#telnet 10.1.1.2", "wrong Password", "R1#show sessions", kSessionsHeader, "R1#show clock"},
         {"1      R2"}},
        {"TheEscapeLeavesAnUnansweredEnablePassword", kOspf,
         kR1 + kToR2 + "telnet 10.1.1.1\ntvlab\nenable\nbad\n{^^}x\nshow clock\nexit\nshow clock\n",
         {"R1>enable", "wrong Password", "R2>show clock", "R2>exit", "R1#show clock"},
         {kSessionEnded}},
        // Three wrong passwords at a prompt a telnet session asks end it as
        // a device does; the console's own prompts take any number.
        {"ThreeWrongVtyPasswordsEndTheLogin", kOspf,
         kR1 + "telnet 10.1.1.2\na\nb\nc\nshow sessions\n",
         {"R1#telnet 10.1.1.2", "wrong Password", "wrong Password", "% Bad passwords", "R1#show sessions",
          kSessionsHeader, "R1#"},
         {"1      R2"}},
        {"ThreeWrongEnablePasswordsOnATelnetTargetLeaveItsUserPrompt", kOspf,
         kR1 + kToR2 + "telnet 10.1.1.1\ntvlab\nenable\na\nb\nc\nshow clock\nexit\nshow clock\n",
         {"R1>enable", "wrong Password", "wrong Password", "% Bad secrets", "R1>show clock", "R1>exit",
          "R2>show clock"},
         {}},
        {"TheConsolesOwnEnablePasswordTakesAnyNumberOfTries", kOspf, "enable\na\nb\nc\nd\ntvpwd\nshow clock\n",
         {"R1>enable", "wrong Password", "wrong Password", "wrong Password", "wrong Password", "R1#show clock"},
         {"% Bad"}},
        {"ResumingASessionToTheDeviceItselfKeepsTheWayBack", kOspf,
         kR1 + "telnet 10.1.1.1\ntvlab\n{^^}x\nresume 1\nexit\nshow clock\n",
         {"R1#resume 1", "R1>exit", "R1#show clock"},
         {kSessionEnded}},
        // A reload ends the sessions the device held, whether its
        // configuration was saved first or not.
        {"AReloadEndsTheSessionsTheDeviceHeld", kOspf + " --answer no",
         kR1 + kToR2 + "{^^}x\nreload\nshow sessions\nresume 1\n",
         {"R1#reload", "R1>show sessions", kSessionsHeader, "R1>resume 1", "Command Not Found"},
         {"1      R2"}},
        {"AReloadAfterASaveEndsTheSessionsTheDeviceHeld", kOspf + " --answer yes",
         kR1 + kToR2 + "{^^}x\nreload\nshow clock\ntvpwd\nshow sessions\nresume 1\n",
         {"R1#reload", "R1#show sessions", kSessionsHeader, "R1#resume 1", "Command Not Found"},
         {"1      R2"}},
        {"TheWordsAfterATelnetAddressAreIgnored", kOspf,
         kR1 + "telnet 10.1.1.2 23\ntvlab\nexit\ntelnet R2 telnet /quiet\ntvlab\n",
         {"R1#telnet 10.1.1.2 23", "password:*****", "R2>exit", "R1#telnet R2 telnet /quiet", "password:*****",
          "R2>"},
         {"Command Not Found"}},
        // The host empties the console (a Reset, the model answer switched
        // off): the session goes on, the Enter under the banner shows its own
        // prompt, and the next line runs there.
        {"AnEmptiedConsoleGoesOnAtTheUserPrompt", "", "{CLEAR}\n\nshow clock\n",
         {kBannerLine, "R1>show clock"},
         {"Command Not Found"}},
        {"AnEmptiedConsoleGoesOnAtThePrivilegedPrompt", kOspf,
         kR1 + "{CLEAR}\n\nconfigure terminal\nhostname AFTER\n",
         {kBannerLine, "R1#configure terminal", "R1(config)#hostname AFTER", "AFTER(config)#"},
         {"Command Not Found", "password:", "R1>"}},
        {"AnEmptiedConsoleGoesOnInAConfigurationMode", "",
         "enable\nconfigure terminal\ninterface ethernet 0\n{CLEAR}\n\nip address 10.1.0.1 255.255.0.0\nend\n"
         "show ip interface brief\n",
         {kBannerLine, "R1(config-if)#ip address 10.1.0.1 255.255.0.0", "R1(config-if)#end",
          "R1#show ip interface brief", "Ethernet0                10.1.0.1       YES Manual  down    down"},
         {"Command Not Found"}},
        {"AnEmptiedConsoleKeepsTheTelnetSession", kOspf, kR1 + kToR2 + "{CLEAR}\n\nexit\nshow clock\n",
         {kBannerLine, "R2>exit", "R1#show clock"},
         {"Command Not Found", kSessionEnded}},
        {"AnEmptiedConsoleEndsALoginWaitingForItsPassword", kOspf,
         kR1 + "telnet 10.1.1.2\n{CLEAR}\n\nshow sessions\nresume 1\n",
         {kBannerLine, "R1#show sessions", kSessionsHeader, "R1#resume 1", "Command Not Found"},
         {"1      R2", "R2>"}},
        {"AnEmptiedConsoleAsksAConsolePasswordNotYetGiven", "",
         "enable\nconfigure terminal\nline console 0\npassword abc\nend\nexit\nexit\n\n{CLEAR}\n\nabc\nshow clock\n",
         {kBannerLine, "password:***", "R1>show clock"},
         {"wrong Password"}},
        // A lab that fails to load leaves the session as it was: the report
        // stands on lines of its own and the session's prompt follows it.
        {"AFailedLoadReportsAndTheSessionGoesOn", kOspf, kR1 + "{LAB nosuch.con}\nconfigure terminal\nhostname ZZ\n",
         {"R1#", "The lab file \"nosuch.con\" does not exist in the folder userconf_files", "R1#configure terminal",
          "R1(config)#hostname ZZ", "ZZ(config)#"},
         {"Command Not Found", "userconf_filesconfigure"}},
        {"AFailedLoadAtTheBannerWaitsForItsEnter", "", "exit\n{LAB nosuch.con}\n\nshow clock\n",
         {kBannerLine, "The lab file \"nosuch.con\" does not exist in the folder userconf_files", "R1>show clock"},
         {"Command Not Found"}},
        // A telnet login is a session once its vty password is taken: left
        // at the password by the diagram or a load it leaves nothing to
        // resume, and a load numbers the sessions afresh.
        {"ALoginLeftAtItsPasswordByTheDiagramIsNoSession", kOspf,
         "\ntvpwd\ntelnet R2\n{DIAGRAM R3}\n\n{DIAGRAM R1}\n\ntvpwd\nshow sessions\nresume 1\n",
         {"R1#telnet R2", "password:", "R3>", "R1#show sessions", kSessionsHeader, "R1#resume 1", "Command Not Found"},
         {"1      R2", "R2>"}},
        {"ALoginLeftAtItsPasswordByALoadIsNoSession", kOspf,
         kR1 + "telnet R2\n{LAB lab-ospf.con}\n\n" + kR1 + "show sessions\nresume 1\n",
         {"R1#telnet R2", "password:", "R1#show sessions", kSessionsHeader, "R1#resume 1", "Command Not Found"},
         {"1      R2", "R2>"}},
        {"ALoadNumbersTheSessionsAfresh", kOspf,
         kR1 + kToR2 + "{^^}x\n" + kToR3 + "{^^}x\n{LAB lab-ospf.con}\n\n" + kR1 + kToR2
             + "{^^}x\nshow sessions\nresume 1\n",
         {"R1#show sessions", kSessionsHeader, "1      R2        10.1.1.2       0     0     R2", "R1#resume 1", "R2>"},
         {"3      R2", "Command Not Found"}},
        // Ctrl+^ x suspends a session only where the device it returns to can
        // resume it; from a work station, which cannot, the session ends.
        {"AWorkStationsSessionEndsAtTheEscape", kOspf,
         "{DIAGRAM WS1}\ntelnet R2\ntvlab\n{^^}x\nresume 1\n{DIAGRAM R2}\nshow users\n",
         {"WS1:telnet R2", "password:*****", "WS1:resume 1", "Command Not Found", "R2>show users",
          "Line         User      Host(s)    Idle        Location", "R2>"},
         {"vty 0"}},
        {"ASwitchResumesTheSessionItSuspended", "--lab lab-stp.exp",
         "telnet SW2\ntelnet SW3\n{^^}x\nresume 2\nexit\nexit\nshow clock\n",
         {"SW1>telnet SW2", "SW2>telnet SW3", "SW3>", "SW2>resume 2", "SW3>exit", "SW2>exit", "SW1>show clock"},
         {"Command Not Found", kSessionEnded}},
        {"CapitalsReadAsTheLowerCaseWords", "",
         "enable\nconfigure terminal\ninterface ethernet 0\nIP ADDRESS 10.1.0.1 255.255.0.0\nDO SHOW IP INT BRIEF\n",
         {"R1(config-if)#IP ADDRESS 10.1.0.1 255.255.0.0", "R1(config-if)#DO SHOW IP INTerface BRIEF",
          "Ethernet0                10.1.0.1       YES Manual  down    down"},
         {"Command Not Found", "Possible completions"}},
    };
    return table;
}

// R1 of the OSPF lab has an enable password: the session's first line is
// answered with "password:", whatever the line (an empty one, exit, logout,
// end, a telnet, a ping), and R1 goes on at "#". A line that would leave R1
// (a telnet, exit, logout) leaves nothing and reaches no other device.
std::vector<TranscriptRow> firstLineRows()
{
    struct FirstLine {
        const char* name;
        const char* line;
        std::vector<std::string> reply;   // what the line prints before the question
    };
    const FirstLine lines[] = {
        {"AnEmptyLine", "", {}},
        {"Exit", "exit", {}},
        {"Logout", "logout", {}},
        {"End", "end", {}},
        {"ATelnetByAddress", "telnet 192.168.1.2", {}},
        {"ATelnetByName", "telnet R2", {}},
        {"APing", "ping 10.1.1.2", {"Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms"}},
        {"AShow", "show clock", {}},
    };
    std::vector<TranscriptRow> rows;
    for (const auto& l : lines) {
        std::vector<std::string> shown = {"R1>" + std::string(l.line)};
        shown.insert(shown.end(), l.reply.begin(), l.reply.end());
        shown.insert(shown.end(), {"password:*****", "R1#show sessions", kSessionsHeader,
                                   "       nill      nill           0     0     nill", "R1#"});
        rows.push_back({std::string("TheFirstLineAsksTheEnablePassword") + l.name, kOspf,
                        std::string(l.line) + "\ntvpwd\nshow sessions\n", shown,
                        {"SW1", "R2>", "Command Not Found", kSessionEnded}});
    }
    return rows;
}

using ConsoleSession = SimconsoleTest<TranscriptRow>;

TEST_P(ConsoleSession, BehavesAsADevicesSession)
{
    const TranscriptRow& row = GetParam();
    expectTranscript(row.args, row.keys, row.lines, row.absent);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConsoleSession, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(FirstLines, ConsoleSession, ::testing::ValuesIn(firstLineRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
