#pragma once
// The one QApplication of a benchmark program that shows windows, on the
// offscreen platform, with scripted message boxes and hand-fired timers.
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>

inline void ensureOffscreenApp()
{
    static int argc = 1;
    static char arg0[] = "bench";
    static char* argv[] = {arg0, nullptr};
    if (!qApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    platform::ui::MessageBoxScript::enable();
    platform::ui::WindowTimer::setManual(true);
}
