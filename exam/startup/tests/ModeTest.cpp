/*
 * Tests the mode window, and the configuration window reached from it, against banks of chosen
 * sizes. Loading the mode window divides the questions into whole blocks of 60 and builds one
 * choice for each block, with the Final Exam last. A test therefore sets up the questions, and any
 * configuration the load should see, before it loads the window. Starting an exam fills QuestIds
 * and AnsIds and sets the session; the configuration tests go on to check what OK and Cancel leave
 * in AdminConfig and in the mode window still open behind.
 */
#include "StartupTestEnv.h"
#include "kit/ControlKit.h"

#include "startup/ExamConfigWindow.h"
#include "startup/ModeWindow.h"

#include "bank/BankTables.h"
#include "ui/Units.h"

#include <QAction>
#include <QMenu>

using namespace platform::ui;
using namespace quillor::startup;

namespace {

// The captions in index order, starting at 1 because element 0 is a hidden template. The list is
// empty when exam mode is off, also if the vector itself is empty.
QStringList examCaptions(ModeWindow* w)
{
    QStringList out;
    for (std::size_t i = 1; i < w->examOptions.size(); ++i) out << w->examOptions[i]->text();
    return out;
}

// The menu's counterpart of examCaptions. Both must give the same list, since an index stands for
// the same exam in either.
QStringList menuCaptions(ModeWindow* w)
{
    QStringList out;
    for (std::size_t i = 1; i < w->examActions.size(); ++i) out << w->examActions[i]->text();
    return out;
}

} // namespace

class ModeTest : public StartupWindowTest {
protected:
    // Empties the question table first, so the bank holds exactly the number asked for. A window
    // already loaded would be returned as it is, with its old exam count; a test that loads twice
    // calls unloadAll in between.
    ModeWindow* loadMode(int questions)
    {
        fx->clearQuestions();
        if (questions) fx->addQuestions(questions);
        return windows().get<ModeWindow>("frmMode");
    }
};

TEST_F(ModeTest, LoadCountsTheExamsAndBuildsTheChoices)
{
    // Whole blocks only: 59 / 60 gives 0, 60 / 60 gives 1, and 130 / 60 gives 2 with 10 questions
    // over. With no full block Exam1 is still listed, and starting it is what gets refused.
    struct Case { int questions; int exams; QStringList captions; } cases[] = {
        {59, 0, {"Exam1", "Final Exam"}},
        {60, 1, {"Exam1", "Final Exam"}},
        {130, 2, {"Exam1", "Exam2", "Final Exam"}},
    };
    for (const auto& c : cases) {
        auto* w = loadMode(c.questions);
        ASSERT_NE(w, nullptr);
        auto cfg = quillor::bank::readAdminConfig(fx->db());
        auto def = quillor::bank::readAdminDef(fx->db());
        EXPECT_EQ(cfg->Exams, c.exams);
        // The count goes into the defaults as well as the configuration; the configuration window
        // later takes the default as the upper limit.
        EXPECT_EQ(def->Exams, c.exams);
        EXPECT_EQ(cfg->NofQues, 60);
        EXPECT_EQ(examCaptions(w), c.captions) << c.questions;
        EXPECT_EQ(menuCaptions(w), c.captions);
        EXPECT_TRUE(w->examOptions[1]->isChecked());
        // Exam1 is chosen in advance, but the choices stay disabled until exam mode itself is
        // picked.
        for (std::size_t i = 1; i < w->examOptions.size(); ++i) EXPECT_FALSE(w->examOptions[i]->isEnabled());
        // isVisibleTo answers for the option's own state even while the window is not shown, when
        // isVisible would be false for every child.
        EXPECT_FALSE(w->examOptions[0]->isVisibleTo(w));
        EXPECT_FALSE(w->examChoiceFrame->isEnabled());
        EXPECT_EQ(w->modeFrame->title(), "Tarvex Practice Tests");
        windows().unloadAll();
    }
}

