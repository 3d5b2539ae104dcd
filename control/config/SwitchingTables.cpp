// The look-ups that the switching handlers and shows share: configuration
// variable cells, switch numbers, the VLANs a switch knows through VTP and
// spanning-tree port rows.
#include "Switching.h"

#include "ConfigSupport.h"
#include "Devices.h"
#include "db/Database.h"
#include "text/Text.h"

#include <optional>

namespace kestrun::switching {

namespace {

bool isSwitch(Lab& lab, const std::string& device) { return kindOfDevice(lab, device) == DeviceKind::Switch; }

// The connected links of a device: its port, the device and the port at the far end.
platform::db::Recordset linksOf(Lab& lab, const std::string& device)
{
    const std::string d = config::tbl(lab.routerDeviceTable), i = config::tbl(lab.routerInterfaceTable);
    // Table names cannot be bound as parameters, so they are joined into the text; the device name
    // is bound. Callers read the columns by position, and the rowid order settles which link
    // vtpPropagates sees last.
    return lab.db().query("SELECT " + i + ".int_name, " + i + ".next_hop_devname, " + i + ".next_hop_intname FROM " + d
                              + " INNER JOIN " + i + " ON " + d + ".dev_no = " + i + ".ref WHERE " + d
                              + ".dev_name = ? AND " + i + ".next_hop_devname <> 'UA' ORDER BY " + i + ".rowid",
                          {device});
}

} // namespace

// Accepts an optional sign followed by digits alone: "-5" and "007" (7) pass, while "", "+", " 5"
// and "12a" give nullopt.
std::optional<long long> wholeNumber(const std::string& text)
{
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Eighteen digits always fit a long long, so std::stoll below cannot throw out_of_range.
    // Leading zeros count towards the limit.
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return std::stoll(text);
}

// Judges one neighbouring switch, and looks one switch further only when that neighbour is
// transparent. Domains and passwords are compared as optionals, so two unset values match, but an
// unset trunk mode never equals "trunk".
bool vtpPropagates(Lab& lab, const std::string& device)
{
    const auto value = [&](const std::string& variable, const std::string& of) { return variableValue(lab, variable, of); };
    const auto domain = value("vtp_domain", device), password = value("vtp_pass", device);
    std::optional<std::string> neighbour;
    std::optional<std::string> mode, neighbourDomain, neighbourPassword, farTrunk, ownTrunk;
    // Each link to a switch overwrites all five values together, so after the loop they describe
    // the last such link.
    for (auto links = linksOf(lab, device); !links.eof(); links.moveNext()) {
        const std::string name = links.text(1);
        if (!isSwitch(lab, name)) continue;
        neighbour = name;
        mode = value("vtp_mode", name);
        neighbourDomain = value("vtp_domain", name);
        neighbourPassword = value("vtp_pass", name);
        // Each end's trunk mode is stored under its own port name, such as
        // "FastEthernet0/1_trunk_opmode", on its own device.
        farTrunk = value(links.text(2) + "_trunk_opmode", name);
        ownTrunk = value(links.text(0) + "_trunk_opmode", device);
    }
    if (!neighbour) return false;
    // An unset mode also takes this branch, since an empty optional differs from "transparent".
    if (mode != "transparent")
        return ownTrunk == "trunk" && farTrunk == "trunk" && neighbourDomain == domain && neighbourPassword == password;
    bool behind = false;
    std::optional<std::string> behindDomain, behindPassword, behindTrunk;
    for (auto links = linksOf(lab, *neighbour); !links.eof(); links.moveNext()) {
        const std::string name = links.text(1);
        // The neighbour's links include the one back to the starting device, which must not count
        // as a switch behind it.
        if (name == device || !isSwitch(lab, name)) continue;
        behind = true;
        behindDomain = value("vtp_domain", name);
        behindPassword = value("vtp_pass", name);
        behindTrunk = value(links.text(2) + "_trunk_opmode", name);
    }
    // The transparent neighbour's own domain and password play no part; those of the switch behind
    // it must match.
    return behind && ownTrunk == "trunk" && farTrunk == "trunk" && behindTrunk == "trunk" && behindDomain == domain
           && behindPassword == password;
}

std::string defaultVlanName(long long number)
{
    std::string digits = std::to_string(number);
    // Pads to four digits: 10 becomes "VLAN0010", 12345 stays "VLAN12345". Without the size test
    // the unsigned subtraction would wrap for longer numbers.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "VLAN" + digits;
}

long long managementVlan(Lab& lab, const std::string& device)
{
    const auto vlan = wholeNumber(variableValue(lab, "FastEthernet1_vlan", device).value_or(""));
    // A missing, non-numeric, zero or negative setting falls back to VLAN 1.
    return vlan && *vlan >= 1 ? *vlan : 1;
}

bool vlanKnown(Lab& lab, const std::string& device, long long vlan)
{
    if (vlan == 1) return true;
    const auto row = [&](const std::string& where, const platform::db::Params& params) {
        // The condition is pasted into the SQL, so pass only literal text and bind the values.
        return !lab.db().scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ?" + where + " LIMIT 1", params).isNull();
    };
    if (row(" AND ref_dev = ?", {vlan, switchNumber(lab, device)})) return true;
    const auto mode = variableValue(lab, "vtp_mode", device);
    // With no device condition, a row of any device for this VLAN is enough.
    return (mode == "server" || mode == "client") && vtpPropagates(lab, device) && row("", {vlan});
}

VlanScope spanningTreeScope(Lab& lab, long long vlan)
{
    VlanScope scope{vlan};
    // VLAN 1 returns with only its number set; no device or port is collected.
    if (vlan == 1) return scope;
    for (const DeviceRow& device : allDevices(lab)) {
        // The sets hold lower-case names, so look-ups in them need lower case too; the table
        // queries keep the stored spelling.
        const std::string name = platform::text::lower(device.name);
        if (device.kind != DeviceKind::Switch) scope.hosts.insert(name);
        if (device.kind != DeviceKind::Switch || !vlanKnown(lab, device.name, vlan)) continue;
        scope.switches.insert(name);
        // The switch's ports: those the variables table holds a VLAN for.
        for (int n = 1;; ++n) {
            const std::string port = "FastEthernet0/" + std::to_string(n);
            const auto access = variableCell(lab, port + "_vlan", device.name).value;
            // The first port without a VLAN cell ends the scan, so ports must be numbered from 1
            // without gaps.
            if (!access) break;
            const bool trunk = variableValue(lab, port + "_trunk_opmode", device.name) == "trunk";
            // A trunk port joins whatever its VLAN cell says; a cell that is no whole number never
            // equals the VLAN.
            if (trunk || wholeNumber(*access) == vlan) scope.ports.insert({name, platform::text::lower(port)});
        }
    }
    return scope;
}

void registerSpanningTreePort(Lab& lab, const std::string& device, const std::string& port)
{
    if (port.empty()) return;
    const long long number = switchNumber(lab, device);
    auto existing = lab.db().scalar("SELECT 1 FROM stp_portinfo WHERE devnum = ? AND devname = ? AND ports = ? LIMIT 1",
                                    {number, device, port});
    // Registering the same port again leaves its existing row untouched.
    if (!existing.isNull()) return;
    lab.db().execute("INSERT INTO stp_portinfo (devnum, devname, ports) VALUES (?, ?, ?)", {number, device, port});
}

} // namespace kestrun::switching
