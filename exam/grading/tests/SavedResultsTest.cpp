#include "BankFixture.h"
#include "SavedResults.h"
#include "bank/SubQuestionQueries.h"

#include "files/Files.h"
#include "testing/FileFaults.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <chrono>

#include <sqlite3.h>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillor::grading;
using quillor::grading::testing::BankFixture;
namespace fs = std::filesystem;

namespace {
ResultRecord record(const std::string& user, QDate date, QTime time, int per = 75)
{
    return ResultRecord{"Cand " + user, user, "Tarvex Exam 1", date, time, Scores{per * 10, per, 1000, 800, "Fail"}};
}
} // namespace

TEST(SaveResult, WritesFileThenRowAndNumbersFromTheHighestIndex)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    auto first = saveResult(db, bank.results(), record("user1", QDate(2009, 3, 7), QTime(14, 5, 9)));
    ASSERT_TRUE(first.saved) << first.error;
    EXPECT_EQ(first.fileName, "user1_3709_1405");
    auto text = platform::files::readFile(bank.results() / "user1_3709_1405.erf");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, writeResultText(db));

    auto rows = listResults(db, "user1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_EQ(rows[0].exDate, "2009-03-07");
    EXPECT_EQ(rows[0].exTime, "14:05:09");
    EXPECT_EQ(rows[0].score, 750);
    EXPECT_EQ(rows[0].result, "Fail");

    // Another test in the same minute, and one on a date with the same date part:
    // both are saved under names of their own.
    auto second = saveResult(db, bank.results(), record("user1", QDate(2009, 3, 7), QTime(14, 5, 40)));
    auto third = saveResult(db, bank.results(), record("user1", QDate(2009, 3, 7), QTime(14, 5, 50)));
    EXPECT_EQ(second.fileName, "user1_3709_1405_2");
    EXPECT_EQ(third.fileName, "user1_3709_1405_3");
    EXPECT_TRUE(fs::exists(bank.results() / "user1_3709_1405_2.erf"));

    // Numbering goes on from the highest Index, also across gaps.
    db.execute("UPDATE ResultsBrief SET [Index] = 40 WHERE FileName = 'user1_3709_1405_3'");
    auto fourth = saveResult(db, bank.results(), record("user2", QDate(2010, 1, 1), QTime(8, 0)));
    EXPECT_EQ(db.scalar("SELECT [Index] FROM ResultsBrief WHERE FileName = ?", {fourth.fileName}).toInt(), 41);
}

TEST(SaveResult, AFailedInsertLeavesNoFileBehindAndTheFolderIsCreated)
{
    BankFixture bank;
    auto& db = bank.db();
    fs::remove_all(bank.results());
    db.execute("DROP TABLE ResultsBrief");
    db.execute("CREATE TABLE ResultsBrief ([Index] INTEGER, FileName TEXT)");
    auto out = saveResult(db, bank.results(), record("u", QDate(2020, 2, 2), QTime(2, 2)));
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.error.empty());
    EXPECT_TRUE(fs::is_directory(bank.results()));
    EXPECT_TRUE(fs::is_empty(bank.results()));
}

TEST(SaveResult, AResultsFolderThatCannotBeWrittenIsNamedWithTheReason)
{
    BankFixture bank;
    auto& db = bank.db();
    platform::testing::PermissionsApply asAnyUser;
    platform::testing::ReadOnly folder(bank.results());
    auto out = saveResult(db, bank.results(), record("u", QDate(2020, 2, 2), QTime(2, 2)));
    EXPECT_FALSE(out.saved);
    EXPECT_NE(out.error.find("could not be written (Permission denied)"), std::string::npos) << out.error;
    EXPECT_EQ(db.scalar("SELECT count(*) FROM ResultsBrief").toInt(), 0);
}

TEST(SavedResultsList, OnlyTheUsersOwnResultsInIndexOrder)
{
    BankFixture bank;
    auto& db = bank.db();
    saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    saveResult(db, bank.results(), record("bert", QDate(2009, 3, 7), QTime(11, 0)));
    saveResult(db, bank.results(), record("anna", QDate(2009, 3, 8), QTime(12, 0)));
    db.execute("UPDATE ResultsBrief SET CandidateName = 'Cand anna' WHERE UserName = 'bert'");   // same candidate name
    auto rows = listResults(db, "anna");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].fileName, "anna_3709_1000");
    EXPECT_EQ(rows[1].fileName, "anna_3809_1200");
    EXPECT_TRUE(listResults(db, "nobody").empty());
}

