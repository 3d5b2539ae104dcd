/*
 * Reads and writes the access lists of a lab's routers as rows of its database. The readers share
 * rowsOf for the query and pick values by column position, so a SELECT list and the indexes that
 * read it must change together. The holds functions load the router's entries through these
 * readers and compare them in memory; the add functions insert without such a check, so a caller
 * that wants no duplicates asks first. Numbered lists are applied in the interface rows, named
 * ones in Namd_Aclist, where the group columns are repeated on each row of the router and the
 * functions that change them work in a transaction.
 */
#include "LabDatabase.h"
#include "AccessLists.h"
#include "Interfaces.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

using platform::db::Params;
using platform::db::Value;
using Row = std::vector<Value>;

// The rows of a table's SELECT, only one router's when it is given.
std::vector<Row> rowsOf(const Lab& lab, const char* table, const std::string& select, const char* routerColumn,
                        std::optional<long long> router)
{
    // A lab without the table gives an empty result, not a failed query.
    if (!lab.hasTable(table)) return {};
    // Table, columns and select become part of the SQL text, so they must be fixed names from the
    // code; only the router number is bound as a parameter.
    std::string sql = select + " FROM " + table;
    Params params;
    if (router) {
        sql += std::string(" WHERE ") + routerColumn + " = ?";
        params.emplace_back(*router);
    }
    // An access list acts on its first matching entry, so the order of the rows carries meaning
    // and must not be left to the database.
    return database(lab).query(sql + " ORDER BY rowid", params).rows();
}

// The operator decides: without one the port column is ignored, so the 0 that portColumns stores
// beside a NULL operator does not come back as a condition on port 0.
std::optional<PortCondition> portCondition(const Value& op, const Value& port)
{
    auto text = storedText(op);
    if (!text) return std::nullopt;
    return PortCondition{std::move(*text), port.toInt()};
}

// The columns from acl_pmt on, the same in the numbered and the named table.
constexpr const char* kEntryColumns = "acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno";

// Expects two columns ahead of kEntryColumns, which therefore starts at index 2 with acl_pmt and
// ends at 10 with dportno. Router and list come as arguments because the named table has no list
// number.
ExtendedAclEntry entryOf(const Row& row, long long router, long long list)
{
    ExtendedAclEntry e;
    e.router = router;
    e.list = list;
    e.permit = row[2].toBool();
    e.deny = row[3].toBool();
    e.protocol = row[4].toString();
    e.source = row[5].toString();
    e.sourceWildcard = row[6].toString();
    e.destination = row[7].toString();
    e.destinationWildcard = row[8].toString();
    e.destinationPort = portCondition(row[9], row[10]);
    return e;
}

using platform::text::iequals;

bool sameEntry(const ExtendedAclEntry& a, const ExtendedAclEntry& b)
{
    // Both without a condition, or both with the same operator and port: "eq 80" equals "EQ 80",
    // but no condition differs from "eq 0". The presence test comes first, so neither optional is
    // dereferenced while empty.
    const bool samePort = a.destinationPort.has_value() == b.destinationPort.has_value()
                          && (!a.destinationPort || (iequals(a.destinationPort->op, b.destinationPort->op)
                                                     && a.destinationPort->port == b.destinationPort->port));
    return a.router == b.router && a.list == b.list && a.permit == b.permit && a.deny == b.deny
           && iequals(a.protocol, b.protocol) && iequals(a.source, b.source)
           && iequals(a.sourceWildcard, b.sourceWildcard) && iequals(a.destination, b.destination)
           && iequals(a.destinationWildcard, b.destinationWildcard) && samePort;
}

} // namespace

std::vector<StandardAclEntry> standardAclEntries(const Lab& lab, std::optional<long long> router)
{
    std::vector<StandardAclEntry> out;
    // The selected columns follow the member order of StandardAclEntry, which is filled by
    // position; swapping address and wildcard in only one of the two places would still compile.
    for (const Row& row : rowsOf(lab, "access_list", "SELECT ref_devce, accesslist_num, ip, wildcard_mask, deny",
                                 "ref_devce", router))
        out.push_back({row[0].toInt(), row[1].toInt(), row[2].toString(), row[3].toString(), row[4].toBool()});
    return out;
}

std::vector<ExtendedAclEntry> extendedAclEntries(const Lab& lab, std::optional<long long> router)
{
    std::vector<ExtendedAclEntry> out;
    for (const Row& row : rowsOf(lab, "Ext_Aclist", std::string("SELECT ref_device, acl_num, ") + kEntryColumns,
                                 "ref_device", router))
        out.push_back(entryOf(row, row[0].toInt(), row[1].toInt()));
    return out;
}

