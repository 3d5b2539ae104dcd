/*
 * Builds the SELECT statements that check a database image and hands back their recordsets without
 * judging them. Table and column names passed in go through quoteIdentifier, since a bound
 * parameter cannot stand for an identifier.
 */
#include "StoredRows.h"

namespace kestrun {

using platform::db::Database;
using platform::db::quoteIdentifier;
using platform::db::Recordset;

Recordset storedRows(Database& db, const std::string& table)
{
    return db.query("SELECT * FROM " + quoteIdentifier(table) + " ORDER BY rowid");
}

Recordset columnValues(Database& db, const std::string& table, const std::string& column)
{
    return db.query("SELECT " + quoteIdentifier(column) + " FROM " + quoteIdentifier(table));
}

Recordset interfacesByDevice(Database& db, const std::string& interfaces, const std::string& devices,
                             const std::string& number)
{
    return db.query("SELECT d.dev_name, i.int_name FROM " + quoteIdentifier(interfaces) + " i JOIN "
                    + quoteIdentifier(devices) + " d ON d." + quoteIdentifier(number) + " = i.ref ORDER BY i.rowid");
}

Recordset firstWordWithoutItsProcess(Database& db)
{
    // The LEFT JOIN keeps command rows without a process row, and count(p.process) skips their
    // NULL. Processes 1, 1, 2 give count(*) 3 but 2 distinct, so the word is reported; 1, 2, 3
    // give 3 throughout and pass.
    return db.query("SELECT t.command, t.commandprompt FROM tblsublabcmds t LEFT JOIN cmdprocesses p "
                    "ON p.[index] = t.[index] GROUP BY t.ref, lower(t.commandprompt), lower(t.command) "
                    "HAVING count(*) > 1 AND (count(p.process) < count(*) OR count(DISTINCT p.process) < count(*)) "
                    "ORDER BY min(t.rowid) LIMIT 1");
}

Recordset handlerRows(Database& db) { return db.query("SELECT level, [index] FROM cmdhandlers ORDER BY rowid"); }
Recordset maskRows(Database& db) { return db.query("SELECT level, [index] FROM cmdmasks ORDER BY rowid"); }

} // namespace kestrun
