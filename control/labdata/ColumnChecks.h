#pragma once
// The one check of a value against its declared kind (Schema.h): an address,
// a mask, a number in its range, a word of a closed set, a hardware or IPv6
// address, a device the lab defines, or printable text of a bounded length.
// The lab-file readers check every value of every record by its column's
// kind, and the start-up check of the simulator database every stored value,
// so that a damaged lab or database is refused, naming the value, instead of
// loading a value no command could have set.
#include "Schema.h"
#include "db/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrun {

struct ColumnInfo;

namespace detail {

// Whether the value is a marker word or empty (StoredText's declaration).
bool isMarker(const std::string& value);

// What a text of that kind should have been ("an address", "a whole number
// from 1 to 99"); none when it fits. A marker or empty value fits a kind that
// takes one (takesUnset). A reference is checked as the kind it finally
// names; whether a row of the lab holds the value is for the caller to check.
std::optional<std::string> misfit(const StoredKind& kind, std::string_view value);

// Whether the text is an interface name: a type of letters and its number
// (Serial0/1, FastEthernet0/1.10).
bool isInterfaceName(std::string_view value);

// The declared kind of each column of `table`, in the order of `columns`.
// Every column a lab file gives has a declared kind: one without fails with LabError.
std::vector<const StoredKind*> columnKinds(const std::string& table, const std::vector<ColumnInfo>& columns);

// The declared kind of a configuration variable of the device blocks; none
// when the declaration has none.
const StoredKind* declaredVariableKind(std::string_view variable);

// The kind of a configuration variable: its declared one, else bounded text.
const StoredKind& variableKindOf(std::string_view variable);

// The devices a lab's device blocks defined, by name without letter case:
// what a device reference of its sections may name.
class LabDevices {
public:
    explicit LabDevices(const std::vector<std::string>& names);
    bool holds(const std::string& name) const;

private:
    std::unordered_set<std::string> lowerNames_;
};

// Throws LabError (without the line; the caller adds it) when `value` does
// not fit `kind`. `column` names the column in the message. A value that
// names a device is checked against `devices` when given, else only as a
// name. An empty value is refused in every column but free text (a lab file
// writes "no value" as a marker word), and any unset one where the column
// needs a value.
void checkMeaning(const StoredKind& kind, const std::string& column, const std::string& value,
                  const LabDevices* devices = nullptr);

// The text a value of that kind is kept as: a word of a listed set in its
// declared spelling, whatever letter case the file wrote it in (the code
// compares the words as declared); any other value as written.
std::string declaredSpelling(const StoredKind& kind, const std::string& value);
// The same for a value read from a file into a column.
void keepDeclaredSpelling(platform::db::Value& value, const StoredKind& kind);

// What a lab file's value reads as in a column of that kind: in a number
// column that holds a flag (0 or 1) "True" and "False" are 1 and 0; in any
// other column the value as written (a truth column reads its own words, a
// name keeps "True", a number of a wider range takes no truth word).
std::string flagReading(const StoredKind& kind, const std::string& line);

// The records of one section, by the columns no two rows of its table share
// (Schema.h: the device and name of an interface, the name of a device on
// the diagram, a VLAN of a switch, a device's number); in a table without
// such columns all its values. A lab never gives a record twice: the second
// would double a row that commands and shows take the first of.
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
