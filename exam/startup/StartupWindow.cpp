#include "startup/StartupWindow.h"
#include "startup/Program.h"

#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>

using namespace platform::ui;

namespace quillor::startup {

StartupWindow::StartupWindow(ExamContext& context, const QString& name, const QString& caption, int widthTw,
                             int heightTw, bool withMenu)
    : AppWindow(name), context_(context)
{
    setWindowTitle(caption);
    setFont(windowFont());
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

void StartupWindow::placeTw(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

QFont StartupWindow::controlFont()
{
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(11.25);
    return f;
}

QFont StartupWindow::windowFont()
{
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(9.75);
    return f;
}

void StartupWindow::setOption(QAbstractButton* b, bool on)
{
    if (b->isChecked() == on) return;
    if (on) {
        b->setChecked(true);   // an exclusive group clears its other buttons
        return;
    }
    if (QButtonGroup* g = b->group()) {
        bool exclusive = g->exclusive();
        g->setExclusive(false);
        b->setChecked(false);
        g->setExclusive(exclusive);
        return;
    }
    bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

QAction* StartupWindow::addItem(QMenu* menu, const QString& text, std::function<void()> handler, bool enabled)
{
    QAction* a = menu->addAction(text);
    a->setEnabled(enabled);
    if (handler) connect(a, &QAction::triggered, this, [handler] { handler(); });
    return a;
}

void StartupWindow::addHelpMenu()
{
    QMenu* help = menuBar_->addMenu(QStringLiteral("&Help"));
    addItem(help, QStringLiteral("C&ontents"), [this] { showHelpContents(context_.session, this); });
    addItem(help, QStringLiteral("&Disclaimer"), [this] { showDisclaimer(this); });
    addItem(help, QStringLiteral("&About"), [] { showAbout(); });
}

void StartupWindow::addDisabledMenu(const QString& title, const QStringList& items)
{
    QMenu* m = menuBar_->addMenu(title);
    for (const QString& t : items) {
        if (t.isEmpty()) m->addSeparator();
        else addItem(m, t, {}, false);
    }
}

} // namespace quillor::startup
