#include "ColumnChecks.h"

#include "Ipv4.h"
#include "LabText.h"
#include "Mode.h"
#include "StoredText.h"
#include "text/Text.h"

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace kestrun::detail {

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

} // namespace

// An interface name: its type in letters (a hyphen allowed), then its number
// in digits, with "/", "." and ":" between the parts (Serial0/0.1).
bool isInterfaceName(std::string_view value)
{
    if (value.size() > kLongestName) return false;
    std::size_t i = 0;
    while (i < value.size() && (isLetter(value[i]) || (i > 0 && value[i] == '-'))) ++i;
    if (i == 0 || i == value.size() || !isDigit(value[i])) return false;
    return std::all_of(value.begin() + static_cast<long>(i), value.end(),
                       [&](char c) { return isDigit(c) || c == '/' || c == '.' || c == ':'; });
}

namespace {

// The parts of a text between `separator`s.
std::vector<std::string> parts(std::string_view value, char separator)
{
    std::vector<std::string> out(1);
    for (char c : value) {
        if (c == separator) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Groups of one to four hex digits.
bool areHexGroups(const std::vector<std::string>& groups, std::size_t longest = 4)
{
    return std::all_of(groups.begin(), groups.end(), [&](const std::string& g) {
        return !g.empty() && g.size() <= longest && std::all_of(g.begin(), g.end(), isHexDigit);
    });
}

// Three dotted groups of four hex digits.
bool isMacAddress(std::string_view value)
{
    const auto groups = parts(value, '.');
    return groups.size() == 3 && std::all_of(groups.begin(), groups.end(), [](const std::string& g) {
               return g.size() == 4 && std::all_of(g.begin(), g.end(), isHexDigit);
           });
}

// A slot and port number: 0/12.
bool isSwitchPort(std::string_view value)
{
    const auto numbers = parts(value, '/');
    return numbers.size() == 2 && std::all_of(numbers.begin(), numbers.end(), [](const std::string& n) {
               return !n.empty() && n.size() <= 3 && std::all_of(n.begin(), n.end(), isDigit);
           });
}



// An IPv6 address, full or with "::", a prefix length after "/" allowed.
bool isIpv6Address(std::string_view value)
{
    std::string address(value);
    if (const auto slash = value.find('/'); slash != std::string_view::npos) {
        const auto length = platform::text::wholeNumber(value.substr(slash + 1), {.minus = false});
        if (!length || *length > 128) return false;
        address.resize(slash);
    }
    in6_addr parsed{};
    return inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

// Printable ASCII; free text may also break its lines (a saved configuration does).
bool isPrintable(std::string_view value, bool lineBreaks)
{
    return std::all_of(value.begin(), value.end(), [&](char c) {
        return (c >= ' ' && c <= '~') || (lineBreaks && (c == '\r' || c == '\n' || c == '\t'));
    });
}

std::string wholeNumberFrom(const StoredKind& kind)
{
    return "a whole number from " + std::to_string(kind.min) + " to " + std::to_string(kind.max);
}

// What a value that is no marker should have been, by its kind.
std::optional<std::string> misfitValue(const StoredKind& kind, std::string_view value)
{
    const auto unless = [](bool fits, std::string what) { return fits ? std::nullopt : std::optional(std::move(what)); };
    // The other kinds take only the characters their form is written in.
    if ((kind.kind == StoredKind::Text || kind.kind == StoredKind::Name) && !isPrintable(value, kind.kind == StoredKind::Text))
        return "printable text (letters, digits, blanks and punctuation)";
    switch (kind.kind) {
    case StoredKind::Text:
        return unless(value.size() <= kind.longest, "a text of at most " + std::to_string(kind.longest) + " characters");
    case StoredKind::Address:
        return unless(ipv4::normalised(std::string(value)).has_value(), "an address");
    case StoredKind::Wildcard:
        return unless(ipv4::normalised(std::string(value)).has_value(), "a wildcard mask");
    case StoredKind::Mask:
        return unless(ipv4::normalised(std::string(value)) && ipv4::isContiguousMask(std::string(value)),
                      "a mask (an address whose one bits run unbroken from the top)");
    case StoredKind::InterfaceName:
    case StoredKind::InterfaceOf:
        return unless(isInterfaceName(value),
                      "an interface name (a type of letters and its number, such as Ethernet0 or FastEthernet0/1)");
    case StoredKind::SwitchPort:
        return unless(isSwitchPort(value), "a switch port (a slot and a port number, such as 0/12)");
    case StoredKind::Ipv6:
        return unless(isIpv6Address(value), "an IPv6 address");
    case StoredKind::Ipv6InterfaceId:
        return unless(parts(value, ':').size() == 4 && areHexGroups(parts(value, ':')),
                      "an IPv6 interface identifier (four groups of hex digits)");
    case StoredKind::Mac:
        return unless(isMacAddress(value),
                      "a hardware address (three dotted groups of four hex digits, such as 0210.7a60.1a01)");
    case StoredKind::Word:
        return unless(kind.accepts(value), kind.words);
    case StoredKind::Prompt:
        return unless(value == "do" || modeOfPrompt(value).has_value(), "a mode's prompt");
    case StoredKind::Name:
        return unless(value.size() <= kind.longest && value.find(' ') == std::string_view::npos,
                      "a name (no blank, at most " + std::to_string(kind.longest) + " characters)");
    case StoredKind::Truth: {
        const std::string t = trimBlanks(std::string(value));
        return unless(platform::text::iequals(t, "True") || platform::text::iequals(t, "False") || t == "0" || t == "1"
                          || t == "-1",
                      "a truth value (True, False, 1, 0 or -1)");
    }
    case StoredKind::Number: {
        // Nothing may follow the number: "5x" is no VLAN 5.
        const auto n = platform::text::wholeNumber(value);
        return unless(n && *n >= kind.min && *n <= kind.max, wholeNumberFrom(kind));
    }
    case StoredKind::Reference: {
        const StoredKind& named = referencedKind(kind);
        if (named.kind == StoredKind::Reference) return std::nullopt;
        return misfitValue(named, value);
    }
    }
    return std::nullopt;
}

} // namespace

bool isMarker(const std::string& value) { return isUnsetMarker(value); }

std::optional<std::string> misfit(const StoredKind& kind, std::string_view value)
{
    if (isUnsetMarker(value)) {
        if (takesUnset(kind)) return std::nullopt;
        // A column that needs a value takes no marker, but a text that spells
        // one (a reply "nill"); a number or truth column reads its value below.
        if (kind.required && (value.empty() || kind.kind != StoredKind::Text)) return "a value: the column needs one";
    }
    return misfitValue(kind, value);
}

std::vector<const StoredKind*> columnKinds(const std::string& table, const std::vector<ColumnInfo>& columns)
{
    const StoredTable* declared = storedTable(table);
    std::vector<const StoredKind*> kinds;
    kinds.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const StoredKind* kind = declared ? storedKind(*declared, i, columns[i].name) : nullptr;
        if (!kind) throw LabError("the column " + columns[i].name + " of " + table + " has no declared kind");
        kinds.push_back(kind);
    }
    return kinds;
}

const StoredKind* declaredVariableKind(std::string_view variable)
{
    const std::string name = platform::text::lower(std::string(variable));
    for (const NamedKind& v : variableKinds())
        if (v.name == name) return &v.kind;
    // A port's variable: the port's name, "_" and the setting.
    for (std::size_t underscore = name.find('_'); underscore != std::string::npos;
         underscore = name.find('_', underscore + 1)) {
        if (!isInterfaceName(std::string_view(name).substr(0, underscore))) continue;
        const std::string setting = "*" + name.substr(underscore);
        for (const NamedKind& v : variableKinds())
            if (v.name == setting) return &v.kind;
    }
    return nullptr;
}

const StoredKind& variableKindOf(std::string_view variable)
{
    static const StoredKind bounded = [] {
        StoredKind k;
        k.kind = StoredKind::Text;
        k.longest = kLongestValue;
        k.why = "a setting of no declared kind, shown as written";
        return k;
    }();
    const StoredKind* declared = declaredVariableKind(variable);
    return declared ? *declared : bounded;
}

LabDevices::LabDevices(const std::vector<std::string>& names)
{
    for (const std::string& name : names) lowerNames_.insert(platform::text::lower(name));
}

bool LabDevices::holds(const std::string& name) const { return lowerNames_.count(platform::text::lower(name)) > 0; }

void checkMeaning(const StoredKind& kind, const std::string& column, const std::string& value, const LabDevices* devices)
{
    if (isMarker(value)) {
        // A lab file writes "no value" as a marker word: an empty line is a
        // value lost, refused in every column that holds more than free text
        // (a name, an address, a word of a closed set, a number, a device or
        // an interface) unless its declaration says the files write none so,
        // as it is where the column needs a value.
        const bool lost = value.empty() && referencedKind(kind).kind != StoredKind::Text && !kind.emptyIsUnset;
        if (lost || (!takesUnset(kind) && kind.required && (value.empty() || kind.kind != StoredKind::Text)))
            throw LabError("the column " + column + " needs a value, and " + quoted(value) + " leaves it unset");
        if (takesUnset(kind)) return;
    }
    if (const auto what = misfit(kind, value))
        throw LabError("the value " + quoted(value) + " is not " + *what + " (column " + column + ")");
    if (devices && namesDevice(kind) && !devices->holds(value))
        throw LabError("the value " + quoted(value) + " is not a device of the lab (column " + column + ")");
}

std::string declaredSpelling(const StoredKind& kind, const std::string& value)
{
    for (const std::string& word : kind.spellings)
        if (platform::text::iequals(word, value)) return word;
    return value;
}

void keepDeclaredSpelling(platform::db::Value& value, const StoredKind& kind)
{
    if (!kind.spellings.empty() && value.isText()) value = platform::db::Value(declaredSpelling(kind, value.toString()));
}

std::string flagReading(const StoredKind& kind, const std::string& line)
{
    // A number column that holds a flag (0 or 1): its truth words are its numbers.
    const bool flag = kind.kind == StoredKind::Number && !kind.numberAsText && kind.min >= -1 && kind.max <= 1;
    if (!flag) return line;
    return line == "True" ? "1" : line == "False" ? "0" : line;
}

RecordsSeen::RecordsSeen(const std::string& table, const std::vector<ColumnInfo>& columns) : table_(table)
{
    const StoredTable* declared = storedTable(table);
    for (const std::string& name : declared ? declared->key : std::vector<std::string>{})
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (platform::text::iequals(columns[i].name, name)) {
                key_.push_back(i);
                keyNames_ += (keyNames_.empty() ? "" : " and ") + columns[i].name;
            }
    if (key_.empty()) {
        for (std::size_t i = 0; i < columns.size(); ++i) key_.push_back(i);
        keyNames_ = "values";
    }
}

void RecordsSeen::add(const std::vector<platform::db::Value>& values, std::size_t line)
{
    std::string key;
    for (std::size_t i : key_) {
        // Letter case aside, as the tables compare names.
        if (i < values.size()) key += platform::text::lower(values[i].toString());
        key += '\x1f';
    }
    const auto [first, added] = lineOf_.emplace(std::move(key), line);
    if (!added)
        throw LabError("the record repeats the " + keyNames_ + " of the record at line " + std::to_string(first->second)
                       + " (table " + table_ + ")");
}

} // namespace kestrun::detail
