// The question bank's file after the program has ended: a copy of
// "Tarvex-Prelo.mdb" alone is a whole backup, and a bank deleted (with
// whatever a killed run left beside it) comes back fresh from the build.
// Each session runs in a child process that ends the way the program does:
// by the Exit command's own function, or killed.
#include "startup/Program.h"
#include "startup/testing/ContextFixture.h"

#include "bank/BankTables.h"
#include "bank/ResultQueries.h"
#include "db/Database.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::db::Database;
using quillor::startup::testing::ContextFixture;

namespace {

enum class End { Exit, Kill };

// What the files beside a bank tell of its journal: each sidecar that exists
// and is not empty.
std::string sidecars(const fs::path& bank)
{
    std::string found;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ec;
        const fs::path side = bank.string() + suffix;
        if (fs::exists(side, ec) && fs::file_size(side, ec) > 0) found += side.filename().string() + " ";
    }
    return found;
}

// A saved result of `user`, as the grade window records one.
quillor::bank::SavedResultRow resultOf(const std::string& user)
{
    quillor::bank::SavedResultRow row;
    row.candidateName = "Candidate " + user;
    row.userName = user;
    row.examName = "Tarvex Practice Tests";
    row.exDate = "2009-03-07";
    row.exTime = "14:05:09";
    row.score = 800;
    row.passScore = 700;
    row.maxScore = 1000;
    row.percentage = 80;
    row.result = "Pass";
    row.fileName = user + "_0703_1405";
    return row;
}

// Runs a session of the program in a child process: the start opens the
// bank the data source names, a user signs up and a result is saved, then
// the process ends as `end` says. True when the child ended that way.
bool runSession(ContextFixture& fx, const std::string& user, End end)
{
    fx.connection().close();
    const pid_t child = ::fork();
    if (child == 0) {
        fx.context.programEnd.hook = nullptr;   // the real end of the process
        if (!quillor::startup::startUp(fx.context)) ::_exit(2);
        auto& db = fx.context.db();
        quillor::bank::addUser(db, user, "Candidate " + user);
        quillor::bank::addSavedResultRow(db, resultOf(user));
        if (end == End::Kill) ::raise(SIGKILL);
        quillor::startup::exitProgram(fx.context);
        ::_exit(3);   // Exit came back
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (end == End::Kill) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An earlier version of the program kept a write-ahead log beside the bank;
// killed, it left the log holding its last writes (here a user).
void leaveWriteAheadLog(const fs::path& bank, const std::string& user)
{
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        const bool written =
            sqlite3_open(bank.c_str(), &db) == SQLITE_OK
            && sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, "INSERT INTO [User] (Uname, Name) VALUES (?, 'Left in the log')", -1, &insert,
                                  nullptr) == SQLITE_OK
            && sqlite3_bind_text(insert, 1, user.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK
            && sqlite3_step(insert) == SQLITE_DONE;
        ::_exit(written ? 0 : 2);   // killed: the log is neither folded in nor removed
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_NE(sidecars(bank), "");
}

// The bank file alone, copied into a folder of its own, as a backup is.
struct Backup {
    explicit Backup(const fs::path& bank) : folder(bank.parent_path() / "backup")
    {
        fs::create_directories(folder);
        fs::copy_file(bank, folder / bank.filename());
        db = Database::open((folder / bank.filename()).string());
    }
    long long count(const std::string& sql, const std::string& user)
    {
        return db->scalar(sql, {platform::db::Value(user)}).toInt();
    }
    fs::path folder;
    std::shared_ptr<Database> db;
};

class BankFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::ui::MessageBoxScript::enable(); }
    ContextFixture fx;
};

} // namespace

// After Exit, and after a kill between writes, the bank file holds every
// row the session wrote: nothing waits in a file beside it.
TEST_F(BankFile, ACopyOfTheBankFileAloneHoldsWhatASessionWrote)
{
    for (End end : {End::Exit, End::Kill}) {
        const std::string user = end == End::Exit ? "exited" : "killed";
        ASSERT_TRUE(runSession(fx, user, end)) << user;
        if (end == End::Exit) EXPECT_EQ(sidecars(fx.bankPath()), "") << user;
        Backup backup(fx.bankPath());
        EXPECT_EQ(backup.count("SELECT count(*) FROM User WHERE Uname = ?", user), 1) << user;
        EXPECT_EQ(backup.count("SELECT count(*) FROM ResultsBrief WHERE UserName = ?", user), 1) << user;
        EXPECT_EQ(backup.db->scalar("PRAGMA integrity_check").toString(), "ok");
        fs::remove_all(backup.folder);
    }
}

// A log an earlier version left beside the bank belongs to it: the next
// session folds it into the file, which alone then holds both sessions.
TEST_F(BankFile, ALogLeftBesideTheBankIsFoldedIntoItsFile)
{
    fx.connection().close();
    leaveWriteAheadLog(fx.bankPath(), "logged");
    ASSERT_TRUE(runSession(fx, "after", End::Exit));
    EXPECT_EQ(sidecars(fx.bankPath()), "");
    Backup backup(fx.bankPath());
    EXPECT_EQ(backup.count("SELECT count(*) FROM User WHERE Uname = ?", "logged"), 1);
    EXPECT_EQ(backup.count("SELECT count(*) FROM User WHERE Uname = ?", "after"), 1);
    EXPECT_EQ(backup.db->scalar("PRAGMA journal_mode").toString(), "delete");
}

// Deleting the bank file gives a fresh bank from the build, even where a
// killed run left its log beside the deleted file: that log is not replayed
// into the new copy.
TEST_F(BankFile, DeletingTheBankGivesAFreshOneWhateverWasLeftBesideIt)
{
    ASSERT_TRUE(runSession(fx, "old", End::Exit));
    fx.connection().close();
    leaveWriteAheadLog(fx.bankPath(), "stale");
    fs::remove(fx.bankPath());

    // The build's step that lays out the application folder.
    const std::string copy = std::string("\"") + QUILLOR_CMAKE_COMMAND + "\" -DSRC=\""
                             + quillor::bank::testing::templateBankPath().string() + "\" -DDST=\""
                             + fx.bankPath().string() + "\" -P \"" + QUILLOR_SOURCE_DIR
                             + "/cmake/CopyIfMissing.cmake\"";
    ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
    EXPECT_EQ(sidecars(fx.bankPath()), "");

    ASSERT_TRUE(runSession(fx, "new", End::Exit));
    Backup backup(fx.bankPath());
    EXPECT_EQ(backup.db->scalar("PRAGMA integrity_check").toString(), "ok");
    for (const char* gone : {"old", "stale"}) {
        EXPECT_EQ(backup.count("SELECT count(*) FROM User WHERE Uname = ?", gone), 0) << gone;
        EXPECT_EQ(backup.count("SELECT count(*) FROM ResultsBrief WHERE UserName = ?", gone), 0) << gone;
    }
    EXPECT_EQ(backup.count("SELECT count(*) FROM ResultsBrief WHERE UserName = ?", "new"), 1);
}
