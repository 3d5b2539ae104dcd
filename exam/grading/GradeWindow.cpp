/*
 * Grades the test just taken, or shows a saved result again, and leads on to saving, printing and
 * reviewing. The constructor builds the controls in twips; onLoad then grades the test and fills
 * them, so a stored result must be handed over before the load. Whether the session is showing a
 * saved result decides what the save button does and which window follows on closing. The session
 * is shared with the exam window, so a review begun here is ended again if that window cannot be
 * opened.
 */
#include "GradeWindow.h"

#include "GradePrinting.h"
#include "ResultFile.h"
#include "SavedResults.h"
#include "kit/ControlKit.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "bank/Connection.h"
#include "bank/TestQueries.h"
#include "startup/ExamNavigation.h"
#include "files/Files.h"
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

using namespace quillor::kit;

using namespace platform::ui;

namespace quillor::grading {

using namespace quillor::startup;

namespace {
constexpr std::uint32_t kGreen = 0xC000;
// Colour values hold red in the lowest byte, so 0xFF is pure red and not blue.
constexpr std::uint32_t kRed = 0xFF;
constexpr std::uint32_t kGrey = 0xC0C0C0;
constexpr std::uint32_t kMark = 0xC000C0;
// Top and height of both bars in twips. buildControls and showBar share them, so the bars stay on
// one line when their widths change.
constexpr int kBarTop = 620, kBarHeight = 345;
constexpr int kFrameMargin = 120;   // twips kept free inside the details frame's right edge

// Makes a text box that serves as a plain block of colour: it takes no input, shows no scroll bars
// and has no frame.
QTextEdit* richBox(QWidget* parent, const char* name, int l, int t, int w, int h, std::uint32_t back)
{
    auto* e = placeControl<QTextEdit>(parent, name, l, t, w, h);
    e->setReadOnly(true);
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTextInteractionFlags(Qt::NoTextInteraction);
    setBackColor(e, back);
    // The viewport covers the inside of the text box, so colouring the box alone would not give a
    // solid block.
    setBackColor(e->viewport(), back);
    return e;
}

void showError(const std::exception& e)
{
    messageBox(QString::fromStdString(e.what()), box::Critical, QString());
}
} // namespace

// Splits the scale into a pass part on the left and a fail part on the right, all in twips. At 0
// or less only the fail bar shows, at 100 or more only the pass bar, each a little shorter than
// the scale: with a width of 5955 they measure 5895 and 5875.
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
        // The cast drops any fraction of a twip. The fail bar is computed from the shortened
        // value, so the two bars meet without a gap and together fill the scale's width.
        b.passWidth = static_cast<std::int16_t>(kBarTwipsPerPercent * p);
        b.failLeft = b.passLeft + b.passWidth;
        b.failWidth = scaleWidth - b.passWidth;
    }
    return b;
}

// Gives the left edge of the pass mark in twips. Each percent moves it by 44, from a base that
// depends on the half of the scale: 70 gives 3150 - 70 + 1550 = 4630, and 40 gives 1800 - 40 + 90
// = 1850.
int passMarkLeft(int p)
{
    return p >= 50 ? p * 45 - p + 1550 : p * 45 - p + 90;
}

GradeWindow::GradeWindow(startup::ExamContext& context, QWidget* parent)
    : AppWindow(QStringLiteral("frmGrade"), parent), context_(context)
{
    setWindowTitle(QStringLiteral("Grade"));
    setFont(bookAntiqua(9.75));
    // This has to come first, since buildControls places everything on client and buildMenus fills
    // menuBar.
    client = frameWithMenu(this, menuBar);
    buildControls();
    buildMenus();
    sizeBelowMenu(this, client, menuBar, 11880, 8055);
    centreOnScreen();
}

