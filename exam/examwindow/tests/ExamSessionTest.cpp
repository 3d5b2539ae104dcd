// The exam session on its own: no window and no application object.
#include "TestQuestions.h"

#include "examwindow/ExamSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace examtest;
using quillor::bank::BookmarkTable;
using quillor::bank::QuestionFilter;
using quillor::examwindow::ExamClock;
using quillor::examwindow::ExamCountdown;
using quillor::examwindow::ExamSession;
using quillor::examwindow::ExamView;
using quillor::examwindow::SessionSetup;

namespace {

// A clock the test ticks by hand.
struct ManualClock : ExamClock {
    // Only records what the session last asked for; no ticks arrive by themselves, so tests call
    // tick() directly. A test may also set it by hand to prove that the session changes it.
    bool on = false;
    void setRunning(bool running) override { on = running; }
    bool running() const override { return on; }
};

class ExamSessionTest : public ::testing::Test {
protected:
    void SetUp() override { fx = std::make_unique<quillor::bank::testing::BankFixture>(); }
    void TearDown() override { fx.reset(); }

    platform::db::Database& db() { return fx->db(); }

    // Six questions 101..106: bookmarked 102 and 105, answered 101 to 103,
    // incorrect 103 and 106.
    void makeSixQuestions()
    {
        makeTest(*fx, std::vector<Q>(6, Q{"S", {true, false}}));
        db().execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (102, 105)");
        db().execute("UPDATE QuestIds SET Attempted = 1 WHERE QId IN (101, 102, 103)");
        db().execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (103, 106)");
    }

    // A test (or view) of the questions in QuestIds, or of `questionCount` when given.
    ExamSession& start(ExamView view = ExamView::Test, int minutes = 90, bool examMode = false, int questionCount = -1)
    {
        // A second start in one test replaces the session on the same bank and clock, so a
        // reference returned by an earlier start must not be used afterwards.
        session = std::make_unique<ExamSession>(db(), clock);
        SessionSetup setup;
        setup.view = view;
        setup.examMode = examMode;
        // The rows are counted at the moment of the call, so changes to QuestIds made before start
        // are included. An explicit 0 is passed on as 0; only a negative value asks for the count.
        setup.questionCount = questionCount >= 0 ? questionCount : count("SELECT count(*) FROM QuestIds");
        setup.minutes = minutes;
        // Kept in the fixture because start returns the session, and some tests expect begin to
        // refuse.
        began = session->begin(setup);
        return *session;
    }

    int count(const std::string& sql) { return static_cast<int>(db().scalar(sql).toInt()); }

    std::unique_ptr<quillor::bank::testing::BankFixture> fx;
    // Declared before the session that is given it, so it is destroyed after the session.
    ManualClock clock;
    std::unique_ptr<ExamSession> session;
    bool began = false;
};

// ---------------------------------------------------------------- Walking the test

enum class Do { Next, Previous };
struct Expect {
    Do step;
    int qid;               // the question shown afterwards
    const char* position;  // the position text afterwards
    const char* notice;    // what the candidate is told ("" nothing)
};
// One walk: how the list is opened, where it starts, and what each step must leave behind. The
// list field is not looked at when the view is ReviewIncorrect, because that view opens its own
// list.
struct WalkCase {
    const char* name;
    ExamView view;
    std::optional<QuestionFilter> list;   // a review list opened first
    int firstQid;
    const char* firstPosition;
    std::vector<Expect> steps;
};

class ExamSessionWalk : public ExamSessionTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ExamSessionWalk, NextAndPreviousStayInsideTheActiveList)
{
    const auto& c = GetParam();
    makeSixQuestions();
    auto& s = start(c.view);
    std::optional<ExamSession::Position> first;
    // The incorrect review comes first, then an explicit list, and only then the plain start of
    // the whole test. Each way yields an optional position that must be filled before it is read.
    if (c.view == ExamView::ReviewIncorrect) first = s.openIncorrectReview().target;
    else if (c.list) first = s.openList(*c.list).target;
    else first = s.startAtFirstQuestion();
    ASSERT_TRUE(first);
    s.setCurrentQuestionId(first->qid);
    EXPECT_EQ(first->qid, c.firstQid);
    EXPECT_EQ(s.positionText(), c.firstPosition);

