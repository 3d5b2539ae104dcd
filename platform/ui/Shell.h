#pragma once
// Starting another program and sending a key to a window. Under test both are
// recorded instead of done.
#include <QString>
#include <QWidget>
#include <vector>

namespace platform::ui {

// Starts a program detached; false when it cannot be started.
bool startProgram(const QString& path, const QStringList& args = {});
// Sends one key press and release to a widget (F1 to open help, say).
void sendKey(QWidget* target, int qtKey);

struct ShellRecord {
    static void enable();   // record instead of act
    static bool enabled();
    static std::vector<QString>& started();
    static std::vector<int>& keys();
};

} // namespace platform::ui
