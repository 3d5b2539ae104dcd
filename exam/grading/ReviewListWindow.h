#pragma once
// The review list of a running test: one row per question with its position,
// QId, text and whether it has an answer, bookmarked questions coloured. A
// double-click jumps to the question in the exam window, the Review box
// restricts the exam window to bookmarked, unanswered or incorrect questions,
// and End Exam ends the test. Opening it refreshes the questions' Incorrect
// and Bookmarked flags.
#include "startup/ExamContext.h"
#include "startup/CountdownView.h"
#include "ui/AppWindow.h"

#include <QString>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace quillor::grading {

class ReviewListWindow : public platform::ui::AppWindow, public startup::CountdownView {
    Q_OBJECT
public:
    explicit ReviewListWindow(startup::ExamContext& context, QWidget* parent = nullptr);

    void showRemainingTime(const QString& text) override;
    void hideRemainingTime() override;
    // The time-out ends the test through End Exam.
    void closeAtTimeOut() override { onEndExamClicked(); }

    void onLoad() override;

    // The tooltip for a pointer at x, y twips inside the grid.
    QString tooltipAt(int xTw, int yTw) const;

public slots:
    void onReviewChoiceClicked();
    void onQuestionDoubleClicked();
    void onCloseClicked();
    // Ends the test through the exam window (also called at time-out).
    void onEndExamClicked();
    void onExitTriggered();
    void onContentsTriggered();
    void onDisclaimerTriggered();
    void onAboutTriggered();

public:
    int listedQId = 0;

    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    QLabel* candidateNameCaption = nullptr;
    QLabel* candidateNameLabel = nullptr;
    QLabel* examNameCaption = nullptr;
    QLabel* examNameLabel = nullptr;
    // The remaining time; the exam window's countdown writes it (object name "lbltime").
    QLabel* timeLabel = nullptr;
    QGroupBox* questionFrame = nullptr;
    QTableWidget* questionGrid = nullptr;
    QLabel* bookmarkColourSample = nullptr;
    QLabel* bookmarkLegend = nullptr;
    QLabel* reviewCaption = nullptr;
    QComboBox* reviewChoice = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* endExamButton = nullptr;
    QAction* exitAction = nullptr;
    QAction* contentsAction = nullptr;
    QAction* disclaimerAction = nullptr;
    QAction* aboutAction = nullptr;

    // Grid rows with the heading, as the grid counts them.
    int gridRows() const;

private:
    startup::ExamContext& context_;
    void buildControls();
    void buildMenus();
    void fillReviewChoices();
    void setGridHeading();
    void fitQuestionColumn();
    void listQuestion(int index, int qid);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillor::grading
