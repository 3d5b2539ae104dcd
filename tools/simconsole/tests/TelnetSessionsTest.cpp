// Each telnet session is its own, typed through simconsole on the OSPF lab
// (R1 - R2 - R3, R1's enable password "tvpwd", every router's vty password
// "tvlab"): sessions to one device are as many as were opened, ending one
// (exit or logout on it, disconnect on its origin) leaves every other listed
// and resumable, a device holds three at most, a number not held is refused
// with a reply, and a resumed work station answers at its own prompt.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

const std::string kOspf = "--lab lab-ospf.con";
const std::string kR1 = "enable\ntvpwd\n";
const std::string kSuspendedToR2 = "telnet R2\ntvlab\n{^^}x\n";
const std::string kSessionsHeader = "Conn   Host      Address        Byte  Idle  Conn Name ";
const std::string kUsersHeader = "Line         User      Host(s)    Idle        Location";
const std::string kR1OnR2 = "*2 vty 0     R1        idle       00:00:00    10.1.1.1";

// The line "show sessions" gives for its first slot when that slot is free.
const std::string kFreeFirstSlot = "       nill      nill           0     0     nill";

// The line "show sessions" gives for session n to R2 from R1.
std::string sessionToR2(int n) { return std::to_string(n) + "      R2        10.1.1.2       0     0     R2"; }

// A test typed through simconsole on the OSPF lab.
template <class Param>
class TypedOnOspf : public SimconsoleTest<Param> {
protected:
    // The raw console text after a first Enter and `keys`.
    std::string typed(const std::string& keys)
    {
        const fs::path input = this->app / "input.keys";
        std::ofstream(input, std::ios::binary) << "\n" << keys;
        const fs::path out = this->app / "out.txt";
        EXPECT_EQ(this->run("--raw " + kOspf, input, out), 0) << this->errors();
        return readText(out);
    }
};