void GradeWindow::buildControls()
{
    const QFont labels = bookAntiqua(11.25);
    addBanner(client, "picBanner", 240, 120, 11415, 1095);
    detailsFrame = placeControl<QFrame>(client, "fraRes", 240, 1320, 11415, 1095);
    detailsFrame->setFont(labels);
    examNameCaption = autoLabel(detailsFrame, "lblExamName", 480, 120, QStringLiteral(" Exam Name :"));
    examNameLabel = autoLabel(detailsFrame, "lblExamName1", 2040, 120, QString());
    candidateNameCaption = autoLabel(detailsFrame, "lblcandname", 5400, 120, QStringLiteral("Candidate Name :"));
    candidateNameLabel = autoLabel(detailsFrame, "lblCandName1", 7440, 120, QString());
    dateCaption = autoLabel(detailsFrame, "lblDate", 600, 600, QStringLiteral("Date : "));
    dateLabel = autoLabel(detailsFrame, "lblDate1", 2040, 600, QString());
    timeCaption = autoLabel(detailsFrame, "lblTime", 5400, 600, QStringLiteral("Time : "));
    timeLabel = autoLabel(detailsFrame, "lblTime1", 7560, 600, QString());
    verdictCaption = placeControl<QLabel>(detailsFrame, "lblResult", 9240, 480, 855, 255);
    verdictCaption->setText(QStringLiteral("Result :"));
    verdictLabel = placeControl<QLabel>(detailsFrame, "lblResultDsip", 10200, 480, 975, 255);
    verdictLabel->setText(QStringLiteral(" Pass"));
    setForeColor(verdictLabel, 0);
    // By default QLabel guesses whether a text is rich text. These four show names and stored
    // values, which must appear exactly as entered.
    for (QLabel* l : {examNameLabel, candidateNameLabel, dateLabel, timeLabel}) l->setTextFormat(Qt::PlainText);

    scorePanel = placeControl<QFrame>(client, "Frame1", 840, 2520, 10215, 1935);
    setBackColor(scorePanel, kSystemWindowBackground);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9);
    scorePanel->setFont(arial);
    percentageScale = placeControl<PercentageScale>(scorePanel, "rtfScale", 300, 960, 5955, 855);
    QFont scaleFont(QStringLiteral("Arial"));
    scaleFont.setPointSizeF(11.5);
    percentageScale->setFont(scaleFont);
    passBar = richBox(scorePanel, "rtfPass", 240, kBarTop, 195, kBarHeight, kGreen);
    failBar = richBox(scorePanel, "rtfFail", 855, kBarTop, 195, kBarHeight, kGrey);
    // Created after the scale and the bars, so it lies on top of them. It runs from 600 to 1050
    // twips, past the bars' 620 to 965 at both ends, and so stays visible over either colour.
    passMark = richBox(scorePanel, "RichTextBox1", 960, 600, 30, 450, kMark);
    maxScoreLabel = autoLabel(scorePanel, "lblMaxScore", 7080, 120, QStringLiteral("Maximum Score : "));
    passScoreLabel = autoLabel(scorePanel, "lblPassScore", 7080, 720, QStringLiteral("Pass Score : "));
    scoreObtainedLabel = autoLabel(scorePanel, "lblScoreObt", 7080, 1320, QStringLiteral("Score Obtained : "));
    for (QLabel* l : {maxScoreLabel, passScoreLabel, scoreObtainedLabel}) l->setFont(labels);

    categoryFrame = placeControl<QGroupBox>(client, "fraScore", 240, 4560, 11415, 2295);
    categoryFrame->setTitle(QStringLiteral("Category Wise Scoring"));
    setBackColor(categoryFrame, 0x8000000A);
    categoryGrid = placeControl<QTableWidget>(categoryFrame, "msgReview", 600, 360, 10215, 1695);
    categoryGrid->setColumnCount(3);
    categoryGrid->setRowCount(4);   // five rows with the heading
    categoryGrid->verticalHeader()->hide();
    categoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    buttonFrame = placeControl<QFrame>(client, "Frame5", 240, 6960, 11415, 855);
    buttonFrame->setFont(labels);
    printButton = placeControl<QPushButton>(buttonFrame, "cmdPrint", 1680, 360, 1335, 375);
    printButton->setText(QStringLiteral("&Print"));
    reviewIncorrectButton = placeControl<QPushButton>(buttonFrame, "cmdrevincor", 3360, 360, 2895, 375);
    reviewIncorrectButton->setText(QStringLiteral("Review Incorrect questions"));
    saveButton = placeControl<QPushButton>(buttonFrame, "cmdSave", 6600, 360, 1935, 375);
    saveButton->setText(QStringLiteral("&Save Results"));
    closeButton = placeControl<QPushButton>(buttonFrame, "cmdClose", 8880, 360, 1215, 375);
    closeButton->setText(QStringLiteral("&Close "));
    fitRow({printButton, reviewIncorrectButton, saveButton, closeButton});
    connect(printButton, &QPushButton::clicked, this, &GradeWindow::onPrintClicked);
    connect(reviewIncorrectButton, &QPushButton::clicked, this, &GradeWindow::onReviewIncorrectClicked);
    connect(saveButton, &QPushButton::clicked, this, &GradeWindow::onSaveClicked);
    connect(closeButton, &QPushButton::clicked, this, &GradeWindow::onCloseClicked);
}

