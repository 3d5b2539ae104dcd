/*
 * Drives the exam window through a test on a small question bank: loading, showing each kind of
 * question, storing and judging answers, moving about, the countdown, side windows, ending and the
 * read-only review views. A typical case fills the bank with makeTest, adjusts rows or session
 * fields, and then calls openExam, since the load reads them. It then calls the window's handlers
 * or sets its controls, and checks the labels, the bank's rows and the counters of the fake
 * windows. Message box answers are scripted before the handler that asks, and a modal hook, also
 * set beforehand, plays the user inside a window that blocks. The questions given to makeTest get
 * the ids 101, 102 and so on, in order.
 */
#include "ExamWindowFixture.h"

#include "bank/AnswerQueries.h"
#include "examwindow/QuestionPresenterMap.h"
#include "examwindow/ExamCountdown.h"
#include "examwindow/SimletPresenter.h"
#include "examwindow/TestletPresenter.h"
#include "kit/ControlKit.h"
#include "startup/SimControl.h"
#include "kit/TwipsGeometry.h"

#include "ui/Units.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <functional>
#include <set>
#include <string_view>

#include <filesystem>
#include <fstream>

using namespace quillor::kit;

using namespace examtest;
using quillor::examwindow::ExamCountdown;

// ---------------------------------------------------------------- Set-up

TEST_F(ExamWindowTest, NewTestShowsTheFirstQuestionAndResetsTheAnswerTables)
{
    // The checks here and further down rest on kSingle having four options with the second
    // correct, and kMulti having five with the first two correct. The rows added next are
    // leftovers of an earlier test, which a new test must not take over.
    auto ids = makeTest({kSingle, kMulti, kSingle});
    db().execute("INSERT INTO AnsSelected (QId, Answer) VALUES (101, 2)");
    std::ofstream(bankFx->folder() / "Simures" / "old.txt") << "transcript";
    db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (900, 'x', 'NA', 'old')");
    // This row names a transcript that is not in the folder, so the load has to get past a file it
    // cannot find and still clear the name.
    db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf, Simuresfilename) VALUES (901, 'y', 'NA', 'missing')");

    ExamWindow* e = openExam(90);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->shownKind(), "S");
    EXPECT_EQ(shownQuestion(), ids[0]);
    EXPECT_EQ(e->positionLabel->text(), "1 of 3");
    // The clock starts one second below the full time, so 90 minutes read 01:29:59 and not
    // 01:30:00.
    EXPECT_EQ(e->timeLabel->text(), "01:29:59");
    EXPECT_EQ(choice(e).answerCount(), 4);
    EXPECT_FALSE(e->previousButton->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_FALSE(std::filesystem::exists(bankFx->folder() / "Simures" / "old.txt"));
    // Only rows that still name a file are counted, so the check holds whether the load empties
    // the column or deletes the rows.
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 0);
    EXPECT_TRUE(std::filesystem::exists(bankFx->folder() / "SimCmds.txt"));
    EXPECT_EQ(e->examNameLabel->text(), "Tarvex Practice Tests");
    // Learn Mode: the Learn Mode box and Show Ans, Exam Mode box hidden.
    EXPECT_FALSE(e->learnBookmarkBox->isHidden());
    EXPECT_TRUE(e->examBookmarkBox->isHidden());
    EXPECT_FALSE(e->showAnswerButton->isHidden());
}

TEST_F(ExamWindowTest, ExamModeShowsOnlyTheExamBookmarkAndHidesLearnModeButtons)
{
    makeTest({kSingle});
    // The second argument turns Exam Mode on; without it the window opens in Learn Mode.
    ExamWindow* e = openExam(90, true);
    EXPECT_FALSE(e->examBookmarkBox->isHidden());
    EXPECT_TRUE(e->learnBookmarkBox->isHidden());
    EXPECT_TRUE(e->showAnswerButton->isHidden());
    EXPECT_TRUE(e->pauseTimerButton->isHidden());
    EXPECT_TRUE(e->flashCardButton->isHidden());
}

