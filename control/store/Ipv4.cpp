#include "Ipv4.h"

#include "text/Text.h"

namespace kestrun::ipv4 {

std::optional<std::vector<int>> octetsOf(const std::string& address)
{
    const auto parts = platform::text::split(address, '.');
    if (parts.size() != 4) return std::nullopt;
    std::vector<int> octets;
    for (const auto& p : parts) {
        if (p.empty() || p.size() > 3) return std::nullopt;
        for (char c : p)
            if (c < '0' || c > '9') return std::nullopt;
        const int v = std::stoi(p);
        if (v > 255) return std::nullopt;
        octets.push_back(v);
    }
    return octets;
}

std::optional<std::string> networkOf(const std::string& address, const std::string& mask)
{
    const auto a = octetsOf(address);
    const auto m = octetsOf(mask);
    if (!a || !m) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i) out += '.';
        out += std::to_string((*a)[i] & (*m)[i]);
    }
    return out;
}

std::optional<std::uint32_t> valueOf(const std::string& address)
{
    const auto octets = octetsOf(address);
    if (!octets) return std::nullopt;
    std::uint32_t v = 0;
    for (int o : *octets) v = (v << 8) | static_cast<std::uint32_t>(o);
    return v;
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
