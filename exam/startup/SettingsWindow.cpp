/*
 * Lets the user choose which questions of the bank make up a test, whether questions and answers
 * are shuffled and how many minutes it lasts, then starts it. The option handlers fill the count,
 * start and available numbers and lock or unlock the two boxes; the event filter watches focus and
 * keys in those. onNextClicked reads everything back from the widgets, checks it, assembles the
 * test in the bank, stores minutes and question count in the context's session and opens the exam
 * window. totalQuestions, read in onLoad, is the bank size that handlers and checks use.
 */
#include "startup/SettingsWindow.h"
#include "kit/ControlKit.h"
#include "startup/Artwork.h"
#include "startup/Program.h"
#include "startup/TestAssembly.h"
#include "startup/ModeWindow.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"
#include "text/Text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

using namespace platform::ui;

namespace quillor::startup {

namespace {

// A box's text as the number the checks compare: digits only, at most
// 9 of them; anything else is no number.
std::optional<long long> boxNumber(const QString& text)
{
    // Nine digits keep the value at or below 999999999, so a sum such as start - 1 + number in
    // onNextClicked cannot overflow.
    return platform::text::wholeNumber(text.toStdString(), {.minus = false, .mostDigits = 9});
}

// The source that Next passes to test assembly.
const char* sourceFor(const SettingsWindow& w)
{
    // The first two options name their own source; the all and the number options both fall
    // through to "Questions" and differ just in the count and start passed along.
    if (w.bookmarkedOption->isChecked()) return "BookMark";
    if (w.customOption->isChecked()) return "cust_ques";
    return "Questions";
}

} // namespace

// Builds the menus, the two option frames and the buttons, with positions in twips. The button and
// option handlers are connected last, and the real counts are filled in by onLoad.
SettingsWindow::SettingsWindow(ExamContext& context) : StartupWindow(context, QStringLiteral("FrmSettings"), QStringLiteral("Settings"), 10800, 7335, true)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* prel = file->addMenu(QStringLiteral("Pr&elavorium"));
    prel->setEnabled(false);
    kit::menuItem(prel, QStringLiteral("&Learn Mode"));
    kit::menuItem(prel->addMenu(QStringLiteral("&Cert Mode(Linear)")), QStringLiteral("Exam"));
    kit::menuItem(prel->addMenu(QStringLiteral("&Cert Mode(Adaptive)")), QStringLiteral("Exam"));
    file->addSeparator();
    kit::menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    kit::menuItem(options, QStringLiteral("&Manage Saved Results"));
    QAction* user = kit::menuItem(options, QStringLiteral("User"));
    user->setCheckable(true);
    user->setChecked(true);
    kit::menuItem(options, QStringLiteral("Admin"));
    QMenu* size = options->addMenu(QStringLiteral("Text Si&ze"));
    size->setEnabled(false);
    kit::menuItem(size, QStringLiteral("Increase Font"));
    kit::menuItem(size, QStringLiteral("Decrease Font"));
    kit::menuItem(options, QStringLiteral("&Print Screen"));
    addHelpMenu();

