#pragma once
// How the lab's tables store a value that is not set, and the conversions
// the row readers of store/ apply to their columns where they read them.
#include "db/Value.h"

#include <optional>
#include <string>

namespace kestrun {

// A text column that marks an unset value with "UA", "NA", "Not Set" or
// "nill" (in any letter case) or leaves it empty: none for those.
std::optional<std::string> setText(const platform::db::Value& v);
// A list number column: -1 (or nothing) when no list is applied.
std::optional<long long> listNumber(const platform::db::Value& v);
// A whole number, stored as a number or as its digits; none for anything else ("UA").
std::optional<long long> setNumber(const platform::db::Value& v);

} // namespace kestrun
