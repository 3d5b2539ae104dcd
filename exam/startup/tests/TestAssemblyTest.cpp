/*
 * Checks how assembleTest fills the tables of a drawn test, QuestIds and AnsIds, from a source
 * table in the bank. Each test starts with no questions and no drawn test, adds its own questions
 * through the fixture, runs the assembly, then reads the result back through the bank's functions
 * or plain SQL. Random draws are compared after sorting, since only their content can be foretold.
 * A test that assembles again after a successful draw calls clearTest first.
 */
#include "startup/Program.h"
#include "startup/TestAssembly.h"

#include "bank/BankTables.h"
#include "bank/testing/BankFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using quillor::bank::testing::BankFixture;
using platform::db::Database;
using namespace quillor::startup;

namespace {

std::vector<int> testQIds(Database& db)
{
    std::vector<int> out;
    for (const auto& q : quillor::bank::testQuestions(db)) out.push_back(q.QId);
    return out;
}

// Rows are read in ascending order and compared with 1, 2, 3 and so on, so a gap or a repeat
// fails: 1, 2, 2 breaks at the third row. The ASSERT ends only this helper; the calling test goes
// on.
void expectIndexesOneToN(Database& db, const char* table, int n)
{
    auto rs = db.query(std::string("SELECT [Index] FROM ") + table + " ORDER BY [Index]");
    ASSERT_EQ(rs.recordCount(), n) << table;
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) EXPECT_EQ(rs.integer(0), i) << table;
}

class TestAssembly : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.clearQuestions();
        quillor::bank::clearTest(fx.db());
    }
    BankFixture fx;
    // A variable, not a literal, because assembleTest writes to it: a final exam draw sets it back
    // to false.
    bool finalExam = false;
};

} // namespace

TEST_F(TestAssembly, SequentialBlockTakesTheRowsFromTheStartPosition)
{
    fx.addQuestions(10, 2, 1, 10, 10);   // QIds 10, 20, ..., 100
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 3, false, false, 5, finalExam), 3);
    EXPECT_EQ(testQIds(fx.db()), (std::vector<int>{50, 60, 70}));
    expectIndexesOneToN(fx.db(), "QuestIds", 3);
}

// The block is still rows 5 to 7; only the order may vary. Comparing the sorted list also catches
// a repeat, as 50, 50, 70 would not match.
TEST_F(TestAssembly, RandomBlockHoldsTheSameQuestionsOnceEach)
{
    fx.addQuestions(10, 2, 1, 10, 10);
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 3, true, false, 5, finalExam), 3);
    auto ids = testQIds(fx.db());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{50, 60, 70}));
    expectIndexesOneToN(fx.db(), "QuestIds", 3);
}

// Four rows carry numbers up to 9, so a draw that took a number for a row position would miss some
// or find none.
TEST_F(TestAssembly, RandomDrawSkipsGapsInTheNumbering)
{
    for (int q : {1, 2, 5, 9}) fx.addQuestions(1, 1, 1, q);
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 4, true, false, 1, finalExam), 4);
    auto ids = testQIds(fx.db());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5, 9}));
}

TEST_F(TestAssembly, FinalExamDrawsFromTheWholeBankAndClearsTheFlag)
{
    fx.addQuestions(130);
    finalExam = true;
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 60, true, false, 1, finalExam), 60);
    EXPECT_FALSE(finalExam);
    auto ids = testQIds(fx.db());
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 60u);
    // Over a few draws the last block is reached too (not only the first 60).
    bool beyond = std::any_of(ids.begin(), ids.end(), [](int q) { return q > 60; });
    // One draw may by chance stay within the first 60, so up to five more are made. The flag is
    // set again each time because the call before cleared it.
    for (int i = 0; i < 5 && !beyond; ++i) {
        quillor::bank::clearTest(fx.db());
        finalExam = true;
        assembleTest(fx.db(), "Questions", 60, true, false, 1, finalExam);
        ids = testQIds(fx.db());
        beyond = std::any_of(ids.begin(), ids.end(), [](int q) { return q > 60; });
    }
    EXPECT_TRUE(beyond);
}

