// The exam window: its controls and menus, the load that sets up a new test or
// a review view, the commands of its buttons, the countdown and the end of
// the test.
#include "examwindow/frmExam.h"
#include "examwindow/ExamCountdown.h"
#include "examwindow/ExamWindowUtil.h"
#include "examwindow/SimControl.h"
#include "examwindow/TwipsGeometry.h"

#include "bank/BankTables.h"
#include "startup/Artwork.h"
#include "startup/Relayout.h"

#include "files/Files.h"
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
#include <QRadioButton>
#include <QScrollBar>

#include <filesystem>

using namespace platform::ui;
using namespace exam::examwindow;
namespace fs = std::filesystem;

namespace exam::examwindow {

// The colour is kept twice. The property holds the exact number for backColor to read back, which
// the palette could not return for a system colour; the palette does the painting. Window and
// Button are both set so that frames, labels and buttons can share this function.
void setBackColor(QWidget* w, std::uint32_t color)
{
    w->setProperty("BackColor", static_cast<qulonglong>(color));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colorFromBgr(color));
    p.setColor(QPalette::Button, colorFromBgr(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A widget that never went through setBackColor counts as having the window background.
std::uint32_t backColor(const QWidget* w)
{
    QVariant v = w->property("BackColor");
    return v.isValid() ? static_cast<std::uint32_t>(v.toULongLong()) : kSystemWindowBackground;
}

void reportFailure(const std::exception& e) { messageBox(QString::fromUtf8(e.what()), box::Critical); }

} // namespace exam::examwindow

namespace {

// The smallest size of the whole window, title bar and borders included; onResize takes those off
// before it resizes the client part.
constexpr int kMinOuterWidth = 12255;
constexpr int kMinOuterHeight = 8760;

QFont bookAntiqua(double points, bool underline = false)
{
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(points);
    f.setUnderline(underline);
    return f;
}

// Creates a control from a layout position in twips. The object name matters beyond the layout,
// since controls are also looked up by it, as setTimeLabel does with "lbltime". A caption has an
// effect just on labels and buttons; for other types that branch is not compiled.
template <class W>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption = {})
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFont(bookAntiqua(11.25));
    tw::setGeometry(w, left, top, width, height);
    if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QAbstractButton, W>) {
        if (!caption.isEmpty()) w->setText(caption);
    }
    return w;
}

QFrame* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height, std::uint32_t color)
{
    auto* f = make<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::NoFrame);
    setBackColor(f, color);
    return f;
}

// Calls a window's handler by its member name, or clicks its button of that
// name, or, when it has neither, unloads it.
void closeThrough(AppWindow* f, const char* handler, const char* button)
{
    if (!f) return;
    // indexOfMethod wants the full signature with its parentheses, while invokeMethod takes the
    // bare name. Looking first avoids a failed call on a window without such a handler.
    const QByteArray signature = QByteArray(handler) + "()";
    if (f->metaObject()->indexOfMethod(signature.constData()) >= 0 && QMetaObject::invokeMethod(f, handler)) return;
    if (auto* b = f->findChild<QAbstractButton*>(QString::fromLatin1(button))) {
        b->click();
        return;
    }
    f->unload();
}

// Does nothing for a window that is not loaded or has no time label, so the tick can call it
// without asking first.
void setTimeLabel(AppWindow* f, const QString& text)
{
    if (!f) return;
    if (auto* l = f->findChild<QLabel*>(QStringLiteral("lbltime"))) l->setText(text);
}

} // namespace

// Menus and controls must exist before placeClientArea, which uses both menuBar and client.
frmExam::frmExam(QWidget* parent) : AppWindow(QStringLiteral("frmExam"), parent)
{
    setWindowTitle(QStringLiteral("EXAM"));
    setFont(bookAntiqua(9.75));
    buildMenus();
    buildControls();
    resize(twipsToPx(12135), twipsToPx(8070));
    placeClientArea();
}

frmExam::~frmExam() = default;

