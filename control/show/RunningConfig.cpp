#include "RunningConfig.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "Switching.h"
#include "TemplateFile.h"

#include "text/Text.h"

#include <initializer_list>
#include <optional>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// The IPv6 address and mask of an interface, "Not Set" when it has none.
std::pair<std::string, std::string> ipv6Of(Lab& lab, const std::string& interfaceName, long long routerNo)
{
    auto rs = lab.db().query("SELECT ip_fulladd, subnet_mask FROM IPV_Info WHERE int_name = ? AND ref = ? "
                             "AND ip_fulladd <> 'UA' ORDER BY rowid",
                             {interfaceName, routerNo});
    if (rs.eof()) return {"Not Set", "Not Set"};
    return {rs.text(0), rs.text(1)};
}

// "ip nat inside" or "ip nat outside" when the interface is marked a NAT side.
std::string natSideLine(Lab& lab, const std::string& interfaceName, long long routerNo)
{
    auto rs = lab.db().query("SELECT nat_inside_int, nat_outside_int FROM " + table(lab.routerInterfaceTable)
                                 + " WHERE ref = ? AND int_name = ? ORDER BY rowid",
                             {routerNo, interfaceName});
    if (rs.eof()) return {};
    if (rs[0].toBool()) return kCr + "ip nat inside";
    if (rs[1].toBool()) return kCr + "ip nat outside";
    return {};
}

// The lines of one interface, from "interface" to "description", then its NAT side.
std::string interfaceLines(Lab& lab, const platform::db::Recordset& row, long long routerNo)
{
    const std::string name = row.text(3);
    const auto [v6, v6mask] = ipv6Of(lab, name, routerNo);
    return "interface " + name + kCr + "ip address " + row.text(4) + kCr + "mask address " + row.text(5) + kCr
           + "ipv6 address " + v6 + kCr + "ipv6 mask address " + v6mask + kCr + "description " + row.text(9)
           + natSideLine(lab, name, routerNo);
}

// The router's static and default routes, one "ip route" line each as typed.
std::string staticRouteLines(Lab& lab, long long routerNo)
{
    std::string text;
    auto rs = lab.db().query("SELECT dest_ipadd, dest_mask, nexthop_ipadd FROM staticroutedet WHERE refdev = ? "
                             "ORDER BY rowid",
                             {routerNo});
    for (; !rs.eof(); rs.moveNext())
        text += "ip route " + rs.text(0) + " " + rs.text(1) + " " + rs.text(2) + kCr;
    return text;
}

std::string lineSection(Lab& lab, const std::string& device)
{
    const std::string console = variableValue(lab, "lineconsole_pass", device);
    const std::string aux = variableValue(lab, "lineaux_pass", device);
    const std::string vty = variableValue(lab, "linevty_pass", device);
    std::string text = "line cons 0";
    if (console != "nill") text += kCr + "Password " + console + kCr + "login";
    text += kCr + "line aux 0";
    if (aux != "nill") text += kCr + "Password " + aux + kCr + "login";
    if (vty != "nill") text += kCr + "line vty 0 4 " + kCr + "Password " + vty + kCr + "login";
    else text += kCr + "line vty 0 4";
    return text;
}

// The rows of one routing protocol on the device: address, mask and, for
// OSPF, the area.
platform::db::Recordset protocolRows(Lab& lab, const std::string& deviceTable, const std::string& interfaceTable,
                                     const char* protocol, const std::string& device, bool withArea)
{
    const std::string d = table(deviceTable), i = table(interfaceTable);
    return lab.db().query("SELECT " + i + ".ip, " + i + ".mask" + (withArea ? ", " + i + ".int_area_num" : std::string())
                              + " FROM " + d + " INNER JOIN " + i + " ON " + d + ".dev_no = " + i + ".ref WHERE " + d
                              + ".dev_name = ? AND " + i + ".nw_protocol = ? ORDER BY " + i + ".rowid",
                          {device, protocol});
}

// "network" lines of a section; a row whose address or mask is not four
// numbers has no network and gives no line.
std::string networkLines(platform::db::Recordset rows, bool withWildcard)
{
    std::string text;
    for (; !rows.eof(); rows.moveNext()) {
        const auto network = networkOf(rows.text(0), rows.text(1));
        if (!network) continue;
        text += "network " + *network;
        if (withWildcard) {
            const auto mask = *octetsOf(rows.text(1));
            text += " " + std::to_string(255 - mask[0]) + "." + std::to_string(255 - mask[1]) + "."
                    + std::to_string(255 - mask[2]) + "." + std::to_string(255 - mask[3]) + " area " + rows.text(2);
        }
        text += kCr;
    }
    return text;
}

