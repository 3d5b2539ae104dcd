/*
 * Lists the logged-in user's saved results in a grid, deletes the chosen one, and reopens one so
 * that the grade window can show it as stored. The grid holds display text only: deleting and
 * opening query the list again and match it by position, so grid row n has to stand for element
 * n-1 of a list ordered by Index. Opening rebuilds the working tables, then sets the session's
 * transcripts, then passes the stored scores on. The session's view and transcripts stay set while
 * this window is merely hidden and are reset in onUnload.
 */
#include "SavedResultsWindow.h"

#include "kit/ControlKit.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include "GradeWindow.h"

#include "bank/Connection.h"
#include "startup/ModeWindow.h"
#include "startup/Program.h"
#include "ui/MessageBox.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

using namespace quillor::kit;

using namespace platform::ui;

namespace quillor::grading {

using namespace quillor::startup;

SavedResultsWindow::SavedResultsWindow(startup::ExamContext& context, QWidget* parent)
    : AppWindow(QStringLiteral("frmResBrief"), parent), context_(context)
{
    setWindowTitle(QStringLiteral("Saved Results"));
    setFont(bookAntiqua(9.75));
    headingLabel = autoLabel(this, "Label1", 3720, 240, QStringLiteral("SAVED RESULTS"));
    headingLabel->setFont(bookAntiqua(14.25));
    // A new font changes the room the text needs but not the label's size, so the label is
    // measured again after it.
    headingLabel->adjustSize();
    resultsFrame = placeControl<QFrame>(this, "Frame1", 240, 720, 9615, 3855);
    resultsGrid = placeControl<QTableWidget>(resultsFrame, "msgResults", 240, 360, 9255, 3240);
    resultsGrid->setToolTip(QStringLiteral("Double Click to view the Grade screen"));
    resultsGrid->setColumnCount(7);
    resultsGrid->setRowCount(9);
    resultsGrid->verticalHeader()->hide();
    resultsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    noteLabel = autoLabel(this, "lblNote", 240, 4680,
                        QStringLiteral("Note: Please double click on any saved results to view more details."));
    noteLabel->setFont(bookAntiqua(11.25));
    noteLabel->adjustSize();
    deleteButton = placeControl<QPushButton>(this, "cmdDelRes", 3720, 5280, 1455, 375);
    deleteButton->setText(QStringLiteral("&Delete"));
    backButton = placeControl<QPushButton>(this, "cmdBack", 5520, 5280, 1455, 375);
    backButton->setText(QStringLiteral("&Close"));
    deleteButton->setFont(bookAntiqua(11.25));
    backButton->setFont(bookAntiqua(11.25));
    connect(deleteButton, &QPushButton::clicked, this, &SavedResultsWindow::onDeleteClicked);
    connect(backButton, &QPushButton::clicked, this, &SavedResultsWindow::onBackClicked);
    // The clicked cell's position is ignored: the handler works from the grid's current row, which
    // the mouse press has already moved there.
    connect(resultsGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { onResultDoubleClicked(); });
    setFixedSize(twipsToPx(10185), twipsToPx(5910));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    centreOnScreen();
}

// The heading counts as row 0 here, while Qt numbers the data rows from 0: 9 data rows give 10,
// and Qt's row 0 is row 1. With no current cell Qt reports -1, so currentRow() gives 0, which the
// handlers must refuse before they index anything.
int SavedResultsWindow::gridRows() const { return resultsGrid->rowCount() + 1; }
int SavedResultsWindow::currentRow() const { return resultsGrid->currentRow() + 1; }
void SavedResultsWindow::setCurrentRow(int row) { resultsGrid->setCurrentCell(row - 1, 0); }

void SavedResultsWindow::onLoad()
{
    context_.session.view = ExamView::SavedResult;
    loadResults();
}

std::vector<SavedResult> SavedResultsWindow::userResults()
{
    return listResults(context_.db(), context_.session.userName.toStdString());
}

void SavedResultsWindow::loadResults()
{
    // Drops the rows that an earlier, longer list added beyond the 9 basic ones; the loop below
    // grows the grid again as needed.
    if (resultsGrid->rowCount() > 9) resultsGrid->setRowCount(9);
    // The trailing blanks are what sets the column widths, since each column is made as wide as
    // its heading text. Trimming them would narrow the columns.
    const QStringList heads = {QStringLiteral("Candidate Name                      "), QStringLiteral("Exam Name      "),
                               QStringLiteral("Date                 "), QStringLiteral("Time         "),
                               QStringLiteral("Score      "), QStringLiteral("Percentage  "), QStringLiteral("Result    ")};
    resultsGrid->setHorizontalHeaderLabels(heads);
    QFontMetrics fm(resultsGrid->horizontalHeader()->font());
    for (int c = 0; c < 7; ++c) {
        resultsGrid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        resultsGrid->setColumnWidth(c, fm.horizontalAdvance(heads[c]));
    }
    int row = 1;
    try {
        const auto results = userResults();
        deleteButton->setEnabled(true);
        for (const auto& r : results) {
            const QDate date = parseDate(r.exDate);
            const QTime time = parseTime(r.exTime);
            // One unreadable date or time ends the listing: rows already written stay, later
            // results are not shown, and the message names the file.
            if (!date.isValid() || !time.isValid())
                throw std::runtime_error("the saved result \"" + r.fileName + "\" has no valid date or time");
            const QString fields[7] = {QString::fromStdString(r.candidateName), QString::fromStdString(r.examName),
                                       QString::fromStdString(formatLongDate(date)),
                                       QString::fromStdString(formatShortClock(time)), QString::number(r.score),
                                       QString::number(r.percentage), QString::fromStdString(r.result)};
            // The grid takes ownership of each item and deletes the one it replaces, so nothing is
            // freed here.
            for (int c = 0; c < 7; ++c) resultsGrid->setItem(row - 1, c, new QTableWidgetItem(fields[c]));
            // Adds the next row as soon as the last one is filled. The ninth result goes into row
            // 9 and makes the count 10, so a tenth finds its row ready and otherwise a blank one
            // remains.
            if (row >= 9) resultsGrid->setRowCount(resultsGrid->rowCount() + 1);
            ++row;
        }
    } catch (const platform::db::DbError& e) {
        // Database errors show their own code before the text; other exceptions have none and show
        // 0 in its place.
        messageBox(QString::number(e.code()) + QStringLiteral("-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    } catch (const std::exception& e) {
        messageBox(QStringLiteral("0-") + QString::fromStdString(e.what()), box::OkOnly, QString());
    }
    setCurrentRow(1);
}

void SavedResultsWindow::onDeleteClicked()
{
    const int r = currentRow();
    resultsGrid->setCurrentCell(r - 1, 0);
    // Rows that were never filled have no item, and r is 0 when nothing is selected. Both give a
    // null cell and end in the message rather than a deletion.
    QTableWidgetItem* cell = r >= 1 ? resultsGrid->item(r - 1, 0) : nullptr;
    if (!cell || cell->text().isEmpty()) {
        messageBox(QStringLiteral("Please Select a Row to Delete"), box::Information, QStringLiteral("Results"));
        return;
    }
    if (messageBox(QStringLiteral("Do You Want to Delete the Selected Result"), box::YesNo, QStringLiteral("Resuts")) != box::Yes) return;
    try {
        const auto results = userResults();
        // The list was read again after the question was answered, so it may be shorter than the
        // grid; a row past its end deletes nothing.
        if (r > static_cast<int>(results.size())) return;
        deleteResult(context_.db(), resultsFolder(), results[static_cast<std::size_t>(r - 1)].fileName);
    } catch (const std::exception& e) {
        messageBox(QString::fromStdString(e.what()), box::Exclamation, QStringLiteral("Results"));
        return;
    }
    // Reached only when deleteResult did not throw, so the grid keeps the row of a result that
    // could not be deleted.
    resultsGrid->removeRow(r - 1);
    // At least one empty row stays below the last result.
    if (resultsGrid->rowCount() < 9) resultsGrid->setRowCount(9);
}

void SavedResultsWindow::onResultDoubleClicked()
{
    const int r = currentRow();
    std::vector<SavedResult> results;
    try {
        results = userResults();
    } catch (const std::exception& e) {
        messageBox(QString::fromStdString(e.what()), box::Exclamation, QStringLiteral("Results"));
        return;
    }
    if (r < 1 || r > static_cast<int>(results.size())) {
        messageBox(QStringLiteral("No Results Found"), box::Information, QStringLiteral("Results"));
        return;
    }
    const SavedResult& res = results[static_cast<std::size_t>(r - 1)];
    // The working tables are rebuilt in one transaction: a file that cannot be
    // read leaves them, and everything shown, as they were.
    std::string why;
    try {
        // Failure can come back as a text or as an exception; both end up in `why`, so one check
        // below covers them.
        why = reopenResult(context_.db(), resultsFolder(), res.fileName);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) {
        messageBox(QStringLiteral("The saved result cannot be opened: ") + QString::fromStdString(why), box::Exclamation,
               QStringLiteral("Results"));
        return;
    }
    // Its simulations show what was typed in that test, or nothing; a
    // transcripts file that cannot be shown is named, and the result still opens.
    auto transcripts = readResultTranscripts(resultsFolder(), res.fileName);
    // Assigned even when nothing was read, so the transcripts of a result opened earlier cannot
    // show up under this one.
    context_.session.resultTranscripts = std::move(transcripts.transcripts);
    if (!transcripts.problem.empty())
        messageBox(QString::fromStdString(transcripts.problem), box::Exclamation, QStringLiteral("Results"));
    // The grade window shows the result as it was stored: its scores and
    // verdict, candidate, exam, date and time.
    StoredResult stored;
    const auto to16 = [](int v) { return static_cast<std::int16_t>(v); };
    // The values are matched by position, and the first four have the same type, so a swapped pair
    // would still compile. Values outside -32768 to 32767 do not survive the cast.
    stored.scores = Scores{to16(res.score), to16(res.percentage), to16(res.maxScore), to16(res.passScore), res.result};
    stored.candidateName = QString::fromStdString(res.candidateName);
    stored.examName = QString::fromStdString(res.examName);
    stored.date = parseDate(res.exDate);
    stored.time = parseTime(res.exTime);
    // The callback holds a reference to the local `stored`, so it may only run before this method
    // returns.
    auto* grade = windows().get<GradeWindow>(QStringLiteral("frmGrade"), [&stored](AppWindow* w) {
        if (auto* g = qobject_cast<GradeWindow*>(w)) g->showStoredResult(stored);
    });
    if (!grade) return;
    grade->showModeless();
    // Hidden, not unloaded: the session keeps its saved-result view and transcripts while the
    // grade window is open.
    hide();
}

void SavedResultsWindow::onBackClicked() { unload(); }

// Leaves `cancel` untouched, so it does not object to the unload. The session is reset before the
// mode window is looked up, so that happens even when there is no such window to return to.
void SavedResultsWindow::onUnload(int& cancel)
{
    (void)cancel;
    context_.session.view = ExamView::Test;
    context_.session.resultTranscripts.clear();
    AppWindow* mode = windows().get(QStringLiteral("frmMode"));
    if (!mode) return;
    if (auto* modeWindow = qobject_cast<startup::ModeWindow*>(mode)) modeWindow->showExamConfigurationOption();
    mode->showModeless();
}

} // namespace quillor::grading
