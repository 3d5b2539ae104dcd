#pragma once
// The lab's interfaces and ports, read as typed rows:
//  - the router interface table of the set in force (route_ip / route_ip_def,
//    joined with its device table): every router interface and subinterface,
//    switch port and work-station adapter with its address, cable, state and
//    routing-protocol mark;
//  - the interface detail table (int_det joined with int_device): one row per
//    router interface with what its interface commands set;
//  - the frame-relay map table (joined with the frame interface and device
//    tables): a router's subinterfaces and frame-relay maps.
// An unset address, cable end, setting, description or dialer string is NULL
// in the working tables (a load or a reset turns the lab files' "UA", "NA"
// and "Not Set" into it, and new rows write it) and none here. The protocol
// letter is a RouterProtocol, numbers are numbers.
#include "Lab.h"
#include "RouterProtocol.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The device and port at the far end of a cable.
struct CableEnd {
    std::string device, interface;
};

// One row of the router interface table joined with its device row.
struct InterfaceRow {
    std::string device;
    long devNo = 0;
    std::string name;
    std::optional<std::string> ip, mask;             // none: no address
    std::optional<std::string> nextHopIp;            // the far end's address, where the lab gives it
    std::optional<std::string> nextHopMask;          // and its mask
    std::optional<CableEnd> farEnd;                  // none: no cable
    bool up = false;                                 // not shut
    std::optional<RouterProtocol> protocol;          // none: no routing protocol marks it
    bool l2Isdn = false;
    bool l2Frame = false;
    bool natInside = false, natOutside = false;      // NAT inside or outside interface
    std::optional<long long> inAcl, outAcl;          // the numbered lists applied; none: no list
};

// Every row of the router interface table in force, in table order; nothing
// while the lab has no such table.
std::vector<InterfaceRow> allInterfaces(const Lab& lab);
// The rows of allInterfaces with what brings them up to date after writes:
// each row's row id in the interface table (ascending, as the rows go) and
// the count of that table's rows, joined with a device or not.
struct InterfaceRows {
    std::vector<InterfaceRow> rows;
    std::vector<std::int64_t> rowIds;
    std::int64_t tableRows = 0;
};
InterfaceRows readInterfaceRows(const Lab& lab);
// The interface rows written (as the database tells them, oldest first)
// since `before` was read, each at its position in those rows and as
// allInterfaces reads it now: the rows written are read again, no other.
// None when the writes are more than updates of interface rows (an insert, a
// delete, a device row, a row that joins no device), or many: then the rows
// are read in full.
// The rows of `table` written since rows with the ids `rowIds` (ascending)
// were read from it: each one's position among those rows and its row id, in
// row order. None when the writes are more than updates of rows read then
// (an insert, a delete; the database tells no list of rows written when a
// conflict was resolved by replacing rows) or many: then the table is read
// in full.
struct RowWritten {
    std::size_t position = 0;
    std::int64_t rowId = 0;
};
std::optional<std::vector<RowWritten>> rowsWrittenSince(const std::string& table, const std::vector<std::int64_t>& rowIds,
                                                        const std::vector<platform::db::Database::RowChange>& written);
struct RowReread {
    std::size_t position = 0;
    InterfaceRow row;
};
std::optional<std::vector<RowReread>> rereadInterfaceRows(const Lab& lab, const InterfaceRows& before,
                                                          const std::vector<platform::db::Database::RowChange>& written);
// Every row of the router interface table in force, device by device in the
// device table's order, each device's in table order.
std::vector<InterfaceRow> interfacesByDevice(const Lab& lab);
// The same rows less those of the devices the device table lists as routers:
// switch ports, work-station adapters and the rows of names it does not list.
std::vector<InterfaceRow> interfacesByDeviceBesidesRouters(const Lab& lab);
// The rows of one device (its name compared without letter case), in table order.
std::vector<InterfaceRow> interfacesOf(const Lab& lab, const std::string& device);
// The rows (table order) that hold the address, of every device.
std::vector<InterfaceRow> interfacesWithAddress(const Lab& lab, const std::string& address);
// The first row (table order) of one interface of a device; none without one.
std::optional<InterfaceRow> findInterface(const Lab& lab, const std::string& device, const std::string& interface);
// A cabled port of the device numbered `deviceNumber` (the interface table's
// ref), read from the interface table alone, in table order: its name and the
// far end as the row names it ("" where the row names no far port).
struct CabledPort {
    std::string port;
    CableEnd farEnd;
};
std::vector<CabledPort> cabledPortsOf(const Lab& lab, long long deviceNumber);
// Whether the device's interface has a cable to another device.
bool hasCable(const Lab& lab, const std::string& device, const std::string& interface);

