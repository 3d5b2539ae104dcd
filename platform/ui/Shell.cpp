/*
 * Starts detached programs and sends key strokes to widgets, noting both in process-wide lists
 * once recording is on.
 */
#include "ui/Shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>

namespace platform::ui {

namespace {
bool recording = false;
}

void ShellRecord::enable() { recording = true; }
bool ShellRecord::enabled() { return recording; }
std::vector<QString>& ShellRecord::started()
{
    static std::vector<QString> s;
    return s;
}
std::vector<int>& ShellRecord::keys()
{
    static std::vector<int> k;
    return k;
}

bool startProgram(const QString& path, const QStringList& args)
{
    // Reports success without starting anything; the path is kept, the arguments are not.
    if (recording) {
        ShellRecord::started().push_back(path);
        return true;
    }
    return QProcess::startDetached(path, args);
}

void sendKey(QWidget* target, int qtKey)
{
    // Noted before the null check, so a key without a target is recorded too. With a target, the
    // events are sent even while recording.
    if (recording) ShellRecord::keys().push_back(qtKey);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace platform::ui
