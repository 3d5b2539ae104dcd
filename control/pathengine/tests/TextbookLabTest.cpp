// The default lab, its spare ports cabled now and then (a ring, several
// routers on the switched LAN, one or two routers more in a chain or a
// ring), typed at the console in random states
// (protocols mixed on a router and redistributed, static and default routes
// right and wrong, lists of each router's own in and out, a static
// translation, shut interfaces and switch ports, "no ip routing", a router on
// a stick with VLANs) and compared with the textbook forwarding model:
// every ping and traceroute from every device to every address, and every
// line of each router's "show ip route". OSPF runs in area 0 alone or in an
// area per network, with or without a backbone between them.
// KESTRUN_REFERENCE_SEED replays a seed; KESTRUN_SHOW_CONSOLE prints what was typed.
#include "LabAccess.h"
#include "TextbookLab.h"
#include "TextbookRoutes.h"
#include "TypedConsole.h"
#include "testing/CaseShare.h"

#include "Lab.h"
#include "RouteTables.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>

namespace kestrun::test {
namespace {

namespace textbook = reference::textbook;

using Console = TypedConsole;
using textbook::joined;
using textbook::modelRoutes;
using textbook::shownRoutes;

// Adds a router to the lab with R3's ports (Ethernet0, Serial0, Serial1, none
// cabled), as a lab file with one more router would hold it.
void addRouter(TypedConsole& c, const std::string& name, long long number)
{
    Lab& lab = *c.inst.lab;
    auto& db = testDatabase(lab);
    for (const auto* table : {&lab.routerDeviceTable, &lab.ospfDeviceTable, &lab.eigrpDeviceTable, &lab.bgpDeviceTable})
        db.execute("INSERT INTO " + *table + " (dev_no, dev_name) VALUES (?, ?)", {number, name});
    db.execute("INSERT INTO device ([index], Dev_cat, Device_Name) SELECT [index], Dev_cat, ? FROM device"
               " WHERE Device_Name = 'R3'",
               {name});
    db.execute("INSERT INTO int_device ([index], dev_name) VALUES (?, ?)", {number, name});
    std::string details = "int_det";
    for (const auto* table : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable,
                              &lab.bgpInterfaceTable, &details}) {
        db.execute("CREATE TEMP TABLE copied AS SELECT * FROM " + *table + " WHERE ref = 3");
        db.execute("UPDATE copied SET ref = ?", {number});
        if (table != &details)
            db.execute("UPDATE copied SET next_hop_devname = NULL, next_hop_intname = NULL");
        if (table != &lab.bgpInterfaceTable) db.execute("UPDATE copied SET [index] = [index] + 100 * ?", {number});
        db.execute("INSERT INTO " + *table + " SELECT * FROM copied");
        db.execute("DROP TABLE copied");
    }
    const std::string& variables = lab.variablesTable;
    for (const std::string column : {"def_" + name, name})
        db.execute("ALTER TABLE " + variables + " ADD COLUMN " + column + " TEXT COLLATE NOCASE");
    db.execute("UPDATE " + variables + " SET def_" + name + " = def_R3, " + name + " = R3");
    db.execute("UPDATE " + variables + " SET def_" + name + " = ?, " + name + " = ? WHERE Config_Variable = 'hostname'",
               {name, name});
    db.execute("INSERT INTO devicenames (dev_num, dev_name, xpos, ypos) VALUES (?, ?, 9000, 900)", {number, name});
}

// Cables a port of the lab to another, both ends, as a lab file cables them.
void cable(TypedConsole& c, const std::array<std::string, 4>& ends)
{
    Lab& lab = *c.inst.lab;
    for (const auto* table : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable,
                              &lab.bgpInterfaceTable})
        for (const auto& [device, port, farDevice, farPort] :
             {std::tuple{ends[0], ends[1], ends[2], ends[3]}, std::tuple{ends[2], ends[3], ends[0], ends[1]}})
            testDatabase(lab).execute("UPDATE " + *table + " SET next_hop_devname = ?, next_hop_intname = ? WHERE int_name = ?"
                             " AND ref = (SELECT dev_no FROM " + lab.routerDeviceTable + " WHERE dev_name = ?)",
                             {farDevice, farPort, port, device});
}

