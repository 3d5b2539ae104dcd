#pragma once
// The console's ways into the subsystems that live in other folders: the
// command interpreter, context help and completion, the interface layer-2
// checks, the packet path's reachability and the lab reset/reload. The console
// calls them only through this table, so it builds, runs and is tested without
// them; each entry has a plain default (an unknown command, no help, no
// completion, no lab restore) until the owning folder sets it.
//
// All of them answer through the shared state kestrun::sim(), exactly as the
// console expects: the line's outcome, gstrOutputBuf with its paging
// flags, the session's mode, gstrCmdWord, gstrCmdWords, gstrHelpOutput and friends.
#include "Outcome.h"

#include <functional>
#include <string>

namespace kestrun {

struct InterpreterHooks {
    // Runs gstrCmdLine in the session's mode on the current device and returns the
    // line's outcome (found, enabled, ambiguous, incomplete, reply; "nill" for
    // no reply, empty for an empty line); show/debug output goes to gstrOutputBuf with
    // gblnOutputReady (and gblnPaging for 20 lines or more), the next mode to
    // the session's mode, the word of a one-word command to gstrCmdWord and the
    // expanded words to gstrCmdWords. Default: every command is not found.
    std::function<Outcome()> ModRoutSim_ExecCmd;
    // Runs of blanks inside the line become one blank (a leading blank stays).
    // Default: that rule.
    std::function<std::string(const std::string& line)> ModRoutSim_RemoveExtraSpaces;

    // "?" after typed text: gstrHelpOutput = gstrHelpLine, a line break, the
    // candidates, a line break, host name and prompt; sets gblnSkipKey, the
    // help words (gstrHelpWords 0..gintHelpWordCount), gblnTrailingBlank and
    // one of gblnRedrawAfterHelp / gblnRedrawAfterDoHelp.
    std::function<void(std::string& line)> ModRoutSim_ContextHelp;
    // "?" on an empty line: the mode's commands into gstrHelpOutput (with
    // paging of long lists), sets gblnSkipKey and gblnRedrawAfterList.
    std::function<void()> ModRoutSim_ListModeCommands;
    // Space/Tab completion: gstrCompletion = the completed word, "Command not
    // found", "Ambigiuos Command", "identifier" or "". Default: "".
    std::function<void(std::string& line)> ModRoutSim_CompleteWord;
    // "Possible completions" of an ambiguous word into gstrCompletionList,
    // setting gblnWordListShown (one word) / gblnLevelListShown (several).
    std::function<void(std::string& word)> ModRoutSim_ListCompletions;
    std::function<void(std::string& line)> ModRoutSim_ListCompletionsMulti;

    // Layer-2 readiness of the interface being left (ISDN, frame relay).
    std::function<void()> ModRoutSim_SetIsdnL2Status;
    std::function<void()> ModRoutSim_SetFrameL2Status;

    // Whether the given address can be reached from the current device.
    // The copy dialogs accept the work station's address only when this says
    // so. Default: the outcome of the last ping, traceroute or telnet
    // (gblnReachable) — the packet path replaces it with a real path check.
    std::function<bool(const std::string& address)> ModRoutSim_IsReachable;

    // Lab restore of "reload" answered No: set_default resets the default lab;
    // reloadLab reads the loaded lab's device blocks and routing sections again
    // (delcolumn, then openfile of gstrLabFile) without doubling any row.
    // The console's installLabRestore() sets both from the lab data; empty:
    // nothing is restored.
    std::function<void()> set_default;
    std::function<void()> reloadLab;
};

// The process's table; entries left empty fall back to the defaults above.
InterpreterHooks& interpreterHooks();

// Default behaviour of the entries (used when an entry is empty).
std::string defaultRemoveExtraSpaces(const std::string& line);

} // namespace kestrun
