// One whole simconsole run (start, InitializeControl, the keys, the transcript
// out) that types show running-config and two Spaces through its pages 40 or
// 400 times at the privileged prompt of the default lab. The console's cost per
// line does not grow with the session, so the longer run takes about ten
// times as long, not a hundred.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path keysFile(int commands)
{
    static std::mt19937_64 rng{std::random_device{}()};
    fs::path p = fs::temp_directory_path() / ("simconsole-bench-" + std::to_string(rng()) + ".keys");
    std::ofstream out(p, std::ios::binary);
    out << "\nenable\n";
    for (int i = 0; i < commands; ++i) out << "show running-config\n{SPACE}\n{SPACE}\n";
    return p;
}

void BM_SimconsoleShowRunningConfig(benchmark::State& state)
{
    const fs::path keys = keysFile(static_cast<int>(state.range(0)));
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen \"") + SIMCONSOLE_EXE + "\" --app \""
                              + QUILLOR_APP_DIR + "\" < \"" + keys.string() + "\" > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("simconsole failed");
            break;
        }
    }
    std::error_code ec;
    fs::remove(keys, ec);
}
BENCHMARK(BM_SimconsoleShowRunningConfig)->Arg(40)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
