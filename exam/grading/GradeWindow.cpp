#include "GradeWindow.h"

#include "GradePrinting.h"
#include "ResultFile.h"
#include "SavedResults.h"
#include "WindowKit.h"

#include "bank/Connection.h"
#include "bank/TestQueries.h"
#include "examwindow/frmExam.h"
#include "startup/Relayout.h"
#include "startup/Artwork.h"
#include "startup/Program.h"
#include "ui/MessageBox.h"
#include "ui/TextFit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QGuiApplication>

using namespace platform::ui;
using namespace quillor::grading::kit;

namespace quillor::grading {

using namespace quillor::startup;

namespace {
constexpr std::uint32_t kGreen = 0xC000;
constexpr std::uint32_t kRed = 0xFF;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kMark = 0xC000C0;
constexpr int kBarTop = 620, kBarHeight = 345;

QTextEdit* richBox(QWidget* parent, const char* name, int l, int t, int w, int h, std::uint32_t back)
{
    auto* e = make<QTextEdit>(parent, name, l, t, w, h);
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTextInteractionFlags(Qt::NoTextInteraction);
    setBackColor(e, back);
    setBackColor(e->viewport(), back);
    return e;
}

void showError(const std::exception& e)
{
    messageBox(QString::fromStdString(e.what()), box::Critical, QString());
}
} // namespace

GradeBar gradeBarFor(int p, int scaleLeft, int scaleWidth)
{
    GradeBar b;
    if (p <= 0) {
        b.passVisible = false;
        b.failLeft = scaleLeft;
        b.failWidth = scaleWidth - 60;
    } else if (p >= 100) {
        b.failVisible = false;
        b.passLeft = scaleLeft;
        b.passWidth = scaleWidth - 80;
    } else {
        b.passLeft = scaleLeft;
        b.passWidth = static_cast<std::int16_t>(kBarTwipsPerPercent * p);
        b.failLeft = b.passLeft + b.passWidth;
        b.failWidth = scaleWidth - b.passWidth;
    }
    return b;
}

int passMarkLeft(int p)
{
    return p >= 50 ? p * 45 - p + 1550 : p * 45 - p + 90;
}

GradeWindow::GradeWindow(QWidget* parent) : AppWindow(QStringLiteral("frmGrade"), parent)
{
    setWindowTitle(QStringLiteral("Grade"));
    setFont(bookAntiqua(9.75));
    client = frameWithMenu(this, menuBar);
    buildControls();
    buildMenus();
    sizeBelowMenu(this, client, menuBar, 11880, 8055);
    centreOnScreen();
}

Scores& GradeWindow::results()
{
    static Scores s;
    return s;
}

void GradeWindow::buildControls()
{
    const QFont labels = bookAntiqua(11.25);
    addBanner(client, "picBanner", 240, 120, 11415, 1095);
    fraRes = make<QFrame>(client, "fraRes", 240, 1320, 11415, 1095);
    fraRes->setFont(labels);
    lblExamName = autoLabel(fraRes, "lblExamName", 480, 120, QStringLiteral(" Exam Name :"));
    lblExamName1 = autoLabel(fraRes, "lblExamName1", 2040, 120, QString());
    lblcandname = autoLabel(fraRes, "lblcandname", 5400, 120, QStringLiteral("Candidate Name :"));
    lblCandName1 = autoLabel(fraRes, "lblCandName1", 7440, 120, QString());
    lblDate = autoLabel(fraRes, "lblDate", 600, 600, QStringLiteral("Date : "));
    lblDate1 = autoLabel(fraRes, "lblDate1", 2040, 600, QString());
    lblTime = autoLabel(fraRes, "lblTime", 5400, 600, QStringLiteral("Time : "));
    lblTime1 = autoLabel(fraRes, "lblTime1", 7560, 600, QString());
    lblResult = make<QLabel>(fraRes, "lblResult", 9240, 480, 855, 255);
    lblResult->setText(QStringLiteral("Result :"));
    lblResultDsip = make<QLabel>(fraRes, "lblResultDsip", 10200, 480, 975, 255);
    lblResultDsip->setText(QStringLiteral(" Pass"));
    setForeColor(lblResultDsip, 0);
    for (QLabel* l : {lblExamName1, lblCandName1, lblDate1, lblTime1}) l->setTextFormat(Qt::PlainText);

    Frame1 = make<QFrame>(client, "Frame1", 840, 2520, 10215, 1935);
    setBackColor(Frame1, kSystemWindowBackground);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    Frame1->setFont(arial);
    rtfScale = make<PercentageScale>(Frame1, "rtfScale", 300, 960, 5955, 855);
    QFont scaleFont(QStringLiteral("Arial"));
    scaleFont.setPointSizeF(11.5);
    rtfScale->setFont(scaleFont);
    rtfPass = richBox(Frame1, "rtfPass", 240, kBarTop, 195, kBarHeight, kGreen);
    rtfFail = richBox(Frame1, "rtfFail", 855, kBarTop, 195, kBarHeight, kGrey);
    RichTextBox1 = richBox(Frame1, "RichTextBox1", 960, 600, 30, 450, kMark);
    lblMaxScore = autoLabel(Frame1, "lblMaxScore", 7080, 120, QStringLiteral("Maximum Score : "));
    lblPassScore = autoLabel(Frame1, "lblPassScore", 7080, 720, QStringLiteral("Pass Score : "));
    lblScoreObt = autoLabel(Frame1, "lblScoreObt", 7080, 1320, QStringLiteral("Score Obtained : "));
    for (QLabel* l : {lblMaxScore, lblPassScore, lblScoreObt}) l->setFont(labels);

    fraScore = make<QGroupBox>(client, "fraScore", 240, 4560, 11415, 2295);
    fraScore->setTitle(QStringLiteral("Category Wise Scoring"));
    setBackColor(fraScore, 0x8000000A);
    msgReview = make<QTableWidget>(fraScore, "msgReview", 600, 360, 10215, 1695);
    msgReview->setColumnCount(3);
    msgReview->setRowCount(4);   // five rows with the heading
    msgReview->verticalHeader()->hide();
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Frame5 = make<QFrame>(client, "Frame5", 240, 6960, 11415, 855);
    Frame5->setFont(labels);
    cmdPrint = make<QPushButton>(Frame5, "cmdPrint", 1680, 360, 1335, 375);
    cmdPrint->setText(QStringLiteral("&Print"));
    cmdrevincor = make<QPushButton>(Frame5, "cmdrevincor", 3360, 360, 2895, 375);
    cmdrevincor->setText(QStringLiteral("Review Incorrect questions"));
    cmdSave = make<QPushButton>(Frame5, "cmdSave", 6600, 360, 1935, 375);
    cmdSave->setText(QStringLiteral("&Save Results"));
    cmdClose = make<QPushButton>(Frame5, "cmdClose", 8880, 360, 1215, 375);
    cmdClose->setText(QStringLiteral("&Close "));
    fitRow({cmdPrint, cmdrevincor, cmdSave, cmdClose});
    connect(cmdPrint, &QPushButton::clicked, this, &GradeWindow::onPrintClicked);
    connect(cmdrevincor, &QPushButton::clicked, this, &GradeWindow::onReviewIncorrectClicked);
    connect(cmdSave, &QPushButton::clicked, this, &GradeWindow::onSaveClicked);
    connect(cmdClose, &QPushButton::clicked, this, &GradeWindow::onCloseClicked);
}

void GradeWindow::buildMenus()
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    QMenu* sub = file->addMenu(QStringLiteral("Pr&elavorium"));
    sub->setEnabled(false);
    menuItem(file, QStringLiteral("&Manage Saved Results"));
    menuItem(file, QStringLiteral("User"));
    menuItem(file, QStringLiteral("Admin"));
    mnuExit = menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    mnuScreen = menuItem(options, QStringLiteral("&Print Screen"), [this] { onPrintScreenTriggered(); });
    menuItem(options, QStringLiteral("Text Si&ze"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    mnuCont = menuItem(help, QStringLiteral("C&ontents"), [this] { onContentsTriggered(); });
    mnuDisc = menuItem(help, QStringLiteral("&Disclaimer"), [this] { onDisclaimerTriggered(); });
    mnuAbout = menuItem(help, QStringLiteral("&About"), [this] { onAboutTriggered(); });
}

void GradeWindow::setGridHeading()
{
    const QStringList heads = {QStringLiteral(" S.No                "),
                               QStringLiteral("Category                                                                            "),
                               QStringLiteral("Score obtained                 ")};
    msgReview->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(msgReview->horizontalHeader()->font());
    for (int c = 0; c < 3; ++c) {
        msgReview->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        msgReview->setColumnWidth(c, fm.horizontalAdvance(heads[c]));
    }
}

void GradeWindow::addCategoryRow(const CategoryScore& c)
{
    const int r = nextGridRow - 1;
    msgReview->setItem(r, 0, new QTableWidgetItem(QString::number(c.row)));
    msgReview->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(c.name)));
    msgReview->setItem(r, 2, new QTableWidgetItem(QString::number(c.percent)));
    if (nextGridRow >= 4) msgReview->setRowCount(msgReview->rowCount() + 1);
    ++nextGridRow;
}

