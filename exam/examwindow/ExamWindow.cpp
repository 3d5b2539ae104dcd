// The exam window: its controls and menus, the load that sets up a new test or
// a review view, the display frame around the shown question's presenter,
// navigation, bookmarks and review lists, the countdown, the end of the test,
// resizing and the font size.
#include "examwindow/ExamWindow.h"
#include "startup/CountdownView.h"
#include "startup/QuestionWindow.h"
#include "kit/ControlKit.h"
#include "examwindow/QuestionFrame.h"
#include "examwindow/QuestionPresenterMap.h"
#include "startup/SimControl.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "startup/Artwork.h"
#include "startup/Relayout.h"
#include "startup/Program.h"

#include "files/Files.h"
#include "help/HelpWindow.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"
#include "ui/Units.h"
#include "ui/WindowTimer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>

#include <exception>
#include <filesystem>

using namespace quillor::kit;

namespace quillor::examwindow {

using namespace platform::ui;
using quillor::bank::BookmarkTable;
using quillor::bank::QuestionFilter;
namespace fs = std::filesystem;
using quillor::startup::CountdownView;
using quillor::startup::handQuestion;

namespace {

// Smallest outer size in twips, window frame included; onResize() applies both limits unless the
// window is minimised. At 15 twips to the pixel they come to 817 by 584 pixels.
constexpr int kMinOuterWidth = 12255;
constexpr int kMinOuterHeight = 8760;

// The windows over the exam window that the time-out closes.
constexpr const char* kTrackedWindows[] = {"frmsimultor", "frmsimudragdrop", "frmExhibit", "frmFlashCard", "frmReview"};

// Closes the window as its own closing button would, or, when it shows no
// countdown, unloads it.
void closeAtTimeOut(AppWindow* f)
{
    // closeTrackedWindow() passes on what ifLoaded() returned, so a null pointer means that the
    // window is already gone and there is nothing to close.
    if (!f) return;
    if (auto* countdown = dynamic_cast<CountdownView*>(f)) countdown->closeAtTimeOut();
    else f->unload();
}

} // namespace

// The countdown's clock: the window's one-second timer.
class ExamWindow::TimerClock final : public ExamClock {
public:
    // The clock only borrows the timer, which is a Qt child of the window. Children are deleted by
    // the QObject destructor, after the window's own members, so the pointer outlives the clock's
    // use of it.
    explicit TimerClock(WindowTimer* timer) : timer_(timer) {}
    void setRunning(bool running) override { timer_->setEnabled(running); }
    bool running() const override { return timer_->enabled(); }

private:
    WindowTimer* timer_;
};

// The order matters here. The clock needs the timer, the session needs the clock, and
// buildControls() hands the session on to the presenters. Menus and controls must both exist
// before placeClientArea(), which measures the menu bar and places the client area under it.
ExamWindow::ExamWindow(quillor::startup::ExamContext& context, QWidget* parent)
    : AppWindow(QStringLiteral("frmExam"), parent), context_(context)
{
    setWindowTitle(QStringLiteral("EXAM"));
    setFont(bookAntiqua(9.75));
    examTimer = new WindowTimer(this);
    examTimer->setObjectName(QStringLiteral("tmrExamTime"));
    examTimer->setInterval(1000);
    clock_ = std::make_unique<TimerClock>(examTimer);
    session_ = std::make_unique<ExamSession>(context_.db(), *clock_);
    buildMenus();
    buildControls();
    resize(twipsToPx(12135), twipsToPx(8070));
    placeClientArea();
    // Every opening starts in the middle of the screen, the review views too.
    centreWhenShown();
}

// Defined in this file because TimerClock is a complete type only here, and deleting an object
// through an owning pointer needs its full type.
ExamWindow::~ExamWindow() = default;

void ExamWindow::buildMenus()
{
    menuBar = new QMenuBar(this);
    // The bar must stay a widget of this window: placeClientArea() positions it by hand and takes
    // its height off the client area, which a system-wide menu bar would not allow.
    menuBar->setNativeMenuBar(false);

    // The File menu's mode entries are never enabled; they are listed
    // directly, disabled, above Exit.
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    for (const char* t : {"&Learn Mode", "&Cert Mode(Linear)", "&Cert Mode(Adaptive)"}) file->addAction(QString::fromLatin1(t))->setEnabled(false);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Exit")), &QAction::triggered, this, [this] { onExit(); });

    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    for (const char* t : {"&Manage Saved Results", "User", "Admin", "&Print Screen"}) {
        QAction* a = options->addAction(QString::fromLatin1(t));
        if (QLatin1String(t) == QLatin1String("User")) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        a->setEnabled(false);
    }
    textSizeMenu = options->addMenu(QStringLiteral("Text Si&ze"));
    textSizeMenu->setObjectName(QStringLiteral("mnuTxtSize"));
    increaseFontAction = textSizeMenu->addAction(QStringLiteral("Increase Font"));
    increaseFontAction->setObjectName(QStringLiteral("mnuIncFont"));
    increaseFontAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    decreaseFontAction = textSizeMenu->addAction(QStringLiteral("Decrease Font"));
    decreaseFontAction->setObjectName(QStringLiteral("mnuDecFont"));
    decreaseFontAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(increaseFontAction, &QAction::triggered, this, [this] { guarded([this] { onIncreaseFont(); }); });
    connect(decreaseFontAction, &QAction::triggered, this, [this] { guarded([this] { onDecreaseFont(); }); });
    // The shortcuts work while the menu is closed.
    addAction(increaseFontAction);
    addAction(decreaseFontAction);
    // F1 opens the help of the question kind on display (Contents the start page).
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setContext(Qt::WindowShortcut);
    // The topic is looked up when the key is pressed, not when the shortcut is made, so it follows
    // shownKind_ from question to question.
    connect(helpKey, &QShortcut::activated, this, [this] { platform::help::showHelp(shownPresenter().frameUse().helpTopic); });

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("C&ontents")), &QAction::triggered, this, [this] { onContents(); });
    connect(help->addAction(QStringLiteral("&Disclaimer")), &QAction::triggered, this, [this] { onDisclaimer(); });
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this, [this] { onAbout(); });
}

