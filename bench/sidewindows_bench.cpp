// Opening the router-simulation window (load, simulator reset and the lab
// "lab-ospf.con" in the real control) and grading a 200-line transcript
// against a task's expected commands by the lab it leaves.
#include "startup/testing/ContextFixture.h"
#include "examwindow/KestrunControl.h"
#include "registry/Registry.h"
#include "sidewindows/SimulationAnswer.h"
#include "sidewindows/SimulatorWindow.h"
#include "startup/Program.h"

#include "ui/MessageBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using quillor::bank::ExpectedCommand;

void BM_OpenSimulatorWindowWithLab(benchmark::State& state)
{
    quillor::startup::testing::ContextFixture fx;
    const fs::path app(QUILLOR_APP_DIR);
    fs::copy_file(app / "commandsbackup.mdb", fx.folder() / "commandsbackup.mdb");
    fs::copy(app / "userconf_files", fx.folder() / "userconf_files", fs::copy_options::recursive);
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, fx.context.settings).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return;
    }
    platform::ui::MessageBoxScript::enable();
    fx.db().execute("INSERT INTO Questions (QId, CatInd, QName, QType) VALUES (9001, 1, 'Task', 'SIM')");
    fx.db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (9001, 'Task', 'lab-ospf.con')");
    fx.context.session.currentQuestionId = 9001;
    for (auto _ : state) {
        quillor::sidewindows::SimulatorWindow w(fx.context);
        w.onLoad();
        benchmark::DoNotOptimize(&w);
    }
    if (!platform::ui::MessageBoxScript::shown().empty())
        state.SkipWithError(platform::ui::MessageBoxScript::lastPrompt().toStdString().c_str());
    quillor::examwindow::setSimControlFactory({});
}
BENCHMARK(BM_OpenSimulatorWindowWithLab)->Unit(benchmark::kMillisecond);

void BM_CheckTranscriptOf200Lines(benchmark::State& state)
{
    std::vector<ExpectedCommand> commands;
    const char* texts[] = {"enable", "configure terminal", "interface <type> <number>", "ip address <ip> <mask>",
                           "no shutdown", "exit", "router rip", "version 2", "network <network>"};
    const char* prompts[] = {">", "#", "(config)#", "(config-if)#", "(config-if)#", "(config-if)#", "(config)#",
                             "(config-router)#", "(config-router)#"};
    for (int i = 0; i < 9; ++i) {
        ExpectedCommand c;
        c.index = i + 1;
        c.command = texts[i];
        c.prompt = prompts[i];
        c.device = "R1";
        c.values = {"NA", "NA", "NA", "NA"};
        commands.push_back(c);
    }
    commands[2].values = {"ethernet", "0", "NA", "NA"};
    commands[3].values = {"192.168.1.1", "255.255.255.0", "NA", "NA"};
    commands[8].values = {"10.0.0.0", "NA", "NA", "NA"};
    // 200 lines: commands at the wrong prompt, output, and the right lines at the
    // end (keywords abbreviated, values such as the interface type typed whole).
    std::string transcript = "Press \"Enter\" to start\r\n";
    for (int i = 0; i < 190; ++i)
        transcript += i % 2 ? "R1#show ip interface brief\r\n" : "Ethernet0   192.168.1.1  YES manual up  up\r\n";
    transcript += "R1>en\r\nR1#conf t\r\nR1(config)#int ethernet 0\r\nR1(config-if)#ip add 192.168.1.1 255.255.255.0\r\n"
                  "R1(config-if)#no shut\r\nR1(config-if)#exit\r\nR1(config)#router rip\r\nR1(config-router)#ver 2\r\n"
                  "R1(config-router)#net 10.0.0.0\r\nR1(config-router)#";
    // The check replays the model answer and the transcript on two copies of
    // the lab in the real control, as Save and Close does.
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, platform::Registry::instance()).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return;
    }
    auto control = quillor::examwindow::createSimControl();
    control->setAppFolder(QStringLiteral(QUILLOR_APP_DIR));
    const auto lines = quillor::sidewindows::expectedLines(commands);
    const QString text = QString::fromStdString(transcript);
    for (auto _ : state) {
        auto found = control->commandsLeftInLab(QStringLiteral("NA"), lines, text);
        if (found.size() != commands.size()) state.SkipWithError("not every command was found");
        benchmark::DoNotOptimize(found);
    }
    quillor::examwindow::setSimControlFactory({});
}
BENCHMARK(BM_CheckTranscriptOf200Lines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
