#include "BankFixture.h"
#include "Grading.h"

#include <gtest/gtest.h>

using namespace quillor::grading;
using quillor::grading::testing::BankFixture;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    struct { double in; int out; } cases[] = {
        {12.5, 12}, {87.5, 88}, {2.5, 2}, {3.5, 4}, {2.75, 3}, {0.49, 0}, {62.5, 62}, {33.333, 33}, {66.667, 67}, {0, 0}};
    for (auto c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(JudgeQuestion, EveryKindRightAndWrongWithItsFlag)
{
    // Every kind's verdict goes into QuestIds.Incorrect, so "Review Incorrect
    // questions" lists each question judged wrong, whatever its kind.
    const char* const kinds[] = {"S", "M", "SIM", "D", "DT", "DT2", "DT1", "F1", "F2", "HS", "TL", "SML", "TW"};
    BankFixture bank;
    int qid = 100;
    for (const char* kind : kinds) {
        for (bool right : {true, false}) {
            bank.addAnswered(++qid, kind, right);
            bank.db().execute("UPDATE QuestIds SET Incorrect = 5 WHERE QId = ?", {qid});
        }
    }
    auto outcome = gradeTest(bank.db(), GradeOptions{});
    EXPECT_EQ(outcome.totalQuestions, 26);
    qid = 100;
    for (const char* kind : kinds) {
        for (bool right : {true, false}) {
            ++qid;
            SCOPED_TRACE(std::string(kind) + (right ? " right" : " wrong"));
            Judgement j = judgeQuestion(bank.db(), qid, kind);
            EXPECT_TRUE(j.known);
            EXPECT_EQ(j.correct, right);
            EXPECT_EQ(bank.incorrectFlag(qid), right ? 0 : 1);
        }
    }
    // 11 whole kinds right, testlet and simlet each right (1) and half right (0.5).
    EXPECT_FLOAT_EQ(outcome.totalCorrect, 11 + 1 + 0.5f + 1 + 0.5f);
}

TEST(JudgeQuestion, EdgeRulesOfTheKinds)
{
    BankFixture bank;
    auto& db = bank.db();
    // Multiple choice: every option ticked is not "exactly the correct ones".
    bank.addAnswered(1, "M", true);
    db.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (1, 1), (1, 4)");
    EXPECT_FALSE(judgeQuestion(db, 1, "M").correct);
    // Single choice without a chosen option is wrong.
    bank.addAnswered(2, "S", true);
    db.execute("DELETE FROM AnsSelected WHERE QId = 2");
    EXPECT_FALSE(judgeQuestion(db, 2, "S").correct);
    // A tree without correct placements is right; a hotspot without a marker is wrong.
    bank.addQuestion(3, "TW");
    EXPECT_TRUE(judgeQuestion(db, 3, "TW").correct);
    // A tree with every correct placement and one more (an answer under a
    // node it does not belong to) is wrong: placing every answer under every
    // node must not pass.
    db.execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (3, 1, 10, 'a'), (3, 2, 11, 'b')");
    db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (3, 10, 1), (3, 11, 2)");
    EXPECT_TRUE(judgeQuestion(db, 3, "TW").correct);
    db.execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (3, 11, 1)");
    EXPECT_FALSE(judgeQuestion(db, 3, "TW").correct);
    bank.addQuestion(4, "HS");
    EXPECT_FALSE(judgeQuestion(db, 4, "HS").correct);
    // Drag into blanks with every blank empty is wrong.
    bank.addAnswered(5, "DT", true);
    db.execute("UPDATE dragdroptype SET AnsSel = 0 WHERE QID = 5");
    EXPECT_FALSE(judgeQuestion(db, 5, "DT").correct);
    // Router simulation: commands typed besides the expected ones do not count; "NA" rows are no commands.
    bank.addQuestion(6, "SIM");
    db.execute("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdTyped) VALUES "
               "(6, 1, 'NA', '#', 'R1', 0), (6, 2, 'NA', '#', 'R1', 0)");
    EXPECT_TRUE(judgeQuestion(db, 6, "SIM").correct);
    // A fill-in blank never saved (NULL) matches only an empty correct answer.
    bank.addQuestion(7, "F2");
    db.execute("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, AnsSel, CtlVisible) VALUES (7, 1, '', NULL, 1)");
    EXPECT_TRUE(judgeQuestion(db, 7, "F2").correct);
    db.execute("UPDATE FillNBlankType2 SET Answer = 'x' WHERE QID = 7");
    EXPECT_FALSE(judgeQuestion(db, 7, "F2").correct);
    // Fill-in texts match without regard to case, but an added blank does not match.
    db.execute("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, AnsSel, CtlVisible) VALUES (7, 2, 'ospf', ' OSPF', 0)");
    db.execute("UPDATE FillNBlankType2 SET AnsSel = 'X' WHERE QID = 7 AND AnsSrNo = 1");
    EXPECT_TRUE(judgeQuestion(db, 7, "F2").correct);   // the second box is not in use
    db.execute("UPDATE FillNBlankType2 SET CtlVisible = 1 WHERE QID = 7");
    EXPECT_FALSE(judgeQuestion(db, 7, "F2").correct);
    // A testlet without its sub-question count earns nothing and is wrong.
    bank.addQuestion(8, "TL");
    Judgement tl = judgeQuestion(db, 8, "TL");
    EXPECT_FALSE(tl.correct);
    EXPECT_EQ(tl.credit, 0.0);
    // An unknown kind code (or one in another letter case) is not judged.
    EXPECT_FALSE(judgeQuestion(db, 1, "m").known);
}

TEST(GradeTest, LearnModePercentageScoreAndVerdictAtTheBoundary)
{
    struct Case { int questions, correct, pass; int per, score; const char* verdict; };
    const Case cases[] = {
        {8, 7, 80, 88, 880, "Pass"},
        {8, 5, 80, 62, 620, "Fail"},
        {8, 7, 88, 88, 880, "Pass"},   // equal to the pass percentage passes
        {8, 7, 89, 88, 880, "Fail"},   // one point below fails
        {4, 0, 80, 0, 0, "Fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + "/" + std::to_string(c.questions) + " pass " + std::to_string(c.pass));
        BankFixture bank;
        bank.setConfig(1000, c.pass);
        for (int i = 1; i <= c.questions; ++i) bank.addAnswered(i, "S", i <= c.correct);
        auto out = gradeTest(bank.db(), GradeOptions{});
        EXPECT_EQ(out.scores.percent, c.per);
        EXPECT_EQ(out.scores.scoreObtained, c.score);
        EXPECT_EQ(out.scores.maxScore, 1000);
        EXPECT_EQ(out.scores.passScore, c.pass * 10);
        EXPECT_EQ(out.scores.verdict, c.verdict);
    }
}

TEST(GradeTest, ExamModeCountsAgainstTheQuestionsOfAnExam)
{
    // Whole questions right plus one testlet of 2 sub-questions with `halves` right.
    struct Case { int whole; int halves; int points, score, per; };
    const Case cases[] = {
        {45, 0, 45, 750, 75},
        {44, 1, 44, 733, 73},   // 44.5 rounds to 44
        {45, 1, 46, 767, 77},   // 45.5 rounds to 46
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole);
        BankFixture bank;
        bank.setConfig(1000, 80);
        int qid = 0;
        for (int i = 0; i < 58; ++i) bank.addAnswered(++qid, "S", i < c.whole);
        bank.addSubQuestions(++qid, false, 2, c.halves);
        auto out = gradeTest(bank.db(), GradeOptions{true, false, 60});
        EXPECT_EQ(out.points, c.points);
        EXPECT_EQ(out.scores.scoreObtained, c.score);
        EXPECT_EQ(out.scores.percent, c.per);
        EXPECT_EQ(out.scores.passScore, 800);
        EXPECT_EQ(out.scores.maxScore, 1000);
    }
    // Points never exceed the questions of an exam.
    BankFixture bank;
    for (int i = 1; i <= 5; ++i) bank.addAnswered(i, "S", true);
    auto out = gradeTest(bank.db(), GradeOptions{true, false, 3});
    EXPECT_EQ(out.points, 3);
    EXPECT_EQ(out.scores.percent, 100);
}

TEST(GradeTest, CategoryBreakdownRoundsAfterEveryTestletAndSimlet)
{
    BankFixture bank;
    auto& db = bank.db();
    // Category 1: 2 right + testlet 3/4 -> 2.75 -> 3 of 3.
    bank.addAnswered(1, "S", true, 1);
    bank.addAnswered(2, "S", true, 1);
    bank.addSubQuestions(3, false, 4, 3, 1);
    // Category 2: 1 right + testlet 3/4 -> 1.75 -> 2 of 2.
    bank.addAnswered(4, "S", true, 2);
    bank.addSubQuestions(5, false, 4, 3, 2);
    // Category 3: 2 right + simlet 2/4 -> 2.5 -> 2 of 3.
    bank.addAnswered(6, "S", true, 3);
    bank.addAnswered(7, "S", true, 3);
    bank.addSubQuestions(8, true, 4, 2, 3);
    // Category 4: 3 right + simlet 2/4 -> 3.5 -> 4 of 4.
    for (int q = 9; q <= 11; ++q) bank.addAnswered(q, "S", true, 4);
    bank.addSubQuestions(12, true, 4, 2, 4);
    // Category 5: 1 of 3 -> 33; category 6: 2 of 3 -> 67.
    for (int q = 13; q <= 15; ++q) bank.addAnswered(q, "S", q == 13, 5);
    for (int q = 16; q <= 18; ++q) bank.addAnswered(q, "S", q != 18, 6);

    auto out = gradeTest(db, GradeOptions{});
    ASSERT_EQ(out.categories.size(), 6u);
    const int percents[] = {100, 100, 67, 100, 33, 67};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out.categories[static_cast<std::size_t>(i)].row, i + 1);
        EXPECT_EQ(out.categories[static_cast<std::size_t>(i)].percent, percents[i]) << "category " << i + 1;
    }
    EXPECT_EQ(out.categories[0].name, "Network Models and Fundamentals");
    EXPECT_EQ(out.categories[5].name, "Network Security");
    EXPECT_EQ(bank.incorrectFlag(3), 1);   // 3 of 4 is flagged incorrect
    EXPECT_FLOAT_EQ(out.totalCorrect, 11 + 0.75f + 0.75f + 0.5f + 0.5f);
}

