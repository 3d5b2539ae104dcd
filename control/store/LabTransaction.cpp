/*
 * Keeps the database's transaction and quiet-write objects in Open structs defined here, so the
 * header names none of them. The scope chosen at construction decides which kind is held, and its
 * lifetime is that of the LabTransaction.
 */
#include "LabDatabase.h"
#include "LabTransaction.h"

#include "db/Database.h"

#include <variant>

namespace kestrun {

using platform::db::JoinedTransaction;
using platform::db::NestedTransaction;
using platform::db::Transaction;

struct LabTransaction::Open {
    std::variant<std::monostate, JoinedTransaction, Transaction, NestedTransaction> transaction;
};

LabTransaction::LabTransaction(const Lab& lab, Scope scope) : open_(std::make_unique<Open>())
{
    auto& db = database(lab);
    switch (scope) {
    case Scope::Joined: open_->transaction.emplace<JoinedTransaction>(db); break;
    case Scope::Own: open_->transaction.emplace<Transaction>(db); break;
    case Scope::Nested: open_->transaction.emplace<NestedTransaction>(db); break;
    }
}

// Defaulted here because unique_ptr can only delete Open where it is complete.
LabTransaction::~LabTransaction() = default;

void LabTransaction::commit()
{
    std::visit(
        [](auto& t) {
            // monostate has no commit(), so this call must be left out for it at compile time.
            if constexpr (!std::is_same_v<std::decay_t<decltype(t)>, std::monostate>) t.commit();
        },
        open_->transaction);
}

void LabTransaction::undo()
{
    // With the other scopes get_if gives null and nothing happens.
    if (auto* nested = std::get_if<NestedTransaction>(&open_->transaction)) nested->undo();
}

struct QuietLabWrites::Open {
    explicit Open(platform::db::Database& db) : quiet(db) {}
    platform::db::Database::QuietWrites quiet;
};

QuietLabWrites::QuietLabWrites(const Lab& lab) : open_(std::make_unique<Open>(database(lab))) {}

QuietLabWrites::~QuietLabWrites() = default;

} // namespace kestrun
