#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "TelnetSessions.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {


// The host name the typed target stands for: a router or work-station
// address, or a switch's management address, gives the host name of its
// device; any other word is a host name itself.
std::string targetHostName(const PathTables& tables, const std::string& word)
{
    if (platform::text::split(word, '.').size() != 4) return word;
    std::string device;
    if (auto row = tables.interfaceByIp(word)) {
        device = row->device;
    } else {
        device = tables.variables().deviceWhere("FastEthernet1_ip_address", word).value_or("");
    }
    return tables.variables().value("hostname", device).value_or(word);
}

bool hasEnablePassword(const PathTables& tables, const std::string& device)
{
    return tables.variables().value("enable_password", device) || tables.variables().value("secret_password", device);
}

// Moves the console onto the device reached by telnet: remembers where it
// came from, arms the vty password prompt, numbers the device's session the
// first time and records it in a free telnet slot of the origin. The move is
// the command's login, which the line hands back; the session stays as it is
// while the line runs. A target that no device's host name matches moves
// nothing.
void telnetLogin(PathCommand& command, const std::string& word)
{
    const PathTables& tables = command.tables;
    const SessionState& s = command.session;
    const std::string host = targetHostName(tables, word);
    const std::string device = deviceOfHostname(tables, host);
    if (device.empty()) return;
    PathCommand::Login& login = command.login.emplace(PathCommand::Login{s, s.mode});
    DeviceContext& to = login.device;
    to.originHostName = s.hostName;
    to.originDeviceName = s.deviceName;
    to.deviceName = device;
    to.hostName = host;
    if (const auto kind = tables.deviceKind(device)) to.deviceKind = kind;
    // A work station has its own prompt. A device whose privileged mode has a
    // password is reached at ">", as is any device reached from a work station
    // (which has no privileged mode to bring along).
    if (to.deviceKind == DeviceKind::WorkStation) login.mode = Mode::WorkStation;
    else if (s.mode == Mode::WorkStation || hasEnablePassword(tables, device)) login.mode = Mode::User;

    // Unset, or not applicable (a work station): no vty password. "no login"
    // turns the check off while the password stays.
    const VariableTable& variables = tables.variables();
    const bool vtyLogin = variables.value("linevty_login", device) != "disable";
    if (const auto vtyPassword = variables.value("linevty_pass", device); vtyLogin && vtyPassword) {
        const std::string& password = *vtyPassword;
        to.expectedPassword = password;
        to.passwordMaxLength = static_cast<int>(password.size());
        to.startPrompt = "password:";
        to.passwordChars.assign(password.size() + 1, std::string());
        to.passwordCharCount = 0;
        command.asksVtyPassword = true;
    }
}

} // namespace

std::optional<std::string> telnet(PathCommand& command, const std::string& word)
{
    // A failed telnet leaves the console in the mode it was typed in.
    if (!reachTarget(command, word, "telnet")) return "% Unrecognized host or address, or protocol not running.";
    // A device whose session list is full opens no further session, which
    // nothing could list, resume or end.
    if (!hasFreeTelnetSlot(command.lab, command.session.deviceName)) return kNoFreeTelnetSlot;
    telnetLogin(command, word);
    return std::nullopt;
}

std::optional<std::string> telnetArrivalAddress(const Lab& lab, const std::string& origin, const std::string& device)
{
    const auto derived = derivedLab(lab);
    for (const auto& address : deviceAddresses(derived->tables, device)) {
        Forwarder forwarder(derived->interfaces, derived->routes, "telnet");
        const Delivery delivery = forwarder.roundTrip(origin, address);
        if (delivery.delivered) return delivery.source;
    }
    return std::nullopt;
}

std::optional<ResumedSession> resume(const SessionState& session, const Lab& lab, const std::string& number)
{
    const auto derived = derivedLab(lab);
    const LabSnapshot& tables = derived->tables;
    const VariableTable& variables = tables.variables();
    // The number names a session the console's device holds: the one with
    // that number or, as the host names are read with the numbers, the one
    // whose device has it for host name. A session another device holds is
    // not this one's to resume. Without a host name row nothing changes.
    if (!variables.hasRow("hostname")) return std::nullopt;
    const auto held = telnetSessionsFrom(lab, session.deviceName);
    auto found = std::find_if(held.begin(), held.end(), [&](const TelnetSession& t) { return std::to_string(t.number) == number; });
    if (found == held.end())
        found = std::find_if(held.begin(), held.end(), [&](const TelnetSession& t) {
            return variables.value("hostname", t.target) == number;
        });
    if (found == held.end()) return std::nullopt;
    ResumedSession to{session, Mode::User, found->number};
    to.device.deviceName = found->target;
    to.device.hostName = variables.cell("hostname", found->target).shown();
    if (const auto kind = tables.deviceKind(found->target)) to.device.deviceKind = kind;
    // A work station answers at its own prompt, as a telnet reaches it.
    if (to.device.deviceKind == DeviceKind::WorkStation) to.mode = Mode::WorkStation;
    // The session came from the device that holds it.
    to.device.originDeviceName = session.deviceName;
    to.device.originHostName = session.hostName;
    return to;
}

} // namespace kestrun
