// The configuration-variable setter: context prefixes, the general rule,
// host names, switch ports and ranges, addresses of the switch and the work
// station, sessions, static routes.
#include "ConfigFixture.h"
#include "ConfigurationServices.h"

#include <stdexcept>

namespace kestrun::testing {
namespace {

using SetConfigVariableTest = ConfigTest;

TEST_F(SetConfigVariableTest, HostNamesAreUniqueAndShownAtOnce)
{
    setter("hostname R7", {"hostname", ""}, {"R7"}, {"hostname"});
    EXPECT_EQ(var("hostname", "R1"), "R7");
    EXPECT_EQ(s().hostName, "R7");

    struct Case {
        const char* name;
        bool refused;
    } cases[] = {{"R2", true}, {"r2", false}, {"r2", true}, {"Core", false}, {"R1", true}};
    for (const auto& c : cases) {
        const std::string before = var("hostname", "R1");
        setter(std::string("hostname ") + c.name, {"hostname", ""}, {c.name}, {"hostname"});
        if (c.refused) {
            EXPECT_EQ(outcome.message, "this host name is already assigned") << c.name;
            EXPECT_EQ(var("hostname", "R1"), before) << c.name;
        } else {
            EXPECT_EQ(outcome.message, "nill") << c.name;
            EXPECT_EQ(var("hostname", "R1"), c.name);
        }
    }
}

TEST_F(SetConfigVariableTest, GeneralRuleWritesWhileValuesRunAndPrefixesTheContext)
{
    setter("enable password cisco", {"enable", "password", ""}, {"cisco"}, {"enable_password", "secret_password"});
    EXPECT_EQ(var("enable_password", "R1"), "cisco");
    EXPECT_EQ(var("secret_password", "R1"), "nill");

    // Line mode: the context names the variable.
    s().interfaceContext = "linecon";
    setter("password abc", {"password", ""}, {"abc"}, {"sole_pass"});
    s().interfaceContext = "nill";
    EXPECT_EQ(var("linecon_sole_pass", "R1"), "");  // no such row: nothing written, no error

    // The default gateway is never prefixed.
    useDevice("SW1");
    s().interfaceContext = "vlan1";
    setter("ip default-gateway 10.0.0.1", {"ip", "default-gateway", ""}, {"10.0.0.1"}, {"gateway"});
    EXPECT_EQ(var("default_gateway", "SW1"), "10.0.0.1");

    // Stale values past the command's own count are not used.
    useDevice("R1");
    command("banner motd x", {"banner", "motd", ""}, {"x"});
    s().paramValues[1] = "stale";
    std::vector<std::string> params{"cdp_holdtime", "vtp_domain"};
    setConfigVariable(s(), lab(), params, typedWords(), "banner motd ", outcome);
    EXPECT_EQ(var("cdp_holdtime", "R1"), "x");
    EXPECT_EQ(var("vtp_domain", "R1"), "NA");
}

TEST_F(SetConfigVariableTest, SwitchManagementInterface)
{
    useDevice("SW1");
    s().interfaceContext = "vlan1";
    setter("shutdown", {"shutdown"}, {}, {"shutdown"});
    EXPECT_EQ(var("FastEthernet1_shutdown", "SW1"), "down");
    setter("no shutdown", {"no", "shutdown"}, {}, {"shutdown", "line", "prot"});
    EXPECT_EQ(var("FastEthernet1_shutdown", "SW1"), "up");
    EXPECT_EQ(var("FastEthernet1_line", "SW1"), "up");

    // The address is unprefixed on a switch and adds the segment rows.
    lab().db().execute("UPDATE route_ip_def SET ip = '10.0.0.1', mask = '255.0.0.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    setter("ip address 10.0.0.2 255.0.0.0", {"ip", "address", "", ""}, {"10.0.0.2", "255.0.0.0"},
           {"FastEthernet1_ip_address", "FastEthernet1_dec_mask"});
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "10.0.0.2");
    EXPECT_EQ(var("FastEthernet1_dec_mask", "SW1"), "255.0.0.0");
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"), (std::vector<std::string>{"10.0.0.1>10.0.0.2"}));

    // An address in use elsewhere is refused and changes nothing.
    setter("ip address 10.0.0.1 255.0.0.0", {"ip", "address", "", ""}, {"10.0.0.1", "255.0.0.0"},
           {"FastEthernet1_ip_address", "FastEthernet1_dec_mask"});
    EXPECT_EQ(outcome.message, "This address is already assigned.Please choose another Address");
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "10.0.0.2");

    setter("no ip address", {"no", "ip", "address"}, {}, {"FastEthernet1_ip_address", "FastEthernet1_dec_mask"});
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "unassigned");
    EXPECT_EQ(number("SELECT count(*) FROM eth_iplist"), 0);
}

