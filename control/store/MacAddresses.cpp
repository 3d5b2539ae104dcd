/*
 * Reads and writes rows of mac_addr and port_security, one SQL statement with bound values per
 * call. The reader builds typed entries from the rows; the writers return nothing, so a caller
 * does not learn whether a delete matched a row.
 */
#include "LabDatabase.h"
#include "MacAddresses.h"

namespace kestrun {

std::vector<MacEntryRow> macEntriesOf(const Lab& lab, const std::string& device)
{
    std::vector<MacEntryRow> out;
    // Rows with a NULL dev_name need their own test, because in SQL a comparison of NULL with = is
    // never true and the lab's shared entries would drop out.
    const auto rows = database(lab).query("SELECT vla_num, mac_addr, type, ports, dev_name FROM mac_addr "
                                     "WHERE dev_name IS NULL OR dev_name = ? ORDER BY rowid",
                                     {device});
    for (const auto& row : rows.rows()) {
        MacEntryRow entry{row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString()};
        // Left empty for a shared entry, so a caller can tell it from the switch's own.
        if (!row[4].isNull()) entry.device = row[4].toString();
        out.push_back(std::move(entry));
    }
    return out;
}

void insertStaticMacEntry(Lab& lab, const std::string& device, long long vlan, const std::string& mac,
                          const std::string& port)
{
    database(lab).execute("INSERT INTO mac_addr (vla_num, mac_addr, type, ports, dev_name) VALUES (?, ?, 'static', ?, ?)",
                     {vlan, mac, port, device});
}

void insertStickyMac(Lab& lab, const std::string& device, const std::string& port, const std::string& mac)
{
    database(lab).execute("INSERT INTO port_security (port, mac_addr, dev_name) VALUES (?, ?, ?)", {port, mac, device});
}

void deleteStickyMac(Lab& lab, const std::string& device, const std::string& port, const std::string& mac)
{
    database(lab).execute("DELETE FROM port_security WHERE port = ? AND mac_addr = ? AND dev_name = ?", {port, mac, device});
}

void deleteStickyMacs(Lab& lab, const std::string& device, const std::string& port)
{
    database(lab).execute("DELETE FROM port_security WHERE port = ? AND dev_name = ?", {port, device});
}

} // namespace kestrun
