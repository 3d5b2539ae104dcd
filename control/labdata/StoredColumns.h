#pragma once
// The start-up check of the simulator database: a start checks the rows of
// every table by its declaration (Schema.h), once per version of the file,
// and refuses a file whose rows the engine could not run a line with, in a
// sentence naming the table, the row and the value.
#include "Schema.h"
#include "db/Database.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// Throws the database's DbError for a table missing or emptied that the engine
// needs, for the first row that does not fit the declaration (its table,
// row, column and value in the sentence), and for a device of the default lab
// that lacks a row (DefaultLabCheck.h). A table or column the declaration
// does not name is not checked.
void checkStoredTables(platform::db::Database& db);
// The same for one declared table.
void checkStoredTable(platform::db::Database& db, const StoredTable& table);

} // namespace kestrun
