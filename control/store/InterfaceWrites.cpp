/*
 * Writes interface state into the lab's tables: addresses, cable far ends, ARP entries, up and
 * down state, single settings, and subinterfaces with their frame maps. One fact is often held in
 * several tables (the router's interface table, those of OSPF, EIGRP and BGP, and int_det), so
 * several functions repeat an UPDATE over a list of tables, and the list differs between them. An
 * UPDATE that matches no row changes nothing and is not reported, so rows must be added before
 * they are set. No transaction is opened here; a caller that needs several writes to stand
 * together has to provide it.
 */
#include "LabDatabase.h"
#include "InterfaceWrites.h"

#include "DerivedCache.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::db::Value;

// Table names cannot be bound as parameters, so they are quoted into the SQL text.
std::string q(const std::string& table) { return quoteIdentifier(table); }

Value optionalText(const std::optional<std::string>& text) { return storedValue(text); }

// A subinterface keeps its settings in the frame map table, a whole interface in int_det. The
// result is a reference, so the fixed name is static; a local string would be gone before the
// caller read it.
const std::string& settingTable(const Lab& lab, const SettingRow& row)
{
    static const std::string detail = "int_det";
    return row.subinterface ? lab.frameMapTable : detail;
}

} // namespace

// The hardware address goes into the router's interface table alone; the routing protocols' tables
// take just the address and mask. int_det is not touched: its ip_address and mask_address are
// settings, written through writeSetting.
void setInterfaceAddress(Lab& lab, long long router, const std::string& interface, const AddressWithMask& address,
                         const std::string& mac)
{
    auto& db = database(lab);
    db.execute("UPDATE " + q(lab.routerInterfaceTable) + " SET ip = ?, mask = ?, mac_addr = ? WHERE int_name = ? AND ref = ?",
               {address.address, address.mask, mac, interface, router});
    for (const auto* t : {&lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        db.execute("UPDATE " + q(*t) + " SET ip = ?, mask = ? WHERE int_name = ? AND ref = ?",
                   {address.address, address.mask, interface, router});
    // Apart from the loop because the BGP table names its columns ip_add and mask_add.
    db.execute("UPDATE " + q(lab.bgpInterfaceTable) + " SET ip_add = ?, mask_add = ? WHERE int_name = ? AND ref = ?",
               {address.address, address.mask, interface, router});
}

// Reaches int_det as well, which setInterfaceAddress does not write. The hardware address and the
// BGP table's columns keep their values.
void clearInterfaceAddress(Lab& lab, long long router, const std::string& interface)
{
    auto& db = database(lab);
    for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        db.execute("UPDATE " + q(*t) + " SET ip = NULL, mask = NULL WHERE int_name = ? AND ref = ?", {interface, router});
    db.execute("UPDATE int_det SET ip_address = NULL, mask_address = NULL WHERE int_name = ? AND ref = ?", {interface, router});
}

// Keeps the neighbour's view of a cable in step: rows on the far router's port take the new
// address as their next hop, but only where they name the facing device and interface as their far
// end. Without an address the next hop becomes NULL, and the BGP table is then left out.
void setFarEndAddress(Lab& lab, long long farRouter, const std::string& farInterface, const CableEnd& facing,
                      const std::optional<AddressWithMask>& address)
{
    auto& db = database(lab);
    // The names on the port are read from this table, so without it there is nothing to update.
    if (!lab.hasTable(lab.routerInterfaceTable)) return;
    // The far router's rows on the port of the far interface: the port and
    // its subinterfaces "port.n", read from the names from "port" up to
    // "port/" ('/' follows '.'), not from the router's other rows.
    const std::string port = farInterface.substr(0, farInterface.find('.'));
    const std::string routerTable = q(lab.routerInterfaceTable);
    // For a far interface "Serial0.2" the port is "Serial0". The range lets in "Serial0" and
    // "Serial0.1" but not "Serial0/1" or "Serial01", as '/' and '1' are not below '/'. Other
    // characters below '/', such as '-', would also pass, so each name is checked again for its
    // end or a '.' right after the port.
    std::vector<std::string> onPort;
    for (auto rs = db.query("SELECT int_name FROM " + routerTable + " WHERE ref = ?1 AND int_name >= ?2 AND int_name < ?3",
                            {farRouter, port, port + "/"});
         !rs.eof(); rs.moveNext())
        if (const std::string name = rs.text(0); name.size() == port.size() || name[port.size()] == '.') onPort.push_back(name);
    std::vector<const std::string*> tables{&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable};
    if (address) tables.push_back(&lab.bgpInterfaceTable);
    const Value ip = address ? Value(address->address) : Value(), mask = address ? Value(address->mask) : Value();
    // A table the lab does not have is skipped; an UPDATE on it would fail and stop the ones after
    // it.
    for (const auto* t : tables)
        if (lab.hasTable(*t))
            for (const std::string& name : onPort)
                db.execute("UPDATE " + q(*t)
                               + " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?"
                                 " AND next_hop_devname = ? AND next_hop_intname = ?",
                           {ip, mask, name, farRouter, facing.device, facing.interface});
}

void setArpEntry(Lab& lab, long long router, const std::string& interface, const std::optional<ArpEntry>& entry)
{
    // The old entry goes first, so an interface ends with one entry at most, and with none when no
    // entry is given. Both names are lowered so that an entry stored in another spelling is
    // replaced, not doubled.
    database(lab).execute("DELETE FROM ARP WHERE ref = ? AND lower(int_name) = lower(?)", {router, interface});
    if (entry)
        database(lab).execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES (?, ?, ?, ?)",
                         {interface, entry->address, entry->mac, router});
}

void clearArpEntries(Lab& lab, long long router) { database(lab).execute("DELETE FROM ARP WHERE ref = ?", {router}); }

void setOspfDeviceId(Lab& lab, long long router, const std::string& id)
{
    database(lab).execute("UPDATE " + q(lab.ospfDeviceTable) + " SET device_id = ? WHERE dev_no = ?", {id, router});
}

// The end chooses the column the address is matched in: master_ip for the router's end, sub_ip for
// the other. Every row with the address there is deleted, whichever router it belongs to.
void forgetSegmentRows(Lab& lab, const std::string& address, SegmentEnd end)
{
    database(lab).execute(end == SegmentEnd::Router ? "DELETE FROM eth_iplist WHERE master_ip = ?"
                                               : "DELETE FROM eth_iplist WHERE sub_ip = ?",
                     {address});
}

// Unlike the interface tables, sw_riplist is matched by the router's name, not its number.
void setUplinkAddress(Lab& lab, const std::string& router, const std::string& interface,
                      const std::optional<std::string>& address)
{
    database(lab).execute("UPDATE sw_riplist SET mast_ip = ? WHERE mast_dev = ? AND mast_int = ?",
                     {optionalText(address), router, interface});
}

// Status is stored as 1 or 0. The BGP table follows only when the caller asks for it.
void setInterfaceUp(Lab& lab, long long router, const std::string& interface, bool up, bool withBgp)
{
    std::vector<const std::string*> tables{&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable};
    if (withBgp) tables.push_back(&lab.bgpInterfaceTable);
    for (const auto* t : tables)
        database(lab).execute("UPDATE " + q(*t) + " SET int_status = ? WHERE int_name = ? AND ref = ?", {up ? 1 : 0, interface, router});
}

// Here the state is stored as the word "up" or "down", not as the 1 or 0 that setInterfaceUp
// writes.
void setLineProtocol(Lab& lab, long long intDevice, const std::string& interface, bool up)
{
    database(lab).execute("UPDATE int_det SET prot = ? WHERE int_name = ? AND ref = ?",
                     {std::string(up ? "up" : "down"), interface, intDevice});
}

namespace {

struct SettingColumn {
    InterfaceSetting setting;
    std::string_view column;
};
// The one link between settings and columns, read both ways: by setting to write, by column name
// to recognise a setting. The names must match the tables' columns apart from letter case, odd
// spellings such as dailer_dest_ip included. A setting left out here gets an empty column name,
// which matches no column, so writing it does nothing.
constexpr SettingColumn kSettingColumns[] = {
    {InterfaceSetting::IpAddress, "ip_address"},
    {InterfaceSetting::Mask, "mask_address"},
    {InterfaceSetting::Shutdown, "shutdown"},
    {InterfaceSetting::Line, "line"},
    {InterfaceSetting::Protocol, "prot"},
    {InterfaceSetting::Description, "description"},
    {InterfaceSetting::Encapsulation, "encap_short"},
    {InterfaceSetting::LmiType, "lmi_type"},
    {InterfaceSetting::FrameType, "frame_type"},
    {InterfaceSetting::DialerDestination, "dailer_dest_ip"},
    {InterfaceSetting::DialerGroup, "d_group_num"},
    {InterfaceSetting::DialerString, "d_string"},
    {InterfaceSetting::ClockRate, "clock_rate"},
    {InterfaceSetting::Bandwidth, "bandwidth"},
    {InterfaceSetting::Keepalive, "keepalive"},
    {InterfaceSetting::CdpEnable, "cdp_enable"},
    {InterfaceSetting::Dlci, "dlci_num"},
    {InterfaceSetting::SubinterfaceAddress, "subint_ip"},
    {InterfaceSetting::SubinterfaceMask, "subint_mask"},
    {InterfaceSetting::Dot1qVlan, "dot1q_vlan"},
    {InterfaceSetting::IsdnSpid1, "isdn_spid1"},
    {InterfaceSetting::IsdnSpid2, "isdn_spid2"},
    {InterfaceSetting::IsdnSwitchType, "isdn_switch_type"},
};

std::string_view columnOf(InterfaceSetting setting)
{
    for (const auto& entry : kSettingColumns)
        if (entry.setting == setting) return entry.column;
    return {};
}

} // namespace

std::optional<InterfaceSetting> interfaceSettingNamed(std::string_view name)
{
    for (const auto& entry : kSettingColumns)
        if (platform::text::iequals(entry.column, name)) return entry.setting;
    return std::nullopt;
}

// Asks the table the row lives in, since int_det and the frame map table have different columns: a
// setting can exist for an interface and not for a subinterface, or the other way round.
bool hasSetting(const Lab& lab, const SettingRow& row, InterfaceSetting setting)
{
    const std::string_view column = columnOf(setting);
    const auto& columns = columnsOf(lab, settingTable(lab, row));
    return std::any_of(columns.begin(), columns.end(),
                       [&](const std::string& c) { return platform::text::iequals(c, column); });
}

void writeSetting(Lab& lab, const SettingRow& row, InterfaceSetting setting, const std::optional<std::string>& value)
{
    // A setting the row's table has no column for is dropped without a sign to the caller; the
    // UPDATE would otherwise name an unknown column.
    if (!hasSetting(lab, row, setting)) return;
    const std::string column(columnOf(setting));
    // A description feeds nothing derived (DerivedCache.h).
    std::optional<platform::db::Database::QuietWrites> quiet;
    // The guard sits in an optional declared outside the condition, so it lasts through the UPDATE
    // below and ends with the function.
    if (shownOnly(column)) quiet.emplace(database(lab));
    const std::string set = "UPDATE " + q(settingTable(lab, row)) + " SET " + quoteIdentifier(column) + " = ?";
    // The two kinds of row are found differently: a subinterface by its number under ref, an
    // interface by its name.
    if (row.subinterface)
        database(lab).execute(set + " WHERE ref = ? AND subint_num = ?", {optionalText(value), row.ref, row.number});
    else
        database(lab).execute(set + " WHERE int_name = ? AND ref = ?", {optionalText(value), row.interface, row.ref});
}

// The value is turned round: shutting stores 0, bringing up stores 1. writeSetting with Shutdown
// stores the text it is given as it stands.
void setSubinterfaceShut(Lab& lab, const SettingRow& row, bool shut)
{
    // The column holds whether the subinterface is up.
    database(lab).execute("UPDATE " + q(lab.frameMapTable) + " SET shutdown = ? WHERE ref = ? AND subint_num = ?",
                     {shut ? 0 : 1, row.ref, row.number});
}

// The row starts without type, encapsulation or VLAN. Columns not listed, shutdown among them,
// take the table's defaults. Nothing checks for a row of the same number, so a second call adds
// another unless the table forbids it.
void addSubinterface(Lab& lab, long long frameIndex, long long number)
{
    database(lab).execute("INSERT INTO " + q(lab.frameMapTable)
                         + " (subint_num, ref, frame_type, encap_short, dot1q_vlan) VALUES (?, ?, NULL, NULL, NULL)",
                     {number, frameIndex});
}

// Adds the interface rows that later updates such as setInterfaceAddress rely on finding. The
// router's table gets the state and the cable's far end, NULL without a cable; the OSPF and EIGRP
// rows start with no far end even when a cable is given. No BGP row is added.
void addSubinterfaceInterfaces(Lab& lab, long long router, const std::string& name, bool up,
                               const std::optional<CableEnd>& cable)
{
    const Value device = cable ? Value(cable->device) : Value(), interface = cable ? Value(cable->interface) : Value();
    // These five columns are matched by the first five NULLs of both VALUES lists, so a column
    // added here needs a NULL in each. The sixth NULL of the first list is for mac_addr.
    constexpr const char* unaddressed = "ip, mask, next_hopip, next_hopmask, nwnum";
    database(lab).execute("INSERT INTO " + q(lab.routerInterfaceTable) + " (" + unaddressed
                         + ", mac_addr, int_name, next_hop_devname, next_hop_intname, int_status, ref)"
                           " VALUES (NULL, NULL, NULL, NULL, NULL, NULL, ?, ?, ?, ?, ?)",
                     {name, device, interface, up ? 1 : 0, router});
    for (const auto* t : {&lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        database(lab).execute("INSERT INTO " + q(*t) + " (" + unaddressed
                             + ", int_name, next_hop_devname, next_hop_intname, ref)"
                               " VALUES (NULL, NULL, NULL, NULL, NULL, ?, NULL, NULL, ?)",
                         {name, router});
}

// Copies the cable end and the pool from the parent's first row. ip_add and mac_addr are left out
// on purpose of the column list, so a binding the parent holds is not copied. A parent without a
// row adds nothing; a repeated call adds a second row.
void copyDhcpServing(Lab& lab, long long router, const std::string& parent, const std::string& subinterface)
{
    database(lab).execute("INSERT INTO dhcp_info_tbl (int_name, next_hop_dev, next_hop_intname, ref, dhcp_type, pool_name,"
                     " ip_add_range, mask_add, lease, domain_name, dns_serv_addr, default_gate_addr)"
                     " SELECT ?, next_hop_dev, next_hop_intname, ref, dhcp_type, pool_name, ip_add_range, mask_add, lease,"
                     " domain_name, dns_serv_addr, default_gate_addr FROM dhcp_info_tbl WHERE ref = ? AND int_name = ?"
                     " ORDER BY rowid LIMIT 1",
                     {subinterface, router, parent});
}

// Sets the frame map table's copy only; the interface tables get theirs through
// setInterfaceAddress. Without an address both columns become NULL.
void setSubinterfaceAddress(Lab& lab, long long frameIndex, long long number, const std::optional<AddressWithMask>& address)
{
    database(lab).execute("UPDATE " + q(lab.frameMapTable) + " SET subint_ip = ?, subint_mask = ? WHERE ref = ? AND subint_num = ?",
                     {address ? Value(address->address) : Value(), address ? Value(address->mask) : Value(), frameIndex,
                      number});
}

// A subinterface keeps its map in its own row, so a new map replaces the former one, frame type
// included.
void setSubinterfaceMap(Lab& lab, long long frameIndex, long long number, const FrameMapLine& map)
{
    database(lab).execute("UPDATE " + q(lab.frameMapTable)
                         + " SET protocol_name = ?, dest_ipadd = ?, dlci_num = ?, broadcast = ?, frame_type = ?"
                           " WHERE ref = ? AND subint_num = ?",
                     {map.protocol, map.address, map.dlci, map.broadcast ? 1 : 0, optionalText(map.frameType), frameIndex,
                      number});
}

// The row is cleared only while it holds this very map: with DLCI 102 stored, a call for DLCI 103
// changes nothing. The subinterface row itself stays, with dlci_num 0 rather than NULL and its
// frame type kept.
void clearSubinterfaceMap(Lab& lab, long long frameIndex, long long number, const FrameMapLine& map)
{
    database(lab).execute("UPDATE " + q(lab.frameMapTable)
                         + " SET protocol_name = NULL, dest_ipadd = NULL, dlci_num = 0, broadcast = 0"
                           " WHERE ref = ? AND subint_num = ? AND protocol_name = ? AND dest_ipadd = ? AND dlci_num = ?",
                     {frameIndex, number, map.protocol, map.address, map.dlci});
}

// A whole interface's map is a row of its own, marked by subint_num -1, so an interface can have
// several. The same map added twice makes two rows.
void addInterfaceMap(Lab& lab, long long frameIndex, const FrameMapLine& map)
{
    database(lab).execute("INSERT INTO " + q(lab.frameMapTable)
                         + " (subint_num, protocol_name, dest_ipadd, dlci_num, broadcast, frame_type, encap_short, dot1q_vlan,"
                           " ref) VALUES (-1, ?, ?, ?, ?, ?, NULL, NULL, ?)",
                     {map.protocol, map.address, map.dlci, map.broadcast ? 1 : 0, optionalText(map.frameType), frameIndex});
}

// The separate NULL test is needed because a comparison of NULL with -1 is not true. All rows
// equal to the map go, duplicates included.
void removeInterfaceMap(Lab& lab, long long frameIndex, const FrameMapLine& map)
{
    database(lab).execute("DELETE FROM " + q(lab.frameMapTable)
                         + " WHERE ref = ? AND (subint_num = -1 OR subint_num IS NULL) AND protocol_name = ? AND dest_ipadd = ?"
                           " AND dlci_num = ?",
                     {frameIndex, map.protocol, map.address, map.dlci});
}

// coalesce keeps a frame type already set; a row that still has NULL, as addSubinterface leaves
// it, becomes point-to-point.
void setSubinterfaceDlci(Lab& lab, long long frameIndex, long long number, long long dlci)
{
    database(lab).execute("UPDATE " + q(lab.frameMapTable)
                         + " SET dlci_num = ?, frame_type = coalesce(frame_type, 'point-to-point') WHERE ref = ? AND subint_num = ?",
                     {dlci, frameIndex, number});
}

} // namespace kestrun
