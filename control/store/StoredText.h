#pragma once
// "No value" in the lab's tables, and the marker words that stand for it in
// the lab files and the simulator database's start rows.
//
// The lab files and the database's start rows mark a value that is not set
// with a word: "UA" unassigned, "NA" not applicable, "Not Set", "nill",
// "Unassigned" (in any letter case) or nothing. In the working tables every
// column whose table starts it with such a word, and every column that holds
// typed text, holds NULL for "no value" and nothing else: a lab file's marker
// is written there as NULL where the file is read, the simulator database's
// start rows are read the same way (simulatorDatabaseCopy), and a new row
// leaves NULL there, the default of such a column. A typed text is stored
// exactly as typed, whatever word it spells. Readers of those columns use storedText. Where a show prints a
// marker for an unset value, it writes the word itself.
#include "MarkerWords.h"
#include "db/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Database;
}

namespace kestrun {

struct Lab;


// Whether the text is one of the marker words or empty.
bool isUnsetMarker(std::string_view text);
// The marker word the text spells, in its declared spelling ("" for the
// empty value); none when the text is no marker.
std::optional<std::string_view> markerWord(std::string_view text);
// A column that holds NULL for "no value": its text, none for NULL.
std::optional<std::string> storedText(const platform::db::Value& value);
// The value that stores a text: NULL for none.
platform::db::Value storedValue(const std::optional<std::string>& text);

// The columns that hold NULL for "no value" and the device variables of the
// lab in force, their markers made NULL.
void clearMarkers(Lab& lab);
// A private in-memory copy of the simulator database file whose start rows
// hold NULL where the file holds a marker word, in the columns that hold NULL
// for "no value" and in the default lab's device variables (start and working
// columns): the file's markers are written as NULL where it is read, once per
// version of the file.
std::shared_ptr<platform::db::Database> simulatorDatabaseCopy(const std::string& file);
// The columns that hold NULL for "no value" but hold a marker word, as
// "table.column rows [rowids]": none after any load, reset or command.
std::vector<std::string> columnsHoldingMarkers(Lab& lab);
// Whether a column of a working table holds NULL for "no value" (one that
// clearMarkers clears): a lab file's marker is written there as NULL.
bool holdsNullForUnset(const Lab& lab, const std::string& table, const std::string& column);
// An INSERT of a new row into a table that binds the given columns in order;
// every other column takes its declared unset value, NULL where the column
// holds NULL for "no value" (the table's default, made from the declaration).
std::string insertStatement(const std::string& table, const std::vector<std::string>& columns);

} // namespace kestrun
