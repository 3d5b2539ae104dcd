#pragma once
// Tests arrange a lab's tables and read them back as their oracle through
// the lab's connection, which the library leaves to its store alone.
#include "Lab.h"

#include <memory>

namespace kestrun {

struct TestLabAccess {
    static platform::db::Database& database(const Lab& lab) { return lab.db(); }
    static std::shared_ptr<platform::db::Database>& connection(Lab& lab) { return lab.connection; }
    static const std::shared_ptr<platform::db::Database>& connection(const Lab& lab) { return lab.connection; }
};

inline platform::db::Database& testDatabase(const Lab& lab) { return TestLabAccess::database(lab); }
inline std::shared_ptr<platform::db::Database>& testConnection(Lab& lab) { return TestLabAccess::connection(lab); }
inline const std::shared_ptr<platform::db::Database>& testConnection(const Lab& lab) { return TestLabAccess::connection(lab); }

} // namespace kestrun
