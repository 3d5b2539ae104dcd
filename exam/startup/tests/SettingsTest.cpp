/*
 * Drives the settings window and the category customisation window through their handlers and
 * checks what they write to the bank. The settings window picks a source of questions (all, a
 * numbered block, bookmarked or customised), and Next either shows one message and stays open or
 * fills QuestIds and opens the exam. The customisation window fills Cust_Ques, which the
 * customised choice then counts. Messages collect in MessageBoxScript, so the tests clear it
 * before a step whose messages they count afresh.
 */
#include "StartupTestEnv.h"
#include "kit/ControlKit.h"

#include "startup/SettingsWindow.h"
#include "startup/ModeWindow.h"
#include "startup/CategoryCustomisationWindow.h"

#include "bank/BankTables.h"

#include <QKeyEvent>

using namespace platform::ui;
using namespace quillor::startup;

class SettingsTest : public StartupWindowTest {
protected:
    // Sets the bank to exactly this many questions before the window is fetched, because the
    // window shows the count as soon as it is loaded. With 0 the bank stays empty.
    SettingsWindow* settings(int questions)
    {
        fx->clearQuestions();
        if (questions) fx->addQuestions(questions);
        return windows().get<SettingsWindow>("FrmSettings");
    }
    // Ticks the option first and then calls its click handler directly, so that the handler finds
    // the option already chosen.
    void choose(QRadioButton* option, void (SettingsWindow::*handler)(), SettingsWindow* w)
    {
        quillor::kit::setOption(option, true);
        (w->*handler)();
    }
};

TEST_F(SettingsTest, DefaultsTakeTheWholeBankAndStartTheExam)
{
    auto* w = settings(300);
    EXPECT_EQ(w->windowTitle(), "Settings");
    EXPECT_TRUE(w->allOption->isChecked());
    EXPECT_EQ(w->availableQuestionsLabel->text(), "300");
    EXPECT_EQ(w->questionCountEdit->text(), "300");
    EXPECT_EQ(w->startFromEdit->text(), "1");
    EXPECT_EQ(w->minutesEdit->text(), "180");
    w->onNextClicked();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    EXPECT_EQ(session().examMinutes, 180);
    EXPECT_EQ(session().questionCount, 300);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 300);
    // The test is numbered from 1 and begins with the question named in the start box, here also
    // 1.
    EXPECT_EQ(count("SELECT QId FROM QuestIds WHERE [Index] = 1"), 1);
    EXPECT_TRUE(windows().ifLoaded("frmExam")->isVisible());
    // Next has unloaded the settings window, so w is not used again from here on.
    EXPECT_FALSE(windows().isLoaded("FrmSettings"));
    // Test assembly reports its progress on the mode window, which is loaded hidden.
    auto* mode = windows().ifLoaded<ModeWindow>("frmMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_FALSE(mode->isVisible());
    EXPECT_EQ(mode->progressBar->value(), 9);
}

