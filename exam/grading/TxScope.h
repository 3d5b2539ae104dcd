#pragma once
// A transaction that joins one already open on the connection: several writes
// land together, and a caller that runs its own transaction keeps control.
#include "db/Database.h"

namespace quillor::grading {

class TxScope {
public:
    explicit TxScope(platform::db::Database& db) : db_(db), own_(!db.inTransaction())
    {
        if (own_) db_.begin();
    }
    ~TxScope()
    {
        if (own_ && !done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit()
    {
        if (own_) db_.commit();
        done_ = true;
    }
    TxScope(const TxScope&) = delete;
    TxScope& operator=(const TxScope&) = delete;

private:
    platform::db::Database& db_;
    bool own_;
    bool done_ = false;
};

} // namespace quillor::grading
