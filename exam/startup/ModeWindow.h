#pragma once
// The mode window: Learn Mode, Exam Mode (numbered mock exams of 60 questions
// and the Final Exam), the saved results and the exam configuration.
#include "startup/StartupWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <vector>

class QAction;
class QButtonGroup;
class QMenu;
class QScrollArea;

namespace quillor::startup {

class ModeWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit ModeWindow(ExamContext& context);

    void onLoad() override;
    void onActivate() override;
    void onQueryUnload(int& cancel, int unloadMode) override;
    void onNextClicked();
    void onBackClicked();
    void onLearnModeClicked();
    void onExamModeClicked();
    void onResultsClicked();
    void onLearnModeTriggered();
    void onExamMenuTriggered(int Index);
    void onSavedResultsTriggered();
    // Makes "E&xam Configuration" choosable again (the saved-results window's closing).
    void showExamConfigurationOption();
    void updateExamCount();
    void showGuide();
    void showExamName();

    // The exam list: option elements 1..n numbered "Exam<i>", then "Final Exam"
    // (at element 2 when n is 0), the first selected, all disabled.
    void buildExamOptions(int n);
    // Removes option elements 1 up to the last.
    void unloadExamOptions();
    // The Exam Mode menu items mirroring the options.
    void buildExamMenus(int n);
    // Sets the progress bar (test assembly reports its phases here).
    void setProgress(int value);

    QGroupBox* guideFrame;
    QTextEdit* guideText;
    QGroupBox* modeFrame;
    QRadioButton* learnOption;
    QRadioButton* examOption;
    QGroupBox* examChoiceFrame;
    std::vector<QRadioButton*> examOptions;   // element 0 is the hidden template "Exam"
    QRadioButton* resultsOption;
    QRadioButton* configOption;
    QProgressBar* progressBar;
    QPushButton* backButton;
    QPushButton* nextButton;

    QAction* learnModeAction;
    QMenu* examModeMenu;
    QMenu* adaptiveModeMenu;
    std::vector<QAction*> examActions;        // element 0 is the template "Exam"
    QAction* savedResultsAction;

private:
    QRadioButton* addExamOption(int index, int top, int width, const QString& caption);
    QWidget* examHost_ = nullptr;
    // The four ways on form one group, the exam choices another.
    QButtonGroup* modeGroup_ = nullptr;
    QButtonGroup* examGroup_ = nullptr;
    QScrollArea* examScroll_ = nullptr;
};

} // namespace quillor::startup
