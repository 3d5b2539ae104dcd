// The switching command handlers on the default lab's switch SW1: VLAN
// database replies, VTP gate, MAC entries and spanning-tree forms, and the
// lines they must refuse without writing.
#include "LabAccess.h"
#include "NamedVariableWrites.h"
#include "CommandHandlers.h"
#include "ConfigFixture.h"
#include "InstallConfig.h"
#include "LabData.h"
#include "Switching.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kestrun::testing {
namespace {

// Calls switching handlers by name through run(), without the command tree, on a lab set up afresh
// for each test. A test types a line with its expanded form, then checks the reply in the returned
// Outcome and what the handler left in the tables or in the per-device variables. The session
// names the device the handler works on, so changing session.deviceName moves later calls to
// another device.
class SwitchingCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        installConfig(*engine_);
        // The lab needs its engine before initializeEngine runs, because that call receives the
        // session, the lab and a directory but no engine.
        lab_.engine = engine_;
        initializeEngine(session_, lab_, QUILLOR_APP_DIR);
        // Handlers get session, not the session_ that was used to start the engine, so the device
        // is set here and tests change this one.
        session.deviceName = "SW1";
        session.hostName = "SW1";
        session.deviceKind = DeviceKind::Switch;
    }

    Lab& lab() { return lab_; }
    std::shared_ptr<Engine> engine_ = std::make_shared<Engine>();
    SessionState session_;
    Lab lab_;

    // Runs the handler on a typed line whose expanded words are `expanded`
    // (blank-separated; a placeholder word written as "_", or as the
    // placeholder whose value the handler reads, "<VLAN_NUM>": its typed word,
    // and the number a number word reads).
    Outcome run(const std::string& handler, const std::string& line, const std::string& expanded)
    {
        const std::vector<std::string> typed = platform::text::split(line, ' ');
        // The words are matched by position in a fixed array of 11. Slots past the end of the line
        // stay empty, and words past the eleventh are dropped.
        std::array<std::string, 11> words{};
        const auto parts = platform::text::split(expanded, ' ');
        LineValues values;
        for (std::size_t i = 0; i < parts.size() && i < words.size(); ++i) {
            // A placeholder leaves its command word empty, so the handler can't mistake a typed
            // value for a keyword.
            const bool placeholder = parts[i] == "_" || parts[i].starts_with("<");
            words[i] = placeholder ? "" : parts[i];
            // Only the named form goes on to carry a value; keywords and "_" stop here, as does a
            // placeholder with no typed word at its position.
            if (!parts[i].starts_with("<") || i >= typed.size()) continue;
            // A number is given only for a word made wholly of digits: "10" carries 10, while "x",
            // "0/1" and a MAC address carry text and no number.
            const bool digits = typed[i].find_first_not_of("0123456789") == std::string::npos;
            values.placeholders.push_back({parts[i], i, typed[i],
                                           digits ? std::optional(std::stoll(typed[i])) : std::nullopt});
        }
        values.commandWords = words;
        return runCommandHandler(*engine_, handler, session, lab(), MatchedLine(typed, values), Outcome::accepted());
    }

    long long count(const std::string& sql) { return testDatabase(lab()).scalar(sql).toInt(); }
    // Reads SW1 whatever session.deviceName says; an unset variable shows as an empty string.
    std::string var(const std::string& variable) { return variableCell(lab(), variable, "SW1").shown(); }

    SessionState session;
};