void GradeWindow::onLoad()
{
    auto& s = appState();
    s.gradeReviewView = false;
    if (!s.savedResultView && s.storedWindowState.toInt() == WindowMaximized) relayoutWindow(this);
    setGridHeading();

    Scores& r = results();
    try {
        GradeOptions options{s.examMode, s.savedResultView, s.examQuestionCount};
        outcome = gradeTest(bank::db(), options, r);
        r = outcome.scores;
        if (options.examMode && !options.savedResult) s.points = static_cast<std::int16_t>(outcome.points);
    } catch (const std::exception& e) {
        showError(e);
    }
    for (const auto& c : outcome.categories) addCategoryRow(c);

    lblScoreObt->setText(QStringLiteral("Score Obtained : ") + QString::number(r.scoreObtained));
    lblPassScore->setText(QStringLiteral("Pass Score : ") + QString::number(r.passScore));
    lblMaxScore->setText(QStringLiteral("Maximum Score : ") + QString::number(r.maxScore));

    if (outcome.haveConfig) {
        QRect g = RichTextBox1->geometry();
        g.moveLeft(twipsToPx(passMarkLeft(outcome.passPercentage)));
        RichTextBox1->setGeometry(g);
        showStoredVerdict(QString::fromStdString(r.verdict));
    }
    showBar(r.percent);

    lblCandName1->setText(s.candidateName);
    lblExamName1->setText(s.examName);
    const QDate date = parseDate(s.examDate.toStdString());
    if (date.isValid()) s.examDate = QString::fromStdString(formatLongDate(date));
    lblDate1->setText(s.examDate);
    lblTime1->setText(QString::fromStdString(formatClock(s.examTime)));
    autoSizeLabels();
    for (QLabel* l : {lblDate1, lblTime1, lblCandName1}) l->adjustSize();

    if (s.savedResultView) {
        cmdSave->setText(QStringLiteral("&Review Questions"));
        fitRow({cmdSave, cmdClose});
        cmdrevincor->hide();
    }
}