// The seeds a run draws: runs of 15 from several bases (each base once found
// a fault; fewer under the sanitizers), or one from KESTRUN_REFERENCE_SEED.
std::vector<unsigned> seeds()
{
    if (const char* seed = std::getenv("KESTRUN_REFERENCE_SEED")) return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    std::vector<unsigned> out;
    for (const unsigned base : {50001u, 334u, 390u, 573u, 796u, 881u, 1154u, 202u})
        for (unsigned n = 0; n < testcases::share(15); ++n) out.push_back(base + n);
    return out;
}

// `count` seeds from `base`, or the one KESTRUN_REFERENCE_SEED names.
std::vector<unsigned> seedRun(unsigned base, unsigned count)
{
    if (const char* seed = std::getenv("KESTRUN_REFERENCE_SEED")) return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    std::vector<unsigned> out;
    for (unsigned seed = base; seed < base + count; ++seed) out.push_back(seed);
    return out;
}

// The lab of a state typed at the console: its routers beyond the default
// lab's added, its cables laid, its lines typed.
void typeLab(Console& c, const textbook::DefaultLabState& lab)
{
    long long number = 6;  // after the default lab's R1-R3, WS1 and SW1
    for (const auto& router : lab.addedRouters()) addRouter(c, router, number++);
    for (const auto& ends : lab.cables()) cable(c, ends);
    for (const auto& [device, lines] : lab.typed()) c.type(device, lines);
    if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << c.console->text();
}

// A lab state typed at a console beside its textbook model.
struct TypedState {
    textbook::DefaultLabState lab;
    textbook::Network model;
    Console c;
    std::string context;

    TypedState(unsigned seed, textbook::DefaultLabState state)
        : lab(std::move(state)), model(lab.devices()), context("seed " + std::to_string(seed) + "\n" + lab.describe())
    {
        typeLab(c, lab);
    }
    SettleRounds settling() const { return derivedLab(*c.inst.lab)->routes.settling(); }
};

// The most rounds a settling takes in a lab of that many routers: a
// distance-vector process settled from no route reaches each router along a
// way of fewer hops than there are routers and shows in one more round that
// nothing changes, and each hand-over of a route from one protocol to
// another takes a round of its own, fewer than the routers too. The
// engine's guard lies at twice this bound: a lab that needs more than the
// bound fails here before any is cut, and a chain reaches it.
std::size_t roundsBound(std::size_t routers) { return routers + 1; }

// The engine's settled tables in the model's form: each router's routes by
// code, network and mask, with their next hops and whether each was
// redistributed into its protocol on the way.
std::map<std::string, std::vector<textbook::Route>> engineTables(const Console& c, const textbook::DefaultLabState& lab)
{
    const auto derived = derivedLab(*c.inst.lab);
    std::map<std::string, std::vector<textbook::Route>> out;
    for (const auto& router : lab.routers) {
        auto& table = out[router.name];
        for (const Route& r : derived->routes.routesOf(router.name)) {
            std::string code;
            switch (r.source) {
            case RouteSource::Connected: code = "C"; break;
            case RouteSource::Static: code = r.isDefault() ? "S*" : "S"; break;
            case RouteSource::Rip: code = "R"; break;
            case RouteSource::Eigrp: code = r.external ? "D EX" : "D"; break;
            case RouteSource::Ospf: code = r.external ? "O E2" : r.isDefault() ? "O*IA" : r.interArea ? "O IA" : "O"; break;
            case RouteSource::Bgp: code = "B"; break;
            }
            const auto held = std::find_if(table.begin(), table.end(), [&](const textbook::Route& t) {
                return t.network == r.network && t.mask == r.mask;
            });
            textbook::Route& route = held != table.end() ? *held : table.emplace_back();
            route.code = code, route.network = r.network, route.mask = r.mask, route.distance = r.distance;
            route.metric = r.metric, route.redistributed = r.external;
            if (r.source != RouteSource::Connected && !r.via.empty()) route.nextHops.insert(textbook::parse(r.via));
            if (r.source == RouteSource::Connected) route.interfaceName = r.interfaceName;
        }
    }
    return out;
}

