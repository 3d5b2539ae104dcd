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
    explicit LoginWindow(ExamContext& context);

    void onLoad() override;
    void onQueryUnload(int& cancel, int unloadMode) override;
    void onEnterClicked();
    void onNewUserClicked();
    void onExitClicked();
    void onExitTriggered();
    void showGuide();

    QGroupBox* guideFrame;
    QTextEdit* guideText;
    QGroupBox* loginFrame;
    QLabel* selectUserCaption;
    QComboBox* userNameChoice;
    QPushButton* newUserButton;
    QPushButton* enterButton;
    QPushButton* exitButton;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
};

} // namespace quillor::startup
