#pragma once
// The sign-up window: adds a user (login name and candidate name).
#include "startup/StartupForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class frmSignUp : public StartupForm {
    Q_OBJECT
public:
    frmSignUp();
    void Form_Load() override;
    void cmdSubmit_Click();
    void cmdcancel_Click();

    QGroupBox* fraSignUp;
    QLineEdit* txtUserName;
    QLineEdit* txtName;
    QPushButton* cmdSubmit;
    QPushButton* cmdCancel;
};
