#pragma once
// The values of one typed line: its words as the walk expanded them and what
// its placeholders recorded for the handlers. Every walk over a line (a
// command, context help, completion) has its own, which goes with the line.
#include <array>
#include <string>

namespace kestrun {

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
};

} // namespace kestrun
