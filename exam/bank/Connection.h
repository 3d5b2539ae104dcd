#pragma once
// A connection to the question bank ("Tarvex-Prelo.mdb") through which the
// windows run their SQL. Start-up opens the program's one; tests open a copy
// of the template bank in their own. Using it while it is not open throws a
// DbError instead of running a statement on a dead connection.
#include "db/Database.h"

#include <memory>
#include <string>

namespace quillor::bank {

class Connection {
public:
    // The open database. Throws platform::db::DbError when no bank is open.
    platform::db::Database& db() const;
    bool isOpen() const { return database_ != nullptr; }

    // Opens the bank file (replacing any earlier one). Throws
    // platform::db::DbError naming the file when it cannot be opened or is
    // not a question bank (the table Questions is missing).
    void open(const std::string& path);
    // Uses an already open database (tests).
    void adopt(std::shared_ptr<platform::db::Database> database) { database_ = std::move(database); }
    void close() { database_.reset(); }

private:
    std::shared_ptr<platform::db::Database> database_;
};

// The journal and sync settings the program's bank connection runs with.
void applyConnectionSettings(platform::db::Database& database);

} // namespace quillor::bank