TEST(DeleteResult, RemovesFileAndRowAndARowWhoseFileIsGone)
{
    BankFixture bank;
    auto& db = bank.db();
    auto a = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    auto b = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 8), QTime(10, 0)));
    deleteResult(db, bank.results(), a.fileName);
    EXPECT_FALSE(fs::exists(bank.results() / (a.fileName + ".erf")));
    fs::remove(bank.results() / (b.fileName + ".erf"));
    deleteResult(db, bank.results(), b.fileName);
    EXPECT_TRUE(listResults(db, "anna").empty());

    // A stored name that climbs out of the folder touches no file outside it.
    platform::files::writeFileAtomic(bank.folder() / "keep.erf", "x");
    db.execute("INSERT INTO ResultsBrief VALUES (9, 'c', 'anna', 'e', '2009-01-01', '10:00:00', 1, 1, 1, 1, 'Pass', '../keep')");
    deleteResult(db, bank.results(), "../keep");
    EXPECT_TRUE(fs::exists(bank.folder() / "keep.erf"));
    EXPECT_TRUE(listResults(db, "anna").empty());
}

TEST(DeleteResult, AFailedDeleteLeavesBothTheRowAndTheFile)
{
    BankFixture bank;
    auto& db = bank.db();
    auto a = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(a.saved);
    const fs::path file = bank.results() / (a.fileName + ".erf");

    // The row cannot be deleted: the file stays too.
    db.execute("CREATE TRIGGER keepResults BEFORE DELETE ON ResultsBrief BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(deleteResult(db, bank.results(), a.fileName), platform::db::DbError);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(listResults(db, "anna").size(), 1u);
}

// A kill can land anywhere in a delete: the row's removal is committed while
// the file is still there, so the list never names a result whose file is
// gone. A file that cannot be removed afterwards stays behind unlisted.
TEST(DeleteResult, TheRowGoesForGoodBeforeTheFile)
{
    BankFixture bank;
    auto& db = bank.db();
    auto a = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    auto b = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 8), QTime(10, 0)));
    ASSERT_TRUE(a.saved && b.saved);

    struct Seen { fs::path file; int commits = 0; bool fileAtCommit = true; } seen{bank.results() / (a.fileName + ".erf")};
    sqlite3_commit_hook(db.handle(), [](void* p) {
        auto& s = *static_cast<Seen*>(p);
        ++s.commits;
        s.fileAtCommit = s.fileAtCommit && fs::exists(s.file);
        return 0;
    }, &seen);
    deleteResult(db, bank.results(), a.fileName);
    sqlite3_commit_hook(db.handle(), nullptr, nullptr);
    EXPECT_EQ(seen.commits, 1);
    EXPECT_TRUE(seen.fileAtCommit);
    EXPECT_FALSE(fs::exists(seen.file));

    const fs::path fileB = bank.results() / (b.fileName + ".erf");
    {
        platform::testing::PermissionsApply asAnyUser;
        platform::testing::ReadOnly folder(bank.results());
        deleteResult(db, bank.results(), b.fileName);
    }
    EXPECT_TRUE(listResults(db, "anna").empty());
    EXPECT_TRUE(fs::exists(fileB));
    // The file left behind keeps its name from being used again.
    auto again = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 8), QTime(10, 0)));
    EXPECT_EQ(again.fileName, b.fileName + "_2");
}

// A writer that has ended, and one that is still writing.
struct Writers {
    Writers()
    {
        dead = ::fork();
        if (dead == 0) ::_exit(0);
        ::waitpid(dead, nullptr, 0);
        running = ::fork();
        if (running == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~Writers()
    {
        ::kill(running, SIGKILL);
        ::waitpid(running, nullptr, 0);
    }
    pid_t dead, running;
};

TEST(SaveLeftovers, OnlyCopiesWhoseWriterNoLongerRunsAreRemoved)
{
    BankFixture bank;
    const fs::path dir = bank.results();
    fs::create_directories(dir);
    Writers writers;
    const std::string dead = std::to_string(writers.dead);
    const std::string running = std::to_string(writers.running);
    struct Case { std::string name; bool removed; };
    const Case cases[] = {
        {"user1_3709_1405.erf.tmp" + dead, true},                    // a save killed earlier
        {"user1_3709_1405.erf.tmp" + std::to_string(::getpid()), false},   // this process's own save
        {"user1_3709_1406.erf.tmp" + running, false},                // a save another program is writing now
        {"user1_3709_1407.erf", false},                              // a result
        {"notes.txt.tmp" + dead, false},                             // another program's file
        {"user1_3709_1408.erf.tmpx1", false},
        {".erf.tmp" + dead, false},
    };
    for (const auto& c : cases) platform::files::writeFileAtomic(dir / c.name, "qid : 1\r\n");
    fs::create_directory(dir / ("folder.erf.tmp" + dead));
    fs::create_symlink(dir / "user1_3709_1407.erf", dir / ("link.erf.tmp" + dead));

    EXPECT_EQ(removeSaveLeftovers(dir), 1);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / ("folder.erf.tmp" + dead)));
    EXPECT_TRUE(fs::is_symlink(dir / ("link.erf.tmp" + dead)));
    EXPECT_EQ(removeSaveLeftovers(dir / "missing"), 0);
}

