#include "ReviewListWindow.h"

#include "ReviewJudging.h"
#include "WindowKit.h"

#include "bank/AnswerQueries.h"
#include "bank/Connection.h"
#include "bank/TestQueries.h"
#include "examwindow/frmExam.h"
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

using namespace platform::ui;
using namespace quillor::grading::kit;

namespace quillor::grading {

using namespace quillor::startup;

namespace {
constexpr std::uint32_t kBookmarkColour = 0xC0C0FF;
}

ReviewListWindow::ReviewListWindow(QWidget* parent) : AppWindow(QStringLiteral("frmReview"), parent)
{
    setWindowTitle(QStringLiteral("Review "));
    setFont(bookAntiqua(9.75));
    client = frameWithMenu(this, menuBar);
    buildControls();
    buildMenus();
    setFixedSize(sizeBelowMenu(this, client, menuBar, 11700, 8400));
    centreOnScreen();
}

void ReviewListWindow::buildControls()
{
    const QFont big = bookAntiqua(11.25);
    lblcandname = autoLabel(client, "lblcandname", 240, 240, QStringLiteral(" Candidate Name :"));
    lblCandName1 = autoLabel(client, "lblCandName1", 2400, 240, QString());
    lblExamName = autoLabel(client, "lblExamName", 240, 600, QStringLiteral(" Exam Name :"));
    lblExamName1 = autoLabel(client, "lblExamName1", 2400, 600, QString());
    lblTime = make<QLabel>(client, "lbltime", 9600, 240, 1800, 420);
    fraReview = make<QGroupBox>(client, "fraReview", 240, 1080, 11160, 5520);
    fraReview->setTitle(QStringLiteral("Please Click On Questions to Review"));
    msgReview = make<QTableWidget>(fraReview, "msgReview", 120, 300, 10920, 4680);
    msgReview->setColumnCount(4);
    msgReview->verticalHeader()->hide();
    msgReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgReview->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgReview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    msgReview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    msgReview->viewport()->setMouseTracking(true);
    msgReview->viewport()->installEventFilter(this);
    lblColor = make<QLabel>(fraReview, "lblColor", 240, 5100, 255, 255);
    setBackColor(lblColor, kBookmarkColour);
    Label3 = autoLabel(fraReview, "Label3", 600, 5100, QStringLiteral("Indicates BookMarked Questions"));
    lblreview = autoLabel(client, "lblreview", 240, 6840, QStringLiteral("Review :"));
    cmbreview = make<QComboBox>(client, "cmbreview", 1320, 6780, 3375, 360);
    cmbreview->setPlaceholderText(QStringLiteral("[SELECT]"));
    cmdClose = make<QPushButton>(client, "cmdClose", 6600, 6780, 1455, 375);
    cmdClose->setText(QStringLiteral("&Close"));
    cmdGrade = make<QPushButton>(client, "cmdGrade", 8400, 6780, 1455, 375);
    cmdGrade->setText(QStringLiteral(" &End Exam"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblcandname, lblCandName1, lblExamName, lblExamName1, lblTime,
                                                      Label3, lblreview, cmbreview, cmdClose, cmdGrade})
        w->setFont(big);
    for (QLabel* l : {lblcandname, lblCandName1, lblExamName, lblExamName1, Label3, lblreview}) l->adjustSize();
    lblCandName1->setTextFormat(Qt::PlainText);
    lblExamName1->setTextFormat(Qt::PlainText);

    connect(cmbreview, &QComboBox::activated, this, [this](int) { onReviewChoiceClicked(); });
    connect(msgReview, &QTableWidget::cellDoubleClicked, this, [this](int, int) { onQuestionDoubleClicked(); });
    connect(cmdClose, &QPushButton::clicked, this, &ReviewListWindow::onCloseClicked);
    connect(cmdGrade, &QPushButton::clicked, this, &ReviewListWindow::onEndExamClicked);
}

void ReviewListWindow::buildMenus()
{
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->addMenu(QStringLiteral("Pr&elavorium"))->setEnabled(false);
    menuItem(file, QStringLiteral("&Manage Saved Results"));
    menuItem(file, QStringLiteral("User"));
    menuItem(file, QStringLiteral("Admin"));
    mnuExit = menuItem(file, QStringLiteral("&Exit"), [this] { onExitTriggered(); });
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    menuItem(options, QStringLiteral("Text Si&ze"));
    menuItem(options, QStringLiteral("&Print Screen"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    mnuCont = menuItem(help, QStringLiteral("C&ontents"), [this] { onContentsTriggered(); });
    mnuDisc = menuItem(help, QStringLiteral("&Disclaimer"), [this] { onDisclaimerTriggered(); });
    mnuAbout = menuItem(help, QStringLiteral("&About"), [this] { onAboutTriggered(); });
}

int ReviewListWindow::gridRows() const { return msgReview->rowCount() + 1; }

void ReviewListWindow::fillReviewChoices()
{
    cmbreview->addItem(QStringLiteral("Bookmarked Questions only"));
    cmbreview->addItem(QStringLiteral("Unanswered Questions only"));
    if (!appState().examMode) cmbreview->addItem(QStringLiteral("Incorrect Questions only"));
    cmbreview->setCurrentIndex(-1);
}

void ReviewListWindow::setGridHeading()
{
    const QStringList heads = {QStringLiteral(" S.No "), QStringLiteral("QID "), QStringLiteral("Question"),
                               QStringLiteral("Attempted")};
    msgReview->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(msgReview->horizontalHeader()->font());
    for (int c = 0; c < 4; ++c) {
        msgReview->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QString width = heads[c];
        if (c == 2) width += QString(114, QLatin1Char(' '));
        // Room for the heading's text and the header section's own margins.
        msgReview->setColumnWidth(c, fm.horizontalAdvance(width) + 8 + 2 * msgReview->style()->pixelMetric(QStyle::PM_HeaderMargin));
    }
}

void ReviewListWindow::fitQuestionColumn()
{
    // The question column takes the grid's whole free width, so no space is
    // left beside it, and a question longer than one line wraps onto more
    // lines of its row instead of being cut off.
    int others = 0;
    for (int c : {0, 1, 3}) others += msgReview->columnWidth(c);
    // The viewport is laid out only once the window shows: take the grid's
    // width less its frame and its vertical scroll bar (always shown).
    const int viewport = msgReview->width() - 2 * msgReview->frameWidth() - msgReview->verticalScrollBar()->sizeHint().width();
    const int room = viewport - others;
    if (room > msgReview->columnWidth(2)) msgReview->setColumnWidth(2, room);
    msgReview->setWordWrap(true);
    msgReview->resizeRowsToContents();
    // The list opens at its first question.
    if (msgReview->rowCount() > 0) msgReview->setCurrentCell(0, 0);
    msgReview->scrollToTop();
}

void ReviewListWindow::onLoad()
{
    auto& s = appState();
    s.reviewUnanswered = false;
    fillReviewChoices();
    setGridHeading();
    try {
        for (const auto& e : bank::testEntries(bank::db())) listQuestion(e.position, e.qid);
    } catch (const std::exception& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical, QString());
    }
    fitQuestionColumn();
    lblCandName1->setText(s.candidateName);
    lblExamName1->setText(s.examName);
    lblCandName1->adjustSize();
    lblExamName1->adjustSize();
}

void ReviewListWindow::listQuestion(int index, int qid)
{
    auto& db = bank::db();
    const bool examMode = appState().examMode;
    listedQId = qid;
    const auto q = bank::listedQuestion(db, qid);
    if (!q) return;   // a question the bank does not hold is not listed
    const std::string& kind = q->kind;

    const int r = msgReview->rowCount();
    msgReview->setRowCount(r + 1);
    for (int c = 0; c < 4; ++c) msgReview->setItem(r, c, new QTableWidgetItem);
    msgReview->setCurrentCell(r, 0);
    msgReview->item(r, 0)->setText(QString::number(index));

    const bool inExamTable = bank::bookmarkRows(db, bank::BookmarkTable::Exam, qid) == 1;
    const bool inLearnTable = !examMode && bank::bookmarkRows(db, bank::BookmarkTable::Learn, qid) == 1;
    for (int c = 0; c < 4; ++c) {
        for (bool hit : {inExamTable, inLearnTable}) {
            if (!hit) continue;
            msgReview->item(r, c)->setBackground(colorFromBgr(kBookmarkColour));
            if (c == 0) markBookmarked(db, qid, examMode);
        }
    }
    msgReview->item(r, 1)->setText(QString::number(qid));
    msgReview->item(r, 2)->setText(QString::fromStdString(q->text));

    if (auto answered = bank::isAnswered(db, qid, kind)) {
        const QString picture = *answered ? QStringLiteral("correct.gif") : QStringLiteral("incorrect.gif");
        QTableWidgetItem* cell = msgReview->item(r, 3);
        cell->setData(Qt::UserRole, picture);
        QPixmap pm(QString::fromStdString((platform::files::appFolder() / picture.toStdString()).string()));
        if (!pm.isNull()) cell->setData(Qt::DecorationRole, pm);
        cell->setTextAlignment(Qt::AlignCenter);
    }
    refreshIncorrect(db, qid, kind);
}

void ReviewListWindow::onReviewChoiceClicked()
{
    auto& s = appState();
    const QString text = cmbreview->currentText();
    auto* exam = qobject_cast<frmExam*>(windows().ifLoaded(QStringLiteral("frmExam")));
    if (text == QLatin1String("Bookmarked Questions only")) {
        s.reviewBookmarked = true;
        if (exam) exam->rev_bookmarkques();
    } else if (text == QLatin1String("Unanswered Questions only")) {
        s.reviewUnanswered = true;
        if (exam) exam->rev_unansques();
    } else if (text == QLatin1String("Incorrect Questions only")) {
        s.reviewIncorrect = true;
        if (exam) exam->rev_incorrectques();
    } else {
        return;
    }
    hide();
}

void ReviewListWindow::onQuestionDoubleClicked()
{
    try {
        const int r = msgReview->currentRow();
        if (r < 0 || !msgReview->item(r, 0)) return;
        auto* exam = qobject_cast<frmExam*>(windows().ifLoaded(QStringLiteral("frmExam")));
        if (!exam) return;
        bool ok = false;
        const int index = msgReview->item(r, 0)->text().toInt(&ok);
        if (!ok) return;
        exam->mintCurQuesInd = index;
        exam->frmExam_ClearQuesByType(exam->strQuestType);
        const auto qid = bank::questionAt(bank::db(), index);
        if (!qid) return;
        exam->DispQuestNOpts(*qid);
        exam->frmExam_ShowBookMarkState();
        unload();
    } catch (const platform::db::DbError& e) {
        messageBox(QString::number(e.code()) + QStringLiteral("-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    } catch (const std::exception& e) {
        messageBox(QStringLiteral("0-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    }
}

QString ReviewListWindow::tooltipAt(int xTw, int yTw) const
{
    const int rowHeight = pxToTwips(msgReview->rowCount() > 0 ? msgReview->rowHeight(0) : msgReview->horizontalHeader()->height());
    if (rowHeight <= 0) return {};
    const int row = static_cast<int>(std::lround(static_cast<double>(yTw))) / rowHeight;
    const int rows = gridRows();
    const int margin = rows <= 10 ? 110 : 380;
    if (row > 0 && row < rows && xTw <= pxToTwips(msgReview->width()) - margin)
        return QStringLiteral("Please Double click to go to that question.");
    return {};
}

bool ReviewListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == msgReview->viewport() && event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Grid coordinates include the heading row above the viewport.
        const QPoint p = msgReview->viewport()->mapTo(msgReview, me->position().toPoint());
        msgReview->setToolTip(tooltipAt(pxToTwips(p.x()), pxToTwips(p.y())));
    }
    return AppWindow::eventFilter(watched, event);
}

void ReviewListWindow::onCloseClicked() { unload(); }

void ReviewListWindow::onEndExamClicked()
{
    auto* exam = qobject_cast<frmExam*>(windows().ifLoaded(QStringLiteral("frmExam")));
    if (!exam) return;
    exam->cmdEndExam_Click();
    // The Exam Mode bookmarks go only once the candidate has confirmed the end.
    if (windows().ifLoaded(QStringLiteral("frmExam")) == nullptr || exam->examEnded()) {
        try {
            bank::clearExamBookmarks(bank::db());
        } catch (const std::exception& e) {
            messageBox(QString::fromStdString(e.what()), box::Critical, QString());
        }
    }
}

void ReviewListWindow::onExitTriggered() { exitProgram(); }
void ReviewListWindow::onContentsTriggered() { showHelpContents(this); }
void ReviewListWindow::onDisclaimerTriggered() { showDisclaimer(this); }
void ReviewListWindow::onAboutTriggered() { showAbout(); }

} // namespace quillor::grading