void GradeWindow::buildMenus()
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    QMenu* sub = file->addMenu(QStringLiteral("Pr&elavorium"));
    sub->setEnabled(false);
    menuItem(file, QStringLiteral("&Manage Saved Results"));
    menuItem(file, QStringLiteral("User"));
    menuItem(file, QStringLiteral("Admin"));
    exitAction = menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    printScreenAction = menuItem(options, QStringLiteral("&Print Screen"), [this] { onPrintScreenTriggered(); });
    menuItem(options, QStringLiteral("Text Si&ze"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    contentsAction = menuItem(help, QStringLiteral("C&ontents"), [this] { onContentsTriggered(); });
    disclaimerAction = menuItem(help, QStringLiteral("&Disclaimer"), [this] { onDisclaimerTriggered(); });
    aboutAction = menuItem(help, QStringLiteral("&About"), [this] { onAboutTriggered(); });
}

void GradeWindow::setGridHeading()
{
    const QStringList heads = {QStringLiteral(" S.No                "),
                               QStringLiteral("Category                                                                            "),
                               QStringLiteral("Score obtained                 ")};
    // The heading items are created by this call; horizontalHeaderItem would return null in the
    // loop below without it.
    categoryGrid->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(categoryGrid->horizontalHeader()->font());
    for (int c = 0; c < 3; ++c) {
        categoryGrid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The blanks at the end of each heading set the column's width, so trimming them would
        // narrow the grid.
        categoryGrid->setColumnWidth(c, fm.horizontalAdvance(heads[c]));
    }
}

void GradeWindow::addCategoryRow(const CategoryScore& c)
{
    // nextGridRow counts the heading as row 0, but the table widget does not count its header, so
    // the table row is one less.
    const int r = nextGridRow - 1;
    categoryGrid->setItem(r, 0, new QTableWidgetItem(QString::number(c.row)));
    categoryGrid->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(c.name)));
    categoryGrid->setItem(r, 2, new QTableWidgetItem(QString::number(c.percent)));
    // setItem needs an existing row, so room for the next category is made as soon as the last row
    // is used. The fourth category goes into table row 3, the table grows from 4 to 5 rows, and
    // the fifth finds row 4 waiting.
    if (nextGridRow >= 4) categoryGrid->setRowCount(categoryGrid->rowCount() + 1);
    ++nextGridRow;
}

void GradeWindow::onLoad()
{
    auto& s = context_.session;
    s.endIncorrectReview();
    if (!s.savedResult() && windowStateValue() == WindowMaximized) context_.relayout.relayoutWindow(this);
    setGridHeading();

    // This is a reference to the member, so what is graded here is also what onSaveClicked later
    // writes into the record.
    Scores& r = scores;
    if (stored_) r = stored_->scores;
    try {
        GradeOptions options{s.examMode, s.savedResult(), s.examQuestionCount};
        outcome = gradeTest(context_.db(), options, r);
        r = outcome.scores;
    } catch (const std::exception& e) {
        // A failure in grading does not stop the load. The labels below are still filled from the
        // scores as they stand, and the categories come from an outcome that was not replaced.
        showError(e);
    }
    for (const auto& c : outcome.categories) addCategoryRow(c);

    scoreObtainedLabel->setText(QStringLiteral("Score Obtained : ") + QString::number(r.scoreObtained));
    passScoreLabel->setText(QStringLiteral("Pass Score : ") + QString::number(r.passScore));
    maxScoreLabel->setText(QStringLiteral("Maximum Score : ") + QString::number(r.maxScore));

    // Without a configuration there is no pass percentage to go by, so the mark stays where it was
    // built and no verdict is set here.
    if (outcome.haveConfig) {
        QRect g = passMark->geometry();
        // Only the left edge moves; the top and the size of the mark are kept.
        g.moveLeft(twipsToPx(passMarkLeft(outcome.passPercentage)));
        passMark->setGeometry(g);
        showVerdict(QString::fromStdString(r.verdict));
    }
    showBar(r.percent);

    // The result label and the bar of a reopened result show the verdict stored with it.
    if (stored_) showStoredVerdict(QString::fromStdString(stored_->scores.verdict));

    // A stored result brings its own date, time and names. The session's values describe the test
    // just taken and are used only when nothing was stored.
    const QDate date = stored_ ? stored_->date : s.examDate;
    candidateNameLabel->setText(stored_ ? stored_->candidateName : s.candidateName);
    examNameLabel->setText(stored_ ? stored_->examName : s.examName);
    dateLabel->setText(date.isValid() ? QString::fromStdString(formatLongDate(date)) : QString());
    timeLabel->setText(QString::fromStdString(formatClock(stored_ ? stored_->time : s.examTime)));
    // Comes after the last text is set, because the widths are taken from the texts.
    autoSizeLabels();

    // The buttons follow the session's flag and not stored_. onSaveClicked tests the same flag, so
    // caption and action agree.
    if (s.savedResult()) {
        saveButton->setText(QStringLiteral("&Review Questions"));
        fitRow({saveButton, closeButton});
        reviewIncorrectButton->hide();
    }
}

