#pragma once
// The lab's BGP tables beside the interface table (RoutingRows.h), read as
// typed rows:
//  - the neighbours the routers' "neighbor" commands configured (bgp_negtbl);
//  - the route-map entries (rout_map_tbl);
//  - what the BGP interface table says of a router's links: the AS of its
//    first BGP interface, the link whose far end has an address;
//  - the BGP processes typed in router mode (bgp_process).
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


// Every neighbour and peer-group row of a router, in table order.
std::vector<BgpNeighbour> bgpNeighboursOf(const Lab& lab, long long router);

// The AS of the router's first interface (table order) that BGP runs on;
// none when it runs on none.
std::optional<long long> bgpLocalAs(const Lab& lab, long long router);

// A link of a router in the BGP interface table: the AS the interface was
// put into and the router at its far end (none: no router there).
struct BgpLink {
    long long as = 0;
    std::optional<std::string> farDevice;
};
// The first interface (table order) of a router whose far end has the address; none without one.
std::optional<BgpLink> bgpLinkTo(const Lab& lab, long long router, const std::string& nextHop);

// A BGP process a router holds ("router bgp AS"), with the default local
// preference typed in it (none: not typed).
struct BgpProcessRow {
    long long as = 0;
    std::optional<long long> localPreference;
};
// The processes of a router (its name compared without letter case), in table order.
std::vector<BgpProcessRow> bgpProcessesOf(const Lab& lab, const std::string& device);

} // namespace kestrun
