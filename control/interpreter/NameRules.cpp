// The placeholder rules for names and texts: names, secrets, the rest of the
// line, banners, times, phone numbers.
#include "PlaceholderRules.h"

#include "SessionState.h"
#include "text/Md5Crypt.h"
#include "text/Text.h"

namespace kestrun::placeholders {

namespace {

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Letters are accepted whatever the flags say, and digits and dots only when theirs is set. An
// empty word or one over 40 characters fails, and isLetter knows ASCII only, so an accented letter
// fails too.
bool nameOf(std::string_view w, bool digitsAllowed, bool dotsAllowed)
{
    if (w.empty() || w.size() > 40) return false;
    for (unsigned char c : w)
        if (!(isLetter(c) || (digitsAllowed && isDigit(c)) || (dotsAllowed && c == '.'))) return false;
    return true;
}

} // namespace

// Assigning through t[n] replaces an earlier rule of the same name, so each name belongs in one
// family's function.
void addNameRules(RuleTable& t)
{
    // A name of digits alone also hands over its whole number (a list named
    // "300" is list 300), so no handler reads the word again.
    for (const char* n : {"<WORD>", "<Pool_Name>", "<peer-group-name>"})
        t[n] = [](const RuleContext& c) {
            if (!nameOf(c.word, true, false)) return false;
            c.v.readInteger = platform::text::wholeNumber(c.word, {.minus = false});
            recordParamValue(c.v, c.word);
            return true;
        };
    t["<Domain_Name>"] = [](const RuleContext& c) {
        if (!nameOf(c.word, true, true)) return false;
        recordParamValue(c.v, c.word);
        return true;
    };
    // Letters only, so "map1" fails. A match leaves the line's values untouched.
    for (const char* n : {"<WORD1>", "<map-tag>"})
        t[n] = [](const RuleContext& c) {
            return nameOf(c.word, false, false);
        };
    t["<ENCRYPTED_SECRET>"] = [](const RuleContext& c) {
        if (!platform::text::isMd5CryptHash(c.word)) return false;
        recordParamValue(c.v, c.word);
        return true;
    };
    t["<LINE>"] = [](const RuleContext& c) {
        // The text runs to the end of the line, blanks included.
        auto pieces = platform::text::split(c.s.typedLine, ' ');
        // Piece 0 is the command word, so "description Link to R2" yields "Link to R2". A line of
        // one word yields an empty text, which is accepted.
        std::string value = pieces.size() > 1 ? platform::text::join(pieces, 1, pieces.size() - 1) : std::string();
        if (value.size() > 255) return false;
        recordParamValue(c.v, value);
        return true;
    };
    // Two command words come first, then the text, whose first character is the delimiter: "banner
    // motd #Hello# x" records "Hello" and drops what follows the second #.
    t["<BANNER>"] = [](const RuleContext& c) {
        auto pieces = platform::text::split(c.s.typedLine, ' ');
        if (pieces.size() < 3) return false;
        std::string text = platform::text::join(pieces, 2, pieces.size() - 1);
        // The check must come before substr(1), which throws on an empty string.
        if (text.empty()) return false;
        char delimiter = text[0];
        std::string rest = text.substr(1);
        auto close = rest.find(delimiter);
        if (close == std::string::npos) return false;
        // Blanks are trimmed before the length check, so they don't count towards the 255.
        std::string banner = platform::text::trimBlanks(rest.substr(0, close));
        if (banner.size() > 255) return false;
        recordParamValue(c.v, banner);
        return true;
    };
    // "23:59:59" passes, while "24:00:00" and "12:30" fail.
    t["<HH:MM:SS>"] = [](const RuleContext& c) {
        auto p = platform::text::split(c.word, ':');
        if (p.size() != 3) return false;
        if (!inRange(p[0], 0, 23) || !inRange(p[1], 0, 59) || !inRange(p[2], 0, 59)) return false;
        recordParamValue(c.v, c.word);
        return true;
    };
    t["<SPID_NUM>"] = [](const RuleContext& c) {
        if (c.word.size() >= 10) return false;
        recordParamValue(c.v, c.word);
        return true;
    };
    // The digits are recorded as typed, not as a number, so leading zeros survive.
    t["<DEST_PHONE>"] = [](const RuleContext& c) {
        if (c.word.empty() || c.word.size() > 10) return false;
        for (unsigned char ch : c.word)
            if (!isDigit(ch)) return false;
        recordParamValue(c.v, c.word);
        return true;
    };
}

} // namespace kestrun::placeholders
