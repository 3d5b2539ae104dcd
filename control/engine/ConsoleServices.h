#pragma once
// The console's ways into the subsystems that live in other folders: the
// command interpreter, context help and completion, the packet path's
// reachability and the lab reset/reload. An Engine holds the table and the
// console calls them only through it, so it builds, runs and is tested without
// them; each entry has a plain default (an unknown command, no help, no
// completion, no lab restore) until the owning folder installs it.
//
// Each entry gets the console session and the lab it serves: the interpreter
// answers a line with its outcome (reply, output with its paging, next mode);
// help and completion answer with a value the console renders.
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// What "?" shows under the typed line: the list's lines, then a new prompt
// line with the text put back behind the prompt; or, for a list too long for
// one page, the lines left behind "--MORE--" (no prompt line then).
struct HelpReply {
    std::vector<std::string> lines;
    std::string typedAgain;
    std::deque<std::string> linesLeft;
};

// What Space or Tab does to the typed text: the characters that complete its
// last word (the console adds them and one blank), or the "Possible
// completions" text of an ambiguous word, shown under the line with the line
// typed again below it. Neither: the key is typed as it is.
struct CompletionReply {
    std::optional<std::string> tail;
    std::optional<std::string> list;
    // Neither, and the same for every longer line that keeps this many of
    // the typed words (and has one more): a Space typed further on needs no
    // completion. None: no such promise.
    std::optional<std::size_t> settledWords;
};

struct ConsoleServices {
    // Runs the session's typedLine in its mode on its device and returns the
    // line's outcome (found, enabled, ambiguous, incomplete, reply; none for
    // no reply, empty for an empty line; printed output with its paging; the
    // next mode, the expanded words and the word of a one-word command, and
    // the device and mode context an accepted line hands back), already
    // taken into the session (applyOutcome). Default: every command is not
    // found.
    std::function<Outcome(SessionState&, Lab&)> execCmd;
    // Runs of blanks inside the line become one blank (a leading blank stays).
    // Default: that rule.
    std::function<std::string(const std::string& line)> removeExtraSpaces;

    // "?" after the typed text (the text after the prompt; empty: the
    // mode's commands). Default: no list, the text put back.
    std::function<HelpReply(const SessionState&, Lab&, const std::string& typed)> contextHelp;
    // Space/Tab completion (space: the key was Space) of the typed text
    // (trimmed, blanks collapsed, not empty). Default: nothing completes.
    std::function<CompletionReply(const SessionState&, Lab&, const std::string& typed, bool space)> complete;

    // Whether a device of the kind has the command (its first word) at one of
    // its prompts outside the configuration: where Ctrl+^ x may leave a telnet
    // session suspended, the device it returns to must have "resume".
    // Default: no command exists.
    std::function<bool(Lab&, std::optional<DeviceKind>, std::string_view word)> offersCommand;

    // Whether the given address can be reached from the session's device.
    // The copy dialogs accept the work station's address only when this says
    // so. Default: nothing is reachable — the packet path gives the real
    // path check.
    std::function<bool(const SessionState&, const Lab&, const std::string& address)> isReachable;
    // Whether the switched LAN carries frames between two interfaces (both up,
    // the switch ports between them up and in one VLAN): a DHCP client and
    // the server interface that would lease it an address. Default: carried.
    std::function<bool(const Lab&, const std::string& device, const std::string& interface,
                       const std::string& otherDevice, const std::string& otherInterface)>
        lanCarries;

    // The device's configuration as its listing prints it, after the heading
    // lines, for the TFTP copy. The show folder sets it; empty: nothing listed.
    std::function<std::string(Lab&, const std::string& device)> deviceConfiguration;
    // Saves the session's device as "copy running-config startup-config"
    // does (a reload answered Yes); returns the reply, none when there is
    // none. The show folder sets it; empty: nothing is saved.
    std::function<std::optional<std::string>(SessionState&, Lab&)> saveDevice;
    // The lab's own configuration of a device: its listing in the lab as the
    // lab file loads it or the default lab resets, which a device restarts
    // from when nothing was saved on it. The control's installLabRestore()
    // sets it; empty: the device restarts from what it runs.
    std::function<std::string(Lab&, const std::string& device)> labConfiguration;
};

// Default behaviour of the entries (used when an entry is empty).
std::string defaultRemoveExtraSpaces(const std::string& line);

} // namespace kestrun
