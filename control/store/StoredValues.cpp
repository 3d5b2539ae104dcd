/*
 * Turns raw cells into optionals, so that a caller tests for none instead of marker words or
 * negative numbers.
 */
#include "StoredValues.h"

#include "text/Text.h"

namespace kestrun {

std::optional<std::string> setText(const platform::db::Value& v)
{
    std::string text = v.toString();
    for (const char* unset : {"", "UA", "NA", "Not Set", "nill"})
        if (platform::text::iequals(text, unset)) return std::nullopt;
    return text;
}

std::optional<long long> listNumber(const platform::db::Value& v)
{
    if (v.isNull() || v.toInt() < 0) return std::nullopt;
    return v.toInt();
}

std::optional<long long> setNumber(const platform::db::Value& v)
{
    if (v.isInteger()) return v.toInt();
    const std::string text = v.toString();
    // Eighteen digits always fit a long long, so stoll cannot overflow. A sign or space gives none
    // too.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(text);
}

} // namespace kestrun
