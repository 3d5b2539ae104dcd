#include "AnswerCheck.h"

#include "ConsoleModel.h"
#include "ConsoleText.h"
#include "ControlInstance.h"
#include "Interpreter.h"
#include "LabData.h"
#include "Mode.h"
#include "NetDiagram.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

namespace kestrun {

namespace {

using platform::text::iequals;
using platform::text::istartsWith;

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

bool blank(std::string_view line) { return consoletext::trimBlanks(line).empty(); }

// A console line that begins with a prompt: a host name followed by a mode
// prompt the console knows.
std::optional<EnteredLine> promptLine(std::string_view line)
{
    // A host name is letters, digits, "-", "_" and ".".
    const auto hostChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
    };
    std::size_t i = 0;
    while (i < line.size() && hostChar(line[i])) ++i;
    if (i == 0 || i == line.size()) return std::nullopt;
    std::size_t end = i + 1;
    if (line[i] == '(') {
        const std::size_t close = line.find(")#", i);
        if (close == std::string_view::npos) return std::nullopt;
        end = close + 2;
    } else if (line[i] != '#' && line[i] != '>') {
        return std::nullopt;
    }
    const std::string_view mode = line.substr(i, end - i);
    if (!modeOfPrompt(mode)) return std::nullopt;
    return EnteredLine{std::string(line.substr(0, i)), std::string(mode),
                       consoletext::trimBlanks(line.substr(end)), {}};
}

// A line of the context help: a value in angle brackets ("<A.B.C.D>",
// "<carriage return>"), or a word and blanks up to the description column.
bool helpLine(std::string_view line)
{
    constexpr std::size_t kDescriptionColumn = 40;
    if (!line.empty() && line.front() == '<' && line.find('>') != std::string_view::npos) return true;
    if (line.size() <= kDescriptionColumn || line.front() == ' ') return false;
    if (line[kDescriptionColumn - 1] != ' ' || line[kDescriptionColumn] == ' ') return false;
    const std::size_t wordEnd = line.find(' ');
    return line.find_first_not_of(' ', wordEnd) == kDescriptionColumn;
}

// Lines that leave a mode or the device without a reply of their own.
bool leavesMode(const std::string& text)
{
    const auto words = platform::text::split(text, ' ');
    if (words.empty() || words[0].size() < 2) return false;
    for (const char* leave : {"exit", "disable", "logout", "end", "quit"})
        if (istartsWith(leave, words[0])) return true;
    return false;
}

} // namespace

std::vector<EnteredLine> enteredLines(std::string_view consoleText)
{
    const auto lines = linesOf(consoleText);
    const auto firstText = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !blank(l); });
    const bool shownAnswer = firstText != lines.end() && consoletext::trimBlanks(*firstText) == "Commands";
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!blank(lines[i])) lastText = i;

    std::vector<EnteredLine> entered;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = promptLine(lines[i]);
        if (!line || line->text.empty()) continue;
        if (shownAnswer) {
            entered.push_back(std::move(*line));
            continue;
        }
        // The console's last line is still being typed.
        if (i >= lastText) continue;
        const std::string_view next = lines[i + 1];
        // Ctrl+Z leaves configuration under a line that was not entered.
        if (next == consoletext::kConfigured && !iequals(line->text, "end") && !iequals(line->text, "exit")) continue;
        // "?" listed the help under the line and showed its prompt again.
        if (helpLine(next)) {
            std::size_t k = i + 1;
            while (k < lines.size() && !promptLine(lines[k])) ++k;
            const auto again = k < lines.size() ? promptLine(lines[k]) : std::nullopt;
            if (again && again->host == line->host && again->prompt == line->prompt) continue;
        }
        // A device chosen in the diagram starts a prompt line of its own, in
        // user mode, under the line (the window leaves a blank line between).
        std::size_t below = i + 1;
        while (below < lastText && blank(lines[below])) ++below;
        if (const auto chosen = promptLine(lines[below]); chosen && chosen->prompt == ">" && !leavesMode(line->text) &&
                                                  (chosen->host != line->host || line->prompt != ">"))
            continue;
        for (std::size_t k = i + 1; k < lines.size() && !promptLine(lines[k]); ++k) line->reply.emplace_back(lines[k]);
        entered.push_back(std::move(*line));
    }
    return entered;
}

