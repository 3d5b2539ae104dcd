// Configuration script on the default lab: 200 typed lines (routers, switch,
// work station) through the console, the interpreter and the configuration
// handlers. Each iteration starts from a fresh lab; only the typing is timed.
#include "LabAccess.h"
#include "ConsoleModel.h"
#include "Devices.h"
#include "InstallConfig.h"
#include "InstallInterpreter.h"
#include "Interpreter.h"
#include "Engine.h"
#include "LabData.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {
void installInterpreter(Engine& engine);  // control/interpreter/InstallInterpreter.h
}

namespace {

using namespace kestrun;

// The lines one device is given, in typing order. The name is only pointed to, so it has to
// outlive the block; the string literals used in script() do.
struct Block {
    const char* device;
    std::vector<std::string> lines;
};

// Builds the blocks in the order they are typed: 61 lines for each of three routers, 23 for the
// switch and 2 for the work station, 208 in all.
std::vector<Block> script()
{
    std::vector<Block> blocks;
    for (int r = 1; r <= 3; ++r) {
        const std::string n = std::to_string(r);
        Block b{r == 1 ? "R1" : r == 2 ? "R2" : "R3", {}};
        auto& l = b.lines;
        l = {"enable", "configure terminal", "hostname Core" + n, "enable password class" + n,
             "enable secret tvsecret" + n, "banner motd #Authorised access only#", "ip routing", "cdp run",
             "no ip domain-lookup", "line console 0", "password con" + n, "login", "exec-timeout 5 0", "exit",
             "line vty 0 4", "password vty" + n, "login", "exit", "interface ethernet 0",
             "ip address 192.168." + n + ".1 255.255.255.0", "description LAN" + n, "no shutdown",
             "cdp enable", "keepalive 10", "exit", "interface serial 0", "encapsulation frame-relay",
             "frame-relay lmi-type ansi", "ip address 10.0." + n + ".1 255.255.255.0",
             "frame-relay map ip 10.0." + n + ".2 10" + n + " broadcast", "clock rate 64000", "bandwidth 64",
             "no shutdown", "exit", "interface serial 1", "encapsulation ppp", "ip address 10.1." + n + ".1 255.255.255.0",
             "description link" + n, "no shutdown", "shutdown", "no shutdown", "exit", "interface loopback 0",
             "ip address " + n + "." + n + "." + n + "." + n + " 255.255.255.255", "exit",
             "interface serial 1", "no ip address", "ip address 10.1." + n + ".5 255.255.255.0", "no bandwidth",
             "no clock rate", "exit", "interface ethernet 0", "no cdp enable", "exit", "end", "clear arp-cache",
             "configure terminal", "interface serial 1", "description spare" + n, "exit", "end"};
        blocks.push_back(std::move(b));
    }
    Block sw{"SW1", {"enable", "configure terminal", "hostname Access", "enable secret sw", "interface vlan 1",
                     "ip address 192.168.1.5 255.255.255.0", "no shutdown", "exit", "ip default-gateway 192.168.1.1",
                     "interface fastethernet 0/3", "switchport mode access", "speed 100", "duplex full",
                     "description printer", "exit", "interface fastethernet 0/4", "switchport mode trunk",
                     "no switchport mode", "exit", "interface range fastethernet 0/5 - 8", "switchport mode trunk",
                     "exit", "end"}};
    blocks.push_back(std::move(sw));
    // No "enable" here: selectDevice starts a work station in its own mode, not in the user mode
    // the other blocks begin from.
    Block ws{"WS1", {"ip address 192.168.1.10 255.255.255.0", "ip default-gateway 192.168.1.1"}};
    blocks.push_back(std::move(ws));
    return blocks;
}

std::size_t lineCount(const std::vector<Block>& blocks)
{
    std::size_t n = 0;
    for (const auto& b : blocks) n += b.lines.size();
    return n;
}

// Selects the device as the network diagram does.
void selectDevice(ConsoleModel& console, const std::string& name)
{
    // This is the console's own session, changed in place. The kind has to be set before the mode,
    // and the mode before the prompt built from it; the console is told last, when all fields
    // agree. A name without a known kind is treated as a router.
    SessionState& s = console.session();
    s.deviceName = name;
    s.hostName = name;
    s.deviceKind = kindOfDevice(console.lab(), name).value_or(DeviceKind::Router);
    s.mode = s.deviceKind == DeviceKind::WorkStation ? Mode::WorkStation : Mode::User;
    // Drops the interface the previous device's lines may have left selected.
    s.interfaceContext.clear();
    s.diagramPrompt = s.hostName + promptOf(s.mode);
    console.afterDiagram();
}

// The one application of the process and the console over the interpreter
// and the configuration handlers.
std::shared_ptr<Engine> setUpConsole()
{
    // QApplication keeps references to argc and argv, so they are static and live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "config_bench";
    static char* argv[] = {name, nullptr};
    // Has to come before the application is made, which reads the platform then. The final 0 keeps
    // a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    platform::ui::MessageBoxScript::enable();

    // Made on the first call and shared by both benchmarks, so the handlers are installed once
    // however many repetitions run.
    static const std::shared_ptr<Engine> engine = [] {
        auto made = std::make_shared<Engine>();
        installInterpreter(*made);
        installConfig(*made);
        made->services.execCmd = [](SessionState& s, Lab& lab) { return execCmd(s, lab); };
        return made;
    }();
    return engine;
}

void BM_ConfigScript(benchmark::State& state)
{
    const auto engine = setUpConsole();

    const auto blocks = script();
    // One lab for the process, set up again by every InitializeControl.
    const auto lab = std::make_shared<Lab>();
    lab->engine = engine;
    for (auto _ : state) {
        ControlInstance inst;
        inst.lab = lab;
        // The lab is set up before the console is made over it, and all of this, with the banner
        // and the first Enter, stays outside the measured span.
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        const auto start = std::chrono::steady_clock::now();
        for (const auto& b : blocks) {
            selectDevice(console, b.device);
            for (const auto& line : b.lines) console.typeText(line + "\n");
        }
        const auto stop = std::chrono::steady_clock::now();
        // With manual time, the library counts only the seconds handed over here, so the set-up
        // above costs nothing in the result.
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        benchmark::DoNotOptimize(inst.consoleText.size());
        // Setting CONFIG_BENCH_SHOW prints the whole transcript to stderr, after the clock has
        // stopped, to check that the lines were accepted.
        if (std::getenv("CONFIG_BENCH_SHOW")) std::fputs(inst.consoleText.c_str(), stderr);
    }
    state.counters["lines"] = static_cast<double>(lineCount(blocks));
}
BENCHMARK(BM_ConfigScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One interface re-addressed line after line late in a long session: every
// `ip address` adds an ARP row, so the ARP list holds as many rows as lines
// typed before. The rows of `range(0)` earlier lines are put in directly (the
// hardware addresses they made, one of each generated ending before any is
// made twice); then 100 lines are timed, and the time per line is reported.
void BM_ReaddressLateInASession(benchmark::State& state)
{
    const auto engine = setUpConsole();

    constexpr int kTimedLines = 100;
    const auto lab = std::make_shared<Lab>();
    lab->engine = engine;
    for (auto _ : state) {
        ControlInstance inst;
        inst.lab = lab;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        // The recursive part yields i = 0 even when no rows are wanted, so the last condition
        // drops it for an argument of 0; that is why the count is bound twice. Row 3999 gets
        // 10.9.15.250. The ending is letter, digit, letter, digit, which gives 6 x 10 x 6 x 10 =
        // 3600 values: row 125 ends in a2a5, and so does row 3725.
        testDatabase(*inst.lab).execute(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
            "INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) SELECT 'serial0', '10.9.' || (i / 250) || '.' || (i % 250 + 1), "
            "'02A0.c914.' || substr('abcdef', i % 3600 / 600 + 1, 1) || (i % 600 / 60) || substr('abcdef', i % 60 / 10 + 1, 1) "
            "|| (i % 10), (SELECT dev_no FROM " + platform::db::quoteIdentifier(inst.lab->routerDeviceTable)
                + " WHERE dev_name = 'R1') FROM n WHERE ? > 0",
            {state.range(0), state.range(0)});
        ConsoleModel console(inst);
        console.startBanner();
        console.typeText("\n");
        selectDevice(console, "R1");
        // Reaches interface mode before the clock starts, so the span holds nothing but address
        // lines.
        console.typeText("enable\nconfigure terminal\ninterface serial 0\n");
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedLines; ++i)
            console.typeText("ip address 10.8." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1) + " 255.255.255.0\n");
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / kTimedLines);
        benchmark::DoNotOptimize(inst.consoleText.size());
    }
}
// The iteration count is fixed because each pass needs a long untimed set-up, which the library
// would otherwise repeat until enough manual time had added up. The argument 0 is the baseline for
// the larger lists.
BENCHMARK(BM_ReaddressLateInASession)
    ->Arg(0)->Arg(4000)->Arg(8000)->Arg(16000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
