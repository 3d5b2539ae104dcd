// Testlets and simlets in the exam window: sub-question buttons, answers
// stored when a sub-question or the question is left, Show Ans, Reset, the
// review views, and the simlet's lab in the window's simulator console.
#include "ExamWindowFixture.h"

#include "kit/ControlKit.h"
#include "startup/SimControl.h"
#include "examwindow/SimletPresenter.h"
#include "examwindow/TestletPresenter.h"

#include <QAbstractButton>
#include <QShortcut>

#include "help/HelpWindow.h"

using namespace quillor::kit;

namespace examtest {
namespace {

using quillor::startup::NullSimControl;
using quillor::examwindow::SimletPresenter;
using quillor::examwindow::SubQuestionPresenter;
using quillor::examwindow::TestletPresenter;

// The tests expect this back colour on the button of the sub-question on display. It starts on
// button 1 and moves to button 2 once that one is clicked.
constexpr std::uint32_t kGreen = 0x00FF00;

class SubQuestionWindowTest : public ExamWindowTest {
protected:
    // Question 101 a testlet (two sub-questions: "S" right 2, "M" right 1 and 3),
    // 102 a simlet of the same shape, 103 a single choice.
    void SetUp() override
    {
        ExamWindowTest::SetUp();
        // QIds follow the list order from 101, and the inserts below rely on it: the testlet is
        // 101 and the simlet 102. Their empty option lists add nothing to Answers, as their
        // choices live in tables of their own.
        makeTest({{"TL", {}, "Testlet"}, {"SML", {}, "Simlet"}, {"S", {true, false}}});
        auto& d = db();
        d.execute("INSERT INTO Testlet_ScmQus VALUES (101, 'Branch & HQ routers', 2, 'NA')");
        d.execute("INSERT INTO Testlet_ScSubQus VALUES (1, 'Which route?', 'S', 101, 0)");
        d.execute("INSERT INTO Testlet_ScSubQus VALUES (2, 'Which two? (Choose two.)', 'M', 101, 0)");
        d.execute("INSERT INTO Simlet_Mqus VALUES (102, 'Inspect R1', 'lab-ospf.con', 2)");
        d.execute("INSERT INTO Simlet_SubQus VALUES (102, 1, 'Which area?', 'S', 0)");
        d.execute("INSERT INTO Simlet_SubQus VALUES (102, 2, 'Which two? (Choose two.)', 'M', 0)");
        // The two answer tables take their values in the same order, so one loop fills both. The
        // last value marks a right choice: for sub-question 1 it is 1 only at a = 2, for
        // sub-question 2 at a = 1 and a = 3.
        for (const char* table : {"Testlet_ScAns", "Simlet_Ans"}) {
            const int q = std::string(table) == "Testlet_ScAns" ? 101 : 102;
            for (int a = 1; a <= 3; ++a) {
                d.execute(std::string("INSERT INTO ") + table + " VALUES (?, 1, ?, ?, 0, ?)",
                          {q, a, "One " + std::to_string(a), a == 2 ? 1 : 0});
                d.execute(std::string("INSERT INTO ") + table + " VALUES (?, 2, ?, ?, 0, ?)",
                          {q, a, "Two " + std::to_string(a), a != 2 ? 1 : 0});
            }
        }
    }
    // The cast to a reference throws std::bad_cast when another kind of question is on display,
    // which fails the test at that point. Tests fetch the presenter again after moving to another
    // question.
    SubQuestionPresenter& shown(ExamWindow* e) { return dynamic_cast<SubQuestionPresenter&>(e->shownPresenter()); }
    // The value read is the score column itself, not a number of rows.
    int score(const char* table, int qid, int sub)
    {
        return count(std::string("SELECT score FROM ") + table + " WHERE Qid = ? AND SubQid = ?", {qid, sub});
    }
    // Positions count from 1. Ticking alone is not what the tests check as stored; they leave the
    // sub-question or the question first.
    static void tick(SubQuestionPresenter& p, int position) { p.answerButton(position)->setChecked(true); }
};

TEST_F(SubQuestionWindowTest, ATestletShowsItsScenarioButtonsAndFirstSubQuestion)
{
    ExamWindow* e = openExam();
    auto& t = dynamic_cast<TestletPresenter&>(e->shownPresenter());
    EXPECT_FALSE(t.scenarioFrame()->isHidden());
    EXPECT_EQ(t.introLabel()->text(), TestletPresenter::introduction(2, false));
    EXPECT_TRUE(t.introLabel()->text().endsWith(QStringLiteral("It contains 2 questions that relate to the scenario below\r\n")));
    // The ampersand of the stored scenario has to arrive in the label unchanged.
    EXPECT_EQ(t.scenarioLabel()->text(), QStringLiteral("Branch & HQ routers"));
    EXPECT_TRUE(t.pictureBox()->isHidden());
    EXPECT_EQ(t.subQuestionLabel()->text(), QStringLiteral("Which route?"));
    EXPECT_EQ(t.answerCount(), 3);
    EXPECT_TRUE(t.subQuestionButton(2)->isEnabled());
    // There are more buttons than this testlet has sub-questions. The third one exists, but it is
    // disabled and grey because only two rows were inserted.
    EXPECT_FALSE(t.subQuestionButton(3)->isEnabled());
    EXPECT_EQ(backColor(t.subQuestionButton(1)), kGreen);
    EXPECT_EQ(backColor(t.subQuestionButton(3)), 0xC0C0C0u);
}

TEST_F(SubQuestionWindowTest, AnswersAreStoredWhenASubQuestionOrTheQuestionIsLeft)
{
    ExamWindow* e = openExam();
    auto& t = shown(e);
    tick(t, 2);
    t.subQuestionClicked(2);
    EXPECT_EQ(score("Testlet_ScSubQus", 101, 1), 1);
    EXPECT_EQ(flag(101, "Attempted"), 1);
    // One right sub-question out of two still leaves the whole question incorrect. The flag drops
    // to 0 further down, when the second one is stored with choices 1 and 3.
    EXPECT_EQ(flag(101, "Incorrect"), 1);
    EXPECT_EQ(backColor(t.subQuestionButton(2)), kGreen);
    EXPECT_EQ(t.current().kind, quillor::bank::SubQuestionKind::SeveralAnswers);
    tick(t, 1);
    tick(t, 3);
    e->onNextClicked();   // leaving the question stores the sub-question on display
    EXPECT_EQ(score("Testlet_ScSubQus", 101, 2), 1);
    EXPECT_EQ(flag(101, "Incorrect"), 0);

    e->onPreviousClicked();
    // Going back displays the question anew, so the ticks checked here must come from the database
    // and not from the buttons used before.
    auto& again = shown(e);
    EXPECT_TRUE(again.answerButton(2)->isChecked()) << "the stored choice comes back";
    again.subQuestionClicked(2);
    EXPECT_TRUE(again.answerButton(1)->isChecked());
    EXPECT_FALSE(again.answerButton(2)->isChecked());
}

TEST_F(SubQuestionWindowTest, ShowAnsTicksTheRightAnswersAndOffClearsEverySubQuestion)
{
    ExamWindow* e = openExam();
    auto& t = shown(e);
    e->onShowAnswerClicked();
    EXPECT_TRUE(t.answerButton(2)->isChecked());
    EXPECT_EQ(backColor(t.answerLabel(2)), quillor::kit::kRightAnswerColor);
    // Another sub-question stores what is shown.
    t.subQuestionClicked(2);
    // Moving to another sub-question also switches Show Ans off. The answers it had ticked count
    // as the candidate's own, hence the score of 1 without a single tick by the test.
    EXPECT_FALSE(e->showAnswerOn());
    EXPECT_EQ(score("Testlet_ScSubQus", 101, 1), 1);
    // The first call switches Show Ans on for sub-question 2, the second switches it off.
    // Switching off wipes the selections and scores of both sub-questions, including the one
    // stored above, while Attempted stays set.
    e->onShowAnswerClicked();
    e->onShowAnswerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM Testlet_ScAns WHERE Qid = 101 AND AnsSel <> 0"), 0);
    EXPECT_EQ(count("SELECT total(score) FROM Testlet_ScSubQus WHERE Qid = 101"), 0);
    EXPECT_EQ(flag(101, "Attempted"), 1);
}

TEST_F(SubQuestionWindowTest, ResetClearsTheStoredAnswerOfTheSubQuestionOnDisplay)
{
    ExamWindow* e = openExam();
    auto& t = shown(e);
    tick(t, 2);
    // Clicking the button of the sub-question already on display stores its ticks and shows it
    // again, which gives Reset a stored answer to clear.
    t.subQuestionClicked(1);
    ASSERT_TRUE(t.answerButton(2)->isChecked());
    // The reply is set up before the click, because Reset asks for confirmation while it runs.
    MessageBoxScript::answer(box::Yes);
    e->onResetClicked();
    EXPECT_FALSE(t.answerButton(2)->isChecked());
    EXPECT_EQ(count("SELECT count(*) FROM Testlet_ScAns WHERE Qid = 101 AND AnsSel <> 0"), 0);
    EXPECT_EQ(score("Testlet_ScSubQus", 101, 1), 1) << "the score waits for the next save";
}

TEST_F(SubQuestionWindowTest, ASimletLoadsItsLabAtEveryDisplayAndClearsTheConsoleWhenLeft)
{
    NullSimControl* sim = nullptr;
    // The factory must be in place before openExam, which calls it. Ownership goes to the caller,
    // and the test keeps a plain pointer just to read what the control recorded.
    bankFx->context.simControls = [&sim] {
        auto c = std::make_unique<NullSimControl>();
        sim = c.get();
        return c;
    };
    ExamWindow* e = openExam();
    ASSERT_NE(sim, nullptr);
    e->onNextClicked();
    auto& s = dynamic_cast<SimletPresenter&>(e->shownPresenter());
    EXPECT_EQ(sim->lastLabFile, QStringLiteral("lab-ospf.con"));
    EXPECT_EQ(s.taskLabel()->text(), QStringLiteral("Inspect R1"));
    EXPECT_TRUE(s.explanationLabel()->isHidden());
    EXPECT_EQ(s.answerCount(), 3);
    s.onExhibitClicked();
    EXPECT_EQ(sim->diagramCalls, 1);
    // Earlier steps may have cleared the console already, so the test compares with the count at
    // this point.
    const int clears = sim->clearCalls;
    e->onNextClicked();
    EXPECT_EQ(sim->clearCalls, clears + 1);

    // A simlet named "NA" loads no lab.
    db().execute("UPDATE Simlet_Mqus SET Exp_Conf = 'NA'");
    // Emptied first, so that the name left by the first display cannot be mistaken for a new load.
    sim->lastLabFile.clear();
    e->onPreviousClicked();
    EXPECT_EQ(sim->lastLabFile, QString());
}

TEST_F(SubQuestionWindowTest, ReviewViewsColourTheChoicesAndShowTheExplanation)
{
    // A chosen answer holds its own AnsId in AnsSel, and 0 means not chosen. Here the wrong choice
    // 3 is stored before the window opens.
    db().execute("UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE Qid = 101 AND SubQid = 1 AND AnsId = 3");
    session().view = quillor::startup::ExamView::SavedResult;
    ExamWindow* e = openExam();
    auto& t = dynamic_cast<TestletPresenter&>(e->shownPresenter());
    EXPECT_EQ(backColor(t.answerLabel(3)), quillor::kit::kWrongAnswerColor);
    EXPECT_EQ(backColor(t.answerLabel(2)), quillor::kit::kRightAnswerColor);
    // The right answer is ticked although the candidate chose 3, and the buttons are locked.
    EXPECT_TRUE(t.answerButton(2)->isChecked());
    EXPECT_FALSE(t.answerButton(2)->isEnabled());
    EXPECT_FALSE(t.explanationLabel()->isHidden());
    EXPECT_EQ(t.explanationLabel()->text(), QStringLiteral("Explanation\r\nBecause."));
    EXPECT_TRUE(t.introLabel()->text().endsWith(
        QStringLiteral("Explanation for this question is given below the answer options\r\n")));
    // A button press in a review view stores nothing.
    t.subQuestionClicked(2);
    // The one row left is the choice stored at the top of the test.
    EXPECT_EQ(count("SELECT count(*) FROM Testlet_ScAns WHERE AnsSel <> 0"), 1);
}

TEST_F(SubQuestionWindowTest, F1OpensTheHelpOfTheKindOnDisplay)
{
    ExamWindow* e = openExam();
    QShortcut* f1 = nullptr;
    for (auto* s : e->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F1)) f1 = s;
    ASSERT_NE(f1, nullptr);
    // The topics stand in question order: testlet 101, simlet 102, then the single choice 103,
    // which gets the general index page.
    for (const char* topic : {"testlet.htm", "simlet.htm", "index.htm"}) {
        emit f1->activated();
        EXPECT_EQ(platform::help::lastTopic(), QString::fromLatin1(topic));
        e->onNextClicked();
    }
}

} // namespace
} // namespace examtest
