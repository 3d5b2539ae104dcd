#include "LabDatabase.h"
#include "StoredText.h"

#include "Lab.h"
#include "Schema.h"
#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

// The columns of a table that hold NULL for "no value", as the declaration gives them.
std::vector<std::string> nullForUnsetColumns(const Lab&, const std::string& table)
{
    std::vector<std::string> columns;
    if (const StoredTable* declared = storedTable(table))
        for (const StoredColumn& c : declared->columns)
            if (c.unset == Unset::Null) columns.push_back(c.name);
    return columns;
}

} // namespace

std::string insertStatement(const std::string& table, const std::vector<std::string>& columns)
{
    using platform::db::quoteIdentifier;
    std::string names, values;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + quoteIdentifier(column);
        values += values.empty() ? "?" : ", ?";
    }
    return "INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" + values + ")";
}

std::optional<std::string_view> markerWord(std::string_view text)
{
    if (text.empty()) return std::string_view();
    for (std::string_view word : kMarkerWords)
        if (platform::text::iequals(text, word)) return word;
    return std::nullopt;
}

bool isUnsetMarker(std::string_view text) { return markerWord(text).has_value(); }

std::optional<std::string> storedText(const platform::db::Value& value)
{
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

platform::db::Value storedValue(const std::optional<std::string>& text)
{
    return text ? platform::db::Value(*text) : platform::db::Value();
}

namespace {

// The rows of each named column of a table that hold a marker, as a JSON
// list of rowids (empty where none does). The table is read by a short
// statement and the markers are found here. (A load changes the schema, after
// which every statement is compiled again: long statements with a test per
// column cost more than the tables are large.)
std::vector<std::string> rowsWithMarkers(platform::db::Database& db, const std::string& table,
                                         const std::vector<std::string>& columns)
{
    using platform::db::quoteIdentifier;
    std::vector<std::string> rowsOf(columns.size());
    if (columns.empty()) return rowsOf;
    std::string select = "SELECT rowid";
    for (const auto& column : columns) select += ", " + quoteIdentifier(column);
    select += " FROM " + quoteIdentifier(table);
    for (auto rs = db.query(select); !rs.eof(); rs.moveNext())
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto& cell = rs[static_cast<int>(c) + 1];
            if (!cell.isText() || !isUnsetMarker(cell.toString())) continue;
            rowsOf[c] += (rowsOf[c].empty() ? "[" : ",") + std::to_string(rs.integer(0));
        }
    for (auto& rows : rowsOf)
        if (!rows.empty()) rows += "]";
    return rowsOf;
}

// Each table of the lab in force whose columns hold NULL for "no value", with
// those of its columns it has; the variables table last, with its device columns.
template <class Visit>
void forEachNullColumnTable(Lab& lab, Visit visit)
{
    const bool loaded = lab.labSetInForce();
    for (const StoredTable& t : storedTables()) {
        if (!inForceWith(t, loaded) || !lab.hasTable(t.name)) continue;
        const auto declared = nullForUnsetColumns(lab, t.name);
        if (declared.empty()) continue;
        const auto& held = columnsOf(lab, t.name);
        std::vector<std::string> columns;
        for (const std::string& column : declared)
            if (std::any_of(held.begin(), held.end(), [&](const std::string& c) { return platform::text::iequals(c, column); }))
                columns.push_back(column);
        visit(t.name, columns);
    }
    // The variables: every device column (in the default lab's table, the
    // working column after each start column).
    if (lab.hasTable(lab.variablesTable)) visit(lab.variablesTable, deviceColumns(lab));
}

} // namespace

bool holdsNullForUnset(const Lab& lab, const std::string& table, const std::string& column)
{
    const auto columns = nullForUnsetColumns(lab, table);
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return platform::text::iequals(c, column); });
}

namespace {

// Writes NULL over the markers of the named columns of a table.
void clearColumns(platform::db::Database& db, const std::string& table, const std::vector<std::string>& columns)
{
    const auto rowsOf = rowsWithMarkers(db, table, columns);
    // Each column that holds markers is written once, for the rows that hold them.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (!rowsOf[c].empty())
            db.execute("UPDATE " + platform::db::quoteIdentifier(table) + " SET " + platform::db::quoteIdentifier(columns[c])
                           + " = NULL WHERE rowid IN (SELECT value FROM json_each(?))",
                       {rowsOf[c]});
}

} // namespace

void clearMarkers(Lab& lab)
{
    forEachNullColumnTable(lab, [&](const std::string& table, const std::vector<std::string>& columns) {
        clearColumns(database(lab), table, columns);
    });
}

std::shared_ptr<platform::db::Database> simulatorDatabaseCopy(const std::string& file)
{
    using platform::db::Database;
    return Database::memoryCopyOf(file, "start rows without markers", [](Database& image) {
        Lab shipped;
        connectionOf(shipped) = std::shared_ptr<Database>(&image, [](Database*) {});
        setDefTables(shipped);
        clearMarkers(shipped);
        // The default lab's start columns too: a reset copies them into the working ones.
        const auto& columns = columnsOf(shipped, shipped.variablesTable);
        clearColumns(image, shipped.variablesTable, {columns.begin() + (columns.empty() ? 0 : 1), columns.end()});
    });
}

std::vector<std::string> columnsHoldingMarkers(Lab& lab)
{
    std::vector<std::string> found;
    forEachNullColumnTable(lab, [&](const std::string& table, const std::vector<std::string>& columns) {
        const auto rowsOf = rowsWithMarkers(database(lab), table, columns);
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!rowsOf[c].empty()) found.push_back(table + "." + columns[c] + " rows " + rowsOf[c]);
    });
    return found;
}

} // namespace kestrun
