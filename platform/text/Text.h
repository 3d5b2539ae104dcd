#pragma once
// The string helpers every part of the program needs, written once: ASCII case
// folding and case-insensitive comparison (the databases compare names without
// case), trimming, splitting and joining words, and the lenient leading-number
// reading that typed values get.
#include <optional>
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

// ---- numbers written in text ------------------------------------------------
// Every reader of a number in a text goes by one rule: a number is written as
// an optional sign, decimal digits and an optional fraction (a point and
// digits), with at least one digit; where a real is read back as a program
// wrote it, an exponent may follow ("1e-05"). Hexadecimal, "inf" and "nan"
// are never numbers. The readers below differ only in how much of that form
// they take and whether the text must hold the number alone.

// The number written at `from`: where it ends, its sign, its digits and its
// value. found() is false (and end == from) when no digit stands there.
struct WrittenNumber {
    std::size_t end = 0;
    char sign = 0;                  // '+', '-' or 0 when none is written
    std::size_t wholeDigits = 0;    // digits before the point
    std::size_t fractionDigits = 0; // digits after it
    bool point = false;             // a point was written
    bool exponent = false;          // an exponent was written (only where one is taken)
    double value = 0;               // 0 when none was found
    bool found() const { return wholeDigits + fractionDigits > 0; }
};
// An exponent is taken only when `exponent` is true, and only when at least
// one digit follows the "e" and its sign.
WrittenNumber scanNumber(std::string_view text, std::size_t from = 0, bool exponent = false);

// The leading number of a text, as a lenient numeric reading does: blanks,
// an optional sign, digits and one decimal point ("12ab" is 12, a name is 0).
double leadingNumber(std::string_view s);

// The decimal number a whole word is (sign, digits, fraction; at most 64
// characters): a word typed at a number placeholder. None for anything else.
std::optional<double> decimalNumber(std::string_view word);

// The real a text holds alone, blanks around it allowed, as a program writes
// one: decimalNumber's form with an optional exponent. None for anything else,
// for an empty text and for a value beyond a double's range.
std::optional<double> writtenReal(std::string_view text);

// What a whole number may be written with.
struct WholeNumberForm {
    bool minus = true;            // a leading minus sign
    std::size_t mostDigits = 18;  // more digits are refused (they would overflow)
};
// The whole number a text of decimal digits holds (with a minus sign where
// the form allows one); none for a marker, letters, a plus sign, a fraction,
// blanks, an empty text or more digits than the form allows.
std::optional<long long> wholeNumber(std::string_view text, WholeNumberForm form = {});

// A text read from a file in double quotes, as a message may show it: control
// characters and bytes that are not UTF-8 written as \xNN, and a text longer
// than 60 characters cut with "...", so a damaged file never puts raw bytes
// or a whole megabyte into a sentence.
std::string quoted(std::string_view text);
// Whether the text holds a control character (below blank, or DEL).
bool holdsControlCharacter(std::string_view text);

} // namespace platform::text
