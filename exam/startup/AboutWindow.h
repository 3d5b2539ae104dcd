#pragma once
// The About window: title, version, a one-line description and OK (which is
// both the default and the cancel button).
#include "startup/StartupWindow.h"

#include <QLabel>
#include <QPushButton>

namespace quillor::startup {

class AboutWindow : public StartupWindow {
    Q_OBJECT
public:
    explicit AboutWindow(ExamContext& context);
    void onLoad() override;
    void onOkClicked();

    QLabel* iconLabel;
    QLabel* titleLabel;
    QLabel* versionLabel;
    QLabel* descriptionLabel;
    QPushButton* okButton;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace quillor::startup
