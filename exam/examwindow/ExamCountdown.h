#pragma once
// The remaining time of a test in hours, minutes and seconds, as the exam
// window counts it down once a second.
#include <QString>

namespace exam::examwindow {

struct ExamCountdown {
    int mintHrs = 0;
    int mintMins = 0;
    int mintSecs = 0;

    // The start value for a test of `minutes`: one second under the duration
    // (90 minutes start at 01:29:59). A duration of 0 gives negative hours.
    static ExamCountdown fromMinutes(int minutes);

    // One second less. False when the time was already 00:00:00: the time is
    // up and the value is left as it was.
    bool tick();

    // True when the start value had no time at all (a duration of 0 or less).
    bool expired() const { return mintHrs < 0; }

    // "hh:mm:ss", each part with at least two digits.
    QString text() const;
};

} // namespace exam::examwindow
