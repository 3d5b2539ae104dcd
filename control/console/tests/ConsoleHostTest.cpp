// The host's display members and the reload command.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "ConsoleFixture.h"

#include "ui/MessageBox.h"

#include <utility>

namespace kestrun::test {
namespace {

using platform::ui::MessageBoxScript;
// Holds no line break of its own; the break before the first prompt comes with the Enter that
// leaves the banner.
const std::string B = "Press \"Enter\" to start";

// Adds to the fixture what a reload needs: a command that asks for it, one that changes the
// configuration, and a save hook that notes its calls, so a test can tell whether anything was
// saved.
class ConsoleHost : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The entry only raises a flag in the outcome; the question, the saving and the restart
        // follow from that flag outside the table.
        commands["reload"] = [this] { out().reloads = true; };
        // Whatever its name suggests, this sets R1's default_gateway to "changed", the value the
        // reload tests look up afterwards to see whether the configuration survived.
        commands["hostname"] = [this] {
            testDatabase(lab()).execute("UPDATE routervariables_def SET R1 = 'changed' WHERE Config_Variable = 'default_gateway'");
        };
        // The reload saves through the engine, which keeps the device's
        // record; it restarts from what was saved or from the lab's own
        // records, taken as the lab stands now.
        auto& h = services();
        h.saveDevice = [this](SessionState& s, Lab& lab) {
            calls.push_back("save " + s.deviceName);
            saveRecord(lab, s.deviceName, "saved");
            return std::optional<std::string>();
        };
        // Taken before a test types anything, so these records hold the starting values and not a
        // later "changed".
        recordLabConfigurations(lab());
    }
    std::vector<std::string> calls;
};

TEST_F(ConsoleHost, CleartextcontentWritesExactlyTheBannerAndWaitsForEnter)
{
    type("\nhello\n");
    console->cleartextcontent();
    // Compared whole, so nothing of the earlier "hello" or its output may be left.
    EXPECT_EQ(console->copytofile(), B);
    type("\n");
    EXPECT_EQ(console->copytofile(), B + "\r\nR1>\r\n");
}

TEST_F(ConsoleHost, InitializeTwicePutsTheBannerInFrontAgain)
{
    console->startBanner();
    // SetUp has already shown the banner once, hence two of them with no break between.
    EXPECT_EQ(console->copytofile(), B + B);
}

TEST_F(ConsoleHost, DispshansShowsTheTextReadOnlyUntilTheNextKey)
{
    const std::string answer = "R1>enable\r\nR1#configure terminal\r\nR1(config)#";
    console->Dispshans(answer);
    EXPECT_EQ(console->copytofile(), answer);
    EXPECT_TRUE(console->readOnly());
    // The key does two things: it ends the read-only state and is itself added at the end of the
    // answer.
    type("x");
    EXPECT_FALSE(console->readOnly());
    EXPECT_EQ(console->copytofile(), answer + "x");
    console->DispSimufcont("stored\r\ntranscript");
    EXPECT_EQ(console->copytofile(), "stored\r\ntranscript");
}

// The session's text goes on under the texts the host shows over it (an
// answer, the emptied console, a stored transcript): every line typed before
// and after, in order, and none of the host's own texts or the banner. A new
// start of the control begins it afresh.
TEST_F(ConsoleHost, TheSessionsTextKeepsEveryTypedLineUnderTheHostsTexts)
{
    type("\nhello\n");
    const std::string first = console->sessionText();
    EXPECT_NE(first.find("R1>hello\r\n"), std::string::npos) << first;
    console->Dispshans("Commands\r\nR1>enable ");
    console->cleartextcontent();
    type("\nworld\n");
    console->DispSimufcont("stored\r\ntranscript");
    const std::string all = console->sessionText();
    // The earlier text must still stand unchanged at the front, and "world" is searched for only
    // behind it, which proves the order as well as the content.
    EXPECT_EQ(all.substr(0, first.size()), first);
    EXPECT_NE(all.find("R1>world\r\n", first.size()), std::string::npos) << all;
    for (const char* shown : {"Commands", "stored", "Press"}) EXPECT_EQ(all.find(shown), std::string::npos) << shown;
    console->startBanner();
    EXPECT_EQ(console->sessionText(), "");
    type("\nagain\n");
    EXPECT_EQ(console->sessionText().find("hello"), std::string::npos);
}