namespace {

// A fresh copy of the task's lab with a console of its own, typed into line
// by line, and the listings of its devices.
class LabCopy {
public:
    LabCopy(const std::shared_ptr<Engine>& engine, const std::string& appFolder, const std::string& labFile)
    {
        inst_.lab = std::make_shared<Lab>();
        inst_.lab->engine = engine;
        inst_.appFolder = appFolder;
        inst_.lab->appPath = appFolder;
        initializeEngine(inst_.session, *inst_.lab, appFolder);
        if (!labFile.empty() && labFile != "NA") {
            const bool exp = labFile.size() > 4 && iequals(labFile.substr(labFile.size() - 4), ".exp");
            if (exp) loadExpLab(inst_.session, *inst_.lab, appFolder, labFile);
            else loadConLab(inst_.session, *inst_.lab, appFolder, labFile);
        }
        console_ = std::make_unique<ConsoleModel>(inst_);
        console_->startBanner();
        console_->typeText("\n");
    }

    SessionState& session() { return inst_.session; }

    // Brings the console past a password the candidate answered and to the
    // host a line was typed at (as the diagram does when the candidate chose
    // another device); returns the device the line will be typed on.
    std::string moveTo(const std::string& host)
    {
        auto& s = inst_.session;
        if (s.input == ConsoleState::EnablePassword || s.input == ConsoleState::ConsolePassword)
            console_->typeText(s.expectedPassword + "\n");
        if (s.hostName != host && switchToHost(s, *inst_.lab, host)) {
            s.diagramPrompt = s.startPrompt;
            console_->afterDiagram();
        }
        return s.deviceName;
    }

    void type(const std::string& text)
    {
        console_->typeText(text + "\n");
        // A long output waits for a key; the next line goes to the prompt.
        while (inst_.session.paused()) console_->typeKey({KeyStroke::Left});
    }

    // Whether the console waits at the line's prompt.
    bool atPrompt(const EnteredLine& line) const
    {
        return inst_.session.hostName == line.host && promptOf(inst_.session.mode) == line.prompt;
    }

    // Whether the console refused the last line: not found, invalid,
    // incomplete or ambiguous.
    bool refused() const { return refused_; }

    // Types a line, and the answers to the copy dialog it opens as the
    // candidate typed them after the dialog's questions.
    void enter(const EnteredLine& line)
    {
        const std::size_t before = inst_.consoleText.size();
        type(line.text);
        const auto reply = linesOf(std::string_view(inst_.consoleText).substr(before));
        refused_ = std::any_of(reply.begin(), reply.end(), [](std::string_view l) {
            const std::string t = consoletext::trimBlanks(l);
            return t.starts_with("Command Not Found") || t.starts_with("% Invalid") || t.starts_with("% Incomplete") ||
                   t.starts_with("% Ambiguous");
        });
        answerCopyDialog(line);
    }

private:
    void answerCopyDialog(const EnteredLine& line)
    {
        auto& s = inst_.session;
        auto reply = line.reply.begin();
        while (isCopyQuestion(s.mode)) {
            const std::string question = waitingPromptLine(s);
            reply = std::find_if(reply, line.reply.end(), [&](const std::string& l) { return l.starts_with(question); });
            if (reply == line.reply.end()) break;
            type(reply->substr(question.size()));
            ++reply;
        }
    }

public:
    // What the device's listings show, one entry per line, each line with
    // the section (interface, routing process, ...) it stands in.
    std::set<std::string> listing(const std::string& device)
    {
        std::set<std::string> facts;
        SessionState s = inst_.session;
        const std::string host = hostnameOfDevice(*inst_.lab, device);
        if (!switchToHost(s, *inst_.lab, host)) return facts;
        for (const char* show : {"show running-config", "show startup-config", "show vlan", kInterfaceBrief}) {
            s.mode = Mode::Privileged;
            s.input = ConsoleState::CommandLine;
            s.typedLine = show;
            const Outcome out = execCmd(s, *inst_.lab, Outcome::accepted());
            if (!out.runs()) continue;
            if (show == std::string_view(kInterfaceBrief)) addInterfaceFacts(facts, out.output);
            else addFacts(facts, show, out.output);
        }
        return facts;
    }

private:
    static constexpr const char* kInterfaceBrief = "show ip interface brief";