TEST_F(SwitchingCommands, VlanDatabaseReplies)
{
    struct Case {
        const char* line;
        const char* expanded;
        const char* message;
    };
    // The order matters: the second "vlan 10" is refused because the first one stored it. Without
    // a name, the number is padded to four digits, so 10 gives VLAN0010 and 1000 gives VLAN1000.
    const Case cases[] = {
        {"vlan 10", "vlan <VLAN_NUM>", "VLAN  10  added\r\n    Name: VLAN0010"},
        {"vlan 10", "vlan <VLAN_NUM>", "This Vlan number already exists,give a different number"},
        {"vlan 7 name Sales", "vlan <VLAN_NUM> name <WORD>", "VLAN  7  added\r\n    Name: Sales"},
        {"vlan 1000", "vlan <VLAN_NUM>", "VLAN  1000  added\r\n    Name: VLAN1000"},
        {"vlan 1", "vlan <VLAN_NUM>", "VLAN 1is the default vlan give a different number"},
        {"vlan 20 name O'Brien", "vlan <VLAN_NUM> name <WORD>", "VLAN  20  added\r\n    Name: O'Brien"},
    };
    for (const auto& c : cases) EXPECT_EQ(run("vlan", c.line, c.expanded).message, c.message) << c.line;
    // Six lines leave four rows, 10, 7, 1000 and 20: the repeated VLAN and the default VLAN 1
    // write nothing.
    EXPECT_EQ(count("SELECT count(*) FROM vlan_info"), 4);
    // The apostrophe must reach the table unchanged, which a name pasted into the SQL text would
    // not manage.
    EXPECT_EQ(testDatabase(lab()).scalar("SELECT vlan_name FROM vlan_info WHERE vlan_num = 20").toString(), "O'Brien");
}

TEST_F(SwitchingCommands, NoVlanRemovesItEverywhereAndSkipsPortsWithoutANumber)
{
    run("vlan", "vlan 10", "vlan <VLAN_NUM>");
    // A second row for VLAN 10 under another device number. The count of 0 below shows that "no
    // vlan" removes the VLAN from every device and not just from SW1.
    testDatabase(lab()).execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'X', 99)");
    // Three ports in three states: one in the removed VLAN, one with no value and one whose value
    // is not a number. Only the first may change, moving back to VLAN 1; reading the other two as
    // numbers must not stop the command.
    storeVariableNamed(lab(), "FastEthernet0/1_vlan", "SW1", "10");
    unsetVariableNamed(lab(), "FastEthernet0/2_vlan", "SW1");
    storeVariableNamed(lab(), "FastEthernet0/3_vlan", "SW1", "nill");
    const Outcome out = run("noVlan", "no vlan 10", "no vlan <VLAN_NUM>");
    EXPECT_EQ(out.message, std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM vlan_info"), 0);
    EXPECT_EQ(var("FastEthernet0/1_vlan"), "1");
    EXPECT_EQ(var("FastEthernet0/2_vlan"), "");
    EXPECT_EQ(var("FastEthernet0/3_vlan"), "nill");
}

TEST_F(SwitchingCommands, VtpModeGatesVlanChanges)
{
    // Both spellings have to close the gate, so the mode is compared without regard to case.
    for (const char* mode : {"client", "Client"}) {
        storeVariableNamed(lab(), "vtp_mode", "SW1", mode);
        EXPECT_EQ(run("vlan", "vlan 10", "vlan <VLAN_NUM>").message,
                  "switch should be either in server or transparent mode to configure vlan");
    }
    // Setting the mode through its own handler must open the gate for the very next VLAN command.
    run("vtpMode", "vtp transparent", "vtp transparent");
    EXPECT_EQ(var("vtp_mode"), "transparent");
    EXPECT_EQ(run("vlan", "vlan 10", "vlan <VLAN_NUM>").message, "VLAN  10  added\r\n    Name: VLAN0010");
    // A device without a column in the variables table changes nothing.
    session.deviceName = "NOSUCH";
    EXPECT_NO_THROW(run("vtpMode", "vtp client", "vtp client"));
    // With no column there is no mode to read, and an unknown mode is refused just as client is.
    EXPECT_EQ(run("vlan", "vlan 11", "vlan <VLAN_NUM>").message,
              "switch should be either in server or transparent mode to configure vlan");
}

