#include "StoredText.h"

#include "text/Text.h"

namespace kestrun {

namespace {

// Put in front of a typed text that would read as a marker: a control
// character, which the console never takes from a key.
constexpr char kTypedEscape = '\x1F';

}

bool isUnsetMarker(std::string_view text)
{
    for (const char* unset : {"", "UA", kNotApplicableMarker, "Not Set", kUnsetMarker, "Unassigned"})
        if (platform::text::iequals(text, unset)) return true;
    return false;
}

std::string storedForm(const std::string& typed)
{
    if (typed.empty() || !(isUnsetMarker(typed) || typed.front() == kTypedEscape)) return typed;
    return kTypedEscape + typed;
}

std::optional<std::string> typedText(const std::string& stored)
{
    if (!stored.empty() && stored.front() == kTypedEscape) return stored.substr(1);
    if (isUnsetMarker(stored)) return std::nullopt;
    return stored;
}

std::optional<std::string> setText(const platform::db::Value& value)
{
    if (value.isNull()) return std::nullopt;
    return typedText(value.toString());
}

} // namespace kestrun
