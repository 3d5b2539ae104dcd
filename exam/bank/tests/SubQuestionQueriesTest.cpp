// Scoring and judging of testlet and simlet sub-questions, on a fresh bank.
#include "bank/SubQuestionQueries.h"
#include "bank/testing/BankFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quillor::bank;

// Runs the same checks against the testlet tables and the simlet tables. Each test inserts its own
// rows with raw SQL, calls the bank functions under test, then reads scores, ticks and flags back
// with raw SQL, so what is stored gets checked and not just what a call returns. The helpers share
// one question id, kQid, which ties the master row, the sub-questions, their options and the
// QuestIds row together. Rows must exist before a save is made on them.
constexpr int kQid = 7001;

// SQL parameters can stand for values but not for table or column names, so these names are
// spliced into the query strings and only the ids are bound.
struct Tables {
    SubQuestionSet set;
    const char* master;
    const char* sub;
    const char* kindColumn;
    const char* scoreColumn;
    const char* answers;
};
const Tables kTestlet{SubQuestionSet::Testlet, "Testlet_ScmQus", "Testlet_ScSubQus", "subqtype", "score", "Testlet_ScAns"};
const Tables kSimlet{SubQuestionSet::Simlet, "Simlet_Mqus", "Simlet_SubQus", "SQtype", "Score", "Simlet_Ans"};

// GoogleTest builds a new fixture object for each test and parameter, so fx starts anew and no
// test may count on rows from another.
class SubQuestionTest : public ::testing::TestWithParam<Tables> {
protected:
    quillor::bank::testing::BankFixture fx;
    Database& db() { return fx.db(); }
    const Tables& t() const { return GetParam(); }

    // The INSERT names no columns, so the order of the values matters: the required number comes
    // third in the testlet table and fourth in the simlet table.
    void addMaster(int required)
    {
        if (t().set == SubQuestionSet::Testlet)
            db().execute("INSERT INTO Testlet_ScmQus VALUES (?, 'Scenario', ?, 'NA')", {kQid, required});
        else
            db().execute("INSERT INTO Simlet_Mqus VALUES (?, 'Task', 'lab-ospf.con', ?)", {kQid, required});
        // Both flags start at 0, so a 1 read later was written by a save. Index is an SQL keyword,
        // hence the brackets.
        db().execute("INSERT INTO QuestIds ([Index], QId, Attempted, Bookmarked, Incorrect) "
                     "VALUES (1, ?, 0, 0, 0)",
                     {kQid});
    }
    // A sub-question with `options` options; `correct` lists the right AnsIds.
    SubQuestion addSub(int subQid, const std::string& kind, int options, const std::vector<int>& correct)
    {
        // The two tables take the ids in different places: sub-question first and question fourth
        // for a testlet, question first and sub-question second for a simlet.
        if (t().set == SubQuestionSet::Testlet)
            db().execute("INSERT INTO Testlet_ScSubQus VALUES (?, 'Sub', ?, ?, 0)", {subQid, kind, kQid});
        else
            db().execute("INSERT INTO Simlet_SubQus VALUES (?, ?, 'Sub', ?, 0)", {kQid, subQid, kind});
        // AnsIds count from 1. With 4 options and correct {1, 3}, rows 1 and 3 end in 1 and the
        // others in 0; with 0 options no row is written.
        for (int a = 1; a <= options; ++a) {
            const bool right = std::find(correct.begin(), correct.end(), a) != correct.end();
            db().execute(std::string("INSERT INTO ") + t().answers + " VALUES (?, ?, ?, ?, 0, ?)",
                         {kQid, subQid, a, "Answer " + std::to_string(a), right ? 1 : 0});
        }
        return {subQid, "Sub", subQuestionKindOf(kind)};
    }
    int score(int subQid)
    {
        return static_cast<int>(db().scalar(std::string("SELECT ") + t().scoreColumn + " FROM " + t().sub +
                                                " WHERE Qid = ? AND SubQid = ?",
                                            {kQid, subQid})
                                    .toInt());
    }
    int flag(const char* column)
    {
        return static_cast<int>(
            db().scalar(std::string("SELECT ") + column + " FROM QuestIds WHERE QId = ?", {kQid}).toInt());
    }
    int chosenCount(int subQid)
    {
        return static_cast<int>(db().scalar(std::string("SELECT count(*) FROM ") + t().answers +
                                                " WHERE Qid = ? AND SubQid = ? AND AnsSel <> 0",
                                            {kQid, subQid})
                                    .toInt());
    }
};

