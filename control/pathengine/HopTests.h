#pragma once
// The small questions the path search asks at every hop: interface status of
// an address, the target interface's encapsulation and LMI type, whether a
// device has a default gateway or a static route, network comparisons, and the
// protocol and next-hop consistency of an interface.
#include "Ipv4.h"
#include "PathTables.h"

#include <optional>
#include <string>

namespace kestrun {

// "UA", "NA" and the empty text stand for no address.
bool isNoAddress(const std::string& address);
// "Unassigned" in any letter case.
bool isUnassigned(const std::string& address);

// The network of an address under a mask (none unless both are dotted
// addresses): the store's one definition.
using ipv4::networkOf;

// int_status of the router interface that holds the address; false when none does.
bool interfaceStatusOfAddress(const PathTables& tables, const std::string& address);

// encap_short and lmi_type of the interface that holds the target address; ""
// when no router interface holds it or it has no int_det row.
std::string peerEncapsulation(const PathTables& tables, const std::string& target);
std::string peerLmiType(const PathTables& tables, const std::string& target);

// "dr" when the device's default gateway (column named exactly like the
// device) holds anything but "UA", "NA", "", "Unassigned" or "unassigned"; "".
std::string defaultRouteMarker(const PathTables& tables, const std::string& device);
// "sr" when the device has any static route; "".
std::string staticRouteMarker(const PathTables& tables, const std::string& device);

// Whether the first address, masked with the next-hop mask of the hop under
// test, lies in the network of the second address under its mask.
bool sameNetwork(const std::string& first, const std::string& second, const std::string& mask,
                 const std::string& nextHopMask);

// The interface that holds the address in the given table runs exactly that
// protocol letter.
bool protocolOfAddress(const PathTables& tables, ProtoTable table, const std::string& letter,
                       const std::string& address);
// The router interface that holds the address and its next hop lie in one network.
bool nextHopOfAddress(const PathTables& tables, const std::string& address);

} // namespace kestrun