// A kill between a save's file and its row (or a delete's row and its file)
// leaves a result file no row names: the next start removes it once it has
// been left alone a while; a file a row names, a fresh one and what is not a
// result file stay.
TEST(UnlistedResults, FilesNoRowNamesGoAndListedOnesStay)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    const auto saved = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved);
    const fs::path dir = bank.results();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case { std::string name; bool aged; bool removed; };
    const Case cases[] = {
        {saved.fileName + ".erf", true, false},   // listed
        {"anna_3709_0959.erf", true, true},       // a killed save's file, or a killed delete's
        {"anna_3709_0958.erf", false, false},     // just written: maybe another program's save in flight
        {"notes.txt", true, false},
        {".erf", true, false},
    };
    for (const auto& c : cases) {
        if (c.name != saved.fileName + ".erf") platform::files::writeFileAtomic(dir / c.name, "qid : 1\r\n");
        if (c.aged) fs::last_write_time(dir / c.name, old);
    }
    fs::create_directory(dir / "folder.erf");
    fs::create_symlink(dir / "anna_3709_0958.erf", dir / "link.erf");
    EXPECT_EQ(removeUnlistedResults(db, dir, kUnlistedResultAge), 1);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / "folder.erf"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.erf"));
    EXPECT_EQ(reopenResult(db, dir, saved.fileName), "");
    EXPECT_EQ(removeUnlistedResults(db, dir / "missing", kUnlistedResultAge), 0);
}

TEST(ReopenResult, RebuildsTheTestOrLeavesTheTablesAsTheyWereAndSaysWhy)
{
    BankFixture bank;
    auto& db = bank.db();
    for (int q = 1; q <= 3; ++q) bank.addAnswered(q, "S", q != 2);
    db.execute("UPDATE QuestIds SET [Index] = 4 - [Index]");   // test order 3, 2, 1
    auto saved = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved);

    // A later test in the working tables.
    db.execute("DELETE FROM QuestIds");
    db.execute("DELETE FROM AnsSelected");
    db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 2)");
    auto countQuestIds = [&] { return db.scalar("SELECT COUNT(*) FROM QuestIds").toInt(); };

    EXPECT_NE(reopenResult(db, bank.results(), "missing").find("could not be read"), std::string::npos);
    EXPECT_NE(reopenResult(db, bank.results(), "../x").find("invalid file name"), std::string::npos);
    platform::files::writeFileAtomic(bank.results() / "bad.erf", "qid : 1\r\nqtype : S\r\nselansid : x\r\n");
    std::string why = reopenResult(db, bank.results(), "bad");
    EXPECT_NE(why.find("line 3"), std::string::npos) << why;
    EXPECT_EQ(countQuestIds(), 1);   // untouched
    // A folder of that name, or a file that is not a result, is damaged: it
    // never reopens as a test of no questions.
    fs::create_directory(bank.results() / "folder.erf");
    platform::files::writeFileAtomic(bank.results() / "notes.erf", "Dear diary,\r\nqid : 1\r\n");
    platform::files::writeFileAtomic(bank.results() / "binary.erf", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    for (const char* name : {"folder", "notes", "binary"}) {
        why = reopenResult(db, bank.results(), name);
        EXPECT_NE(why.find("is damaged"), std::string::npos) << name << ": " << why;
        EXPECT_EQ(countQuestIds(), 1) << name;
    }

    EXPECT_EQ(reopenResult(db, bank.results(), saved.fileName), "");
    auto qs = db.query("SELECT QId FROM QuestIds ORDER BY [Index]");
    std::vector<long long> order;
    for (; !qs.eof(); qs.moveNext()) order.push_back(qs.integer(0));
    EXPECT_EQ(order, (std::vector<long long>{3, 2, 1}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM AnsSelected").toInt(), 3);
}

// Each kind of damage is refused in one sentence naming the file, the line
// and what is wrong, with unprintable bytes escaped and a long value cut; the
// tables stay as they were.
TEST(ReopenResult, ADamagedFileIsRefusedInAReadableSentence)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    bank.addAnswered(2, "M", false);
    const std::string huge(1000000, '7');
    const struct { const char* name; std::string text; std::string reason; } cases[] = {
        {"empty", "", "is damaged (line 1: it holds no question)"},
        {"blank", "\r\n  \r\n\r\n", "is damaged (line 3: it holds no question)"},
        {"twice", "qid : 1\r\nqtype : S\r\nqid : 2\r\nqtype : M\r\nqid : 1\r\nqtype : S\r\n",
         "is damaged (line 5: question 1 is named twice)"},
        {"esc", "qid : 1\r\nqtype : S\r\nansid : 1\x1b[2J\a\r\n",
         "is damaged (line 3: \"1\\x1B[2J\\x07\" is not a number)"},
        {"nul", std::string("qid : 1\r\nqtype : S\r\nselansid : 2\0x\r\n", 36),
         "is damaged (line 3: \"2\\x00x\" is not a number)"},
        {"hex", "qid : 1\r\nqtype : S\r\nansid : 0x1\r\n", "is damaged (line 3: \"0x1\" is not a number)"},
        {"nan", "qid : 1\r\nqtype : S\r\nansid : nan\r\n", "is damaged (line 3: \"nan\" is not a number)"},
        {"kind", "qid : 1\r\nqtype : S\x07\r\n", "does not fit the question bank (line 2: question 1 is of the kind \"S\" in the question bank, not \"S\\x07\")"},
        {"huge", "qid : 1\r\nqtype : S\r\nansid : " + huge + "x\r\n",
         "is damaged (line 3: \"" + std::string(60, '7') + "...\" is not a number)"},
    };
    for (const auto& c : cases) {
        platform::files::writeFileAtomic(bank.results() / (std::string(c.name) + ".erf"), c.text);
        const std::string why = reopenResult(db, bank.results(), c.name);
        EXPECT_NE(why.find(std::string(c.name) + ".erf\" " + c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_LT(why.size(), 400u) << c.name;
        EXPECT_TRUE(std::none_of(why.begin(), why.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
            << c.name;
        EXPECT_EQ(db.scalar("SELECT count(*) FROM QuestIds").toInt(), 2) << c.name;
    }
}

TEST(ReopenResult, AResultWithMoreQuestionsThanTheBankHasIsDamaged)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    bank.addAnswered(2, "M", false);
    db.execute("DELETE FROM QuestIds");
    db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 2)");
    struct Case { const char* name; int records; bool damaged; };
    const Case cases[] = {{"two", 2, false}, {"three", 3, true}, {"many", 100000, true}};
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < c.records; ++i)
            text += "qid : " + std::to_string(i + 1) + "\r\nqtype : " + (i == 1 ? "M" : "S") + "\r\nansid : 1\r\n";
        platform::files::writeFileAtomic(bank.results() / (std::string(c.name) + ".erf"), text);
        const std::string why = reopenResult(db, bank.results(), c.name);
        if (!c.damaged) {
            EXPECT_EQ(why, "") << c.name;
            EXPECT_EQ(db.scalar("SELECT count(*) FROM QuestIds").toInt(), 2);
            continue;
        }
        // Refused at the first question too many, and the tables stay as they were.
        EXPECT_NE(why.find("is damaged (line 7: it holds more questions than the question bank has)"), std::string::npos)
            << c.name << ": " << why;
        EXPECT_EQ(db.scalar("SELECT count(*) FROM QuestIds").toInt(), 2) << c.name;
    }
}

TEST(GradeTest, AQuestionListedManyTimesIsGradedAsOftenAsListed)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    bank.addAnswered(2, "M", false);
    for (int i = 3; i <= 400; ++i) db.execute("INSERT INTO QuestIds ([Index], QId) VALUES (?, ?)", {i, 1 + i % 2});
    auto out = gradeTest(db, GradeOptions{});
    EXPECT_EQ(out.totalQuestions, 400);
    EXPECT_FLOAT_EQ(out.totalCorrect, 200);
    EXPECT_EQ(out.scores.percent, 50);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM QuestIds WHERE Incorrect = 1").toInt(), 200);
}

