#include "RunningConfig.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "TemplateFile.h"

#include "text/Text.h"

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

// The lines of one interface, from "interface" to "description".
std::string interfaceLines(Lab& lab, const platform::db::Recordset& row, long long routerNo)
{
    const std::string name = row.text(3);
    const auto [v6, v6mask] = ipv6Of(lab, name, routerNo);
    return "interface " + name + kCr + "ip address " + row.text(4) + kCr + "mask address " + row.text(5) + kCr
           + "ipv6 address " + v6 + kCr + "ipv6 mask address " + v6mask + kCr + "description " + row.text(9);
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
    records.push_back("ip classless" + kCr + "no ip http server" + kCr + "no scheduler allocate" + kCr + "End");
    records.push_back(lineSection(lab, device));
    records.push_back(ripSection(lab, device));
    records.push_back(eigrpSection(lab, device));
    records.push_back(ospfSection(lab, device));
    return records;
}

namespace {

// The lines a show of the running configuration prints before the
// configuration itself ("Building configuration...", "Current
// configuration:"): a saved text has its own header in their place.
std::size_t afterShowPreamble(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (platform::text::istartsWith(lines[i], "Current configuration")) return i + 1;
    return 0;
}

// The switch's configuration as its running-config block lists it, each
// field filled as the show fills it. A field whose variable has no row
// leaves its line out, an empty value ends the copy.
std::string switchConfiguration(SessionState& s, Lab& lab, const std::string& key,
                                const std::vector<std::string>& lines)
{
    const std::vector<std::string> noWords;
    ShowRequest request{s, lab, noWords, key};
    std::string fallback, text;
    for (std::size_t i = afterShowPreamble(lines); i < lines.size(); ++i) {
        const std::string& line = lines[i];
        bool missing = false;
        for (const auto& field : parseTemplateLine(line).fields) {
            const VariableCell cell = variableCell(lab, field.name, s.deviceName);
            if (!cell.rowExists) missing = true;
            else if (cell.value.value_or(std::string()).empty()) return text;
        }
        if (missing) continue;
        if (auto filled = fillTemplateLine(request, line, fallback)) text += kCr + *filled;
    }
    return text;
}

} // namespace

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
        // The block carries the switch's own version lines.
        saved.text = "Current Configuration: 500 bytes" + switchConfiguration(s, lab, key, blocks.front()->lines);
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
        text += kCr;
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
