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
    AboutWindow();
    void onLoad() override;
    void onOkClicked();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace quillor::startup
