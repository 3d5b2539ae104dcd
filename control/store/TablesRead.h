#pragma once
// Which of a lab's tables a derived value was made from, so that a later
// write that touches none of them leaves the value standing. The store's
// readers tell it as they run, by what the database says each statement
// reads (tablesReadWhile, DerivedCache.h), never by a list kept beside them.
#include "Lab.h"

#include <string>
#include <vector>

namespace kestrun {

// Whether a row of one of the tables is among the rows written (the table
// names compared without letter case).
bool wroteAny(const std::vector<std::string>& tables, const std::vector<platform::db::Database::RowChange>& written);

} // namespace kestrun
