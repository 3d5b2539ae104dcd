#pragma once
// The routing process a router mode was entered for. The lab's tables store
// the IPv4 processes as a letter (nw_protocol of the interface tables,
// redist_tbl, pending_redistribution: "r", "o", "e", "b"); the letter is
// converted where those rows are written or read.
#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

enum class RouterProtocol {
    Rip,     // "router rip"
    Ospf,    // "router ospf N"
    Eigrp,   // "router eigrp AS"
    Bgp,     // "router bgp AS"
    Ipv6,    // "ipv6 router ospf|rip|eigrp ...": the IPv6 processes
};

// Which of the router's processes of its protocol a router mode is open
// for, read once from the line that entered the mode: the autonomous system
// of "router eigrp AS" and "router bgp AS"; in an "ipv6 router" mode the
// IPv6 protocol and the OSPF process number, EIGRP autonomous system or RIP
// process name.
struct RouterProcess {
    std::optional<long long> number;
    std::optional<RouterProtocol> ipv6;   // Rip, Ospf or Eigrp of an "ipv6 router" mode
    std::string name;                     // "ipv6 router rip NAME"
    bool operator==(const RouterProcess&) const = default;
};

// The letter the tables store for an IPv4 process; "" for the IPv6 processes,
// which no such column holds.
constexpr std::string_view protocolLetter(RouterProtocol protocol)
{
    switch (protocol) {
    case RouterProtocol::Rip: return "r";
    case RouterProtocol::Ospf: return "o";
    case RouterProtocol::Eigrp: return "e";
    case RouterProtocol::Bgp: return "b";
    case RouterProtocol::Ipv6: return "";
    }
    return "";
}

// The name the command tree gives the process a router mode reads lines for
// (a mode section written `for rip`); the IPv6 processes share one.
constexpr std::string_view processName(RouterProtocol protocol)
{
    switch (protocol) {
    case RouterProtocol::Rip: return "rip";
    case RouterProtocol::Ospf: return "ospf";
    case RouterProtocol::Eigrp: return "eigrp";
    case RouterProtocol::Bgp: return "bgp";
    case RouterProtocol::Ipv6: return "ipv6";
    }
    return "";
}

// The process a command-tree name stands for; none for any other text.
constexpr std::optional<RouterProtocol> processOfName(std::string_view name)
{
    for (RouterProtocol p : {RouterProtocol::Rip, RouterProtocol::Ospf, RouterProtocol::Eigrp, RouterProtocol::Bgp,
                             RouterProtocol::Ipv6})
        if (processName(p) == name) return p;
    return std::nullopt;
}

// The IPv4 process a stored letter names; none for "d" (no process) and any other text.
constexpr std::optional<RouterProtocol> protocolOfLetter(std::string_view letter)
{
    for (RouterProtocol p : {RouterProtocol::Rip, RouterProtocol::Ospf, RouterProtocol::Eigrp, RouterProtocol::Bgp})
        if (protocolLetter(p) == letter) return p;
    return std::nullopt;
}

} // namespace kestrun
