// libFuzzer target: sessions of typed lines in every mode of every device of
// the default lab and each shipped lab, over the shipped command tree, run by
// the real handler families (configuration, show, path engine). Besides
// crashes, hangs and sanitizer reports it checks that the walk in memory and
// the walk over the tree tables in the database reach the same outcome, each
// walk starting from the same lab, and that "?" help, Tab completion and the
// completion lists on the same text agree over both and leave the session as
// it was. Then the line runs as the console runs it, and the next line starts
// where it left the session and the lab.
//
// The cross-checks cost several times what the line itself costs, so a line
// is checked on its first run only (once per text, prompt, device kind and
// routing protocol in the whole fuzzing run), and only one such line in four.
// A finding replayed alone runs its checks again.
//
// The first byte picks the lab and its device, the second the starting mode
// and routing protocol; the rest are lines. A line "{DIAGRAM NAME}" moves to
// that device at its user prompt, as the network diagram does; a line with
// another key escape ("{TAB}", "{?}"...) is asked for help and completion up
// to the escape and not run. So the golden transcripts and the bank's model
// answers are seeds with two bytes in front.
//
// Each lab is loaded once into a connection of its own; a run works inside a
// savepoint that is taken back at its end, so the next run finds the lab as
// it was loaded without copying any table. Between lines and runs only what a
// line can change outside the tables is put back (LabMark), never the whole
// lab: a copy of the lab starts with nothing derived from its tables, and
// every show and ping would then build the lab's snapshot and routing tables
// again. What a line derived stays while the tables are as they were (taking
// back a write moves the connection's generation on).
//
// Build in a clang build folder of its own, then seed and run with
// scripts/sanitize-and-fuzz.sh, or by hand:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//     -DKESTRUN_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link \
//       -fsanitize-coverage-ignorelist=$PWD/scripts/fuzz-coverage.ignore"
//   ninja -C build-fuzz simdb interpreter_fuzz
//   python3 scripts/fuzz-seeds.py build-fuzz
//   build-fuzz/fuzz/interpreter_fuzz -max_len=4096 -timeout=60 -dict=build-fuzz/interpreter.dict \
//     build-fuzz/corpus/interpreter
#include "LabAccess.h"
#include "CommandHandlers.h"
#include "Devices.h"
#include "Engine.h"
#include "CommandHelp.h"
#include "CommandTree.h"
#include "Interpreter.h"
#include "LabData.h"
#include "db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace kestrun {
// The handler families above the interpreter (each folder's Install header).
void installInterpreter(Engine& engine);
void installConfig(Engine& engine);
void installShow(Engine& engine);
void installPathEngine(Engine& engine);
} // namespace kestrun

namespace {

using namespace kestrun;

namespace fs = std::filesystem;

struct Device {
    std::string name;
    std::optional<DeviceKind> kind;
};

// The engine every lab of the run works on.
const std::shared_ptr<Engine>& fuzzEngineOwner()
{
    static const std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    return engine;
}
Engine& fuzzEngine() { return *fuzzEngineOwner(); }

// A lab as its load left it, on a connection of its own, with the walk over
// its tree tables. The tree tables never change in a session, so the handler
// names that walk reads once serve every line.
struct LoadedLab {
    Lab lab;
    SessionState session;
    std::vector<Device> devices;
    std::unique_ptr<SqlTree> tables;
};

std::vector<LoadedLab>& labs()
{
    static std::vector<LoadedLab> loaded;
    return loaded;
}

const char* const kPrompts[] = {">", "#", "(config)#", "(config-if)#", "(config-subif)#", "(config-line)#",
                                "(config-router)#", "(config-ext-acl)#", "(config-if-range)#", "(config-dhcp)#",
                                "(config-route-map)#", "(vlan)#", ":"};
const std::optional<RouterProtocol> kProtocols[] = {std::nullopt, RouterProtocol::Rip, RouterProtocol::Ospf,
                                                    RouterProtocol::Eigrp, RouterProtocol::Bgp};

// What a typed line can change in the lab besides its tables (and the caches
// keyed by them): put back after every walk and at the end of a run.
struct LabMark {
    std::shared_ptr<platform::db::Database> connection;
    std::shared_ptr<MemoryTree> commandTree;
    std::weak_ptr<platform::db::Database> commandTreeSource;
    int vtpRevision;