void GradeWindow::showStoredVerdict(const QString& result)
{
    if (result == QLatin1String("Fail")) {
        lblResultDsip->setText(QStringLiteral("FAIL"));
        setForeColor(lblResultDsip, kRed);
        setBackColor(rtfPass, kRed);
        setBackColor(rtfPass->viewport(), kRed);
    } else if (result == QLatin1String("Pass")) {
        lblResultDsip->setText(QStringLiteral("PASS"));
        setForeColor(lblResultDsip, kGreen);
        setBackColor(rtfPass, kGreen);
        setBackColor(rtfPass->viewport(), kGreen);
    }
}

void GradeWindow::showBar(int percent)
{
    const GradeBar b = gradeBarFor(percent, leftTw(rtfScale), widthTw(rtfScale));
    rtfPass->setVisible(b.passVisible);
    rtfFail->setVisible(b.failVisible);
    if (b.passVisible) rtfPass->setGeometry(twipsRect(b.passLeft, kBarTop, b.passWidth, kBarHeight));
    if (b.failVisible) rtfFail->setGeometry(twipsRect(b.failLeft, kBarTop, b.failWidth, kBarHeight));
}

void GradeWindow::autoSizeLabels()
{
    for (QLabel* l : {lblResultDsip, lblScoreObt, lblMaxScore, lblPassScore, lblExamName1}) l->adjustSize();
}

// ---------------------------------------------------------------- Commands

