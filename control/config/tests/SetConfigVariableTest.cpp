// The commands that write configuration variables, typed through the command
// tree: context prefixes, the general rule, host names, switch ports and
// ranges, addresses of the switch and the work station, sessions, static
// routes.
#include "TelnetSessions.h"
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "TreeParameters.h"
#include "text/Text.h"

#include <stdexcept>

namespace kestrun::testing {
namespace {

using SetConfigVariableTest = ConfigTest;

// Types commands into a lab and checks the rows, messages and session fields they leave behind.
// The ConfigTest fixture supplies the path: useDevice and inInterface, or direct writes to s(),
// set where a command is typed, line() sends it, and outcome holds the result of the latest line.
// var(), text(), number() and column() then read the database back. Steps within a test share one
// lab, so their order matters: a later line meets the rows the earlier ones left. The last two
// tests type nothing and check the tree's variable names and their row keys directly.
TEST_F(SetConfigVariableTest, HostNamesAreUniqueAndShownAtOnce)
{
    line("hostname R7");
    EXPECT_EQ(var("hostname", "R1"), "R7");
    EXPECT_EQ(s().hostName, "R7");

    // The cases run in order on one device, each starting from the name the one before left. R2 is
    // refused but r2 is accepted, so the uniqueness check tells upper from lower case.
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {{"R2", true}, {"r2", false}, {"r2", false} /* its own name again */, {"Core", false}, {"R3", true}};
    for (const auto& c : cases) {
        // Read before the command so that a refusal can be shown to change nothing: after Core is
        // stored, R3 is refused and the row must still read Core.
        const std::string before = var("hostname", "R1");
        line(std::string("hostname ") + c.name);
        if (c.refused) {
            EXPECT_EQ(outcome.message, "this host name is already assigned") << c.name;
            EXPECT_EQ(var("hostname", "R1"), before) << c.name;
        } else {
            EXPECT_EQ(outcome.message, std::nullopt) << c.name;
            EXPECT_EQ(var("hostname", "R1"), c.name);
        }
    }
}

TEST_F(SetConfigVariableTest, GeneralRuleWritesWhileValuesRunAndPrefixesTheContext)
{
    line("enable password tvpass");
    EXPECT_EQ(var("enable_password", "R1"), "tvpass");
    // The plain password must not spill into the row of the secret one.
    EXPECT_EQ(var("secret_password", "R1"), "");

    // Line mode: the context names the variable.
    s().mode = Mode::Line;
    // The context is joined to the variable's name with an underscore, so this one asks for
    // linecon_pass.
    s().interfaceContext = "linecon";
    line("password abc");
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(var("linecon_pass", "R1"), "");  // no such row: nothing written, no error
    useDevice("R1");

    // The default gateway is never prefixed.
    useDevice("SW1");
    inInterface("vlan1");
    line("ip default-gateway 10.0.0.1");
    EXPECT_EQ(var("default_gateway", "SW1"), "10.0.0.1");

    // Stale values past the command's own count are not used.
    useDevice("R1");
    const std::vector<std::string> typed{"banner", "motd", "x"};
    // The command has two words; the other nine slots stay empty strings.
    const std::array<std::string, 11> words{"banner", "motd"};
    const std::vector<std::string> values{"x", "stale"};
    // The count of 1 says that only "x" belongs to this command, although the vector holds a
    // second value.
    const LineValues recorded = valuesOf(words, values, 1);
    const MatchedLine m(typed, recorded, {"banner_motd", "vtp_domain"});
    // Two variables are handed over for one value. They pair up in order, so banner_motd takes "x"
    // and vtp_domain must stay empty instead of taking "stale".
    writeVariables(s(), lab(), m, {DeviceVariable::BannerMotd, DeviceVariable::VtpDomain});
    EXPECT_EQ(var("banner_motd", "R1"), "x");
    EXPECT_EQ(var("vtp_domain", "R1"), "");
}

TEST_F(SetConfigVariableTest, SwitchManagementInterface)
{
    useDevice("SW1");
    inInterface("vlan1");
    line("shutdown");
    // Typed under vlan1, yet stored under FastEthernet1: the switch's management interface keeps
    // its state in the rows with that prefix.
    EXPECT_EQ(var("FastEthernet1_shutdown", "SW1"), "down");
    line("no shutdown");
    EXPECT_EQ(var("FastEthernet1_shutdown", "SW1"), "up");
    // Bringing the interface up must set the line row as well as the shutdown row.
    EXPECT_EQ(var("FastEthernet1_line", "SW1"), "up");

    // The address is unprefixed on a switch and adds the segment rows.
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '10.0.0.1', mask = '255.0.0.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    line("ip address 10.0.0.2 255.0.0.0");
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "10.0.0.2");
    EXPECT_EQ(var("FastEthernet1_dec_mask", "SW1"), "255.0.0.0");
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"), (std::vector<std::string>{"10.0.0.1>10.0.0.2"}));

