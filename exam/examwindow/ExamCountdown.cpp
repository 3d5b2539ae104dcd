#include "examwindow/ExamCountdown.h"

namespace exam::examwindow {

ExamCountdown ExamCountdown::fromMinutes(int minutes)
{
    ExamCountdown c;
    c.mintHrs = minutes / 60;
    c.mintMins = (minutes % 60) - 1;
    c.mintSecs = 59;
    if (c.mintMins < 0) {
        c.mintHrs -= 1;
        c.mintMins = 59;
    }
    return c;
}

bool ExamCountdown::tick()
{
    if (mintSecs > 0) {
        --mintSecs;
        return true;
    }
    if (mintMins > 0) {
        --mintMins;
        mintSecs = 59;
        return true;
    }
    if (mintHrs > 0) {
        --mintHrs;
        mintMins = 59;
        mintSecs = 59;
        return true;
    }
    return false;
}

QString ExamCountdown::text() const
{
    auto two = [](int v) { return v < 10 && v >= 0 ? QStringLiteral("0") + QString::number(v) : QString::number(v); };
    return two(mintHrs) + ":" + two(mintMins) + ":" + two(mintSecs);
}

} // namespace exam::examwindow
