#pragma once
// State of one control instance (one UserControlSim on one host window): the
// lab it shares with every other instance of the process, its own console
// session, and the console's own text and positions.
#include "Lab.h"
#include "SessionRecord.h"
#include "SessionState.h"

#include <memory>
#include <optional>
#include <string>

namespace kestrun {

struct ControlInstance {
    // The lab of the process, shared by every instance.
    std::shared_ptr<Lab> lab;
    // This instance's console session.
    SessionState session;

    // Application folder given by the host, without a trailing separator.
    std::string appFolder;

    // The console text and caret position. The console folder keeps
    // its widget in step with these; without a console they are the text.
    std::string consoleText;
    int caret = 0;

    // Console state owned by the console; InitializeControl resets it.
    int historyCount = 1;       // position in the history
    int historyState = 0;
    int historyCursor = 0;

    // While the console is on a device that a telnet login reached, what
    // Ctrl+^ x returns to: the origin's mode and context and whether its
    // enable password was still to be asked, as they were when the telnet
    // was typed. Empty outside a
    // telnet session (a new console session and a device chosen in the
    // diagram start without one).
    struct TelnetReturn {
        Mode mode = Mode::User;
        ModeContext context;
        std::optional<ConsoleState> afterAnswer;
    };
    std::optional<TelnetReturn> telnetReturn;

    // What the console ran since the lab was last reset or loaded: the
    // session a grade judges, with the lab.
    SessionRecord record;

    // Opaque per-instance object of the console folder (its model/widget);
    // created and destroyed through EngineHooks.
    void* console = nullptr;
};

} // namespace kestrun