// Positions and sizes are given in twips as left, top, width and height, relative to the parent
// named first. Controls in headerBar and buttonBar therefore count from the corner of their bar,
// not from the client area.
void ExamWindow::buildControls()
{
    // The menu bar across the top; every control lives in the client area below it.
    client = new QWidget(this);

    banner = makeControl<QLabel>(client, "picexam", 0, 0, 12135, 1095);
    bannerPicture = makeControl<QLabel>(client, "Picture1", 0, 0, 3000, 1095);
    quillor::startup::showBanner(banner);

    headerBar = makeFrame(client, "Frame2", 0, 1080, 12135, 1035, kSystemButtonFace);
    questionIdCaption = makeControl<QLabel>(headerBar, "lblQuestID", 240, 120, 1455, 300, QStringLiteral("QuestionID:"));
    questionIdLabel = makeControl<QLabel>(headerBar, "lblQId", 1740, 120, 600, 300);
    positionCaption = makeControl<QLabel>(headerBar, "lblsrno", 240, 540, 1455, 300, QStringLiteral("Sl.No."));
    positionLabel = makeControl<QLabel>(headerBar, "lblslno", 1740, 540, 1200, 300);
    // Both bookmark boxes lie on the same spot, so at most one may be visible. onLoad() shows this
    // one in Learn Mode and the other in Exam Mode, and setUpReviewView() hides both.
    learnBookmarkBox = makeControl<QCheckBox>(headerBar, "chkBookMark", 3000, 120, 3000, 300, QStringLiteral("Bookmark this Question"));
    examBookmarkBox = makeControl<QCheckBox>(headerBar, "BookMark", 3000, 120, 3000, 300, QStringLiteral("Bookmark this Question"));
    resetButton = makeControl<QPushButton>(headerBar, "cmdreset", 3000, 540, 1215, 375, QStringLiteral("Rese&t"));
    resetButton->setToolTip(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    flashCardButton = makeControl<QPushButton>(headerBar, "cmdFlash", 4335, 540, 1335, 375, QStringLiteral("&Flash Card"));
    pauseTimerButton = makeControl<QPushButton>(headerBar, "cmdPauseTim", 5790, 540, 1575, 375, QStringLiteral(" P&ause Timer"));
    rightLegend = makeControl<QLabel>(headerBar, "lblgreen", 7560, 150, 255, 255);
    setBackColor(rightLegend, kRightAnswerColor);
    rightLegendText = makeControl<QLabel>(headerBar, "lblcorans", 7920, 120, 2160, 300, QStringLiteral("Correct Answer"));
    wrongLegend = makeControl<QLabel>(headerBar, "lblred", 7560, 570, 255, 255);
    setBackColor(wrongLegend, kWrongAnswerColor);
    wrongLegendText = makeControl<QLabel>(headerBar, "lblincorans", 7920, 540, 2160, 300, QStringLiteral("Incorrect Answer"));
    timeLabel = makeControl<QLabel>(headerBar, "lbltime", 9960, 300, 1935, 420);
    timeLabel->setFont(bookAntiqua(14.25));

    // The question area: the frame of the plain kinds, then every presenter's own controls.
    questionFrame_ = std::make_unique<QuestionFrame>(client);
    simulatorFrame_ = makeFrame(client, "Framsimactx", 0, 2160, 12135, 4905, kSystemButtonFace);
    simulatorFrame_->hide();
    // The context dereferences session_ and questionFrame_, so both must have been created before
    // this point. The presenters then reach the session, the database and the client area through
    // it.
    presenters_ = std::make_unique<QuestionPresenterMap>(
        PresenterContext{*this, *session_, context_.db(), client, *questionFrame_});

    // The simulator frame ends at 2160 + 4905 = 7065 twips, 105 below the top of this bar. Qt
    // stacks later siblings over earlier ones, so creating the bar afterwards keeps its upper edge
    // uncovered.
    buttonBar = makeFrame(client, "Frame1", 0, 6960, 12135, 1125, kSystemButtonFace);
    simulatorButton = makeControl<QPushButton>(buttonBar, "cmdSimulator", 240, 240, 1335, 375, QStringLiteral(" &Simulator"));
    showAnswerButton = makeControl<QPushButton>(buttonBar, "cmdShowAns", 1680, 240, 1335, 375, QStringLiteral("S&how Ans"));
    showAnswerButton->setToolTip(QStringLiteral("Displays correct answer for a question."));
    setBackColor(showAnswerButton, kSystemButtonFace);
    exhibitButton = makeControl<QPushButton>(buttonBar, "cmdExhibit", 3120, 240, 1335, 375, QStringLiteral(" &Exhibit"));
    exhibitButton->setToolTip(QStringLiteral("Displays image for a question"));
    previousButton = makeControl<QPushButton>(buttonBar, "cmdPrev", 5760, 240, 1335, 375, QStringLiteral(" &Previous"));
    nextButton = makeControl<QPushButton>(buttonBar, "cmdnext", 7200, 240, 1335, 375, QStringLiteral("&Next"));
    reviewButton = makeControl<QPushButton>(buttonBar, "cmdReview", 8640, 240, 1335, 375, QStringLiteral("Re&view"));
    endExamButton = makeControl<QPushButton>(buttonBar, "cmdEndExam", 10080, 240, 1335, 375, QStringLiteral("End E&xam"));
    sendFeedbackLabel = makeControl<QLabel>(buttonBar, "lblsendfeedback", 240, 660, 1800, 300, QStringLiteral("Send feedback"));
    sendFeedbackLabel->setFont(bookAntiqua(9.75, true));
    sendFeedbackLabel->setToolTip(QStringLiteral("Click here to send the question feedback"));
    sendFeedbackLabel->setCursor(Qt::PointingHandCursor);
    examNameLabel = makeControl<QLabel>(buttonBar, "lblexamname", 6000, 660, 5895, 300);
    examNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays hidden until showQuestion() meets a question whose presenter names an answer window.
    simulatorButton->hide();

    reviewTooltip = makeControl<QFrame>(client, "frarevtooltip", 240, 0, 3035, 1935);
    reviewTooltip->setFrameShape(QFrame::Box);
    setBackColor(reviewTooltip, 0x80000018);
    reviewTooltipText = makeControl<QLabel>(reviewTooltip, "lblrevtooltip", 60, 60, 2915, 1815,
                                            QStringLiteral("Lists all the questions for this exam and allows to select a specific question. "
                                                           "Also allows retaking unanswered, bookmarked, & incorrect questions."));
    reviewTooltipText->setWordWrap(true);
    reviewTooltip->hide();

    // Button texts wider in the font at hand than in the layout's grow their buttons.
    fitRow({resetButton, flashCardButton, pauseTimerButton});

    connect(nextButton, &QPushButton::clicked, this, [this] { guarded([this] { onNextClicked(); }); });
    connect(previousButton, &QPushButton::clicked, this, [this] { guarded([this] { onPreviousClicked(); }); });
    connect(showAnswerButton, &QPushButton::clicked, this, [this] { guarded([this] { onShowAnswerClicked(); }); });
    connect(resetButton, &QPushButton::clicked, this, [this] { guarded([this] { onResetClicked(); }); });
    connect(reviewButton, &QPushButton::clicked, this, [this] { guarded([this] { onReviewClicked(); }); });
    connect(pauseTimerButton, &QPushButton::clicked, this, [this] { onPauseTimerClicked(); });
    connect(exhibitButton, &QPushButton::clicked, this, [this] { guarded([this] { onExhibitClicked(); }); });
    connect(flashCardButton, &QPushButton::clicked, this, [this] { guarded([this] { onFlashCardClicked(); }); });
    connect(simulatorButton, &QPushButton::clicked, this, [this] { guarded([this] { onSimulatorClicked(); }); });
    connect(endExamButton, &QPushButton::clicked, this, [this] { guarded([this] { endExam(); }); });
    connect(learnBookmarkBox, &QCheckBox::clicked, this, [this] { guarded([this] { onLearnBookmarkClicked(); }); });
    connect(examBookmarkBox, &QCheckBox::clicked, this, [this] { guarded([this] { onExamBookmarkClicked(); }); });
    // The window only delivers ticks. Whether the timer runs is decided in the session, which
    // switches it through clock_, so starting or stopping examTimer directly would bypass the
    // session's pause and end handling.
    connect(examTimer, &WindowTimer::ticked, this, [this] { guarded([this] { onTimerTick(); }); });

    // Mouse moves over these hide the Review tooltip; over Review they show it.
    for (QWidget* w : std::initializer_list<QWidget*>{reviewButton, endExamButton, exhibitButton, nextButton,
                                                      previousButton, showAnswerButton, simulatorButton, buttonBar,
                                                      headerBar, questionFrame_->frame()}) {
        // Without tracking, Qt sends move events only while a mouse button is held down, and plain
        // hovering would go unnoticed.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // A QLabel has no clicked signal, so the filter watches for the release of the left button
    // instead. Mouse tracking is not needed for that.
    sendFeedbackLabel->installEventFilter(this);
}

bool ExamWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move over Review that the button passes on to its frame is still over Review.
        auto* over = static_cast<QWidget*>(watched);
        // The event position is relative to the watched widget, which may be a button or a whole
        // bar. Mapping it to the window gives one common point that can then be mapped into the
        // Review button's own coordinates for the hit test.
        const QPoint at = over->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (watched == reviewButton) onReviewHovered();
        else if (!reviewButton->rect().contains(reviewButton->mapFrom(this, at))) hideReviewTooltip();
    } else if (event->type() == QEvent::Leave && watched == reviewButton) {
        // The pointer left Review wherever it went (a question's own control,
        // outside the window): no move over the parts above may follow.
        hideReviewTooltip();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == sendFeedbackLabel &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        guarded([this] { onSendFeedbackClicked(); });
    }
    // The filter only looks on: it does not consume the event itself, so buttons still get their
    // hover and click handling.
    return AppWindow::eventFilter(watched, event);
}

