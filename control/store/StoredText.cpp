#include "LabDatabase.h"
#include "StoredText.h"

#include "Lab.h"
#include "db/Database.h"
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
// network numbers, hardware addresses and cable ends, and the IPv6 interface table's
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
    {nullptr, "Ext_Aclist", {"soptr", "doptr"}},
    {nullptr, "Namd_Aclist_Det", {"soptr", "doptr"}},
    {nullptr, "rout_map_tbl",
     {"nexthop_ipadd", "int_name", "intname_set", "nexthop_ipaddset", "metric_set", "weight_set", "localpref_set"}},
    {nullptr, "int_det",
     {"description", "d_string", "ip_address", "mask_address", "encap_short", "lmi_type", "frame_type", "dailer_dest_ip",
      "d_group_num", "clock_rate", "bandwidth", "keepalive", "dlci_num", "isdn_spid", "mac_address", "duplex", "speed",
      "dialer_list", "mtu", "delay", "ppp_auth"}},
    {&Lab::frameMapTable, "",
     {"description", "subint_num", "subint_ip", "subint_mask", "protocol_name", "dest_ipadd", "frame_type", "encap_short",
      "dot1q_vlan"}},
    {&Lab::routerInterfaceTable, "",
     {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "mac_addr", "next_hop_devname", "next_hop_intname"}},
    {&Lab::ospfInterfaceTable, "", {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "next_hop_devname", "next_hop_intname"}},
    {&Lab::eigrpInterfaceTable, "", {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "next_hop_devname", "next_hop_intname"}},
    {&Lab::bgpInterfaceTable, "", {"ip_add", "mask_add", "next_hopip", "next_hopmask", "next_hop_devname", "next_hop_intname"}},
    {&Lab::ospfDeviceTable, "", {"device_id", "vlink_to_router"}},
    {&Lab::natInOutTable, "", {"inside_local", "inside_global", "outside_local", "outside_global", "source_interface"}},
    {nullptr, "nat_pool", {"beg_in_global", "end_in_global", "subnet_mask"}},
    {nullptr, "IPV6_eigrp_info", {"router_id"}},
    {nullptr, "IPV6_OSPF_Info", {"router_id"}},
    {nullptr, "IPV_Info",
     {"next_hop_dev", "next_hop_intname", "ip_fulladd", "ip_entadd", "subnet_mask", "interface_id", "next_hopip",
      "next_hopmask", "link_localaddr"}},
};

// The columns of a working table that hold NULL for "no value".
std::vector<std::string> nullForUnsetColumns(const Lab& lab, const std::string& table)
{
    for (const TextColumns& t : kTextColumns) {
        const std::string name = t.table ? lab.*t.table : std::string(t.name);
        if (platform::text::iequals(name, table)) return {t.columns.begin(), t.columns.end()};
    }
    return {};
}

} // namespace

std::vector<std::string> unsetColumnsBesides(const Lab& lab, const std::string& table, const std::vector<std::string>& given)
{
    using platform::text::iequals;
    const auto among = [](const std::vector<std::string>& names, const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return iequals(n, name); });
    };
    const auto converted = nullForUnsetColumns(lab, table);
    if (converted.empty()) return {};
    const auto& held = columnsOf(lab, table);
    std::vector<std::string> out;
    for (const auto& column : converted)
        if (!among(given, column) && among(held, column)) out.push_back(column);
    return out;
}

UnsetFill unsetFill(const Lab& lab, const std::string& table, const std::vector<std::string>& given)
{
    UnsetFill fill;
    for (const auto& column : unsetColumnsBesides(lab, table, given)) {
        fill.columns += ", " + platform::db::quoteIdentifier(column);
        fill.values += ", NULL";
    }
    return fill;
}

std::string insertWithoutMarkers(const Lab& lab, const std::string& table, const std::vector<std::string>& columns)
{
    using platform::db::quoteIdentifier;
    std::string names, values;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + quoteIdentifier(column);
        values += values.empty() ? "?" : ", ?";
    }
    const UnsetFill fill = unsetFill(lab, table, columns);
    return "INSERT INTO " + quoteIdentifier(table) + " (" + names + fill.columns + ") VALUES (" + values + fill.values + ")";
}

std::optional<std::string_view> markerWord(std::string_view text)
{
    if (text.empty()) return std::string_view();
    for (std::string_view word : kMarkerWords)
        if (platform::text::iequals(text, word)) return word;
    return std::nullopt;
}

bool isUnsetMarker(std::string_view text) { return markerWord(text).has_value(); }

