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
#include <vector>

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

    // The telnet sessions the console went through to reach the device it
    // is on, the last one on top. Each holds where it was made from: the
    // device, its mode and context and whether its enable password was still
    // to be asked, as they were when the telnet (or the resume of a session)
    // was typed; the device it reached and the number of the session (0
    // while its vty password is still asked). exit and logout end the top
    // session and Ctrl+^ x suspends it, and either way the console goes
    // back to where it was made. Empty on the device a console session
    // started on (a new console session and a device chosen in the diagram
    // start without any).
    struct TelnetHop {
        std::string originDevice;
        std::string originHostName;   // its host name then, while the lab names none
        Mode mode = Mode::User;
        ModeContext context;
        std::optional<ConsoleState> afterAnswer;
        std::string target;
        int session = 0;
    };
    std::vector<TelnetHop> telnetHops;

    // What the console ran since the lab was last reset or loaded: the
    // session a grade judges, with the lab.
    SessionRecord record;

    // Opaque per-instance object of the console folder (its model/widget);
    // created and destroyed through EngineHooks.
    void* console = nullptr;
};

} // namespace kestrun