// Looked up afresh on each call, so the result changes as soon as shownKind_ does. Code that must
// act on the question being left has to call this before showQuestion() runs.
QuestionPresenter& ExamWindow::shownPresenter() const { return presenters_->forKind(shownKind_); }

// The button's background colour is the state itself; there is no separate flag. buildControls()
// gives it the off colour, and any later change must go through setShowAnswerOn(), or the answer
// given here would be wrong.
bool ExamWindow::showAnswerOn() const { return backColor(showAnswerButton) == kWhite; }

// Changes the button alone and does not tell the presenter. onShowAnswerClicked() adds that call,
// while walk(), onReviewClicked() and onResetClicked() switch the button off without it.
void ExamWindow::setShowAnswerOn(bool on)
{
    setBackColor(showAnswerButton, on ? kWhite : kSystemButtonFace);
    // The colour above is what showAnswerOn() reads back and the style sheet is what paints the
    // button, so the two must change together. An empty style sheet returns the button to its
    // normal look.
    showAnswerButton->setStyleSheet(on ? QStringLiteral("background-color: white") : QString());
}

// ---------------------------------------------------------------- Load

void ExamWindow::onLoad()
{
    // A load that fails part way (a damaged bank) leaves no countdown running:
    // the window is dropped and whoever opened it reports the failure.
    struct EndOnFailure {
        ExamSession& session;
        // The count is taken on entry because the destructor must tell a new exception from one
        // already in flight. With 0 on entry, a normal return compares 0 > 0 and leaves the
        // session alone, while a throw compares 1 > 0 and closes it. The early returns below count
        // as normal.
        int pending = std::uncaught_exceptions();
        ~EndOnFailure() { if (std::uncaught_exceptions() > pending) session.close(); }
    } endOnFailure{*session_};
    auto& m = context_.session;
    // Opened maximised by the window that opened it, it lays itself out so.
    if (windowStateValue() == WindowMaximized) {
        lastWindowState_ = WindowMaximized;
        context_.relayout.relayoutWindow(this);
    }

    // A test opens at its first question, where there is nothing to go back to. The first step
    // forward in walk() enables the button.
    previousButton->setEnabled(false);
    reviewButton->setEnabled(true);
    examBookmarkBox->hide();
    if (auto config = quillor::bank::readAdminConfig(context_.db())) {
        if (!config->Previous) previousButton->setEnabled(false);
        if (!config->Review) reviewButton->setEnabled(false);
    }
    hideReviewTooltip();
    examNameLabel->setText(m.examName);
    setUpSimulatorControl();

    SessionSetup setup;
    setup.view = m.view;
    setup.examMode = m.examMode;
    setup.questionCount = m.questionCount;
    setup.minutes = m.examMinutes;
    // begin() must come before any display, because showQuestion() and its helpers ask the session
    // whether this is a review view and which mode runs. The result matters for a test only; both
    // review views return before it is read.
    const bool timeLeft = session_->begin(setup);

    auto showFirstQuestion = [this] {
        // An empty test gives no position, and the question area then stays blank.
        if (auto first = session_->startAtFirstQuestion()) showQuestion(first->qid);
    };
    if (setup.view == ExamView::SavedResult) {
        // A saved result counts its own questions in begin(), so the count goes back from the
        // session into the program's state, the reverse of the setup above.
        m.questionCount = static_cast<std::int16_t>(session_->questionCount());
        showFirstQuestion();
        setUpReviewView();
        return;
    }
    // No question is shown here. reviewIncorrect() displays the first one once the window is
    // loaded, because the list may turn out to be empty and that has to be told to the user.
    if (setup.view == ExamView::ReviewIncorrect) {
        setUpReviewView();
        return;
    }

    // Only a new test gets this far. Both review views have returned, as they show stored answers
    // that must not be reset. The reset also has to precede the first display, so that the
    // question does not come up with answers from an earlier test.
    quillor::bank::resetAnswerTables(context_.db());
    deleteTranscripts();
    showFirstQuestion();
    {
        // Opening with Truncate and closing at once leaves an empty file, created if it was
        // absent. If it cannot be opened, the load simply goes on.
        QFile simCmds(QString::fromStdString((platform::files::appFolder() / "SimCmds.txt").string()));
        if (simCmds.open(QIODevice::WriteOnly | QIODevice::Truncate)) simCmds.close();
    }

    if (!timeLeft) {
        messageBox(QStringLiteral("TIME UP"), box::Information, QStringLiteral("Exam Time"));
        if (AppWindow* login = quillor::startup::windowOrNotice(QStringLiteral("frmLogin"))) login->showModeless();
        // Closes without the end-of-exam question, saving or grading.
        session_->close();
        unload();
        return;
    }
    // Written once by hand, since the first tick comes a second later and the label would be blank
    // until then.
    timeLabel->setText(session_->remaining().text());

    // This follows the first display on purpose. showHeader() leaves the Flash Card button alone
    // in Exam Mode, so hiding it here lasts for the whole test.
    if (setup.examMode) {
        showAnswerButton->hide();
        learnBookmarkBox->hide();
        examBookmarkBox->show();
        pauseTimerButton->hide();
        flashCardButton->hide();
    } else {
        learnBookmarkBox->show();
    }
}