// Every router's "show ip route" is the model's, the model's tables are a
// state one more round of every protocol's rule leaves as it is, and so are
// the engine's own tables; the number of routes compared.
std::size_t expectTextbookRoutes(Console& c, textbook::Network& model, const textbook::DefaultLabState& lab,
                                 const std::string& context)
{
    EXPECT_GE(model.restingStates(), 1u) << context;
    EXPECT_TRUE(model.restsAfterOneMoreRound(engineTables(c, lab))) << "the engine's tables move, " << context;
    std::size_t cases = 0;
    for (const auto& r : lab.routers) {
        const auto shown = shownRoutes(c.type(r.name, "show ip route\n"));
        textbook::keepListedNextHops(model, r.name, shown);
        const auto expected = modelRoutes(model.table(r.name));
        ++cases;
        EXPECT_EQ(joined(shown), joined(expected)) << r.name << "'s show ip route, " << context;
    }
    return cases;
}

TEST(TextbookLab, PingTracerouteAndRoutesOfTheTypedDefaultLabAreTheTextbooks)
{
    std::size_t cases = 0;
    for (const unsigned seed : seeds()) {
        std::mt19937 rng(seed);
        TypedState typed(seed, textbook::randomDefaultLabState(rng));
        auto& [lab, model, c, context] = typed;
        cases += expectTextbookRoutes(c, model, lab, context);
        if (::testing::Test::HasFailure()) return;
        std::vector<std::string> sources;
        for (const auto& r : lab.routers) sources.push_back(r.name);
        sources.insert(sources.end(), {"WS1", "SW1"});
        for (const auto& source : sources)
            for (const auto& target : lab.targets()) {
                if ((std::string(source) == "WS1" && target == lab.stationIp)
                    || (std::string(source) == "SW1" && target == lab.switchIp))
                    continue;
                const bool want = model.ping(source, textbook::parse(target));
                ++cases;
                ASSERT_EQ(c.ping(source, target), want) << "ping " << target << " from " << source << ", " << context;
                if ((cases & 3) == 0)
                    ASSERT_EQ(c.traced(source, target), want)
                        << "traceroute " << target << " from " << source << ", " << context;
            }
    }
    if (!std::getenv("KESTRUN_REFERENCE_SEED")) EXPECT_GE(cases, testcases::share(2000));
}

// Rings of 6 to 10 routers, now and then meshed, running RIP or EIGRP, where
// a route of a better distance reaches some routers late (OSPF on an arc,
// redistribution into it and back, the other distance-vector protocol on an
// arc, static routes): every router's routes and pings between all of them
// are the textbook's, and the routes settle well before their guard.
TEST(TextbookLab, RingsAndMeshesWithALateBetterRouteSettleAsTheTextbooks)
{
    std::size_t cases = 0;
    for (const unsigned seed : seedRun(7001u, testcases::share(40))) {
        std::mt19937 rng(seed);
        TypedState typed(seed, textbook::randomRingLabState(rng));
        auto& [lab, model, c, context] = typed;
        cases += expectTextbookRoutes(c, model, lab, context);
        const SettleRounds settling = typed.settling();
        EXPECT_FALSE(settling.cut) << context;
        EXPECT_LE(settling.most, roundsBound(lab.routers.size())) << context;
        if (::testing::Test::HasFailure()) return;
        for (const auto& source : lab.routers)
            for (const auto& target : lab.targets()) {
                ++cases;
                ASSERT_EQ(c.ping(source.name, target), model.ping(source.name, textbook::parse(target)))
                    << "ping " << target << " from " << source.name << ", " << context;
            }
    }
    if (!std::getenv("KESTRUN_REFERENCE_SEED")) EXPECT_GE(cases, testcases::share(40) * 60);
}