void GradeWindow::onSaveClicked()
{
    auto& s = appState();
    if (s.savedResultView) {
        auto* exam = qobject_cast<frmExam*>(windows().get(QStringLiteral("frmExam")));
        if (!exam) return;
        exam->setWindowStateValue(windowStateValue());
        if (exam->cmdEndExam) exam->cmdEndExam->setText(QStringLiteral("Close"));
        if (exam->cmdReview) exam->cmdReview->setEnabled(false);
        exam->showModal();
        return;
    }
    if (!savedFileName.empty()) {
        messageBox(QStringLiteral("Result Already Saved"), box::Information, QStringLiteral("Results"));
        return;
    }
    ResultRecord rec;
    rec.candidateName = s.candidateName.toStdString();
    rec.userName = s.userName.toStdString();
    rec.examName = s.examName.toStdString();
    rec.date = parseDate(s.examDate.toStdString());
    rec.time = s.examTime;
    rec.scores = results();
    if (!rec.date.isValid() || !rec.time.isValid()) {
        messageBox(QStringLiteral("The date or time of the test is not known; the result was not saved."), box::Exclamation,
               QStringLiteral("Results"));
        return;
    }
    SaveOutcome out;
    try {
        out = saveResult(bank::db(), resultsFolder(), rec);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    if (!out.saved) {
        messageBox(QStringLiteral("The result was not saved: ") + QString::fromStdString(out.error), box::Exclamation,
               QStringLiteral("Results"));
        return;
    }
    savedFileName = out.fileName;
    messageBox(QStringLiteral("Result Saved"), box::Information, QStringLiteral("Results"));
}

void GradeWindow::onReviewIncorrectClicked()
{
    auto& s = appState();
    s.gradeReviewView = true;
    bool any = false;
    try {
        any = bank::anyIncorrect(bank::db());
    } catch (const std::exception& e) {
        s.gradeReviewView = false;
        showError(e);
        return;
    }
    if (!any) {
        messageBox(QStringLiteral("Incorrect questions are not available"), box::OkOnly, QString());
        s.gradeReviewView = false;
        return;
    }
    auto* exam = qobject_cast<frmExam*>(windows().get(QStringLiteral("frmExam")));
    if (!exam) {
        s.gradeReviewView = false;
        return;
    }
    exam->setWindowStateValue(windowStateValue());
    exam->rev_incorrectques();
    exam->showModeless();
}

void GradeWindow::onPrintClicked()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        PrintChoice choice = showPrintDialog(printer);
        if (choice.accepted) {
            printer.setPageOrientation(choice.orientation);
            printWindowImage(printer, this, 1);
        }
        Frame5->setVisible(true);
    } catch (const PrintError& e) {
        messageBox(QString::number(e.number()) + QStringLiteral("-") + e.description() +
                   QStringLiteral("Please connect the Printer"),
               box::OkOnly, QString());
    } catch (const std::exception& e) {
        messageBox(QStringLiteral("0-") + QString::fromStdString(e.what()) + QStringLiteral("Please connect the Printer"),
               box::OkOnly, QString());
    }
}

void GradeWindow::onPrintScreenTriggered()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        PrintChoice choice = showPrintDialog(printer);
        if (!choice.accepted) return;
        printWindowImage(printer, this, choice.copies);
    } catch (...) {
        // Print Screen ends silently on any error.
    }
}

void GradeWindow::onCloseClicked() { unload(); }

void GradeWindow::onQueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode != UnloadByCloseBox && unloadMode != UnloadByProgram) return;
    auto& s = appState();
    s.examMode = false;
    windows().unload(QStringLiteral("frmsimultor"));
    windows().unload(QStringLiteral("frmExam"));
    AppWindow* next = windows().get(s.savedResultView ? QStringLiteral("frmResBrief") : QStringLiteral("frmLogin"));
    if (next) next->showModeless();
}

void GradeWindow::onResize()
{
    relayoutWindow(this);
    autoSizeLabels();
    appState().storedWindowState = QString::number(windowStateValue());
}

void GradeWindow::onExitTriggered() { exitProgram(); }
void GradeWindow::onContentsTriggered() { showHelpContents(this); }
void GradeWindow::onDisclaimerTriggered() { showDisclaimer(this); }
void GradeWindow::onAboutTriggered() { showAbout(); }

} // namespace quillor::grading