void ExamWindow::setUpSimulatorControl()
{
    // The simulator control is set up on every load; a failing control is
    // reported and the test goes on without it.
    simControl_ = context_.makeSimControl();
    // A control may have no widget, and then nothing is embedded. Otherwise the geometry is the
    // frame's own rectangle starting at 0,0, because a child's position counts from its new
    // parent.
    if (QWidget* w = simControl_->widget()) {
        w->setParent(simulatorFrame_);
        w->setGeometry(simulatorFrame_->rect());
    }
    try {
        simControl_->setAppFolder(QString::fromStdString(platform::files::appFolder().string()));
        simControl_->initialize();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
}

void ExamWindow::deleteTranscripts()
{
    auto& db = context_.db();
    const fs::path folder = platform::files::appFolder() / "Simures";
    for (const auto& name : quillor::bank::transcriptNames(db)) {
        // Only a bare name inside "Simures" is ever deleted.
        auto path = platform::files::confine(folder, name + ".txt");
        if (!path || !platform::files::isBareFileName(name + ".txt")) continue;
        // The overloads that take an error code do not throw. A transcript that is missing or
        // cannot be removed is passed over and the loop carries on with the next name.
        std::error_code ec;
        if (fs::is_regular_file(*path, ec)) fs::remove(*path, ec);
    }
    // The names go last because the loop reads them from the same database. The list is emptied
    // for the skipped names as well.
    quillor::bank::clearTranscriptNames(db);
}

// Removes what belongs to a running test and turns End Exam into a close button. The button still
// leads through endExam() to onQueryUnload(), where the review branch closes the window without a
// question and without saving.
void ExamWindow::setUpReviewView()
{
    reviewButton->setEnabled(false);
    showAnswerButton->setEnabled(false);
    timeLabel->hide();
    pauseTimerButton->hide();
    learnBookmarkBox->hide();
    examBookmarkBox->hide();
    resetButton->hide();
    flashCardButton->hide();
    endExamButton->setText(QStringLiteral("&Close"));
}

void ExamWindow::onActivate()
{
    // The review list hides itself after a jump; the next Review builds it afresh.
    if (AppWindow* r = windows().ifLoaded(QStringLiteral("frmReview")); r && !r->isShownModal()) r->unload();
}

// ---------------------------------------------------------------- Display

void ExamWindow::showQuestion(int qid)
{
    // Also resets shownKind_, so from here on the presenter of the previous question is out of
    // reach. Callers that leave a question therefore run clearShownQuestion() before they call
    // this method.
    hideAllQuestions();
    loadFontSize();
    const auto question = quillor::bank::questionHeader(context_.db(), qid);
    // Set even when the question is not in the bank, so that the position text and the bookmark
    // state below belong to the number on display and not to the question before it.
    session_->setCurrentQuestionId(qid);
    showHeader(question ? &*question : nullptr);

    if (question) {
        shownKind_ = qtext(question->kind);
        QuestionPresenter& presenter = shownPresenter();
        presenter.display(*question, fontSize_);
        const FrameUse use = presenter.frameUse();
        // Switching off is enough here. hideAllQuestions() enabled Show Ans and Reset for a test,
        // and showHeader() enabled the Flash Card button in Learn Mode, so a restriction of one
        // kind does not carry over to the next question.
        if (!use.answerCommands) {
            showAnswerButton->setEnabled(false);
            resetButton->setEnabled(false);
        }
        if (!use.flashCard) flashCardButton->setEnabled(false);
        simulatorButton->setVisible(!use.answerWindow.isEmpty());
        if (session_->inReviewView()) presenter.review();
    }

    questionIdLabel->setText(QString::number(qid));
    positionLabel->setText(session_->positionText());
    tw::autoSizeOneLine(questionIdLabel);
    tw::autoSizeOneLine(positionLabel);
    showBookmarkState();

    // Told last because the box waits for the user: by then the frame already shows the number and
    // place of the question concerned.
    if (!question)
        messageBox(QStringLiteral("Question ") + QString::number(qid) + QStringLiteral(" could not be found in the question bank."),
               box::Information);
}

void ExamWindow::hideAllQuestions()
{
    const bool review = session_->inReviewView();
    simulatorButton->hide();
    for (const auto& p : presenters_->all()) p->hide();
    simulatorFrame_->hide();
    for (QWidget* w : {static_cast<QWidget*>(wrongLegend), static_cast<QWidget*>(rightLegend),
                       static_cast<QWidget*>(rightLegendText), static_cast<QWidget*>(wrongLegendText)})
        w->setVisible(review);
    // A neutral kind until showQuestion() finds the new question. If it finds none, later calls to
    // save, clear or relayout go to the presenter registered for this kind instead of the one
    // shown before.
    shownKind_ = QStringLiteral("UA");
    showAnswerButton->setEnabled(!review);
    resetButton->setEnabled(!review);
}

void ExamWindow::loadFontSize()
{
    // Without a stored size the current one stays. The size is read again at each display, which
    // is why stepFont() stores a change at once.
    if (auto size = quillor::bank::storedFontSize(context_.db())) fontSize_ = *size;
    // The size runs from 11 to 15, and only the two ends are handled. At 13, for example, both
    // actions keep the state they already have.
    if (fontSize_ == 15) {
        increaseFontAction->setEnabled(false);
        decreaseFontAction->setEnabled(true);
    } else if (fontSize_ == 11) {
        increaseFontAction->setEnabled(true);
        decreaseFontAction->setEnabled(false);
    }
}

void ExamWindow::showHeader(const quillor::bank::QuestionHeader* question)
{
    if (!question) {
        exhibitButton->hide();
        flashCardButton->hide();
        return;
    }
    exhibitButton->setVisible(!question->exhibitPath.empty());
    // The exhibit button is offered in every view, the flash card only in a Learn Mode test. It is
    // shown and enabled anew for each question, because the previous one may have hidden or
    // disabled it, and then hidden if there is no explanation to show.
    if (session_->inReviewView() || session_->examMode()) return;
    flashCardButton->setVisible(true);
    flashCardButton->setEnabled(true);
    if (question->explanation.empty()) flashCardButton->hide();
}

void ExamWindow::clearShownQuestion() { shownPresenter().clear(); }

bool ExamWindow::showQuestionAt(int index)
{
    // The session moves first; if there is no such place, the question on display stays untouched.
    // Nothing is saved here, so the answer must already be stored, as onReviewClicked() does
    // before it opens the review list.
    const auto at = session_->moveToIndex(index);
    if (!at) return false;
    clearShownQuestion();
    showQuestion(at->qid);   // with its bookmark boxes
    return true;
}

// ---------------------------------------------------------------- Navigation

void ExamWindow::leaveQuestion(bool saveAnswer)
{
    // Bookmarks first, then the answer, and the copy into the test last, because it copies the
    // bookmark that the first step may just have stored.
    keepTickedBookmarks();
    if (saveAnswer) shownPresenter().save();
    session_->copyBookmarkToTest();
}

void ExamWindow::move(const ExamSession::Move& move, QPushButton* endButton)
{
    if (move.target) {
        clearShownQuestion();
        showQuestion(move.target->qid);   // with its bookmark boxes
        return;
    }
    // This direction has reached its end. The button comes back when walk() goes the other way or
    // when Review is clicked.
    endButton->setEnabled(false);
    messageBox(move.notice, box::Information);
    // A test without questions has nothing to show again.
    if (session_->currentIndex() == 0) return;
    // The shown question again, with what was just stored.
    const int shown = session_->currentQuestionId();
    // leaveQuestion() has unticked the bookmark boxes, so the question cannot just stay as it is.
    // Building it again reads the ticks and the answer back from what was stored.
    clearShownQuestion();
    showQuestion(shown);
}

void ExamWindow::walk(bool forward)
{
    shownPresenter().resetScroll();
    // Turned off without the off procedure: what Show Ans put there is saved.
    const bool showAnswerWasOn = showAnswerOn();
    if (showAnswerWasOn) setShowAnswerOn(false);
    shownPresenter().beforeLeaving(showAnswerWasOn);
    QPushButton* back = forward ? previousButton : nextButton;
    // A step in one direction makes the other possible again. After the notice at the last
    // question has disabled Next, for instance, Previous enables it here.
    if (!back->isEnabled()) back->setEnabled(true);
    leaveQuestion(!session_->inReviewView());
    // next() and previous() change the session's shown question, so they may run only after
    // leaveQuestion() has stored everything under the old one.
    move(forward ? session_->next() : session_->previous(), forward ? nextButton : previousButton);
}

void ExamWindow::onNextClicked() { walk(true); }
void ExamWindow::onPreviousClicked() { walk(false); }

// ---------------------------------------------------------------- Bookmarks

void ExamWindow::showBookmarkState()
{
    const auto state = session_->bookmarkState();
    // setChecked() does not emit clicked, the signal the bookmark handlers listen to, so showing
    // the state does not write it back to the bank.
    examBookmarkBox->setChecked(state.exam);
    learnBookmarkBox->setChecked(state.learn);
}

// Qt changes the tick before it emits clicked, so isChecked() already gives the new state.
void ExamWindow::onLearnBookmarkClicked() { session_->setBookmark(BookmarkTable::Learn, learnBookmarkBox->isChecked()); }
void ExamWindow::onExamBookmarkClicked() { session_->setBookmark(BookmarkTable::Exam, examBookmarkBox->isChecked()); }

void ExamWindow::keepTickedBookmarks()
{
    for (auto [box, table] : {std::pair{learnBookmarkBox, BookmarkTable::Learn}, std::pair{examBookmarkBox, BookmarkTable::Exam}}) {
        if (!box->isChecked()) continue;
        // Unticking by code emits no clicked signal, so the stored bookmark is not deleted. A
        // second call finds the box clear and does nothing; showBookmarkState() sets the tick
        // again at the next display.
        box->setChecked(false);
        session_->keepBookmark(table);
    }
}

// ---------------------------------------------------------------- Review lists

void ExamWindow::openList(QuestionFilter filter)
{
    // An empty list leaves the question on display as it was. Like showQuestionAt(), this method
    // does not save the answer of the question it leaves.
    const auto move = session_->openList(filter);
    if (!move.target) {
        messageBox(move.notice, box::OkOnly);
        return;
    }
    clearShownQuestion();
    showQuestion(move.target->qid);
}

void ExamWindow::showSavedTest(int windowState)
{
    // State, caption and buttons are set first because showModal() returns only after the window
    // has closed.
    setWindowStateValue(windowState);
    endExamButton->setText(QStringLiteral("Close"));
    reviewButton->setEnabled(false);
    showModal();
}

void ExamWindow::reviewBookmarked() { openList(QuestionFilter::Bookmarked); }
void ExamWindow::reviewUnanswered() { openList(QuestionFilter::Unanswered); }

void ExamWindow::reviewIncorrect()
{
    // The same command serves two views. In a test it narrows the walk to the incorrect questions
    // with a filter; in the review view the session walks a list of its own and no filter is
    // involved.
    if (session_->view() != ExamView::ReviewIncorrect) {
        openList(QuestionFilter::Incorrect);
        return;
    }
    const auto move = session_->openIncorrectReview();
    if (!move.target) {
        messageBox(move.notice, box::OkOnly);
        // With nothing to review, the program's state leaves the incorrect review here, just as it
        // does in onQueryUnload() when such a view closes.
        context_.session.endIncorrectReview();
        return;
    }
    // The window was just loaded and shows nothing yet.
    showQuestion(move.target->qid);
}

void ExamWindow::onReviewClicked()
{
    shownPresenter().resetScroll();
    // The review list can jump anywhere in the test, so a button disabled at one end of the walk
    // must not stay disabled.
    if (!nextButton->isEnabled()) nextButton->setEnabled(true);
    if (!previousButton->isEnabled()) previousButton->setEnabled(true);
    if (showAnswerOn()) setShowAnswerOn(false);
    // The answer is always saved here, since the Review button is disabled in both review views.
    // It has to happen before the list opens, so that the list finds the current question's answer
    // and bookmark already stored.
    leaveQuestion(true);
    session_->clearLists();
    showTracked(QStringLiteral("frmReview"));
    // A list that hid itself after a jump is done with.
    if (AppWindow* r = windows().ifLoaded(QStringLiteral("frmReview")); r && !r->isVisible()) r->unload();
}

void ExamWindow::onReviewHovered()
{
    reviewTooltip->show();
    reviewTooltipText->show();
    reviewTooltip->setFrameShape(QFrame::NoFrame);
    reviewTooltip->raise();
    switch (windowStateValue()) {
    case WindowNormal:
        tw::setLeft(reviewTooltip, 8760);
        tw::setTop(reviewTooltip, 5040);
        break;
    case WindowMaximized:
        // The left edge of Review counts from buttonBar, which itself starts at the left edge of
        // the client area, so the value also fits the tooltip there. In layout units a bar at 6960
        // puts the tooltip's top at 5160, and with its height of 1935 it ends at 7095, slightly
        // over the bar.
        tw::setLeft(reviewTooltip, tw::left(reviewButton));
        tw::setTop(reviewTooltip, tw::top(buttonBar) - 1800);
        break;
    default:
        break;
    }
}

void ExamWindow::hideReviewTooltip()
{
    reviewTooltip->hide();
    reviewTooltipText->hide();
}

// ---------------------------------------------------------------- Commands

void ExamWindow::showTracked(const QString& name, bool giveWindowState)
{
    // The window gets the question shown and, when asked, this window's state
    // (normal or maximised) before it loads, so that it lays itself out for it.
    const int state = windowStateValue();
    // The question number is taken now and handed over before the window loads, because its load
    // may already depend on it.
    const auto handQuestionShown = handQuestion(session_->currentQuestionId());
    AppWindow* f = quillor::startup::windowOrNotice(name, [&](AppWindow* w) {
        handQuestionShown(w);
        if (giveWindowState) w->setWindowStateValue(state);
    });
    if (!f) return;
    if (giveWindowState) f->setWindowStateValue(state);
    // Set only while the child window is open. onTimerTick() uses the name to pass on the
    // remaining time, and timeUp() uses it to find the window it has to close.
    openWindow_ = name;
    // Events keep being handled while this call waits, so ticks and even timeUp() can run before
    // it returns. Anything read after it may have changed in the meantime.
    f->showModal();
    openWindow_.clear();
    // The time ran out while that window still had a box or a window of its
    // own open: the test ends now that it has closed.
    if (endWhenChildCloses_) {
        // Cleared before unload() so that the request is carried out once. The check after it
        // covers a test that the child window has already ended.
        endWhenChildCloses_ = false;
        if (!session_->ended()) unload();
    }
}

void ExamWindow::onExhibitClicked() { showTracked(QStringLiteral("frmExhibit")); }
void ExamWindow::onFlashCardClicked() { showTracked(QStringLiteral("frmFlashCard")); }

void ExamWindow::onSimulatorClicked()
{
    const QString window = shownPresenter().frameUse().answerWindow;
    if (!window.isEmpty()) showTracked(window, true);
}

void ExamWindow::onSendFeedbackClicked()
{
    // The feedback window shows no time and is not closed at time-out.
    if (AppWindow* f = quillor::startup::windowOrNotice(QStringLiteral("frmfeedback"), handQuestion(session_->currentQuestionId())))
        f->showModal();
}

void ExamWindow::onShowAnswerClicked()
{
    // The new state goes to the button first and then to the presenter, which shows or takes away
    // the answer accordingly.
    const bool on = !showAnswerOn();
    setShowAnswerOn(on);
    shownPresenter().showAnswer(on);
}

void ExamWindow::onResetClicked()
{
    // Show Ans goes off without its off procedure, before the question.
    if (showAnswerOn()) setShowAnswerOn(false);
    if (messageBox(QStringLiteral("Do you want to reset the answers"), box::YesNo, QStringLiteral("Reset")) != box::Yes) return;
    shownPresenter().reset();
}

void ExamWindow::onContents() { quillor::startup::showHelpContents(this); }
void ExamWindow::onDisclaimer() { quillor::startup::showDisclaimer(this); }
void ExamWindow::onAbout() { quillor::startup::showAbout(); }
void ExamWindow::onExit() { quillor::startup::exitProgram(context_); }

// ---------------------------------------------------------------- Countdown and end

void ExamWindow::onTimerTick()
{
    switch (session_->tick()) {
    case ExamSession::Tick::Counted: {
        const QString text = session_->remaining().text();
        timeLabel->setText(text);
        // The cast gives null both when no such window is loaded and when it shows no countdown,
        // so either case is skipped without a separate test.
        if (auto* countdown = dynamic_cast<CountdownView*>(windows().ifLoaded(openWindow_)))
            countdown->showRemainingTime(text);
        break;
    }
    case ExamSession::Tick::TimeUp:
        timeUp();
        break;
    case ExamSession::Tick::Ignored:
        break;
    }
}

void ExamWindow::timeUp()
{
    messageBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), box::Information,
           QStringLiteral("Exam Time..."));
    // Kept because closeTrackedWindow() clears openWindow_, and the name is still needed below to
    // see whether the window really closed.
    const QString open = openWindow_;
    closeTrackedWindow();
    // The review list's End Exam may already have ended the test.
    if (session_->ended()) return;
    // A side window that waits for its own message box or child window closes
    // once that returns; this window must not go from under it before.
    if (!open.isEmpty() && windows().isLoaded(open)) {
        // showTracked() is still waiting in showModal() further up the call stack. It finds this
        // flag when the child window closes, and ends the test then.
        endWhenChildCloses_ = true;
        return;
    }
    // No question is asked on this path, because onQueryUnload() sees that the session has timed
    // out.
    unload();
}