// The Review button's tooltip shows while the pointer moves over Review and
// goes as soon as the pointer leaves it, wherever it goes: onto a part that
// hides it by its own move, or anywhere else (a question's control, outside
// the window), where only the button hears that it left.
TEST_F(ExamWindowTest, TheReviewTooltipGoesWhenThePointerLeavesReview)
{
    makeTest({kSingle});
    ExamWindow* e = openExam();
    // sendEvent delivers the event straight to the widget and returns when it has been handled, so
    // the result can be checked at once. The real pointer does not move, so Qt adds no enter or
    // leave event of its own, and each case decides exactly which event arrives.
    const auto moveOver = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    const auto leave = [](QWidget* w) {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(w, &left);
    };
    // The tooltip is made of two widgets, the box and its text, and counts as shown only while
    // neither is hidden.
    const auto shown = [e] { return !e->reviewTooltip->isHidden() && !e->reviewTooltipText->isHidden(); };
    EXPECT_FALSE(shown());
    struct Case {
        const char* name;
        std::function<void()> away;
    };
    // Only the first case sends a Leave event. In the other two the button never hears that the
    // pointer went, so the part moved onto has to hide the tooltip itself.
    const Case cases[] = {
        {"left for a place without a move of its own", [&] { leave(e->reviewButton); }},
        {"moved onto the bottom bar", [&] { moveOver(e->buttonBar); }},
        {"moved onto Next", [&] { moveOver(e->nextButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass first brings the tooltip up again, so no case can pass just because the one
        // before it left the tooltip hidden.
        moveOver(e->reviewButton);
        EXPECT_TRUE(shown());
        c.away();
        EXPECT_FALSE(shown());
    }
}

TEST_F(ExamWindowTest, ReviewSwitchOffKeepsReviewDisabledPreviousSwitchOffOnlyTheFirstQuestion)
{
    // The Previous switch repeats what the load does anyway: Next enables
    // Previous whatever it says, while Review stays off for the whole test.
    makeTest({kSingle, kSingle});
    // The switches have to be in the bank before openExam, because the state of both buttons is
    // checked right after the load.
    db().execute("UPDATE AdminConfig SET Review = 0, Previous = 0");
    ExamWindow* e = openExam();
    EXPECT_FALSE(e->reviewButton->isEnabled());
    EXPECT_FALSE(e->previousButton->isEnabled());
    e->onNextClicked();
    EXPECT_TRUE(e->previousButton->isEnabled());
    EXPECT_FALSE(e->reviewButton->isEnabled());
}

TEST_F(ExamWindowTest, ZeroMinutesSaysTimeUpAndGoesBackToLogin)
{
    makeTest({kSingle});
    // With no time at all the load gives up and no window stays loaded, so openExam returns null
    // and e must not be used afterwards.
    ExamWindow* e = openExam(0);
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
    quillor::startup::NullSimControl* made = nullptr;
    // The factory hands the control over as a unique_ptr, so made only observes it. It is read
    // while the exam window is still open, and a null made would mean that the factory was never
    // called.
    bankFx->context.simControls = [&made] {
        auto c = std::make_unique<quillor::startup::NullSimControl>();
        made = c.get();
        return c;
    };
    makeTest({kSingle});
    ExamWindow* e = openExam();
    ASSERT_NE(made, nullptr);
    // The test holds no simulation question, yet the control is set up once: the set-up belongs to
    // the load and does not wait for a question that needs it.
    EXPECT_EQ(made->initializeCalls, 1);
    EXPECT_EQ(made->appFolder.toStdString(), bankFx->folder().string());
    (void)e;
}

// ---------------------------------------------------------------- Display

TEST_F(ExamWindowTest, AmpersandsInQuestionAndAnswerShowAsThemselves)
{
    // A question is written as its kind code, one flag per option that says whether it is correct,
    // and then its text if the case needs one. Here option 1 is correct and option 2 is wrong.
    makeTest({{"S", {true, false}, "Routers & switches?"}});
    db().execute("UPDATE Answers SET Answer = 'A & B' WHERE QId = 101 AND [Index] = 1");
    ExamWindow* e = openExam();
    ASSERT_NE(e->questionFrame().label(), nullptr);
    // The label has to hold the bank's text with its one ampersand; a doubled or a dropped one
    // fails the comparison.
    EXPECT_EQ(e->questionFrame().label()->text(), "Routers & switches?");
    EXPECT_EQ(choice(e).answerLabel(1)->text(), "A & B");
}

TEST_F(ExamWindowTest, KindsWithoutTheirRowsShowTheirOwnAreasAndCanBeLeft)
{
    // A testlet and a simlet whose bank rows are missing: their areas show,
    // the plain question frame stays hidden, and the test goes on.
    makeTest({kSingle, {"TL", {}, "Drag the words"}, {"SML", {}}, kSingle});
    ExamWindow* e = openExam();
    e->onNextClicked();
    EXPECT_EQ(e->shownKind(), "TL");
    // The map holds one presenter per kind, so this reference can be kept and asked again after
    // the next question is shown, to see that the testlet's area went away.
    auto& testlet = dynamic_cast<quillor::examwindow::TestletPresenter&>(e->presenters().forKind("TL"));
    EXPECT_FALSE(testlet.scenarioFrame()->isHidden());
    EXPECT_TRUE(e->questionFrame().frame()->isHidden());
    EXPECT_EQ(testlet.answerCount(), 0);
    e->onNextClicked();
    EXPECT_EQ(e->shownKind(), "SML");
    EXPECT_TRUE(testlet.scenarioFrame()->isHidden());
    e->onNextClicked();
    EXPECT_EQ(e->shownKind(), "S");
    EXPECT_TRUE(dynamic_cast<quillor::examwindow::SimletPresenter&>(e->presenters().forKind("SML")).instructionFrame()->isHidden());
    // The testlet offered nothing to answer, so leaving it does not count as an attempt.
    EXPECT_EQ(flag(102, "Attempted"), 0);
}

TEST_F(ExamWindowTest, ASimletShownFirstInAMaximisedWindowShowsItsInstructionPanel)
{
    makeTest({{"SML", {}, "Simlet"}, kSingle});
    // The simlet needs its rows in three tables before the window opens, since it is the first
    // question and is shown by the load: the task, one sub-question of kind S, and that
    // sub-question's two options.
    db().execute("INSERT INTO Simlet_Mqus VALUES (101, 'Inspect R1', 'NA', 1)");
    db().execute("INSERT INTO Simlet_SubQus VALUES (101, 1, 'Which area?', 'S', 0)");
    db().execute("INSERT INTO Simlet_Ans VALUES (101, 1, 1, 'Area 0', 0, 1), (101, 1, 2, 'Area 1', 0, 0)");
    ExamWindow* e = openExam(90, true, WindowMaximized);
    // Lets the queued events run first, so that the positions asked for below are those of the
    // maximised layout.
    QApplication::processEvents();
    ASSERT_EQ(e->shownKind(), "SML");
    auto& simlet = dynamic_cast<quillor::examwindow::SimletPresenter&>(e->shownPresenter());
    QFrame* panel = simlet.instructionFrame();
    // isVisibleTo asks whether the panel would be visible with the exam window shown, so the
    // answer does not depend on the window really being on screen.
    ASSERT_TRUE(panel->isVisibleTo(e));
    // Nothing lies over the panel: what is under its middle belongs to it.
    QWidget* top = e->childAt(panel->mapTo(e, panel->rect().center()));
    // childAt returns the innermost widget at the point, so a label inside the panel is as good as
    // the panel itself. Another widget lying over the panel would be returned instead and fail the
    // check, with its name in the message.
    EXPECT_TRUE(top == panel || panel->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "nothing");
    EXPECT_EQ(simlet.taskLabel()->text(), QStringLiteral("Inspect R1"));
}

TEST_F(ExamWindowTest, SimulationQuestionsShowTheSimulatorButtonAndDisableShowAnsAndReset)
{
    makeTest({{"SIM", {}}, kSingle});
    ExamWindow* e = openExam();
    EXPECT_FALSE(e->simulatorButton->isHidden());
    // A simulation is answered in its side window, so the exam window has no controls in which to
    // show an answer or to clear one. The next question has to turn Show Ans on again, which is
    // why a single choice follows.
    EXPECT_FALSE(e->showAnswerButton->isEnabled());
    EXPECT_FALSE(e->resetButton->isEnabled());
    EXPECT_FALSE(e->flashCardButton->isEnabled());
    e->onNextClicked();
    EXPECT_TRUE(e->simulatorButton->isHidden());
    EXPECT_TRUE(e->showAnswerButton->isEnabled());
    EXPECT_NE(e->questionFrame().label(), nullptr);
}

// Every question kind of the bank's registry (the older drag kind, which no
// bank question uses, included) and every kind code the shipped bank's
// questions hold has its bank entry (code, judging, answered rule,
// result-file form) and a presenter of its own in the exam window; a code of
// no kind gets the header-only presenter.
TEST_F(ExamWindowTest, EveryKindHasItsEntryAndItsOwnPresenter)
{
    // Read before makeTest puts questions of its own into the bank, so these are the codes that
    // the shipped questions use.
    std::vector<std::string> bankCodes;
    for (auto rs = db().query("SELECT DISTINCT QType FROM Questions ORDER BY QType"); !rs.eof(); rs.moveNext())
        bankCodes.push_back(rs.text(0));
    // Guards the loop over these codes at the end, which would pass without checking anything if
    // the list were empty.
    EXPECT_GT(bankCodes.size(), 10u);
    makeTest({kSingle});
    ExamWindow* e = openExam();
    ASSERT_NE(e, nullptr);
    const auto& map = e->presenters();
    // UA is the code the window reports while no question is shown, and its presenter is the
    // header-only one. Comparing addresses with it tells whether a code has a real presenter.
    const auto* none = &map.forKind(QStringLiteral("UA"));
    // insert returns false in its second part when the value is already there, which is how a
    // repeated code or a shared presenter is found. Views suffice because the codes belong to the
    // registry's entries.
    std::set<std::string_view> codes;
    std::set<const quillor::examwindow::QuestionPresenter*> presenters;
    for (const auto& entry : quillor::bank::questionKinds()) {
        const auto kind = entry.kind;
        SCOPED_TRACE(std::string(entry.code));
        // Addresses are compared, so a lookup by kind or by code has to lead to the registry's own
        // entry and not to an equal copy of it.
        EXPECT_EQ(&quillor::bank::kindEntry(kind), &entry);
        EXPECT_FALSE(entry.code.empty());
        EXPECT_TRUE(codes.insert(entry.code).second) << "a code twice";
        EXPECT_EQ(quillor::bank::kindOfCode(entry.code), &entry);
        EXPECT_NE(entry.judge, nullptr);
        EXPECT_NE(entry.answered, nullptr);
        // Each key that a row of the result-file form lists has to name a field of the same form;
        // a key without a field is reported by its name.
        for (const auto& rows : entry.form.rows)
            for (const auto key : rows.keys) EXPECT_NE(entry.form.field(key), nullptr) << key;
        const auto* presenter = &map.forKind(kind);
        EXPECT_NE(presenter, none);
        // The code is a string view and need not end in a null character, so its size is passed
        // along. Looking up by the enum and by the code must give the same presenter object.
        EXPECT_EQ(presenter, &map.forKind(QString::fromUtf8(entry.code.data(), static_cast<int>(entry.code.size()))));
        EXPECT_TRUE(presenters.insert(presenter).second) << "a presenter shared by two kinds";
    }
    // Each presenter went into the set as a new one, so this size also proves that the loop met as
    // many entries as the constant says.
    EXPECT_EQ(presenters.size(), quillor::bank::kQuestionKindCount);
    for (const auto& code : bankCodes) {
        SCOPED_TRACE(code);
        EXPECT_NE(quillor::bank::kindOfCode(code), nullptr);
        EXPECT_NE(&map.forKind(QString::fromStdString(code)), none);
    }
    // Codes compare exactly.
    EXPECT_EQ(&map.forKind(QStringLiteral("s")), none);
    EXPECT_EQ(quillor::bank::kindOfCode("s"), nullptr);
}

// Each kind code shows its question in the controls of its own kind: Show
// Ans puts the question's right answer there, and what it shows is stored
// and judged right when the candidate moves on. The template bank's sample
// question of each kind is shown, with its pictures.
TEST_F(ExamWindowTest, EachKindShowsItsQuestionAndItsAnswerInItsOwnControls)
{
    namespace fs = std::filesystem;
    // This case works on the bank's own sample questions instead of makeTest, so their pictures
    // have to lie in the test's bank folder before a window opens. They come from the pictures
    // folder and from image files directly in the app folder.
    const fs::path app = fs::path(QUILLOR_BUILD_DIR) / "app";
    fs::copy(app / "pictures", bankFx->folder() / "pictures", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(app))
        if (entry.path().extension() == ".jpg" || entry.path().extension() == ".gif")
            fs::copy_file(entry.path(), bankFx->folder() / entry.path().filename());
    for (const char* kind : {"S", "M", "DT", "F1", "F2", "HS", "TW", "DT2", "TL", "SML"}) {
        SCOPED_TRACE(kind);
        const int qid = count("SELECT min(QId) FROM Questions WHERE QType = ?", {kind});
        // The test gets a second question so that the sample is not also the last one. For kind S
        // itself this picks the second lowest id, since the sample already took the lowest.
        const int next = count("SELECT min(QId) FROM Questions WHERE QType = 'S' AND QId <> ?", {qid});
        db().execute("DELETE FROM QuestIds");
        db().execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, ?), (2, ?)", {qid, next});
        // The options in authored order, as a drawn test holds them.
        db().execute("DELETE FROM AnsIds");
        // Index numbers the options of both questions in one run, while AnsId keeps the option's
        // number within its question. With two questions of four options numbered from 1, Index
        // runs from 1 to 8 and AnsId goes 1 to 4 twice.
        db().execute("INSERT INTO AnsIds ([Index], AnsId, Qid) SELECT row_number() OVER (ORDER BY QId, [Index]), [Index], QId "
                     "FROM Answers WHERE QId IN (?, ?)",
                     {qid, next});
        // The test is drawn by hand here, so the session's count has to be set to match the two
        // rows in QuestIds.
        session().questionCount = 2;
        MessageBoxScript::clear();
        ExamWindow* e = openExam();
        ASSERT_EQ(e->shownKind().toStdString(), kind);
        // A message during the load fails the kind. The prompt after << is only evaluated when the
        // check fails, so front() is not called on an empty list.
        EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();
        ASSERT_TRUE(e->showAnswerButton->isEnabled());
        // Nothing may be stored yet, or the same question asked after the save would prove
        // nothing. An empty result counts as false, which passes here but fails after the save.
        EXPECT_FALSE(quillor::bank::isAnswered(db(), qid, kind).value_or(false));
        e->onShowAnswerClicked();
        // The presenter is told to save directly, without Next, so the question stays on screen
        // and only what Show Ans put into its controls reaches the bank.
        e->shownPresenter().save();
        EXPECT_TRUE(quillor::bank::isAnswered(db(), qid, kind).value_or(false));
        // A testlet or simlet shows the answer of the sub-question on screen.
        const auto judged = quillor::bank::judgeQuestion(db(), qid, kind);
        EXPECT_TRUE(judged.partial ? judged.credit > 0 : judged.correct);
        e->unload();
    }
}

// The kinds answered in a side window show no answer in the exam window: the
// Simulator button opens the kind's window.
TEST_F(ExamWindowTest, SideWindowKindsOpenTheirOwnWindowFromTheSimulatorButton)
{
    windows().registerWindow("frmsimudragdrop", [] { return new FakeSide("frmsimudragdrop", "cmdcancel"); });
    for (const auto& [kind, window] : {std::pair{"SIM", "frmsimultor"}, std::pair{"DT1", "frmsimudragdrop"}}) {
        SCOPED_TRACE(kind);
        makeTest({{kind, {}}, kSingle});
        ExamWindow* e = openExam();
        EXPECT_FALSE(e->showAnswerButton->isEnabled());
        ASSERT_FALSE(e->simulatorButton->isHidden());
        e->onSimulatorClicked();
        // The side window is still loaded when the handler returns, so it can be looked up by
        // name. The loop after this makes sure that the other kind's window did not open as well.
        EXPECT_NE(windows().ifLoaded<AppWindow>(window), nullptr);
        for (const char* other : {"frmsimultor", "frmsimudragdrop"})
            if (std::string(other) != window) EXPECT_EQ(windows().ifLoaded<AppWindow>(other), nullptr);
        windows().unloadAll();
    }
}

// Kind codes are exact: a code of no kind, also a known one in another case,
// shows the question header only.
TEST_F(ExamWindowTest, AKindCodeOfNoKindShowsTheHeaderOnlyAndCanBeLeft)
{
    for (const char* code : {"XX", "s"}) {
        SCOPED_TRACE(code);
        // The question with the unknown code has two options in the bank, so the checks show that
        // it is the code, and not a lack of rows, that keeps the question frame hidden.
        makeTest({kSingle, {code, {true, false}, "Unknown kind"}, kSingle});
        ExamWindow* e = openExam();
        e->onNextClicked();
        EXPECT_EQ(e->shownKind(), code);
        EXPECT_EQ(e->questionIdLabel->text(), "102");
        EXPECT_EQ(e->positionLabel->text(), "2 of 3");
        EXPECT_TRUE(e->questionFrame().frame()->isHidden());
        EXPECT_TRUE(dynamic_cast<quillor::examwindow::TestletPresenter&>(e->presenters().forKind("TL")).scenarioFrame()->isHidden());
        EXPECT_TRUE(e->simulatorButton->isHidden());
        EXPECT_TRUE(e->showAnswerButton->isEnabled());
        e->onShowAnswerClicked();   // nothing to show; the button still turns
        // Reset asks before it clears, so the answer is scripted first. With no controls to clear,
        // a Yes must still pass without trouble.
        MessageBoxScript::answer(box::Yes);
        e->onResetClicked();
        e->onNextClicked();
        EXPECT_EQ(e->shownKind(), "S");
        // Show Ans, Reset and Next have all run by now, and none of them may have left an attempt
        // or a stored answer for a question that cannot be answered.
        EXPECT_EQ(flag(102, "Attempted"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 102"), 0);
        e->unload();
    }
}

TEST_F(ExamWindowTest, TheReviewListsJumpToAPlaceShowsThatQuestionWithItsBookmark)
{
    makeTest({kSingle, kMulti, kSingle});
    db().execute("INSERT INTO BookMark (QId) VALUES (102)");
    ExamWindow* e = openExam();
    choice(e).button(2)->setChecked(true);
    // Places count from 1 and the result says whether the place exists: 2 leads to question 102,
    // while 9 in a test of three returns false and leaves index, kind and controls as they were.
    EXPECT_TRUE(e->showQuestionAt(2));
    EXPECT_EQ(e->shownKind(), "M");
    EXPECT_EQ(e->session().currentIndex(), 2);
    EXPECT_EQ(shownQuestion(), 102);
    EXPECT_EQ(e->positionLabel->text(), "2 of 3");
    EXPECT_TRUE(e->learnBookmarkBox->isChecked());
    EXPECT_EQ(choice(e).answerCount(), 5);   // the single-choice controls went with the jump
    EXPECT_FALSE(e->showQuestionAt(9));      // no such place: the question stays
    EXPECT_EQ(e->session().currentIndex(), 2);
    EXPECT_EQ(e->shownKind(), "M");
}

// ---------------------------------------------------------------- Judging

struct JudgeCase {
    const char* name;
    Q question;
    std::vector<int> tick;   // positions (1-based) ticked or selected
    // These are the Incorrect and Attempted flags expected once the question has been left, and
    // the number of AnsSelected rows stored for it.
    int incorrect;
    int attempted;
    int rows;
};

// Joins the exam window fixture with the parameter interface, so each judging case can use
// makeTest and openExam and gets its JudgeCase from GetParam.
class ExamJudgeTest : public ExamWindowTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ExamJudgeTest, LeavingTheQuestionStoresAndJudgesTheChoice)
{
    const auto& c = GetParam();
    makeTest({c.question, kSingle});
    ExamWindow* e = openExam();
    for (int pos : c.tick) {
        if (c.question.kind == "M") choice(e).button(pos)->setChecked(true);
        else choice(e).button(pos)->setChecked(true);
    }
    // Storing and judging happen on the way out of a question, which is why the test has a second
    // one for Next to go to.
    e->onNextClicked();
    EXPECT_EQ(flag(101, "Incorrect"), c.incorrect);
    EXPECT_EQ(flag(101, "Attempted"), c.attempted);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected WHERE QId = 101"), c.rows);
}

// A choice is right only if the ticked options are exactly the correct ones: with 1 and 2 correct,
// {1} and {1, 2, 4} are both wrong. Ticking nothing stores no row and is no attempt, yet it still
// counts as incorrect, as in SingleNone. If the question has no correct option at all, the empty
// choice matches it, so MultiNoCorrectNone is not incorrect.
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
    ExamWindow* e = openExam();
    choice(e).button(2)->setChecked(true);
    choice(e).answerLabelClicked(4);   // a click on the text ticks its box
    e->onNextClicked();
    e->onPreviousClicked();
    ASSERT_EQ(e->shownKind(), "M");
    // Coming back restores the ticks from the bank but must not give the answer away. Option 4 is
    // wrong and option 2 is correct, yet the labels all keep the plain window background.
    EXPECT_TRUE(choice(e).button(2)->isChecked());
    EXPECT_TRUE(choice(e).button(4)->isChecked());
    EXPECT_FALSE(choice(e).button(1)->isChecked());
    for (int i = 1; i <= choice(e).answerCount(); ++i)
        EXPECT_EQ(quillor::kit::backColor(choice(e).answerLabel(i)), platform::ui::kSystemWindowBackground);
}

// ---------------------------------------------------------------- Show Ans and Reset

TEST_F(ExamWindowTest, ShowAnsTicksTheCorrectAnswerAndWhatItShowsIsSavedOnNext)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam();
    // A wrong option is chosen first, so that Show Ans has to replace a choice and not just fill
    // an empty question.
    choice(e).button(1)->setChecked(true);
    e->onShowAnswerClicked();
    EXPECT_TRUE(e->showAnswerOn());
    EXPECT_TRUE(choice(e).button(2)->isChecked());
    EXPECT_FALSE(choice(e).button(1)->isChecked());
    EXPECT_EQ(quillor::kit::backColor(choice(e).answerLabel(2)), 0xC0FFC0u);
    e->onNextClicked();
    EXPECT_FALSE(e->showAnswerOn());
    // Next stores what is on screen. That is option 2, put there by Show Ans, so the question is
    // judged right although the candidate had chosen option 1.
    EXPECT_EQ(count("SELECT Answer FROM AnsSelected WHERE QId = 101"), 2);
    EXPECT_EQ(flag(101, "Incorrect"), 0);
}

TEST_F(ExamWindowTest, ShowAnsOffAndResetClearTheChoice)
{
    makeTest({kMulti});
    ExamWindow* e = openExam();
    choice(e).button(3)->setChecked(true);
    e->onShowAnswerClicked();
    // With check boxes the candidate's own tick on 3 stays beside the correct 1 and 2, whereas in
    // a single choice the shown answer takes the place of the chosen one.
    EXPECT_TRUE(choice(e).button(1)->isChecked() && choice(e).button(2)->isChecked() && choice(e).button(3)->isChecked());
    // The second click turns Show Ans off and clears the boxes, the candidate's own tick on 3
    // included; the earlier choice is not brought back.
    e->onShowAnswerClicked();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(choice(e).button(i)->isChecked()) << i;

    choice(e).button(4)->setChecked(true);
    // A No must leave the tick alone. The prompt and the title are checked here as well, while
    // this message is the last one shown.
    MessageBoxScript::answer(box::No);
    e->onResetClicked();
    EXPECT_TRUE(choice(e).button(4)->isChecked());
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to reset the answers");
    EXPECT_EQ(MessageBoxScript::shown().back().title, "Reset");

    e->onShowAnswerClicked();   // on again; Reset turns it off without the off procedure
    MessageBoxScript::answer(box::Yes);
    e->onResetClicked();
    EXPECT_FALSE(e->showAnswerOn());
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(choice(e).button(i)->isChecked()) << i;
}

// ---------------------------------------------------------------- Navigation

TEST_F(ExamWindowTest, NextAtTheLastQuestionSaysSoAndShowsItAgain)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam();
    e->onNextClicked();
    EXPECT_TRUE(e->previousButton->isEnabled());
    choice(e).button(3)->setChecked(true);
    // Although there is nowhere to go, Next still stores the answer before it shows the question
    // again, so the tick on option 3 seen below comes back from the bank.
    e->onNextClicked();
    EXPECT_EQ(prompts(), std::vector<QString>{"You are at the last question"});
    EXPECT_EQ(MessageBoxScript::shown()[0].style, box::Information);
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Prelavorium");
    EXPECT_FALSE(e->nextButton->isEnabled());
    EXPECT_EQ(shownQuestion(), 102);
    EXPECT_EQ(e->session().currentIndex(), 2);
    EXPECT_EQ(e->positionLabel->text(), "2 of 2");
    EXPECT_TRUE(choice(e).button(3)->isChecked());   // the stored answer
    EXPECT_EQ(choice(e).answerCount(), 4);                  // loaded once, not twice

    // This goes back to 101 and turns Next on again. The second Previous has nowhere to go, so it
    // behaves like Next at the other end: a message, the button off, and the same question on
    // screen.
    e->onPreviousClicked();
    EXPECT_TRUE(e->nextButton->isEnabled());
    e->onPreviousClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "You are at the first question");
    EXPECT_FALSE(e->previousButton->isEnabled());
    EXPECT_EQ(shownQuestion(), 101);
}

