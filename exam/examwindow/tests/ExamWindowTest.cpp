#include "ExamWindowFixture.h"

#include "examwindow/ExamCountdown.h"
#include "examwindow/ExamWindowUtil.h"
#include "examwindow/SimControl.h"
#include "examwindow/TwipsGeometry.h"

#include "ui/Units.h"

#include <QAction>
#include <QScrollBar>

#include <filesystem>
#include <fstream>

using namespace examtest;
using exam::examwindow::ExamCountdown;
namespace tw = exam::examwindow::tw;

namespace {
const Q kSingle{"S", {false, true, false, false}};
const Q kMulti{"M", {true, true, false, false, false}};
} // namespace

// ---------------------------------------------------------------- Set-up

TEST_F(ExamWindowTest, NewTestShowsTheFirstQuestionAndResetsTheAnswerTables)
{
    auto ids = makeTest({kSingle, kMulti, kSingle});
    db().execute("INSERT INTO AnsSelected (QId, Answer) VALUES (101, 2)");
    std::ofstream(bankFx->folder() / "Simures" / "old.txt") << "transcript";
    db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (900, 'x', 'NA', 'old')");
    db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (901, 'y', 'NA', 'missing')");

    frmExam* e = openExam(90);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->strQuestType, "S");
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, ids[0]);
    EXPECT_EQ(e->lblslno->text(), "1 of 3");
    EXPECT_EQ(e->lbltime->text(), "01:29:59");
    EXPECT_EQ(e->intAnsLbls, 4);
    EXPECT_FALSE(e->cmdPrev->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_FALSE(std::filesystem::exists(bankFx->folder() / "Simures" / "old.txt"));
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    EXPECT_TRUE(std::filesystem::exists(bankFx->folder() / "SimCmds.txt"));
    EXPECT_EQ(e->lblexamname->text(), "Tarvex Practice Tests");
    // Learn Mode: the Learn Mode box and Show Ans, Exam Mode box hidden.
    EXPECT_FALSE(e->chkBookMark->isHidden());
    EXPECT_TRUE(e->BookMark->isHidden());
    EXPECT_FALSE(e->cmdShowAns->isHidden());
}

TEST_F(ExamWindowTest, ExamModeShowsOnlyTheExamBookmarkAndHidesLearnModeButtons)
{
    makeTest({kSingle});
    frmExam* e = openExam(90, true);
    EXPECT_FALSE(e->BookMark->isHidden());
    EXPECT_TRUE(e->chkBookMark->isHidden());
    EXPECT_TRUE(e->cmdShowAns->isHidden());
    EXPECT_TRUE(e->cmdPauseTim->isHidden());
    EXPECT_TRUE(e->cmdFlash->isHidden());
}

TEST_F(ExamWindowTest, ReviewSwitchOffKeepsReviewDisabled)
{
    makeTest({kSingle, kSingle});
    db().execute("UPDATE AdminConfig SET Review = 0");
    frmExam* e = openExam();
    EXPECT_FALSE(e->cmdReview->isEnabled());
}

TEST_F(ExamWindowTest, ZeroMinutesSaysTimeUpAndGoesBackToLogin)
{
    makeTest({kSingle});
    frmExam* e = openExam(0);
    EXPECT_EQ(e, nullptr);
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::shown()[0].prompt, "TIME UP");
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Exam Time");
    EXPECT_EQ(FakeLogin::shows, 1);
    EXPECT_EQ(FakeGrade::loads, 0);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
}

TEST_F(ExamWindowTest, SimulatorControlIsSetUpThroughItsInterfaceOnEveryLoad)
{
    exam::examwindow::NullSimControl* made = nullptr;
    exam::examwindow::setSimControlFactory([&made] {
        auto c = std::make_unique<exam::examwindow::NullSimControl>();
        made = c.get();
        return c;
    });
    makeTest({kSingle});
    frmExam* e = openExam();
    exam::examwindow::setSimControlFactory({});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->initializeCalls, 1);
    EXPECT_EQ(made->stdExePath.toStdString(), bankFx->folder().string());
    (void)e;
}

// ---------------------------------------------------------------- Display

