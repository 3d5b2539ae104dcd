#include "InstallInterpreter.h"

#include "CommandHelp.h"
#include "CommandHandlers.h"
#include "Engine.h"
#include "Interpreter.h"
#include "db/Database.h"

#include <stdexcept>
#include <system_error>
#include <functional>

namespace kestrun {

namespace {

// A failing database call or a file that cannot be used ends the command; the
// console shows why instead of losing the key press. Any other exception is a
// fault of the simulator (a handler no code provides, an index out of range)
// and is not dressed up as an answer.
Outcome execCmdReported(SessionState& session, Lab& lab)
{
    try {
        return execCmd(session, lab);
    } catch (const platform::db::DbError& e) {
        // Said as a sentence that names the database.
        return Outcome::accepted(std::string("% Command failed: ") + e.what());
    } catch (const std::system_error&) {
        return Outcome::accepted("% Command failed: a file the simulator needs could not be used.");
    } catch (const std::runtime_error& e) {
        // A lab file that cannot be read again, named with its line.
        return Outcome::accepted(std::string("% Command failed: ") + e.what());
    }
}

// Takes the command tree after whatever else runs at InitializeControl: the
// connection is then a fresh copy of the database file, so the tree read once
// from that file serves.
struct LoadTreeAfter {
    std::function<void(Lab&)> previous;
    void operator()(Lab& lab) const
    {
        if (previous) previous(lab);
        shareCommandTree(lab);
    }
};

// Checks the named handlers against the engine after the tree is read.
struct CheckHandlersAfter {
    std::function<void(Lab&)> previous;
    void operator()(Lab& lab) const
    {
        if (previous) previous(lab);
        checkNamedHandlers(lab);
    }
};

} // namespace

void installInterpreter(Engine& engine)
{
    // Installing again does not read the tree twice per InitializeControl.
    auto& hooks = engine.hooks;
    if (!hooks.afterInitialize.target<LoadTreeAfter>())
        hooks.afterInitialize = LoadTreeAfter{hooks.afterInitialize};
    provideInterpreterHandlers(engine);
    auto& console = engine.services;
    console.execCmd = execCmdReported;
    console.removeExtraSpaces = [](const std::string& line) { return removeExtraSpaces(line); };
    console.offersCommand = [](Lab& lab, std::optional<DeviceKind> kind, std::string_view word) {
        MemoryTree& tree = commandTreeOf(lab);
        for (Mode mode : {Mode::User, Mode::Privileged, Mode::WorkStation})
            if (!tree.firstWordsExact(word, promptOf(mode), kind, {}).empty()) return true;
        return false;
    };
    installHelpHooks(engine);
}

void installHandlerCheck(Engine& engine)
{
    auto& hooks = engine.hooks;
    if (!hooks.afterInitialize.target<CheckHandlersAfter>())
        hooks.afterInitialize = CheckHandlersAfter{hooks.afterInitialize};
}

} // namespace kestrun
