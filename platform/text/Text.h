#pragma once
// The string helpers every part of the program needs, written once: ASCII case
// folding and case-insensitive comparison (the databases compare names without
// case), trimming, splitting and joining words, and the lenient leading-number
// reading that typed values get.
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

std::string lower(std::string_view s);
std::string upper(std::string_view s);

// Equality and ordering without regard to ASCII case.
bool iequals(std::string_view a, std::string_view b);
bool iless(std::string_view a, std::string_view b);
bool istartsWith(std::string_view text, std::string_view prefix);
bool icontains(std::string_view text, std::string_view part);

// Removes leading and trailing blanks (spaces only, as typed lines have them).
std::string trimBlanks(std::string_view s);
// Removes leading and trailing white space of any kind (space, tab, CR, LF).
std::string trim(std::string_view s);

// Cuts at every occurrence of the separator, keeping empty pieces between two
// separators; an empty text gives no pieces.
std::vector<std::string> split(std::string_view s, char sep);
// The lines of a text, each ended by CR LF, LF or CR; a last line without an
// end is a line too, and nothing follows the last line end.
std::vector<std::string> lines(std::string_view s);
// The words of a text: runs of characters between blanks or tabs.
std::vector<std::string> words(std::string_view s);
// Joins words[from..to] (both included, clipped to the vector) with one space.
std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to);

// The leading number of a text, as a lenient numeric reading does: blanks,
// an optional sign, digits and one decimal point ("12ab" is 12, a name is 0).
double leadingNumber(std::string_view s);

// A text read from a file in double quotes, as a message may show it: control
// characters and bytes that are not UTF-8 written as \xNN, and a text longer
// than 60 characters cut with "...", so a damaged file never puts raw bytes
// or a whole megabyte into a sentence.
std::string quoted(std::string_view text);
// Whether the text holds a control character (below blank, or DEL).
bool holdsControlCharacter(std::string_view text);

} // namespace platform::text