TEST_F(SwitchingCommands, VlanDatabaseCountsTheRevisionOfAServerOnly)
{
    // The first run happens before the mode is set to Server and must not count; the second must.
    // Two runs therefore end at revision 1.
    lab().vtpRevision = 0;
    run("vlanDatabase", "vlan database", "vlan database");
    // "Server" and, further down, "server" cover both spellings. The second has to be recognised
    // too, or the check at the upper limit would pass for the wrong reason.
    storeVariableNamed(lab(), "vtp_mode", "SW1", "Server");
    run("vlanDatabase", "vlan database", "vlan database");
    EXPECT_EQ(lab().vtpRevision, 1);
    storeVariableNamed(lab(), "vtp_mode", "SW1", "server");
    lab().vtpRevision = 32767;
    run("vlanDatabase", "vlan database", "vlan database");
    EXPECT_EQ(lab().vtpRevision, 32767);   // the 16-bit counter does not wrap
}

TEST_F(SwitchingCommands, MacEntriesAreCheckedBeforeTheyAreStored)
{
    // The sticky command names no port of its own, so its row takes the port from the session.
    session.switchPort = "0/4";
    struct Case {
        const char* handler;
        const char* line;
        const char* expanded;
    };
    // Three incomplete lines: a static entry without VLAN and interface, one whose VLAN "x"
    // carries no number, and a sticky entry without an address. The handlers must notice the
    // missing values before they write.
    const Case refused[] = {
        {"macAddressTableStatic", "mac-address-table static 0201.0002.0003", "mac-address-table static <MAC_ADDR>"},
        {"macAddressTableStatic", "mac-address-table static 0201.0002.0003 vlan x interface fastethernet 0/1",
         "mac-address-table static <MAC_ADDR> vlan <VLAN_NUM> interface fastethernet <PNUM>"},
        {"stickyMac", "switchport port-security mac-address sticky", "switchport port-security mac-address sticky"},
    };
    for (const auto& c : refused) EXPECT_NO_THROW(run(c.handler, c.line, c.expanded)) << c.line;
    // Counts can't be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count("SELECT count(*) FROM mac_addr") + count("SELECT count(*) FROM port_security"), 0);

    // The first refused address again, this time complete: the entry is stored with the VLAN and
    // port from the line and the device from the session.
    run("macAddressTableStatic", "mac-address-table static 0201.0002.0003 vlan 10 interface fastethernet 0/1",
        "mac-address-table static <MAC_ADDR> vlan <VLAN_NUM> interface fastethernet <PNUM>");
    run("stickyMac", "switchport port-security mac-address sticky 02aa.00bb.00cc",
        "switchport port-security mac-address sticky <MAC_ADDR>");
    // The same sticky line a second time adds another row, which the count of 2 below expects.
    run("stickyMac", "switchport port-security mac-address sticky 02aa.00bb.00cc",
        "switchport port-security mac-address sticky <MAC_ADDR>");
    EXPECT_EQ(count("SELECT count(*) FROM mac_addr WHERE vla_num = 10 AND type = 'static' AND ports = '0/1' AND dev_name = 'SW1'"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM port_security WHERE port = '0/4' AND mac_addr = '02aa.00bb.00cc' AND dev_name = 'SW1'"),
              2);
}

// Spanning-tree lines typed at SW1 through the command tree, capitalised,
// abbreviated and with their optional words, and the setting each changed:
// the column of the switch's row of a VLAN, or of the port's row.
class TypedSpanningTree : public ConfigTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the steps after it use its lab. The tree is loaded so
        // that typed lines can be matched, and both spanning-tree tables are emptied so that the
        // rows found later come from the test itself.
        ConfigTest::SetUp();
        loadCommandTree(lab());
        useDevice("SW1");
        testDatabase(lab()).execute("DELETE FROM stp_info");
        testDatabase(lab()).execute("DELETE FROM stp_portinfo");
    }
    long long setting(const std::string& column, long long vlan)
    {
        // The column text goes straight into the SELECT, so a case may also give an expression
        // such as count(*) or a sum of columns. The VLAN is bound as a parameter.
        return testDatabase(lab()).scalar("SELECT " + column + " FROM stp_info WHERE devname = 'SW1' AND vlan_num = ?", {vlan}).toInt();
    }
};

// A typed line and the column of the switch's settings of one VLAN after it.
struct SpanningTreeCase {
    const char* line;
    long long vlan;
    // A column of stp_info or an SQL expression over it, as setting() takes it.
    const char* column;
    long long value;
};

