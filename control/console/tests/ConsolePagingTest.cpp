// Output composition: error texts, the loopback check, and "--MORE--" paging.
#include "ConsoleFixture.h"

namespace kestrun::test {
namespace {

class ConsolePaging : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        for (int n : {19, 20, 45}) {
            commands["show " + std::to_string(n)] = [this, n] {
                out().output = numberedLines(n);
                out().paged = true;
            };
        }
        type("\n");
        mark = promptLineStart();
    }
    std::string since() const { return text().substr(mark); }
    std::size_t mark = 0;
};

std::string linesFromTo(int from, int to)
{
    std::string out;
    for (int i = from; i <= to; ++i) out += "line" + std::to_string(i) + "\r\n";
    return out;
}

TEST_F(ConsolePaging, NineteenLinesArePrintedAtOnce)
{
    type("show 19\n");
    EXPECT_CONSOLE(since(), "R1>show 19\r\n" + linesFromTo(1, 19) + "R1>\r\n");
    EXPECT_FALSE(session().paused());
}

TEST_F(ConsolePaging, TwentyLinesPauseAndOneEnterShowsTheEmptyRemainder)
{
    type("show 20\n");
    EXPECT_CONSOLE(since(), "R1>show 20\r\n" + linesFromTo(1, 20) + "--MORE--\r\n");
    EXPECT_TRUE(session().paused());
    type("\n");
    EXPECT_CONSOLE(since(), "R1>show 20\r\n" + linesFromTo(1, 20) + "\r\nR1>\r\n");
    EXPECT_FALSE(session().paused());
    EXPECT_EQ(session().history.size(), 2u) << "Enter in a pause never reaches the interpreter";
}

TEST_F(ConsolePaging, FortyFiveLinesPageBySpaceWithoutJoiningLines)
{
    type("show 45\n");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 20) + "--MORE--\r\n");
    type(" ");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 40) + "--MORE--");
    type("\t");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 45) + "\r\nR1>");
    EXPECT_FALSE(session().paused());
    type("hello\n");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 45) + "\r\nR1>hello\r\nHello there\r\nR1>\r\n");
}

TEST_F(ConsolePaging, EnterShowsOneMoreLineAndALetterEndsThePause)
{
    type("show 45\n\n");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 21) + "--MORE--\r\n");
    type("q");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 21) + "R1>");
    EXPECT_FALSE(session().paused());
    // The next paged output starts again at its first page, then line 21.
    type("show 45\n ");
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 21) + "R1>show 45\r\n" + linesFromTo(1, 40) + "--MORE--");
}

TEST_F(ConsolePaging, ArrowsEndAPauseAtThePromptLine)
{
    for (auto k : {KeyStroke::Up, KeyStroke::Down, KeyStroke::Left, KeyStroke::Right}) {
        SCOPED_TRACE(static_cast<int>(k));
        mark = promptLineStart();
        type("show 20\n");
        key(k);
        EXPECT_CONSOLE(since(), "R1>show 20\r\n" + linesFromTo(1, 20) + "R1>");
        EXPECT_FALSE(session().paused());
        type("\n");
    }
}

// Whatever showed the page before (the first page, Enter, Space, Tab), Up
// ends the pause at once.
TEST_F(ConsolePaging, UpEndsAPauseAtOnceWhateverShowedThePage)
{
    for (const char* paging : {"", "\n", " ", "\t"}) {
        SCOPED_TRACE(visible(paging));
        mark = promptLineStart();
        type(std::string("show 45\n") + paging);
        const std::string shown = since().substr(0, since().rfind("--MORE--"));
        key(KeyStroke::Up);
        EXPECT_CONSOLE(since(), shown + "R1>");
        EXPECT_FALSE(session().paused());
        type("\n");
    }
}

// The last page shown by Space leaves the prompt line rebuilt: the first Up
// brings the caret back to its end, the next recalls the newest command.
TEST_F(ConsolePaging, AfterTheLastPageTheSecondUpRecallsTheNewestCommand)
{
    type("show 45\n  ");
    ASSERT_FALSE(session().paused());
    key(KeyStroke::Up);
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 45) + "\r\nR1>");
    key(KeyStroke::Up);
    EXPECT_CONSOLE(since(), "R1>show 45\r\n" + linesFromTo(1, 45) + "\r\nR1>show 45\r\n");
}

// Ctrl+Z in a pause of a configuration mode is a key like a letter: the
// pause ends at the prompt line of the mode and the key itself is dropped.
TEST_F(ConsolePaging, CtrlZEndsAPauseAndIsDropped)
{
    type("enable\nconfigure terminal\n");
    mark = promptLineStart();
    type("show 45\n");
    key(KeyStroke::CtrlZ);
    EXPECT_CONSOLE(since(), "R1(config)#show 45\r\n" + linesFromTo(1, 20) + "R1(config)#");
    EXPECT_FALSE(session().paused());
    type("hello\n");
    EXPECT_CONSOLE(since(), "R1(config)#show 45\r\n" + linesFromTo(1, 20) + "R1(config)#hello\r\nHello there\r\nR1(config)#\r\n");
}

TEST_F(ConsolePaging, ErrorTextsFollowTheOutcomeFlags)
{
    commands["amb"] = [this] { out().ambiguous = true; };
    commands["inc"] = [this] { out().incomplete = true; };
    commands["dis"] = [this] { out().enabled = false; };
    // A line not found prints the reason its handler gives, if any.
    services().execCmd = [exec = services().execCmd](SessionState& s, Lab& lab) {
        Outcome o = exec(s, lab);
        if (s.typedLine == "router eigrp 5") o.notFoundReply = "only autonomus no 0 is supported";
        if (s.typedLine == "router ospf 2") o.notFoundReply = "only process no 1 is supported";
        return o;
    };
    type("amb\n\ninc\ndis\nrouter eigrp 5\nrouter ospf 2\nrouter bgp 1\n");
    EXPECT_CONSOLE(since(), "R1>amb\r\nambigious command\r\n"
                            "R1>\r\n"
                            "R1>inc\r\nincomplete command\r\n"
                            "R1>dis\r\ncommand is disabled\r\n"
                            "R1>router eigrp 5\r\nonly autonomus no 0 is supported\r\n"
                            "R1>router ospf 2\r\nonly process no 1 is supported\r\n"
                            "R1>router bgp 1\r\nCommand Not Found\r\nR1>\r\n");
}

} // namespace
} // namespace kestrun::test
