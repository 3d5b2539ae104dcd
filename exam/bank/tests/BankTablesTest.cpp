/*
 * Tests of the bank connection, the table helpers and the random draw. Tests that need a bank make
 * their own BankFixture, set up rows through it or with plain SQL, call the function under test
 * and read the result back through another bank function or a count query. The connection tests
 * expect failures to arrive as DbError, and two of them check its wording too. The draw tests need
 * no database and rest on sample sizes large enough that chance cannot plausibly fail them.
 */
#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "bank/RandomDraw.h"
#include "bank/testing/BankFixture.h"

#include <gtest/gtest.h>

#include <set>

using quillor::bank::testing::BankFixture;

TEST(BankConnection, UseWithoutOpenBankThrowsInsteadOfRunning)
{
    // A connection that was never opened and one closed after use must behave alike: isOpen is
    // false and db() throws.
    quillor::bank::Connection connection;
    EXPECT_FALSE(connection.isOpen());
    EXPECT_THROW(connection.db(), platform::db::DbError);
    BankFixture fx;
    fx.connection().close();
    EXPECT_FALSE(fx.connection().isOpen());
    EXPECT_THROW(fx.connection().db(), platform::db::DbError);
}

TEST(BankConnection, FileThatIsNoBankIsRefusedWithItsName)
{
    BankFixture fx;
    // A readable database holding only a table t, so the refusal must come from what the file
    // lacks and not from a failure to read it. The block's handle goes out of scope before the
    // connection opens the same file.
    auto bogus = fx.folder() / "not-a-bank.mdb";
    { auto d = platform::db::Database::open(bogus.string(), platform::db::Database::Mode::Create); d->execute("CREATE TABLE t (a)"); }
    try {
        fx.connection().open(bogus.string());
        FAIL() << "expected a DbError";
    } catch (const platform::db::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("not-a-bank.mdb"), std::string::npos);
    }
    try {
        // A path with no file must throw as well; creating an empty bank there would reach FAIL.
        fx.connection().open((fx.folder() / "missing.mdb").string());
        FAIL() << "expected a DbError";
    } catch (const platform::db::DbError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.mdb"), std::string::npos);
    }
}

// A failing statement is reported as a sentence that names the database file:
// neither SQLite's own words nor the statement reach the candidate.
TEST(BankConnection, AFailingStatementIsSaidInASentenceNamingTheFile)
{
    BankFixture fx;
    const auto file = fx.folder() / "bank.mdb";
    // Opened directly through the platform layer, so the wording checked is that of Database and
    // not of Connection.
    auto d = platform::db::Database::open(file.string(), platform::db::Database::Mode::Create);
    d->execute("CREATE TABLE t (a INTEGER PRIMARY KEY)");
    d->execute("INSERT INTO t VALUES (1)");
    struct Case { const char* sql; const char* said; };
    // One case for each kind of sentence: unknown table, unknown column, a repeated primary key (1
    // is already in t) and a statement that does not parse.
    const Case cases[] = {
        {"UPDATE AdminConfig SET MaxScore = 1", "has no table AdminConfig: it is damaged"},
        {"SELECT missing FROM t", "has no column missing: it is damaged"},
        {"INSERT INTO t VALUES (1)", "refused a change"},
        {"SELEC 1", "could not carry out a request"},
    };
    for (const auto& c : cases) {
        try {
            d->execute(c.sql);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << c.sql;
        } catch (const platform::db::DbError& e) {
            const std::string what = e.what();
            // With a start position of 0, rfind can match only at the very beginning, so this
            // checks that the message starts with the quoted path.
            EXPECT_EQ(what.rfind("The database \"" + file.string() + "\" ", 0), 0u) << what;
            EXPECT_NE(what.find(c.said), std::string::npos) << what;
            for (const char* raw : {"no such", "[", "constraint", "syntax error", "SQL"})
                EXPECT_EQ(what.find(raw), std::string::npos) << raw << " in " << what;
        }
    }
}

TEST(BankTables, ExamCountFollowsWholeBlocksOfSixty)
{
    BankFixture fx;
    struct Case { int questions; int exams; } cases[] = {{0, 0}, {59, 0}, {60, 1}, {130, 2}};
    for (auto c : cases) {
        // Without clearing, the questions would add up over the cases: the last would count 0 + 59
        // + 60 + 130 = 249 instead of 130.
        fx.clearQuestions();
        if (c.questions) fx.addQuestions(c.questions);
        // Only full blocks count: 59 gives 0, and 130 gives 2 with 10 left over. The call must
        // also store the count in both records read below.
        EXPECT_EQ(quillor::bank::setExamCount(fx.db()), c.exams) << c.questions;
        auto cfg = quillor::bank::readAdminConfig(fx.db());
        auto def = quillor::bank::readAdminDef(fx.db());
        ASSERT_TRUE(cfg && def);
        EXPECT_EQ(cfg->Exams, c.exams);
        EXPECT_EQ(def->Exams, c.exams);
        EXPECT_EQ(cfg->NofQues, 60);
        EXPECT_EQ(def->NofQues, 60);
    }
}

