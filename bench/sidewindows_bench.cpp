// Opening the router-simulation window (load, simulator reset and the lab
// "lab-ospf.con" in the real control) and grading a session of 200 typed
// lines against a task's expected commands.
#include "startup/testing/ContextFixture.h"
#include "examwindow/KestrunControl.h"
#include "registry/Registry.h"
#include "sidewindows/SimulationAnswer.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"
#include "startup/Program.h"

#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWindow>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <memory>

namespace {

namespace fs = std::filesystem;
using quillor::bank::ExpectedCommand;

// The heap in use and the resident size of the process, in bytes.
struct MemoryUse {
    double heap = 0;
    double resident = 0;
    static MemoryUse now()
    {
        malloc_trim(0);
        MemoryUse m;
        m.heap = static_cast<double>(mallinfo2().uordblks);
        std::ifstream statm("/proc/self/statm");
        long pages = 0, residentPages = 0;
        statm >> pages >> residentPages;
        m.resident = static_cast<double>(residentPages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
        return m;
    }
};

// Reports the growth per repetition since `before` as two counters.
void reportGrowth(benchmark::State& state, const MemoryUse& before, std::int64_t repetitions, const std::string& per)
{
    const MemoryUse after = MemoryUse::now();
    const double n = repetitions ? static_cast<double>(repetitions) : 1.0;
    state.counters["heap_bytes_per_" + per] = (after.heap - before.heap) / n;
    state.counters["resident_bytes_per_" + per] = (after.resident - before.resident) / n;
}

// The application folder of the fixture gets the simulator's files and the
// real control, and its bank the task 9001 on the lab "lab-ospf.con". False
// (the benchmark skipped) when the control cannot be registered.
bool prepareTask(quillor::startup::testing::ContextFixture& fx, benchmark::State& state)
{
    const fs::path app(QUILLOR_APP_DIR);
    for (const char* file : {"commandsbackup.mdb", "showcommands.txt"}) fs::copy_file(app / file, fx.folder() / file);
    fs::copy(app / "userconf_files", fx.folder() / "userconf_files", fs::copy_options::recursive);
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, fx.context).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return false;
    }
    platform::ui::MessageBoxScript::enable();
    fx.db().execute("INSERT INTO Questions (QId, CatInd, QName, QType) VALUES (9001, 1, 'Task', 'SIM')");
    fx.db().execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (9001, 'Task', 'lab-ospf.con')");
    return true;
}

