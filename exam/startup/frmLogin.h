#pragma once
// The login window: the candidate picks or types a user name; a known name
// opens the mode window. Its close box and Exit end the program.
#include "startup/StartupForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

class frmLogin : public StartupForm {
    Q_OBJECT
public:
    frmLogin();

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void cmdEnter_Click();
    void cmdNewUser_Click();
    void cmdExit_Click();
    void mnuExit_Click();
    void frmLogin_ShowGuide();

    QGroupBox* fraGuide;
    QTextEdit* txtGuide;
    QGroupBox* fraLogin;
    QLabel* lblSelect;
    QComboBox* cboUname;
    QPushButton* cmdNewUser;
    QPushButton* cmdEnter;
    QPushButton* cmdExit;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
};
