#pragma once
// The lab's BGP tables beside the interface table (RoutingRows.h), read as
// typed rows:
//  - the neighbours the routers' "neighbor" commands configured (bgp_negtbl);
//  - the route-map entries (rout_map_tbl);
//  - what the BGP interface table says of a router's links: the AS of its
//    first BGP interface, the link whose far end has an address;
//  - the BGP processes typed in router mode (bgp_process).
// It also writes the neighbour and peer-group rows, the route-map entries,
// the BGP processes and the interfaces' default local preference.
// A router is its number in the BGP device table. An unset value (NULL) is
// none here.
#include "Lab.h"

#include <optional>
#include <string>
#include <variant>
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

// The router holds a route-map entry of that name and sequence.
void addRouteMapEntry(Lab& lab, long long router, const std::string& name, long long sequence, bool permit);
// A match or set clause of a route map.
enum class RouteMapClause {
    MatchAccessList, MatchMetric, MatchNextHop, MatchInterface,
    SetInterface, SetNextHop, SetMetric, SetWeight, SetLocalPreference
};
// A clause's value: a number, or the text as typed.
using ClauseValue = std::variant<long long, std::string>;
// Every entry of the router's route map of that name holds the clause.
void setRouteMapClause(Lab& lab, long long router, const std::string& name, RouteMapClause clause,
                       const ClauseValue& value);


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

// The router (its name) holds the BGP process, each once; the process's
// default local preference is the one given (none: not typed).
void holdBgpProcess(Lab& lab, const std::string& device, long long as);
void setBgpProcessPreference(Lab& lab, const std::string& device, long long as, std::optional<long long> preference);
// The router's interfaces that BGP runs on take the default local preference.
void preferBgpInterfaces(Lab& lab, long long router, long long preference);

// What a neighbour or peer-group row holds that its commands set and take back.
enum class PeerSetting { RemoteAs, Password, Weight, Shutdown };
// The rows of a router a setting reaches: a peer group's (its name) or a
// neighbour's (its address).
struct BgpPeer {
    bool group = false;
    std::string name;
    static BgpPeer peerGroup(std::string name) { return {true, std::move(name)}; }
    static BgpPeer neighbour(std::string address) { return {false, std::move(address)}; }
};
// A setting's value: the remote AS, the weight or the shutdown flag as a
// number, the password as text.
using PeerValue = std::variant<long long, std::string>;
void setPeerSetting(Lab& lab, long long router, const BgpPeer& peer, PeerSetting setting, const PeerValue& value);
// The rows lose the setting (back to none, 0 or not shut).
void unsetPeerSetting(Lab& lab, long long router, const BgpPeer& peer, PeerSetting setting);

// A neighbour row made by one "neighbor" line: its remote AS (connected),
// its password or its weight.
struct NeighbourEntry {
    std::string address;
    long long remoteAs = 0;
    std::optional<std::string> password;
    long long weight = 0;
    bool connected = false;
};
void addBgpNeighbour(Lab& lab, long long router, const NeighbourEntry& entry);
// The peer group's own row.
void addPeerGroup(Lab& lab, long long router, const std::string& name);
// The peer group goes with all its rows.
void dropPeerGroup(Lab& lab, long long router, const std::string& name);
// The neighbour at the address joins the group, or leaves it.
void joinPeerGroup(Lab& lab, long long router, const std::string& address, const std::string& group);
void leavePeerGroup(Lab& lab, long long router, const std::string& address, const std::string& group);
// The rows of the neighbour that "remote-as" made go.
void dropConnectedNeighbour(Lab& lab, long long router, const std::string& address);
// The neighbour's rows that hold nothing any more go.
void dropEmptyNeighbourRows(Lab& lab, long long router, const std::string& address);
// Every neighbour row of the router, or those of one address.
void dropBgpNeighbours(Lab& lab, long long router, const std::optional<std::string>& address = std::nullopt);

} // namespace kestrun