void frmExam::buildMenus()
{
    menuBar = new QMenuBar(this);
    // The bar has to stay inside the window, because placeClientArea lays it out by hand and
    // starts the client area below it.
    menuBar->setNativeMenuBar(false);

    // The File menu's mode entries are never enabled; they are listed
    // directly, disabled, above Exit.
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    for (const char* t : {"&Learn Mode", "&Cert Mode(Linear)", "&Cert Mode(Adaptive)"}) file->addAction(QString::fromLatin1(t))->setEnabled(false);
    file->addSeparator();
    connect(file->addAction(QStringLiteral("&Exit")), &QAction::triggered, this, [this] { exit_Click(); });

    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    for (const char* t : {"&Manage Saved Results", "User", "Admin", "&Print Screen"}) {
        QAction* a = options->addAction(QString::fromLatin1(t));
        if (QLatin1String(t) == QLatin1String("User")) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        a->setEnabled(false);
    }
    mnuTxtSize = options->addMenu(QStringLiteral("Text Si&ze"));
    mnuTxtSize->setObjectName(QStringLiteral("mnuTxtSize"));
    mnuIncFont = mnuTxtSize->addAction(QStringLiteral("Increase Font"));
    mnuIncFont->setObjectName(QStringLiteral("mnuIncFont"));
    mnuIncFont->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    mnuDecFont = mnuTxtSize->addAction(QStringLiteral("Decrease Font"));
    mnuDecFont->setObjectName(QStringLiteral("mnuDecFont"));
    mnuDecFont->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(mnuIncFont, &QAction::triggered, this, [this] { guarded([this] { mnuIncFont_Click(); }); });
    connect(mnuDecFont, &QAction::triggered, this, [this] { guarded([this] { mnuDecFont_Click(); }); });
    // The shortcuts work while the menu is closed.
    addAction(mnuIncFont);
    addAction(mnuDecFont);

    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("C&ontents")), &QAction::triggered, this, [this] { mnuCont_Click(); });
    connect(help->addAction(QStringLiteral("&Disclaimer")), &QAction::triggered, this, [this] { mnuDisc_Click(); });
    connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, this, [this] { mnuAbout_Click(); });
}

