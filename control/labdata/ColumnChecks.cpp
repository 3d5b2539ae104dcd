#include "ColumnChecks.h"

#include "Ipv4.h"
#include "LabText.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>

namespace kestrun::detail {

namespace {

constexpr ColumnRule kFree{};
constexpr ColumnRule kAddress{Meaning::Address};
constexpr ColumnRule kMask{Meaning::Mask};
constexpr ColumnRule kWildcard{Meaning::Wildcard};
constexpr ColumnRule kInterface{Meaning::InterfaceName};
constexpr ColumnRule number(long long min, long long max) { return {Meaning::Number, min, max}; }

// A device number: the tags of the routing sections take 16-bit numbers.
constexpr ColumnRule kDevice = number(0, 32767);
constexpr ColumnRule kVlan = number(1, 4094);
constexpr ColumnRule kCount = number(0, INT_MAX);
constexpr ColumnRule kAs = number(1, 65535);
constexpr ColumnRule kPort = number(0, 65535);
// An interface's access lists: -1 or 0 for none, else a standard or extended list.
constexpr ColumnRule kInterfaceList = number(-1, 199);
// An OSPF area number, -1 for none.
constexpr ColumnRule kArea = number(-1, INT_MAX);
constexpr ColumnRule kFlag = number(0, 1);
constexpr ColumnRule kTruth{Meaning::Truth};

using Rules = std::map<std::string, ColumnRule>;

// The interface columns the routing, OSPF and EIGRP sections share.
Rules interfaceRules(Rules more)
{
    Rules rules = {{"index", kCount},         {"ref", kDevice},           {"int_name", kInterface},
                   {"ip", kAddress},          {"mask", kMask},            {"next_hop_intname", kInterface},
                   {"next_hopip", kAddress},  {"next_hopmask", kMask},    {"nwnum", kAddress},
                   {"metric", kCount},        {"in_acl_num", kInterfaceList}, {"out_acl_num", kInterfaceList},
                   {"nat_inside_int", kFlag}, {"nat_outside_int", kFlag}};
    rules.merge(more);
    return rules;
}

// The rules by table (lower case, without "_def") and column (lower case).
const std::map<std::string, Rules>& tableRules()
{
    static const std::map<std::string, Rules> rules = {
        {"vlan_info", {{"vlan_num", kVlan}, {"ref_dev", kDevice}}},
        {"mac_addr", {{"vla_num", kVlan}}},
        {"frame_map",
         {{"index", kCount}, {"subint_num", number(-1, INT_MAX)}, {"subint_ip", kAddress}, {"subint_mask", kMask},
          {"dest_ipadd", kAddress}, {"dlci_num", number(0, 1023)}, {"broadcast", kFlag}, {"ref", kDevice}}},
        {"int_device", {{"index", kDevice}}},
        {"int_det",
         {{"index", kCount}, {"int_name", kInterface}, {"ip_address", kAddress}, {"mask_address", kMask},
          {"dailer_dest_ip", kAddress}, {"ref", kDevice}}},
        {"ospf_dev", {{"device_id", kAddress}, {"transit_area", kArea}, {"vlink_to_router", kAddress}}},
        {"nat_dev", {{"nat_status", kFlag}}},
        {"nat_inout",
         {{"ref", kDevice}, {"inside_local", kAddress}, {"inside_global", kAddress}, {"outside_local", kAddress},
          {"outside_global", kAddress}, {"source_list", number(0, 199)}, {"source_interface", kInterface}}},
        {"access_list",
         {{"accesslist_num", number(1, 99)}, {"ip", kAddress}, {"wildcard_mask", kWildcard}, {"ref_devce", kDevice}}},
        {"ext_aclist",
         {{"acl_num", number(100, 199)}, {"saddr", kAddress}, {"swcmask", kWildcard}, {"sportno", kPort},
          {"daddr", kAddress}, {"dwcmask", kWildcard}, {"dportno", kPort}, {"ref_device", kDevice}}},
        {"arp", {{"int_name", kInterface}, {"ip_addr", kAddress}, {"ref", kDevice}}},
        {"ipv_info",
         {{"int_name", kInterface}, {"next_hop_intname", kInterface}, {"ref", kDevice}, {"int_index", kCount},
          {"ipv6_enable", kFlag}}},
        {"dhcp_info_tbl",
         {{"int_name", kInterface}, {"next_hop_intname", kInterface}, {"ref", kDevice}, {"ip_add_range", kAddress},
          {"mask_add", kMask}, {"lease", kCount}, {"dns_serv_addr", kAddress}, {"default_gate_addr", kAddress},
          {"ip_add", kAddress}}},
        {"bgp_ip",
         {{"int_name", kInterface}, {"ip_add", kAddress}, {"mask_add", kMask}, {"next_hop_intname", kInterface},
          {"next_hopip", kAddress}, {"next_hopmask", kMask}, {"ref", kDevice}, {"as_number", number(0, 65535)},
          {"local_pref", kCount}, {"metric", kCount}}},
        {"bgp_negtbl",
         {{"neg_ip", kAddress}, {"neg_asnum", kAs}, {"weight", kPort}, {"shutdown", kFlag}, {"ref", kDevice}}},
        {"redist_tbl", {{"ref", kDevice}}},
        {"devicenames", {{"dev_num", kDevice}, {"xpos", number(0, 32767)}, {"ypos", number(0, 32767)}}},
        {"eigrp_asnum", {{"dev_no", kDevice}, {"as_num", kAs}}},
        {"nat_pool",
         {{"beg_in_global", kAddress}, {"end_in_global", kAddress}, {"subnet_mask", kMask},
          {"accesslist_num", number(1, 199)}, {"dev_ref", kDevice}}},
        {"route_ip", interfaceRules({})},
        {"ospf_ip",
         interfaceRules({{"int_area_num", kArea}, {"nxt_int_area_num", kArea}})},
        {"eigrp_ip", interfaceRules({})},
    };
    return rules;
}

std::string lower(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A lab table's name in lower case without "_def": the rules of a table hold
// for its default-lab twin.
std::string labTableName(const std::string& table)
{
    std::string name = lower(table);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, "_def") == 0) name.resize(name.size() - 4);
    return name;
}

// The whole number at the start of a value (blanks skipped, an optional
// sign); none when the value begins with no digit or goes on with a fraction.
std::optional<long long> leadingWholeNumber(const std::string& value)
{
    const std::string t = trimBlanks(value);
    if (t.empty()) return 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t digits = i;
    long long n = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        if (n > LLONG_MAX / 100) return std::nullopt;
        n = n * 10 + (t[i++] - '0');
    }
    if (i == digits) return std::nullopt;
    if (i + 1 < t.size() && t[i] == '.' && std::isdigit(static_cast<unsigned char>(t[i + 1]))) return std::nullopt;
    return negative ? -n : n;
}