    addBanner(client(), "picBanner", 240, 120, 10335, 1095);
    const QFont f = kit::bookAntiqua(11.25);
    auto label = [&](QWidget* parent, const char* name, const QString& text, int l, int t, int w) {
        auto* lb = new QLabel(text, parent);
        lb->setObjectName(QLatin1String(name));
        lb->setFont(f);
        kit::tw::setGeometry(lb, l, t, w, 300);
        return lb;
    };
    auto box = [&](QWidget* parent, const char* name, int l, int t) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setFont(f);
        kit::tw::setGeometry(e, l, t, 495, 375);
        e->installEventFilter(this);
        return e;
    };
    examOptionsFrame = new QGroupBox(QStringLiteral("Exam Options"), client());
    examOptionsFrame->setObjectName(QStringLiteral("fraExamOptions"));
    examOptionsFrame->setFont(f);
    kit::tw::setGeometry(examOptionsFrame, 1560, 1440, 7695, 1935);
    randomQuestionsCheck = new QCheckBox(QStringLiteral(" Randomize Questions"), examOptionsFrame);
    randomQuestionsCheck->setObjectName(QStringLiteral("chkRandQuest"));
    kit::tw::setGeometry(randomQuestionsCheck, 1080, 600, 2895, 300);
    randomAnswersCheck = new QCheckBox(QStringLiteral("Randomize Answers"), examOptionsFrame);
    randomAnswersCheck->setObjectName(QStringLiteral("chkRandAns"));
    kit::tw::setGeometry(randomAnswersCheck, 4200, 600, 2895, 300);
    durationCaption = label(examOptionsFrame, "lblExamDur", QStringLiteral(" Duration of the Exam"), 1080, 1200, 2295);
    minutesEdit = box(examOptionsFrame, "txtMin", 3480, 1200);
    minutesEdit->setMaxLength(4);
    // The minutes box takes any key, up to four characters; onNextClicked checks its text instead.
    minutesEdit->removeEventFilter(this);
    minutesCaption = label(examOptionsFrame, "lblMin", QStringLiteral("Min"), 4080, 1320, 615);

    questionOptionsFrame = new QGroupBox(QStringLiteral("Question Options"), client());
    questionOptionsFrame->setObjectName(QStringLiteral("Frame1"));
    questionOptionsFrame->setFont(f);
    kit::tw::setGeometry(questionOptionsFrame, 1560, 3480, 7695, 2415);
    auto option = [&](const char* name, const QString& text, int top, int width) {
        auto* o = new QRadioButton(text, questionOptionsFrame);
        o->setObjectName(QLatin1String(name));
        kit::tw::setGeometry(o, 120, top, width, 300);
        return o;
    };
    allOption = option("optAll", QStringLiteral("Select all the Questions"), 360, 4000);
    bookmarkedOption = option("optBookMark", QStringLiteral("Select Bookmarked Questions only"), 840, 4000);
    numberOption = option("Optselectnoques", QStringLiteral("Select Number of Questions :"), 1320, 3400);
    questionCountEdit = box(questionOptionsFrame, "txtQuestNum", 3600, 1320);
    questionCountEdit->setToolTip(QStringLiteral("Select no. of question require to start the exam"));
    ofCaption = label(questionOptionsFrame, "lblOf", QStringLiteral("of"), 4200, 1440, 315);
    availableQuestionsLabel = label(questionOptionsFrame, "lblAvailQuest", QStringLiteral("0"), 4560, 1440, 555);
    startFromCaption = label(questionOptionsFrame, "Label2", QStringLiteral("Starting From :"), 5040, 1440, 1515);
    startFromEdit = box(questionOptionsFrame, "txtStartFrom", 6600, 1320);
    startFromEdit->setText(QStringLiteral("1"));
    startFromEdit->setToolTip(QStringLiteral("select question from which you start the exam"));
    customOption = option("optCustom", QStringLiteral(" Customize the Questions "), 1920, 4000);
    // Set before the clicked handlers are connected below, so it starts none of them and does not
    // touch the bank.
    kit::setOption(allOption, true);
    // Texts wider in the font at hand than in the one the layout was drawn for.
    fitRow({randomQuestionsCheck, randomAnswersCheck});
    fitRow({durationCaption, minutesEdit, minutesCaption});
    fitRow({numberOption, questionCountEdit, ofCaption, availableQuestionsLabel, startFromCaption, startFromEdit});
    for (QWidget* o : {allOption, bookmarkedOption, customOption}) growToText(o);

    backButton = new QPushButton(QStringLiteral(" &Back"), client());
    backButton->setObjectName(QStringLiteral("cmdBack"));
    backButton->setFont(f);
    kit::tw::setGeometry(backButton, 5520 + 480, 6240, 1455, 375);
    nextButton = new QPushButton(QStringLiteral(" &Next"), client());
    nextButton->setObjectName(QStringLiteral("cmdNext"));
    nextButton->setFont(f);
    kit::tw::setGeometry(nextButton, 5520 + 2040, 6240, 1455, 375);

    // clicked is sent for a user's action and not for setChecked from code; gotFocus therefore
    // calls onSelectNumberClicked itself.
    connect(allOption, &QRadioButton::clicked, this, [this] { onAllClicked(); });
    connect(bookmarkedOption, &QRadioButton::clicked, this, [this] { onBookmarkedClicked(); });
    connect(numberOption, &QRadioButton::clicked, this, [this] { onSelectNumberClicked(); });
    connect(customOption, &QRadioButton::clicked, this, [this] { onCustomClicked(); });
    connect(backButton, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { onNextClicked(); });
}

