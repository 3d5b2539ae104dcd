#pragma once
// The key script simconsole reads: each line is typed as keys followed by
// Enter, unless it ends in a key escape (`simconsole --help` describes each).
#include "ConsoleModel.h"
#include "dispatch/Dispatch.h"

#include <functional>
#include <ostream>
#include <string>

namespace kestrun {

// How {DIAGRAM HOST} picks HOST (empty: Close); by default in the network
// diagram window the control shows.
using DiagramPick = std::function<void(const std::string& host)>;

// Types one line of a key script into the console of `control`. Unknown
// escapes and a failed diagram are reported on `report` when one is given.
// Returns true when the line ended with Enter.
// Every key escape ({TAB}, {DIAGRAM HOST}, ...) with what it does, a line
// each, from the one table the script is read by.
std::string keyEscapeHelp();

bool typeKeyLine(ConsoleModel& console, platform::dispatch::Control& control, const std::string& line,
                 std::ostream* report, const DiagramPick& pick = {});

} // namespace kestrun