// What stands in a result's place is named for what it is, in a sentence.
// A result saved from another question bank never reopens as a test of
// questions the bank does not have, nor reads answers by a kind the bank's
// question is not.
TEST(ReopenResult, WhatTheQuestionBankDoesNotHoldIsRefusedInASentence)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addAnswered(1, "S", true);
    bank.addAnswered(2, "M", false);
    const struct { const char* name; const char* text; const char* reason; } cases[] = {
        {"unknown", "qid : 1\r\nqtype : S\r\nqid : 999\r\nqtype : S\r\n", "(line 3: the question bank has no question 999)"},
        {"only", "qid : 999\r\n", "(line 1: the question bank has no question 999)"},
        {"kind", "qid : 2\r\nqtype : S\r\nansid : 1\r\n",
         "(line 2: question 2 is of the kind \"M\" in the question bank, not \"S\")"},
    };
    for (const auto& c : cases) {
        platform::files::writeFileAtomic(bank.results() / (std::string(c.name) + ".erf"), c.text);
        const std::string why = reopenResult(db, bank.results(), c.name);
        EXPECT_NE(why.find(std::string(c.name) + ".erf\" does not fit the question bank " + c.reason), std::string::npos)
            << c.name << ": " << why;
        EXPECT_EQ(db.scalar("SELECT count(*) FROM QuestIds").toInt(), 2) << c.name;
    }
}

TEST(ReopenResult, ALoopOfLinksOrAPipeIsNamedForWhatItIs)
{
    BankFixture bank;
    auto& db = bank.db();
    fs::create_directories(bank.results());
    fs::create_symlink(bank.results() / "loop2.erf", bank.results() / "loop1.erf");
    fs::create_symlink(bank.results() / "loop1.erf", bank.results() / "loop2.erf");
    ASSERT_EQ(::mkfifo((bank.results() / "pipe.erf").c_str(), 0644), 0);
    struct Case { const char* name; const char* said; };
    for (const Case& c : {Case{"loop1", "cannot be reached: its symbolic links lead round in a circle."},
                          Case{"pipe", "is damaged (it is not an ordinary file)."}}) {
        const std::string why = reopenResult(db, bank.results(), c.name);
        EXPECT_EQ(why, "The result file \"" + (bank.results() / (std::string(c.name) + ".erf")).string() + "\" " + c.said);
    }
}