void frmExam::buildControls()
{
    // The menu bar across the top; every control lives in the client area below it.
    client = new QWidget(this);

    picexam = make<QLabel>(client, "picexam", 0, 0, 12135, 1095);
    Picture1 = make<QLabel>(client, "Picture1", 0, 0, 3000, 1095);
    quillor::startup::showBanner(picexam);

    Frame2 = makeFrame(client, "Frame2", 0, 1080, 12135, 1035, kSystemButtonFace);
    lblQuestID = make<QLabel>(Frame2, "lblQuestID", 240, 120, 1455, 300, QStringLiteral("QuestionID:"));
    lblQId = make<QLabel>(Frame2, "lblQId", 1740, 120, 600, 300);
    lblsrno = make<QLabel>(Frame2, "lblsrno", 240, 540, 1455, 300, QStringLiteral("Sl.No."));
    lblslno = make<QLabel>(Frame2, "lblslno", 1740, 540, 1200, 300);
    // The two bookmark boxes lie on the same spot and have separate handlers. For a new test
    // onLoad shows one of them: BookMark in exam mode, chkBookMark otherwise.
    chkBookMark = make<QCheckBox>(Frame2, "chkBookMark", 3000, 120, 3000, 300, QStringLiteral("Bookmark this Question"));
    BookMark = make<QCheckBox>(Frame2, "BookMark", 3000, 120, 3000, 300, QStringLiteral("Bookmark this Question"));
    cmdreset = make<QPushButton>(Frame2, "cmdreset", 3000, 540, 1215, 375, QStringLiteral("Rese&t"));
    cmdreset->setToolTip(QStringLiteral("Unchecks answer selected by the candidate for this particular question."));
    cmdFlash = make<QPushButton>(Frame2, "cmdFlash", 4335, 540, 1335, 375, QStringLiteral("&Flash Card"));
    cmdPauseTim = make<QPushButton>(Frame2, "cmdPauseTim", 5790, 540, 1575, 375, QStringLiteral(" P&ause Timer"));
    lblgreen = make<QLabel>(Frame2, "lblgreen", 7560, 150, 255, 255);
    setBackColor(lblgreen, 0xC0FFC0);
    lblcorans = make<QLabel>(Frame2, "lblcorans", 7920, 120, 2160, 300, QStringLiteral("Correct Answer"));
    lblred = make<QLabel>(Frame2, "lblred", 7560, 570, 255, 255);
    // Colours are written with blue first and red in the low byte, so 0xC0C0FF is a light red
    // although it would read as a light blue in the usual order.
    setBackColor(lblred, 0xC0C0FF);
    lblincorans = make<QLabel>(Frame2, "lblincorans", 7920, 540, 2160, 300, QStringLiteral("Incorrect Answer"));
    lbltime = make<QLabel>(Frame2, "lbltime", 9960, 300, 1935, 420);
    lbltime->setFont(bookAntiqua(14.25));
    tmrExamTime = new WindowTimer(this);
    tmrExamTime->setObjectName(QStringLiteral("tmrExamTime"));
    tmrExamTime->setInterval(1000);
    tmrExamTime->setEnabled(true);

    fraQuestion = makeFrame(client, "fraQuestion", 0, 2160, 12135, 4905, kSystemWindowBackground);
    lblQuest.push_back(make<QLabel>(fraQuestion, "lblQuest", 240, 240, 12135 - 1860, 300));
    lblQuest[0]->setWordWrap(true);
    optAnswer.push_back(make<QRadioButton>(fraQuestion, "optAnswer", 480, 0, 255, 300));
    chkAnswer.push_back(make<QCheckBox>(fraQuestion, "chkAnswer", 480, 0, 255, 300));
    lblAnswers.push_back(make<QLabel>(fraQuestion, "lblAnswers", 480, 0, 1455, 300, QStringLiteral("Answer")));
    lblAnswers[0]->setWordWrap(true);
    lblexplninrev.push_back(make<QLabel>(fraQuestion, "lblexplninrev", 480, 0, 12135 - 1860, 300, QStringLiteral("Explanation")));
    lblexplninrev[0]->setWordWrap(true);
    // Element 0 of each array is created here, given index 0 and hidden.
    for (QWidget* w : {static_cast<QWidget*>(lblQuest[0]), static_cast<QWidget*>(optAnswer[0]),
                       static_cast<QWidget*>(chkAnswer[0]), static_cast<QWidget*>(lblAnswers[0]),
                       static_cast<QWidget*>(lblexplninrev[0])}) {
        quillor::startup::setArrayIndex(w, 0);
        w->hide();
    }
    setBackColor(lblAnswers[0], kSystemWindowBackground);
    vsbQuestion = new QScrollBar(Qt::Vertical, fraQuestion);
    vsbQuestion->setObjectName(QStringLiteral("vsbQuestion"));
    tw::setGeometry(vsbQuestion, 11880, 0, 255, 4860);
    // With an empty range the bar cannot move; it stays that way and hidden until a layout finds
    // something to scroll.
    vsbQuestion->setRange(0, 0);
    vsbQuestion->setSingleStep(360);
    vsbQuestion->setPageStep(360);
    vsbQuestion->hide();
    connect(vsbQuestion, &QScrollBar::valueChanged, this, [this] { vsbQuestion_Change(); });

    // Lies on the same area as fraQuestion and starts hidden, as does Framsimactx below, so the
    // question frame is the one in view at first.
    fraNotAvailable = makeFrame(client, "fraNotAvailable", 0, 2160, 12135, 4905, kSystemWindowBackground);
    lblNotAvailQuest = make<QLabel>(fraNotAvailable, "lblNotAvailQuest", 240, 240, 12135 - 1860, 300);
    lblNotAvailQuest->setWordWrap(true);
    lblNotAvailQuest->setTextFormat(Qt::PlainText);
    lblNotAvailNote = make<QLabel>(fraNotAvailable, "lblNotAvailNote", 240, 1200, 12135 - 1860, 600);
    lblNotAvailNote->setWordWrap(true);
    fraNotAvailable->hide();

    Pichsicon = make<QLabel>(client, "Pichsicon", 0, 0, 480, 480);
    Pichsicon->hide();
    Framsimactx = makeFrame(client, "Framsimactx", 0, 2160, 12135, 4905, kSystemButtonFace);
    Framsimactx->hide();

    Frame1 = makeFrame(client, "Frame1", 0, 6960, 12135, 1125, kSystemButtonFace);
    cmdSimulator = make<QPushButton>(Frame1, "cmdSimulator", 240, 240, 1335, 375, QStringLiteral(" &Simulator"));
    cmdShowAns = make<QPushButton>(Frame1, "cmdShowAns", 1680, 240, 1335, 375, QStringLiteral("S&how Ans"));
    cmdShowAns->setToolTip(QStringLiteral("Displays correct answer for a question."));
    setBackColor(cmdShowAns, kSystemButtonFace);
    cmdExhibit = make<QPushButton>(Frame1, "cmdExhibit", 3120, 240, 1335, 375, QStringLiteral(" &Exhibit"));
    cmdExhibit->setToolTip(QStringLiteral("Displays image for a question"));
    cmdPrev = make<QPushButton>(Frame1, "cmdPrev", 5760, 240, 1335, 375, QStringLiteral(" &Previous"));
    cmdnext = make<QPushButton>(Frame1, "cmdnext", 7200, 240, 1335, 375, QStringLiteral("&Next"));
    cmdReview = make<QPushButton>(Frame1, "cmdReview", 8640, 240, 1335, 375, QStringLiteral("Re&view"));
    cmdEndExam = make<QPushButton>(Frame1, "cmdEndExam", 10080, 240, 1335, 375, QStringLiteral("End E&xam"));
    lblsendfeedback = make<QLabel>(Frame1, "lblsendfeedback", 240, 660, 1800, 300, QStringLiteral("Send feedback"));
    lblsendfeedback->setFont(bookAntiqua(9.75, true));
    lblsendfeedback->setToolTip(QStringLiteral("Click here to send the question feedback"));
    lblsendfeedback->setCursor(Qt::PointingHandCursor);
    lblexamname = make<QLabel>(Frame1, "lblexamname", 6000, 660, 5895, 300);
    lblexamname->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdSimulator->hide();

    frarevtooltip = make<QFrame>(client, "frarevtooltip", 240, 0, 3035, 1935);
    frarevtooltip->setFrameShape(QFrame::Box);
    setBackColor(frarevtooltip, 0x80000018);
    lblrevtooltip = make<QLabel>(frarevtooltip, "lblrevtooltip", 60, 60, 2915, 1815,
                                 QStringLiteral("Lists all the questions for this exam and allows to select a specific question. "
                                                "Also allows retaking unanswered, bookmarked, & incorrect questions."));
    lblrevtooltip->setWordWrap(true);
    frarevtooltip->hide();

    // Button texts wider in the font at hand than in the layout's grow their buttons.
    fitRow({cmdreset, cmdFlash, cmdPauseTim});

    connect(cmdnext, &QPushButton::clicked, this, [this] { guarded([this] { cmdnext_Click(); }); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { guarded([this] { cmdPrev_Click(); }); });
    connect(cmdShowAns, &QPushButton::clicked, this, [this] { guarded([this] { cmdShowAns_Click(); }); });
    connect(cmdreset, &QPushButton::clicked, this, [this] { guarded([this] { cmdreset_Click(); }); });
    connect(cmdReview, &QPushButton::clicked, this, [this] { guarded([this] { cmdReview_Click(); }); });
    connect(cmdPauseTim, &QPushButton::clicked, this, [this] { cmdPauseTim_Click(); });
    connect(cmdExhibit, &QPushButton::clicked, this, [this] { guarded([this] { cmdexhibit_Click(); }); });
    connect(cmdFlash, &QPushButton::clicked, this, [this] { guarded([this] { cmdFlash_Click(); }); });
    connect(cmdSimulator, &QPushButton::clicked, this, [this] { guarded([this] { cmdSimulator_Click(); }); });
    connect(cmdEndExam, &QPushButton::clicked, this, [this] { guarded([this] { cmdEndExam_Click(); }); });
    // clicked is sent for a user's click but not for setChecked, so setting the tick from code
    // does not run the handler.
    connect(chkBookMark, &QCheckBox::clicked, this, [this] { guarded([this] { chkBookMark_Click(); }); });
    connect(BookMark, &QCheckBox::clicked, this, [this] { guarded([this] { BookMark_Click(); }); });
    connect(tmrExamTime, &WindowTimer::ticked, this, [this] { guarded([this] { tmrExamTime_Timer(); }); });

    // Mouse moves over these hide the Review tooltip; over Review they show it.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdReview, cmdEndExam, cmdExhibit, cmdnext, cmdPrev, cmdShowAns,
                                                      cmdSimulator, Frame1, Frame2, fraQuestion}) {
        // Without tracking, Qt sends move events just while a mouse button is held, and the
        // tooltip would not follow a plain hover.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // A label has no clicked signal, so its click is caught as a button release in eventFilter.
    lblsendfeedback->installEventFilter(this);
}

