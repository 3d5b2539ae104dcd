// Opening the router-simulation window (load, simulator reset and the lab
// "lab-ospf.con" in the real control) and grading a session of 200 typed
// lines against a task's expected commands.
#include "startup/testing/ContextFixture.h"
#include "examwindow/KestrunControl.h"
#include "registry/Registry.h"
#include "sidewindows/SimulationAnswer.h"
#include "sidewindows/SimulatorWindow.h"
#include "startup/Program.h"

#include "ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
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
    for (const char* file : {"commandsbackup.mdb", "showcommands.txt"}) fs::copy_file(app / file, fx.folder() / file);
    fs::copy(app / "userconf_files", fx.folder() / "userconf_files", fs::copy_options::recursive);
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, fx.context).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return;
    }
    platform::ui::MessageBoxScript::enable();
    fx.db().execute("INSERT INTO Questions (QId, CatInd, QName, QType) VALUES (9001, 1, 'Task', 'SIM')");
    fx.db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (9001, 'Task', 'lab-ospf.con')");
    for (auto _ : state) {
        quillor::sidewindows::SimulatorWindow w(fx.context);
        w.setQuestion(9001);
        w.onLoad();
        benchmark::DoNotOptimize(&w);
    }
    if (!platform::ui::MessageBoxScript::shown().empty())
        state.SkipWithError(platform::ui::MessageBoxScript::lastPrompt().toStdString().c_str());
}
BENCHMARK(BM_OpenSimulatorWindowWithLab)->Unit(benchmark::kMillisecond);

void BM_GradeSessionOf200Lines(benchmark::State& state)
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
        commands.push_back(c);
    }
    commands[2].values = {"ethernet", "0", "", ""};   // values the bank has not read as empty
    commands[3].values = {"192.168.1.1", "255.255.255.0", "", ""};
    commands[8].values = {"10.0.0.0", "", "", ""};
    // The grade runs in the real control on the session of its console, as
    // Save and Close does: a model answer on a fresh copy of the lab against
    // the lab the session left.
    quillor::bank::Connection noBank;
    quillor::startup::ExamContext context(noBank, platform::Registry::instance());
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, context).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return;
    }
    auto control = context.makeSimControl();
    control->setAppFolder(QStringLiteral(QUILLOR_APP_DIR));
    control->initialize();
    QWidget* console = control->widget();
    // A session of 200 lines: shows on the way, then the right lines
    // (keywords abbreviated, values such as the interface type typed whole).
    QStringList lines{"", "en"};
    for (int i = 0; i < 190; ++i) lines << (i % 2 ? "show ip interface brief" : "show clock");
    lines << "conf t" << "int ethernet 0" << "ip add 192.168.1.1 255.255.255.0" << "no shut" << "exit" << "router rip"
          << "ver 2" << "net 10.0.0.0";
    for (const QString& line : lines) {
        for (QChar c : line) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(console, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(console, &enter);
    }
    const auto expected = quillor::sidewindows::expectedLines(commands);
    for (auto _ : state) {
        auto found = control->commandsDoneInSession(QString(), expected);
        if (found.size() != commands.size()) state.SkipWithError("not every command was found");
        benchmark::DoNotOptimize(found);
    }
    control.reset();
}
BENCHMARK(BM_GradeSessionOf200Lines)->Unit(benchmark::kMicrosecond);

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
