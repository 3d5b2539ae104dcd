#include "KeyScript.h"

#include "NetworkDiagramWindow.h"
#include "text/Text.h"
#include "ui/AppWindow.h"

#include <map>

namespace kestrun {

namespace {

// Shows the network diagram and, in it, picks a host (empty: Close).
void diagram(platform::dispatch::Control& control, const std::string& host, std::ostream* report)
{
    platform::ui::AppWindow::setModalHook([host](platform::ui::AppWindow* f) {
        auto* w = qobject_cast<NetworkDiagramWindow*>(f);
        if (!w) return;
        if (host.empty()) {
            w->closeWithoutChoice();
            return;
        }
        w->deviceList->setEditText(QString::fromStdString(host));
        w->showPickedDetails();
        w->selectAndExit();
    });
    auto r = control.call("loadexhibit");
    platform::ui::AppWindow::setModalHook(nullptr);
    if (!r.ok() && report) *report << "simconsole: loadexhibit failed: " << r.description << "\n";
}

// Loads a lab of the application folder's lab files into the same control,
// as the exam window's simlets load theirs one after another.
void loadLab(platform::dispatch::Control& control, const std::string& name, std::ostream* report)
{
    const bool exp = name.size() > 4 && platform::text::iequals(name.substr(name.size() - 4), ".exp");
    platform::dispatch::Args args{platform::dispatch::Variant(name)};
    auto r = control.call(exp ? "loadexpfile" : "loadconffile", args);
    if (!r.ok() && report) *report << "simconsole: loading the lab " << name << " failed: " << r.description << "\n";
}

} // namespace

bool typeKeyLine(ConsoleModel& console, platform::dispatch::Control& control, const std::string& line,
                 std::ostream* report, const DiagramPick& pick)
{
    static const std::map<std::string, KeyStroke::Kind> keys = {
        {"TAB", KeyStroke::Tab},     {"^Z", KeyStroke::CtrlZ},   {"^^", KeyStroke::CtrlCaret},
        {"UP", KeyStroke::Up},       {"DOWN", KeyStroke::Down},  {"LEFT", KeyStroke::Left},
        {"RIGHT", KeyStroke::Right}, {"BS", KeyStroke::Backspace}, {"DEL", KeyStroke::Delete},
        {"ENTER", KeyStroke::Enter},
    };
    bool endedInEscape = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        endedInEscape = false;
        char c = line[i];
        if (c == '\r') continue;
        if (c != '{') {
            console.typeKey(c == '\t' ? KeyStroke{KeyStroke::Tab} : KeyStroke::character(c));
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '{') {
            console.typeKey(KeyStroke::character('{'));
            ++i;
            continue;
        }
        std::size_t close = line.find('}', i + 1);
        if (close == std::string::npos) {
            console.typeKey(KeyStroke::character('{'));
            continue;
        }
        std::string name = line.substr(i + 1, close - i - 1);
        i = close;
        endedInEscape = true;
        if (name == "?") console.typeKey(KeyStroke::character('?'));
        else if (name == "SPACE") console.typeKey(KeyStroke::character(' '));
        else if (name == "DIAGRAM" || name.rfind("DIAGRAM ", 0) == 0) {
            const std::string host = name.size() > 8 ? name.substr(8) : std::string();
            if (pick) pick(host);
            else diagram(control, host, report);
        }
        else if (name.rfind("LAB ", 0) == 0) loadLab(control, name.substr(4), report);
        else if (name == "CLEAR") {
            // The host empties the console (a Reset, the model answer switched off).
            if (auto r = control.call("cleartextcontent"); !r.ok() && report)
                *report << "simconsole: cleartextcontent failed: " << r.description << "\n";
        }
        else if (auto it = keys.find(name); it != keys.end()) console.typeKey({it->second});
        else if (report) *report << "simconsole: unknown escape {" << name << "}\n";
    }
    if (!endedInEscape) console.typeKey({KeyStroke::Enter});
    return !endedInEscape;
}


} // namespace kestrun