TEST_F(TypedSpanningTree, EachFormChangesItsSetting)
{
    // Lines build on one another on the same switch, and a VLAN's first setting makes its row.
    // "04" and "05" are read as VLAN 4 and 5 seconds, and a form without a VLAN sets VLAN 1. The
    // "no" lines come last because they remove rows that earlier cases check.
    const SpanningTreeCase cases[] = {
        {"SPANNING-TREE VLAN 2 PRIORITY 4096", 2, "switch_priority", 4096},
        {"span vl 3 pri 8192", 3, "switch_priority", 8192},
        {"spanning-tree vlan 04 hello-time 05", 4, "hello_time", 5},
        {"spanning-tree vlan 4 Forward-Time 20", 4, "forward_time", 20},
        {"spanning-tree vlan 4 max 30", 4, "max_age", 30},
        {"spanning-tree vlan 5 COST 40", 5, "vlan_cost", 40},
        {"spanning-tree vlan 5 port-p 48", 5, "vlan_portpriority", 48},
        {"Spanning-Tree Vlan 6", 6, "sp_endis", 1},
        {"spanning-tree VLAN 1 Root", 1, "root_switch", 1},
        {"spanning-tree vlan 1 ROOT PRIMARY DIAMETER 7", 1, "diameter", 7},
        {"spanning-tree vlan 7 ro pr", 7, "switch_priority", 24576},
        {"Spanning-Tree Priority 12288", 1, "switch_priority", 12288},
        {"spanning-tree vlan 3 priority 0", 3, "switch_priority", 0},
        // A number the placeholder read is the value, however it was written.
        {"spanning-tree vlan 8 hello-time +3", 8, "hello_time", 3},
        {"spanning-tree vlan 8 max-age 25.0", 8, "max_age", 25},
        {"spanning-tree vlan 8 priority 04096", 8, "switch_priority", 4096},
        {"NO SPANNING-TREE VLAN 3", 3, "count(*)", 0},
        {"no span vl 1", 1, "count(*)", 0},
    };
    for (const auto& c : cases) {
        line(c.line);
        EXPECT_TRUE(outcome.found) << c.line;
        EXPECT_EQ(setting(c.column, c.vlan), c.value) << c.line;
    }
    // A port's own settings, typed in its interface mode.
    inInterface("FastEthernet0/5");
    // The cost and the abbreviated priority must land in the same port row, which the joined "30
    // 64" below confirms.
    for (const char* typed : {"SPANNING-TREE COST 30", "spa port-pri 64"}) {
        line(typed);
        EXPECT_TRUE(outcome.found) << typed;
    }
    EXPECT_EQ(testDatabase(lab()).scalar("SELECT port_cost || ' ' || port_priority FROM stp_portinfo WHERE devname = 'SW1'"
                                " AND ports = 'FastEthernet0/5'").toString(),
              "30 64");
}