std::string ripSection(Lab& lab, const std::string& device)
{
    auto rows = protocolRows(lab, lab.routerDeviceTable, lab.routerInterfaceTable, "r", device, false);
    if (rows.eof()) return {};
    return "router rip" + kCr + networkLines(std::move(rows), false);
}

std::string eigrpSection(Lab& lab, const std::string& device)
{
    auto rows = protocolRows(lab, lab.eigrpDeviceTable, lab.eigrpInterfaceTable, "e", device, false);
    if (rows.eof()) return {};
    const auto as = lab.db().scalar("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid",
                                    {routerNumber(lab, device)});
    return "router eigrp " + std::to_string(as.isNull() ? 0 : as.toInt()) + kCr + networkLines(std::move(rows), false);
}

std::string ospfSection(Lab& lab, const std::string& device)
{
    auto rows = protocolRows(lab, lab.ospfDeviceTable, lab.ospfInterfaceTable, "o", device, true);
    if (rows.eof())
        return lab.labName == "ospfsim.con" ? "router OSPF 1" + kCr + "Network 192.168.1.0 0.0.0.3 area 200" : "";
    return "router OSPF 1" + kCr + networkLines(std::move(rows), true);
}

} // namespace

std::vector<std::string> runningConfigRecords(SessionState& s, Lab& lab)
{
    const std::string& device = s.deviceName;
    std::vector<std::string> records;
    records.push_back("Building configuration..." + kCr + "Current configuration:" + kCr + "!" + kCr + " Version 12.0"
                      + kCr + "service timestamps debug uptime" + kCr + "service timestamps log uptime" + kCr
                      + "no service password-encryption" + kCr + "!");
    records.push_back("hostname " + s.hostName);
    records.push_back("!" + kCr + "ip subnet - zero" + kCr + "!" + kCr + "!");
    const long long routerNo = routerNumber(lab, device);
    std::string interfaces;
    for (auto rows = interfaceRows(lab, device); !rows.eof(); rows.moveNext()) {
        s.interfaceName = rows.text(3);
        interfaces += interfaceLines(lab, rows, routerNo) + kCr;
    }
    records.push_back(interfaces);
    records.push_back("no ip directed-broadcast" + kCr + "no fair - queue" + kCr + "!" + kCr + "!");
    records.push_back("ip classless" + kCr + staticRouteLines(lab, routerNo) + "no ip http server" + kCr
                      + "no scheduler allocate" + kCr + "End");
    records.push_back(lineSection(lab, device));
    records.push_back(ripSection(lab, device));
    records.push_back(eigrpSection(lab, device));
    records.push_back(ospfSection(lab, device));
    return records;
}

namespace {

// A variable of the switch that holds a configured value: not unset, and not
// the value the switch starts with.
std::optional<std::string> configured(Lab& lab, const std::string& variable, const std::string& device,
                                      std::initializer_list<const char*> defaults = {})
{
    const VariableCell cell = variableCell(lab, variable, device);
    if (!cell.value) return std::nullopt;
    const std::string& v = *cell.value;
    if (v.empty() || v == "nill" || v == "NA" || v == "UA" || v == "Unassigned" || v == "Not Set")
        return std::nullopt;
    for (const char* d : defaults)
        if (platform::text::iequals(v, d)) return std::nullopt;
    return v;
}

bool variableIs(Lab& lab, const std::string& variable, const std::string& device, const char* value)
{
    const auto v = configured(lab, variable, device);
    return v && platform::text::iequals(*v, value);
}

// One port's section: what was configured on it, each line as it is typed in
// the port's configuration mode.
std::string portSection(Lab& lab, const std::string& device, const std::string& port)
{
    std::string text = "interface " + port;
    if (auto v = configured(lab, port + "_description", device)) text += kCr + " description " + *v;
    if (auto v = configured(lab, port + "_vlan", device, {"1"})) text += kCr + " switchport access vlan " + *v;
    if (auto v = configured(lab, port + "_trunk_admode", device, {"dynamic desirable", "down"}))
        if (*v == "trunk" || *v == "access") text += kCr + " switchport mode " + *v;
    if (auto v = configured(lab, port + "_speed", device, {"auto"})) text += kCr + " speed " + *v;
    if (auto v = configured(lab, port + "_duplex", device, {"auto"})) text += kCr + " duplex " + *v;
    if (variableIs(lab, port + "_shutdown", device, "down")) text += kCr + " shutdown";
    return text + kCr + "!";
}

std::string switchLineSection(Lab& lab, const std::string& device, const std::string& line, const std::string& variable)
{
    std::string text = line;
    if (auto v = configured(lab, variable + "_pass", device)) text += kCr + " password " + *v;
    if (variableIs(lab, variable + "_login", device, "enable")) text += kCr + " login";
    return text;
}

} // namespace

