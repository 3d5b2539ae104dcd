#pragma once
// The one reading of dotted IPv4 texts, typed or as the lab tables hold them
// ("10.1.1.1", or a marker such as "UA" for an unset address): four numbers
// 0 to 255 of one to three digits each, nothing else (no sign, no blank, no
// fifth piece). An address is stored and compared in its normal form, so
// 010.0.12.1 and 10.0.12.1 are one address.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrun::ipv4 {

// The four numbers (0 to 255) of a dotted address; none when it is not one.
std::optional<std::vector<int>> octetsOf(const std::string& address);
// The network of an address under a mask (octet-wise AND, joined with "."); none
// when either is not four numbers.
std::optional<std::string> networkOf(const std::string& address, const std::string& mask);

// A dotted address as one 32-bit number, first octet on top; none when it is
// not four numbers 0 to 255.
std::optional<std::uint32_t> valueOf(const std::string& address);
// The normal form of a dotted address ("010.0.12.1" gives "10.0.12.1");
// none when it is not one.
std::optional<std::string> normalised(const std::string& address);
// A mask whose one bits run unbroken from the top (0.0.0.0 and
// 255.255.255.255 included); false for a mask with a gap or no address.
bool isContiguousMask(const std::string& mask);
// The mask of the address's class: 255.0.0.0 below 128, 255.255.0.0 below
// 192, 255.255.255.0 below 224; every bit above that.
std::uint32_t classfulMask(std::uint32_t address);
// The dotted text of a 32-bit address.
std::string textOf(std::uint32_t address);
// The lowest address from `first` up to `last` (both included; only `first`
// when `last` lies below it) that has `network` as its network under `mask`;
// none when the range holds none. Worked out from the bits, whatever the size
// of the range.
std::optional<std::uint32_t> lowestInNetwork(std::uint32_t first, std::uint32_t last, std::uint32_t mask,
                                             std::uint32_t network);

} // namespace kestrun::ipv4
