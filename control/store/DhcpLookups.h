#pragma once
// What the DHCP tables say about a client interface: the address a server
// bound to it and the mask of the pool that address came from. The interface
// shows and the network diagram both list an Ethernet interface without an
// address of its own with these values.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

struct Lab;

// The address bound to the device's interface (the first dhcp_info_tbl row of
// the device's number in the router device table in force and that interface
// name); "UA" when the device or the row is missing or the row holds none.
std::string dhcpAddressOf(const Lab& lab, const std::string& interfaceName, const std::string& device);
// The mask of the pool that served the interface: the server row serving the
// interface, the first server row when none does; "UA" when the interface has
// no bound address, "" when there is no server row.
std::string dhcpMaskOf(const Lab& lab, const std::string& interfaceName, const std::string& device);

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
// The bindings (address, MAC address) of the clients a router serves (cabled
// to it, or on its Ethernet segments behind switches), in table order.
std::vector<std::pair<std::string, std::string>> dhcpBindingsOf(const Lab& lab, const std::string& server);

} // namespace kestrun
