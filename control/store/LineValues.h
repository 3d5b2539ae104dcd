#pragma once
// The values of one typed line: its words as the walk expanded them and what
// its placeholders recorded for the handlers. Every walk over a line (a
// command, context help, completion) has its own, which goes with the line.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// What one placeholder of the line read: the placeholder it filled, the
// first typed word it took and its value in the one form it is stored and
// compared in (an IPv4 address in its normal form, an IPv6 address in lower
// case, any other word as typed) and, for a number placeholder, the whole
// number it read (range-checked there).
struct PlaceholderValue {
    std::string placeholder;
    std::size_t word = 0;
    std::string text;
    std::optional<long long> number;
};

struct LineValues {
    std::string commandWord;                  // full word of a one-word command
    std::array<std::string, 11> commandWords; // expanded words 0 to 10
    // Recorded placeholder values, filled from entry 0 while a command is
    // recognised; matchCount of them belong to the current command.
    std::array<std::string, 7> paramValues;
    int matchCount = 0;
    // The normalised IPv6 prefix and the words of its check, the "ipv6" word
    // of show commands.
    std::string ipv6Prefix;
    std::string ipv6Word;
    std::string ipv6PrefixLength;
    std::string ipv6Entered;
    // The values the line's placeholders read, in the order of its words.
    std::vector<PlaceholderValue> placeholders;
    // Set by a rule that reads its word into another form than the one typed
    // (an address): the value the word stands for. The walk takes it into
    // `placeholders` with the word.
    std::optional<std::string> readValue;
    // Set by a number rule that accepted its word: the whole number it read.
    std::optional<long long> readInteger;
};

} // namespace kestrun
