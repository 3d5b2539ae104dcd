#pragma once
// The learn-mode settings window: which questions (all, a chosen number from a
// chosen start, the bookmarked ones or the customised set), random order of
// questions and answers, and the duration; Next assembles the test and opens
// the exam window.
#include "startup/StartupForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class FrmSettings : public StartupForm {
    Q_OBJECT
public:
    FrmSettings();

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void optAll_Click();
    void optBookMark_Click();
    void Optselectnoques_Click();
    void optCustom_Click();
    void txtQuestNum_GotFocus();
    void txtStartFrom_GotFocus();
    // A typed character; false when it is dropped (with its message).
    bool txtQuestNum_KeyPress(QChar key);
    bool txtStartFrom_KeyPress(QChar key);
    void cmdnext_Click();
    void cmdBack_Click();
    void exit_Click();

    QGroupBox* fraExamOptions;
    QCheckBox* chkRandQuest;
    QCheckBox* chkRandAns;
    QLabel* lblExamDur;
    QLineEdit* txtMin;
    QLabel* lblMin;
    QGroupBox* Frame1;
    QRadioButton* optAll;
    QRadioButton* optBookMark;
    QRadioButton* Optselectnoques;
    QLineEdit* txtQuestNum;
    QLabel* lblOf;
    QLabel* lblAvailQuest;
    QLabel* Label2;
    QLineEdit* txtStartFrom;
    QRadioButton* optCustom;
    QPushButton* cmdBack;
    QPushButton* cmdNext;

    int mintTotalQues = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void lockBoxes(bool locked);
    void gotFocus(QLineEdit* box);
};
