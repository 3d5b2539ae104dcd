#include "StoredText.h"

#include "text/Text.h"

namespace kestrun {

bool isUnsetMarker(std::string_view text)
{
    for (const char* unset : {"", "UA", "NA", "Not Set", "nill", "Unassigned"})
        if (platform::text::iequals(text, unset)) return true;
    return false;
}

std::optional<std::string> setText(const platform::db::Value& value)
{
    if (value.isNull()) return std::nullopt;
    std::string text = value.toString();
    if (isUnsetMarker(text)) return std::nullopt;
    return text;
}

} // namespace kestrun
