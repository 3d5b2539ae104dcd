/*
 * Reads the lab's tables with queries that change nothing and returns the results as plain vectors
 * and structs, so a caller can go on to change the tables while it works through them. Rows come
 * in rowid order and columns in defined order, because callers choose the first match or write
 * rows back in the same sequence. The image and the definition of the variables table together are
 * what a rewrite of that table starts from.
 */
#include "LabDatabase.h"
#include "LabTables.h"

#include <unordered_map>

namespace kestrun {

using platform::db::quoteIdentifier;

std::vector<DeclaredColumn> declaredColumns(const Lab& lab, const std::string& table)
{
    std::vector<DeclaredColumn> columns;
    for (auto rs = database(lab).query("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table}); !rs.eof(); rs.moveNext())
        columns.push_back({rs.text("name"), rs.text("type")});
    return columns;
}

std::optional<std::string> tableDefinition(const Lab& lab, const std::string& table)
{
    // This comparison is case-sensitive, unlike SQLite's own look-up of table names, so the name
    // must be spelled as at creation.
    const auto sql = database(lab).scalar("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?", {table});
    if (sql.isNull()) return std::nullopt;
    return sql.toString();
}

std::vector<std::string> templateVariables(const Lab& lab)
{
    std::vector<std::string> names;
    for (auto rs = database(lab).query("SELECT Config_Variable FROM config_template ORDER BY rowid"); !rs.eof(); rs.moveNext())
        names.push_back(rs.text("Config_Variable"));
    return names;
}

VariablesTableImage variablesTableImage(const Lab& lab)
{
    VariablesTableImage image;
    image.columns = database(lab).columnNames(lab.variablesTable);
    if (image.columns.empty()) return image;
    std::string names;
    // Each name brings its own leading comma because rowid comes first: "SELECT rowid,
    // Config_Variable, R1".
    for (const auto& column : image.columns) names += ", " + quoteIdentifier(column);
    const auto rs = database(lab).query("SELECT rowid" + names + " FROM " + quoteIdentifier(lab.variablesTable) + " ORDER BY rowid");
    image.rows.reserve(rs.rows().size());
    // The first value is the rowid and is split off, so that cells[k] belongs to columns[k].
    for (const auto& row : rs.rows()) image.rows.push_back({row.front().toInt(), std::vector<platform::db::Value>(row.begin() + 1, row.end())});
    return image;
}

namespace {

std::vector<NumberedDevice> numberedDevices(const Lab& lab, const std::string& sql)
{
    std::vector<NumberedDevice> devices;
    // The queries passed in must name their columns `number` and `name`.
    for (auto rs = database(lab).query(sql); !rs.eof(); rs.moveNext()) devices.push_back({rs.integer("number"), rs.text("name")});
    return devices;
}

} // namespace

std::vector<NumberedDevice> routerTableDevices(const Lab& lab)
{
    return numberedDevices(lab, "SELECT dev_no AS number, dev_name AS name FROM " + quoteIdentifier(lab.routerDeviceTable)
                                    + " ORDER BY rowid");
}

std::vector<NumberedDevice> interfaceDetailOwners(const Lab& lab)
{
    return numberedDevices(lab, "SELECT [index] AS number, dev_name AS name FROM int_device ORDER BY rowid");
}

bool deviceTableHolds(const Lab& lab, const std::string& table, long long devNo)
{
    // The selected constant is not NULL, so a NULL result can only mean that no row matched.
    return !database(lab).scalar("SELECT 1 FROM " + quoteIdentifier(table) + " WHERE dev_no = ? LIMIT 1", {devNo}).isNull();
}

std::vector<OspfRouterAddresses> ospfRouterAddresses(const Lab& lab)
{
    // Addresses are grouped by router in one pass instead of a query per router. The map has no
    // order of its own; the order of the result comes from the device query.
    std::unordered_map<long long, std::vector<std::string>> byRouter;
    for (auto rs = database(lab).query("SELECT ref, ip FROM " + quoteIdentifier(lab.ospfInterfaceTable) + " ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        if (!rs["ref"].isNull()) byRouter[rs.integer("ref")].push_back(rs.text("ip"));
    std::vector<OspfRouterAddresses> routers;
    for (auto rs = database(lab).query("SELECT dev_no FROM " + quoteIdentifier(lab.ospfDeviceTable) + " ORDER BY rowid"); !rs.eof();
         rs.moveNext()) {
        if (rs["dev_no"].isNull()) continue;   // a row without a number names no router
        const long long devNo = rs.integer("dev_no");
        const auto it = byRouter.find(devNo);
        // A router without interface rows is kept, with an empty list. The list is copied, so a
        // second device row with the same number gets it too.
        routers.push_back({devNo, it == byRouter.end() ? std::vector<std::string>{} : it->second});
    }
    return routers;
}

std::optional<long long> frameInterfaceIndex(const Lab& lab, const std::string& device, const std::string& interface)
{
    // The device is settled first: if its first row has no interface of that name, a later row of
    // the same name is not tried.
    const auto index = database(lab).scalar(
        "SELECT fi.[index] FROM " + quoteIdentifier(lab.frameInterfaceTable) + " fi WHERE fi.int_name = ? AND fi.ref = "
            "(SELECT fd.dev_no FROM " + quoteIdentifier(lab.frameDeviceTable)
            + " fd WHERE fd.dev_name = ? ORDER BY fd.rowid LIMIT 1) ORDER BY fi.rowid LIMIT 1",
        {interface, device});
    if (index.isNull()) return std::nullopt;
    return index.toInt();
}

} // namespace kestrun
