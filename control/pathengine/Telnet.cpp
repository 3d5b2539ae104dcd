#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::text::iequals;

// The actual name of the device's column (found without regard to case); "" when none.
std::string columnOf(const PathTables& tables, const std::string& device)
{
    for (const auto& column : tables.deviceColumns())
        if (iequals(column, device)) return column;
    return {};
}

void writeVariable(const Lab& lab, const std::string& name, const std::string& column, const std::string& value)
{
    if (column.empty() || !platform::db::isSafeIdentifier(lab.variablesTable)) return;
    lab.db().execute("UPDATE " + quoteIdentifier(lab.variablesTable) + " SET " + quoteIdentifier(column)
                         + " = ? WHERE Config_Variable = ?",
                     {value, name});
}

// The host name the typed target stands for: a router or work-station
// address, or a switch's management address, gives the host name of its
// device; any other word is a host name itself.
std::string targetHostName(const PathTables& tables, const std::string& word)
{
    if (platform::text::split(word, '.').size() != 4) return word;
    std::string device;
    if (auto row = tables.interfaceByIp(word)) {
        device = row->device;
    } else if (const auto* management = tables.variableRow("FastEthernet1_ip_address")) {
        for (std::size_t i = 0; i < management->size(); ++i)
            if ((*management)[i] == word) {
                device = tables.deviceColumns()[i];
                break;
            }
    }
    const auto host = tables.variable("hostname", device, true);
    return host ? *host : word;
}

// A password variable holds a password unless it is empty or a marker for none.
bool passwordSet(const std::optional<std::string>& value)
{
    return value && !value->empty() && *value != "nill" && *value != "NA";
}

bool hasEnablePassword(const PathTables& tables, const std::string& device)
{
    return passwordSet(tables.variable("enable_password", device, true))
           || passwordSet(tables.variable("secret_password", device, true));
}

// Moves the console onto the device reached by telnet: remembers where it
// came from, arms the vty password prompt, numbers the device's session the
// first time and records it in a free telnet slot of the origin. A target
// that no device's host name matches leaves everything as it is.
void telnetLogin(PathCommand& command, const std::string& word)
{
    const PathTables& tables = command.tables;
    SessionState& s = command.session;
    const std::string host = targetHostName(tables, word);
    const std::string device = deviceOfHostname(tables, host);
    if (device.empty()) return;
    s.originHostName = s.hostName;
    s.originDeviceName = s.deviceName;
    s.deviceName = device;
    s.hostName = host;
    if (const auto kind = tables.deviceKind(device)) s.deviceKind = kind;
    // A work station has its own prompt. A device whose privileged mode has a
    // password is reached at ">", as is any device reached from a work station
    // (which has no privileged mode to bring along).
    if (s.deviceKind == DeviceKind::WorkStation) s.mode = Mode::WorkStation;
    else if (s.mode == Mode::WorkStation || hasEnablePassword(tables, device)) s.mode = Mode::User;

    // "nill", and "NA" (not applicable: a work station), mean no vty password.
    // "no login" turns the check off while the password stays.
    const std::string password = tables.variable("linevty_pass", device, true).value_or("nill");
    const bool login = tables.variable("linevty_login", device, true).value_or("") != "disable";
    if (login && password != "nill" && password != "NA" && !password.empty()) {
        s.expectedPassword = password;
        s.passwordMaxLength = static_cast<int>(password.size());
        s.startPrompt = "password:";
        s.passwordChars.assign(password.size() + 1, std::string());
        s.passwordCharCount = 0;
        command.asksVtyPassword = true;
    }
    const Lab& lab = command.lab;
    const std::string column = columnOf(tables, device);
    if (tables.variable("telnetsession_id", device, false).value_or("") == "nill")
        writeVariable(lab, "telnetsession_id", column, std::to_string(++s.telnetCount));
    const std::string origin = columnOf(tables, s.originDeviceName);
    std::string freeSlot;
    for (const char* slot : {"telneted_host1", "telneted_host2", "telneted_host3"}) {
        const std::string value = tables.variable(slot, s.originDeviceName, false).value_or("");
        if (value == device) return;
        if (value == "nill" && freeSlot.empty()) freeSlot = slot;
    }
    if (!freeSlot.empty()) writeVariable(lab, freeSlot, origin, device);
}

} // namespace

std::optional<std::string> telnet(PathCommand& command, const std::string& word)
{
    // A failed telnet leaves the console in the mode it was typed in.
    if (!reachTarget(command, word, "telnet")) return "% Unrecognized host or address, or protocol not running.";
    telnetLogin(command, word);
    return std::nullopt;
}

bool resume(SessionState& session, const Lab& lab, const std::string& number)
{
    const LabSnapshot tables(lab);
    const auto* hosts = tables.variableRow("hostname");
    const auto* sessions = tables.variableRow("telnetsession_id");
    // The number names the device whose session it is (or, as the rows are
    // read together, the device whose host name it is); without a host name
    // row nothing changes.
    if (!hosts) return false;
    for (const auto* row : {sessions, hosts}) {
        if (!row) continue;
        for (std::size_t i = 0; i < row->size(); ++i) {
            if ((*row)[i] != number) continue;
            session.deviceName = tables.deviceColumns()[i];
            session.hostName = (*hosts)[i];
            if (const auto kind = tables.deviceKind(session.deviceName)) session.deviceKind = kind;
            session.mode = Mode::User;
            return true;
        }
    }
    return false;
}

} // namespace kestrun