TEST_F(ModeTest, ExamChoicesStandThreeHundredTwipsApartAndTheFinalExamApart)
{
    auto* w = loadMode(130);
    // Positions are compared in twips, converted back from the pixels the widgets really have.
    auto top = [&](int i) { return pxToTwips(w->examOptions[static_cast<std::size_t>(i)]->y()); };
    auto width = [&](int i) { return pxToTwips(w->examOptions[static_cast<std::size_t>(i)]->width()); };
    EXPECT_EQ(top(1), 300);
    EXPECT_EQ(top(2), 600);
    // 300 and 600 twips are 20 and 40 whole pixels and can be compared exactly, but 980 / 15 is
    // 65.33. The tolerance of 14 stays just under one pixel. An even step would have put this
    // choice at 900, so the extra gap is still proved.
    EXPECT_NEAR(top(3), 980, 14);                 // whole pixels of 15 twips
    EXPECT_NEAR(width(3) - width(2), 100, 14);
}

TEST_F(ModeTest, NextInExamModeAssemblesTheChosenBlockAndOpensTheExamWindow)
{
    auto* w = loadMode(130);
    // The menu entry starts the exam in one step, with no option set and Next not pressed.
    w->onExamMenuTriggered(2);
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    auto& m = session();
    EXPECT_TRUE(m.examMode);
    EXPECT_EQ(m.questionCount, 60);
    EXPECT_EQ(m.examQuestionCount, 60);
    EXPECT_EQ(m.examMinutes, 90);
    EXPECT_EQ(m.examName, "Tarvex Practice Tests");
    EXPECT_EQ(m.examDate, QDate::currentDate());
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 60);
    // Choice 2 takes the second block in bank order: it begins at (2 - 1) * 60 + 1 = 61 and ends
    // at 2 * 60 = 120.
    EXPECT_EQ(count("SELECT min(QId) FROM QuestIds"), 61);
    EXPECT_EQ(count("SELECT max(QId) FROM QuestIds"), 120);
    // 240 rows for 60 questions come to four answers a question.
    EXPECT_EQ(count("SELECT count(*) FROM AnsIds"), 240);
    AppWindow* exam = windows().ifLoaded("frmExam");
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(exam->windowTitle(), " Exam2");
    EXPECT_TRUE(exam->isVisible());
    EXPECT_FALSE(windows().isLoaded("frmMode"));
}

TEST_F(ModeTest, FinalExamDrawsSixtyFromTheWholeBank)
{
    auto* w = loadMode(130);
    // With two blocks the choices are Exam1, Exam2 and Final Exam, so the final one has index 3.
    w->onExamMenuTriggered(3);
    // Counting distinct ids makes a question drawn twice show up as fewer than 60.
    EXPECT_EQ(count("SELECT count(DISTINCT QId) FROM QuestIds"), 60);
    EXPECT_EQ(windows().ifLoaded("frmExam")->windowTitle(), "Final Exam");
}

TEST_F(ModeTest, ABankOfFewerThanSixtyQuestionsGetsAMessageAndNoTest)
{
    auto* w = loadMode(59);
    fx->db().execute("INSERT INTO QuestIds ([Index], QId) VALUES (1, 5)");   // an earlier test stays
    // With 59 questions these two are the whole list: Exam1 and the Final Exam.
    for (int choice : {1, 2}) {
        MessageBoxScript::clear();
        w->onExamMenuTriggered(choice);
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
        EXPECT_EQ(lastBox().title, "Exam Questions");
        // The one row put in above must survive: the number of questions is checked before the old
        // test is cleared.
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 1);
        EXPECT_FALSE(windows().isLoaded("frmExam"));
        EXPECT_TRUE(windows().isLoaded("frmMode"));
    }
}

TEST_F(ModeTest, LearnModeOpensTheSettingsWindowAndDatesTheTest)
{
    // Ten questions are enough here; the minimum of 60 holds for exams and not for learn mode.
    auto* w = loadMode(10);
    w->onLearnModeTriggered();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    AppWindow* settings = windows().ifLoaded("FrmSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_FALSE(windows().isLoaded("frmMode"));
    EXPECT_FALSE(session().examMode);
    // This is the configured size of a test, not the ten questions the bank holds.
    EXPECT_EQ(session().questionCount, 60);
    EXPECT_EQ(session().examDate, QDate::currentDate());
    EXPECT_TRUE(session().examTime.isValid());
}

TEST_F(ModeTest, NextWithoutAChoiceAsksForOneAndSetsNoDate)
{
    auto* w = loadMode(10);
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "Please Select a Option");
    EXPECT_EQ(lastBox().title, "Select Option");
    // The date is set only once a mode is chosen, so a refused Next leaves the session without
    // one.
    EXPECT_TRUE(session().examDate.isNull());
}

