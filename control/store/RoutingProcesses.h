#pragma once
// What a router's IPv4 routing processes hold besides the interfaces they run
// on and the lines typed under them (RoutingRows.h), read as typed rows:
//  - the EIGRP processes of a router (eigrp_asnum) and the autonomous system
//    each of its EIGRP interfaces runs in;
//  - the autonomous systems a router runs BGP in and its neighbour rows
//    (bgp_negtbl) with their row numbers.
// The redistributions (redist_tbl) are read with the process rows (RoutingRows.h).
// Rows come in table order; letters are RouterProtocol values, unset
// markers none.
#include "Lab.h"
#include "RouterProtocol.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The EIGRP processes of a router, each autonomous system once, in the order
// the router took them up (the lab's first).
std::vector<long long> eigrpSystemsOf(const Lab& lab, const std::string& device);

// The autonomous system an interface of the EIGRP table runs in: that of the
// first EIGRP network statement of its router that covers its address (the
// statements keep their classful network), else its router's first EIGRP
// process (a lab's own rows); 0 when the router has neither.
struct EigrpInterfaceSystem {
    std::string device, interface;
    long long as = 0;
};
// Every interface of the EIGRP table that runs EIGRP, in table order; only
// those of one router when it is given.
std::vector<EigrpInterfaceSystem> eigrpInterfaceSystems(const Lab& lab, const std::string& device = {});

// The autonomous systems a router runs BGP in, each once: those its
// interfaces announce into, then those of its BGP network statements, of the
// processes it typed a neighbour or a preference in, and of its typed
// redistribute and default-metric lines.
std::vector<long long> bgpSystemsOf(const Lab& lab, const std::string& device);

// One neighbour row of a router's BGP process (bgp_negtbl, the router being
// its number in the router device table).
struct BgpNeighbourRow {
    long long rowId = 0;
    std::optional<std::string> address;          // none: a peer group without an address
    std::string remoteAs;                        // as stored ("200")
    std::optional<std::string> password, peerGroup;
    bool connected = false;                      // made by "remote-as"
    long long weight = 0;
    bool shutdown = false;
};
std::vector<BgpNeighbourRow> bgpNeighbourRows(const Lab& lab, long long router);


} // namespace kestrun
