#pragma once
// The sign-up window: adds a user (login name and candidate name).
#include "startup/StartupWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillor::startup {

class SignUpWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit SignUpWindow(ExamContext& context);
    void onLoad() override;
    void onSubmitClicked();
    void onCancelClicked();

    QGroupBox* signUpFrame;
    QLineEdit* userNameEdit;
    QLineEdit* candidateNameEdit;
    QPushButton* submitButton;
    QPushButton* cancelButton;
};

} // namespace quillor::startup
