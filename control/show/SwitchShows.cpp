// The switch shows built from the switch's configuration variables: trunk
// ports and the brief interface list (twelve ports and the VLAN 1 interface).
#include "ShowSupport.h"
#include "PortsDown.h"
#include "SwitchingState.h"
#include "TableShows.h"

#include "MacAddresses.h"
#include "Vlans.h"
#include "text/Text.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>

namespace kestrun::show {

namespace {

// A std::string, so that it can be joined with + to a literal on either side, which two character
// pointers cannot.
const std::string kCr = kCrLf;

// The ports of a VLAN row, "fa0/n" joined by commas; a line is broken (50
// blanks under the Ports column) before the 5th and 9th port of the default
// row and before the 6th and 10th member of any other row.
std::string portList(const std::vector<int>& ports, bool byPortNumber)
{
    std::string list;
    int count = 0;
    for (int port : ports) {
        // In the default row the break belongs to the port number itself: ports 1, 2, 3, 4, 6 stay
        // on one line because 5 is absent. In other rows c is the count of ports already listed,
        // so 5 there means that the sixth is next.
        const int c = byPortNumber ? port : count;
        const bool wrap = c % 4 == 1 && c > 4;
        list += wrap ? "," + kCr + std::string(50, ' ') : ",";
        list += "fa0/" + std::to_string(port);
        ++count;
    }
    // Every entry brings its comma in front, so the first character is cut off at the end; an
    // empty list has none to cut.
    return list.empty() ? list : list.substr(1);
}

} // namespace

// Reads the switch's ports once into memory, writes the default row, then adds the other VLAN rows
// that the VTP mode lets this switch see. The table goes into the direct text because finish drops
// the empty lines of records, and this layout has a blank line after the default row.
void writeVlans(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long number = switchNumber(lab, device);
    const auto mode = variableValue(lab, "vtp_mode", device);
    // One slot more than there are ports, so that a port number is its own index. A port whose
    // cell has no value stays empty here and matches no VLAN row.
    std::vector<std::optional<long long>> vlanOf(kSwitchPorts + 1);
    std::vector<bool> trunk(kSwitchPorts + 1, false);
    for (int port = 1; port <= kSwitchPorts; ++port) {
        trunk[port] = variableValue(lab, portVariable(port, "_trunk_opmode"), device) == "trunk";
        const VariableCell cell = variableCell(lab, portVariable(port, "_vlan"), device);
        if (cell.value) vlanOf[port] = static_cast<long long>(platform::text::leadingNumber(*cell.value));
    }
    std::string out = "VLAN  NAME    " + std::string(28, ' ') + "Status  Ports" + kCr + std::string(94, '-');
    std::vector<int> defaults;
    // Trunk ports are left out of this row only; the rows below compare the VLAN number alone, so
    // a trunk port set to VLAN 20 is still listed under 20.
    for (int port = 1; port <= kSwitchPorts; ++port)
        if (vlanOf[port] == 1 && !trunk[port]) defaults.push_back(port);
    out += kCr + "1     default " + std::string(28, ' ') + "active  " + portList(defaults, true) + kCr;
    const std::vector<VlanRow> vlans = allVlans(lab);
    enum class Owners { Own, Others, All };
    const auto rows = [&](Owners owners) {
        for (const VlanRow& v : vlans) {
            if ((owners == Owners::Own && v.owner != number) || (owners == Owners::Others && v.owner == number)) continue;
            std::vector<int> members;
            for (int port = 1; port <= kSwitchPorts; ++port)
                if (vlanOf[port] == v.number) members.push_back(port);
            // The number is printed as a signed 16-bit value, so 40000 would read -25536. Each row
            // begins with its line break, which leaves the last one open for the caller to end.
            out += kCr + std::to_string(static_cast<std::int16_t>(v.number)) + "    " + pad(v.name, 36) + "active  "
                   + portList(members, false);
        }
    };
    // A server prints its own VLANs first and those of other switches after them, the latter only
    // while VTP propagates. A client prints all of them or none. A missing or different mode ends
    // with the default row and gets no closing line break.
    if (mode == "transparent") {
        rows(Owners::Own);
    } else if (mode == "server") {
        rows(Owners::Own);
        if (switching::vtpPropagates(lab, device)) rows(Owners::Others);
    } else if (mode == "client") {
        if (switching::vtpPropagates(lab, device)) rows(Owners::All);
    } else {
        text.direct = out;
        return;
    }
    text.direct = out + kCr;
}

void writeVtpStatus(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long number = static_cast<std::int16_t>(switchNumber(lab, device));
    const std::string mode = shownVariable(lab, "vtp_mode", device);
    const std::vector<VlanRow> rows = allVlans(lab);
    const auto all = static_cast<long long>(rows.size());
    const auto own = static_cast<long long>(
        std::count_if(rows.begin(), rows.end(), [&](const VlanRow& v) { return v.owner == number; }));
    long long vlans = 0;
    // With 5 VLANs in the lab, 3 of them its own, a server counts 5 while VTP propagates and 3
    // otherwise; a client counts 5 or 0, and a transparent switch 3 in both cases. Any other mode
    // leaves the count at 0.
    if (mode == "client") vlans = switching::vtpPropagates(lab, device) ? all : 0;
    else if (mode == "server") vlans = switching::vtpPropagates(lab, device) ? all : own;
    else if (mode == "transparent") vlans = own;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct rather than the library's shared buffer. The time is that of
    // the show, and its 17 characters with the terminator fit the 32 bytes.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d-%m-%y %H:%M:%S", &local);
    const auto line = [](const char* label, const std::string& value) { return pad(label, 32) + ": " + value; };
    text.write(line("VTP Version", "2") + kCr + line("Configuration Revision", std::to_string(lab.vtpRevision)) + kCr
               + line("Maximum VLANs supported locally", "1005") + kCr
               + line("Number of existing VLANs", std::to_string(static_cast<std::int16_t>(vlans))) + kCr
               + line("VTP Operating Mode", mode) + kCr + line("VTP Domain Name", shownVariable(lab, "vtp_domain", device))
               + kCr + line("VTP Pruning Mode", shownVariable(lab, "vtp_prun", device)) + kCr
               + line("VTP V2 Mode", "Disabled") + kCr + line("VTP Traps Generation", "Disabled") + kCr
               + line("MD5 digest", "<removed>") + kCr + "Configuration last modified by 0.0.0.0 at " + stamp);
}

void writeSwitchTrunks(ShowRequest& r, ShowText& text)
{
    // Four tables grow side by side in one pass over the ports, so a port stands in all of them or
    // in none. Without a working trunk the four headings are still printed.
    std::string out = "Port    Mode    Enacpsulation    Status    Native vlan";
    std::string allowed = "Port    vlans allowed on trunk";
    std::string active = "Port    vlans allowed and active in management domain ";
    std::string forwarding = "Port    vlans in spanning tree forwarding state and not pruned";
    for (int port = 1; port <= kSwitchPorts; ++port) {
        // A trunk whose line is down trunks nothing.
        if (variableValue(r.lab, portVariable(port, "_trunk_opmode"), r.session.deviceName) != "trunk"
            || switching::portDownAlone(r.lab, r.session.deviceName, "FastEthernet0/" + std::to_string(port)))
            continue;
        const std::string label = pad("fa0/" + std::to_string(port), 8);
        out += kCr + label + "on      802.1q" + std::string(11, ' ') + "trunking      1";
        allowed += kCr + label + "1-4094";
        active += kCr + label + "1";
        forwarding += kCr + label + "1";
    }
    // Appended to the direct text, where the blank lines between the tables survive; as a record
    // they would be dropped.
    text.direct += out + kCr + kCr + allowed + kCr + kCr + active + kCr + kCr + forwarding + kCr;
}

void writeSwitchInterfaceBrief(ShowRequest& r, ShowText& text)
{
    const std::string& device = r.session.deviceName;
    text.write("Interface             IP-Address            OK?     Method      Status    Protocol");
    // An address never given and one taken out ("no ip address") read alike.
    const std::string address = shownVariable(r.lab, "FastEthernet1_ip_address", device);
    // The VLAN interface keeps its state under the "FastEthernet1_" variables. That prefix is not
    // "FastEthernet0/", so shownPortState never turns its line or protocol to "down" and the
    // stored values are printed as they are.
    text.write(pad("vlan " + std::to_string(switching::managementVlan(r.lab, device)), 22)
               + pad(address.empty() ? std::string("Unassigned") : address, 22) + "YES     " + "Manual       " + pad(shownVariable(r.lab, "FastEthernet1_line", device), 11)
               + shownVariable(r.lab, "FastEthernet1_prot", device));
    for (int port = 1; port <= kSwitchPorts; ++port)
        text.write(pad("FastEthernet0/" + std::to_string(port), 22) + pad("Unassigned", 22) + "YES     "
                   + "Manual       " + pad(shownVariable(r.lab, portVariable(port, "_line"), device), 11)
                   + shownVariable(r.lab, portVariable(port, "_prot"), device));
}

void writeMacAddressTable(ShowRequest& r, ShowText& text)
{
    const std::string rule(41, '-');
    text.write("MAC Address Table");
    text.write(rule);
    text.write("Vlan    Mac Address       Type    Ports");
    text.write(rule);
    // The switch's own entries and the lab's, which belong to every switch.
    const std::vector<MacEntryRow> entries = macEntriesOf(r.lab, r.session.deviceName);
    // Rows and total come from the same vector, so the number printed below always equals the rows
    // listed.
    for (const MacEntryRow& entry : entries)
        text.write(pad(std::to_string(static_cast<std::int16_t>(entry.vlan)), 8) + pad(entry.mac, 18) + pad(entry.type, 8)
                   + entry.port);
    text.write("Total Mac Addresses for this criterion:" + std::to_string(entries.size()));
}

void writeVlanMembership(ShowRequest& r, ShowText& text)
{
    text.write("Port    VLAN    Membership Type");
    text.write(std::string(31, '-'));
    for (int port = 1; port <= kSwitchPorts; ++port) {
        const VariableCell cell = variableCell(r.lab, portVariable(port, "_vlan"), r.session.deviceName);
        long long vlan = 0;
        if (cell.value) {
            const auto wanted = static_cast<long long>(platform::text::leadingNumber(*cell.value));
            const bool known = vlanDefined(r.lab, wanted);
            // A port set to VLAN 30 that is not defined is shown in VLAN 1. Zero is kept as it is,
            // so that the range check below leaves the port out, just as it does for a cell
            // without a value.
            vlan = known || wanted == 0 ? wanted : 1;
        }
        // This check must come before the padding: it limits the number to four digits, so 9 minus
        // its length cannot go below zero and wrap to a huge size.
        if (vlan < 1 || vlan > 1005) continue;
        const std::string number = std::to_string(vlan);
        text.write(pad(std::to_string(port), 8) + number + std::string(9 - number.size(), ' ') + "Static");
    }
}

} // namespace kestrun::show
