#include "startup/AboutWindow.h"
#include "startup/Artwork.h"

#include "ui/MessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>

namespace quillor::startup {

AboutWindow::AboutWindow() : StartupWindow(QStringLiteral("frmAbout"), QStringLiteral("About"), 5730, 3450, false)
{
    picIcon = new QLabel(client());
    picIcon->setObjectName(QStringLiteral("picIcon"));
    placeTw(picIcon, 240, 240, 540, 540);
    picIcon->setPixmap(programIcon().pixmap(32, 32));
    lblTitle = new QLabel(client());
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    placeTw(lblTitle, 1050, 240, 4400, 480);
    QFont big = controlFont();
    big.setBold(true);
    big.setPointSizeF(14);
    lblTitle->setFont(big);
    lblVersion = new QLabel(client());
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    placeTw(lblVersion, 1050, 780, 4400, 300);
    auto* line = new QFrame(client());
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    placeTw(line, 120, 1560, 5300, 30);
    lblDescription = new QLabel(client());
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setText(QStringLiteral("Practice tests for the Tarvex networking certification."));
    placeTw(lblDescription, 240, 1740, 5200, 300);
    cmdOK = new QPushButton(QStringLiteral("OK"), client());
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    placeTw(cmdOK, 4200, 2400, 1260, 345);
    connect(cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
}

void AboutWindow::onLoad()
{
    setWindowTitle(QStringLiteral("About ") + platform::ui::kAppTitle);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(2).arg(2).arg(0));
    lblTitle->setText(QStringLiteral("Prelavorium Quillor"));
    centreOnScreen();
}

void AboutWindow::onOkClicked() { unload(); }

void AboutWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        onOkClicked();
        return;
    }
    StartupWindow::keyPressEvent(e);
}

} // namespace quillor::startup
