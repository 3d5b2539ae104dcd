#pragma once
// The one connection to the question bank ("Tarvex-Prelo.mdb") through which
// every window runs its SQL. Start-up opens it once; tests open a copy of the
// template bank. Using it while it is not open throws a DbError instead of
// running a statement on a dead connection.
#include "db/Database.h"

#include <memory>
#include <string>

namespace quillor::bank {

// The slot that holds the connection; AppState's `bankConnection` refers to it.
std::shared_ptr<platform::db::Database>& connectionSlot();

// The open connection. Throws platform::db::DbError when no bank is open.
platform::db::Database& db();
bool isOpen();

// Opens the bank file as the connection (replacing any earlier one).
// Throws platform::db::DbError naming the file when it cannot be opened or is
// not a question bank (the table Questions is missing).
void open(const std::string& path);
// The journal and sync settings the program's bank connection runs with.
void applyConnectionSettings(platform::db::Database& database);
// Uses an already open database as the connection (tests).
void adopt(std::shared_ptr<platform::db::Database> database);
void close();

} // namespace quillor::bank
