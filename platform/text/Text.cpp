/*
 * Handles text byte by byte: case folding, trimming, cutting, number reading and quoting for
 * messages. Case folding touches ASCII letters alone, and the case-insensitive comparisons all
 * rest on it. The number readers share scanNumber, which reports how far a number reaches and what
 * it is made of; each reader then decides from that report whether to accept the text. quoted
 * relies on utf8Length to tell characters it can show from bytes it must escape.
 */
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::text {

namespace {
// Bytes outside A to Z pass unchanged, so UTF-8 sequences survive and the length stays the same.
char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

std::string lower(std::string_view s)
{
    std::string out(s);
    for (auto& c : out) c = lowerChar(c);
    return out;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (auto& c : out) c = upperChar(c);
    return out;
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerChar(a[i]) != lowerChar(b[i])) return false;
    return true;
}

bool iless(std::string_view a, std::string_view b)
{
    // Folding to lower case decides where signs between the two alphabets sort: "_" (95) comes
    // before "a" (97), though it would follow "A" (65).
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerChar(x) < lowerChar(y); });
}

bool istartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

bool icontains(std::string_view text, std::string_view part)
{
    if (part.empty()) return true;
    if (part.size() > text.size()) return false;
    // The bound is written as a sum, so no unsigned subtraction can wrap.
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (iequals(text.substr(i, part.size()), part)) return true;
    return false;
}

std::string trimBlanks(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    // For a text of blanks alone b has reached e, and the result is empty.
    return std::string(s.substr(b, e - b));
}

std::string trim(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::size_t b = 0, e = s.size();
    while (b < e && space(s[b])) ++b;
    while (e > b && space(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> split(std::string_view s, char sep)
{
    std::vector<std::string> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = s.find(sep, start);
        // The rest after the last separator is a piece even when empty: "a,,b," gives "a", "", "b"
        // and "".
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

std::vector<std::string> lines(std::string_view s)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        out.emplace_back(s.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < s.size()) out.emplace_back(s.substr(start));
    return out;
}

std::vector<std::string> words(std::string_view s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Blanks at the end leave i at b, which is no word.
        if (i > b) out.emplace_back(s.substr(b, i - b));
    }
    return out;
}

std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to)
{
    std::string out;
    // A `from` beyond `to` or beyond the vector gives an empty text.
    for (std::size_t i = from; i <= to && i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

WrittenNumber scanNumber(std::string_view text, std::size_t from, bool exponent)
{
    WrittenNumber n;
    std::size_t i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.sign = text[i++];
    const std::size_t digitsFrom = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    n.wholeDigits = i - digitsFrom;
    // A point counts even without digits after it, so "5." and ".5" are both numbers.
    if (i < text.size() && text[i] == '.') {
        n.point = true;
        const std::size_t fractionFrom = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        n.fractionDigits = i - fractionFrom;
    }
    // A lone sign or point is no number: a fresh result drops the sign and point noted so far and
    // puts end back at `from`.
    if (!n.found()) return WrittenNumber{from};
    if (exponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // k looks ahead while i stays before the "e", so in "12em" or "1e+" the number ends before
        // the "e".
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        const std::size_t exponentFrom = k;
        while (k < text.size() && isDigit(text[k])) ++k;
        if (k > exponentFrom) {
            n.exponent = true;
            i = k;
        }
    }
    n.end = i;
    // strtod needs a terminated text and would read further than this rule allows; the copy holds
    // just the scanned characters, so "0x10" gives 0.
    n.value = std::strtod(std::string(text.substr(from, i - from)).c_str(), nullptr);
    return n;
}

double leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Without a number the value keeps its default of 0. Exponents are not taken: "1e5" reads as
    // 1.
    return scanNumber(s, i).value;
}

std::optional<double> decimalNumber(std::string_view word)
{
    const WrittenNumber n = scanNumber(word);
    // The end must be the end of the word: "12ab" stops at 2 of 4 and is refused.
    if (!n.found() || n.end != word.size() || word.size() > 64) return std::nullopt;
    return n.value;
}

std::optional<double> writtenReal(std::string_view text)
{
    std::size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t')) ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t')) --to;
    // Only the tail is cut off, so that n.end and `to` count from the same start: in "  1e-05 "
    // the scan runs from 2 to 7. A value such as "1e999" becomes infinite and is refused below.
    const WrittenNumber n = scanNumber(text.substr(0, to), from, true);
    if (!n.found() || n.end != to || !std::isfinite(n.value)) return std::nullopt;
    return n.value;
}

std::optional<long long> wholeNumber(std::string_view text, WholeNumberForm form)
{
    const WrittenNumber n = scanNumber(text);
    // Leading zeros count towards mostDigits. A form allowing more than 18 digits gives up the
    // protection against overflow, as a long long does not hold every number of 19.
    if (!n.found() || n.end != text.size() || n.point || n.sign == '+' || (n.sign == '-' && !form.minus)
        || n.wholeDigits > form.mostDigits)
        return std::nullopt;
    // Counted digit by digit: a double would round a number of 18 digits.
    long long value = 0;
    // After the checks only digits follow the sign, so each step adds 0 to 9: "-42" counts 4, then
    // 42, and is negated on return.
    for (const char c : text.substr(n.sign ? 1 : 0)) value = value * 10 + (c - '0');
    return n.sign == '-' ? -value : value;
}

namespace {
// The length of the UTF-8 sequence that starts at `i`, or 0 when the bytes
// there are not one.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text counts as none; this must come before the loop,
    // which would read past the end.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = i + 1; k < i + n; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) > 0x8F)
        || (lead == 0xED && byte(i + 1) > 0x9F) || (lead == 0xC2 && byte(i + 1) < 0xA0))
        return 0;   // overlong forms, surrogates, code points beyond U+10FFFF and control characters
    return n;
}
} // namespace

std::string quoted(std::string_view text)
{
    constexpr std::size_t kShown = 60;
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Characters are counted, not bytes, and the test comes before the 61st is taken, so a
        // text of exactly 60 gets no dots.
        if (characters == kShown) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i++];
        } else if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
            // The whole sequence is copied at once, so the cut never splits a character.
            out.append(text.substr(i, n));
            i += n;
        } else {
            // One byte is escaped at a time and counts as one character: a line feed becomes \x0A,
            // and C2 85, a control character in UTF-8, becomes \xC2\x85.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            ++i;
        }
    }
    return out + "\"";
}

bool holdsControlCharacter(std::string_view text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would pass for control characters. Tabs and line ends count as control characters
    // here.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

} // namespace platform::text
