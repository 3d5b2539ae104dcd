// The owner a table's rows are registered with is what the owner column
// holds: saving, reloading and erasing a device find its rows by that column,
// so a device's name looked for in a column of device numbers (or a number in
// a column of names) finds nothing and the rows are lost or kept wrongly.
#include "Schema.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrun {
namespace {

bool holdsNumber(const StoredKind& kind) { return kind.kind == StoredKind::Number && !kind.numberAsText; }

// What the column must hold for the owner; empty when it does.
std::string ownerMismatch(const StoredTable& table, const StoredKind& kind)
{
    const StoredKind& held = referencedKind(kind);
    switch (table.owner) {
    case Owner::None:
        return {};
    case Owner::Name:
        return held.kind == StoredKind::Name ? std::string() : "a device's name";
    case Owner::RouterNumber:
    case Owner::InterfaceDevice:
    case Owner::BgpNumber:
    case Owner::SwitchNumber:
    case Owner::FrameParent:
        return holdsNumber(held) ? std::string() : "a number";
    }
    return "a known owner";
}

// Every table of the declaration's own list: a table with an owner names a
// column of its own whose declared kind holds what the owner is found by; a
// table that is part of a device's saved record has an owner.
TEST(OwnerColumns, EveryRegistrationNamesAColumnOfItsOwnersKind)
{
    std::size_t owned = 0;
    for (const StoredTable& table : storedTables()) {
        SCOPED_TRACE(table.name);
        if (table.saved != Saved::No) EXPECT_NE(table.owner, Owner::None) << "saved, yet of no device";
        if (table.owner == Owner::None) continue;
        ++owned;
        const StoredColumn* column = nullptr;
        for (const StoredColumn& c : table.columns)
            if (c.name == table.ownerColumn) column = &c;
        ASSERT_NE(column, nullptr) << "the owner column " << table.ownerColumn << " is no column of the table";
        EXPECT_EQ(ownerMismatch(table, column->kind), "") << table.ownerColumn << " does not hold what its owner is";
    }
    EXPECT_GT(owned, 0u);
}

} // namespace
} // namespace kestrun
