#pragma once
// The lab's routing tables, read as typed rows:
//  - the interface tables of the set in force: the router table (route_ip)
//    and the OSPF and EIGRP tables beside it, which repeat its columns up to
//    metric, each joined with its device table;
//  - the BGP interface table, the static routes (staticroutedet), the EIGRP
//    processes (eigrp_asnum) and the redistributions (redist_tbl), joined
//    with their router's name;
//  - the network statements a routing process keeps (network_statement);
//  - the IPv6 processes of the interfaces (IPV6_rip_info, IPV6_OSPF_Info,
//    IPV6_eigrp_info).
// An unset value (NULL) is none; the IPv6 OSPF router id, whose column may
// still hold a marker word ("UA", "NA" ...), reads that as none too. Protocol
// letters are RouterProtocol values, numbers numbers. Rows come in table order.
#include "Interfaces.h"
#include "Lab.h"
#include "RouterProtocol.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrun {

// The interface tables of the set in force.
enum class InterfaceTable { Router, Ospf, Eigrp };

// One row of an interface table joined with its device row.
struct RoutingInterfaceRow {
    std::string device;
    std::string name;
    std::optional<std::string> ip, mask;               // none: no address
    std::optional<std::string> nextHopIp, nextHopMask; // the far end's address, where the lab gives it
    std::optional<CableEnd> farEnd;                    // none: no cable
    bool up = false;                                   // not shut
    std::optional<RouterProtocol> protocol;            // the process the row marks it with; none: "d"
    std::optional<std::string> area;                   // OSPF table: the interface's area; none: -1 or another table
    std::string areaType;                              // OSPF table: its type in capitals ("N", "S", "T" ...)
};

// The rows of one interface table, only those of one router when it is
// given (its name compared without letter case); nothing while the lab has
// no such table.
std::vector<RoutingInterfaceRow> interfaceTableRows(const Lab& lab, InterfaceTable table, const std::string& device = {});
// The first row (table order) of an interface table, joined with its device
// row, whose address is the one given; none without one.
std::optional<RoutingInterfaceRow> interfaceTableRowAt(const Lab& lab, InterfaceTable table, const std::string& address);

// The rows of an interface table or of the BGP table as a snapshot keeps them
// to bring them up to date row by row: the rows in table order (joined with
// their device rows), each one's row id (ascending, as the rows go), the count
// of the table's rows, joined or not, and the device rows they were joined
// with (number and name, in table order).
template <class Row>
struct RowsById {
    std::vector<Row> rows;
    std::vector<std::int64_t> rowIds;
    std::int64_t tableRows = 0;
    std::vector<std::pair<std::int64_t, std::string>> devices;
};
// A row read again: its position in the rows and the row as it is now.
template <class Row>
struct RowAgain {
    std::size_t position = 0;
    Row row;
};
RowsById<RoutingInterfaceRow> readInterfaceTable(const Lab& lab, InterfaceTable table);
// The rows of the table written (as the database tells them, oldest first)
// since `before` was read, each read again; none when the writes are more
// than updates of its rows and of its device rows that keep their numbers
// and names (an insert, a delete, a row that joins no device, many rows):
// then the table is read in full.
std::optional<std::vector<RowAgain<RoutingInterfaceRow>>> rereadInterfaceTable(
    const Lab& lab, InterfaceTable table, const RowsById<RoutingInterfaceRow>& before,
    const std::vector<platform::db::Database::RowChange>& written);

// The router identifier of a router of the OSPF device table; none without
// the row or while it is unset.
std::optional<std::string> ospfRouterId(const Lab& lab, const std::string& device);

// The OSPF areas of a router's interfaces, in table order, an area once for
// each interface in it; an interface in no area adds none.
std::vector<long long> ospfAreasOf(const Lab& lab, const std::string& device);
// Whether an interface of the area, on any router, is marked as reaching the
// backbone (con_to_backbone).
bool ospfAreaReachesBackbone(const Lab& lab, long long area);
// Whether an interface of the area, on any router, has it typed as a stub
// area ("S" or "T", in any letter case).
bool ospfAreaIsStub(const Lab& lab, long long area);