// An interface name: its type in letters (a hyphen allowed), then its number
// in digits, with "/", "." and ":" between the parts (Serial0/0.1).
bool isInterfaceName(const std::string& value)
{
    if (value.size() > kLongestName) return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < value.size() && (isLetter(value[i]) || (i > 0 && value[i] == '-'))) ++i;
    if (i == 0 || i == value.size() || !isDigit(value[i])) return false;
    return std::all_of(value.begin() + static_cast<long>(i), value.end(),
                       [&](char c) { return isDigit(c) || c == '/' || c == '.' || c == ':'; });
}

} // namespace

bool isMarker(const std::string& value)
{
    static const char* const markers[] = {"UA", "NA", "nill", "Not Set", "Unassigned", "unassigned", ""};
    return std::any_of(std::begin(markers), std::end(markers), [&](const char* m) { return value == m; });
}

std::vector<ColumnRule> columnRules(const std::string& table, const std::vector<ColumnInfo>& columns)
{
    const std::string name = labTableName(table);
    // A number column without a rule of its own takes any whole number of its
    // 32-bit range: a word there would load as 0. A truth column takes True,
    // False, 0, 1 or -1 (the true of the files' origin): 7 is no truth value.
    std::vector<ColumnRule> rules;
    rules.reserve(columns.size());
    for (const ColumnInfo& column : columns)
        rules.push_back(column.kind == ColumnKind::Number    ? number(INT_MIN, INT_MAX)
                        : column.kind == ColumnKind::Boolean ? kTruth
                                                             : kFree);
    const auto found = tableRules().find(name);
    if (found == tableRules().end()) return rules;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (const auto rule = found->second.find(lower(columns[i].name)); rule != found->second.end())
            rules[i] = rule->second;
    return rules;
}

