// The tree tables' reader: each column is found by its name in the query's
// result, and the tables' stored conventions become the row's values.
#include "CommandTree.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

using platform::db::Recordset;
using platform::db::Value;

// A query that gives the columns in another order, and not all of them,
// still reads each one under its name; a column it does not give is empty.
TEST(TreeRows, EachColumnIsReadByItsName)
{
    const Recordset rs({"commanddesc", "param2", "command", "paramcount", "ref", "index", "nextlevel"},
                       {{Value("Show running system information"), Value("<WORD>"), Value("show"), Value(2), Value(1),
                         Value(40), Value(1)}});
    const auto rows = readTreeRows(1, rs);
    ASSERT_EQ(rows.size(), 1u);
    const TreeRow& r = rows.front();
    EXPECT_EQ(r.index, 40);
    EXPECT_EQ(r.ref, 1);
    EXPECT_EQ(r.command, "show");
    EXPECT_EQ(r.paramCount, 2);
    EXPECT_EQ(r.params, (std::array<std::string, 4>{"", "<WORD>", "", ""}));
    EXPECT_TRUE(r.nextLevel);
    EXPECT_FALSE(r.execute);
    EXPECT_EQ(r.description, "Show running system information");
    EXPECT_TRUE(r.keepsMessage) << "no message column: the line keeps its reply";
}

// The reply column: "nill" is no reply; a lower row whose column is empty or
// "null" keeps the reply the line has. The first word's ref is its device
// kind, and a parameter count is held to what a line can give.
TEST(TreeRows, StoredConventionsBecomeValues)
{
    const struct {
        int level;
        Value ref, message, paramCount;
        std::optional<DeviceKind> kind;
        std::optional<std::string> reply;
        bool keeps;
        int count;
    } cases[] = {
        {0, Value(1), Value("nill"), Value(1), DeviceKind::Router, std::nullopt, false, 1},
        {0, Value(2), Value(), Value(40), DeviceKind::Switch, std::nullopt, false, 16},
        {0, Value(3), Value("Copied"), Value(-2), DeviceKind::WorkStation, "Copied", false, 0},
        {0, Value(7), Value("nill"), Value(), std::nullopt, std::nullopt, false, 0},
        {1, Value(5), Value("nill"), Value(3), std::nullopt, std::nullopt, false, 3},
        {1, Value(5), Value(), Value(3), std::nullopt, std::nullopt, true, 3},
        {1, Value(5), Value("null"), Value(3), std::nullopt, std::nullopt, true, 3},
        {1, Value(5), Value("Copied"), Value(3), std::nullopt, "Copied", false, 3},
    };
    for (const auto& c : cases) {
        const Recordset rs({"index", "ref", "message", "paramcount"}, {{Value(1), c.ref, c.message, c.paramCount}});
        const TreeRow r = readTreeRows(c.level, rs).front();
        const std::string where = std::to_string(c.level) + " " + c.message.toString();
        if (c.level == 0) EXPECT_EQ(r.kind, c.kind) << where;
        EXPECT_EQ(r.message, c.reply) << where;
        EXPECT_EQ(r.keepsMessage, c.keeps) << where;
        EXPECT_EQ(r.paramCount, c.count) << where;
    }
}

} // namespace
} // namespace kestrun::test
