// The console of a control made as a host makes it (its text box on a shown
// window, offscreen), with transcripts of 10, 1,000 and 10,000 lines already
// in it: the cost of one typed character, and of the Enter that runs
// show running-config (its first page and "--MORE--"), each until the window
// has handled its events. A long session must answer as fast as a short one.
// Then sessions of 4,000 and 16,000 lines of show clock typed into a new
// window: the cost of a line over the session's last quarter and the memory
// the session took.
#include "ConsoleModel.h"
#include "OffscreenApp.h"
#include "UserControlSim.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <time.h>

namespace {

using namespace kestrun;
using platform::dispatch::Variant;

std::size_t lineCount(const std::string& text)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A control on a shown host window, at the privileged prompt of R1 of the
// default lab, whose console holds about the asked number of lines.
struct Console {
    QWidget host;
    UserControlSim control;
    ConsoleModel* model = nullptr;
    std::size_t lines = 0;
    std::string atPrompt;   // the transcript to return to

    explicit Console(std::size_t wanted)
    {
        control.widget(&host);
        host.resize(640, 480);
        host.show();
        if (!control.put("SetStdExePath", Variant(std::string(QUILLOR_APP_DIR))).ok()
            || !control.call("InitializeControl").ok())
            throw std::runtime_error("the control did not initialise");
        model = &consoleOf(control.instance());
        model->typeText("\nenable\n");
        // show running-config and two Spaces through its pages add 44 lines.
        while (lineCount(model->text()) + 44 <= wanted) {
            model->typeText("show running-config\n");
            model->typeText("  ");
        }
        while (lineCount(model->text()) < wanted) model->typeText("\n");
        QCoreApplication::processEvents();
        lines = lineCount(model->text());
        atPrompt = model->text();
    }

