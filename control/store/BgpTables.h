#pragma once
// The lab's BGP tables, read as typed rows:
//  - the BGP interface table of the set in force (bgp_ip / bgp_ip_def,
//    joined with its device table): each router interface's address, cable,
//    autonomous system and whether BGP runs on it;
//  - the neighbours the routers' "neighbor" commands configured (bgp_negtbl);
//  - the route-map entries (rout_map_tbl).
// A router is its number in the BGP device table. Markers ("UA", "" for a
// clause not given) are none here.
#include "Interfaces.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// One row of the BGP interface table joined with its device row.
struct BgpInterfaceRow {
    std::string device;
    long long devNo = 0;
    std::string name;
    std::optional<std::string> ip, mask;             // none: no address
    std::optional<std::string> nextHopIp;            // the far end's address; none: not given
    std::optional<CableEnd> farEnd;                  // none: no cable
    long long asNumber = 0;                          // 0: not in a BGP process
    std::string localPreference;                     // as stored ("100")
    bool runsBgp = false;                            // its protocol letter is BGP's
    bool up = false;                                 // not shut
};

// dev_no of the router in the BGP device table in force; none without a row.
std::optional<long long> bgpRouterNumber(const Lab& lab, const std::string& device);
// The BGP interface rows of a router (its number), in table order; nothing
// while the lab has no such tables.
std::vector<BgpInterfaceRow> bgpInterfacesOf(const Lab& lab, long long router);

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
