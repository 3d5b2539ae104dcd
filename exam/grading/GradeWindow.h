#pragma once
// The grade window: grades the test when it loads, shows the scores, the
// verdict with its bar and pass mark and the category breakdown, and offers
// saving, printing and the review of the incorrect questions. For a reopened
// saved result it shows the stored scores and opens the saved test instead of
// saving.
#include "Grading.h"
#include "PercentageScale.h"
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QTextEdit;


namespace quillor::grading {

// Geometry of the percentage bar, in twips inside scorePanel.
struct GradeBar {
    bool passVisible = true;
    bool failVisible = true;
    int passLeft = 0, passWidth = 0;
    int failLeft = 0, failWidth = 0;
};
// The bar for a percentage over a scale at scaleLeft, scaleWidth twips wide.
GradeBar gradeBarFor(int percent, int scaleLeft, int scaleWidth);
// The left edge of the pass mark for a pass percentage.
int passMarkLeft(int passPercentage);

// A saved result as it was stored: what the grade window shows for it.
struct StoredResult {
    startup::GradeScores scores;   // the four scores and the verdict stored
    QString candidateName;
    QString examName;
    QDate date;
    QTime time;
};

class GradeWindow : public platform::ui::AppWindow {
    Q_OBJECT
public:
    explicit GradeWindow(startup::ExamContext& context, QWidget* parent = nullptr);

    // Before it loads: the window shows this stored result instead of
    // grading the test of the session.
    void showStoredResult(const StoredResult& result);

    void onLoad() override;
    void onResize() override;
    void onQueryUnload(int& cancel, int unloadMode) override;

public slots:
    void onSaveClicked();
    void onPrintClicked();
    void onReviewIncorrectClicked();
    void onCloseClicked();
    void onPrintScreenTriggered();
    void onExitTriggered();
    void onContentsTriggered();
    void onDisclaimerTriggered();
    void onAboutTriggered();

public:
    // The outcome of the last load (tests read the breakdown from it).
    quillor::grading::GradeOutcome outcome;
    // The scores shown, and saved by Save.
    Scores scores;
    // Base name under which this test was saved; empty until it is.
    std::string savedFileName;

    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    QFrame* detailsFrame = nullptr;
    QLabel* examNameCaption = nullptr;
    QLabel* examNameLabel = nullptr;
    QLabel* candidateNameCaption = nullptr;
    QLabel* candidateNameLabel = nullptr;
    QLabel* dateCaption = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* timeCaption = nullptr;
    QLabel* timeLabel = nullptr;
    QLabel* verdictCaption = nullptr;
    QLabel* verdictLabel = nullptr;
    QFrame* scorePanel = nullptr;
    PercentageScale* percentageScale = nullptr;
    QTextEdit* passBar = nullptr;
    QTextEdit* failBar = nullptr;
    QTextEdit* passMark = nullptr;
    QLabel* maxScoreLabel = nullptr;
    QLabel* passScoreLabel = nullptr;
    QLabel* scoreObtainedLabel = nullptr;
    QGroupBox* categoryFrame = nullptr;
    QTableWidget* categoryGrid = nullptr;
    QFrame* buttonFrame = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* reviewIncorrectButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
    QAction* exitAction = nullptr;
    QAction* printScreenAction = nullptr;
    QAction* contentsAction = nullptr;
    QAction* disclaimerAction = nullptr;
    QAction* aboutAction = nullptr;

    // Shows a verdict in the result label and the bar ("Pass" green, "Fail" red).
    void showVerdict(const QString& result);
private:
    startup::ExamContext& context_;
    std::optional<StoredResult> stored_;
    // For a reopened result: the result label reads the verdict as it was
    // stored, coloured as showVerdict colours it.
    void showStoredVerdict(const QString& result);
    void buildControls();
    void buildMenus();
    void setGridHeading();
    void addCategoryRow(const quillor::grading::CategoryScore& c);
    void showBar(int percent);
    void autoSizeLabels();
    // The exam window, loaded in this window's state; null when it cannot be.
    platform::ui::AppWindow* openExamWindow();

    int nextGridRow = 1;
};

} // namespace quillor::grading