// The first ARP entry (table order) of a router's interface: the address and
// hardware address the interface answers for; none without one.
struct ArpEntry {
    std::string address, mac;
};
std::optional<ArpEntry> arpEntryOf(const Lab& lab, long long router, const std::string& interface);

// dev_no of the device in the router device table in force; none when it has no row.
std::optional<long long> routerNumber(const Lab& lab, const std::string& device);
// The layer-2 readiness flags of a router's interface (l2_isdn, l2_frame),
// kept alike in the router, OSPF and EIGRP interface tables of the set in force.
enum class Layer2Flag { Isdn, FrameRelay };
void setLayer2Ready(Lab& lab, long long router, const std::string& interface, Layer2Flag flag, bool ready);

// A switch's number: its router-table number, else its device kind as the
// device table stores it, else 0.
long long switchNumber(const Lab& lab, const std::string& device);
// The configuration variable of a switch port ("FastEthernet0/3" and the
// suffix, "_vlan", "_trunk_opmode", "_line" ...).
std::string portVariable(int port, const char* suffix);

// One row of the interface detail table of a router interface. The texts
// are as the interface commands typed them; none: not set.
struct InterfaceDetailRow {
    std::string device;
    std::string name;
    std::optional<std::string> ip, mask;
    bool noShutdown = false;                         // given "no shutdown"
    std::string line, protocolState;                 // "up" / "down"
    std::optional<std::string> description;
    std::optional<std::string> encapsulation;        // encap_short: "framerelay", "ppp" ...
    std::optional<std::string> lmiType, frameType, dlci;
    std::optional<std::string> clockRate, bandwidth, keepalive;
    bool cdpEnabled = true;                          // not given "no cdp enable"
    std::optional<std::string> dialerAddress;        // the far address of "dialer map"
    std::optional<std::string> dialerMapString;      // the number "dialer map" dials
    std::optional<std::string> dialerGroup;          // "dialer-group N"
    std::optional<std::string> dialerString;         // the number "dialer string" dials
};

// "dialer map ip A N" on a router's interface: the number it dials, kept apart
// from the interface's dialer string.
void setDialerMapNumber(Lab& lab, const std::string& device, const std::string& interface, const std::string& number);

// The detail rows of a router, in table order.
std::vector<InterfaceDetailRow> interfaceDetails(const Lab& lab, const std::string& device);
// The interface names of a router's detail rows (the device compared without
// letter case), in the detail table's order; nothing for a device without them.
std::vector<std::string> detailInterfaceNames(const Lab& lab, const std::string& device);
// The detail row of one interface of a router; none without one.
std::optional<InterfaceDetailRow> interfaceDetail(const Lab& lab, const std::string& device, const std::string& interface);
// Every detail row of the lab, in table order.
std::vector<InterfaceDetailRow> allInterfaceDetails(const Lab& lab);
// The same rows, each with the rowid of its interface-detail row: all of them,
// or those of the given rowids (the rows gone left out).
// The table whose rowids they are.
inline constexpr std::string_view kInterfaceDetailTable = "int_det";
struct InterfaceDetailRecord {
    std::int64_t rowId = 0;
    InterfaceDetailRow row;
};
std::vector<InterfaceDetailRecord> interfaceDetailRecords(const Lab& lab, const std::vector<std::int64_t>* rowIds = nullptr);
// [index] of the device's first row in the interface device table
// (int_device), under which its detail rows are; none without one.
std::optional<long long> intDeviceIndex(const Lab& lab, const std::string& device);

