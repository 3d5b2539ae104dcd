// What one typed line costs against the size of the lab and the length of the
// session. Lines that change nothing (`show clock`, a refused line) and the
// shows of one router (`show ip interface brief`, `show running-config` of R1)
// on a chain of 3 to 320 routers and on the default lab with 1,250 to 20,000
// interface rows; ping and traceroute typed across the router of many rows;
// a configuration line (a description, an address) followed by the brief,
// an address followed by the routing table (also in a lab loaded from a file
// with many rows on another router), the routing table with nothing
// derived yet, and an address followed by a show of a switch;
// then sessions of 1,000 to 16,000 lines typed at the console,
// timed per line.
#include "ConsoleModel.h"
#include "Devices.h"
#include "GeneratedLabs.h"
#include "Interpreter.h"
#include "LabData.h"
#include "OffscreenApp.h"
#include "WholeEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace kestrun;

std::shared_ptr<Engine> engine()
{
    ensureOffscreenApp();
    static const std::shared_ptr<Engine> made = [] {
        auto e = wholeEngine();
        e->services.execCmd = [](SessionState& s, Lab& lab) { return execCmd(s, lab); };
        return e;
    }();
    return made;
}

// A chain of routers or the default lab with many rows on R2, both written
// into the default lab's tables; or lab-acl with many loopback records on R2,
// loaded from its file as a user opens it.
enum class LabShape { Chain, ManyRows, LoadedRows };

// A lab of the asked shape and size, with a session at R1's privileged prompt.
struct SizedLab {
    Lab lab;
    SessionState session;

    SizedLab(LabShape shape, int size)
    {
        lab.engine = engine();
        if (shape == LabShape::LoadedRows) {
            const std::string file = benchlabs::labAclWithManyRows(size);
            initializeEngine(session, lab, benchlabs::privateAppFolder());
            loadConLab(session, lab, benchlabs::privateAppFolder(), file);
        } else {
            initializeEngine(session, lab, QUILLOR_APP_DIR);
        }
        if (shape == LabShape::Chain) {
            benchlabs::buildChain(lab, size);
        } else if (shape == LabShape::ManyRows) {
            benchlabs::addressDefaultLab(lab);
            benchlabs::addManyRows(lab, size);
        }
        session.deviceName = session.hostName = "R1";
        session.deviceKind = DeviceKind::Router;
        session.mode = Mode::Privileged;
    }

    Outcome type(const std::string& line)
    {
        session.typedLine = line;
        return execCmd(session, lab);
    }
};

// One line typed again and again on a lab of the asked shape and size. It is
// typed once before the timing starts: what a line derives from a lab that a
// line before it left as it was is what the timing measures.
void typeLine(benchmark::State& state, LabShape shape, const std::string& line, bool accepted)
{
    SizedLab sized(shape, static_cast<int>(state.range(0)));
    sized.type(line);
    for (auto _ : state) {
        const Outcome out = sized.type(line);
        benchmark::DoNotOptimize(out.output);
        if (out.runs() != accepted) state.SkipWithError("unexpected answer");
    }
    state.SetComplexityN(state.range(0));
}

const char* const kRefused = "show clock nonsense";

void ShowClockRouters(benchmark::State& s) { typeLine(s, LabShape::Chain, "show clock", true); }
void ShowClockRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, "show clock", true); }
void RefusedLineRouters(benchmark::State& s) { typeLine(s, LabShape::Chain, kRefused, false); }
void RefusedLineRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, kRefused, false); }
void BriefRouters(benchmark::State& s) { typeLine(s, LabShape::Chain, "show ip interface brief", true); }
void BriefRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, "show ip interface brief", true); }
void RunningConfigRouters(benchmark::State& s) { typeLine(s, LabShape::Chain, "show running-config", true); }
void RunningConfigRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, "show running-config", true); }

#define KESTRUN_ROUTERS(b) BENCHMARK(b)->Arg(3)->Arg(10)->Arg(40)->Arg(160)->Arg(320)->Unit(benchmark::kMicrosecond)->Complexity()
#define KESTRUN_ROWS(b) BENCHMARK(b)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity()
// Ping and traceroute typed at R1 across R2 of many rows to R3's Ethernet0.
void PingRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, "ping 10.3.3.1", true); }
void TracerouteRows(benchmark::State& s) { typeLine(s, LabShape::ManyRows, "traceroute 10.3.3.1", true); }

