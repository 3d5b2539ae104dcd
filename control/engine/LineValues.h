#pragma once
// The values of one typed line: its words as the walk expanded them and what
// its placeholders read for the handlers. Every walk over a line (a command,
// context help, completion) has its own, which goes with the line.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// What one placeholder of the line read: the placeholder it filled, the
// first typed word it took, its value in the one form it is stored and
// compared in (an IPv4 address in its normal form, an IPv6 address in lower
// case, a number as its whole number in decimals, a keyword as the command
// language spells it, a banner without its delimiters, any other word as
// typed) and, for a placeholder that reads a number (a number placeholder, a
// switch port "0/N" or the last port of a range, a loopback's or a
// subinterface's number), the whole number it read (range-checked there). A
// placeholder that hands its value over gives it to the parameters of the
// row the line ends on, in the order the line holds them. A value typed where
// the tree reads a subnet mask (`mask` in the tree) is marked so: the line's
// mask, whose bits the walk found contiguous.
struct PlaceholderValue {
    std::string placeholder;
    std::size_t word = 0;
    std::string text;
    std::optional<long long> number;
    bool handedOver = false;
    bool mask = false;
};

struct LineValues {
    std::string commandWord;                  // full word of a one-word command
    std::array<std::string, 11> commandWords; // expanded words 0 to 10
    // The normalised IPv6 prefix and the words of its check, the "ipv6" word
    // of show commands.
    std::string ipv6Prefix;
    std::string ipv6Word;
    std::string ipv6PrefixLength;
    std::string ipv6Entered;
    // The values the line's placeholders read, in the order of its words:
    // the one record of them, however many a line holds.
    std::vector<PlaceholderValue> placeholders;
    // What the rule that is checking a word leaves for the walk, which takes
    // it into `placeholders` with the word when the rule accepts it: the
    // value the word stands for when it is another form than the one typed,
    // the whole number a number rule read, and whether the value is handed
    // to the row's parameters.
    std::optional<std::string> readValue;
    std::optional<long long> readInteger;
    bool handsOver = false;
};

// Value j of those the line's placeholders hand over, in the order the line
// holds them ("" past those).
inline std::string handedValue(const LineValues& line, std::size_t j)
{
    for (const PlaceholderValue& v : line.placeholders)
        if (v.handedOver && j-- == 0) return v.text;
    return {};
}

} // namespace kestrun
