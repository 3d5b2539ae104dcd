#pragma once
// The saved-results window: lists the results the logged-in user saved,
// deletes one with its result file, and reopens one in the grade window.
#include "SavedResults.h"
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace quillor::grading {

class SavedResultsWindow : public platform::ui::AppWindow {
    Q_OBJECT
public:
    explicit SavedResultsWindow(startup::ExamContext& context, QWidget* parent = nullptr);

    void onLoad() override;
    void onUnload(int& cancel) override;

    // Fills the grid with this user's results.
    void loadResults();

public slots:
    void onResultDoubleClicked();
    void onDeleteClicked();
    void onBackClicked();

public:
    QLabel* headingLabel = nullptr;
    QFrame* resultsFrame = nullptr;
    QTableWidget* resultsGrid = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* backButton = nullptr;

    // Grid rows with the heading, as the grid counts them; the current row (1 = first result).
    int gridRows() const;
    int currentRow() const;
    void setCurrentRow(int row);

private:
    startup::ExamContext& context_;
    std::vector<quillor::grading::SavedResult> userResults();
};

} // namespace quillor::grading