// For S the one right option must be chosen. For M the ticks must equal the correct set: with {1,
// 3} correct, {1, 3} scores 1, while {1, 3, 4} and {1, 2, 4} score 0. That is why M with nothing
// correct and nothing ticked scores 1, while S without a correct option scores 0.
TEST_P(SubQuestionTest, ScoresEachKindFromTheStoredChoice)
{
    struct Case {
        const char* name;
        const char* kind;
        std::vector<int> correct;
        std::vector<int> chosen;
        int expected;   // -1: not scored
    };
    const std::vector<Case> cases = {
        {"S right", "S", {2}, {2}, 1},
        {"S wrong", "S", {2}, {3}, 0},
        {"S nothing chosen", "S", {2}, {}, 0},
        {"S without a correct option", "S", {}, {1}, 0},
        {"M every correct ticked", "M", {1, 3}, {1, 3}, 1},
        {"M every box ticked", "M", {1, 3}, {1, 2, 3, 4}, 0},
        {"M every correct and one wrong ticked", "M", {1, 3}, {1, 3, 4}, 0},
        {"M one correct missing", "M", {1, 3}, {1, 2, 4}, 0},
        {"M without a correct option", "M", {}, {}, 1},
        {"another kind", "X", {1}, {1}, -1},
    };
    addMaster(1);
    int subQid = 0;
    for (const auto& c : cases) {
        // A new SubQid per case keeps the options and score of earlier cases out of this one,
        // though all share one question.
        ++subQid;
        const SubQuestion sub = addSub(subQid, c.kind, 4, c.correct);
        saveSubAnswer(db(), t().set, kQid, sub, c.chosen);
        // An unscored kind keeps the 0 in its row, so the column alone cannot tell it from a wrong
        // answer; the empty result of scoreOf does.
        EXPECT_EQ(score(subQid), c.expected == -1 ? 0 : c.expected) << c.name;
        const auto s = scoreOf(db(), t().set, kQid, sub);
        EXPECT_EQ(s.has_value(), c.expected != -1) << c.name;
        if (s) EXPECT_EQ(*s, c.expected) << c.name;
    }
}

TEST_P(SubQuestionTest, AChangedAnswerNeverLeavesTheOldOneScoring)
{
    addMaster(1);
    const SubQuestion sub = addSub(1, "S", 4, {2});
    saveSubAnswer(db(), t().set, kQid, sub, {2});
    ASSERT_EQ(score(1), 1);
    saveSubAnswer(db(), t().set, kQid, sub, {3});
    // One chosen row, not two, shows that saving {3} also took back the tick on 2.
    EXPECT_EQ(chosenCount(1), 1);
    EXPECT_EQ(score(1), 0);
    EXPECT_EQ(flag("Incorrect"), 1);
    // Unticking everything stores no choice at all.
    saveSubAnswer(db(), t().set, kQid, sub, {});
    EXPECT_EQ(chosenCount(1), 0);
}

// With 3 required, two right answers leave Incorrect at 1 and the third brings it to 0. Saving b
// as {1} then misses option 2, which drops the count to two and sets the flag again.
TEST_P(SubQuestionTest, JudgesTheWholeQuestionAgainstTheRequiredNumber)
{
    addMaster(3);
    const SubQuestion a = addSub(1, "S", 3, {1});
    const SubQuestion b = addSub(2, "M", 3, {1, 2});
    const SubQuestion c = addSub(3, "S", 3, {3});
    saveSubAnswer(db(), t().set, kQid, a, {1});
    saveSubAnswer(db(), t().set, kQid, b, {1, 2});
    EXPECT_EQ(flag("Incorrect"), 1) << "two of three";
    EXPECT_EQ(flag("Attempted"), 1);
    saveSubAnswer(db(), t().set, kQid, c, {3});
    EXPECT_EQ(flag("Incorrect"), 0) << "all three";
    saveSubAnswer(db(), t().set, kQid, b, {1});
    EXPECT_EQ(flag("Incorrect"), 1) << "one changed to wrong";
}