void ExamWindow::closeTrackedWindow()
{
    if (openWindow_.isEmpty()) return;
    const QString name = openWindow_;
    openWindow_.clear();
    // A window not listed in kTrackedWindows is left open. timeUp() then still finds it loaded and
    // waits for the user to close it.
    for (const char* tracked : kTrackedWindows)
        if (name == QLatin1String(tracked)) closeAtTimeOut(windows().ifLoaded(name));
}

void ExamWindow::onPauseTimerClicked()
{
    const bool paused = session_->togglePause();
    // The caption names what the next click will do, not the present state: a paused countdown
    // offers the restart.
    pauseTimerButton->setText(paused ? QStringLiteral("&Restart Timer") : QStringLiteral("P&ause Timer"));
}

// The question, the saving and the grading all sit in onQueryUnload(), so the button, the time-out
// and the close box take the same path.
void ExamWindow::endExam() { unload(); }

void ExamWindow::onQueryUnload(int& cancel, int unloadMode)
{
    // The window may close without more ado once the test has ended; cancel is left as it came in.
    // The same holds for the other unload modes on the next line, which neither ask nor grade.
    if (session_->ended()) return;
    if (unloadMode != UnloadByCloseBox && unloadMode != UnloadByProgram) return;
    auto& m = context_.session;

    if (session_->inReviewView()) {
        session_->close();
        m.endIncorrectReview();
        if (AppWindow* grade = windows().ifLoaded(QStringLiteral("frmGrade"))) grade->setWindowStateValue(lastWindowState_);
        windows().unload(QStringLiteral("frmsimultor"));
        return;
    }

    // A time-out while the question is open ends the test whatever the answer.
    if (!session_->timedOut() &&
        messageBox(QStringLiteral("Do you want to end the exam"), box::YesNo, QStringLiteral("End Exam")) != box::Yes &&
        !session_->timedOut()) {
        // Reached only by an answer other than Yes while time is left. If five seconds remain when
        // the box opens and they run out before No is clicked, the second timedOut() test is true
        // and the test ends all the same.
        cancel = 1;
        return;
    }
    try {
        endTest(unloadMode);
    } catch (const std::exception& e) {
        // Nothing is lost: the window stays, the countdown goes on and the end can be asked again.
        session_->cancelEnd();
        reportFailure(e);
        cancel = 1;
    }
}