TEST_F(SettingsTest, NextChecksTheEntriesInOrder)
{
    // Each row breaks one rule and names the one message expected for it. The block must end
    // inside the bank's 300 questions: 50 from 260 would end at 309, and 300 from 2 at 301. "00"
    // consists of digits but is zero, and 99999999999 consists of digits but is too large for a
    // 32-bit number. Prompts and titles are compared letter for letter, so a change of wording in
    // the window has to be made here too.
    struct Case {
        const char* option; const char* number; const char* start; const char* minutes;
        const char* message; const char* title;
    } cases[] = {
        {"Optselectnoques", "", "1", "180", "Please Enter the number of Questions", "Exam Questions"},
        {"Optselectnoques", "5", "", "180", "Please Enter the starting Question number", "Exam Questions"},
        {"Optselectnoques", "0", "1", "180", "Number of Questions cannot be zero", "Number of Questions"},
        {"Optselectnoques", "5", "0", "180", "Starting Question Number cannot be zero", "Prelavorium"},
        {"Optselectnoques", "50", "260", "180", "Sufficient Questions not available", "Exam Questions"},
        {"optAll", "300", "2", "180", "Sufficient Questions not avialable", "Exam Questions"},
        {"Optselectnoques", "5", "1", "", "Please Enter the Time", "Exam Time"},
        {"Optselectnoques", "5", "1", "1a", "Please Specify the Time Properly", "Exam TIme"},
        {"Optselectnoques", "5", "1", "00", "Please Specify the Time Properly", "Exam TIme"},
        {"Optselectnoques", "5", "1", "1000", "Please Specify the Time Less than 1000 Minutes", "Exam TIme"},
        // Pasted text is checked before it is taken as a number.
        {"Optselectnoques", "5x", "1", "180", "Please Enter only Numeric value for Number of Questions", "Number of Questions"},
        {"Optselectnoques", "5", "-1", "180", "Please Enter only Numeric value for starting question number", "Prelavorium"},
        {"Optselectnoques", "99999999999", "1", "180", "Please Enter only Numeric value for Number of Questions", "Number of Questions"},
    };
    auto* w = settings(300);
    // One window serves all the rows, which works because a refused Next leaves it loaded.
    for (const auto& c : cases) {
        MessageBoxScript::clear();
        if (QString(c.option) == "optAll") choose(w->allOption, &SettingsWindow::onAllClicked, w);
        else choose(w->numberOption, &SettingsWindow::onSelectNumberClicked, w);
        // The boxes are filled after the option is chosen, since choosing an option can write to
        // them, as the bookmarked and customised choices do in later tests.
        w->questionCountEdit->setText(c.number);
        w->startFromEdit->setText(c.start);
        w->minutesEdit->setText(c.minutes);
        w->onNextClicked();
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u) << c.message;
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().title, c.title);
        // A refused entry must not leave part of a test behind.
        EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 0);
        EXPECT_TRUE(windows().isLoaded("FrmSettings"));
    }
    // The last block that fits is accepted, with 999 minutes.
    MessageBoxScript::clear();
    choose(w->numberOption, &SettingsWindow::onSelectNumberClicked, w);
    w->questionCountEdit->setText("50");
    // 251 + 50 - 1 is 300, the last question of the bank; one further and the block would be
    // refused.
    w->startFromEdit->setText("251");
    w->minutesEdit->setText("999");
    w->onNextClicked();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    EXPECT_EQ(count("SELECT min(QId) FROM QuestIds"), 251);
    EXPECT_EQ(count("SELECT max(QId) FROM QuestIds"), 300);
}

TEST_F(SettingsTest, SelectionsThatYieldNoQuestionGetAMessageAndNoTest)
{
    auto* w = settings(0);
    EXPECT_EQ(w->questionCountEdit->text(), "0");
    // With no questions the start box shows 0 instead of the usual 1.
    EXPECT_EQ(w->startFromEdit->text(), "0");
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "Questions are not available");

    // An empty bank with a typed block: the sufficiency checks do not apply.
    MessageBoxScript::clear();
    // The same empty bank gives a different message here, because the typed block gets past the
    // entry checks and is refused only when it yields no question.
    choose(w->numberOption, &SettingsWindow::onSelectNumberClicked, w);
    w->questionCountEdit->setText("5");
    w->startFromEdit->setText("1");
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "No questions are available for this selection");
    EXPECT_FALSE(windows().isLoaded("frmExam"));
}

TEST_F(SettingsTest, BookmarkedQuestions)
{
    auto* w = settings(20);
    choose(w->bookmarkedOption, &SettingsWindow::onBookmarkedClicked, w);
    EXPECT_EQ(w->questionCountEdit->text(), "0");
    EXPECT_EQ(w->availableQuestionsLabel->text(), "0");
    EXPECT_EQ(w->startFromEdit->text(), "0");
    EXPECT_TRUE(w->questionCountEdit->isReadOnly());
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "BookMarked questions are not available");
    EXPECT_EQ(lastBox().title, "Prelavorium");

    MessageBoxScript::clear();
    // Inserted out of order on purpose: the test must list them by question id, as 3, 7, 12.
    fx->db().execute("INSERT INTO BookMark (QId) VALUES (7), (3), (12)");
    // Chosen again so that the window counts the bookmarks just inserted into the bank.
    choose(w->bookmarkedOption, &SettingsWindow::onBookmarkedClicked, w);
    EXPECT_EQ(w->questionCountEdit->text(), "3");
    w->startFromEdit->setText("2");   // locked in the window; the check still holds
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    // Three questions from the second would end at the fourth, and there are only three bookmarks.
    EXPECT_EQ(lastBox().prompt, "Sufficient Questions not available");
    MessageBoxScript::clear();
    w->startFromEdit->setText("1");
    w->onNextClicked();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    auto qs = quillor::bank::testQuestions(fx->db());
    ASSERT_EQ(qs.size(), 3u);
    EXPECT_EQ(qs[0].QId, 3);
    EXPECT_EQ(qs[2].QId, 12);
}

