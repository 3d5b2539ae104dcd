#pragma once
// Every modal message box of the program goes through here. In the program it
// shows a QMessageBox; under test (MsgBoxScript::enable) nothing is shown: the
// box is recorded and answered from a queue, so no test ever blocks.
#include <QString>

#include <deque>
#include <vector>

namespace platform::ui {

// The classic message-box flag values, so call sites read like the original.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline const QString kAppTitle = QStringLiteral("Prelavorium");

// Shows a box; an empty title shows the application title "Prelavorium".
MsgResult MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

struct ShownBox {
    QString prompt;
    int style;
    QString title;     // as shown (empty given titles already replaced)
    MsgResult answer;
};

class MsgBoxScript {
public:
    // Turns scripting on: boxes are recorded, not shown.
    static void enable();
    static void disable();
    static bool enabled();
    // Queues the answer of the next box. With an empty queue a box gets its
    // default button (the first, or the one vbDefaultButton2/3 names).
    static void answer(MsgResult r);
    static const std::vector<ShownBox>& shown();
    static QString lastPrompt();
    static void clear();   // forgets shown boxes and queued answers
};

} // namespace platform::ui
