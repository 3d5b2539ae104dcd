#pragma once
// The category customisation window: every category with its number of
// questions and a tick box; Save && Close writes the questions of the ticked
// categories into Cust_Ques, Cancel writes every question that has a category.
#include "startup/StartupForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

class frmcustomizeques : public StartupForm {
    Q_OBJECT
public:
    frmcustomizeques();

    void Form_Load() override;
    void cmdsaveclose_Click();
    void cmdcancel_Click();
    void frmcustomizeques_LoadChecks();
    void frmcustomizeques_SaveCustQues();

    QLabel* lblcust;
    QTableWidget* msflexcust;
    std::vector<QCheckBox*> chkcust;   // element 0 is the hidden template; i pairs with grid row i
    QPushButton* cmdcancel;
    QPushButton* cmdsaveclose;
};
