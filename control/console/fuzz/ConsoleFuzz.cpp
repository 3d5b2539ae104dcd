// libFuzzer target: arbitrary key streams typed into the console of a control
// made as a host makes it, over the default lab and each sample lab. Besides
// crashes, hangs and sanitizer reports it checks that after every Enter the
// console text ends in a prompt line, the start banner, a password prompt, a
// copy-dialog question or "--MORE--".
//
// The first byte picks the lab; every further byte is one key: printable
// characters as themselves, the bytes below 32 as Enter, "?", Tab, Space,
// Ctrl+Z, Ctrl+^, the arrows, Backspace, Delete and the answers to the next
// message box, the bytes from 128 as whole command lines that reach deeper
// modes. The control works on a copy of the application folder, since the copy
// dialogs write files there.
//
// Build beside the interpreter's target (see InterpreterFuzz.cpp):
//   ninja -C build-fuzz simdb console_fuzz
//   LSAN_OPTIONS=suppressions=control/console/fuzz/lsan.supp build-fuzz/fuzz/console_fuzz -max_len=300 -timeout=10
//
// The "rss:" libFuzzer prints is mostly the address sanitizer's: it keeps up to
// 256 MB of freed blocks in quarantine and keeps every size class at its
// highest use, so it climbs from about 450 MB towards 1 GB as inputs grow. To
// watch the memory the console itself holds across runs, add
// ASAN_OPTIONS=quarantine_size_mb=0 (about 85-100 MB, flat over repeated inputs).
#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "UserControlSim.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace kestrun;
using platform::dispatch::Args;
using platform::dispatch::Variant;
using platform::ui::MessageBoxScript;

const char* const kLines[] = {
    "enable", "disable", "configure terminal", "exit", "end", "logout", "reload", "interface serial 0",
    "interface serial 0.1 point-to-point", "interface ethernet 0", "interface fastethernet 0/1",
    "interface range fastethernet 0/1 - 3", "ip address 10.1.1.1 255.255.255.0", "no ip address",
    "encapsulation frame-relay", "frame-relay map ip 10.1.1.2 102", "frame-relay interface-dlci 102",
    "router rip", "router ospf 1", "network 10.0.0.0", "network 10.1.1.0 255.255.255.0", "hostname R9",
    "enable password cisco", "enable secret class", "line console 0", "password cisco", "login",
    "line vty 0 4", "vlan database", "vlan 10", "vtp server", "copy running-config tftp:",
    "copy tftp: startup-config", "10.0.0.9", "r1cfg", "ping 10.0.0.9", "telnet R2", "show running-config",
    "do show ip route", "no shutdown", "clock rate 64000", "show ?", "conf", "int s 0", "ip route 10.0.0.0",
};

// Made once and never destroyed: Qt's objects must outlive every control.
struct Fixture {
    fs::path app;
    std::vector<std::string> labs;   // "" is the default lab
    QApplication* qapp = nullptr;
    QWidget* host = nullptr;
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

// The last line of the text, without the line break the console keeps behind a waiting prompt.
std::string lastLine(const std::string& text)
{
    std::string t = text;
    while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
    const std::size_t at = t.rfind("\r\n");
    return at == std::string::npos ? t : t.substr(at + 2);
}

void checkAfterEnter(const ConsoleModel& console)
{
    const SessionState& s = console.session();
    const std::string line = lastLine(console.text());
    if (line == kBanner) return;
    if (line.ends_with("password:")) return;
    if (line.ends_with(consoletext::kMore)) return;
    if (isCopyQuestion(s.mode) && line == promptOf(s.mode)) return;
    if (line == s.hostName + promptOf(s.mode)) return;
    fail("the text after Enter ends in \"" + line + "\" (host \"" + s.hostName + "\", prompt \"" + promptOf(s.mode) + "\")",
         console.text());
}

void typeKey(ConsoleModel& console, std::uint8_t b)
{
    if (b >= 128) {
        for (const char* c = kLines[(b - 128) % std::size(kLines)]; *c; ++c) console.typeKey(KeyStroke::character(*c));
        console.typeKey({KeyStroke::Enter});
        checkAfterEnter(console);
        return;
    }
    if (b >= 32 && b < 127) {
        console.typeKey(KeyStroke::character(static_cast<char>(b)));
        return;
    }
    switch (b % 16) {
    case 0: console.typeKey({KeyStroke::Enter}); checkAfterEnter(console); break;
    case 1: console.typeKey(KeyStroke::character('?')); break;
    case 2: console.typeKey({KeyStroke::Tab}); break;
    case 3: console.typeKey(KeyStroke::character(' ')); break;
    case 4: console.typeKey({KeyStroke::CtrlZ}); break;
    case 5: console.typeKey({KeyStroke::CtrlCaret}); console.typeKey(KeyStroke::character('x')); break;
    case 6: console.typeKey({KeyStroke::Up}); break;
    case 7: console.typeKey({KeyStroke::Down}); break;
    case 8: console.typeKey({KeyStroke::Left}); break;
    case 9: console.typeKey({KeyStroke::Right}); break;
    case 10: console.typeKey({KeyStroke::Backspace}); break;
    case 11: console.typeKey({KeyStroke::Delete}); break;
    case 12: MessageBoxScript::answer(platform::ui::box::Yes); break;
    case 13: MessageBoxScript::answer(platform::ui::box::No); break;
    case 14: MessageBoxScript::answer(platform::ui::box::Cancel); break;
    default: console.typeKey({KeyStroke::Home}); break;
    }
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
    f.labs.emplace_back();
    for (const auto& e : fs::directory_iterator(f.app / "userconf_files")) {
        const auto ext = e.path().extension().string();
        if (ext == ".con" || ext == ".exp") f.labs.push_back(e.path().filename().string());
    }
    std::sort(f.labs.begin() + 1, f.labs.end());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    auto& f = fixture();
    MessageBoxScript::clear();
    UserControlSim control;
    control.widget(f.host);
    if (!control.put("SetStdExePath", Variant(f.app.string())).ok()) std::abort();
    if (!control.call("InitializeControl").ok()) std::abort();
    const std::string& lab = f.labs[data[0] % f.labs.size()];
    if (!lab.empty()) {
        const bool exp = lab.ends_with(".exp");
        Args args{Variant(lab)};
        if (!control.call(exp ? "loadexpfile" : "loadconffile", args).ok()) std::abort();
    }
    ConsoleModel& console = consoleOf(control.instance());
    for (std::size_t i = 1; i < size; ++i) typeKey(console, data[i]);
    return 0;
}
