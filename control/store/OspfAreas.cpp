/*
 * Writes the OSPF state of the lab: the area, type and backbone marks on interface rows, the stub
 * areas and pending virtual links of each router, and the made virtual link on its device row. An
 * interface row also holds the area data of the far end of its link in nxt_ columns, so a change
 * to one interface may have to be repeated on the row at the other end. Stub areas and pending
 * links are keyed by router name, whereas interface rows are found by address, by router number or
 * by the neighbour's name.
 */
#include "LabDatabase.h"
#include "OspfAreas.h"

namespace kestrun {

namespace {

using platform::db::Params;
using platform::db::quoteIdentifier;
using platform::db::Value;

std::string ospfInterfaces(const Lab& lab) { return quoteIdentifier(lab.ospfInterfaceTable); }
std::string ospfDevices(const Lab& lab) { return quoteIdentifier(lab.ospfDeviceTable); }

// The far end of a link as the OSPF interface table keys it: its interface
// and its router's number.
Params farEndKey(const Lab& lab, const CableEnd& farEnd)
{
    // The order matters: callers append these values for "int_name = ? AND ref = ?". A device
    // without a number is looked up as router 0.
    return {farEnd.interface, routerNumber(lab, farEnd.device).value_or(0)};
}

} // namespace

void putOspfInterfaceInArea(Lab& lab, const std::string& address, long long area)
{
    // The address alone selects the row; no router is named, so every row holding that address is
    // changed.
    database(lab).execute("UPDATE " + ospfInterfaces(lab) + " SET nw_protocol = 'o', int_area_num = ? WHERE ip = ?",
                     {area, address});
}

void setFarEndArea(Lab& lab, const CableEnd& farEnd, long long area)
{
    // The new value goes first because the SET placeholder comes before the two of the key.
    Params params{area};
    for (Value& v : farEndKey(lab, farEnd)) params.push_back(std::move(v));
    database(lab).execute("UPDATE " + ospfInterfaces(lab) + " SET nxt_int_area_num = ? WHERE int_name = ? AND ref = ?", params);
}

void typeInterfaceArea(Lab& lab, const std::string& address, const std::optional<CableEnd>& farEnd, const std::string& type)
{
    database(lab).execute("UPDATE " + ospfInterfaces(lab) + " SET int_area_type = ? WHERE ip = ?", {type, address});
    // An interface without a known far end has no neighbour row to tell, so only its own type is
    // written.
    if (!farEnd) return;
    Params params{type};
    for (Value& v : farEndKey(lab, *farEnd)) params.push_back(std::move(v));
    database(lab).execute("UPDATE " + ospfInterfaces(lab) + " SET nxt_int_area_type = ? WHERE int_name = ? AND ref = ?", params);
}

void typeArea(Lab& lab, const std::string& device, long long area, const std::string& type)
{
    database(lab).execute("UPDATE " + ospfInterfaces(lab) + " SET int_area_type = ? WHERE ref = ? AND int_area_num = ?",
                     {type, routerNumber(lab, device).value_or(0), area});
    // The second update reaches the neighbours: rows whose next hop is this device and whose far
    // end lies in the area. For area 1, the router's own rows in area 1 change first, then the
    // rows pointing at it with far area 1.
    database(lab).execute("UPDATE " + ospfInterfaces(lab)
                         + " SET nxt_int_area_type = ? WHERE nxt_int_area_num = ? AND next_hop_devname = ?",
                     {type, area, device});
}

// Marks the near and far columns separately, as the two ends of a link may lie in different areas.
// Area -1 marks nothing, and IS NOT 1 also catches NULL, which <> 1 would pass over. Marks are
// only set here, never cleared.
void markReachingBackbone(Lab& lab, long long area)
{
    // Rows marked already are not written again: what is derived from the
    // table is then refreshed for the rows that changed alone.
    database(lab).execute("UPDATE " + ospfInterfaces(lab)
                              + " SET con_to_backbone = 1 WHERE int_area_num = ? AND int_area_num <> -1"
                                " AND con_to_backbone IS NOT 1",
                          {area});
    database(lab).execute("UPDATE " + ospfInterfaces(lab)
                              + " SET nxt_con_to_backbone = 1 WHERE nxt_int_area_num = ? AND nxt_int_area_num <> -1"
                                " AND nxt_con_to_backbone IS NOT 1",
                          {area});
}

void keepStubArea(Lab& lab, const std::string& device, const StubArea& stub)
{
    // Removing the old row first leaves one row for the router and area, so a change of noSummary
    // turns "S" into "T" instead of adding a second row.
    dropStubArea(lab, device, stub.area);
    database(lab).execute("INSERT INTO ospf_stub_area (router, area, area_type) VALUES (?, ?, ?)",
                     {device, stub.area, stub.noSummary ? "T" : "S"});
}

void dropStubArea(Lab& lab, const std::string& device, long long area)
{
    database(lab).execute("DELETE FROM ospf_stub_area WHERE router = ? AND area = ?", {device, area});
}

void dropStubAreas(Lab& lab, const std::string& device)
{
    database(lab).execute("DELETE FROM ospf_stub_area WHERE router = ?", {device});
}

void addPendingVirtualLink(Lab& lab, const std::string& device, const VirtualLink& link)
{
    database(lab).execute("INSERT INTO pending_virtual_link (router, area, router_id) VALUES (?, ?, ?)",
                     {device, link.area, link.routerId});
}

void dropPendingVirtualLink(Lab& lab, const std::string& device, const VirtualLink& link)
{
    // All three values must match, so other pending links of the router through the same area
    // stay.
    database(lab).execute("DELETE FROM pending_virtual_link WHERE router = ? AND area = ? AND router_id = ?",
                     {device, link.area, link.routerId});
}

void dropPendingVirtualLinks(Lab& lab, const std::string& device)
{
    database(lab).execute("DELETE FROM pending_virtual_link WHERE router = ?", {device});
}

std::vector<MadeVirtualLink> virtualLinksThrough(const Lab& lab, const std::string& area, const std::string& except)
{
    std::vector<MadeVirtualLink> out;
    if (!lab.hasTable(lab.ospfDeviceTable)) return out;
    // Only device rows with a made link count, and the router named by except is left out of its
    // own search. Rows come in table order.
    for (auto rs = database(lab).query("SELECT dev_name, transit_area, vlink_to_router FROM " + ospfDevices(lab)
                                      + " WHERE virtual_link <> 0 AND transit_area = ? AND dev_name <> ? ORDER BY rowid",
                                  {area, except});
         !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), {rs.text(1), rs.text(2)}});
    return out;
}

void setMadeVirtualLink(Lab& lab, const std::string& device, const std::optional<VirtualLink>& link)
{
    // The flag, transit area and target change in one statement, so they always agree. Without a
    // link they become 0, -1 and NULL. Being an update, it does nothing for a device that has no
    // row.
    if (link)
        database(lab).execute("UPDATE " + ospfDevices(lab)
                             + " SET virtual_link = 1, transit_area = ?, vlink_to_router = ? WHERE dev_name = ?",
                         {link->area, link->routerId, device});
    else
        database(lab).execute("UPDATE " + ospfDevices(lab)
                             + " SET virtual_link = 0, transit_area = -1, vlink_to_router = NULL WHERE dev_name = ?",
                         {device});
}

void setOspfDeviceId(Lab& lab, const std::string& device, const std::optional<std::string>& id)
{
    // One statement serves both cases: without an id, a default Value is bound in its place.
    database(lab).execute("UPDATE " + ospfDevices(lab) + " SET device_id = ? WHERE dev_name = ?",
                     {id ? Value(*id) : Value(), device});
}

} // namespace kestrun
