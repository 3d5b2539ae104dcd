#include "bank/ExamQueries.h"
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
        fx.addQuestions(1, 4, 1, 7);
        auto& db = fx.db();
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
    for (int ans : {3, 9, 1, 4}) db.execute("INSERT INTO AnsIds ([Index], AnsId, Qid) VALUES (?, ?, 7)", {++index, ans});
    qb::storeChoice(db, 7, {1, 4});
    const auto options = qb::choiceOptions(db, 7);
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
    EXPECT_FALSE(qb::questionHeader(db, 8));
    EXPECT_FALSE(qb::questionHeader(db, 55));
    EXPECT_EQ(qb::explanation(db, 7), "Explanation 7");
    EXPECT_FALSE(qb::explanation(db, 8));
}

} // namespace
