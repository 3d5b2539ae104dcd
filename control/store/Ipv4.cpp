#include "Ipv4.h"

namespace kestrun::ipv4 {

std::optional<std::vector<int>> octetsOf(const std::string& address)
{
    const auto value = valueOf(address);
    if (!value) return std::nullopt;
    return std::vector<int>{static_cast<int>(*value >> 24), static_cast<int>((*value >> 16) & 0xFF),
                            static_cast<int>((*value >> 8) & 0xFF), static_cast<int>(*value & 0xFF)};
}

std::optional<std::string> networkOf(const std::string& address, const std::string& mask)
{
    const auto a = valueOf(address), m = valueOf(mask);
    if (!a || !m) return std::nullopt;
    return textOf(*a & *m);
}

std::optional<std::uint32_t> valueOf(const std::string& address)
{
    // Read in one pass without building pieces: forwarding reads every
    // address of the lab for each packet.
    std::uint32_t value = 0;
    std::size_t i = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (i >= address.size() || address[i] != '.') return std::nullopt;
            ++i;
        }
        std::size_t digits = 0;
        unsigned number = 0;
        while (i < address.size() && address[i] >= '0' && address[i] <= '9' && digits < 4) {
            number = number * 10 + static_cast<unsigned>(address[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || number > 255) return std::nullopt;
        value = (value << 8) | number;
    }
    if (i != address.size()) return std::nullopt;
    return value;
}

std::optional<std::string> normalised(const std::string& address)
{
    const auto value = valueOf(address);
    if (!value) return std::nullopt;
    return textOf(*value);
}

std::string textOf(std::uint32_t address)
{
    return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 255u) + '.'
           + std::to_string((address >> 8) & 255u) + '.' + std::to_string(address & 255u);
}

std::uint32_t classfulMask(std::uint32_t address)
{
    const std::uint32_t first = address >> 24;
    if (first < 128) return 0xFF000000u;
    if (first < 192) return 0xFFFF0000u;
    if (first < 224) return 0xFFFFFF00u;
    return 0xFFFFFFFFu;
}

std::optional<std::uint32_t> lowestInNetwork(std::uint32_t first, std::uint32_t last, std::uint32_t mask,
                                             std::uint32_t network)
{
    // An address has that network when its bits under the mask are the
    // network's; the network may have no bit outside the mask.
    if ((network & ~mask) != 0) return std::nullopt;
    if (last < first) last = first;
    // The lowest such address from `first` on: `first` itself, or `first`
    // with its bits above some position k kept, a 0 at k raised to 1, and
    // the lowest fitting bits below k (the lowest k that fits gives the
    // lowest address).
    auto fits = [&](std::uint32_t c) { return (c & mask) == network; };
    if (fits(first)) return first;
    for (int k = 0; k < 32; ++k) {
        const std::uint32_t bit = 1u << k;
        if (first & bit) continue;
        const std::uint32_t above = k == 31 ? 0u : ~((bit << 1) - 1u);
        const std::uint32_t below = bit - 1u;
        const std::uint32_t c = (first & above) | bit | (network & below);
        if (fits(c)) return c <= last ? std::optional<std::uint32_t>(c) : std::nullopt;
    }
    return std::nullopt;
}

bool isContiguousMask(const std::string& mask)
{
    const auto bits = valueOf(mask);
    if (!bits) return false;
    const std::uint32_t hostBits = ~*bits;
    return (hostBits & (hostBits + 1)) == 0;
}

} // namespace kestrun::ipv4
