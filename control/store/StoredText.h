#pragma once
// How the lab's tables store "no value": a text column holds a marker ("UA"
// unassigned, "NA" not applicable, "Not Set", "nill", "unassigned") or
// nothing. Where a row is read, a marker becomes none.
#include "db/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// Whether the text is one of the markers or empty; compared without letter
// case, as the columns compare.
bool isUnsetMarker(std::string_view text);
// The column's text; none for NULL or a marker.
std::optional<std::string> setText(const platform::db::Value& value);

} // namespace kestrun
