#pragma once
// Common frame of the start-up windows: a fixed-size window laid out in twips,
// with an optional menu bar above the client area, the "Book Antiqua" fonts of
// the windows and helpers for their menus.
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"

#include <QFont>
#include <QMenuBar>

#include <functional>

class QAbstractButton;
class QMenu;
class QAction;

namespace quillor::startup {

class StartupWindow : public platform::ui::AppWindow {
    Q_OBJECT
public:
    // widthTw x heightTw is the window's outer size in twips.
    StartupWindow(ExamContext& context, const QString& name, const QString& caption, int widthTw, int heightTw, bool withMenu);

    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // Places a widget at left/top/width/height twips inside its parent.
    static void placeTw(QWidget* w, int left, int top, int width, int height);
    static QFont controlFont();   // "Book Antiqua" 11.25
    static QFont windowFont();    // "Book Antiqua" 9.75

    // Grows the client area (and the window) when a control reaches below it,
    // keeping a margin under the lowest control.
    void fitClientToControls();

    // Sets or clears an option button even when it belongs to an exclusive group.
    static void setOption(QAbstractButton* b, bool on);


protected:
    QAction* addItem(QMenu* menu, const QString& text, std::function<void()> handler = {}, bool enabled = true);
    // The "&Help" menu with "C&ontents", "&Disclaimer" and "&About".
    void addHelpMenu();
    // A disabled "&Options" menu with the given item captions.
    void addDisabledMenu(const QString& title, const QStringList& items);

    ExamContext& context_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
};

} // namespace quillor::startup
