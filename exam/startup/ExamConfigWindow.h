#pragma once
// The exam configuration window: shows the exam parameters read-only, lets the
// user choose the offered modes and the exam window's Previous and Review
// buttons, puts the defaults back, and on OK writes the configuration and
// brings the mode window up to date.
#include "startup/StartupWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace quillor::startup {

class ExamConfigWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit ExamConfigWindow(ExamContext& context);

    void onLoad() override;
    void onDefaultClicked();
    void onOkClicked();
    void onCancelClicked();
    // True when every character is a decimal digit (also for an empty text).
    static bool isAllDigits(const QString& text);

    QGroupBox* configFrame;
    QLineEdit* examNameEdit;
    QLineEdit* examCountEdit;
    QLineEdit* questionsPerExamEdit;
    QLineEdit* passPercentageEdit;
    QLineEdit* maxTimeEdit;
    QLineEdit* maxScoreEdit;
    QGroupBox* weightsFrame;
    QLineEdit* beginnerScoreEdit;
    QLineEdit* intermediateScoreEdit;
    QLineEdit* expertScoreEdit;
    QGroupBox* modesFrame;
    QCheckBox* learnModeCheck;
    QCheckBox* examModeCheck;
    QCheckBox* simulatorModeCheck;
    QGroupBox* permittedButtonsFrame;
    QCheckBox* previousButtonCheck;
    QCheckBox* reviewButtonCheck;
    QGroupBox* buttonFrame;
    QPushButton* defaultsButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    bool checkValues();
};

} // namespace quillor::startup