TEST(GradeTest, SavedResultKeepsStoredScoresAndJudgesWithTheCurrentPassPercentage)
{
    BankFixture bank;
    bank.setConfig(1000, 70);
    bank.addAnswered(1, "S", false);
    bank.addQuestion(2, "XX");   // unknown kind: a question that earns nothing
    Scores stored{650, 65, 1000, 800, "Fail"};
    auto out = gradeTest(bank.db(), GradeOptions{false, true, 0}, stored);
    EXPECT_EQ(out.scores.scoreObtained, 650);
    EXPECT_EQ(out.scores.percent, 65);
    EXPECT_EQ(out.scores.passScore, 800);
    EXPECT_EQ(out.scores.verdict, "Fail");
    bank.setConfig(1000, 60);
    out = gradeTest(bank.db(), GradeOptions{false, true, 0}, stored);
    EXPECT_EQ(out.scores.verdict, "Pass");
    EXPECT_EQ(out.totalQuestions, 2);
    EXPECT_EQ(bank.incorrectFlag(1), 1);
}

TEST(GradeTest, EmptyTestAndMissingConfiguration)
{
    BankFixture bank;
    bank.db().execute("DELETE FROM AdminConfig");
    auto out = gradeTest(bank.db(), GradeOptions{});
    EXPECT_TRUE(out.categories.empty());
    EXPECT_EQ(out.scores.percent, 0);
    EXPECT_FALSE(out.haveConfig);
    EXPECT_EQ(out.scores.verdict, "");
}