// Serves the Review tooltip on mouse moves, and clicks on labels on the release of the left
// button. The event always goes on to the base class, so the watched control still reacts to it in
// its own way.
bool frmExam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move over Review that the button passes on to its frame is still over Review.
        auto* over = static_cast<QWidget*>(watched);
        const QPoint at = over->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (watched == cmdReview) cmdReview_MouseMove();
        else if (!cmdReview->rect().contains(cmdReview->mapFrom(this, at))) frmExam_HideRevTooltip();
    } else if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblsendfeedback) {
            guarded([this] { lblsendfeedback_Click(); });
        } else if (auto* l = qobject_cast<QLabel*>(watched); l && l->objectName() == QLatin1String("lblAnswers") && l->isEnabled()) {
            // All answer labels share one object name, so the index property tells which of them
            // was clicked. A disabled label is passed over by the test above.
            int index = l->property("vbIndex").toInt();
            guarded([this, index] { lblAnswers_Click(index); });
        }
    }
    return AppWindow::eventFilter(watched, event);
}

// True for both ways of looking at a finished test. onQueryUnload uses it to close without asking,
// saving or grading.
bool frmExam::inReviewView() const { return g().gradeReviewView || g().savedResultView; }

// Differs from inReviewView: it covers the three filters of the review list and the review from
// the grade window, but not a saved result.
bool frmExam::reviewListActive() const
{
    return g().reviewIncorrect || g().reviewUnanswered || g().reviewBookmarked || g().gradeReviewView;
}

// The button's back colour is the state itself; there is no separate flag. Whatever recolours
// cmdShowAns therefore also switches the answer display on or off as far as the code can tell.
bool frmExam::showAnsOn() const { return backColor(cmdShowAns) == kWhite; }

// setBackColor stores the state that showAnsOn reads, and the style sheet makes the white visible
// on the button. An empty sheet gives the button its normal look back.
void frmExam::setShowAnsOn(bool on)
{
    setBackColor(cmdShowAns, on ? kWhite : kSystemButtonFace);
    cmdShowAns->setStyleSheet(on ? QStringLiteral("background-color: white") : QString());
}

// ---------------------------------------------------------------- Load