// Triangles, squares and rings of 6 to 10 routers split into a RIP or EIGRP
// arc and an OSPF arc, where both routers the arcs share redistribute (into
// OSPF, out of it, or both ways), so that each could take the other's route
// to a network: the routes settle without the guard to a state that one
// more round of every protocol's rules leaves as it is, are the textbook's,
// and give every router the redistribution brings every network a route to
// it; where both ways, every router reaches every address.
TEST(TextbookLab, TwoRedistributingRoutersSettleWhereOneMoreRoundChangesNothing)
{
    std::size_t cases = 0;
    for (const unsigned seed : seedRun(12001u, testcases::share(60))) {
        std::mt19937 rng(seed);
        auto ring = textbook::randomRedistributedRing(rng);
        TypedState typed(seed, ring.lab);
        auto& [lab, model, c, context] = typed;
        context = ring.description + ", " + context;
        // (Before the model keeps the next hops the routers list.)
        EXPECT_TRUE(model.restsAfterOneMoreRound()) << context;
        cases += expectTextbookRoutes(c, model, lab, context);
        EXPECT_FALSE(typed.settling().cut) << context;
        EXPECT_LE(typed.settling().most, roundsBound(lab.routers.size())) << context;
        for (const auto& router : ring.reachAll) {
            const auto shown = shownRoutes(c.type(router, "show ip route\n"));
            for (const auto& port : lab.ports) {
                const std::string network = textbook::dotted(textbook::parse(port.ip) & port.mask());
                const bool listed = std::any_of(shown.begin(), shown.end(), [&](const std::string& route) {
                    return route.find(" " + network + " ") != std::string::npos || route == "C " + network;
                });
                EXPECT_TRUE(listed) << router << " lists no route to " << network << "\n" << joined(shown) << context;
            }
        }
        if (::testing::Test::HasFailure()) return;
        const bool bothWays = ring.reachAll.size() == lab.routers.size();
        for (const auto& source : lab.routers)
            for (const auto& target : lab.targets()) {
                ++cases;
                const bool reached = c.ping(source.name, target);
                ASSERT_EQ(reached, model.ping(source.name, textbook::parse(target)))
                    << "ping " << target << " from " << source.name << ", " << context;
                if (bothWays && target != "10.9.9.9") EXPECT_TRUE(reached) << "ping " << target << " from " << source.name << ", " << context;
            }
    }
    if (!std::getenv("KESTRUN_REFERENCE_SEED")) EXPECT_GE(cases, testcases::share(60) * 20);
}

// A triangle running RIP, R1 announcing its loopback; R2 and R3 also run
// OSPF on their link and both redistribute RIP into it, typed in either
// order. Each could take the other's external route over its own RIP route;
// they settle as a real pair rests: R2, first in the lab, keeps its RIP
// route and redistributes it, R3 takes the external through R2, and both
// reach the loopback.
TEST(TextbookLab, TwoRoutersRedistributingOneRouteSettleWithTheFirstKeepingItsOwn)
{
    for (const bool r3First : {false, true}) {
        SCOPED_TRACE(r3First ? "R3 typed first" : "R2 typed first");
        textbook::DefaultLabState lab;
        textbook::layRing(lab, 3);
        for (auto& r : lab.routers) r.rip.insert("10.0.0.0");
        lab.routers[0].rip.insert("192.168.1.0");
        for (const int k : {1, 2}) {
            lab.routers[k].ospf.emplace_back("10.2.2.0", "0.0.0.255", 0);
            lab.routers[k].redistributes["ospf"].insert("rip");
        }
        textbook::Network model(lab.devices());
        Console c;
        for (const auto& ends : lab.cables()) cable(c, ends);
        auto typed = lab.typed();
        if (r3First) std::swap(typed[1], typed[2]);
        for (const auto& [device, lines] : typed) c.type(device, lines);
        EXPECT_EQ(shownRoutes(c.type("R2", "show ip route\n")).count("R 192.168.1.0 via 10.1.1.1"), 1u)
            << c.type("R2", "show ip route\n");
        EXPECT_EQ(shownRoutes(c.type("R3", "show ip route\n")).count("O E2 192.168.1.0 via 10.2.2.1"), 1u)
            << c.type("R3", "show ip route\n");
        EXPECT_FALSE(derivedLab(*c.inst.lab)->routes.settling().cut);
        // Both states rest; the tie rule names the one in which R2 keeps its own.
        EXPECT_EQ(model.restingStates(), 2u);
        EXPECT_TRUE(model.restsAfterOneMoreRound());
        expectTextbookRoutes(c, model, lab, lab.describe());
        for (const char* router : {"R2", "R3"}) EXPECT_TRUE(c.ping(router, "192.168.1.1")) << router;
    }
}

