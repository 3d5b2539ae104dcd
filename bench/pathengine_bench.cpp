// Ping and traceroute end to end over the routing tables, on the default lab
// with its three routers addressed (R1 - R2 - R3 over serial links, static
// default routes at both ends) and on generated chains of 5 to 40 routers
// running OSPF, with the tables loaded once per command (LabSnapshot). The
// three routers run once more with a 50-entry extended list on every
// interface, and once with 1,250 to 20,000 interface rows on the middle
// router; a work station and a router ping through the address translation
// of the shipped NAT lab. Last, every routing table of generated labs of 40
// to 160 routers.
#include "LabAccess.h"
#include "GeneratedLabs.h"
#include "Ipv6Path.h"
#include "LabData.h"
#include "PathCommands.h"
#include "RouteTables.h"
#include "Lab.h"
#include "SessionState.h"
#include "WholeEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <tuple>

namespace {

using namespace kestrun;

// The benchmark's own console session and lab.
SessionState session;
Lab lab;

void prepare(int routers)
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    benchlabs::buildChain(lab, routers);
    session.deviceName = "R1";
    session.deviceKind = DeviceKind::Router;
}

void prepareDefaultLab()
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    benchlabs::addressDefaultLab(lab);
    session.deviceName = "R1";
    session.deviceKind = DeviceKind::Router;
}

// R1 pings R3's Ethernet0 across the three routers.
void pingFarRouter(benchmark::State& state)
{
    for (auto _ : state) {
        const LabSnapshot tables(lab);
        PathCommand command{session, lab, tables};
        benchmark::DoNotOptimize(ping(command, "10.3.3.1"));
        if (!command.reached) state.SkipWithError("target not reached");
    }
}

void PingDefaultLabThreeRouters(benchmark::State& state)
{
    prepareDefaultLab();
    pingFarRouter(state);
}
BENCHMARK(PingDefaultLabThreeRouters)->Unit(benchmark::kMicrosecond);

// The same ping with extended list 150 applied in both directions on every
// router interface: 49 entries that match nothing the ping sends (deny ip
// host 172.16.k.1 any), then permit ip any any. Every interface the search
// puts to the checks walks the whole list.
void PingThreeRoutersFiftyEntryLists(benchmark::State& state)
{
    prepareDefaultLab();
    auto& db = testDatabase(lab);
    for (int k = 1; k < 50; ++k)
        db.execute("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask,"
                   " ref_device) VALUES (150, 0, 1, 'ip', ?, '0.0.0.0', '0.0.0.0', '255.255.255.255', 2)",
                   {"172.16." + std::to_string(k) + ".1"});
    db.execute("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask,"
               " ref_device) VALUES (150, 1, 0, 'ip', '0.0.0.0', '255.255.255.255', '0.0.0.0', '255.255.255.255', 2)");
    db.execute("UPDATE " + lab.routerInterfaceTable + " SET in_acl_num = 150, out_acl_num = 150 WHERE ip <> 'UA'");
    pingFarRouter(state);
}
BENCHMARK(PingThreeRoutersFiftyEntryLists)->Unit(benchmark::kMicrosecond);

// The IPv6 chain of the default lab: R1 Serial0 2001:db8:12::1 <-> R2 Serial0
// ::2, R2 Serial1 2001:db8:23::2 <-> R3 Serial0 ::3, /64 everywhere, OSPFv3
// area 0 on every interface, every interface up, IPv6 unicast routing on all
// three routers.
void prepareIpv6Chain()
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    auto& db = testDatabase(lab);
    auto address = [&](const char* dev, const char* intName, const std::string& ip, const std::string& next) {
        const std::string router = "(SELECT dev_no FROM " + lab.routerDeviceTable + " WHERE dev_name = '" + dev + "')";
        db.execute("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = '64', next_hopip = ?, next_hopmask = '64', "
                   "nw_protocol = 'o' WHERE int_name = ? AND ref = " + router,
                   {ip, next, intName});
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref) SELECT ?, 0, 1, " + router, {intName});
    };
    const std::string net12 = "2001:0db8:0012:0000:0000:0000:0000:000", net23 = "2001:0db8:0023:0000:0000:0000:0000:000";
    address("R1", "Serial0", net12 + "1", net12 + "2");
    address("R2", "Serial0", net12 + "2", net12 + "1");
    address("R2", "Serial1", net23 + "2", net23 + "3");
    address("R3", "Serial0", net23 + "3", net23 + "2");
    for (const char* dev : {"R1", "R2", "R3"})
        db.execute("UPDATE " + lab.variablesTable + " SET " + dev + " = 'enable' WHERE Config_Variable = 'unicast_routing'");
    db.execute("UPDATE " + lab.routerInterfaceTable + " SET int_status = 1");
    session.deviceName = "R1";
    session.deviceKind = DeviceKind::Router;
}