// A block must fit whole: 10 from 55 would need row 64 of 59, so nothing is placed, not the five
// rows that exist. A count of 0 and a start of 0 also give 0.
TEST_F(TestAssembly, BlockOutsideTheSourcePlacesNothingInsteadOfLooping)
{
    fx.addQuestions(59);
    struct Case { int max; int start; bool rand; bool final; } cases[] = {
        {60, 1, true, true},    // Final Exam on a bank of 59
        {60, 1, true, false},   // Exam1 on a bank of 59
        {10, 55, false, false}, // sequential past the end
        {10, 55, true, false},
        {0, 1, true, false},
        {5, 0, false, false},
        {1, 60, true, false},
    };
    // The tables are not cleared between cases, so rows left by one case would fail the later ones
    // too.
    for (auto c : cases) {
        finalExam = c.final;
        EXPECT_EQ(assembleTest(fx.db(), "Questions", c.max, c.rand, true, c.start, finalExam), 0)
            << c.max << " from " << c.start;
        EXPECT_EQ(fx.db().scalar("SELECT count(*) FROM QuestIds").toInt(), 0);
        EXPECT_EQ(fx.db().scalar("SELECT count(*) FROM AnsIds").toInt(), 0);
    }
    quillor::bank::clearTest(fx.db());
    fx.clearQuestions();
    EXPECT_EQ(assembleTest(fx.db(), "cust_ques", 1, false, false, 1, finalExam), 0);   // empty selection
}

TEST_F(TestAssembly, SourcesAreTheThreeTablesOnly)
{
    fx.addQuestions(5);
    EXPECT_THROW(assembleTest(fx.db(), "Questions; DROP TABLE User", 1, false, false, 1, finalExam),
                 platform::db::DbError);
    // Inserted as 4, 2 but expected as 2, 4: a sequential draw does not follow the order of
    // insertion.
    fx.db().execute("INSERT INTO BookMark (QId) VALUES (4), (2)");
    EXPECT_EQ(assembleTest(fx.db(), "BookMark", 2, false, false, 1, finalExam), 2);
    EXPECT_EQ(testQIds(fx.db()), (std::vector<int>{2, 4}));
}

TEST_F(TestAssembly, AnswerNumberingRunsOnAcrossQuestions)
{
    auto q1 = fx.addQuestions(1, 4);
    auto q2 = fx.addQuestions(1, 3);
    fx.addQuestions(1, 0, 1, 0, 1, "DT");   // a kind without options
    auto q4 = fx.addQuestions(1, 0);
    // The gap at 3 shows that answerOrder gives the answers' own Index values, while AnsIds
    // numbers its rows without gaps: 4 + 3 + 0 + 3 = 10.
    fx.db().execute("INSERT INTO Answers (QId, [Index], Answer) VALUES (?, 1, 'a'), (?, 2, 'b'), (?, 4, 'd')",
                    {q4[0], q4[0], q4[0]});
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 4, false, false, 1, finalExam), 4);
    expectIndexesOneToN(fx.db(), "AnsIds", 10);
    EXPECT_EQ(quillor::bank::answerOrder(fx.db(), q1[0]), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(quillor::bank::answerOrder(fx.db(), q2[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(quillor::bank::answerOrder(fx.db(), q4[0]), (std::vector<int>{1, 2, 4}));
    // The first question takes 1 to 4, so the second starts at 5.
    EXPECT_EQ(fx.db().scalar("SELECT min([Index]) FROM AnsIds WHERE Qid = ?", {q2[0]}).toInt(), 5);

    quillor::bank::clearTest(fx.db());
    EXPECT_EQ(assembleTest(fx.db(), "Questions", 4, true, true, 1, finalExam), 4);
    expectIndexesOneToN(fx.db(), "AnsIds", 10);
    auto shuffled = quillor::bank::answerOrder(fx.db(), q4[0]);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 4}));
}

// The mode window's bar only rises, and reaches its end once the test is
// assembled; a draw in order shows only the end.
TEST_F(TestAssembly, ProgressEndsOnceTheTestIsAssembled)
{
    fx.addQuestions(5);
    for (const bool random : {true, false}) {
        quillor::bank::clearTest(fx.db());
        std::vector<std::pair<int, long long>> marks;   // the mark, the questions placed by then
        assembleTest(fx.db(), "Questions", 5, random, false, 1, finalExam, [&](int v) {
            marks.emplace_back(v, fx.db().scalar("SELECT count(*) FROM QuestIds").toInt());
        });
        ASSERT_FALSE(marks.empty()) << random;
        // Pairs compare by mark, then by count, so a mark may repeat as long as the number of
        // placed questions does not fall.
        EXPECT_TRUE(std::is_sorted(marks.begin(), marks.end())) << random;
        EXPECT_EQ(marks.back(), std::make_pair(9, 5LL)) << random;
        for (std::size_t i = 0; i + 1 < marks.size(); ++i) EXPECT_LT(marks[i].first, 9) << random;
        EXPECT_EQ(marks.size() > 1, random);
    }
}
