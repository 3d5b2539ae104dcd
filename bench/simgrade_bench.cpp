// One grade of a router-simulation answer, as the exam asks for it when a
// simulation question is graded: the candidate's session of `range(0)` typed
// lines on a shipped lab (R1 of lab-acl: enable and its password, then
// interface addresses, access lists, static routes, the brief between them
// and a few lines the console refuses), judged against a model answer made of
// the same lines but the refused ones (the costliest case: every line is one
// the grade replays), and against a task's model answer of a few lines.
#include "AnswerCheck.h"
#include "ConsoleModel.h"
#include "LabData.h"
#include "Mode.h"
#include "OffscreenApp.h"
#include "WholeEngine.h"
#include "ui/MessageBox.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kestrun;

const char* const kLab = "lab-acl.con";

// The candidate's lines after the privileged prompt: blocks of configuration
// that each set another address, access list and route, with the brief read
// between them and now and then a misspelt line.
std::vector<std::string> sessionLines(std::size_t count)
{
    std::vector<std::string> lines = {"enable", "configure terminal"};
    for (int k = 0; lines.size() < count; ++k) {
        const std::string net = std::to_string(k / 250 % 250) + "." + std::to_string(k % 250);
        for (const std::string& line :
             {std::string("interface Serial0"), "ip address 10." + net + ".1 255.255.255.0", std::string("no shutdown"),
              std::string("exit"), "access-list " + std::to_string(k % 99 + 1) + " permit 172.16." + net + " 0.0.0.0",
              "ip route 10.200." + std::to_string(k % 250) + ".0 255.255.255.0 10." + net + ".2",
              k % 4 == 3 ? std::string("ip adress 1.1.1.1") : std::string("interface Ethernet0"),
              k % 4 == 3 ? std::string("end") : "description link " + std::to_string(k), std::string("end"),
              std::string("show ip interface brief"), std::string("configure terminal")})
            if (lines.size() < count) lines.push_back(line);
    }
    return lines;
}

// The candidate's console after typing the session, and the model answer:
// every line the console took, at the host and prompt it was typed at.
struct TypedAnswer {
    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
    std::vector<ExpectedLine> expected;

    explicit TypedAnswer(std::size_t count)
    {
        ensureOffscreenApp();
        platform::ui::MessageBoxScript::enable();
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        inst.appFolder = QUILLOR_APP_DIR;
        inst.lab->appPath = QUILLOR_APP_DIR;
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        loadConLab(inst.session, *inst.lab, QUILLOR_APP_DIR, kLab);
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
        int index = 0;
        for (const std::string& line : sessionLines(count)) {
            const ExpectedLine row{++index, inst.session.hostName, promptOf(inst.session.mode), line};
            const std::size_t before = inst.record.size();
            console->typeText(line + "\n");
            if (inst.session.input == ConsoleState::EnablePassword) console->typeText("tvpwd\n");
            while (inst.session.paused()) console->typeKey(KeyStroke::character(' '));
            if (inst.record.size() > before && !inst.record.back().refused) expected.push_back(row);
        }
    }
};

void BM_GradeSimulationSession(benchmark::State& state)
{
    TypedAnswer answer(static_cast<std::size_t>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        found = commandsDoneInSession(answer.inst, kLab, answer.expected).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["expected"] = static_cast<double>(answer.expected.size());
    state.counters["found"] = static_cast<double>(found);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GradeSimulationSession)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Complexity();

// The same sessions graded as a simulation question grades them: against a
// task's model answer of five lines (the bank's tasks hold three to five),
// here addressing and enabling R1's Serial0.
void BM_GradeSessionAgainstATask(benchmark::State& state)
{
    TypedAnswer answer(static_cast<std::size_t>(state.range(0)));
    const std::vector<ExpectedLine> task = {
        {1, "R1", ">", "enable"},
        {2, "R1", "#", "configure terminal"},
        {3, "R1", "(config)#", "interface Serial0"},
        {4, "R1", "(config-if)#", "ip address 10.0.0.1 255.255.255.0"},
        {5, "R1", "(config-if)#", "no shutdown"},
    };
    std::size_t found = 0;
    for (auto _ : state) {
        found = commandsDoneInSession(answer.inst, kLab, task).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GradeSessionAgainstATask)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
