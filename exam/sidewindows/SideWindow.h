#pragma once
// Base of the side windows that the exam window opens modally over a
// question. It keeps the window alive while a message box or a child window
// of its own is open: a close asked for meanwhile (the exam window's time-out)
// first closes the child, and the window itself goes once the box or the child
// has returned, so nothing is destroyed under an open dialog; every window or
// box still open over it is closed with it. F1 opens the
// window's help topic. The window that opens it hands it the question it
// shows before it loads, and a child it opens gets the same question.
#include "startup/CountdownView.h"
#include "startup/QuestionWindow.h"
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace quillor::startup {
class SimControl;
}

namespace quillor::sidewindows {

class SideWindow : public platform::ui::AppWindow, public startup::CountdownView, public startup::QuestionWindow {
    Q_OBJECT
public:
    SideWindow(startup::ExamContext& context, const QString& name, const QString& helpTopic, QWidget* parent = nullptr);

    // The remaining time of the test ("lbltime"), made by each window in its place.
    QLabel* timeLabel = nullptr;
    void showRemainingTime(const QString& text) override;
    void hideRemainingTime() override;
    // Unloads the window; a window with a closing button of its own closes through it.
    void closeAtTimeOut() override;

    // Asks through the message-box service while the window is kept alive.
    platform::ui::BoxAnswer ask(const QString& prompt, int style = platform::ui::box::OkOnly,
                                const QString& title = QString());
    // Shows another window modally over this one (the flash card), its time
    // label hidden, while the window is kept alive.
    void showChild(const QString& name);
    // Runs `f` (which opens something modal) while the window is kept alive.
    void whileBusy(const std::function<void()>& f);
    // A simulator control whose console sits in `frame` at the given place (twips).
    std::unique_ptr<startup::SimControl> makeConsole(QWidget* frame, int left, int top, int width, int height);
    // Runs a call into the simulator control; a failure is named in a message
    // box and the window stays usable. False when it failed.
    bool tryControl(const std::function<void()>& call);
    // Closes the window now, or as soon as the open box or child returns.
    void closeWhenFree();
    bool busy() const { return busy_ > 0; }
    bool closePending() const { return closePending_; }
    void setQuestion(int qid) override { qid_ = qid; }
    int question() const override { return qid_; }
    // The help topic F1 opens.
    const QString& helpTopic() const { return helpTopic_; }

protected:
    // The bank and the question this window was opened on.
    platform::db::Database& db() const { return context_.db(); }
    int qid() const { return qid_; }

    startup::ExamContext& context_;

private:
    void leaveBusy();

    QString helpTopic_;
    QString child_;
    int qid_ = 0;
    int busy_ = 0;
    bool closePending_ = false;
};

} // namespace quillor::sidewindows
