// IPv6 configuration: interface addresses (complete and EUI-64), link-local
// addresses, and the records of the IPv6 routing protocols (OSPFv3, RIPng,
// EIGRP for IPv6). Nothing is exchanged between routers; the path search and
// the shows read these rows.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "DhcpLookups.h"
#include "Ipv6Processes.h"

#include "CommandHandlers.h"

#include <cstdio>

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

long long numberOf(const std::string& word) { return toNumber(word).value_or(0); }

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
        std::string interfaceId = "UA";
        long long index = 0;
        if (groups.size() == 4) {
            const auto highest = highestIpv6Index(lab);
            index = highest ? *highest + 1 : 1;
            interfaceId = "0000:FEFF:FE00:" + hexGroup(index);
            prefix += ":" + interfaceId;
        } else if (ipv6AddressHeldElsewhere(lab, prefix, devNo, s.interfaceName)) {
            // Another interface's address; the interface's own may be typed again.
            out.message = "This address is already assigned.Please choose another address";
            return;
        }
        db.execute("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = ?, interface_id = ?, int_index = ?, ip_entadd = ? "
                   "WHERE ref = ? AND int_name = ?",
                   {prefix, v.ipv6PrefixLength, interfaceId, index, v.ipv6Entered, devNo, s.interfaceName});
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

// ipv6 ospf <process> area <area>; ipv6 router ospf <process>.
void ipv6Ospf(const SessionState& s, Lab& lab, const std::vector<std::string>& w)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (wordAt(w, 1) == "ospf") {
        JoinedTransaction tx(db);
        setInterfaceProtocol(s, lab, devNo, "o");
        // An interface belongs to one process and one area: retyping the
        // command replaces its row. The process's own row (typed before any
        // interface ran it) becomes the first interface's; a new row takes
        // the router ID the process holds.
        const std::string name = storedInterfaceName(lab, s.deviceName, s.interfaceName);
        const long long area = numberOf(wordAt(w, 4)), process = numberOf(wordAt(w, 2));
        if (db.execute("UPDATE IPV6_OSPF_Info SET int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ?",
                       {area, process, devNo, name}) == 0
            && db.execute("UPDATE IPV6_OSPF_Info SET int_name = ?, int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ''",
                          {name, area, process, devNo}) == 0)
            db.execute("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref, router_id) SELECT ?, ?, ?, ?,"
                       " (SELECT router_id FROM IPV6_OSPF_Info WHERE ref = ? ORDER BY rowid LIMIT 1)",
                       {name, area, process, devNo, devNo});
        tx.commit();
    } else if (wordAt(w, 1) == "router" && wordAt(w, 2) == "ospf") {
        // The process keeps a row of its own (no interface) for what is typed
        // under it before any interface runs it.
        if (db.execute("UPDATE IPV6_OSPF_Info SET proc_id = ? WHERE ref = ?", {numberOf(wordAt(w, 3)), devNo}) == 0)
            db.execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref) VALUES ('', ?, ?)",
                       {numberOf(wordAt(w, 3)), devNo});
    }
}

// ipv6 rip <name> enable; ipv6 router rip <name>.
void ipv6Rip(const SessionState& s, Lab& lab, const std::vector<std::string>& w)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (wordAt(w, 1) == "rip") {
        JoinedTransaction tx(db);
        setInterfaceProtocol(s, lab, devNo, "r");
        if (db.execute("UPDATE IPV6_rip_info SET rip_name = ? WHERE ref = ? AND int_name = ?",
                       {wordAt(w, 2), devNo, s.interfaceName}) == 0)
            db.execute("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) VALUES (?, ?, ?)",
                       {storedInterfaceName(lab, s.deviceName, s.interfaceName), wordAt(w, 2), devNo});
        tx.commit();
    } else if (wordAt(w, 1) == "router" && wordAt(w, 2) == "rip") {
        // A process is made once; typing its mode again enters it.
        if (db.scalar("SELECT 1 FROM IPV6_riprouter_info WHERE ref = ? AND rip_name = ?", {devNo, wordAt(w, 3)}).isNull())
            db.execute("INSERT INTO IPV6_riprouter_info (rip_name, ref) VALUES (?, ?)", {wordAt(w, 3), devNo});
    }
}

} // namespace

// maximum-paths <n>; timers <update> <timeout> <hold-down> <garbage>: the
// RIPng process whose mode is open. The OSPFv3 and EIGRP processes hold no
// timers or path count: the line is refused there.
bool ipv6RipTimers(const SessionState& s, Lab& lab, const std::vector<std::string>& w)
{
    if (!s.routerAs.starts_with("rip ")) return false;
    const long long devNo = currentRouter(s, lab);
    const std::string process = s.routerAs.substr(4);
    auto& db = lab.db();
    if (wordAt(w, 0) == "maximum-paths")
        db.execute("UPDATE IPV6_riprouter_info SET maximum_path = ? WHERE ref = ? AND rip_name = ?",
                   {numberOf(wordAt(w, 1)), devNo, process});
    else if (wordAt(w, 0) == "timers")
        db.execute("UPDATE IPV6_riprouter_info SET update_timer = ?, time_outs = ?, hold_down = ?, garbage_collection = ? "
                   "WHERE ref = ? AND rip_name = ?",
                   {numberOf(wordAt(w, 1)), numberOf(wordAt(w, 2)), numberOf(wordAt(w, 3)), numberOf(wordAt(w, 4)),
                    devNo, process});
    return true;
}

