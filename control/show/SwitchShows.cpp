// The switch shows built from the switch's configuration variables: trunk
// ports and the brief interface list (twelve ports and the VLAN 1 interface).
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

#include <cstdint>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;
constexpr int kSwitchPorts = 12;

std::string portVariable(int port, const char* what)
{
    return "FastEthernet0/" + std::to_string(port) + what;
}

} // namespace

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
    text.write("vlan 1                " + pad(variableValue(r.lab, "FastEthernet1_ip_address", device), 22) + "YES     "
               + "Manual       " + pad(variableValue(r.lab, "FastEthernet1_line", device), 11)
               + variableValue(r.lab, "FastEthernet1_prot", device));
    for (int port = 1; port <= kSwitchPorts; ++port)
        text.write(pad("FastEthernet0/" + std::to_string(port), 22) + pad("Unassigned", 22) + "YES     "
                   + "Manual       " + pad(variableValue(r.lab, portVariable(port, "_line"), device), 11)
                   + variableValue(r.lab, portVariable(port, "_prot"), device));
}

void writeMacAddressTable(ShowRequest& r, ShowText& text)
{
    const std::string rule(41, '-');
    text.write("MAC Address Table");
    text.write(rule);
    text.write("Vlan    Mac Address       Type    Ports");
    text.write(rule);
    for (auto rows = r.lab.db().query("SELECT vla_num, mac_addr, type, ports FROM mac_addr ORDER BY rowid"); !rows.eof();
         rows.moveNext())
        text.write(pad(std::to_string(static_cast<std::int16_t>(rows[0].toInt())), 8) + pad(rows.text(1), 18)
                   + pad(rows.text(2), 8) + rows.text(3));
    text.write("Total Mac Addresses for this criterion:"
               + r.lab.db().scalar("SELECT COUNT(mac_addr) FROM mac_addr").toString());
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
