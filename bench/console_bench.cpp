// The console model's cost per key: a typed character, and Enter running a
// command (composition of the reply and the new prompt line), on a console
// that already holds a screenful of earlier lines.
#include "LabAccess.h"
#include "ConsoleModel.h"
#include "Engine.h"
#include "DeclaredTables.h"
#include "db/Database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace kestrun;

// The default lab in an in-memory database and a stand-in interpreter that
// answers every command with one line; a control instance on it at R1.
ControlInstance preparedInstance()
{
    static const std::shared_ptr<Lab> lab = [] {
    auto lab = std::make_shared<Lab>();
    auto db = platform::db::Database::memory();
    db->executeScript(declaredTablesScript());
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_SOURCE_DIR) / "data" / "sim"))
        if (e.path().extension() == ".sql") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    for (const auto& p : scripts) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        db->executeScript(ss.str());
    }
    testConnection(*lab) = db;
    setDefTables(*lab);
    lab->engine = std::make_shared<Engine>();
    lab->engine->services.execCmd = [](SessionState&, Lab&) { return Outcome::accepted("Interface Ethernet0 is up"); };
    return lab;
    }();
    ControlInstance inst;
    inst.lab = lab;
    auto& s = inst.session;
    s.deviceName = s.hostName = "R1";
    s.deviceKind = DeviceKind::Router;
    s.mode = Mode::User;
    s.startPrompt = "R1>";
    return inst;
}

struct Console {
    ControlInstance inst = preparedInstance();
    ConsoleModel model{inst};
    Console()
    {
        model.startBanner();
        model.typeText("\n");
        for (int i = 0; i < 20; ++i) model.typeText("show interfaces\n");
    }
};

void BM_ConsoleCharKey(benchmark::State& state)
{
    Console c;
    int typed = 0;
    for (auto _ : state) {
        c.model.typeKey(KeyStroke::character('a'));
        if (++typed == 60) {
            state.PauseTiming();
            c.model.typeKey({KeyStroke::Enter});
            c.model.cleartextcontent();
            c.model.typeText("\n");
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ConsoleCharKey);

void BM_ConsoleEnter(benchmark::State& state)
{
    Console c;
    int commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++commands == 40) {
            c.model.cleartextcontent();
            c.model.typeText("\n");
            commands = 0;
        }
        c.model.typeText("show interfaces");
        state.ResumeTiming();
        c.model.typeKey({KeyStroke::Enter});
    }
}
BENCHMARK(BM_ConsoleEnter);

} // namespace

BENCHMARK_MAIN();
