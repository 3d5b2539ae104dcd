/*
 * Runs one SQL statement per call on vlan_info and keeps no copy, so a read sees what earlier
 * writes left; each call throws while the lab has no open connection.
 */
#include "LabDatabase.h"
#include "Vlans.h"

#include <algorithm>

namespace kestrun {

std::vector<VlanRow> allVlans(const Lab& lab)
{
    std::vector<VlanRow> out;
    const auto rows = database(lab).query("SELECT vlan_num, vlan_name, ref_dev FROM vlan_info ORDER BY rowid");
    out.reserve(rows.rows().size());
    // The indexes follow the SELECT's column order and the braces VlanRow's field order, so all
    // three change together.
    for (const auto& row : rows.rows()) out.push_back({row[0].toInt(), row[1].toString(), row[2].toInt()});
    return out;
}

std::vector<long long> definedVlanNumbers(const Lab& lab)
{
    std::vector<long long> numbers;
    // Two switches that both define VLAN 10 have a row each; DISTINCT yields 10 once.
    const auto rows = database(lab).query("SELECT DISTINCT vlan_num FROM vlan_info ORDER BY vlan_num");
    for (const auto& row : rows.rows()) numbers.push_back(row[0].toInt());
    return numbers;
}

bool vlanDefined(const Lab& lab, long long number)
{
    // The selected constant 1 is never null, so null means no row matched.
    return !database(lab).scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? LIMIT 1", {number}).isNull();
}

bool vlanDefinedBy(const Lab& lab, long long number, long long owner)
{
    return !database(lab).scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? AND ref_dev = ? LIMIT 1", {number, owner}).isNull();
}

void insertVlanRow(Lab& lab, const VlanRow& vlan)
{
    database(lab).execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (?, ?, ?)",
                     {vlan.number, vlan.name, vlan.owner});
}

void renameVlanRow(Lab& lab, long long number, long long owner, const std::string& name)
{
    // Matching the owner too leaves another switch's VLAN of the same number its name.
    database(lab).execute("UPDATE vlan_info SET vlan_name = ? WHERE vlan_num = ? AND ref_dev = ?", {name, number, owner});
}

void deleteVlanRows(Lab& lab, long long number)
{
    database(lab).execute("DELETE FROM vlan_info WHERE vlan_num = ?", {number});
}

} // namespace kestrun