    // The address and the state of each interface, apart: the state one
    // command sets holds whatever address another sets.
    static void addInterfaceFacts(std::set<std::string>& facts, const std::string& output)
    {
        for (std::string_view raw : linesOf(output)) {
            std::vector<std::string> words;
            for (std::string& w : platform::text::split(consoletext::trimBlanks(raw), ' '))
                if (!w.empty()) words.push_back(std::move(w));
            // Interface, address, OK?, method, status (one or two words), protocol.
            if (words.size() < 6 || words[0] == "Interface") continue;
            std::string status = words[4];
            for (std::size_t i = 5; i + 1 < words.size(); ++i) status += " " + words[i];
            facts.insert(std::string(kInterfaceBrief) + "\t" + words[0] + "\taddress " + words[1]);
            facts.insert(std::string(kInterfaceBrief) + "\t" + words[0] + "\tstatus " + status);
        }
    }

    static bool sectionHead(std::string_view line)
    {
        for (const char* head : {"interface ", "router ", "line ", "controller ", "route-map ", "vlan ", "ip dhcp pool ",
                                 "ipv6 router ", "map-class ", "key chain "})
            if (line.substr(0, std::string_view(head).size()) == head) return true;
        return false;
    }

    static void addFacts(std::set<std::string>& facts, const std::string& show, const std::string& output)
    {
        std::string section;
        bool indented = false;
        for (std::string_view raw : linesOf(output)) {
            const std::string line = consoletext::trimBlanks(raw);
            // The size of the listing changes with anything in it.
            if (line.empty() || line.find(" bytes") != std::string::npos) continue;
            if (line == "!") {
                section.clear();
                continue;
            }
            const bool lineIndented = raw.front() == ' ';
            if (!lineIndented && sectionHead(line)) {
                section = line;
                indented = false;
                facts.insert(show + "\t" + line);
                continue;
            }
            if (!lineIndented && indented) section.clear();
            indented = indented || lineIndented;
            facts.insert(show + "\t" + section + "\t" + line);
        }
    }

    ControlInstance inst_;
    std::unique_ptr<ConsoleModel> console_;
    bool refused_ = false;
};

std::vector<std::string> commandWords(const std::string& text)
{
    auto words = platform::text::split(consoletext::trimBlanks(text), ' ');
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
    if (words.size() > 1 && iequals(words[0], "do")) words.erase(words.begin());
    return words;
}

// Whether a typed line stands for the command: as many words, each typed
// word the start of the command's word (a number only whole), case ignored
// but in a password.
bool typedAs(const std::string& typed, const std::string& command)
{
    const auto a = commandWords(typed);
    const auto b = commandWords(command);
    if (a.empty() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool secret = i > 0 && (iequals(b[i - 1], "secret") || iequals(b[i - 1], "password"));
        const bool number = std::isdigit(static_cast<unsigned char>(b[i].front())) != 0;
        const bool same = secret ? a[i] == b[i] : number ? iequals(a[i], b[i]) : istartsWith(b[i], a[i]);
        if (!same) return false;
    }
    return true;
}

// Whether a typed line takes the command back: "no" and the command's first word.
bool undoes(const std::string& typed, const std::string& command)
{
    const auto a = commandWords(typed);
    const auto b = commandWords(command);
    return a.size() >= 2 && !b.empty() && iequals(a[0], "no") && !iequals(b[0], "no") && istartsWith(b[0], a[1]);
}

// A line the candidate entered, the device it was typed on and, in a mode
// that configures one thing (an interface, a routing process, ...), the line
// that entered that mode.
struct TypedLine {
    std::string device;
    EnteredLine line;
    std::string entry;
};

// Whether a mode configures one thing: what is typed there belongs to the
// line that entered it.
bool configuresOneThing(Mode mode) { return mode != Mode::User && mode != Mode::Privileged && mode != Mode::Config; }

struct RowEffect {
    std::string device;
    std::set<std::string> added;
    std::set<std::string> removed;
    bool entersMode = false;
    // The model answer typed it at its own prompt and the console took it:
    // a command the task states wrongly never counts.
    bool sound = true;
};

// The model answer typed command by command, and what each one changed in
// its device's listings. Only what the model answer leaves at its end counts
// as a command's work (a value a later command replaces is none).
std::vector<RowEffect> effectsOf(LabCopy& model, const std::vector<ExpectedLine>& expected)
{
    std::vector<RowEffect> effects;
    for (const ExpectedLine& row : expected) {
        RowEffect e;
        e.device = model.moveTo(row.host);
        const Mode modeBefore = model.session().mode;
        const std::set<std::string> before = model.listing(e.device);
        const EnteredLine line{row.host, row.prompt, row.command, {}};
        const bool atPrompt = model.atPrompt(line);
        model.enter(line);
        e.sound = atPrompt && !model.refused();
        const std::set<std::string> after = model.listing(e.device);
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::inserter(e.added, e.added.end()));
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                            std::inserter(e.removed, e.removed.end()));
        e.entersMode = model.session().mode != modeBefore;
        effects.push_back(std::move(e));
    }
    std::map<std::string, std::set<std::string>> modelEnd;
    for (RowEffect& e : effects) {
        if (!modelEnd.count(e.device)) modelEnd[e.device] = model.listing(e.device);
        const auto& end = modelEnd[e.device];
        std::erase_if(e.added, [&](const std::string& f) { return !end.count(f); });
        std::erase_if(e.removed, [&](const std::string& f) { return end.count(f) != 0; });
    }
    return effects;
}

