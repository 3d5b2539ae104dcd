/*
 * Reads a variable's row once as pairs of column name and cell, so a device's column is then found
 * in memory without another query.
 */
#include "Variables.h"

#include "text/Text.h"

namespace kestrun {

std::optional<std::string> VariableRow::cellOf(std::string_view device) const
{
    for (const auto& [column, value] : cells)
        if (platform::text::iequals(column, device)) return value;
    return std::nullopt;
}

// Gives the table's own spelling: asked for "r1" where the column is "R1", it returns "R1".
std::optional<std::string> VariableRow::columnOf(std::string_view device) const
{
    for (const auto& [column, value] : cells)
        if (platform::text::iequals(column, device)) return column;
    return std::nullopt;
}

std::optional<VariableRow> readVariableRow(const Lab& lab, const std::string& variable)
{
    // A table name cannot be bound as a parameter, so it is checked before being joined into the
    // SQL.
    if (!platform::db::isSafeIdentifier(lab.variablesTable)) return std::nullopt;
    // Should the variable have several rows, the lowest rowid wins.
    const auto rs = lab.db().query("SELECT * FROM " + platform::db::quoteIdentifier(lab.variablesTable)
                                       + " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                                   {variable});
    if (rs.empty()) return std::nullopt;
    VariableRow row;
    const auto& values = rs.rows().front();
    row.cells.reserve(values.size());
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.cells.emplace_back(rs.fieldName(i), values[static_cast<std::size_t>(i)].toString());
    return row;
}

} // namespace kestrun