// Reads the size of the bank and fills the boxes for the option chosen at the start, all
// questions. A read failure is reported and counts as an empty bank, so the window stays usable.
// The boxes are not locked here: entering one switches to the number option through gotFocus.
void SettingsWindow::onLoad()
{
    centreOnScreen();
    try {
        totalQuestions = bank::questionCount(context_.db());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        totalQuestions = 0;
    }
    availableQuestionsLabel->setText(QString::number(totalQuestions));
    questionCountEdit->setText(QString::number(totalQuestions));
    // The start must be 0 too: onNextClicked reports an empty source just when count, start and
    // available number are all 0.
    if (totalQuestions == 0) {
        startFromEdit->setText(QStringLiteral("0"));
        questionCountEdit->setText(QStringLiteral("0"));
    }
    minutesEdit->setText(QStringLiteral("180"));
}

// The read-only state also tells gotFocus whether entering a box may change the chosen option.
void SettingsWindow::lockBoxes(bool locked)
{
    questionCountEdit->setReadOnly(locked);
    startFromEdit->setReadOnly(locked);
}

void SettingsWindow::onAllClicked()
{
    startFromEdit->setText(QStringLiteral("1"));
    availableQuestionsLabel->setText(QString::number(totalQuestions));
    questionCountEdit->setText(QString::number(totalQuestions));
    lockBoxes(true);
}