std::vector<ExtendedAclEntry> namedAclEntries(const Lab& lab, std::optional<long long> router)
{
    std::vector<ExtendedAclEntry> out;
    // The constant 0 stands where the numbered table has acl_num, so that entryOf finds the same
    // indexes in both tables.
    for (const Row& row : rowsOf(lab, "Namd_Aclist_Det", std::string("SELECT ref_dev, 0, ") + kEntryColumns, "ref_dev",
                                 router))
        out.push_back(entryOf(row, row[0].toInt(), 0));
    return out;
}

std::vector<NamedAcl> namedAcls(const Lab& lab, std::optional<long long> router)
{
    std::vector<NamedAcl> out;
    for (const Row& row :
         rowsOf(lab, "Namd_Aclist", "SELECT ref_dev, acl_name, in_acl_name, out_acl_name, intname", "ref_dev", router))
        out.push_back({row[0].toInt(), storedText(row[1]).value_or(""), storedText(row[2]), storedText(row[3]),
                       storedText(row[4])});
    return out;
}

std::vector<ProtocolMatch> protocolMatches(const Lab& lab)
{
    std::vector<ProtocolMatch> out;
    // No router is given, so rowsOf adds no WHERE and the column name goes unused.
    for (const Row& row : rowsOf(lab, "Protocol_match", "SELECT trans_prot, command", "", std::nullopt))
        out.push_back({row[0].toString(), row[1].toString()});
    return out;
}

