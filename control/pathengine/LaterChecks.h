#pragma once
// The checks of the packet path that belong to access lists, address
// translation.
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

class PathTables;
struct InterfaceRow;
struct NatPool;
struct NatMapping;

enum class AclDirection { Inbound, Outbound };

// Whether the lists of the interface's own router applied to the interface in
// that direction let a packet from `source` to `destination` through: its
// numbered list (a list applied but never typed passes everything) and its
// named entries when a named list is applied there. `traffic` is the command
// that sends the packet ("ping", "traceroute", "telnet"): an extended entry
// whose protocol does not carry that traffic is passed over.
bool listsPass(const PathTables& tables, const InterfaceRow& row, AclDirection direction, const std::string& source,
               const std::string& destination, const std::string& traffic);

// One way out of a NAT router for an inside host: the outside interface its
// packets leave through and the inside global address they carry beyond it.
struct NatExit {
    std::string interfaceAddress;
    std::string globalAddress;
    std::string insideAddress;  // the inside interface the host's packets enter by
    std::string host;           // the host address translated
};
// The ways out of a NAT router for inside hosts, host address by host
// address: by the inside mapping covering the host (a static mapping of its
// own address before the list of a mapping made by the list form, whatever
// order they were typed in), else by the first pool whose list lets it
// through. Empty when nothing translates them.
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

} // namespace kestrun
