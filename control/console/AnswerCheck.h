#pragma once
// The check of a router-simulation answer by what the candidate's console
// session left on its devices. The expected commands are typed on a fresh
// copy of the task's lab; each one is judged for its own fact, on the device
// it was typed at. A command that sets something (an address on an
// interface, an interface enabled, a VLAN and its name, a network of a
// routing process, a password, a host name, a saved configuration that is
// the running one) counts when the session's lab holds that setting with the
// value the model answer leaves, read from the store's records of the device;
// whatever else the session changed does not matter. A command that enters a
// mode counts when the console's record shows the session in that mode on
// that device (on the same interface or process, where its mode configures
// one); one that sets nothing (a show) counts when the record shows it ran
// on that device and was not taken back. Nothing is read from the console's
// printed text.
//
// The model answer's lab is private to the check; the session's lab is only
// read. The engine's parts (interpreter, handlers, shows) must be installed.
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
// folder's lab folder, empty for the default lab (the host reads the bank's
// "NA" as no lab); throws when the lab cannot be loaded.
std::vector<int> commandsDoneInSession(ControlInstance& session, const std::string& labFile,
                                       const std::vector<ExpectedLine>& expected);

// What the session of a console wrote since it started, whatever the host
// showed over it (ConsoleModel::sessionText).
std::string sessionTranscript(ControlInstance& session);

} // namespace kestrun
