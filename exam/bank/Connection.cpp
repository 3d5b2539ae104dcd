#include "bank/Connection.h"

namespace quillor::bank {

using platform::db::Database;
using platform::db::DbError;

Database& Connection::db() const
{
    if (!database_) throw DbError(21, "The question bank is not open");
    return *database_;
}

void Connection::open(const std::string& path)
{
    auto database = Database::open(path, Database::Mode::ReadWrite);
    if (!database->tableExists("Questions"))
        throw DbError(26, "\"" + path + "\" is not a question bank");
    // The saved results are listed (and their files kept) by this table from
    // the first moment on: a bank without it is refused here, in one sentence,
    // whatever path the start takes.
    if (!database->tableExists("ResultsBrief")) throw database->missingTableError("ResultsBrief");
    applyConnectionSettings(*database);
    database_ = std::move(database);
}

void applyConnectionSettings(Database& database)
{
    // A rollback journal: every commit lands in the bank file itself, so
    // between writes "Tarvex-Prelo.mdb" alone holds everything written, even
    // after a kill or a crash; a journal beside it lives only while a write
    // is under way (and, left by a kill, is rolled back at the next open).
    // A bank a write-ahead log was kept for gets its log folded in here and
    // the log removed. When another program holds the bank open in that mode
    // the change waits for a later start; the bank is used as it is.
    try {
        database.query("PRAGMA journal_mode = DELETE");
    } catch (const platform::db::DbError&) {
    }
    database.execute("PRAGMA synchronous = FULL");
}

} // namespace quillor::bank
