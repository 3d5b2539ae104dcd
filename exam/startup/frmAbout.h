#pragma once
// The About window: title, version, a one-line description and OK (which is
// both the default and the cancel button).
#include "startup/StartupForm.h"

#include <QLabel>
#include <QPushButton>

class frmAbout : public StartupForm {
    Q_OBJECT
public:
    frmAbout();
    void Form_Load() override;
    void cmdOK_Click();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* cmdOK;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
