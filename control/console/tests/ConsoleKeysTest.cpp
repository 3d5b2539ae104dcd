// Keys of the console: banner and session start, typing and the caret guards,
// history, Ctrl+^ x, "?" help and Tab completion.
#include "ConsoleFixture.h"

namespace kestrun::test {
namespace {

const std::string B = "Press \"Enter\" to start";

class ConsoleKeys : public ConsoleFixture {
protected:
    // The caret stands at the end of the prompt line (closed state: before the
    // final line break).
    void expectCaretAtPromptEnd()
    {
        const std::string& t = text();
        int expected = t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0 ? static_cast<int>(t.size()) - 2
                                                                                  : static_cast<int>(t.size());
        EXPECT_EQ(console->caret(), expected) << visible(t);
    }
    std::string lastPromptLine() const
    {
        auto l = splitCrLf(text());
        return l.back().empty() ? l[l.size() - 2] : l.back();
    }
};

TEST_F(ConsoleKeys, BannerThenEnterStartsTheSessionAtTheFirstDevice)
{
    EXPECT_CONSOLE(text(), B);
    type("\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>\r\n");
    expectCaretAtPromptEnd();
    type("enable\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>enable\r\nR1#\r\n");
    expectCaretAtPromptEnd();
}

TEST_F(ConsoleKeys, RepliesAndErrorsComposeUnderTheCommandLine)
{
    type("\nhello\nquiet\nfoo\n\n");
    EXPECT_CONSOLE(text(), B + "\r\n"
                               "R1>hello\r\nHello there\r\n"
                               "R1>quiet\r\n\r\n"
                               "R1>foo\r\nCommand Not Found\r\n"
                               "R1>\r\nR1>\r\n");
}

TEST_F(ConsoleKeys, BackspaceNeverReachesIntoThePromptAndEditingKeysChangeNothing)
{
    type("\n");
    const std::string start = text();
    key(KeyStroke::Backspace);
    EXPECT_CONSOLE(text(), start);
    type("ab");
    key(KeyStroke::Backspace);
    EXPECT_CONSOLE(lastPromptLine(), "R1>a");
    const std::string typed = text();
    for (auto k : {KeyStroke::Delete, KeyStroke::Left, KeyStroke::Right, KeyStroke::Delete}) {
        key(k);
        EXPECT_CONSOLE(text(), typed);
        expectCaretAtPromptEnd();
    }
    type("b\n");
    EXPECT_EQ(session().typedLine, " ");   // one blank after every write
    EXPECT_EQ(session().history.back(), "ab");
}

TEST_F(ConsoleKeys, RightArrowKeepsTheCaretOnTheLastPromptLine)
{
    const auto telnet = [this] { remoteLogin("R2"); };
    // Each situation leaves the prompt line as the last line (the open state).
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* promptLine;
    };
    const Case cases[] = {
        {"Ctrl+Z", [&] { type("enable\nconfigure terminal\n"); key(KeyStroke::CtrlZ); }, "R1#"},
        {"Ctrl+^ x", [&] { type("telnet R2\n"); key(KeyStroke::CtrlCaret); type("x"); }, "R1>"},
        {"? redraw", [&] { type("?"); }, "R1>"},
        {"closed state", [] {}, "R1>"},
    };
    for (const auto& c : cases) {
        SetUp();
        commands["telnet R2"] = telnet;
        type("\n");
        c.reach();
        key(KeyStroke::Right);
        expectCaretAtPromptEnd();
        type("hello");
        EXPECT_EQ(lastPromptLine(), std::string(c.promptLine) + "hello") << c.name << visible(text());
        type("\n");
        EXPECT_TRUE(text().ends_with("hello\r\nHello there\r\n" + std::string(c.promptLine) + "\r\n"))
            << c.name << visible(text());
    }
}

// A session ended from a prompt line the console rebuilt itself (under a
// help list, after the return from a telnet, after the last page of an
// output) starts again closed: the next command is typed on the prompt line.
TEST_F(ConsoleKeys, ASessionEndedFromARebuiltPromptLineStartsAgainOnThePromptLine)
{
    struct Case {
        const char* name;
        std::function<void()> rebuild;
    };
    const Case cases[] = {
        {"help list", [&] { type("?"); }},
        {"telnet return", [&] { type("telnet R2\n"); key(KeyStroke::CtrlCaret); type("x"); }},
        {"last page", [&] { type("show 21\n "); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        commands["telnet R2"] = [this] { remoteLogin("R2"); };
        commands["show 21"] = [this] {
            out().output = numberedLines(21);
            out().paged = true;
        };
        type("\n");
        c.rebuild();
        type("exit\n\nhello\n");
        EXPECT_TRUE(text().ends_with(B + "\r\nR1>hello\r\nHello there\r\nR1>\r\n")) << visible(text());
    }
}

TEST_F(ConsoleKeys, ClickReturnsTheCaretToThePromptLine)
{
    type("\nhel");
    inst.caret = 3;
    console->onClick();
    expectCaretAtPromptEnd();
    type("lo\n");
    EXPECT_EQ(session().history.back(), "hello");
}

TEST_F(ConsoleKeys, HistoryWalksBackToTheOldestThenForwardFromTheOldest)
{
    type("\n");
    key(KeyStroke::Up);   // nothing stored yet: the bare prompt
    EXPECT_EQ(lastPromptLine(), "R1>");
    type("\nhello\nquiet\nfoo\n");
    const std::vector<std::pair<KeyStroke::Kind, std::string>> walk = {
        {KeyStroke::Up, "R1>foo"},    {KeyStroke::Up, "R1>quiet"},  {KeyStroke::Up, "R1>hello"},
        {KeyStroke::Up, "R1>"},       {KeyStroke::Up, "R1>"},       {KeyStroke::Down, "R1>hello"},
        {KeyStroke::Down, "R1>quiet"}, {KeyStroke::Down, "R1>foo"}, {KeyStroke::Down, "R1>"},
    };
    const std::string before = text().substr(0, text().size() - std::string("R1>\r\n").size());
    for (const auto& [k, line] : walk) {
        key(k);
        EXPECT_EQ(lastPromptLine(), line);
        EXPECT_EQ(text().substr(0, before.size()), before) << "lines above the prompt line stay";
        expectCaretAtPromptEnd();
    }
    // Right after a command, Down shows the empty entry first, then the oldest.
    type("hello\n");
    key(KeyStroke::Down);
    EXPECT_EQ(lastPromptLine(), "R1>");
    key(KeyStroke::Down);
    EXPECT_EQ(lastPromptLine(), "R1>hello");
    type("\n");
    EXPECT_TRUE(text().ends_with("\r\nR1>hello\r\nHello there\r\nR1>\r\n")) << visible(text());
}

TEST_F(ConsoleKeys, RecalledCommandRunsAgainAndIsStoredAgain)
{
    type("\nhello\n");
    key(KeyStroke::Up);
    type("\n");
    ASSERT_EQ(session().history.size(), 3u);
    EXPECT_EQ(session().history[2], "hello");
    EXPECT_EQ(session().history[0], "");
}

TEST_F(ConsoleKeys, EscapeSequenceReturnsToTheOriginDeviceOnlyWhenArmed)
{
    commands["telnet R2"] = [this] { remoteLogin("R2"); };
    type("\ntelnet R2\n");
    // Ctrl+^ then another letter: the letter is typed, the escape forgotten.
    key(KeyStroke::CtrlCaret);
    type("a");
    EXPECT_EQ(lastPromptLine(), "R2>a");
    key(KeyStroke::Backspace);
    type("x");
    EXPECT_EQ(lastPromptLine(), "R2>x");
    key(KeyStroke::Backspace);
    key(KeyStroke::CtrlCaret);
    type("x");
    EXPECT_CONSOLE(text(), B + "\r\nR1>telnet R2\r\nR2>\r\nR1>");
    EXPECT_EQ(session().deviceName, "R1");
    EXPECT_EQ(promptOf(session().mode), ">");
    type("hello\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>telnet R2\r\nR2>\r\nR1>hello\r\nHello there\r\nR1>\r\n");
}

// Outside a telnet session Ctrl+^ x changes nothing: the "x" is typed. The
// lab reset and the diagram set the origin to the device the console starts
// on, which is no telnet session.
TEST_F(ConsoleKeys, EscapeOutsideATelnetSessionChangesNothing)
{
    commands["x"] = [] {};
    struct Case {
        const char* name;
        const char* keys;
        const char* promptLine;   // the prompt line before the escape
        Mode mode;
    };
    const Case cases[] = {
        {"user mode", "\n", "R1>", Mode::User},
        {"configuration mode", "\nenable\nconfigure terminal\n", "R1(config)#", Mode::Config},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        commands["x"] = [] {};
        session().originHostName = session().originDeviceName = "R1";
        type(c.keys);
        key(KeyStroke::CtrlCaret);
        type("x");
        EXPECT_EQ(lastPromptLine(), std::string(c.promptLine) + "x") << visible(text());
        EXPECT_EQ(session().mode, c.mode);
        type("\n");
        EXPECT_TRUE(text().ends_with(std::string(c.promptLine) + "x\r\n" + c.promptLine + "\r\n")) << visible(text());
    }
}

// Back from a telnet session the origin device stands in the mode it had when
// the telnet was typed, with its enable password still to be asked when it
// was before.
TEST_F(ConsoleKeys, EscapeReturnsToTheModeTheTelnetWasTypedIn)
{
    struct Case {
        const char* name;
        const char* secret;      // R1's enable secret, "" for none
        const char* keys;        // up to the telnet
        const char* afterward;   // the text ends with this after the escape and "hello"
        Mode mode;               // R1's mode after the escape
    };
    const Case cases[] = {
        {"from user mode", "", "\ntelnet R2\n", "R1>hello\r\nHello there\r\nR1>\r\n", Mode::User},
        {"from privileged mode", "", "\nenable\ntelnet R2\n", "R1#hello\r\nHello there\r\nR1#\r\n", Mode::Privileged},
        {"secret not yet asked", "hush", "\ntelnet R2\n", "R1>hello\r\nHello there\r\npassword:\r\n", Mode::User},
        {"secret answered", "hush", "\nenable\nhush\ntelnet R2\n", "R1#hello\r\nHello there\r\nR1#\r\n",
         Mode::Privileged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (*c.secret) setVariable("secret_password", "R1", c.secret);
        setVariable("secret_password", "R2", "wxyz");
        commands["telnet R2"] = [this] { remoteLogin("R2"); };
        type(c.keys);
        ASSERT_EQ(session().hostName, "R2") << visible(text());
        key(KeyStroke::CtrlCaret);
        type("x");
        EXPECT_EQ(session().deviceName, "R1");
        EXPECT_EQ(session().mode, c.mode);
        type("hello\n");
        EXPECT_TRUE(text().ends_with(c.afterward)) << visible(text());
        // The telnet session is over: a second escape changes nothing.
        key(KeyStroke::CtrlCaret);
        type("x");
        EXPECT_EQ(session().deviceName, "R1");
        EXPECT_EQ(session().mode, c.mode);
    }
}

TEST_F(ConsoleKeys, QuestionMarkOnAnEmptyLineListsTheModeAndRebuildsThePrompt)
{
    services().contextHelp = [](const SessionState&, Lab&, const std::string&) {
        return HelpReply{{"list of supported Commands in this mode:", "  enable", "  exit"}, "", {}};
    };
    type("\n?");
    EXPECT_CONSOLE(text(), B + "\r\nR1>\r\nlist of supported Commands in this mode:\r\n  enable\r\n  exit\r\nR1>");
    // The first Up after the redraw only keeps the caret; the next recalls.
    key(KeyStroke::Up);
    EXPECT_EQ(lastPromptLine(), "R1>");
    expectCaretAtPromptEnd();
    type("hello\n");
    EXPECT_TRUE(text().ends_with("\r\nR1>hello\r\nHello there\r\nR1>\r\n")) << visible(text());
}

TEST_F(ConsoleKeys, QuestionMarkAfterAWordRebuildsTheLineWithTheWordAndTheBlank)
{
    services().contextHelp = [](const SessionState&, Lab&, const std::string& typed) {
        return HelpReply{{"  ip   IP information"}, typed.ends_with(' ') ? "show " : "show", {}};
    };
    commands["show ip"] = [this] { out().message = "ip shown"; };
    type("\nshow ?");
    EXPECT_CONSOLE(text(), B + "\r\nR1>show \r\n  ip   IP information\r\nR1>show ");
    type("ip\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>show \r\n  ip   IP information\r\nR1>show ip\r\nip shown\r\nR1>\r\n");
}

TEST_F(ConsoleKeys, TabCompletesAWordAddsOneBlankAndTheNextUpDoesNothing)
{
    services().complete = [](const SessionState&, Lab&, const std::string& typed, bool) {
        CompletionReply reply;
        if (typed == "hel") reply.tail = "lo";
        if (typed == "e") reply.list = "Possible completions\r\n  enable\r\n  exit";
        return reply;
    };
    type("\nhel\t");
    EXPECT_CONSOLE(text(), B + "\r\nR1>hello ");
    key(KeyStroke::Up);
    EXPECT_CONSOLE(text(), B + "\r\nR1>hello ");
    expectCaretAtPromptEnd();
    // After a complete word the tab is the blank between words, never a tab.
    key(KeyStroke::Backspace);
    type("\t");
    EXPECT_CONSOLE(lastPromptLine(), "R1>hello ");
    key(KeyStroke::Backspace);
    type("\n");
    EXPECT_EQ(session().history.back(), "hello");
    // An ambiguous word lists the candidates and repeats the line.
    type("e\t");
    EXPECT_CONSOLE(text().substr(text().find("R1>e")), "R1>e\r\nPossible completions\r\n  enable\r\n  exit\r\nR1>e");
}

// A Space in a line completion has settled (its first words decide that
// nothing completes, whatever follows) is a plain blank without asking
// completion again, however many words follow; an edit of those first words,
// or a new line, asks again.
TEST_F(ConsoleKeys, SpaceInASettledLineAsksCompletionNoMore)
{
    int asked = 0;
    services().complete = [&asked](const SessionState&, Lab&, const std::string& typed, bool space) {
        ++asked;
        CompletionReply reply;
        if (typed == "sh") reply.tail = "ow";
        else if (space && typed.rfind("x ", 0) == 0) reply.settledWords = 2;
        return reply;
    };
    type("\nx x x ");
    EXPECT_EQ(asked, 3);
    for (int i = 0; i < 50; ++i) type("x ");
    EXPECT_EQ(asked, 3) << "the line was settled";
    EXPECT_CONSOLE(lastPromptLine(), "R1>x x x " + [] {
        std::string more;
        for (int i = 0; i < 50; ++i) more += "x ";
        return more;
    }());
    // Erased back into its first words, the line is read again.
    while (lastPromptLine() != "R1>x x") key(KeyStroke::Backspace);
    type(" ");
    EXPECT_EQ(asked, 4);
    while (lastPromptLine() != "R1>") key(KeyStroke::Backspace);
    type("sh ");
    EXPECT_EQ(asked, 5);
    EXPECT_CONSOLE(lastPromptLine(), "R1>show ");
    // A line after Enter starts afresh.
    type("\nx x x ");
    EXPECT_EQ(asked, 8);
}

} // namespace
} // namespace kestrun::test
