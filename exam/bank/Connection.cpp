#include "bank/Connection.h"

namespace quillor::bank {

using platform::db::Database;
using platform::db::DbError;

std::shared_ptr<Database>& connectionSlot()
{
    static std::shared_ptr<Database> slot;
    return slot;
}

Database& db()
{
    auto& slot = connectionSlot();
    if (!slot) throw DbError(21, "The question bank is not open");
    return *slot;
}

bool isOpen() { return connectionSlot() != nullptr; }

void open(const std::string& path)
{
    auto database = Database::open(path, Database::Mode::ReadWrite);
    if (!database->tableExists("Questions"))
        throw DbError(26, "\"" + path + "\" is not a question bank");
    applyConnectionSettings(*database);
    connectionSlot() = std::move(database);
}

void applyConnectionSettings(Database& database)
{
    // Write-ahead logging: a commit costs no flush to disk, and a crash of the
    // program still never leaves a half-written test behind.
    database.query("PRAGMA journal_mode = WAL");
    database.execute("PRAGMA synchronous = NORMAL");
}

void adopt(std::shared_ptr<Database> database) { connectionSlot() = std::move(database); }

void close() { connectionSlot().reset(); }

} // namespace quillor::bank