TEST_F(ExamWindowTest, ATestWithoutQuestionsOnlySaysThereIsNoOtherQuestion)
{
    makeTest({});
    ExamWindow* e = openExam();
    ASSERT_NE(e, nullptr);
    // No question could be shown, so the window stays at the code for none. The buttons and the
    // end of the exam still have to work in this state.
    EXPECT_EQ(e->shownKind(), "UA");
    EXPECT_TRUE(e->examTimer->enabled());   // the countdown starts all the same
    e->onNextClicked();
    e->onPreviousClicked();
    EXPECT_EQ(prompts(), (std::vector<QString>{"You are at the last question", "You are at the first question"}));
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    EXPECT_EQ(FakeGrade::loads, 1);
}

TEST_F(ExamWindowTest, BookmarkedFilterWalksOnlyBookmarkedQuestions)
{
    makeTest({kSingle, kSingle, kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (102, 104)");
    ExamWindow* e = openExam();
    // Under a filter the position counts within the filtered list: only 102 and 104 are left of
    // five questions, so 104 reads 2 of 2 although it is fourth in the test.
    e->reviewBookmarked();
    EXPECT_EQ(shownQuestion(), 102);
    EXPECT_EQ(e->positionLabel->text(), "1 of 2");
    e->onNextClicked();
    EXPECT_EQ(shownQuestion(), 104);
    EXPECT_EQ(e->positionLabel->text(), "2 of 2");
    e->onNextClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "You are at the last question");
    EXPECT_EQ(shownQuestion(), 104);
    e->onPreviousClicked();
    EXPECT_EQ(shownQuestion(), 102);
    EXPECT_EQ(e->positionLabel->text(), "1 of 2");
}

TEST_F(ExamWindowTest, UnansweredFilterAnsweringTheLastOneShowsTheMessageOnce)
{
    makeTest({kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Attempted = 1 WHERE QId IN (101, 102)");
    ExamWindow* e = openExam();
    e->reviewUnanswered();
    ASSERT_EQ(shownQuestion(), 103);
    choice(e).button(1)->setChecked(true);
    // Drops whatever was shown up to here, so that the list compared below holds only the messages
    // that come from Next.
    MessageBoxScript::clear();
    // Storing the answer marks 103 as attempted, which takes the last question out of the
    // unanswered list while Next is still at work. That may lead to one message only, and 103 has
    // to stay on screen.
    e->onNextClicked();
    EXPECT_EQ(prompts(), std::vector<QString>{"You are at the last question"});
    EXPECT_EQ(flag(103, "Attempted"), 1);
    EXPECT_EQ(shownQuestion(), 103);
}

TEST_F(ExamWindowTest, ReviewStoresTheShownAnswerFirstAndAJumpFromTheListEndsIt)
{
    makeTest({kSingle, kSingle, kSingle});
    ExamWindow* e = openExam();
    e->learnBookmarkBox->click();
    choice(e).button(2)->setChecked(true);
    // Starts at -1 so that a hook that never ran can be told from a list that opened before the
    // answer was stored, which would give 0.
    int answersWhenListOpened = -1;
    // The hook runs while the list is open, inside onReviewClicked, and stands for the user. What
    // it counts is therefore the state of the bank at the moment the list appears.
    AppWindow::setModalHook([&](AppWindow* f) {
        answersWhenListOpened = count("SELECT count(*) FROM AnsSelected WHERE QId = 101");
        EXPECT_EQ(e->session().filter(), quillor::bank::QuestionFilter::All);
        // The list's "Bookmarked Questions only": jump, hide.
        e->reviewBookmarked();
        f->hide();
    });
    e->onReviewClicked();
    EXPECT_EQ(answersWhenListOpened, 1);
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    EXPECT_FALSE(windows().isLoaded("frmReview"));
    EXPECT_EQ(shownQuestion(), 101);
    // 101 is the only bookmarked question, so the jump made inside the hook has narrowed the test
    // to a list of one, and that list is still in force after the review window has gone.
    EXPECT_EQ(e->positionLabel->text(), "1 of 1");
    EXPECT_TRUE(e->learnBookmarkBox->isChecked());
    EXPECT_TRUE(e->nextButton->isEnabled());
}

TEST_F(ExamWindowTest, EmptyReviewListsSayThereIsNoneAndClearTheirFilter)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam();
    struct Case {
        void (ExamWindow::*jump)();
        const char* message;
    };
    // With each question attempted and none bookmarked or incorrect, all three lists are empty.
    db().execute("UPDATE QuestIds SET Attempted = 1");
    for (const Case& c : {Case{&ExamWindow::reviewBookmarked, "Bookmarked questions are not available"},
                          Case{&ExamWindow::reviewUnanswered, "Unanswered questions are not available"},
                          Case{&ExamWindow::reviewIncorrect, "Incorrect questions are not available"}}) {
        (e->*c.jump)();
        EXPECT_EQ(MessageBoxScript::lastPrompt(), c.message);
        EXPECT_EQ(MessageBoxScript::shown().back().style, box::OkOnly);
        EXPECT_EQ(e->session().filter(), quillor::bank::QuestionFilter::All);
        EXPECT_EQ(shownQuestion(), 101);
    }
    // After three jumps that found nothing, Next must walk the whole test again; a filter left
    // behind would not give 2 of 2.
    e->onNextClicked();
    EXPECT_EQ(e->positionLabel->text(), "2 of 2");
}

// ---------------------------------------------------------------- Bookmarks

TEST_F(ExamWindowTest, LearnModeBookmarkIsStoredOnceAndShownWhenComingBack)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam();
    // click() acts as the user does and emits clicked, which setChecked would not. The row is in
    // the bank straight away, before the question is left.
    e->learnBookmarkBox->click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 1);
    e->onNextClicked();
    EXPECT_FALSE(e->learnBookmarkBox->isChecked());
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    e->onPreviousClicked();
    EXPECT_TRUE(e->learnBookmarkBox->isChecked());
    // Leaving and coming back once more stores the question again while its bookmark is already
    // there, and this must not add a second row.
    e->onNextClicked();
    e->onPreviousClicked();
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 1);

    e->learnBookmarkBox->click();   // clearing deletes the row at once
    EXPECT_EQ(count("SELECT count(*) FROM BookMark WHERE QId = 101"), 0);
    // Clearing the box removes the bookmark row only; the flag in the drawn test keeps its value
    // while the question is still on screen.
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
}

