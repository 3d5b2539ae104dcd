#pragma once
// Helpers shared by the lab-file readers (not part of the library's interface).
#include "LabText.h"

#include "db/Database.h"

#include <string>
#include <vector>

namespace kestrun::detail {

inline std::string q(const std::string& name) { return platform::db::quoteIdentifier(name); }

std::string columnList(const std::vector<ColumnInfo>& cols);
std::string placeholders(std::size_t n);
// "file", line n
std::string where(const LabText& text, std::size_t lineNumber);
// The text between the first and the last character of a line.
std::string inner(const std::string& line);

// Reads a tagged section from the cursor up to `closing` (or the end of the
// file), inserting one row of `table` per record; returns the device tags,
// the last one empty.
std::vector<std::string> readTaggedSection(const LabText& text, LineCursor& in, const std::string& table,
                                           const std::string& closing);

// A value of the update-built and name-keyed readers: "True"/"False" are
// truth values, anything else text that must suit the column's kind.
platform::db::Value updateValue(const std::string& line, const ColumnInfo& column);

} // namespace kestrun::detail