    // An address in use elsewhere is refused and changes nothing.
    line("ip address 10.0.0.1 255.0.0.0");
    EXPECT_EQ(outcome.message, "This address is already assigned.Please choose another Address");
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "10.0.0.2");

    line("no ip address");
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "");
    // Removing the address must take its segment pair along, or the list would name an address
    // that no longer exists.
    EXPECT_EQ(number("SELECT count(*) FROM eth_iplist"), 0);
}

TEST_F(SetConfigVariableTest, WorkStationAddress)
{
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    useDevice("WS1");
    s().mode = Mode::WorkStation;
    line("ip address 192.168.1.10 255.255.255.0");
    // The test picks no interface itself; after the command the session must name ethernet0, the
    // prefix of the rows read next.
    EXPECT_EQ(s().interfaceName, "ethernet0");
    EXPECT_EQ(var("ethernet0_ip_address", "WS1"), "192.168.1.10");
    EXPECT_EQ(var("ethernet0_dec_mask", "WS1"), "255.255.255.0");
    // One command has to keep several stores in step: the variables, route_ip_def, ARP, the
    // segment pairs and the address list.
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 4"), "192.168.1.10");
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ref = 4"), 1);
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"),
              (std::vector<std::string>{"192.168.1.1>192.168.1.10"}));
    EXPECT_TRUE(addressListed(lab(), "192.168.1.10"));
}

TEST_F(SetConfigVariableTest, SwitchPortModesAndVlans)
{
    useDevice("SW1");
    inInterface("FastEthernet0/2");
    line("switchport mode trunk");
    EXPECT_EQ(var("FastEthernet0/2_trunk_opmode", "SW1"), "trunk");
    EXPECT_EQ(var("FastEthernet0/2_trunk_admode", "SW1"), "trunk");
    line("no switchport mode");
    // The removal is not a plain return to one value: the operating mode becomes "down" while the
    // administrative mode becomes "dynamic desirable".
    EXPECT_EQ(var("FastEthernet0/2_trunk_opmode", "SW1"), "down");
    EXPECT_EQ(var("FastEthernet0/2_trunk_admode", "SW1"), "dynamic desirable");
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "1");

    line("switchport access vlan 10");
    EXPECT_EQ(outcome.message, "This Vlan number doesn't exist,so you cant assign this no. to a port");
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "1");
    // The same command was refused just before, so this row alone makes the difference between
    // refusal and acceptance.
    testDatabase(lab()).execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'VLAN0010', 5)");
    line("switchport access vlan 10");
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), "10");
    // The VLAN is stored as the number the placeholder read.
    const std::pair<const char*, const char*> typedVlans[] = {
        {"switchport access vlan 1", "1"}, {"SWITCHPORT ACCESS VLAN 010", "10"},
        {"switchport access vlan 01", "1"}, {"sw acc vl +10", "10"}};
    // The stored value alternates 10, 1, 10, 1, 10 across the cases, so each line has to change
    // the row to pass. "010" must give 10, which rules out both keeping the typed text and reading
    // it as octal.
    for (const auto& [typed, stored] : typedVlans) {
        line(typed);
        EXPECT_EQ(outcome.message, std::nullopt) << typed;
        EXPECT_EQ(var("FastEthernet0/2_vlan", "SW1"), stored) << typed;
    }
}

