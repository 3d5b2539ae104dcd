/*
 * Emits ticked() from a QTimer's timeouts or from direct fire() calls, with one manual flag shared
 * by every instance.
 */
#include "ui/WindowTimer.h"

namespace platform::ui {

namespace {
bool manualTicks = false;
}

WindowTimer::WindowTimer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::fire);
}

void WindowTimer::setInterval(int ms)
{
    interval_ = ms;
    timer_.setInterval(ms);
}

void WindowTimer::setEnabled(bool on)
{
    enabled_ = on && interval_ > 0;
    if (enabled_ && !manualTicks) timer_.start(interval_);
    else timer_.stop();
}

void WindowTimer::fire()
{
    if (enabled_) emit ticked();
}

// Only setEnabled() acts on the flag, so a QTimer already running keeps ticking until then.
void WindowTimer::setManual(bool manual) { manualTicks = manual; }
bool WindowTimer::manual() { return manualTicks; }

} // namespace platform::ui