// A configuration line typed at R1's Serial1 in interface configuration mode,
// then a show (the brief unless another is given) at R1's privileged prompt,
// again and again. The line alternates between two values, so every round
// writes the lab.
void configureThenBrief(benchmark::State& state, LabShape shape, const std::string& line, const std::string& other,
                        const std::string& show = "show ip interface brief", bool onSwitch = false,
                        const char* interface = "interface serial 1")
{
    SizedLab sized(shape, static_cast<int>(state.range(0)));
    if (onSwitch) {
        // The show is typed at the default lab's switch SW1.
        sized.session.deviceName = sized.session.hostName = "SW1";
        sized.session.deviceKind = DeviceKind::Switch;
        sized.session.deviceModel = "KS-12";
    }
    SessionState configuring = sized.session;
    configuring.deviceName = configuring.hostName = "R1";
    configuring.deviceKind = DeviceKind::Router;
    configuring.deviceModel = "KR-11";
    for (const char* enter : {"configure terminal", interface}) {
        configuring.typedLine = enter;
        execCmd(configuring, sized.lab);
    }
    bool second = false;
    auto round = [&] {
        configuring.typedLine = second ? other : line;
        second = !second;
        const Outcome set = execCmd(configuring, sized.lab);
        const Outcome brief = sized.type(show);
        benchmark::DoNotOptimize(brief.output);
        return set.runs() && !set.rejected && brief.runs();
    };
    round();
    for (auto _ : state)
        if (!round()) state.SkipWithError("unexpected answer");
    state.SetComplexityN(state.range(0));
}

void DescriptionRouters(benchmark::State& s) { configureThenBrief(s, LabShape::Chain, "description x", "description y"); }
void DescriptionRows(benchmark::State& s) { configureThenBrief(s, LabShape::ManyRows, "description x", "description y"); }
void AddressRouters(benchmark::State& s)
{
    configureThenBrief(s, LabShape::Chain, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0");
}
void AddressRows(benchmark::State& s)
{
    configureThenBrief(s, LabShape::ManyRows, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0");
}

// The same with "show ip route" after the address: the routes are computed
// again for the lab (the protocols carry the change across it).
void AddressRouteRouters(benchmark::State& s)
{
    configureThenBrief(s, LabShape::Chain, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "show ip route");
}
void AddressRouteRows(benchmark::State& s)
{
    configureThenBrief(s, LabShape::ManyRows, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "show ip route");
}

// The same in lab-acl loaded from a file with R2 holding many rows: the
// address on R1 refreshes what it changed, as in the default lab.
void AddressRouteLoadedRows(benchmark::State& s)
{
    configureThenBrief(s, LabShape::LoadedRows, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "show ip route");
}

// The same with a ping across R2 after the address (to R3's 192.168.3.1): a
// packet needs the routes to its destination alone at each router it
// passes, however many rows R2 holds.
void AddressPingLoadedRows(benchmark::State& s)
{
    configureThenBrief(s, LabShape::LoadedRows, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "ping 192.168.3.1");
}

// An address typed at R1's Ethernet0 of the loaded lab, then "show clock":
// the address finds its own OSPF row and the switches' and stations' ports,
// not every row of the lab.
void EthernetAddressLoadedRows(benchmark::State& s)
{
    configureThenBrief(s, LabShape::LoadedRows, "ip address 192.168.1.1 255.255.255.0",
                       "ip address 192.168.1.2 255.255.255.0", "show clock", false, "interface ethernet 0");
}

// "show ip route" at R1 on a lab with nothing derived from it yet, as a load
// leaves it: the whole lab's tables are read for it.
void RouteAfterLoadRows(benchmark::State& state)
{
    SizedLab sized(LabShape::ManyRows, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sized.lab.derived.clear();
        const Outcome out = sized.type("show ip route");
        benchmark::DoNotOptimize(out.output);
        if (!out.runs()) state.SkipWithError("unexpected answer");
    }
    state.SetComplexityN(state.range(0));
}

// An address typed at R1, then a show of the switch SW1: it reads the
// switch's own ports and the far ends of their cables, not the whole lab.
void SwitchShowAfterWriteRouters(benchmark::State& s)
{
    configureThenBrief(s, LabShape::Chain, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "show vlan", true);
}
void SwitchRunningConfigAfterWriteRouters(benchmark::State& s)
{
    configureThenBrief(s, LabShape::Chain, "ip address 10.9.9.1 255.255.255.0", "ip address 10.9.9.2 255.255.255.0",
                       "show running-config", true);
}

KESTRUN_ROUTERS(SwitchShowAfterWriteRouters);
KESTRUN_ROUTERS(SwitchRunningConfigAfterWriteRouters);
KESTRUN_ROUTERS(ShowClockRouters);
KESTRUN_ROWS(ShowClockRows);
KESTRUN_ROUTERS(RefusedLineRouters);
KESTRUN_ROWS(RefusedLineRows);
KESTRUN_ROUTERS(BriefRouters);
KESTRUN_ROWS(BriefRows);
KESTRUN_ROUTERS(RunningConfigRouters);
KESTRUN_ROWS(RunningConfigRows);
KESTRUN_ROWS(PingRows);
KESTRUN_ROWS(TracerouteRows);
KESTRUN_ROUTERS(DescriptionRouters);
KESTRUN_ROWS(DescriptionRows);
KESTRUN_ROUTERS(AddressRouters);
KESTRUN_ROWS(AddressRows);
KESTRUN_ROUTERS(AddressRouteRouters);
KESTRUN_ROWS(AddressRouteRows);
// A line that changes R1 costs the same whatever R2 holds: fitted as constant.
BENCHMARK(AddressRouteLoadedRows)
    ->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::o1);
KESTRUN_ROWS(RouteAfterLoadRows);
// Lines that change R1 and read what R2 holds only where a packet passes: fitted as constant.
BENCHMARK(AddressPingLoadedRows)
    ->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::o1);
