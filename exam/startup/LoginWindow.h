#pragma once
// The login window: the candidate picks or types a user name; a known name
// opens the mode window. Its close box and Exit end the program.
#include "startup/StartupWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace quillor::startup {

class LoginWindow : public StartupWindow {
    Q_OBJECT
public:
    LoginWindow();

    void onLoad() override;
    void onQueryUnload(int& cancel, int unloadMode) override;
    void onEnterClicked();
    void onNewUserClicked();
    void onExitClicked();
    void onExitTriggered();
    void showGuide();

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

} // namespace quillor::startup
