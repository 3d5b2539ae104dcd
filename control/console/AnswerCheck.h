#pragma once
// The check of a router-simulation answer by the lab it leaves. The expected
// commands are typed on a fresh copy of the task's lab and the lines the
// candidate entered (read from the console text) on another; an expected
// command counts when what it changed in its device's listings (running and
// saved configuration, VLANs) holds in the candidate's lab at the end, on the
// same device, however the candidate typed it. A command that only enters a
// mode counts when a command under it counts; one that changes nothing
// visible counts when the candidate entered it on that device.
//
// Both labs are private to the check: the lab of the consoles stays as it is.
// The engine's parts (interpreter, handlers, shows) must be installed.
#include <memory>
#include <string>
#include <string_view>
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

// One line the candidate entered: the host name and mode prompt it was typed
// at, the typed text, and the console lines under it up to the next prompt
// (its output, and the questions of a copy dialog with the answers typed).
struct EnteredLine {
    std::string host;
    std::string prompt;
    std::string text;
    std::vector<std::string> reply;
};

// The lines of a console text that were entered. A line typed and never
// entered is none: the console's last line, a line whose "?" listed the help
// below it, a line left by Ctrl+Z or by a device chosen in the diagram. The
// answer that Show Answer puts into the console (its first line "Commands")
// stands as entered, line by line.
std::vector<EnteredLine> enteredLines(std::string_view consoleText);

// The [Index] of every expected command that the candidate's lab holds.
// `labFile` is the lab of the task in the application folder's lab folder
// ("" or "NA" for the default lab); throws when the lab cannot be loaded. The
// lines are typed on private labs that run on the given engine.
std::vector<int> commandsLeftInLab(const std::shared_ptr<Engine>& engine, const std::string& appFolder, const std::string& labFile,
                                   const std::vector<ExpectedLine>& expected, std::string_view consoleText);

} // namespace kestrun
