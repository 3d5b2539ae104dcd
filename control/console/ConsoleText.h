#pragma once
// Small text helpers of the console: CR LF lines, the "--MORE--" marker, blanks.
#include "text/Text.h"

#include <string>

namespace kestrun::consoletext {

using platform::text::trimBlanks;

inline const std::string CRLF = "\r\n";
inline constexpr const char* kMore = "--MORE--";
inline constexpr const char* kConfigured = "%SYS-5-CONFIG_I: Configured from console by console";

inline bool endsWithCrLf(const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, CRLF) == 0; }
inline bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Puts a line break at the end of a text that does not end with one, so that
// what follows starts a line of its own (never an empty line of its own).
inline void ensureLineStart(std::string& text)
{
    if (!text.empty() && !endsWithCrLf(text)) text += CRLF;
}

// Removes the "--MORE--" marker at the end of the text with the one line break
// that belongs to it (after it when the Enter key added one, else before it),
// and any blank or tab that was left after it.
inline std::string cutMarker(std::string text)
{
    if (endsWithCrLf(text)) text.resize(text.size() - 2);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const std::string marker = kMore;
    if (text.size() >= marker.size() && text.compare(text.size() - marker.size(), marker.size(), marker) == 0)
        text.resize(text.size() - marker.size());
    return text;
}

} // namespace kestrun::consoletext
