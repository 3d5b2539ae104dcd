// The host's display members and the reload command.
#include "DeviceVariables.h"
#include "ConsoleFixture.h"

#include "ui/MessageBox.h"

namespace kestrun::test {
namespace {

using platform::ui::MessageBoxScript;
const std::string B = "Press \"Enter\" to start";

class ConsoleHost : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        commands["reload"] = [this] { out().reloads = true; };
        commands["hostname"] = [this] {
            lab().db().execute("UPDATE routervariables_def SET R1 = 'changed' WHERE Config_Variable = 'default_gateway'");
        };
        // The reload saves through the engine, lists the device and takes
        // its startup configuration from what was saved or from the lab.
        auto& h = services();
        h.saveDevice = [this](SessionState& s, Lab&) {
            calls.push_back("save " + s.deviceName);
            return std::optional<std::string>();
        };
        h.deviceConfiguration = [](Lab&, const std::string&) { return std::string("!\r\nend"); };
        h.labConfiguration = [this](Lab&, const std::string& device) {
            calls.push_back("lab configuration " + device);
            return std::string("!\r\nend");
        };
    }
    std::vector<std::string> calls;
};

TEST_F(ConsoleHost, CleartextcontentWritesExactlyTheBannerAndWaitsForEnter)
{
    type("\nhello\n");
    console->cleartextcontent();
    EXPECT_EQ(console->copytofile(), B);
    type("\n");
    EXPECT_EQ(console->copytofile(), B + "\r\nR1>\r\n");
}

TEST_F(ConsoleHost, InitializeTwicePutsTheBannerInFrontAgain)
{
    console->startBanner();
    EXPECT_EQ(console->copytofile(), B + B);
}

TEST_F(ConsoleHost, DispshansShowsTheTextReadOnlyUntilTheNextKey)
{
    const std::string answer = "R1>enable\r\nR1#configure terminal\r\nR1(config)#";
    console->Dispshans(answer);
    EXPECT_EQ(console->copytofile(), answer);
    EXPECT_TRUE(console->readOnly());
    type("x");
    EXPECT_FALSE(console->readOnly());
    EXPECT_EQ(console->copytofile(), answer + "x");
    console->DispSimufcont("stored\r\ntranscript");
    EXPECT_EQ(console->copytofile(), "stored\r\ntranscript");
}

TEST_F(ConsoleHost, ReloadCancelKeepsThePromptAndPrintsANewPromptLine)
{
    type("\nenable\n");
    const std::size_t mark = promptLineStart();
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
    EXPECT_CONSOLE(text().substr(mark), "R1#reload\r\n\r\nBuilding configuration\r\n\r\n\r\n"
                                        "Simulated Bootstrap, Version 5.0, RELEASE SOF \r\nR1>\r\n");
    EXPECT_EQ(variableValue(lab(), "default_gateway", "R1"), "changed");
    EXPECT_EQ(calls, (std::vector<std::string>{"save R1", "lab configuration R1"}));
}

TEST_F(ConsoleHost, ReloadYesAsksForAnEnablePasswordSetMeanwhile)
{
    // Nothing is listed: the device restarts with what it holds.
    services().deviceConfiguration = nullptr;
    type("\nenable\n");
    setVariable("enable_password", "R1", "pw");
    MessageBoxScript::answer(platform::ui::box::Yes);
    type("reload\nenable\n");
    EXPECT_TRUE(text().ends_with("R1>enable\r\npassword:\r\n")) << visible(text());
}

TEST_F(ConsoleHost, ReloadNoRestartsTheSameDeviceWithoutSaving)
{
    session().deviceName = session().hostName = "R2";
    session().startPrompt = "R2>";
    type("\nenable\n");
    const std::size_t mark = promptLineStart();
    MessageBoxScript::answer(platform::ui::box::No);
    type("reload\n");
    EXPECT_CONSOLE(text().substr(mark), "R2#reload\r\n\r\n\r\n\r\nSimulated Bootstrap, Version 5.0, RELEASE SOF\r\nR2>\r\n");
    EXPECT_EQ(calls, std::vector<std::string>{"lab configuration R2"});
    EXPECT_EQ(session().deviceName, "R2");
}

} // namespace
} // namespace kestrun::test
