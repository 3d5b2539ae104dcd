#pragma once
// The RIPng processes (IPV6_riprouter_info) with their timers, read as typed
// rows; the interfaces the IPv6 processes run on are in RoutingRows.h. A
// router is its number in the router device table.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct RipngProcess {
    long long router = 0;
    std::string name;
    // The timers and the path count; none until set.
    std::optional<long long> maximumPaths, updateTimer, timeout, holdDown, garbageCollection;
};

// The rows of a router, in table order.
std::vector<RipngProcess> ripngProcessesOf(const Lab& lab, long long router);

} // namespace kestrun
