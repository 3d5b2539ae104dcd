#pragma once
// What each value of a lab file means, beyond its column's SQL type: an
// address, a mask, a device or list number in its range, an interface name.
// The section readers check every value against its column here, so that a
// damaged lab is refused with its line instead of loading with a value no
// command could have set.
#include "db/Value.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct ColumnInfo;

namespace detail {

enum class Meaning {
    Free,          // any text the console takes (a description, a password)
    Address,       // a dotted IPv4 address or a marker
    Mask,          // a dotted mask with its one bits unbroken from the top, or a marker
    Wildcard,      // a dotted wildcard (any bits), or a marker
    InterfaceName, // a type word and a number (Serial0/1), or a marker
    Number,        // a whole number from min to max
    Truth,         // True, False (any letter case), 1, 0 or -1
};

struct ColumnRule {
    Meaning meaning = Meaning::Free;
    long long min = 0;
    long long max = 0;
};

// The words that stand for "no value" in a lab: "UA" (unassigned), "NA" (not
// applicable), "nill", "Not Set", "Unassigned", "unassigned" and the empty value.
bool isMarker(const std::string& value);

// The rule of each column of `table` (a lab table, by its name with or
// without "_def"), in the order of `columns`; Free for a column whose values
// are not checked beyond their type.
std::vector<ColumnRule> columnRules(const std::string& table, const std::vector<ColumnInfo>& columns);

// The rule of a configuration variable of the device blocks, by its name.
ColumnRule variableRule(const std::string& variable);

// Throws LabError (without the line; the caller adds it) when `value` does
// not fit `rule`. `column` names the column in the message.
void checkMeaning(const ColumnRule& rule, const std::string& column, const std::string& value);

// The same for a value of the readers that build rows by updates, which take
// "True" and "False" as 1 and 0.
void checkUpdateValue(const ColumnRule& rule, const std::string& column, const std::string& line);

// The records of one section, by what makes a record the one it is: the
// device and name of an interface in the interface tables, the name of a
// device on the diagram, a VLAN of a switch, an interface owner's number;
// in every other table all its values. A lab never gives a record twice: the
// second would double a row that commands and shows take the first of.
class RecordsSeen {
public:
    RecordsSeen(const std::string& table, const std::vector<ColumnInfo>& columns);
    // Notes the record that begins at `line`; throws LabError (without the
    // line, naming the earlier record's) when one with the same key came before.
    void add(const std::vector<platform::db::Value>& values, std::size_t line);

private:
    std::string table_;
    std::vector<std::size_t> key_;
    std::string keyNames_;
    std::unordered_map<std::string, std::size_t> lineOf_;
};

} // namespace detail
} // namespace kestrun
