// libFuzzer target: arbitrary typed lines in every mode of every device kind
// over the shipped command tree and the default lab, run by the real handler
// families (configuration, show, path engine). Besides crashes, hangs and
// sanitizer reports it checks that the walk in memory and the walk over the
// tree tables in the database reach the same outcome for every line, each
// walk starting from the same lab, and that "?" help, Tab completion and the
// completion lists on the same text agree over both and leave the session as
// it was.
//
// Build in a clang build folder of its own:
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//     -DKESTRUN_FUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link"
//   ninja -C build-fuzz simdb interpreter_fuzz
//   build-fuzz/fuzz/interpreter_fuzz -max_len=200 -timeout=5 -dict=control/interpreter/fuzz/commands.dict
#include "CommandHandlerCatalog.h"
#include "CommandHandlers.h"
#include "CommandHelp.h"
#include "CommandTree.h"
#include "Interpreter.h"
#include "LabData.h"
#include "db/Database.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrun {
// The handler families above the interpreter (each folder's Install header).
void installConfig();
void installShow();
void installPathEngine();
} // namespace kestrun

namespace {

using namespace kestrun;

// The session and the lab every typed line runs on, and the lab's database
// as it was before any line: every walk starts from it.
SessionState lineSession;
Lab lineLab;
std::shared_ptr<platform::db::Database> pristineDb;

// Puts the lab back as it was; the database is copied back only when a
// handler changed it (a copy costs more than most lines).
void restoreLab(Lab& lab, const Lab& before)
{
    lab = before;
    static int changesSeen = 0;
    const int changes = sqlite3_total_changes(lab.db().handle());
    if (changes == changesSeen) return;
    pristineDb->copyTo(lab.db());
    changesSeen = sqlite3_total_changes(lab.db().handle());
}

const char* const kPrompts[] = {">", "#", "(config)#", "(config-if)#", "(config-subif)#", "(config-line)#",
                                "(config-router)#", "(config-ext-acl)#", "(config-if-range)#", "(config-dhcp)#",
                                "(config-route-map)#", "(vlan)#", ":"};
const char* const kDevices[] = {"R1", "SW1", "WS1"};
const char* const kProtocols[] = {"", "r", "o", "e", "b"};

struct WalkEnd {
    bool found, ambiguous, incomplete, enabled;
    std::string prompt, message, cmdLine, intName, context, failure;
    std::array<std::string, 11> words;
    int matchCount;
    bool operator==(const WalkEnd&) const = default;
};

WalkEnd walkEnd(const SessionState& s, const Outcome& o, const LineValues& v, std::string failure)
{
    return {o.found, o.ambiguous, o.incomplete, o.enabled, promptOf(o.nextMode.value_or(s.mode)), o.message,
            s.typedLine, s.interfaceName, s.interfaceContext, std::move(failure), v.commandWords, v.matchCount};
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
    out += "|" + wordCompletionList(tree, s, text).value_or("none");
    out += "|" + lineCompletionList(tree, s, text).value_or("none");
    return out;
}

void checkHelpAndCompletion(SessionState& s, Lab& lab, const std::string& line)
{
    const SessionState before = s;
    const std::string memory = helpAndCompletion(commandTreeOf(lab), s, lab, line);
    const SessionState& after = s;
    if (after.typedLine != before.typedLine || after.interfaceName != before.interfaceName
        || after.interfaceContext != before.interfaceContext) {
        std::fprintf(stderr, "help or completion changed the session on [%s]\n", line.c_str());
        std::abort();
    }
    SqlTree tables(lab.db());
    const std::string database = helpAndCompletion(tables, s, lab, line);
    if (memory != database) {
        std::fprintf(stderr, "help differs on [%s] at %s: memory [%s], database [%s]\n", line.c_str(),
                     promptOf(before.mode).c_str(), memory.c_str(), database.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installConfig();
    installShow();
    installPathEngine();
    initializeEngine(lineSession, lineLab, QUILLOR_APP_DIR);
    loadCommandTree(lineLab);
    // The console's own commands (the copy dialogs, reload) are not linked:
    // they are accepted and change nothing.
    for (std::string_view name : commandHandlerCatalog())
        if (!findCommandHandler(std::string(name)))
            provideCommandHandler(std::string(name), {[](SessionState&, Lab&, const MatchedLine&, Outcome out) { return out; }, {}});
    pristineDb = platform::db::Database::memory();
    lineLab.db().copyTo(*pristineDb);
    restoreLab(lineLab, Lab(lineLab));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const std::uint8_t pick = data[0];
    std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    SessionState& s = lineSession;
    Lab& lab = lineLab;
    const int kind = pick % 3 + 1;
    s.deviceKind = kind;
    s.deviceName = kDevices[kind - 1];
    s.mode = modeOfPrompt(kPrompts[(pick / 3) % std::size(kPrompts)]).value();
    s.routerProtocol = kProtocols[(pick / 39) % std::size(kProtocols)];
    s.typedLine = line;
    s.interfaceName = "serial0";
    s.interfaceContext = "nill";
    const SessionState before = s;
    const Lab labBefore = lab;

    const WalkEnd memory = walk(commandTreeOf(lab), s, lab);

    s = before;
    restoreLab(lab, labBefore);
    SqlTree tables(lab.db());
    const WalkEnd database = walk(tables, s, lab);

    if (!(memory == database)) {
        std::fprintf(stderr, "walks differ on [%s] at %s (kind %d): memory found=%d amb=%d inc=%d prompt=%s message=[%s] failure=[%s], "
                             "database found=%d amb=%d inc=%d prompt=%s message=[%s] failure=[%s]\n",
                     line.c_str(), promptOf(before.mode).c_str(), kind, memory.found, memory.ambiguous, memory.incomplete,
                     memory.prompt.c_str(), memory.message.c_str(), memory.failure.c_str(), database.found,
                     database.ambiguous, database.incomplete, database.prompt.c_str(), database.message.c_str(),
                     database.failure.c_str());
        std::abort();
    }
    s = before;
    restoreLab(lab, labBefore);
    checkHelpAndCompletion(s, lab, line);
    s = before;
    restoreLab(lab, labBefore);
    return 0;
}