TEST(ReopenResult, SubQuestionScoresFollowTheRestoredOptions)
{
    BankFixture bank;
    auto& db = bank.db();
    bank.addSubQuestions(1, false, 4, 3);
    bank.addSubQuestions(2, true, 2, 1);
    bank.addAnswered(3, "S", true);
    auto before = gradeTest(db, GradeOptions{});
    auto saved = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved);

    // A later test left other scores and options behind.
    db.execute("UPDATE Testlet_ScSubQus SET score = 1");
    db.execute("UPDATE Simlet_SubQus SET Score = 0");
    db.execute("UPDATE Testlet_ScAns SET AnsSel = 0");
    ASSERT_EQ(reopenResult(db, bank.results(), saved.fileName), "");
    EXPECT_EQ(db.scalar("SELECT SUM(score) FROM Testlet_ScSubQus WHERE Qid = 1").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT SUM(Score) FROM Simlet_SubQus WHERE Qid = 2").toInt(), 1);
    auto after = gradeTest(db, GradeOptions{});
    EXPECT_FLOAT_EQ(after.totalCorrect, before.totalCorrect);
    EXPECT_EQ(after.scores.percent, before.scores.percent);
}

namespace {
// A testlet (or simlet) of a "choose one" sub-question answered right and a
// "choose two" one with every box ticked, answered as the presenters save them.
void addEveryBoxTicked(BankFixture& bank, int qid, quillor::bank::SubQuestionSet set, int catInd)
{
    using quillor::bank::SubQuestionSet;
    auto& db = bank.db();
    const bool simlet = set == SubQuestionSet::Simlet;
    bank.addQuestion(qid, simlet ? "SML" : "TL", catInd);
    if (simlet) db.execute("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (?, 'lab', 'lab.con', 2)", {qid});
    else db.execute("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus) VALUES (?, 'scenario', 2)", {qid});
    for (const char* kind : {"S", "M"}) {
        const int sub = kind[0] == 'S' ? 1 : 2;
        db.execute(simlet ? "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (?, ?, 'sub', ?, 0)"
                          : "INSERT INTO Testlet_ScSubQus (Qid, SubQid, SubQname, subqtype, score) VALUES (?, ?, 'sub', ?, 0)",
                   {qid, sub, kind});
        for (int a = 1; a <= 4; ++a)
            db.execute(std::string("INSERT INTO ") + (simlet ? "Simlet_Ans" : "Testlet_ScAns") +
                           " (Qid, SubQid, AnsId, Answer, AnsSel, CorrectAns) VALUES (?, ?, ?, 'x', 0, ?)",
                       {qid, sub, a, a <= sub ? 1 : 0});
        const std::vector<int> chosen = sub == 1 ? std::vector<int>{1} : std::vector<int>{1, 2, 3, 4};
        quillor::bank::saveSubAnswer(db, set, qid, {sub, "sub", quillor::bank::subQuestionKindOf(kind)}, chosen);
    }
}

std::vector<std::string> rows(platform::db::Database& db, const std::string& sql)
{
    std::vector<std::string> out;
    for (auto rs = db.query(sql); !rs.eof(); rs.moveNext()) {
        std::string line;
        for (int c = 0; c < rs.fieldCount(); ++c) line += rs[c].toString() + "|";
        out.push_back(line);
    }
    return out;
}
} // namespace

TEST(ReopenResult, KeepsTheMarksOfEveryKindAsTheyWereGraded)
{
    BankFixture bank;
    auto& db = bank.db();
    int qid = 0;
    // ("D", which no window presents, has no record in a result file.)
    for (const char* kind : {"S", "M", "SIM", "DT", "DT2", "DT1", "F1", "F2", "HS", "TL", "SML", "TW"})
        for (bool right : {true, false}) bank.addAnswered(++qid, kind, right, 1 + qid % 3);
    addEveryBoxTicked(bank, ++qid, quillor::bank::SubQuestionSet::Testlet, 3);
    addEveryBoxTicked(bank, ++qid, quillor::bank::SubQuestionSet::Simlet, 3);

    const auto graded = gradeTest(db, GradeOptions{});
    const char* const marks = "SELECT 'TL', Qid, SubQid, score FROM Testlet_ScSubQus UNION ALL "
                              "SELECT 'SML', Qid, SubQid, Score FROM Simlet_SubQus ORDER BY 1, 2, 3";
    const char* const flags = "SELECT QId, Incorrect FROM QuestIds ORDER BY [Index]";
    const auto gradedMarks = rows(db, marks);
    const auto gradedFlags = rows(db, flags);
    auto saved = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved);

    ASSERT_EQ(reopenResult(db, bank.results(), saved.fileName), "");
    EXPECT_EQ(rows(db, marks), gradedMarks);
    const auto reopened = gradeTest(db, GradeOptions{false, true, 0}, graded.scores);
    EXPECT_EQ(rows(db, flags), gradedFlags);
    EXPECT_FLOAT_EQ(reopened.totalCorrect, graded.totalCorrect);
    ASSERT_EQ(reopened.categories.size(), graded.categories.size());
    for (std::size_t c = 0; c < graded.categories.size(); ++c) {
        SCOPED_TRACE(graded.categories[c].name);
        EXPECT_EQ(reopened.categories[c].percent, graded.categories[c].percent);
    }
}

