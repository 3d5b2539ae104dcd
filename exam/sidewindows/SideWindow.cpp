/*
 * Keeps a side window alive through nested modal calls by counting them in busy_. Boxes, child
 * windows and whileBusy raise the count and leaveBusy lowers it. A close asked for at zero unloads
 * at once; otherwise it is marked as pending and the last leaveBusy carries it out.
 */
#include "sidewindows/SideWindow.h"

#include "startup/SimControl.h"
#include "kit/TwipsGeometry.h"
#include "help/HelpWindow.h"

#include <QLabel>
#include <QShortcut>

using namespace quillor::kit;

namespace quillor::sidewindows {

using namespace platform::ui;

SideWindow::SideWindow(startup::ExamContext& context, const QString& name, const QString& helpTopic, QWidget* parent)
    : AppWindow(name, parent), context_(context), helpTopic_(helpTopic)
{
    centreWhenShown();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { platform::help::showHelp(helpTopic_); });
}

void SideWindow::showRemainingTime(const QString& text)
{
    if (timeLabel) timeLabel->setText(text);
}

void SideWindow::hideRemainingTime()
{
    if (timeLabel) timeLabel->hide();
}

void SideWindow::closeAtTimeOut() { unload(); }

BoxAnswer SideWindow::ask(const QString& prompt, int style, const QString& title)
{
    ++busy_;
    // The result sits in a local, so it can still be returned after leaveBusy has unloaded the
    // window.
    const BoxAnswer r = messageBox(prompt, style, title);
    leaveBusy();
    return r;
}

void SideWindow::showChild(const QString& name)
{
    AppWindow* f = windows().get(name, startup::handQuestion(qid_));
    if (!f) return;
    if (auto* countdown = dynamic_cast<startup::CountdownView*>(f)) countdown->hideRemainingTime();
    ++busy_;
    // Remembered while the child is open, so that closeWhenFree can unload it by name.
    child_ = name;
    f->showModal();
    child_.clear();
    leaveBusy();
}

std::unique_ptr<startup::SimControl> SideWindow::makeConsole(QWidget* frame, int left, int top, int width, int height)
{
    auto sim = context_.makeSimControl();
    if (QWidget* w = sim->widget()) {
        w->setParent(frame);
        kit::tw::setGeometry(w, left, top, width, height);
        w->show();
    }
    return sim;
}

bool SideWindow::tryControl(const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        ask(QStringLiteral("The simulator: ") + QString::fromUtf8(e.what()), box::Information);
        return false;
    }
}

void SideWindow::whileBusy(const std::function<void()>& f)
{
    ++busy_;
    try {
        f();
    } catch (...) {
        // Without this an exception would leave busy_ above zero, and later closes would stay
        // pending.
        leaveBusy();
        throw;
    }
    leaveBusy();
}

void SideWindow::closeWhenFree()
{
    if (busy_ == 0) {
        unload();
        return;
    }
    closePending_ = true;
    // Nothing the window opened outlives it: its child window, the network
    // diagram of its console, a box it asks.
    if (!child_.isEmpty()) windows().unload(child_);
    closeModalsAbove(this);
    hide();
}

void SideWindow::leaveBusy()
{
    // With two nested calls busy_ goes 2, 1, 0, and only the last step unloads.
    if (--busy_ == 0 && closePending_) {
        closePending_ = false;
        unload();
    }
}

} // namespace quillor::sidewindows
