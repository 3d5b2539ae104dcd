#pragma once
// The text of one show, kept in memory: what a branch puts straight into the
// output, then the records it writes. The records are read back line by line
// with empty lines dropped; the direct text keeps its own lines.
#include "Outcome.h"

#include <string>
#include <vector>

namespace kestrun::show {

struct ShowText {
    std::string direct;
    std::vector<std::string> records;   // one record may hold several lines (CR LF inside)
    // Off for the short answers printed at once as part of the ordinary
    // reply ("PVC Statistics for interface" of a DLCI not found).
    bool paged = true;

    void write(std::string record) { records.push_back(std::move(record)); }
};

// The common end: the direct text, then every non-empty line of the records
// followed by CR LF; the console pages it from 20 lines on, unless the text
// is one of the short answers printed at once.
Outcome finish(const ShowText& text, Outcome out);
// The early return: the text is printed as part of the ordinary reply, unpaged.
Outcome answerUnpaged(std::string text, Outcome out);

// The whole minutes between two moments (seconds since the epoch), never
// negative.
std::string uptimeMinutes(long long startSeconds, long long nowSeconds);
// The time of day and date of "show clock": "9:5:7 Mar 4 2012".
std::string clockText(int hour, int minute, int second, int day, int month, int year);

} // namespace kestrun::show
