// One typed line through the walk and the dispatch over the shipped command
// tree and the default lab. "Memory" is the control's walk over the tree read
// once into memory; "Database" walks the same tree tables with one query per
// typed word (and per placeholder and end-of-command lookup), the way the
// tables were first read. The command handlers each line names run (show,
// configuration, path engine), as in the control.
#include "LabAccess.h"
#include "TreeBench.h"
#include "Engine.h"

#include <string_view>

namespace kestrun {
// Each family's installer (declared in its folder's Install header).
void installInterpreter(Engine& engine);
void installConfig(Engine& engine);
void installShow(Engine& engine);
void installPathEngine(Engine& engine);
} // namespace kestrun

namespace {

using namespace kestrun;

struct TypedLine {
    const char* name;
    Mode mode;
    const char* line;
};

const TypedLine kLines[] = {
    {"ShowIpRoute", Mode::Privileged, "show ip route"},
    {"ShowAbbreviated", Mode::Privileged, "sh ip int br"},
    {"InterfaceSerial", Mode::Config, "interface serial 0"},
    {"IpAddress", Mode::Interface, "ip address 10.0.0.1 255.255.255.0"},
    {"ExtendedAcl", Mode::Config, "access-list 150 permit tcp any host 10.0.0.1 eq 80"},
    {"DoShowRun", Mode::Interface, "do show running-config"},
    {"NotFound", Mode::Config, "hostnme R9"},
};

void runLine(TreeSource& tree, const TypedLine& l)
{
    SessionState& s = treebench::session();
    s.deviceKind = DeviceKind::Router;
    s.deviceName = "R1";
    s.mode = l.mode;
    s.typedLine = l.line;
    Outcome outcome = Interpreter(tree, s, treebench::lab()).execCmd();
    benchmark::DoNotOptimize(outcome.found);
}

// The handler families the typed lines reach, installed once into the
// engine of the bench's lab.
void installHandlers()
{
    static bool done = false;
    if (done) return;
    auto engine = std::make_shared<Engine>();
    installInterpreter(*engine);
    installConfig(*engine);
    installShow(*engine);
    installPathEngine(*engine);
    treebench::lab().engine = engine;
    done = true;
}

// Each "ip address" adds an ARP row: taking it back (with the clock stopped)
// keeps every line on the same lab, so the case settles instead of slowing
// with the rows it leaves.
void takeBackArpRows(const TypedLine&)
{
    static const long long kept = testDatabase(treebench::lab()).scalar("SELECT coalesce(max(rowid), 0) FROM ARP").toInt();
    testDatabase(treebench::lab()).execute("DELETE FROM ARP WHERE rowid > ?", {kept});
}

void runLines(benchmark::State& state, treebench::Source source)
{
    installHandlers();
    if (std::string_view(kLines[state.range(0)].line).starts_with("ip address"))
        treebench::runCase(state, kLines, source, runLine, takeBackArpRows);
    else
        treebench::runCase(state, kLines, source, runLine);
}

void BM_Memory(benchmark::State& state) { runLines(state, treebench::Source::Memory); }
void BM_Database(benchmark::State& state) { runLines(state, treebench::Source::Database); }
void lines(benchmark::internal::Benchmark* b) { treebench::everyCase(b, std::size(kLines)); }

BENCHMARK(BM_Memory)->Apply(lines);
BENCHMARK(BM_Database)->Apply(lines);

} // namespace

BENCHMARK_MAIN();
