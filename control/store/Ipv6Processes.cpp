/*
 * Reads a router's RIPng process rows into typed records; a lab without the table gives an empty
 * list, and NULL numbers become empty optionals instead of zeros.
 */
#include "LabDatabase.h"
#include "Ipv6Processes.h"

namespace kestrun {

namespace {

using platform::db::Value;

// A number column that holds NULL until it is set.
std::optional<long long> numberOrNone(const Value& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// Table and column names go straight into the SQL text, so pass only names fixed in code; the
// router number is bound.
std::vector<std::vector<Value>> rowsOf(const Lab& lab, const char* table, const std::string& columns, long long router)
{
    if (!lab.hasTable(table)) return {};
    return database(lab).query("SELECT " + columns + " FROM " + table + " WHERE ref = ? ORDER BY rowid", {router}).rows();
}

} // namespace

std::vector<RipngProcess> ripngProcessesOf(const Lab& lab, long long router)
{
    std::vector<RipngProcess> out;
    // The row indices below follow this column order; change both together.
    for (const auto& row : rowsOf(lab, "IPV6_riprouter_info",
                                  "ref, rip_name, maximum_path, update_timer, time_outs, hold_down, garbage_collection", router))
        out.push_back({row[0].toInt(), row[1].toString(), numberOrNone(row[2]), numberOrNone(row[3]), numberOrNone(row[4]),
                       numberOrNone(row[5]), numberOrNone(row[6])});
    return out;
}

} // namespace kestrun