TEST_F(SettingsTest, KeyFilterDropsEverythingButDigitsAndBackspace)
{
    auto* w = settings(30);
    choose(w->numberOption, &SettingsWindow::onSelectNumberClicked, w);
    w->questionCountEdit->setText("");
    // sendEvent delivers the key before it returns, so the box's text and the messages can be
    // checked right after each call.
    auto type = [](QWidget* target, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(target, &press);
    };
    type(w->questionCountEdit, Qt::Key_1, "1");
    type(w->questionCountEdit, Qt::Key_2, "2");
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    type(w->questionCountEdit, Qt::Key_A, "a");
    type(w->questionCountEdit, Qt::Key_Return, "\r");
    // Ctrl+V arrives as the control character 22, which is neither a digit nor a backspace, so
    // pasting by key is refused like a letter.
    type(w->questionCountEdit, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(w->questionCountEdit->text(), "12");
    // One message each for the letter, Return and Ctrl+V; the two digits gave none.
    ASSERT_EQ(MessageBoxScript::shown().size(), 3u);
    EXPECT_EQ(lastBox().prompt, "Please Enter only Numeric value for Number of Questions");
    EXPECT_EQ(lastBox().title, "Number of Questions");
    type(w->questionCountEdit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(w->questionCountEdit->text(), "1");
    MessageBoxScript::clear();
    type(w->startFromEdit, Qt::Key_Minus, "-");
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "Please Enter only Numeric value for starting question number");
    EXPECT_EQ(lastBox().style, box::OkOnly);
}

TEST_F(SettingsTest, FocusInAnUnlockedBoxSwitchesToANumberOfQuestions)
{
    auto* w = settings(30);
    // A start other than 1, so that the reset made by the focus handler shows.
    w->startFromEdit->setText("7");
    w->onQuestionCountFocused();   // unlocked at design time, "all" selected
    EXPECT_TRUE(w->numberOption->isChecked());
    EXPECT_EQ(w->startFromEdit->text(), "1");
    choose(w->allOption, &SettingsWindow::onAllClicked, w);
    w->onQuestionCountFocused();   // locked now: nothing changes
    EXPECT_TRUE(w->allOption->isChecked());
}

TEST_F(SettingsTest, BackAndCloseBoxReturnToTheModeWindow)
{
    auto* w = settings(10);
    w->onBackClicked();
    EXPECT_FALSE(windows().isLoaded("FrmSettings"));
    EXPECT_TRUE(windows().ifLoaded("frmMode")->isVisible());
    // Unloads the mode window as well; otherwise the last check could pass on the one that Back
    // had shown.
    windows().unloadAll();
    settings(10)->close();
    EXPECT_FALSE(windows().isLoaded("FrmSettings"));
    EXPECT_TRUE(windows().ifLoaded("frmMode")->isVisible());
}

// Fills the bank with three categories holding 10, 0 and 5 questions. One is empty and one has an
// apostrophe in its name, a character that ends a text literal in SQL if it is not doubled. The
// base SetUp must run first, as it provides fx, and the old categories are deleted so that ids 1
// to 3 are the only ones.
class CustomizeTest : public StartupWindowTest {
protected:
    void SetUp() override
    {
        StartupWindowTest::SetUp();
        fx->clearQuestions();
        fx->db().execute("DELETE FROM Categories");
        fx->addCategory(1, "Routing");
        fx->addCategory(2, "Empty one");
        fx->addCategory(3, "O'Reilly's");
        fx->addQuestions(10, 2, 1);
        fx->addQuestions(5, 2, 3);
    }
};

TEST_F(CustomizeTest, ListsEveryCategoryTickedAndSavesTheTickedOnes)
{
    auto* c = windows().get<CategoryCustomisationWindow>("frmcustomizeques");
    ASSERT_EQ(c->categoryGrid->rowCount(), 3);
    EXPECT_EQ(c->categoryGrid->item(0, 0)->text(), "1");
    EXPECT_EQ(c->categoryGrid->item(2, 1)->text(), "O'Reilly's");
    EXPECT_EQ(c->categoryGrid->item(0, 2)->text(), "10");
    EXPECT_EQ(c->categoryGrid->item(1, 2)->text(), "0");
    EXPECT_EQ(c->categoryGrid->item(2, 2)->text(), "5");
    // The boxes are counted from 1 while the grid's rows start at 0, so three categories need four
    // entries and box i belongs to row i - 1.
    ASSERT_EQ(c->categoryChecks.size(), 4u);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(c->categoryChecks[static_cast<std::size_t>(i)]->isChecked());
    // Leaves out the 10 questions of the first category. The second has none, so the 5 saved all
    // come from the third.
    c->categoryChecks[1]->setChecked(false);
    c->onSaveCloseClicked();
    EXPECT_FALSE(windows().isLoaded("frmcustomizeques"));
    EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques WHERE catind = 3"), 5);

    // Cancel writes every question that has a category, whatever the boxes say.
    c = windows().get<CategoryCustomisationWindow>("frmcustomizeques");
    for (int i = 1; i <= 3; ++i) c->categoryChecks[static_cast<std::size_t>(i)]->setChecked(false);
    c->onCancelClicked();
    // All boxes are unticked, yet 10 + 5 questions are written.
    EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques"), 15);

    // The close box keeps the earlier choice.
    c = windows().get<CategoryCustomisationWindow>("frmcustomizeques");
    // Had this been saved, only 5 questions would remain, so the 15 below shows that closing wrote
    // nothing.
    c->categoryChecks[1]->setChecked(false);
    c->close();
    EXPECT_EQ(count("SELECT count(*) FROM Cust_Ques"), 15);
}

TEST_F(CustomizeTest, SettingsCountTheCustomisedSetAndRefuseAnEmptyOne)
{
    auto* w = windows().get<SettingsWindow>("FrmSettings");
    fx->db().execute("DELETE FROM Cust_Ques");
    // The customisation window is shown modally; the hook saves with no category ticked.
    AppWindow::setModalHook([](AppWindow* f) {
        if (auto* c = qobject_cast<CategoryCustomisationWindow*>(f)) {
            for (std::size_t i = 1; i < c->categoryChecks.size(); ++i) c->categoryChecks[i]->setChecked(false);
            c->onSaveCloseClicked();
        }
    });
    quillor::kit::setOption(w->customOption, true);
    w->onCustomClicked();
    AppWindow::setModalHook({});
    EXPECT_EQ(w->questionCountEdit->text(), "0");
    EXPECT_EQ(w->availableQuestionsLabel->text(), "0");
    EXPECT_EQ(w->startFromEdit->text(), "0");
    // An empty customised set is refused with its own message, and the settings window stays open
    // for the second try.
    w->onNextClicked();
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt, "Number of Customize Questions cannot be zero");

    MessageBoxScript::clear();
    AppWindow::setModalHook([](AppWindow* f) {
        // Saves the boxes as they stand on loading. They come up ticked although the last save
        // chose none, so all 15 questions are taken.
        if (auto* c = qobject_cast<CategoryCustomisationWindow*>(f)) c->onSaveCloseClicked();
    });
    w->onCustomClicked();
    AppWindow::setModalHook({});
    EXPECT_EQ(w->questionCountEdit->text(), "15");
    w->onNextClicked();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    // The customised set has become the test itself, one row for each of its questions.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 15);
}