TEST_F(ExamWindowTest, ExamModeBookmarksDoNotOutliveTheTestButLearnModeOnesDo)
{
    makeTest({kSingle, kSingle});
    db().execute("INSERT INTO BookMark (QId) VALUES (55)");
    // Two older Learn Mode bookmarks for questions outside this test: 55 is a live one and has to
    // survive, while 56 is marked as deleted and has to be gone once the test has ended.
    db().execute("INSERT INTO BookMark (QId, Deleted) VALUES (56, 1)");
    ExamWindow* e = openExam(90, true);
    e->examBookmarkBox->click();
    e->onNextClicked();
    // Exam Mode keeps its bookmarks in a table of their own, so emptying that table at the end
    // cannot touch those made in Learn Mode.
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam WHERE QId = 101"), 1);
    EXPECT_EQ(flag(101, "Bookmarked"), 1);
    MessageBoxScript::answer(box::Yes);
    e->endExam();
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
    // The start value is the full time less one second: 61 minutes are 3660 seconds, and 3659
    // seconds read 01:00:59. The cases at 60 and 61 minutes check the step into the hours.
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
    // The three numbers are hours, minutes and seconds. {1, 0, 0} has to borrow through both the
    // minutes and the seconds to reach 00:59:59, while {0, 10, 15} only loses a second.
    for (const Tick& t : {Tick{{0, 1, 0}, "00:00:59"}, Tick{{1, 0, 0}, "00:59:59"}, Tick{{0, 10, 15}, "00:10:14"}}) {
        ExamCountdown c = t.from;
        EXPECT_TRUE(c.tick());
        EXPECT_EQ(c.text(), t.to);
    }
    ExamCountdown zero{0, 0, 0};
    // At zero tick returns false, which says that there was no second left to take.
    EXPECT_FALSE(zero.tick());
}

