// Router interface commands: shutdown states, encapsulations, the dialer
// gate, removal forms, and the parameter/value pairing into int_det.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "TreeParameters.h"
#include "InterfaceWrites.h"

namespace kestrun::testing {
namespace {

using RouterInterfaceTest = ConfigTest;


// Brings Serial0 up and then down, so the zeros read after "shutdown" are a change from the ones
// read before it. The state is held in several places: three words in int_det and an int_status in
// each routing table.
TEST_F(RouterInterfaceTest, ShutdownAndNoShutdownSwitchTheInterfaceEverywhere)
{
    inInterface("serial0");
    line("no shutdown");
    // The three columns are joined into one text, so "upupup" holds only if shutdown, line and
    // prot all read "up".
    EXPECT_EQ(text("SELECT shutdown || line || prot FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "upupup");
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def", "bgp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT int_status FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial0'"), 1) << t;

    line("shutdown");
    EXPECT_EQ(text("SELECT shutdown || line || prot FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "downdowndown");
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT int_status FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial0'"), 0) << t;
    // The BGP table keeps the interface up.
    EXPECT_EQ(number("SELECT int_status FROM bgp_ip_def WHERE ref = 1 AND int_name = 'Serial0'"), 1);
}

TEST_F(RouterInterfaceTest, EncapsulationFrameRelayOnlyOnSerialInterfaces)
{
    const std::vector<std::string> params{"encap_short", "frame_type"};
    inInterface("serial0");
    line("encapsulation frame-relay");
    EXPECT_EQ(text("SELECT encap_short || '/' || frame_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"),
              "framerelay/cisco");
    // The bare line stored "cisco" as the frame type; typing the line again with a keyword
    // overwrites it.
    line("encapsulation frame-relay ietf");
    EXPECT_EQ(text("SELECT frame_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ietf");
    EXPECT_TRUE(outcome.found);

    // On Ethernet0 the same line must be refused and also leave encap_short NULL, so both the
    // outcome and the row are checked.
    inInterface("ethernet0");
    line("encapsulation frame-relay");
    EXPECT_FALSE(outcome.found);
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT encap_short FROM int_det WHERE ref = 1 AND int_name = 'Ethernet0'").isNull());

    line("frame-relay lmi-type ansi");
    EXPECT_FALSE(outcome.found);
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT lmi_type FROM int_det WHERE ref = 1 AND int_name = 'Ethernet0'").isNull());

    // Repeats on Serial0 the line just refused on Ethernet0: its acceptance here shows that the
    // interface decides, not the wording.
    inInterface("serial0");
    line("frame-relay lmi-type ansi");
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(text("SELECT lmi_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ansi");

    line("encapsulation ppp");
    EXPECT_EQ(text("SELECT encap_short FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ppp");
}

TEST_F(RouterInterfaceTest, DialerInterfacesAndIsdnCommandsOffBriStoreNothingDialerSettingsOnBriDo)
{
    // The row is inserted directly, spelled "dailer0" as the later queries expect. It names no
    // description, so any text found there afterwards would have come from a typed line.
    testDatabase(lab()).execute("INSERT INTO int_det ([index], int_name, ref) VALUES (50, 'dailer0', 1)");
    inInterface("dailer0");
    line("description wan");
    EXPECT_FALSE(outcome.found);
    line("no shutdown");
    EXPECT_FALSE(outcome.found);
    // Joining with NULL gives NULL in SQLite, so ifnull puts "-" for the absent description.
    // "-down" thus means that neither refused line left a trace.
    EXPECT_EQ(text("SELECT ifnull(description, '-') || shutdown FROM int_det WHERE int_name = 'dailer0'"), "-down");

    inInterface("serial0");
    line("isdn switch-type basic-5ess");
    EXPECT_FALSE(outcome.found);

    testDatabase(lab()).execute("INSERT INTO int_det ([index], int_name, ref) VALUES (51, 'IsdnBri0', 1)");
    inInterface("IsdnBri0");
    // Accepted and stored are separate results: this line is found by the command tree, yet
    // isdn_spid stays NULL.
    line("isdn spid1 083586620");
    EXPECT_TRUE(outcome.found);
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT isdn_spid FROM int_det WHERE int_name = 'IsdnBri0'").isNull());

    // The dialer settings that the BRI's layer-2 readiness reads are stored.
    line("dialer string 5551234");
    // The map line adds the destination address, read back from dailer_dest_ip. Its number equals
    // the dialer string's, so d_string reads 5551234 either way.
    line("dialer map ip 10.0.0.2 5551234");
    line("dialer-group 1");
    EXPECT_EQ(text("SELECT d_string || '/' || dailer_dest_ip || '/' || d_group_num FROM int_det WHERE int_name = 'IsdnBri0'"),
              "5551234/10.0.0.2/1");
}

TEST_F(RouterInterfaceTest, ValuesPairWithParametersWhileTheyRun)
{
    inInterface("serial0");
    // The value must land in its own parameter's column only: "64000/none" shows clock_rate filled
    // and bandwidth still NULL.
    line("clock rate 64000");
    EXPECT_EQ(text("SELECT clock_rate || '/' || ifnull(bandwidth, 'none') FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"),
              "64000/none");
    line("bandwidth 56");
    EXPECT_EQ(text("SELECT bandwidth FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "56");
    // The "no" form needs no value and returns the column to NULL, not to 0 or an empty text.
    line("no bandwidth");
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT bandwidth FROM int_det WHERE ref = 1 AND int_name = 'Serial0'").isNull());

    line("no clock rate");
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT clock_rate FROM int_det WHERE ref = 1 AND int_name = 'Serial0'").isNull());
    line("description uplink");
    line("no description");
    EXPECT_EQ(text("SELECT ifnull(description, 'none') FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "none");

    // Unlike the removals above, this "no" form stores a word of its own, "disabled", instead of
    // clearing the column.
    line("no cdp enable");
    EXPECT_EQ(text("SELECT cdp_enable FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "disabled");
    line("cdp enable");
    EXPECT_EQ(text("SELECT cdp_enable FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "enabled");

    line("keepalive 5");
    EXPECT_EQ(text("SELECT keepalive FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "5");
}

TEST_F(RouterInterfaceTest, LoopbackInterfaces)
{
    // The interface number is put in validatedSubinterface by hand before each line, 0 here and 3
    // further down, to agree with the number typed.
    useDevice("R1");
    s().validatedSubinterface = 0;
    line("interface loopback 0");
    EXPECT_EQ(var("loopback_int", "R1"), "enable");
    EXPECT_EQ(number("SELECT count(*) FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), 1);
    // Named as the device names its interfaces.
    EXPECT_EQ(text("SELECT int_name FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), "Loopback0");
    // The new loopback counts as up in these tables without a "no shutdown" having been typed.
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT int_status FROM ") + t + " WHERE ref = 1 AND int_name = 'loopback0'"), 1) << t;
    EXPECT_EQ(number("SELECT count(*) FROM IPV_Info WHERE ref = 1 AND int_name = 'loopback0'"), 1);

    // A second loopback is not created; the variable is still set.
    s().validatedSubinterface = 3;
    line("interface loopback 3");
    // Counts R1's loopbacks whatever their number or letter case, so 1 means that "loopback 3"
    // added no row.
    EXPECT_EQ(number("SELECT count(*) FROM int_det WHERE ref = 1 AND lower(int_name) LIKE 'loopback%'"), 1);

    // The interface mode holds the loopback by its stored name; shutdown leaves loopback0 alone.
    s().validatedSubinterface = 0;
    inInterface("Loopback0");
    line("shutdown");
    EXPECT_EQ(s().interfaceName, "Loopback0");
    EXPECT_EQ(text("SELECT shutdown FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), "up");
    // One address reaches two tables: the interface's row in route_ip_def, and ospf_dev_def, where
    // it becomes R1's device_id.
    address("loopback0", "1.1.1.1", "255.255.255.255");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'loopback0'"), "1.1.1.1");
    EXPECT_EQ(text("SELECT device_id FROM ospf_dev_def WHERE dev_no = 1"), "1.1.1.1");
}

// Addressing Ethernet0 fills mast_ip in both sw_riplist rows and creates an eth_iplist pair.
// Removing the address keeps those rows with a NULL mast_ip but deletes the pair.
TEST_F(RouterInterfaceTest, EthernetAddressFollowsIntoTheDerivedTables)
{
    // R1 Ethernet0 is cabled to SW1, which reaches WS1.
    EXPECT_EQ(column("SELECT sub_dev || ':' || ifnull(mast_ip, '-') FROM sw_riplist WHERE mast_dev = 'R1' ORDER BY rowid"),
              (std::vector<std::string>{"SW1:-", "WS1:-"}));
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.1.10', mask = '255.255.255.0' WHERE ref = 4");
    address("ethernet0", "192.168.1.1", "255.255.255.0");
    EXPECT_EQ(column("SELECT mast_ip FROM sw_riplist WHERE mast_dev = 'R1'"),
              (std::vector<std::string>{"192.168.1.1", "192.168.1.1"}));
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"),
              (std::vector<std::string>{"192.168.1.1>192.168.1.10"}));

    inInterface("ethernet0");
    line("no ip address");
    EXPECT_EQ(number("SELECT count(*) FROM sw_riplist WHERE mast_dev = 'R1' AND mast_ip IS NULL"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM eth_iplist"), 0);
}

// The tree names the settings its interface commands hand over by their
// columns; every name it hands to a handler that writes them is a setting
// the store knows, so no line's value is dropped on the way.
TEST_F(RouterInterfaceTest, EverySettingTheTreeHandsToAnInterfaceHandlerIsOneTheStoreWrites)
{
    // The first predicate picks the handlers that write interface settings; the second tells
    // whether the store knows a name handed to them.
    const HandedParameters found = parametersHandedTo(
        lab(), [](std::string_view handler) { return writesInterfaceSettings(handler); },
        [](const std::string& name) { return interfaceSettingNamed(name).has_value(); });
    // Without this check the test would also pass if no handler matched, since the unknown list
    // would then be empty too.
    EXPECT_GT(found.handedOver, 0);
    // The streamed text is evaluated only when the expectation fails, so size() - 1 is computed
    // only for a list with at least one name and cannot wrap around.
    EXPECT_TRUE(found.unknown.empty()) << platform::text::join(found.unknown, 0, found.unknown.size() - 1);
}

} // namespace
} // namespace kestrun::testing