std::optional<std::string> storedText(const platform::db::Value& value)
{
    if (value.isNull()) return std::nullopt;
    return value.toString();
}

platform::db::Value storedValue(const std::optional<std::string>& text)
{
    return text ? platform::db::Value(*text) : platform::db::Value();
}

namespace {

// The rows of each named column of a table that hold a marker, as a JSON
// list of rowids (empty where none does). The table is read by a short
// statement and the markers are found here. (A load changes the schema, after
// which every statement is compiled again: long statements with a test per
// column cost more than the tables are large.)
std::vector<std::string> rowsWithMarkers(platform::db::Database& db, const std::string& table,
                                         const std::vector<std::string>& columns)
{
    using platform::db::quoteIdentifier;
    std::vector<std::string> rowsOf(columns.size());
    if (columns.empty()) return rowsOf;
    std::string select = "SELECT rowid";
    for (const auto& column : columns) select += ", " + quoteIdentifier(column);
    select += " FROM " + quoteIdentifier(table);
    for (auto rs = db.query(select); !rs.eof(); rs.moveNext())
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto& cell = rs[static_cast<int>(c) + 1];
            if (!cell.isText() || !isUnsetMarker(cell.toString())) continue;
            rowsOf[c] += (rowsOf[c].empty() ? "[" : ",") + std::to_string(rs.integer(0));
        }
    for (auto& rows : rowsOf)
        if (!rows.empty()) rows += "]";
    return rowsOf;
}

// Each table of the lab in force whose columns hold NULL for "no value", with
// those of its columns it has; the variables table last, with its device columns.
template <class Visit>
void forEachNullColumnTable(Lab& lab, Visit visit)
{
    for (const TextColumns& t : kTextColumns) {
        const std::string table = t.table ? lab.*t.table : std::string(t.name);
        if (table.empty() || !lab.hasTable(table)) continue;
        const auto& held = columnsOf(lab, table);
        std::vector<std::string> columns;
        for (const char* column : t.columns)
            if (std::any_of(held.begin(), held.end(), [&](const std::string& c) { return platform::text::iequals(c, column); }))
                columns.emplace_back(column);
        visit(table, columns);
    }
    // The variables: every device column (in the default lab's table, the
    // working column after each start column).
    if (lab.hasTable(lab.variablesTable)) visit(lab.variablesTable, deviceColumns(lab));
}

} // namespace

bool holdsNullForUnset(const Lab& lab, const std::string& table, const std::string& column)
{
    const auto columns = nullForUnsetColumns(lab, table);
    return std::any_of(columns.begin(), columns.end(), [&](const std::string& c) { return platform::text::iequals(c, column); });
}

namespace {

// Writes NULL over the markers of the named columns of a table.
void clearColumns(platform::db::Database& db, const std::string& table, const std::vector<std::string>& columns)
{
    const auto rowsOf = rowsWithMarkers(db, table, columns);
    // Each column that holds markers is written once, for the rows that hold them.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (!rowsOf[c].empty())
            db.execute("UPDATE " + platform::db::quoteIdentifier(table) + " SET " + platform::db::quoteIdentifier(columns[c])
                           + " = NULL WHERE rowid IN (SELECT value FROM json_each(?))",
                       {rowsOf[c]});
}

} // namespace

void clearMarkers(Lab& lab)
{
    forEachNullColumnTable(lab, [&](const std::string& table, const std::vector<std::string>& columns) {
        clearColumns(database(lab), table, columns);
    });
}

std::shared_ptr<platform::db::Database> simulatorDatabaseCopy(const std::string& file)
{
    using platform::db::Database;
    return Database::memoryCopyOf(file, "start rows without markers", [](Database& image) {
        Lab shipped;
        connectionOf(shipped) = std::shared_ptr<Database>(&image, [](Database*) {});
        setDefTables(shipped);
        clearMarkers(shipped);
        // The default lab's start columns too: a reset copies them into the working ones.
        const auto& columns = columnsOf(shipped, shipped.variablesTable);
        clearColumns(image, shipped.variablesTable, {columns.begin() + (columns.empty() ? 0 : 1), columns.end()});
    });
}

std::vector<std::string> columnsHoldingMarkers(Lab& lab)
{
    std::vector<std::string> found;
    forEachNullColumnTable(lab, [&](const std::string& table, const std::vector<std::string>& columns) {
        const auto rowsOf = rowsWithMarkers(database(lab), table, columns);
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!rowsOf[c].empty()) found.push_back(table + "." + columns[c] + " rows " + rowsOf[c]);
    });
    return found;
}

} // namespace kestrun
