// Ping and traceroute over random labs compared with the reference's
// textbook reachability: chains and rings of 3 to 12 routers with work
// stations on switches (some switch ports shut), some routers joined through
// a switch instead of a serial link, one routing protocol (or none) per lab, random shut interfaces,
// protocols missing on some interfaces, missing or wrong gateways, static
// routes, default routes and default gateways, access lists applied in and
// out, static translations of stations; and every route of each router's
// table compared with the textbook's next hops. Set KESTRUN_REFERENCE_SEED to
// replay a seed.
#include "FakeTables.h"
#include "Ipv4.h"
#include "PathCommands.h"
#include "ReferenceLab.h"

#include "Lab.h"
#include "SessionState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace kestrun::test {
namespace {

using reference::Lab;

// The lists applied to the ports and the static translations, as the list
// and translation tables hold them.
void addListsAndTranslation(const Lab& lab, FakeTables& t)
{
    auto quad = [](const std::string& text) { return ipv4::valueOf(text).value_or(0); };
    for (const auto& [number, entries] : lab.lists)
        for (const auto& e : entries) {
            // Rules are appended in the order of the entries, so each router's copy keeps the
            // order of the list. A copy is filed under the device number of the router's first
            // interface row and the list number: 99 goes to the standard table, 100 to the
            // extended one. The router must have an interface row by then, because front() on an
            // empty result is undefined.
            AclRule rule{quad(e.source), quad(e.sourceWildcard), quad(e.destination), quad(e.destinationWildcard),
                         e.permit, e.protocol};
            // The reference's lists are the same on every router.
            for (const auto& r : lab.routers)
                (number < 100 ? t.acl.standard : t.acl.extended)[{t.interfacesOf(ProtoTable::Router, r.name)
                                                                       .front()
                                                                       .devNo,
                                                                   number}]
                    .push_back(rule);
        }
    // The lab writes 0 for a direction without a list, while the table holds -1: in 101 and out 0
    // become {101, -1}.
    for (const auto& [ip, applied] : lab.applied)
        t.acl.applied[ip] = {applied.in ? applied.in : -1, applied.out ? applied.out : -1};
    // The key is the protocol named in a rule and the value the commands it covers, so an icmp
    // rule leaves telnet alone while an ip rule covers it too.
    t.acl.carries["icmp"] = {"ping", "traceroute"};
    t.acl.carries["ip"] = {"ping", "traceroute", "telnet"};
    for (const auto& n : lab.nats) {
        // The status is keyed by the router's name in lower case, but the mapping below keeps the
        // name as the lab spells it.
        t.nat.status[platform::text::lower(n.router)] = true;
        NatMapping mapping;
        mapping.device = n.router;
        mapping.insideLocal = n.insideLocal;
        mapping.insideGlobal = n.insideGlobal;
        t.nat.mappings.push_back(mapping);
    }
    // An overload needs its list to exist, since at() throws otherwise, and to have at least one
    // entry, since front() is taken from it.
    for (const auto& o : lab.overloads) {
        // The mapping records the list's first address and the outside address.
        const auto& entries = lab.lists.at(o.list);
        t.nat.status[platform::text::lower(o.router)] = true;
        NatMapping mapping;
        mapping.device = o.router;
        mapping.insideLocal = entries.front().source;
        mapping.insideGlobal = o.outside;
        t.nat.mappings.push_back(mapping);
        const long devNo = t.interfacesOf(ProtoTable::Router, o.router).front().devNo;
        // The mapping carries a single inside address, so the whole list goes in here entry by
        // entry, permits and denies alike, with the same device number for all of them.
        for (const auto& e : entries)
            t.nat.listEntries.push_back({devNo, o.list, e.source, quad(e.source), quad(e.sourceWildcard), e.permit});
    }
    // The result of find is used unchecked, so each of these addresses must already be in an
    // interface row. The same holds for the device numbers above, which is why tablesOf calls this
    // function last.
    for (const auto& ip : lab.natInside) t.find(ip)->natInside = true;
    for (const auto& ip : lab.natOutside) t.find(ip)->natOutside = true;
}

// The routes of the engine's table in the reference's terms: by network, "C"
// or the code and the next hop.
std::map<std::string, std::string> engineRoutes(const FakeTables& tables, const std::string& router)
{
    std::map<std::string, std::string> out;
    for (const auto& route : routingTable(tables, router)) {
        // Indexed by the numeric value of route.source, so the order must follow that enumeration;
        // a new source needs its code added at the matching place.
        static const char* const codes[] = {"C", "S", "R", "D", "O", "B"};
        // A default route is written S* whatever its source, and a connected one is a bare C
        // because it has no next hop to compare.
        const std::string code = route.isDefault() ? "S*" : codes[static_cast<int>(route.source)];
        const std::string text = code == "C" ? "C" : code + " via " + route.via;
        const auto [at, inserted] = out.emplace(ipv4::textOf(route.network), text);
        if (!inserted) at->second += " and " + text;  // listed twice
    }
    return out;
}

// What ping or traceroute typed at a device's console answers over the
// tables: the verdict and the reply.
struct Typed {
    bool reached = false;
    std::string reply;
};
// Runs one command in a session of its own, so nothing carries over from one pair to the next. The
// kind is 1 for a router, 2 for a switch and 3 for a station. The verdict is read from the command
// object only after the command has run, because running it is what sets it.
Typed typedAt(const PathTables& tables, const std::string& device, int kind, const std::string& target, bool trace)
{
    ::kestrun::Lab unused;
    SessionState session;
    session.deviceName = session.hostName = device;
    session.deviceKind = kind;
    PathCommand command{session, unused, tables};
    std::string reply = trace ? traceroute(command, target) : ping(command, target);
    return {command.reached, std::move(reply)};
}

// The lab as the interface tables hold it once configured.
FakeTables tablesOf(const Lab& lab)
{
    // The order of the steps matters: the port rows come before the links, areas and cables that
    // look them up by address, and the lists and translations come last.
    FakeTables t;
    for (const auto& r : lab.routers) t.device(r.name);
    for (const auto& h : lab.hosts) t.device(h.name, 3);
    // Areas joined to the backbone: those of routers that also have area 0.
    std::set<std::string> joined;
    if (lab.protocol == 'o')
        for (const auto& r : lab.routers) {
            // Only announced ports count. A router with areas 0 and 1 joins both; a router with
            // areas 1 and 2 adds neither, so area 2 stays out unless some other router has it
            // together with area 0.
            std::set<std::string> areas;
            for (int i : lab.portsOf(r.name))
                if (lab.ports[static_cast<std::size_t>(i)].announced) areas.insert(lab.ports[static_cast<std::size_t>(i)].area);
            if (areas.count("0")) joined.insert(areas.begin(), areas.end());
        }
    for (const auto& p : lab.ports) {
        auto& row = t.interface(p.router, p.name, p.ip, "255.255.255.0", p.up);
        if (p.announced) {
            row.protocol = std::string(1, lab.protocol);
            if (lab.protocol == 'o') {
                row.areaNum = p.area;
                // Tells whether the port's area is among the joined ones, which is why that set is
                // completed over all routers before the first row is written.
                row.backbone = joined.count(p.area) > 0;
            }
        }
    }
    // Both ends of a link name each other through far, so comparing the addresses enters it once,
    // from the end that sorts first. The comparison is of text, not of numbers; any fixed order of
    // two different addresses would do. Links through a switch are left out here and cabled
    // further down.
    for (const auto& p : lab.ports)
        if (p.far >= 0 && !p.viaSwitch && p.ip < lab.ports[static_cast<std::size_t>(p.far)].ip)
            t.link(p.ip, lab.ports[static_cast<std::size_t>(p.far)].ip);
    // A second pass, as it edits rows added above. It covers serial links and links through a
    // switch alike, and a far end that is not announced leaves the field as it was.
    for (const auto& p : lab.ports) {
        if (p.far < 0 || lab.protocol != 'o') continue;
        const auto& far = lab.ports[static_cast<std::size_t>(p.far)];
        if (far.announced) t.find(p.ip)->nextAreaNum = far.area;
    }
    for (const auto& r : lab.routers) {
        // A router without a gateway is written "Unassigned", a station without one "UA"; the two
        // words are not interchangeable between the kinds of device.
        t.setVariable("default_gateway", r.name, r.gateway.empty() ? "Unassigned" : r.gateway);
        if (lab.protocol == 'e') t.eigrpAsNumber(r.name, r.as);
        for (const auto& route : r.routes)
            t.addStaticRoute(r.name, {route.network, route.isDefault() ? "0.0.0.0" : "255.255.255.0", route.nextHop});
    }
    // Each router's LAN is a switch SWk: FastEthernet0/1 towards Rk's
    // Ethernet0, FastEthernet0/2 towards WSk.
    auto switchOf = [](const std::string& router) { return "SW" + router.substr(1); };
    // A port without a far end is a LAN port. R3 gets the switch SW3, the name being everything
    // after the first letter of the router's name.
    for (const auto& p : lab.ports) {
        if (p.far >= 0) continue;
        const std::string sw = switchOf(p.router);
        t.device(sw, 2);
        // A cable is recorded from both sides: the router's row names the switch port, and the
        // switch's row, which has no address, names the router's port. The state of the switch
        // port is kept apart, in the line variable.
        cable(*t.find(p.ip), sw, "FastEthernet0/1");
        cable(t.interface(sw, "FastEthernet0/1", "UA", "UA"), p.router, p.name);
        t.setVariable("FastEthernet0/1_line", sw, p.switchPortUp ? "up" : "down");
    }
    // A link through a switch: LKk with FastEthernet0/1 and FastEthernet0/2
    // towards its two ends (k the link's network 10.k.0.0).
    for (const auto& p : lab.ports) {
        // The end whose address sorts first handles the link for both, so the switch is made once
        // and that end gets FastEthernet0/1.
        if (!p.viaSwitch || p.ip > lab.ports[static_cast<std::size_t>(p.far)].ip) continue;
        const auto& far = lab.ports[static_cast<std::size_t>(p.far)];
        const std::string sw = "LK" + p.ip.substr(3, p.ip.find('.', 3) - 3);
        t.device(sw, 2);
        int n = 1;
        for (const auto* end : {&p, &far}) {
            const std::string port = "FastEthernet0/" + std::to_string(n++);
            cable(*t.find(end->ip), sw, port);
            cable(t.interface(sw, port, "UA", "UA"), end->router, end->name);
            // Each switch port takes its state from the end plugged into it, so one side can be
            // shut while the other is up.
            t.setVariable(port + "_line", sw, end->switchPortUp ? "up" : "down");
        }
    }
    for (const auto& h : lab.hosts) {
        // The station's router must have a LAN port, since the pointer is used unchecked; the loop
        // over the LAN ports above has already added the switch.
        const auto* lan = lab.lanOf(h.router);
        const std::string sw = switchOf(h.router);
        auto& own = t.interface(h.name, "Ethernet0", h.ip.empty() ? "UA" : h.ip, h.ip.empty() ? "UA" : "255.255.255.0", h.up);
        cable(own, sw, "FastEthernet0/2");
        cable(t.interface(sw, "FastEthernet0/2", "UA", "UA"), h.name, "Ethernet0");
        t.setVariable("FastEthernet0/2_line", sw, h.portUp ? "up" : "down");
        t.setVariable("default_gateway", h.name, h.gateway.empty() ? "UA" : h.gateway);
        // The uplink follows the cabling, so a station without an address or with a shut port
        // still gets one. The segment entry below needs an address.
        t.uplink(h.name, lan->ip, lan->name, h.router);
        if (!h.ip.empty()) t.segments.push_back({lan->ip, h.ip});
    }
    addListsAndTranslation(lab, t);
    return t;
}

// The addresses a traceroute reply lists, in order.
std::vector<std::string> tracedHops(const std::string& reply)
{
    std::vector<std::string> hops;
    // The key includes the two spaces before the address, so the hop starts right behind it.
    const std::string key = "Tracing route to  ";
    for (std::size_t at = reply.find(key); at != std::string::npos; at = reply.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        // The hop ends at the next space. If none follows, the length becomes larger than the rest
        // of the text and substr takes everything up to the end.
        hops.push_back(reply.substr(from, reply.find(' ', from) - from));
    }
    return hops;
}

// The first seed of a run; each test adds its loop counter to it. Text that is not a number reads
// as 0.
unsigned baseSeed()
{
    const char* seed = std::getenv("KESTRUN_REFERENCE_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20261214u;
}

// A chain or ring of 3 to 12 routers running the protocol, drawn from the seed.
Lab routedLab(unsigned seed, char protocol)
{
    // The size, the shape and then the lab are drawn from one generator, so an added or moved draw
    // changes the lab of every seed. The standard does not fix the algorithm of its distributions,
    // so a seed names the same lab only with the same standard library.
    std::mt19937 rng(seed);
    const int routers = std::uniform_int_distribution<int>(3, 12)(rng);
    const bool ring = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    return reference::randomLab(rng, routers, ring, protocol);
}

// GoogleTest skips tests whose name starts with DISABLED_ unless it is run with
// --gtest_also_run_disabled_tests.
TEST(ReferenceReachability, DISABLED_PingAndTracerouteAgreeWithTheTextbookOnRandomLabs)
{
    const unsigned base = baseSeed();
    int cases = 0;
    const char protocols[] = {'d', 'r', 'e', 'o'};
    for (unsigned n = 0; n < 160; ++n) {
        const unsigned seed = base + n;
        // The protocol follows the counter and not the seed, so a lab is given by both: n = 5 uses
        // seed base + 5 with 'r'. The 160 rounds give 40 labs to each protocol.
        const Lab lab = routedLab(seed, protocols[n % 4]);
        const FakeTables tables = tablesOf(lab);
        // Both sides start from the same lab: the tables feed the commands, and this object gives
        // the expected answers.
        const reference::Reachability expected(lab);

        // One fixed address is tried on every lab beside the drawn ones. Addresses of shut ports
        // and stations stay in the list, since the expected answer may well be that they are not
        // reached.
        std::vector<std::string> targets{"10.99.0.1"};
        for (const auto& p : lab.ports) targets.push_back(p.ip);
        for (const auto& n : lab.nats) targets.push_back(n.insideGlobal);
        for (const auto& h : lab.hosts)
            if (!h.ip.empty()) targets.push_back(h.ip);
        struct Source {
            std::string device;
            int kind;
        };
        std::vector<Source> sources;
        for (const auto& r : lab.routers) sources.push_back({r.name, 1});
        for (const auto& h : lab.hosts) sources.push_back({h.name, 3});

        for (const auto& source : sources) {
            for (const auto& target : targets) {
                // Marks pairs to leave out: a station asking for its own address, and a global
                // address asked for from its router or from a station behind it. For a global
                // address of R2, R2 and its stations are skipped while R3 is compared.
                bool own = false;
                for (const auto& h : lab.hosts) own = own || (h.name == source.device && h.ip == target);
                // A router's own global address answers its ping and those of
                // the stations behind it whatever their state; not compared.
                auto globalOf = [&](const std::string& router) {
                    own = own || router == source.device;
                    for (const auto& h : lab.hosts) own = own || (h.name == source.device && router == h.router);
                };
                for (const auto& n : lab.nats)
                    if (n.insideGlobal == target) globalOf(n.router);
                for (const auto& o : lab.overloads)
                    if (o.outside == target) globalOf(o.router);
                if (own) continue;
                const bool want = source.kind == 1 ? expected.fromRouter(source.device, target)
                                                   : expected.fromHost(source.device, target);
                const bool pinged = typedAt(tables, source.device, source.kind, target, false).reached;
                ++cases;
                // ASSERT ends the test at the first mismatch, so the message carries the seed and
                // the whole lab.
                ASSERT_EQ(pinged, want)
                    << "ping " << target << " from " << source.device << ", seed " << seed << "\n"
                    << lab.describe();

                // Traceroute: every fourth pair keeps the run short.
                if ((cases & 3) != 0) continue;
                const auto [traced, reply] = typedAt(tables, source.device, source.kind, target, true);
                ASSERT_EQ(traced, want)
                    << "traceroute " << target << " from " << source.device << ", seed " << seed << "\n"
                    << lab.describe();
                // The hops are checked only for a target that should be reached; otherwise the
                // verdict alone is compared.
                if (!want) continue;
                const auto hops = tracedHops(reply);
                ASSERT_FALSE(hops.empty());
                EXPECT_EQ(hops.back(), target) << reply << "\nseed " << seed;
                // Every hop before the last must be the address of a port that is up. A station's
                // address has no port, so it would fail here as well.
                for (std::size_t i = 0; i + 1 < hops.size(); ++i) {
                    const auto* port = lab.portWithIp(hops[i]);
                    EXPECT_TRUE(port && port->up)
                        << "hop " << hops[i] << " of traceroute " << target << " from " << source.device << ", seed "
                        << seed << "\n"
                        << reply << "\n"
                        << lab.describe();
                }
            }
        }
    }
    // Keeps the test from passing on almost nothing, for instance if most pairs were skipped: 160
    // labs need 12.5 pairs each on average.
    EXPECT_GE(cases, 2000);
}

TEST(ReferenceReachability, DISABLED_EveryRouteOfTheTableIsTheOneTheTextbookUses)
{
    const unsigned base = baseSeed();
    int cases = 0;
    const char protocols[] = {'d', 'r', 'e', 'o'};
    for (unsigned n = 0; n < 400; ++n) {
        const unsigned seed = base + n;
        const Lab lab = routedLab(seed, protocols[n % 4]);
        const FakeTables tables = tablesOf(lab);
        const reference::Reachability expected(lab);
        for (const auto& r : lab.routers) {
            // Each network maps to a set of acceptable routes, so where several are equally good
            // the engine may list any one of them.
            const auto want = expected.routes(r.name);
            const auto have = engineRoutes(tables, r.name);
            for (const auto& [network, route] : have) {
                ++cases;
                const auto allowed = want.find(network);
                ASSERT_TRUE(allowed != want.end() && allowed->second.count(route))
                    << r.name << " lists " << network << " " << route << ", seed " << seed << "\n"
                    << lab.describe();
            }
            // The loop above finds routes that are wrong or too many; this one finds networks the
            // engine leaves out. Together they require the same networks on both sides.
            for (const auto& [network, routes] : want)
                ASSERT_TRUE(have.count(network)) << r.name << " does not list " << network << " (" << *routes.begin()
                                                 << "), seed " << seed << "\n"
                                                 << lab.describe();
        }
    }
    EXPECT_GE(cases, 2000);
}

// ---- switched LANs ---------------------------------------------------------------

// A switched lab as the tables hold it: port rows and variables of the
// switches, R1's rows (subinterfaces cabled like their parent and tagged),
// the uplink table by cabling alone and the segment table by cabling and
// network, VLAN definitions.
FakeTables tablesOf(const reference::switched::Lab& lab)
{
    using reference::switched::End;
    FakeTables t;
    t.device("R1");
    t.device("R2");
    // The switches are added from their own list, so the loop after this adds only stations. Ends
    // of kind 2 are the switches' own addresses and bring no new device.
    for (const auto& sw : lab.switches) t.device(sw, 2);
    for (const auto& e : lab.ends)
        if (e.kind == 3) t.device(e.device, 3);
    t.pointToPoint("R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    t.find("10.1.1.1")->up = t.find("10.1.1.2")->up = lab.serialUp;
    t.setVariable("default_gateway", "R1", "Unassigned");
    // R2 has R1's serial address as its gateway, while R1 has none.
    t.setVariable("default_gateway", "R2", "10.1.1.1");
    auto portOf = [&](const End& e) { return lab.ports[static_cast<std::size_t>(e.port)]; };
    std::map<int, std::pair<std::string, std::string>> farOf;  // port -> device, interface
    for (const auto& e : lab.ends) {
        // A switch's own address has no interface row; it is written as variables of the switch
        // further down.
        if (e.kind == 2) continue;
        const std::string ip = e.ip.empty() ? "UA" : e.ip;
        cable(t.interface(e.device, e.name, ip, e.ip.empty() ? "UA" : "255.255.255.0", e.up), portOf(e).sw,
              portOf(e).name);
        // A tagged end shares the port of its parent, and only the untagged end is recorded as
        // what the port faces. Without this split a subinterface could replace its parent in the
        // switch's row.
        if (e.tag) t.tag(e.device, e.name, e.tag);
        else farOf[e.port] = {e.device, e.name};
        if (e.kind == 3) t.setVariable("default_gateway", e.device, e.gateway.empty() ? "UA" : e.gateway);
    }
    // A negative linkA means the switches are not linked. Otherwise each of the two ports faces
    // the other.
    if (lab.linkA >= 0) {
        farOf[lab.linkA] = {lab.ports[static_cast<std::size_t>(lab.linkB)].sw, lab.ports[static_cast<std::size_t>(lab.linkB)].name};
        farOf[lab.linkB] = {lab.ports[static_cast<std::size_t>(lab.linkA)].sw, lab.ports[static_cast<std::size_t>(lab.linkA)].name};
    }
    for (std::size_t i = 0; i < lab.ports.size(); ++i) {
        const auto& p = lab.ports[i];
        // at() throws for a port that nothing faces, so every port needs an untagged end or the
        // link between the switches.
        const auto far = farOf.at(static_cast<int>(i));
        cable(t.interface(p.sw, p.name, "UA", "UA"), far.first, far.second);
        t.setVariable(p.name + "_vlan", p.sw, std::to_string(p.vlan));
        t.setVariable(p.name + "_trunk_opmode", p.sw, p.trunk ? "trunk" : "access");
        t.setVariable(p.name + "_line", p.sw, p.up ? "up" : "down");
    }
    for (const auto& e : lab.ends) {
        if (e.kind != 2) continue;
        t.setVariable("FastEthernet1_ip_address", e.device, e.ip.empty() ? "UA" : e.ip);
        t.setVariable("FastEthernet1_dec_mask", e.device, e.ip.empty() ? "UA" : "255.255.255.0");
        t.setVariable("FastEthernet1_shutdown", e.device, e.up ? "up" : "down");
        t.setVariable("default_gateway", e.device, e.gateway.empty() ? "UA" : e.gateway);
        t.setVariable("vtp_domain", e.device, lab.domain.at(e.device));
        t.setVariable("vtp_pass", e.device, "nill");
    }
    // Every switch and station hangs on R1's LAN by cabling (the switches are linked).
    for (const auto& r : lab.ends) {
        // R1 can have several ends, its subinterfaces among them, so a device gets one uplink for
        // each. The segment entry is narrower: both sides need an address, and in the same
        // network.
        if (r.kind != 1) continue;
        for (const auto& h : lab.ends) {
            if (h.kind == 1) continue;
            t.uplink(h.device, r.ip.empty() ? "UA" : r.ip, r.name, "R1");
            if (!r.ip.empty() && !h.ip.empty() && reference::network24(r.ip) == reference::network24(h.ip))
                t.segments.push_back({r.ip, h.ip});
        }
    }
    t.definedVlans = lab.defined;
    t.vlans = !lab.defined.empty();
    return t;
}

TEST(ReferenceReachability, DISABLED_SwitchedLansAgreeWithTheTextbookOnRandomLabs)
{
    // The offset keeps these seeds apart from those of the tests above, which go no further than
    // base + 399. A seed reported here is therefore reached at n = 0 by setting the variable to
    // that seed less 500000.
    const unsigned base = baseSeed() + 500000u;
    int cases = 0;
    for (unsigned n = 0; n < 200; ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        const auto lab = reference::switched::randomLab(rng);
        const FakeTables tables = tablesOf(lab);
        const reference::switched::Reachability expected(lab);

        std::vector<std::string> targets{"10.1.1.1", "10.1.1.2", "10.99.0.1"};
        for (const auto& e : lab.ends)
            if (!e.ip.empty()) targets.push_back(e.ip);
        struct Source {
            std::string device;
            int kind;
            // Points into lab.ends, which stays unchanged for the whole round; it is null for the
            // two routers.
            const reference::switched::End* end;
        };
        std::vector<Source> sources{{"R1", 1, nullptr}, {"R2", 1, nullptr}};
        // Ends of kind 1 are skipped because R1 is already a source, and it would otherwise be
        // tried once for each of its interfaces.
        for (const auto& e : lab.ends)
            if (e.kind != 1) sources.push_back({e.device, e.kind, &e});

        for (const auto& source : sources)
            for (const auto& target : targets) {
                if (source.end && source.end->ip == target) continue;
                const bool want =
                    source.end ? expected.fromEnd(*source.end, target) : expected.fromRouter(source.device, target);
                const bool pinged = typedAt(tables, source.device, source.kind, target, false).reached;
                ++cases;
                ASSERT_EQ(pinged, want) << "ping " << target << " from " << source.device << ", seed "
                                                   << seed << "\n"
                                                   << lab.describe();
                if ((cases & 3) != 0) continue;
                const auto [traced, reply] = typedAt(tables, source.device, source.kind, target, true);
                ASSERT_EQ(traced, want) << "traceroute " << target << " from " << source.device
                                                   << ", seed " << seed << "\n"
                                                   << lab.describe();
                if (!want) continue;
                const auto hops = tracedHops(reply);
                ASSERT_FALSE(hops.empty());
                EXPECT_EQ(hops.back(), target) << reply << "\nseed " << seed;
                // No hop twice in a row (a host's gateway is one hop), and a
                // neighbour on the sender's own segment is one hop away.
                for (std::size_t i = 0; i + 1 < hops.size(); ++i)
                    EXPECT_NE(hops[i], hops[i + 1]) << reply << "\nseed " << seed << "\n" << lab.describe();
                const auto* held = lab.holder(target);
                // A sender without a gateway can only reach its own segment, so a target held by a
                // station or a switch must be the single hop. Targets held by a router are left
                // out of this check.
                if (source.end && held && held->kind != 1 && source.end->gateway.empty())
                    EXPECT_EQ(hops.size(), 1u) << reply << "\nseed " << seed << "\n" << lab.describe();
            }
    }
    EXPECT_GE(cases, 2000);
}

} // namespace
} // namespace kestrun::test
