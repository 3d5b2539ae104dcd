#pragma once
// How the lab's tables store "no value": a text column holds a marker ("UA"
// unassigned, "NA" not applicable, "Not Set", "nill", "unassigned") or
// nothing. Where a row is read, a marker becomes none.
//
// A typed text may spell a marker ("description NA", "enable password nill"):
// it is stored behind one escape character that no key types, so that it is
// never read as one. Every typed text goes through storedForm on its way into
// a table, and every text read back through typedText.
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

// The marker a cleared setting holds, and the one of a setting that does not
// apply to a device.
inline constexpr char kUnsetMarker[] = "nill";
inline constexpr char kNotApplicableMarker[] = "NA";

// A typed text as a table stores it: kept apart from the markers.
std::string storedForm(const std::string& typed);
// The text a stored one holds: none for a marker, the typed text otherwise.
std::optional<std::string> typedText(const std::string& stored);

} // namespace kestrun
