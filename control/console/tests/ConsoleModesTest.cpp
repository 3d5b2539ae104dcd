// The mode ladder, session end, and the four kinds of password.
#include "NamedVariableWrites.h"
#include "ConsoleFixture.h"
#include "DeviceVariables.h"

#include "ui/MessageBox.h"

#include <functional>

namespace kestrun::test {
namespace {

using platform::ui::MessageBoxScript;
const std::string B = "Press \"Enter\" to start";
const std::string CFG = "%SYS-5-CONFIG_I: Configured from console by console";

class ConsoleModes : public ConsoleFixture {};

TEST_F(ConsoleModes, ExitWalksDownTheLadderWithItsTexts)
{
    type("\nenable\nconfigure terminal\ninterface Serial0\n");
    EXPECT_EQ(promptOf(session().mode), "(config-if)#");
    const std::size_t mark = promptLineStart();
    type("exit\nexit\neXiT\nEXIT\n");
    EXPECT_CONSOLE(text().substr(mark), "R1(config-if)#exit\r\n"
                                        "R1(config)#exit\r\n" + CFG + "\r\n"
                                        "R1#eXiT\r\n"
                                        "R1>EXIT\r\n" + B);
    EXPECT_EQ(session().interfaceName, "");
    EXPECT_EQ(session().interfaceContext, "");
    // The lines of the session stay in the transcript; Enter starts again.
    EXPECT_EQ(console->copytofile().substr(0, B.size() + 11), B + "\r\nR1>enable");
    type("\n");
    EXPECT_TRUE(text().ends_with("R1>EXIT\r\n" + B + "\r\nR1>\r\n")) << visible(text());
}

TEST_F(ConsoleModes, TwoConsolesKeepTheirOwnModeAndDevice)
{
    commands["telnet R2"] = [this] { remoteLogin("R2"); };
    type("\nenable\n");
    EXPECT_TRUE(text().ends_with("R1>enable\r\nR1#\r\n")) << visible(text());

    // A second console of the process on the same lab, its session started
    // on the same device as InitializeControl starts it.
    ControlInstance otherInstance;
    otherInstance.lab = inst.lab;
    otherInstance.session.deviceName = otherInstance.session.hostName = "R1";
    otherInstance.session.deviceKind = DeviceKind::Router;
    otherInstance.session.mode = Mode::User;
    otherInstance.session.startPrompt = "R1>";
    ConsoleModel other(otherInstance);
    other.startBanner();
    other.typeText("\ntelnet R2\n");
    EXPECT_TRUE(other.text().ends_with("R1>telnet R2\r\nR2>\r\n")) << visible(other.text());

    type("disable\n");
    EXPECT_TRUE(text().ends_with("R1#disable\r\nR1>\r\n")) << visible(text());
    other.typeText("enable\n");
    EXPECT_TRUE(other.text().ends_with("R2>enable\r\nR2#\r\n")) << visible(other.text());
    type("enable\n");
    EXPECT_EQ(session().hostName, "R1");
    EXPECT_EQ(promptOf(session().mode), "#");
}

TEST_F(ConsoleModes, NothingOfARefusedLineReachesTheReplyToTheNext)
{
    // A line the interpreter leaves incomplete, ambiguous and not found at
    // once, followed by each of the console's own lines.
    services().execCmd = [](SessionState&, Lab&) {
        Outcome o;
        o.incomplete = o.ambiguous = true;
        o.message = "left over";
        return o;
    };
    type("\n");
    const std::size_t mark = promptLineStart();
    type("junk\nend\njunk\n\njunk\nexit\n");
    EXPECT_CONSOLE(text().substr(mark), "R1>junk\r\nCommand Not Found\r\n"
                                        "R1>end\r\n"
                                        "R1>junk\r\nCommand Not Found\r\n"
                                        "R1>\r\n"
                                        "R1>junk\r\nCommand Not Found\r\n"
                                        "R1>exit\r\n" + B);
}

TEST_F(ConsoleModes, AbbreviationsOfTheConsoleWordsGoToTheInterpreter)
{
    type("\nex\n");
    EXPECT_TRUE(text().ends_with("R1>ex\r\nCommand Not Found\r\nR1>\r\n")) << visible(text());
    EXPECT_EQ(session().history.back(), "ex");
}

TEST_F(ConsoleModes, VlanDatabaseExitAppliesAndEndAndCtrlZLeaveConfiguration)
{
    type("\nenable\nvlan database\nexit\n");
    EXPECT_TRUE(text().ends_with("R1(vlan)#exit\r\nAPPLY completed.\r\nExiting...\r\nR1#\r\n")) << visible(text());

    type("configure terminal\nrouter rip\nend\n");
    EXPECT_TRUE(text().ends_with("R1(config-router)#end\r\nR1#\r\n")) << visible(text());

    type("configure terminal\nrouter rip\n");
    key(KeyStroke::CtrlZ);
    EXPECT_TRUE(text().ends_with("R1(config-router)#\r\n" + CFG + "\r\nR1#")) << visible(text());
    EXPECT_EQ(promptOf(session().mode), "#");
    type("hello\n");
    EXPECT_TRUE(text().ends_with(CFG + "\r\nR1#hello\r\nHello there\r\nR1#\r\n")) << visible(text());

    // Ctrl+Z at "#" and ">" changes nothing.
    const std::string before = text();
    key(KeyStroke::CtrlZ);
    type("disable\n");
    key(KeyStroke::CtrlZ);
    EXPECT_TRUE(text().starts_with(before.substr(0, before.size() - 2)));
    EXPECT_TRUE(text().ends_with("R1#disable\r\nR1>\r\n")) << visible(text());
}

TEST_F(ConsoleModes, LogoutAtPrivilegedEndsTheSessionKeepingTheTranscript)
{
    type("\nenable\nhello\nlogout\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>enable\r\nR1#hello\r\nHello there\r\nR1#logout\r\n" + B);
    EXPECT_EQ(session().input, ConsoleState::Banner);
    // logout elsewhere is no session end.
    type("\nenable\nconfigure terminal\nlogout\n");
    EXPECT_TRUE(text().ends_with("R1(config)#logout\r\nR1(config)#\r\n")) << visible(text());
}

TEST_F(ConsoleModes, ConsoleLinePasswordIsHiddenLimitedAndCheckedCaseSensitively)
{
    setVariable("lineconsole_pass", "R1", "cisc");
    type("\n");
    EXPECT_CONSOLE(text(), B + "\r\npassword:\r\n");
    key(KeyStroke::Backspace);   // nothing typed: nothing changes
    type("?");
    EXPECT_CONSOLE(text(), B + "\r\npassword:\r\n");
    type("CISCx");
    EXPECT_CONSOLE(text(), B + "\r\npassword:****\r\n");
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::lastPrompt().toStdString(),
              "sorry!Number of Characters are more than the actual password length ");
    type("\n");
    EXPECT_CONSOLE(text(), B + "\r\npassword:****\r\nwrong Password\r\npassword:\r\n");
    // Three typed, two taken back, then the rest: "c" "i" kept.
    type("cis");
    key(KeyStroke::Backspace);
    EXPECT_CONSOLE(text(), B + "\r\npassword:****\r\nwrong Password\r\npassword:**\r\n");
    type("sc\n");
    EXPECT_CONSOLE(text(), B + "\r\npassword:****\r\nwrong Password\r\npassword:****\r\nR1>\r\n");
    EXPECT_EQ(promptOf(session().mode), ">");
}

TEST_F(ConsoleModes, EnablePasswordFollowsTheFirstCommandAndLeadsToPrivileged)
{
    setVariable("enable_password", "R1", "en1");
    type("\nenable\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>enable\r\npassword:\r\n");
    type("en2\n");
    EXPECT_TRUE(text().ends_with("password:***\r\nwrong Password\r\npassword:\r\n")) << visible(text());
    type("en1\n");
    EXPECT_TRUE(text().ends_with("wrong Password\r\npassword:***\r\nR1#\r\n")) << visible(text());
    EXPECT_EQ(promptOf(session().mode), "#");
    // Asked once per session.
    type("hello\n");
    EXPECT_TRUE(text().ends_with("R1#hello\r\nHello there\r\nR1#\r\n")) << visible(text());
}

TEST_F(ConsoleModes, SecretWinsOverTheEnablePassword)
{
    setVariable("enable_password", "R1", "plain");
    setVariable("secret_password", "R1", "hush");
    type("\nenable\nplain\n");
    EXPECT_TRUE(text().ends_with("wrong Password\r\npassword:\r\n")) << visible(text());
    type("hush\n");
    EXPECT_EQ(promptOf(session().mode), "#");
}

// The password asked with the answer to the session's first command is the
// one the device holds when it is asked, also when it changed since the
// session started (another console on the lab set a new one).
TEST_F(ConsoleModes, EnablePasswordAskedIsTheOneTheDeviceHoldsThen)
{
    setVariable("enable_password", "R1", "old");
    type("\n");
    setVariable("enable_password", "R1", "new");
    type("hello\nold\n");
    EXPECT_TRUE(text().ends_with("password:***\r\nwrong Password\r\npassword:\r\n")) << visible(text());
    type("new\n");
    EXPECT_EQ(promptOf(session().mode), "#");
}

TEST_F(ConsoleModes, VtyPasswordOfATelnetLoginContinuesAtTheRemoteDevice)
{
    commands["telnet R2"] = [this] {
        remoteLogin("R2");
        requestVtyPassword("vty");
    };
    type("\ntelnet R2\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>telnet R2\r\npassword:\r\n");
    type("vty\n");
    EXPECT_CONSOLE(text(), B + "\r\nR1>telnet R2\r\npassword:***\r\nR2>\r\n");
}

TEST_F(ConsoleModes, TelnetLoginLeavesTheEnablePasswordOfTheOriginBehind)
{
    // The console keeps the origin's enable password with the way back: a
    // login that moves it while R1's secret is still to be asked (a command
    // of this test's own; the engine's telnet asks the secret first and
    // moves nowhere) never asks it on the remote device, and back at the
    // origin it is asked after the next command there.
    struct Case {
        const char* name;
        bool vty;                   // the remote device asks for a vty password
        const char* remoteSecret;   // "" for none
        std::function<void()> keys;
        const char* expected;       // the console text ends with this
    };
    const Case cases[] = {
        {"vty login", true, "", [this] { type("\ntelnet R2\nvty\nhello\n"); },
         "R1>telnet R2\r\npassword:***\r\nR2>hello\r\nHello there\r\nR2>\r\n"},
        {"no vty password", false, "", [this] { type("\ntelnet R2\nhello\n"); },
         "R1>telnet R2\r\nR2>hello\r\nHello there\r\nR2>\r\n"},
        {"the remote device's own secret", true, "wxyz", [this] { type("\ntelnet R2\nvty\nenable\nhush\nwxyz\n"); },
         "R2>enable\r\npassword:****\r\nwrong Password\r\npassword:****\r\nR2#\r\n"},
        {"back at the origin", false, "wxyz",
         [this] {
             type("\ntelnet R2\n");
             key(KeyStroke::CtrlCaret);
             type("xhello\n");
         },
         "R1>hello\r\nHello there\r\npassword:\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setVariable("secret_password", "R1", "hush");
        if (*c.remoteSecret) setVariable("secret_password", "R2", c.remoteSecret);
        const bool vty = c.vty;
        commands["telnet R2"] = [this, vty] {
            remoteLogin("R2");
            if (vty) requestVtyPassword("vty");
        };
        c.keys();
        EXPECT_TRUE(text().ends_with(c.expected)) << visible(text());
        EXPECT_TRUE(MessageBoxScript::shown().empty()) << "no typed line is taken for a password";
    }
}

// The work station's ":" has no ladder: "end" there gives only a new prompt
// line (a "#" there would be a mode without commands).
TEST_F(ConsoleModes, EndAtTheWorkStationKeepsItsPrompt)
{
    session().deviceName = session().hostName = "WS1";
    session().deviceKind = DeviceKind::WorkStation;
    session().mode = Mode::WorkStation;
    session().startPrompt = "WS1:";
    console->cleartextcontent();
    type("\nend\nhello\n");
    EXPECT_CONSOLE(text(), B + "\r\nWS1:end\r\nWS1:hello\r\nHello there\r\nWS1:\r\n");
    EXPECT_EQ(session().mode, Mode::WorkStation);
}

// The host clearing the console puts it back on the banner from whatever
// waited: the session that the next Enter starts takes its keys as command
// lines, not as the rest of a pause or a password.
TEST_F(ConsoleModes, ClearingTheConsoleEndsAPauseAndAPasswordPrompt)
{
    commands["show 45"] = [this] {
        out().output = numberedLines(45);
        out().paged = true;
    };
    struct Case {
        const char* name;
        std::function<void()> reach;
        const char* waiting;   // how the text ends while the state waits
    };
    const Case cases[] = {
        {"a --MORE-- pause", [&] { type("\nshow 45\n"); }, "--MORE--\r\n"},
        {"the enable password",
         [&] {
             setVariable("enable_password", "R1", "tvpass");
             type("\nhello\n");
             unsetVariableNamed(lab(), "enable_password", "R1");
         },
         "password:\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inst.consoleText.clear();
        console->startBanner();
        c.reach();
        ASSERT_TRUE(text().ends_with(c.waiting)) << visible(text());
        console->cleartextcontent();
        type("\nhello\n");
        EXPECT_CONSOLE(text(), B + "\r\nR1>hello\r\nHello there\r\nR1>\r\n");
    }
}

TEST_F(ConsoleModes, DevicesWithoutPasswordsStartAtThePromptLine)
{
    for (const char* dev : {"R1", "WS1"}) {
        SCOPED_TRACE(dev);
        session().deviceName = session().hostName = dev;   // WS1's variables are "NA": no password
        session().startPrompt = std::string(dev) + ">";
        console->cleartextcontent();
        type("\n");
        EXPECT_CONSOLE(text(), B + "\r\n" + dev + ">\r\n");
    }
}

} // namespace
} // namespace kestrun::test
