/*
 * Asks the user through a modal box, or answers from a script when scripting is on or there is no
 * application object. Both paths read the same style number: its low bits choose the buttons, the
 * next ones the icon and the high ones the default button. The script's switch, answer queue and
 * record sit in one process-wide state; a box really shown leaves no record there.
 */
#include "ui/MessageBox.h"
#include "ui/AppWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {
struct ScriptState {
    bool enabled = false;
    std::deque<BoxAnswer> answers;
    std::vector<ShownBox> shown;
};
ScriptState& script()
{
    static ScriptState s;
    return s;
}

// The low three bits hold one button set: style 36 is 32 + 4, and 36 & 7 gives 4, so Yes and No.
// Keep the order, since defaultOf picks by position.
std::vector<BoxAnswer> buttonsOf(int style)
{
    switch (style & 7) {
    case box::OkCancel: return {box::Ok, box::Cancel};
    case box::AbortRetryIgnore: return {box::Abort, box::Retry, box::Ignore};
    case box::YesNoCancel: return {box::Yes, box::No, box::Cancel};
    case box::YesNo: return {box::Yes, box::No};
    case box::RetryCancel: return {box::Retry, box::Cancel};
    default: return {box::Ok};
    }
}

BoxAnswer defaultOf(int style)
{
    auto b = buttonsOf(style);
    // The index is held to the last button: YesNo with DefaultButton3 asks for index 2 of two
    // buttons and gets index 1, No.
    std::size_t i = (style & box::DefaultButton3) ? 2 : (style & box::DefaultButton2) ? 1 : 0;
    return b[std::min(i, b.size() - 1)];
}

QMessageBox::StandardButton toStandard(BoxAnswer r)
{
    switch (r) {
    case box::Ok: return QMessageBox::Ok;
    case box::Cancel: return QMessageBox::Cancel;
    case box::Abort: return QMessageBox::Abort;
    case box::Retry: return QMessageBox::Retry;
    case box::Ignore: return QMessageBox::Ignore;
    case box::Yes: return QMessageBox::Yes;
    case box::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

BoxAnswer messageBox(const QString& prompt, int style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    auto& s = script();
    if (s.enabled || !qApp) {
        BoxAnswer r = defaultOf(style);
        // A queued answer is used as it is, without checking that the style offers that button.
        if (!s.answers.empty()) {
            r = s.answers.front();
            s.answers.pop_front();
        }
        s.shown.push_back({prompt, style, shownTitle, r});
        return r;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownTitle);
    box.setText(prompt);
    // Compared as a whole value, not bit by bit, because Exclamation (48) is Critical (16) and
    // Question (32) together.
    switch (style & 0x70) {
    case box::Critical: box.setIcon(QMessageBox::Critical); break;
    case box::Question: box.setIcon(QMessageBox::Question); break;
    case box::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case box::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons buttons;
    for (auto b : buttonsOf(style)) buttons |= toStandard(b);
    box.setStandardButtons(buttons);
    box.setDefaultButton(toStandard(defaultOf(style)));
    int clicked = 0;
    {
        // The scope covers just the time exec runs, so the box no longer counts as open when the
        // click is read.
        const ModalScope scope(&box);
        clicked = box.exec();
    }
    for (auto b : buttonsOf(style))
        if (clicked == toStandard(b)) return b;
    // Closing the box with Escape or the close box: Cancel where there is one,
    // else No, else the only button.
    auto b = buttonsOf(style);
    for (auto r : {box::Cancel, box::No})
        if (std::find(b.begin(), b.end(), r) != b.end()) return r;
    // Abort, Retry and Ignore include neither Cancel nor No, so that set ends here with Abort.
    return b.front();
}

void MessageBoxScript::enable() { script().enabled = true; }
// Queued answers and recorded boxes stay; clear empties them.
void MessageBoxScript::disable() { script().enabled = false; }
bool MessageBoxScript::enabled() { return script().enabled; }
void MessageBoxScript::answer(BoxAnswer r) { script().answers.push_back(r); }
const std::vector<ShownBox>& MessageBoxScript::shown() { return script().shown; }
QString MessageBoxScript::lastPrompt() { return script().shown.empty() ? QString() : script().shown.back().prompt; }
void MessageBoxScript::clear()
{
    script().answers.clear();
    script().shown.clear();
}

} // namespace platform::ui
