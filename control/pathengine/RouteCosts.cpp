// What a route costs: the links' bandwidths and delays, the protocols'
// distances and metrics.
#include "RouteTables.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun {

Link linkOf(const std::string& name)
{
    if (platform::text::istartsWith(name, "FastEthernet")) return {100000, 100};
    if (platform::text::istartsWith(name, "Ethernet")) return {10000, 1000};
    if (platform::text::istartsWith(name, "Loopback")) return {8000000, 5000};
    // Matched anywhere in the name, not just at its start.
    if (name.find("Serial") != std::string::npos) return {1544, 20000};
    return {64, 20000};
}

// Only EIGRP looks at external; BGP gives 20 either way, and learnedFrom sets 200 itself for
// internal peers.
int distanceOf(RouteSource source, bool external)
{
    switch (source) {
    case RouteSource::Connected: return 0;
    case RouteSource::Static: return 1;
    case RouteSource::Rip: return 120;
    case RouteSource::Eigrp: return external ? 170 : 90;
    case RouteSource::Ospf: return 110;
    case RouteSource::Bgp: return 20;
    }
    return 255;
}

long costOf(RouteSource source, const std::string& interfaceName)
{
    const Link link = linkOf(interfaceName);
    switch (source) {
    // Whole-number division: Serial costs 100000 / 1544 = 64, while a Loopback's 0 is raised to 1.
    case RouteSource::Ospf: return std::max(1L, 100000L / link.bandwidth);
    case RouteSource::Eigrp: return link.delay / 10;
    default: return 1;
    }
}

// Takes the way's lowest bandwidth and its summed costOf delays: 1544 and 2000 give 256 * (6476 +
// 2000) = 2169856. The floor of 1 prevents division by zero.
long eigrpMetric(long bandwidth, long delays) { return 256 * (10000000L / std::max(1L, bandwidth) + delays); }

} // namespace kestrun
