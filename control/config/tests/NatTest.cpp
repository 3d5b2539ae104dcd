// NAT commands typed through the real command tree: the interface marks, the
// mapping rows, the pool rows and the router's NAT flag they leave behind.
#include "LabAccess.h"
#include "ConfigFixture.h"

#include "CommandHandlers.h"
#include "Interpreter.h"

#include <string>
#include <vector>

namespace kestrun {
void installInterpreter(Engine& engine);  // control/interpreter/InstallInterpreter.h
}

namespace kestrun::testing {
namespace {

class NatConfig : public ConfigTest {
protected:

    // Types a line in the session's mode; a refused line fails the test.
    void type(const std::string& line)
    {
        s().typedLine = line;
        const Outcome o = execCmd(s(), lab());
        EXPECT_TRUE(o.found && !o.incomplete && !o.ambiguous) << line;
        // The NAT commands never answer (a line ending where the tree allows an
        // end keeps the walk's empty reply).
        EXPECT_TRUE(!o.message || o.message->empty()) << line << ": " << *o.message;
    }

    std::string marks(const std::string& table, const std::string& intName)
    {
        return text("SELECT nat_inside_int || '/' || nat_outside_int FROM " + table + " WHERE ref = 1 AND int_name = ?",
                    {intName});
    }
    std::vector<std::string> mappings()
    {
        return column("SELECT ref || ':' || ifnull(inside_local, '-') || '>' || ifnull(inside_global, '-') || '|' || "
                      "ifnull(outside_local, '-') || '>' || ifnull(outside_global, '-') FROM " + lab().natInOutTable
                      + " ORDER BY rowid");
    }
    std::vector<std::string> pools()
    {
        return column("SELECT pool_name || ' ' || ifnull(beg_in_global, 'none') || '-' || ifnull(end_in_global, 'none')"
                      " || '/' || ifnull(subnet_mask, 'none')"
                      " || ' list ' || accesslist_num || ' on ' || dev_ref FROM nat_pool ORDER BY rowid");
    }
    long long status(const char* router = "R1")
    {
        return number("SELECT nat_status FROM " + lab().natDeviceTable + " WHERE dev_name = ?", {router});
    }
};

TEST_F(NatConfig, InterfaceMarksOneSideInAllThreeTablesAndLeaveTheFlag)
{
    struct Step { const char* line; const char* marks; };  // inside/outside after the line
    const Step steps[] = {
        {"ip nat outside", "0/1"},
        {"ip nat inside", "1/0"},         // an outside interface becomes inside only
        {"ip nat ins", "1/0"},            // an abbreviated side selects its form
        {"no ip nat outside", "1/0"},     // the other side's mark stays
        {"no ip nat inside", "0/0"},
        {"ip nat outside", "0/1"},
    };
    inInterface("Serial0");
    for (const auto& step : steps) {
        type(step.line);
        for (const auto& table : {lab().routerInterfaceTable, lab().ospfInterfaceTable, lab().eigrpInterfaceTable})
            EXPECT_EQ(marks(table, "Serial0"), step.marks) << step.line << " in " << table;
        EXPECT_EQ(status(), 0) << step.line;
    }
    EXPECT_EQ(marks(lab().routerInterfaceTable, "Serial1"), "0/0");
}

TEST_F(NatConfig, MappingsAndTheFlagTheyLeave)
{
    // R1 has list 1 and Serial0 an address for the list form.
    testDatabase(lab()).execute("UPDATE " + lab().routerInterfaceTable
                       + " SET ip = '200.1.1.1', mask = '255.255.255.248' WHERE ref = 1 AND int_name = 'Serial0'");
    testDatabase(lab()).execute("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES"
                       " (1, '10.0.0.0', '0.0.0.255', 0, 1), (1, '10.9.9.9', '0.0.0.0', 0, 2)");
    struct Step { const char* line; std::vector<std::string> rows; long long status; };
    const std::string a = "1:10.0.0.5>200.1.1.5|->-", b = "1:->-|172.16.0.9>10.0.0.99";
    const std::string listed = "1:10.0.0.0>200.1.1.1|->-", unlisted = "1:->-|->-";
    const Step steps[] = {
        {"ip nat inside source static 10.0.0.5 200.1.1.5", {a}, 1},
        {"ip nat inside source static 10.0.0.5 200.1.1.5", {a}, 1},  // typed twice, kept once
        {"ip nat outside source static 172.16.0.9 10.0.0.99", {a, b}, 1},
        {"ip nat inside source list 1 interface serial 0 overload", {a, b, listed}, 1},
        // No entry of list 7 on R1, no Serial1 address: the missing addresses are none.
        {"ip nat inside source list 7 interface serial 1 overload", {a, b, listed, unlisted}, 1},
        // One "no" removes every inside mapping with that first address; the others keep the flag on.
        {"no ip nat inside source static 10.0.0.5 200.1.1.77", {b, listed, unlisted}, 1},
        {"no ip nat inside source static 10.0.0.0 200.1.1.1", {b, unlisted}, 1},
        {"no ip nat outside source static 172.16.0.9 10.0.0.99", {unlisted}, 1},
        {"ip nat ins so st 10.0.0.6 200.1.1.6", {unlisted, "1:10.0.0.6>200.1.1.6|->-"}, 1},
    };
    for (const auto& step : steps) {
        type(step.line);
        EXPECT_EQ(mappings(), step.rows) << step.line;
        EXPECT_EQ(status(), step.status) << step.line;
    }
    // With its last mapping gone the router's NAT is off.
    testDatabase(lab()).execute("DELETE FROM " + lab().natInOutTable + " WHERE inside_local IS NULL");
    type("no ip nat inside source static 10.0.0.6 200.1.1.6");
    EXPECT_TRUE(mappings().empty());
    EXPECT_EQ(status(), 0);
    EXPECT_EQ(status("R2"), 0);
}

TEST_F(NatConfig, PoolRangeAndListShareOneRowPerRouter)
{
    struct Step { const char* router; const char* line; std::vector<std::string> rows; long long status; };
    const Step steps[] = {
        // The list first: the row waits for its range.
        {"R1", "ip nat inside source list 1 pool P1 overload", {"P1 none-none/none list 1 on 1"}, 1},
        {"R1", "ip nat pool P1 200.1.1.3 200.1.1.4 netmask 255.255.255.248",
         {"P1 200.1.1.3-200.1.1.4/255.255.255.248 list 1 on 1"}, 1},
        // Defined again: the range is overwritten; the list stays.
        {"R1", "ip nat pool P1 200.1.1.2 200.1.1.6 netmask 255.255.255.248",
         {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 1 on 1"}, 1},
        // The same name on another router is another pool.
        {"R2", "ip nat pool P1 10.9.9.1 10.9.9.9 netmask 255.255.255.0",
         {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 1 on 1", "P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2"}, 1},
        // The range first, then the list.
        {"R1", "ip nat pool P2 200.1.2.1 200.1.2.9 netmask 255.255.255.0",
         {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 1 on 1", "P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2",
          "P2 200.1.2.1-200.1.2.9/255.255.255.0 list 0 on 1"}, 1},
        {"R1", "ip nat inside source list 2 pool P2",
         {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 1 on 1", "P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2",
          "P2 200.1.2.1-200.1.2.9/255.255.255.0 list 2 on 1"}, 1},
        // Removing the assignment keeps the range; the pool keeps the flag on.
        {"R1", "no ip nat inside source list 1 pool P1",
         {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 0 on 1", "P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2",
          "P2 200.1.2.1-200.1.2.9/255.255.255.0 list 2 on 1"}, 1},
        // Removing the pool takes range and list.
        {"R1", "no ip nat pool P2", {"P1 200.1.1.2-200.1.1.6/255.255.255.248 list 0 on 1",
                                     "P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2"}, 1},
        {"R1", "no ip nat pool P1", {"P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2"}, 0},
        // An assignment without a range leaves nothing once removed.
        {"R1", "ip nat inside source list 3 pool P3", {"P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2",
                                                       "P3 none-none/none list 3 on 1"}, 1},
        {"R1", "no ip nat inside source list 3 pool P3", {"P1 10.9.9.1-10.9.9.9/255.255.255.0 list 0 on 2"}, 0},
    };
    for (const auto& step : steps) {
        useDevice(step.router);
        type(step.line);
        EXPECT_EQ(pools(), step.rows) << step.line;
        EXPECT_EQ(status(), step.status) << step.line;
    }
    EXPECT_EQ(status("R2"), 1);
}

// A range holds the addresses from its first to its last: one whose first
// lies after its last (compared as numbers, not as text) is refused, and the
// pool that stood keeps its range, its list and the router's flag.
TEST_F(NatConfig, ARangeWhoseFirstAddressLiesAfterItsLastIsRefused)
{
    useDevice("R1");
    type("ip nat inside source list 1 pool P1");
    type("ip nat pool P1 200.1.1.3 200.1.1.6 netmask 255.255.255.248");
    struct Case {
        const char* line;
        const char* pool;   // the pool's row afterwards; nullptr: the line is refused
    };
    const Case cases[] = {
        {"ip nat pool P1 200.1.1.6 200.1.1.3 netmask 255.255.255.248", nullptr},
        {"ip nat pool P1 200.1.2.1 200.1.1.255 netmask 255.255.0.0", nullptr},
        {"ip nat pool P9 10.0.0.10 10.0.0.9 netmask 255.255.255.0", nullptr},
        // One address, and a range whose text sorts the other way.
        {"ip nat pool P1 200.1.1.4 200.1.1.4 netmask 255.255.255.248", "P1 200.1.1.4-200.1.1.4/255.255.255.248 list 1 on 1"},
        {"ip nat pool P1 200.1.1.9 200.1.1.10 netmask 255.255.255.0", "P1 200.1.1.9-200.1.1.10/255.255.255.0 list 1 on 1"},
    };
    std::string held = "P1 200.1.1.3-200.1.1.6/255.255.255.248 list 1 on 1";
    for (const Case& c : cases) {
        s().typedLine = c.line;
        const Outcome o = execCmd(s(), lab());
        EXPECT_EQ(o.found, c.pool != nullptr) << c.line;
        if (c.pool) held = c.pool;
        EXPECT_EQ(pools(), std::vector<std::string>{held}) << c.line;
        EXPECT_EQ(status(), 1) << c.line;
    }
}

TEST_F(NatConfig, TypedWordsAreStoredAsTypedAndNeverPartOfTheStatement)
{
    // Words with quotes reach the handler as typed (the tree refuses them as
    // pool names; a handler called directly still binds them as values).
    const char* names[] = {"P'1", "x' OR '1'='1", "[a]", "P''2"};
    for (const char* name : names) {
        const std::vector<std::string> typed = {"ip",      "nat",     "pool",    name,
                                                "1.1.1.1", "1.1.1.9", "netmask", "255.255.255.0"};
        const std::array<std::string, 11> words = {"ip", "nat", "pool", "", "", "", "netmask"};
        LineValues recorded = valuesOf(words);
        recorded.placeholders = {{"<Pool_Name>", 3, name, {}},
                                 {"<A.B.C.D>", 4, "1.1.1.1", {}},
                                 {"<A.B.C.D>", 5, "1.1.1.9", {}},
                                 {"<A.B.C.D>", 7, "255.255.255.0", {}}};
        runCommandHandler(engine(), "natPool", s(), lab(), MatchedLine(typed, recorded), Outcome::accepted());
    }
    EXPECT_EQ(column("SELECT pool_name FROM nat_pool ORDER BY rowid"),
              (std::vector<std::string>{"P'1", "x' OR '1'='1", "[a]", "P''2"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM nat_pool WHERE beg_in_global = '1.1.1.1'"), 4);
}

} // namespace
} // namespace kestrun::testing