TEST_F(ModeTest, ConfiguredModesAreOfferedOrDisabled)
{
    fx->db().execute("UPDATE AdminConfig SET LearnMode = 0, ExamMode = 0");
    auto* w = loadMode(130);
    EXPECT_FALSE(w->learnOption->isEnabled());
    EXPECT_FALSE(w->learnModeAction->isEnabled());
    EXPECT_FALSE(w->examOption->isEnabled());
    EXPECT_FALSE(w->examModeMenu->isEnabled());
    EXPECT_TRUE(examCaptions(w).isEmpty());
    // The modes are read at load, so the window must go before the changed row can take effect.
    windows().unloadAll();

    fx->db().execute("UPDATE AdminConfig SET LearnMode = 1, ExamMode = 1, Etype = 'A'");
    w = loadMode(130);
    EXPECT_TRUE(w->examModeMenu->isEnabled());
    quillor::kit::setOption(w->examOption, true);
    // Picking exam mode in the window swaps the two ways in: the menu is disabled, and the frame
    // with its choices is enabled.
    w->onExamModeClicked();
    EXPECT_FALSE(w->examModeMenu->isEnabled());
    EXPECT_TRUE(w->examChoiceFrame->isEnabled());
    EXPECT_TRUE(w->examOptions[1]->isEnabled());
}

TEST_F(ModeTest, SavedResultsKeepTheModeFrameDisabledUntilTheFlagClears)
{
    auto* w = loadMode(10);
    w->onSavedResultsTriggered();
    EXPECT_TRUE(windows().isLoaded("frmResBrief"));
    EXPECT_FALSE(w->modeFrame->isEnabled());
    // Activation alone does not free the frame: it stays disabled while the session views a saved
    // result, and is enabled by the first activation after the view is back to Test.
    session().view = quillor::startup::ExamView::SavedResult;
    w->onActivate();
    EXPECT_FALSE(w->modeFrame->isEnabled());
    session().view = quillor::startup::ExamView::Test;
    w->onActivate();
    EXPECT_TRUE(w->modeFrame->isEnabled());
}

TEST_F(ModeTest, BackAndCloseBoxReturnToTheLogin)
{
    auto* w = loadMode(10);
    w->onBackClicked();
    EXPECT_FALSE(windows().isLoaded("frmMode"));
    EXPECT_TRUE(windows().ifLoaded("frmLogin")->isVisible());
    // Removes the login window Back opened, so that the last check can only be met by the one the
    // close box opens.
    windows().unloadAll();
    w = loadMode(10);
    // Loaded only so that there is an exam window for the close box to take down.
    windows().get("frmExam");
    w->close();
    EXPECT_FALSE(windows().isLoaded("frmMode"));
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_TRUE(windows().isLoaded("frmLogin"));
}

class ConfigTest : public ModeTest {
protected:
    // Opens the configuration window the way a user does, by its option and Next. It needs mode
    // set by loadMode beforehand, and gives null when Next opened nothing.
    ExamConfigWindow* config()
    {
        quillor::kit::setOption(mode->configOption, true);
        mode->onNextClicked();
        return windows().ifLoaded<ExamConfigWindow>("frmAdminConfig");
    }
    // Set by each test from loadMode. It stays usable after OK and Cancel, which change the mode
    // window in place.
    ModeWindow* mode = nullptr;
};

TEST_F(ConfigTest, ShowsTheConfigurationAndTheDefaults)
{
    mode = loadMode(130);
    // Changed after the mode window has loaded: the configuration window must read the table when
    // it opens. The exam count of 2 comes from the 130 questions counted at load.
    fx->db().execute("UPDATE AdminConfig SET PassPercentage = 70, Review = 0");
    auto* c = config();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->passPercentageEdit->text(), "70");
    EXPECT_EQ(c->examCountEdit->text(), "2");
    EXPECT_FALSE(c->reviewButtonCheck->isChecked());
    EXPECT_TRUE(c->passPercentageEdit->isReadOnly());
    c->onDefaultClicked();
    EXPECT_EQ(c->passPercentageEdit->text(), "80");
    EXPECT_TRUE(c->reviewButtonCheck->isChecked());
}

