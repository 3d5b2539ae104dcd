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
    int menuPx = 0;
    if (withMenu) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(QStringLiteral("qt_menubar"));
        // An empty menu bar has no height yet: size it for one line of its font.
        menuPx = std::max(menuBar_->sizeHint().height(), menuBar_->fontMetrics().height() + 8);
    }
    int w = twipsToPx(widthTw);
    int h = twipsToPx(heightTw - kWindowFrameTwips);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("qt_client"));
    client_->setGeometry(0, menuPx, w, h);
    if (menuBar_) menuBar_->setGeometry(0, 0, w, menuPx);
    setFixedSize(w, h + menuPx);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void StartupWindow::fitClientToControls()
{
    constexpr int kBottomMarginTw = 120;
    const int bottom = heightToHoldControls(client_, twipsToPx(kBottomMarginTw));
    if (bottom == client_->height()) return;
    client_->resize(client_->width(), bottom);
    setFixedSize(width(), client_->y() + bottom);
}

void StartupWindow::addHelpMenu()
{
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    kit::menuItem(help, QStringLiteral("C&ontents"), [this] { showHelpContents(context_.session, this); });
    kit::menuItem(help, QStringLiteral("&Disclaimer"), [this] { showDisclaimer(this); });
    kit::menuItem(help, QStringLiteral("&About"), [] { showAbout(); });
}

} // namespace quillor::startup
