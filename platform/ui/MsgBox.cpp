/*
 * Turns a style number into a message box and the click back into a MsgResult. The button list
 * made from the style drives each step: which buttons appear, which is the default and which
 * result a click or a dismissal gives. In scripted mode the result comes from a queue, or from the
 * default button when the queue is empty, and the box is added to a process-wide record.
 */
#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {
struct ScriptState {
    bool enabled = false;
    std::deque<MsgResult> answers;
    std::vector<ShownBox> shown;
};
ScriptState& script()
{
    static ScriptState s;
    return s;
}

// Icon and default-button flags lie above the masked bits and do not disturb the choice; a masked
// value of 6 or 7 falls to a lone OK.
std::vector<MsgResult> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

MsgResult defaultOf(int style)
{
    auto b = buttonsOf(style);
    // Style 259 is 256 + 3: Yes, No, Cancel with index 1, so No. The third-button flag wins when
    // both are set.
    std::size_t i = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    return b[std::min(i, b.size() - 1)];
}

QMessageBox::StandardButton toStandard(MsgResult r)
{
    switch (r) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

MsgResult MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? kAppTitle : title;
    auto& s = script();
    // Without an application object no widget can be made, so the box is scripted even when
    // scripting is off.
    if (s.enabled || !qApp) {
        MsgResult r = defaultOf(style);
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
    // Style 52 is 48 + 4, and 52 & 0x70 leaves 48, the warning icon.
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons buttons;
    for (auto b : buttonsOf(style)) buttons |= toStandard(b);
    box.setStandardButtons(buttons);
    box.setDefaultButton(toStandard(defaultOf(style)));
    int clicked = box.exec();
    for (auto b : buttonsOf(style))
        if (clicked == toStandard(b)) return b;
    // Closing the box with Escape or the close box: Cancel where there is one,
    // else No, else the only button.
    auto b = buttonsOf(style);
    for (auto r : {vbCancel, vbNo})
        if (std::find(b.begin(), b.end(), r) != b.end()) return r;
    // Reached by a lone OK or by Abort, Retry, Ignore, which gives Abort.
    return b.front();
}

void MsgBoxScript::enable() { script().enabled = true; }
void MsgBoxScript::disable() { script().enabled = false; }
bool MsgBoxScript::enabled() { return script().enabled; }
void MsgBoxScript::answer(MsgResult r) { script().answers.push_back(r); }
const std::vector<ShownBox>& MsgBoxScript::shown() { return script().shown; }
QString MsgBoxScript::lastPrompt() { return script().shown.empty() ? QString() : script().shown.back().prompt; }
// Leaves the enabled switch alone, so scripting stays on after a clear.
void MsgBoxScript::clear()
{
    script().answers.clear();
    script().shown.clear();
}

} // namespace platform::ui