// The lines of each form in turn on one switch, and the column of the
// switch's settings of one VLAN after each.
TEST_F(TypedSpanningTree, FormsInTurn)
{
    auto& db = testDatabase(lab());
    // Only the device is given, so the other columns take the table's defaults. That makes this
    // the switch's VLAN 1 row, and the first VLAN 1 lines change it instead of adding one.
    db.execute("INSERT INTO stp_info (devnum, devname) VALUES (?, 'SW1')", {switchNumber(lab(), "SW1")});
    // Some cases check that nothing else moved. Removing VLAN 3 must leave VLAN 2 at 4096 + 30 + 1
    // = 4127, a sum that shifts if one of the three settings changes. In the last case root_switch
    // was 1 and diameter 7 before the row went; a total of 32768 + 3 shows that they start again
    // at 0.
    const SpanningTreeCase cases[] = {
        {"spanning-tree vlan 2 priority 4096", 2, "switch_priority", 4096},
        {"spanning-tree vlan 1 prio 4096", 1, "switch_priority", 4096},   // completed by the tree
        {"spanning-tree priority 8192", 1, "switch_priority", 8192},
        {"spanning-tree priority 8192;", 1, "switch_priority", 8192},     // refused: no number
        {"spanning-tree vlan 1 hello-time 5", 1, "hello_time", 5},
        {"spanning-tree vlan 1 root primary diameter 7", 1, "diameter", 7},
        {"spanning-tree vlan 1 root", 1, "root_switch", 1},
        {"spanning-tree vlan 2 max-age 30", 2, "max_age", 30},
        {"spanning-tree vlan 2 max-age 30", 2, "count(*)", 1},
        {"spanning-tree vlan 2 root", 1, "count(*)", 1},
        {"no spanning-tree vlan 3", 2, "switch_priority + max_age + root_switch", 4096 + 30 + 1},
        {"no spanning-tree vlan 2", 2, "count(*)", 0},
        {"no spanning-tree vlan 1", 1, "count(*)", 0},
        // A setting of VLAN 1 makes its row again, with the defaults.
        {"spanning-tree vlan 1 hello-time 3", 1, "switch_priority + root_switch + hello_time + diameter", 32768 + 3},
    };
    for (const auto& c : cases) {
        line(c.line);
        // The refused line is covered here too: it gives no message and shows only in the setting
        // staying as it was.
        EXPECT_EQ(outcome.message, std::nullopt) << c.line;
        EXPECT_EQ(setting(c.column, c.vlan), c.value) << c.line;
    }
}

// "root primary" makes the switch root of the VLAN: its priority goes below
// every other switch's of that VLAN, to 24576 while all others are above.
TEST_F(TypedSpanningTree, RootPrimaryTakesAPriorityBelowTheOtherSwitches)
{
    auto& db = testDatabase(lab());
    db.execute("INSERT INTO stp_info (devnum, devname) VALUES (?, 'SW1')", {switchNumber(lab(), "SW1")});
    // A rival switch whose row, like SW1's, falls under VLAN 1 by default.
    db.execute("INSERT INTO stp_info (devnum, devname) VALUES (77, 'SW9')");
    // While the other switch is above 24576 the result is 24576; otherwise it is 4096 below the
    // other: 24576 gives 20480, 8192 gives 4096 and 4096 gives 0. The return to 32768 after lower
    // values shows that the priority is worked out from the others and not from SW1's own last
    // value.
    const struct {
        long long otherPriority;
        long long vlan;
        long long expected;
    } cases[] = {{32768, 1, 24576}, {24576, 1, 20480}, {4096, 1, 0}, {8192, 1, 4096}, {32768, 1, 24576},
                 // SW9 has no settings of VLAN 10 and does not hold it.
                 {4096, 10, 24576}};
    for (const auto& c : cases) {
        // Sets the rival's priority before the line is typed, since the command compares against
        // what is stored at that moment.
        db.execute("UPDATE stp_info SET switch_priority = ? WHERE devname = 'SW9'", {c.otherPriority});
        line("spanning-tree vlan " + std::to_string(c.vlan) + " root primary");
        EXPECT_EQ(setting("switch_priority", c.vlan), c.expected) << c.otherPriority;
    }
}

TEST_F(TypedSpanningTree, APortSettingMakesOneRowForThePort)
{
    inInterface("fastethernet0/5");
    // The first setting makes the port's row and the second must find it again, so the count stays
    // at 1.
    line("spanning-tree port-priority 64");
    line("spanning-tree cost 30");
    // "6x" is not a number, so the line must leave the stored 64 alone and not cut it down to 6.
    line("spanning-tree port-priority 6x");
    const auto count = [&](const std::string& sql) { return testDatabase(lab()).scalar(sql).toInt(); };
    EXPECT_EQ(count("SELECT count(*) FROM stp_portinfo WHERE devname = 'SW1' AND ports = 'fastethernet0/5'"), 1);
    EXPECT_EQ(count("SELECT port_priority FROM stp_portinfo WHERE ports = 'fastethernet0/5'"), 64);
    EXPECT_EQ(count("SELECT port_cost FROM stp_portinfo WHERE ports = 'fastethernet0/5'"), 30);
}

} // namespace
} // namespace kestrun::testing
