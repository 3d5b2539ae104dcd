// One typed line through the walk and the dispatch over the shipped command
// tree and the default lab. "Memory" is the control's walk over the tree read
// once into memory; "Database" walks the same tree tables with one query per
// typed word (and per placeholder and end-of-command lookup), the way the
// tables were first read. The interpreter's command handlers run; the services
// of the configuration handlers are not linked in.
#include "CommandTree.h"
#include "Interpreter.h"
#include "LabData.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestrun;

// The session and the lab the lines run on.
SessionState session;
Lab lab;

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

void prepare()
{
    static bool done = false;
    if (done) return;
    initializeEngine(session, lab, QUILLOR_APP_DIR);
    loadCommandTree(lab);
    done = true;
}

void runLine(TreeSource& tree, const TypedLine& l)
{
    SessionState& s = session;
    s.deviceKind = 1;
    s.deviceName = "R1";
    s.mode = l.mode;
    s.typedLine = l.line;
    s.clearCommandWords();
    Outcome outcome = Interpreter(tree, s, lab).execCmd();
    benchmark::DoNotOptimize(outcome.found);
}

void BM_Memory(benchmark::State& state)
{
    prepare();
    const TypedLine& l = kLines[state.range(0)];
    state.SetLabel(l.name);
    MemoryTree& tree = commandTreeOf(lab);
    for (auto _ : state) runLine(tree, l);
}

void BM_Database(benchmark::State& state)
{
    prepare();
    const TypedLine& l = kLines[state.range(0)];
    state.SetLabel(l.name);
    SqlTree tree(lab.db());
    for (auto _ : state) runLine(tree, l);
}

void lines(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < static_cast<int>(std::size(kLines)); ++i) b->Arg(i);
    b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Memory)->Apply(lines);
BENCHMARK(BM_Database)->Apply(lines);

} // namespace

BENCHMARK_MAIN();