TEST_F(ExamWindowTest, AmpersandsInQuestionAndAnswerShowAsThemselves)
{
    makeTest({{"S", {true, false}, "Routers & switches?"}});
    db().execute("UPDATE Answers SET Answer = 'A & B' WHERE QId = 101 AND [Index] = 1");
    frmExam* e = openExam();
    ASSERT_EQ(e->intQuestLbls, 1);
    EXPECT_EQ(e->lblQuest[1]->text(), "Routers & switches?");
    EXPECT_EQ(e->lblAnswers[1]->text(), "A & B");
}

TEST_F(ExamWindowTest, KindsNotYetAvailableShowTheirTextAndANoticeAndCanBeLeft)
{
    makeTest({kSingle, {"DT", {}, "Drag the words"}, {"TL", {}}, kSingle});
    frmExam* e = openExam();
    e->cmdnext_Click();
    EXPECT_EQ(e->strQuestType, "DT");
    EXPECT_FALSE(e->fraNotAvailable->isHidden());
    EXPECT_TRUE(e->fraQuestion->isHidden());
    EXPECT_EQ(e->lblNotAvailQuest->text(), "Drag the words");
    EXPECT_TRUE(e->lblNotAvailNote->text().contains("not available yet"));
    EXPECT_FALSE(e->cmdShowAns->isEnabled());
    e->cmdnext_Click();
    EXPECT_EQ(e->strQuestType, "TL");
    e->cmdnext_Click();
    EXPECT_EQ(e->strQuestType, "S");
    EXPECT_TRUE(e->fraNotAvailable->isHidden());
    EXPECT_EQ(flag(102, "Attempted"), 0);
}

TEST_F(ExamWindowTest, SimulationQuestionsShowTheSimulatorButtonAndDisableShowAnsAndReset)
{
    makeTest({{"SIM", {}}, kSingle});
    frmExam* e = openExam();
    EXPECT_FALSE(e->cmdSimulator->isHidden());
    EXPECT_FALSE(e->cmdShowAns->isEnabled());
    EXPECT_FALSE(e->cmdreset->isEnabled());
    EXPECT_FALSE(e->cmdFlash->isEnabled());
    e->cmdnext_Click();
    EXPECT_TRUE(e->cmdSimulator->isHidden());
    EXPECT_TRUE(e->cmdShowAns->isEnabled());
    EXPECT_EQ(e->intQuestLbls, 1);
}

// ---------------------------------------------------------------- Judging

struct JudgeCase {
    const char* name;
    Q question;
    std::vector<int> tick;   // positions (1-based) ticked or selected
    int incorrect;
    int attempted;
    int rows;
};

