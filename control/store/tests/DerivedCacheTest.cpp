// A value the lab keeps stands for the tables it was made from: whoever
// gathers the tables read (a derived value made of others) learns them
// whether the value is made, brought up to date or taken as kept.
#include "DerivedCache.h"
#include "Lab.h"
#include "LabAccess.h"
#include "TablesRead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrun {
namespace {

struct Sum {
    long long total = 0;
};
struct Count {
    long long rows = 0;
};

class DerivedCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testConnection(lab) = platform::db::Database::memory();
        db().executeScript("CREATE TABLE a (x); CREATE TABLE b (x); INSERT INTO a VALUES (1); INSERT INTO b VALUES (2);");
    }
    platform::db::Database& db() { return testDatabase(lab); }
    std::shared_ptr<const Sum> sum()
    {
        return lab.derived.get<Sum>(lab, [this](const Lab&) {
            return std::make_shared<const Sum>(Sum{db().scalar("SELECT sum(x) FROM a").toInt()});
        });
    }
    // Made of the sum and of its own read: what it read includes the sum's tables.
    std::shared_ptr<const Count> count()
    {
        return lab.derived.get<Count>(
            lab,
            [this](const Lab&) {
                return std::make_shared<const Count>(Count{sum()->total + db().scalar("SELECT count(*) FROM b").toInt()});
            },
            [this](const Lab&, std::shared_ptr<const Count>, const std::vector<platform::db::Database::RowChange>&) {
                return std::make_shared<const Count>(Count{sum()->total + db().scalar("SELECT count(*) FROM b").toInt()});
            });
    }
    std::vector<std::string> readWhile(const std::function<void()>& run) { return tablesReadWhile(lab, run); }

    Lab lab;
};

TEST_F(DerivedCacheTest, AKeptValueCountsTheTablesItWasMadeFrom)
{
    const std::vector<std::string> a{"a"}, ab{"a", "b"};
    EXPECT_EQ(readWhile([&] { sum(); }), a);    // made
    EXPECT_EQ(readWhile([&] { sum(); }), a);    // kept
    EXPECT_EQ(readWhile([&] { count(); }), ab); // made, the sum kept inside it
    EXPECT_EQ(readWhile([&] { count(); }), ab); // kept
    // Brought up to date after a write: it stands for all it was made from.
    db().execute("INSERT INTO b VALUES (3)");
    EXPECT_EQ(readWhile([&] { EXPECT_EQ(count()->rows, 3); }), ab);
    EXPECT_EQ(readWhile([&] { lab.derived.kept<Count>(lab); }), ab);
}

TEST_F(DerivedCacheTest, WroteAnyComparesTableNamesWithoutLetterCase)
{
    using Change = platform::db::Database::RowChange;
    const std::vector<Change> written{{1, "Route_IP", platform::db::Database::RowOp::Update, 4}};
    EXPECT_TRUE(wroteAny({"int_det", "route_ip"}, written));
    EXPECT_FALSE(wroteAny({"int_det"}, written));
    EXPECT_FALSE(wroteAny({}, written));
    EXPECT_FALSE(wroteAny({"route_ip"}, {}));
}

} // namespace
} // namespace kestrun
