/*
 * Writes a router's IPv6 settings into the lab database, with values bound as parameters.
 * Interface settings in IPV_Info are plain updates, so without a matching interface row nothing is
 * written. The OSPFv3 and EIGRP tables repeat the process's data on each interface row, and a row
 * with an empty interface name carries it while no interface has joined. Several writers therefore
 * update first and insert only when no row was hit, and a joining interface copies the router id
 * from the router's first row.
 */
#include "LabDatabase.h"
#include "Ipv6Writes.h"

#include "StoredText.h"

namespace kestrun {

void enableIpv6(Lab& lab, long long router, const std::string& interface, const std::string& linkLocal)
{
    database(lab).execute("UPDATE IPV_Info SET ipv6_enable = 1, link_localaddr = ? WHERE ref = ? AND int_name = ?",
                     {linkLocal, router, interface});
}

void setIpv6Address(Lab& lab, long long router, const std::string& interface, const Ipv6InterfaceAddress& address)
{
    // The identifier is written even when there is none, so an address without EUI-64 also clears
    // the one an earlier address left.
    database(lab).execute("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = ?, interface_id = ?, int_index = ?, ip_entadd = ? "
                     "WHERE ref = ? AND int_name = ?",
                     {address.address, address.prefixLength, storedValue(address.interfaceId), address.index,
                      address.entered, router, interface});
}

void setIpv6NextHop(Lab& lab, long long router, const std::string& interface, const std::string& address,
                    const std::string& prefixLength)
{
    database(lab).execute("UPDATE IPV_Info SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?",
                     {address, prefixLength, interface, router});
}

void setIpv6InterfaceProtocol(Lab& lab, long long router, const std::string& interface, RouterProtocol protocol)
{
    database(lab).execute("UPDATE IPV_Info SET nw_protocol = ? WHERE ref = ? AND int_name = ?",
                     {std::string(protocolLetter(protocol)), router, interface});
}

void joinOspfv3(Lab& lab, long long router, const std::string& interface, long long process, long long area)
{
    auto& db = database(lab);
    // Three attempts in order, each run only when the one before changed no row. With process 1
    // configured and no interface joined, the first interface takes over the row without an
    // interface name and keeps its router id. A second interface matches neither update and gets a
    // new row, whose router id comes from the router's lowest rowid, or is NULL when the router
    // has no row.
    if (db.execute("UPDATE IPV6_OSPF_Info SET int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ?",
                   {area, process, router, interface}) == 0
        && db.execute("UPDATE IPV6_OSPF_Info SET int_name = ?, int_area_num = ?, proc_id = ? WHERE ref = ? AND int_name = ''",
                      {interface, area, process, router}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref, router_id) SELECT ?, ?, ?, ?,"
                   " (SELECT router_id FROM IPV6_OSPF_Info WHERE ref = ? ORDER BY rowid LIMIT 1)",
                   {interface, area, process, router, router});
}

void setOspfv3Process(Lab& lab, long long router, long long process)
{
    auto& db = database(lab);
    // The number goes on every row of the router, so interfaces that already joined follow a
    // change of process. The row made otherwise is the one joinOspfv3 later hands to the first
    // interface.
    if (db.execute("UPDATE IPV6_OSPF_Info SET proc_id = ? WHERE ref = ?", {process, router}) == 0)
        db.execute(insertStatement("IPV6_OSPF_Info", {"int_name", "proc_id", "ref"}), {"", process, router});
}

void setOspfv3RouterId(Lab& lab, long long router, long long process, const std::string& id)
{
    auto& db = database(lab);
    // The process number matters only when a row has to be made; existing rows keep theirs.
    if (db.execute("UPDATE IPV6_OSPF_Info SET router_id = ? WHERE ref = ?", {id, router}) == 0)
        db.execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref, router_id) VALUES ('', ?, ?, ?)",
                   {process, router, id});
}