class ExamJudgeTest : public ExamWindowTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ExamJudgeTest, LeavingTheQuestionStoresAndJudgesTheChoice)
{
    const auto& c = GetParam();
    makeTest({c.question, kSingle});
    frmExam* e = openExam();
    for (int pos : c.tick) {
        if (c.question.kind == "M") e->chkAnswer[pos]->setChecked(true);
        else e->optAnswer[pos]->setChecked(true);
    }
    e->cmdnext_Click();
    EXPECT_EQ(flag(101, "Incorrect"), c.incorrect);
    EXPECT_EQ(flag(101, "Attempted"), c.attempted);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 101"), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ExamJudgeTest,
    ::testing::Values(JudgeCase{"SingleRight", kSingle, {2}, 0, 1, 1}, JudgeCase{"SingleWrong", kSingle, {3}, 1, 1, 1},
                      JudgeCase{"SingleNone", kSingle, {}, 1, 0, 0},
                      JudgeCase{"MultiExact", kMulti, {1, 2}, 0, 1, 2},
                      JudgeCase{"MultiMissingOne", kMulti, {1}, 1, 1, 1},
                      JudgeCase{"MultiEveryBox", kMulti, {1, 2, 3, 4, 5}, 1, 1, 5},
                      JudgeCase{"MultiOneExtra", kMulti, {1, 2, 4}, 1, 1, 3},
                      JudgeCase{"MultiNone", kMulti, {}, 1, 0, 0},
                      JudgeCase{"MultiNoCorrectNone", Q{"M", {false, false}}, {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamWindowTest, GoingBackShowsTheSavedChoiceWithoutColours)
{
    makeTest({kMulti, kSingle});
    frmExam* e = openExam();
    e->chkAnswer[2]->setChecked(true);
    e->lblAnswers_Click(4);   // a click on the text ticks its box
    e->cmdnext_Click();
    e->cmdPrev_Click();
    ASSERT_EQ(e->strQuestType, "M");
    EXPECT_TRUE(e->chkAnswer[2]->isChecked());
    EXPECT_TRUE(e->chkAnswer[4]->isChecked());
    EXPECT_FALSE(e->chkAnswer[1]->isChecked());
    for (int i = 1; i <= e->intAnsLbls; ++i)
        EXPECT_EQ(exam::examwindow::backColor(e->lblAnswers[i]), platform::ui::kSystemWindowBackground);
}

// ---------------------------------------------------------------- Show Ans and Reset

TEST_F(ExamWindowTest, ShowAnsTicksTheCorrectAnswerAndWhatItShowsIsSavedOnNext)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam();
    e->optAnswer[1]->setChecked(true);
    e->cmdShowAns_Click();
    EXPECT_TRUE(e->showAnsOn());
    EXPECT_TRUE(e->optAnswer[2]->isChecked());
    EXPECT_FALSE(e->optAnswer[1]->isChecked());
    EXPECT_EQ(exam::examwindow::backColor(e->lblAnswers[2]), 0xC0FFC0u);
    e->cmdnext_Click();
    EXPECT_FALSE(e->showAnsOn());
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 101"), 2);
    EXPECT_EQ(flag(101, "Incorrect"), 0);
}

TEST_F(ExamWindowTest, ShowAnsOffAndResetClearTheChoice)
{
    makeTest({kMulti});
    frmExam* e = openExam();
    e->chkAnswer[3]->setChecked(true);
    e->cmdShowAns_Click();
    EXPECT_TRUE(e->chkAnswer[1]->isChecked() && e->chkAnswer[2]->isChecked() && e->chkAnswer[3]->isChecked());
    e->cmdShowAns_Click();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(e->chkAnswer[i]->isChecked()) << i;

    e->chkAnswer[4]->setChecked(true);
    MessageBoxScript::answer(box::No);
    e->cmdreset_Click();
    EXPECT_TRUE(e->chkAnswer[4]->isChecked());
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to reset the answers");
    EXPECT_EQ(MessageBoxScript::shown().back().title, "Reset");

    e->cmdShowAns_Click();   // on again; Reset turns it off without the off procedure
    MessageBoxScript::answer(box::Yes);
    e->cmdreset_Click();
    EXPECT_FALSE(e->showAnsOn());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(e->chkAnswer[i]->isChecked()) << i;
}

// ---------------------------------------------------------------- Navigation

TEST_F(ExamWindowTest, NextAtTheLastQuestionSaysSoAndShowsItAgain)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam();
    e->cmdnext_Click();
    EXPECT_TRUE(e->cmdPrev->isEnabled());
    e->optAnswer[3]->setChecked(true);
    e->cmdnext_Click();
    EXPECT_EQ(prompts(), std::vector<QString>{"You are at the last question"});
    EXPECT_EQ(MessageBoxScript::shown()[0].style, box::Information);
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Prelavorium");
    EXPECT_FALSE(e->cmdnext->isEnabled());
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 102);
    EXPECT_EQ(e->mintCurQuesInd, 2);
    EXPECT_EQ(e->lblslno->text(), "2 of 2");
    EXPECT_TRUE(e->optAnswer[3]->isChecked());   // the stored answer
    EXPECT_EQ(e->intAnsLbls, 4);                  // loaded once, not twice

    e->cmdPrev_Click();
    EXPECT_TRUE(e->cmdnext->isEnabled());
    e->cmdPrev_Click();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "You are at the first question");
    EXPECT_FALSE(e->cmdPrev->isEnabled());
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 101);
}

TEST_F(ExamWindowTest, BookmarkedFilterWalksOnlyBookmarkedQuestions)
{
    makeTest({kSingle, kSingle, kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (102, 104)");
    frmExam* e = openExam();
    quillor::startup::appState().reviewBookmarked = true;
    e->rev_bookmarkques();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 102);
    EXPECT_EQ(e->lblslno->text(), "1 of 2");
    e->cmdnext_Click();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 104);
    EXPECT_EQ(e->lblslno->text(), "2 of 2");
    e->cmdnext_Click();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "You are at the last question");
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 104);
    e->cmdPrev_Click();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 102);
    EXPECT_EQ(e->lblslno->text(), "1 of 2");
}

