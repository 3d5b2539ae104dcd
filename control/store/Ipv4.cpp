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

} // namespace kestrun::ipv4
