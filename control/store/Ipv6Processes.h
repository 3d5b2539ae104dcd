#pragma once
// The lab's IPv6 routing processes, read as typed rows: the RIPng processes
// (IPV6_riprouter_info) with their timers, the interfaces each RIPng process
// runs on (IPV6_rip_info) and the OSPFv3 interfaces (IPV6_OSPF_Info). A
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

struct RipngInterface {
    long long router = 0;
    std::string interface, process;
};

struct Ospfv3Interface {
    long long router = 0;
    std::string interface;
    std::optional<long long> process;                // none: not given
    std::optional<std::string> routerId;             // none: "UA"
    std::optional<long long> area;                   // none: not in an area
};

// The rows of a router, in table order.
std::vector<RipngProcess> ripngProcessesOf(const Lab& lab, long long router);
std::vector<RipngInterface> ripngInterfacesOf(const Lab& lab, long long router);
std::vector<Ospfv3Interface> ospfv3InterfacesOf(const Lab& lab, long long router);

} // namespace kestrun
