// Router interface commands: shutdown states, encapsulations, the dialer
// gate, removal forms, and the parameter/value pairing into int_det.
#include "ConfigFixture.h"

namespace kestrun::testing {
namespace {

using RouterInterfaceTest = ConfigTest;


TEST_F(RouterInterfaceTest, ShutdownAndNoShutdownSwitchTheInterfaceEverywhere)
{
    inInterface("serial0");
    routerInterface("no shutdown", {"no", "shutdown"}, {}, {"shutdown", "line", "prot"});
    EXPECT_EQ(text("SELECT shutdown || line || prot FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "upupup");
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def", "bgp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT int_status FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial0'"), 1) << t;

    routerInterface("shutdown", {"shutdown"}, {}, {"shutdown", "line", "prot"});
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
    routerInterface("encapsulation frame-relay", {"encapsulation", "frame-relay"}, {}, params);
    EXPECT_EQ(text("SELECT encap_short || '/' || frame_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"),
              "framerelay/cisco");
    routerInterface("encapsulation frame-relay ietf", {"encapsulation", "frame-relay", "ietf"}, {}, params);
    EXPECT_EQ(text("SELECT frame_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ietf");
    EXPECT_TRUE(outcome.found);

    inInterface("ethernet0");
    routerInterface("encapsulation frame-relay", {"encapsulation", "frame-relay"}, {}, params);
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(text("SELECT encap_short FROM int_det WHERE ref = 1 AND int_name = 'Ethernet0'"), "Not Set");

    routerInterface("frame-relay lmi-type ansi", {"frame-relay", "lmi-type", ""}, {"ansi"}, {"lmi_type"});
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(text("SELECT lmi_type FROM int_det WHERE ref = 1 AND int_name = 'Ethernet0'"), "Not Set");

    inInterface("serial0");
    routerInterface("frame-relay lmi-type ansi", {"frame-relay", "lmi-type", ""}, {"ansi"}, {"lmi_type"});
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(text("SELECT lmi_type FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ansi");

    routerInterface("encapsulation ppp", {"encapsulation", "ppp"}, {"ppp"}, {"encap_short"});
    EXPECT_EQ(text("SELECT encap_short FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "ppp");
}

TEST_F(RouterInterfaceTest, DialerInterfacesAndIsdnCommandsOffBriStoreNothing)
{
    lab().db().execute("INSERT INTO int_det ([index], int_name, ref) VALUES (50, 'dailer0', 1)");
    inInterface("dailer0");
    routerInterface("description wan", {"description", ""}, {"wan"}, {"description"});
    EXPECT_FALSE(outcome.found);
    routerInterface("no shutdown", {"no", "shutdown"}, {}, {"shutdown", "line", "prot"});
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(text("SELECT description || shutdown FROM int_det WHERE int_name = 'dailer0'"), "Not Setdown");

    inInterface("serial0");
    routerInterface("isdn switch-type basic-5ess", {"isdn", "switch-type", ""}, {"basic-5ess"}, {"isdn_spid"});
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(s().paramValues[0], "");

    lab().db().execute("INSERT INTO int_det ([index], int_name, ref) VALUES (51, 'IsdnBri0', 1)");
    inInterface("IsdnBri0");
    routerInterface("isdn spid1 0835866201", {"isdn", "spid1", ""}, {"0835866201"}, {"isdn_spid"});
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(text("SELECT isdn_spid FROM int_det WHERE int_name = 'IsdnBri0'"), "Not Set");
}

TEST_F(RouterInterfaceTest, ValuesPairWithParametersWhileTheyRun)
{
    inInterface("serial0");
    routerInterface("clock rate 64000", {"clock", "rate", ""}, {"64000"}, {"clock_rate", "bandwidth"});
    EXPECT_EQ(text("SELECT clock_rate || '/' || bandwidth FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"),
              "64000/Not Set");
    routerInterface("bandwidth 56", {"bandwidth", ""}, {"", "56"}, {"bandwidth"});
    EXPECT_EQ(text("SELECT bandwidth FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "Not Set");

    routerInterface("no clock rate", {"no", "clock", "rate"}, {}, {"clock_rate"});
    EXPECT_EQ(text("SELECT clock_rate FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "Not Set");
    routerInterface("description link to R2", {"description", ""}, {"link to R2"}, {"description"});
    routerInterface("no description", {"no", "description"}, {}, {"description"});
    EXPECT_EQ(text("SELECT description FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "link to R2");

    routerInterface("no cdp enable", {"no", "cdp", "enable"}, {}, {"cdp_enable"});
    EXPECT_EQ(text("SELECT cdp_enable FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "disabled");
    routerInterface("cdp enable", {"cdp", "enable"}, {}, {"cdp_enable"});
    EXPECT_EQ(text("SELECT cdp_enable FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "enabled");

    // A parameter that is no column of int_det writes nothing and does no harm.
    routerInterface("keepalive 5", {"keepalive", ""}, {"5"}, {"no_such_column"});
    EXPECT_TRUE(outcome.found);
}

TEST_F(RouterInterfaceTest, LoopbackInterfaces)
{
    useDevice("R1");
    s().validatedSubinterface = 0;
    setter("interface loopback 0", {"interface", "loopback", ""}, {}, {"loopback_int"});
    EXPECT_EQ(var("loopback_int", "R1"), "enable");
    EXPECT_EQ(number("SELECT count(*) FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), 1);
    // Named as the device names its interfaces.
    EXPECT_EQ(text("SELECT int_name FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), "Loopback0");
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT int_status FROM ") + t + " WHERE ref = 1 AND int_name = 'loopback0'"), 1) << t;
    EXPECT_EQ(number("SELECT count(*) FROM IPV_Info WHERE ref = 1 AND int_name = 'loopback0'"), 1);

    // A second loopback is not created; the variable is still set.
    s().validatedSubinterface = 3;
    setter("interface loopback 3", {"interface", "loopback", ""}, {}, {"loopback_int"});
    EXPECT_EQ(number("SELECT count(*) FROM int_det WHERE ref = 1 AND lower(int_name) LIKE 'loopback%'"), 1);

    // Interface commands complete the loopback's name; shutdown leaves loopback0 alone.
    s().validatedSubinterface = 0;
    inInterface("loopback");
    routerInterface("shutdown", {"shutdown"}, {}, {"shutdown"});
    EXPECT_EQ(s().interfaceName, "Loopback0");
    EXPECT_EQ(text("SELECT shutdown FROM int_det WHERE ref = 1 AND int_name = 'loopback0'"), "up");
    address("loopback0", "1.1.1.1", "255.255.255.255");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'loopback0'"), "1.1.1.1");
    EXPECT_EQ(text("SELECT device_id FROM ospf_dev_def WHERE dev_no = 1"), "1.1.1.1");
}

TEST_F(RouterInterfaceTest, EthernetAddressFollowsIntoTheDerivedTables)
{
    // R1 Ethernet0 is cabled to SW1, which reaches WS1.
    EXPECT_EQ(column("SELECT sub_dev || ':' || mast_ip FROM sw_riplist WHERE mast_dev = 'R1' ORDER BY rowid"),
              (std::vector<std::string>{"SW1:UA", "WS1:UA"}));
    lab().db().execute("UPDATE route_ip_def SET ip = '192.168.1.10', mask = '255.255.255.0' WHERE ref = 4");
    address("ethernet0", "192.168.1.1", "255.255.255.0");
    EXPECT_EQ(column("SELECT mast_ip FROM sw_riplist WHERE mast_dev = 'R1'"),
              (std::vector<std::string>{"192.168.1.1", "192.168.1.1"}));
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"),
              (std::vector<std::string>{"192.168.1.1>192.168.1.10"}));

    inInterface("ethernet0");
    routerInterface("no ip address", {"no", "ip", "address"}, {}, {"ip_address", "mask_address"});
    EXPECT_EQ(column("SELECT mast_ip FROM sw_riplist WHERE mast_dev = 'R1'"), (std::vector<std::string>{"UA", "UA"}));
    EXPECT_EQ(number("SELECT count(*) FROM eth_iplist"), 0);
}

} // namespace
} // namespace kestrun::testing