// The lines of `block` follow one another in `text`, each a whole line.
::testing::AssertionResult holdsBlock(const std::string& text, const std::vector<std::string>& block)
{
    std::string joined = "\r\n";
    for (const auto& line : block) joined += line + "\r\n";
    if (text.find(joined) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing block:" << joined << "in:\n" << text;
}

enum class Ending { Exit, Logout, Disconnect };

struct EndingCase {
    int open;       // sessions opened from R1 to R2
    int ended;      // the one ended
    Ending ending;
};

std::string nameOf(const EndingCase& c)
{
    const char* how = c.ending == Ending::Exit ? "Exit" : c.ending == Ending::Logout ? "Logout" : "Disconnect";
    return std::string(how) + "Session" + std::to_string(c.ended) + "Of" + std::to_string(c.open);
}

std::vector<EndingCase> endingCases()
{
    std::vector<EndingCase> cases;
    for (int open : {2, 3})
        for (int ended = 1; ended <= open; ++ended)
            for (Ending ending : {Ending::Exit, Ending::Logout, Ending::Disconnect}) cases.push_back({open, ended, ending});
    return cases;
}

using EndingOneSession = TypedOnOspf<EndingCase>;

// Sessions 1..open to R2, each suspended; one is ended; the others stay
// listed in their slots and each is resumed to R2, where R1 is the user; the
// ended one is no longer there to resume; once the others are disconnected
// too, R2 has no user.
TEST_P(EndingOneSession, LeavesEveryOtherSessionListedAndResumable)
{
    const EndingCase& c = GetParam();
    const std::string k = std::to_string(c.ended);
    std::string keys = kR1;
    for (int n = 1; n <= c.open; ++n) keys += kSuspendedToR2;
    keys += c.ending == Ending::Exit ? "resume " + k + "\nexit\n"
          : c.ending == Ending::Logout ? "resume " + k + "\nlogout\n"
                                       : "disconnect " + k + "\n";
    keys += "show sessions\n";
    std::vector<std::string> listed = {"R1#show sessions", kSessionsHeader};
    if (c.ended == 1) listed.push_back(kFreeFirstSlot);
    for (int n = 1; n <= c.open; ++n)
        if (n != c.ended) {
            listed.push_back(sessionToR2(n));
            keys += "resume " + std::to_string(n) + "\nshow users\n{^^}x\n";
        }
    listed.push_back("R1#resume " + std::string(c.ended == 1 ? "2" : "1"));
    keys += "resume " + k + "\n";
    for (int n = 1; n <= c.open; ++n)
        if (n != c.ended) keys += "disconnect " + std::to_string(n) + "\n";
    keys += "show sessions\n{DIAGRAM R2}\nshow users\n";

    const std::string text = typed(keys);
    EXPECT_TRUE(holdsBlock(text, listed));
    EXPECT_EQ(text.find(sessionToR2(c.ended)), std::string::npos) << text;
    for (int n = 1; n <= c.open; ++n)
        if (n != c.ended)
            EXPECT_TRUE(holdsBlock(text, {"R1#resume " + std::to_string(n), "R2>show users", kUsersHeader, kR1OnR2}));
    EXPECT_TRUE(holdsBlock(text, {"R1#resume " + k, "Command Not Found"}));
    EXPECT_TRUE(holdsBlock(text, {"R1#show sessions", kSessionsHeader, kFreeFirstSlot, "R1#"}));
    EXPECT_TRUE(holdsBlock(text, {"R2>show users", kUsersHeader, "R2>"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingOneSession, ::testing::ValuesIn(endingCases()),
                         [](const auto& info) { return nameOf(info.param); });

// A case typed on the OSPF lab: blocks of whole lines that follow one
// another, and texts that appear nowhere.
struct BlockRow {
    std::string name;
    std::string keys;
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> absent;
};

void PrintTo(const BlockRow& row, std::ostream* os) { *os << row.name; }

const std::string kNoFreeSlot = "% Three sessions are open from this device: disconnect one first";
const std::string kThreeOpen = kR1 + "telnet 10.1.1.2\ntvlab\n{^^}x\ntelnet 10.2.2.2\ntvlab\n{^^}x\n"
                               "telnet 192.168.1.1\ntvlab\n{^^}x\n";
const std::string kWsPing = "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";

const std::vector<BlockRow>& blockRows()
{
    static const std::vector<BlockRow> rows = {
        // A device holds three sessions: a fourth telnet is refused and
        // leaves nothing behind; once one is ended, the next takes its slot.
        {"AFourthSessionIsRefusedUntilOneEnds",
         kThreeOpen + "telnet 192.168.1.2\nshow sessions\nresume 4\ndisconnect 4\ndisconnect 2\n"
                      "telnet 192.168.1.2\n{^^}x\nshow sessions\nresume 4\n",
         {{"R1#telnet 192.168.1.2", kNoFreeSlot, "R1#show sessions", kSessionsHeader, sessionToR2(1),
           "2      R3                       0     0     R3", "3      R1                       0     0     R1", "R1#resume 4",
           "Command Not Found", "R1#disconnect 4", "Command Not Found", "R1#disconnect 2", "", "R1#telnet 192.168.1.2",
           "SW1#"},
          {"R1#show sessions", kSessionsHeader, sessionToR2(1), "4      SW1       UA             0     0     SW1",
           "3      R1                       0     0     R1", "R1#resume 4", "SW1>"}},
         {}},
        // A vty login that asks its password takes its slot once the
        // password is taken: three answered logins fill the list.
        {"AFourthLoginIsRefusedBeforeItsPassword", kThreeOpen + "telnet 10.1.1.2\n",
         {{"R1#telnet 10.1.1.2", kNoFreeSlot, "R1#"}},
         {}},
        // A session another device holds is listed there, not here: resume
        // and disconnect say so, and it stays open for its own device.
        {"ANumberAnotherDeviceHoldsIsNotHeldHere",
         kR1 + "telnet R2\ntvlab\ntelnet R3\ntvlab\n{^^}x\n{^^}x\nresume 2\ndisconnect 2\nresume 1\nresume 2\n",
         {{"R1#resume 2", "% Session 2 is not open from this device", "R1#disconnect 2",
           "% Session 2 is not open from this device", "R1#resume 1", "R2>resume 2", "R3>"}},
         {}},
        // The user of a device is the session into it, also on the device
        // the console session started on (R1 -> R2 -> R1, both left); a
        // device no session reached has none.
        {"UsersNameTheSessionIntoTheConsolesOwnDevice",
         kR1 + "show users\ntelnet R2\ntvlab\ntelnet 10.1.1.1\ntvlab\n{^^}x\n{^^}x\nshow users\n",
         {{"R1#show users", kUsersHeader, "R1#telnet R2"},
          {"R1#show users", kUsersHeader, "*2 vty 0     R2        idle       00:00:00    10.1.1.2", "R1#"}},
         {"*2 vty 0     R1"}},
        // Ending the session the console travels through (R1 -> R2 -> R1,
        // disconnect of R1's session to R2) brings the console back along
        // it to R1 as it was when the telnet was typed; R2's session to R1
        // stays open, listed and resumable on R2.
        {"ADisconnectOfTheWayReturnsTheConsoleAlongIt",
         kR1 + "telnet R2\ntvlab\ntelnet 10.1.1.1\ntvlab\ndisconnect 1\nshow sessions\ntelnet R2\ntvlab\n"
               "show users\nshow sessions\nresume 2\nshow users\n",
         {{"R1>disconnect 1", "", "R1#show sessions", kSessionsHeader, kFreeFirstSlot, "R1#telnet R2"},
          {"R2>show users", kUsersHeader, kR1OnR2, "R2>show sessions", kSessionsHeader,
           "2      R1        10.1.1.1       0     0     R1", "R2>resume 2", "R1>show users", kUsersHeader,
           "*2 vty 0     R2        idle       00:00:00    10.1.1.2"}},
         {"R2>disconnect", "Command Not Found"}},
        // A reload of the device the console came back to (R1 -> R2 -> R1)
        // ends the session it came through: the console stays on R1 as the
        // reload left it, whose enable password its next line asks again.
        {"AReloadOfTheWayKeepsTheConsoleOnTheReloadedDevice",
         kR1 + "telnet R2\ntvlab\ntelnet 10.1.1.1\ntvlab\nenable\ntvpwd\nreload\nshow clock\ntvpwd\nshow sessions\n",
         {{"R1>show clock", "password:*****", "R1#show sessions", kSessionsHeader, kFreeFirstSlot, "R1#"}},
         {"wrong Password", "Command Not Found"}},
        // A resumed work station answers its own commands at its own prompt,
        // as the station reached by telnet does.
        {"AResumedWorkStationAnswersAtItsOwnPrompt",
         kR1 + "telnet 192.168.1.10\n{^^}x\nresume 1\nping 192.168.1.1\nshow clock\n{^^}x\nshow sessions\n",
         {{"R1#resume 1", "WS1:ping 192.168.1.1"},
          {kWsPing, "WS1:show clock"},
          {"R1#show sessions", kSessionsHeader}},
         {"Command Not Found", "WS1>"}},
        // Two sessions to the station: each is resumed at the station's prompt.
        {"TwoSessionsToAWorkStationAreTwo",
         kR1 + "telnet 192.168.1.10\n{^^}x\ntelnet 192.168.1.10\n{^^}x\nresume 2\nexit\nresume 1\nping 192.168.1.1\n",
         {{"R1#resume 2", "WS1:exit", "R1#resume 1", "WS1:ping 192.168.1.1"}},
         {"Command Not Found"}},
    };
    return rows;
}

using TypedSessions = TypedOnOspf<BlockRow>;

TEST_P(TypedSessions, AnswerAsTheirDevicesDo)
{
    const BlockRow& row = GetParam();
    const std::string text = typed(row.keys);
    for (const auto& block : row.blocks) EXPECT_TRUE(holdsBlock(text, block));
    for (const auto& unwanted : row.absent) EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedSessions, ::testing::ValuesIn(blockRows()),
                         [](const auto& info) { return info.param.name; });

// A session's number is read as a number by every command that takes one:
// each way of writing 1 names session 1 for resume and for disconnect.
struct NumberForm {
    const char* name;
    const char* written;
};

void PrintTo(const NumberForm& form, std::ostream* os) { *os << form.name; }

using WrittenNumber = TypedOnOspf<NumberForm>;

TEST_P(WrittenNumber, NamesOneSessionForResumeAndDisconnect)
{
    const std::string n = GetParam().written;
    const std::string text = typed(kR1 + kSuspendedToR2 + "resume " + n + "\n{^^}x\ndisconnect " + n + "\nshow sessions\n");
    EXPECT_TRUE(holdsBlock(text, {"R1#resume " + n, "R2>"}));
    EXPECT_TRUE(holdsBlock(text, {"R1#disconnect " + n, "", "R1#show sessions", kSessionsHeader, kFreeFirstSlot, "R1#"}));
    EXPECT_EQ(text.find("is not open"), std::string::npos) << text;
    EXPECT_EQ(text.find("Command Not Found"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Forms, WrittenNumber,
                         ::testing::Values(NumberForm{"Plain", "1"}, NumberForm{"LeadingZero", "01"},
                                           NumberForm{"TwoLeadingZeros", "001"}, NumberForm{"AfterTwoBlanks", " 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
