#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::text::iequals;

constexpr const char* kCrLf = "\r\n";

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

    // Unset, or not applicable (a work station): no vty password. "no login"
    // turns the check off while the password stays.
    const VariableTable& variables = tables.variables();
    const bool login = variables.value("linevty_login", device) != "disable";
    if (const auto vtyPassword = variables.value("linevty_pass", device); login && vtyPassword) {
        const std::string& password = *vtyPassword;
        s.expectedPassword = password;
        s.passwordMaxLength = static_cast<int>(password.size());
        s.startPrompt = "password:";
        s.passwordChars.assign(password.size() + 1, std::string());
        s.passwordCharCount = 0;
        s.vtyPasswordPrompt = true;
    }
    if (!command.writableLab) return;
    Lab& lab = *command.writableLab;
    if (variables.cell("telnetsession_id", device).state == VariableState::Unset)
        storeVariable(lab, "telnetsession_id", device, std::to_string(++s.telnetCount));
    std::string freeSlot;
    for (const char* slot : {"telneted_host1", "telneted_host2", "telneted_host3"}) {
        const VariableCell cell = variables.cell(slot, s.originDeviceName);
        if (cell.value == device) return;
        if (cell.state == VariableState::Unset && freeSlot.empty()) freeSlot = slot;
    }
    if (!freeSlot.empty()) storeVariable(lab, freeSlot, s.originDeviceName, device);
}

// The facing address of a router towards a device: its first interface whose
// neighbour is that device.
std::string facingAddress(const PathTables& tables, const std::string& router, const std::string& device)
{
    for (const auto& row : tables.interfacesOf(router))
        if (row.farEnd && iequals(row.farEnd->device, device)) return row.ip.value_or("");
    return {};
}

std::string padded(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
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
    const VariableTable& variables = tables.variables();
    // The number names the device whose session it is (or, as the rows are
    // read together, the device whose host name it is); without a host name
    // row nothing changes.
    if (!variables.hasRow("hostname")) return false;
    for (const char* row : {"telnetsession_id", "hostname"}) {
        const auto device = variables.deviceWhere(row, number);
        if (!device) continue;
        session.deviceName = *device;
        session.hostName = variables.cell("hostname", *device).shown();
        if (const auto kind = tables.deviceKind(session.deviceName)) session.deviceKind = kind;
        session.mode = Mode::User;
        return true;
    }
    return false;
}

std::string sessionsText(const SessionState& session, const Lab& lab)
{
    const LabSnapshot tables(lab);
    std::string text = "Conn   Host      Address        Byte  Idle  Conn Name ";
    for (int k = 1; k <= 3; ++k) {
        const auto host = tables.variables().value("telneted_host" + std::to_string(k), session.deviceName);
        const auto id = host ? tables.variables().value("telnetsession_id", *host) : std::nullopt;
        if (!id) continue;  // no row of unset markers for a free slot
        text += kCrLf + padded(*id, 7) + padded(*host, 10) + padded(facingAddress(tables, *host, session.deviceName), 15)
                + "0     " + "0     " + *host;
    }
    return text;
}

std::string usersText(const SessionState& session, const Lab& lab)
{
    const LabSnapshot tables(lab);
    std::string text = "Line         User      Host(s)    Idle        Location";
    if (!tables.variables().value("telnetsession_id", session.deviceName)) return text;
    // The location: the first NAT mapping's inside global address, else the
    // first pool's first address, else the origin router's facing address.
    std::string location;
    bool found = false;
    auto& db = lab.db();
    if (lab.hasTable(lab.natInOutTable)) {
        auto rs = db.query("SELECT inside_global FROM " + quoteIdentifier(lab.natInOutTable) + " ORDER BY rowid LIMIT 1");
        if (!rs.eof()) {
            location = rs.text(0);
            found = true;
        }
    }
    if (!found) {
        auto rs = db.query("SELECT beg_in_global FROM nat_pool ORDER BY rowid LIMIT 1");
        if (!rs.eof()) {
            location = rs.text(0);
            found = true;
        }
    }
    if (!found) location = facingAddress(tables, session.originDeviceName, session.deviceName);
    return text + kCrLf + "*2 vty 0" + "     " + padded(session.originDeviceName, 10) + "idle       " + "00:00:00    "
           + location;
}

} // namespace kestrun