TEST_F(SetConfigVariableTest, InterfaceRangeAppliesToEveryPort)
{
    useDevice("SW1");
    line("interface range fastethernet 0/1 - 4");
    EXPECT_EQ(s().rangeFirst, 1);
    EXPECT_EQ(s().rangeLast, 4);
    // The slot index is the port number, so slot 4 holds port 0/4 and slot 5 must not hold 0/5.
    EXPECT_EQ(s().rangePorts[4], "fastethernet0/4");
    EXPECT_NE(s().rangePorts[5], "fastethernet0/5");

    s().mode = Mode::InterfaceRange;
    line("switchport mode trunk");
    for (int n = 1; n <= 5; ++n) {
        const std::string port = "FastEthernet0/" + std::to_string(n);
        // Port 5 lies just past the range and has to keep its access mode, which catches a loop
        // that runs one too far.
        const char* want = n <= 4 ? "trunk" : "access";
        EXPECT_EQ(var(port + "_trunk_opmode", "SW1"), want) << port;
        EXPECT_EQ(var(port + "_trunk_admode", "SW1"), n <= 4 ? "trunk" : "dynamic desirable") << port;
    }

    // A VLAN the switch does not have is refused for the range too.
    line("switchport access vlan 20");
    EXPECT_EQ(outcome.message, "This Vlan number doesn't exist,so you cant assign this no. to a port");
    EXPECT_EQ(var("FastEthernet0/1_vlan", "SW1"), "1");
    testDatabase(lab()).execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (20, 'VLAN0020', 5)");
    line("switchport access vlan 20");
    EXPECT_EQ(var("FastEthernet0/1_vlan", "SW1"), "20");
    EXPECT_EQ(var("FastEthernet0/4_vlan", "SW1"), "20");
    EXPECT_EQ(var("FastEthernet0/5_vlan", "SW1"), "1");
    // Every slot gets a leftover name first. Slot 1 lies outside the next range, 2 to 3, so
    // finding it empty shows that a new range clears the old slots.
    s().rangePorts.fill("fastethernet0/9");
    s().mode = Mode::Config;
    line("int ra f 0/2 - 3");
    EXPECT_EQ(s().rangePorts[1], "");
    EXPECT_EQ(s().rangePorts[2], "fastethernet0/2");
    EXPECT_EQ(s().rangePorts[3], "fastethernet0/3");
}

TEST_F(SetConfigVariableTest, DisconnectClosesOnlyTheCurrentDevicesSession)
{
    // R1 reached R2 (session 1), R3 (session 2) and R2 again (session 3).
    startTelnetSession(lab(), "R1", "R2");
    startTelnetSession(lab(), "R1", "R3");
    startTelnetSession(lab(), "R1", "R2");
    // Lists the session numbers in the order they are held, so the comparisons check order as well
    // as membership.
    const auto open = [&] {
        std::vector<int> numbers;
        for (const TelnetSession& t : lab().telnetSessions.open) numbers.push_back(t.number);
        return numbers;
    };
    s().mode = Mode::Privileged;
    line("disconnect 2");
    // The remaining sessions keep their numbers: with 2 closed, the third is still 3, and the next
    // command relies on that.
    EXPECT_EQ(open(), (std::vector<int>{1, 3}));
    line("disconnect 3");
    EXPECT_EQ(open(), (std::vector<int>{1}));

    // A session opened from another device is not closed here.
    useDevice("R2");
    s().mode = Mode::Privileged;
    // Session 1 leads to R2 but was opened from R1, so typing its number on R2 must not close it.
    line("disconnect 1");
    EXPECT_EQ(open(), (std::vector<int>{1}));
}

TEST_F(SetConfigVariableTest, RemovalFormsRemoveOnlyWhatTheyName)
{
    auto& db = testDatabase(lab());
    // The second route differs from the first in destination only, the third in device only, so a
    // removal that ignores either field takes one route too many.
    db.execute("INSERT INTO staticroutedet VALUES ('10.0.0.0', '255.0.0.0', '1.1.1.2', 1), "
               "('20.0.0.0', '255.0.0.0', '1.1.1.2', 1), ('10.0.0.0', '255.0.0.0', '1.1.1.2', 2)");
    line("banner motd #Authorised access only#");
    line("no banner motd");
    EXPECT_EQ(var("banner_motd", "R1"), "");
    // Removing the banner is also a "no" form, and it must leave all three routes alone.
    EXPECT_EQ(number("SELECT count(*) FROM staticroutedet"), 3);

    line("no ip route 10.0.0.0 255.0.0.0 1.1.1.2");
    EXPECT_EQ(column("SELECT dest_ipadd || '@' || refdev FROM staticroutedet ORDER BY rowid"),
              (std::vector<std::string>{"20.0.0.0@1", "10.0.0.0@2"}));
}

TEST_F(SetConfigVariableTest, SimpleSwitchesAndIpv6Routing)
{
    line("no ip domain-lookup");
    // The "no" form of a switch stores the word "disable"; it does not empty the row.
    EXPECT_EQ(var("domain_lookup", "R1"), "disable");
    line("no ip routing");
    EXPECT_EQ(var("ip_routing", "R1"), "disable");
    line("ip routing");
    EXPECT_EQ(var("ip_routing", "R1"), "enable");

    line("ipv6 unicast-routing");
    EXPECT_EQ(var("unicast_routing", "R1"), "enable");
    // Turning on IPv6 routing must write its own row and leave this one empty.
    EXPECT_EQ(var("loopback_int", "R1"), "");
}

