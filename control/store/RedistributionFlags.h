#pragma once
// Which redistribution the lab's rows can record: a routing process takes
// the routes of another source (static routes or another IPv4 protocol),
// each pair held by one flag column of redist_tbl. The one table of them:
// the handlers write by it, the readers read by it, the listing lists by it.
#include "RouterProtocol.h"

#include <optional>
#include <string_view>

namespace kestrun {

struct RedistributionFlag {
    RouterProtocol target;     // the process receiving the routes
    std::string_view source;   // "static", "rip", "eigrp" or "ospf", as a "redistribute" line names it
    std::string_view column;   // its flag in redist_tbl
};

inline constexpr RedistributionFlag kRedistributionFlags[] = {
    {RouterProtocol::Rip, "static", "statictorip"},     {RouterProtocol::Rip, "eigrp", "eigrptorip"},
    {RouterProtocol::Rip, "ospf", "ospftorip"},         {RouterProtocol::Eigrp, "static", "statictoeigrp"},
    {RouterProtocol::Eigrp, "rip", "riptoeigrp"},       {RouterProtocol::Eigrp, "ospf", "ospftoeigrp"},
    {RouterProtocol::Ospf, "static", "statictoospf"},   {RouterProtocol::Ospf, "rip", "riptoospf"},
    {RouterProtocol::Ospf, "eigrp", "eigrptoospf"},
};

// The flag column recording the source into the protocol; none for a pair
// no column records.
constexpr std::optional<std::string_view> redistributionColumn(RouterProtocol target, std::string_view source)
{
    for (const RedistributionFlag& flag : kRedistributionFlags)
        if (flag.target == target && flag.source == source) return flag.column;
    return std::nullopt;
}

} // namespace kestrun
