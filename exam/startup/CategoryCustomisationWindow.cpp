/*
 * Lets the user choose which question categories an exam draws on, through a grid with one tick
 * box per category. onLoad fills the grid from the bank and then has loadChecks add the boxes, so
 * the rows must exist first. Grid and categoryChecks are tied by position alone: the box at index
 * i belongs to grid row i - 1. Both buttons write a selection to the bank before the window
 * unloads, and a database error keeps it open.
 */
#include "startup/CategoryCustomisationWindow.h"
#include "kit/ControlKit.h"
#include "startup/Program.h"
#include "startup/Relayout.h"

#include "bank/BankTables.h"
#include "bank/Connection.h"
#include "ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>

using namespace platform::ui;

namespace quillor::startup {

namespace {
// Grid columns: running number, category, number of questions, tick box.
constexpr int kTickColumn = 3;
} // namespace

CategoryCustomisationWindow::CategoryCustomisationWindow(ExamContext& context)
    : StartupWindow(context, QStringLiteral("frmcustomizeques"), QStringLiteral("Customize Questions"), 9075, 4650, false)
{
    const QFont f = kit::bookAntiqua(11.25);
    customiseCaption = new QLabel(
        QStringLiteral("Customize the question categories for the exam by checking or unchecking the categories"), client());
    customiseCaption->setObjectName(QStringLiteral("lblcust"));
    customiseCaption->setFont(f);
    customiseCaption->setWordWrap(true);
    kit::tw::setGeometry(customiseCaption, 120, 240, 8565, 600);
    categoryGrid = new QTableWidget(0, 4, client());
    categoryGrid->setObjectName(QStringLiteral("msflexcust"));
    categoryGrid->setFont(f);
    categoryGrid->setHorizontalHeaderLabels({QStringLiteral(" S.No  "), QStringLiteral("Category"),
                                           QStringLiteral("No.of Question Available"), QString()});
    categoryGrid->verticalHeader()->setVisible(false);
    // The category text in column 1 is read back as the name to save, so the cells must not be
    // editable.
    categoryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    categoryGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    categoryGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    categoryGrid->setColumnWidth(0, 60);
    categoryGrid->setColumnWidth(2, 190);
    categoryGrid->setColumnWidth(kTickColumn, 30);
    kit::tw::setGeometry(categoryGrid, 120, 960, 8805, 2895);
    // Takes index 0 of categoryChecks and stays hidden, so the boxes of real categories start at
    // 1. Without this entry, saveCustomSelection would read each box for the row before its own.
    auto* tmpl = new QCheckBox(client());
    tmpl->setObjectName(QStringLiteral("chkcust"));
    kit::setControlIndex(tmpl, 0);
    kit::tw::setGeometry(tmpl, 8640, 1100, 255, 300);
    tmpl->setVisible(false);
    categoryChecks.push_back(tmpl);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), client());
    cancelButton->setObjectName(QStringLiteral("cmdcancel"));
    cancelButton->setFont(f);
    kit::tw::setGeometry(cancelButton, 5040, 4080, 1335, 375);
    saveCloseButton = new QPushButton(QStringLiteral("Save && Close"), client());
    saveCloseButton->setObjectName(QStringLiteral("cmdsaveclose"));
    saveCloseButton->setFont(f);
    kit::tw::setGeometry(saveCloseButton, 6600, 4080, 1935, 375);
    // The buttons stand below the grid; the window grows to hold them.
    fitClientToControls();
    connect(cancelButton, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    connect(saveCloseButton, &QPushButton::clicked, this, [this] { onSaveCloseClicked(); });
}

void CategoryCustomisationWindow::onLoad()
{
    centreOnScreen();
    categoryGrid->setRowCount(0);
    try {
        int n = 1;
        for (const auto& c : bank::categoryCounts(context_.db())) {
            int row = categoryGrid->rowCount();
            categoryGrid->insertRow(row);
            categoryGrid->setItem(row, 0, new QTableWidgetItem(QString::number(n)));
            categoryGrid->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(c.CatName)));
            categoryGrid->setItem(row, 2, new QTableWidgetItem(QString::number(c.count)));
            ++n;
        }
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    // Runs after a failed read too: boxes are made for the rows that are there, and an empty grid
    // gets none.
    loadChecks();
}

void CategoryCustomisationWindow::loadChecks()
{
    // One tick box per category, in the grid row of its category so that every
    // box stays reachable when the list scrolls; all ticked.
    for (int i = 1; i <= categoryGrid->rowCount(); ++i) {
        // The holder has no parent until setCellWidget, where the table takes ownership of it and
        // of the box inside. categoryChecks keeps plain pointers and must not delete them.
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(4, 0, 0, 0);
        auto* box = new QCheckBox(holder);
        box->setObjectName(QStringLiteral("chkcust"));
        kit::setControlIndex(box, i);
        box->setChecked(true);
        layout->addWidget(box);
        categoryGrid->setCellWidget(i - 1, kTickColumn, holder);
        categoryChecks.push_back(box);
    }
}

void CategoryCustomisationWindow::saveCustomSelection()
{
    // With three categories the vector has four entries. Boxes 1 to 3 stand for rows 0 to 2, so
    // unticking box 2 saves the names in rows 0 and 2. With nothing ticked the bank is given an
    // empty list.
    std::vector<std::string> names;
    for (int i = 1; i < static_cast<int>(categoryChecks.size()) && i <= categoryGrid->rowCount(); ++i)
        if (categoryChecks[static_cast<std::size_t>(i)]->isChecked())
            names.push_back(categoryGrid->item(i - 1, 1)->text().toStdString());
    bank::saveCustQues(context_.db(), names);
}

void CategoryCustomisationWindow::onSaveCloseClicked()
{
    try {
        saveCustomSelection();
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        // Returning before unload keeps the window and its ticks, so the user can try again.
        return;
    }
    unload();
}

void CategoryCustomisationWindow::onCancelClicked()
{
    try {
        // Cancel ignores the ticks but still writes. The settings window counts the stored custom
        // questions once this window has closed, and must not find an earlier choice there.
        bank::saveAllCustQues(context_.db());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    unload();
}

} // namespace quillor::startup
