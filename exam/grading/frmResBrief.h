#pragma once
// The saved-results window: lists the results the logged-in user saved,
// deletes one with its result file, and reopens one in the grade window.
#include "SavedResults.h"
#include "ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class frmResBrief : public platform::ui::Form {
    Q_OBJECT
public:
    explicit frmResBrief(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // Fills the grid with this user's results.
    void LoadResults();

public slots:
    void msgResults_DblClick();
    void cmdDelRes_Click();
    void cmdBack_Click();

public:
    QLabel* Label1 = nullptr;
    QFrame* Frame1 = nullptr;
    QTableWidget* msgResults = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdDelRes = nullptr;
    QPushButton* cmdBack = nullptr;

    // Grid rows with the heading, as the grid counts them; the current row (1 = first result).
    int gridRows() const;
    int currentRow() const;
    void setCurrentRow(int row);

private:
    std::vector<quillor::grading::SavedResult> userResults();
};
