#pragma once
// The remaining time of a test in hours, minutes and seconds, as the exam
// counts it down once a second.
#include <QString>

namespace quillor::examwindow {

struct ExamCountdown {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    // The start value for a test of `duration` minutes: one second under the
    // duration (90 minutes start at 01:29:59). A duration of 0 gives negative hours.
    static ExamCountdown fromMinutes(int duration);

    // One second less. False when the time was already 00:00:00: the time is
    // up and the value is left as it was.
    bool tick();

    // True when the start value had no time at all (a duration of 0 or less).
    bool expired() const { return hours < 0; }

    // "hh:mm:ss", each part with at least two digits.
    QString text() const;
};

} // namespace quillor::examwindow
