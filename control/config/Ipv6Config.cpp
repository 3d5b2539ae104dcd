// IPv6 configuration: interface addresses (complete and EUI-64), link-local
// addresses, and the records of the IPv6 routing protocols (OSPFv3, RIPng,
// EIGRP for IPv6). Nothing is exchanged between routers; the path search and
// the shows read these rows.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "DhcpLookups.h"
#include "Ipv6Processes.h"
#include "Ipv6Writes.h"

#include "CommandHandlers.h"

#include <array>
#include <cstdio>
#include <optional>

namespace kestrun {

using namespace config;

namespace {

// A number as one group of four hexadecimal digits ("0001", "000A").
std::string hexGroup(long long n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04llX", n & 0xFFFF);
    return buf;
}

long long currentRouter(const SessionState& s, const Lab& lab) { return routerNumber(lab, s.deviceName).value_or(0); }

void ipv6Enable(SessionState& s, Lab& lab)
{
    const long long devNo = currentRouter(s, lab);
    const long long m = ipv6LinkLocalCount(lab) + 1;
    enableIpv6(lab, devNo, s.interfaceName, "FE80:0000:0000:0000:0000:FEFF:FE00:" + hexGroup(m));
}

// The interface's address from the prefix the syntax check normalised: four
// groups take an EUI-64 interface identifier, eight are the address itself.
void ipv6Address(SessionState& s, Lab& lab, const LineValues& v, Outcome& out)
{
    std::string prefix = v.ipv6Prefix;
    const long long devNo = currentRouter(s, lab);
    if (dhcpLeaseOf(lab, devNo, s.interfaceName)) {
        out.message = "Address is already assigned to this interface through DHCP server,first remove that address "
                      "using no ip address dhcp command";
        return;
    }
    const auto groups = platform::text::split(prefix, ':');
    if (groups.size() == 4 || groups.size() == 8) {
        std::optional<std::string> interfaceId;
        long long index = 0;
        if (groups.size() == 4) {
            const auto highest = highestIpv6Index(lab);
            index = highest ? *highest + 1 : 1;
            interfaceId = "0000:FEFF:FE00:" + hexGroup(index);
            prefix += ":" + *interfaceId;
        } else if (ipv6AddressHeldElsewhere(lab, prefix, devNo, s.interfaceName)) {
            // Another interface's address; the interface's own may be typed again.
            out.message = "This address is already assigned.Please choose another address";
            return;
        }
        setIpv6Address(lab, devNo, s.interfaceName, {prefix, v.ipv6PrefixLength, interfaceId, index, v.ipv6Entered});
        // The far end of the link learns this address as its next hop.
        if (const auto own = ipv6Interface(lab, s.deviceName, s.interfaceName); own && own->farEnd)
            if (auto peer = routerNumber(lab, own->farEnd->device))
                setIpv6NextHop(lab, *peer, own->farEnd->interface, prefix, v.ipv6PrefixLength);
    }
    ipv6Enable(s, lab);
}

// "ipv6 ospf PROCESS area AREA" on an interface.
void interfaceOspf(const SessionState& s, Lab& lab, long long process, long long area)
{
    const long long devNo = currentRouter(s, lab);
    setIpv6InterfaceProtocol(lab, devNo, s.interfaceName, RouterProtocol::Ospf);
    // An interface belongs to one process and one area: retyping the
    // command replaces its row.
    joinOspfv3(lab, devNo, storedInterfaceName(lab, s.deviceName, s.interfaceName), process, area);
}

// "ipv6 router ospf PROCESS". The process keeps a row of its own (no
// interface) for what is typed under it before any interface runs it.
void routerOspf(const SessionState& s, Lab& lab, long long process)
{
    setOspfv3Process(lab, currentRouter(s, lab), process);
}

// "ipv6 rip NAME enable" on an interface.
void interfaceRip(const SessionState& s, Lab& lab, const std::string& process)
{
    const long long devNo = currentRouter(s, lab);
    setIpv6InterfaceProtocol(lab, devNo, s.interfaceName, RouterProtocol::Rip);
    joinRipng(lab, devNo, storedInterfaceName(lab, s.deviceName, s.interfaceName), process);
}

// "ipv6 router rip NAME": a process is made once; typing its mode again
// enters it.
void routerRip(const SessionState& s, Lab& lab, const std::string& process)
{
    addRipngProcess(lab, currentRouter(s, lab), process);
}

// Whether the router mode is open for an IPv6 process of the protocol.
bool openFor(const SessionState& s, RouterProtocol protocol)
{
    return s.routerProtocol == RouterProtocol::Ipv6 && s.routerProcess.ipv6 == protocol;
}

// "maximum-paths N" in an IPv6 router mode: the RIPng process whose mode is
// open. OSPFv3 and EIGRP hold no path count: the line is refused there.
bool ripMaximumPaths(const SessionState& s, Lab& lab, long long paths)
{
    if (!openFor(s, RouterProtocol::Rip)) return false;
    setRipngMaximumPaths(lab, currentRouter(s, lab), s.routerProcess.name, paths);
    return true;
}

// "timers" with its four times (update, timeout, hold-down, garbage
// collection) in an IPv6 router mode: the RIPng process whose mode is open;
// refused under OSPFv3 and EIGRP.
bool ripTimers(const SessionState& s, Lab& lab, const std::array<long long, 4>& timers)
{
    if (!openFor(s, RouterProtocol::Rip)) return false;
    setRipngTimers(lab, currentRouter(s, lab), s.routerProcess.name, timers);
    return true;
}

// "ipv6 eigrp AS" on an interface.
void interfaceEigrp(const SessionState& s, Lab& lab, long long as)
{
    const long long devNo = currentRouter(s, lab);
    setIpv6InterfaceProtocol(lab, devNo, s.interfaceName, RouterProtocol::Eigrp);
    // A new interface row takes the process's router id and state, typed before or after it.
    joinEigrpv6(lab, devNo, storedInterfaceName(lab, s.deviceName, s.interfaceName), as);
}

// "ipv6 router eigrp AS".
void routerEigrp(const SessionState& s, Lab& lab, long long as)
{
    // The process keeps a row of its own (no interface) for what is typed
    // under it before any interface runs it.
    setEigrpv6Process(lab, currentRouter(s, lab), as);
}

// "router-id ID" in an IPv6 router mode: the identifier of the OSPFv3 or
// EIGRP process whose mode is open, kept by the process before any interface
// runs it. RIPng has none: the line is refused there.
bool routerId(const SessionState& s, Lab& lab, const std::string& id)
{
    const long long devNo = currentRouter(s, lab);
    const long long number = s.routerProcess.number.value_or(0);
    if (openFor(s, RouterProtocol::Eigrp)) {
        setEigrpv6RouterId(lab, devNo, id);
        return true;
    }
    if (!openFor(s, RouterProtocol::Ospf)) return false;
    setOspfv3RouterId(lab, devNo, number, id);
    return true;
}

// "area N virtual-link ID" under OSPFv3: the router's end of a virtual link
// through area N to the router whose ID is given; the link joins the two
// once the other end names this router back. A line the router holds
// already is not kept twice. RIPng and EIGRP have no such line.
bool ospfVirtualLink(const SessionState& s, Lab& lab, long long area, const std::string& routerId)
{
    if (!openFor(s, RouterProtocol::Ospf)) return false;
    addOspfv3VirtualLink(lab, currentRouter(s, lab), area, routerId);
    return true;
}

// "no shutdown" in an IPv6 router mode: EIGRP for IPv6 runs; the other IPv6
// processes have no such line.
bool noShutdown(const SessionState& s, Lab& lab)
{
    if (!openFor(s, RouterProtocol::Eigrp)) return false;
    startEigrpv6(lab, currentRouter(s, lab));
    return true;
}

using LineHandler = void (*)(SessionState&, Lab&, const MatchedLine&);
using CheckedHandler = bool (*)(SessionState&, Lab&, const MatchedLine&);

// A handler that changes the tables and answers nothing.
CommandHandler quiet(LineHandler handler)
{
    return {[handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                handler(s, lab, m);
                return out;
            },
            {}};
}

// A handler that changes the tables, or refuses the line where it does not
// belong to the open process ("Command Not Found").
CommandHandler checked(CheckedHandler handler)
{
    return {[handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                if (!handler(s, lab, m)) out.found = false;
                return out;
            },
            {}};
}

// "ipv6 router ospf|rip|eigrp ...": router configuration mode for the IPv6
// processes, and the process the line names.
CommandHandler routerMode(RouterProtocol protocol, LineHandler handler)
{
    return {[protocol, handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                out.nextMode = Mode::Router;
                ModeContext router;
                router.routerProtocol = RouterProtocol::Ipv6;
                // The open process: RIP by its name, OSPF by its process
                // number, EIGRP by its autonomous system.
                router.routerProcess.ipv6 = protocol;
                if (protocol == RouterProtocol::Rip) router.routerProcess.name = m.valueOf("<WORD>");
                if (protocol == RouterProtocol::Ospf) router.routerProcess.number = m.number("<PROC_ID1>");
                if (protocol == RouterProtocol::Eigrp) router.routerProcess.number = m.number("<AS_NUMBER>");
                enterModeContext(s, out, std::move(router));
                handler(s, lab, m);
                return out;
            },
            {}};
}

} // namespace

void installIpv6Config(Engine& engine)
{
    // "ipv6 ..." in interface configuration mode.
    provideCommandHandler(engine, "ipv6Enable", {[](SessionState& s, Lab& lab, const MatchedLine&, Outcome out) {
                                             ipv6Enable(s, lab);
                                             return out;
                                         }, {}});
    provideCommandHandler(engine, "ipv6Address", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                              ipv6Address(s, lab, m.recorded, out);
                                              return out;
                                          }, {}});
    provideCommandHandler(engine, "ipv6InterfaceOspf", quiet([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              interfaceOspf(s, lab, m.number("<PROC_ID1>").value_or(0), m.number("<AREA_ID>").value_or(0));
                          }));
    provideCommandHandler(engine, "ipv6InterfaceRip", quiet([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              interfaceRip(s, lab, m.valueOf("<WORD>"));
                          }));
    provideCommandHandler(engine, "ipv6InterfaceEigrp", quiet([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              interfaceEigrp(s, lab, m.number("<AS_NUMBER>").value_or(0));
                          }));
    provideCommandHandler(engine, "ipv6RouterOspf", routerMode(RouterProtocol::Ospf, [](SessionState& s, Lab& lab, const MatchedLine& m) {
                              routerOspf(s, lab, m.number("<PROC_ID1>").value_or(0));
                          }));
    provideCommandHandler(engine, "ipv6RouterRip", routerMode(RouterProtocol::Rip, [](SessionState& s, Lab& lab, const MatchedLine& m) {
                              routerRip(s, lab, m.valueOf("<WORD>"));
                          }));
    provideCommandHandler(engine, "ipv6RouterEigrp", routerMode(RouterProtocol::Eigrp, [](SessionState& s, Lab& lab, const MatchedLine& m) {
                              routerEigrp(s, lab, m.number("<AS_NUMBER>").value_or(0));
                          }));
    // Under an IPv6 process: its paths, timers, the router's identifier and
    // "no shutdown" ("no shut" counts as it).
    provideCommandHandler(engine, "ipv6MaximumPaths", checked([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              return ripMaximumPaths(s, lab, m.number("<NUMBER1>").value_or(0));
                          }));
    provideCommandHandler(engine, "ipv6Timers", checked([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              std::array<long long, 4> timers{};
                              for (std::size_t i = 0; i < timers.size(); ++i)
                                  timers[i] = m.number("<SECONDS1>", i).value_or(0);
                              return ripTimers(s, lab, timers);
                          }));
    provideCommandHandler(engine, "ipv6RouterId", checked([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              return routerId(s, lab, m.address(0));
                          }));
    provideCommandHandler(engine, "ipv6OspfVirtualLink", checked([](SessionState& s, Lab& lab, const MatchedLine& m) {
                              return ospfVirtualLink(s, lab, m.number("<AREA_ID>").value_or(0), m.address(0));
                          }));
    provideCommandHandler(engine, "ipv6RouterProcess", checked([](SessionState& s, Lab& lab, const MatchedLine&) {
                              return noShutdown(s, lab);
                          }));
}

} // namespace kestrun