TEST_F(ExamWindowTest, UnansweredFilterAnsweringTheLastOneShowsTheMessageOnce)
{
    makeTest({kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Attempted = 1 WHERE QId IN (101, 102)");
    frmExam* e = openExam();
    quillor::startup::appState().reviewUnanswered = true;
    e->rev_unansques();
    ASSERT_EQ(quillor::startup::appState().currentQuestionId, 103);
    e->optAnswer[1]->setChecked(true);
    MessageBoxScript::clear();
    e->cmdnext_Click();
    EXPECT_EQ(prompts(), std::vector<QString>{"You are at the last question"});
    EXPECT_EQ(flag(103, "Attempted"), 1);
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 103);
}

TEST_F(ExamWindowTest, ReviewStoresTheShownAnswerFirstAndAJumpFromTheListEndsIt)
{
    makeTest({kSingle, kSingle, kSingle});
    frmExam* e = openExam();
    e->chkBookMark->click();
    e->optAnswer[2]->setChecked(true);
    quillor::startup::appState().reviewUnanswered = true;
    int answersWhenListOpened = -1;
    AppWindow::setModalHook([&](AppWindow* f) {
        answersWhenListOpened = count("SELECT count(*) FROM AnsSelected WHERE QId = 101");
        EXPECT_FALSE(quillor::startup::appState().reviewUnanswered);
        // The list's "Bookmarked Questions only": set the filter, jump, hide.
        quillor::startup::appState().reviewBookmarked = true;
        e->rev_bookmarkques();
        f->hide();
    });
    e->cmdReview_Click();
    EXPECT_EQ(answersWhenListOpened, 1);
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    EXPECT_FALSE(windows().isLoaded("frmReview"));
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 101);
    EXPECT_EQ(e->lblslno->text(), "1 of 1");
    EXPECT_TRUE(e->chkBookMark->isChecked());
    EXPECT_TRUE(e->cmdnext->isEnabled());
}

TEST_F(ExamWindowTest, EmptyReviewListsSayThereIsNoneAndClearTheirFilter)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam();
    struct Case {
        bool quillor::startup::AppState::*filter;
        void (frmExam::*jump)();
        const char* message;
    };
    db().execute("UPDATE QuestIds SET Attempted = 1");
    for (const Case& c : {Case{&quillor::startup::AppState::reviewBookmarked, &frmExam::rev_bookmarkques, "Bookmarked questions are not available"},
                          Case{&quillor::startup::AppState::reviewUnanswered, &frmExam::rev_unansques, "Unanswered questions are not available"},
                          Case{&quillor::startup::AppState::reviewIncorrect, &frmExam::rev_incorrectques, "Incorrect questions are not available"}}) {
        quillor::startup::appState().*c.filter = true;
        (e->*c.jump)();
        EXPECT_EQ(MessageBoxScript::lastPrompt(), c.message);
        EXPECT_EQ(MessageBoxScript::shown().back().style, box::OkOnly);
        EXPECT_FALSE(quillor::startup::appState().*c.filter);
        EXPECT_EQ(quillor::startup::appState().currentQuestionId, 101);
    }
    e->cmdnext_Click();
    EXPECT_EQ(e->lblslno->text(), "2 of 2");
}

// ---------------------------------------------------------------- Bookmarks

TEST_F(ExamWindowTest, LearnModeBookmarkIsStoredOnceAndShownWhenComingBack)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam();
    e->chkBookMark->click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 1);
    e->cmdnext_Click();
    EXPECT_FALSE(e->chkBookMark->isChecked());
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    e->cmdPrev_Click();
    EXPECT_TRUE(e->chkBookMark->isChecked());
    e->cmdnext_Click();
    e->cmdPrev_Click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 1);

    e->chkBookMark->click();   // clearing deletes the row at once
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 0);
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
}

TEST_F(ExamWindowTest, ExamModeBookmarksDoNotOutliveTheTestButLearnModeOnesDo)
{
    makeTest({kSingle, kSingle});
    db().execute("INSERT INTO BookMark (QId) VALUES (55)");
    db().execute("INSERT INTO BookMark (QId, Deleted) VALUES (56, 1)");
    frmExam* e = openExam(90, true);
    e->BookMark->click();
    e->cmdnext_Click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam WHERE QId = 101"), 1);
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    MessageBoxScript::answer(box::Yes);
    e->cmdEndExam_Click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 55"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 56"), 0);
}

// ---------------------------------------------------------------- Countdown

