#pragma once
// The configuration variables table in force (Lab::variablesTable), read a
// row at a time. Its columns are the devices of the lab (in the default lab's
// table each device column follows the column of its start value), so a row
// is read whole and its cells are found by column name.
#include "Lab.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrun {

struct VariableRow {
    // Each column's name and cell, in table order; Config_Variable first.
    std::vector<std::pair<std::string, std::string>> cells;

    // The cell of the column named like the device (without letter case);
    // none when the table has no such column.
    std::optional<std::string> cellOf(std::string_view device) const;
    // The name of the column the cell belongs to; none as above.
    std::optional<std::string> columnOf(std::string_view device) const;
};

// The first row of the variable (compared without letter case, as the column
// does); none when the table has no such row or its name is unsafe to name.
std::optional<VariableRow> readVariableRow(const Lab& lab, const std::string& variable);

} // namespace kestrun
