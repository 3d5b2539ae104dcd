/*
 * Reads the lab's NAT mappings, pools and routers as typed rows, and writes the changes NAT
 * commands make to them. Mapping and device tables are named by the set in force, while nat_pool
 * and nat_pool_overload have fixed names. A pool is spread over two tables: its row, and an
 * overload row whose mere presence is the flag, so the functions that set or drop a pool's list
 * keep both in step. The writers do not update nat_status themselves; refreshNatStatus has to be
 * called after them.
 */
#include "LabDatabase.h"
#include "NatMappings.h"
#include "Interfaces.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun {

using platform::db::quoteIdentifier;

namespace {

// The mapping columns of a side: its local and its global address.
std::string sideColumns(NatSide side)
{
    // Local comes before global on both sides; addNatMapping binds its values in that order.
    return side == NatSide::Inside ? "inside_local, inside_global" : "outside_local, outside_global";
}

// Tells setPoolList and setPoolRange whether to update a row or insert one. Names are compared
// without letter case, so a pool typed in other capitals counts as the same pool.
bool holdsPool(const Lab& lab, long long router, const std::string& pool)
{
    const auto pools = natPools(lab, router);
    return std::any_of(pools.begin(), pools.end(),
                       [&](const NatPoolRow& p) { return platform::text::iequals(p.name, pool); });
}

void dropPoolOverload(Lab& lab, long long router, const std::string& pool)
{
    database(lab).execute("DELETE FROM nat_pool_overload WHERE router = ? AND pool_name = ?", {router, pool});
}

// Sets the NAT marks of an interface in the three router interface tables.
void writeNatMarks(Lab& lab, const std::string& device, const std::string& interface, const std::string& assignments,
                   platform::db::Params values)
{
    // A device without a router number has no interface rows to mark, and the call then changes
    // nothing.
    if (const auto router = routerNumber(lab, device))
        updateRoutingInterfaceRows(lab, *router, interface, assignments, std::move(values));
}

} // namespace