TEST_F(ExamWindowTest, PauseTimerStopsTheTimeAndRestartResumesIt)
{
    makeTest({kSingle});
    ExamWindow* e = openExam(1);
    // fire() stands for one second passing, so no case has to wait for the real clock. One minute
    // starts at 00:00:59 and reads 00:00:58 after it.
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "00:00:58");
    e->onPauseTimerClicked();
    EXPECT_EQ(e->pauseTimerButton->text(), "&Restart Timer");
    // While the timer is paused, even a forced tick must not take a second; after the restart the
    // time goes on from 58 to 57.
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "00:00:58");
    e->onPauseTimerClicked();
    EXPECT_EQ(e->pauseTimerButton->text(), "P&ause Timer");
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "00:00:57");
}

TEST_F(ExamWindowTest, TimeOutStoresTheAnswerAndEndsTheTestOnce)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam(1);
    choice(e).button(2)->setChecked(true);
    // Puts the clock at its end by hand, so that the very next tick is the time-out and there is
    // no need for a minute of ticks.
    e->session().setRemaining({0, 0, 0});
    e->examTimer->fire();
    EXPECT_EQ(prompts(), std::vector<QString>{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Exam Time...");
    EXPECT_FALSE(e->examTimer->enabled());
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(FakeGrade::shows, 1);
    // The grade window counts the stored answers as it loads, so a 1 proves that the open question
    // was saved before the grading began.
    EXPECT_EQ(FakeGrade::answersAtLoad, 1);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    e->examTimer->fire();   // nothing runs a second time
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(MessageBoxScript::shown().size(), 1u);
}

TEST_F(ExamWindowTest, TimeOutWhileTheMessageBoxIsOpenCannotEndTheTestTwice)
{
    makeTest({kSingle});
    ExamWindow* e = openExam(1);
    e->session().setRemaining({0, 0, 0});
    // A tick arriving while the time-out message is open finds the timer stopped.
    bool ticked = false;
    QObject::connect(e->examTimer, &platform::ui::WindowTimer::ticked, e, [&] {
        // The extra tick goes out once only. Without the flag this lambda would call itself again
        // through its own fire() for as long as the timer reacted.
        if (!ticked) {
            ticked = true;
            e->examTimer->fire();
        }
    });
    e->examTimer->fire();
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(MessageBoxScript::shown().size(), 1u);
}

TEST_F(ExamWindowTest, ReviewListOpenAtTimeOutIsClosedThroughItsEndExam)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam(1, true);
    e->examBookmarkBox->click();
    bool sawTime = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        // The hook is called for other modal windows too, so it has to leave them alone. The cast
        // below is valid only for the review list, which is a FakeSide here.
        if (f->windowName() != "frmReview") return;
        e->examTimer->fire();
        sawTime = static_cast<FakeSide*>(f)->lbltime->text() == "00:00:58";
        // The first tick showed that the open list follows the clock. This makes the second one
        // the time-out, which has to close the list and end the exam while onReviewClicked is
        // still waiting for the list.
        e->session().setRemaining({0, 0, 0});
        e->examTimer->fire();
    });
    e->onReviewClicked();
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
    ExamWindow* e = openExam(1);
    QString seen;
    AppWindow::setModalHook([&](AppWindow* f) {
        e->examTimer->fire();
        seen = static_cast<FakeSide*>(f)->lbltime->text();
        e->session().setRemaining({0, 0, 0});
        e->examTimer->fire();
    });
    // Both ticks go out inside this call. When it returns, the time-out has already cancelled the
    // simulator's window and loaded the grade window.
    e->onSimulatorClicked();
    EXPECT_EQ(seen, "00:00:58");
    EXPECT_EQ(FakeSide::closes, 1);
    EXPECT_EQ(FakeGrade::loads, 1);
}

