#pragma once
// The answer to one typed line. Every line gets a fresh one (the console's own
// lines too: exit, end, logout, Ctrl+Z, an empty line, a password, a copy-dialog
// answer); the interpreter and the handlers fill it, applyOutcome takes it into
// the session and the console composes its text from it. Nothing of one line's
// outcome reaches the next.
#include "Mode.h"
#include "SessionState.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct Outcome {
    // Declared: value-initialising this type inside a template trips GCC 12.
    Outcome() = default;

    bool found = false;
    bool enabled = false;
    bool ambiguous = false;
    bool incomplete = false;
    // The reply line; none: the line has no reply. An empty text is a reply
    // too (an empty line), and it is where every line starts: a line whose
    // rows and handler give no reply of their own prints an empty line.
    std::optional<std::string> message = std::string();

    // What the command prints below the line (show texts, ping and traceroute
    // replies), lines ended by CR LF. With `paged` set the console passes it
    // through its pager: from 20 lines on it stops behind "--MORE--" every 20
    // lines. Without, it prints as part of the ordinary reply.
    std::string output;
    bool paged = false;

    // The mode the line leaves the console in; none: the mode stays. The walk
    // sets it from the tree row, a handler may change it; applyOutcome takes
    // it into the session.
    std::optional<Mode> nextMode;

    // What the console does once the reply is shown, as the line's handler
    // asks: the device restarts (reload), or a telnet login arrived (on
    // another device, or on the console's own) and the console greets it.
    bool reloads = false;
    bool telnetLogin = false;
    // The line leads from user to privileged mode: the console asks for the
    // enable password or secret the device holds now.
    bool entersPrivileged = false;
    // The console state the answer leads to where the line decides it: a
    // telnet login that asks the vty password of the device it reached (the
    // session's expected password) leads to ConsolePassword; none: the
    // console goes on as the answer leaves it.
    std::optional<ConsoleState> nextInput;
    // The reply in place of "Command Not Found" for a line that the handler
    // of its words refuses with a reason of its own.
    std::string notFoundReply;

    // A handler refused the line with its reply (an address in use, ...):
    // shown like an accepted line, but it changes nothing.
    bool rejected = false;

    // The command the line matched: each keyword as the command tree spells
    // it, each value as typed (the words after "do" for a "do" line); empty
    // for a line that matched none.
    std::vector<std::string> command;

    // What an accepted line may change of the device the console works on:
    // its host name ("hostname"), or the device itself with the telnet chain
    // (a telnet login, resume, a session left); none: it stays as it is.
    // Nothing else of a line (a dialog, a show) reaches the device.
    std::optional<std::string> hostName;
    std::optional<DeviceContext> telnet;
    // The number of the telnet session that line opened or resumed; 0 for
    // none, and for a login that asks its vty password first (its session
    // opens once the console has taken the password).
    int telnetSession = 0;
    // The mode context the accepted line leaves the session in; none: the
    // session's stays as it is (a line that was not accepted).
    std::optional<ModeContext> context;

    // The console shows the line as run: found, enabled, complete, one meaning.
    bool runs() const { return found && enabled && !incomplete && !ambiguous; }

    // The line was accepted and runs (the console's own lines, copy answers).
    static Outcome accepted(std::optional<std::string> reply = std::nullopt)
    {
        Outcome o;
        o.found = o.enabled = true;
        o.message = std::move(reply);
        return o;
    }
};

// The one place a line's outcome is taken into the session: the host name,
// the telnet move and the mode context it hands back and the mode it leaves the console in. The
// interpreter applies the outcome of every command line it runs; the console
// applies those of its own lines (exit, end, the copy questions) the same way.
// Composing the reply only reads the session.
inline void applyOutcome(SessionState& session, const Outcome& outcome)
{
    if (outcome.telnet) static_cast<DeviceContext&>(session) = *outcome.telnet;
    if (outcome.hostName) session.hostName = *outcome.hostName;
    if (outcome.context) static_cast<ModeContext&>(session) = *outcome.context;
    if (outcome.nextMode) session.mode = *outcome.nextMode;
}

} // namespace kestrun