// The candidate's entered lines typed into their copy of the lab, each with
// its device and the line that entered the mode it was typed in.
std::vector<TypedLine> typeAnswer(LabCopy& answer, std::string_view consoleText)
{
    std::vector<TypedLine> typed;
    std::map<std::string, std::string> entryOf;   // per device
    for (const EnteredLine& line : enteredLines(consoleText)) {
        const std::string device = answer.moveTo(line.host);
        const Mode before = answer.session().mode;
        std::string& entry = entryOf[device];
        typed.push_back({device, line, configuresOneThing(before) ? entry : std::string()});
        answer.enter(line);
        // A line that leads into a mode that configures one thing, or to
        // another thing of the same kind ("interface" typed at an interface).
        const Mode after = answer.session().mode;
        const auto words = commandWords(line.text);
        const auto entryWords = commandWords(entry);
        if (configuresOneThing(after) &&
            (after != before || (!words.empty() && !entryWords.empty() && iequals(words[0], entryWords[0]))))
            entry = line.text;
    }
    return typed;
}

// A command that changes nothing the listings show counts when the candidate
// entered it on its device, in the mode the task enters for it, and did not
// take it back later.
bool enteredAndKept(const std::vector<ExpectedLine>& expected, std::size_t r, const std::string& device,
                    const std::vector<TypedLine>& typed)
{
    const std::string& command = expected[r].command;
    std::optional<std::string> entry;
    if (configuresOneThing(modeOfPrompt(expected[r].prompt).value_or(Mode::Config)))
        for (std::size_t k = r; k-- > 0;)
            if (expected[k].prompt != expected[r].prompt) {
                entry = expected[k].command;
                break;
            }
    bool found = false;
    for (const TypedLine& t : typed) {
        if (t.device != device || (entry && !typedAs(t.entry, *entry))) continue;
        if (typedAs(t.line.text, command)) found = true;
        else if (undoes(t.line.text, command)) found = false;
    }
    return found;
}

} // namespace

std::vector<int> commandsLeftInLab(const std::shared_ptr<Engine>& engine, const std::string& appFolder, const std::string& labFile,
                                   const std::vector<ExpectedLine>& expected, std::string_view consoleText)
{
    LabCopy model(engine, appFolder, labFile);
    const std::vector<RowEffect> effects = effectsOf(model, expected);
    LabCopy answer(engine, appFolder, labFile);
    const std::vector<TypedLine> typed = typeAnswer(answer, consoleText);
    std::map<std::string, std::set<std::string>> answerEnd;
    for (const RowEffect& e : effects)
        if (!answerEnd.count(e.device)) answerEnd[e.device] = answer.listing(e.device);

    // From the last command up, so that a command that enters a mode finds
    // the commands under it judged.
    std::vector<bool> found(expected.size(), false);
    for (std::size_t r = expected.size(); r-- > 0;) {
        const RowEffect& e = effects[r];
        const auto& end = answerEnd[e.device];
        if (!e.sound) {
            found[r] = false;
        } else if (!e.added.empty() || !e.removed.empty()) {
            found[r] = std::all_of(e.added.begin(), e.added.end(), [&](const auto& f) { return end.count(f) != 0; }) &&
                       std::none_of(e.removed.begin(), e.removed.end(), [&](const auto& f) { return end.count(f) != 0; });
        } else if (e.entersMode) {
            // The commands typed in the mode it enters, up to the next one typed where it was.
            for (std::size_t k = r + 1; k < expected.size() && effects[k].device == e.device &&
                                        expected[k].prompt != expected[r].prompt;
                 ++k)
                found[r] = found[r] || found[k];
        } else {
            found[r] = enteredAndKept(expected, r, e.device, typed);
        }
    }
    std::vector<int> indexes;
    for (std::size_t r = 0; r < expected.size(); ++r)
        if (found[r]) indexes.push_back(expected[r].index);
    return indexes;
}

} // namespace kestrun
