// InitializeControl with the default lab, each sample lab's load, and the two
// together as every opening of a simulator window pays them: the reset of the
// default lab and the reading of the lab file, every time. Only the image of
// the database file is read once per file stamp. Then lab-acl with 1,250 to
// 20,000 loopback interface records on R2, loaded the same way. And the check
// of the database's rows that the first start of a file version makes.
#include "Engine.h"
#include "GeneratedLabs.h"
#include "LabData.h"
#include "StoredColumns.h"

#include <benchmark/benchmark.h>


namespace kestrun {
#ifdef KESTRUN_WITH_CONFIG
void installConfig(Engine& engine);
#endif
#ifdef KESTRUN_WITH_INTERPRETER
void installInterpreter(Engine& engine);
#endif
} // namespace kestrun

namespace {

// The session and the lab the engine works on.
kestrun::SessionState session;
kestrun::Lab lab;

// The engine parts attach themselves as the library attaches them.
void installEngineParts()
{
    auto engine = std::make_shared<kestrun::Engine>();
#ifdef KESTRUN_WITH_CONFIG
    kestrun::installConfig(*engine);
#endif
#ifdef KESTRUN_WITH_INTERPRETER
    kestrun::installInterpreter(*engine);
#endif
    lab.engine = engine;
}

// The private application folder of the benchmarks, with the engine parts
// attached once.
const std::string& appFolder()
{
    static const std::string& folder = [] () -> const std::string& {
        installEngineParts();
        return kestrun::benchlabs::privateAppFolder();
    }();
    return folder;
}

// Loads a sample lab by the loader its name asks for.
void loadSample(const std::string& name)
{
    if (name.ends_with(".exp")) kestrun::loadExpLab(session, lab, appFolder(), name);
    else kestrun::loadConLab(session, lab, appFolder(), name);
}

void InitializeControlDefaultLab(benchmark::State& state)
{
    for (auto _ : state) {
        kestrun::initializeEngine(session, lab, appFolder());
        benchmark::DoNotOptimize(session.hostName);
    }
}
BENCHMARK(InitializeControlDefaultLab)->Unit(benchmark::kMillisecond);

// The first start after the simulator database changed: its rows are checked
// against the declaration of its columns (later starts of that version skip it).
void CheckSimulatorDatabaseRows(benchmark::State& state)
{
    const auto image = platform::db::Database::memoryCopyOf((std::filesystem::path(appFolder()) / "commandsbackup.mdb").string());
    for (auto _ : state) kestrun::checkStoredTables(*image);
}
BENCHMARK(CheckSimulatorDatabaseRows)->Unit(benchmark::kMillisecond);

void LoadLab(benchmark::State& state, const char* file)
{
    kestrun::initializeEngine(session, lab, appFolder());
    for (auto _ : state) {
        loadSample(file);
        benchmark::DoNotOptimize(session.deviceName);
    }
}
BENCHMARK_CAPTURE(LoadLab, ospf, "lab-ospf.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, vlan, "lab-vlan.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, nat, "lab-nat.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, frame_exp, "lab-frame.exp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, acl, "lab-acl.con")->Unit(benchmark::kMillisecond);

// A fresh InitializeControl followed by the lab's load.
void InitializeThenLoadLab(benchmark::State& state, const char* file)
{
    for (auto _ : state) {
        kestrun::initializeEngine(session, lab, appFolder());
        loadSample(file);
        benchmark::DoNotOptimize(session.deviceName);
    }
}
BENCHMARK_CAPTURE(InitializeThenLoadLab, ospf, "lab-ospf.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InitializeThenLoadLab, frame_exp, "lab-frame.exp")->Unit(benchmark::kMillisecond);

void LoadLabManyRows(benchmark::State& state)
{
    appFolder();
    const std::string file = kestrun::benchlabs::labAclWithManyRows(state.range(0));
    kestrun::initializeEngine(session, lab, appFolder());
    for (auto _ : state) {
        loadSample(file);
        benchmark::DoNotOptimize(session.deviceName);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadLabManyRows)
    ->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
