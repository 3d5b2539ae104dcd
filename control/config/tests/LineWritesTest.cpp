// A line's writes land together: the line runs in one transaction, and a
// failure at any of its writes (the disk full, a damaged table) leaves every
// table as it was before the line, whatever the handler wrote first.
#include "ConfigFixture.h"

#include "db/Database.h"

#include <map>

namespace kestrun::testing {
namespace {

using platform::db::quoteIdentifier;

class LineWrites : public ConfigTest {
protected:
    // Every table of the lab as text, by name.
    std::map<std::string, std::string> tables()
    {
        std::map<std::string, std::string> out;
        auto& db = testDatabase(lab());
        for (const std::string& name : tableNames()) {
            std::string text;
            for (auto rs = db.query("SELECT * FROM " + quoteIdentifier(name) + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) text += rs.text(i) + "|";
                text += "\n";
            }
            out[name] = text;
        }
        return out;
    }

    std::vector<std::string> tableNames()
    {
        return column("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }

    // Counts every row the lab's tables gain, lose or change, and fails the
    // write that makes the count reach `failAt` (0: none fails).
    void countWrites()
    {
        auto& db = testDatabase(lab());
        db.execute("CREATE TEMP TABLE writes (n INTEGER, failAt INTEGER)");
        db.execute("INSERT INTO temp.writes VALUES (0, 0)");
        int triggers = 0;
        for (const std::string& name : tableNames())
            for (const char* event : {"INSERT", "UPDATE", "DELETE"})
                db.execute("CREATE TEMP TRIGGER count" + std::to_string(++triggers) + " AFTER " + event + " ON main."
                           + quoteIdentifier(name)
                           + " BEGIN UPDATE writes SET n = n + 1;"
                             " SELECT RAISE(ABORT, 'injected') FROM writes WHERE n = failAt; END");
    }
    void failAt(long long write) { testDatabase(lab()).execute("UPDATE temp.writes SET n = 0, failAt = ?", {write}); }
    long long writesCounted() { return number("SELECT n FROM temp.writes"); }
};

TEST_F(LineWrites, ALineThatFailsAtAnyOfItsWritesLeavesNothingOfIt)
{
    const struct {
        const char* device;
        const char* interfaceName;   // empty: the line is typed in global configuration
        const char* line;
    } cases[] = {
        {"R1", "serial0", "ip address 10.1.1.1 255.255.255.0"},     // the peer's next hop follows
        {"R1", "ethernet0", "ip address 192.168.1.1 255.255.255.0"}, // the Ethernet segments follow
        {"R2", "", "ip dhcp pool P1"},
        {"R1", "", "interface serial0.1 point-to-point"},
        {"R1", "serial0", "encapsulation frame-relay"},
        {"R1", "serial0", "shutdown"},
    };
    countWrites();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        useDevice(c.device);
        if (*c.interfaceName) inInterface(c.interfaceName);
        const auto before = tables();
        // How many writes the line makes when none fails; then it is taken back.
        long long writes = 0;
        {
            platform::db::Transaction tried(testDatabase(lab()));
            failAt(0);
            line(c.line);
            ASSERT_TRUE(outcome.runs());
            writes = writesCounted();
        }
        ASSERT_EQ(tables(), before);
        ASSERT_GE(writes, 2) << "the line should write more than one row";
        useDevice(c.device);
        if (*c.interfaceName) inInterface(c.interfaceName);
        const Mode mode = s().mode;
        for (long long k = 1; k <= writes; ++k) {
            SCOPED_TRACE("the write that fails: " + std::to_string(k));
            failAt(k);
            EXPECT_THROW(line(c.line), platform::db::DbError);
            EXPECT_EQ(s().mode, mode);
            EXPECT_TRUE(tables() == before) << "a write before the failing one stayed";
        }
    }
}

} // namespace
} // namespace kestrun::testing