// Only keeps the result; onLoad reads it, so a call after the load changes nothing on display.
void GradeWindow::showStoredResult(const StoredResult& result) { stored_ = result; }

void GradeWindow::showStoredVerdict(const QString& result)
{
    // Called for its colours. The capitals it writes are replaced by the stored wording on the
    // next line, so a stored "Pass" appears as "Pass" in green and not as "PASS".
    showVerdict(result);
    verdictLabel->setText(result);
    verdictLabel->adjustSize();
}

// Compares the exact words "Pass" and "Fail", including case. Any other text leaves the label and
// the colours as they are. The fail bar keeps its grey in both cases.
void GradeWindow::showVerdict(const QString& result)
{
    if (result == QLatin1String("Fail")) {
        verdictLabel->setText(QStringLiteral("FAIL"));
        setForeColor(verdictLabel, kRed);
        setBackColor(passBar, kRed);
        setBackColor(passBar->viewport(), kRed);
    } else if (result == QLatin1String("Pass")) {
        verdictLabel->setText(QStringLiteral("PASS"));
        setForeColor(verdictLabel, kGreen);
        setBackColor(passBar, kGreen);
        setBackColor(passBar->viewport(), kGreen);
    }
}

void GradeWindow::showBar(int percent)
{
    // The position and width are read from the scale as it now stands and turned back into pixels
    // below. A hidden bar keeps its old geometry.
    const GradeBar b = gradeBarFor(percent, tw::left(percentageScale), tw::width(percentageScale));
    passBar->setVisible(b.passVisible);
    failBar->setVisible(b.failVisible);
    if (b.passVisible) passBar->setGeometry(twipsRect(b.passLeft, kBarTop, b.passWidth, kBarHeight));
    if (b.failVisible) failBar->setGeometry(twipsRect(b.failLeft, kBarTop, b.failWidth, kBarHeight));
}

void GradeWindow::autoSizeLabels()
{
    // Sized to their texts after every relayout too, which puts every control
    // back to its place and size as first seen, before the texts were set.
    for (QLabel* l : {verdictLabel, scoreObtainedLabel, maxScoreLabel, passScoreLabel, examNameLabel, candidateNameLabel,
                      dateLabel, timeLabel})
        l->adjustSize();
    // A long candidate name (sign-up takes 40 characters) would run past the
    // frame's edge: it is set in a smaller font, never below 6 points, so
    // that it shows whole where the layout puts it.
    constexpr qreal kSmallestNamePoints = 6;
    // The room is counted in pixels from the label's left edge to the margin. At 15 twips to the
    // pixel, the built layout gives 761 - 496 - 8 = 257.
    const int room = detailsFrame->width() - candidateNameLabel->x() - twipsToPx(kFrameMargin);
    QFont f = candidateNameLabel->font();
    // The size is tested before each step of a quarter point, which keeps it from falling below
    // the limit. From 11.25 points there are at most 21 steps; a name still too wide at 6 points
    // stays at that size.
    while (candidateNameLabel->width() > room && f.pointSizeF() - 0.25 >= kSmallestNamePoints) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        candidateNameLabel->setFont(f);
        candidateNameLabel->adjustSize();
    }
}

// ---------------------------------------------------------------- Commands

AppWindow* GradeWindow::openExamWindow()
{
    // The exam window opens in this window's state, known to it when it loads.
    const int state = windowStateValue();
    AppWindow* w =
        quillor::startup::windowOrNotice(QStringLiteral("frmExam"), [state](AppWindow* w) { w->setWindowStateValue(state); });
    // A window without the exam's navigation counts as not opened. onReviewIncorrectClicked relies
    // on this when it uses the navigation without testing it again.
    return startup::examNavigation(w) ? w : nullptr;
}

