// The expected commands as the control checks them, the answer text and the
// transcript files. Values the bank has not ("NA") come from the bank as empty texts.
#include "sidewindows/SimulationAnswer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quillor::sidewindows;
using quillor::bank::ExpectedCommand;

// Fills the record field by field, so a test states only what it checks; values left out are four
// empty texts and the response an empty one.
ExpectedCommand command(int index, std::string text, std::string device, std::string prompt,
                        std::array<std::string, 4> values = {}, std::string response = {})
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

TEST(CommandCheck, ExpectedTextTakesTheValuesOfItsPlaceholders)
{
    EXPECT_EQ(expectedCommandText(command(1, "configure terminal", "R1", "#")), "configure terminal");
    // The two empty values leave their separating spaces behind, so the text ends in two blanks;
    // the comparison is exact and breaks if they are trimmed here.
    EXPECT_EQ(expectedCommandText(command(1, "ip address <ip> <mask>", "R1", "(config-if)#",
                                          {"10.1.1.1", "255.255.255.0", "", ""})),
              "ip address 10.1.1.1 255.255.255.0  ");
    // Device and prompt are joined with nothing between them.
    EXPECT_EQ(promptOf(command(1, "x", "R1", "(config)#")), "R1(config)#");
}

TEST(CommandCheck, TheControlGetsEachCommandWrittenOut)
{
    // Indexes start at 4 so that the checks below tell a copied index from a position counted in
    // the list.
    const auto lines = expectedLines({command(4, "ip address <ip> <mask>", "R1", "(config-if)#",
                                              {"10.1.1.1", "255.255.255.0", "", ""}),
                                      command(5, "enable secret <password>", "Branch", "(config)#",
                                              {"Tarv3x", "", "", ""})});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].index, 4);
    EXPECT_EQ(lines[0].host, "R1");
    EXPECT_EQ(lines[0].prompt, "(config-if)#");
    // The blanks that empty values leave in expectedCommandText are gone here.
    EXPECT_EQ(lines[0].command, "ip address 10.1.1.1 255.255.255.0");
    EXPECT_EQ(lines[1].host, "Branch");
    EXPECT_EQ(lines[1].command, "enable secret Tarv3x");
}

TEST(AnswerText, ListsPromptsWordsValuesAndResponses)
{
    const std::vector<ExpectedCommand> commands = {
        command(1, "ip address <ip> <mask>", "R1", "(config-if)#", {"10.1.1.1", "255.255.255.0", "", ""}),
        command(2, "show clock", "R1", "#", {}, "*10:00:00 UTC Mon Mar 1 1993"),
    };
    // With the flag off the list opens with a plain heading; a response follows its command on a
    // line of its own.
    EXPECT_EQ(answerText(commands, false, ""),
              "Commands\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0  \r\nR1#show clock \r\n"
              "*10:00:00 UTC Mon Mar 1 1993");
    // With the flag on, the transcript passed in comes first, and another heading separates it
    // from the commands.
    EXPECT_EQ(answerText({commands[0]}, true, "\r\nR1#"),
              "\r\nR1#\r\nCorrect command for this question is as follows\r\n"
              "R1(config-if)#ip address 10.1.1.1 255.255.255.0  ");
}

TEST(Transcripts, UntouchedConsolesStoreNothing)
{
    EXPECT_TRUE(consoleUntouched(""));
    EXPECT_TRUE(consoleUntouched("Press \"Enter\" to start"));
    EXPECT_TRUE(consoleUntouched("Press \"Enter\" to start\r\n"));
    // A prompt after the banner is enough to count as touched, even with nothing typed; the banner
    // alone, with or without its line break, is not.
    EXPECT_FALSE(consoleUntouched("Press \"Enter\" to start\r\n\r\nR1>"));
}

class TranscriptFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so no two tests of this fixture share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("quillor-simures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown, and its files would change which names
        // are free.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary: it closes at the end of the statement, so the file is complete on
    // return.
    void touch(const std::string& name) { std::ofstream(dir / (name + ".txt")) << "old"; }
    std::filesystem::path dir;
};

TEST_F(TranscriptFolderTest, NewNamesNeverMeetAnOldFile)
{
    TranscriptFolder folder(dir);
    // The fixed seed makes the draws repeatable.
    std::mt19937 random(1);
    // All names but one are taken: the free one is found, whatever the draw.
    for (int s = 0; s < 100; ++s)
        if (s != 42) touch("57" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    EXPECT_EQ(folder.newName(57, random), "5742");
    // With all hundred names taken, the search must end with no name.
    touch("5742");
    EXPECT_EQ(folder.newName(57, random), std::nullopt);
    // Another question's names are its own.
    const auto name = folder.newName(5, random);
    ASSERT_TRUE(name);
    // The question's digit and two more, as in "5" and "07"; the taken "57" names are four long.
    EXPECT_EQ(name->size(), 3u);
    EXPECT_EQ(name->front(), '5');
}

TEST_F(TranscriptFolderTest, WritesOnceAndReadsBackLineByLine)
{
    TranscriptFolder folder(dir);
    ASSERT_TRUE(folder.write("101", "R1>en\r\nR1#"));
    EXPECT_FALSE(folder.write("101", "other")) << "an existing file is never replaced";
    // Each line comes back with a line break before it, the first included; the text also shows
    // that the refused write changed nothing.
    EXPECT_EQ(folder.read("101"), std::optional<std::string>("\r\nR1>en\r\nR1#"));
    EXPECT_EQ(folder.read("missing"), std::nullopt);
    // A name that leads out of the folder gets no path.
    EXPECT_EQ(folder.fileOf("../x"), std::nullopt);
}

// A transcript is written under a name of its writer and renamed: a program
// killed in between leaves <name>.txt.tmp<pid>, which the next start removes
// when that writer no longer runs.
TEST_F(TranscriptFolderTest, TheNextStartRemovesTheCopiesOfKilledWrites)
{
    // The child gives a process number whose owner has ended. It leaves by _exit, so it runs none
    // of the test program's exit handlers, and waitpid reaps it, since an unreaped child still
    // holds its number.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    struct Case { std::string name; bool removed; };
    const Case cases[] = {
        {"10142.txt.tmp" + dead, true},
        {"10143.txt.tmp" + std::to_string(::getpid()), false},   // a transcript written now
        {"10144.txt", false},
    };
    for (const auto& c : cases) std::ofstream(dir / c.name) << "R1>";
    EXPECT_EQ(TranscriptFolder(dir).removeWriteLeftovers(), 1);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(TranscriptFolder(dir / "missing").removeWriteLeftovers(), 0);
}

} // namespace
