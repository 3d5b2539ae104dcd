#pragma once
// Small helpers the grading windows share: controls placed in twips inside
// their container, the windows' fonts and colours, and a menu bar above a
// client area.
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace quillor::grading::kit {

inline QFont bookAntiqua(double points)
{
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPointSizeF(points);
    return f;
}

// Creates a control of type T named `name` at left/top/width/height twips in `parent`.
template <class T, class... Args>
T* make(QWidget* parent, const char* name, int left, int top, int width, int height, Args&&... args)
{
    auto* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(platform::ui::twipsRect(left, top, width, height));
    return w;
}

// A label that sizes itself to its text.
inline QLabel* autoLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* l = make<QLabel>(parent, name, left, top, 100, 255);
    l->setText(text);
    l->adjustSize();
    return l;
}

inline void setBackColor(QWidget* w, std::uint32_t vb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::ui::colorFromBgr(vb));
    p.setColor(QPalette::Base, platform::ui::colorFromBgr(vb));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline void setForeColor(QWidget* w, std::uint32_t vb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, platform::ui::colorFromBgr(vb));
    w->setPalette(p);
}

inline std::uint32_t backColor(const QWidget* w) { return platform::ui::toBgr(w->palette().color(QPalette::Window)); }
inline std::uint32_t foreColor(const QWidget* w) { return platform::ui::toBgr(w->palette().color(QPalette::WindowText)); }

// Geometry back in twips.
inline int leftTw(const QWidget* w) { return platform::ui::pxToTwips(w->x()); }
inline int widthTw(const QWidget* w) { return platform::ui::pxToTwips(w->width()); }

// Puts a menu bar above a client widget that holds the window's controls.
inline QWidget* frameWithMenu(QWidget* window, QMenuBar*& menuBar)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client);
    return client;
}

// Sizes a window whose menu bar sits above its client area. The client gets
// the designed outer size less the title bar and borders, and never less than
// its controls take (with a margin below the lowest); the menu bar's height
// comes on top, so no control is cut off by the window's edge.
inline QSize sizeBelowMenu(QWidget* window, QWidget* client, QMenuBar* menuBar, int widthTw, int heightTw)
{
    using namespace platform::ui;
    constexpr int kBottomMarginTw = 120;
    client->resize(twipsToPx(widthTw), twipsToPx(heightTw - kWindowFrameTwips));
    const int clientHeight = heightToHoldControls(client, twipsToPx(kBottomMarginTw));
    const int menuHeight = std::max(menuBar->sizeHint().height(), menuBar->heightForWidth(twipsToPx(widthTw)));
    const QSize size(twipsToPx(widthTw), menuHeight + clientHeight);
    window->resize(size);
    return size;
}

inline QAction* menuItem(QMenu* menu, const QString& text, std::function<void()> handler = {})
{
    QAction* a = menu->addAction(text);
    if (handler) QObject::connect(a, &QAction::triggered, menu, [h = std::move(handler)] { h(); });
    else a->setEnabled(false);
    return a;
}

} // namespace quillor::grading::kit
