/*
 * Builds a small fixed-layout window whose controls are all created in the constructor, while the
 * title, version and caption are filled in when onLoad runs. The OK button and the closing keys
 * meet in onOkClicked, which unloads the window.
 */
#include "startup/AboutWindow.h"
#include "kit/ControlKit.h"
#include "startup/Artwork.h"

#include "ui/MessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QStyle>

namespace quillor::startup {

AboutWindow::AboutWindow(ExamContext& context) : StartupWindow(context, QStringLiteral("frmAbout"), QStringLiteral("About"), 5730, 3450, false)
{
    iconLabel = new QLabel(client());
    iconLabel->setObjectName(QStringLiteral("picIcon"));
    kit::tw::setGeometry(iconLabel, 240, 240, 540, 540);
    iconLabel->setPixmap(programIcon().pixmap(32, 32));
    titleLabel = new QLabel(client());
    titleLabel->setObjectName(QStringLiteral("lblTitle"));
    kit::tw::setGeometry(titleLabel, 1050, 240, 4400, 480);
    // The 11.25 passed here does not survive: setPointSizeF below replaces it, so the title shows
    // at 14 points bold and keeps only the other traits of the kit's font.
    QFont big = kit::bookAntiqua(11.25);
    big.setBold(true);
    big.setPointSizeF(14);
    titleLabel->setFont(big);
    versionLabel = new QLabel(client());
    versionLabel->setObjectName(QStringLiteral("lblVersion"));
    kit::tw::setGeometry(versionLabel, 1050, 780, 4400, 300);
    // No member keeps this rule; its parent owns it, and later code can reach it only through its
    // object name.
    auto* line = new QFrame(client());
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    kit::tw::setGeometry(line, 120, 1560, 5300, 30);
    descriptionLabel = new QLabel(client());
    descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
    descriptionLabel->setText(QStringLiteral("Practice tests for the Tarvex networking certification."));
    kit::tw::setGeometry(descriptionLabel, 240, 1740, 5200, 300);
    okButton = new QPushButton(QStringLiteral("OK"), client());
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setDefault(true);
    kit::tw::setGeometry(okButton, 4200, 2400, 1260, 345);
    connect(okButton, &QPushButton::clicked, this, [this] { onOkClicked(); });
}

// Until this has run, the title and version labels are blank. The version's three numbers fill the
// markers in order, giving "Version 2.2.0".
void AboutWindow::onLoad()
{
    setWindowTitle(QStringLiteral("About ") + platform::ui::kAppTitle);
    versionLabel->setText(QStringLiteral("Version %1.%2.%3").arg(2).arg(2).arg(0));
    titleLabel->setText(QStringLiteral("Prelavorium Quillor"));
    centreOnScreen();
}

void AboutWindow::onOkClicked() { unload(); }

// Escape and both Enter keys close the window just as a click on OK does, and stop here; other
// keys go on to the base class.
void AboutWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        onOkClicked();
        return;
    }
    StartupWindow::keyPressEvent(e);
}

} // namespace quillor::startup
