#pragma once
// What a router's IPv6 commands write: an interface's addresses and the
// process that runs it, and the records of the IPv6 routing processes
// (OSPFv3, RIPng, EIGRP for IPv6). A router is its number in the router
// device table; an unset value is written as none (NULL).
#include "Lab.h"
#include "RouterProtocol.h"

#include <array>
#include <optional>
#include <string>

namespace kestrun {

// An interface's IPv6 address: in full, its prefix length as typed, the
// interface identifier of an EUI-64 address (none otherwise) with its index,
// and the address as typed.
struct Ipv6InterfaceAddress {
    std::string address;
    std::string prefixLength;
    std::optional<std::string> interfaceId;
    long long index = 0;
    std::string entered;
};

// "ipv6 enable": the interface runs IPv6 with the link-local address.
void enableIpv6(Lab& lab, long long router, const std::string& interface, const std::string& linkLocal);
void setIpv6Address(Lab& lab, long long router, const std::string& interface, const Ipv6InterfaceAddress& address);
// The far end of a cable learns this end's address as its next hop.
void setIpv6NextHop(Lab& lab, long long router, const std::string& interface, const std::string& address,
                    const std::string& prefixLength);
// The IPv6 process that runs on the interface.
void setIpv6InterfaceProtocol(Lab& lab, long long router, const std::string& interface, RouterProtocol protocol);

// An interface joins an OSPFv3 process in an area; its row is replaced when it
// has one, else the process's own row (no interface) becomes its row, else a
// new row takes the router id the process holds.
void joinOspfv3(Lab& lab, long long router, const std::string& interface, long long process, long long area);
// "ipv6 router ospf N": the process's number, kept in a row of its own while
// no interface runs it.
void setOspfv3Process(Lab& lab, long long router, long long process);
// The router id of the router's OSPFv3 process (made with its number when
// the router has none).
void setOspfv3RouterId(Lab& lab, long long router, long long process, const std::string& id);
// The router's end of an OSPFv3 virtual link, kept once.
void addOspfv3VirtualLink(Lab& lab, long long router, long long area, const std::string& routerId);

// An interface runs the RIPng process of that name.
void joinRipng(Lab& lab, long long router, const std::string& interface, const std::string& process);
// A RIPng process of the router, made once.
void addRipngProcess(Lab& lab, long long router, const std::string& process);
void setRipngMaximumPaths(Lab& lab, long long router, const std::string& process, long long paths);
// The update, timeout, hold-down and garbage-collection timers.
void setRipngTimers(Lab& lab, long long router, const std::string& process, const std::array<long long, 4>& timers);

// An interface runs the EIGRP for IPv6 process; a new row takes the router id
// and state the process holds (none and shut while it holds none).
void joinEigrpv6(Lab& lab, long long router, const std::string& interface, long long as);
// "ipv6 router eigrp AS": the process's number on every row of the router,
// with a row of its own while none is there.
void setEigrpv6Process(Lab& lab, long long router, long long as);
void setEigrpv6RouterId(Lab& lab, long long router, const std::string& id);
// "no shutdown" of the router's EIGRP for IPv6 process.
void startEigrpv6(Lab& lab, long long router);

} // namespace kestrun