TEST(BankTables, UsersCompareWithoutCaseAndKeepQuotes)
{
    BankFixture fx;
    // The apostrophes would break any statement that pasted these values in unescaped.
    quillor::bank::addUser(fx.db(), "o'brien", "Pat O'Brien");
    EXPECT_EQ(quillor::bank::userCount(fx.db(), "O'BRIEN"), 1);
    EXPECT_EQ(quillor::bank::candidateName(fx.db(), "O'Brien").value_or(""), "Pat O'Brien");
    EXPECT_EQ(quillor::bank::userCount(fx.db(), "nobody"), 0);
    auto names = quillor::bank::userNames(fx.db());
    ASSERT_FALSE(names.empty());
    // Matching ignores case, but the name comes back in the spelling it was added with.
    EXPECT_EQ(names.back(), "o'brien");
}

TEST(BankTables, CustomisedSetHoldsTheTickedCategoriesOnly)
{
    BankFixture fx;
    fx.clearQuestions();
    fx.db().execute("DELETE FROM Categories");
    fx.addCategory(1, "Alpha");
    fx.addCategory(2, "Beta's");
    fx.addCategory(3, "Gamma");
    fx.addQuestions(10, 2, 1);
    fx.addQuestions(5, 2, 3);
    auto cats = quillor::bank::categoryCounts(fx.db());
    // The category without questions is still listed, with a count of 0.
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].count, 10);
    EXPECT_EQ(cats[1].count, 0);
    EXPECT_EQ(cats[2].count, 5);
    // Each save replaces the set: ticking Gamma alone gives 5, where adding to the earlier 15
    // would give 20.
    quillor::bank::saveCustQues(fx.db(), {"Alpha", "Beta's", "Gamma"});
    EXPECT_EQ(quillor::bank::custQuesCount(fx.db()), 15);
    quillor::bank::saveCustQues(fx.db(), {"Gamma"});
    EXPECT_EQ(quillor::bank::custQuesCount(fx.db()), 5);
    quillor::bank::saveCustQues(fx.db(), {});
    EXPECT_EQ(quillor::bank::custQuesCount(fx.db()), 0);
    quillor::bank::saveAllCustQues(fx.db());
    EXPECT_EQ(quillor::bank::custQuesCount(fx.db()), 15);
}

TEST(BankTables, NewExamResetClearsAnswersButKeepsTheTest)
{
    BankFixture fx;
    auto& d = fx.db();
    d.execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 7)");
    d.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (7, 2)");
    d.execute("INSERT INTO BookMark (QId) VALUES (7)");
    quillor::bank::resetAnswerTables(d);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM AnsSelected").toInt(), 0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM QuestIds").toInt(), 1);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM BookMark").toInt(), 1);
    // Counts rows that still hold an answer or a score; cleared means NULL in FillNBlankType1 and
    // 0 in the others.
    for (const char* sql : {"SELECT count(*) FROM Testlet_ScAns WHERE AnsSel <> 0",
                            "SELECT count(*) FROM Simlet_SubQus WHERE Score <> 0",
                            "SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NOT NULL",
                            "SELECT count(*) FROM Simulator_commands WHERE CmdTyped <> 0"})
        EXPECT_EQ(d.scalar(sql).toInt(), 0) << sql;
}

TEST(RandomDraw, StaysInRangeAndDiffersBetweenQuickDraws)
{
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Both bounds are included, so six values are possible, and 2000 draws make missing one
        // practically impossible.
        int r = quillor::bank::drawBetween(3, 8);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 8);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);   // every value comes up: no re-seeding to one clock reading
    EXPECT_EQ(quillor::bank::drawBetween(5, 5), 5);
    // Reversed bounds are not swapped: the first argument comes back.
    EXPECT_EQ(quillor::bank::drawBetween(9, 4), 9);
    // A span too wide for single precision stays in range and still reaches
    // both halves of it.
    int low = 0, high = 0;
    for (int i = 0; i < 1000; ++i) {
        const int r = quillor::bank::drawBetween(1, 2000000000);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 2000000000);
        (r <= 1000000000 ? low : high) += 1;
    }
    // An even draw puts about 500 of 1000 in each half, so 300 leaves ample room for chance.
    EXPECT_GT(low, 300);
    EXPECT_GT(high, 300);
}
