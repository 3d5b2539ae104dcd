// The look-ups that the switching handlers and shows share: configuration
// variable cells, switch numbers and the VTP sharing test.
#include "Switching.h"

#include "db/Database.h"
#include "text/Text.h"

namespace kestrun::switching {

namespace {

std::string quoted(const std::string& name) { return platform::db::quoteIdentifier(name); }

// The device's column in the variables table; "" when it has none (or its
// name cannot be written safely in a statement).
std::string deviceColumn(Lab& lab, const std::string& device)
{
    for (const auto& c : lab.db().columnNames(lab.variablesTable))
        if (platform::text::iequals(c, device)) return platform::db::isSafeIdentifier(c) ? c : std::string();
    return {};
}

} // namespace

std::string portVariable(int port, const char* suffix) { return "FastEthernet0/" + std::to_string(port) + suffix; }

VariableCell variableCell(Lab& lab, const std::string& variable, const std::string& device)
{
    VariableCell cell;
    const std::string table = quoted(lab.variablesTable);
    const std::string column = deviceColumn(lab, device);
    auto row = lab.db().query("SELECT " + (column.empty() ? std::string("1") : quoted(column)) + " FROM " + table
                                  + " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                              {variable});
    if (row.eof()) return cell;
    cell.rowExists = true;
    if (!column.empty()) cell.value = row.text(0);
    return cell;
}

std::string variableValue(Lab& lab, const std::string& variable, const std::string& device)
{
    return variableCell(lab, variable, device).value.value_or(std::string());
}

bool storeVariable(Lab& lab, const std::string& variable, const std::string& device, const std::string& value)
{
    const std::string column = deviceColumn(lab, device);
    if (column.empty()) return false;
    lab.db().execute("UPDATE " + quoted(lab.variablesTable) + " SET " + quoted(column) + " = ? WHERE Config_Variable = ?",
                     {value, variable});
    return true;
}

std::optional<long long> wholeNumber(const std::string& text)
{
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    return std::stoll(text);
}

long long switchNumber(Lab& lab, const std::string& device)
{
    auto number = lab.db().scalar("SELECT dev_no FROM " + quoted(lab.routerDeviceTable)
                                      + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                                  {device});
    if (!number.isNull()) return number.toInt();
    auto kind = lab.db().scalar("SELECT [index] FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
    return kind.isNull() ? 0 : kind.toInt();
}

int deviceKind(Lab& lab, const std::string& device)
{
    auto kind = lab.db().scalar("SELECT [index] FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
    return kind.isNull() ? 0 : static_cast<int>(kind.toInt());
}

namespace {

struct Link {
    std::string port, neighbour, neighbourPort;
};

std::vector<Link> linksOf(Lab& lab, const std::string& device)
{
    const std::string d = quoted(lab.routerDeviceTable), i = quoted(lab.routerInterfaceTable);
    auto rows = lab.db().query("SELECT " + i + ".int_name, " + i + ".next_hop_devname, " + i + ".next_hop_intname FROM " + d
                                   + " INNER JOIN " + i + " ON " + d + ".dev_no = " + i + ".ref WHERE " + d
                                   + ".dev_name = ? AND " + i + ".next_hop_devname <> 'UA' ORDER BY " + i + ".rowid",
                               {device});
    std::vector<Link> links;
    for (; !rows.eof(); rows.moveNext()) links.push_back({rows.text(0), rows.text(1), rows.text(2)});
    return links;
}

// The last switch among the links (the one that decides), if any.
std::optional<Link> lastSwitchLink(Lab& lab, const std::vector<Link>& links, const std::string& skip = {})
{
    std::optional<Link> last;
    for (const auto& l : links)
        if (l.neighbour != skip && deviceKind(lab, l.neighbour) == 2) last = l;
    return last;
}

} // namespace

bool vtpPropagates(Lab& lab, const std::string& device)
{
    const std::string domain = variableValue(lab, "vtp_domain", device);
    const std::string password = variableValue(lab, "vtp_pass", device);
    auto near = lastSwitchLink(lab, linksOf(lab, device));
    if (!near) return false;
    const std::string ownTrunk = variableValue(lab, near->port + "_trunk_opmode", device);
    const std::string nearTrunk = variableValue(lab, near->neighbourPort + "_trunk_opmode", near->neighbour);
    if (ownTrunk != "trunk" || nearTrunk != "trunk") return false;
    std::string peer = near->neighbour, peerPort = near->neighbourPort;
    if (variableValue(lab, "vtp_mode", near->neighbour) == "transparent") {
        // The switch behind the transparent one decides.
        auto far = lastSwitchLink(lab, linksOf(lab, near->neighbour), device);
        if (!far) return false;
        if (variableValue(lab, far->neighbourPort + "_trunk_opmode", far->neighbour) != "trunk") return false;
        peer = far->neighbour;
    }
    return variableValue(lab, "vtp_domain", peer) == domain && variableValue(lab, "vtp_pass", peer) == password;
}

void registerSpanningTreePort(Lab& lab, const std::string& device, const std::string& port)
{
    if (port.empty()) return;
    const long long number = switchNumber(lab, device);
    auto existing = lab.db().scalar("SELECT 1 FROM stp_portinfo WHERE devnum = ? AND devname = ? AND ports = ? LIMIT 1",
                                    {number, device, port});
    if (!existing.isNull()) return;
    lab.db().execute("INSERT INTO stp_portinfo (devnum, devname, ports) VALUES (?, ?, ?)", {number, device, port});
}

} // namespace kestrun::switching
