// One typed line through the walk and the dispatch over the shipped command
// tree and the default lab. "Memory" is the control's walk over the tree read
// once into memory; "Database" walks the same tree tables with one query per
// typed word (and per placeholder and end-of-command lookup), the way the
// tables were first read. Handlers are not linked in, so the dispatch ends at
// the chain of tests.
#include "CommandTree.h"
#include "Interpreter.h"
#include "LabData.h"
#include "SimulatorState.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kestrun;

struct TypedLine {
    const char* name;
    const char* prompt;
    const char* line;
};

const TypedLine kLines[] = {
    {"ShowIpRoute", "#", "show ip route"},
    {"ShowAbbreviated", "#", "sh ip int br"},
    {"InterfaceSerial", "(config)#", "interface serial 0"},
    {"IpAddress", "(config-if)#", "ip address 10.0.0.1 255.255.255.0"},
    {"ExtendedAcl", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 eq 80"},
    {"DoShowRun", "(config-if)#", "do show running-config"},
    {"NotFound", "(config)#", "hostnme R9"},
};

void prepare()
{
    static bool done = false;
    if (done) return;
    InitializeControlEngine(QUILLOR_APP_DIR);
    loadCommandTree();
    done = true;
}

void runLine(TreeSource& tree, const TypedLine& l)
{
    auto& s = sim();
    s.deviceKind = 1;
    s.deviceName = "R1";
    s.mode = modeOfPrompt(l.prompt).value();
    s.typedLine = l.line;
    s.clearCmdWords();
    Outcome outcome = Interpreter(tree).execCmd();
    benchmark::DoNotOptimize(outcome.found);
}

void BM_Memory(benchmark::State& state)
{
    prepare();
    const TypedLine& l = kLines[state.range(0)];
    state.SetLabel(l.name);
    MemoryTree& tree = interpreterTree();
    for (auto _ : state) runLine(tree, l);
}

void BM_Database(benchmark::State& state)
{
    prepare();
    const TypedLine& l = kLines[state.range(0)];
    state.SetLabel(l.name);
    SqlTree tree(sim().db());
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