TEST(ExamCountdownTest, StartValuesAndTicks)
{
    struct Start {
        int minutes;
        const char* text;
    };
    for (const Start& s : {Start{90, "01:29:59"}, Start{180, "02:59:59"}, Start{61, "01:00:59"}, Start{60, "00:59:59"},
                           Start{1, "00:00:59"}}) {
        auto c = ExamCountdown::fromMinutes(s.minutes);
        EXPECT_FALSE(c.expired());
        EXPECT_EQ(c.text(), s.text) << s.minutes;
    }
    EXPECT_TRUE(ExamCountdown::fromMinutes(0).expired());

    struct Tick {
        ExamCountdown from;
        const char* to;
    };
    for (const Tick& t : {Tick{{0, 1, 0}, "00:00:59"}, Tick{{1, 0, 0}, "00:59:59"}, Tick{{0, 10, 15}, "00:10:14"}}) {
        ExamCountdown c = t.from;
        EXPECT_TRUE(c.tick());
        EXPECT_EQ(c.text(), t.to);
    }
    ExamCountdown zero{0, 0, 0};
    EXPECT_FALSE(zero.tick());
}

TEST_F(ExamWindowTest, PauseTimerStopsTheTimeAndRestartResumesIt)
{
    makeTest({kSingle});
    frmExam* e = openExam(1);
    e->tmrExamTime->fire();
    EXPECT_EQ(e->lbltime->text(), "00:00:58");
    e->cmdPauseTim_Click();
    EXPECT_EQ(e->cmdPauseTim->text(), "&Restart Timer");
    e->tmrExamTime->fire();
    EXPECT_EQ(e->lbltime->text(), "00:00:58");
    e->cmdPauseTim_Click();
    EXPECT_EQ(e->cmdPauseTim->text(), "P&ause Timer");
    e->tmrExamTime->fire();
    EXPECT_EQ(e->lbltime->text(), "00:00:57");
}

TEST_F(ExamWindowTest, TimeOutStoresTheAnswerAndEndsTheTestOnce)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam(1);
    e->optAnswer[2]->setChecked(true);
    e->mintHrs = e->mintMins = e->mintSecs = 0;
    e->tmrExamTime->fire();
    EXPECT_EQ(prompts(), std::vector<QString>{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Exam Time...");
    EXPECT_FALSE(e->tmrExamTime->enabled());
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(FakeGrade::shows, 1);
    EXPECT_EQ(FakeGrade::answersAtLoad, 1);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    e->tmrExamTime->fire();   // nothing runs a second time
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(MessageBoxScript::shown().size(), 1u);
}

TEST_F(ExamWindowTest, TimeOutWhileTheMessageBoxIsOpenCannotEndTheTestTwice)
{
    makeTest({kSingle});
    frmExam* e = openExam(1);
    e->mintHrs = e->mintMins = e->mintSecs = 0;
    // A tick arriving while the time-out message is open finds the timer stopped.
    bool ticked = false;
    QObject::connect(e->tmrExamTime, &platform::ui::WindowTimer::ticked, e, [&] {
        if (!ticked) {
            ticked = true;
            e->tmrExamTime->fire();
        }
    });
    e->tmrExamTime->fire();
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(MessageBoxScript::shown().size(), 1u);
}

TEST_F(ExamWindowTest, ReviewListOpenAtTimeOutIsClosedThroughItsEndExam)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam(1, true);
    e->BookMark->click();
    bool sawTime = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (f->windowName() != "frmReview") return;
        e->tmrExamTime->fire();
        sawTime = static_cast<FakeSide*>(f)->lbltime->text() == "00:00:58";
        e->mintHrs = e->mintMins = e->mintSecs = 0;
        e->tmrExamTime->fire();
    });
    e->cmdReview_Click();
    EXPECT_TRUE(sawTime);
    EXPECT_EQ(FakeSide::closes, 1);
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_FALSE(windows().isLoaded("frmReview"));
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(prompts(), std::vector<QString>{"Sorry! You have exceeded the given time. The exam will end now"});
}

