#include "ColumnChecks.h"

#include "Ipv4.h"
#include "StoredText.h"
#include "LabText.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>

namespace kestrun::detail {

namespace {

constexpr ColumnRule number(long long min, long long max) { return {Meaning::Number, min, max}; }
// A number held in a text column, where a marker says "not set".
constexpr ColumnRule numberOrUnset(long long min, long long max)
{
    return {Meaning::Number, min, max, nullptr, Unset::Taken};
}
constexpr ColumnRule keyword(const char* words) { return {Meaning::Keyword, 0, 0, words}; }
constexpr ColumnRule requiredKeyword(const char* words) { return {Meaning::Keyword, 0, 0, words, Unset::Refused}; }
// Text shown as written, of at most `longest` characters.
constexpr ColumnRule text(long long longest = 0) { return {Meaning::Free, 0, longest}; }

constexpr ColumnRule kAddress{Meaning::Address};
constexpr ColumnRule kMask{Meaning::Mask};
constexpr ColumnRule kWildcard{Meaning::Wildcard};
constexpr ColumnRule kInterface{Meaning::InterfaceName};
// The interface a record describes: every record names one.
constexpr ColumnRule kOwnInterface{Meaning::InterfaceName, 0, 0, nullptr, Unset::Refused};
constexpr ColumnRule kIpv6{Meaning::Ipv6Address};
constexpr ColumnRule kMac{Meaning::MacAddress};
constexpr ColumnRule kOwnMac{Meaning::MacAddress, 0, 0, nullptr, Unset::Refused};
constexpr ColumnRule kSwitchPort{Meaning::SwitchPort, 0, 0, nullptr, Unset::Refused};
constexpr ColumnRule kDeviceName{Meaning::DeviceName};
// The device a record belongs to, by its name: every record names one.
constexpr ColumnRule kOwnDevice{Meaning::DeviceName, 0, 0, nullptr, Unset::Refused};
constexpr ColumnRule kTruth{Meaning::Truth};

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
// The letter an IPv4 routing process is stored as: none (d), RIP, OSPF, EIGRP, BGP.
constexpr ColumnRule kProtocolLetter = requiredKeyword("d|r|o|e|b");
// A name typed at the console (a pool, a peer group, a host, a domain).
constexpr ColumnRule kName = text(kLongestName);
constexpr ColumnRule kUpDown = keyword("up|down");

using Rules = std::map<std::string, ColumnRule>;

// The interface columns the routing, OSPF and EIGRP sections share.
Rules interfaceRules(Rules more)
{
    Rules rules = {{"index", kCount},          {"ref", kDevice},
                   {"int_name", kOwnInterface}, {"ip", kAddress},
                   {"mask", kMask},             {"next_hop_devname", kDeviceName},
                   {"next_hop_intname", kInterface}, {"next_hopip", kAddress},
                   {"next_hopmask", kMask},     {"int_status", kTruth},
                   {"nw_protocol", kProtocolLetter}, {"nwnum", kAddress},
                   {"metric", kCount},          {"mac_addr", kMac},
                   {"in_acl_num", kInterfaceList}, {"out_acl_num", kInterfaceList},
                   {"nat_inside_int", kFlag},   {"nat_outside_int", kFlag},
                   {"l2_isdn", kTruth},         {"l2_frame", kTruth}};
    rules.merge(more);
    return rules;
}

// What every column of every lab table that a lab file gives means, by table
// (lower case, without "_def") and column (lower case). The free texts are
// shown as written and decide nothing: descriptions, passwords, the names a
// candidate types for a VLAN, a pool, a peer group or a domain.
const std::map<std::string, Rules>& tableRules()
{
    static const std::map<std::string, Rules> rules = {
        {"route_ip", interfaceRules({})},
        {"ospf_ip",
         interfaceRules({{"int_area_num", kArea},
                         {"nxt_int_area_num", kArea},
                         // An area's type: normal, stub, totally stubby.
                         {"int_area_type", keyword("N|S|T")},
                         {"nxt_int_area_type", keyword("N|S|T")},
                         {"con_to_backbone", kTruth},
                         {"nxt_con_to_backbone", kTruth}})},
        {"eigrp_ip", interfaceRules({})},
        {"vlan_info", {{"vlan_num", kVlan}, {"vlan_name", text(36)}, {"ref_dev", kDevice}}},
        {"mac_addr",
         {{"vla_num", kVlan}, {"mac_addr", kOwnMac}, {"type", requiredKeyword("DYNAMIC|STATIC")},
          {"ports", kSwitchPort}, {"dev_name", kDeviceName}}},
        {"port_security", {{"port", kSwitchPort}, {"mac_addr", kOwnMac}, {"dev_name", kDeviceName}}},
        {"frame_map",
         {{"index", kCount},
          {"subint_num", number(-1, INT_MAX)},
          {"subint_ip", kAddress},
          {"subint_mask", kMask},
          {"protocol_name", keyword("ip")},
          {"dest_ipadd", kAddress},
          {"dlci_num", number(0, 1023)},
          {"broadcast", kFlag},
          {"frame_type", keyword("point-to-point|multipoint|cisco|ietf")},
          {"ref", kDevice},
          {"encap_short", keyword("dot1q|framerelay")},
          {"shutdown", kTruth},
          {"description", text()},
          {"dot1q_vlan", numberOrUnset(1, 4094)}}},
        {"int_device", {{"index", kDevice}, {"dev_name", kOwnDevice}}},
        {"int_det",
         {{"index", kCount},
          {"int_name", kOwnInterface},
          {"ip_address", kAddress},
          {"mask_address", kMask},
          {"shutdown", kUpDown},
          {"line", kUpDown},
          {"prot", kUpDown},
          {"description", text()},
          {"encap_short", keyword("hdlc|ppp|framerelay")},
          {"lmi_type", keyword("cisco|ansi|q933a")},
          {"frame_type", keyword("cisco|ietf")},
          {"dailer_dest_ip", kAddress},
          {"d_group_num", numberOrUnset(1, 99)},
          // A dialing sequence of up to 10 digits.
          {"d_string", text(10)},
          {"clock_rate", numberOrUnset(300, 8000000)},
          {"bandwidth", numberOrUnset(0, 44736)},
          {"keepalive", numberOrUnset(0, 32767)},
          {"cdp_enable", keyword("enabled|disabled")},
          {"dlci_num", numberOrUnset(16, 1007)},
          {"mac_address", kMac},
          {"duplex", keyword("auto|full|half")},
          {"speed", keyword("10|100|auto")},
          // A SPID of up to 9 characters.
          {"isdn_spid", text(9)},
          {"dialer_list", numberOrUnset(1, 99)},
          {"ref", kDevice},
          {"mtu", numberOrUnset(0, 4294967295LL)},
          {"delay", numberOrUnset(1, 16777215)},
          {"ppp_auth", keyword("chap|pap|chap pap|pap chap")}}},
        {"ospf_dev",
         {{"dev_no", kDevice},
          {"dev_name", kOwnDevice},
          {"device_id", kAddress},
          {"virtual_link", kTruth},
          {"transit_area", kArea},
          {"vlink_to_router", kAddress}}},
        {"nat_dev", {{"dev_no", kDevice}, {"dev_name", kOwnDevice}, {"nat_status", kFlag}}},
        {"nat_inout",
         {{"ref", kDevice},
          {"inside_local", kAddress},
          {"inside_global", kAddress},
          {"outside_local", kAddress},
          {"outside_global", kAddress},
          // The protocol of a translation's ports: none (d), TCP or UDP.
          {"in_gl_rprot", keyword("d|tcp|udp")},
          {"out_gl_rprot", keyword("d|tcp|udp")},
          {"source_list", number(0, 199)},
          {"source_interface", kInterface}}},
        {"access_list",
         {{"accesslist_num", number(1, 99)}, {"ip", kAddress}, {"wildcard_mask", kWildcard}, {"deny", kTruth},
          {"ref_devce", kDevice}}},
        {"ext_aclist",
         {{"acl_num", number(100, 199)},
          {"acl_pmt", kTruth},
          {"acl_deny", kTruth},
          {"prot_type", requiredKeyword("ip|icmp|tcp|udp")},
          {"saddr", kAddress},
          {"swcmask", kWildcard},
          {"soptr", keyword("eq|gt|lt")},
          {"sportno", kPort},
          {"daddr", kAddress},
          {"dwcmask", kWildcard},
          {"doptr", keyword("eq|gt|lt")},
          {"dportno", kPort},
          {"ref_device", kDevice}}},
        {"arp", {{"int_name", kOwnInterface}, {"ip_addr", kAddress}, {"mac_addr", kMac}, {"ref", kDevice}}},
        {"ipv_info",
         {{"int_name", kOwnInterface},
          {"next_hop_dev", kDeviceName},
          {"next_hop_intname", kInterface},
          {"ref", kDevice},
          {"ip_fulladd", kIpv6},
          {"ip_entadd", kIpv6},
          // The prefix length.
          {"subnet_mask", numberOrUnset(0, 128)},
          {"interface_id", ColumnRule{Meaning::Ipv6InterfaceId}},
          {"int_index", kCount},
          {"next_hopip", kIpv6},
          {"next_hopmask", numberOrUnset(0, 128)},
          {"ipv6_enable", kFlag},
          {"link_localaddr", kIpv6},
          {"nw_protocol", kProtocolLetter}}},
        {"dhcp_info_tbl",
         {{"int_name", kOwnInterface},
          {"next_hop_dev", kDeviceName},
          {"next_hop_intname", kInterface},
          {"ref", kDevice},
          {"dhcp_type", keyword("server|client")},
          {"pool_name", kName},
          {"ip_add_range", kAddress},
          {"mask_add", kMask},
          {"lease", kCount},
          {"domain_name", kName},
          {"dns_serv_addr", kAddress},
          {"default_gate_addr", kAddress},
          {"ip_add", kAddress},
          {"mac_addr", kMac}}},
        {"bgp_ip",
         {{"int_name", kOwnInterface},
          {"ip_add", kAddress},
          {"mask_add", kMask},
          {"next_hop_devname", kDeviceName},
          {"next_hop_intname", kInterface},
          {"next_hopip", kAddress},
          {"next_hopmask", kMask},
          {"ref", kDevice},
          {"as_number", number(0, 65535)},
          {"local_pref", kCount},
          {"nw_protocol", kProtocolLetter},
          {"metric", kCount},
          {"int_status", kTruth}}},
        {"bgp_negtbl",
         {{"neg_ip", kAddress},
          {"neg_asnum", kAs},
          {"neg_pass", text(80)},
          {"neg_conn", kTruth},
          {"weight", kPort},
          {"peer_grpname", kName},
          {"shutdown", kFlag},
          {"ref", kDevice}}},
        {"redist_tbl",
         {{"nw_protocol", requiredKeyword("r|o|e|b")},
          {"statictorip", kTruth},
          {"eigrptorip", kTruth},
          {"ospftorip", kTruth},
          {"statictoeigrp", kTruth},
          {"riptoeigrp", kTruth},
          {"ospftoeigrp", kTruth},
          {"statictoospf", kTruth},
          {"riptoospf", kTruth},
          {"eigrptoospf", kTruth},
          {"ref", kDevice}}},
        {"devicenames",
         {{"dev_num", kDevice}, {"dev_name", kOwnDevice}, {"xpos", number(0, 32767)}, {"ypos", number(0, 32767)}}},
        {"eigrp_asnum", {{"dev_no", kDevice}, {"as_num", kAs}}},
        {"nat_pool",
         {{"pool_name", ColumnRule{Meaning::Free, 0, static_cast<long long>(kLongestName), nullptr, Unset::Refused}},
          {"beg_in_global", kAddress},
          {"end_in_global", kAddress},
          {"subnet_mask", kMask},
          {"accesslist_num", number(1, 199)},
          {"glob_port", keyword("d|tcp|udp")},
          {"dev_ref", kDevice}}},
        {"switch_macaddr", {{"dev_name", kOwnDevice}, {"mac_addr", kOwnMac}}},
    };
    return rules;
}

// The configuration variables of the device blocks, by name in lower case;
// a port's variables ("FastEthernet0/1_vlan") by what follows the port's
// name ("*_vlan"). The free texts are shown as written: passwords, banners,
// descriptions, the saved configuration, names and settings a show prints.
const Rules& variableRules()
{
    static const Rules rules = {
        {"hostname", ColumnRule{Meaning::Free, 0, static_cast<long long>(kLongestName), nullptr, Unset::Refused}},
        {"enable_password", text(80)},
        {"secret_password", text(80)},
        {"lineconsole_pass", text(80)},
        {"lineaux_pass", text(80)},
        {"linevty_pass", text(80)},
        {"startup-config", text()},
        {"default_gateway", kAddress},
        {"unicast_routing", keyword("enable|disable")},
        {"cdp_holdtime", numberOrUnset(10, 255)},
        {"loopback_int", keyword("enable|disable")},
        {"accesslist_num", numberOrUnset(1, 199)},
        {"isdn_switch_type", keyword("basic-5ess|basic-dms100|basic-ni1|basic-ni2|pri-net5")},
        {"dlist_type", keyword("permit|deny")},
        {"telnetsession_id", numberOrUnset(0, INT_MAX)},
        {"telneted_host1", kName},
        {"telneted_host2", kName},
        {"telneted_host3", kName},
        {"ethernet0_ip_address", kAddress},
        {"ethernet0_dec_mask", kMask},
        {"vtp_mode", keyword("client|server|transparent")},
        {"vtp_domain", text(32)},
        {"vtp_pass", text(64)},
        {"vtp_prun", keyword("enable|disable")},
        {"fastethernet1_ip_address", kAddress},
        {"fastethernet1_dec_mask", kMask},
        {"*_line", kUpDown},
        {"*_prot", kUpDown},
        {"*_shutdown", kUpDown},
        {"*_vlan", numberOrUnset(1, 4094)},
        {"*_trunk_opmode", keyword("access|trunk")},
        {"*_trunk_admode", keyword("access|trunk|dynamic desirable|dynamic auto")},
        {"*_security", keyword("enable|disable")},
        {"*_secmax", numberOrUnset(1, 132)},
        {"*_secviolatmode", keyword("protect|restrict|shutdown")},
        {"*_speed", keyword("10|100|auto")},
        {"*_duplex", keyword("auto|full|half")},
        {"*_description", text()},
        {"ip_routing", text(kLongestName)},
        {"ipx_routing", text(kLongestName)},
        {"cdp_run", keyword("enable|disable")},
        {"cdp_advertise", keyword("enable|disable")},
        {"domain_lookup", text(kLongestName)},
        {"static_route", text()},
        {"banner_motd", text()},
        {"banner_exec", text()},
        {"banner_login", text()},
        {"dlist_num", numberOrUnset(1, 99)},
        {"dlist_protocol", keyword("ip")},
        {"clock_time", text(kLongestName)},
        {"clock_day", text(kLongestName)},
        {"clock_month", text(kLongestName)},
        {"clock_year", text(kLongestName)},
        {"clock_set_at", numberOrUnset(0, LLONG_MAX / 100)},
        {"rip_version", numberOrUnset(1, 2)},
        {"rip_timers", text(kLongestName)},
        {"rip_maximum_paths", numberOrUnset(1, 16)},
        {"ospf_router_id", kAddress},
        {"snmp_traps_vtp", text(kLongestName)},
        {"description", text()},
        {"lineconsole_login", text(kLongestName)},
        {"lineconsole_exectimeout_min", numberOrUnset(0, 35791)},
        {"lineconsole_exectimeout_sec", numberOrUnset(0, 2147483)},
        {"lineaux_login", text(kLongestName)},
        {"lineaux_exectimeout_min", numberOrUnset(0, 35791)},
        {"lineaux_exectimeout_sec", numberOrUnset(0, 2147483)},
        {"linevty_login", text(kLongestName)},
        {"linevty_exectimeout_min", numberOrUnset(0, 35791)},
        {"linevty_exectimeout_sec", numberOrUnset(0, 2147483)},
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

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An interface name: its type in letters (a hyphen allowed), then its number
// in digits, with "/", "." and ":" between the parts (Serial0/0.1).
bool isInterfaceName(const std::string& value)
{
    if (value.size() > kLongestName) return false;
    std::size_t i = 0;
    while (i < value.size() && (isLetter(value[i]) || (i > 0 && value[i] == '-'))) ++i;
    if (i == 0 || i == value.size() || !isDigit(value[i])) return false;
    return std::all_of(value.begin() + static_cast<long>(i), value.end(),
                       [&](char c) { return isDigit(c) || c == '/' || c == '.' || c == ':'; });
}

// The parts of a text between `separator`s.
std::vector<std::string> parts(const std::string& value, char separator)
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

// Eight hex groups, or fewer around one "::".
bool isIpv6Address(const std::string& value)
{
    if (value.size() > 39) return false;
    const std::size_t gap = value.find("::");
    if (gap == std::string::npos) return areHexGroups(parts(value, ':')) && parts(value, ':').size() == 8;
    if (value.find("::", gap + 1) != std::string::npos) return false;
    const std::string head = value.substr(0, gap), tail = value.substr(gap + 2);
    std::size_t count = 0;
    for (const std::string& side : {head, tail}) {
        if (side.empty()) continue;
        const auto groups = parts(side, ':');
        if (!areHexGroups(groups)) return false;
        count += groups.size();
    }
    return count <= 7;
}

// Three dotted groups of four hex digits.
bool isMacAddress(const std::string& value)
{
    const auto groups = parts(value, '.');
    return groups.size() == 3 && std::all_of(groups.begin(), groups.end(), [](const std::string& g) {
               return g.size() == 4 && std::all_of(g.begin(), g.end(), isHexDigit);
           });
}

// A slot and port number: 0/12.
bool isSwitchPort(const std::string& value)
{
    const auto numbers = parts(value, '/');
    return numbers.size() == 2 && std::all_of(numbers.begin(), numbers.end(), [](const std::string& n) {
               return !n.empty() && n.size() <= 3 && std::all_of(n.begin(), n.end(), isDigit);
           });
}

bool isKeyword(const char* words, const std::string& value)
{
    if (!words || value.empty()) return false;
    const auto set = parts(words, '|');
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool isPrintableAscii(const std::string& value)
{
    return std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::size_t longestText(const ColumnRule& rule)
{
    return rule.max > 0 ? static_cast<std::size_t>(rule.max) : kLongestValue;
}

} // namespace

bool isMarker(const std::string& value) { return isUnsetMarker(value); }

bool takesUnset(const ColumnRule& rule)
{
    switch (rule.unset) {
    case Unset::Taken: return true;
    case Unset::Refused: return false;
    case Unset::ByMeaning: break;
    }
    return rule.meaning != Meaning::Number && rule.meaning != Meaning::Truth;
}

std::optional<ColumnRule> declaredRule(const std::string& table, const std::string& column)
{
    const auto found = tableRules().find(labTableName(table));
    if (found == tableRules().end()) return std::nullopt;
    const auto rule = found->second.find(lower(column));
    if (rule == found->second.end()) return std::nullopt;
    return rule->second;
}

std::vector<ColumnRule> columnRules(const std::string& table, const std::vector<ColumnInfo>& columns)
{
    std::vector<ColumnRule> rules;
    rules.reserve(columns.size());
    for (const ColumnInfo& column : columns) {
        const auto rule = declaredRule(table, column.name);
        if (!rule) throw LabError("the column " + column.name + " of " + table + " has no declared kind");
        rules.push_back(*rule);
    }
    return rules;
}

std::optional<ColumnRule> declaredVariableRule(const std::string& variable)
{
    const std::string name = lower(variable);
    if (const auto rule = variableRules().find(name); rule != variableRules().end()) return rule->second;
    // A port's variable: the port's name, "_" and the setting.
    for (std::size_t underscore = name.find('_'); underscore != std::string::npos;
         underscore = name.find('_', underscore + 1)) {
        if (!isInterfaceName(name.substr(0, underscore))) continue;
        if (const auto rule = variableRules().find("*" + name.substr(underscore)); rule != variableRules().end())
            return rule->second;
    }
    return std::nullopt;
}

ColumnRule variableRule(const std::string& variable) { return declaredVariableRule(variable).value_or(text()); }

LabDevices::LabDevices(const std::vector<std::string>& names)
{
    for (const std::string& name : names) lowerNames_.insert(lower(name));
}

bool LabDevices::holds(const std::string& name) const { return lowerNames_.count(lower(name)) > 0; }

namespace {

// What a value should have been, when it does not fit its rule; none when it fits.
std::optional<std::string> misfit(const ColumnRule& rule, const std::string& value, const LabDevices* devices)
{
    const auto unless = [](bool fits, std::string what) { return fits ? std::nullopt : std::optional(std::move(what)); };
    switch (rule.meaning) {
    case Meaning::Free:
        if (value.size() > longestText(rule))
            return "a text of at most " + std::to_string(longestText(rule)) + " characters";
        return unless(isPrintableAscii(value), "printable text (letters, digits, blanks and punctuation)");
    case Meaning::Address:
        return unless(ipv4::normalised(value).has_value(), "an address");
    case Meaning::Wildcard:
        return unless(ipv4::normalised(value).has_value(), "a wildcard mask");
    case Meaning::Mask:
        return unless(ipv4::normalised(value) && ipv4::isContiguousMask(value),
                      "a mask (an address whose one bits run unbroken from the top)");
    case Meaning::InterfaceName:
        return unless(isInterfaceName(value),
                      "an interface name (a type of letters and its number, such as Ethernet0 or FastEthernet0/1)");
    case Meaning::Ipv6Address:
        return unless(isIpv6Address(value), "an IPv6 address");
    case Meaning::Ipv6InterfaceId:
        return unless(parts(value, ':').size() == 4 && areHexGroups(parts(value, ':')),
                      "an IPv6 interface identifier (four groups of hex digits)");
    case Meaning::MacAddress:
        return unless(isMacAddress(value),
                      "a hardware address (three dotted groups of four hex digits, such as 0210.7a60.1a01)");
    case Meaning::SwitchPort:
        return unless(isSwitchPort(value), "a switch port (a slot and a port number, such as 0/12)");
    case Meaning::Keyword: {
        std::string words;
        for (const std::string& word : parts(rule.words ? rule.words : "", '|'))
            words += (words.empty() ? "" : ", ") + quoted(word);
        return unless(isKeyword(rule.words, value), "one of " + words);
    }
    case Meaning::DeviceName:
        if (!isPrintableAscii(value) || value.size() > kLongestName) return "a device name";
        return unless(!devices || devices->holds(value), "a device of the lab");
    case Meaning::Truth: {
        const std::string t = trimBlanks(value);
        return unless(platform::text::iequals(t, "True") || platform::text::iequals(t, "False") || t == "0"
                          || t == "1" || t == "-1",
                      "a truth value (True, False, 1, 0 or -1)");
    }
    case Meaning::Number: {
        // Nothing may follow the number: "5x" is no VLAN 5. An empty value
        // of a number column is 0.
        const auto n = value.empty() && rule.unset != Unset::Taken ? std::optional<long long>(0)
                                                                   : platform::text::wholeNumber(value);
        return unless(n && *n >= rule.min && *n <= rule.max,
                      "a whole number from " + std::to_string(rule.min) + " to " + std::to_string(rule.max));
    }
    }
    return std::nullopt;
}

} // namespace

void checkMeaning(const ColumnRule& rule, const std::string& column, const std::string& value,
                  const LabDevices* devices)
{
    if (isMarker(value)) {
        if (takesUnset(rule)) return;
        if (rule.unset == Unset::Refused)
            throw LabError("the column " + column + " needs a value, and " + quoted(value) + " leaves it unset");
        // A number or truth column reads its value below (an empty number is 0).
    }
    if (const auto what = misfit(rule, value, devices))
        throw LabError("the value " + quoted(value) + " is not " + *what + " (column " + column + ")");
}

void checkUpdateValue(const ColumnRule& rule, const std::string& column, const std::string& line,
                      const LabDevices* devices)
{
    const bool number = rule.meaning == Meaning::Number;
    checkMeaning(rule, column, number && line == "True" ? "1" : number && line == "False" ? "0" : line, devices);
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
