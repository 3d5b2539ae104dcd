/*
 * Matches a text against an SQL LIKE pattern in memory, by the database's own reading of
 * characters and letter case. sqlLike wraps both strings in cursors and compare walks them one
 * decoded character at a time, calling itself after a %. likeLiteral prepares typed text for use
 * inside such a pattern.
 */
#include "SqlLike.h"

#include <cstdint>

namespace kestrun {
namespace {

// A cursor over text that ends at its end or at a NUL byte, as the database's
// text functions see it.
struct Cursor {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end || *p == 0; }
};

// Indexed by the lead byte less 0xc0, so it needs all 64 entries.
const unsigned char kTrans1[] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00,
};

// Reads one character (UTF-8, lenient like the database); 0 at the end.
std::uint32_t readChar(Cursor& c)
{
    if (c.atEnd()) return 0;
    std::uint32_t ch = *c.p++;
    if (ch >= 0xc0) {
        ch = kTrans1[ch - 0xc0];
        while (c.p < c.end && (*c.p & 0xc0) == 0x80) ch = (ch << 6) + (0x3f & *c.p++);
        // Overlong forms, surrogates and 0xFFFE or 0xFFFF become 0xFFFD, so a malformed sequence
        // never decodes to 0 and passes for the end.
        if (ch < 0x80 || (ch & 0xFFFFF800) == 0xD800 || (ch & 0xFFFFFFFE) == 0xFFFE) ch = 0xFFFD;
    }
    return ch;
}

std::uint32_t lowerAscii(std::uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// NoWildcardMatch means the text ran out after a %, so giving an earlier % more text cannot help
// and the whole search stops.
enum Result { Match, NoMatch, NoWildcardMatch };

Result compare(Cursor pat, Cursor str, std::uint32_t escape)
{
    std::uint32_t c;
    while ((c = readChar(pat)) != 0) {
        if (c == '%') {
            while ((c = readChar(pat)) == '%' || c == '_') {
                // Each _ in the run still uses up one character: "%_%_" needs at least two.
                if (c == '_' && readChar(str) == 0) return NoWildcardMatch;
            }
            if (c == 0) return Match;
            if (escape && c == escape) {
                c = readChar(pat);
                if (c == 0) return NoWildcardMatch;
            }
            while (!str.atEnd()) {
                std::uint32_t c2 = readChar(str);
                bool same = c2 == c || (c < 0x80 && c2 < 0x80 && lowerAscii(c) == lowerAscii(c2));
                if (!same) continue;
                // Cursors are passed by value, so a failed try leaves both positions intact for
                // the next one.
                Result r = compare(pat, str, escape);
                if (r != NoMatch) return r;
            }
            return NoWildcardMatch;
        }
        bool escaped = false;
        if (escape && c == escape) {
            c = readChar(pat);
            if (c == 0) return NoMatch;
            escaped = true;
        }
        std::uint32_t c2 = readChar(str);
        if (c == c2) continue;
        if (c < 0x80 && c2 < 0x80 && lowerAscii(c) == lowerAscii(c2)) continue;
        if (c == '_' && !escaped && c2 != 0) continue;
        return NoMatch;
    }
    // The pattern must cover the whole text: "ab" does not match "abc".
    return str.atEnd() ? Match : NoMatch;
}

} // namespace

bool sqlLike(std::string_view pattern, std::string_view text, char escape)
{
    auto* pp = reinterpret_cast<const unsigned char*>(pattern.data());
    auto* sp = reinterpret_cast<const unsigned char*>(text.data());
    return compare(Cursor{pp, pp + pattern.size()}, Cursor{sp, sp + text.size()},
                   static_cast<unsigned char>(escape)) == Match;
}

// "a_b" gets kLikeEscape before the underscore; the result is literal only where that same escape
// is in force.
std::string likeLiteral(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '%' || c == '_' || c == kLikeEscape) out += kLikeEscape;
        out += c;
    }
    return out;
}

} // namespace kestrun
