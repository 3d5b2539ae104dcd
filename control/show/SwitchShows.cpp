// The switch shows built from the switch's configuration variables: trunk
// ports and the brief interface list (twelve ports and the VLAN 1 interface).
#include "ShowSupport.h"
#include "Switching.h"
#include "TableShows.h"

#include "text/Text.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;
constexpr int kSwitchPorts = 12;

// The ports of a VLAN row, "fa0/n" joined by commas; a line is broken (50
// blanks under the Ports column) before the 5th and 9th port of the default
// row and before the 6th and 10th member of any other row.
std::string portList(const std::vector<int>& ports, bool byPortNumber)
{
    std::string list;
    int count = 0;
    for (int port : ports) {
        const int c = byPortNumber ? port : count;
        const bool wrap = c % 4 == 1 && c > 4;
        list += wrap ? "," + kCr + std::string(50, ' ') : ",";
        list += "fa0/" + std::to_string(port);
        ++count;
    }
    return list.empty() ? list : list.substr(1);
}

} // namespace

void writeVlans(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long number = switchNumber(lab, device);
    const auto mode = variableValue(lab, "vtp_mode", device);
    std::vector<std::optional<long long>> vlanOf(kSwitchPorts + 1);
    std::vector<bool> trunk(kSwitchPorts + 1, false);
    for (int port = 1; port <= kSwitchPorts; ++port) {
        trunk[port] = variableValue(lab, portVariable(port, "_trunk_opmode"), device) == "trunk";
        const VariableCell cell = variableCell(lab, portVariable(port, "_vlan"), device);
        if (cell.value) vlanOf[port] = static_cast<long long>(platform::text::leadingNumber(*cell.value));
    }
    std::string out = "VLAN  NAME    " + std::string(28, ' ') + "Status  Ports" + kCr + std::string(94, '-');
    std::vector<int> defaults;
    for (int port = 1; port <= kSwitchPorts; ++port)
        if (vlanOf[port] == 1 && !trunk[port]) defaults.push_back(port);
    out += kCr + "1     default " + std::string(28, ' ') + "active  " + portList(defaults, true) + kCr;
    const auto rows = [&](const std::string& where, const platform::db::Params& params) {
        for (auto v = lab.db().query("SELECT vlan_num, vlan_name FROM vlan_info" + where + " ORDER BY rowid", params);
             !v.eof(); v.moveNext()) {
            std::vector<int> members;
            for (int port = 1; port <= kSwitchPorts; ++port)
                if (vlanOf[port] == v[0].toInt()) members.push_back(port);
            out += kCr + std::to_string(static_cast<std::int16_t>(v[0].toInt())) + "    " + pad(v.text(1), 36) + "active  "
                   + portList(members, false);
        }
    };
    if (mode == "transparent") {
        rows(" WHERE ref_dev = ?", {number});
    } else if (mode == "server") {
        rows(" WHERE ref_dev = ?", {number});
        if (switching::vtpPropagates(lab, device)) rows(" WHERE ref_dev <> ?", {number});
    } else if (mode == "client") {
        if (switching::vtpPropagates(lab, device)) rows("", {});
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
    const auto countWhere = [&](const std::string& where, const platform::db::Params& params) {
        return lab.db().scalar("SELECT COUNT(vlan_num) FROM vlan_info" + where, params).toInt();
    };
    long long vlans = 0;
    if (mode == "client") vlans = switching::vtpPropagates(lab, device) ? countWhere("", {}) : 0;
    else if (mode == "server") vlans = switching::vtpPropagates(lab, device) ? countWhere("", {}) : countWhere(" WHERE ref_dev = ?", {number});
    else if (mode == "transparent") vlans = countWhere(" WHERE ref_dev = ?", {number});
    const std::time_t now = std::time(nullptr);
    std::tm local{};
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
    std::string out = "Port    Mode    Enacpsulation    Status    Native vlan";
    std::string allowed = "Port    vlans allowed on trunk";
    std::string active = "Port    vlans allowed and active in management domain ";
    std::string forwarding = "Port    vlans in spanning tree forwarding state and not pruned";
    for (int port = 1; port <= kSwitchPorts; ++port) {
        if (variableValue(r.lab, portVariable(port, "_trunk_opmode"), r.session.deviceName) != "trunk") continue;
        const std::string label = pad("fa0/" + std::to_string(port), 8);
        out += kCr + label + "on      802.1q" + std::string(11, ' ') + "trunking      1";
        allowed += kCr + label + "1-4094";
        active += kCr + label + "1";
        forwarding += kCr + label + "1";
    }
    text.direct += out + kCr + kCr + allowed + kCr + kCr + active + kCr + kCr + forwarding + kCr;
}

void writeSwitchInterfaceBrief(ShowRequest& r, ShowText& text)
{
    const std::string& device = r.session.deviceName;
    text.write("Interface             IP-Address            OK?     Method      Status    Protocol");
    text.write(pad("vlan " + std::to_string(switching::managementVlan(r.lab, device)), 22)
               + pad(shownVariable(r.lab, "FastEthernet1_ip_address", device), 22) + "YES     " + "Manual       " + pad(shownVariable(r.lab, "FastEthernet1_line", device), 11)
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
    const platform::db::Params device = {r.session.deviceName};
    for (auto rows = r.lab.db().query("SELECT vla_num, mac_addr, type, ports FROM mac_addr "
                                      "WHERE dev_name IS NULL OR dev_name = ? ORDER BY rowid",
                                      device);
         !rows.eof(); rows.moveNext())
        text.write(pad(std::to_string(static_cast<std::int16_t>(rows[0].toInt())), 8) + pad(rows.text(1), 18)
                   + pad(rows.text(2), 8) + rows.text(3));
    text.write("Total Mac Addresses for this criterion:"
               + r.lab.db().scalar("SELECT COUNT(mac_addr) FROM mac_addr WHERE dev_name IS NULL OR dev_name = ?", device)
                     .toString());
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
            const bool known = !r.lab.db().query("SELECT vlan_num FROM vlan_info WHERE vlan_num = ?", {wanted}).eof();
            vlan = known || wanted == 0 ? wanted : 1;
        }
        if (vlan < 1 || vlan > 1005) continue;
        const std::string number = std::to_string(vlan);
        text.write(pad(std::to_string(port), 8) + number + std::string(9 - number.size(), ' ') + "Static");
    }
}

} // namespace kestrun::show
