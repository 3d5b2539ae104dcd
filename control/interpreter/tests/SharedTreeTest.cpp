// The command tree read once per database file and shared read-only: labs
// opened from one file share it, a lab over another (or a changed) file reads
// its own, and a lab that reads its own tables again never changes the tree of
// the others.
#include "LabAccess.h"
#include "CommandTree.h"
#include "Engine.h"
#include "InstallInterpreter.h"
#include "Interpreter.h"
#include "LabData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace kestrun::test {
namespace {

namespace fs = std::filesystem;

class SharedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        installInterpreter(*engine);
        std::random_device rd;
        other = fs::temp_directory_path() / ("kestrun-tree-" + std::to_string(rd()));
        fs::create_directories(other);
        for (const char* file : {kSimDatabaseFile, kShowTemplatesFile})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, other / file);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(other, ec);
    }

    // The interpreter, whose start shares the tree of the lab's database file.
    std::shared_ptr<Engine> engine = std::make_shared<Engine>();

    // Opens the lab on the interpreter from the folder's database file.
    void open(SessionState& session, Lab& lab, const std::string& folder) const
    {
        lab.engine = engine;
        initializeEngine(session, lab, folder);
    }

    // Adds a privileged-mode first word to the database file of the other folder.
    void addWordToOtherFile(const std::string& word) const
    {
        auto db = platform::db::Database::open((other / kSimDatabaseFile).string());
        db->execute("INSERT INTO tblsublabcmds ([index], ref, commandprompt, command, nextprompt, enabled, hasparams, "
                    "paramcount, nextlevel, message, commanddesc) "
                    "VALUES ((SELECT max([index]) + 1 FROM tblsublabcmds), 1, '#', ?, '#', 1, 0, 0, 0, 'nill', 'Added')",
                    {word});
    }

    static bool knows(Lab& lab, const std::string& word)
    {
        return !commandTreeOf(lab).firstWordsExact(word, "#", DeviceKind::Router, {}).empty();
    }

    fs::path other;
};

TEST_F(SharedTree, LabsFromOneFileShareOneTreeAndOtherFilesGetTheirOwn)
{
    addWordToOtherFile("zzadded");
    SessionState s1, s2, s3;
    Lab plain1, plain2, changed;
    open(s1, plain1, QUILLOR_APP_DIR);
    open(s2, plain2, QUILLOR_APP_DIR);
    open(s3, changed, other.string());

    ASSERT_TRUE(plain1.commandTree && plain2.commandTree && changed.commandTree);
    EXPECT_EQ(plain1.commandTree, plain2.commandTree);
    EXPECT_NE(plain1.commandTree, changed.commandTree);
    EXPECT_EQ(&commandTreeOf(plain1), plain1.commandTree.get());   // taken for this connection: not read again
    EXPECT_FALSE(knows(plain1, "zzadded"));
    EXPECT_TRUE(knows(changed, "zzadded"));
    EXPECT_TRUE(knows(plain1, "disable"));
    EXPECT_TRUE(knows(changed, "disable"));

    // The same file changed on disk: the next lab opened from it reads it again.
    addWordToOtherFile("zzlater");
    SessionState s4;
    Lab later;
    open(s4, later, other.string());
    EXPECT_NE(later.commandTree, changed.commandTree);
    EXPECT_TRUE(knows(later, "zzlater"));
    EXPECT_FALSE(knows(changed, "zzlater"));   // the earlier lab keeps the tree of its own copy
    // Opening the file again unchanged shares that new tree.
    open(s3, changed, other.string());
    EXPECT_EQ(later.commandTree, changed.commandTree);
}

TEST_F(SharedTree, AFileChangedBetweenTheCopyAndTheTreeGivesEachLabTheTreeOfItsOwnCopy)
{
    const std::string file = (other / kSimDatabaseFile).string();
    Lab before;
    testConnection(before) = platform::db::Database::memoryCopyOf(file);
    // The file changes after the copy was taken and before its tree is.
    addWordToOtherFile("zzbetween");
    shareCommandTree(before);
    EXPECT_FALSE(knows(before, "zzbetween"));

    // A lab opened from the changed file holds the new word in its database
    // and in its tree alike.
    SessionState s;
    Lab after;
    open(s, after, other.string());
    ASSERT_EQ(testDatabase(after).scalar("SELECT count(*) FROM tblsublabcmds WHERE command = 'zzbetween'").toInt(), 1);
    EXPECT_TRUE(knows(after, "zzbetween"));
    EXPECT_NE(after.commandTree, before.commandTree);
}

TEST_F(SharedTree, ReadingOneLabsTablesAgainLeavesTheSharedTreeAlone)
{
    SessionState s1, s2;
    Lab edited, untouched;
    open(s1, edited, QUILLOR_APP_DIR);
    open(s2, untouched, QUILLOR_APP_DIR);
    const auto shared = untouched.commandTree;

    testDatabase(edited).execute("INSERT INTO tblsublabcmds ([index], ref, commandprompt, command, nextprompt, enabled, "
                        "hasparams, paramcount, nextlevel, message, commanddesc) "
                        "VALUES (99999, 1, '#', 'zzmine', '#', 1, 0, 0, 0, 'nill', 'Mine')");
    loadCommandTree(edited);
    EXPECT_TRUE(knows(edited, "zzmine"));
    EXPECT_NE(edited.commandTree, shared);
    EXPECT_EQ(untouched.commandTree, shared);
    EXPECT_FALSE(knows(untouched, "zzmine"));

    // A lab given another connection without InitializeControl reads the tree of that connection.
    testConnection(edited) = platform::db::Database::memoryCopyOf((fs::path(QUILLOR_APP_DIR) / kSimDatabaseFile).string());
    EXPECT_FALSE(knows(edited, "zzmine"));
    EXPECT_FALSE(knows(untouched, "zzmine"));
}

} // namespace
} // namespace kestrun::test
