/*
 * Ties a lab to its open database and to the table names its queries use. Switching between the
 * default and the loaded lab only rewrites those name strings from the table declaration, and the
 * same queries then read other tables. Keys for derived data combine the connection, a change
 * counter and the names, so a switch alone already makes a key differ.
 */
#include "LabDatabase.h"
#include "Lab.h"

#include "Schema.h"

#include "text/Text.h"

#include <sqlite3.h>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;

Database& Lab::db() const
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, "The simulator database is not open: InitializeControl has not succeeded");
    return *connection;
}

std::uint64_t labChangeGeneration(const Lab& lab)
{
    return connectionOf(lab) ? connectionOf(lab)->changeGeneration() : 0;
}

platform::db::DbError damagedTableError(const Lab& lab, std::string_view table, std::string_view row)
{
    return database(lab).damagedTableError(table, row);
}

const std::shared_ptr<platform::db::Database>& commandTableDatabase(const Lab& lab) { return connectionOf(lab); }

bool commandTreeIsCurrent(const Lab& lab)
{
    // Two pointers share an owner when neither orders before the other. Comparing owners needs no
    // lock and works after the old connection is gone, where a raw address could be reused by a
    // new one.
    return !connectionOf(lab)
        || (!lab.commandTreeSource.owner_before(connectionOf(lab)) && !connectionOf(lab).owner_before(lab.commandTreeSource));
}

bool Lab::hasTable(const std::string& name) const
{
    // The name is checked before it reaches the database, so an unsafe one gives false even with
    // no database open.
    return platform::db::isSafeIdentifier(name) && db().tableExists(name);
}

const std::vector<std::string>& columnsOf(const Lab& lab, const std::string& table, bool again)
{
    auto it = lab.columnLists.find(table);
    // A first read already is fresh, so again matters only for a list that was kept. The returned
    // reference survives later insertions but not a clearing of the map.
    if (it == lab.columnLists.end()) it = lab.columnLists.emplace(table, database(lab).columnNames(table)).first;
    else if (again) it->second = database(lab).columnNames(table);
    return it->second;
}

std::vector<std::string*> tableNames(Lab& lab)
{
    std::vector<std::string*> names;
    for (const StoredTable& t : storedTables())
        if (t.set == LabSet::Loaded && t.inForce) names.push_back(&(lab.*t.inForce));
    return names;
}

namespace {

// Points each table name of the lab at its table of that set, as the declaration names them.
void pointTables(Lab& lab, LabSet set)
{
    // Entries without a member to point are skipped.
    for (const StoredTable& t : storedTables())
        if (t.set == set && t.inForce) lab.*t.inForce = t.name;
}

} // namespace

DerivedCache::Key DerivedCache::keyOf(const Lab& lab)
{
    Key key;
    key.connection = connectionOf(lab).get();
    key.generation = connectionOf(lab) ? connectionOf(lab)->changeGenerationBesidesQuiet() : 0;
    for (const std::string* name : tableNames(const_cast<Lab&>(lab))) {
        // The line break keeps neighbouring names apart: "ab", "c" and "a", "bc" would otherwise
        // give the same text.
        key.tableSet += *name;
        key.tableSet += '\n';
    }
    return key;
}

std::optional<std::vector<platform::db::Database::RowChange>> DerivedCache::rowsWrittenSince(const Lab& lab, const Key& before,
                                                                                           const Key& now)
{
    // Row changes can be told only within one connection and one table set; otherwise the caller
    // gets none, which differs from an empty list of changes.
    if (!connectionOf(lab) || before.connection != now.connection || before.tableSet != now.tableSet) return std::nullopt;
    return connectionOf(lab)->rowChangesSince(before.generation);
}

bool shownOnly(std::string_view name)
{
    const auto lowered = platform::text::lower(std::string(name));
    return lowered.starts_with("banner") || lowered.ends_with("description");
}

void setDefTables(Lab& lab) { pointTables(lab, LabSet::Default); }

void setLabTables(Lab& lab) { pointTables(lab, LabSet::Loaded); }

std::optional<long long> deviceNumberIn(const Lab& lab, const std::string& deviceTable, const std::string& device)
{
    if (!lab.hasTable(deviceTable)) return std::nullopt;
    // A table name cannot be bound as a parameter, hence the quoting. The rowid order makes the
    // choice stable when a device name occurs twice.
    const auto v = database(lab).scalar(
        "SELECT dev_no FROM " + platform::db::quoteIdentifier(deviceTable) + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
        {device});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

std::vector<std::string> deviceColumns(const Lab& lab)
{
    std::vector<std::string> all = database(lab).columnNames(lab.variablesTable);
    std::vector<std::string> devices;
    // Loaded columns Config_Variable, R1, R2 give positions 1 and 2; default columns
    // Config_Variable, x, R1, y, R2 give positions 2 and 4. Both yield R1, R2.
    if (lab.labSetInForce()) {
        for (std::size_t i = 1; i < all.size(); ++i) devices.push_back(all[i]);
    } else {
        for (std::size_t i = 2; i < all.size(); i += 2) devices.push_back(all[i]);
    }
    return devices;
}

} // namespace kestrun
