#pragma once
// The DHCP table (dhcp_info_tbl, one row per router interface: the pool a
// server hands out on it, the binding a client holds on it) read as typed
// rows, and what it says about a client interface: the address a server
// bound to it and the mask of the pool that address came from. The interface
// shows and the network diagram both list an Ethernet interface without an
// address of its own with these values.
// It also writes the pools and the bindings.
#include "Lab.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

// One row of the DHCP table. The table marks an unset value with NULL; here
// it is none.
struct DhcpRow {
    long long rowId = 0;
    long long router = 0;                            // ref: the router's number
    std::optional<std::string> device;               // that router's name; none without its device row
    std::string interface;
    std::optional<std::string> farDevice, farInterface;  // the cable's far end; none: not given
    std::optional<std::string> type;                 // "server" on a server's rows; none: not set
    std::optional<std::string> poolName, network, mask;
    long long leaseDays = 0;                         // 0: not given
    std::optional<std::string> domainName, dnsServer, defaultRouter;
    std::optional<std::string> address, mac;         // the binding a client holds; none: no binding
};

// The rows of a router, in table order.
std::vector<DhcpRow> dhcpRowsOf(const Lab& lab, long long router);
// The first row (table order) of a router's interface; none without one.
std::optional<DhcpRow> dhcpRowOf(const Lab& lab, long long router, const std::string& interfaceName);
// The address bound to a router's interface: that of its first row (table
// order) that holds a binding; none when no row does.
std::optional<std::string> dhcpLeaseOf(const Lab& lab, long long router, const std::string& interfaceName);
// The row of that rowid; none without one.
std::optional<DhcpRow> dhcpRowAt(const Lab& lab, long long rowId);
// The rows that hold a binding, in table order.
std::vector<DhcpRow> dhcpBoundRows(const Lab& lab);
// The rows whose binding is the address (compared without letter case), in table order.
std::vector<DhcpRow> dhcpRowsBoundTo(const Lab& lab, const std::string& address);

// The lease a router's pool was given in hours and minutes beside its days
// (dhcp_lease_time); none while "lease" was typed with days alone.
struct DhcpLeaseTime {
    long long hours = 0, minutes = 0;
};
std::optional<DhcpLeaseTime> dhcpLeaseTimeOf(const Lab& lab, const std::string& device);

// The address bound to the device's interface (the first dhcp_info_tbl row of
// the device's number in the router device table in force and that interface
// name); none when the device or the row is missing or the row holds none.
std::optional<std::string> dhcpAddressOf(const Lab& lab, const std::string& interfaceName, const std::string& device);
// The mask of the pool that served the interface: the server row serving the
// interface, the first server row when none does; none when the interface has
// no bound address, "" when there is no server row.
std::optional<std::string> dhcpMaskOf(const Lab& lab, const std::string& interfaceName, const std::string& device);

// The first server row of dhcp_info_tbl (its rowid) that serves a client
// interface: a server interface cabled to it, else one on the client's
// Ethernet segment, reached through switches. With `withNetwork` only rows
// whose pool has a network count. None when no server serves it; a router
// never serves itself.
std::optional<long long> dhcpServerRowOf(const Lab& lab, const std::string& device, const std::string& interfaceName,
                                         bool withNetwork);
// All such rows, the server interfaces cabled to the client first, then in table order.
std::vector<long long> dhcpServerRowsOf(const Lab& lab, const std::string& device, const std::string& interfaceName,
                                        bool withNetwork);
// The bindings (address, hardware address or none) of the clients a router
// serves (cabled to it, or on its Ethernet segments behind switches), in table
// order.
std::vector<std::pair<std::string, std::optional<std::string>>> dhcpBindingsOf(const Lab& lab, const std::string& server);

// A setting of a router's pool, held on each of its rows that has a link.
enum class DhcpPoolSetting { Type, Name, Network, Mask, DefaultRouter, DnsServer, DomainName };
void setDhcpPool(Lab& lab, long long router, DhcpPoolSetting setting, const std::string& value);
// The pool's lease: its days on those rows, its hours and minutes apart.
void setDhcpLease(Lab& lab, long long router, const std::string& device, long long days, const DhcpLeaseTime& time);

// The router's interface holds the binding (the address and the client's
// MAC address), or none.
void bindDhcpAddress(Lab& lab, long long router, const std::string& interfaceName, const std::string& address,
                     const std::string& mac);
void releaseDhcpBinding(Lab& lab, long long router, const std::string& interfaceName);
// No interface holds a binding of the address any more.
void releaseDhcpAddress(Lab& lab, const std::string& address);

} // namespace kestrun
