#pragma once
// Small text helpers of the interpreter.
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// Cuts at every occurrence of the separator; an empty text gives no pieces.
std::vector<std::string> splitAll(std::string_view s, char sep);
std::string joinWords(const std::vector<std::string>& words, std::size_t from, std::size_t to);  // [from, to]
std::string trimBlanks(std::string_view s);
std::string upperAscii(std::string_view s);
bool hasChar(std::string_view s, char c);
// The leading number of a text, as a lenient numeric reading does ("12ab" is
// 12, a name is 0).
double leadingNumber(std::string_view s);

} // namespace kestrun