TEST_F(ConfigTest, OkChecksEveryValueBeforeTouchingTheModeWindow)
{
    mode = loadMode(130);
    // Each row spoils one field, named by a member pointer so that one loop serves them all. A
    // sign, a point or a space fails the digit check, as in "-1", "1.5" and "6 0". "3" exceeds the
    // 2 exams of 130 questions. "99999999999" is too large for a 32-bit int and must still be
    // reported as above 32767. "000" passes as digits and is then refused as zero.
    struct Case { QLineEdit* ExamConfigWindow::*box; const char* text; const char* message; const char* title; } cases[] = {
        {&ExamConfigWindow::examNameEdit, "", "Please enter a exam name", "Exam Name"},
        {&ExamConfigWindow::examCountEdit, "", "Please Enter the Number of Exams", "Exams"},
        {&ExamConfigWindow::examCountEdit, "-1", "Please Enter only Numeric value for Number of Exams", "Exams"},
        {&ExamConfigWindow::examCountEdit, "0", "Number of exams cannot be zero", "Exams"},
        {&ExamConfigWindow::examCountEdit, "3", "Number of exams should be less than the default number of exams", "Exams"},
        {&ExamConfigWindow::questionsPerExamEdit, "6 0", "Please Enter only Numeric value for Number of Questions", "Exam Questions"},
        {&ExamConfigWindow::questionsPerExamEdit, "0", "NUmber of exams cannot be zero", "Exam Questions"},
        {&ExamConfigWindow::questionsPerExamEdit, "99999999999", "Number of Questions Per Exam cannot be greater than 32767", "Exam Questions"},
        {&ExamConfigWindow::passPercentageEdit, "101", "Pass Percentage should be Less than or Equal to 100", "Pass Percentage"},
        {&ExamConfigWindow::passPercentageEdit, "0", "Pass Percentage cannot be zero", "Pass Percentage"},
        {&ExamConfigWindow::maxScoreEdit, "1001", "Maximum score cannot be greater than 1000", "Maximim Score"},
        {&ExamConfigWindow::maxScoreEdit, "1.5", "Please Enter only Numeric value for Maximum Score", "Maximim Score"},
        {&ExamConfigWindow::maxTimeEdit, "1000", "Please Specify the Time Less than 1000 Minutes", "Exam Time"},
        {&ExamConfigWindow::maxTimeEdit, "000", "Maximum time cannot be less than or equal to zero", "Exam Time"},
        {&ExamConfigWindow::maxTimeEdit, "", "Please Enter the Maximum time", "Exam Time"},
    };
    for (const auto& k : cases) {
        // A window opened anew for each row, holding the stored values again, so that only the
        // field set below is wrong.
        auto* c = config();
        ASSERT_NE(c, nullptr) << k.message << " " << prompts().back().toStdString();
        MessageBoxScript::clear();
        (c->*k.box)->setText(k.text);
        c->onOkClicked();
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u) << k.message;
        EXPECT_EQ(lastBox().prompt, k.message);
        EXPECT_EQ(lastBox().title, k.title);
        EXPECT_TRUE(windows().isLoaded("frmAdminConfig"));
        // The refused OK leaves the exam list in place.
        EXPECT_EQ(examCaptions(mode), (QStringList{"Exam1", "Exam2", "Final Exam"}));
        EXPECT_EQ(quillor::bank::readAdminConfig(fx->db())->PassPercentage, 80);
        // Closes the window, so that the next round does not find the text refused in this one.
        c->onCancelClicked();
    }
}