// router-id <id> in an IPv6 router mode: the identifier of the OSPFv3 or
// EIGRP process whose mode is open, kept by the process before any interface
// runs it. RIPng has none: the line is refused there.
bool ipv6RouterId(const SessionState& s, Lab& lab, const std::string& id)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    if (s.routerAs.starts_with("eigrp ")) {
        db.execute("UPDATE IPV6_eigrp_info SET router_id = ? WHERE ref = ?", {id, devNo});
        return true;
    }
    if (!s.routerAs.starts_with("ospf ")) return false;
    if (db.execute("UPDATE IPV6_OSPF_Info SET router_id = ? WHERE ref = ?", {id, devNo}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref, router_id) VALUES ('', ?, ?, ?)",
                   {numberOf(s.routerAs.substr(5)), devNo, id});
    return true;
}

// ipv6 eigrp <as>; router-id <id>; no shutdown; ipv6 router eigrp <as>.
void ipv6Eigrp(const SessionState& s, Lab& lab, const std::vector<std::string>& w)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    JoinedTransaction tx(db);
    if (wordAt(w, 1) == "eigrp") {
        setInterfaceProtocol(s, lab, devNo, "e");
        // A new interface row takes the process's router id and state, typed before or after it.
        if (db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE int_name = ? AND ref = ?",
                       {numberOf(wordAt(w, 2)), s.interfaceName, devNo}) == 0)
            db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) SELECT ?, ?, ?,"
                       " coalesce((SELECT router_id FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1), 'UA'),"
                       " coalesce((SELECT shut_down FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1), 0)",
                       {storedInterfaceName(lab, s.deviceName, s.interfaceName), numberOf(wordAt(w, 2)), devNo, devNo,
                        devNo});
    } else if (wordAt(w, 0) == "router-id") {
        // The identifier belongs to the router: its EIGRP and OSPFv3 rows take it.
        db.execute("UPDATE IPV6_eigrp_info SET router_id = ? WHERE ref = ?", {wordAt(w, 1), devNo});
        db.execute("UPDATE IPV6_OSPF_Info SET router_id = ? WHERE ref = ?", {wordAt(w, 1), devNo});
    } else if (wordAt(w, 0) == "no" && wordAt(w, 1) == "shutdown") {
        db.execute("UPDATE IPV6_eigrp_info SET shut_down = 1 WHERE ref = ?", {devNo});
    } else if (w.size() >= 4 && wordAt(w, 1) == "router" && wordAt(w, 2) == "eigrp") {
        db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE ref = ?", {numberOf(wordAt(w, 3)), devNo});
        // The process keeps a row of its own (no interface) for what is typed
        // under it before any interface runs it.
        if (db.scalar("SELECT 1 FROM IPV6_eigrp_info WHERE ref = ? LIMIT 1", {devNo}).isNull())
            db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref) VALUES ('', ?, ?)",
                       {numberOf(wordAt(w, 3)), devNo});
    }
    tx.commit();
}

namespace {

using WordsHandler = void (*)(const SessionState&, Lab&, const std::vector<std::string>&);

// A handler of the matched words, run on lines of two words or more.
CommandHandler onWords(WordsHandler handler)
{
    return {[handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                if (m.size() >= 2) handler(s, lab, m.path);
                return out;
            },
            {}};
}

// "ipv6 router ospf|rip|eigrp ...": router configuration mode for the process.
CommandHandler routerMode(WordsHandler handler)
{
    return {[handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                out.nextMode = Mode::Router;
                ModeContext router;
                router.routerProtocol = RouterProtocol::Ipv6;
                router.routerAs = wordAt(m.path, 2) + " " + wordAt(m.path, 3);
                enterModeContext(s, out, std::move(router));
                handler(s, lab, m.path);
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
    provideCommandHandler(engine, "ipv6InterfaceOspf", onWords(ipv6Ospf));
    provideCommandHandler(engine, "ipv6InterfaceRip", onWords(ipv6Rip));
    provideCommandHandler(engine, "ipv6InterfaceEigrp", onWords(ipv6Eigrp));
    provideCommandHandler(engine, "ipv6RouterOspf", routerMode(ipv6Ospf));
    provideCommandHandler(engine, "ipv6RouterRip", routerMode(ipv6Rip));
    provideCommandHandler(engine, "ipv6RouterEigrp", routerMode(ipv6Eigrp));
    // "no shutdown" ("no shut" counts as it): the EIGRP process starts; the
    // other IPv6 processes have no such line.
    provideCommandHandler(engine, "ipv6RouterProcess", {[](SessionState& s, Lab& lab, const MatchedLine&, Outcome out) {
                                                    if (!s.routerAs.starts_with("eigrp ")) out.found = false;
                                                    else ipv6Eigrp(s, lab, {"no", "shutdown"});
                                                    return out;
                                                }, {}});
}

} // namespace kestrun
