#pragma once
// "No value" in the lab's tables, and the marker words that stand for it in
// the lab files and the simulator database's start rows.
//
// The lab files and the database's start rows mark a value that is not set
// with a word: "UA" unassigned, "NA" not applicable, "Not Set", "nill",
// "Unassigned" (in any letter case) or nothing. Where such rows are read
// into the working tables (a lab load, the default lab's reset) the markers
// of the columns and variables that hold typed text become NULL
// (clearMarkers); from then on NULL is the only "no value" there, and a
// typed text is stored exactly as typed, whatever word it spells.
//
// The OSPF router id and virtual-link columns, the NAT mappings and pool
// ranges, the frame-relay maps' numbers and addresses, the interface
// details' address and mask, the IPv6 interface table and the switch
// attachments hold NULL too. The address and link
// columns of the interface and routing tables and the interface settings
// still hold their
// markers in the working tables (no typed address can spell one); setText
// reads those.
#include "db/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrun {

struct Lab;

// Whether the text is one of the marker words or empty; compared without
// letter case, as the columns compare.
bool isUnsetMarker(std::string_view text);
// A column of typed text: its text, none for NULL.
std::optional<std::string> storedText(const platform::db::Value& value);
// The value that stores a text: NULL for none.
platform::db::Value storedValue(const std::optional<std::string>& text);
// A column that still marks "no value" with a word: its text, none for NULL
// or a marker.
std::optional<std::string> setText(const platform::db::Value& value);

// The typed-text columns, the DHCP table and the device variables of the lab
// in force, their markers made NULL. Called where a lab file or the default lab's start rows
// have just been read into the working tables.
void clearMarkers(Lab& lab);
// The columns that hold NULL for "no value" but hold a marker word, as
// "table.column rows [rowids]": none after any load, reset or command.
std::vector<std::string> columnsHoldingMarkers(Lab& lab);
// Whether a column of a working table holds NULL for "no value" (one that
// clearMarkers clears): a lab file's marker is written there as NULL.
bool holdsNullForUnset(const Lab& lab, const std::string& table, const std::string& column);
// The columns of a table that hold NULL for "no value" but start as a marker
// word by the table's definition: a row written without them names them
// with NULL, so no marker enters the working table.
std::vector<std::string> markerStartColumns(const Lab& lab, const std::string& table);
// The same, less the columns an insert names, as its extra column list and
// values: ", a, b" and ", NULL, NULL"; empty when there are none.
std::pair<std::string, std::string> markerStartsAsNull(const Lab& lab, const std::string& table,
                                                       const std::vector<std::string>& named = {});

} // namespace kestrun
