// IPv6 configuration: interface addresses (complete and EUI-64), link-local
// addresses, and the records of the IPv6 routing protocols (OSPFv3, RIPng,
// EIGRP for IPv6). Nothing is exchanged between routers; the path search and
// the shows read these rows.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "DhcpLookups.h"
#include "Ipv6Processes.h"
#include "StoredText.h"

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
    lab.db().execute("UPDATE IPV_Info SET ipv6_enable = 1, link_localaddr = ? WHERE ref = ? AND int_name = ?",
                     {"FE80:0000:0000:0000:0000:FEFF:FE00:" + hexGroup(m), devNo, s.interfaceName});
}

// The interface's address from the prefix the syntax check normalised: four
// groups take an EUI-64 interface identifier, eight are the address itself.
void ipv6Address(SessionState& s, Lab& lab, const LineValues& v, Outcome& out)
{
    std::string prefix = v.ipv6Prefix;
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (dhcpLeaseOf(lab, devNo, s.interfaceName)) {
        out.message = "Address is already assigned to this interface through DHCP server,first remove that address "
                      "using no ip address dhcp command";
        return;
    }
    JoinedTransaction tx(db);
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
        db.execute("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = ?, interface_id = ?, int_index = ?, ip_entadd = ? "
                   "WHERE ref = ? AND int_name = ?",
                   {prefix, v.ipv6PrefixLength, storedValue(interfaceId), index, v.ipv6Entered, devNo, s.interfaceName});
        // The far end of the link learns this address as its next hop.
        if (const auto own = ipv6Interface(lab, s.deviceName, s.interfaceName); own && own->farEnd)
            if (auto peer = routerNumber(lab, own->farEnd->device))
                db.execute("UPDATE IPV_Info SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?",
                           {prefix, v.ipv6PrefixLength, own->farEnd->interface, *peer});
    }
    ipv6Enable(s, lab);
    tx.commit();
}

void setInterfaceProtocol(const SessionState& s, Lab& lab, long long devNo, const char* letter)
{
    lab.db().execute("UPDATE IPV_Info SET nw_protocol = ? WHERE ref = ? AND int_name = ?",
                     {std::string(letter), devNo, s.interfaceName});
}

// "ipv6 ospf PROCESS area AREA" on an interface.
void interfaceOspf(const SessionState& s, Lab& lab, long long process, long long area)
{
    const long long devNo = currentRouter(s, lab);
    JoinedTransaction tx(lab.db());
    setInterfaceProtocol(s, lab, devNo, "o");
    // An interface belongs to one process and one area: retyping the
    // command replaces its row. The process's own row (typed before any
    // interface ran it) becomes the first interface's; a new row takes the
    // router ID the process holds.
    auto& db = lab.db();
    const std::string name = storedInterfaceName(lab, s.deviceName, s.interfaceName);
    if (db.execute("UPDATE IPV6_OSPF_Info SET int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ?",
                   {area, process, devNo, name}) == 0
        && db.execute("UPDATE IPV6_OSPF_Info SET int_name = ?, int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ''",
                      {name, area, process, devNo}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref, router_id) SELECT ?, ?, ?, ?,"
                   " (SELECT router_id FROM IPV6_OSPF_Info WHERE ref = ? ORDER BY rowid LIMIT 1)",
                   {name, area, process, devNo, devNo});
    tx.commit();
}

// "ipv6 router ospf PROCESS". The process keeps a row of its own (no
// interface) for what is typed under it before any interface runs it.
void routerOspf(const SessionState& s, Lab& lab, long long process)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (db.execute("UPDATE IPV6_OSPF_Info SET proc_id = ? WHERE ref = ?", {process, devNo}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref) VALUES ('', ?, ?)", {process, devNo});
}

// "ipv6 rip NAME enable" on an interface.
void interfaceRip(const SessionState& s, Lab& lab, const std::string& process)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    JoinedTransaction tx(db);
    setInterfaceProtocol(s, lab, devNo, "r");
    if (db.execute("UPDATE IPV6_rip_info SET rip_name = ? WHERE ref = ? AND int_name = ?",
                   {process, devNo, s.interfaceName}) == 0)
        db.execute("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) VALUES (?, ?, ?)",
                   {storedInterfaceName(lab, s.deviceName, s.interfaceName), process, devNo});
    tx.commit();
}

