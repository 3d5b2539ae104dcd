// The "?" and Tab keys with the real help and completion over a small command
// tree: the mode list paged from 21 lines on, the redraw after "do ?", and
// completion on the prompt line.
#include "LabAccess.h"
#include "ConsoleFixture.h"

#include "CommandHelp.h"
#include "Interpreter.h"

namespace kestrun::test {
namespace {

// Starts each test at "R1#" with a known command tree and notes where that prompt line begins, so
// that since() leaves out the banner and the login.
class ConsoleHelp : public ConsoleFixture {
protected:
    void SetUp() override
    {
        // The base set-up makes the database the rows go into. The tree is loaded after the rows,
        // and a test that changes them loads it again.
        ConsoleFixture::SetUp();
        // Twenty first words of "#" (cmd01 .. cmd20) and one of "(config)#".
        for (int n = 1; n <= 20; ++n) addFirstWord(n, "#", word(n));
        addFirstWord(21, "(config)#", "hostname");
        loadCommandTree(lab());
        installHelpHooks(engine());
        type("\nenable\n");
        mark = promptLineStart();
    }
    // The padding keeps every word up to 99 five characters long and makes text order follow
    // number order: 3 gives "cmd03", 12 gives "cmd12".
    static std::string word(int n) { return std::string(n < 10 ? "cmd0" : "cmd") + std::to_string(n); }
    static std::string row(int n) { return word(n) + "               Command " + std::to_string(n); }
    // The index is both the row's key and the number in its description, so a row matches row(n)
    // only when index and word number agree.
    void addFirstWord(int index, const std::string& prompt, const std::string& command)
    {
        testDatabase(lab()).execute("INSERT INTO tblsublabcmds ([index], ref, commandprompt, command, enabled, nextlevel, commanddesc) "
                           "VALUES (?, 1, ?, ?, 1, 0, ?)",
                           {index, prompt, command, "Command " + std::to_string(index)});
    }
    std::string rows(int from, int to) const
    {
        std::string out;
        for (int n = from; n <= to; ++n) out += row(n) + "\r\n";
        return out;
    }
    std::string since() const { return text().substr(mark); }
    std::size_t mark = 0;
};

TEST_F(ConsoleHelp, TwentyOneLinesArePagedAndContinueWithSpace)
{
    type("?");
    // The heading and 20 commands make 21 lines. The first page holds 20 of them, the heading and
    // cmd01 to cmd19, and the blank then puts cmd20 in the place of "--MORE--".
    EXPECT_CONSOLE(since(), "R1#\r\nlist of supported Commands in this mode:\r\n" + rows(1, 19) + "--MORE--");
    EXPECT_TRUE(session().paused());
    type(" ");
    EXPECT_CONSOLE(since(), "R1#\r\nlist of supported Commands in this mode:\r\n" + rows(1, 20) + "R1#");
    EXPECT_FALSE(session().paused());
    type("hello\n");
    EXPECT_TRUE(text().ends_with("R1#hello\r\nHello there\r\nR1#\r\n")) << visible(text());
}

TEST_F(ConsoleHelp, UpEndsAPagedListAfterEnterShowedALine)
{
    // Index 21 belongs to "hostname", so these take 22 to 26 and cmd21 is described as "Command
    // 22". That does no harm here, as the expected text stops at row 20.
    for (int n = 21; n <= 25; ++n) addFirstWord(n + 1, "#", word(n));
    loadCommandTree(lab());
    type("?\n");
    EXPECT_CONSOLE(since(), "R1#\r\nlist of supported Commands in this mode:\r\n" + rows(1, 19) + row(20) + "\r\n--MORE--\r\n");
    key(KeyStroke::Up);
    EXPECT_FALSE(session().paused());
    type("hello\n");
    // The row is directly followed by the prompt, which shows that Up also took the "--MORE--"
    // line away.
    EXPECT_TRUE(text().ends_with(row(20) + "\r\nR1#hello\r\nHello there\r\nR1#\r\n")) << visible(text());
}

TEST_F(ConsoleHelp, TwentyLinesAreShownWhole)
{
    // One command fewer leaves the heading and 19 rows, 20 lines, the longest list shown without a
    // stop.
    testDatabase(lab()).execute("DELETE FROM tblsublabcmds WHERE command = 'cmd20'");
    loadCommandTree(lab());
    type("?");
    EXPECT_CONSOLE(since(), "R1#\r\nlist of supported Commands in this mode:\r\n" + rows(1, 19) + "R1#");
    EXPECT_FALSE(session().paused());
}

TEST_F(ConsoleHelp, DoListRedrawsOnceAndTheNextUpsRecallHistory)
{
    // The comparison is by text and relies on the padded numbers: cmd04 to cmd20 go, cmd01 to
    // cmd03 stay.
    testDatabase(lab()).execute("DELETE FROM tblsublabcmds WHERE commandprompt = '#' AND command > 'cmd03'");
    loadCommandTree(lab());
    type("configure terminal\ndo ?");
    EXPECT_CONSOLE(since(), "R1#configure terminal\r\nR1(config)#do \r\nlist of supported Commands in this mode:\r\n" +
                                rows(1, 3) + "R1(config)#do ");
    // Up: the caret stays on the line; Up again: the newest command.
    key(KeyStroke::Up);
    key(KeyStroke::Up);
    EXPECT_TRUE(text().ends_with("R1(config)#configure terminal\r\n")) << visible(text());
}

TEST_F(ConsoleHelp, TabCompletesAndAnAmbiguousWordListsItsCandidates)
{
    // Only cmd20 begins with "cmd2", so it is completed and a blank is added.
    type("cmd2\t");
    EXPECT_CONSOLE(since(), "R1#cmd20 ");
    // The three keys remove the blank, the "0" and the "2", leaving "cmd". With "1" typed, the
    // word fits cmd10 to cmd19, so it stays as typed below the list.
    key(KeyStroke::Backspace);
    key(KeyStroke::Backspace);
    key(KeyStroke::Backspace);
    type("1\t");
    EXPECT_CONSOLE(since(), "R1#cmd1\r\nPossible completions\r\n" + rows(10, 19).substr(0, rows(10, 19).size() - 2) +
                                "\r\nR1#cmd1");
}

} // namespace
} // namespace kestrun::test
