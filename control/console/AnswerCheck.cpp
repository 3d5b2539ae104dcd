#include "AnswerCheck.h"

#include "AccessLists.h"
#include "ConsoleModel.h"
#include "ConsoleServices.h"
#include "ControlInstance.h"
#include "DeviceRecord.h"
#include "DeviceVariables.h"
#include "Engine.h"
#include "Interfaces.h"
#include "LabData.h"
#include "Mode.h"
#include "NetDiagram.h"
#include "RoutingRows.h"
#include "Schema.h"
#include "Vlans.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace kestrun {

namespace {

using platform::text::iequals;
using platform::text::lower;

// A device's facts: what its configuration sets, one entry a setting, read
// from the store's records of the device. The key names the setting (an
// interface's address, a VLAN, a network statement, a variable, ...), the
// value is what it is set to; a setting not made has no entry. What the
// table declaration gives as no setting of the device's own is left out: the
// columns that name a row (a cable's far end among them), those that follow
// from other settings, and the variables outside its configuration (the
// saved memory, the telnet sessions, the clock).
using Facts = std::map<std::string, std::string>;

// The fact a save makes: the saved configuration is the running one.
constexpr const char* kSavedAsRunning = "saved configuration\tas running";

void addIf(Facts& facts, const std::string& what, const std::optional<std::string>& value)
{
    if (value) facts.emplace(what, *value);
}

// The tables that hold what interface commands set, a row per interface,
// named by the interface: the column of their declared key that does not
// name the owning device.
std::vector<std::string> interfaceTables(const Lab& lab)
{
    return {lab.routerInterfaceTable, std::string(kInterfaceDetailTable)};
}

void addInterfaceFacts(Facts& facts, const Lab& lab, const std::string& device)
{
    // Every column the declaration gives as a setting of the interface; the
    // columns that name the row, or follow from other settings, are none.
    for (const DeviceRecord::Table& table : recordTables(lab, device, interfaceTables(lab))) {
        const StoredTable* declared = storedTable(table.name);
        if (!declared) continue;
        std::optional<std::size_t> named;
        std::vector<std::size_t> settings;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const std::string& column = table.columns[c];
            if (std::find(declared->key.begin(), declared->key.end(), column) != declared->key.end()
                && !iequals(column, declared->ownerColumn))
                named = c;
            const Role role = roleOf(table.name, column);
            if (role == Role::Setting || role == Role::HeldAddress) settings.push_back(c);
        }
        if (!named) continue;
        for (const DeviceRecord::Row& row : table.rows) {
            const std::string at = "interface " + row.values[*named].toString() + "\t";
            for (const std::size_t c : settings)
                if (!row.values[c].isNull()) facts.emplace(at + lower(table.columns[c]), row.values[c].toString());
        }
    }
    for (const FrameMapRow& m : frameMaps(lab, device)) {
        const std::string at = "interface " + m.interface +
                               (m.subinterface ? "." + std::to_string(*m.subinterface) : std::string()) + "\t";
        if (m.subinterface) {
            if (m.ip) facts.emplace(at + "address", *m.ip + " " + m.mask.value_or(""));
            if (m.up) facts.emplace(at + "enabled", "");
            addIf(facts, at + "description", m.description);
            addIf(facts, at + "encapsulation", m.encapsulation);
            if (m.dot1qVlan) facts.emplace(at + "dot1q", std::to_string(*m.dot1qVlan));
        }
        if (m.destination || m.dlci)
            facts.emplace(at + "map " + m.destination.value_or("") + " " + std::to_string(m.dlci),
                          m.broadcast ? "broadcast" : "");
    }
    for (const Ipv6InterfaceRow& i : ipv6Interfaces(lab, device)) {
        const std::string at = "interface " + i.name + "\t";
        if (i.address) facts.emplace(at + "ipv6 address", *i.address + "/" + i.prefixLength.value_or(""));
        if (i.enabled) facts.emplace(at + "ipv6 enable", "");
    }
}

