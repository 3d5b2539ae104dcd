#pragma once
// The exam configuration window: shows the exam parameters read-only, lets the
// user choose the offered modes and the exam window's Previous and Review
// buttons, puts the defaults back, and on OK writes the configuration and
// brings the mode window up to date.
#include "startup/StartupForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

class frmAdminConfig : public StartupForm {
    Q_OBJECT
public:
    frmAdminConfig();

    void Form_Load() override;
    void cmdDefault_Click();
    void cmdOK_Click();
    void cmdcancel_Click();
    // True when every character is a decimal digit (also for an empty text).
    static bool NumberChk(const QString& text);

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