void frmExam::onLoad()
{
    // Three ways lead through here: a saved result, a review from the grade window and a new test.
    // They share the set-up of buttons and simulator control; the two views then return early,
    // which keeps them away from the clearing of answers and the countdown set-up further down.
    auto& s = g();
    if (!s.storedWindowState.isEmpty() && s.storedWindowState.toInt() == 2) quillor::startup::relayoutWindow(this);

    cmdPrev->setEnabled(false);
    cmdReview->setEnabled(true);
    BookMark->hide();
    // Without a configuration row, Review stays enabled as set above; a 0 in its column switches
    // it off.
    auto rs = db().query("SELECT Previous, Review FROM AdminConfig WHERE [Index] = 1");
    if (!rs.eof()) {
        if (rs.integer("Previous") == 0) cmdPrev->setEnabled(false);
        if (rs.integer("Review") == 0) cmdReview->setEnabled(false);
    }

    mintLastQuesInd = 0;
    frmExam_HideRevTooltip();
    lblexamname->setText(s.examName);

    // The simulator control is set up on every load; a failing control is
    // reported and the test goes on without it.
    UserControlSim1 = createSimControl();
    if (QWidget* w = UserControlSim1->widget()) {
        w->setParent(Framsimactx);
        w->setGeometry(Framsimactx->rect());
    }
    try {
        UserControlSim1->SetStdExePath(QString::fromStdString(platform::files::appFolder().string()));
        UserControlSim1->InitializeControl();
    } catch (const std::exception& e) {
        reportFailure(e);
    }

    // Opens the question with the lowest index. With an empty QuestIds nothing is displayed and
    // mintCurQuesInd keeps its value.
    auto firstQuestion = [this] {
        auto q = db().query("SELECT QId, [Index] FROM QuestIds ORDER BY [Index]");
        if (q.eof()) return;
        mintCurQuesInd = static_cast<int>(q.integer("Index"));
        DispQuestNOpts(static_cast<int>(q.integer("QId")));
    };

    if (s.savedResultView) {
        s.questionCount = static_cast<std::int16_t>(db().scalar("SELECT count(QId) FROM QuestIds").toInt());
        firstQuestion();
        frmExam_SetupReviewMode();
        return;
    }
    if (s.gradeReviewView) {
        frmExam_SetupReviewMode();
        return;
    }

    // Answers and simulator results of an earlier run are dealt with before the first question is
    // displayed, so it is not drawn from them.
    resetAnswerTables();
    DeleteSimufile();
    firstQuestion();

    {
        QFile simCmds(QString::fromStdString((platform::files::appFolder() / "SimCmds.txt").string()));
        // Opening with Truncate empties the file or creates it. If it cannot be opened, the load
        // simply goes on.
        if (simCmds.open(QIODevice::WriteOnly | QIODevice::Truncate)) simCmds.close();
    }

    ExamCountdown c = ExamCountdown::fromMinutes(s.examMinutes);
    mintHrs = c.mintHrs;
    mintMins = c.mintMins;
    mintSecs = c.mintSecs;
    if (c.expired()) {
        // Stopped before the box opens, because a message box keeps handling events and a tick
        // could otherwise arrive behind it.
        tmrExamTime->setEnabled(false);
        messageBox(QStringLiteral("TIME UP"), box::Information, QStringLiteral("Exam Time"));
        if (AppWindow* login = quillor::startup::windowOrNotice(QStringLiteral("frmLogin"))) login->showModeless();
        // Closes without the end-of-exam question, saving or grading.
        mblnExamEnded = true;
        unload();
        return;
    }
    lbltime->setText(c.text());

    // Exam mode takes away what would help or stop the clock: the answer display, the flash cards
    // and the pause button. It also swaps the bookmark box for the second one.
    if (s.examMode) {
        cmdShowAns->hide();
        chkBookMark->hide();
        BookMark->show();
        cmdPauseTim->hide();
        cmdFlash->hide();
    } else {
        chkBookMark->show();
    }
    s.reviewUnanswered = false;
    s.reviewBookmarked = false;
    s.reviewIncorrect = false;
}

void frmExam::resetAnswerTables()
{
    quillor::bank::resetAnswerTables(db());
}

// Deletes the result files named in the table and then forgets the names. A stored name has no
// extension: "run7" stands for run7.txt in the "Simures" folder. The names are cleared after the
// loop, as the loop reads them.
void frmExam::DeleteSimufile()
{
    auto& d = db();
    const fs::path folder = platform::files::appFolder() / "Simures";
    auto rs = d.query("SELECT Simuresfilename FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL");
    for (; !rs.eof(); rs.moveNext()) {
        // Only a bare name inside "Simures" is ever deleted.
        auto path = platform::files::confine(folder, rs.text(0) + ".txt");
        if (!path || !platform::files::isBareFileName(rs.text(0) + ".txt")) continue;
        std::error_code ec;
        // The calls with an error code do not throw, so a file that is missing or cannot be
        // removed does not stop the load.
        if (fs::is_regular_file(*path, ec)) fs::remove(*path, ec);
    }
    d.execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");
}

void frmExam::onActivate()
{
    // The review list hides itself after a jump; the next Review builds it afresh.
    if (AppWindow* r = windows().ifLoaded(QStringLiteral("frmReview")); r && !r->isShownModal()) r->unload();
}

// ---------------------------------------------------------------- Commands