TEST_F(ExamWindowTest, SimulationWindowShowsTheTimeAndIsCancelledAtTimeOut)
{
    makeTest({{"SIM", {}}});
    frmExam* e = openExam(1);
    QString seen;
    AppWindow::setModalHook([&](AppWindow* f) {
        e->tmrExamTime->fire();
        seen = static_cast<FakeSide*>(f)->lbltime->text();
        e->mintHrs = e->mintMins = e->mintSecs = 0;
        e->tmrExamTime->fire();
    });
    e->cmdSimulator_Click();
    EXPECT_EQ(seen, "00:00:58");
    EXPECT_EQ(FakeSide::closes, 1);
    EXPECT_EQ(FakeGrade::loads, 1);
}

// ---------------------------------------------------------------- End of the exam

TEST_F(ExamWindowTest, EndExamNoKeepsTheTestAndYesStoresTheAnswerBeforeGrading)
{
    makeTest({kSingle, kSingle});
    frmExam* e = openExam();
    e->optAnswer[2]->setChecked(true);
    MessageBoxScript::answer(box::No);
    e->cmdEndExam_Click();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to end the exam");
    EXPECT_EQ(MessageBoxScript::shown().back().title, "End Exam");
    EXPECT_EQ(MessageBoxScript::shown().back().style, box::YesNo);
    EXPECT_TRUE(windows().isLoaded("frmExam"));
    EXPECT_TRUE(e->tmrExamTime->enabled());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(FakeGrade::loads, 0);

    MessageBoxScript::answer(box::Yes);
    e->cmdEndExam_Click();
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(FakeGrade::shows, 1);
    EXPECT_EQ(FakeGrade::answersAtLoad, 1);
}

TEST_F(ExamWindowTest, CloseBoxAsksLikeEndExam)
{
    makeTest({kSingle});
    frmExam* e = openExam();
    MessageBoxScript::answer(box::No);
    e->close();
    EXPECT_TRUE(windows().isLoaded("frmExam"));
    MessageBoxScript::answer(box::Yes);
    e->close();
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(MessageBoxScript::shown().size(), 2u);
}

TEST_F(ExamWindowTest, MaximisedTestOpensTheGradeWindowMaximised)
{
    makeTest({kSingle});
    frmExam* e = openExam();
    e->showMaximized();
    e->onResize();
    EXPECT_EQ(quillor::startup::appState().storedWindowState, "2");
    MessageBoxScript::answer(box::Yes);
    e->cmdEndExam_Click();
    auto* grade = windows().ifLoaded("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->windowStateValue(), WindowMaximized);
}

// ---------------------------------------------------------------- Review views

TEST_F(ExamWindowTest, SavedResultViewShowsAnswersColouredAndReadOnly)
{
    makeTest({kSingle, kMulti});
    db().execute("INSERT INTO AnsSelected (QId, Answer) VALUES (101, 3)");
    quillor::startup::appState().savedResultView = true;
    quillor::startup::appState().questionCount = 0;
    frmExam* e = openExam();
    EXPECT_EQ(quillor::startup::appState().questionCount, 2);
    EXPECT_EQ(e->lblslno->text(), "1 of 2");
    EXPECT_FALSE(e->tmrExamTime->enabled());
    EXPECT_TRUE(e->lbltime->isHidden());
    EXPECT_TRUE(e->chkBookMark->isHidden());
    EXPECT_TRUE(e->cmdreset->isHidden());
    EXPECT_FALSE(e->cmdReview->isEnabled());
    EXPECT_EQ(e->cmdEndExam->text(), "&Close");
    EXPECT_FALSE(e->lblgreen->isHidden());
    // Correct option 2 green and selected; the chosen wrong option 3 red.
    EXPECT_TRUE(e->optAnswer[2]->isChecked());
    EXPECT_EQ(exam::examwindow::backColor(e->lblAnswers[2]), 0xC0FFC0u);
    EXPECT_EQ(exam::examwindow::backColor(e->lblAnswers[3]), 0xC0C0FFu);
    EXPECT_FALSE(e->optAnswer[1]->isEnabled());
    EXPECT_FALSE(e->lblexplninrev[0]->isHidden());
    EXPECT_EQ(e->lblexplninrev[0]->text(), "Explanation\r\nBecause.");
    // Below the last answer (100 at display, 200 after the relayout of the shown window).
    EXPECT_GE(tw::top(e->lblexplninrev[0]), tw::top(e->lblAnswers[4]) + tw::height(e->lblAnswers[4]) + 100);

    e->cmdnext_Click();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 102);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);   // nothing saved
    e->cmdEndExam_Click();
    EXPECT_TRUE(MessageBoxScript::shown().empty() || MessageBoxScript::lastPrompt() != "Do you want to end the exam");
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 0);
}

