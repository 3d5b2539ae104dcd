#pragma once
// The learn-mode settings window: which questions (all, a chosen number from a
// chosen start, the bookmarked ones or the customised set), random order of
// questions and answers, and the duration; Next assembles the test and opens
// the exam window.
#include "startup/StartupWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillor::startup {

class SettingsWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit SettingsWindow(ExamContext& context);

    void onLoad() override;
    void onQueryUnload(int& cancel, int unloadMode) override;
    void onAllClicked();
    void onBookmarkedClicked();
    void onSelectNumberClicked();
    void onCustomClicked();
    void onQuestionCountFocused();
    void onStartFromFocused();
    // A typed character; false when it is dropped (with its message).
    bool acceptQuestionCountKey(QChar key);
    bool acceptStartFromKey(QChar key);
    void onNextClicked();
    void onBackClicked();
    void onExitTriggered();

    QGroupBox* examOptionsFrame;
    QCheckBox* randomQuestionsCheck;
    QCheckBox* randomAnswersCheck;
    QLabel* durationCaption;
    QLineEdit* minutesEdit;
    QLabel* minutesCaption;
    QGroupBox* questionOptionsFrame;
    QRadioButton* allOption;
    QRadioButton* bookmarkedOption;
    QRadioButton* numberOption;
    QLineEdit* questionCountEdit;
    QLabel* ofCaption;
    QLabel* availableQuestionsLabel;
    QLabel* startFromCaption;
    QLineEdit* startFromEdit;
    QRadioButton* customOption;
    QPushButton* backButton;
    QPushButton* nextButton;

    int totalQuestions = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void lockBoxes(bool locked);
    void gotFocus(QLineEdit* box);
};

} // namespace quillor::startup
