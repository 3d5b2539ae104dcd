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
    ExamConfigWindow();

    void onLoad() override;
    void onDefaultClicked();
    void onOkClicked();
    void onCancelClicked();
    // True when every character is a decimal digit (also for an empty text).
    static bool isAllDigits(const QString& text);

    QGroupBox* fraConfig;
    QLineEdit* txtExamName;
    QLineEdit* txtNumOfExams;
    QLineEdit* txtNoOfQues;
    QLineEdit* txtPassPer;
    QLineEdit* txtMaxTime;
    QLineEdit* txtMaxScore;
    QGroupBox* Frame3;
    QLineEdit* txtBS;
    QLineEdit* txtIS;
    QLineEdit* txtES;
    QGroupBox* Frame4;
    QCheckBox* chkLearnMode;
    QCheckBox* chkExamMode;
    QCheckBox* chkSimulatorMode;
    QGroupBox* Frame2;
    QCheckBox* chkPrevious;
    QCheckBox* chkReview;
    QGroupBox* Frame5;
    QPushButton* cmdDefault;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    bool checkValues();
};

} // namespace quillor::startup
