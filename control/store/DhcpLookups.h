#pragma once
// What the DHCP tables say about a client interface: the address a server
// bound to it and the mask of the pool that address came from. The interface
// shows and the network diagram both list an Ethernet interface without an
// address of its own with these values.
#include <string>

namespace kestrun {

struct Lab;

// The address bound to the device's interface (the first dhcp_info_tbl row of
// the device's number in the router device table in force and that interface
// name); "UA" when the device or the row is missing or the row holds none.
std::string dhcpAddressOf(const Lab& lab, const std::string& interfaceName, const std::string& device);
// The mask of the pool that served the interface: the server row whose link
// ends at this interface, the first server row when none does; "UA" when the
// interface has no bound address, "" when there is no server row.
std::string dhcpMaskOf(const Lab& lab, const std::string& interfaceName, const std::string& device);

} // namespace kestrun