std::string switchConfiguration(Lab& lab, const std::string& device, const std::string& hostName)
{
    std::string globals;
    if (auto v = configured(lab, "secret_password", device)) globals += kCr + "enable secret " + listedSecret(*v, device);
    if (auto v = configured(lab, "enable_password", device)) globals += kCr + "enable password " + *v;
    if (auto v = configured(lab, "default_gateway", device)) globals += kCr + "ip default-gateway " + *v;
    if (variableIs(lab, "cdp_run", device, "disable")) globals += kCr + "no cdp run";
    if (auto v = configured(lab, "vtp_domain", device)) globals += kCr + "vtp domain " + *v;
    std::string text = "!" + kCr + "hostname " + hostName + kCr + "!";
    if (!globals.empty()) text += globals + kCr + "!";
    // The switch's ports: those the variables table holds a VLAN for.
    for (int n = 1;; ++n) {
        const std::string port = "FastEthernet0/" + std::to_string(n);
        if (!variableCell(lab, port + "_vlan", device).value) break;
        text += kCr + portSection(lab, device, port);
    }
    text += kCr + "interface Vlan" + std::to_string(switching::managementVlan(lab, device));
    if (auto v = configured(lab, "description", device)) text += kCr + " description " + *v;
    const auto address = configured(lab, "FastEthernet1_ip_address", device);
    const auto mask = configured(lab, "FastEthernet1_dec_mask", device);
    text += kCr + (address && mask ? " ip address " + *address + " " + *mask : std::string(" no ip address"));
    if (variableIs(lab, "FastEthernet1_shutdown", device, "down")) text += kCr + " shutdown";
    text += kCr + "!" + kCr + switchLineSection(lab, device, "line con 0", "lineconsole") + kCr
            + switchLineSection(lab, device, "line vty 0 4", "linevty") + kCr + "!" + kCr + "end";
    return text;
}

SavedText savedConfiguration(SessionState& s, Lab& lab, const std::string& category)
{
    SavedText saved;
    const std::string key = "show " + category + " running-config";
    const auto templates = TemplateFile::inFolder(lab.appPath);
    const auto blocks = templates->blocks(key);
    if (blocks.empty()) {
        saved.missingBlock = key;
        return saved;
    }
    const std::string& device = s.deviceName;
    if (category == "Switch") {
        saved.text = "Current Configuration: 500 bytes" + kCr + switchConfiguration(lab, device, s.hostName);
        return saved;
    }
    std::string text = "Current Configuration: 500 bytes" + kCr + "version 12.0" + kCr + "service timestamps debug uptime"
                       + kCr + "service timestamps log uptime" + kCr + "no service password-encryption" + kCr + "!";
    if (category == "Router") {
        const long long routerNo = routerNumber(lab, device);
        bool any = false;
        for (auto rows = interfaceRows(lab, device); !rows.eof(); rows.moveNext()) {
            s.interfaceName = rows.text(3);
            text += kCr + "hostname " + s.hostName + kCr + interfaceLines(lab, rows, routerNo);
            any = true;
        }
        text += kCr + staticRouteLines(lab, routerNo);
        if (any) text += lineSection(lab, device);
    }
    saved.text = std::move(text);
    return saved;
}

std::string saveConfiguration(SessionState& s, Lab& lab, const std::string& category)
{
    if (category != "Router" && category != "Switch") return "nill";
    const SavedText saved = savedConfiguration(s, lab, category);
    if (!saved.missingBlock.empty()) return "% The show templates have no block \"" + saved.missingBlock + "\"";
    storeVariable(lab, "startup-config", s.deviceName, saved.text);
    return "nill";
}

void eraseConfiguration(SessionState& s, Lab& lab, const std::string& variable)
{
    storeVariable(lab, variable, s.deviceName, "%% Non-volatile configuration memory is not present");
}

} // namespace kestrun::show
