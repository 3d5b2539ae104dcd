#pragma once
// The check of a router-simulation answer by what the candidate's console
// session did. The expected commands are typed on a fresh copy of the task's
// lab; an expected command counts when what it changed in its device's
// listings (running and saved configuration, VLANs, interface addresses and
// states) holds in the lab the session ran on, as the session left it, on the
// same device, however the candidate typed it. A command that only enters a
// mode counts when a command under it counts; one that changes nothing
// visible counts when the console's record shows it ran on that device (on
// the same interface or process, where its mode configures one) and was not
// taken back. Nothing is read from the console's printed text.
//
// The model answer's lab is private to the check; the session's lab is only
// listed. The engine's parts (interpreter, handlers, shows) must be installed.
#include "ControlInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrun {

struct Engine;

// One expected command: its place in the task, the host name and mode prompt
// the console shows before it, and the command written out in full.
struct ExpectedLine {
    int index = 0;
    std::string host;
    std::string prompt;
    std::string command;
};

// The [Index] of every expected command that the session of a console left
// done in its lab. `labFile` is the lab of the task in the application
// folder's lab folder ("" or "NA" for the default lab); throws when the lab
// cannot be loaded.
std::vector<int> commandsDoneInSession(ControlInstance& session, const std::string& labFile,
                                       const std::vector<ExpectedLine>& expected);

} // namespace kestrun
