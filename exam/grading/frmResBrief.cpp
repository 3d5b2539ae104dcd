/*
 * Presents the user's saved results in a grid, removes one on request, and loads one back for
 * viewing in the grade window. Each action reads the list again and picks the entry by grid
 * position, so display order and list order have to agree. Opening goes in a fixed order: working
 * tables first, then the shared values in module1() and frmGrade::results(), then the grade window
 * itself. A failed reopen returns before any of those shared values change. The gblnSavedResult
 * flag is true from load to unload, including the time this window is only hidden.
 */
#include "frmResBrief.h"

#include "WindowKit.h"
#include "frmGrade.h"

#include "bank/Connection.h"
#include "startup/Module1.h"
#include "ui/MsgBox.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

using namespace platform::ui;
using namespace quillor::grading;
using namespace quillor::grading::kit;

frmResBrief::frmResBrief(QWidget* parent) : Form(QStringLiteral("frmResBrief"), parent)
{
    setWindowTitle(QStringLiteral("Saved Results"));
    setFont(bookAntiqua(9.75));
    Label1 = autoLabel(this, "Label1", 3720, 240, QStringLiteral("SAVED RESULTS"));
    Label1->setFont(bookAntiqua(14.25));
    Label1->adjustSize();
    // Positions are in twips relative to the parent, so the grid is placed within the frame and
    // not the window: 240 + 9255 = 9495 fits the frame's width of 9615, and 360 + 3240 = 3600 fits
    // its height of 3855.
    Frame1 = make<QFrame>(this, "Frame1", 240, 720, 9615, 3855);
    msgResults = make<QTableWidget>(Frame1, "msgResults", 240, 360, 9255, 3240);
    msgResults->setToolTip(QStringLiteral("Double Click to view the Grade screen"));
    msgResults->setColumnCount(7);
    msgResults->setRowCount(9);
    msgResults->verticalHeader()->hide();
    msgResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblNote = autoLabel(this, "lblNote", 240, 4680,
                        QStringLiteral("Note: Please double click on any saved results to view more details."));
    lblNote->setFont(bookAntiqua(11.25));
    // autoLabel measured the text in the font the label had then; the larger font needs a second
    // measurement or the note would be cut off.
    lblNote->adjustSize();
    cmdDelRes = make<QPushButton>(this, "cmdDelRes", 3720, 5280, 1455, 375);
    cmdDelRes->setText(QStringLiteral("&Delete"));
    cmdBack = make<QPushButton>(this, "cmdBack", 5520, 5280, 1455, 375);
    cmdBack->setText(QStringLiteral("&Close"));
    cmdDelRes->setFont(bookAntiqua(11.25));
    cmdBack->setFont(bookAntiqua(11.25));
    connect(cmdDelRes, &QPushButton::clicked, this, &frmResBrief::cmdDelRes_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmResBrief::cmdBack_Click);
    connect(msgResults, &QTableWidget::cellDoubleClicked, this, [this](int, int) { msgResults_DblClick(); });
    setFixedSize(twipsToPx(10185), twipsToPx(5910));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Needs the final size, so it follows setFixedSize. On an available area of 1920 x 1040 at the
    // origin, a 679 x 394 window has the centres (959, 519) and (339, 196) and moves to (620,
    // 323). Without a screen the position is left alone.
    if (auto* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

// These three translate between Qt's rows, counted from 0 without the heading, and rows counted
// with the heading as 0. The first result is row 1 here and row 0 in Qt; no selection, -1 in Qt,
// becomes 0.
int frmResBrief::gridRows() const { return msgResults->rowCount() + 1; }
int frmResBrief::currentRow() const { return msgResults->currentRow() + 1; }
void frmResBrief::setCurrentRow(int row) { msgResults->setCurrentCell(row - 1, 0); }

void frmResBrief::Form_Load()
{
    module1().gblnSavedResult = true;
    LoadResults();
}

// Queries the database on each call and lets its exceptions through, so every caller wraps it in
// its own try block.
std::vector<SavedResult> frmResBrief::userResults()
{
    return listResults(bank::db(), module1().gstrUserName.toStdString());
}

void frmResBrief::LoadResults()
{
    if (msgResults->rowCount() > 9) msgResults->setRowCount(9);
    const QStringList heads = {QStringLiteral("Candidate Name                      "), QStringLiteral("Exam Name      "),
                               QStringLiteral("Date                 "), QStringLiteral("Time         "),
                               QStringLiteral("Score      "), QStringLiteral("Percentage  "), QStringLiteral("Result    ")};
    // Creates the heading items; horizontalHeaderItem below would return null for a column without
    // one.
    msgResults->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(msgResults->horizontalHeader()->font());
    for (int c = 0; c < 7; ++c) {
        msgResults->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The width comes from the heading with its trailing blanks, not from the cell contents,
        // so a long name does not widen its column.
        msgResults->setColumnWidth(c, fm.horizontalAdvance(heads[c]));
    }
    int row = 1;
    try {
        const auto results = userResults();
        // Comes after the query, so a list that fails to load does not enable the button.
        cmdDelRes->setEnabled(true);
        for (const auto& r : results) {
            const QDate date = parseDate(r.exDate);
            const QTime time = parseTime(r.exTime);
            // Checked before any cell of the row is written, so a bad entry leaves no half-filled
            // row; it also stops the loop, and the results after it are not listed.
            if (!date.isValid() || !time.isValid())
                throw std::runtime_error("the saved result \"" + r.fileName + "\" has no valid date or time");
            const QString fields[7] = {QString::fromStdString(r.candidateName), QString::fromStdString(r.examName),
                                       QString::fromStdString(formatLongDate(date)),
                                       QString::fromStdString(formatShortClock(time)), QString::number(r.score),
                                       QString::number(r.percentage), QString::fromStdString(r.result)};
            for (int c = 0; c < 7; ++c) msgResults->setItem(row - 1, c, new QTableWidgetItem(fields[c]));
            // Keeps a row ready below the last result: with 10 results the count goes from 9 to 10
            // after the ninth and to 11 after the tenth.
            if (row >= 9) msgResults->setRowCount(msgResults->rowCount() + 1);
            ++row;
        }
    } catch (const platform::db::DbError& e) {
        MsgBox(QString::number(e.code()) + QStringLiteral("-") + QString::fromStdString(e.what()), vbOKOnly, QString());
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("0-") + QString::fromStdString(e.what()), vbOKOnly, QString());
    }
    // Done after a failed load too, so the selection starts on the first row in either case.
    setCurrentRow(1);
}

void frmResBrief::cmdDelRes_Click()
{
    const int r = currentRow();
    msgResults->setCurrentCell(r - 1, 0);
    // item() gives null for a row that was never filled, which is how the blank rows below the
    // results are told apart from real ones.
    QTableWidgetItem* cell = r >= 1 ? msgResults->item(r - 1, 0) : nullptr;
    if (!cell || cell->text().isEmpty()) {
        MsgBox(QStringLiteral("Please Select a Row to Delete"), vbInformation, QStringLiteral("Results"));
        return;
    }
    if (MsgBox(QStringLiteral("Do You Want to Delete the Selected Result"), vbYesNo, QStringLiteral("Resuts")) != vbYes) return;
    try {
        const auto results = userResults();
        if (r > static_cast<int>(results.size())) return;
        const std::string why = deleteResult(bank::db(), resultsFolder(), results[static_cast<std::size_t>(r - 1)].fileName);
        if (!why.empty()) {
            MsgBox(QString::fromStdString(why), vbExclamation, QStringLiteral("Results"));
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromStdString(e.what()), vbExclamation, QStringLiteral("Results"));
        return;
    }
    msgResults->removeRow(r - 1);
    // At least one empty row stays below the last result.
    if (msgResults->rowCount() < 9) msgResults->setRowCount(9);
}

void frmResBrief::msgResults_DblClick()
{
    const int r = currentRow();
    std::vector<SavedResult> results;
    try {
        results = userResults();
    } catch (const std::exception& e) {
        MsgBox(QString::fromStdString(e.what()), vbExclamation, QStringLiteral("Results"));
        return;
    }
    // A double click on a blank row gives a position past the end of the list, for example row 5
    // with 3 results, and stops here before the list is indexed.
    if (r < 1 || r > static_cast<int>(results.size())) {
        MsgBox(QStringLiteral("No Results Found"), vbInformation, QStringLiteral("Results"));
        return;
    }
    // Refers into the local `results`, which therefore has to stay unchanged until the last use of
    // `res` below.
    const SavedResult& res = results[static_cast<std::size_t>(r - 1)];
    // The working tables are rebuilt in one transaction: a file that cannot be
    // read leaves them, and everything shown, as they were.
    std::string why;
    try {
        why = reopenResult(bank::db(), resultsFolder(), res.fileName);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) {
        MsgBox(QStringLiteral("The saved result cannot be opened: ") + QString::fromStdString(why), vbExclamation,
               QStringLiteral("Results"));
        return;
    }
    auto& s = module1();
    s.gstrCandName = QString::fromStdString(res.candidateName);
    s.gstrExamName = QString::fromStdString(res.examName);
    // The date is kept as text with month before day, so 3 July 2024 becomes "07-03-2024"; the
    // time stays a QTime.
    s.gvarExamDate = parseDate(res.exDate).toString(QStringLiteral("MM-dd-yyyy"));
    s.gvarExamTime = parseTime(res.exTime);
    // A reference obtained without a window instance: the assignments change the shared scores
    // directly, before the grade window is fetched and shown.
    Scores& scores = frmGrade::results();
    scores.mintMaxScore = static_cast<std::int16_t>(res.maxScore);
    scores.mintPassScore = static_cast<std::int16_t>(res.passScore);
    scores.mintScoreObt = static_cast<std::int16_t>(res.score);
    scores.mintPerObt = static_cast<std::int16_t>(res.percentage);

    auto* grade = qobject_cast<frmGrade*>(forms().get(QStringLiteral("frmGrade")));
    if (!grade) return;
    // The result label and the bar show the verdict stored with the result.
    grade->showStoredVerdict(QString::fromStdString(res.result));
    grade->lblResultDsip->setText(QString::fromStdString(res.result));
    // The label keeps its old size when its text changes, so it is fitted to the new verdict.
    grade->lblResultDsip->adjustSize();
    grade->Show(vbModeless);
    Hide();
}

void frmResBrief::cmdBack_Click() { Unload(); }

void frmResBrief::Form_Unload(int& cancel)
{
    (void)cancel;
    // Cleared before the early return, so the flag does not stay set when there is no mode window.
    module1().gblnSavedResult = false;
    Form* mode = forms().get(QStringLiteral("frmMode"));
    if (!mode) return;
    // The option is looked up by object name, so renaming that control would make this step
    // silently do nothing.
    if (auto* opt = mode->findChild<QWidget*>(QStringLiteral("optConfig"))) opt->setVisible(true);
    mode->Show(vbModeless);
}