void BM_OpenSimulatorWindowWithLab(benchmark::State& state)
{
    quillor::startup::testing::ContextFixture fx;
    if (!prepareTask(fx, state)) return;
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

// Opens the Simulator window on the task 9001 and runs it modally until it
// closes, then runs the closing's deferred deletions.
void runSimulatorWindow()
{
    platform::ui::AppWindow* w = platform::ui::windows().get(QStringLiteral("frmsimultor"), [](platform::ui::AppWindow* f) {
        static_cast<quillor::sidewindows::SimulatorWindow*>(f)->setQuestion(9001);
    });
    if (w) w->showModal();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Runs `cycle` `warmUp` times to fill what lives as long as the process (the
// engine, caches), then once a repetition, and reports the growth per cycle.
template <class Cycle> void measureCycles(benchmark::State& state, int warmUp, const Cycle& cycle)
{
    for (int i = 0; i < warmUp; ++i) cycle();
    const MemoryUse before = MemoryUse::now();
    std::int64_t cycles = 0;
    for (auto _ : state) {
        cycle();
        ++cycles;
    }
    reportGrowth(state, before, cycles, "cycle");
}

// The memory a cycle of the window leaves behind as the candidate works it:
// opened with its lab, Reset answered Yes, closed with Cancel, the closing's
// deferred deletions run. Reported as bytes per cycle (the heap in use and the
// resident size after the cycles less before, over their number); a window
// that gives back what it took reports about 0.
void BM_SimulatorWindowCycleMemory(benchmark::State& state)
{
    quillor::startup::testing::ContextFixture fx;
    if (!prepareTask(fx, state)) return;
    quillor::sidewindows::registerSideWindows(fx.context);
    using quillor::sidewindows::SimulatorWindow;
    const auto cycle = [&] {
        // The window runs modally, as over the exam window: Reset and Cancel
        // are clicked from its own event loop.
        QTimer::singleShot(0, [] {
            auto* w = platform::ui::windows().ifLoaded<SimulatorWindow>(QStringLiteral("frmsimultor"));
            if (!w) return;
            platform::ui::MessageBoxScript::answer(platform::ui::box::Yes);
            w->resetButton->click();
            w->cancelButton->click();
        });
        runSimulatorWindow();
    };
    measureCycles(state, 3, cycle);
}
BENCHMARK(BM_SimulatorWindowCycleMemory)->Unit(benchmark::kMillisecond)->Iterations(40);

// Runs the event loop until `done` holds or a second has passed.
template <class Done> bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Answers the message box that is open now with its button `answer`.
bool answerOpenBox(QMessageBox::StandardButton answer)
{
    if (!waitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; })) return false;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (QAbstractButton* b = box->button(answer)) b->click();
    return true;
}

// The memory a cycle of the window leaves behind on a display, as the
// candidate works it in the program: the window opened with its lab and run
// modally in its own event loop until it is drawn, Enter and a command typed
// into its console, Reset answered Yes in the real message box, the command
// typed again and Save and Close clicked. It runs on an X server only (the
// xcb platform, e.g. under Xvfb: `sidewindows_bench -platform xcb
// --benchmark_filter=OnDisplay`): the offscreen platform has no native
// windows to leave behind. Reported as bytes per cycle.
constexpr double kMostHeapPerCycle = 4096;

void BM_SimulatorWindowOnDisplayCycleMemory(benchmark::State& state)
{
    quillor::startup::testing::ContextFixture fx;
    if (!prepareTask(fx, state)) return;
    quillor::sidewindows::registerSideWindows(fx.context);
    using quillor::sidewindows::SimulatorWindow;
    platform::ui::MessageBoxScript::disable();
    const fs::path simures = fx.folder() / "Simures";
    std::string failure;
    const auto type = [](QWidget* console, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, c == QLatin1Char('\r') ? Qt::Key_Return : 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(console, &press);
        }
    };
    const auto cycle = [&] {
        QTimer::singleShot(0, [&] {
            auto* w = platform::ui::windows().ifLoaded<SimulatorWindow>(QStringLiteral("frmsimultor"));
            if (!w) return;
            if (!waitFor([w] { return w->windowHandle() && w->windowHandle()->isExposed(); })) failure = "not drawn";
            QWidget* console = w->sim().widget();
            type(console, QStringLiteral("\ren\r"));
            QTimer::singleShot(0, [&] {
                if (!answerOpenBox(QMessageBox::Yes)) failure = "no Reset question";
            });
            w->resetButton->click();
            type(console, QStringLiteral("\ren\r"));
            QApplication::processEvents();
            w->saveCloseButton->click();
        });
        runSimulatorWindow();
        // The next opening shows the transcript stored now and its Reset
        // forgets it; the file stays, and a question has a hundred names only:
        // the files of earlier cycles go.
        const std::string kept =
            fx.db().scalar("SELECT coalesce(Simuresfilename, '') FROM Simulator_Confpath WHERE Qid = 9001").toString() + ".txt";
        for (const auto& f : fs::directory_iterator(simures))
            if (f.path().filename() != kept) fs::remove(f.path());
    };
    measureCycles(state, 5, cycle);
    platform::ui::MessageBoxScript::enable();
    // A window that gives back what it took leaves a few hundred bytes of
    // heap a cycle; one that keeps its drawings left about 100 KB.
    const double heapPerCycle = state.counters["heap_bytes_per_cycle"];
    if (failure.empty() && heapPerCycle > kMostHeapPerCycle)
        failure = "the heap grew by " + std::to_string(static_cast<long>(heapPerCycle)) + " bytes a cycle";
    if (!failure.empty()) state.SkipWithError(failure.c_str());
}

// A real control of the context, started on the build's application folder;
// null (the benchmark skipped) when the control cannot be registered.
std::unique_ptr<quillor::startup::SimControl> startedControl(quillor::startup::ExamContext& context,
                                                             benchmark::State& state)
{
    if (!quillor::examwindow::installKestrunControl(QUILLOR_APP_DIR, context).empty()) {
        state.SkipWithError("the control library cannot be registered");
        return nullptr;
    }
    auto control = context.makeSimControl();
    control->setAppFolder(QStringLiteral(QUILLOR_APP_DIR));
    control->initialize();
    return control;
}

// The memory a lab load leaves behind in a control without a window: the lab
// loaded again and again into one control.
void BM_LabLoadMemory(benchmark::State& state)
{
    quillor::bank::Connection noBank;
    quillor::startup::ExamContext context(noBank, platform::Registry::instance());
    auto control = startedControl(context, state);
    if (!control) return;
    for (int i = 0; i < 3; ++i) control->loadLabFile(QStringLiteral("lab-ospf.con"));
    const MemoryUse before = MemoryUse::now();
    std::int64_t loads = 0;
    for (auto _ : state) {
        control->loadLabFile(QStringLiteral("lab-ospf.con"));
        ++loads;
    }
    reportGrowth(state, before, loads, "load");
}
BENCHMARK(BM_LabLoadMemory)->Unit(benchmark::kMillisecond)->Iterations(200);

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
    auto control = startedControl(context, state);
    if (!control) return;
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
    // Offscreen unless a platform is asked for (-platform xcb on a display).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        benchmark::RegisterBenchmark("BM_SimulatorWindowOnDisplayCycleMemory", BM_SimulatorWindowOnDisplayCycleMemory)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(120);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
