#pragma once
// The simulator's one reading of IPv6 address text: the checks behind the
// placeholders "<ipv6-prefix/prefixlength>" and "<ipv6-address>", the form
// addresses are stored and compared in, and the conversions the IPv6 path
// search, ping and traceroute use.
//
// Stored addresses are eight groups of four hexadecimal digits joined by ":",
// letters in lower case however they were typed or loaded, so that two
// spellings of one address compare equal. The rules are narrower than the IPv6 text format:
// a global address begins with 2-9, a-e or A-E; a prefix length lies in
// 64..127 (eui-64: exactly 64); "::1" is the only compressed form accepted
// without a prefix length. A prefix length is digits only ("064" passes as 64
// and is kept as typed).
#include <string>

namespace kestrun::ipv6 {

// What a check leaves for the command handler that runs afterwards.
struct CheckState {
    std::string prefixLength;   // as typed, once it proved numeric
    std::string entered;        // the normalised text the prefix check returned
};

// Address with a prefix length ("2001:db8::1", "64"): the eight-group
// address, or "" when refused. Always sets state.entered to the result.
std::string checkPrefix(const std::string& address, const std::string& length, CheckState& state);
// Prefix followed by eui-64 ("2001:db8:0:1::", "64 eui-64"): the four prefix
// groups, or "" when refused. Sets state.entered only on acceptance.
std::string checkPrefixEui64(const std::string& address, const std::string& rest, CheckState& state);
// Address without a prefix length.
bool checkAddress(const std::string& address);
// Address with a prefix length.
bool checkAddressPrefix(const std::string& address, const std::string& length, CheckState& state);

// Two or more ":"-separated groups of 1-4 hex digits, the first beginning
// like a global address.
bool isHexGroup(const std::string& text);
// Pads every group of one to four characters to four digits; empty and longer
// groups are left out.
std::string padGroups(const std::string& text);
// The eight-group form of an accepted "<ipv6-address>" text typed with a
// prefix length (the length is dropped); a text without "/" is returned as is.
std::string expandAddress(const std::string& text);
// The normal form of an accepted "<ipv6-address>" text: eight four-digit
// groups, so 2001:db8:0:0:0:0:0:1, 2001:DB8::1 and 2001:db8::1/64 compare
// equal; "::1" gives the loopback in full.
std::string normalAddress(const std::string& text);
// The address as "0"/"1" characters, four per hex digit of each group's first
// four characters; "" with fewer than two groups.
std::string hexToBinary(const std::string& text);

} // namespace kestrun::ipv6
