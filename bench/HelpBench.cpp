// "?" and Tab over the shipped command tree and the default lab, on a router.
// "Memory" walks the tree read once into memory (what the control uses);
// "Database" walks the same tree tables with one query per lookup, as a
// baseline. Each run also puts the session back as it was.
#include "CommandHelp.h"
#include "TreeBench.h"

namespace {

using namespace kestrun;

enum class Kind { ModeList, Help, Complete };

struct Request {
    const char* name;
    Kind kind;
    Mode mode;
    const char* typed;
};

const Request kRequests[] = {
    // the mode with the most first words of a router
    {"QuestionAloneConfig", Kind::ModeList, Mode::Config, ""},
    {"QuestionAfterShow", Kind::Help, Mode::Privileged, "show "},
    {"QuestionLongLine", Kind::Help, Mode::Config, "ip nat inside source list 10 pool P1 "},
    {"QuestionPartialLongLine", Kind::Help, Mode::Config, "access-list 150 permit tcp any host 10.0.0.1 e"},
    {"TabOneWord", Kind::Complete, Mode::Config, "host"},
    {"TabLongLine", Kind::Complete, Mode::Config, "ip nat inside source list 10 pool P1 ov"},
};

void answer(TreeSource& tree, const Request& r)
{
    SessionState& s = treebench::session();
    Lab& lab = treebench::lab();
    s.deviceKind = DeviceKind::Router;
    s.deviceName = "R1";
    s.mode = r.mode;
    switch (r.kind) {
    case Kind::ModeList: benchmark::DoNotOptimize(modeCommandLines(tree, promptOf(r.mode), DeviceKind::Router)); break;
    case Kind::Help: benchmark::DoNotOptimize(contextHelp(tree, s, lab, r.typed)); break;
    case Kind::Complete: benchmark::DoNotOptimize(completeWord(tree, s, lab, r.typed)); break;
    }
}

void BM_Memory(benchmark::State& state) { treebench::runCase(state, kRequests, treebench::Source::Memory, answer); }
void BM_Database(benchmark::State& state) { treebench::runCase(state, kRequests, treebench::Source::Database, answer); }
void requests(benchmark::internal::Benchmark* b) { treebench::everyCase(b, std::size(kRequests)); }

BENCHMARK(BM_Memory)->Apply(requests);
BENCHMARK(BM_Database)->Apply(requests);

} // namespace

BENCHMARK_MAIN();