TEST_F(ExamWindowTest, EverySideWindowFollowsTheTimeAndIsClosedThroughItsOwnButtonAtTimeOut)
{
    struct Case {
        const char* kind;     // of the question shown
        const char* window;
        const char* button;   // the close button the time-out presses
        void (ExamWindow::*open)();
    };
    for (const Case& c : {Case{"SIM", "frmsimultor", "cmdcancel", &ExamWindow::onSimulatorClicked},
                          Case{"DT1", "frmsimudragdrop", "cmdcancel", &ExamWindow::onSimulatorClicked},
                          Case{"S", "frmExhibit", "cmdClose", &ExamWindow::onExhibitClicked},
                          Case{"S", "frmFlashCard", "cmdClose", &ExamWindow::onFlashCardClicked}}) {
        SCOPED_TRACE(c.window);
        // The counters are static and shared by all the passes, so they start from zero each time;
        // otherwise the second pass would count the first one's close as well.
        FakeSide::closes = 0;
        FakeGrade::loads = 0;
        const QString window = c.window;
        const QString button = c.button;
        // The factory is kept by the window registry, so it captures its own copies of the two
        // names.
        windows().registerWindow(window, [window, button] { return new FakeSide(window, button); });
        makeTest({{c.kind, {true, false}}});
        ExamWindow* e = openExam(1);
        QString seen;
        AppWindow::setModalHook([&](AppWindow* f) {
            if (f->windowName() != window) return;
            e->examTimer->fire();
            seen = static_cast<FakeSide*>(f)->lbltime->text();
            e->session().setRemaining({0, 0, 0});
            e->examTimer->fire();
        });
        (e->*c.open)();
        EXPECT_EQ(seen, "00:00:58");
        EXPECT_EQ(FakeSide::closes, 1);
        EXPECT_FALSE(windows().isLoaded(window));
        EXPECT_EQ(FakeGrade::loads, 1);
        EXPECT_FALSE(windows().isLoaded("frmExam"));
        // The hook refers to e, window and seen of this pass, so it is taken out before they go
        // out of scope.
        AppWindow::setModalHook({});
        windows().unloadAll();
    }
}

// Each window opened over a question is handed the question the exam window
// shows before it loads; nothing else tells it which question that is.
TEST_F(ExamWindowTest, EachWindowOverAQuestionIsHandedTheShownQuestionBeforeItLoads)
{
    struct Case {
        const char* kind;   // of the second question, the one shown
        const char* window;
        void (ExamWindow::*open)();
    };
    for (const Case& c : {Case{"SIM", "frmsimultor", &ExamWindow::onSimulatorClicked},
                          Case{"DT1", "frmsimudragdrop", &ExamWindow::onSimulatorClicked},
                          Case{"S", "frmExhibit", &ExamWindow::onExhibitClicked},
                          Case{"S", "frmFlashCard", &ExamWindow::onFlashCardClicked},
                          Case{"S", "frmfeedback", &ExamWindow::onSendFeedbackClicked}}) {
        SCOPED_TRACE(c.window);
        const QString window = c.window;
        windows().registerWindow(window, [window] { return new FakeSide(window, "cmdClose"); });
        // The question under test is the second one, so a window that was handed the first
        // question of the test would show up by its wrong id.
        const auto ids = makeTest({kSingle, {c.kind, {true, false}}});
        ExamWindow* e = openExam();
        e->onNextClicked();
        // Reset in each pass, because the static value still holds the id from the window before.
        // The question is then checked at two moments: when the side window loads and while it is
        // open.
        FakeSide::questionAtLoad = 0;
        int openOn = 0;
        AppWindow::setModalHook([&](AppWindow* f) {
            if (auto* fake = dynamic_cast<FakeSide*>(f)) openOn = fake->question();
        });
        (e->*c.open)();
        EXPECT_EQ(FakeSide::questionAtLoad, ids[1]);
        EXPECT_EQ(openOn, ids[1]);
        AppWindow::setModalHook({});
        windows().unloadAll();
    }
}