TEST_P(SubQuestionTest, AQuestionWithoutItsMasterRowNeedsNoRightSubQuestion)
{
    // Inserted by hand because addMaster would write the master row as well.
    db().execute("INSERT INTO QuestIds ([Index], QId, Attempted, Bookmarked, Incorrect) VALUES (1, ?, 0, 0, 1)",
                 {kQid});
    const SubQuestion a = addSub(1, "S", 2, {1});
    EXPECT_FALSE(judgeSubQuestions(db(), t().set, kQid));
    saveSubAnswer(db(), t().set, kQid, a, {1});
    EXPECT_EQ(flag("Incorrect"), 1);
}

TEST_P(SubQuestionTest, ResetAndShowAnswerOffClearWhatTheySay)
{
    addMaster(2);
    const SubQuestion a = addSub(1, "S", 2, {1});
    const SubQuestion b = addSub(2, "S", 2, {2});
    saveSubAnswer(db(), t().set, kQid, a, {1});
    saveSubAnswer(db(), t().set, kQid, b, {2});
    ASSERT_EQ(flag("Incorrect"), 0);

    // Clearing one sub-question removes its ticks but touches neither its score nor the flags of
    // the question.
    clearSubAnswer(db(), t().set, kQid, 1);
    EXPECT_EQ(chosenCount(1), 0);
    EXPECT_EQ(chosenCount(2), 1);
    EXPECT_EQ(score(1), 1) << "the score waits for the next save";
    EXPECT_EQ(flag("Incorrect"), 0);

    clearAllSubAnswers(db(), t().set, kQid);
    EXPECT_EQ(chosenCount(2), 0);
    // Clearing all does zero the scores, unlike clearing one. Attempted stays 1.
    EXPECT_EQ(score(1) + score(2), 0);
    EXPECT_EQ(flag("Attempted"), 1);
    EXPECT_EQ(flag("Incorrect"), 0);
}

TEST_P(SubQuestionTest, ListsSubQuestionsAndAnswersInTheirOrder)
{
    addMaster(2);
    // No options here, so that the loop below can write them as 3, 1, 2.
    addSub(1, "S", 0, {});
    addSub(2, "M", 0, {});
    // Options written out of AnsId order.
    for (int a : {3, 1, 2})
        db().execute(std::string("INSERT INTO ") + t().answers + " VALUES (?, 1, ?, ?, 0, ?)",
                     {kQid, a, "A" + std::to_string(a), a == 2 ? 1 : 0});
    const auto subs = subQuestions(db(), t().set, kQid);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].subQid, 1);
    EXPECT_EQ(subs[1].kind, SubQuestionKind::SeveralAnswers);
    std::vector<int> ids;
    for (const auto& a : subAnswers(db(), t().set, kQid, 1)) ids.push_back(a.ansId);
    // A testlet lists its options by AnsId, a simlet as the table holds them.
    EXPECT_EQ(ids, t().set == SubQuestionSet::Testlet ? std::vector<int>({1, 2, 3}) : std::vector<int>({3, 1, 2}));
    const auto master = subQuestionMaster(db(), t().set, kQid);
    ASSERT_TRUE(master);
    // The count is the number given to addMaster, which here equals the sub-questions added.
    EXPECT_EQ(master->subQuestionCount, 2);
}

// The name function labels each run by its set, so a failure shows which tables it came from.
INSTANTIATE_TEST_SUITE_P(BothKinds, SubQuestionTest, ::testing::Values(kTestlet, kSimlet),
                         [](const auto& info) { return info.param.set == SubQuestionSet::Testlet ? "Testlet" : "Simlet"; });

} // namespace