void PingIpv6ThreeRouters(benchmark::State& state)
{
    prepareIpv6Chain();
    for (auto _ : state)
        if (!pingIpv6(session, lab, "2001:db8:23::3/64")) state.SkipWithError("target not reached");
}
BENCHMARK(PingIpv6ThreeRouters)->Unit(benchmark::kMicrosecond);

template <class Tables>
void run(benchmark::State& state, bool trace)
{
    const int routers = static_cast<int>(state.range(0));
    prepare(routers);
    const std::string target = benchlabs::lastChainAddress(routers);
    for (auto _ : state) {
        const Tables tables(lab);
        PathCommand command{session, lab, tables};
        const std::string reply = trace ? traceroute(command, target) : ping(command, target);
        benchmark::DoNotOptimize(reply);
        if (!command.reached) state.SkipWithError("target not reached");
    }
}

void PingLoadedOnce(benchmark::State& s) { run<LabSnapshot>(s, false); }
void TracerouteLoadedOnce(benchmark::State& s) { run<LabSnapshot>(s, true); }

// Three routers: the default lab's size.
BENCHMARK(PingLoadedOnce)->Arg(3)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(TracerouteLoadedOnce)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// The default lab's three routers with R2 holding `rows` interface rows in
// all: host routes 11.x.y.z/32 on loopbacks besides its two serial links.
void PingAcrossARouterOfManyRows(benchmark::State& state, bool trace)
{
    prepareDefaultLab();
    benchlabs::addManyRows(lab, state.range(0));
    for (auto _ : state) {
        const LabSnapshot tables(lab);
        PathCommand command{session, lab, tables};
        benchmark::DoNotOptimize(trace ? traceroute(command, "10.3.3.1") : ping(command, "10.3.3.1"));
        if (!command.reached) state.SkipWithError("target not reached");
    }
    state.SetComplexityN(state.range(0));
}
void PingManyRows(benchmark::State& s) { PingAcrossARouterOfManyRows(s, false); }
void TracerouteManyRows(benchmark::State& s) { PingAcrossARouterOfManyRows(s, true); }
BENCHMARK(PingManyRows)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(TracerouteManyRows)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The shipped NAT lab loaded from its file, as a candidate opens it: WS1
// pings R2's Serial0 out through R1's translation (its static mapping over
// the pool whose list covers it too), and R2 pings that static inside global
// address back in.
void PingThroughNat(benchmark::State& state, const char* from, DeviceKind kind, const char* target)
{
    lab.engine = wholeEngine();
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    loadConLab(session, lab, QUILLOR_APP_DIR, "lab-nat.con");
    session.deviceName = from;
    session.deviceKind = kind;
    for (auto _ : state) {
        const LabSnapshot tables(lab);
        PathCommand command{session, lab, tables};
        const std::string reply = ping(command, target);
        if (!command.reached) state.SkipWithError(reply.c_str());
    }
    lab.engine = {};
}
void PingOutThroughNat(benchmark::State& s) { PingThroughNat(s, "WS1", DeviceKind::WorkStation, "200.1.1.2"); }
void PingInThroughNat(benchmark::State& s) { PingThroughNat(s, "R2", DeviceKind::Router, "200.1.1.5"); }
BENCHMARK(PingOutThroughNat)->Unit(benchmark::kMicrosecond);
BENCHMARK(PingInThroughNat)->Unit(benchmark::kMicrosecond);