TEST_F(ConfigTest, OkWritesTheValuesAndRebuildsTheModeWindow)
{
    mode = loadMode(130);
    // Set to another value first, so that the "B" found below must have been written by OK, which
    // stores it even with Learn Mode unticked.
    fx->db().execute("UPDATE AdminConfig SET Etype = 'L'");
    auto* c = config();
    c->examCountEdit->setText("001");    // leading zeros pass
    // 100, 1000 and 999 are the highest values accepted; one more in each is refused in the test
    // above.
    c->passPercentageEdit->setText("100");
    c->maxScoreEdit->setText("1000");
    c->maxTimeEdit->setText("999");
    c->learnModeCheck->setChecked(false);
    c->reviewButtonCheck->setChecked(false);
    c->onOkClicked();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    EXPECT_FALSE(windows().isLoaded("frmAdminConfig"));
    auto cfg = quillor::bank::readAdminConfig(fx->db());
    EXPECT_EQ(cfg->Etype, "B");
    EXPECT_EQ(cfg->Exams, 1);
    EXPECT_EQ(cfg->PassPercentage, 100);
    EXPECT_EQ(cfg->MaxScore, 1000);
    EXPECT_EQ(cfg->MaxTime, 999);
    EXPECT_FALSE(cfg->LearnMode);
    EXPECT_FALSE(cfg->Review);
    // Read as raw numbers, since the flags must lie in the table as 0 and 1; a true stored as -1
    // would fail here.
    EXPECT_EQ(fx->db().scalar("SELECT LearnMode FROM AdminConfig").toInt(), 0);
    EXPECT_EQ(fx->db().scalar("SELECT ExamMode FROM AdminConfig").toInt(), 1);
    EXPECT_FALSE(mode->learnOption->isEnabled());
    EXPECT_FALSE(mode->learnOption->isChecked());
    // The list is rebuilt from the one exam now configured, although the bank has questions for
    // two.
    EXPECT_EQ(examCaptions(mode), (QStringList{"Exam1", "Final Exam"}));
    EXPECT_TRUE(mode->examOptions[1]->isChecked());
    EXPECT_FALSE(mode->examOptions[1]->isEnabled());
}

TEST_F(ConfigTest, ExamModeOffLeavesNoExamList)
{
    mode = loadMode(130);
    auto* c = config();
    c->examModeCheck->setChecked(false);
    c->onOkClicked();
    EXPECT_FALSE(mode->examOption->isEnabled());
    EXPECT_FALSE(mode->examChoiceFrame->isEnabled());
    EXPECT_FALSE(mode->examModeMenu->isEnabled());
    EXPECT_TRUE(examCaptions(mode).isEmpty());
    // With exam mode gone, the choice falls to learn mode, so the window is not left without one.
    EXPECT_TRUE(mode->learnOption->isChecked());
}

TEST_F(ConfigTest, CancelLeavesALearnModeTheConfigurationSwitchedOffUnchosen)
{
    mode = loadMode(130);
    auto* c = config();
    c->learnModeCheck->setChecked(false);
    c->onOkClicked();
    ASSERT_FALSE(mode->learnOption->isEnabled());
    // Opened again, the factory values shown (Learn Mode ticked), then Cancel.
    c = config();
    // Default only fills the fields. Learn Mode is now ticked on screen but still off in the bank,
    // and Cancel has to go by the bank.
    c->onDefaultClicked();
    ASSERT_TRUE(c->learnModeCheck->isChecked());
    c->onCancelClicked();
    EXPECT_FALSE(windows().isLoaded("frmAdminConfig"));
    EXPECT_FALSE(quillor::bank::readAdminConfig(fx->db())->LearnMode);
    EXPECT_FALSE(mode->learnOption->isEnabled());
    // Going by the tick would select an option that is disabled.
    EXPECT_FALSE(mode->learnOption->isChecked());
}

TEST_F(ConfigTest, CancelSelectsLearnModeAndWritesNothing)
{
    mode = loadMode(130);
    auto* c = config();
    // An unsaved change, the reverse of the test above: the bank still has Learn Mode on, so
    // Cancel may select it.
    c->learnModeCheck->setChecked(false);
    c->onCancelClicked();
    EXPECT_FALSE(windows().isLoaded("frmAdminConfig"));
    EXPECT_TRUE(quillor::bank::readAdminConfig(fx->db())->LearnMode);
    EXPECT_TRUE(mode->learnOption->isChecked());
    // Learn mode being the choice, the exam choices must stay disabled.
    for (std::size_t i = 1; i < mode->examOptions.size(); ++i) EXPECT_FALSE(mode->examOptions[i]->isEnabled());
}
