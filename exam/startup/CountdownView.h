#pragma once
// A window that the exam window opens over a question (a side window, the
// review list) and that shows the test's remaining time: the exam window's
// countdown writes into it, a window opened from a side window has it hidden,
// and the time-out closes the window as its own closing button would.
#include <QString>

namespace quillor::startup {

class CountdownView {
public:
    virtual ~CountdownView() = default;
    virtual void showRemainingTime(const QString& text) = 0;
    virtual void hideRemainingTime() = 0;
    virtual void closeAtTimeOut() = 0;
};

} // namespace quillor::startup
