#pragma once
// The configuration variables of the devices (the variables table of the set
// in force: one row per variable, named in Config_Variable and compared
// without letter case; one column per device, named by the device and found
// without letter case), read and written as typed cells, and what more than
// one part of the engine does with them: the enable password or secret.
//
// A cell that holds nothing is NULL (the lab files' markers for it became
// NULL where the lab was read: StoredText.h); a value stored here is a value,
// whatever it spells.
#include "Lab.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrun {

// What a device's cell of a variable holds.
enum class VariableState {
    NoRow,           // the table has no row for the variable
    NoColumn,        // the device has no column
    Unset,           // nothing: not configured, or not a setting of the device
    Set,             // a value
};

struct VariableCell {
    VariableState state = VariableState::NoRow;
    std::optional<std::string> value;   // the text while Set; none otherwise

    bool rowExists() const { return state != VariableState::NoRow; }
    bool columnExists() const { return state != VariableState::NoRow && state != VariableState::NoColumn; }
    // The text a show prints for the cell: the value; "" without one.
    std::string shown() const { return value.value_or(""); }
};

// The cell a stored text (none: NULL) makes in an existing row and column.
VariableCell storedCell(const std::optional<std::string>& stored);

// The device's column: the first device column (deviceColumns) whose name
// equals the device name without letter case; none without one.
std::optional<std::string> variableColumn(const Lab& lab, const std::string& device);
// The device's cell of a variable.
VariableCell variableCell(const Lab& lab, const std::string& variable, const std::string& device);
// Its value; none when row or column is missing or the cell holds nothing.
std::optional<std::string> variableValue(const Lab& lab, const std::string& variable, const std::string& device);
// Every variable (table order) with the device's cell; nothing when the
// device has no column.
std::vector<std::pair<std::string, VariableCell>> variableCellsOf(const Lab& lab, const std::string& device);
// The values of some of the device's variables, read in one pass over the
// variables table (the first row of each variable counting, as variableValue
// reads it); "" for a variable or device without one.
std::vector<std::string> variableValues(const Lab& lab, const std::vector<std::string>& names, const std::string& device);
// The devices (column order) whose value of the variable is the text, as
// stored.
std::vector<std::string> devicesWhere(const Lab& lab, const std::string& variable, const std::string& text);
// Stores the value in the device's cell as typed; false (nothing changed)
// when the variable has no row or the device no column.
bool storeVariable(Lab& lab, const std::string& variable, const std::string& device, const std::string& text);
// Clears the device's setting (its cell holds nothing); false as storeVariable.
bool unsetVariable(Lab& lab, const std::string& variable, const std::string& device);

// The whole table at once, for a command that looks at many cells.
class VariableTable {
public:
    VariableTable() = default;
    explicit VariableTable(std::vector<std::string> devices) : devices_(std::move(devices)) {}

    // The device columns in table order.
    const std::vector<std::string>& devices() const { return devices_; }
    bool hasRow(const std::string& variable) const;
    VariableCell cell(const std::string& variable, const std::string& device) const;
    std::optional<std::string> value(const std::string& variable, const std::string& device) const
    {
        return cell(variable, device).value;
    }
    // The first device (column order) whose value of the variable is the text
    // (compared as stored); none without one.
    std::optional<std::string> deviceWhere(const std::string& variable, const std::string& text) const;
    // Stores a row's cells (one per device, none: NULL); a row already held stays.
    void addRow(const std::string& variable, std::vector<std::optional<std::string>> cells);
    // Sets one cell, adding the row (its other cells unset) when the table has none.
    void set(const std::string& variable, const std::string& device, const std::string& text);
    // Clears one cell: it holds nothing.
    void unset(const std::string& variable, const std::string& device);
    // Adds a device column, its cells unset.
    void addDevice(const std::string& device);

private:
    std::optional<std::size_t> columnOf(const std::string& device) const;

    std::vector<std::string> devices_;
    std::unordered_map<std::string, std::vector<std::optional<std::string>>> rows_;   // by lower-case variable name
};
// Every row of the variables table in force; empty while the lab has no such table.
VariableTable readVariableTable(const Lab& lab);

// An enable secret typed in its encrypted form ("enable secret 5 $1$...") is
// stored as "5 " and the hash; one typed in clear is stored as typed.
inline constexpr std::string_view kEncryptedSecretPrefix = "5 ";
// The typed password opens an enable password or secret as stored.
bool passwordMatches(const std::string& typed, const std::string& stored);

} // namespace kestrun