TEST_F(ExamWindowTest, ReviewIncorrectViewWalksOnlyIncorrectQuestions)
{
    makeTest({kSingle, kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (102, 103, 104)");
    quillor::startup::appState().gradeReviewView = true;
    frmExam* e = openExam();
    EXPECT_EQ(e->strQuestType, "UA");   // the load shows nothing
    e->rev_incorrectques();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 102);
    EXPECT_EQ(e->lblslno->text(), "1 of 3");
    e->cmdnext_Click();
    EXPECT_EQ(quillor::startup::appState().currentQuestionId, 103);
    EXPECT_EQ(e->lblslno->text(), "2 of 3");
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    e->cmdEndExam_Click();
    EXPECT_FALSE(quillor::startup::appState().gradeReviewView);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
}

// ---------------------------------------------------------------- Layout and font size

TEST_F(ExamWindowTest, FontCommandsStopAtTheirLimitsAndKeepTheSize)
{
    makeTest({kSingle});
    db().execute("UPDATE user_font SET font_size = 12");
    frmExam* e = openExam();
    EXPECT_EQ(e->mintFontSize, 12);
    const double before = tw::fontSize(e->lblAnswers[1]);
    e->mnuDecFont_Click();
    EXPECT_EQ(e->mintFontSize, 11);
    EXPECT_FALSE(e->mnuDecFont->isEnabled());
    EXPECT_TRUE(e->mnuIncFont->isEnabled());
    EXPECT_DOUBLE_EQ(tw::fontSize(e->lblAnswers[1]), before - 1);
    EXPECT_EQ(count("SELECT font_size FROM user_font"), 11);
    for (int i = 0; i < 4; ++i) e->mnuIncFont_Click();
    EXPECT_EQ(e->mintFontSize, 15);
    EXPECT_FALSE(e->mnuIncFont->isEnabled());
    EXPECT_TRUE(e->mnuDecFont->isEnabled());
    // Answers follow the larger question label in a chain.
    EXPECT_EQ(tw::top(e->optAnswer[2]), tw::top(e->lblAnswers[1]) + tw::height(e->lblAnswers[1]) + 100);
}

TEST_F(ExamWindowTest, StoredSizeOutsideTheRangeLeavesBothMenusEnabled)
{
    makeTest({kSingle, kSingle});
    db().execute("UPDATE user_font SET font_size = 20");
    frmExam* e = openExam();
    EXPECT_EQ(e->mintFontSize, 20);
    EXPECT_TRUE(e->mnuIncFont->isEnabled());
    EXPECT_TRUE(e->mnuDecFont->isEnabled());
    e->mnuIncFont_Click();
    EXPECT_FALSE(e->mnuIncFont->isEnabled());
}

TEST_F(ExamWindowTest, WindowSnapsBackToItsMinimumSize)
{
    makeTest({kSingle});
    frmExam* e = openExam();
    e->resize(300, 200);
    e->onResize();
    EXPECT_GE(e->frameGeometry().width() * 15, 12255 - 15);
    EXPECT_GE(e->frameGeometry().height() * 15, 8760 - 15);
}

TEST_F(ExamWindowTest, LongAnswersShowTheScrollBarAndScrollingMovesThemTogether)
{
    std::string longText(1500, 'w');
    for (std::size_t i = 5; i < longText.size(); i += 6) longText[i] = ' ';
    makeTest({kSingle});
    db().execute("UPDATE Answers SET Answer = ? WHERE QId = 101", {longText});
    frmExam* e = openExam();
    ASSERT_FALSE(e->vsbQuestion->isHidden());
    const int bottom = tw::top(e->lblAnswers[4]) + tw::height(e->lblAnswers[4]);
    EXPECT_EQ(e->vsbQuestion->maximum(), std::min(bottom, 32767));
    const int topBefore = tw::top(e->optAnswer[3]);
    e->vsbQuestion->setValue(720);
    EXPECT_EQ(tw::top(e->optAnswer[3]), topBefore - 720);
    EXPECT_EQ(tw::top(e->lblAnswers[3]), tw::top(e->optAnswer[3]));
    e->onResize();   // a resize scrolls back to the top
    EXPECT_EQ(e->vsbQuestion->value(), 0);
    EXPECT_EQ(tw::top(e->optAnswer[3]), topBefore);
}