void addRoutingFacts(Facts& facts, const Lab& lab, const std::string& device)
{
    for (RouterProtocol protocol : {RouterProtocol::Rip, RouterProtocol::Eigrp, RouterProtocol::Ospf, RouterProtocol::Bgp}) {
        const std::string process = "router " + std::string(processName(protocol)) + "\t";
        for (const NetworkStatement& n : networkStatements(lab, device, protocol))
            facts.emplace(process + "network " + n.network + " " + n.wildcard + " area " + std::to_string(n.area) +
                              " as " + std::to_string(n.as),
                          "");
        for (const ProcessLine& l : processLines(lab, device, protocol))
            facts.emplace(process + std::to_string(l.as) + " " + l.text(), "");
    }
    int k = 0;
    for (const StaticRoute& r : staticRoutesOf(lab, device))
        facts.emplace("ip route " + r.destination + " " + r.mask + " " + r.nextHop, std::to_string(k++));
    const auto router = routerNumber(lab, device);
    if (!router) return;
    k = 0;
    for (const StandardAclEntry& e : standardAclEntries(lab, *router))
        facts.emplace("access-list " + std::to_string(e.list) + "\t" + std::to_string(k++),
                      std::string(e.deny ? "deny " : "permit ") + e.address + " " + e.wildcard);
    k = 0;
    for (const ExtendedAclEntry& e : extendedAclEntries(lab, *router))
        facts.emplace("access-list " + std::to_string(e.list) + "\textended " + std::to_string(k++),
                      std::string(e.permit ? "permit " : e.deny ? "deny " : "") + e.protocol + " " + e.source + " " +
                          e.sourceWildcard + " " + e.destination + " " + e.destinationWildcard +
                          (e.destinationPort ? " " + e.destinationPort->op + " " +
                                                   std::to_string(e.destinationPort->port)
                                             : std::string()));
}