TEST_F(SetConfigVariableTest, NoPortSecurityPutsTheDefaultsBack)
{
    useDevice("SW1");
    inInterface("FastEthernet0/3");
    s().switchPort = "FastEthernet0/3";
    // The sticky addresses of the port go; another port's and another switch's stay.
    testDatabase(lab()).execute("INSERT INTO port_security (port, mac_addr, dev_name) VALUES ('FastEthernet0/3', '0201.0001.0001', 'SW1'), "
                       "('FastEthernet0/4', 'x', 'SW1'), ('FastEthernet0/3', 'y', 'SW2')");
    line("switchport port-security");
    EXPECT_EQ(var("FastEthernet0/3_security", "SW1"), "enable");
    // Moves the maximum away from 1 by hand; otherwise the check after the "no" form would pass
    // even if nothing were reset. The device's name is the column.
    testDatabase(lab()).execute("UPDATE routervariables_def SET SW1 = '5' WHERE Config_Variable = 'FastEthernet0/3_secmax'");
    line("no switchport port-security");
    EXPECT_EQ(var("FastEthernet0/3_security", "SW1"), "disable");
    EXPECT_EQ(var("FastEthernet0/3_secmax", "SW1"), "1");
    EXPECT_EQ(var("FastEthernet0/3_vlan", "SW1"), "1");
    // One survivor differs from the removed row in port, the other in switch, so the removal has
    // to match both.
    EXPECT_EQ(column("SELECT port || ' ' || dev_name FROM port_security ORDER BY rowid"),
              (std::vector<std::string>{"FastEthernet0/4 SW1", "FastEthernet0/3 SW2"}));
}

// The tree names the variables its commands hand over; every name it hands
// to a handler that writes them is a variable the store writes (a port's
// name before it, as "FastEthernet1_ip_address", allowed), so no line's
// value is dropped on the way.
TEST_F(SetConfigVariableTest, EveryVariableTheTreeHandsToAVariableHandlerIsOneTheStoreWrites)
{
    // The first predicate picks the handlers to look at, the second tells whether a name is known;
    // names that fail it are gathered in unknown.
    const HandedParameters found = parametersHandedTo(
        lab(), [](std::string_view handler) { return writesNamedVariables(handler); },
        [](const std::string& name) { return variableKeyNamed(name).has_value(); });
    // Guards against an empty pass: if no handler matched, unknown would be empty too and the next
    // check would prove nothing.
    EXPECT_GT(found.handedOver, 0);
    // GoogleTest evaluates the streamed text only on failure, so size() - 1 is not computed for an
    // empty list.
    EXPECT_TRUE(found.unknown.empty()) << platform::text::join(found.unknown, 0, found.unknown.size() - 1);
}

// A tree name keys the row it named before: a variable of the device, or a
// port's, which the mode's context prefixes as it did the name.
TEST_F(SetConfigVariableTest, TreeNamesKeyTheRowsTheyName)
{
    struct Case {
        const char* name;
        const char* context;
        bool prefixed;
        const char* row;   // "" none
    };
    // The context does not act alike on every name: under a vlan, "shutdown" and "prot" go to the
    // FastEthernet1 rows, while "description" keeps vlan1 as its prefix. A name that already
    // carries its port is left as it is. The last three cases have no row: an unknown name, an
    // empty one, and a port variable without a port.
    const Case cases[] = {
        {"hostname", "", true, "hostname"},
        {"BANNER_MOTD", "", true, "banner_motd"},
        {"login", "lineconsole", true, "lineconsole_login"},
        {"vlan", "FastEthernet0/4", true, "FastEthernet0/4_vlan"},
        {"shutdown", "vlan10", true, "FastEthernet1_shutdown"},
        {"prot", "vlan1", true, "FastEthernet1_prot"},
        {"description", "vlan1", true, "vlan1_description"},
        {"description", "vlan1", false, "description"},
        {"FastEthernet1_ip_address", "vlan1", false, "FastEthernet1_ip_address"},
        {"FastEthernet1_dec_mask", "", true, "FastEthernet1_dec_mask"},
        {"cdp_holdtime", "", true, ""},
        {"", "", true, ""},
        {"_vlan", "", true, ""},
    };
    for (const auto& c : cases) {
        s().interfaceContext = c.context;
        const auto keys = variableKeys(s(), {c.name}, c.prefixed);
        // A name without a row still yields one entry, an empty one. The check is an ASSERT
        // because keys[0] is read next.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0] ? variableName(*keys[0]) : std::string(), c.row) << c.name << " in " << c.context;
    }
}

} // namespace
} // namespace kestrun::testing
