#include "startup/CategoryCustomisationWindow.h"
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

CategoryCustomisationWindow::CategoryCustomisationWindow()
    : StartupWindow(QStringLiteral("frmcustomizeques"), QStringLiteral("Customize Questions"), 9075, 4650, false)
{
    const QFont f = controlFont();
    lblcust = new QLabel(
        QStringLiteral("Customize the question categories for the exam by checking or unchecking the categories"), client());
    lblcust->setObjectName(QStringLiteral("lblcust"));
    lblcust->setFont(f);
    lblcust->setWordWrap(true);
    placeTw(lblcust, 120, 240, 8565, 600);
    msflexcust = new QTableWidget(0, 4, client());
    msflexcust->setObjectName(QStringLiteral("msflexcust"));
    msflexcust->setFont(f);
    msflexcust->setHorizontalHeaderLabels({QStringLiteral(" S.No  "), QStringLiteral("Category"),
                                           QStringLiteral("No.of Question Available"), QString()});
    msflexcust->verticalHeader()->setVisible(false);
    msflexcust->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msflexcust->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    msflexcust->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    msflexcust->setColumnWidth(0, 60);
    msflexcust->setColumnWidth(2, 190);
    msflexcust->setColumnWidth(kTickColumn, 30);
    placeTw(msflexcust, 120, 960, 8805, 2895);
    auto* tmpl = new QCheckBox(client());
    tmpl->setObjectName(QStringLiteral("chkcust"));
    setArrayIndex(tmpl, 0);
    placeTw(tmpl, 8640, 1100, 255, 300);
    tmpl->setVisible(false);
    chkcust.push_back(tmpl);
    cmdcancel = new QPushButton(QStringLiteral("&Cancel"), client());
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));
    cmdcancel->setFont(f);
    placeTw(cmdcancel, 5040, 3600, 1335, 375);
    cmdsaveclose = new QPushButton(QStringLiteral("Save && Close"), client());
    cmdsaveclose->setObjectName(QStringLiteral("cmdsaveclose"));
    cmdsaveclose->setFont(f);
    placeTw(cmdsaveclose, 6600, 3600, 1935, 375);
    connect(cmdcancel, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    connect(cmdsaveclose, &QPushButton::clicked, this, [this] { onSaveCloseClicked(); });
}

void CategoryCustomisationWindow::onLoad()
{
    centreOnScreen();
    msflexcust->setRowCount(0);
    try {
        int n = 1;
        for (const auto& c : bank::categoryCounts(bank::db())) {
            int row = msflexcust->rowCount();
            msflexcust->insertRow(row);
            msflexcust->setItem(row, 0, new QTableWidgetItem(QString::number(n)));
            msflexcust->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(c.CatName)));
            msflexcust->setItem(row, 2, new QTableWidgetItem(QString::number(c.count)));
            ++n;
        }
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
    }
    loadChecks();
}

void CategoryCustomisationWindow::loadChecks()
{
    // One tick box per category, in the grid row of its category so that every
    // box stays reachable when the list scrolls; all ticked.
    for (int i = 1; i <= msflexcust->rowCount(); ++i) {
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(4, 0, 0, 0);
        auto* box = new QCheckBox(holder);
        box->setObjectName(QStringLiteral("chkcust"));
        setArrayIndex(box, i);
        box->setChecked(true);
        layout->addWidget(box);
        msflexcust->setCellWidget(i - 1, kTickColumn, holder);
        chkcust.push_back(box);
    }
}

void CategoryCustomisationWindow::saveCustomSelection()
{
    std::vector<std::string> names;
    for (int i = 1; i < static_cast<int>(chkcust.size()) && i <= msflexcust->rowCount(); ++i)
        if (chkcust[static_cast<std::size_t>(i)]->isChecked())
            names.push_back(msflexcust->item(i - 1, 1)->text().toStdString());
    bank::saveCustQues(bank::db(), names);
}

void CategoryCustomisationWindow::onSaveCloseClicked()
{
    try {
        saveCustomSelection();
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    unload();
}

void CategoryCustomisationWindow::onCancelClicked()
{
    try {
        bank::saveAllCustQues(bank::db());
    } catch (const platform::db::DbError& e) {
        messageBox(QString::fromStdString(e.what()), box::Critical);
        return;
    }
    unload();
}

} // namespace quillor::startup