TEST_F(ConsoleHost, ReloadCancelKeepsThePromptAndPrintsANewPromptLine)
{
    type("\nenable\n");
    const std::size_t mark = promptLineStart();
    // The answer is laid ready before the line is typed, because the question is put while
    // typeText is still running.
    MessageBoxScript::answer(platform::ui::box::Cancel);
    type("reload\n");
    EXPECT_EQ(MessageBoxScript::lastPrompt().toStdString(), "Do you like to save the changes to the configuration");
    EXPECT_EQ(MessageBoxScript::shown().back().style, platform::ui::box::YesNoCancel);
    EXPECT_CONSOLE(text().substr(mark), "R1#reload\r\nR1#\r\n");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConsoleHost, ReloadYesBootsToUserModeKeepingTheConfiguration)
{
    type("\nenable\nhostname\n");
    const std::size_t mark = promptLineStart();
    MessageBoxScript::answer(platform::ui::box::Yes);
    type("reload\n");
    // Blanks count in this comparison: after Yes the bootstrap line ends in a blank, after No it
    // does not. Yes also prints "Building configuration".
    EXPECT_CONSOLE(text().substr(mark), "R1#reload\r\n\r\nBuilding configuration\r\n\r\n\r\n"
                                        "Simulated Bootstrap, Version 5.0, RELEASE SOF \r\nR1>\r\n");
    EXPECT_EQ(variableValue(lab(), "default_gateway", "R1"), "changed");
    EXPECT_EQ(calls, (std::vector<std::string>{"save R1"}));
}

TEST_F(ConsoleHost, ReloadYesAsksForAnEnablePasswordSetMeanwhile)
{
    type("\nenable\n");
    // Set after the first "enable", which therefore asked for nothing; the second one, typed in
    // the user mode the reload returns to, must ask.
    setVariable("enable_password", "R1", "pw");
    MessageBoxScript::answer(platform::ui::box::Yes);
    type("reload\nenable\n");
    EXPECT_TRUE(text().ends_with("R1>enable\r\npassword:\r\n")) << visible(text());
}

TEST_F(ConsoleHost, ReloadNoRestartsTheSameDeviceWithoutSaving)
{
    // Names and start prompt are changed together and before the first Enter, so the first prompt
    // is already "R2>". A restart that fell back to the fixture's R1 would show in the boot text
    // and the device name.
    session().deviceName = session().hostName = "R2";
    session().startPrompt = "R2>";
    type("\nenable\n");
    const std::size_t mark = promptLineStart();
    MessageBoxScript::answer(platform::ui::box::No);
    type("reload\n");
    EXPECT_CONSOLE(text().substr(mark), "R2#reload\r\n\r\n\r\n\r\nSimulated Bootstrap, Version 5.0, RELEASE SOF\r\nR2>\r\n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(session().deviceName, "R2");
}

// A device that cannot be restarted says so and runs on as it was: no boot
// text, the prompt where it was, whatever the answer.
TEST_F(ConsoleHost, AReloadThatCannotRestartSaysSoAndLeavesTheDevice)
{
    // The general wording is expected for both answers; the trigger's own word "injected" must not
    // reach the console.
    const std::string kRefused = "% R1 could not be restarted: The database refused a change that would break its rules "
                                 "(a value missing or used twice).";
    // Three ways to be refused: no records to restart from, and a failing insert into int_det
    // after No and after Yes. The trigger is temporary, so it belongs to the connection and is
    // gone with the case's database.
    const struct {
        const char* fault;
        platform::ui::box::Answer answer;
        std::string said;
    } cases[] = {
        {"", platform::ui::box::No, "% R1 cannot be restarted: the lab holds no configuration of it"},
        {"CREATE TEMP TRIGGER refuse BEFORE INSERT ON int_det BEGIN SELECT RAISE(ABORT, 'injected'); END",
         platform::ui::box::No, kRefused},
        {"CREATE TEMP TRIGGER refuse BEFORE INSERT ON int_det BEGIN SELECT RAISE(ABORT, 'injected'); END",
         platform::ui::box::Yes, kRefused},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The test framework has already run SetUp for the first case. Later cases rebuild
        // everything, so that a trigger or missing records from one case cannot decide the next.
        if (!std::exchange(first, false)) {
            TearDown();
            SetUp();
        }
        type("\nenable\nhostname\n");
        // An empty fault means there is no statement to run; the lab's records are dropped
        // instead.
        if (*c.fault) testDatabase(lab()).execute(c.fault);
        else lab().labRecords.reset();
        const std::size_t mark = promptLineStart();
        MessageBoxScript::answer(c.answer);
        type("reload\n");
        EXPECT_CONSOLE(text().substr(mark), "R1#reload\r\n" + c.said + "\r\nR1#\r\n");
        // The change typed before the reload must outlive the refusal, so a restart that fails
        // halfway may not leave the old values behind.
        EXPECT_EQ(variableValue(lab(), "default_gateway", "R1"), "changed");
    }
}

} // namespace
} // namespace kestrun::test