namespace {
// A copy of the shipped bank in `folder` whose test is every question of the
// category that `categorySql` selects.
auto shippedBankTest(const fs::path& folder, const std::string& categorySql)
{
    fs::copy_file(fs::path(QUILLOR_BUILD_DIR) / "data" / "Tarvex-Prelo.template.mdb", folder / "bank.mdb");
    auto db = platform::db::Database::open((folder / "bank.mdb").string());
    db->execute("DELETE FROM QuestIds");
    db->execute("INSERT INTO QuestIds ([Index], QId) SELECT row_number() OVER (ORDER BY QId), QId FROM Questions "
                "WHERE CatInd = (" + categorySql + ")");
    return db;
}
} // namespace

TEST(ReopenResult, TheSampleTestletWithEveryBoxTickedKeepsItsCategoryMark)
{
    // The shipped bank: the switching category, with the campus testlet (302)
    // answered by ticking every box of each of its sub-questions.
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    auto db = shippedBankTest(folder, "SELECT [Index] FROM Categories WHERE CatName = 'Switching and VLANs'");
    using quillor::bank::SubQuestionSet;
    for (const auto& sub : quillor::bank::subQuestions(*db, SubQuestionSet::Testlet, 302)) {
        std::vector<int> every;
        for (const auto& a : quillor::bank::subAnswers(*db, SubQuestionSet::Testlet, 302, sub.subQid)) every.push_back(a.ansId);
        quillor::bank::saveSubAnswer(*db, SubQuestionSet::Testlet, 302, sub, every);
    }
    const auto graded = gradeTest(*db, GradeOptions{});
    ASSERT_EQ(graded.categories.size(), 1u);
    EXPECT_EQ(graded.categories[0].name, "Switching and VLANs");
    const char* const marks = "SELECT SubQid, score FROM Testlet_ScSubQus WHERE Qid = 302 ORDER BY SubQid";
    const auto gradedMarks = rows(*db, marks);
    EXPECT_EQ(gradedMarks, (std::vector<std::string>{"1|1|", "2|0|"}));   // "choose two" with all four ticked scores nothing
    auto saved = saveResult(*db, folder / "results", record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved) << saved.error;

    ASSERT_EQ(reopenResult(*db, folder / "results", saved.fileName), "");
    EXPECT_EQ(rows(*db, marks), gradedMarks);
    const auto reopened = gradeTest(*db, GradeOptions{false, true, 0}, graded.scores);
    ASSERT_EQ(reopened.categories.size(), 1u);
    EXPECT_EQ(reopened.categories[0].percent, graded.categories[0].percent);
}

