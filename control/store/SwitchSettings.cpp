/*
 * Reads a switch's spanning-tree settings and sticky addresses, one query per call, and returns
 * them as copies that do not depend on the recordset. A switch without rows gives an empty list or
 * none; no defaults are filled in here.
 */
#include "LabDatabase.h"
#include "SwitchSettings.h"

namespace kestrun {

std::vector<VlanSpanningTreeRow> vlanSpanningTreeRows(const Lab& lab, const std::string& device)
{
    std::vector<VlanSpanningTreeRow> out;
    // The cells are fetched by name, but the braces fill VlanSpanningTreeRow by position, so their
    // order must follow its fields. Nearly all are long long, and two swapped values would still
    // compile.
    for (auto rs = database(lab).query("SELECT vlan_num, sp_endis, switch_priority, root_switch, hello_time, forward_time, max_age, "
                                  "vlan_cost, vlan_portpriority, diameter FROM stp_info WHERE devname = ? "
                                  "ORDER BY vlan_num, rowid",
                                  {device});
         !rs.eof(); rs.moveNext())
        out.push_back({rs["vlan_num"].toInt(), rs["sp_endis"].toBool(), rs["switch_priority"].toInt(),
                       rs["root_switch"].toBool(), rs["hello_time"].toInt(), rs["forward_time"].toInt(),
                       rs["max_age"].toInt(), rs["vlan_cost"].toInt(), rs["vlan_portpriority"].toInt(),
                       rs["diameter"].toInt()});
    return out;
}

std::optional<PortSpanningTreeRow> portSpanningTreeRow(const Lab& lab, const std::string& device, const std::string& port)
{
    // Should a port have several rows, the one with the lowest rowid is used.
    auto rs = database(lab).query("SELECT port_cost, port_priority FROM stp_portinfo WHERE devname = ? AND ports = ? "
                             "ORDER BY rowid LIMIT 1",
                             {device, port});
    if (rs.eof()) return std::nullopt;
    return PortSpanningTreeRow{rs["port_cost"].toInt(), rs["port_priority"].toInt()};
}

std::vector<std::string> stickyAddresses(const Lab& lab, const std::string& device, const std::string& portNumber)
{
    std::vector<std::string> out;
    // The port is compared in its short form, so a caller holding "FastEthernet0/3" must pass
    // "0/3".
    for (auto rs = database(lab).query("SELECT mac_addr FROM port_security WHERE dev_name = ? AND port = ? ORDER BY rowid",
                                  {device, portNumber});
         !rs.eof(); rs.moveNext())
        out.push_back(rs["mac_addr"].toString());
    return out;
}

} // namespace kestrun
