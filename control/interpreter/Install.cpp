#include "Install.h"

#include "CommandHelp.h"
#include "EngineHooks.h"
#include "Interpreter.h"
#include "InterpreterHooks.h"

#include <exception>
#include <functional>

namespace kestrun {

namespace {

// A failing database call ends the command; the console shows why instead of
// losing the key press.
Outcome execCmdReported(SessionState& session, Lab& lab)
{
    try {
        return execCmd(session, lab);
    } catch (const std::exception& e) {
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

} // namespace

void installInterpreter()
{
    // Installing again (several hosts of the engine) does not read the tree
    // twice per InitializeControl.
    auto& hooks = engineHooks();
    if (!hooks.afterInitialize.target<LoadTreeAfter>())
        hooks.afterInitialize = LoadTreeAfter{hooks.afterInitialize};
    auto& console = interpreterHooks();
    console.execCmd = execCmdReported;
    console.removeExtraSpaces = [](const std::string& line) { return removeExtraSpaces(line); };
    installHelpHooks();
}

} // namespace kestrun
