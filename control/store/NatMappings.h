#pragma once
// The lab's NAT tables, read as typed rows: the mappings of the set in force
// (nat_inout / nat_inout_def, each row under a router of its NAT device
// table: a static mapping, or an overload rule naming a list and an
// interface) and the address pools (nat_pool). A router is its number.
// An address not given is NULL, read as none.
// The NAT device table names the routers and says whether each translates.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct NatMappingRow {
    long long router = 0;
    std::optional<std::string> device;               // the router's name; none without its device row
    std::optional<std::string> insideLocal, insideGlobal, outsideLocal, outsideGlobal;
    std::string insideGlobalProtocol;                // in_gl_rprot as stored ("d")
    long long sourceList = 0;                        // an overload rule's list; 0 for a static mapping
    std::optional<std::string> sourceInterface;      // an overload rule's interface as typed
};

struct NatPoolRow {
    long long router = 0;
    std::string name;
    std::optional<std::string> first, last, mask;
    long long accessList = 0;
    std::string protocol;                            // glob_port as stored ("d")
    bool overload = false;                           // its list's rule was typed with "overload" (nat_pool_overload)
};

// Every mapping, in table order; only those of a router (its name compared
// without letter case) when it is given. Nothing while the lab has no such table.
std::vector<NatMappingRow> natMappings(const Lab& lab, const std::string& device = {});
// Every pool, in table order; only those of a router when it is given.
std::vector<NatPoolRow> natPools(const Lab& lab, std::optional<long long> router = std::nullopt);


// dev_no of the router in the NAT device table in force; none without a row.
std::optional<long long> natRouterNumber(const Lab& lab, const std::string& device);

// A router of the NAT device table and whether it translates (it holds a
// mapping or a pool).
struct NatDeviceRow {
    long long router = 0;
    std::string device;
    bool translating = false;
};
// Every row, in table order; nothing while the lab has no such table.
std::vector<NatDeviceRow> natDevices(const Lab& lab);

// The side of the router a mapping translates on, or an interface faces.
enum class NatSide { Inside, Outside };

// A mapping as a NAT command writes it: a static mapping of a local address
// to a global one, or an overload rule (its list and interface as typed, and
// the list's first address mapped to the interface's).
struct NatRule {
    NatSide side = NatSide::Inside;
    std::optional<std::string> local, global;   // none: not known
    long long sourceList = 0;                    // an overload rule's list; 0 for a static mapping
    std::optional<std::string> sourceInterface;  // an overload rule's interface as typed
};
// The router (its number in the NAT device table) holds the mapping.
void addNatMapping(Lab& lab, long long router, const NatRule& mapping);
// The router's mappings on the side whose local address is the one given go.
void dropNatMappings(Lab& lab, long long router, NatSide side, const std::string& local);

// The interface of the router (its name) faces the side, and no longer the
// other; or no longer faces the side.
void markNatInterface(Lab& lab, const std::string& device, const std::string& interface, NatSide side);
void unmarkNatInterface(Lab& lab, const std::string& device, const std::string& interface, NatSide side);

// The router's pool of that name serves the list (its hosts sharing the
// addresses when `overload`), or has the range; the pool row is made when
// the router has none of that name.
void setPoolList(Lab& lab, long long router, const std::string& pool, long long list, bool overload);
void setPoolRange(Lab& lab, long long router, const std::string& pool, const std::string& first,
                  const std::string& last, const std::string& mask);
// The pool serves no list any more (and goes when it has no range either);
// or the pool goes.
void dropPoolList(Lab& lab, long long router, const std::string& pool);
void dropPool(Lab& lab, long long router, const std::string& pool);

// The router's nat_status as its mappings and pools give it: 1 while it has
// one, 0 otherwise.
void refreshNatStatus(Lab& lab, long long router);

// The router's mappings and pools lose the routing protocol their global
// addresses were marked with (a routing process of the router went or
// changed its networks).
void clearNatRoutingMarkers(Lab& lab, const std::string& device);

} // namespace kestrun
