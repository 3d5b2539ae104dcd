#include "Install.h"

#include "EngineHooks.h"
#include "Interpreter.h"
#include "InterpreterHooks.h"
#include "ModRoutSim.h"

#include <exception>

namespace kestrun {

namespace {

// A failing database call ends the command; the console shows why instead of
// losing the key press.
void execCmdReported()
{
    try {
        ModRoutSim_ExecCmd();
    } catch (const std::exception& e) {
        auto& s = sim();
        s.gblnCmdFound = true;
        s.gblnCmdEnabled = true;
        s.gblnCmdIncomplete = false;
        s.gblnCmdAmbiguous = false;
        s.gstrMessage = std::string("% Command failed: ") + e.what();
    }
}

} // namespace

void installInterpreter()
{
    // Several hosts of the engine may install it; the tree is read once per
    // InitializeControl all the same.
    static bool chained = false;
    auto& hooks = engineHooks();
    if (!chained) {
        auto previous = hooks.afterInitialize;
        hooks.afterInitialize = [previous] {
            if (previous) previous();
            loadCommandTree();
        };
        chained = true;
    }
    auto& console = interpreterHooks();
    console.ModRoutSim_ExecCmd = execCmdReported;
    console.ModRoutSim_RemoveExtraSpaces = [](const std::string& line) { return ModRoutSim_RemoveExtraSpaces(line); };
}

} // namespace kestrun