void addOspfv3VirtualLink(Lab& lab, long long router, long long area, const std::string& routerId)
{
    auto& db = database(lab);
    // SELECT 1 cannot yield NULL for a row that exists, so a null result means the link is not
    // stored yet.
    if (db.scalar("SELECT 1 FROM ipv6_ospf_virtual_link WHERE ref = ? AND area = ? AND router_id = ?", {router, area, routerId})
            .isNull())
        db.execute("INSERT INTO ipv6_ospf_virtual_link (ref, area, router_id) VALUES (?, ?, ?)", {router, area, routerId});
}

void joinRipng(Lab& lab, long long router, const std::string& interface, const std::string& process)
{
    auto& db = database(lab);
    // Joining another process replaces the name on the interface's row, so an interface does not
    // gather several.
    if (db.execute("UPDATE IPV6_rip_info SET rip_name = ? WHERE ref = ? AND int_name = ?", {process, router, interface}) == 0)
        db.execute("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) VALUES (?, ?, ?)", {interface, process, router});
}

void addRipngProcess(Lab& lab, long long router, const std::string& process)
{
    auto& db = database(lab);
    if (db.scalar("SELECT 1 FROM IPV6_riprouter_info WHERE ref = ? AND rip_name = ?", {router, process}).isNull())
        db.execute("INSERT INTO IPV6_riprouter_info (rip_name, ref) VALUES (?, ?)", {process, router});
}

void setRipngMaximumPaths(Lab& lab, long long router, const std::string& process, long long paths)
{
    // Has no effect until addRipngProcess has made the row of that name.
    database(lab).execute("UPDATE IPV6_riprouter_info SET maximum_path = ? WHERE ref = ? AND rip_name = ?",
                     {paths, router, process});
}

void setRipngTimers(Lab& lab, long long router, const std::string& process, const std::array<long long, 4>& timers)
{
    // The array follows the column order: 0 update, 1 timeout, 2 hold-down, 3 garbage collection.
    // This too needs the process row to exist.
    database(lab).execute("UPDATE IPV6_riprouter_info SET update_timer = ?, time_outs = ?, hold_down = ?, garbage_collection = ? "
                     "WHERE ref = ? AND rip_name = ?",
                     {timers[0], timers[1], timers[2], timers[3], router, process});
}

void joinEigrpv6(Lab& lab, long long router, const std::string& interface, long long as)
{
    auto& db = database(lab);
    // Unlike joinOspfv3, this leaves the row without an interface name in place. A new row copies
    // shut_down from the router's first row, so an interface joining after startEigrpv6 gets 1;
    // coalesce gives 0 both when the router has no row and when that row holds NULL.
    if (db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE int_name = ? AND ref = ?", {as, interface, router}) == 0)
        db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) SELECT ?, ?, ?,"
                   " (SELECT router_id FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1),"
                   " coalesce((SELECT shut_down FROM IPV6_eigrp_info WHERE ref = ? ORDER BY rowid LIMIT 1), 0)",
                   {interface, as, router, router, router});
}

void setEigrpv6Process(Lab& lab, long long router, long long as)
{
    auto& db = database(lab);
    db.execute("UPDATE IPV6_eigrp_info SET eigrp_num = ? WHERE ref = ?", {as, router});
    // A router without rows gets one here, so that setEigrpv6RouterId and startEigrpv6, which only
    // update, have something to write to.
    if (db.scalar("SELECT 1 FROM IPV6_eigrp_info WHERE ref = ? LIMIT 1", {router}).isNull())
        db.execute("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id) VALUES ('', ?, ?, NULL)", {as, router});
}

void setEigrpv6RouterId(Lab& lab, long long router, const std::string& id)
{
    database(lab).execute("UPDATE IPV6_eigrp_info SET router_id = ? WHERE ref = ?", {id, router});
}

void startEigrpv6(Lab& lab, long long router)
{
    // Despite the column's name, 1 means running. It goes on every row, so joinEigrpv6 copies it
    // whichever row comes first.
    database(lab).execute("UPDATE IPV6_eigrp_info SET shut_down = 1 WHERE ref = ?", {router});
}

} // namespace kestrun
