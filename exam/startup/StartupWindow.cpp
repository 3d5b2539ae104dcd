/*
 * Sets up the title, font, fixed frame and window flags that the start-up windows share. The menu
 * bar exists only for windows built with withMenu, so addHelpMenu, which dereferences menuBar_,
 * may be called only from those.
 */
#include "startup/StartupWindow.h"
#include "startup/Program.h"

#include "kit/ControlKit.h"

#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QMenu>

#include <algorithm>

using namespace platform::ui;

namespace quillor::startup {

StartupWindow::StartupWindow(ExamContext& context, const QString& name, const QString& caption, int widthTw,
                             int heightTw, bool withMenu)
    : AppWindow(name), context_(context)
{
    setWindowTitle(caption);
    setFont(kit::bookAntiqua(9.75));
    // Without a menu the kit gets a null pointer instead of the address of menuBar_, which then
    // keeps its initial nullptr.
    client_ = kit::fixedFrame(this, widthTw, heightTw, withMenu ? &menuBar_ : nullptr);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void StartupWindow::fitClientToControls() { kit::fitFixedFrameToControls(this, client_); }

void StartupWindow::addHelpMenu()
{
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    kit::menuItem(help, QStringLiteral("C&ontents"), [this] { showHelpContents(this); });
    kit::menuItem(help, QStringLiteral("&Disclaimer"), [this] { showDisclaimer(this); });
    kit::menuItem(help, QStringLiteral("&About"), [] { showAbout(); });
}

} // namespace quillor::startup
