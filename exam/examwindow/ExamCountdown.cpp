/*
 * Holds a remaining time and counts it down by borrowing from the next larger part.
 */
#include "examwindow/ExamCountdown.h"

namespace quillor::examwindow {

ExamCountdown ExamCountdown::fromMinutes(int duration)
{
    ExamCountdown c;
    c.hours = duration / 60;
    c.minutes = (duration % 60) - 1;
    c.seconds = 59;
    // Whole hours leave minutes at -1 and borrow: 60 minutes become 1 and -1, then 00:59:59.
    if (c.minutes < 0) {
        c.hours -= 1;
        c.minutes = 59;
    }
    return c;
}

bool ExamCountdown::tick()
{
    if (seconds > 0) {
        --seconds;
        return true;
    }
    if (minutes > 0) {
        --minutes;
        seconds = 59;
        return true;
    }
    // Borrowing turns 01:00:00 into 00:59:59.
    if (hours > 0) {
        --hours;
        minutes = 59;
        seconds = 59;
        return true;
    }
    return false;
}

QString ExamCountdown::text() const
{
    // Negative values are printed without padding.
    auto two = [](int v) { return v < 10 && v >= 0 ? QStringLiteral("0") + QString::number(v) : QString::number(v); };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

} // namespace quillor::examwindow
