// "show ip route" on the default lab running OSPF (R1 - R2 - R3 over serial
// links, a LAN on each router, area 0 between R1 and R2, area 1 behind R2
// with a stub area on R3's LAN), and ping from R1 to the far end of a
// generated chain of 20 routers running OSPF in area 0.
#include "LabAccess.h"
#include "../control/show/InstallShow.h"
#include "GeneratedLabs.h"
#include "LabData.h"
#include "Lab.h"
#include "PathCommands.h"
#include "SessionState.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kestrun;

SessionState session;
Lab lab;

// One interface row in the router and the OSPF table: up, OSPF in the area.
void setInterface(const std::string& device, const std::string& name, const std::string& ip, const std::string& next,
                  int area, int nextArea, const char* areaType)
{
    const std::string mask = "255.255.255.0", nextMask = next == "NA" ? "NA" : mask;
    const std::string where = " WHERE int_name = ? AND ref = (SELECT dev_no FROM " + lab.routerDeviceTable
                              + " WHERE dev_name = ?)";
    testDatabase(lab).execute("UPDATE " + lab.routerInterfaceTable
                         + " SET ip = ?, mask = ?, next_hopip = ?, next_hopmask = ?, int_status = 1" + where,
                     {ip, mask, next, nextMask, name, device});
    testDatabase(lab).execute("UPDATE " + lab.ospfInterfaceTable
                         + " SET ip = ?, mask = ?, next_hopip = ?, next_hopmask = ?, int_status = 1, nw_protocol = 'o',"
                           " int_area_num = ?, nxt_int_area_num = ?, int_area_type = ?, con_to_backbone = 1,"
                           " nxt_con_to_backbone = 1"
                         + where,
                     {ip, mask, next, nextMask, area, nextArea, areaType, name, device});
}

void prepareOspfLab()
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    setInterface("R1", "Ethernet0", "192.168.1.1", "NA", 0, -1, "N");
    setInterface("R1", "Serial0", "10.1.1.1", "10.1.1.2", 0, 0, "N");
    setInterface("R2", "Serial0", "10.1.1.2", "10.1.1.1", 0, 0, "N");
    setInterface("R2", "Serial1", "10.2.2.1", "10.2.2.2", 1, 1, "N");
    setInterface("R2", "Ethernet0", "192.168.2.1", "NA", 1, -1, "N");
    setInterface("R3", "Serial0", "10.2.2.2", "10.2.2.1", 1, 1, "N");
    setInterface("R3", "Ethernet0", "10.3.3.1", "NA", 2, -1, "S");
    session.deviceName = session.hostName = "R2";
    session.deviceKind = DeviceKind::Router;
}

void ShowIpRouteOspfLab(benchmark::State& state)
{
    prepareOspfLab();
    LineValues recorded;
    recorded.commandWords = {"show", "ip", "route"};
    const MatchedLine line({"show", "ip", "route"}, recorded);
    for (auto _ : state) {
        Outcome out = show::runShow("showIpRoute", session, lab, line, Outcome{});
        benchmark::DoNotOptimize(out.output);
        if (out.output.find("O ") == std::string::npos) state.SkipWithError("no OSPF route shown");
    }
}
BENCHMARK(ShowIpRouteOspfLab)->Unit(benchmark::kMicrosecond);

// A chain R1..Rn running OSPF in area 0 (GeneratedLabs.h).
void buildOspfChain(int routers)
{
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    benchlabs::buildChain(lab, routers);
    session.deviceName = session.hostName = "R1";
    session.deviceKind = DeviceKind::Router;
}

void PingOspfChain(benchmark::State& state)
{
    const int routers = static_cast<int>(state.range(0));
    buildOspfChain(routers);
    const std::string target = benchlabs::lastChainAddress(routers);
    for (auto _ : state) {
        const LabSnapshot tables(lab);
        PathCommand command{session, lab, tables};
        benchmark::DoNotOptimize(ping(command, target));
        if (!command.reached) state.SkipWithError("target not reached");
    }
}
BENCHMARK(PingOspfChain)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
