// The sample bank's questions of the side windows and of the sub-question
// kinds hold together: their pictures and labs exist, the values of a
// simulation's commands follow their fixed words, and the picture
// drag-and-drop rows keep the numbering the window relies on.
#include "sidewindows/ExhibitPlacement.h"
#include "sidewindows/SimulationAnswer.h"

#include "bank/SideWindowQueries.h"
#include "bank/SubQuestionQueries.h"
#include "bank/testing/BankFixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace qb = quillor::bank;
namespace sw = quillor::sidewindows;

class SampleBankTest : public ::testing::Test {
protected:
    ::quillor::bank::testing::BankFixture fx{false};
    platform::db::Database& db() { return fx.db(); }
    // The ids are read into a vector first, so the callers can run further queries for each
    // question without keeping this result set open.
    std::vector<int> qids(const char* kind)
    {
        std::vector<int> out;
        auto rs = db().query("SELECT QId FROM Questions WHERE QType = ? ORDER BY QId", {kind});
        for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
        return out;
    }
    // The paths in the bank are relative to this folder, which is fixed when the tests are built;
    // labs lie in its "userconf_files" subfolder.
    static fs::path app() { return fs::path(QUILLOR_APP_DIR); }
};

TEST_F(SampleBankTest, HasQuestionsOfEveryKindItPromises)
{
    // The counts are lower limits, so adding questions to the sample bank does not break the test,
    // while removing too many does.
    EXPECT_GE(qids("TL").size(), 4u);
    EXPECT_GE(qids("SML").size(), 4u);
    EXPECT_GE(qids("SIM").size(), 6u);
    EXPECT_GE(qids("DT1").size(), 4u);
    // 'NA' marks a question without an exhibit. A NULL path would not be counted either, as SQL's
    // <> does not match NULL.
    EXPECT_GE(db().scalar("SELECT count(*) FROM Questions WHERE ExhibitPath <> 'NA'").toInt(), 6);
}

TEST_F(SampleBankTest, EveryExhibitExistsAndOneNeedsScrolling)
{
    bool scrolls = false;
    auto rs = db().query("SELECT QId, ExhibitPath FROM Questions WHERE ExhibitPath <> 'NA'");
    for (; !rs.eof(); rs.moveNext()) {
        // Loading the picture checks more than its existence: a file that cannot be decoded gives
        // a null image too.
        const QImage img(QString::fromStdString((app() / rs.text(1)).string()));
        ASSERT_FALSE(img.isNull()) << rs.text(1);
        // The placement works in twips, 15 to a pixel here, so a picture needs scrolling once it
        // is wider than 681 or higher than 425 pixels (10215 / 15 and 6375 / 15). What counts
        // below is whether a scroll limit is set, not its value.
        const auto p = sw::placeExhibit(10215, 6375, img.width() * 15, img.height() * 15);
        scrolls = scrolls || p.verticalMax || p.horizontalMax;
    }
    EXPECT_TRUE(scrolls);
}

TEST_F(SampleBankTest, EverySimulationHasItsLabAndCommandsWithTheirValues)
{
    for (int q : qids("SIM")) {
        const auto task = qb::simulationTask(db(), q);
        ASSERT_TRUE(task) << q;
        if (task->lab != "NA") EXPECT_TRUE(fs::exists(app() / "userconf_files" / task->lab)) << q;
        const auto commands = qb::expectedCommands(db(), q);
        ASSERT_FALSE(commands.empty()) << q;
        for (const auto& c : commands) {
            // Values follow every fixed word, or the answer and the check disagree.
            const auto lt = c.command.find('<');
            // From the first "<" on, only lower-case letters, blanks and angle brackets may
            // follow. "hostname <name>" passes; "interface <type> 0/1" would fail at the 0.
            if (lt != std::string::npos)
                EXPECT_EQ(c.command.find_first_not_of("<>abcdefghijklmnopqrstuvwxyz ", lt), std::string::npos)
                    << q << ": " << c.command;
        }
    }
}

TEST_F(SampleBankTest, SubQuestionKindsHoldTogether)
{
    for (auto [kind, set] : {std::pair{"TL", qb::SubQuestionSet::Testlet}, std::pair{"SML", qb::SubQuestionSet::Simlet}}) {
        for (int q : qids(kind)) {
            const auto master = qb::subQuestionMaster(db(), set, q);
            ASSERT_TRUE(master) << q;
            const auto subs = qb::subQuestions(db(), set, q);
            ASSERT_LE(subs.size(), 4u) << q;
            // The count is stored with the master row, apart from the sub-questions themselves, so
            // the two can drift apart when the bank is edited.
            EXPECT_EQ(master->subQuestionCount, static_cast<int>(subs.size())) << q;
            for (std::size_t i = 0; i < subs.size(); ++i) {
                // Sub-question ids have to run 1, 2, 3 without gaps, in the order in which the
                // query returns them.
                EXPECT_EQ(subs[i].subQid, static_cast<int>(i + 1)) << q;
                EXPECT_NE(subs[i].kind, qb::SubQuestionKind::Other) << q;
                EXPECT_GE(qb::subAnswers(db(), set, q, subs[i].subQid).size(), 2u) << q;
            }
            // A testlet may do without a picture, its path then being empty. A simlet has no such
            // exception: its lab file must exist.
            if (set == qb::SubQuestionSet::Testlet && !master->picture.empty())
                EXPECT_TRUE(fs::exists(app() / master->picture)) << q;
            if (set == qb::SubQuestionSet::Simlet) EXPECT_TRUE(fs::exists(app() / "userconf_files" / master->lab)) << q;
        }
    }
}

TEST_F(SampleBankTest, PictureDragRowsKeepTheirNumbering)
{
    for (int q : qids("DT1")) {
        const auto pic = qb::pictureQuestion(db(), q);
        ASSERT_TRUE(pic) << q;
        EXPECT_TRUE(fs::exists(app() / pic->picture)) << q;
        if (pic->lab != "NA") EXPECT_TRUE(fs::exists(app() / "userconf_files" / pic->lab)) << q;
        const auto rows = qb::dragRows(db(), q);
        const auto places = qb::placeholders(db(), q);
        ASSERT_LE(rows.size(), 12u) << q;
        std::vector<int> right;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].number, static_cast<int>(k + 1)) << q;
            // A right option of 0 marks a row that is only offered. Any other row stands for a
            // placeholder and must name itself as the right option, so five rows with three
            // placeholders read 1, 2, 3, 0, 0.
            if (rows[k].rightOption != 0) {
                EXPECT_EQ(rows[k].rightOption, rows[k].number) << q;
                right.push_back(rows[k].rightOption);
            }
        }
        // Each placeholder on the picture needs its row: a missing one could not be judged, and a
        // surplus row would have no place on the picture.
        EXPECT_EQ(right.size(), places.size()) << q;
    }
}

} // namespace
