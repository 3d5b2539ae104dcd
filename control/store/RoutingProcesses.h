#pragma once
// What a router's IPv4 routing processes hold besides the interfaces they run
// on, read as typed rows:
//  - the redistribute and default-metric lines typed under a process
//    (process_line);
//  - the EIGRP processes of a router (eigrp_asnum) and the autonomous system
//    each of its EIGRP interfaces runs in;
//  - the BGP processes typed with a neighbour or a default local preference
//    (bgp_process) and the neighbours (bgp_negtbl);
//  - the OSPF stub areas (ospf_stub_area) and virtual links, made (the OSPF
//    device table) or waiting for the far end (pending_virtual_link);
//  - the redistributions the lab gave a router (redist_tbl).
// Rows come in table order; letters are RouterProtocol values, unset
// markers none.
#include "Lab.h"
#include "RouterProtocol.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// A redistribute or default-metric line of a process, as typed.
struct ProcessLine {
    RouterProtocol protocol = RouterProtocol::Rip;
    long long as = 0;       // EIGRP and BGP: the process's autonomous system; 0 for the others
    std::string command;    // "redistribute" or "default-metric"
    std::string source;     // what a redistribute line redistributes ("static", "ospf 1"); "" for default-metric
    std::string line;       // the whole line
};
// The lines of a router's processes of one protocol (of one autonomous
// system when `as` is given).
std::vector<ProcessLine> processLines(const Lab& lab, const std::string& device, RouterProtocol protocol,
                                      std::optional<long long> as = std::nullopt);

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

// A BGP process a router typed a neighbour or a default local preference in.
struct BgpProcessRow {
    long long as = 0;
    std::optional<long long> localPreference;   // none: not typed
};
std::vector<BgpProcessRow> bgpProcessRows(const Lab& lab, const std::string& device);

// The autonomous systems a router runs BGP in, each once: those its
// interfaces announce into, then those of its BGP network statements, of the
// processes it typed a neighbour or a preference in, and of its typed
// redistribute and default-metric lines.
std::vector<long long> bgpSystemsOf(const Lab& lab, const std::string& device);
// The autonomous system of the router's BGP link to a neighbour's address
// (the first row of the BGP interface table whose far end has that address,
// the router being its number); none without one or while it names none.
std::optional<long long> bgpLinkSystem(const Lab& lab, long long router, const std::string& address);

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

// An OSPF area a router holds as a stub ("area N stub"; with "no-summary", totally stubby).
struct StubArea {
    long long area = 0;
    bool noSummary = false;
};
std::vector<StubArea> ospfStubAreas(const Lab& lab, const std::string& device);

// A virtual link as its router typed it: the transit area and the far end's router identifier.
struct VirtualLink {
    std::string area;
    std::string routerId;
};
// The links the router made with their far end (the OSPF device table).
std::vector<VirtualLink> madeVirtualLinks(const Lab& lab, const std::string& device);
// The links the router typed that wait for their far end.
std::vector<VirtualLink> pendingVirtualLinks(const Lab& lab, const std::string& device);

// A redistribution the lab gave a router into one of its processes (the
// router being its number in the router device table): which sources.
struct LabRedistribution {
    RouterProtocol target = RouterProtocol::Rip;
    bool fromStatic = false, fromRip = false, fromEigrp = false, fromOspf = false;
};
std::vector<LabRedistribution> labRedistributions(const Lab& lab, long long router);

} // namespace kestrun
