#pragma once
// The share of its cases a long test runs. A test that draws many random labs
// or sweeps every line of a command tree runs all of them in a normal run.
// Under the address and undefined-behaviour sanitizers each case costs ten to
// fifty times more, so scripts/sanitize-and-fuzz.sh sets QUILLOR_CASE_DIVISOR=N
// and such a test runs one case in N (never none): the sanitizers still see
// every kind of case, and the whole suite ends within its time.
#include "text/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace testcases {

// N of QUILLOR_CASE_DIVISOR, 1 when it is unset or not a number above 1.
inline std::size_t divisor()
{
    const char* text = std::getenv("QUILLOR_CASE_DIVISOR");
    const long long n = text ? platform::text::wholeNumber(text, {.mostDigits = 9}).value_or(1) : 1;
    return n > 1 ? static_cast<std::size_t>(n) : 1;
}

// How many of `count` drawn cases run (and how many a test expects where it
// expects `count`): one in N, at least one.
inline std::size_t share(std::size_t count) { return std::max<std::size_t>(1, count / divisor()); }

// Whether case `index` of a sweep runs: every N-th case, the first included.
inline bool runs(std::size_t index) { return index % divisor() == 0; }

} // namespace testcases
