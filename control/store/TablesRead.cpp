/*
 * Records which tables a piece of work reads and compares later writes with that list.
 * tablesReadWhile wraps the work in a recorder on the lab's connection, and wroteAny makes the
 * comparison.
 */
#include "TablesRead.h"

#include "LabDatabase.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

std::vector<std::string> tablesReadWhile(const Lab& lab, const std::function<void()>& run)
{
    // Without a connection the work still runs; the empty list it returns matches no write.
    if (!connectionOf(lab)) {
        run();
        return {};
    }
    platform::db::Database::TablesRead reading(*connectionOf(lab));
    run();
    return reading.tables();
}

void noteTablesRead(const Lab& lab, const std::vector<std::string>& tables)
{
    if (const auto& connection = connectionOf(lab); connection && !tables.empty()) connection->noteTablesRead(tables);
}

bool wroteAny(const std::vector<std::string>& tables, const std::vector<platform::db::Database::RowChange>& written)
{
    return std::any_of(written.begin(), written.end(), [&](const platform::db::Database::RowChange& change) {
        return std::any_of(tables.begin(), tables.end(),
                           [&](const std::string& table) { return platform::text::iequals(table, change.table); });
    });
}

} // namespace kestrun
