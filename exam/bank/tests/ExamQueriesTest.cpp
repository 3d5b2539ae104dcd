/*
 * Tests of how questions are read from the bank for an exam and how chosen options are stored.
 * SetUp runs before each test and leaves question 7 complete and question 8 without its category,
 * so the tests can compare a full read with one that finds nothing. The last test adds its own
 * question 50 with a row in each table that may hold the "NA" marker, and reads it back through
 * the header, simulation, picture and sub-question queries.
 */
#include "bank/ExamQueries.h"
#include "bank/SideWindowQueries.h"
#include "bank/SubQuestionQueries.h"
#include "bank/testing/BankFixture.h"

#include <gtest/gtest.h>

using quillor::bank::testing::BankFixture;
namespace qb = quillor::bank;

namespace {

// Question 7 (category 1) with options 1..4, option 2 correct; question 8
// whose category row is missing.
struct ExamQueriesTest : ::testing::Test {
    void SetUp() override
    {
        fx.clearQuestions();
        // One question with four options in category 1, under the id 7.
        fx.addQuestions(1, 4, 1, 7);
        auto& db = fx.db();
        // Options 2 and 4 are flagged correct and the flag is cleared on the others, so
        // correctOptions has two to return.
        db.execute("UPDATE Answers SET CorrectAns = (CASE WHEN [Index] IN (2, 4) THEN 1 ELSE 0 END) WHERE QId = 7");
        db.execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (8, 99, 'x', 'S', 'NA', 'NA')");
    }
    BankFixture fx;
};

TEST_F(ExamQueriesTest, ChoiceOptionsFollowTheTestOrderAndSkipOrderRowsWithoutAnOption)
{
    auto& db = fx.db();
    // Shown order 3, 9 (no such option), 1, 4; options 1 and 4 chosen.
    int index = 0;
    // Index is the position on screen and AnsId the option shown there; ++index numbers the
    // positions from 1.
    for (int ans : {3, 9, 1, 4}) db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, 7)", {++index, ans});
    qb::storeChoice(db, 7, {1, 4});
    const auto options = qb::choiceOptions(db, 7);
    // Four order rows give three options, since 9 matches none. Option 2 has no order row and is
    // left out too. The size must hold before want is indexed below.
    ASSERT_EQ(options.size(), 3u);
    struct Want {
        int index;
        const char* text;
        bool chosen;
    };
    const Want want[] = {{3, "Option 3", false}, {1, "Option 1", true}, {4, "Option 4", true}};
    for (std::size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].index, want[i].index) << i;
        EXPECT_EQ(options[i].text, want[i].text) << i;
        EXPECT_EQ(options[i].chosen, want[i].chosen) << i;
    }
    qb::storeChoice(db, 7, {});   // replaced, not added to
    EXPECT_EQ(db.scalar("SELECT count(*) FROM AnsSelected WHERE QId = 7").toInt(), 0);
    // The correct options come from the Answers flags, so option 2 is listed although the test
    // order never showed it, and emptying the choice changes nothing here.
    EXPECT_EQ(qb::correctOptions(db, 7), (std::vector<int>{2, 4}));
}

TEST_F(ExamQueriesTest, AHeaderNeedsItsCategoryAndNAMeansNoExplanation)
{
    auto& db = fx.db();
    auto header = qb::questionHeader(db, 7);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, "S");
    EXPECT_EQ(header->text, "Question 7");
    EXPECT_EQ(header->categoryName, db.scalar("SELECT CatName FROM Categories WHERE [Index] = 1").toString());
    // Question 8 has a row but its category 99 does not exist, and 55 has no row at all; both give
    // no header.
    EXPECT_FALSE(qb::questionHeader(db, 8));
    EXPECT_FALSE(qb::questionHeader(db, 55));
    EXPECT_EQ(qb::explanation(db, 7), "Explanation 7");
    EXPECT_FALSE(qb::explanation(db, 8));
}

} // namespace

// The bank's "NA" and an empty text read as no value, at every column that
// may hold the marker; any other text reads as it is.
TEST_F(ExamQueriesTest, TheBanksNotApplicableMarkerReadsAsNoValue)
{
    auto& db = fx.db();
    for (const std::string marker : {"NA", ""}) {
        SCOPED_TRACE("\"" + marker + "\"");
        // Clears the rows the previous pass left for question 50, so the second marker is not read
        // beside the first.
        for (const char* t : {"Questions", "Simulator_Confpath", "Simulator_commands", "Type1ImagePath", "Testlet_ScmQus",
                              "Simlet_Mqus"})
            db.execute(std::string("DELETE FROM ") + t + " WHERE " + (std::string(t) == "Questions" ? "QId" : "Qid") + " = 50");
        // ?1 appears twice, so the one bound value fills both ExhibitPath and Expln.
        db.execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (50, 1, 'q', 'SIM', ?1, ?1)",
                   {marker});
        db.execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (50, 'task', ?1, ?1)",
                   {marker});
        // CmdVal1 holds a real value among markers, which shows that each column is judged by
        // itself and the values keep their positions.
        db.execute("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, CmdVal1, CmdVal2, "
                   "CmdVal3, CmdVal4, CmdTyped) VALUES (50, 1, 'hostname <name>', '(config)#', 'R1', ?1, 'Edge', ?1, ?1, ?1, 0)",
                   {marker});
        db.execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (50, 'p.gif', 'q', ?)", {marker});
        db.execute("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (50, 's', 1, ?)", {marker});
        db.execute("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (50, 's', ?, 1)", {marker});

        const auto header = qb::questionHeader(db, 50);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->exhibitPath, "");
        EXPECT_EQ(header->explanation, "");
        // The same columns read differently by route: the header gives empty strings, while these
        // two calls give an empty optional.
        EXPECT_FALSE(qb::explanation(db, 50));
        EXPECT_FALSE(qb::exhibitPath(db, 50));
        const auto task = qb::simulationTask(db, 50);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->lab, "");
        // Exp_Conf becomes an empty lab, but the missing transcript name is an empty optional.
        EXPECT_FALSE(task->transcriptName);
        const auto commands = qb::expectedCommands(db, 50);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].response, "");
        EXPECT_EQ(commands[0].values, (std::array<std::string, 4>{"Edge", "", "", ""}));
        EXPECT_EQ(qb::pictureQuestion(db, 50)->lab, "");
        EXPECT_EQ(qb::subQuestionMaster(db, qb::SubQuestionSet::Testlet, 50)->picture, "");
        EXPECT_EQ(qb::subQuestionMaster(db, qb::SubQuestionSet::Simlet, 50)->lab, "");
    }
    // A value is read as it is, even one that merely contains the marker.
    db.execute("UPDATE Questions SET ExhibitPath = 'NA.gif', Expln = 'na' WHERE QId = 50");
    // Works on the rows of the last pass, which held the empty text. Lower-case "na" in Expln must
    // survive too, so the marker is matched whole and with its case.
    db.execute("UPDATE Simulator_Confpath SET Exp_Conf = 'lab.con' WHERE Qid = 50");
    EXPECT_EQ(qb::questionHeader(db, 50)->exhibitPath, "NA.gif");
    EXPECT_EQ(qb::explanation(db, 50), "na");
    EXPECT_EQ(qb::simulationTask(db, 50)->lab, "lab.con");
}
