#pragma once
// The checks of the packet path that belong to access lists, address
// translation and EIGRP.
#include <string>
#include <vector>

namespace kestrun {

class PathTables;
struct InterfaceRow;
struct NatPool;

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

// Translation applies to a search from the router: NAT is configured there
// and the console is no router (a router's own pings leave untranslated).
bool natEnabled(const PathTables& tables, const std::string& device, int consoleKind);
// The start addresses of a search from a NAT router for the console device
// behind it: the router's outside interfaces through which the console's
// inside addresses leave translated (by a static mapping, else by a pool
// whose list permits the address). Empty when none is translated.
std::vector<std::string> natInsideTranslate(const PathTables& tables, const std::string& router,
                                            const std::string& consoleDevice);
// Whether a pool's range reaches the subnet of an outside interface: some
// address from its first to its last (only the first when the last lies
// below it) has, under the pool's mask, the interface's network.
bool poolReachesSubnet(const NatPool& pool, const InterfaceRow& outside);
// The address is an inside-global address of the start router, whose NAT is on.
bool isInsideGlobal(const PathTables& tables, const std::string& address, const std::string& startDevice);

// What the outside check tells about a hop device.
struct NatHop {
    bool onHopDevice = false;    // NAT runs on the hop device
    bool onStartDevice = false;  // NAT runs on the start device
    bool noOutsideMap = false;   // the hop device has no outside mapping
};
// Asked afresh at every hop; a device without a NAT row counts as without NAT.
NatHop natOutsideCheck(const PathTables& tables, const std::string& hopDevice, const std::string& startDevice);
// The address under test translates to the destination on the hop device.
bool natOutsideLocal(const PathTables& tables, const std::string& address, const std::string& mask,
                     const std::string& destination, const std::string& hopDevice);

// The EIGRP autonomous-system number of a router; 0 when it runs none.
long eigrpAsOf(const PathTables& tables, const std::string& device);

} // namespace kestrun