namespace {

// A test of one question of each of the kinds whose answers name what the
// question holds, saved under the user "churn".
struct DamageFixture {
    BankFixture bank;
    std::string fileName;
    DamageFixture()
    {
        bank.addAnswered(1, "S", true);
        bank.addAnswered(2, "M", true);
        bank.addAnswered(3, "DT", true);
        bank.addAnswered(4, "DT2", true);
        bank.addAnswered(5, "DT1", true);
        bank.addAnswered(6, "TW", true);
        bank.addAnswered(7, "TL", true);
        auto saved = saveResult(bank.db(), bank.results(), record("churn", QDate(2009, 3, 7), QTime(10, 0)));
        EXPECT_TRUE(saved.saved) << saved.error;
        fileName = saved.fileName;
    }
    fs::path file() const { return bank.results() / (fileName + ".erf"); }
};

struct DamageCase {
    const char* what;
    std::string record;   // replaces the question's record in the saved file
    std::string reason;
};

const DamageCase kDamagedResults[] = {
    {"every option listed twice",
     "qid : 2\r\nqtype : M\r\nansid : 4\r\nansid : 3\r\nansid : 2\r\nansid : 1\r\n"
     "ansid : 4\r\nansid : 3\r\nansid : 2\r\nansid : 1\r\nselansid : 2\r\nselansid : 3\r\n",
     "line 7: option 4 of question 2 is listed twice"},
    {"options the question does not have, chosen",
     "qid : 2\r\nqtype : M\r\nansid : 30000\r\nansid : 31000\r\nselansid : 30000\r\nselansid : 31000\r\n",
     "line 3: question 2 has no option 30000"},
    {"two choices on a single-choice question",
     "qid : 1\r\nqtype : S\r\nansid : 4\r\nansid : 3\r\nansid : 2\r\nansid : 1\r\nselansid : 2\r\nselansid : 3\r\n",
     "line 8: question 1 takes one choice, and this is its second"},
    {"a blank holding option 99",
     "qid : 3\r\nqtype : DT\r\nansid : 1\r\nansrand : 4\r\nanssel : 99\r\n",
     "line 5: question 3 has no option 99 to place"},
    {"a match placing option -3",
     "qid : 4\r\nqtype : DT2\r\nansid:1\r\nanssel:-3\r\n",
     "line 4: question 4 has no option -3 to place"},
    {"a picture placeholder holding option 99",
     "qid : 5\r\nqtype : DT1\r\nansid:1\r\nansrand:4\r\nanssel:99\r\n",
     "line 5: question 5 has no option 99 to place"},
    {"a tree link to node 999",
     "qid : 6\r\nqtype : TW\r\nansid:1\r\nlinknodeid:999\r\n",
     "line 4: question 6 has no node 999"},
    {"a testlet option marked as another",
     "qid : 7\r\nqtype : TL\r\nansid:1\r\nscsubqid:1\r\nanssel:2\r\n",
     "line 5: option 1 of question 7 is marked 2"},
};

// The saved file with the record of the case's question replaced (its other
// records stay), and the line numbers of the case counted from that record.
std::string withRecord(const std::string& saved, const DamageCase& c, int& firstLine)
{
    const std::string head = c.record.substr(0, c.record.find("\r\n") + 2);
    const auto start = saved.find(head);
    auto end = saved.find("qid : ", start + head.size());
    if (end == std::string::npos) end = saved.size();
    firstLine = static_cast<int>(std::count(saved.begin(), saved.begin() + static_cast<long>(start), '\n'));
    return saved.substr(0, start) + c.record + saved.substr(end);
}

std::string shiftLine(const std::string& reason, int by)
{
    const int line = std::stoi(reason.substr(5));
    return "line " + std::to_string(line + by) + reason.substr(reason.find(':'));
}

} // namespace

// A result file that names what its questions do not hold is refused in one
// sentence, stays listed, and leaves the working tables as they were.
TEST(ReopenResult, AFileThatDoesNotFitItsQuestionsIsRefusedAndStaysListed)
{
    DamageFixture fx;
    auto& db = fx.bank.db();
    const std::string saved = *platform::files::readFile(fx.file());
    ASSERT_EQ(reopenResult(db, fx.bank.results(), fx.fileName), "");
    for (const auto& c : kDamagedResults) {
        SCOPED_TRACE(c.what);
        int firstLine = 0;
        platform::files::writeFileAtomic(fx.file(), withRecord(saved, c, firstLine));
        const auto before = rows(db, "SELECT [Index], QId FROM QuestIds ORDER BY [Index]");
        const std::string why = reopenResult(db, fx.bank.results(), fx.fileName);
        EXPECT_EQ(why, "The result file \"" + fx.file().string() + "\" is damaged (" + shiftLine(c.reason, firstLine) + ").");
        EXPECT_EQ(rows(db, "SELECT [Index], QId FROM QuestIds ORDER BY [Index]"), before);
        ASSERT_EQ(listResults(db, "churn").size(), 1u);
    }
}

// The check that follows a churn run reports each such file as a fault.
TEST(ReopenResult, TheChurnCheckReportsAFileThatDoesNotFitItsQuestions)
{
    DamageFixture fx;
    const std::string saved = *platform::files::readFile(fx.file());
    fx.bank.db().execute("PRAGMA wal_checkpoint");
    for (const auto& c : kDamagedResults) {
        SCOPED_TRACE(c.what);
        int firstLine = 0;
        platform::files::writeFileAtomic(fx.file(), withRecord(saved, c, firstLine));
        QProcess check;
        check.start(QStringLiteral(RESULTCHURN_EXE),
                    {QString::fromStdString((fx.bank.folder() / "Tarvex-Prelo.mdb").string()),
                     QString::fromStdString(fx.bank.results().string()), QStringLiteral("check")});
        ASSERT_TRUE(check.waitForFinished(60000));
        const std::string out = check.readAllStandardOutput().toStdString();
        EXPECT_EQ(check.exitCode(), 1) << out;
        EXPECT_NE(out.find("listed result " + fx.fileName + ": The result file"), std::string::npos) << out;
        EXPECT_NE(out.find(shiftLine(c.reason, firstLine)), std::string::npos) << out;
    }
}

