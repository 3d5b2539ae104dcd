/*
 * Wraps a QTimer whose timeouts reach listeners through fire(), unless a process-wide manual flag
 * keeps it stopped.
 */
#include "ui/VbTimer.h"

namespace platform::ui {

namespace {
bool gManual = false;
}

VbTimer::VbTimer(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &VbTimer::fire);
}

void VbTimer::setInterval(int ms)
{
    interval_ = ms;
    timer_.setInterval(ms);
}

void VbTimer::setEnabled(bool on)
{
    // A zero or negative interval leaves the timer disabled, even with on true.
    enabled_ = on && interval_ > 0;
    if (enabled_ && !gManual) timer_.start(interval_);
    else timer_.stop();
}

void VbTimer::fire()
{
    if (enabled_) emit Timer();
}

void VbTimer::setManual(bool manual) { gManual = manual; }
bool VbTimer::manual() { return gManual; }

} // namespace platform::ui
