#pragma once
// Shared state of the control library: one object per process, reached through
// kestrun::sim(). It holds the lab (the simulator database connection, a
// private in-memory copy of "commandsbackup.mdb"; the table-name set that
// decides whether the default lab or the loaded lab is in force; the lab's
// file, picture and description; the handlers' work lists) and, as its base
// SessionState, the session of the console being served: each control instance
// keeps its own session and puts it in force while it runs (SessionState.h).
//
// No widget here: the engine runs and is tested without a display.
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

// Transitional: the lab and the session being served in one object, reached
// through sim(). Functions move to taking the Lab and the SessionState they use.
struct SimulatorState : Lab, SessionState {
    // Empties the eleven expanded words.
    void clearCmdWords() { for (auto& w : commandWords) w.clear(); }
};


// The one shared state object of the process.
SimulatorState& sim();

} // namespace kestrun
