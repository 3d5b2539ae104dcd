#pragma once
// Dotted IPv4 texts as the lab tables hold them ("10.1.1.1", or a marker such
// as "UA" for an unset address): their four numbers and the network of an
// address under a mask.
#include <optional>
#include <string>
#include <vector>

namespace kestrun::ipv4 {

// The four numbers (0 to 255) of a dotted address; none when it is not one.
std::optional<std::vector<int>> octetsOf(const std::string& address);
// The network of an address under a mask (octet-wise AND, joined with "."); none
// when either is not four numbers.
std::optional<std::string> networkOf(const std::string& address, const std::string& mask);

} // namespace kestrun::ipv4
