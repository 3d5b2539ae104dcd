/*
 * Registers the ping, traceroute, telnet and resume handlers and the interpreter's reachability
 * hook. The first three share one wrapper, which passes the second typed word to the command and
 * returns its text as the outcome's message.
 */
#include "Install.h"

#include "CommandHandlers.h"
#include "InterpreterHooks.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"

namespace kestrun {

namespace {

std::string targetWord(const MatchedLine& m) { return m.typed.size() > 1 ? m.typed[1] : std::string(); }

// A command over the path: the tables are read once for the whole command.
CommandHandler pathHandler(std::string (*command)(PathCommand&, const std::string&))
{
    // The function pointer is captured by value, so the handler outlives this call; the snapshot
    // is built anew on every run and lasts until the command returns.
    return {[command](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                const LabSnapshot tables(lab);
                PathCommand c{s, lab, tables, {}, {}};
                out.message = command(c, targetWord(m));
                return out;
            },
            {}};
}

Outcome resumeHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // The message is set only when resume succeeds; otherwise the outcome goes back as it came.
    if (resume(s, lab, targetWord(m))) out.message = "nill";
    return out;
}

} // namespace

void installPathEngine()
{
    provideCommandHandler("ping", pathHandler(&ping));
    provideCommandHandler("traceroute", pathHandler(&traceroute));
    provideCommandHandler("telnet", pathHandler(&telnet));
    provideCommandHandler("resume", {resumeHandler, {}});
    interpreterHooks().isReachable = [](const SessionState& s, const Lab& lab, const std::string& address) {
        return isReachable(s, lab, address);
    };
}

} // namespace kestrun