TEST_F(SetConfigVariableTest, WorkStationAddress)
{
    lab().db().execute("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    useDevice("WS1");
    s().mode = Mode::WorkStation;
    setter("ip address 192.168.1.10 255.255.255.0", {"ip", "address", "", ""}, {"192.168.1.10", "255.255.255.0"},
           {"ip_address", "dec_mask"});
    EXPECT_EQ(s().interfaceName, "ethernet0");
    EXPECT_EQ(var("ethernet0_ip_address", "WS1"), "192.168.1.10");
    EXPECT_EQ(var("ethernet0_dec_mask", "WS1"), "255.255.255.0");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 4"), "192.168.1.10");
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ref = 4"), 1);
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"),
              (std::vector<std::string>{"192.168.1.1>192.168.1.10"}));
    EXPECT_TRUE(addressListed(lab(), "192.168.1.10"));
}

TEST_F(SetConfigVariableTest, SwitchPortModesAndVlans)
{
    useDevice("SW1");
    s().interfaceContext = "FastEthernet0/2";
    setter("switchport mode trunk", {"switchport", "mode", "trunk"}, {},
           {"trunk_opmode", "trunk_admode"});
    EXPECT_EQ(var("FastEthernet0/2_trunk_opmode", "SW1"), "trunk");
    EXPECT_EQ(var("FastEthernet0/2_trunk_admode", "SW1"), "trunk");
    setter("no switchport mode", {"no", "switchport", "mode"}, {}, {"trunk_opmode", "trunk_admode", "vlan"});
    EXPECT_EQ(var("FastEthernet0/2_trunk_opmode", "SW1"), "down");
    EXPECT_EQ(var("FastEthernet0/2_trunk_admode", "SW1"), "dynamic desirable");
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "1");

    setter("switchport access vlan 10", {"switchport", "access", "vlan", ""}, {"10"}, {"vlan"});
    EXPECT_EQ(outcome.message, "This Vlan number doesn't exist,so you cant assign this no. to a port");
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "1");
    lab().db().execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'VLAN0010', 5)");
    setter("switchport access vlan 10", {"switchport", "access", "vlan", ""}, {"10"}, {"vlan"});
    EXPECT_EQ(outcome.message, "nill");
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "10");
}

TEST_F(SetConfigVariableTest, InterfaceRangeAppliesToEveryPort)
{
    useDevice("SW1");
    command("interface range fastethernet 0/1 - 4", {"interface", "range", "fastethernet", "", "-", ""});
    parseInterfaceRange(s(), typedWords());
    EXPECT_EQ(s().rangeFirst, 1);
    EXPECT_EQ(s().rangeLast, 4);
    EXPECT_EQ(s().rangePorts[4], "fastethernet0/4");
    EXPECT_EQ(s().rangePorts[5], "");

    s().mode = Mode::InterfaceRange;
    setter("switchport mode trunk", {"switchport", "mode", "trunk"}, {}, {});
    for (int n = 1; n <= 5; ++n) {
        const std::string port = "FastEthernet0/" + std::to_string(n);
        const char* want = n <= 4 ? "trunk" : "access";
        EXPECT_EQ(var(port + "_trunk_opmode", "SW1"), want) << port;
        EXPECT_EQ(var(port + "_trunk_admode", "SW1"), n <= 4 ? "trunk" : "dynamic desirable") << port;
    }

    setter("switchport access vlan 20", {"switchport", "access", "vlan", ""}, {"20"}, {});
    EXPECT_EQ(var("FastEthernet0/1_vlan", "SW1"), "20");  // no VLAN check without a port parameter
    s().rangePorts.fill("nill");
    command("int ra f 0/2 - 3", {"interface", "range", "fastethernet", "", "-", ""});
    parseInterfaceRange(s(), typedWords());
    EXPECT_EQ(s().rangePorts[1], "nill");
    EXPECT_EQ(s().rangePorts[2], "fastethernet0/2");
    EXPECT_EQ(s().rangePorts[3], "fastethernet0/3");
}