BENCHMARK(EthernetAddressLoadedRows)
    ->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::o1);

// A ping from R1 to the far side of a ring of OSPF routers typed after "show
// ip route" at R1, on a lab with nothing derived yet (as after a change that
// reaches every router): the show works out R1's table, the ping the routes
// to its target at the routers it passes. Only the ping is timed. The ring is
// written into the default lab's tables: what the ping computes is derived
// from the tables alone, however they were filled.
void PingAfterRouteRing(benchmark::State& state)
{
    const int routers = static_cast<int>(state.range(0));
    SizedLab sized(LabShape::Chain, 3);
    benchlabs::buildChain(sized.lab, routers, true);
    const std::string ping = "ping " + benchlabs::chainAddress(routers / 2);
    for (auto _ : state) {
        state.PauseTiming();
        sized.lab.derived.clear();
        const bool shown = sized.type("show ip route").runs();
        state.ResumeTiming();
        const Outcome out = sized.type(ping);
        const std::string reply = out.message.value_or("") + out.output;
        if (!shown || reply.find("!!!!!") == std::string::npos) state.SkipWithError("unexpected answer");
    }
    state.SetComplexityN(routers);
}
BENCHMARK(PingAfterRouteRing)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond)->Complexity();

// A session of `range(0)` lines typed at R1's console of the default lab, in
// rounds of six: re-addressing Serial1 in configuration mode, then shows at
// the privileged prompt. The time reported is the mean time of a line.
void TypedSession(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ControlInstance inst;
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = engine();
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        auto& s = inst.session;
        s.deviceName = s.hostName = "R1";
        s.deviceKind = DeviceKind::Router;
        s.mode = Mode::Privileged;
        s.startPrompt = "R1#";
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < lines; i += 6) {
            const std::string address = "10.8." + std::to_string(i / 6 / 250 % 250) + "." + std::to_string(i / 6 % 250 + 1);
            console.typeText("configure terminal\ninterface serial 1\nip address " + address
                             + " 255.255.255.0\nend\nshow clock\nshow interfaces serial 1\n");
            if (console.state() == ConsoleState::Paused) console.typeText("q");
            // The console's text is cleared as a host clears it now and then.
            if (inst.consoleText.size() > 200000) console.cleartextcontent();
        }
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / lines);
        benchmark::DoNotOptimize(inst.consoleText.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TypedSession)
    ->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
