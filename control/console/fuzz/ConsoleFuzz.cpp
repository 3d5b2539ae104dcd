// libFuzzer target: key scripts typed into the console of a control made as a
// host makes it, over the default lab and each shipped lab. Besides crashes,
// hangs and sanitizer reports it checks that after every Enter the console
// text ends in a prompt line, the start banner, a password prompt, a
// copy-dialog question or "--MORE--".
//
// The first byte picks the lab ("" the default lab, then the shipped labs in
// name order); the rest is a key script as simconsole reads it (a line per
// Enter, key escapes such as {TAB}, {?}, {^Z}, {DIAGRAM R2}; see
// tools/simconsole/KeyScript.h), so the golden transcripts and the bank's
// model answers are seeds as they are. The bytes 1, 2 and 3 anywhere queue
// the answer Yes, No or Cancel for the next message box. The control works on
// a copy of the application folder, since the copy dialogs write files there.
//
// Each lab is loaded once, into a lab object and a connection of its own that
// every run on that lab reuses. A run points the control at its lab, puts the
// session back as the load left it and starts the console again as
// InitializeControl does (the console text cleared, the start banner), without
// opening the database again. A run works inside a savepoint of the lab's
// connection, taken back at its end, so the next run finds the tables as the
// load left them without copying any: the console's own transaction of a line
// nests inside it, and a refused line still takes back its own writes. A run
// of shows, pings and refused lines writes nothing and keeps what the lab
// derived from its tables (its snapshot and routing tables); after a run that
// wrote, the lab derives them again.
//
// Build and run with scripts/sanitize-and-fuzz.sh, or by hand:
//   ninja -C build-fuzz console_fuzz
//   python3 scripts/fuzz-seeds.py build-fuzz
//   LSAN_OPTIONS=suppressions=scripts/lsan.supp build-fuzz/fuzz/console_fuzz \
//     -max_len=4096 -timeout=60 -dict=build-fuzz/console.dict build-fuzz/corpus/console
//
// The "rss:" libFuzzer prints is mostly the address sanitizer's: it keeps up to
// 256 MB of freed blocks in quarantine and keeps every size class at its
// highest use, so it climbs from about 450 MB towards 1 GB as inputs grow. To
// watch the memory the console itself holds across runs, add
// ASAN_OPTIONS=quarantine_size_mb=0.
#include "LabAccess.h"
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "Engine.h"
#include "KeyScript.h"
#include "NetDiagram.h"
#include "NetworkDiagramWindow.h"
#include "UserControlSim.h"
#include "db/Database.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace kestrun;
using platform::dispatch::Args;
using platform::dispatch::Variant;
using platform::ui::MessageBoxScript;

// A lab as its load left it: the lab the runs on it work on, with its own
// connection; its fields and the session as the load left them; and the
// savepoint of the run on it, if one is open.
struct LoadedLab {
    std::string file;   // "" is the default lab
    std::shared_ptr<Lab> lab;
    Lab fields;
    SessionState session;
    std::unique_ptr<platform::db::NestedTransaction> run;
};