TEST_F(SetConfigVariableTest, DisconnectClosesOnlyTheCurrentDevicesSession)
{
    // R1 reached R2 (session 1) and R3 (session 2); SW1 holds a session number 2 in another row.
    auto& db = lab().db();
    db.execute("UPDATE routervariables_def SET R2 = '1', R3 = '2' WHERE Config_Variable = 'telnetsession_id'");
    db.execute("UPDATE routervariables_def SET R1 = 'R2' WHERE Config_Variable = 'telneted_host1'");
    db.execute("UPDATE routervariables_def SET R1 = 'R3' WHERE Config_Variable = 'telneted_host2'");
    db.execute("UPDATE routervariables_def SET def_R1 = '2' WHERE Config_Variable = 'telnetsession_id'");
    setter("disconnect 2", {"disconnect", ""}, {}, {"telnetsession_id"});
    EXPECT_EQ(var("telnetsession_id", "R3"), "nill");
    EXPECT_EQ(var("telneted_host2", "R1"), "nill");
    EXPECT_EQ(var("telnetsession_id", "R2"), "1");
    EXPECT_EQ(var("telneted_host1", "R1"), "R2");
    EXPECT_EQ(text("SELECT def_R1 FROM routervariables_def WHERE Config_Variable = 'telnetsession_id'"), "2");
    EXPECT_EQ(number("SELECT count(*) FROM routervariables_def WHERE Config_Variable = 'telnetsession_id'"), 1);

    // A session opened from another device is not closed here.
    useDevice("R2");
    setter("disconnect 1", {"disconnect", ""}, {}, {"telnetsession_id"});
    EXPECT_EQ(var("telnetsession_id", "R2"), "1");
}

TEST_F(SetConfigVariableTest, RemovalFormsRemoveOnlyWhatTheyName)
{
    auto& db = lab().db();
    db.execute("INSERT INTO staticroutedet VALUES ('10.0.0.0', '255.0.0.0', '1.1.1.2', 1), "
               "('20.0.0.0', '255.0.0.0', '1.1.1.2', 1), ('10.0.0.0', '255.0.0.0', '1.1.1.2', 2)");
    setter("no banner motd", {"no", "banner", "motd"}, {}, {"cdp_holdtime"});
    EXPECT_EQ(var("cdp_holdtime", "R1"), "unassigned");
    EXPECT_EQ(number("SELECT count(*) FROM staticroutedet"), 3);

    setter("no ip route 10.0.0.0 255.0.0.0 1.1.1.2", {"no", "ip", "route", "", "", ""}, {}, {});
    EXPECT_EQ(column("SELECT dest_ipadd || '@' || refdev FROM staticroutedet ORDER BY rowid"),
              (std::vector<std::string>{"20.0.0.0@1", "10.0.0.0@2"}));
}

TEST_F(SetConfigVariableTest, SimpleSwitchesAndIpv6Routing)
{
    setter("no ip domain-lookup", {"no", "ip", "domain-lookup"}, {}, {"accesslist_num"});
    EXPECT_EQ(var("accesslist_num", "R1"), "disable");
    setter("ip routing", {"ip", "routing"}, {}, {"accesslist_num"});
    EXPECT_EQ(var("accesslist_num", "R1"), "enable");

    setter("ipv6 unicast-routing", {"ipv6", "unicast-routing"}, {"x"}, {"loopback_int"});
    EXPECT_EQ(var("unicast_routing", "R1"), "enable");
    EXPECT_EQ(var("loopback_int", "R1"), "nill");
    for (const auto& v : s().paramValues) EXPECT_EQ(v, "");
}

TEST_F(SetConfigVariableTest, NoPortSecurityPutsTheDefaultsBack)
{
    useDevice("SW1");
    s().interfaceContext = "FastEthernet0/3";
    s().switchPort = "FastEthernet0/3";
    lab().db().execute("INSERT INTO port_security VALUES ('FastEthernet0/3', '0001.0001.0001'), ('FastEthernet0/4', 'x')");
    setter("switchport port-security", {"switchport", "port-security"}, {}, {"security"});
    EXPECT_EQ(var("FastEthernet0/3_security", "SW1"), "enable");
    lab().db().execute("UPDATE routervariables_def SET SW1 = '5' WHERE Config_Variable = 'FastEthernet0/3_secmax'");
    setter("no switchport port-security", {"no", "switchport", "port-security"}, {},
           {"security", "secmax", "secviolatmode", "vlan"});
    EXPECT_EQ(var("FastEthernet0/3_security", "SW1"), "disable");
    EXPECT_EQ(var("FastEthernet0/3_secmax", "SW1"), "1");
    EXPECT_EQ(var("FastEthernet0/3_vlan", "SW1"), "1");
    EXPECT_EQ(column("SELECT port FROM port_security"), (std::vector<std::string>{"FastEthernet0/4"}));
}

// The interpreter reaches the setter through its typed services, with the
// session and the lab of the line.
TEST_F(SetConfigVariableTest, TheInterpreterReachesTheSetterThroughItsServices)
{
    command("hostname R7", {"hostname", ""}, {"R7"});
    ConfigHandOff handOff{{"HostName"}, typedWords(), "hostname ", Mode::Config};
    ASSERT_TRUE(configurationServices().setConfigVariable);
    configurationServices().setConfigVariable(s(), lab(), handOff, outcome);
    EXPECT_EQ(var("HostName", "R1"), "R7");
}

} // namespace
} // namespace kestrun::testing