std::vector<NatMappingRow> natMappings(const Lab& lab, const std::string& device)
{
    std::vector<NatMappingRow> out;
    // The query below names both tables, so it can run only when the lab has the two of them.
    if (!lab.hasTable(lab.natInOutTable) || !lab.hasTable(lab.natDeviceTable)) return out;
    // The router's name comes from a subquery rather than a join: a mapping without a device row
    // is still returned, with a NULL name, and one whose number has two device rows is returned
    // once, under the first.
    const auto rs = database(lab).query(
        "SELECT m.ref, (SELECT dev_name FROM " + quoteIdentifier(lab.natDeviceTable)
        + " WHERE dev_no = m.ref ORDER BY rowid LIMIT 1), m.inside_local, m.inside_global, m.outside_local,"
          " m.outside_global, m.in_gl_rprot, m.source_list, m.source_interface FROM "
        + quoteIdentifier(lab.natInOutTable) + " m ORDER BY m.rowid");
    for (const auto& row : rs.rows()) {
        NatMappingRow r;
        r.router = row[0].toInt();
        if (!row[1].isNull()) r.device = row[1].toString();
        // An empty device lets all mappings through. Once a name is given, a mapping whose router
        // has no device row is left out, as it has no name to match.
        if (!device.empty() && !(r.device && platform::text::iequals(*r.device, device))) continue;
        r.insideLocal = storedText(row[2]);
        r.insideGlobal = storedText(row[3]);
        r.outsideLocal = storedText(row[4]);
        r.outsideGlobal = storedText(row[5]);
        r.insideGlobalProtocol = row[6].toString();
        r.sourceList = row[7].toInt();
        r.sourceInterface = storedText(row[8]);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<NatPoolRow> natPools(const Lab& lab, std::optional<long long> router)
{
    std::vector<NatPoolRow> out;
    if (!lab.hasTable("nat_pool")) return out;
    // The overload flag is worked out per pool from nat_pool_overload, matched on router number
    // and pool name together, since two routers may each have a pool of the same name.
    const std::string select = "SELECT dev_ref, pool_name, beg_in_global, end_in_global, subnet_mask, accesslist_num,"
                               " glob_port, EXISTS (SELECT 1 FROM nat_pool_overload o WHERE o.router = nat_pool.dev_ref"
                               " AND o.pool_name = nat_pool.pool_name) AS overload FROM nat_pool";
    const auto rs = router ? database(lab).query(select + " WHERE dev_ref = ? ORDER BY rowid", {*router})
                           : database(lab).query(select + " ORDER BY rowid");
    for (const auto& row : rs.rows())
        out.push_back({row[0].toInt(), row[1].toString(), storedText(row[2]), storedText(row[3]), storedText(row[4]),
                       row[5].toInt(), row[6].toString(), row[7].toBool()});
    return out;
}


std::optional<long long> natRouterNumber(const Lab& lab, const std::string& device)
{
    return deviceNumberIn(lab, lab.natDeviceTable, device);
}

std::vector<NatDeviceRow> natDevices(const Lab& lab)
{
    std::vector<NatDeviceRow> out;
    if (!lab.hasTable(lab.natDeviceTable)) return out;
    const auto rs = database(lab).query("SELECT dev_no, dev_name, nat_status FROM " + quoteIdentifier(lab.natDeviceTable)
                                   + " ORDER BY rowid");
    for (const auto& row : rs.rows()) out.push_back({row[0].toInt(), row[1].toString(), row[2].toInt() != 0});
    return out;
}

void clearNatRoutingMarkers(Lab& lab, const std::string& device)
{
    const long long router = routerNumber(lab, device).value_or(0);
    // Mappings and pools keep their marker in different tables, so both are set back to 'd', the
    // mappings in their inside and outside columns alike.
    database(lab).execute("UPDATE " + quoteIdentifier(lab.natInOutTable) + " SET in_gl_rprot = 'd', out_gl_rprot = 'd' WHERE ref = ?",
                     {router});
    database(lab).execute("UPDATE nat_pool SET glob_port = 'd' WHERE dev_ref = ?", {router});
}

void addNatMapping(Lab& lab, long long router, const NatRule& mapping)
{
    // Only the two address columns of the rule's side are named; those of the other side are left
    // to the table's defaults. The router number and the list and interface columns are written
    // for either side.
    database(lab).execute("INSERT INTO " + quoteIdentifier(lab.natInOutTable) + " (ref, " + sideColumns(mapping.side)
                         + ", source_list, source_interface) VALUES (?, ?, ?, ?, ?)",
                     {router, storedValue(mapping.local), storedValue(mapping.global), mapping.sourceList,
                      storedValue(mapping.sourceInterface)});
}

void dropNatMappings(Lab& lab, long long router, NatSide side, const std::string& local)
{
    // The side picks the column to compare. A mapping stored with a NULL local address never
    // equals the given one and therefore stays.
    database(lab).execute("DELETE FROM " + quoteIdentifier(lab.natInOutTable) + " WHERE "
                         + (side == NatSide::Inside ? "inside_local" : "outside_local") + " = ? AND ref = ?",
                     {local, router});
}

void markNatInterface(Lab& lab, const std::string& device, const std::string& interface, NatSide side)
{
    // Both marks are written in one go, so an interface cannot face two sides: Inside stores 1 and
    // 0, Outside stores 0 and 1.
    writeNatMarks(lab, device, interface, "nat_inside_int = ?, nat_outside_int = ?",
                  {side == NatSide::Inside ? 1 : 0, side == NatSide::Outside ? 1 : 0});
}

void unmarkNatInterface(Lab& lab, const std::string& device, const std::string& interface, NatSide side)
{
    // Clears the mark of the given side alone; an interface marked for the other side keeps that
    // mark.
    writeNatMarks(lab, device, interface, side == NatSide::Inside ? "nat_inside_int = 0" : "nat_outside_int = 0", {});
}

void setPoolList(Lab& lab, long long router, const std::string& pool, long long list, bool overload)
{
    // The pool row and its overload row belong together, so the commit comes only after the last
    // of the statements.
    platform::db::JoinedTransaction transaction(database(lab));
    if (holdsPool(lab, router, pool))
        database(lab).execute("UPDATE nat_pool SET accesslist_num = ? WHERE pool_name = ? AND dev_ref = ?", {list, pool, router});
    else
        database(lab).execute("INSERT INTO nat_pool (pool_name, accesslist_num, dev_ref) VALUES (?, ?, ?)", {pool, list, router});
    // Deleting first serves two cases: a repeated call with overload leaves one row instead of
    // two, and a call without it removes the flag an earlier call had set.
    dropPoolOverload(lab, router, pool);
    if (overload) database(lab).execute("INSERT INTO nat_pool_overload (router, pool_name) VALUES (?, ?)", {router, pool});
    transaction.commit();
}

void setPoolRange(Lab& lab, long long router, const std::string& pool, const std::string& first,
                  const std::string& last, const std::string& mask)
{
    // An update touches the range columns alone, so a list already set by setPoolList survives.
    // The two setters can thus run in either order and fill the same row.
    if (holdsPool(lab, router, pool))
        database(lab).execute("UPDATE nat_pool SET beg_in_global = ?, end_in_global = ?, subnet_mask = ?"
                         " WHERE pool_name = ? AND dev_ref = ?",
                         {first, last, mask, pool, router});
    else
        database(lab).execute("INSERT INTO nat_pool (pool_name, beg_in_global, end_in_global, subnet_mask, dev_ref)"
                         " VALUES (?, ?, ?, ?, ?)",
                         {pool, first, last, mask, router});
}

void dropPoolList(Lab& lab, long long router, const std::string& pool)
{
    dropPoolOverload(lab, router, pool);
    database(lab).execute("UPDATE nat_pool SET accesslist_num = 0 WHERE pool_name = ? AND dev_ref = ?", {pool, router});
    // A pool whose range start is NULL has nothing left once its list is gone, so its row goes
    // too. One with a range stays, with list 0 from the update above.
    database(lab).execute("DELETE FROM nat_pool WHERE pool_name = ? AND dev_ref = ? AND beg_in_global IS NULL", {pool, router});
}

void dropPool(Lab& lab, long long router, const std::string& pool)
{
    database(lab).execute("DELETE FROM nat_pool WHERE pool_name = ? AND dev_ref = ?", {pool, router});
    dropPoolOverload(lab, router, pool);
}

void refreshNatStatus(Lab& lab, long long router)
{
    // The status is computed afresh from the tables rather than counted up and down, so repeated
    // calls give the same result. A router that lost its last mapping but still has one pool keeps
    // 1; when the pool goes as well, the next call stores 0. The number is bound three times, once
    // for each table asked.
    database(lab).execute("UPDATE " + quoteIdentifier(lab.natDeviceTable) + " SET nat_status = CASE WHEN EXISTS (SELECT 1 FROM "
                         + quoteIdentifier(lab.natInOutTable)
                         + " WHERE ref = ?) OR EXISTS (SELECT 1 FROM nat_pool WHERE dev_ref = ?) THEN 1 ELSE 0 END"
                           " WHERE dev_no = ?",
                     {router, router, router});
}

} // namespace kestrun