// An OSPF area a router holds as a stub ("area N stub"; with "no-summary",
// totally stubby), whether or not an interface of it is in the area yet.
struct StubArea {
    long long area = 0;
    bool noSummary = false;
};
// The stub areas of a router (its name compared without letter case), in the order typed.
std::vector<StubArea> ospfStubAreas(const Lab& lab, const std::string& device);

// A virtual link as its router typed it: the transit area and the far end's
// router identifier.
struct VirtualLink {
    std::string area;
    std::string routerId;
};
// The virtual links a router made with their far end (the OSPF device table).
std::vector<VirtualLink> madeVirtualLinks(const Lab& lab, const std::string& device);
// The virtual links a router typed that wait for their far end
// (pending_virtual_link), in the order typed.
std::vector<VirtualLink> pendingVirtualLinks(const Lab& lab, const std::string& device);

// A static route ("ip route"), in the order typed.
struct StaticRoute {
    std::string destination, mask, nextHop;   // the next hop: an address or an interface name
};
struct StaticRouteRow {
    std::string device;
    StaticRoute route;
};
// Every static route of the routers of the router device table, router by router.
std::vector<StaticRouteRow> allStaticRoutes(const Lab& lab);
// The static routes of one router.
std::vector<StaticRoute> staticRoutesOf(const Lab& lab, const std::string& device);

// An EIGRP process of a router (eigrp_asnum).
struct EigrpProcessRow {
    std::string device;
    long long as = 0;
};
std::vector<EigrpProcessRow> eigrpProcesses(const Lab& lab);
// The autonomous-system number of a router's first EIGRP process; none without one.
std::optional<long long> eigrpAsOf(const Lab& lab, const std::string& device);

// A row of redist_tbl: a router that redistributes routes of other sources
// into one of its own processes (RedistributionFlags.h says which pairs).
struct Redistribution {
    std::string device;
    long long router = 0;                          // its number in the router device table
    RouterProtocol target = RouterProtocol::Rip;   // the process receiving the routes: RIP, EIGRP or OSPF
    bool fromStatic = false, fromRip = false, fromEigrp = false, fromOspf = false;
    // The flag of a source ("static", "rip", "eigrp", "ospf"); none for another word.
    bool* flag(std::string_view source) { return flagOf(*this, source); }
    // Whether the row takes the source.
    bool from(std::string_view source) const
    {
        const bool* taken = flagOf(*this, source);
        return taken && *taken;
    }

private:
    template <class Row>
    static std::conditional_t<std::is_const_v<Row>, const bool*, bool*> flagOf(Row& r, std::string_view source)
    {
        if (source == "static") return &r.fromStatic;
        if (source == "rip") return &r.fromRip;
        if (source == "eigrp") return &r.fromEigrp;
        if (source == "ospf") return &r.fromOspf;
        return nullptr;
    }
};
// The rows in table order: every router's, or one router's (its number).
std::vector<Redistribution> redistributions(const Lab& lab, std::optional<long long> router = std::nullopt);

// An interface row of the BGP table.
struct BgpInterface {
    std::string device, name;
    std::optional<std::string> ip, mask;   // none: no address
    long as = 0;
    bool up = false;
    bool announced = false;  // a network statement covers it
    std::optional<std::string> nextHopIp;  // the far end's address; none: not given
    std::string localPreference;           // as stored ("100")
};
// Every row in table order; only those of one router (its name compared
// without letter case) when it is given.
std::vector<BgpInterface> bgpInterfaces(const Lab& lab, const std::string& device = {});
// The BGP table as a snapshot keeps it, and its rows written since, as for
// the interface tables above.
RowsById<BgpInterface> readBgpTable(const Lab& lab);
std::optional<std::vector<RowAgain<BgpInterface>>> rereadBgpTable(const Lab& lab, const RowsById<BgpInterface>& before,
                                                                  const std::vector<platform::db::Database::RowChange>& written);

