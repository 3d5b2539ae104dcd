#pragma once
// The lab's BGP tables beside the interface table (RoutingRows.h), read as
// typed rows:
//  - the neighbours the routers' "neighbor" commands configured (bgp_negtbl);
//  - the route-map entries (rout_map_tbl).
// A router is its number in the BGP device table. Markers ("UA", "" for a
// clause not given) are none here.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// dev_no of the router in the BGP device table in force; none without a row.
std::optional<long long> bgpRouterNumber(const Lab& lab, const std::string& device);

// One neighbour a router's BGP process configured.
struct BgpNeighbour {
    long long router = 0;
    std::string address;
    std::string remoteAs;                            // as stored ("200")
    std::optional<std::string> password, peerGroup;  // none: not given
    bool connected = false;
    std::string weight;                              // as stored ("0")
    bool shutdown = false;
};

// The first neighbour row of that address of a router; none without one.
std::optional<BgpNeighbour> bgpNeighbour(const Lab& lab, long long router, const std::string& address);

// One route-map entry of a router: its match clauses, then its set clauses;
// a clause not given is none.
struct RouteMapEntry {
    long long router = 0;
    std::string name;
    std::string sequence;                            // as stored ("10")
    bool permit = false;
    std::string matchAccessList, matchMetric;        // as stored; "0" when not given
    std::optional<std::string> matchNextHop, matchInterface;
    std::optional<std::string> setInterface, setNextHop, setMetric, setWeight, setLocalPreference;
};

// The route-map entries of a router, in table order.
std::vector<RouteMapEntry> routeMapEntries(const Lab& lab, long long router);

} // namespace kestrun
