#include "Ipv6.h"

#include "text/Text.h"

#include <string_view>
#include <vector>

namespace kestrun::ipv6 {

namespace {

using platform::text::split;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// 2-9, a-e, A-E: 0, 1, f and F are refused, which excludes fe80 and ff00.
bool isGlobalStart(char c) { return (c >= '2' && c <= '9') || (c >= 'a' && c <= 'e') || (c >= 'A' && c <= 'E'); }

bool isGroup(const std::string& g)
{
    if (g.empty() || g.size() > 4) return false;
    for (char c : g)
        if (!isHexDigit(c)) return false;
    return true;
}

// The number a prefix length written in digits alone holds (a long run of
// digits is far above any length); none for a text with anything else.
std::optional<double> lengthValue(const std::string& text)
{
    const platform::text::WrittenNumber n = platform::text::scanNumber(text);
    if (!n.found() || n.sign || n.point || n.end != text.size()) return std::nullopt;
    return n.value;
}

// A group of four digits, letters in lower case: the one form an address is
// stored and compared in, however it was typed or loaded.
std::string padGroup(const std::string& g)
{
    return platform::text::lower(g.size() >= 4 ? g : std::string(4 - g.size(), '0') + g);
}

// The "::" of an address: how many, and where the last one is (counted from 1).
struct DoubleColons {
    int count = 0;
    std::size_t position = 0;
};

DoubleColons doubleColons(const std::string& address)
{
    DoubleColons found;
    for (std::size_t at = address.find("::"); at != std::string::npos; at = address.find("::", at + 2)) {
        ++found.count;
        found.position = at + 1;
    }
    return found;
}

// One "::" with at least four characters before it, in a text of more than six.
bool isCompressed(const std::string& address)
{
    const auto dc = doubleColons(address);
    return dc.count == 1 && dc.position > 4 && address.size() > 6;
}

// Eight groups of 1-4 hex digits whose first group has four characters and
// begins like a global address.
bool isFullGlobal(const std::vector<std::string>& groups)
{
    if (groups.size() != 8 || groups[0].size() != 4 || !isGlobalStart(groups[0][0])) return false;
    for (const auto& g : groups)
        if (!isGroup(g)) return false;
    return true;
}

std::string joinPadded(const std::vector<std::string>& groups)
{
    std::string out;
    for (const auto& g : groups) out += (out.empty() ? "" : ":") + padGroup(g);
    return out;
}

// Head and tail of "::" padded, with the missing "0000" groups between them.
std::string expandAround(const std::string& address)
{
    const auto at = address.find("::");
    const std::string head = address.substr(0, at), tail = address.substr(at + 2);
    std::vector<std::string> groups;
    if (!head.empty())
        for (const auto& g : split(head, ':')) groups.push_back(padGroup(g));
    std::vector<std::string> tailGroups;
    if (!tail.empty())
        for (const auto& g : split(tail, ':')) tailGroups.push_back(padGroup(g));
    while (groups.size() + tailGroups.size() < 8) groups.emplace_back("0000");
    groups.insert(groups.end(), tailGroups.begin(), tailGroups.end());
    return joinPadded(groups);
}

// The groups typed around a single "::": the head, and the tail when there is one.
std::string givenGroups(const std::string& address)
{
    const auto at = address.find("::");
    const std::string head = address.substr(0, at), tail = address.substr(at + 2);
    return tail.empty() ? head : head + ":" + tail;
}

bool givenGroupsAccepted(const std::string& address)
{
    const std::string given = givenGroups(address);
    const auto count = split(given, ':').size();
    return count >= 2 && count <= 7 && isHexGroup(given);
}

// Records a numeric prefix length; true when it lies in 64..127.
bool acceptLength(const std::string& length, CheckState& state)
{
    const auto n = lengthValue(length);
    if (!n) return false;
    state.prefixLength = length;
    return *n >= 64 && *n < 128;
}

} // namespace

bool isHexGroup(const std::string& text)
{
    const auto groups = split(text, ':');
    if (groups.size() < 2 || groups[0].empty() || !isGlobalStart(groups[0][0])) return false;
    for (const auto& g : groups)
        if (!isGroup(g)) return false;
    return true;
}

std::string padGroups(const std::string& text)
{
    const auto groups = split(text, ':');
    if (groups.size() == 1) return padGroup(groups[0]);
    std::string out;
    for (const auto& g : groups)
        if (!g.empty() && g.size() <= 4) out += (out.empty() ? "" : ":") + padGroup(g);
    return out;
}

std::string checkPrefix(const std::string& address, const std::string& length, CheckState& state)
{
    std::string result;
    if (acceptLength(length, state)) {
        if (isCompressed(address)) {
            if (givenGroupsAccepted(address)) result = expandAround(address);
        } else {
            const auto groups = split(address, ':');
            if (isFullGlobal(groups)) result = joinPadded(groups);
        }
    }
    state.entered = result;
    return result;
}

std::string checkPrefixEui64(const std::string& address, const std::string& rest, CheckState& state)
{
    const auto words = platform::text::words(rest);
    const auto length = words.empty() ? std::nullopt : lengthValue(words[0]);
    if (words.size() < 2 || !length) return {};
    state.prefixLength = words[0];
    if (*length != 64 || platform::text::upper(words[1]) != "EUI-64") return {};
    if (address.find("::") == std::string::npos || address.size() < 2) return {};
    auto groups = split(address.substr(0, address.size() - 2), ':');
    if (groups.empty() || groups.size() > 4) return {};
    if (groups[0].size() != 4 || !isGlobalStart(groups[0][0])) return {};
    for (const auto& g : groups)
        if (!isGroup(g)) return {};
    std::string result = joinPadded(groups);
    for (auto n = groups.size(); n < 4; ++n) result += ":0000";
    state.entered = result;
    return result;
}

bool checkAddress(const std::string& address)
{
    if (doubleColons(address).count == 1) return address == "::1";
    const auto groups = split(address, ':');
    if (groups.size() != 8) return false;
    const std::string& last = groups[7];
    const bool lastIsOne = !last.empty() && last.size() <= 4 && last.back() == '1' &&
                           last.find_first_not_of('0') == last.size() - 1;
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string& g = groups[i];
        if (g.empty() || g.size() > 4) return false;
        if (g.find_first_not_of('0') != std::string::npos || !lastIsOne)
            return isGlobalStart(groups[0][0]) && isHexGroup(address);
    }
    return true;   // the loopback written in full
}

bool checkAddressPrefix(const std::string& address, const std::string& length, CheckState& state)
{
    if (!acceptLength(length, state)) return false;
    if (isCompressed(address)) return givenGroupsAccepted(address);
    return isFullGlobal(split(address, ':'));
}

std::string expandAddress(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos) return text;
    const std::string address = text.substr(0, slash);
    if (address.find("::") == std::string::npos) return joinPadded(split(address, ':'));
    return expandAround(address);
}

std::string normalAddress(const std::string& text)
{
    const std::string address = text.substr(0, text.find('/'));
    if (address.find("::") != std::string::npos) return expandAround(address);
    return joinPadded(split(address, ':'));
}

std::string hexToBinary(const std::string& text)
{
    const auto groups = split(text, ':');
    if (groups.size() < 2) return {};
    std::string bits;
    for (const auto& g : groups)
        for (std::size_t i = 0; i < g.size() && i < 4; ++i) {
            const char c = g[i];
            if (!isHexDigit(c)) continue;
            const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
        }
    return bits;
}

} // namespace kestrun::ipv6
