/*
 * Turns a line of text into key strokes for a console model, and into calls on the simulator
 * control for the escapes that are no key. One table drives both the reading of escapes and their
 * help text, so an entry added there is accepted and described at once. The line is walked once
 * from left to right, and each key or call is made before the next character is read, so an escape
 * acts on what the earlier ones left. Failed calls are reported on the optional stream and do not
 * stop the line.
 */
#include "KeyScript.h"

#include "NetworkDiagramWindow.h"
#include "text/Text.h"
#include "ui/AppWindow.h"

#include <algorithm>
#include <string>

namespace kestrun {

namespace {

// Shows the network diagram and, in it, picks a host (empty: Close).
void diagram(platform::dispatch::Control& control, const std::string& host, std::ostream* report)
{
    // The hook is set before the call, so that it is in place when the control shows the diagram.
    // Windows of another type are left alone.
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
    // Cleared whether or not the call succeeded, so that windows shown later are not driven with
    // this host.
    platform::ui::AppWindow::setModalHook(nullptr);
    if (!r.ok() && report) *report << "simconsole: loadexhibit failed: " << r.description << "\n";
}

// Loads a lab of the application folder's lab files into the same control,
// as the exam window's simlets load theirs one after another.
void loadLab(platform::dispatch::Control& control, const std::string& name, std::ostream* report)
{
    // Only the last four characters decide, in any case: "Lab1.EXP" goes to loadexpfile,
    // "Lab1.con" or a name without an ending to loadconffile.
    const bool exp = name.size() > 4 && platform::text::iequals(name.substr(name.size() - 4), ".exp");
    platform::dispatch::Args args{platform::dispatch::Variant(name)};
    auto r = control.call(exp ? "loadexpfile" : "loadconffile", args);
    if (!r.ok() && report) *report << "simconsole: loading the lab " << name << " failed: " << r.description << "\n";
}

} // namespace

namespace {

// The kind selects the branch in typeKeyLine and whether an argument is allowed.
enum class Escape { Key, Character, Diagram, Lab, Clear };

struct EscapeEntry {
    const char* name;
    Escape kind;
    const char* usage;  // how --help writes it
    const char* help;   // what --help says it does
    // Read only for Escape::Key; Character entries spell out Enter merely to reach the next field.
    KeyStroke::Kind key = KeyStroke::Enter;
    char character = 0;
};

// Every key escape a script may use, by the word between its braces, with
// what simconsole --help says of it; the diagram and lab escapes take the
// rest of the braces as their argument.
constexpr EscapeEntry kEscapes[] = {
    {"?", Escape::Character, "{?}", "? (context help) without the Enter; a plain ? inside a line is typed too",
     KeyStroke::Enter, '?'},
    {"SPACE", Escape::Character, "{SPACE}", "Space (completion; also continues a --MORE-- pause)", KeyStroke::Enter, ' '},
    {"TAB", Escape::Key, "{TAB}", "Tab (completion)", KeyStroke::Tab},
    {"^Z", Escape::Key, "{^Z}", "Ctrl+Z", KeyStroke::CtrlZ},
    {"^^", Escape::Key, "{^^}", "Ctrl+^ ({^^}x returns from a telnet session)", KeyStroke::CtrlCaret},
    {"UP", Escape::Key, "{UP}", "Up arrow (history)", KeyStroke::Up},
    {"DOWN", Escape::Key, "{DOWN}", "Down arrow (history)", KeyStroke::Down},
    {"LEFT", Escape::Key, "{LEFT}", "Left arrow (ends a --MORE-- pause)", KeyStroke::Left},
    {"RIGHT", Escape::Key, "{RIGHT}", "Right arrow (ends a --MORE-- pause)", KeyStroke::Right},
    {"BS", Escape::Key, "{BS}", "Backspace", KeyStroke::Backspace},
    {"DEL", Escape::Key, "{DEL}", "Delete", KeyStroke::Delete},
    {"ENTER", Escape::Key, "{ENTER}", "Enter", KeyStroke::Enter},
    {"DIAGRAM", Escape::Diagram, "{DIAGRAM HOST}",
     "opens the network diagram, picks HOST and presses Select & Exit; {DIAGRAM} opens it and presses Close"},
    {"LAB", Escape::Lab, "{LAB NAME}",
     "loads the lab file NAME of the folder's userconf_files into the same control, as a simlet's Next does; "
     "the console text stays and the lab waits for an Enter"},
    {"CLEAR", Escape::Clear, "{CLEAR}",
     "empties the console (cleartextcontent), as the Simulator window's Reset does; the session goes on, "
     "and the next Enter shows its prompt under the banner"},
};

// The match is exact and case-sensitive, so {tab} is unknown. The result points into the static
// table, or is null.
const EscapeEntry* findEscape(const std::string& word)
{
    for (const auto& e : kEscapes)
        if (word == e.name) return &e;
    return nullptr;
}

} // namespace

std::string keyEscapeHelp()
{
    std::string text;
    for (const auto& e : kEscapes) {
        std::string usage = e.usage;
        // Pads to a column of 18 but keeps at least two blanks: "{TAB}" gets 13, while a usage of
        // 17 characters would grow to 19.
        usage.resize(std::max<std::size_t>(usage.size() + 2, 18), ' ');
        text += "  " + usage + e.help + "\n";
    }
    text += "  {{                a literal {\n";
    return text;
}

bool typeKeyLine(ConsoleModel& console, platform::dispatch::Control& control, const std::string& line,
                 std::ostream* report, const DiagramPick& pick)
{
    // Reset for each character, so only an escape at the very end holds back the Enter: "sh{TAB}"
    // sends none, "sh{TAB} ver" does.
    bool endedInEscape = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        endedInEscape = false;
        char c = line[i];
        if (c == '\r') continue;
        if (c != '{') {
            console.typeKey(c == '\t' ? KeyStroke{KeyStroke::Tab} : KeyStroke::character(c));
            continue;
        }
        // Tested before the search for a closing brace, so "{{TAB}" types the literal text {TAB}.
        if (i + 1 < line.size() && line[i + 1] == '{') {
            console.typeKey(KeyStroke::character('{'));
            ++i;
            continue;
        }
        std::size_t close = line.find('}', i + 1);
        // Without a closing brace the { is an ordinary character, and the rest of the line is
        // typed as usual.
        if (close == std::string::npos) {
            console.typeKey(KeyStroke::character('{'));
            continue;
        }
        const std::string name = line.substr(i + 1, close - i - 1);
        // Leaves i on the closing brace; the loop's increment then steps past it.
        i = close;
        endedInEscape = true;
        // Splits at the first blank only, so "{LAB my lab.con}" gives the word LAB and the
        // argument "my lab.con".
        const std::size_t blank = name.find(' ');
        const std::string word = name.substr(0, blank);
        const std::string argument = blank == std::string::npos ? std::string() : name.substr(blank + 1);
        const EscapeEntry* escape = findEscape(word);
        // Only the diagram and the lab take an argument; a lab needs one.
        const bool fits = escape && (escape->kind == Escape::Diagram ? true
                                     : escape->kind == Escape::Lab   ? !argument.empty()
                                                                     : blank == std::string::npos);
        // Past this test escape is not null. An unknown escape types nothing, yet still counts as
        // an escape, so at the end of a line it also holds back the Enter.
        if (!fits) {
            if (report) *report << "simconsole: unknown escape {" << name << "}\n";
            continue;
        }
        switch (escape->kind) {
        case Escape::Character: console.typeKey(KeyStroke::character(escape->character)); break;
        case Escape::Key: console.typeKey({escape->key}); break;
        case Escape::Diagram:
            // A caller's pick replaces the diagram window altogether; loadexhibit is then not
            // called from here.
            if (pick) pick(argument);
            else diagram(control, argument, report);
            break;
        case Escape::Lab: loadLab(control, argument, report); break;
        case Escape::Clear:
            // The host empties the console (a Reset, the model answer switched off).
            if (auto r = control.call("cleartextcontent"); !r.ok() && report)
                *report << "simconsole: cleartextcontent failed: " << r.description << "\n";
            break;
        }
    }
    // An empty line skips the loop and so becomes a bare Enter.
    if (!endedInEscape) console.typeKey({KeyStroke::Enter});
    return !endedInEscape;
}

} // namespace kestrun
