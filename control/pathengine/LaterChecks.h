#pragma once
// The checks of the packet path that belong to access lists, address
// translation and EIGRP.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

class PathTables;
struct InterfaceRow;
struct NatPool;

enum class AclDirection { Inbound, Outbound };

// Standard, extended and named access lists on the interface with that address;
// true when the packet from `source` to `destination` passes. `traffic` is the
// command that sends it ("ping", "traceroute", "telnet"): an entry whose
// protocol does not carry that traffic is passed over.
bool checkStandardAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& source,
                      AclDirection direction);
bool checkExtendedAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
                      const std::string& source, AclDirection direction, const std::string& traffic);
bool checkNamedAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
                   const std::string& source, AclDirection direction, const std::string& traffic);

// The three kinds of list together: the standard, extended and named lists
// applied to the interface in that direction all pass the packet.
bool listsPass(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
               const std::string& source, AclDirection direction, const std::string& traffic);

// Translation applies to a search from the router: NAT is configured there
// and the console is no router (a router's own pings leave untranslated).
bool natEnabled(const PathTables& tables, const std::string& device, int consoleKind);
// One way out of a NAT router for an inside host: the outside interface its
// packets leave through and the inside global address they carry beyond it.
struct NatExit {
    std::string interfaceAddress;
    std::string globalAddress;
    std::string insideAddress;  // the inside interface the host's packets enter by
    std::string host;           // the host address translated
};
// The ways out of a NAT router for the console device behind it, host address
// by host address: by the first inside mapping covering the host (its own
// address, or the list of a mapping made by the list form), else by the first
// pool whose list lets it through. Empty when nothing translates it.
std::vector<NatExit> natExits(const PathTables& tables, const std::string& router, const std::string& consoleDevice);
// The same for the host addresses given.
std::vector<NatExit> natExitsOf(const PathTables& tables, const std::string& router,
                                const std::vector<std::string>& hosts);
// The router's NAT is on and translates one of the hosts (they sit behind an
// inside interface and a mapping or a pool's list covers them), whether or not
// an outside interface carries the translation.
bool natTranslates(const PathTables& tables, const std::string& router, const std::vector<std::string>& hosts);
// The address of a pool's range that a host leaving through an outside
// interface gets: the lowest of the range in the interface's subnet,
// whatever the pool's own mask; none when the range holds none. A last address below the
// first leaves the first alone.
std::optional<std::string> poolAddressInSubnet(const NatPool& pool, const InterfaceRow& outside);
// The address is an inside-global address of the start router, whose NAT is on.
bool isInsideGlobal(const PathTables& tables, const std::string& address, const std::string& startDevice);

// The router has a static mapping whose inside global address is the address:
// a packet to it that reaches the router may be translated to the host.
bool answersForGlobal(const PathTables& tables, const std::string& router, const std::string& address);

// What the outside check tells about a hop device.
struct NatHop {
    bool onHopDevice = false;    // NAT runs on the hop device
    bool onStartDevice = false;  // NAT runs on the start device
    bool noOutsideMap = false;   // the hop device has no outside mapping
};
// Asked afresh at every hop; a device without a NAT row counts as without NAT.
NatHop natOutsideCheck(const PathTables& tables, const std::string& hopDevice, const std::string& startDevice);
// Whether the lists applied outbound to a router interface let the packet,
// addressed to the given host, leave through it.
using OutboundPass = std::function<bool(const std::string& interfaceAddress, const std::string& host)>;
// The address under test translates to the destination on the hop device. A
// packet translated back to an inside host leaves by the inside interface,
// past the lists applied there outbound.
bool natOutsideLocal(const PathTables& tables, const std::string& address, const std::string& mask,
                     const std::string& destination, const std::string& hopDevice, const OutboundPass& outboundPass);

// The EIGRP autonomous-system number of a router; 0 when it runs none.
long eigrpAsOf(const PathTables& tables, const std::string& device);

} // namespace kestrun
