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
    // Write-ahead logging: a commit costs no flush to disk, and a crash of the
    // program still never leaves a half-written test behind.
    database.query("PRAGMA journal_mode = WAL");
    database.execute("PRAGMA synchronous = NORMAL");
}

} // namespace quillor::bank
