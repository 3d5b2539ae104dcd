#pragma once
// A multi-step write to the lab's tables that lands whole or not at all. The
// store opens and closes it; the code that asks for it holds no connection.
#include "Lab.h"

#include <memory>

namespace kestrun {

class LabTransaction {
public:
    enum class Scope {
        // Joins a transaction already open on the lab; opens one otherwise.
        // Inside an open one, commit and rollback stay with whoever opened it.
        Joined,
        // A transaction of its own; none may be open yet.
        Own,
        // Its own transaction, or a savepoint inside an open one: undo() and
        // a destruction before commit() take back only what was written since
        // it began.
        Nested,
    };
    explicit LabTransaction(const Lab& lab, Scope scope = Scope::Joined);
    // Rolls back what it owns unless committed.
    ~LabTransaction();
    void commit();
    // Takes back what was written since it began; it stays open (Nested only).
    void undo();
    LabTransaction(const LabTransaction&) = delete;
    LabTransaction& operator=(const LabTransaction&) = delete;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

// Writes made while one of these lives do not move the lab's row-change
// record (derived tables rebuilt from the lab keep what was derived from it).
class QuietLabWrites {
public:
    explicit QuietLabWrites(const Lab& lab);
    ~QuietLabWrites();
    QuietLabWrites(const QuietLabWrites&) = delete;
    QuietLabWrites& operator=(const QuietLabWrites&) = delete;

private:
    struct Open;
    std::unique_ptr<Open> open_;
};

} // namespace kestrun
