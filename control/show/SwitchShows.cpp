// The switch shows built from the switch's configuration variables: trunk
// ports and the brief interface list (twelve ports and the VLAN 1 interface).
#include "ShowSupport.h"
#include "TableShows.h"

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

} // namespace kestrun::show
