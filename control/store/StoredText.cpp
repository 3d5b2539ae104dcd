#include "StoredText.h"

#include "Lab.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

// The columns of the working tables whose "no value" is NULL, by table: every
// column that holds typed text (names, passwords, domains, descriptions,
// route-map words, a port operator), the whole DHCP table, the OSPF router id
// and virtual-link end, the NAT mappings' and pools' addresses, and a
// frame-relay map's subinterface number, addresses and settings, an interface
// detail's address, mask and settings, the router interface tables' addresses,
// network numbers and hardware addresses, and the IPv6 interface table's
// addresses and cable ends, and the IPv6 EIGRP router id.
struct TextColumns {
    std::string Lab::*table;   // a table of the lab set in force; null: the fixed name below
    const char* name;
    std::initializer_list<const char*> columns;
};

const TextColumns kTextColumns[] = {
    {nullptr, "dhcp_info_tbl",
     {"next_hop_dev", "next_hop_intname", "dhcp_type", "pool_name", "ip_add_range", "mask_add", "domain_name",
      "dns_serv_addr", "default_gate_addr", "ip_add", "mac_addr"}},
    {nullptr, "bgp_negtbl", {"neg_ip", "neg_pass", "peer_grpname"}},
    {nullptr, "Namd_Aclist", {"acl_name", "in_acl_name", "out_acl_name", "intname"}},
    {nullptr, "Ext_Aclist", {"doptr"}},
    {nullptr, "Namd_Aclist_Det", {"doptr"}},
    {nullptr, "rout_map_tbl",
     {"nexthop_ipadd", "int_name", "intname_set", "nexthop_ipaddset", "metric_set", "weight_set", "localpref_set"}},
    {nullptr, "int_det",
     {"description", "d_string", "ip_address", "mask_address", "encap_short", "lmi_type", "frame_type", "dailer_dest_ip",
      "d_group_num", "clock_rate", "bandwidth", "keepalive", "dlci_num", "isdn_spid"}},
    {&Lab::frameMapTable, "",
     {"description", "subint_num", "subint_ip", "subint_mask", "protocol_name", "dest_ipadd", "frame_type", "encap_short",
      "dot1q_vlan"}},
    {&Lab::routerInterfaceTable, "", {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "mac_addr"}},
    {&Lab::ospfInterfaceTable, "", {"ip", "mask", "next_hopip", "next_hopmask", "nwnum"}},
    {&Lab::eigrpInterfaceTable, "", {"ip", "mask", "next_hopip", "next_hopmask", "nwnum"}},
    {&Lab::bgpInterfaceTable, "", {"ip_add", "mask_add", "next_hopip", "next_hopmask"}},
    {&Lab::ospfDeviceTable, "", {"device_id", "vlink_to_router"}},
    {&Lab::natInOutTable, "", {"inside_local", "inside_global", "outside_local", "outside_global", "source_interface"}},
    {nullptr, "nat_pool", {"beg_in_global", "end_in_global", "subnet_mask"}},
    {nullptr, "IPV6_eigrp_info", {"router_id"}},
    {nullptr, "IPV_Info",
     {"next_hop_dev", "next_hop_intname", "ip_fulladd", "ip_entadd", "subnet_mask", "interface_id", "next_hopip",
      "next_hopmask", "link_localaddr"}},
};

// The marker test in SQL, for a column compared without letter case.
std::string markerTest(const std::string& column)
{
    return column + " IN ('', 'UA', 'NA', 'Not Set', 'nill', 'Unassigned')";
}

} // namespace

bool isUnsetMarker(std::string_view text)
{
    for (const char* unset : {"", "UA", "NA", "Not Set", "nill", "Unassigned"})
        if (platform::text::iequals(text, unset)) return true;
    return false;
}

std::optional<std::string> storedText(const platform::db::Value& value)
{
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

platform::db::Value storedValue(const std::optional<std::string>& text)
{
    return text ? platform::db::Value(*text) : platform::db::Value();
}

std::optional<std::string> setText(const platform::db::Value& value)
{
    if (value.isNull() || isUnsetMarker(value.toString())) return std::nullopt;
    return value.toString();
}

void clearMarkers(Lab& lab)
{
    using platform::db::quoteIdentifier;
    auto& db = lab.db();
    for (const TextColumns& t : kTextColumns) {
        const std::string table = t.table ? lab.*t.table : std::string(t.name);
        if (table.empty() || !lab.hasTable(table)) continue;
        const auto held = db.columnNames(table);
        for (const char* column : t.columns) {
            if (std::none_of(held.begin(), held.end(),
                             [&](const std::string& c) { return platform::text::iequals(c, column); }))
                continue;
            // The columns compare without letter case: upper and lower case markers go alike.
            const std::string c = quoteIdentifier(column);
            db.execute("UPDATE " + quoteIdentifier(table) + " SET " + c + " = NULL WHERE " + markerTest(c + " COLLATE NOCASE"));
        }
    }
    // The variables: every device column (in the default lab's table, the
    // working column after each start column).
    if (!lab.hasTable(lab.variablesTable)) return;
    std::string sets;
    for (const auto& column : deviceColumns(lab)) {
        const std::string c = quoteIdentifier(column);
        sets += (sets.empty() ? "" : ", ") + c + " = CASE WHEN " + markerTest(c + " COLLATE NOCASE") + " THEN NULL ELSE "
                + c + " END";
    }
    if (!sets.empty()) db.execute("UPDATE " + quoteIdentifier(lab.variablesTable) + " SET " + sets);
}

} // namespace kestrun
