#pragma once
// The state of one console session: the device it works on and its mode, the
// mode's context, a paused output, history, password entry, help and
// completion, the copy dialogs' prompt, the telnet chain. Every control
// instance owns its own (ControlInstance::session), so two consoles of one
// process never change each other's prompt or device.
//
// A typed line runs on the session; its own values (the words the walk
// expanded, what its placeholders recorded) live with the line, not here. A
// line changes the mode and its context only while it runs, and they come
// back as they were unless it is accepted; the device's host name and a
// telnet move it hands back in its outcome (applyOutcome).
#include "DeviceKind.h"
#include "Mode.h"
#include "RouterProtocol.h"

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrun {

struct Lab;

// What the console's keys are doing, one at a time: the console holds one of
// these (SessionState::input) and looks every key up in one table with it
// (ConsoleKeys.cpp). The copy question is not held apart: it is the mode a
// copy command leaves the session in, and the console reads it from there.
enum class ConsoleState {
    Banner,            // "Press "Enter" to start" waits for Enter
    ConsolePassword,   // the console line's password, or the vty password a telnet login asks for
    EnablePassword,    // the enable password or secret asked with the answer to a command
    Paused,            // a long output waits behind "--MORE--"
    CopyQuestion,      // a copy dialog's question waits for its answer
    CommandLine,       // a command line is typed at the prompt; Up recalls the history
    // A command line is typed at a prompt line the console rebuilt itself
    // (under a help or completion list, after a completed word, the return
    // from a telnet, the last page of an output): the first Up only brings
    // the caret back to the end of the line.
    LineRebuilt,
};

// The device the console works on and what a telnet login left with it: the
// part of the session a line may change (telnet, resume, hostname), handed
// back by the accepted line's outcome.
struct DeviceContext {
    std::string deviceName;       // column name of the current device in the variables table
    std::string hostName;      // its host name
    std::string startPrompt;   // host name & prompt at session start
    std::optional<DeviceKind> deviceKind;   // none: a device the lab does not list
    std::string deviceModel;        // model text ("KR-11", "KS-12", ...), read with the device
    std::string originHostName;  // where a telnet session started
    std::string originDeviceName;

    // The password being asked (console line, vty, enable) and the
    // characters typed for it so far.
    int passwordCharCount = 0;
    int passwordMaxLength = 0;
    std::vector<std::string> passwordChars;
    std::string expectedPassword;
    // Wrong answers given to the password asked now.
    int passwordFailures = 0;

    bool operator==(const DeviceContext&) const = default;
};

// Sets the context's device kind and model from the row of its device; both
// stay as they are when the lab does not list the device.
void readKindAndModel(DeviceContext& context, const Lab& lab);
// The word the show templates file a device's blocks under: "Router" or
// "Switch" by its kind, otherwise its model.
std::string templateCategory(const DeviceContext& context);

// What the commands of the current mode work on: the interface, line, router
// process, route map or port range the mode was entered for. Set by the line
// that enters the mode, kept by every other line of it ("do" lines included).
struct ModeContext {
    std::string interfaceName;       // interface of the interface modes
    std::string interfaceContext;    // interface or line name prefixing variables; empty outside them
    std::string switchPort;
    std::optional<RouterProtocol> routerProtocol;   // the router mode's process; none outside it
    // Which process of that protocol the mode is open for; empty outside it.
    RouterProcess routerProcess;
    std::string routeMapTag;         // the route map of the route-map mode
    int validatedSubinterface = 0;   // loopback or subinterface number of a validated interface
    // Number and port text of the current subinterface (none and "" when
    // none): the number the line entering it read.
    std::optional<long long> subinterfaceNumber;
    std::string subinterfacePort;
    // Interface range of the switch's "(config-if-range)#" mode: entry n holds
    // the port name of port n (tree type word, "0/", n); empty outside it.
    std::array<std::string, 16> rangePorts;
    int rangeFirst = 0;
    int rangeLast = 0;

    bool operator==(const ModeContext&) const = default;

    // Outside every interface, line and router mode.
    void leaveModes() { *this = ModeContext{}; }
    // The subinterface's name: its parent's, a dot and its number.
    std::string subinterfaceName(const std::string& parent) const
    {
        return parent + "." + (subinterfaceNumber ? std::to_string(*subinterfaceNumber) : std::string());
    }
    // The process whose lines a router mode reads (processName); "" outside it.
    std::string_view treeProcess() const { return routerProtocol ? processName(*routerProtocol) : std::string_view(); }
};

struct SessionState : DeviceContext, ModeContext {
    Mode mode = Mode::User;        // the console's mode; its prompt text is promptOf(mode)

    // ---- command line -------------------------------------------------------
    std::string typedLine;
    // The lines are a configuration the device reads (its startup
    // configuration at a restart, a listing typed back), not a console's:
    // what a line names on another device (a BGP neighbour's address) is
    // taken as written, as it was when the line was first accepted.
    bool readingConfiguration = false;

    // ---- what the keys do, a pause behind "--MORE--" ------------------------
    // What the console's keys do now (every state but CopyQuestion).
    ConsoleState input = ConsoleState::Banner;
    // A long output stopped behind "--MORE--" (input Paused): the lines not
    // shown yet. The pause stays open after its last line until a key ends it.
    std::deque<std::string> linesLeft;
    bool paused() const { return input == ConsoleState::Paused; }
    // The state the answer to the next accepted command leads to:
    // EnablePassword while the device the console works on asks its enable
    // password or secret with the answer to the first command of a session
    // on it (a session started, the console moved to it, it reloaded); none:
    // the answer leads back to the command line.
    std::optional<ConsoleState> afterAnswer;

    // ---- command history --------------------------------------------------
    std::vector<std::string> history;

    // ---- network diagram and reachability ---------------------------------
    std::string diagramPrompt;
    bool diagramClosed = false;

    // The host emptied the console (cleartextcontent) while this session
    // ran: the banner waits, and the Enter after it shows the session's own
    // prompt line again; the session goes on as it was.
    bool consoleEmptied = false;

    // A new start of the console's input (a reset or load of the lab, a
    // device chosen in the diagram, the start banner): no password entry, no
    // pending output or pause; a command line waits unless the banner does.
    void resetConsoleInput()
    {
        if (input != ConsoleState::Banner) input = ConsoleState::CommandLine;
        passwordCharCount = 0;
        linesLeft.clear();
    }
};

// A session started afresh as `fresh` is (a new session; another console's
// session that a start or a lab load through its control has just started):
// every field as `fresh` holds it, but the command history, which the console
// keeps across starts and loads ("show history", the Up key).
inline void restartSessionAs(SessionState& session, SessionState fresh)
{
    fresh.history = std::move(session.history);
    session = std::move(fresh);
}

// A session started afresh (the control started, a lab loaded): every field as
// a new session holds it, but the command history.
inline void restartSession(SessionState& session) { restartSessionAs(session, SessionState{}); }

} // namespace kestrun