// A generated lab of `routers` routers in sites of four: in each site a chain
// of serial links running RIP and OSPF, a LAN with a work station on every
// router (also in both protocols) and a default route from the first router of the site to the
// second. Every router's table is computed from the tables loaded once.
void AllRoutingTables(benchmark::State& state)
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    auto& db = testDatabase(lab);
    for (const auto& t : {lab.routerDeviceTable, lab.ospfDeviceTable}) db.execute("DELETE FROM " + t);
    for (const auto& t : {lab.routerInterfaceTable, lab.ospfInterfaceTable}) db.execute("DELETE FROM " + t);
    db.execute("BEGIN");
    const int routers = static_cast<int>(state.range(0));
    int index = 1;
    // An interface of router `dev` cabled to `nextDevice`'s `nextName`, in RIP and OSPF.
    auto add = [&](int dev, const std::string& name, const std::string& ip, const std::string& next,
                   const std::string& nextDevice, const std::string& nextName) {
        for (const auto& [t, protocol] : {std::pair{lab.routerInterfaceTable, "r"}, std::pair{lab.ospfInterfaceTable, "o"}})
            db.execute("INSERT INTO " + t
                           + " ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip,"
                             " next_hopmask, int_status, nw_protocol) VALUES (?, ?, ?, ?, '255.255.255.0', ?, ?, ?,"
                             " '255.255.255.0', 1, ?)",
                       {static_cast<std::int64_t>(index), static_cast<std::int64_t>(dev), name, ip, nextDevice,
                        nextName, next, protocol});
        ++index;
    };
    for (int k = 1; k <= routers; ++k) {
        benchlabs::addRouterDevice(lab, k);
        for (const auto& t : {lab.routerDeviceTable, lab.ospfDeviceTable})
            db.execute("INSERT INTO " + t + " (dev_no, dev_name) VALUES (?, ?)",
                       {static_cast<std::int64_t>(k), "R" + std::to_string(k)});
        // The LAN: the router's Ethernet0 cabled to a work station.
        const std::string lan = "192." + std::to_string(k / 256) + "." + std::to_string(k % 256) + ".";
        const std::string router = "R" + std::to_string(k), host = "H" + std::to_string(k);
        const auto hostNumber = static_cast<std::int64_t>(routers + k);
        db.execute("INSERT INTO device ([index], Device_Name) VALUES (3, ?)", {host});
        db.execute("INSERT INTO " + lab.routerDeviceTable + " (dev_no, dev_name) VALUES (?, ?)", {hostNumber, host});
        db.execute("INSERT INTO " + lab.routerInterfaceTable
                       + " ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip,"
                         " next_hopmask, int_status, nw_protocol) VALUES (?, ?, 'Ethernet0', ?, '255.255.255.0', ?,"
                         " 'Ethernet0', ?, '255.255.255.0', 1, 'd')",
                   {static_cast<std::int64_t>(index++), hostNumber, lan + "10", router, lan + "1"});
        add(k, "Ethernet0", lan + "1", lan + "10", host, "Ethernet0");
        if (k % 4 == 0) continue;  // the last router of its site
        const std::string net = "10." + std::to_string(k / 256) + "." + std::to_string(k % 256) + ".";
        add(k, "Serial1", net + "1", net + "2", "R" + std::to_string(k + 1), "Serial0");
        add(k + 1, "Serial0", net + "2", net + "1", router, "Serial1");
        if (k % 4 == 1)
            db.execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES"
                       " ('0.0.0.0', '0.0.0.0', ?, ?)",
                       {net + "2", static_cast<std::int64_t>(k)});
    }
    db.execute("UPDATE " + lab.ospfInterfaceTable
               + " SET int_area_num = 0, nxt_int_area_num = 0, con_to_backbone = 1, nxt_con_to_backbone = 1");
    db.execute("COMMIT");
    const LabSnapshot tables(lab);
    for (auto _ : state) {
        const LabInterfaces interfaces(tables);
        const RouteTables routes(interfaces);
        std::size_t listed = 0;
        for (const auto& router : interfaces.routers()) listed += routes.routesOf(router).size();
        benchmark::DoNotOptimize(listed);
        if (routes.routesOf("R1").size() != 8) state.SkipWithError("unexpected table");
        // The rounds the routes took to settle, far below their guard.
        const SettleRounds settling = routes.settling();
        if (settling.cut) state.SkipWithError("routes cut at their guard");
        state.counters["settle_rounds"] = static_cast<double>(settling.most);
    }
    state.SetComplexityN(routers);
}
BENCHMARK(AllRoutingTables)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