ColumnRule variableRule(const std::string& variable)
{
    const std::string name = lower(variable);
    if (name == "cdp_holdtime") return number(10, 255);
    if (name == "default_gateway" || name == "fastethernet1_ip_address") return kAddress;
    if (name == "fastethernet1_dec_mask") return kMask;
    return kFree;
}

void checkMeaning(const ColumnRule& rule, const std::string& column, const std::string& value)
{
    const auto refuse = [&](const std::string& what) {
        throw LabError("the value " + quoted(value) + " is not " + what + " (column " + column + ")");
    };
    switch (rule.meaning) {
    case Meaning::Free:
        return;
    case Meaning::Address:
    case Meaning::Wildcard:
        if (isMarker(value) || ipv4::normalised(value)) return;
        refuse(rule.meaning == Meaning::Address ? "an address" : "a wildcard mask");
        return;
    case Meaning::Mask:
        if (isMarker(value) || (ipv4::normalised(value) && ipv4::isContiguousMask(value))) return;
        refuse("a mask (an address whose one bits run unbroken from the top)");
        return;
    case Meaning::InterfaceName:
        if (isMarker(value)) return;
        if (isInterfaceName(value)) return;
        refuse("an interface name (a type of letters and its number, such as Ethernet0 or FastEthernet0/1)");
        return;
    case Meaning::Truth: {
        const std::string t = trimBlanks(value);
        if (platform::text::iequals(t, "True") || platform::text::iequals(t, "False") || t == "0" || t == "1"
            || t == "-1")
            return;
        refuse("a truth value (True, False, 1, 0 or -1)");
        return;
    }
    case Meaning::Number: {
        const auto n = leadingWholeNumber(value);
        if (n && *n >= rule.min && *n <= rule.max) return;
        refuse("a whole number from " + std::to_string(rule.min) + " to " + std::to_string(rule.max));
        return;
    }
    }
}

void checkUpdateValue(const ColumnRule& rule, const std::string& column, const std::string& line)
{
    const bool number = rule.meaning == Meaning::Number;
    checkMeaning(rule, column, number && line == "True" ? "1" : number && line == "False" ? "0" : line);
}

namespace {

// The key columns of a table's records, by name; none: every column.
std::vector<std::string> keyColumnNames(const std::string& table)
{
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"route_ip", {"ref", "int_name"}},   {"ospf_ip", {"ref", "int_name"}},      {"eigrp_ip", {"ref", "int_name"}},
        {"bgp_ip", {"ref", "int_name"}},     {"int_det", {"ref", "int_name"}},      {"int_device", {"index"}},
        {"devicenames", {"dev_name"}},       {"vlan_info", {"vlan_num", "ref_dev"}},
    };
    const auto found = keys.find(labTableName(table));
    return found == keys.end() ? std::vector<std::string>{} : found->second;
}

} // namespace

RecordsSeen::RecordsSeen(const std::string& table, const std::vector<ColumnInfo>& columns) : table_(table)
{
    for (const std::string& name : keyColumnNames(table))
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (lower(columns[i].name) == name) {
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
        if (i < values.size()) key += lower(values[i].toString());
        key += '\x1f';
    }
    const auto [first, added] = lineOf_.emplace(std::move(key), line);
    if (!added)
        throw LabError("the record repeats the " + keyNames_ + " of the record at line " + std::to_string(first->second)
                       + " (table " + table_ + ")");
}

} // namespace kestrun::detail