// A typed answer with a blank at its end is wrong when graded and stays
// wrong when the result is reopened: the file gives it back as typed.
TEST(ReopenResult, ATrailingBlankOfATypedAnswerKeepsItsMark)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    auto db = shippedBankTest(folder, "SELECT CatInd FROM Questions WHERE QId = 208");
    db->execute("UPDATE FillNBlankType1 SET AnsSel = '255.255.255.192 ' WHERE QID = 208 AND AnsSrNo = 1");
    db->execute("UPDATE FillNBlankType1 SET AnsSel = '255.255.255.252' WHERE QID = 208 AND AnsSrNo = 2");
    const auto graded = gradeTest(*db, GradeOptions{});
    const char* const flags = "SELECT QId, Incorrect FROM QuestIds ORDER BY [Index]";
    const auto gradedFlags = rows(*db, flags);
    EXPECT_EQ(db->scalar("SELECT Incorrect FROM QuestIds WHERE QId = 208").toInt(), 1);
    auto saved = saveResult(*db, folder / "results", record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(saved.saved) << saved.error;
    EXPECT_NE(platform::files::readFile(folder / "results" / (saved.fileName + ".erf"))->find("anssel:255.255.255.192 \r\n"),
              std::string::npos);

    ASSERT_EQ(reopenResult(*db, folder / "results", saved.fileName), "");
    EXPECT_EQ(db->scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 208 AND AnsSrNo = 1").toString(), "255.255.255.192 ");
    const auto reopened = gradeTest(*db, GradeOptions{false, true, 0}, graded.scores);
    EXPECT_EQ(rows(*db, flags), gradedFlags);
    EXPECT_FLOAT_EQ(reopened.totalCorrect, graded.totalCorrect);
    ASSERT_EQ(reopened.categories.size(), graded.categories.size());
    for (std::size_t c = 0; c < graded.categories.size(); ++c) EXPECT_EQ(reopened.categories[c].percent, graded.categories[c].percent);
}

// Each saved result keeps the simulation transcripts of its own test: two
// results with different transcripts read back each their own, a result
// saved without any has none and nothing to say, a damaged file gives none
// and says so, and deleting a result deletes its transcripts. A transcripts
// file no row names is cleared at the start like a result file.
TEST(ResultTranscripts, AreKeptWithTheirOwnResultAndGoWithIt)
{
    BankFixture bank;
    auto& db = bank.db();
    // A transcript whose lines look like the file's own keys.
    const ResultTranscripts first{{321, "R1>en\r\nqid : 7\r\nbytes : 3\r\nresult : x\r\nR1#\r\n"}, {322, ""}};
    const ResultTranscripts second{{321, "R1>enable\r\nR1#conf t\r\n"}};
    EXPECT_EQ(parseTranscripts(transcriptsText("anna_379_1000", first)).transcripts, first);
    EXPECT_EQ(parseTranscripts(transcriptsText("anna_379_1000", first)).resultName, "anna_379_1000");

    auto withTranscripts = [](ResultRecord r, ResultTranscripts t) {
        r.transcripts = std::move(t);
        return r;
    };
    const auto read = [&](const std::string& fileName) {
        const auto reading = readResultTranscripts(bank.results(), fileName);
        EXPECT_EQ(reading.problem, "");
        return reading.transcripts;
    };
    auto a = saveResult(db, bank.results(), withTranscripts(record("anna", QDate(2009, 3, 7), QTime(10, 0)), first));
    auto b = saveResult(db, bank.results(), withTranscripts(record("anna", QDate(2009, 3, 7), QTime(10, 0)), second));
    auto none = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 9), QTime(10, 0)));
    ASSERT_TRUE(a.saved && b.saved && none.saved) << a.error << b.error << none.error;
    EXPECT_EQ(read(a.fileName), first);
    EXPECT_EQ(read(b.fileName), second);
    EXPECT_TRUE(read(none.fileName).empty());
    EXPECT_FALSE(fs::exists(bank.results() / (none.fileName + ".transcripts")));

    // Cut short: none rather than a part, and the file is named.
    const fs::path fileB = bank.results() / (b.fileName + ".transcripts");
    const std::string text = *platform::files::readFile(fileB);
    ASSERT_TRUE(platform::files::writeFileAtomic(fileB, text.substr(0, text.size() - 1)));
    const auto cut = readResultTranscripts(bank.results(), b.fileName);
    EXPECT_TRUE(cut.transcripts.empty());
    EXPECT_EQ(cut.problem, "The transcripts file \"" + fileB.string() +
                               "\" of this result is damaged (line 1: the transcript is cut short); its simulations "
                               "are shown without what was typed in them.");

    deleteResult(db, bank.results(), a.fileName);
    EXPECT_FALSE(fs::exists(bank.results() / (a.fileName + ".transcripts")));
    EXPECT_TRUE(fs::exists(fileB));

    // A transcripts file whose row is gone is cleared at the start, and its
    // name is not given to a new result meanwhile.
    db.execute("DELETE FROM ResultsBrief WHERE FileName = ?", {b.fileName});
    fs::remove(bank.results() / (b.fileName + ".erf"));
    auto c = saveResult(db, bank.results(), record("anna", QDate(2009, 3, 7), QTime(10, 0)));
    EXPECT_NE(c.fileName, b.fileName);
    EXPECT_EQ(removeUnlistedResults(db, bank.results(), std::chrono::seconds(-1)), 1);
    EXPECT_FALSE(fs::exists(fileB));
}