// The simulation windows open in the exam window's state, known to them
// when they load (a maximised one lays itself out maximised).
TEST_F(ExamWindowTest, SimulationWindowsLoadInTheExamWindowsState)
{
    for (const char* kind : {"SIM", "DT1"}) {
        const QString window = QString::fromLatin1(std::string(kind) == "SIM" ? "frmsimultor" : "frmsimudragdrop");
        windows().registerWindow(window, [window] { return new FakeSide(window, "cmdcancel"); });
        for (int state : {WindowNormal, WindowMaximized}) {
            SCOPED_TRACE(std::string(kind) + (state == WindowMaximized ? " maximised" : " normal"));
            makeTest({{kind, {}}});
            ExamWindow* e = openExam();
            e->setWindowStateValue(state);
            // -1 is none of the window states tested here, so the comparison fails if the side
            // window never loaded. Its state has to be set before the load; setting it afterwards
            // would be too late for the layout.
            FakeSide::stateAtLoad = -1;
            e->onSimulatorClicked();
            EXPECT_EQ(FakeSide::stateAtLoad, state);
            windows().unloadAll();
        }
    }
}

TEST_F(ExamWindowTest, TheFeedbackWindowIsNeitherTimedNorClosed)
{
    makeTest({kSingle});
    windows().registerWindow("frmfeedback", [] { return new FakeSide("frmfeedback", "cmdClose"); });
    ExamWindow* e = openExam(1);
    // The starting text differs from the expected empty one, so the check also proves that the
    // hook ran. The exam window's own clock goes on to 58 meanwhile, and no one closes the
    // feedback window.
    QString seen = "untouched";
    AppWindow::setModalHook([&](AppWindow* f) {
        e->examTimer->fire();
        seen = static_cast<FakeSide*>(f)->lbltime->text();
    });
    e->onSendFeedbackClicked();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(e->timeLabel->text(), "00:00:58");
    EXPECT_EQ(FakeSide::closes, 0);
}

TEST_F(ExamWindowTest, ShowAnsScrollsToACorrectOptionBelowTheFrame)
{
    std::string longText(900, 'w');
    // A space at each sixth place makes words of five letters, so the text can wrap over many
    // lines and make the option tall.
    for (std::size_t i = 5; i < longText.size(); i += 6) longText[i] = ' ';
    makeTest({{"S", {false, false, false, true}}});
    db().execute("UPDATE Answers SET Answer = ? WHERE QId = 101 AND [Index] < 4", {longText});
    ExamWindow* e = openExam();
    auto& c = choice(e);
    const int frameHeight = tw::height(e->questionFrame().frame());
    const int top = tw::top(c.button(4));
    // Makes sure that option 4 ends below the frame before Show Ans runs; if it fitted, there
    // would be nothing to scroll and the checks below would say little.
    ASSERT_GT(top + tw::height(c.button(4)), frameHeight);
    e->onShowAnswerClicked();
    EXPECT_TRUE(c.button(4)->isChecked());
    EXPECT_EQ(c.scrollBar()->value(), top);
    EXPECT_EQ(tw::top(c.button(4)), 0);   // the option's old top is the scroll value
}

TEST_F(ExamWindowTest, ReviewIncorrectViewShowsTheChoiceRedAndEveryCorrectOptionGreen)
{
    makeTest({kMulti});
    // In a review view the load keeps the stored answers, whereas a new test begins by emptying
    // the table, so these rows can be added before the window opens.
    db().execute("INSERT INTO AnsSelected (QId, Answer) VALUES (101, 1), (101, 3)");
    db().execute("UPDATE QuestIds SET Incorrect = 1");
    session().view = quillor::startup::ExamView::ReviewIncorrect;
    ExamWindow* e = openExam();
    e->reviewIncorrect();
    auto& c = choice(e);
    ASSERT_EQ(c.answerCount(), 5);
    // Entry 0 is unused because options count from 1. Option 1 was chosen and is correct, option 2
    // is correct but was not chosen, and both turn green; option 3 was chosen wrongly and turns
    // red; 4 and 5 stay plain.
    const std::uint32_t want[] = {0, quillor::kit::kRightAnswerColor, quillor::kit::kRightAnswerColor,
                                  quillor::kit::kWrongAnswerColor, platform::ui::kSystemWindowBackground,
                                  platform::ui::kSystemWindowBackground};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(quillor::kit::backColor(c.answerLabel(i)), want[i]) << i;
        // The ticks cover the stored choices 1 and 3 and also option 2, which is ticked only
        // because it is correct.
        EXPECT_EQ(c.button(i)->isChecked(), i <= 3) << i;
        EXPECT_FALSE(c.button(i)->isEnabled()) << i;
    }
    EXPECT_FALSE(c.explanationLabel()->isHidden());
}

// ---------------------------------------------------------------- End of the exam

TEST_F(ExamWindowTest, EndExamNoKeepsTheTestAndYesStoresTheAnswerBeforeGrading)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam();
    choice(e).button(2)->setChecked(true);
    MessageBoxScript::answer(box::No);
    e->endExam();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to end the exam");
    EXPECT_EQ(MessageBoxScript::shown().back().title, "End Exam");
    EXPECT_EQ(MessageBoxScript::shown().back().style, box::YesNo);
    EXPECT_TRUE(windows().isLoaded("frmExam"));
    EXPECT_TRUE(e->examTimer->enabled());
    // After a No nothing has been stored, not even the choice on screen. The save belongs to the
    // Yes, and there it comes before the grade window loads.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    EXPECT_EQ(FakeGrade::loads, 0);

    MessageBoxScript::answer(box::Yes);
    e->endExam();
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(FakeGrade::shows, 1);
    EXPECT_EQ(FakeGrade::answersAtLoad, 1);
}

TEST_F(ExamWindowTest, AnEndThatFailsKeepsTheTestAndItsCountdownGoing)
{
    makeTest({kSingle, kSingle});
    ExamWindow* e = openExam(1);
    choice(e).button(2)->setChecked(true);
    // With the table renamed, the save that endExam makes first runs into a database error, so the
    // end breaks off before anything is graded.
    db().execute("ALTER TABLE AnsSelected RENAME TO AnsSelectedAway");   // the answer cannot be stored
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    EXPECT_TRUE(windows().isLoaded("frmExam"));
    EXPECT_EQ(MessageBoxScript::shown().back().style, box::Critical);
    EXPECT_EQ(FakeGrade::loads, 0);
    // The attempt has to be taken back completely, the ended state as well as the timer, because
    // the candidate goes on working and ends the exam again further down.
    EXPECT_FALSE(e->examEnded());
    EXPECT_TRUE(e->examTimer->enabled());
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "00:00:58");

    db().execute("ALTER TABLE AnsSelectedAway RENAME TO AnsSelected");
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 1);
    EXPECT_EQ(FakeGrade::answersAtLoad, 1);
}