std::optional<long long> portOfKeyword(const Lab& lab, const std::string& keyword)
{
    if (!lab.hasTable("Protocols")) return std::nullopt;
    // If a keyword is stored more than once, the row with the lowest rowid wins; a NULL number
    // counts as no keyword.
    const auto v = database(lab).scalar("SELECT Prot_num FROM Protocols WHERE Prot_name = ? ORDER BY rowid LIMIT 1", {keyword});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

bool holdsStandardAclEntry(const Lab& lab, const StandardAclEntry& entry)
{
    const auto held = standardAclEntries(lab, entry.router);
    // The router is not compared here because the query already kept to it.
    return std::any_of(held.begin(), held.end(), [&](const StandardAclEntry& e) {
        return e.list == entry.list && e.deny == entry.deny && iequals(e.address, entry.address)
               && iequals(e.wildcard, entry.wildcard);
    });
}

bool holdsExtendedAclEntry(const Lab& lab, const ExtendedAclEntry& entry)
{
    const auto held = extendedAclEntries(lab, entry.router);
    return std::any_of(held.begin(), held.end(), [&](const ExtendedAclEntry& e) { return sameEntry(e, entry); });
}

// Entries read from the named table carry list 0 and sameEntry compares the list too, so the given
// entry must have list 0 to be found.
bool holdsNamedAclEntry(const Lab& lab, const ExtendedAclEntry& entry)
{
    const auto held = namedAclEntries(lab, entry.router);
    return std::any_of(held.begin(), held.end(), [&](const ExtendedAclEntry& e) { return sameEntry(e, entry); });
}

namespace {

using platform::db::Value;

// The port operator and the port of an extended entry as the tables hold
// them: NULL and 0 without a port condition.
std::pair<Value, long long> portColumns(const ExtendedAclEntry& e)
{
    // Mirrors portCondition, so an entry without a condition is written and read back as one
    // without.
    if (!e.destinationPort) return {Value(), 0};
    return {Value(e.destinationPort->op), e.destinationPort->port};
}

// Yields one of two fixed column names, which is why the callers may join it into their SQL.
const char* namedGroupColumn(bool inbound) { return inbound ? "in_acl_name" : "out_acl_name"; }

} // namespace

void addStandardAclEntry(Lab& lab, const StandardAclEntry& entry)
{
    database(lab).execute("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES (?, ?, ?, ?, ?)",
                     {entry.list, entry.address, entry.wildcard, entry.deny ? 1 : 0, entry.router});
}

void addExtendedAclEntry(Lab& lab, const ExtendedAclEntry& e)
{
    const auto [op, port] = portColumns(e);
    // Names and values are matched by position only, so a new column needs its value at the same
    // place in the second list.
    database(lab).execute(insertStatement("Ext_Aclist",
                                          {"acl_num", "acl_pmt", "acl_deny", "prot_type", "saddr", "swcmask", "daddr",
                                           "dwcmask", "doptr", "dportno", "ref_device"}),
                     {e.list, e.permit ? 1 : 0, e.deny ? 1 : 0, e.protocol, e.source, e.sourceWildcard, e.destination,
                      e.destinationWildcard, op, port, e.router});
}

// The list member is not stored, as this table's entries are read back with 0.
void addNamedAclEntry(Lab& lab, const ExtendedAclEntry& e)
{
    const auto [op, port] = portColumns(e);
    database(lab).execute(insertStatement("Namd_Aclist_Det",
                                          {"acl_pmt", "acl_deny", "prot_type", "saddr", "swcmask", "daddr", "dwcmask",
                                           "doptr", "dportno", "ref_dev"}),
                     {e.permit ? 1 : 0, e.deny ? 1 : 0, e.protocol, e.source, e.sourceWildcard, e.destination,
                      e.destinationWildcard, op, port, e.router});
}

// Removes the entries only; the number an interface applies is kept in the interface rows and
// changes through applyAcl.
void dropStandardAcl(Lab& lab, long long router, long long list)
{
    database(lab).execute("DELETE FROM access_list WHERE accesslist_num = ? AND ref_devce = ?", {list, router});
}

void dropExtendedAcl(Lab& lab, long long router, long long list)
{
    database(lab).execute("DELETE FROM Ext_Aclist WHERE acl_num = ? AND ref_device = ?", {list, router});
}

// Sets the column of one direction and leaves the other alone: list 101 inbound writes in_acl_num
// = 101, and none writes -1.
void applyAcl(Lab& lab, long long router, const std::string& interface, bool inbound, std::optional<long long> list)
{
    // The three interface tables hold the applied list; -1 is none there.
    updateRoutingInterfaceRows(lab, router, interface, inbound ? "in_acl_num = ?" : "out_acl_num = ?", {list.value_or(-1)});
}

void addNamedAcl(Lab& lab, long long router, const std::string& name)
{
    auto& db = database(lab);
    platform::db::JoinedTransaction transaction(db);
    // Each step runs only if the one before changed no row. First a row without a name takes the
    // new one and keeps its groups; otherwise the router's first row is copied under the new name,
    // groups included; a router without rows gets a bare one. Copying before trying the UPDATE
    // would leave the nameless row behind.
    if (db.execute("UPDATE Namd_Aclist SET acl_name = ? WHERE ref_dev = ? AND acl_name IS NULL", {name, router}) == 0
        && db.execute("INSERT INTO Namd_Aclist (acl_name, ref_dev, in_acl_name, out_acl_name, intname) "
                      "SELECT ?, ref_dev, in_acl_name, out_acl_name, intname FROM Namd_Aclist WHERE ref_dev = ? "
                      "ORDER BY rowid LIMIT 1",
                      {name, router})
               == 0)
        db.execute("INSERT INTO Namd_Aclist (acl_name, ref_dev) VALUES (?, ?)", {name, router});
    transaction.commit();
}

void applyNamedAcl(Lab& lab, long long router, const std::string& interface, bool inbound, const std::string& name)
{
    auto& db = database(lab);
    platform::db::JoinedTransaction transaction(db);
    // The UPDATE below needs a row to write to; for a router without one it would change nothing
    // and the group would be lost.
    if (namedAcls(lab, router).empty()) db.execute("INSERT INTO Namd_Aclist (ref_dev) VALUES (?)", {router});
    // Filtered by router alone, so its rows stay alike and addNamedAcl may copy whichever comes
    // first. Both directions share intname, which takes the interface of the latest call.
    db.execute(std::string("UPDATE Namd_Aclist SET ") + namedGroupColumn(inbound) + " = ?, intname = ? WHERE ref_dev = ?",
               {name, interface, router});
    transaction.commit();
}

void unapplyNamedAcl(Lab& lab, long long router, const std::string& interface, bool inbound, const std::string& name)
{
    auto& db = database(lab);
    const std::string column = namedGroupColumn(inbound);
    platform::db::JoinedTransaction transaction(db);
    // Clears the group only where both the name and the interface match, so a call for another
    // list changes no group. intname stays, since the other direction may still be applied there.
    db.execute("UPDATE Namd_Aclist SET " + column + " = NULL WHERE ref_dev = ? AND " + column + " = ? AND intname = ?",
               {router, name, interface});
    // Runs after the UPDATE because it looks for the groups just cleared. A row with a name stays
    // even without groups, as it still stands for a list.
    db.execute("DELETE FROM Namd_Aclist WHERE ref_dev = ? AND acl_name IS NULL AND in_acl_name IS NULL "
               "AND out_acl_name IS NULL",
               {router});
    transaction.commit();
}

} // namespace kestrun