    for (const auto& e : c.steps) {
        const auto move = e.step == Do::Next ? s.next() : s.previous();
        // The test plays the window's part here: a move only proposes a target, and the caller
        // reports which question is now shown. Without a target the current question stays, which
        // is what a step past either end expects.
        if (move.target) s.setCurrentQuestionId(move.target->qid);
        EXPECT_EQ(move.notice, e.notice);
        EXPECT_EQ(s.currentQuestionId(), e.qid);
        EXPECT_EQ(s.positionText(), e.position);
    }
}

// The expected numbers follow from makeSixQuestions. With 101 to 103 answered, the unanswered list
// is 104, 105, 106 and opens as "1 of 3"; the incorrect list is 103 and 106, so one step leads
// from "1 of 2" to "2 of 2". The case names become test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, ExamSessionWalk,
    ::testing::Values(
        WalkCase{"WholeTest", ExamView::Test, std::nullopt, 101, "1 of 6",
                 {{Do::Next, 102, "2 of 6", ""},
                  {Do::Previous, 101, "1 of 6", ""},
                  {Do::Previous, 101, "1 of 6", "You are at the first question"}}},
        WalkCase{"Bookmarked", ExamView::Test, QuestionFilter::Bookmarked, 102, "1 of 2",
                 {{Do::Next, 105, "2 of 2", ""},
                  {Do::Next, 105, "2 of 2", "You are at the last question"},
                  {Do::Previous, 102, "1 of 2", ""}}},
        WalkCase{"Unanswered", ExamView::Test, QuestionFilter::Unanswered, 104, "1 of 3",
                 {{Do::Next, 105, "2 of 3", ""}, {Do::Next, 106, "3 of 3", ""}}},
        WalkCase{"IncorrectList", ExamView::Test, QuestionFilter::Incorrect, 103, "1 of 2",
                 {{Do::Previous, 103, "1 of 2", "You are at the first question"}, {Do::Next, 106, "2 of 2", ""}}},
        WalkCase{"ReviewIncorrectView", ExamView::ReviewIncorrect, std::nullopt, 103, "1 of 2",
                 {{Do::Next, 106, "2 of 2", ""}, {Do::Next, 106, "2 of 2", "You are at the last question"}}},
        WalkCase{"SavedResultWalksEveryQuestion", ExamView::SavedResult, std::nullopt, 101, "1 of 6",
                 {{Do::Next, 102, "2 of 6", ""}, {Do::Next, 103, "3 of 6", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamSessionTest, AnEmptyListSaysSoEndsTheFilterAndKeepsTheShownQuestion)
{
    makeTest(*fx, {Q{"S", {true}}, Q{"S", {true}}});
    auto& s = start();
    s.setCurrentQuestionId(s.startAtFirstQuestion()->qid);
    struct Case {
        QuestionFilter filter;
        const char* notice;
    };
    // Marks both questions as answered so that the unanswered list is empty too; the other two
    // lists are empty from the start.
    db().execute("UPDATE QuestIds SET Attempted = 1");
    for (const Case& c : {Case{QuestionFilter::Bookmarked, "Bookmarked questions are not available"},
                          Case{QuestionFilter::Unanswered, "Unanswered questions are not available"},
                          Case{QuestionFilter::Incorrect, "Incorrect questions are not available"}}) {
        const auto move = s.openList(c.filter);
        EXPECT_FALSE(move.target);
        EXPECT_EQ(move.notice, c.notice);
        // Checked on each pass, so a refused list leaves no filter behind for the next one.
        EXPECT_EQ(s.filter(), QuestionFilter::All);
        EXPECT_EQ(s.currentIndex(), 1);
        EXPECT_EQ(s.positionText(), "1 of 2");
    }
}

TEST_F(ExamSessionTest, ASavedResultCountsItsOwnQuestions)
{
    makeSixQuestions();
    EXPECT_EQ(start(ExamView::SavedResult).questionCount(), 6);
    db().execute("DELETE FROM QuestIds WHERE QId > 103");
    EXPECT_EQ(start(ExamView::SavedResult).questionCount(), 3);
    // Only three rows are left in the table by now, so a count of 6 can only come from the setup.
    EXPECT_EQ(start(ExamView::Test, 90, false, 6).questionCount(), 6);   // a test takes the number it was given
}

// ---------------------------------------------------------------- Bookmarks and marks

TEST_F(ExamSessionTest, BookmarksAreStoredOnceAndTheTestMarkFollowsTheMode)
{
    makeSixQuestions();
    struct Case {
        bool examMode;
        BookmarkTable table;
        BookmarkTable other;
    };
    for (const Case& c : {Case{false, BookmarkTable::Learn, BookmarkTable::Exam}, Case{true, BookmarkTable::Exam, BookmarkTable::Learn}}) {
        // Clears the marks on 102 and 105 from the setup and, on the second pass, the mark the
        // first pass left on 101. Otherwise the check for 0 below would fail.
        db().execute("UPDATE QuestIds SET Bookmarked = 0");
        auto& s = start(ExamView::Test, 90, c.examMode);
        s.setCurrentQuestionId(101);
        s.setBookmark(c.other, true);   // the other mode's box counts for nothing here
        s.copyBookmarkToTest();
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 101"), 0);

        // Setting the bookmark twice and then keeping it must still leave a single row.
        s.setBookmark(c.table, true);
        s.setBookmark(c.table, true);
        s.keepBookmark(c.table);
        EXPECT_EQ(quillor::bank::bookmarkRows(db(), c.table, 101), 1);
        // The test's own mark in QuestIds changes on this call, not when the box is ticked, so the
        // order of ticking and copying matters.
        s.copyBookmarkToTest();
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 101"), 1);

        s.setBookmark(c.table, false);   // cleared at once; the test's mark stays
        EXPECT_EQ(quillor::bank::bookmarkRows(db(), c.table, 101), 0);
        EXPECT_EQ(count("SELECT Bookmarked FROM QuestIds WHERE QId = 101"), 1);
        // The other table becomes the tested one on the second pass. A row left there would be
        // copied to the test and break the first check of that pass.
        s.setBookmark(c.other, false);
    }
}

TEST_F(ExamSessionTest, TheBookmarkBoxesShowExactlyOneRow)
{
    makeSixQuestions();
    auto& s = start();
    s.setCurrentQuestionId(104);
    db().execute("INSERT INTO BookMarkExam (QId) VALUES (104)");
    EXPECT_FALSE(s.bookmarkState().learn);
    EXPECT_TRUE(s.bookmarkState().exam);
    // Both rows are for the same question, so a check for "at least one row" would wrongly tick
    // the box.
    db().execute("INSERT INTO BookMark (QId) VALUES (104), (104)");
    EXPECT_FALSE(s.bookmarkState().learn);   // two rows tick nothing
}

// ---------------------------------------------------------------- Countdown, pause, end

TEST_F(ExamSessionTest, TheCountdownRunsOutOnceAndStopsItsClock)
{
    makeSixQuestions();
    auto& s = start(ExamView::Test, 1);
    ASSERT_TRUE(began);
    EXPECT_TRUE(clock.on);
    // One minute already shows 59 seconds before any tick. The 59 counted ticks bring it to zero,
    // and the 60th reports that time is up.
    EXPECT_EQ(s.remaining().text(), "00:00:59");
    for (int i = 0; i < 59; ++i) ASSERT_EQ(s.tick(), ExamSession::Tick::Counted) << i;
    EXPECT_EQ(s.remaining().text(), "00:00:00");
    EXPECT_EQ(s.tick(), ExamSession::Tick::TimeUp);
    EXPECT_FALSE(clock.on);
    EXPECT_TRUE(s.timedOut());
    // After the time-out further ticks are ignored, so the caller is told to end the test only
    // once.
    EXPECT_EQ(s.tick(), ExamSession::Tick::Ignored);
}

TEST_F(ExamSessionTest, NoTimeAtAllCannotStartAndReviewViewsKeepTheClockStopped)
{
    makeSixQuestions();
    start(ExamView::Test, 0);
    EXPECT_FALSE(began);
    EXPECT_FALSE(clock.on);
    for (ExamView view : {ExamView::ReviewIncorrect, ExamView::SavedResult}) {
        // Switched on by hand first, so the stopped clock below is the work of begin and not just
        // the starting value.
        clock.on = true;
        start(view, 90);
        EXPECT_TRUE(began);
        EXPECT_FALSE(clock.on);
    }
}

TEST_F(ExamSessionTest, PauseStopsTheClockAndTheTimeStandsStill)
{
    makeSixQuestions();
    auto& s = start(ExamView::Test, 1);
    s.tick();
    // The result is the new state: true once paused, false once running again. The display goes
    // from 59 to 58 on the tick before the pause, and to 57 on the tick after it.
    EXPECT_TRUE(s.togglePause());
    EXPECT_FALSE(clock.on);
    EXPECT_EQ(s.remaining().text(), "00:00:58");
    EXPECT_FALSE(s.togglePause());
    EXPECT_TRUE(clock.on);
    s.tick();
    EXPECT_EQ(s.remaining().text(), "00:00:57");
}

TEST_F(ExamSessionTest, TheEndPurgesTheBookmarksThatDoNotOutliveTheTest)
{
    makeSixQuestions();
    // The Deleted flag decides in this table: 101 must survive the end and 102 must go. The exam
    // table is emptied whatever its rows hold.
    db().execute("INSERT INTO BookMark (QId, Deleted) VALUES (101, 0), (102, 1)");
    db().execute("INSERT INTO BookMarkExam (QId) VALUES (103)");
    auto& s = start();
    // Questions 102 and 105 are marked, so this list opens and a filter is really active. The
    // check for All after the end then shows that ending resets it.
    s.openList(QuestionFilter::Bookmarked);
    // Ending has two steps: beginEnd marks the session as ended and stops the clock, and finishEnd
    // completes it. Between the two, cancelEnd can still take the end back.
    s.beginEnd();
    EXPECT_TRUE(s.ended());
    EXPECT_FALSE(clock.on);
    s.finishEnd();
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 102"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(s.filter(), QuestionFilter::All);
    // A time-out after the end ends nothing again.
    s.setRemaining({0, 0, 0});
    EXPECT_EQ(s.tick(), ExamSession::Tick::Ignored);
}

TEST_F(ExamSessionTest, AFailedEndLetsTheTestGoOnAsItWas)
{
    makeSixQuestions();
    struct Case {
        bool paused;
        bool timedOut;
        bool runningAfter;
    };
    // Cancelling must restore the clock as it was before the end began: running for a plain test,
    // stopped for a paused one, and stopped after a time-out, where no time is left to count.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        auto& s = start(ExamView::Test, 1);
        if (c.paused) s.togglePause();
        if (c.timedOut) {
            // Reaches the time-out in a single tick instead of counting down the whole minute.
            s.setRemaining({0, 0, 0});
            ASSERT_EQ(s.tick(), ExamSession::Tick::TimeUp);
        }
        s.beginEnd();
        s.cancelEnd();
        EXPECT_FALSE(s.ended());
        EXPECT_EQ(clock.on, c.runningAfter) << c.paused << c.timedOut;
    }
}

} // namespace
