#include "InstallPathEngine.h"

#include "CommandHandlers.h"
#include "Ipv6Path.h"
#include "ConsoleServices.h"
#include "Layer2Checks.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun {

namespace {

std::string targetWord(const MatchedLine& m) { return m.typed.size() > 1 ? m.typed[1] : std::string(); }

// The address of "ping ipv6 <address>" and "traceroute ipv6 <address>".
std::string ipv6Target(const MatchedLine& m) { return m.typed.size() > 2 ? m.typed[2] : std::string(); }

// A command over the path: the tables are read once for the whole command.
CommandHandler pathHandler(std::string (*command)(PathCommand&, const std::string&))
{
    return {[command](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                const LabSnapshot tables(lab);
                PathCommand c{s, lab, tables};
                out.message = command(c, targetWord(m));
                // Telnet moves the console to another device and mode.
                out.nextMode = s.mode;
                return out;
            },
            {}};
}

Outcome resumeHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (resume(s, lab, targetWord(m))) {
        out.message = "nill";
        out.nextMode = s.mode;
    }
    return out;
}

} // namespace

void installPathEngine()
{
    provideCommandHandler("ping", pathHandler(&ping));
    provideCommandHandler("traceroute", pathHandler(&traceroute));
    provideCommandHandler("telnet", pathHandler(&telnet));
    provideCommandHandler("resume", {resumeHandler, {}});
    provideCommandHandler("tracerouteIpv6", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                 const std::string reply = tracerouteIpv6(s, lab, ipv6Target(m));
                                                 if (!reply.empty()) out.message = reply;
                                                 return out;
                                             }, {}});
    provideCommandHandler("pingIpv6", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                           out.message = pingIpv6Reply(s, lab, ipv6Target(m));
                                           return out;
                                       }, {}});
    consoleServices().isReachable = [](const SessionState& s, const Lab& lab, const std::string& address) {
        return isReachable(s, lab, address);
    };
    consoleServices().lanCarries = [](const Lab& lab, const std::string& device, const std::string& interface,
                                       const std::string& otherDevice, const std::string& otherInterface) {
        const LabSnapshot tables(lab);
        for (const auto& row : tables.interfacesOf(ProtoTable::Router, device))
            if (platform::text::iequals(row.name, interface)) return lanJoins(tables, row, otherDevice, otherInterface);
        return false;
    };
}

} // namespace kestrun