void frmExam::cmdexhibit_Click()
{
    AppWindow* f = quillor::startup::windowOrNotice(QStringLiteral("frmExhibit"));
    if (!f) return;
    // showModal returns when the window closes, but ticks go on meanwhile. The flag tells
    // tmrExamTime_Timer which window needs the time as well, and tells closeOpenSideWindow what to
    // close when the time runs out.
    mblnExhibitOpen = true;
    f->showModal();
    mblnExhibitOpen = false;
}

void frmExam::cmdFlash_Click()
{
    mblnFlashCardOpen = true;
    if (AppWindow* f = quillor::startup::windowOrNotice(QStringLiteral("frmFlashCard"))) f->showModal();
    mblnFlashCardOpen = false;
}

void frmExam::cmdSimulator_Click()
{
    // The question type decides both the window to open and the flag that marks it open. The
    // pointer lets one piece of code set and clear either flag; other types leave before it is
    // used.
    bool* flag = nullptr;
    QString name;
    if (strQuestType == QLatin1String("SIM")) {
        flag = &mblnSimultorOpen;
        name = QStringLiteral("frmsimultor");
    } else if (strQuestType == QLatin1String("DT1")) {
        flag = &mblnSimuDragDropOpen;
        name = QStringLiteral("frmsimudragdrop");
    } else {
        return;
    }
    *flag = true;
    if (AppWindow* f = quillor::startup::windowOrNotice(name)) {
        f->setWindowStateValue(windowStateValue());
        f->showModal();
    }
    *flag = false;
}

void frmExam::lblsendfeedback_Click()
{
    if (AppWindow* f = quillor::startup::windowOrNotice(QStringLiteral("frmfeedback"))) f->showModal();
}

// Each press flips the state, and the colour is changed before the matching on or off routine
// runs. Single and multiple choice have routines of their own; for other types just the button
// changes here.
void frmExam::cmdShowAns_Click()
{
    const bool multi = strQuestType == QLatin1String("M");
    const bool single = strQuestType == QLatin1String("S");
    if (!showAnsOn()) {
        setShowAnsOn(true);
        if (single) frmExam_ShowAnsOnSingleAns();
        else if (multi) frmExam_ShowAnsOnMultiAns();
    } else {
        setShowAnsOn(false);
        if (single) frmExam_ShowAnsOffSingleAns();
        else if (multi) frmExam_ShowAnsOffMultiAns();
    }
}

void frmExam::cmdreset_Click()
{
    if (showAnsOn()) setShowAnsOn(false);
    if (messageBox(QStringLiteral("Do you want to reset the answers"), box::YesNo, QStringLiteral("Reset")) != box::Yes) return;
    if (strQuestType == QLatin1String("S")) frmExam_ResetSingleAns();
    else if (strQuestType == QLatin1String("M")) frmExam_ResetMultiAns();
    else if (strQuestType == QLatin1String("HS")) hidePichsicon();
}

// Brings the question back to its plain state before the review list opens: scrolled to the top,
// both step buttons enabled and the answer display off. Moving the bar from another value also
// runs vsbQuestion_Change.
void frmExam::frmExam_ResetScrollForReview()
{
    vsbQuestion->setValue(0);
    if (!cmdnext->isEnabled()) cmdnext->setEnabled(true);
    if (!cmdPrev->isEnabled()) cmdPrev->setEnabled(true);
    if (showAnsOn()) setShowAnsOn(false);
}

// Stores the bookmark and the answer of the question on display before the list opens, so the list
// can work from the stored data. The three filters are cleared as well, so a choice made in an
// earlier review does not carry over.
void frmExam::cmdReview_Click()
{
    frmExam_ResetScrollForReview();
    frmExam_SaveBookMarks();
    frmExam_SaveAnsByType(strQuestType);
    frmExam_SetBookmarked();
    auto& s = g();
    mblnReviewOpen = true;
    s.reviewUnanswered = false;
    s.reviewBookmarked = false;
    s.reviewIncorrect = false;
    if (AppWindow* f = quillor::startup::windowOrNotice(QStringLiteral("frmReview"))) {
        f->showModal();
        // A list that hid itself after a jump is done with.
        if (AppWindow* r = windows().ifLoaded(QStringLiteral("frmReview")); r && !r->isVisible()) r->unload();
    }
    mblnReviewOpen = false;
}

void frmExam::cmdReview_MouseMove()
{
    frarevtooltip->show();
    lblrevtooltip->show();
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    frarevtooltip->raise();
    // A normal window uses a fixed place: left 8760 plus the width of 3035 ends at 11795, inside
    // the layout width of 12135. A maximised one has moved controls, so the place is taken from
    // the Review button and from the top of Frame1. In other states the tooltip stays where it
    // was.
    switch (windowStateValue()) {
    case WindowNormal:
        tw::setLeft(frarevtooltip, 8760);
        tw::setTop(frarevtooltip, 5040);
        break;
    case WindowMaximized:
        tw::setLeft(frarevtooltip, tw::left(cmdReview));
        tw::setTop(frarevtooltip, tw::top(Frame1) - 1800);
        break;
    default:
        break;
    }
}

