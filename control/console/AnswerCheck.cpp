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
#include <cstdint>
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

// The facts a device's listings show, one entry per line, each line with
// the section (interface, routing process, ...) it stands in. The listings
// are run on a copy of the session: the console stays where it is.
class DeviceFacts {
public:
    static std::set<std::string> of(Lab& lab, SessionState session, const std::string& device)
    {
        std::set<std::string> facts;
        const std::string host = hostnameOfDevice(lab, device);
        if (!switchToHost(session, lab, host)) return facts;
        for (const char* show : {"show running-config", "show startup-config", "show vlan", kInterfaceBrief}) {
            session.mode = Mode::Privileged;
            session.input = ConsoleState::CommandLine;
            session.leaveModes();
            session.typedLine = show;
            const Outcome out = execCmd(session, lab, Outcome::accepted());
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
};

// A fresh copy of the task's lab with a console of its own, into which the
// model answer is typed line by line; the console records what it ran.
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

    // Brings the console past a password and to the host a line is typed at
    // (as the diagram does); returns the device the line will be typed on.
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

    // Whether the console waits at the prompt of the host and mode.
    bool atPrompt(const std::string& host, const std::string& prompt) const
    {
        return inst_.session.hostName == host && promptOf(inst_.session.mode) == prompt;
    }

    // Types a line and Enter; what the console recorded of it, none when it
    // ran nothing.
    std::optional<RecordedLine> enter(const std::string& text)
    {
        const std::size_t before = inst_.record.size();
        console_->typeText(text + "\n");
        // A long output waits for a key; the next line goes to the prompt.
        while (inst_.session.paused()) console_->typeKey({KeyStroke::Left});
        if (inst_.record.size() == before) return std::nullopt;
        return inst_.record.back();
    }

    std::set<std::string> facts(const std::string& device) { return DeviceFacts::of(*inst_.lab, inst_.session, device); }

    // What the listings of every device are made of: the lab's content (any
    // write to its tables moves the number, a description's too), the tables
    // in force, and the VTP revision the lab keeps beside them. While it
    // stays, every device lists what it listed.
    std::pair<std::uint64_t, std::string> listedState() const
    {
        const Lab& lab = *inst_.lab;
        std::string tables = std::to_string(lab.vtpRevision);
        for (const std::string* name : tableNames(*inst_.lab)) tables += "\n" + *name;
        return {lab.connection ? lab.connection->changeGeneration() : 0, std::move(tables)};
    }

private:
    ControlInstance inst_;
    std::unique_ptr<ConsoleModel> console_;
};

// Whether a mode configures one thing: what is typed there belongs to the
// line that entered it.
bool configuresOneThing(Mode mode) { return mode != Mode::User && mode != Mode::Privileged && mode != Mode::Config; }

// Whether two lines ran on the same thing of their mode: the same interface,
// process, route map, line or port range.
bool sameThing(const RecordedLine& a, const RecordedLine& b)
{
    const ModeContext& x = a.context;
    const ModeContext& y = b.context;
    return a.mode == b.mode && iequals(x.interfaceName, y.interfaceName) && iequals(x.switchPort, y.switchPort) &&
           x.routerProtocol == y.routerProtocol && x.routerProcess == y.routerProcess && x.routeMapTag == y.routeMapTag &&
           x.subinterfaceNumber == y.subinterfaceNumber && iequals(x.subinterfacePort, y.subinterfacePort) &&
           x.rangeFirst == y.rangeFirst && x.rangeLast == y.rangeLast;
}

// Whether two matched commands are one: the same words, case ignored but in
// a password or secret.
bool sameCommand(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.empty() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool secret = i > 0 && (iequals(b[i - 1], "secret") || iequals(b[i - 1], "password"));
        if (secret ? a[i] != b[i] : !iequals(a[i], b[i])) return false;
    }
    return true;
}

// Whether a matched command takes the other back: "no" and its first word.
bool undoes(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return a.size() >= 2 && !b.empty() && iequals(a[0], "no") && !iequals(b[0], "no") && iequals(a[1], b[0]);
}

