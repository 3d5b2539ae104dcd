#include "InstallPathEngine.h"

#include "CommandHandlers.h"
#include "Ipv6Path.h"
#include "ConsoleServices.h"
#include "Layer2Checks.h"
#include "PathCommands.h"

#include "DeviceVariables.h"
#include "Lab.h"
#include "SessionState.h"
#include "TelnetSessions.h"
#include "text/Text.h"

namespace kestrun {

namespace {

// The address of "ping ipv6 <address>" and "traceroute ipv6 <address>".
std::string ipv6Target(const MatchedLine& m) { return m.valueOf("<ipv6-address>"); }

// The target of a ping, traceroute or telnet: an address in its normal form,
// or a host name.
std::string target(const MatchedLine& m)
{
    std::string address = m.address(0);
    return address.empty() ? m.valueOf("<WORD>") : address;
}

// A command over the path: the tables are read once for the whole command.
template <class Reply>
CommandHandler pathHandler(Reply (*command)(PathCommand&, const std::string&))
{
    return {[command](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                PathCommand c{s, lab, derivedLab(lab)};
                out.message = command(c, target(m));
                out.nextMode = s.mode;
                return out;
            },
            {}};
}

// A telnet that reached its host (no reply) is a login the console greets,
// once the vty password is answered where the device asks one.
// The console still asks the enable password of the device it is on, with
// the answer to this line: the line asks it there and moves nowhere, so no
// other device is reached past that password (or its own vty password).
bool owesEnablePassword(const SessionState& s) { return s.afterAnswer == ConsoleState::EnablePassword; }

Outcome askedEnablePassword(Outcome out)
{
    out.message.reset();
    return out;
}

Outcome telnetHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (owesEnablePassword(s)) return askedEnablePassword(std::move(out));
    PathCommand c{s, lab, derivedLab(lab)};
    out.message = telnet(c, target(m));
    out.nextMode = c.login ? c.login->mode : s.mode;
    if (c.login) {
        // The lab lists the session the login opened (show sessions, resume);
        // a login that asks its vty password is a session only once the
        // console has taken the password.
        DeviceContext& to = c.login->device;
        if (!c.asksVtyPassword) out.telnetSession = startTelnetSession(lab, to.originDeviceName, to.deviceName).value_or(0);
        out.telnet = std::move(to);
    }
    out.telnetLogin = !out.message;
    // The device reached greets with its message of the day, before its
    // password question or its prompt.
    if (out.telnetLogin) out.message = variableValue(lab, "banner_motd", out.telnet ? out.telnet->deviceName : s.deviceName);
    if (c.asksVtyPassword) out.nextInput = ConsoleState::ConsolePassword;
    return out;
}

Outcome resumeHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (owesEnablePassword(s)) return askedEnablePassword(std::move(out));
    const std::string number = m.valueOf("<TELNET_ID>");
    if (auto to = resume(s, lab, number)) {
        out.message.reset();
        out.telnet = std::move(to->device);
        out.nextMode = to->mode;
        out.telnetSession = to->number;
    } else {
        out.message = sessionNotHeldReply(number);
        out.rejected = true;
    }
    return out;
}

} // namespace

void installPathEngine(Engine& engine)
{
    provideCommandHandler(engine, "ping", pathHandler(&ping));
    provideCommandHandler(engine, "traceroute", pathHandler(&traceroute));
    provideCommandHandler(engine, "telnet", {telnetHandler, {}});
    provideCommandHandler(engine, "resume", {resumeHandler, {}});
    provideCommandHandler(engine, "tracerouteIpv6", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                 const std::string reply = tracerouteIpv6(s, lab, ipv6Target(m));
                                                 if (!reply.empty()) out.message = reply;
                                                 return out;
                                             }, {}});
    provideCommandHandler(engine, "pingIpv6", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                           out.message = pingIpv6Reply(s, lab, ipv6Target(m));
                                           return out;
                                       }, {}});
    engine.services.isReachable = [](const SessionState& s, const Lab& lab, const std::string& address) {
        return isReachable(s, lab, address);
    };
    engine.services.lanCarries = [](const Lab& lab, const std::string& device, const std::string& interface,
                                       const std::string& otherDevice, const std::string& otherInterface) {
        const auto derived = derivedLab(lab);
        const LabSnapshot& tables = derived->tables;
        const InterfaceRow* row = tables.interfaceNamed(device, interface);
        return row && lanJoins(tables, *row, otherDevice, otherInterface);
    };
}

} // namespace kestrun
