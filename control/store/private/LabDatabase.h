#pragma once
// The lab's database connection, for the store's own code. This folder is on
// the store's include path alone: no other part of the library can name it.
#include "Lab.h"

#include <memory>

namespace kestrun {

class LabDatabase {
public:
    static platform::db::Database& of(const Lab& lab) { return lab.db(); }
    static std::shared_ptr<platform::db::Database>& connection(Lab& lab) { return lab.connection; }
    static const std::shared_ptr<platform::db::Database>& connection(const Lab& lab) { return lab.connection; }
};

// The lab's open connection; throws platform::db::DbError while it has none.
inline platform::db::Database& database(const Lab& lab) { return LabDatabase::of(lab); }
// The connection itself (empty before a start opened one).
inline std::shared_ptr<platform::db::Database>& connectionOf(Lab& lab) { return LabDatabase::connection(lab); }
inline const std::shared_ptr<platform::db::Database>& connectionOf(const Lab& lab) { return LabDatabase::connection(lab); }

} // namespace kestrun
