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
// Each lab is loaded once: a run clears the console text, starts with
// InitializeControl and then puts back the lab's tables and the session as the
// load left them, rather than reading the lab file again.
//
// Build and run with scripts/sanitize-and-fuzz.sh, or by hand:
//   ninja -C build-fuzz console_fuzz
//   python3 scripts/fuzz-seeds.py build-fuzz
//   LSAN_OPTIONS=suppressions=control/console/fuzz/lsan.supp build-fuzz/fuzz/console_fuzz \
//     -max_len=4096 -timeout=60 -dict=build-fuzz/console.dict build-fuzz/corpus/console
//
// The "rss:" libFuzzer prints is mostly the address sanitizer's: it keeps up to
// 256 MB of freed blocks in quarantine and keeps every size class at its
// highest use, so it climbs from about 450 MB towards 1 GB as inputs grow. To
// watch the memory the console itself holds across runs, add
// ASAN_OPTIONS=quarantine_size_mb=0.
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "KeyScript.h"
#include "UserControlSim.h"
#include "db/Database.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A lab as its load left it: the lab's fields, its tables and the session.
struct LoadedLab {
    std::string file;   // "" is the default lab
    Lab fields;
    SessionState session;
    std::shared_ptr<platform::db::Database> tables;
};

// Made once and never destroyed: Qt's objects must outlive every control.
struct Fixture {
    fs::path app;
    QApplication* qapp = nullptr;
    QWidget* host = nullptr;
    UserControlSim* control = nullptr;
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

// A fresh start of the control, as a host starts one. The console text goes
// first: InitializeControl keeps it behind the new banner, and the text of
// every earlier run would make each key of the next one dearer.
void start(UserControlSim& control)
{
    if (!control.call("cleartextcontent").ok() || !control.call("InitializeControl").ok()) std::abort();
}

// Puts the lab back as its load left it, on the connection and command tree
// InitializeControl has just set up.
void restore(ControlInstance& inst, const LoadedLab& loaded)
{
    Lab& lab = *inst.lab;
    const auto connection = lab.connection;
    const auto tree = lab.commandTree;
    const auto treeSource = lab.commandTreeSource;
    lab = loaded.fields;
    lab.connection = connection;
    lab.commandTree = tree;
    lab.commandTreeSource = treeSource;
    loaded.tables->copyTo(*connection);
    inst.session = loaded.session;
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
        const ControlInstance& inst = f.control->instance();
        LoadedLab loaded{file, *inst.lab, inst.session, platform::db::Database::memory()};
        inst.lab->db().copyTo(*loaded.tables);
        f.labs.push_back(std::move(loaded));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    auto& f = fixture();
    MessageBoxScript::clear();
    UserControlSim& control = *f.control;
    start(control);
    const LoadedLab& lab = f.labs[data[0] % f.labs.size()];
    if (!lab.file.empty()) restore(control.instance(), lab);
    ConsoleModel& console = consoleOf(control.instance());

    std::string line;
    auto typeLine = [&] {
        if (typeKeyLine(console, control, line, nullptr)) checkAfterEnter(console);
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