TEST_F(ExamWindowTest, CloseBoxAsksLikeEndExam)
{
    makeTest({kSingle});
    ExamWindow* e = openExam();
    MessageBoxScript::answer(box::No);
    // Closing the window goes through the same question as the End Exam button: a No refuses the
    // close and the window stays loaded. Two closes give two messages in all, so neither of them
    // asks twice.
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
    ExamWindow* e = openExam();
    e->showMaximized();
    // Called by hand so that the case does not depend on when the resize event arrives.
    e->onResize();
    FakeGrade::stateAtLoad = -1;
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = windows().ifLoaded("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->windowStateValue(), WindowMaximized);
    // The grade window knows it when it loads, to lay itself out maximised.
    EXPECT_EQ(FakeGrade::stateAtLoad, WindowMaximized);
}

// ---------------------------------------------------------------- Review views

TEST_F(ExamWindowTest, SavedResultViewShowsAnswersColouredAndReadOnly)
{
    makeTest({kSingle, kMulti});
    db().execute("INSERT INTO AnsSelected (QId, Answer) VALUES (101, 3)");
    session().view = quillor::startup::ExamView::SavedResult;
    // Zero makes the load find out the number of questions from the drawn test itself; the two
    // rows there have to give 2.
    session().questionCount = 0;
    ExamWindow* e = openExam();
    EXPECT_EQ(session().questionCount, 2);
    EXPECT_EQ(e->positionLabel->text(), "1 of 2");
    EXPECT_FALSE(e->examTimer->enabled());
    EXPECT_TRUE(e->timeLabel->isHidden());
    EXPECT_TRUE(e->learnBookmarkBox->isHidden());
    EXPECT_TRUE(e->resetButton->isHidden());
    EXPECT_FALSE(e->reviewButton->isEnabled());
    EXPECT_EQ(e->endExamButton->text(), "&Close");
    EXPECT_FALSE(e->rightLegend->isHidden());
    // Correct option 2 green and selected; the chosen wrong option 3 red.
    EXPECT_TRUE(choice(e).button(2)->isChecked());
    EXPECT_EQ(quillor::kit::backColor(choice(e).answerLabel(2)), 0xC0FFC0u);
    // The colour is written with blue first and red last, so 0xC0C0FF is a light red and 0xC0FFC0
    // a light green.
    EXPECT_EQ(quillor::kit::backColor(choice(e).answerLabel(3)), 0xC0C0FFu);
    EXPECT_FALSE(choice(e).button(1)->isEnabled());
    EXPECT_FALSE(choice(e).explanationLabel()->isHidden());
    EXPECT_EQ(choice(e).explanationLabel()->text(), "Explanation\r\nBecause.");
    // Below the last answer (100 at display, 200 after the relayout of the shown window).
    EXPECT_GE(tw::top(choice(e).explanationLabel()), tw::top(choice(e).answerLabel(4)) + tw::height(choice(e).answerLabel(4)) + 100);

    e->onNextClicked();
    EXPECT_EQ(shownQuestion(), 102);
    // Only the row added at the start is there: Next moves on in this view without storing the
    // ticks that the view itself has put on.
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 1);   // nothing saved
    e->endExam();
    // Closing a saved result must not ask whether to end the exam. The test for an empty list
    // comes first, so lastPrompt is not called when no message was shown.
    EXPECT_TRUE(MessageBoxScript::shown().empty() || MessageBoxScript::lastPrompt() != "Do you want to end the exam");
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(FakeGrade::loads, 0);
}

TEST_F(ExamWindowTest, ReviewIncorrectViewWalksOnlyIncorrectQuestions)
{
    makeTest({kSingle, kSingle, kSingle, kSingle});
    db().execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (102, 103, 104)");
    session().view = quillor::startup::ExamView::ReviewIncorrect;
    ExamWindow* e = openExam();
    EXPECT_EQ(e->shownKind(), "UA");   // the load shows nothing
    e->reviewIncorrect();
    EXPECT_EQ(shownQuestion(), 102);
    EXPECT_EQ(e->positionLabel->text(), "1 of 3");
    e->onNextClicked();
    EXPECT_EQ(shownQuestion(), 103);
    EXPECT_EQ(e->positionLabel->text(), "2 of 3");
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    e->endExam();
    // Ending takes the session out of this view, so the setting does not outlive the window it was
    // made for.
    EXPECT_NE(session().view, quillor::startup::ExamView::ReviewIncorrect);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
}

// ---------------------------------------------------------------- Layout and font size

TEST_F(ExamWindowTest, FontCommandsStopAtTheirLimitsAndKeepTheSize)
{
    makeTest({kSingle});
    db().execute("UPDATE user_font SET font_size = 12");
    ExamWindow* e = openExam();
    EXPECT_EQ(e->fontSize(), 12);
    const double before = tw::fontSize(choice(e).answerLabel(1));
    // The sizes go from 11 to 15. One step down from 12 reaches the lower limit and turns the
    // command off, and the new size is in the bank at once.
    e->onDecreaseFont();
    EXPECT_EQ(e->fontSize(), 11);
    EXPECT_FALSE(e->decreaseFontAction->isEnabled());
    EXPECT_TRUE(e->increaseFontAction->isEnabled());
    EXPECT_DOUBLE_EQ(tw::fontSize(choice(e).answerLabel(1)), before - 1);
    EXPECT_EQ(count("SELECT font_size FROM user_font"), 11);
    // Four steps lead from 11 to 15, the upper limit, where Increase goes off and Decrease is on
    // again.
    for (int i = 0; i < 4; ++i) e->onIncreaseFont();
    EXPECT_EQ(e->fontSize(), 15);
    EXPECT_FALSE(e->increaseFontAction->isEnabled());
    EXPECT_TRUE(e->decreaseFontAction->isEnabled());
    // Answers follow the larger question label in a chain.
    EXPECT_EQ(tw::top(choice(e).button(2)), tw::top(choice(e).answerLabel(1)) + tw::height(choice(e).answerLabel(1)) + 100);
}

TEST_F(ExamWindowTest, StoredSizeOutsideTheRangeLeavesBothMenusEnabled)
{
    makeTest({kSingle, kSingle});
    // 20 lies above the range and equals neither limit, so the load turns neither command off. A
    // single Increase is then enough to disable that command.
    db().execute("UPDATE user_font SET font_size = 20");
    ExamWindow* e = openExam();
    EXPECT_EQ(e->fontSize(), 20);
    EXPECT_TRUE(e->increaseFontAction->isEnabled());
    EXPECT_TRUE(e->decreaseFontAction->isEnabled());
    e->onIncreaseFont();
    EXPECT_FALSE(e->increaseFontAction->isEnabled());
}

TEST_F(ExamWindowTest, WindowSnapsBackToItsMinimumSize)
{
    makeTest({kSingle});
    ExamWindow* e = openExam();
    e->resize(300, 200);
    e->onResize();
    // The limits are in twips, 15 to a pixel: 12255 by 8760 twips are 817 by 584 pixels. One pixel
    // less is accepted, to allow for rounding.
    EXPECT_GE(e->frameGeometry().width() * 15, 12255 - 15);
    EXPECT_GE(e->frameGeometry().height() * 15, 8760 - 15);
}

TEST_F(ExamWindowTest, LongAnswersShowTheScrollBarAndScrollingMovesThemTogether)
{
    std::string longText(1500, 'w');
    for (std::size_t i = 5; i < longText.size(); i += 6) longText[i] = ' ';
    makeTest({kSingle});
    db().execute("UPDATE Answers SET Answer = ? WHERE QId = 101", {longText});
    ExamWindow* e = openExam();
    ASSERT_FALSE(choice(e).scrollBar()->isHidden());
    const int bottom = tw::top(choice(e).answerLabel(4)) + tw::height(choice(e).answerLabel(4));
    // The bar's range ends at the bottom of the last answer but is capped: a bottom at 40000 twips
    // would give 32767.
    EXPECT_EQ(choice(e).scrollBar()->maximum(), std::min(bottom, 32767));
    const int topBefore = tw::top(choice(e).button(3));
    choice(e).scrollBar()->setValue(720);
    // Scrolling by 720 twips, which is 48 whole pixels, moves an option up by just that much. Its
    // label keeps the same top as its button, so the two stay side by side.
    EXPECT_EQ(tw::top(choice(e).button(3)), topBefore - 720);
    EXPECT_EQ(tw::top(choice(e).answerLabel(3)), tw::top(choice(e).button(3)));
    e->onResize();   // a resize scrolls back to the top
    EXPECT_EQ(choice(e).scrollBar()->value(), 0);
    EXPECT_EQ(tw::top(choice(e).button(3)), topBefore);
}
