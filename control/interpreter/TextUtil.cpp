/*
 * Plain text helpers without shared state: each reads its arguments and returns a new value.
 */
#include "TextUtil.h"

#include <cctype>
#include <cstdlib>

namespace kestrun {

std::vector<std::string> splitAll(std::string_view s, char sep)
{
    std::vector<std::string> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = s.find(sep, start);
        // The rest after the last separator is a piece even when empty: "a,,b," cut at ',' gives
        // "a", "", "b" and "".
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            break;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
    return out;
}

std::string joinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to)
{
    std::string out;
    // An end past the last word is clipped, and a start beyond either limit gives an empty text.
    for (std::size_t i = from; i <= to && i < words.size(); ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

std::string trimBlanks(std::string_view s)
{
    // Only spaces are cut, tabs stay; for a text of spaces alone b reaches e and the result is
    // empty.
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

bool hasChar(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

double leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    // Set by a digit on either side of the point, so ".5" is 0.5 while "-" or "." alone gives 0.
    // Exponents are not collected: "1e5" is 1.
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    }
    if (!digits) return 0;
    return std::strtod(num.c_str(), nullptr);
}

} // namespace kestrun