// Takes all bookmarked questions as one block, from 1 to their number. A failed read leaves the
// count at 0 and is handled like a bank without bookmarks.
void SettingsWindow::onBookmarkedClicked()
{
    startFromEdit->setText(QStringLiteral("1"));
    int count = 0;
    try {
        count = bank::bookmarkCount(context_.db());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    availableQuestionsLabel->setText(QString::number(count));
    questionCountEdit->setText(QString::number(count));
    if (count == 0) startFromEdit->setText(QStringLiteral("0"));
    lockBoxes(true);
}

// Opens both boxes for typing and starts from the full range, so numbers typed earlier are
// replaced by 1 and the bank's total.
void SettingsWindow::onSelectNumberClicked()
{
    lockBoxes(false);
    startFromEdit->setText(QStringLiteral("1"));
    availableQuestionsLabel->setText(QString::number(totalQuestions));
    questionCountEdit->setText(QString::number(totalQuestions));
}

// Shows the full bank's numbers behind the customisation dialog and then replaces them with the
// count of the customised set. If the dialog cannot be opened, the count is still read and shows
// the set as it stands in the bank.
void SettingsWindow::onCustomClicked()
{
    availableQuestionsLabel->setText(QString::number(totalQuestions));
    questionCountEdit->setText(QString::number(totalQuestions));
    startFromEdit->setText(QStringLiteral("1"));
    lockBoxes(true);
    if (AppWindow* custom = windowOrNotice(QStringLiteral("frmcustomizeques"))) custom->showModal();
    int count = 0;
    try {
        count = bank::custQuesCount(context_.db());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    questionCountEdit->setText(QString::number(count));
    availableQuestionsLabel->setText(QString::number(count));
    if (count == 0) startFromEdit->setText(QStringLiteral("0"));
}

// Entering an unlocked box is taken as the wish to choose a number: the number option is selected
// and its handler resets the boxes. When that option is already chosen nothing happens, so moving
// between the two boxes keeps what was typed.
void SettingsWindow::gotFocus(QLineEdit* box)
{
    if (!box->isReadOnly() && !numberOption->isChecked()) {
        kit::setOption(numberOption, true);
        onSelectNumberClicked();
    }
}

void SettingsWindow::onQuestionCountFocused() { gotFocus(questionCountEdit); }
void SettingsWindow::onStartFromFocused() { gotFocus(startFromEdit); }

// Character 8 is Backspace, as eventFilter passes it. A refused key brings up the message at once,
// and the false result makes the filter swallow it.
bool SettingsWindow::acceptQuestionCountKey(QChar key)
{
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
    messageBox(QStringLiteral("Please Enter only Numeric value for Number of Questions"), box::Information | box::OkOnly,
           QStringLiteral("Number of Questions"));
    return false;
}

bool SettingsWindow::acceptStartFromKey(QChar key)
{
    if (key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9'))) return true;
    messageBox(QStringLiteral("Please Enter only Numeric value for starting question number"), box::OkOnly);
    return false;
}

// Applies the focus and key rules above to the count and start boxes; a true result keeps a key
// from the box. Focus events and other objects go on to the base class.
bool SettingsWindow::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == questionCountEdit || obj == startFromEdit) {
        if (e->type() == QEvent::FocusIn) {
            if (obj == questionCountEdit) onQuestionCountFocused();
            else onStartFromFocused();
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Only keys that type a character reach the filter; Tab moves the focus.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
            // Backspace is mapped to character 8 by its key code; a key without text, such as an
            // arrow, gives a null character and passes through.
            QChar c = k->key() == Qt::Key_Backspace ? QChar(8) : k->text().isEmpty() ? QChar() : k->text().at(0);
            if (c.isNull()) return false;
            bool keep = obj == questionCountEdit ? acceptQuestionCountKey(c) : acceptStartFromKey(c);
            return !keep;
        }
    }
    return StartupWindow::eventFilter(obj, e);
}

// Checks run from the boxes' text to the ranges to the time, and the first that fails reports and
// returns with nothing changed. After them the old test is cleared and the new one assembled, and
// this window is unloaded once the exam window has opened.
void SettingsWindow::onNextClicked()
{
    auto say = [](const QString& message, const QString& title, QLineEdit* focus) {
        messageBox(message, box::Information | box::OkOnly, title);
        if (focus) focus->setFocus();
    };
    const QString exq = QStringLiteral("Exam Questions");
    if (questionCountEdit->text().isEmpty()) return say(QStringLiteral("Please Enter the number of Questions"), exq, questionCountEdit);
    if (startFromEdit->text().isEmpty())
        return say(QStringLiteral("Please Enter the starting Question number"), exq, startFromEdit);
    // Pasted text bypasses the key filter: the boxes are checked before they
    // are taken as numbers.
    auto numOpt = boxNumber(questionCountEdit->text());
    if (!numOpt)
        return say(QStringLiteral("Please Enter only Numeric value for Number of Questions"),
                   QStringLiteral("Number of Questions"), questionCountEdit);
    auto startOpt = boxNumber(startFromEdit->text());
    if (!startOpt) {
        messageBox(QStringLiteral("Please Enter only Numeric value for starting question number"), box::OkOnly);
        startFromEdit->setFocus();
        return;
    }
    const long long number = *numOpt, start = *startOpt;
    // The label holds the size of the source chosen last, as the option handlers set it: the bank,
    // the bookmarks or the customised set.
    const long long avail = availableQuestionsLabel->text().toLongLong();
    const long long total = totalQuestions;
    // Zero is refused here just when there is something to choose from; for an empty source it
    // passes on to the more specific messages below.
    if (number == 0 && avail != 0)
        return say(QStringLiteral("Number of Questions cannot be zero"), QStringLiteral("Number of Questions"), questionCountEdit);
    if (start == 0 && avail != 0) return say(QStringLiteral("Starting Question Number cannot be zero"), QString(), startFromEdit);
    // start - 1 + number is the last question used. With 10 bookmarks, start 6 and number 5 end at
    // 10 and pass, while number 6 ends at 11 and is refused.
    if (bookmarkedOption->isChecked() && avail != 0 && start - 1 + number > avail)
        return say(QStringLiteral("Sufficient Questions not available"), exq, questionCountEdit);
    if (bookmarkedOption->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("BookMarked questions are not available"), QString(), nullptr);
    if (allOption->isChecked() && total != 0 && start - 1 + number > total)
        return say(QStringLiteral("Sufficient Questions not avialable"), exq, questionCountEdit);
    if (allOption->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("Questions are not available"), QString(), nullptr);
    if (numberOption->isChecked() && total != 0 && start - 1 + number > total)
        return say(QStringLiteral("Sufficient Questions not available"), exq, questionCountEdit);
    if (customOption->isChecked() && number == 0 && start == 0 && avail == 0)
        return say(QStringLiteral("Number of Customize Questions cannot be zero"), QString(), nullptr);
    const QString min = minutesEdit->text();
    const QString time = QStringLiteral("Exam TIme");
    if (min.isEmpty()) return say(QStringLiteral("Please Enter the Time"), QStringLiteral("Exam Time"), minutesEdit);
    // Digits only (the box holds four at most); anything else is no time.
    const auto minutes = boxNumber(min);
    // Zero is refused along with text that is not a number, so accepted times run from 1 to 999
    // minutes.
    if (!minutes || *minutes <= 0) return say(QStringLiteral("Please Specify the Time Properly"), time, minutesEdit);
    if (*minutes > 999) return say(QStringLiteral("Please Specify the Time Less than 1000 Minutes"), time, minutesEdit);

    // Asked before anything is written, so that a program without the exam window keeps the test
    // already in the bank.
    if (!windowAvailable(QStringLiteral("frmExam"))) return;
    auto& m = context_.session;
    const char* source = sourceFor(*this);
    // A Learn Mode test never widens its random draw to the whole bank as the Final Exam does.
    bool wholeBank = false;
    try {
        auto& db = context_.db();
        // A selection that yields no question (an empty bank, a block beyond
        // the source, a number beyond 16 bits) gets no test.
        if (number < 1 || number > 32767 || start < 1 || start > 32767
            || !testBlockFits(db, source, static_cast<int>(number), static_cast<int>(start),
                              wholeBank)) {
            messageBox(QStringLiteral("No questions are available for this selection"), box::Information | box::OkOnly, exq);
            questionCountEdit->setFocus();
            return;
        }
        m.examMinutes = static_cast<std::int16_t>(*minutes);
        // Must come before assembleTest, whose new test it would otherwise clear. A database error
        // in either ends in the handler below, which leaves this window open.
        bank::clearTest(db);
        assembleTest(db, source, static_cast<int>(number), randomQuestionsCheck->isChecked(), randomAnswersCheck->isChecked(),
                   static_cast<int>(start), wholeBank, [](int v) {
                       // The mode window's progress bar; it is loaded (hidden) when closed.
                       if (auto* mode = windows().get<ModeWindow>(QStringLiteral("frmMode"))) mode->setProgress(v);
                   });
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    // The check above limited number to 1 to 32767, so the cast loses nothing. It is set once
    // assembly has succeeded and before the exam window loads.
    m.questionCount = static_cast<std::int16_t>(number);
    // A test that cannot start (its load reported the failure) leaves this window in use.
    if (AppWindow* exam = windowOrNotice(QStringLiteral("frmExam"))) {
        // The exam window starts in the middle of the screen (once shown, its size is settled).
        exam->showModeless();
        exam->centreOnScreen();
        unload();
    }
}

void SettingsWindow::onBackClicked()
{
    if (AppWindow* mode = windows().get(QStringLiteral("frmMode"))) mode->showModeless();
    unload();
}

// Closing by the window's close box acts like Back. Another unload mode does nothing here, so the
// unload() in onNextClicked does not bring the mode window up over the exam. cancel is not
// changed, so this handler never holds the unload up.
void SettingsWindow::onQueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == UnloadByCloseBox)
        if (AppWindow* mode = windows().get(QStringLiteral("frmMode"))) mode->showModeless();
}

void SettingsWindow::onExitTriggered() { exitProgram(context_); }

} // namespace quillor::startup