    // The transcript as it was made, the caret at the end of the prompt line.
    void restore() { restoreWithTyped({}); }
    // The same with `typed` standing on the prompt line as if it had been typed.
    void restoreWithTyped(const std::string& typed)
    {
        std::string text = atPrompt;
        const bool closed = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
        text.insert(closed ? text.size() - 2 : text.size(), typed);
        model->DispSimufcont(text);
        model->onClick();
        QCoreApplication::processEvents();
    }
};

Console& console(std::size_t lines)
{
    ensureOffscreenApp();
    // Kept to the end of the process: the controls outlive the benchmarks
    // and are not taken apart after the application object.
    static auto* made = new std::map<std::size_t, std::unique_ptr<Console>>;
    auto& c = (*made)[lines];
    if (!c) c = std::make_unique<Console>(lines);
    return *c;
}

// One character typed at the prompt; the typed characters are taken back with
// Backspace (not timed) so that the transcript keeps its length.
void BM_Key(benchmark::State& state)
{
    Console& c = console(static_cast<std::size_t>(state.range(0)));
    int typed = 0;
    for (auto _ : state) {
        c.model->typeKey(KeyStroke::character('a'));
        QCoreApplication::processEvents();
        if (++typed == 40) {
            state.PauseTiming();
            for (; typed > 0; --typed) c.model->typeKey({KeyStroke::Backspace});
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    for (; typed > 0; --typed) c.model->typeKey({KeyStroke::Backspace});
    state.counters["lines"] = static_cast<double>(c.lines);
}

// Enter on show running-config typed at the prompt: the command runs and its
// first page is shown. The pause is then ended (not timed); the transcript
// goes back to its length when it has grown by a twentieth (not timed).
void BM_EnterShowRunningConfig(benchmark::State& state)
{
    Console& c = console(static_cast<std::size_t>(state.range(0)));
    const std::size_t limit = c.lines + c.lines / 20 + 50;
    c.restore();
    for (auto _ : state) {
        state.PauseTiming();
        if (lineCount(c.model->text()) > limit) c.restore();
        c.model->typeText("show running-config");
        QCoreApplication::processEvents();
        state.ResumeTiming();
        c.model->typeKey({KeyStroke::Enter});
        QCoreApplication::processEvents();
        state.PauseTiming();
        c.model->typeKey({KeyStroke::Left});
        state.ResumeTiming();
    }
    c.restore();
    state.counters["lines"] = static_cast<double>(c.lines);
}

// One character typed at the end of a prompt line that already holds the
// given number of characters (a short transcript): a key costs the same
// however long the line is. The typed characters are taken back as in BM_Key.
void BM_KeyAtEndOfLongLine(benchmark::State& state)
{
    Console& c = console(10);
    c.restoreWithTyped(std::string(static_cast<std::size_t>(state.range(0)), 'a'));
    int typed = 0;
    for (auto _ : state) {
        c.model->typeKey(KeyStroke::character('a'));
        QCoreApplication::processEvents();
        if (++typed == 40) {
            state.PauseTiming();
            for (; typed > 0; --typed) c.model->typeKey({KeyStroke::Backspace});
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    c.restore();
}

// A line of one-letter words ("x x x ...", `range(0)` characters) typed key
// by key at the prompt of a short transcript: every Space offers completion,
// and every key is drawn in the text box. The cost of the whole line is
// reported; a key costs the same however long the line already is.
void BM_LineOfManyWords(benchmark::State& state)
{
    Console& c = console(10);
    const auto keys = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        c.restore();
        state.ResumeTiming();
        for (std::size_t i = 0; i < keys; ++i) {
            c.model->typeKey(KeyStroke::character(i % 2 ? ' ' : 'x'));
            QCoreApplication::processEvents();
        }
    }
    c.restore();
    state.SetComplexityN(state.range(0));
}

// "?" at the end of a long line of words (`word` again and again): the help
// for the line and the prompt line drawn again under it. The help text and
// the redrawn line are cut away again (not timed) by going back to the transcript.
void helpAtEndOf(benchmark::State& state, const std::string& word)
{
    Console& c = console(10);
    std::string line;
    while (line.size() < static_cast<std::size_t>(state.range(0))) line += word;
    for (auto _ : state) {
        state.PauseTiming();
        c.restoreWithTyped(line);
        state.ResumeTiming();
        c.model->typeKey(KeyStroke::character('?'));
        QCoreApplication::processEvents();
    }
    c.restore();
    state.SetComplexityN(state.range(0));
}
void BM_HelpInLongLine(benchmark::State& state) { helpAtEndOf(state, "show "); }
void BM_HelpAtEndOfManyWords(benchmark::State& state) { helpAtEndOf(state, "x "); }

// The resident memory of the process in bytes.
double residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
}

// The processor time this thread has used, in microseconds: on a busy
// machine it varies less than the time on the clock.
double threadMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// `range(0)` lines of show clock typed into a new window, each until the
// window has handled its events. The time is the whole session's; the
// counters give a line's mean processor time over the first and the last
// quarter of it and the memory the session added.
void BM_ShowClockSession(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    double firstQuarter = 0, lastQuarter = 0, added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ensureOffscreenApp();
        auto c = std::make_unique<Console>(10);
        const double before = residentBytes();
        state.ResumeTiming();
        double quarterStart = threadMicroseconds();
        for (int i = 0; i < lines; ++i) {
            if (i == lines / 4 || i == lines - lines / 4) {
                const double now = threadMicroseconds();
                if (i == lines / 4) firstQuarter = now - quarterStart;
                quarterStart = now;
            }
            c->model->typeText("show clock\n");
            QCoreApplication::processEvents();
        }
        lastQuarter = threadMicroseconds() - quarterStart;
        state.PauseTiming();
        added = residentBytes() - before;
        c.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_quarter_us_per_line"] = firstQuarter / (lines / 4);
    state.counters["last_quarter_us_per_line"] = lastQuarter / (lines / 4);
    state.counters["added_MB"] = added / 1e6;
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Key)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAtEndOfLongLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpInLongLine)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineOfManyWords)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Iterations(1)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_HelpAtEndOfManyWords)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_EnterShowRunningConfig)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowClockSession)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
