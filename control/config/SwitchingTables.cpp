// The look-ups that the switching handlers share: configuration variable
// cells, switch numbers and spanning-tree port rows.
#include "Switching.h"

#include "ConfigSupport.h"
#include "db/Database.h"

namespace kestrun::switching {

std::string portVariable(int port, const char* suffix) { return "FastEthernet0/" + std::to_string(port) + suffix; }

VariableCell variableCell(Lab& lab, const std::string& variable, const std::string& device)
{
    VariableCell cell;
    cell.rowExists = !lab.db()
                          .scalar("SELECT 1 FROM " + config::tbl(lab.variablesTable) + " WHERE Config_Variable = ? LIMIT 1",
                                  {variable})
                          .isNull();
    if (cell.rowExists && !config::varColumn(lab, device).empty()) cell.value = config::readVar(lab, variable, device);
    return cell;
}

std::string variableValue(Lab& lab, const std::string& variable, const std::string& device)
{
    return config::readVar(lab, variable, device);
}

bool storeVariable(Lab& lab, const std::string& variable, const std::string& device, const std::string& value)
{
    return config::writeVar(lab, variable, device, value);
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
    if (auto number = config::routDevNo(lab, device)) return *number;
    auto kind = lab.db().scalar("SELECT [index] FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
    return kind.isNull() ? 0 : kind.toInt();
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