void ExamWindow::endTest(int unloadMode)
{
    auto& m = context_.session;
    // Comes first so that no tick can end the test a second time while the answer is being stored.
    // The bookmarks are kept before finishEnd(), which purges those that do not outlive the test.
    session_->beginEnd();
    keepTickedBookmarks();
    shownPresenter().save();
    session_->finishEnd();
    m.endIncorrectReview();
    // Loading the grade window grades the test from the answers stored above.
    // The grade window opens in this window's state, known to it when it loads.
    const WindowStateValue state = lastWindowState_;
    AppWindow* grade = quillor::startup::windowOrNotice(QStringLiteral("frmGrade"),
                                                        [state](AppWindow* w) { w->setWindowStateValue(state); });
    if (grade) grade->setWindowStateValue(state);
    if (unloadMode == UnloadByProgram) windows().unload(QStringLiteral("frmReview"));
    windows().unload(QStringLiteral("frmsimultor"));
    // Shown only after the leftover windows are gone. A null pointer means that the grade window
    // could not be had, and the exam window closes without it.
    if (grade) grade->showModeless();
}

// ---------------------------------------------------------------- Resize and font size

void ExamWindow::placeClientArea()
{
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    // The client area takes what the menu bar leaves. A window of 10 pixels with a menu of 22
    // gives height 0 instead of -12.
    client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void ExamWindow::resizeEvent(QResizeEvent* e)
{
    placeClientArea();
    AppWindow::resizeEvent(e);
}

void ExamWindow::onResize()
{
    const bool minimised = windowStateValue() == WindowMinimized;
    if (!minimised) {
        const QRect outer = frameGeometry();
        // resize() sets the size without the frame while the limits count it in, so the frame's
        // share is taken off. With a frame of 16 pixels, an outer minimum of 817 leaves 801 for
        // the window itself.
        const int extraW = outer.width() - width();
        const int extraH = outer.height() - height();
        int w = width();
        int h = height();
        if (pxToTwips(outer.width()) < kMinOuterWidth) w = twipsToPx(kMinOuterWidth) - extraW;
        if (pxToTwips(outer.height()) < kMinOuterHeight) h = twipsToPx(kMinOuterHeight) - extraH;
        // Resizing only on a real difference keeps this from setting off one resize event after
        // another.
        if (w != width() || h != height()) resize(w, h);
    }
    placeClientArea();
    context_.relayout.relayoutWindow(this);
    // The labels are fitted after the relayout, which places the controls for the new window size
    // and would otherwise undo the fitted widths.
    tw::autoSizeOneLine(questionIdLabel);
    tw::autoSizeOneLine(positionLabel);
    {
        // The right-aligned exam title keeps its right edge.
        const int right = tw::left(examNameLabel) + tw::width(examNameLabel);
        tw::autoSizeOneLine(examNameLabel);
        tw::setLeft(examNameLabel, right - tw::width(examNameLabel));
    }
    reviewTooltip->setFrameShape(QFrame::NoFrame);
    reviewTooltip->raise();
    if (!minimised) shownPresenter().relayout();

    const int state = windowStateValue();
    // Minimising is not recorded, so the value stays usable as the state in which the grade window
    // opens.
    if (state == WindowNormal || state == WindowMaximized) lastWindowState_ = static_cast<WindowStateValue>(state);
}

void ExamWindow::stepFont(int delta)
{
    // fontSize_ must already hold the new size when this is called. Storing it keeps
    // loadFontSize() from bringing the old size back at the next question.
    quillor::bank::storeFontSize(context_.db(), fontSize_);
    shownPresenter().changeFont(fontSize_, delta);
}

void ExamWindow::onDecreaseFont()
{
    increaseFontAction->setEnabled(true);
    const int size = fontSize_ - 1;
    // Going from 12 to 11 disables the action, and with it its shortcut, so the size stops at the
    // lower limit. The step also makes room upwards, which is why Increase was enabled first.
    if (size <= 11) decreaseFontAction->setEnabled(false);
    fontSize_ = size;
    stepFont(-1);
}

void ExamWindow::onIncreaseFont()
{
    const int size = fontSize_ + 1;
    // The mirror case: a step from 14 to 15 reaches the upper limit and disables this action until
    // the size is decreased again.
    if (size >= 15) increaseFontAction->setEnabled(false);
    fontSize_ = size;
    decreaseFontAction->setEnabled(true);
    stepFont(+1);
}

} // namespace quillor::examwindow
