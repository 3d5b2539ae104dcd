#pragma once
// Every modal message box of the program goes through here. In the program it
// shows a QMessageBox; under test (MessageBoxScript::enable) nothing is shown: the
// box is recorded and answered from a queue, so no test ever blocks.
#include <QString>

#include <deque>
#include <vector>

namespace platform::ui {

// The buttons, icon and default button of a box (combined with |), and the
// button that answered it, with the classic values.
namespace box {
enum Style : int {
    OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton2 = 256, DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace box
using BoxStyle = box::Style;
using BoxAnswer = box::Answer;

inline const QString kAppTitle = QStringLiteral("Prelavorium");

// Shows a box; an empty title shows the application title "Prelavorium".
BoxAnswer messageBox(const QString& prompt, int style = box::OkOnly, const QString& title = QString());

struct ShownBox {
    QString prompt;
    int style;
    QString title;     // as shown (empty given titles already replaced)
    BoxAnswer answer;
};

class MessageBoxScript {
public:
    // Turns scripting on: boxes are recorded, not shown.
    static void enable();
    static void disable();
    static bool enabled();
    // Queues the answer of the next box. With an empty queue a box gets its
    // default button (the first, or the one box::DefaultButton2/3 names).
    static void answer(BoxAnswer r);
    static const std::vector<ShownBox>& shown();
    static QString lastPrompt();
    static void clear();   // forgets shown boxes and queued answers
};

} // namespace platform::ui