    explicit LabMark(const Lab& lab)
        : connection(testConnection(lab)), commandTree(lab.commandTree), commandTreeSource(lab.commandTreeSource),
          vtpRevision(lab.vtpRevision)
    {
    }
    void putBack(Lab& lab) const
    {
        testConnection(lab) = connection;
        lab.commandTree = commandTree;
        lab.commandTreeSource = commandTreeSource;
        lab.vtpRevision = vtpRevision;
    }
};

struct WalkEnd {
    bool found, ambiguous, incomplete, enabled;
    std::string prompt, message, cmdLine, intName, context, failure;
    std::array<std::string, 11> words;
    std::size_t valueCount;
    bool operator==(const WalkEnd&) const = default;
};

WalkEnd walkEnd(const SessionState& s, const Outcome& o, const LineValues& v, std::string failure)
{
    return {o.found, o.ambiguous, o.incomplete, o.enabled, promptOf(o.nextMode.value_or(s.mode)), o.message.value_or("(no reply)"),
            s.typedLine, s.interfaceName, s.interfaceContext, std::move(failure), v.commandWords, v.placeholders.size()};
}

// One line through the interpreter over one tree source. A handler's failure
// (the control reports it as "% Command failed") is part of the outcome.
WalkEnd walk(TreeSource& tree, SessionState& s, Lab& lab)
{
    Interpreter interpreter(tree, s, lab);
    try {
        const Outcome o = interpreter.execCmd();
        return walkEnd(s, o, interpreter.values(), {});
    } catch (const std::exception& e) {
        return walkEnd(s, Outcome{}, interpreter.values(), e.what());
    }
}

// The help and completion answers of one text over one tree source.
std::string helpAndCompletion(TreeSource& tree, SessionState& s, Lab& lab, const std::string& text)
{
    const ContextHelpAnswer help = contextHelp(tree, s, lab, text);
    std::string out = help.listPrivilegedCommands ? "do-list" : "";
    for (const auto& c : help.candidates) out += "|" + c;
    out += "|" + std::to_string(help.lastWord) + (help.trailingBlank ? " " : "") + (help.afterDo ? "do" : "");
    out += "|" + completeWord(tree, s, lab, text);
    out += "|" + wordCompletionList(tree, s, lab, text).value_or("none");
    out += "|" + lineCompletionList(tree, s, lab, text).value_or("none");
    return out;
}

void checkHelpAndCompletion(SessionState& s, Lab& lab, SqlTree& tables, const std::string& line)
{
    const SessionState before = s;
    const std::string memory = helpAndCompletion(commandTreeOf(lab), s, lab, line);
    const SessionState& after = s;
    if (after.typedLine != before.typedLine || after.interfaceName != before.interfaceName
        || after.interfaceContext != before.interfaceContext) {
        std::fprintf(stderr, "help or completion changed the session on [%s]\n", line.c_str());
        std::abort();
    }
    const std::string database = helpAndCompletion(tables, s, lab, line);
    if (memory != database) {
        std::fprintf(stderr, "help differs on [%s] at %s: memory [%s], database [%s]\n", line.c_str(),
                     promptOf(before.mode).c_str(), memory.c_str(), database.c_str());
        std::abort();
    }
}

// Moves the session to a device at its user prompt, as the network diagram does.
void selectDevice(SessionState& s, const Device& d)
{
    s.deviceName = d.name;
    s.hostName = d.name;
    s.deviceKind = d.kind;
    s.mode = d.kind == DeviceKind::WorkStation ? Mode::WorkStation : Mode::User;
    s.routerProtocol.reset();
    s.interfaceName.clear();
    s.interfaceContext.clear();
}

// Whether the line is cross-checked: on its first run at this prompt, on this
// kind of device under this routing process, and then only for one such line
// in four (picked by the line's text and place, so that an input always checks
// the same lines). The set is emptied now and then so that a long run keeps
// its memory bounded (lines seen before are then checked again).
bool firstRun(const SessionState& s, const std::string& line)
{
    static std::unordered_set<std::string> seen;
    if (seen.size() >= 200'000) seen.clear();
    std::string key = std::to_string(storedNumberOf(s.deviceKind)) + promptOf(s.mode)
                    + std::to_string(s.routerProtocol ? static_cast<int>(*s.routerProtocol) : -1) + '\n' + line;
    if (std::hash<std::string>{}(key) % 4 != 0) return false;
    return seen.insert(std::move(key)).second;
}

// Both walks and the help from the same lab, compared; each starts from the
// session and the lab as they were before the line.
void crossCheck(SessionState& s, Lab& lab, SqlTree& tables, const std::string& line)
{
    const SessionState before = s;
    const LabMark labBefore(lab);
    platform::db::NestedTransaction walks(testDatabase(lab));
    auto putBack = [&] {
        s = before;
        labBefore.putBack(lab);
        walks.undo();
    };
    const std::size_t escape = line.find('{');
    checkHelpAndCompletion(s, lab, tables, line.substr(0, escape));
    putBack();
    if (escape != std::string::npos) return;
    s.typedLine = line;
    const WalkEnd memory = walk(commandTreeOf(lab), s, lab);
    putBack();
    s.typedLine = line;
    const WalkEnd database = walk(tables, s, lab);
    if (!(memory == database)) {
        std::fprintf(stderr, "walks differ on [%s] at %s (kind %d): memory found=%d amb=%d inc=%d prompt=%s message=[%s] failure=[%s], "
                             "database found=%d amb=%d inc=%d prompt=%s message=[%s] failure=[%s]\n",
                     line.c_str(), promptOf(before.mode).c_str(), storedNumberOf(before.deviceKind), memory.found, memory.ambiguous,
                     memory.incomplete, memory.prompt.c_str(), memory.message.c_str(), memory.failure.c_str(),
                     database.found, database.ambiguous, database.incomplete, database.prompt.c_str(),
                     database.message.c_str(), database.failure.c_str());
        std::abort();
    }
    putBack();
}

// One line: on its first run the cross-checks, then the line as the console
// runs it (a refused line leaves no write behind). A line with a key escape
// is only asked for help and completion.
void runLine(SessionState& s, Lab& lab, SqlTree& tables, const std::string& line)
{
    const std::size_t escape = line.find('{');
    const bool escaped = escape != std::string::npos;
    const bool check = firstRun(s, line);
    if (escaped && !check) {
        // Asked as the console asks, over the tree in memory only.
        const SessionState before = s;
        helpAndCompletion(commandTreeOf(lab), s, lab, line.substr(0, escape));
        s = before;
        return;
    }
    if (check) crossCheck(s, lab, tables, line);
    if (escaped) return;
    // A line that is refused or fails takes back its own writes (the
    // interpreter's transaction of a line nests in the run's).
    const SessionState before = s;
    const LabMark labBefore(lab);
    s.typedLine = line;
    try {
        execCmd(s, lab);
    } catch (const std::exception&) {
        // The console reports a failed command and keeps its session.
        s = before;
        labBefore.putBack(lab);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine& engine = fuzzEngine();
    installInterpreter(engine);
    installConfig(engine);
    installShow(engine);
    installPathEngine(engine);
    std::vector<std::string> files{""};
    for (const auto& e : fs::directory_iterator(fs::path(QUILLOR_APP_DIR) / "userconf_files")) {
        const auto ext = e.path().extension().string();
        if (ext == ".con" || ext == ".exp") files.push_back(e.path().filename().string());
    }
    std::sort(files.begin() + 1, files.end());
    for (const auto& file : files) {
        LoadedLab loaded;
        loaded.lab.engine = fuzzEngineOwner();
        initializeEngine(loaded.session, loaded.lab, QUILLOR_APP_DIR);
        if (file.ends_with(".exp")) loadExpLab(loaded.session, loaded.lab, QUILLOR_APP_DIR, file);
        else if (!file.empty()) loadConLab(loaded.session, loaded.lab, QUILLOR_APP_DIR, file);
        loadCommandTree(loaded.lab);
        // The console's own commands (the copy dialogs, reload) are not
        // linked: they are accepted and change nothing.
        for (const std::string& name : commandTreeOf(loaded.lab).namedHandlers)
            if (!findCommandHandler(engine, name))
                provideCommandHandler(engine, name, {[](SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }, {}});
        for (const DeviceRow& device : allDevices(loaded.lab)) loaded.devices.push_back({device.name, device.kind});
        if (loaded.devices.empty()) loaded.devices.push_back({loaded.session.deviceName, loaded.session.deviceKind});
        // A LIKE with a bound pattern is planned again at every binding
        // unless the planner keeps one plan per statement: the walk over the
        // tables binds a new pattern for every word it matches.
        sqlite3_db_config(testDatabase(loaded.lab).handle(), SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);
        loaded.tables = std::make_unique<SqlTree>(testDatabase(loaded.lab));
        labs().push_back(std::move(loaded));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    LoadedLab& loaded = labs()[data[0] % labs().size()];
    Lab& lab = loaded.lab;
    const LabMark pristine(lab);
    SessionState s = loaded.session;
    selectDevice(s, loaded.devices[(data[0] / labs().size()) % loaded.devices.size()]);
    s.mode = modeOfPrompt(kPrompts[data[1] % std::size(kPrompts)]).value();
    s.routerProtocol = kProtocols[(data[1] / std::size(kPrompts)) % std::size(kProtocols)];
    if (s.mode != Mode::User && s.mode != Mode::WorkStation) {
        s.interfaceName = "serial0";
        s.interfaceContext.clear();
    }

    // The run's writes are taken back at its end (a savepoint), which moves
    // the connection's generation on when there were any.
    std::optional<platform::db::NestedTransaction> run(std::in_place, testDatabase(lab));
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        from = end + 1;
        if (line.rfind("{DIAGRAM ", 0) == 0 && line.back() == '}') {
            const std::string name = line.substr(9, line.size() - 10);
            for (const auto& d : loaded.devices)
                if (d.name == name) selectDevice(s, d);
            continue;
        }
        runLine(s, lab, *loaded.tables, line);
    }
    pristine.putBack(lab);
    run.reset();
    return 0;
}