void GradeWindow::onSaveClicked()
{
    auto& s = context_.session;
    // For a saved result this button reads Review Questions and opens the saved test, so nothing
    // is written.
    if (s.savedResult()) {
        if (auto* exam = startup::examNavigation(openExamWindow())) exam->showSavedTest(windowStateValue());
        return;
    }
    // The file name is set only after a successful save. It therefore blocks a second save of the
    // same result but lets a failed one be tried again.
    if (!savedFileName.empty()) {
        messageBox(QStringLiteral("Result Already Saved"), box::Information, QStringLiteral("Results"));
        return;
    }
    ResultRecord rec;
    rec.candidateName = s.candidateName.toStdString();
    rec.userName = s.userName.toStdString();
    rec.examName = s.examName.toStdString();
    rec.date = s.examDate;
    rec.time = s.examTime;
    rec.scores = scores;
    if (!rec.date.isValid() || !rec.time.isValid()) {
        messageBox(QStringLiteral("The date or time of the test is not known; the result was not saved."), box::Exclamation,
               QStringLiteral("Results"));
        return;
    }
    SaveOutcome out;
    try {
        rec.transcripts = testTranscripts(context_.db(), startup::TranscriptFolder(platform::files::appFolder() / "Simures"));
        out = saveResult(context_.db(), resultsFolder(), rec);
    } catch (const std::exception& e) {
        // Reading the transcripts or writing the file may throw. The text is carried on in out, so
        // such a failure reaches the same message as one that saveResult reports itself.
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
    auto& s = context_.session;
    // The review begins before it is known whether there is anything to review, so every early
    // return below has to end it again.
    s.beginIncorrectReview();
    bool any = false;
    try {
        any = bank::anyIncorrect(context_.db());
    } catch (const std::exception& e) {
        s.endIncorrectReview();
        showError(e);
        return;
    }
    if (!any) {
        messageBox(QStringLiteral("Incorrect questions are not available"), box::OkOnly, QString());
        s.endIncorrectReview();
        return;
    }
    auto* exam = openExamWindow();
    if (!exam) {
        s.endIncorrectReview();
        return;
    }
    exam->setWindowStateValue(windowStateValue());
    startup::examNavigation(exam)->reviewIncorrect();
    exam->showModeless();
}

void GradeWindow::onPrintClicked()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        PrintChoice choice = showPrintDialog(printer);
        if (choice.accepted) {
            // Set before printWindowImage starts painting, so that the page already has the chosen
            // orientation.
            printer.setPageOrientation(choice.orientation);
            printWindowImage(printer, this, 1);
        }
        buttonFrame->setVisible(true);
    } catch (const PrintError& e) {
        // PrintError derives from std::runtime_error, so its handler has to stand before the
        // general one. It shows the error's own number, such as 482, where the general handler
        // puts 0.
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
        // Print Screen passes on the number of copies chosen in the dialog, while the Print button
        // prints one.
        printWindowImage(printer, this, choice.copies);
    } catch (...) {
        // Print Screen ends silently on any error.
    }
}

void GradeWindow::onCloseClicked() { unload(); }

// Leaves cancel untouched, so this window does not hold up its own closing.
void GradeWindow::onQueryUnload(int& cancel, int unloadMode)
{
    (void)cancel;
    // Other ways of unloading return here, before the session is changed or another window is
    // brought up.
    if (unloadMode != UnloadByCloseBox && unloadMode != UnloadByProgram) return;
    auto& s = context_.session;
    s.examMode = false;
    // The simulator and exam windows go before the next one appears: the list of saved results if
    // one was being shown, otherwise the login.
    windows().unload(QStringLiteral("frmsimultor"));
    windows().unload(QStringLiteral("frmExam"));
    AppWindow* next = windows().get(s.savedResult() ? QStringLiteral("frmResBrief") : QStringLiteral("frmLogin"));
    if (next) next->showModeless();
}

void GradeWindow::onResize()
{
    // The relayout puts the labels back to their first sizes, so they must be fitted to their
    // texts after it and not before.
    context_.relayout.relayoutWindow(this);
    autoSizeLabels();
}

void GradeWindow::onExitTriggered() { exitProgram(context_); }
void GradeWindow::onContentsTriggered() { showHelpContents(this); }
void GradeWindow::onDisclaimerTriggered() { showDisclaimer(this); }
void GradeWindow::onAboutTriggered() { showAbout(); }

} // namespace quillor::grading
