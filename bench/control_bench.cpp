// InitializeControl with the default lab, and each sample lab's load.
#include "LabData.h"
#include "ModRoutSim.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// A private application folder: the built database and the sample labs.
const std::string& appFolder()
{
    static const std::string folder = [] {
        std::random_device rd;
        fs::path dir = fs::temp_directory_path() / ("kestrun-bench-" + std::to_string(rd()));
        fs::create_directories(dir / "userconf_files");
        fs::copy_file(fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb", dir / "commandsbackup.mdb");
        for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_SOURCE_DIR) / "data" / "userconf_files"))
            fs::copy_file(e.path(), dir / "userconf_files" / e.path().filename());
        return dir.string();
    }();
    return folder;
}

void InitializeControlDefaultLab(benchmark::State& state)
{
    for (auto _ : state) {
        kestrun::InitializeControlEngine(appFolder());
        benchmark::DoNotOptimize(kestrun::sim().gstrHostName);
    }
}
BENCHMARK(InitializeControlDefaultLab)->Unit(benchmark::kMillisecond);

void LoadLab(benchmark::State& state, const char* file)
{
    kestrun::InitializeControlEngine(appFolder());
    const std::string name = file;
    const bool exp = name.size() > 4 && name.substr(name.size() - 4) == ".exp";
    for (auto _ : state) {
        if (exp) kestrun::loadexpfile(appFolder(), name);
        else kestrun::loadconffile(appFolder(), name);
        benchmark::DoNotOptimize(kestrun::sim().gstrDevName);
    }
}
BENCHMARK_CAPTURE(LoadLab, ospf, "lab-ospf.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, vlan, "lab-vlan.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, nat, "lab-nat.con")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLab, frame_exp, "lab-frame.exp")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
