// "show running-config" on the sample lab lab-nat.con and "show ip interface
// brief" on the default lab. "Memory" builds the text and hands it over in
// memory; "ScratchFile" builds the same text, writes it to a scratch file,
// reads it back line by line dropping empty lines and empties the file again.
#include "LabData.h"
#include "RunningConfig.h"
#include "ShowRequest.h"
#include "ShowText.h"
#include "Lab.h"
#include "SessionState.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace kestrun;

enum class SampleLab { Default, Nat };

// The benchmark's console session and lab in one object.
struct EngineState : kestrun::Lab, SessionState {};

EngineState& state()
{
    static EngineState st;
    return st;
}

void prepare(SampleLab lab)
{
    static int loaded = -1;
    if (loaded == static_cast<int>(lab)) return;
    initializeEngine(state(), state(), QUILLOR_APP_DIR);
    if (lab == SampleLab::Nat) loadConLab(state(), state(), QUILLOR_APP_DIR, "lab-nat.con");
    auto& s = state();
    s.deviceName = s.hostName = "R1";
    s.deviceKind = DeviceKind::Router;
    loaded = static_cast<int>(lab);
}

show::ShowText buildRunningConfig()
{
    auto& s = state();
    show::ShowText text;
    text.write(show::routerConfiguration(s, s.deviceName));
    return text;
}

show::ShowText buildBrief()
{
    auto& s = state();
    static const LineValues recorded = [] {
        LineValues v;
        v.commandWords = {"show", "ip", "interface", "brief"};
        return v;
    }();
    static const MatchedLine line({"show", "ip", "interface", "brief"}, recorded);
    show::ShowRequest request{s, s, line, "show Router ip interface brief"};
    show::ShowText text;
    show::writeInterfaceBrief(request, text);
    return text;
}

// The scratch file of the output path; the benchmark removes it when it ends.
const std::string& scratchPath()
{
    static const std::string path = (std::filesystem::temp_directory_path() / "show_op_bench.txt").string();
    return path;
}

// The scratch-file output path: every record written with a line break, the
// file read back line by line (empty lines dropped), then emptied.
std::string throughScratchFile(const show::ShowText& text)
{
    const std::string& path = scratchPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const auto& record : text.records) out << record << "\r\n";
    }
    std::string output = text.direct;
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) output += line + "\r\n";
        }
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    return output;
}

template <show::ShowText (*Build)(), SampleLab L>
void memory(benchmark::State& state)
{
    prepare(L);
    for (auto _ : state) {
        Outcome out = show::finish(Build(), Outcome{});
        benchmark::DoNotOptimize(out.output);
    }
}

template <show::ShowText (*Build)(), SampleLab L>
void scratchFile(benchmark::State& state)
{
    prepare(L);
    for (auto _ : state) {
        std::string out = throughScratchFile(Build());
        benchmark::DoNotOptimize(out);
    }
    std::error_code ec;
    std::filesystem::remove(scratchPath(), ec);
}

BENCHMARK(memory<buildRunningConfig, SampleLab::Nat>)->Name("ShowRunningConfig/LabNat/Memory")->Unit(benchmark::kMicrosecond);
BENCHMARK(scratchFile<buildRunningConfig, SampleLab::Nat>)->Name("ShowRunningConfig/LabNat/ScratchFile")->Unit(benchmark::kMicrosecond);
BENCHMARK(memory<buildBrief, SampleLab::Default>)->Name("ShowIpInterfaceBrief/Default/Memory")->Unit(benchmark::kMicrosecond);
BENCHMARK(scratchFile<buildBrief, SampleLab::Default>)->Name("ShowIpInterfaceBrief/Default/ScratchFile")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
