#include "SyntaxEvaluator.h"

#include "CommandTree.h"
#include "Interpreter.h"
#include "Ipv6Syntax.h"
#include "Lab.h"
#include "SessionState.h"
#include "SqlLike.h"
#include "text/Md5Crypt.h"
#include "text/Text.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace kestrun {

using platform::db::Value;

std::optional<double> readNumber(std::string_view w)
{
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    bool digits = false;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) { ++i; digits = true; }
    if (i < w.size() && w[i] == '.') {
        ++i;
        while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) { ++i; digits = true; }
    }
    if (!digits || i != w.size() || w.size() > 64) return std::nullopt;
    return std::strtod(std::string(w).c_str(), nullptr);
}

void recordParamValue(LineValues& v, const std::string& value)
{
    if (v.matchCount < 0) v.matchCount = 0;
    if (v.matchCount >= static_cast<int>(v.paramValues.size())) return;
    v.paramValues[static_cast<std::size_t>(v.matchCount)] = value;
    ++v.matchCount;
}

namespace {

constexpr double kMaxSubInterface = 429497293;

struct Ctx {
    SessionState& s;   // the line's copy of the session: interface and mode context
    LineValues& v;     // the line's own values
    Lab& lab;
    const std::string& word;
};

using Rule = std::function<bool(const Ctx&)>;

bool inRange(std::string_view w, double lo, double hi)
{
    auto n = readNumber(w);
    return n && *n >= lo && *n <= hi;
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool nameOf(std::string_view w, bool digitsAllowed, bool dotsAllowed)
{
    if (w.empty() || w.size() > 40) return false;
    for (unsigned char c : w)
        if (!(isLetter(c) || (digitsAllowed && isDigit(c)) || (dotsAllowed && c == '.'))) return false;
    return true;
}

Rule range(double lo, double hi, bool record)
{
    return [=](const Ctx& c) {
        if (!inRange(c.word, lo, hi)) return false;
        if (record) recordParamValue(c.v, c.word);
        return true;
    };
}

Rule lessThan(double bound, bool record)
{
    return [=](const Ctx& c) {
        auto n = readNumber(c.word);
        if (!n || !(*n < bound)) return false;
        if (record) recordParamValue(c.v, c.word);
        return true;
    };
}

Rule keywords(std::vector<std::string> list, bool record)
{
    return [list = std::move(list), record](const Ctx& c) {
        for (const auto& k : list)
            if (platform::text::iequals(k, c.word)) {
                if (record) recordParamValue(c.v, c.word);
                return true;
            }
        return false;
    };
}

Rule exactWords(std::vector<std::string> list)
{
    return [list = std::move(list)](const Ctx& c) {
        for (const auto& k : list)
            if (k == c.word) {
                recordParamValue(c.v, c.word);
                return true;
            }
        return false;
    };
}

const std::string& cw(const Ctx& c, int i) { return c.v.commandWords[static_cast<std::size_t>(i)]; }

// The interface type from the expanded words.
std::string showRuleType(const Ctx& c) { return cw(c, 0) == "show" ? cw(c, 2) : cw(c, 1); }
std::string fullRuleType(const Ctx& c)
{
    if (cw(c, 1).empty() && cw(c, 0) == "show" && c.v.ipv6Word == "ipv6") return cw(c, 3);
    if (cw(c, 0) == "show" && cw(c, 1) == "interfaces") return cw(c, 2);
    return cw(c, 1);
}
void briRename(const Ctx& c)
{
    auto& w = c.v.commandWords;
    if (w[1] == "bri") w[1] = "IsdnBri";
    if (w[2] == "bri") w[2] = "IsdnBri";
}

// The current device's interface names in stored order.
std::vector<std::string> deviceInterfaces(const Ctx& c)
{
    auto rs = c.lab.db().query("SELECT int_device.dev_name, int_det.int_name FROM int_device INNER JOIN int_det "
                           "ON int_device.[index] = int_det.ref WHERE int_device.dev_name = ? ORDER BY int_det.rowid",
                           {Value(c.s.deviceName)});
    std::vector<std::string> out;
    for (const auto& row : rs.rows()) out.push_back(row.size() > 1 ? row[1].toString() : std::string());
    return out;
}

bool interfaceFound(const Ctx& c, const std::string& candidate)
{
    for (const auto& n : deviceInterfaces(c))
        if (platform::text::iequals(candidate, n)) return true;
    return false;
}

bool subInterfaceInRange(std::string_view t) { return inRange(t, 1, kMaxSubInterface); }

std::string wanSlotName(const std::string& slot, const std::string& type, const std::string& port)
{
    return "WAN Slot " + slot + "/" + type + port;
}

// First row of the variables table for one variable; empty when none.
std::vector<std::pair<std::string, std::string>> variableRow(const Ctx& c, const std::string& variable)
{
    const Lab& lab = c.lab;
    std::vector<std::pair<std::string, std::string>> out;
    if (!platform::db::isSafeIdentifier(lab.variablesTable)) return out;
    auto rs = lab.db().query("SELECT * FROM " + platform::db::quoteIdentifier(lab.variablesTable) +
                           " WHERE Config_Variable = ?", {Value(variable)});
    if (rs.empty()) return out;
    for (int i = 0; i < rs.fieldCount(); ++i) out.emplace_back(rs.fieldName(i), rs.rows()[0][static_cast<std::size_t>(i)].toString());
    return out;
}

const std::unordered_map<std::string, Rule>& rules()
{
    static const std::unordered_map<std::string, Rule> table = [] {
        std::unordered_map<std::string, Rule> t;
        t["<NUMBER>"] = range(1200, 1200, true);
        t["<PROC_ID>"] = range(1, 1, true);
        t["<NUMBER1>"] = range(1, 64, false);
        for (const char* n : {"<Metric>", "<Delay>", "<MTU>", "<local_preference>"}) t[n] = range(0, 4294967295.0, false);
        t["<Bandwidth1>"] = range(1, 4294967295.0, false);
        for (const char* n : {"<Load>", "<Dist_Metric>"}) t[n] = range(1, 255, false);
        for (const char* n : {"<Reliability>", "<Port_Priority>"}) t[n] = range(0, 255, false);
        t["<SECONDS>"] = lessThan(3600, true);
        t["<SECONDS1>"] = lessThan(3600, false);
        t["<MINUTES>"] = lessThan(60, true);
        t["<HOURS>"] = range(0, 23, false);
        for (const char* n : {"<ANUM>", "<AGROUP>"}) t[n] = range(1, 99, true);
        for (const char* n : {"<ANUM1>", "<AGROUP1>"}) t[n] = range(100, 199, true);
        for (const char* n : {"<PROTOCOL_PNUM>", "<weight>", "<sequence-number>", "<PROC_ID1>", "<AS_NUMBER>"})
            t[n] = range(0, 65535, false);
        t["<Cost>"] = range(1, 65535, false);
        t["<AREA_ID>"] = range(0, 65535, true);
        t["<VLAN_NUM>"] = range(1, 1005, true);
        t["<MAX_MACADD>"] = range(1, 132, true);
        t["<DAY>"] = range(1, 31, true);
        t["<MONTH>"] = range(1, 12, true);
        t["<YEAR>"] = range(2004, 2050, true);
        t["<HELLO_TIME>"] = range(1, 10, false);
        t["<Forward_Time>"] = range(10, 200, false);
        t["<Max_Age>"] = range(6, 200, false);
        t["<Diameter>"] = range(2, 7, false);
        t["<CLOCK_RATE>"] = range(300, 8000000, true);
        t["<BANDWIDTH>"] = range(0, 44736, true);
        t["<DLCI_NUM>"] = range(16, 1007, true);
        t["<SPEED>"] = [](const Ctx& c) {
            auto n = readNumber(c.word);
            bool ok = (n && (*n == 10 || *n == 100)) || platform::text::iequals(c.word, "auto");
            if (ok) recordParamValue(c.v, c.word);
            return ok;
        };
        t["<PPP/HDLC>"] = keywords({"PPP", "hdlc"}, true);
        t["<PERMIT/DENY>"] = keywords({"permit", "deny"}, true);
        t["<DUPLEX_TYPE>"] = keywords({"auto", "full", "half"}, true);
        t["<VIOLAT_MODE>"] = keywords({"shutdown", "restrict", "protect"}, true);
        t["<LMI_TYPE>"] = keywords({"cisco", "ansi", "q933a"}, true);
        t["<PROTOCOL_NAME>"] = keywords({"ip"}, true);
        t["<PROT_TYPE>"] = keywords({"tcp", "udp", "icmp", "ip"}, false);
        t["<OPRTR>"] = keywords({"lt", "gt", "eq"}, false);
        t["<PROTOCOL_PORT>"] = keywords({"telnet", "ftp", "tftp", "pop3", "http"}, false);
        // The word is accepted in any case and recorded as the tree spells
        // it, so "show IPV6 route" reaches the same show as "show ipv6 route".
        t["<ipv6>"] = [](const Ctx& c) {
            if (!platform::text::iequals(c.word, "ipv6")) return false;
            c.v.ipv6Word = "ipv6";
            return true;
        };
        t["<A.B.C.D>"] = [](const Ctx& c) {
            auto parts = platform::text::split(c.word, '.');
            if (parts.size() != 4) return false;
            for (const auto& p : parts)
                if (!inRange(p, 0, 255)) return false;
            recordParamValue(c.v, c.word);
            return true;
        };
        for (const char* n : {"<WORD>", "<Pool_Name>", "<peer-group-name>"})
            t[n] = [](const Ctx& c) {
                if (!nameOf(c.word, true, false)) return false;
                recordParamValue(c.v, c.word);
                return true;
            };
        t["<Domain_Name>"] = [](const Ctx& c) {
            recordParamValue(c.v, c.word);   // recorded before the check
            return nameOf(c.word, true, true);
        };
        for (const char* n : {"<WORD1>", "<map-tag>"})
            t[n] = [](const Ctx& c) {
                return nameOf(c.word, false, false);
            };
        t["<ENCRYPTED_SECRET>"] = [](const Ctx& c) {
            if (!platform::text::isMd5CryptHash(c.word)) return false;
            recordParamValue(c.v, c.word);
            return true;
        };
        t["<LINE>"] = [](const Ctx& c) {
            // The text runs to the end of the line, blanks included.
            auto pieces = platform::text::split(c.s.typedLine, ' ');
            std::string value = pieces.size() > 1 ? platform::text::join(pieces, 1, pieces.size() - 1) : std::string();
            recordParamValue(c.v, value);   // recorded before the check
            return value.size() <= 255;
        };
        t["<BANNER>"] = [](const Ctx& c) {
            auto pieces = platform::text::split(c.s.typedLine, ' ');
            if (pieces.size() < 3) return false;
            std::string text = platform::text::join(pieces, 2, pieces.size() - 1);
            if (text.empty()) return false;
            char delimiter = text[0];
            std::string rest = text.substr(1);
            auto close = rest.find(delimiter);
            if (close == std::string::npos) return false;
            std::string banner = platform::text::trimBlanks(rest.substr(0, close));
            if (banner.size() > 255) return false;
            recordParamValue(c.v, banner);
            return true;
        };
        t["<HH:MM:SS>"] = [](const Ctx& c) {
            auto p = platform::text::split(c.word, ':');
            if (p.size() != 3) return false;
            if (!inRange(p[0], 0, 23) || !inRange(p[1], 0, 59) || !inRange(p[2], 0, 59)) return false;
            recordParamValue(c.v, c.word);
            return true;
        };
        t["<MAC_ADDR>"] = [](const Ctx& c) {
            auto groups = platform::text::split(c.word, '.');
            if (groups.size() != 3) return false;
            for (const auto& g : groups) {
                if (g.size() != 4) return false;
                // Hexadecimal digits of either case: every MAC address the
                // simulator generates ("00A0.c914.b3f7") is accepted back.
                for (char ch : g)
                    if (!((ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') || ch == ' ' || (ch >= '0' && ch <= '9')))
                        return false;
            }
            recordParamValue(c.v, c.word);
            return true;
        };
        t["<Switch_Priority>"] = [](const Ctx& c) {
            auto n = readNumber(c.word);
            if (!n || *n < 0 || *n > 61440) return false;
            if (*n == 0 || *n == 4096) return true;
            if (*n < 4096) return false;
            for (int k = 2; k <= 15; ++k)
                if (c.word == std::to_string(k * 4096)) return true;
            return false;
        };
        t["<PNUM>"] = [](const Ctx& c) {
            auto p = platform::text::split(c.word, '/');
            if (p.size() != 2) return false;
            auto first = readNumber(p[0]);
            if (!first || *first != 0 || !inRange(p[1], 1, 12)) return false;
            c.s.interfaceName = cw(c, 1) + c.word;
            return true;
        };
        t["<PNUM1>"] = [](const Ctx& c) {
            const std::string& line = c.s.typedLine;
            auto zero = line.find('0');
            if (zero == std::string::npos) return false;
            // The first port is the whole word ("0/10" is port 10, not 1).
            const auto blank = line.find(' ', zero);
            auto p = platform::text::split(line.substr(zero, blank == std::string::npos ? std::string::npos : blank - zero), '/');
            if (p.size() < 2) return false;
            std::string firstText = platform::text::trimBlanks(p[1]);
            auto first = readNumber(firstText);
            auto last = readNumber(c.word);
            if (!first || !last) return false;
            double f = std::trunc(*first), l = std::trunc(*last);
            if (!(l >= f && f >= 1 && l <= 12)) return false;
            c.s.interfaceName = cw(c, 2) + "0/" + firstText + "-" + c.word;
            return true;
        };
        t["<AGNUM>"] = [](const Ctx& c) {
            for (const auto& [col, val] : variableRow(c, "accesslist_num"))
                if (platform::text::iequals(col, c.s.deviceName)) return val == c.word;
            return false;
        };
        t["<TELNET_ID>"] = [](const Ctx& c) {
            if (c.word == "nill") return false;
            for (const auto& [col, val] : variableRow(c, "telnetsession_id"))
                if (val == c.word) return true;
            return false;
        };
        t["<ipv6-prefix/prefixlength>"] = [](const Ctx& c) {
            const auto slash = c.word.find('/');
            if (slash == std::string::npos) return false;
            const std::string address = c.word.substr(0, slash);
            const std::string rest = c.word.substr(slash + 1);
            auto& s = c.v;
            ipv6::CheckState state{s.ipv6PrefixLength, s.ipv6Entered};
            s.ipv6Prefix = rest.find(' ') != std::string::npos ? ipv6::checkPrefixEui64(address, rest, state)
                                                               : ipv6::checkPrefix(address, rest, state);
            s.ipv6PrefixLength = state.prefixLength;
            s.ipv6Entered = state.entered;
            return !s.ipv6Prefix.empty();
        };
        t["<ipv6-address>"] = [](const Ctx& c) {
            if (c.word.empty()) return false;
            const auto slash = c.word.find('/');
            if (slash == std::string::npos) return ipv6::checkAddress(c.word);
            const std::string rest = c.word.substr(slash + 1);
            if (rest.find(' ') != std::string::npos) return false;
            auto& s = c.v;
            ipv6::CheckState state{s.ipv6PrefixLength, s.ipv6Entered};
            const bool accepted = ipv6::checkAddressPrefix(c.word.substr(0, slash), rest, state);
            s.ipv6PrefixLength = state.prefixLength;
            return accepted;
        };
        // ---- interfaces, ISDN and links
        t["<PORT_NUMBER>.<SUBINT_NUM>"] = [](const Ctx& c) {
            auto p = platform::text::split(c.word, '.');
            if (p.size() != 2 || (p[0].find('/') != std::string::npos)) return false;
            auto& s = c.s;
            s.interfaceName = showRuleType(c) + p[0];
            if (!subInterfaceInRange(p[1]) || !interfaceFound(c, s.interfaceName)) return false;
            s.subinterfacePort = p[0];
            s.subinterfaceNumber = p[1];
            return true;
        };
        t["<PORT_NUMBER>"] = [](const Ctx& c) {
            auto& s = c.s;
            s.subinterfaceNumber.clear();
            if ((c.word.find('/') != std::string::npos)) return false;
            briRename(c);
            s.interfaceName = fullRuleType(c) + c.word;
            return interfaceFound(c, s.interfaceName);
        };
        t["<SLOT_NUMBER>/<PORT_NUMBER>"] = [](const Ctx& c) {
            if (c.word.find('/') == std::string::npos) return false;
            auto p = platform::text::split(c.word, '/');
            briRename(c);
            std::string type = fullRuleType(c);
            auto& s = c.s;
            s.switchPort = type + p[1];
            s.interfaceName = wanSlotName(p[0], type, p[1]);
            return interfaceFound(c, s.interfaceName);
        };
        t["<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>"] = [](const Ctx& c) {
            if (c.word.find('.') == std::string::npos) return false;
            auto dots = platform::text::split(c.word, '.');
            if (dots[0].find('/') == std::string::npos) return false;
            auto p = platform::text::split(dots[0], '/');
            std::string type = showRuleType(c);
            auto& s = c.s;
            s.switchPort = type + p[1];
            s.interfaceName = wanSlotName(p[0], type, p[1]);
            std::string sub = dots.size() > 1 ? dots[1] : std::string();
            if (!interfaceFound(c, s.interfaceName) || !subInterfaceInRange(sub)) return false;
            s.subinterfacePort = p[1];
            s.subinterfaceNumber = sub;
            return true;
        };
        t["<SWITCH_TYPE>"] = exactWords({"basic-5ess", "basic-dms100", "basic-ni1", "basic-ni2", "pri-net5"});
        t["<SPID_NUM>"] = [](const Ctx& c) {
            if (c.word.size() >= 10) return false;
            recordParamValue(c.v, c.word);
            return true;
        };
        t["<DEST_PHONE>"] = [](const Ctx& c) {
            if (c.word.empty() || c.word.size() > 10) return false;
            for (unsigned char ch : c.word)
                if (!isDigit(ch)) return false;
            recordParamValue(c.v, c.word);
            return true;
        };
        t["<BROADCAST>"] = exactWords({"broadcast"});
        for (const char* n : {"<D_LIST_NUM>", "<D_GROUP_NUM>"})
            t[n] = [](const Ctx& c) {
                auto v = readNumber(c.word);
                if (!v || !(*v > 0 && *v < 100)) return false;
                recordParamValue(c.v, c.word);
                return true;
            };
        t["<PERMIT_DENY>"] = exactWords({"permit", "deny"});
        t["<LOOPBACK_NUM>"] = [](const Ctx& c) {
            auto v = readNumber(c.word);
            if (!v || *v < 0 || *v > 9) return false;
            auto& s = c.s;
            // The loopback's name as the device stores it.
            s.validatedSubinterface = static_cast<int>(std::lround(*v));
            s.interfaceName = "Loopback" + std::to_string(s.validatedSubinterface);
            return true;
        };
        t["<AUT_SYS>"] = range(0, 65535, true);
        t["<AUT_SYSNUM>"] = [](const Ctx& c) {
            auto v = readNumber(c.word);
            return v && *v >= 1 && *v <= 64511;
        };
        t["<dotlq>"] = keywords({"dot1q", "802.1Q"}, true);
        t["<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>"] = [](const Ctx& c) {
            if (c.word.find('.') == std::string::npos) return false;
            auto dots = platform::text::split(c.word, '.');
            if (dots[0].find('/') == std::string::npos) return false;
            auto p = platform::text::split(dots[0], '/');
            auto& s = c.s;
            s.interfaceName = cw(c, 1) + p[0];
            s.switchPort = showRuleType(c) + p[1];
            std::string sub = dots.size() > 1 ? dots[1] : std::string();
            if (!subInterfaceInRange(sub)) return false;
            // The port names the interface too: fastethernet 0/1.1 is no
            // subinterface of a router whose only port is FastEthernet0/0,
            // and a slot and a port name no interface that has none.
            for (const auto& stored : deviceInterfaces(c)) {
                if (stored.find('/') == std::string::npos) continue;
                if (platform::text::iequals(s.interfaceName + "/" + p[1], stored)) {
                    s.subinterfacePort = p[1];
                    s.subinterfaceNumber = sub;
                    s.interfaceName = stored;
                    return true;
                }
            }
            return false;
        };
        t["<SLOT_NUMBER1>/<PORT_NUMBER1>"] = [](const Ctx& c) {
            auto& s = c.s;
            s.subinterfaceNumber.clear();
            if (c.word.find('/') == std::string::npos || (c.word.find('.') != std::string::npos)) return false;
            auto p = platform::text::split(c.word, '/');
            const std::string slot = p[0];
            const std::string port = p.size() > 1 ? p[1] : std::string();
            briRename(c);
            std::string type = fullRuleType(c);
            s.switchPort = type + slot;
            // A slot and a port name no interface that has none: serial 0/1
            // is not Serial0 of a router whose interfaces carry no "/".
            for (const auto& stored : deviceInterfaces(c)) {
                std::string candidate;
                if (stored.find("WAN Slot") != std::string::npos) candidate = wanSlotName(slot, type, port);
                else if ((stored.find('/') != std::string::npos)) candidate = s.switchPort + "/" + port;
                else continue;
                s.interfaceName = candidate;
                if (platform::text::iequals(candidate, stored)) return true;
            }
            return false;
        };
        t["<PORT1>"] = [](const Ctx& c) {
            auto& s = c.s;
            s.interfaceName = cw(c, 7) + c.word;
            return interfaceFound(c, s.interfaceName);
        };
        return t;
    }();
    return table;
}

} // namespace

std::vector<std::string> placeholderRuleNames()
{
    std::vector<std::string> out;
    for (const auto& [name, rule] : rules()) out.push_back(name);
    return out;
}

bool evalSyntax(TreeSource& tree, SessionState& session, LineValues& values, Lab& lab, const std::string& placeholder,
                const std::string& word)
{
    if (!tree.hasSyntaxRow(placeholder)) return false;
    auto it = rules().find(placeholder);
    if (it == rules().end()) return false;
    return it->second(Ctx{session, values, lab, word});
}

} // namespace kestrun
