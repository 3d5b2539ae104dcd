#pragma once
// The checks of the packet path that belong to access lists, address
// translation and EIGRP. The translation checks answer as a lab without that
// configuration does (no translation) until their family fills them in.
#include <string>
#include <vector>

namespace kestrun {

class PathTables;

enum class AclDirection { Inbound, Outbound };

// Standard, extended and named access lists on the interface with that address;
// true when the packet from `source` to `destination` passes. `traffic` is the
// command that sends it ("ping", "traceroute", "telnet"): a permit entry whose
// protocol does not carry that traffic drops it.
bool checkStandardAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& source,
                      AclDirection direction);
bool checkExtendedAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
                      const std::string& source, AclDirection direction, const std::string& traffic);
bool checkNamedAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
                   const std::string& source, AclDirection direction, const std::string& traffic);

// NAT is configured on the router (its translation supplies the start addresses).
bool natEnabled(const PathTables& tables, const std::string& device);
// The start addresses of a router with NAT.
std::vector<std::string> natInsideTranslate(const PathTables& tables, const std::string& device);
// The address is an inside-global address of the start router.
bool isInsideGlobal(const PathTables& tables, const std::string& address, const std::string& startDevice);

// What the outside check tells about a hop device.
struct NatHop {
    bool onHopDevice = false;    // NAT runs on the hop device
    bool onStartDevice = false;  // NAT runs on the start device
    bool noOutsideMap = false;   // the hop device has no outside mapping
};
NatHop natOutsideCheck(const PathTables& tables, const std::string& hopDevice, const std::string& startDevice);
// The address under test translates to the destination on the hop device.
bool natOutsideLocal(const PathTables& tables, const std::string& address, const std::string& mask,
                     const std::string& destination, const std::string& hopDevice);

// The EIGRP autonomous-system number of a router; 0 when it runs none.
long eigrpAsOf(const PathTables& tables, const std::string& device);

} // namespace kestrun
