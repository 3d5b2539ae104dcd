#pragma once
// What each value of a lab file means, beyond its column's SQL type: an
// address, a mask, a number in its range, a word of a closed set, a hardware
// or IPv6 address, a device the file defines, or printable text of a bounded
// length. Every column of every lab table a lab file gives, and every
// configuration variable of its device blocks, is declared here once; the
// readers check every value against its column's declaration, so that a
// damaged lab is refused with its line instead of loading with a value no
// command could have set, and the damage test walks the same declaration.
#include "db/Value.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrun {

struct ColumnInfo;

namespace detail {

enum class Meaning {
    Free,          // printable ASCII text of at most `max` characters (kLongestValue when 0),
                   // shown as written and never compared to decide anything else
    Address,       // a dotted IPv4 address or a marker
    Mask,          // a dotted mask with its one bits unbroken from the top, or a marker
    Wildcard,      // a dotted wildcard (any bits), or a marker
    InterfaceName, // a type word and a number (Serial0/1), or a marker
    Number,        // a whole number from min to max
    Truth,         // True, False (any letter case), 1, 0 or -1
    Ipv6Address,   // an IPv6 address, full or with "::", or a marker
    Ipv6InterfaceId, // the last four groups of an IPv6 address (0000:FEFF:FE00:0001), or a marker
    MacAddress,    // a hardware address in dotted form (0210.7a60.1a01), or a marker
    SwitchPort,    // a switch port as the MAC table shows it (0/12), or a marker
    Keyword,       // one of the words of `words` ("a|b|c"), exactly as written, or a marker
    DeviceName,    // the name of a device the lab file's device blocks define, or a marker
};

// Whether a column takes a marker (or an empty value) for "no value": by its
// meaning (every meaning but Number and Truth does), always, or never (a
// record's own name, a value every record has).
enum class Unset { ByMeaning, Taken, Refused };

struct ColumnRule {
    Meaning meaning = Meaning::Free;
    long long min = 0;
    long long max = 0;
    const char* words = nullptr;   // Keyword: the closed set, separated by "|"
    Unset unset = Unset::ByMeaning;
};

// Whether the value is a marker word or empty (StoredText's declaration).
bool isMarker(const std::string& value);

// Whether a column of that rule takes a marker for "no value".
bool takesUnset(const ColumnRule& rule);

// The declared rule of a column of a lab table (by its name with or without
// "_def", any letter case); none when the declaration has none.
std::optional<ColumnRule> declaredRule(const std::string& table, const std::string& column);

// The rule of each column of `table`, in the order of `columns`. Every column
// a lab file gives has a declared rule: one without fails with LabError.
std::vector<ColumnRule> columnRules(const std::string& table, const std::vector<ColumnInfo>& columns);

// The declared rule of a configuration variable of the device blocks (the
// port variables by what follows the port's name: "_vlan"); none when the
// declaration has none.
std::optional<ColumnRule> declaredVariableRule(const std::string& variable);

// The rule of a configuration variable: its declared one, else bounded text.
ColumnRule variableRule(const std::string& variable);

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
// not fit `rule`. `column` names the column in the message. A device
// reference is checked against `devices` when given, else only as a name.
void checkMeaning(const ColumnRule& rule, const std::string& column, const std::string& value,
                  const LabDevices* devices = nullptr);

// The same for a value of the readers that build rows by updates, which take
// "True" and "False" as 1 and 0.
void checkUpdateValue(const ColumnRule& rule, const std::string& column, const std::string& line,
                      const LabDevices* devices = nullptr);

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