void frmExam::frmExam_HideRevTooltip()
{
    frarevtooltip->hide();
    lblrevtooltip->hide();
}

void frmExam::mnuCont_Click() { quillor::startup::showHelpContents(this); }
void frmExam::mnuDisc_Click() { quillor::startup::showDisclaimer(this); }
void frmExam::mnuAbout_Click() { quillor::startup::showAbout(); }
void frmExam::exit_Click() { quillor::startup::exitProgram(); }

// ---------------------------------------------------------------- Countdown and end

void frmExam::tmrExamTime_Timer()
{
    // The time left lives in the three members; the countdown object is a working copy that takes
    // off one step and is written back. When tick() returns false the time is used up, and timeUp
    // takes over without updating the labels.
    ExamCountdown c{mintHrs, mintMins, mintSecs};
    if (!c.tick()) {
        timeUp();
        return;
    }
    mintHrs = c.mintHrs;
    mintMins = c.mintMins;
    mintSecs = c.mintSecs;
    const QString text = c.text();
    lbltime->setText(text);
    // The first flag that is set picks the one side window whose time label is updated too.
    // closeOpenSideWindow tests the same flags, so a new side window has to be added in both
    // places.
    const char* open = mblnSimultorOpen       ? "frmsimultor"
                       : mblnSimuDragDropOpen ? "frmsimudragdrop"
                       : mblnExhibitOpen      ? "frmExhibit"
                       : mblnReviewOpen       ? "frmReview"
                       : mblnFlashCardOpen    ? "frmFlashCard"
                                              : nullptr;
    if (open) setTimeLabel(windows().ifLoaded(QString::fromLatin1(open)), text);
}

void frmExam::timeUp()
{
    // The timer stops before the message: no second tick can start the end
    // again while the box is open.
    tmrExamTime->setEnabled(false);
    if (mblnExamEnded || mblnTimeUp) return;
    // Set before the box opens. It makes a second call return early, and it lets onQueryUnload end
    // the test without asking.
    mblnTimeUp = true;
    messageBox(QStringLiteral("Sorry! You have exceeded the given time. The exam will end now"), box::Information,
           QStringLiteral("Exam Time..."));
    closeOpenSideWindow();
    // The review list's End Exam may already have ended the test.
    if (!mblnExamEnded) unload();
}

// Closes the one side window marked as open, through its own cancel or close command. The flag is
// cleared first, so code that runs while the window closes no longer sees it as open. For the
// review list the command is its End Exam, which may end the test by itself; timeUp therefore
// checks mblnExamEnded afterwards.
void frmExam::closeOpenSideWindow()
{
    auto& f = windows();
    if (mblnSimultorOpen) {
        mblnSimultorOpen = false;
        closeThrough(f.ifLoaded(QStringLiteral("frmsimultor")), "cmdcancel_Click", "cmdcancel");
    } else if (mblnSimuDragDropOpen) {
        mblnSimuDragDropOpen = false;
        closeThrough(f.ifLoaded(QStringLiteral("frmsimudragdrop")), "cmdcancel_Click", "cmdcancel");
    } else if (mblnExhibitOpen) {
        mblnExhibitOpen = false;
        closeThrough(f.ifLoaded(QStringLiteral("frmExhibit")), "cmdClose_Click", "cmdClose");
    } else if (mblnFlashCardOpen) {
        mblnFlashCardOpen = false;
        closeThrough(f.ifLoaded(QStringLiteral("frmFlashCard")), "cmdClose_Click", "cmdClose");
    } else if (mblnReviewOpen) {
        mblnReviewOpen = false;
        closeThrough(f.ifLoaded(QStringLiteral("frmReview")), "onEndExamClicked", "cmdGrade");
    }
}

// Whether the timer is enabled is the pause state itself. The time left stays in the members, so a
// restart goes on where the pause began.
void frmExam::cmdPauseTim_Click()
{
    if (tmrExamTime->enabled()) {
        tmrExamTime->setEnabled(false);
        cmdPauseTim->setText(QStringLiteral("&Restart Timer"));
    } else {
        tmrExamTime->setEnabled(true);
        cmdPauseTim->setText(QStringLiteral("P&ause Timer"));
    }
}

// The question to the candidate, the saving and the grading follow from the unload, in
// onQueryUnload.
void frmExam::cmdEndExam_Click() { unload(); }