Facts deviceFacts(Lab& lab, const std::string& device)
{
    Facts facts;
    for (const auto& [name, cell] : variableCellsOf(lab, device))
        if (cell.value && configurationVariable(name)) facts.emplace("variable " + lower(name), *cell.value);
    addInterfaceFacts(facts, lab, device);
    addRoutingFacts(facts, lab, device);
    const long long owner = switchNumber(lab, device);
    for (const VlanRow& v : allVlans(lab))
        if (v.owner == owner) facts.emplace("vlan " + std::to_string(v.number), v.name);
    if (runsSavedRecord(lab, device)) facts.emplace(kSavedAsRunning, "");
    return facts;
}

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
        const bool labFollows = !labFile.empty();
        initializeEngine(inst_.session, *inst_.lab, appFolder, labFollows ? LabFollows::Yes : LabFollows::No);
        if (labFollows) {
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

    Facts facts(const std::string& device) { return deviceFacts(*inst_.lab, device); }

    // The mode and what it configures, as the console stands now.
    RecordedLine where() const
    {
        RecordedLine here;
        here.device = inst_.session.deviceName;
        here.mode = inst_.session.mode;
        here.context = static_cast<const ModeContext&>(inst_.session);
        return here;
    }

    // What the facts of every device are read from: the lab's content (any
    // write to its tables moves the number, a description's too), the tables
    // in force, and the VTP revision and the saved records the lab keeps
    // beside them. While it stays, every device has the facts it had.
    std::pair<std::uint64_t, std::string> factState() const
    {
        const Lab& lab = *inst_.lab;
        std::string tables = std::to_string(lab.vtpRevision) + "\n" + std::to_string(lab.savedRecordsVersion);
        for (const std::string* name : tableNames(*inst_.lab)) tables += "\n" + *name;
        return {labChangeGeneration(lab), std::move(tables)};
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

// Commands that look at one thing under another name, each with the name the
// check knows it by: "write terminal" lists the running configuration.
const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>& equivalentCommands()
{
    static const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> table = {
        {{"write", "terminal"}, {"show", "running-config"}},
    };
    return table;
}

const std::vector<std::string>& canonicalCommand(const std::vector<std::string>& words)
{
    for (const auto& [other, canonical] : equivalentCommands())
        if (words.size() == other.size() && std::equal(words.begin(), words.end(), other.begin(),
                                                       [](const std::string& a, const std::string& b) { return iequals(a, b); }))
            return canonical;
    return words;
}

// Whether two matched commands are one: the same words (or equivalent
// commands), case ignored but in a password or secret.
bool sameCommand(const std::vector<std::string>& typedWords, const std::vector<std::string>& modelWords)
{
    const std::vector<std::string>& a = canonicalCommand(typedWords);
    const std::vector<std::string>& b = canonicalCommand(modelWords);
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

// A fact a row of the model answer sets, and its value where the model
// answer ends; none: the row takes the setting away.
using RowFacts = std::map<std::string, std::optional<std::string>>;

struct RowEffect {
    std::string device;
    RowFacts facts;
    // The mode the line entered, with what it configures; none when the
    // console stayed in its mode.
    std::optional<RecordedLine> entered;
    // What the model's console recorded of the row; none when it ran nothing.
    std::optional<RecordedLine> line;
    // The model answer typed it at its own prompt and the console took it:
    // a command the task states wrongly never counts.
    bool sound = true;
};

std::optional<std::string> factIn(const Facts& facts, const std::string& what)
{
    const auto it = facts.find(what);
    if (it == facts.end()) return std::nullopt;
    return it->second;
}

// Whether the session holds the fact as the model answer left it. A password
// or secret is the same one when either side's text opens the other's: a
// secret typed in its listed (encrypted) form is the secret it encrypts.
bool holdsFact(const Facts& session, const std::string& what, const std::optional<std::string>& model)
{
    const auto held = factIn(session, what);
    if (held == model) return true;
    if (!held || !model || !what.starts_with("variable ")
        || (what.find("secret") == std::string::npos && what.find("pass") == std::string::npos))
        return false;
    return passwordMatches(*held, *model) || passwordMatches(*model, *held);
}

// The model answer typed command by command, and the facts of its device
// each one set. Only what the model answer leaves at its end counts as a
// command's work (a value a later command replaces is none).
std::vector<RowEffect> effectsOf(LabCopy& model, const std::vector<ExpectedLine>& expected)
{
    std::vector<RowEffect> effects;
    // Each device's facts as the last line left them: a line the console
    // refused changes nothing.
    std::map<std::string, Facts> factsNow;
    // What the lab was when factsNow was read: a line that leaves it so (a
    // mode entered, a show, a refused line) changes no device's facts.
    auto readAt = model.factState();
    for (const ExpectedLine& row : expected) {
        RowEffect e;
        e.device = model.moveTo(row.host);
        const RecordedLine before = model.where();
        auto known = factsNow.find(e.device);
        if (known == factsNow.end()) known = factsNow.emplace(e.device, model.facts(e.device)).first;
        const bool atPrompt = model.atPrompt(row.host, row.prompt);
        e.line = model.enter(row.command);
        e.sound = atPrompt && e.line && !e.line->refused;
        auto readNow = model.factState();
        if (e.line && !e.line->refused && readNow != readAt) {
            Facts now = model.facts(e.device);
            const Facts& was = known->second;
            for (const auto& [what, value] : now)
                if (factIn(was, what) != value) e.facts.emplace(what, value);
            for (const auto& [what, value] : was)
                if (!now.count(what)) e.facts.emplace(what, std::nullopt);
            factsNow.clear();
            factsNow.emplace(e.device, std::move(now));
            readAt = std::move(readNow);
        }
        // The saved configuration counts only for the save that makes it the running one.
        if (const auto saved = e.facts.find(kSavedAsRunning); saved != e.facts.end() && !saved->second)
            e.facts.erase(saved);
        const RecordedLine after = model.where();
        if (!sameThing(after, before)) e.entered = after;
        effects.push_back(std::move(e));
    }
    for (RowEffect& e : effects) {
        auto end = factsNow.find(e.device);
        if (end == factsNow.end()) end = factsNow.emplace(e.device, model.facts(e.device)).first;
        std::erase_if(e.facts, [&](const auto& f) { return factIn(end->second, f.first) != f.second; });
    }
    return effects;
}

// A command that changes no fact counts when the session ran it on its
// device (on the same thing of its mode, where the mode configures one) and
// did not take it back later.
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

// A command that enters a mode counts when the session was in that mode on
// its device (on the same thing, where the mode configures one): a line was
// typed there, or the session ran the same command.
bool enteredInSession(const RowEffect& e, const SessionRecord& record)
{
    const RecordedLine& mode = *e.entered;
    for (const RecordedLine& line : record) {
        if (line.device != e.device) continue;
        if (line.mode == mode.mode && (!configuresOneThing(mode.mode) || sameThing(line, mode))) return true;
    }
    return ranAndKept(*e.line, record);
}

} // namespace

std::vector<int> commandsDoneInSession(ControlInstance& session, const std::string& labFile,
                                       const std::vector<ExpectedLine>& expected)
{
    LabCopy model(session.lab->engine.shared(), session.appFolder, labFile);
    const std::vector<RowEffect> effects = effectsOf(model, expected);
    std::map<std::string, Facts> sessionEnd;
    for (const RowEffect& e : effects)
        if (!sessionEnd.count(e.device)) sessionEnd[e.device] = deviceFacts(*session.lab, e.device);

    // Each row by its own fact.
    std::vector<int> indexes;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const RowEffect& e = effects[r];
        const Facts& end = sessionEnd[e.device];
        bool found = false;
        if (!e.sound) found = false;
        else if (!e.facts.empty())
            found = std::all_of(e.facts.begin(), e.facts.end(),
                                [&](const auto& f) { return holdsFact(end, f.first, f.second); });
        else if (e.entered) found = enteredInSession(e, session.record);
        else found = ranAndKept(*e.line, session.record);
        if (found) indexes.push_back(expected[r].index);
    }
    return indexes;
}

std::string sessionTranscript(ControlInstance& session) { return consoleOf(session).sessionText(); }

} // namespace kestrun
