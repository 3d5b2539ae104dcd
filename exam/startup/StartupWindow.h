#pragma once
// Base of the start-up windows: a fixed-size window laid out in twips in the
// kit's fixed frame (kit/ControlKit.h), with an optional menu bar above the
// client area and the "&Help" menu. The controls are made, placed and fonted
// with the same kit.
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"

#include <QMenuBar>

namespace quillor::startup {

class StartupWindow : public platform::ui::AppWindow {
    Q_OBJECT
public:
    // widthTw x heightTw is the window's outer size in twips.
    StartupWindow(ExamContext& context, const QString& name, const QString& caption, int widthTw, int heightTw, bool withMenu);

    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }

    // Grows the client area (and the window) when a control reaches below it,
    // keeping a margin under the lowest control.
    void fitClientToControls();

protected:
    // The "&Help" menu with "C&ontents", "&Disclaimer" and "&About".
    void addHelpMenu();

    ExamContext& context_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
};

} // namespace quillor::startup