// A show template's field of an interface: the detail row's column of that
// name (compared without letter case) as stored ("" for NULL); none without the row or the column.
std::optional<std::string> interfaceDetailField(const Lab& lab, const std::string& device, const std::string& interface,
                                                const std::string& column);

// A show template's field of an interface from the OSPF tables: the column of
// that name of the OSPF device table, else of its interface table, in the
// interface's first row; none without the row or the column.
std::optional<std::string> ospfInterfaceField(const Lab& lab, const std::string& device, const std::string& interface,
                                              const std::string& column);

// One row of the IPv6 interface table (IPV_Info) joined with the router device table.
struct Ipv6InterfaceRow {
    std::string device;
    long long devNo = 0;
    std::string name;
    std::optional<std::string> address;              // ip_fulladd: the address in full; none: not given
    std::optional<std::string> enteredAddress;       // ip_entadd: as typed
    std::optional<std::string> prefixLength;         // subnet_mask: the length as typed ("64")
    std::optional<std::string> interfaceId;          // set for an EUI-64 address
    std::optional<std::string> nextHopIp;
    std::optional<CableEnd> farEnd;
    std::optional<std::string> linkLocal;            // link_localaddr; none: not given
    std::optional<RouterProtocol> protocol;          // the kind of IPv6 process its letter names; none: "d"
    bool enabled = false;                            // ipv6_enable: given "ipv6 enable"
};

// What the numbering of new IPv6 addresses counts, over every row of the
// IPv6 interface table: the rows that hold a link-local address; the
// highest interface index given (none while no row holds an address).
long long ipv6LinkLocalCount(const Lab& lab);
std::optional<long long> highestIpv6Index(const Lab& lab);
// Whether an interface other than the router's own one holds the IPv6
// address (compared without letter case).
bool ipv6AddressHeldElsewhere(const Lab& lab, const std::string& address, long long router, const std::string& interface);

// Every row of the IPv6 interface table, in table order; only those of one
// router when it is given.
std::vector<Ipv6InterfaceRow> ipv6Interfaces(const Lab& lab, const std::string& device = {});
// The first row (table order) of one interface of a router; none without one.
std::optional<Ipv6InterfaceRow> ipv6Interface(const Lab& lab, const std::string& device, const std::string& interface);

// One row of the frame-relay map table: a subinterface of a router
// interface, or a map typed on the interface itself.
struct FrameMapRow {
    std::string device;
    std::string interface;                           // the parent interface
    std::optional<long long> subinterface;           // none: a map of the interface itself
    std::optional<std::string> ip, mask;             // the subinterface's address; none: not given
    std::optional<std::string> destination;          // the map's far address; none: not given
    long long dlci = 0;                              // 0: not given
    bool broadcast = false;
    std::optional<std::string> frameType;            // none: not set
    std::optional<std::string> encapsulation;        // "dot1q", "framerelay"; none: not set
    bool up = true;                                  // not shut
    std::optional<std::string> description;          // none: not given
    std::optional<long long> dot1qVlan;              // none: not given
};

// The frame-relay map rows of a router, in table order; only those of one
// interface when it is given.
std::vector<FrameMapRow> frameMaps(const Lab& lab, const std::string& device, const std::string& interface = {});
// Every frame-relay map row of the lab, in table order.
std::vector<FrameMapRow> allFrameMaps(const Lab& lab);
// [index] of the frame-relay interface row of a router's interface (the
// first of the router's first device row), under which its map rows are;
// none without one.
std::optional<long long> frameIpIndex(const Lab& lab, const std::string& device, const std::string& interface);

// A loopback interface of the device (its number in int_det's device table):
// its detail row up, its rows in the router, OSPF, EIGRP and BGP interface
// tables enabled, and its IPv6 row.
void addLoopbackInterface(Lab& lab, long long index, const std::string& name);
// Sets columns (`assignments`, their values bound in order) on the
// interface's rows in the router, OSPF and EIGRP interface tables, which
// repeat them, in one transaction.
void updateRoutingInterfaceRows(Lab& lab, long long router, const std::string& interface, const std::string& assignments,
                                platform::db::Params values);

} // namespace kestrun
