#pragma once
// A whole number kept as text: in a table column, a session's subinterface
// number, a part of a stored clock. What a user types is read once, by its
// placeholder; this reads back what was stored.
#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// The number a text of decimal digits holds, with an optional minus sign;
// none for a marker, letters, a fraction, an empty text or more than 18 digits.
inline std::optional<long long> wholeNumber(std::string_view text)
{
    const std::size_t digitsFrom = !text.empty() && text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size() || text.size() - digitsFrom > 18) return std::nullopt;
    long long n = 0;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    return digitsFrom ? -n : n;
}

inline std::optional<long long> wholeNumber(const std::string& text) { return wholeNumber(std::string_view(text)); }
inline std::optional<long long> wholeNumber(const char* text) { return wholeNumber(std::string_view(text)); }

inline std::optional<long long> wholeNumber(const std::optional<std::string>& text)
{
    return text ? wholeNumber(std::string_view(*text)) : std::nullopt;
}

} // namespace kestrun
