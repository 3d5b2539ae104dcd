// The command check of router-simulation transcripts, the answer text and the
// transcript files.
#include "sidewindows/SimulationAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace quillor::sidewindows;
using quillor::bank::ExpectedCommand;

ExpectedCommand command(int index, std::string text, std::string device, std::string prompt,
                        std::array<std::string, 4> values = {"NA", "NA", "NA", "NA"}, std::string response = "NA")
{
    ExpectedCommand c;
    c.index = index;
    c.command = std::move(text);
    c.device = std::move(device);
    c.prompt = std::move(prompt);
    c.values = std::move(values);
    c.response = std::move(response);
    return c;
}

TEST(CommandCheck, MatchesTypedLinesAtTheirPrompt)
{
    struct Case {
        const char* line;
        const char* prompt;
        const char* expected;
        bool match;
    };
    const Case cases[] = {
        {"R1#conf t", "R1#", "configure terminal", true},
        {"R1#configure  terminal", "R1#", "configure terminal", false},   // three words
        {"R1#CONFIGURE TERMINAL", "R1#", "configure terminal", true},
        {"r1#conf t", "R1#", "configure terminal", false},                // the prompt keeps its case
        {"R1(config-if)#ip add 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", true},
        {"R1(config-if)#ip add 10.1.1.2 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", false},
        {"R2(config-if)#ip add 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", false},
        {"R1(config)#ip add 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", false},
        {"R1(config-if)#ip add 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.10 255.255.255.0", false},
        {"R1(config-if)#i ad 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", true},
        {"R1(config-if)#p dress 10.1.1.1 255.255.255.0", "R1(config-if)#", "ip address 10.1.1.1 255.255.255.0", false},
        {"R1(config-if)#no down", "R1(config-if)#", "no shutdown", false},      // a part, not a prefix
        {"R1(config)#vlan 3 name x", "R1(config)#", "vlan 30 name x", false},    // a number counts whole
        {"R1#   conf t   ", "R1#", "configure terminal", true},           // blanks around the typed text
        {"R1#", "R1#", "configure terminal", false},                      // nothing typed
        {"configure terminal", "R1#", "configure terminal", false},       // output, no prompt
        {"R1#conf t R1#show run", "R1#", "configure terminal", true},     // up to a second prompt
        {"R1#conf t", "R1#", "  configure terminal  ", true},             // expected text trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(lineMatches(c.line, c.prompt, expectedWords(c.expected)), c.match) << c.line;
}

TEST(CommandCheck, ExpectedTextTakesTheValuesOfItsPlaceholders)
{
    EXPECT_EQ(expectedCommandText(command(1, "configure terminal", "R1", "#")), "configure terminal");
    EXPECT_EQ(expectedCommandText(command(1, "ip address <ip> <mask>", "R1", "(config-if)#",
                                          {"10.1.1.1", "255.255.255.0", "NA", "NA"})),
              "ip address 10.1.1.1 255.255.255.0  ");
    EXPECT_EQ(promptOf(command(1, "x", "R1", "(config)#")), "R1(config)#");
}

TEST(CommandCheck, ValuesCountWholeAndKeywordsAsPrefixes)
{
    const auto words = expectedWords(command(1, "vlan 30 name <name>", "SW1", "(vlan)#", {"Sales", "NA", "NA", "NA"}));
    ASSERT_EQ(words.size(), 4u);
    EXPECT_FALSE(words[0].value);
    EXPECT_TRUE(words[1].value);
    EXPECT_FALSE(words[2].value);
    EXPECT_TRUE(words[3].value);
    EXPECT_EQ(words[3].text, "Sales");
}

// The wrong and refused forms of typed commands: a line counts only when the
// console accepted it and every word stands for the expected one.
TEST(CommandCheck, OnlyAcceptedLinesWithWholeValuesCount)
{
    const ExpectedCommand address =
        command(4, "ip address <ip> <mask>", "R1", "(config-if)#", {"10.1.1.1", "255.255.255.0", "NA", "NA"});
    const ExpectedCommand noShut = command(5, "no shutdown", "R1", "(config-if)#");
    const ExpectedCommand host = command(3, "hostname <name>", "R1", "(config)#", {"Branch", "NA", "NA", "NA"});
    const ExpectedCommand iface = command(2, "interface ethernet <number>", "R1", "(config)#", {"0", "NA", "NA", "NA"});
    struct Case {
        const ExpectedCommand& expected;
        const char* transcript;
        bool found;
    };
    const Case cases[] = {
        {address, "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\nR1(config-if)#", true},
        {address, "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\nCommand Not Found\r\nR1(config-if)#", false},
        {address, "R1(config-if)#ip add 10.1.1.1\r\n% Incomplete command.\r\nR1(config-if)#", false},
        {address, "R1(config-if)#i a 10.1.1.1 255.255.255.0\r\n% Ambiguous command: \"i a\"\r\nR1(config-if)#", false},
        {address, "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\nincomplete command\r\nR1(config-if)#", false},
        {address, "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\nambigious command\r\nR1(config-if)#", false},
        {address,
         "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\n"
         "This address is already assigned.Please choose another Address\r\nR1(config-if)#",
         false},
        // Refused first, accepted later: the accepted line counts.
        {address,
         "R1(config-if)#ip add 10.1.1.1 255.255.255.0\r\ncommand is disabled\r\n"
         "R1(config-if)#ip address 10.1.1.1 255.255.255.0\r\nR1(config-if)#",
         true},
        {address, "R1(config-if)#ip add 1 2\r\nCommand Not Found\r\nR1(config-if)#", false},
        {address, "R1(config-if)#ip add 10.1.1.10 255.255.255.0\r\nR1(config-if)#", false},
        {address, "R1(config-if)#ip add 10.1.1 255.255.255.0\r\nR1(config-if)#", false},
        {noShut, "R1(config-if)#no down\r\nCommand Not Found\r\nR1(config-if)#", false},
        {noShut, "R1(config-if)#no shut\r\nR1(config-if)#", true},
        {noShut, "R1(config-if)#NO SHUTDOWN", false},                  // typed, never entered
        {noShut, "R1(config-if)#no shut\r\n\r\n", false},              // nor is the console's last text
        {noShut, "Commands\r\nR1(config-if)#no shutdown ", true},        // the answer Show Answer shows
        {host, "R1(config)#hostname Bran\r\nBran(config)#", false},
        {host, "R1(config)#host branch\r\nbranch(config)#", true},
        {iface, "R1(config)#int e 0\r\nR1(config-if)#", true},
        {iface, "R1(config)#int e 00\r\nR1(config-if)#", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandsFound(c.transcript, {c.expected}).size(), c.found ? 1u : 0u) << c.transcript;
}

TEST(CommandCheck, FindsEveryCommandOnceAndIgnoresOutput)
{
    const std::vector<ExpectedCommand> commands = {
        command(1, "enable", "R1", ">"),
        command(2, "configure terminal", "R1", "#"),
        command(3, "interface <if>", "R1", "(config)#", {"Serial0", "NA", "NA", "NA"}),
        command(4, "show ip route", "R1", "#"),
    };
    const std::string transcript = "Press \"Enter\" to start\r\n\r\nR1>en\r\nR1#conf t\r\n"
                                   "Enter configuration commands, one per line.  End with CNTL/Z.\r\n"
                                   "R1(config)#int serial0\r\nR1(config-if)#end\r\nR1#conf t\r\nshow ip route\r\n";
    EXPECT_EQ(commandsFound(transcript, commands), (std::vector<int>{1, 2, 3}));
    // Plain line feeds serve as well.
    EXPECT_EQ(commandsFound("R1>enable\nR1#sh ip ro\nR1#", commands), (std::vector<int>{1, 4}));
}

// Where a command was typed: on the expected device (whatever host name the
// candidate gave it) and, in a mode that configures one thing, while the
// expected interface or process was the one being configured.
TEST(CommandCheck, CommandsCountOnlyWhereTheTaskAsksForThem)
{
    const std::vector<ExpectedCommand> commands = {
        command(1, "interface serial <number>", "R1", "(config)#", {"0", "NA", "NA", "NA"}),
        command(2, "description <text>", "R1", "(config-if)#", {"Link-to-R2", "NA", "NA", "NA"}),
        command(3, "router rip", "R1", "(config)#"),
        command(4, "network <network>", "R1", "(config-router)#", {"10.0.0.0", "NA", "NA", "NA"}),
        command(5, "hostname <name>", "R1", "(config)#", {"Branch", "NA", "NA", "NA"}),
        command(6, "enable secret <password>", "Branch", "(config)#", {"Tarv3x", "NA", "NA", "NA"}),
    };
    struct Case {
        const char* transcript;
        std::vector<int> found;
    };
    const Case cases[] = {
        {"R1(config)#int s 0\r\nR1(config-if)#desc Link-to-R2\r\nR1(config-if)#exit\r\nR1(config)#router rip\r\n"
         "R1(config-router)#net 10.0.0.0\r\nR1(config-router)#exit\r\nR1(config)#hostname Branch\r\n"
         "Branch(config)#enable secret Tarv3x\r\nBranch(config)#",
         {1, 2, 3, 4, 5, 6}},
        // The description on another interface, the network under another process.
        {"R1(config)#int s 0\r\nR1(config-if)#exit\r\nR1(config)#int e 0\r\nR1(config-if)#desc Link-to-R2\r\n"
         "R1(config-if)#exit\r\nR1(config)#router rip\r\nR1(config-router)#exit\r\nR1(config)#router eigrp 1\r\n"
         "R1(config-router)#net 10.0.0.0\r\nR1(config-router)#",
         {1, 3}},
        // Back on the right interface later: it counts.
        {"R1(config)#int e 0\r\nR1(config-if)#desc Link-to-R2\r\nR1(config-if)#exit\r\nR1(config)#int s 0\r\n"
         "R1(config-if)#desc Link-to-R2\r\nR1(config-if)#",
         {1, 2}},
        // The interface refused: the line after it is typed where the prompt was.
        {"R1(config)#int s 0\r\nR1(config-if)#int s 9\r\nCommand Not Found\r\nR1(config-if)#desc Link-to-R2\r\n"
         "R1(config-if)#",
         {1, 2}},
        // The secret typed before the new host name, and on another device.
        {"R1(config)#enable secret Tarv3x\r\nR1(config)#hostname Branch\r\nBranch(config)#", {5, 6}},
        {"R2(config)#enable secret Tarv3x\r\nR2(config)#exit\r\nR1(config)#hostname Branch\r\nBranch(config)#", {5}},
        // A secret keeps its case.
        {"R1(config)#hostname Branch\r\nBranch(config)#enable secret TARV3X\r\nBranch(config)#", {5}},
        // Configured on another device of the same mode prompt.
        {"R2(config)#int s 0\r\nR2(config-if)#desc Link-to-R2\r\nR2(config-if)#", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(commandsFound(c.transcript, commands), c.found) << c.transcript;
}

TEST(AnswerText, ListsPromptsWordsValuesAndResponses)
{
    const std::vector<ExpectedCommand> commands = {
        command(1, "ip address <ip> <mask>", "R1", "(config-if)#", {"10.1.1.1", "255.255.255.0", "NA", "NA"}),
        command(2, "show clock", "R1", "#", {"NA", "NA", "NA", "NA"}, "*10:00:00 UTC Mon Mar 1 1993"),
    };
    EXPECT_EQ(answerText(commands, false, ""),
              "Commands\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0  \r\nR1#show clock \r\n"
              "*10:00:00 UTC Mon Mar 1 1993");
    EXPECT_EQ(answerText({commands[0]}, true, "\r\nR1#"),
              "\r\nR1#\r\nCorrect command for this question is as follows\r\n"
              "R1(config-if)#ip address 10.1.1.1 255.255.255.0  ");
}

TEST(AnswerText, AnAnswerShownAndStoredIsFoundByTheCheck)
{
    const std::vector<ExpectedCommand> commands = {
        command(1, "hostname <name>", "R1", "(config)#", {"Core", "NA", "NA", "NA"}),
        command(2, "router rip", "Core", "(config)#"),
    };
    EXPECT_EQ(commandsFound(answerText(commands, false, ""), commands), (std::vector<int>{1, 2}));
}

TEST(Transcripts, UntouchedConsolesStoreNothing)
{
    EXPECT_TRUE(consoleUntouched(""));
    EXPECT_TRUE(consoleUntouched("Press \"Enter\" to start"));
    EXPECT_TRUE(consoleUntouched("Press \"Enter\" to start\r\n"));
    EXPECT_FALSE(consoleUntouched("Press \"Enter\" to start\r\n\r\nR1>"));
}

class TranscriptFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("quillor-simures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void touch(const std::string& name) { std::ofstream(dir / (name + ".txt")) << "old"; }
    std::filesystem::path dir;
};

TEST_F(TranscriptFolderTest, NewNamesNeverMeetAnOldFile)
{
    TranscriptFolder folder(dir);
    std::mt19937 random(1);
    // All names but one are taken: the free one is found, whatever the draw.
    for (int s = 0; s < 100; ++s)
        if (s != 42) touch("57" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    EXPECT_EQ(folder.newName(57, random), "5742");
    touch("5742");
    EXPECT_EQ(folder.newName(57, random), std::nullopt);
    // Another question's names are its own.
    const auto name = folder.newName(5, random);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->size(), 3u);
    EXPECT_EQ(name->front(), '5');
}

TEST_F(TranscriptFolderTest, WritesOnceAndReadsBackLineByLine)
{
    TranscriptFolder folder(dir);
    ASSERT_TRUE(folder.write("101", "R1>en\r\nR1#"));
    EXPECT_FALSE(folder.write("101", "other")) << "an existing file is never replaced";
    EXPECT_EQ(folder.read("101"), std::optional<std::string>("\r\nR1>en\r\nR1#"));
    EXPECT_EQ(folder.read("missing"), std::nullopt);
    EXPECT_EQ(folder.fileOf("../x"), std::nullopt);
}

} // namespace
