/*
 * Shows the questions of the running test in a grid and sends the candidate back to the exam
 * window from there. The constructor builds the empty window; onLoad then fills it from the bank,
 * one listQuestion call per test entry, and fits the columns last, when the rows are known.
 * Listing also writes the question's flags, so it is not a pure display step. The handlers look
 * the exam window up by its name each time instead of keeping a pointer, since it may be closed
 * while this window exists.
 */
#include "ReviewListWindow.h"

#include "ReviewJudging.h"
#include "kit/ControlKit.h"
#include "ui/TextFit.h"
#include "ui/Units.h"
#include "text/Text.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "bank/AnswerQueries.h"
#include "bank/Connection.h"
#include "bank/ExamQueries.h"
#include "bank/TestQueries.h"
#include "startup/ExamNavigation.h"
#include "files/Files.h"
#include "startup/Program.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace quillor::kit;

using namespace platform::ui;

namespace quillor::grading {

using namespace quillor::startup;

namespace {
// Read as blue, green, red: 0xC0C0FF is red 255 with green and blue 192, a light pink. The
// legend's sample and the grid's cells share it so that they match.
constexpr std::uint32_t kBookmarkColour = 0xC0C0FF;
}

ReviewListWindow::ReviewListWindow(startup::ExamContext& context, QWidget* parent)
    : AppWindow(QStringLiteral("frmReview"), parent), context_(context)
{
    setWindowTitle(QStringLiteral("Review "));
    setFont(bookAntiqua(9.75));
    // Sets up client and menuBar, which are null until then; buildControls places its widgets on
    // the one and buildMenus adds to the other, so this must come first.
    client = frameWithMenu(this, menuBar);
    buildControls();
    buildMenus();
    setFixedSize(sizeBelowMenu(this, client, menuBar, 11700, 8400));
    centreOnScreen();
}

void ReviewListWindow::buildControls()
{
    const QFont big = bookAntiqua(11.25);
    candidateNameCaption = autoLabel(client, "lblcandname", 240, 240, QStringLiteral(" Candidate Name :"));
    candidateNameLabel = autoLabel(client, "lblCandName1", 2400, 240, QString());
    examNameCaption = autoLabel(client, "lblExamName", 240, 600, QStringLiteral(" Exam Name :"));
    examNameLabel = autoLabel(client, "lblExamName1", 2400, 600, QString());
    timeLabel = placeControl<QLabel>(client, "lbltime", 9600, 240, 1800, 420);
    questionFrame = placeControl<QGroupBox>(client, "fraReview", 240, 1080, 11160, 5520);
    questionFrame->setTitle(QStringLiteral("Please Click On Questions to Review"));
    questionGrid = placeControl<QTableWidget>(questionFrame, "msgReview", 120, 300, 10920, 4680);
    questionGrid->setColumnCount(4);
    questionGrid->verticalHeader()->hide();
    questionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    questionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    questionGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    questionGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, Qt reports mouse moves only while a button is held, and the tooltip would
    // not follow a plain hover. The filter sits on the viewport because that is the widget of a
    // table that receives the mouse events.
    questionGrid->viewport()->setMouseTracking(true);
    questionGrid->viewport()->installEventFilter(this);
    bookmarkColourSample = placeControl<QLabel>(questionFrame, "lblColor", 240, 5100, 255, 255);
    setBackColor(bookmarkColourSample, kBookmarkColour);
    bookmarkLegend = autoLabel(questionFrame, "Label3", 600, 5100, QStringLiteral("Indicates BookMarked Questions"));
    reviewCaption = autoLabel(client, "lblreview", 240, 6840, QStringLiteral("Review :"));
    reviewChoice = placeControl<QComboBox>(client, "cmbreview", 1320, 6780, 3375, 360);
    reviewChoice->setPlaceholderText(QStringLiteral("[SELECT]"));
    closeButton = placeControl<QPushButton>(client, "cmdClose", 6600, 6780, 1455, 375);
    closeButton->setText(QStringLiteral("&Close"));
    endExamButton = placeControl<QPushButton>(client, "cmdGrade", 8400, 6780, 1455, 375);
    endExamButton->setText(QStringLiteral(" &End Exam"));
    // The font is set before adjustSize below, which measures each caption with the font it has at
    // that moment.
    for (QWidget* w : std::initializer_list<QWidget*>{candidateNameCaption, candidateNameLabel, examNameCaption, examNameLabel, timeLabel,
                                                      bookmarkLegend, reviewCaption, reviewChoice, closeButton, endExamButton})
        w->setFont(big);
    for (QLabel* l : {candidateNameCaption, candidateNameLabel, examNameCaption, examNameLabel, bookmarkLegend, reviewCaption}) l->adjustSize();
    // QLabel guesses the format by default; plain text makes a name containing something like
    // "<b>" appear as typed.
    candidateNameLabel->setTextFormat(Qt::PlainText);
    examNameLabel->setTextFormat(Qt::PlainText);

    // activated fires on the user's choice alone, even when the same entry is picked again.
    // Filling the box and setting its index in code therefore does not start a review.
    connect(reviewChoice, &QComboBox::activated, this, [this](int) { onReviewChoiceClicked(); });
    connect(questionGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { onQuestionDoubleClicked(); });
    connect(closeButton, &QPushButton::clicked, this, &ReviewListWindow::onCloseClicked);
    connect(endExamButton, &QPushButton::clicked, this, &ReviewListWindow::onEndExamClicked);
}

void ReviewListWindow::buildMenus()
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addMenu(QStringLiteral("Pr&elavorium"))->setEnabled(false);
    menuItem(file, QStringLiteral("&Manage Saved Results"));
    menuItem(file, QStringLiteral("User"));
    menuItem(file, QStringLiteral("Admin"));
    exitAction = menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    menuItem(options, QStringLiteral("Text Si&ze"));
    menuItem(options, QStringLiteral("&Print Screen"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    contentsAction = menuItem(help, QStringLiteral("C&ontents"), [this] { onContentsTriggered(); });
    disclaimerAction = menuItem(help, QStringLiteral("&Disclaimer"), [this] { onDisclaimerTriggered(); });
    aboutAction = menuItem(help, QStringLiteral("&About"), [this] { onAboutTriggered(); });
}

int ReviewListWindow::gridRows() const { return questionGrid->rowCount() + 1; }

// Appends without clearing, so a second call would double the entries. The texts are also the keys
// that onReviewChoiceClicked compares with: change both together. Exam Mode does not offer the
// incorrect questions, which would tell the candidate how an answer was judged.
void ReviewListWindow::fillReviewChoices()
{
    reviewChoice->addItem(QStringLiteral("Bookmarked Questions only"));
    reviewChoice->addItem(QStringLiteral("Unanswered Questions only"));
    if (!context_.session.examMode) reviewChoice->addItem(QStringLiteral("Incorrect Questions only"));
    // The first item added to an empty box becomes the current one; -1 undoes that and lets the
    // "[SELECT]" placeholder show.
    reviewChoice->setCurrentIndex(-1);
}

void ReviewListWindow::setGridHeading()
{
    const QStringList heads = {QStringLiteral(" S.No "), QStringLiteral("QID "), QStringLiteral("Question"),
                               QStringLiteral("Attempted")};
    // Creates the header items that the loop below dereferences, so it has to run before it.
    questionGrid->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(questionGrid->horizontalHeader()->font());
    for (int c = 0; c < 4; ++c) {
        questionGrid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QString width = heads[c];
        // The 114 blanks give the question column a wide starting width, which fitQuestionColumn
        // may enlarge but does not reduce.
        if (c == 2) width += QString(114, QLatin1Char(' '));
        // Room for the heading's text and the header section's own margins.
        questionGrid->setColumnWidth(c, fm.horizontalAdvance(width) + 8 + 2 * questionGrid->style()->pixelMetric(QStyle::PM_HeaderMargin));
    }
}

void ReviewListWindow::fitQuestionColumn()
{
    // The question column takes the grid's whole free width, so no space is
    // left beside it, and a question longer than one line wraps onto more
    // lines of its row instead of being cut off.
    int others = 0;
    for (int c : {0, 1, 3}) others += questionGrid->columnWidth(c);
    // The viewport is laid out only once the window shows: take the grid's
    // width less its frame and its vertical scroll bar (always shown).
    const int viewport = questionGrid->width() - 2 * questionGrid->frameWidth() - questionGrid->verticalScrollBar()->sizeHint().width();
    const int room = viewport - others;
    // Widens only. With 700 pixels of viewport and 180 in the other columns, the question column
    // grows to 520; if it is already wider than the room left, it stays and the grid scrolls
    // sideways.
    if (room > questionGrid->columnWidth(2)) questionGrid->setColumnWidth(2, room);
    questionGrid->setWordWrap(true);
    // Row heights depend on where the text wraps, so this follows the final column width and needs
    // the rows to be filled already.
    questionGrid->resizeRowsToContents();
    // The list opens at its first question.
    if (questionGrid->rowCount() > 0) questionGrid->setCurrentCell(0, 0);
    questionGrid->scrollToTop();
}

void ReviewListWindow::showRemainingTime(const QString& text) { timeLabel->setText(text); }
void ReviewListWindow::hideRemainingTime() { timeLabel->hide(); }

// The entries are listed between the heading and the fitting, since fitting measures both. When
// the bank fails midway, the message is shown, the rows listed so far stay, and the rest of the
// window is still completed.
void ReviewListWindow::onLoad()
{
    fillReviewChoices();
    setGridHeading();
    try {
        for (const auto& e : bank::testEntries(context_.db())) listQuestion(e.position, e.qid);
    } catch (const std::exception& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical, QString());
    }
    fitQuestionColumn();
    candidateNameLabel->setText(context_.session.candidateName);
    examNameLabel->setText(context_.session.examName);
    candidateNameLabel->adjustSize();
    examNameLabel->adjustSize();
}

void ReviewListWindow::listQuestion(int index, int qid)
{
    auto& db = context_.db();
    const bool examMode = context_.session.examMode;
    // Set before the lookup, so it also takes the number of a question that then turns out not to
    // be listed.
    listedQId = qid;
    const auto q = bank::listedQuestion(db, qid);
    if (!q) return;   // a question the bank does not hold is not listed
    const std::string& kind = q->kind;

    const int r = questionGrid->rowCount();
    questionGrid->setRowCount(r + 1);
    // A new row has no items, and item() would return null for it; each cell gets one here, owned
    // by the grid, before the code below uses them.
    for (int c = 0; c < 4; ++c) questionGrid->setItem(r, c, new QTableWidgetItem);
    questionGrid->setCurrentCell(r, 0);
    // The test position, not the row number. If position 2 is skipped because the bank lacks the
    // question, the second row shows 3; onQuestionDoubleClicked reads this text back to know where
    // to jump.
    questionGrid->item(r, 0)->setText(QString::number(index));

    const bool inExamTable = bank::bookmarkRows(db, bank::BookmarkTable::Exam, qid) == 1;
    // The learn table is consulted outside Exam Mode only, while the exam table is looked at in
    // both modes.
    const bool inLearnTable = !examMode && bank::bookmarkRows(db, bank::BookmarkTable::Learn, qid) == 1;
    for (int c = 0; c < 4; ++c) {
        for (bool hit : {inExamTable, inLearnTable}) {
            if (!hit) continue;
            questionGrid->item(r, c)->setBackground(colorFromBgr(kBookmarkColour));
            // Tied to the first column so that the flag is handled once for a table's hit and not
            // again for all four cells.
            if (c == 0) markBookmarked(db, qid, examMode);
        }
    }
    questionGrid->item(r, 1)->setText(QString::number(qid));
    questionGrid->item(r, 2)->setText(QString::fromStdString(q->text));

    // Three outcomes: no value leaves the cell blank, otherwise the picture tells answered from
    // unanswered. Despite its name, "correct.gif" says nothing about whether the answer is right.
    if (auto answered = bank::isAnswered(db, qid, kind)) {
        const QString picture = *answered ? QStringLiteral("correct.gif") : QStringLiteral("incorrect.gif");
        QTableWidgetItem* cell = questionGrid->item(r, 3);
        // The picture's name is kept as data of the cell, so the state can still be read from it
        // when the image file fails to load.
        cell->setData(Qt::UserRole, picture);
        QPixmap pm(QString::fromStdString((platform::files::appFolder() / picture.toStdString()).string()));
        if (!pm.isNull()) cell->setData(Qt::DecorationRole, pm);
        cell->setTextAlignment(Qt::AlignCenter);
    }
    refreshIncorrect(db, qid, kind);
}

void ReviewListWindow::onReviewChoiceClicked()
{
    // Compared by text, not by index, as the number of entries depends on the mode.
    const QString text = reviewChoice->currentText();
    auto* exam = startup::examNavigation(windows().ifLoaded(QStringLiteral("frmExam")));
    if (text == QLatin1String("Bookmarked Questions only")) {
        if (exam) exam->reviewBookmarked();
    } else if (text == QLatin1String("Unanswered Questions only")) {
        if (exam) exam->reviewUnanswered();
    } else if (text == QLatin1String("Incorrect Questions only")) {
        if (exam) exam->reviewIncorrect();
    } else {
        return;
    }
    // Hides rather than unloads, so the filled list stays in memory. This happens even when no
    // exam window was found.
    hide();
}

void ReviewListWindow::onQuestionDoubleClicked()
{
    try {
        const int r = questionGrid->currentRow();
        if (r < 0 || !questionGrid->item(r, 0)) return;
        auto* exam = startup::examNavigation(windows().ifLoaded(QStringLiteral("frmExam")));
        if (!exam) return;
        // The position comes from the first column because rows and positions drift apart once a
        // question has been skipped.
        const auto index = platform::text::wholeNumber(questionGrid->item(r, 0)->text().toStdString(), {.mostDigits = 9});
        if (!index) return;
        // When the exam window cannot show the question, the list stays open for another choice.
        if (!exam->showQuestionAt(static_cast<int>(*index))) return;
        unload();
    } catch (const platform::db::DbError& e) {
        // Database errors are shown as "code-text"; other exceptions have no code and get 0 in its
        // place.
        messageBox(QString::number(e.code()) + QStringLiteral("-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    } catch (const std::exception& e) {
        messageBox(QStringLiteral("0-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    }
}

QString ReviewListWindow::tooltipAt(int xTw, int yTw) const
{
    const int rowHeight = pxToTwips(questionGrid->rowCount() > 0 ? questionGrid->rowHeight(0) : questionGrid->horizontalHeader()->height());
    if (rowHeight <= 0) return {};
    // Counts the heading as row 0 and takes the first row's height for every row: at 450 twips a
    // row, y = 1000 gives row 2. The check above keeps a zero height from dividing here.
    const int row = static_cast<int>(std::lround(static_cast<double>(yTw))) / rowHeight;
    const int rows = gridRows();
    // Leaves a strip at the right edge without a tooltip. Nine questions make 10 grid rows and a
    // strip of 110 twips; ten questions make 11 rows and 380.
    const int margin = rows <= 10 ? 110 : 380;
    if (row > 0 && row < rows && xTw <= pxToTwips(questionGrid->width()) - margin)
        return QStringLiteral("Please Double click to go to that question.");
    return {};
}

bool ReviewListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == questionGrid->viewport() && event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Grid coordinates include the heading row above the viewport.
        const QPoint p = questionGrid->viewport()->mapTo(questionGrid, me->position().toPoint());
        // An empty text removes the tooltip, so moving onto the heading or the right-hand strip
        // clears it. The event is still passed on below, and the grid handles it as usual.
        questionGrid->setToolTip(tooltipAt(pxToTwips(p.x()), pxToTwips(p.y())));
    }
    return AppWindow::eventFilter(watched, event);
}

void ReviewListWindow::onCloseClicked() { unload(); }

void ReviewListWindow::onEndExamClicked()
{
    auto* exam = startup::examNavigation(windows().ifLoaded(QStringLiteral("frmExam")));
    if (!exam) return;
    exam->endExam();
    // The Exam Mode bookmarks go only once the candidate has confirmed the end.
    if (windows().ifLoaded(QStringLiteral("frmExam")) == nullptr || exam->examEnded()) {
        try {
            bank::clearExamBookmarks(context_.db());
        } catch (const std::exception& e) {
            messageBox(QString::fromStdString(e.what()), box::Critical, QString());
        }
    }
}

void ReviewListWindow::onExitTriggered() { exitProgram(context_); }
void ReviewListWindow::onContentsTriggered() { showHelpContents(this); }
void ReviewListWindow::onDisclaimerTriggered() { showDisclaimer(this); }
void ReviewListWindow::onAboutTriggered() { showAbout(); }

} // namespace quillor::grading