// Made once and never destroyed: Qt's objects must outlive every control.
struct Fixture {
    fs::path app;
    QApplication* qapp = nullptr;
    QWidget* host = nullptr;
    UserControlSim* control = nullptr;
    // How the console's text box follows the console (set by the box).
    std::function<void()> redraw;
    std::vector<LoadedLab> labs;
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

void removeAppCopy()
{
    std::error_code ec;
    fs::remove_all(fixture().app, ec);
}

[[noreturn]] void fail(const std::string& why, const std::string& text)
{
    std::fprintf(stderr, "console check failed: %s\n--- console text ---\n%s\n---\n", why.c_str(), text.c_str());
    std::abort();
}

// The last line of the text, without the line break the console keeps behind
// a waiting prompt. Read in place: the text holds the whole session.
std::string_view lastLine(std::string_view text)
{
    while (text.ends_with("\r\n")) text.remove_suffix(2);
    const std::size_t at = text.rfind("\r\n");
    return at == std::string_view::npos ? text : text.substr(at + 2);
}

void checkAfterEnter(const ConsoleModel& console)
{
    const SessionState& s = console.session();
    const std::string_view line = lastLine(console.text());
    if (line == kBanner) return;
    if (line.ends_with("password:")) return;
    if (line.ends_with(consoletext::kMore)) return;
    if (isCopyQuestion(s.mode) && line == promptOf(s.mode)) return;
    if (line == s.hostName + promptOf(s.mode)) return;
    fail("the text after Enter ends in \"" + std::string(line) + "\" (host \"" + s.hostName + "\", prompt \"" + promptOf(s.mode) + "\")",
         console.text());
}

// A start of the control as a host starts one: InitializeControl opens the
// database again and resets the default lab.
void start(UserControlSim& control)
{
    if (!control.call("cleartextcontent").ok() || !control.call("InitializeControl").ok()) std::abort();
}

// Puts the lab back as its load left it, when a run on it is open: its tables
// (the run's savepoint taken back) and the fields a line changes beside them,
// the VTP revision and, after a command that opened the database again, the
// connection. A copy of the fields starts with nothing derived, which is right
// only when the lab had another connection.
void endRun(LoadedLab& loaded)
{
    if (!loaded.run) return;
    loaded.run.reset();
    Lab& lab = *loaded.lab;
    if (testConnection(lab) == testConnection(loaded.fields)) lab.vtpRevision = loaded.fields.vtpRevision;
    else lab = loaded.fields;
}

// A new console session on the lab, as InitializeControl starts one after the
// database is open: the session as the load left it, the console's own state
// reset, the console text cleared and the start banner in front of it.
void restart(UserControlSim& control, LoadedLab& loaded)
{
    loaded.run = std::make_unique<platform::db::NestedTransaction>(testDatabase(*loaded.lab));
    ControlInstance& inst = control.instance();
    inst.lab = loaded.lab;
    inst.session = loaded.session;
    inst.record.clear();
    inst.telnetHops.clear();
    inst.historyCount = 1;
    inst.historyState = 0;
    inst.historyCursor = 0;
    if (!control.call("cleartextcontent").ok()) std::abort();
    engineOf(*loaded.lab).hooks.startBanner(inst);
}

// {DIAGRAM HOST} as the network diagram window's "Select && Exit" with HOST
// in its device list (an empty HOST: "Close"), without building the window:
// its pictures and device lists cost more than most lines typed.
void pickWithoutWindow(ConsoleModel& console, const std::string& host)
{
    SessionState& s = console.session();
    bool switched = false;
    if (host.empty()) {
        s.diagramClosed = true;
    } else {
        switched = switchToHost(s, console.lab(), host);
        setDiagramPrompt(s, switched);
    }
    afterDiagramClosed(console, switched);
}

// A reload asks for the device's configuration as its lab starts, which the
// product builds in a fresh copy of the lab: the lab file loaded again, its
// configuration listed. That costs as much as fifty other inputs. The lab
// files never change during a run (a copy dialog writes only its own ".txt"
// files), so the harness keeps each answer, by lab file and device.
void keepLabConfigurations(Engine& engine)
{
    auto& services = engine.services;
    services.labConfiguration = [build = services.labConfiguration,
                                 kept = std::map<std::pair<std::string, std::string>, std::string>()](
                                    Lab& lab, const std::string& device) mutable {
        std::pair<std::string, std::string> key{lab.labSetInForce() ? lab.labFile : std::string(), device};
        auto it = kept.find(key);
        if (it == kept.end()) it = kept.emplace(std::move(key), build(lab, device)).first;
        return it->second;
    };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    auto& f = fixture();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    f.qapp = new QApplication(*argc, *argv);
    f.host = new QWidget;
    MessageBoxScript::enable();
    f.app = fs::temp_directory_path() / ("console_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(f.app);
    fs::copy(QUILLOR_APP_DIR, f.app, fs::copy_options::recursive);
    std::atexit(removeAppCopy);
    std::vector<std::string> files{""};
    for (const auto& e : fs::directory_iterator(f.app / "userconf_files")) {
        const auto ext = e.path().extension().string();
        if (ext == ".con" || ext == ".exp") files.push_back(e.path().filename().string());
    }
    std::sort(files.begin() + 1, files.end());

    f.control = new UserControlSim;
    f.control->widget(f.host);
    if (!f.control->put("SetStdExePath", Variant(f.app.string())).ok()) std::abort();
    for (const auto& file : files) {
        start(*f.control);
        if (!file.empty()) {
            Args args{Variant(file)};
            if (!f.control->call(file.ends_with(".exp") ? "loadexpfile" : "loadconffile", args).ok()) std::abort();
        }
        // The next start gives the control's lab a new connection: this
        // one stays with the lab's own copy.
        const ControlInstance& inst = f.control->instance();
        f.labs.push_back({file, std::make_shared<Lab>(*inst.lab), *inst.lab, inst.session, nullptr});
    }
    f.redraw = consoleOf(f.control->instance()).onChanged;
    keepLabConfigurations(*f.control->instance().lab->engine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    auto& f = fixture();
    // Windows closed by the run before (the network diagram) are deleted
    // later, by the event loop a host runs; the harness runs none. The other
    // events posted meanwhile (layout and paint requests of widgets never
    // shown on a screen) would never be delivered either. All are dropped
    // first and the closed windows deleted here: a widget that still has
    // events queued searches the whole queue when it is destroyed, and a
    // diagram window's hundreds of children each did.
    QCoreApplication::removePostedEvents(nullptr);
    std::vector<platform::ui::AppWindow*> closed;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<platform::ui::AppWindow*>(w); window && window->isUnloaded()) closed.push_back(window);
    for (auto* window : closed) delete window;
    MessageBoxScript::clear();
    UserControlSim& control = *f.control;
    ConsoleModel& console = consoleOf(control.instance());
    // The text box lays out and shapes the changed text after every key,
    // several times the cost of the key itself, and the network diagram
    // window costs more than most lines: both run on one input in 256 (picked
    // by a hash of the input, so that a finding replays as it ran), where on
    // one in 64 they still took a quarter of the time. On the others
    // the console keeps the first place its text changed, and the box draws
    // from there when it follows again; a {DIAGRAM} line makes the window's
    // choice without the window.
    const bool windows =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size)) % 256 == 0;
    console.onChanged = windows ? f.redraw : nullptr;
    DiagramPick pick;
    if (!windows) pick = [&console](const std::string& host) { pickWithoutWindow(console, host); };
    for (LoadedLab& loaded : f.labs) endRun(loaded);
    restart(control, f.labs[data[0] % f.labs.size()]);

    std::string line;
    auto typeLine = [&] {
        if (typeKeyLine(console, control, line, nullptr, pick)) checkAfterEnter(console);
        line.clear();
    };
    for (std::size_t i = 1; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        switch (c) {
        case '\n': typeLine(); break;
        case 1: MessageBoxScript::answer(platform::ui::box::Yes); break;
        case 2: MessageBoxScript::answer(platform::ui::box::No); break;
        case 3: MessageBoxScript::answer(platform::ui::box::Cancel); break;
        default: line += c;
        }
    }
    if (!line.empty()) typeLine();
    return 0;
}
