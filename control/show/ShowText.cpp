/*
 * Turns a collected ShowText, or one ready string, into the Outcome handed back, and formats
 * uptime and clock values. Both Outcome functions take it by value and replace only its output and
 * paging flag, so whatever else the caller set in it is kept.
 */
#include "ShowText.h"
#include "ShowSupport.h"
#include "text/Text.h"

namespace kestrun::show {

Outcome finish(const ShowText& text, Outcome out)
{
    std::string output = text.direct;
    for (const auto& record : text.records)
        for (const auto& line : platform::text::lines(record))
            if (!line.empty()) output += line + kCrLf;
    out.output = std::move(output);
    out.paged = text.paged;
    return out;
}

Outcome answerUnpaged(std::string text, Outcome out)
{
    out.output = std::move(text);
    out.paged = false;
    return out;
}

std::string uptimeMinutes(long long startSeconds, long long nowSeconds)
{
    // A start later than now counts as zero; 119 seconds give "1", as the division drops the rest.
    const long long elapsed = nowSeconds > startSeconds ? nowSeconds - startSeconds : 0;
    return std::to_string(elapsed / 60);
}

std::string clockText(int hour, int minute, int second, int day, int month, int year)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 prints no name instead of reading beyond the table.
    const char* name = month >= 1 && month <= 12 ? kMonths[month - 1] : "";
    return std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) + " " + name + " "
           + std::to_string(day) + " " + std::to_string(year);
}

} // namespace kestrun::show
