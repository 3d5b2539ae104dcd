#pragma once
// What the show texts share: the lab look-ups they all make (a device's
// configuration variables, its interface rows, its router number, its DHCP
// binding) and the text rules of their columns. Internal to control/show.
#include "DeviceVariables.h"
#include "DhcpLookups.h"
#include "Interfaces.h"
#include "Ipv4.h"
#include "Lab.h"
#include "RoutingRows.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun::show {

inline const char* const kCrLf = "\r\n";
// What the interface lists show for an interface without an address.
inline const char* const kUnassigned = "UA";

// A table name of the set in force, quoted for SQL.
std::string table(const std::string& name);

// What a show prints for the device's cell of a configuration variable: the
// value, or the marker the cell holds; "" when the row or the column is missing.
// A switch port's line and protocol ("FastEthernet0/n_line", "_prot") show
// "down" while the port is down (switching/PortsDown.h: its far end shut too).
std::string shownVariable(const Lab& lab, const std::string& variable, const std::string& device);
// The value shown for the cell of the variable: "down" for the line or
// protocol of a port that is down, else the cell's value.
std::string shownPortState(const Lab& lab, const std::string& variable, const std::string& device,
                           const std::string& value);
// How a listing shows the device's enable secret: never as typed, but as its
// "$1$" hash (type 5), "5 $1$salt$hash".
// A secret typed in its encrypted form is stored as that listing line's value.
std::string listedSecret(const std::string& secret, const std::string& device);

// An Ethernet interface without an address shows what the DHCP server bound
// to it (dhcpAddressOf, dhcpMaskOf).
bool isEthernet(const std::string& interfaceName);

// A router's subinterfaces (its router-table rows named parent.number), in
// table order, with their own address and whether they are up (a shut
// subinterface, or one of a shut parent, is not).
struct Subinterface {
    std::string parent, number, address;
    bool up = false;

    std::string name() const { return parent + "." + number; }
    const char* stored() const { return up ? "up" : "down"; }
};
std::vector<Subinterface> subinterfacesOf(const Lab& lab, const std::string& device);

// The rows of a router's interface table that run the protocol now, in table
// order: marked with its letter and holding an address, on a router that
// routes (none after "no ip routing").
std::vector<RoutingInterfaceRow> runningProtocolRows(const Lab& lab, InterfaceTable table, RouterProtocol protocol,
                                                     const std::string& device);

// The value followed by blanks up to the column width; a longer value is
// printed whole, with no blank after it.
std::string pad(const std::string& value, std::size_t width);
// The same, with at least one blank after a value that fills the width, so
// that it never runs into the next column.
std::string padSeparated(const std::string& value, std::size_t width);

// Dotted addresses: their four numbers and the network under a mask.
using kestrun::ipv4::networkOf;
using kestrun::ipv4::octetsOf;

} // namespace kestrun::show