// Decides whether the window may close; setting cancel to 1 keeps it open. Every way of ending
// comes through here: End Exam, the close box and timeUp. mblnExamEnded lets a second unload pass
// at once, so the test is neither ended nor graded twice.
void frmExam::onQueryUnload(int& cancel, int unloadMode)
{
    if (mblnExamEnded) return;
    // Any other reason for closing passes without a question, without saving and without grading.
    if (unloadMode != UnloadByCloseBox && unloadMode != UnloadByProgram) return;
    auto& s = g();
    auto& f = windows();

    // In a review there is nothing to save: the filters are cleared, the grade window takes over
    // the present window state and the simulator window is unloaded.
    if (inReviewView()) {
        mblnExamEnded = true;
        tmrExamTime->setEnabled(false);
        frmExam_ClearRevFilters();
        if (AppWindow* grade = f.ifLoaded(QStringLiteral("frmGrade"))) grade->setWindowStateValue(s.storedWindowState.toInt());
        f.unload(QStringLiteral("frmsimultor"));
        return;
    }

    // A time-out while the question is open ends the test whatever the answer.
    if (!mblnTimeUp &&
        messageBox(QStringLiteral("Do you want to end the exam"), box::YesNo, QStringLiteral("End Exam")) != box::Yes &&
        !mblnTimeUp) {
        cancel = 1;
        return;
    }
    try {
        endTest(unloadMode);
    } catch (const std::exception& e) {
        // Nothing is lost: the window stays and the end can be asked again.
        mblnExamEnded = false;
        reportFailure(e);
        cancel = 1;
    }
}

// The order matters. The flag goes first, so an unload started from here does not ask again. The
// answers must be stored before the grade window is loaded, and that window is not shown until the
// review list and the simulator window have been dealt with. An exception goes to onQueryUnload,
// which takes the flag back and keeps this window open.
void frmExam::endTest(int unloadMode)
{
    auto& s = g();
    auto& f = windows();
    mblnExamEnded = true;
    tmrExamTime->setEnabled(false);
    frmExam_SaveBookMarks();
    frmExam_SaveAnsByType(strQuestType);
    // Bookmarks are merely marked as deleted until now; their rows go for good at the end of the
    // test.
    db().execute("DELETE FROM BookMark WHERE Deleted = 1");
    db().execute("DELETE FROM BookMarkExam");
    frmExam_ClearRevFilters();
    // Loading the grade window grades the test from the answers stored above.
    AppWindow* grade = quillor::startup::windowOrNotice(QStringLiteral("frmGrade"));
    if (grade) grade->setWindowStateValue(s.storedWindowState.toInt());
    // Closing from code, such as End Exam or the time-out, also takes the review list with it.
    // After a click on the close box this step is skipped.
    if (unloadMode == UnloadByProgram) f.unload(QStringLiteral("frmReview"));
    f.unload(QStringLiteral("frmsimultor"));
    if (grade) grade->showModeless();
}

// ---------------------------------------------------------------- Resize

void frmExam::placeClientArea()
{
    // The menu bar takes the height it asks for, and the client area gets the rest, but never less
    // than 0 in a very low window.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menuHeight);
    client->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void frmExam::resizeEvent(QResizeEvent* e)
{
    placeClientArea();
    AppWindow::resizeEvent(e);
}

void frmExam::onResize()
{
    // A minimised window has no useful size to correct, so the minimum is enforced in the other
    // states only.
    if (windowStateValue() != WindowMinimized) {
        const QRect outer = frameGeometry();
        const int extraW = outer.width() - width();
        const int extraH = outer.height() - height();
        int w = width();
        int h = height();
        // The limit is for the outer size, but resize() sets the inner one, so the borders are
        // taken off. At 15 twips per pixel 12255 twips are 817 pixels; with 16 pixels of borders
        // the inner width becomes 801.
        if (pxToTwips(outer.width()) < kMinOuterWidth) w = twipsToPx(kMinOuterWidth) - extraW;
        if (pxToTwips(outer.height()) < kMinOuterHeight) h = twipsToPx(kMinOuterHeight) - extraH;
        if (w != width() || h != height()) resize(w, h);
    }
    placeClientArea();
    quillor::startup::relayoutWindow(this);
    // These labels are fitted to their text after relayoutWindow, which would otherwise have the
    // last word on their size.
    tw::autoSizeOneLine(lblQId);
    tw::autoSizeOneLine(lblslno);
    {
        // The right-aligned exam title keeps its right edge.
        const int right = tw::left(lblexamname) + tw::width(lblexamname);
        tw::autoSizeOneLine(lblexamname);
        // In the layout the title runs from 6000 to 11895; a text 3000 wide moves its left edge to
        // 8895.
        tw::setLeft(lblexamname, right - tw::width(lblexamname));
    }
    frarevtooltip->setFrameShape(QFrame::NoFrame);
    frarevtooltip->raise();
    // Single and multiple choice questions are laid out again here, as their text has to fit the
    // new width.
    if (strQuestType == QLatin1String("S") || strQuestType == QLatin1String("M")) frmExam_LayoutMultiChoice();

    auto& s = g();
    s.storedWindowState = QString::number(windowStateValue());
    // Just "0" and "2" are kept as window states. For any other state, such as minimised, the last
    // kept one is put back, so the grade window and the next load do not take over a minimised
    // state.
    if (s.storedWindowState == QLatin1String("0") || s.storedWindowState == QLatin1String("2")) mstrWinState = s.storedWindowState;
    else s.storedWindowState = mstrWinState;
}
