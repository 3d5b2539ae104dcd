/*
 * Turns the word given to a command into candidate addresses and looks for the first one that a
 * packet can reach and return from. A word resolves either to itself or, as a host name, to the
 * addresses of the device bearing it. Each address is then sent on a round trip from the session's
 * device, and the outcome decides the text shown or the yes or no returned.
 */
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun {

namespace {

constexpr const char* kCrLf = "\r\n";

} // namespace

std::string deviceOfHostname(const PathTables& tables, const std::string& hostName)
{
    return tables.variables().deviceWhere("hostname", hostName).value_or("");
}

std::vector<std::string> targetAddresses(const PathTables& tables, const std::string& word)
{
    // A word with a dot passes unchecked as an address, so a host name containing a dot is not
    // looked up.
    if (word.find('.') != std::string::npos) return {word};
    const std::string device = deviceOfHostname(tables, word);
    if (device.empty()) return {};
    return deviceAddresses(tables, device);
}

std::vector<std::string> deviceAddresses(const PathTables& tables, const std::string& device)
{
    std::vector<std::string> out;
    // A switch has one address, kept as a variable; an unset or unreadable one leaves the list
    // empty.
    if (tables.deviceKind(device) == DeviceKind::Switch) {
        const std::string a = tables.variables().value("FastEthernet1_ip_address", device).value_or("");
        if (ipv4::valueOf(a)) out.push_back(a);
        return out;
    }
    // Table order here is the order in which reachTarget tries the addresses.
    for (const InterfaceRow* row : tables.interfacesOf(device))
        if (row->ip && ipv4::valueOf(*row->ip)) out.push_back(*row->ip);
    return out;
}

std::optional<Reach> reachTarget(PathCommand& command, const std::string& word, const std::string& traffic)
{
    // Cleared first, so a word that resolves to nothing also ends as not reached.
    command.reached = false;
    for (const auto& address : targetAddresses(command.tables, word)) {
        Forwarder forwarder(command.interfaces, command.routes, traffic);
        Delivery delivery = forwarder.roundTrip(command.session.deviceName, address);
        if (delivery.delivered) {
            command.reached = true;
            return Reach{address, std::move(delivery)};
        }
    }
    return std::nullopt;
}

std::string pingSuccessText(const std::string& address)
{
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to " + " "
           + address + " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf
           + "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
}

std::string ping(PathCommand& command, const std::string& word)
{
    if (const auto reach = reachTarget(command, word, "ping")) return pingSuccessText(reach->address);
    return "Trying " + word + kCrLf + "% Destination unreachable; gateway or host down";
}

bool isReachable(const SessionState& session, const Lab& lab, const std::string& address)
{
    const std::string wanted = platform::text::trim(address);
    // Unlike ping, this takes no host name: a word that does not read as an address gives false.
    if (!ipv4::valueOf(wanted)) return false;
    try {
        // The command works on a copy, which leaves the caller's session untouched.
        SessionState asking = session;
        PathCommand command{asking, lab, derivedLab(lab)};
        return reachTarget(command, wanted, "ping").has_value();
    } catch (const platform::db::DbError&) {
        return false;  // tables that cannot be read show no path
    }
}

} // namespace kestrun
