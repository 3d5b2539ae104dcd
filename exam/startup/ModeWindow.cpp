/*
 * Lets the candidate choose between learn mode, a numbered or final exam, earlier results and the
 * configuration, then prepares the session and opens the matching window. onLoad reads the
 * configuration and builds one radio button and one menu action per exam, both copied from a
 * hidden template at index 0 and sharing the same numbering. Menu actions set the radio buttons
 * and then run the same click handlers as the mouse, so the decision is made in one place,
 * onNextClicked. For an exam that method checks the bank, clears the old test and assembles the
 * new one before the exam window is shown. The modes, the exam list and the results screen are
 * kept in step by enabling and disabling frames and buttons.
 */
#include "startup/ModeWindow.h"
#include "kit/ControlKit.h"
#include "startup/Artwork.h"
#include "startup/Program.h"
#include "startup/Relayout.h"
#include "startup/TestAssembly.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QAction>
#include <QButtonGroup>
#include <QDate>
#include <QMenu>
#include <QScrollArea>

#include <algorithm>
#include <optional>

using namespace platform::ui;

namespace quillor::startup {

namespace {
// These measures are in twips, like the other layout figures. kOptionHeight is both the height of
// a choice and the step between rows, so exam k sits at top k * 300.
constexpr int kTemplateLeft = 240;
constexpr int kTemplateWidth = 1335;
constexpr int kOptionHeight = 300;
const QString kTooFew = QStringLiteral("The question bank holds too few questions for this exam");
} // namespace

// Creates the fixed controls and the two templates; the numbered exams are added later by onLoad,
// once their count is known.
ModeWindow::ModeWindow(ExamContext& context) : StartupWindow(context, QStringLiteral("frmMode"), QStringLiteral("Mode"), 11880, 8415, true)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* prelavorium = file->addMenu(QStringLiteral("Pr&elavorium"));
    learnModeAction = kit::menuItem(prelavorium, QStringLiteral("&Learn Mode"), [this] { onLearnModeTriggered(); });
    examModeMenu = prelavorium->addMenu(QStringLiteral("&Exam Mode"));
    adaptiveModeMenu = prelavorium->addMenu(QStringLiteral("&Cert Mode(Adaptive)"));
    adaptiveModeMenu->menuAction()->setVisible(false);
    QAction* tmpl = examModeMenu->addAction(QStringLiteral("Exam"));
    // Index 0 is the template whose text supplies the captions of the numbered exams.
    // buildExamMenus hides it and fills the slots from 1 on.
    examActions.push_back(tmpl);
    file->addSeparator();
    kit::menuItem(file, QStringLiteral("&Exit"), [this] { exitProgram(context_); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    savedResultsAction = kit::menuItem(options, QStringLiteral("&Manage Saved Results"), [this] { onSavedResultsTriggered(); });
    QAction* user = kit::menuItem(options, QStringLiteral("User"));
    user->setCheckable(true);
    user->setChecked(true);
    kit::menuItem(options, QStringLiteral("Admin"));
    QMenu* size = options->addMenu(QStringLiteral("&Text Size"));
    size->setEnabled(false);
    kit::menuItem(size, QStringLiteral("Increase Font"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    kit::menuItem(size, QStringLiteral("Decrease Font"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    kit::menuItem(options, QStringLiteral("&Print Screen"));
    addHelpMenu();

    addBanner(client(), "picBanner", 240, 120, 11400, 1095);
    const QFont f = kit::bookAntiqua(11.25);
    guideFrame = new QGroupBox(QStringLiteral("Please Read ..."), client());
    guideFrame->setObjectName(QStringLiteral("fraGuide"));
    kit::tw::setGeometry(guideFrame, 360, 1440, 5655, 5400);
    guideText = new QTextEdit(guideFrame);
    guideText->setObjectName(QStringLiteral("txtGuide"));
    guideText->setReadOnly(true);
    guideText->setFont(f);
    kit::tw::setGeometry(guideText, 120, 360, 5415, 4920);

    modeFrame = new QGroupBox(QStringLiteral("Exam Name"), client());
    modeFrame->setObjectName(QStringLiteral("fraMode"));
    modeFrame->setFont(f);
    kit::tw::setGeometry(modeFrame, 6240, 1440, 5295, 5400);
    QFont bold = f;
    bold.setBold(true);
    auto* modeCaption = new QLabel(QStringLiteral("Select Exam Mode"), modeFrame);
    modeCaption->setObjectName(QStringLiteral("lblSelectMode"));
    modeCaption->setFont(bold);
    kit::tw::setGeometry(modeCaption, 240, 360, 3015, 300);
    learnOption = new QRadioButton(QStringLiteral(" &Learn Mode"), modeFrame);
    learnOption->setObjectName(QStringLiteral("optLearn"));
    kit::tw::setGeometry(learnOption, 480, 720, 2415, 300);
    examOption = new QRadioButton(QStringLiteral(" &Exam Mode"), modeFrame);
    examOption->setObjectName(QStringLiteral("optExam"));
    kit::tw::setGeometry(examOption, 480, 1080, 2415, 300);

    examChoiceFrame = new QGroupBox(QStringLiteral("Select The Exam"), modeFrame);
    examChoiceFrame->setObjectName(QStringLiteral("frmExams"));
    examChoiceFrame->setToolTip(QStringLiteral("Select a Exam type"));
    kit::tw::setGeometry(examChoiceFrame, 720, 1440, 2895, 2535);
    // The exam list stays disabled until onExamModeClicked enables it.
    examChoiceFrame->setEnabled(false);
    // Many exams do not fit the frame: the list scrolls inside it.
    examScroll_ = new QScrollArea(examChoiceFrame);
    examScroll_->setObjectName(QStringLiteral("qt_examscroll"));
    examScroll_->setFrameShape(QFrame::NoFrame);
    examScroll_->setGeometry(twipsRect(0, 0, 2895, 2535));
    // The host keeps the size it is given, which buildExamOptions sets from the number of exams.
    // If the scroll area resized it to the viewport, that height would be lost.
    examScroll_->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it over to the scroll area, which then
    // owns it.
    examHost_ = new QWidget;
    examHost_->setObjectName(QStringLiteral("qt_examhost"));
    examHost_->resize(twipsToPx(2800), twipsToPx(2535));
    examScroll_->setWidget(examHost_);
    // The hidden template for the exam choices. Its text and font are read when the real ones are
    // made, so it must remain at index 0 of examOptions.
    auto* t = new QRadioButton(QStringLiteral("Exam"), examHost_);
    t->setObjectName(QStringLiteral("optExamNum"));
    kit::setControlIndex(t, 0);
    kit::tw::setGeometry(t, kTemplateLeft, kOptionHeight, kTemplateWidth, kOptionHeight);
    t->setVisible(false);
    examOptions.push_back(t);

    auto* reportCaption = new QLabel(QStringLiteral("Report and configuration"), modeFrame);
    reportCaption->setObjectName(QStringLiteral("lblReport"));
    reportCaption->setFont(bold);
    kit::tw::setGeometry(reportCaption, 240, 4080, 3015, 300);
    resultsOption = new QRadioButton(QStringLiteral("&Open Previous Exam Reports"), modeFrame);
    resultsOption->setObjectName(QStringLiteral("optResults"));
    kit::tw::setGeometry(resultsOption, 480, 4440, 3615, 300);
    configOption = new QRadioButton(QStringLiteral("E&xam Configuration"), modeFrame);
    configOption->setObjectName(QStringLiteral("optConfig"));
    kit::tw::setGeometry(configOption, 480, 4800, 3615, 300);

    progressBar = new QProgressBar(client());
    progressBar->setObjectName(QStringLiteral("prgMode"));
    progressBar->setTextVisible(false);
    kit::tw::setGeometry(progressBar, 360, 7080, 5655, 300);
    progressBar->setVisible(false);
    backButton = new QPushButton(QStringLiteral("&Back"), client());
    backButton->setObjectName(QStringLiteral("cmdBack"));
    backButton->setFont(f);
    kit::tw::setGeometry(backButton, 7080, 7020, 1815, 420);
    nextButton = new QPushButton(QStringLiteral(" &Next"), client());
    nextButton->setObjectName(QStringLiteral("cmdNext"));
    nextButton->setFont(f);
    kit::tw::setGeometry(nextButton, 9360, 7020, 1815, 420);

    // Runs after the texts and fonts are set, since the room needed depends on both.
    for (QWidget* w : std::initializer_list<QWidget*>{modeCaption, learnOption, examOption, reportCaption, resultsOption, configOption}) growToText(w);

    // Two separate exclusive groups: picking an exam leaves the chosen mode alone, and picking a
    // mode leaves the chosen exam alone.
    modeGroup_ = new QButtonGroup(this);
    for (QRadioButton* o : {learnOption, examOption, resultsOption, configOption}) modeGroup_->addButton(o);
    examGroup_ = new QButtonGroup(this);
    examGroup_->addButton(t);

    // clicked comes from the user and not from setChecked, so the menu handlers call these methods
    // themselves after setting an option. The configuration option needs no handler, as
    // onNextClicked reads its state.
    connect(learnOption, &QRadioButton::clicked, this, [this] { onLearnModeClicked(); });
    connect(examOption, &QRadioButton::clicked, this, [this] { onExamModeClicked(); });
    connect(resultsOption, &QRadioButton::clicked, this, [this] { onResultsClicked(); });
    connect(backButton, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { onNextClicked(); });
}

void ModeWindow::updateExamCount() { bank::setExamCount(context_.db()); }

// Applies the configuration to the controls and resets the session for a new choice. Without a
// configuration row no exams are built, and after a database error the steps below the catch still
// run.
void ModeWindow::onLoad()
{
    move(twipsToPx(210), 0);
    auto& m = context_.session;
    try {
        // Comes before the read, so that the configuration fetched next reflects whatever this
        // call has stored.
        updateExamCount();
        auto cfg = bank::readAdminConfig(context_.db());
        if (cfg) {
            if (!cfg->LearnMode) {
                learnOption->setEnabled(false);
                kit::setOption(learnOption, false);
                learnModeAction->setEnabled(false);
            }
            if (!cfg->ExamMode) {
                examOption->setEnabled(false);
                examChoiceFrame->setEnabled(false);
                examModeMenu->setEnabled(false);
            } else {
                if (cfg->Etype == "L") examModeMenu->setEnabled(true);
                // Clamped to 0 to 32767 before it is used as a count, so a stored -3 gives 0 and
                // 40000 gives 32767.
                int n = static_cast<int>(std::clamp<std::int64_t>(cfg->Exams, 0, 32767));
                buildExamOptions(n);
                buildExamMenus(n);
            }
        }
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    // Clears what an earlier exam or result view left in the session; onNextClicked sets examMode
    // again when an exam is started.
    m.examQuestionCount = 0;
    m.examMode = false;
    m.view = ExamView::Test;
    progressBar->setVisible(false);
    // The last step onNextClicked reports is 11, which fills the bar.
    progressBar->setMaximum(11);
    showGuide();
    showExamName();
}

// Creates the choice for one exam and stores it in examOptions at its own index, widening the
// vector when needed: with only the template present, index 1 makes it two long. Slots skipped on
// the way are null, which is why loops over the vector test each pointer.
QRadioButton* ModeWindow::addExamOption(int index, int top, int width, const QString& caption)
{
    auto* o = new QRadioButton(caption, examHost_);
    o->setObjectName(QStringLiteral("optExamNum"));
    kit::setControlIndex(o, index);
    o->setFont(examOptions[0]->font());
    kit::tw::setGeometry(o, kTemplateLeft, top, width, kOptionHeight);
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    o->setVisible(true);
    // Starts disabled in its own right, so enabling the frame is not enough; onExamModeClicked
    // enables each choice as well.
    o->setEnabled(false);
    examGroup_->addButton(o);
    if (static_cast<int>(examOptions.size()) <= index) examOptions.resize(static_cast<std::size_t>(index) + 1, nullptr);
    examOptions[static_cast<std::size_t>(index)] = o;
    return o;
}

// Lays out n numbered exams and the Final Exam below them. With n = 3 the numbered ones sit at
// 300, 600 and 900 and the Final Exam takes index 4 at 1280. Exam 1 is created even when n is 0,
// and the Final Exam then has index 2.
void ModeWindow::buildExamOptions(int n)
{
    // Old choices must go first, or a second load would stack new buttons on top of them.
    unloadExamOptions();
    const QString base = examOptions[0]->text();
    int top = kOptionHeight;
    QRadioButton* first = addExamOption(1, top, kTemplateWidth, base + QString::number(1));
    // Preselects the first exam, so there is a choice in place when exam mode is turned on.
    kit::setOption(first, true);
    for (int i = 2; i <= n; ++i) {
        top += kOptionHeight;
        addExamOption(i, top, kTemplateWidth, base + QString::number(i));
    }
    int f = n >= 1 ? n + 1 : 2;
    QRadioButton* finalOption = addExamOption(f, top + 380, kTemplateWidth + 100, QStringLiteral("Final Exam"));
    // A caption wider in the font at hand than in the layout's widens every
    // choice alike, so the Final Exam stays the wider one.
    if (const int grow = textWidthNeeded(finalOption) - finalOption->width(); grow > 0) {
        for (std::size_t i = 1; i < examOptions.size(); ++i)
            if (examOptions[i]) examOptions[i]->resize(examOptions[i]->width() + grow, examOptions[i]->height());
    }
    examOptions[0]->setVisible(false);
    // The host never gets shorter than the frame. Three exams need 900 + 380 + 300 + 120 = 1700
    // and keep 2535; six need 2600, so from there on the list scrolls.
    examHost_->resize(examHost_->width(), std::max(twipsToPx(2535), twipsToPx(top + 380 + kOptionHeight + 120)));
}

// Keeps the template at index 0 and deletes the rest. Deleting a button also takes it out of its
// parent and its button group, and deleting a null slot does nothing.
void ModeWindow::unloadExamOptions()
{
    for (std::size_t i = 1; i < examOptions.size(); ++i) delete examOptions[i];
    examOptions.resize(1);
}

// Rebuilds the Exam Mode menu with the numbering of buildExamOptions: for n = 3 it holds Exam1 to
// Exam3 and the Final Exam as 4. The formula for f must stay the same in both methods, because
// onExamMenuTriggered uses the menu number as an index into examOptions.
void ModeWindow::buildExamMenus(int n)
{
    for (std::size_t i = 1; i < examActions.size(); ++i) {
        examModeMenu->removeAction(examActions[i]);
        delete examActions[i];
    }
    examActions.resize(1);
    int f = n >= 1 ? n + 1 : 2;
    for (int i = 1; i <= f; ++i) {
        QString caption = i == f ? QStringLiteral("Final Exam") : examActions[0]->text() + QString::number(i);
        QAction* a = examModeMenu->addAction(caption);
        // i is captured by value, so each action keeps its own number after the loop has moved on.
        connect(a, &QAction::triggered, this, [this, i] { onExamMenuTriggered(i); });
        examActions.push_back(a);
    }
    examActions[0]->setVisible(false);
}

void ModeWindow::setProgress(int value) { progressBar->setValue(value); }

void ModeWindow::showGuide()
{
    const QString nl = QStringLiteral("\n");
    const QString gap = nl + nl;
    guideText->setPlainText(
        nl + QStringLiteral("  1. Learn Mode allows you to create your own exam ")
        + QStringLiteral("on  editing various parameters like Number of Questions,Time Limit, Selecting Book Marked ")
        + QStringLiteral("Questions, Customizing the Questions according to Difficulty Level, Randomizing the Question and ")
        + QStringLiteral("Answers etc") + gap
        + QStringLiteral("  2. Exam Mode gives you mock exams based on the given certification exam pattern.") + gap
        + QStringLiteral("  3. Open Previous Exam Reports lists previously saved results.")
        + QStringLiteral(" and allow reviewing all questions for that exam with explanation for each question.") + gap
        + QStringLiteral("  4. Exam Configuration allows changing exam parameters like No. of exams,No. of questions per exam,Pass Percentage,Max time etc "));
}

// A failed read is passed over silently, since only the frame title depends on it; the title then
// stays as it was.
void ModeWindow::showExamName()
{
    try {
        auto cfg = bank::readAdminConfig(context_.db(), true);
        if (cfg) modeFrame->setTitle(QString::fromStdString(cfg->ExamName) + QStringLiteral(" Practice Tests"));
    } catch (const platform::db::DbError&) {
    }
}

// Acts on the selected mode. The configuration is read afresh here, so changes made since the
// window was loaded count. Paths that open nothing because of an error, a missing window for learn
// or exam mode, or no selection return before the date and time are stamped.
void ModeWindow::onNextClicked()
{
    auto& m = context_.session;
    std::optional<bank::AdminConfigRow> cfg;
    int n = 0;
    try {
        cfg = bank::readAdminConfig(context_.db(), true);
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    // Narrows by clamping instead of wrapping: 40000 becomes 32767, where a plain cast would
    // normally give a negative number.
    auto to16 = [](std::int64_t v) { return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767)); };
    if (cfg) {
        m.examName = QString::fromStdString(cfg->ExamName) + QStringLiteral(" Practice Tests");
        m.questionCount = to16(cfg->NofQues);
        n = static_cast<int>(std::clamp<std::int64_t>(cfg->Exams, 0, 32767));
    }

    if (learnOption->isChecked()) {
        if (!windowAvailable(QStringLiteral("FrmSettings"))) return;
        progressBar->setVisible(true);
        setProgress(10);
        setProgress(11);
        if (AppWindow* settings = windows().get(QStringLiteral("FrmSettings"))) settings->showModeless();
        unload();
    } else if (examOption->isChecked()) {
        // Asked before the bank is touched, so a missing exam window does not cost the test
        // already stored there.
        if (!windowAvailable(QStringLiteral("frmExam"))) return;
        // Without a configuration row the time and question count already in the session are used.
        int examTime = cfg ? static_cast<int>(cfg->MaxTime) : m.examMinutes;
        int noOfQues = cfg ? static_cast<int>(cfg->NofQues) : m.questionCount;
        // Starts from the Final Exam's number, n + 1, and lowers it only if a numbered exam is
        // checked. With n = 3 and the second exam checked i becomes 2; with none of the three
        // checked it stays 4.
        int i = n + 1;
        for (int k = 1; k <= n && k < static_cast<int>(examOptions.size()); ++k) {
            if (examOptions[static_cast<std::size_t>(k)] && examOptions[static_cast<std::size_t>(k)]->isChecked()) {
                i = k;
                break;
            }
        }
        bool finalExam = i == n + 1;
        // Numbered exams take consecutive blocks of the bank. With 50 questions each, exam 1
        // starts at 1, exam 2 at 51 and exam 3 at 101; the Final Exam starts at 1.
        int start = finalExam ? 1 : (i - 1) * noOfQues + 1;
        try {
            auto& db = context_.db();
            // A bank without enough questions for the chosen exam gets no test.
            if (noOfQues < 1 || noOfQues > 32767
                || !testBlockFits(db, "Questions", noOfQues, start, finalExam)) {
                messageBox(kTooFew, box::Information | box::OkOnly, QStringLiteral("Exam Questions"));
                return;
            }
            progressBar->setVisible(true);
            m.examMode = true;
            m.examMinutes = to16(examTime);
            m.questionCount = to16(noOfQues);
            // The previous test is removed before assembleTest writes the new one, so that the two
            // do not mix.
            bank::clearTest(db);
            m.examQuestionCount = m.questionCount;
            setProgress(1);
            bool wholeBank = finalExam;   // the Final Exam draws from the whole bank
            // The callback moves the progress bar while the test is assembled; the two calls after
            // the try block take it to the end.
            assembleTest(db, "Questions", m.questionCount, true, false, start, wholeBank,
                       [this](int v) { setProgress(v); });
        } catch (const platform::db::DbError& e) {
            messageBox(QString::fromStdString(e.what()), box::Critical);
            return;
        }
        setProgress(10);
        setProgress(11);
        AppWindow* exam = windowOrNotice(QStringLiteral("frmExam"));
        if (exam) {
            exam->setWindowTitle(finalExam ? QStringLiteral("Final Exam") : QStringLiteral(" Exam") + QString::number(i));
            // The exam window starts in the middle of the screen (once shown, its size is settled).
            exam->showModeless();
            exam->centreOnScreen();
            unload();
        }
    } else if (resultsOption->isChecked()) {
        if (AppWindow* results = windowOrNotice(QStringLiteral("frmResBrief"))) {
            results->showModeless();
            // Blocks a further choice while the results window is open; onActivate lifts this
            // again.
            modeFrame->setEnabled(false);
        }
    } else if (configOption->isChecked()) {
        if (AppWindow* config = windowOrNotice(QStringLiteral("frmAdminConfig"))) config->showModeless();
    } else {
        messageBox(QStringLiteral("Please Select a Option"), box::Information | box::OkOnly, QStringLiteral("Select Option"));
        return;
    }
    // Reached after a branch has run through, and stamps the start in the session. By then this
    // window may have been unloaded, so only the session reference is used here, no widget.
    m.examDate = QDate::currentDate();
    m.examTime = QTime::currentTime();
}

// Disables each exam choice as well as the frame, matching the loop in onExamModeClicked that
// enables them again.
void ModeWindow::onLearnModeClicked()
{
    examChoiceFrame->setEnabled(false);
    for (std::size_t i = 0; i < examOptions.size(); ++i)
        if (examOptions[i]) examOptions[i]->setEnabled(false);
    context_.session.view = ExamView::Test;
}

// Reads the configuration again, so a change made while this window was open takes effect on the
// next click.
void ModeWindow::onExamModeClicked()
{
    try {
        auto cfg = bank::readAdminConfig(context_.db());
        if (cfg) {
            if (!cfg->LearnMode) {
                learnOption->setEnabled(false);
                kit::setOption(learnOption, false);
                learnModeAction->setEnabled(false);
            }
            if (!cfg->ExamMode) {
                examOption->setEnabled(false);
                examChoiceFrame->setEnabled(false);
                examModeMenu->setEnabled(false);
            }
            // L and B turn the Exam Mode menu on and A turns it off; another value leaves it as it
            // is.
            if (cfg->Etype == "L" || cfg->Etype == "B") examModeMenu->setEnabled(true);
            else if (cfg->Etype == "A") examModeMenu->setEnabled(false);
        }
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    examChoiceFrame->setEnabled(true);
    context_.session.view = ExamView::Test;
    // Qt keeps a widget disabled if it was disabled itself, even when its parent is enabled, so
    // each choice has to be switched on separately.
    for (std::size_t i = 0; i < examOptions.size(); ++i)
        if (examOptions[i]) examOptions[i]->setEnabled(true);
}

void ModeWindow::onResultsClicked() { examChoiceFrame->setEnabled(false); }

void ModeWindow::onLearnModeTriggered()
{
    kit::setOption(learnOption, true);
    onLearnModeClicked();
    onNextClicked();
}

// The order matters: the mode is set and its handler run first, then the exam is checked, which
// unchecks the preselected one through the button group, and only then does onNextClicked read the
// result. The range and null tests cover a number for which no choice was built.
void ModeWindow::onExamMenuTriggered(int Index)
{
    kit::setOption(examOption, true);
    onExamModeClicked();
    if (Index >= 0 && Index < static_cast<int>(examOptions.size()) && examOptions[static_cast<std::size_t>(Index)])
        kit::setOption(examOptions[static_cast<std::size_t>(Index)], true);
    onNextClicked();
}

void ModeWindow::showExamConfigurationOption() { configOption->setVisible(true); }

void ModeWindow::onSavedResultsTriggered()
{
    kit::setOption(resultsOption, true);
    onResultsClicked();
    onNextClicked();
}

// The login window is shown before this one unloads, so the user is not left without a window in
// between.
void ModeWindow::onBackClicked()
{
    if (AppWindow* login = windows().get(QStringLiteral("frmLogin"))) login->showModeless();
    unload();
}

// Undoes the lock set when the results window was opened. While the session still holds a saved
// result the frame stays disabled.
void ModeWindow::onActivate()
{
    if (!context_.session.savedResult() && !modeFrame->isEnabled()) modeFrame->setEnabled(true);
}

// Closing by the close box leads back to the login window, after the exam, grade and result
// windows have been unloaded.
void ModeWindow::onQueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Without this return, the unload at the end of onNextClicked would also close the exam window
    // it has just opened.
    if (unloadMode != UnloadByCloseBox) return;
    for (const char* name : {"frmsimultor", "frmExam", "frmGrade", "frmResBrief"}) windows().unload(QLatin1String(name));
    if (AppWindow* login = windows().get(QStringLiteral("frmLogin"))) login->showModeless();
}

} // namespace quillor::startup
