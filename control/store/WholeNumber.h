#pragma once
// A whole number kept as text: in a table column, a session's subinterface
// number, a part of a stored clock. What a user types is read once, by its
// placeholder; this reads back what was stored, by the one rule for numbers
// in text (text/Text.h).
#include "text/Text.h"

#include <optional>
#include <string>

namespace kestrun {

using platform::text::wholeNumber;

inline std::optional<long long> wholeNumber(const std::string& text) { return wholeNumber(std::string_view(text)); }
inline std::optional<long long> wholeNumber(const char* text) { return wholeNumber(std::string_view(text)); }

inline std::optional<long long> wholeNumber(const std::optional<std::string>& text)
{
    return text ? wholeNumber(std::string_view(*text)) : std::nullopt;
}

} // namespace kestrun