// A network statement a router's process keeps.
struct NetworkStatement {
    std::string network;
    std::string wildcard;
    long long area = 0;   // OSPF
    long long as = 0;     // EIGRP, BGP
};
std::vector<NetworkStatement> networkStatements(const Lab& lab, const std::string& device, RouterProtocol protocol);
// A network statement kept for a router's process, after those it keeps.
void addNetworkStatement(Lab& lab, const std::string& device, RouterProtocol protocol, const NetworkStatement& statement);

// What a redistribute line takes routes from: the source's word as the tree
// spells it ("static", "connected", "rip", "ospf", "eigrp", "bgp") and the
// process or autonomous-system number of the sources that have one.
struct RedistributedSource {
    std::string protocol;
    std::optional<long long> number;

    bool operator==(const RedistributedSource&) const = default;
    // As the line names it: "static", "ospf 1".
    std::string text() const;
};

// The lines of a routing process beside its network statements.
enum class ProcessCommand { Redistribute, DefaultMetric, MaximumPaths };

// A redistribute, default-metric or maximum-paths line a routing process
// holds (process_line), by its values: it is read into this once where it is
// typed, and both the routing code and the listing read it so.
struct ProcessLine {
    RouterProtocol protocol = RouterProtocol::Rip;
    long long as = 0;   // EIGRP and BGP: the process's autonomous system; 0 for the others
    ProcessCommand command = ProcessCommand::Redistribute;
    RedistributedSource source;     // redistribute
    // redistribute: the values after "metric" (none, one, or EIGRP's five);
    // default-metric: its one or five values.
    std::vector<long long> metric;
    bool subnets = false;           // redistribute: "subnets"
    std::optional<long long> paths; // maximum-paths

    // The line in full words, as the process lists it and as it types back.
    std::string text() const;
};

// The lines of a router's processes of one protocol (of one autonomous
// system when `as` is given), in the order typed.
std::vector<ProcessLine> processLines(const Lab& lab, const std::string& device, RouterProtocol protocol,
                                      std::optional<long long> as = std::nullopt);
// The process of the line holds it, in place of the one it had for the same
// command (and, for redistribute, the same source).
void keepProcessLine(Lab& lab, const std::string& device, const ProcessLine& line);
// The process no longer holds its line of that command (and source).
void dropProcessLine(Lab& lab, const std::string& device, const ProcessLine& line);

// The IPv6 processes of the interfaces, by router number (the router device
// table's dev_no) and interface name.
struct Ipv6RipRow {
    long long router = 0;
    std::string interface;
    std::string process;   // the process name
};
struct Ipv6OspfRow {
    long long router = 0;
    std::string interface;
    long area = 0;
    bool inArea = false;                    // an area is given (0 is the backbone)
    std::optional<long long> process;      // none: not given
    std::optional<std::string> routerId;   // none: not given
};
struct Ipv6EigrpRow {
    long long router = 0;
    std::string interface;
    long as = 0;
    std::optional<std::string> routerId;   // none: not given
    bool up = false;                       // the process is not shut down
};
// An OSPFv3 virtual link as one router typed it: the transit area and the
// far end's router ID.
struct Ipv6VirtualLinkRow {
    long long router = 0;
    long area = 0;
    std::string routerId;
};
std::vector<Ipv6RipRow> ipv6RipRows(const Lab& lab);
std::vector<Ipv6OspfRow> ipv6OspfRows(const Lab& lab);
std::vector<Ipv6EigrpRow> ipv6EigrpRows(const Lab& lab);
// In the order typed.
std::vector<Ipv6VirtualLinkRow> ipv6VirtualLinkRows(const Lab& lab);

} // namespace kestrun