// A ring of four, R1 to R4, all running RIP, R1 announcing its loopback;
// two neighbours also run OSPF on their link and one of them redistributes
// RIP into it. The redistributing router's listed route to the loopback
// goes out of its first serial port, towards R2, at the same hop count as
// the way round the other side. The other OSPF router takes the external
// route (OSPF's 110 beats RIP's 120) exactly when that listed route does not
// pass through it, whatever an equal-cost alternative does.
TEST(TextbookLab, AnExternalRouteIsRefusedOnlyWhenTheListedRoutePassesThroughTheReceiver)
{
    struct Case {
        const char* name;
        int ospfLink;            // the link (k joins Rk and Rk+1) running OSPF
        const char* receiver;    // the OSPF router that does not redistribute
        const char* expected;    // its route to R1's loopback
    };
    const Case cases[] = {
        {"R3 lists its route via R2, R4 receives", 3, "R4", "O E2 192.168.1.0 via 10.3.3.1"},
        {"R3 lists its route via R2, R2 receives", 2, "R2", "R 192.168.1.0 via 10.1.1.1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        textbook::DefaultLabState lab;
        textbook::layRing(lab, 4);
        for (auto& r : lab.routers) r.rip.insert("10.0.0.0");
        lab.routers[0].rip.insert("192.168.1.0");
        for (auto& r : lab.routers) {
            const int at = std::stoi(r.name.substr(1));
            if (at == k.ospfLink || at == k.ospfLink + 1)
                r.ospf.emplace_back("10." + std::to_string(k.ospfLink) + "." + std::to_string(k.ospfLink) + ".0", "0.0.0.255", 0);
        }
        lab.routers[2].redistributes["ospf"].insert("rip");
        TypedState typed(0, lab);
        EXPECT_EQ(shownRoutes(typed.c.type("R3", "show ip route\n")).count("R 192.168.1.0 via 10.2.2.1"), 1u)
            << typed.c.type("R3", "show ip route\n");
        const auto shown = shownRoutes(typed.c.type(k.receiver, "show ip route\n"));
        EXPECT_EQ(shown.count(k.expected), 1u) << joined(shown);
        expectTextbookRoutes(typed.c, typed.model, typed.lab, typed.context);
        EXPECT_TRUE(typed.c.ping(k.receiver, "192.168.1.1"));
    }
}

// A chain of routers R1 to Rn running EIGRP (no hop limit), each announcing
// its loopback: R1's loopback reaches Rn after n - 1 rounds, and one more
// shows nothing changes, so the settling takes the rounds the bound allows.
// A guard below it would cut the chain's routes short.
TEST(TextbookLab, AChainSettlesInTheRoundsTheBoundAllows)
{
    for (const int n : {6, 12}) {
        textbook::DefaultLabState lab;
        textbook::layRing(lab, n);
        const std::string closing = "S" + std::to_string(n) + "-1";
        std::erase_if(lab.ports, [&](const textbook::LabPort& p) { return p.segment == closing; });
        for (auto& r : lab.routers) r.eigrp = {"10.0.0.0", "192.168." + r.name.substr(1) + ".0"};
        TypedState typed(0, lab);
        SCOPED_TRACE(typed.context);
        expectTextbookRoutes(typed.c, typed.model, typed.lab, typed.context);
        const SettleRounds settling = typed.settling();
        EXPECT_FALSE(settling.cut);
        EXPECT_EQ(settling.most, static_cast<std::size_t>(n));
        EXPECT_LE(settling.most, roundsBound(lab.routers.size()));
        EXPECT_TRUE(typed.c.ping("R" + std::to_string(n), "192.168.1.1"));
    }
}

// Rings of 30 to 40 routers of the same kinds, beyond RIP's 15 hops: the
// routes are the textbook's and settle well before their guard.
TEST(TextbookLab, LargeRingsSettleWellBeforeTheGuard)
{
    for (unsigned seed = 9101; seed < 9101 + testcases::share(3); ++seed) {
        std::mt19937 rng(seed);
        TypedState typed(seed, textbook::randomRingLabState(rng, 30, 40));
        expectTextbookRoutes(typed.c, typed.model, typed.lab, typed.context);
        const SettleRounds settling = typed.settling();
        EXPECT_FALSE(settling.cut) << typed.context;
        EXPECT_LE(settling.most, roundsBound(typed.lab.routers.size())) << typed.context;
    }
}


} // namespace
} // namespace kestrun::test