// "ipv6 router rip NAME": a process is made once; typing its mode again
// enters it.
void routerRip(const SessionState& s, Lab& lab, const std::string& process)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (db.scalar("SELECT 1 FROM IPV6_riprouter_info WHERE ref = ? AND rip_name = ?", {devNo, process}).isNull())
        db.execute("INSERT INTO IPV6_riprouter_info (rip_name, ref) VALUES (?, ?)", {process, devNo});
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
    lab.db().execute("UPDATE IPV6_riprouter_info SET maximum_path = ? WHERE ref = ? AND rip_name = ?",
                     {paths, currentRouter(s, lab), s.routerProcess.name});
    return true;
}

// "timers UPDATE TIMEOUT HOLD-DOWN GARBAGE" in an IPv6 router mode: the RIPng
// process whose mode is open; refused under OSPFv3 and EIGRP.
bool ripTimers(const SessionState& s, Lab& lab, const std::array<long long, 4>& timers)
{
    if (!openFor(s, RouterProtocol::Rip)) return false;
    lab.db().execute("UPDATE IPV6_riprouter_info SET update_timer = ?, time_outs = ?, hold_down = ?, garbage_collection = ? "
                     "WHERE ref = ? AND rip_name = ?",
                     {timers[0], timers[1], timers[2], timers[3], currentRouter(s, lab), s.routerProcess.name});
    return true;
}

// "ipv6 eigrp AS" on an interface.
void interfaceEigrp(const SessionState& s, Lab& lab, long long as)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    JoinedTransaction tx(db);
    setInterfaceProtocol(s, lab, devNo, "e");
    // A new interface row takes the process's router id and state, typed before or after it.
    if (db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE int_name = ? AND ref = ?",
                   {as, s.interfaceName, devNo}) == 0)
        db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) SELECT ?, ?, ?,"
                   " coalesce((SELECT router_id FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1), 'UA'),"
                   " coalesce((SELECT shut_down FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1), 0)",
                   {storedInterfaceName(lab, s.deviceName, s.interfaceName), as, devNo, devNo, devNo});
    tx.commit();
}

// "ipv6 router eigrp AS".
void routerEigrp(const SessionState& s, Lab& lab, long long as)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    JoinedTransaction tx(db);
    db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE ref = ?", {as, devNo});
    // The process keeps a row of its own (no interface) for what is typed
    // under it before any interface runs it.
    if (db.scalar("SELECT 1 FROM IPV6_eigrp_info WHERE ref = ? LIMIT 1", {devNo}).isNull())
        db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref) VALUES ('', ?, ?)", {as, devNo});
    tx.commit();
}

// "router-id ID" in an IPv6 router mode: the identifier of the OSPFv3 or
// EIGRP process whose mode is open, kept by the process before any interface
// runs it. RIPng has none: the line is refused there.
bool routerId(const SessionState& s, Lab& lab, const std::string& id)
{
    const long long devNo = currentRouter(s, lab);
    const long long number = s.routerProcess.number.value_or(0);
    auto& db = lab.db();
    if (openFor(s, RouterProtocol::Eigrp)) {
        db.execute("UPDATE IPV6_eigrp_info SET router_id = ? WHERE ref = ?", {id, devNo});
        return true;
    }
    if (!openFor(s, RouterProtocol::Ospf)) return false;
    if (db.execute("UPDATE IPV6_OSPF_Info SET router_id = ? WHERE ref = ?", {id, devNo}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref, router_id) VALUES ('', ?, ?, ?)",
                   {number, devNo, id});
    return true;
}

// "area N virtual-link ID" under OSPFv3: the router's end of a virtual link
// through area N to the router whose ID is given; the link joins the two
// once the other end names this router back. A line the router holds
// already is not kept twice. RIPng and EIGRP have no such line.
bool ospfVirtualLink(const SessionState& s, Lab& lab, long long area, const std::string& routerId)
{
    if (!openFor(s, RouterProtocol::Ospf)) return false;
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (db.scalar("SELECT 1 FROM ipv6_ospf_virtual_link WHERE ref = ? AND area = ? AND router_id = ?", {devNo, area, routerId})
            .isNull())
        db.execute("INSERT INTO ipv6_ospf_virtual_link (ref, area, router_id) VALUES (?, ?, ?)", {devNo, area, routerId});
    return true;
}

// "no shutdown" in an IPv6 router mode: EIGRP for IPv6 runs; the other IPv6
// processes have no such line.
bool noShutdown(const SessionState& s, Lab& lab)
{
    if (!openFor(s, RouterProtocol::Eigrp)) return false;
    lab.db().execute("UPDATE IPV6_eigrp_info SET shut_down = 1 WHERE ref = ?", {currentRouter(s, lab)});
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