struct RowEffect {
    std::string device;
    std::set<std::string> added;
    std::set<std::string> removed;
    bool entersMode = false;
    // What the model's console recorded of the row; none when it ran nothing.
    std::optional<RecordedLine> line;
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
    // Each device's facts as the last line left them: a line the console
    // refused changes nothing; one it ran may change its device and, through
    // the links, the states of its neighbours' interfaces.
    std::map<std::string, std::set<std::string>> factsNow;
    // What the lab was when factsNow was listed: a line that leaves it so (a
    // mode entered, a show, a refused line) changes no device's facts.
    auto listedAt = model.listedState();
    for (const ExpectedLine& row : expected) {
        RowEffect e;
        e.device = model.moveTo(row.host);
        const Mode modeBefore = model.session().mode;
        auto known = factsNow.find(e.device);
        if (known == factsNow.end()) known = factsNow.emplace(e.device, model.facts(e.device)).first;
        const std::set<std::string> before = std::move(known->second);
        const bool atPrompt = model.atPrompt(row.host, row.prompt);
        e.line = model.enter(row.command);
        e.sound = atPrompt && e.line && !e.line->refused;
        // A line that changes nothing (a mode entered, a show) leaves the facts as they were.
        auto listedNow = model.listedState();
        if (e.line && !e.line->refused && listedNow != listedAt) {
            std::set<std::string> now = model.facts(e.device);
            factsNow.clear();
            known = factsNow.emplace(e.device, std::move(now)).first;
            listedAt = std::move(listedNow);
        } else {
            known->second = before;
        }
        const std::set<std::string>& after = known->second;
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::inserter(e.added, e.added.end()));
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                            std::inserter(e.removed, e.removed.end()));
        e.entersMode = model.session().mode != modeBefore;
        effects.push_back(std::move(e));
    }
    for (RowEffect& e : effects) {
        auto end = factsNow.find(e.device);
        if (end == factsNow.end()) end = factsNow.emplace(e.device, model.facts(e.device)).first;
        std::erase_if(e.added, [&](const std::string& f) { return !end->second.count(f); });
        std::erase_if(e.removed, [&](const std::string& f) { return end->second.count(f) != 0; });
    }
    return effects;
}

// A command that changes nothing the listings show counts when the session
// ran it on its device (on the same thing of its mode, where the mode
// configures one) and did not take it back later.
bool ranAndKept(const RecordedLine& modelLine, const SessionRecord& record)
{
    bool found = false;
    for (const RecordedLine& line : record) {
        if (line.refused || line.device != modelLine.device) continue;
        if (configuresOneThing(modelLine.mode) && !sameThing(line, modelLine)) continue;
        if (sameCommand(line.command, modelLine.command)) found = true;
        else if (undoes(line.command, modelLine.command)) found = false;
    }
    return found;
}

} // namespace

std::vector<int> commandsDoneInSession(ControlInstance& session, const std::string& labFile,
                                       const std::vector<ExpectedLine>& expected)
{
    LabCopy model(session.lab->engine, session.appFolder, labFile);
    const std::vector<RowEffect> effects = effectsOf(model, expected);
    std::map<std::string, std::set<std::string>> sessionEnd;
    for (const RowEffect& e : effects)
        if (!sessionEnd.count(e.device)) sessionEnd[e.device] = DeviceFacts::of(*session.lab, session.session, e.device);

    // From the last command up, so that a command that enters a mode finds
    // the commands under it judged.
    std::vector<bool> found(expected.size(), false);
    for (std::size_t r = expected.size(); r-- > 0;) {
        const RowEffect& e = effects[r];
        const auto& end = sessionEnd[e.device];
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
            found[r] = ranAndKept(*e.line, session.record);
        }
    }
    std::vector<int> indexes;
    for (std::size_t r = 0; r < expected.size(); ++r)
        if (found[r]) indexes.push_back(expected[r].index);
    return indexes;
}

} // namespace kestrun
