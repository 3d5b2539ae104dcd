// The shows built from the lab tables, each on the worked example of its
// behaviour: routing table, protocols, access lists, NAT, telnet sessions and
// users, frame relay, IPv6 interface, switch trunks and brief list.
#include "TelnetSessions.h"
#include "LabAccess.h"
#include "NamedVariableWrites.h"
#include "ShowFixture.h"

#include "text/Text.h"

#include <cctype>

namespace kestrun::show {
namespace {

using platform::db::quoteIdentifier;

// Checks the text that show commands print for rows written straight into the lab database. Each
// test fills tables or device variables first, types a command through type(), and compares the
// output, often byte for byte, so spacing and "\r\n" count. The tests share the one state()
// object, whose table names the helpers read and whose device name decides where a typed line
// runs; SetUp starts it again on the default lab with router R1 in privileged mode. Changes add up
// within a test, so many tests show the same listing again after one more change, and the order of
// those steps matters.
class ShowTables : public ShowEngine {
protected:
    // Sets columns of a router interface row in the interface table in force.
    static void routeRow(const std::string& device, const std::string& name, const std::string& assignments,
                         const platform::db::Params& values)
    {
        // The assignments go into the SQL as text, and the values fill its question marks from
        // left to right; updateInterface then adds the interface and device names for its own two.
        // The number of question marks must therefore equal the number of values. It is an UPDATE,
        // so a name that matches no row changes nothing and the test sees it only in the output.
        updateInterface(state().routerInterfaceTable, state().routerDeviceTable, device, name, assignments, values);
    }
    static void setVariable(const std::string& variable, const std::string& device, const std::string& value)
    {
        // All three arguments are strings, so swapping them still compiles; the order is variable,
        // device, value.
        storeVariableNamed(state(), variable, device, value);
    }
};

// Two routers run RIP over a serial link. R1 must show the shared network as connected and the
// network behind R2 as learned.
TEST_F(ShowTables, RoutingTableOfConnectedAndLearnedRipNetworks)
{
    routeRow("R1", "Serial0",
             "ip = ?, mask = ?, nw_protocol = 'r', int_status = 1, next_hopip = ?, next_hopmask = ?",
             {"10.1.1.1", "255.255.255.0", "10.1.1.2", "255.255.255.0"});
    routeRow("R2", "Serial0", "ip = ?, mask = ?, nw_protocol = 'r', int_status = 1, next_hopip = ?, next_hopmask = ?",
             {"10.1.1.2", "255.255.255.0", "10.1.1.1", "255.255.255.0"});
    // This network exists only on R2, so its line in R1's table can come only through RIP.
    routeRow("R2", "Ethernet0", "ip = ?, mask = ?, nw_protocol = 'r', int_status = 1", {"192.168.2.1", "255.255.255.0"});
    // A RIP row without an address adds nothing and breaks nothing.
    routeRow("R1", "Serial1", "nw_protocol = 'r', int_status = 1", {});
    const std::string text = type("show ip route").output;
    EXPECT_EQ(routesOf(text), "     10.0.0.0 is subnetted, 1 subnets\r\n"
                              "C        10.1.1.0 is directly connected, Serial0\r\n"
                              "     192.168.2.0 is subnetted, 1 subnets\r\n"
                              "R         192.168.2.0       [120/1] via 10.1.1.2, 00:00:08, Serial0\r\n");
    EXPECT_TRUE(text.starts_with("Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_\r\n"));
    // Checks the part that routesOf cuts away, including the line holding a single space that
    // routesOf uses to find where the routes begin.
    EXPECT_NE(text.find("\r\n  \r\n Gateway of last resort is not set\r\n \r\n"), std::string::npos) << text;
}

// R2 redistributes its EIGRP network 172.16.4.0 into RIP, which it runs with
// R1: R1 learns it as a RIP route. R1's own row and a row without a flag add
// nothing.
TEST_F(ShowTables, RoutesRedistributedByAnotherRouter)
{
    auto& s = state();
    routeRow("R1", "Serial0", "ip = ?, mask = ?, nw_protocol = 'r', int_status = 1, next_hopip = ?, next_hopmask = ?",
             {"10.1.1.1", "255.255.255.0", "10.1.1.2", "255.255.255.0"});
    routeRow("R2", "Serial0", "ip = ?, mask = ?, nw_protocol = 'r', int_status = 1, next_hopip = ?, next_hopmask = ?",
             {"10.1.1.2", "255.255.255.0", "10.1.1.1", "255.255.255.0"});
    // The router table gives Ethernet0 an address but no protocol, and the EIGRP table marks the
    // same interface with 'e'. The network is therefore known to R2 through EIGRP and not through
    // RIP, so only redistribution can bring it to R1.
    routeRow("R2", "Ethernet0", "ip = ?, mask = ?, int_status = 1", {"172.16.4.1", "255.255.255.0"});
    updateInterface(s.eigrpInterfaceTable, s.eigrpDeviceTable, "R2", "Ethernet0",
                    "ip = '172.16.4.1', mask = '255.255.255.0', nw_protocol = 'e'");
    const long long r1 = routerNumber(s, "R1").value_or(0), r2 = routerNumber(s, "R2").value_or(0);
    // The starting point: with no redistribution row added, R1 must not know the network.
    EXPECT_EQ(type("show ip route").output.find("172.16.4.0"), std::string::npos);
    // Two rows that must not count: R2's with the flag at 0, and R1's own with the flag at 1. The
    // parameters follow the order of the rows, R2 first.
    exec("INSERT INTO redist_tbl (nw_protocol, eigrptorip, ref) VALUES ('r', 0, ?), ('r', 1, ?)", {r2, r1});
    EXPECT_EQ(type("show ip route").output.find("172.16.4.0"), std::string::npos);
    // The only change since the last check is a row that has both the flag and R2 as its owner, so
    // the route that now appears is due to that pair.
    exec("INSERT INTO redist_tbl (nw_protocol, eigrptorip, ref) VALUES ('r', 1, ?)", {r2});
    const std::string text = type("show ip route").output;
    EXPECT_NE(text.find("     172.16.0.0 is subnetted, 1 subnets\r\n"
                        "R         172.16.4.0       [120/1] via 10.1.1.2, 00:00:08, Serial0\r\n"),
              std::string::npos)
        << text;
}

// Runs a table of cases through one command and looks for the gateway line that each combination
// of default gateway, static default route and link state gives.
TEST_F(ShowTables, GatewayOfLastResort)
{
    // The default route names the gateway once its next hop lies across an up
    // link; another static route never does.
    const struct {
        // A value that begins with a digit is stored as the device's default gateway; other text
        // makes the loop remove the variable.
        const char* gateway;
        bool staticRoute;
        // Sets the status of R2's end only; R1's end is up in all the cases.
        bool linkUp;
        const char* line;
    } cases[] = {
        {"10.9.9.9", true, true, " Gateway of last resort is 10.1.1.2 to network 0.0.0.0"},
        {"10.9.9.9", true, false, " Gateway of last resort is 10.9.9.9 to network 0.0.0.0 "},
        {"unassigned", true, true, " Gateway of last resort is 10.1.1.2 to network 0.0.0.0"},
        {"unassigned", true, false, " Gateway of last resort is not set"},
        {"Unassigned", false, true, " Gateway of last resort is not set"},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh lab, since the static routes and the gateway of the case before
        // would otherwise still be there. The test framework has already run SetUp once before the
        // body, so the first case simply starts over.
        SetUp();
        // An address is a value; "unassigned", in either case, a gateway the lab does not give.
        if (std::isdigit(static_cast<unsigned char>(c.gateway[0]))) setVariable("default_gateway", "R1", c.gateway);
        else unsetVariableNamed(state(), "default_gateway", "R1");
        routeRow("R1", "Serial0", "ip = '10.1.1.1', mask = '255.255.255.0', int_status = 1, next_hopip = '10.1.1.2', "
                                  "next_hopmask = '255.255.255.0'", {});
        routeRow("R2", "Serial0", "ip = '10.1.1.2', mask = '255.255.255.0', int_status = ?, next_hopip = '10.1.1.1', "
                                  "next_hopmask = '255.255.255.0'", {c.linkUp ? 1 : 0});
        // In the last case no route is added: a link that is up does not by itself give a gateway.
        if (c.staticRoute)
            exec("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES "
                 "('20.0.0.0', '255.0.0.0', '10.1.1.2', 1), ('0.0.0.0', '0.0.0.0', '10.1.1.2', 1)");
        const std::string text = type("show ip route").output;
        // The line is searched with the line ends on both sides, so a longer line that merely
        // contains the expected text does not pass.
        EXPECT_NE(text.find("\r\n" + std::string(c.line) + "\r\n"), std::string::npos) << c.gateway << "\n" << text;
    }
}

// Two RIP interfaces of R1 in one network, read through both protocol shows.
TEST_F(ShowTables, ProtocolSummaries)
{
    routeRow("R1", "Serial0", "ip = ?, mask = ?, nw_protocol = 'r'", {"10.1.1.1", "255.255.255.0"});
    routeRow("R1", "Ethernet0", "ip = ?, mask = ?, nw_protocol = 'r'", {"10.1.1.9", "255.255.255.0"});
    // The stored version appears in three places of the expected text: "rip v2", the send and
    // receive versions, and the two columns of each interface row.
    storeVariableNamed(state(), "rip_version", "R1", "2");
    EXPECT_EQ(type("show ip protocols").output,
              "Routing Protocol is rip v2\r\nSending updates every 30 seconds, next due in 2 seconds\r\n"
              "Invalid after 180 seconds, hold down 180, flushed after 240\r\n"
              "Outgoing update filter list for all interfaces is not set \r\n"
              "Incoming update filter list for all interfaces is not set \r\nRedistributing:rip v2\r\n"
              "Default version control: send version 2, receive version 2 \r\nInterface  Send  Recv  Key-chain  \r\n"
              "Ethernet0   2     2    trees \r\nSerial0     2     2    trees \r\nRouting for Networks:\r\n"
              "10.1.1.0\r\n10.1.1.0\r\n");
    // No status was written for Ethernet0 above, so an address and a protocol alone do not bring
    // an interface up. Only the start of the listing is compared.
    const std::string protocols = type("show protocols").output;
    EXPECT_TRUE(protocols.starts_with("Global values:\r\nInternet Protocol routing is enabled\r\n"
                                      "Ethernet0 is down , line protocol is down\r\n"))
        << protocols;
}

// OSPF and EIGRP describe themselves: their process, area and distance lines,
// none of RIP's timers, versions or key chain.
TEST_F(ShowTables, IpProtocolsOfOspfAndEigrp)
{
    auto& s = state();
    // Each routing protocol has its own device and interface tables, and the letter in nw_protocol
    // marks an interface as taking part: 'e' here, 'o' for OSPF below.
    updateInterface(s.eigrpInterfaceTable, s.eigrpDeviceTable, "R1", "Serial0",
                    "ip = '10.1.1.1', mask = '255.255.255.0', nw_protocol = 'e'");
    // The AS number is kept apart from the interfaces, in a row keyed by the router's number. It
    // becomes the 10 in "eigrp 10".
    exec("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (?, 10)", {routerNumber(s, "R1").value_or(0)});
    updateInterface(s.ospfInterfaceTable, s.ospfDeviceTable, "R1", "Serial1",
                    "ip = '10.2.2.1', mask = '255.255.255.252', nw_protocol = 'o', int_area_num = 0, int_area_type = 'N'");
    // A second area of type 'S' makes the count two areas, one normal and one stub.
    updateInterface(s.ospfInterfaceTable, s.ospfDeviceTable, "R1", "Ethernet0",
                    "ip = '192.168.1.1', mask = '255.255.255.0', nw_protocol = 'o', int_area_num = 1, "
                    "int_area_type = 'S'");
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = '1.1.1.1' WHERE dev_name = 'R1'");
    // EIGRP's block comes before OSPF's. Within OSPF the network of Ethernet0 precedes that of
    // Serial1, although Serial1 was set first.
    EXPECT_EQ(type("show ip protocols").output,
              "Routing Protocol is \"eigrp 10\"\r\n"
              "Outgoing update filter list for all interfaces is not set\r\n"
              "Incoming update filter list for all interfaces is not set\r\n"
              "Default networks flagged in outgoing updates\r\n"
              "Default networks accepted from incoming updates\r\n"
              "EIGRP metric weight K1=1, K2=0, K3=1, K4=0, K5=0\r\n"
              "EIGRP maximum hopcount 100\r\n"
              "EIGRP maximum metric variance 1\r\n"
              "Redistributing: eigrp 10\r\n"
              "Automatic network summarization is in effect\r\n"
              "Maximum path: 4\r\n"
              "Routing for Networks:\r\n"
              "10.1.1.0\r\n"
              "Distance: internal 90 external 170\r\n"
              "Routing Protocol is \"ospf 1\"\r\n"
              "Outgoing update filter list for all interfaces is not set\r\n"
              "Incoming update filter list for all interfaces is not set\r\n"
              "Router ID 1.1.1.1\r\n"
              "Number of areas in this router is 2. 1 normal 1 stub 0 nssa\r\n"
              "Maximum path: 4\r\n"
              "Routing for Networks:\r\n"
              "192.168.1.0\r\n"
              "10.2.2.0\r\n"
              "Distance: (default is 110)\r\n");
    // Without a router id or an AS row the lines say what is known.
    exec("DELETE FROM eigrp_asnum");
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = NULL WHERE dev_name = 'R1'");
    // The two missing values are treated differently: a missing AS number is printed as 0, while a
    // missing router id leaves its whole line out.
    const std::string text = type("show ip protocols").output;
    EXPECT_NE(text.find("Routing Protocol is \"eigrp 0\"\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Router ID"), std::string::npos) << text;
    // "send version" belongs to the RIP text, so its absence shows that neither block borrows
    // RIP's lines.
    EXPECT_EQ(text.find("send version"), std::string::npos) << text;
}

// A subinterface is listed under its parent with its own address; it is down
// while it or its parent is.
TEST_F(ShowTables, InterfaceBriefListsSubinterfaces)
{
    auto& s = state();
    const long long r1 = routerNumber(s, "R1").value_or(0);
    // The rows are inserted because updateInterface can change only rows that exist, and the
    // subinterfaces are new here. The three cover a name in lower case, an address stored as 'UA'
    // and an address that is NULL; the last two must both print as UA, and the name must print as
    // Serial0.1.
    exec("INSERT INTO " + quoteIdentifier(s.routerInterfaceTable)
             + " (ref, int_name, ip, mask, int_status, nw_protocol) VALUES "
               "(?, 'serial0.1', '10.9.1.1', '255.255.255.0', 1, 'd'), (?, 'Serial0.2', 'UA', 'UA', 0, 'd'),"
               " (?, 'Serial0.3', NULL, NULL, 0, 'd')",
         {r1, r1, r1});
    // Serial0.1 has status 1, but its parent Serial0 is down, so it is listed as down. The four
    // lines are searched as one block, which also fixes their order and that nothing stands
    // between them.
    const std::string text = type("show ip interface brief").output;
    EXPECT_NE(text.find("Serial0                  UA             YES Manual  down    down\r\n"
                        "Serial0.1                10.9.1.1       YES Manual  down    down\r\n"
                        "Serial0.2                UA             YES Manual  down    down\r\n"
                        "Serial0.3                UA             YES Manual  down    down\r\n"),
              std::string::npos)
        << text;
}

// Covers standard, extended and named lists together, including which device's lists are shown and
// how address pairs are shortened.
TEST_F(ShowTables, AccessListsEachEntryUnderItsTitle)
{
    exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES "
         "(1, '10.1.1.0', '0.0.0.255', 0, 1), (1, '0.0.0.0', '255.255.255.255', 1, 1), (2, '9.9.9.9', '0.0.0.0', 0, 2)");
    // The second entry stores a port operator and port 23, but its protocol is 'ip' and the
    // expected line ends at "deny ip any any" with no port.
    exec("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno, "
         "ref_device) VALUES (101, 1, 0, 'tcp', '10.1.1.0', '0.0.0.255', '0.0.0.0', '255.255.255.255', 'eq', 80, 1), "
         "(101, 0, 1, 'ip', '0.0.0.0', '255.255.255.255', '0.0.0.0', '255.255.255.255', 'eq', 23, 1)");
    // The entries inserted next carry no list name; the "web" in their titles comes from this row.
    exec("INSERT INTO Namd_Aclist (acl_name, ref_dev) VALUES ('web', 1)");
    // A named entry with a host source keeps the list's own layout; one with a
    // network source shows its wildcard, as a numbered entry does.
    exec("INSERT INTO Namd_Aclist_Det (acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, ref_dev) VALUES "
         "(1, 0, 'tcp', '10.1.1.5', '0.0.0.0', '20.1.1.0', '0.0.0.255', 1), "
         "(1, 0, 'tcp', '10.1.1.0', '0.0.0.255', '20.1.1.0', '0.0.0.255', 1)");
    EXPECT_EQ(type("show access-list").output,
              "Standard IP access-list 1(compiled)\r\npermit 10.1.1.0  wildcard bits 0.0.0.255\r\n"
              "Standard IP access-list 1(compiled)\r\ndeny any\r\n"
              "Extended IP access-list 101\r\npermit tcp 10.1.1.0 0.0.0.255 any eq 80\r\n"
              "Extended IP access-list 101\r\ndeny ip any any\r\n"
              "Extended IP access list web\r\npermit tcp host 10.1.1.5 20.1.1.0 0.0.0.255\r\n"
              "Extended IP access list web\r\npermit tcp 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255\r\n");
}

// One static mapping and three pools, of which a single pool may give a row.
TEST_F(ShowTables, NatTranslationsOfStaticMappingsAndTheFirstPool)
{
    auto& s = state();
    const long long r1 = routerNumber(s, "R1").value_or(0);
    // The device number is selected from the NAT device table instead of reusing the router
    // number, as each protocol's tables have numbers of their own. If R1 had no row there, nothing
    // would be inserted and the static line would be missing below. The NULL outside addresses
    // print as dashes.
    exec("INSERT INTO " + quoteIdentifier(s.natInOutTable)
             + " (ref, inside_local, inside_global, outside_local, outside_global) "
               "SELECT dev_no, '10.1.1.10', '200.1.1.10', NULL, NULL FROM " + quoteIdentifier(s.natDeviceTable)
             + " WHERE dev_name = 'R1'");
    // The first pool a source list line names has the line; one no line
    // names translates nothing.
    exec("INSERT INTO nat_pool (pool_name, beg_in_global, accesslist_num, dev_ref) VALUES ('o', '200.1.1.80', NULL, ?),"
         " ('p', '200.1.1.20', 1, ?), ('q', '200.1.1.90', 1, ?)",
         {r1, r1, r1});
    exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES (1, '10.1.1.11', '0.0.0.0', 0, ?)",
         {r1});
    EXPECT_EQ(type("show ip nat translations").output,
              "Pro    Inside global     Inside local      Outside local     Outside global\r\n"
              "---    200.1.1.10        10.1.1.10         ---               ---\r\n"
              "---    200.1.1.20        10.1.1.11         ---               ---\r\n");
}

// An inside local address is a host: a list that permits a network (or any
// address) translates hosts only when they send, so an interface mapping made
// from such a list gives no row, and neither does the pool it serves.
TEST_F(ShowTables, NatTranslationsListNoNetworkAsAnInsideLocalAddress)
{
    auto& s = state();
    const long long r1 = routerNumber(s, "R1").value_or(0);
    const std::string header = "Pro    Inside global     Inside local      Outside local     Outside global\r\n";
    // The static mapping stays in place through all the checks. Its row shows that the listing
    // works, so the absence of the other rows is a real result and not an empty table.
    const std::string staticRow = "---    200.1.1.10        10.1.1.10         ---               ---\r\n";
    exec("INSERT INTO " + quoteIdentifier(s.natInOutTable)
             + " (ref, inside_local, inside_global, outside_local, outside_global) "
               "SELECT dev_no, '10.1.1.10', '200.1.1.10', NULL, NULL FROM " + quoteIdentifier(s.natDeviceTable)
             + " WHERE dev_name = 'R1'");
    exec("INSERT INTO nat_pool (pool_name, beg_in_global, accesslist_num, dev_ref) VALUES ('p', '200.1.1.20', 1, ?)", {r1});
    struct Case {
        const char* address;
        const char* wildcard;
    };
    for (const Case c : {Case{"10.1.1.0", "0.0.0.255"}, Case{"0.0.0.0", "255.255.255.255"}}) {
        SCOPED_TRACE(c.address);
        exec("DELETE FROM access_list");
        exec("DELETE FROM " + quoteIdentifier(s.natInOutTable) + " WHERE inside_global = '200.1.1.1'");
        exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES (1, ?, ?, 0, ?)",
             {c.address, c.wildcard, r1});
        // The pool translates no host yet: no row with an empty inside local.
        EXPECT_EQ(type("show ip nat translations").output, header + staticRow);
        // The interface form stores the list's address as its inside local.
        exec("INSERT INTO " + quoteIdentifier(s.natInOutTable)
                 + " (ref, inside_local, inside_global, outside_local, outside_global) "
                   "SELECT dev_no, ?, '200.1.1.1', NULL, NULL FROM " + quoteIdentifier(s.natDeviceTable)
                 + " WHERE dev_name = 'R1'",
             {c.address});
        // The mapping now in the table has the list's address as its inside local, for example
        // 10.1.1.0. The listing must be the same as before the insert.
        EXPECT_EQ(type("show ip nat translations").output, header + staticRow);
    }
}

// Follows two telnet sessions from R1: as R1 lists them, as the far router sees its user, and
// after one of them ends.
TEST_F(ShowTables, TelnetSessionsAndUsers)
{
    // No session opened: the first slot's line names the unset host.
    const std::string freeFirstSlot = "       nill      nill           0     0     nill\r\n";
    EXPECT_EQ(type("show sessions").output, "Conn   Host      Address        Byte  Idle  Conn Name \r\n" + freeFirstSlot);
    // The sessions take slots 1 and 2 in the order they are opened, which are the numbers listed
    // below.
    startTelnetSession(state(), "R1", "R2");
    startTelnetSession(state(), "R1", "R3");
    // The addresses are written after the sessions were opened and still appear, so the listing
    // reads them when it is typed. R3 is given none and its column stays blank.
    routeRow("R2", "Serial0", "ip = ?", {"10.1.1.2"});
    routeRow("R1", "Serial0", "ip = ?", {"10.1.1.1"});
    EXPECT_EQ(type("show sessions").output,
              "Conn   Host      Address        Byte  Idle  Conn Name \r\n"
              "1      R2        10.1.1.2       0     0     R2\r\n"
              "2      R3                       0     0     R3\r\n");
    useDevice("R2", DeviceKind::Router);
    // useDevice changes the current device but not the device the user came from, so this is set
    // by hand to make R2 see a session from R1.
    state().originDeviceName = "R1";
    EXPECT_EQ(type("show users").output,
              "Line         User      Host(s)    Idle        Location\r\n"
              "*2 vty 0     R1        idle       00:00:00    10.1.1.1\r\n");
    // The first slot freed: its line comes first, the second slot's follows.
    endTelnetSession(state(), 1);
    useDevice("R1", DeviceKind::Router);
    // The remaining session keeps number 2; slots are not renumbered when an earlier one is freed.
    EXPECT_EQ(type("show sessions").output, "Conn   Host      Address        Byte  Idle  Conn Name \r\n" + freeFirstSlot
                                                + "2      R3                       0     0     R3\r\n");
}

// Builds one frame relay interface with two map entries and checks the map and the LMI listing.
TEST_F(ShowTables, FrameRelayMapAndLmi)
{
    auto& s = state();
    // Encapsulation, LMI type and line state live in int_det, whose rows point to int_device by
    // its [index] column, not by the dev_no the routing tables use.
    exec("UPDATE int_det SET encap_short = 'framerelay', lmi_type = 'cisco', line = 'up' WHERE int_name = 'Serial0' "
         "AND ref = (SELECT [index] FROM int_device WHERE dev_name = 'R1')");
    // 77 and 770 are just keys that join the rows: the interface refers to device 77, and both map
    // entries refer to interface 770. They must match across the three inserts or the map is
    // empty.
    exec("INSERT INTO " + quoteIdentifier(s.frameDeviceTable) + " (dev_no, dev_name) VALUES (77, 'R1')");
    exec("INSERT INTO " + quoteIdentifier(s.frameInterfaceTable) + " ([index], ref, int_name) VALUES (770, 77, 'Serial0')");
    exec("INSERT INTO " + quoteIdentifier(s.frameMapTable) + " (subint_num, dest_ipadd, dlci_num, broadcast, frame_type, ref)"
         " VALUES (-1, '10.1.1.2', 102, 1, NULL, 770), (-1, '10.1.1.2', 102, 0, 'ietf', 770)");
    // The entries differ in two columns. Broadcast 1 with no frame type gives ", Broadcast,";
    // broadcast 0 with 'ietf' gives ",ietf" directly after "Dynamic" with no space.
    EXPECT_EQ(type("show frame-relay map").output,
              "Serial0 (up) : ip 10.1.1.2 dlci 102, Dynamic, Broadcast, status defined, active\r\n"
              "Serial0 (up) : ip 10.1.1.2 dlci 102, Dynamic,ietf status defined, active\r\n");
    // A stored real far beyond the integer range still reads as a set flag.
    exec("UPDATE " + quoteIdentifier(s.frameMapTable) + " SET broadcast = 1e308 WHERE frame_type = 'ietf'");
    // 1e308 fits a double but no integer type, so a reading that went through an integer could not
    // hold it. The second line now shows Broadcast and ietf together, and the first is unchanged.
    EXPECT_EQ(type("show frame-relay map").output,
              "Serial0 (up) : ip 10.1.1.2 dlci 102, Dynamic, Broadcast, status defined, active\r\n"
              "Serial0 (up) : ip 10.1.1.2 dlci 102, Dynamic, Broadcast,ietf status defined, active\r\n");
    // The interface name and the LMI type come from the int_det row set above.
    EXPECT_EQ(type("show frame-relay lmi").output,
              "LMI Statistics for interface Serial0 (Frame Relay DTE) LMI TYPE= cisco\r\n"
              "Invalid Unnumbered info 0     Invalid Prot Disc     0\r\n"
              "Invalid dummy call ref  0     Invalid Msg Type      0\r\n"
              "Invalid Status Message  0     Invalid Lock Shift    0\r\n"
              "Invalid Information ID  0     Invalid Report IE Len 0\r\n"
              "Invalid Report Request  0     Invalid Keep IE Len   0\r\n"
              "Num Status Enq. Sent    9     Num Status msgs Rcvd  0\r\n"
              "Num Update Status Rcvd  0     Num Status Timeouts   9\r\n");
}

// Compares an interface that has an IPv6 address with one that has none.
TEST_F(ShowTables, Ipv6InterfaceEnabledAndDisabled)
{
    // Rows are inserted next, not updated, so the ones already held for this device are removed to
    // leave a single row for each interface.
    exec("DELETE FROM IPV_Info WHERE ref = 1");
    // The interface names are stored in lower case, while the expected heading has "Serial0". The
    // second row has neither an address nor a link local address.
    exec("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, subnet_mask, interface_id, link_localaddr) VALUES "
         "('serial0', 1, '2001:0DB8:0000:0001:0200:FEFF:FE00:0001', '64', '0200:FEFF:FE00:0001', "
         "'FE80:0000:0000:0000:0000:FEFF:FE00:0003'), ('serial1', 1, NULL, '0', NULL, NULL)");
    const std::string tail = "MTU is 1500 bytes\r\nICMP error messages limited to every 500 milliseconds\r\n"
                             "ND advertised reachable time is 0 milliseconds\r\n"
                             "ND advertised retransmit interval is 0 milliseconds\r\n"
                             "ND router advertisements are sent every 200 seconds\r\n"
                             "ND router advertisements live for 1800 seconds\r\n"
                             "Hosts use stateles autoconfig for addresses.\r\n! Lines omitted for brevity\r\n";
    // The subnet is the first 64 bits of the address, four groups of 16 bits: 2001:0DB8:0000:0001.
    // In the link local address three of the four zero groups collapse into "::" and the fourth
    // stays. No interface status is written in this test, so "up" goes with the address.
    EXPECT_EQ(type("show ipv6 interface serial 0").output,
              "Serial0 is up, line protocol is up\r\nipv6 is enabled, link local address is FE80::0000:FEFF:FE00:0003\r\n"
              "Global unicast address(es): 2001:0DB8:0000:0001:0200:FEFF:FE00:0001,\r\n"
              "Subnet is 2001:0DB8:0000:0001/64 EUI-64\r\n" + tail);
    // Without an address the interface reads down and disabled, both addresses print as UA, and
    // the subnet is the bare stored 0 with no prefix before it.
    EXPECT_EQ(type("show ipv6 interface serial 1").output,
              "Serial1 is down, line protocol is down\r\nipv6 is disabled, link local address is UA\r\n"
              "Global unicast address(es): UA,\r\nSubnet is 0\r\n" + tail);
}

// Reads a switch's ports from its variables and its cables from the interface table. Only a port
// that has both the right mode and a live far end may count as a trunk.
TEST_F(ShowTables, SwitchTrunksAndBriefList)
{
    useDevice("SW1", DeviceKind::Switch);
    // Fa0/1's far end, R1's Ethernet0, comes up: a port whose far end is shut
    // trunks nothing, nor does Fa0/12, which has no cable.
    updateInterface(state().routerInterfaceTable, state().routerDeviceTable, "R1", "Ethernet0", "int_status = 1", {});
    setVariable("FastEthernet0/1_trunk_opmode", "SW1", "trunk");
    setVariable("FastEthernet0/12_trunk_opmode", "SW1", "trunk");
    setVariable("FastEthernet0/5_trunk_opmode", "SW1", "Trunk");   // not a trunk: case counts
    // Three ports were given a trunk mode, and only port 1 appears in all four sections: port 12
    // has no cable and port 5 has the word in another case.
    EXPECT_EQ(type("show interfaces trunk").output,
              "Port    Mode    Enacpsulation    Status    Native vlan\r\n"
              "fa0/1   on      802.1q           trunking      1\r\n\r\n"
              "Port    vlans allowed on trunk\r\nfa0/1   1-4094\r\n\r\n"
              "Port    vlans allowed and active in management domain \r\nfa0/1   1\r\n\r\n"
              "Port    vlans in spanning tree forwarding state and not pruned\r\nfa0/1   1\r\n");
    // The address is stored under FastEthernet1, a name without a slash, and is printed on the
    // "vlan 1" line, not on that of port 0/1.
    setVariable("FastEthernet1_ip_address", "SW1", "10.1.1.2");
    const auto lines = platform::text::lines(type("show ip interface brief").output);
    // This is an ASSERT because the checks below index into the lines. After the header and the
    // VLAN line, port n stands at index n + 1, so lines[3] is port 2 and lines[12] is port 11.
    ASSERT_EQ(lines.size(), 14u);   // header, VLAN 1, twelve ports
    EXPECT_EQ(lines[0], "Interface             IP-Address            OK?     Method      Status    Protocol");
    EXPECT_EQ(lines[1], "vlan 1                10.1.1.2              YES     Manual       up         up");
    EXPECT_EQ(lines[3], "FastEthernet0/2       Unassigned            YES     Manual       up         up");
    EXPECT_EQ(lines[12], "FastEthernet0/11      Unassigned            YES     Manual       down       down");
}

// Takes two routers from no OSPF at all to a full neighbour relation, and checks at each stage
// which of the three shows has something to print.
TEST_F(ShowTables, OspfSummaryNeighboursAndDatabase)
{
    auto& s = state();
    const auto ospf = [&](const std::string& device, const std::string& name, const std::string& assignments,
                          const platform::db::Params& values) {
        updateInterface(s.ospfInterfaceTable, s.ospfDeviceTable, device, name, assignments, values);
    };
    // With no OSPF interface set, both commands print nothing, not even a heading.
    EXPECT_EQ(type("show ip ospf").output, "");
    EXPECT_EQ(type("show ip ospf database").output, "");
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = NULL WHERE dev_name = 'R1'");
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = '2.2.2.2' WHERE dev_name = 'R2'");
    ospf("R1", "Serial0", "ip = '10.1.1.1', nw_protocol = 'o', int_status = 1, int_area_num = 0, int_area_type = 'N', "
                          "next_hopip = '10.1.1.2'", {});
    // This interface is down, yet it still counts as the second area in the summary. Type 'T' is
    // described as Totally Stub and is counted under stub.
    ospf("R1", "Serial1", "ip = '10.2.2.1', nw_protocol = 'o', int_status = 0, int_area_num = 1, int_area_type = 'T'", {});
    // The far end must also run OSPF in area 0 to be a neighbour. The loop below gives both ends
    // their address and status in the router tables as well, since those are separate rows from
    // the OSPF ones.
    ospf("R2", "Serial0", "ip = '10.1.1.2', nw_protocol = 'o', int_status = 1, int_area_num = 0", {});
    // The link between them is up and addressed: R1's Serial0 faces R2's in the default lab.
    for (const auto& [device, ip] : {std::pair{"R1", "10.1.1.1"}, std::pair{"R2", "10.1.1.2"}})
        updateInterface(s.routerInterfaceTable, s.routerDeviceTable, device, "Serial0",
                        "ip = '" + std::string(ip) + "', mask = '255.255.255.252', int_status = 1", {});
    // A router id stored as "UA" is no router id.
    EXPECT_EQ(type("show ip ospf").output,
              "Routing Process \"OSPF 1\" with ID \r\nSupports only single TOS(TOS0) routes \r\n....\r\n"
              "Number of areas in this router is 2.   1 normal 1 stub 0 nssa\r\n"
              "    Area 0\r\n        Number of interfaces in this area is 1\r\n        It is a Normal area\r\n"
              "        Area has no authentication\r\n        ......\r\n"
              "    Area 1\r\n        Number of interfaces in this area is 1\r\n        It is a Totally Stub area\r\n"
              "        Area has no authentication\r\n        ......\r\n");
    // R1 has no router id yet, so the database stays empty even though the summary has areas to
    // show.
    EXPECT_EQ(type("show ip ospf database").output, "");
    // The neighbour id is the device_id stored for R2, and the address is that of its Serial0.
    // R1's Serial1 is down and gives no line.
    EXPECT_EQ(type("show ip ospf neighbor").output,
              "Neighbor ID       pri    State    Dead Time    Address           Interface\r\n"
              "2.2.2.2           1      FULL     00:00:36     10.1.1.2          Serial0\r\n");
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = '1.1.1.1' WHERE dev_name = 'R1'");
    // Giving R1 a router id is the only change, and it makes the database appear: R1's own line
    // first, then R2's. Only area 0 is listed, as the one interface in area 1 is down.
    EXPECT_EQ(type("show ip ospf database").output,
              "        OSPF Router with ID (1.1.1.1) (process ID 1)\r\n \r\n"
              "                         Router Link States (Area 0)\r\n \r\n"
              "Link ID               ADV Router            Age   Seq#          Checksum    Link Count\r\n"
              "1.1.1.1               1.1.1.1               128   0x80000007    0XCEFF         5\r\n"
              "2.2.2.2               2.2.2.2               128   0x80000007    0XCEFF         2\r\n");
}

// The areas come in ascending order, the backbone first, whatever the order
// of the interfaces in them.
TEST_F(ShowTables, OspfAreasInAscendingOrder)
{
    auto& s = state();
    const auto ospf = [&](const std::string& device, const std::string& name, const std::string& assignments) {
        updateInterface(s.ospfInterfaceTable, s.ospfDeviceTable, device, name, assignments, {});
    };
    exec("UPDATE " + quoteIdentifier(s.ospfDeviceTable) + " SET device_id = '1.1.1.1' WHERE dev_name = 'R1'");
    // The areas run 10, 9, 0 over the interfaces, the reverse of the expected order. 9 and 10 also
    // tell number order from text order, in which "10" would come before "9".
    ospf("R1", "Ethernet0", "ip = '10.9.9.1', nw_protocol = 'o', int_status = 1, int_area_num = 10, int_area_type = 'S'");
    ospf("R1", "Serial0", "ip = '10.1.1.1', nw_protocol = 'o', int_status = 1, int_area_num = 9, int_area_type = 'N'");
    ospf("R1", "Serial1", "ip = '10.2.2.1', nw_protocol = 'o', int_status = 1, int_area_num = 0, int_area_type = 'N'");
    // Collects what follows each occurrence of a marker text, so that one check can compare the
    // order of all areas in a listing.
    const auto areasIn = [](const std::string& text, const std::string& before) {
        std::string areas;
        // The next search starts one character past the last match, so the same occurrence is not
        // found again and the loop ends.
        for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
            const std::size_t from = at + before.size();
            // The area number ends at a closing bracket in the database listing and at the line
            // end in the summary; find_first_of stops at whichever comes first. Each number is
            // followed by a semicolon, also the last.
            areas += text.substr(from, text.find_first_of(")\r", from) - from) + ";";
        }
        return areas;
    };
    // The marker holds the line break and exactly four spaces. Lines such as "Area has no
    // authentication" are indented by eight and therefore do not match.
    EXPECT_EQ(areasIn(type("show ip ospf").output, "\r\n    Area "), "0;9;10;");
    EXPECT_EQ(areasIn(type("show ip ospf database").output, "Router Link States (Area "), "0;9;10;");
}

// Checks the topology and the neighbour list, which take the link from different places.
TEST_F(ShowTables, EigrpNeighboursAndTopology)
{
    auto& s = state();
    const auto eigrp = [&](const std::string& device, const std::string& name, const std::string& assignments) {
        updateInterface(s.eigrpInterfaceTable, s.eigrpDeviceTable, device, name, assignments);
    };
    // The next hop interface is first set to Serial1 although the row is Serial0's. The topology
    // line must then end in "Serial1", which shows that it prints this column and not the name of
    // the row.
    eigrp("R1", "Serial0", "ip = '10.1.1.1', mask = '255.255.255.0', nw_protocol = 'e', int_status = 1, "
                           "next_hopip = '10.1.1.2', next_hop_intname = 'Serial1'");
    eigrp("R2", "Serial0", "ip = '10.1.1.2', nw_protocol = 'e', int_status = 1, next_hop_intname = 'Serial0'");
    eigrp("R1", "Serial1", "nw_protocol = 'e', int_status = 0, next_hopip = '10.3.3.3'");   // no address: no entry
    EXPECT_EQ(type("show ip eigrp topology").output,
              "IP-EIGRP Topology Process 77\r\nCodes: P - Passive, A - Active, U - Update, Q - Query,\r\n"
              "r - Reply status\r\nP 10.1.1.0 , 1 successors, FD is - \r\nvia 10.1.1.2, Serial1\r\n");
    // R1's Serial0 faces R2's Serial0 in the default lab; the link is up and addressed.
    eigrp("R1", "Serial0", "next_hop_intname = 'Serial0'");
    for (const auto& [device, ip] : {std::pair{"R1", "10.1.1.1"}, std::pair{"R2", "10.1.1.2"}})
        updateInterface(s.routerInterfaceTable, s.routerDeviceTable, device, "Serial0",
                        "ip = '" + std::string(ip) + "', mask = '255.255.255.0', int_status = 1", {});
    // The neighbour check needs the router tables too: both ends of the link have to be up and
    // addressed there, which the loop above sees to. Only the last line is compared.
    const std::string neighbours = type("show ip eigrp neighbors").output;
    EXPECT_TRUE(neighbours.ends_with("\r\n10.1.1.2          Serial0      -         -         -      -     -      -    \r\n"))
        << neighbours;
}

// Brings links up one at a time, then takes them away again, and checks which neighbours remain.
TEST_F(ShowTables, CdpNeighboursOfLinksUpAtBothEnds)
{
    const std::string head = "Capability Codes: R - Router, T - Trans Bridge, B - Source Route Bridge \r\n"
                             "S -Switch, H - Host, i - IGMP, r - Repeater \r\n"
                             "Device ID      Local Intrfce         HoldTime   Capability   Platform    Port ID\r\n";
    // With no link up, the short form still prints its headings while the detailed form prints
    // nothing.
    EXPECT_EQ(type("show cdp neighbors").output, head);
    EXPECT_EQ(type("show cdp neighbors detail").output, "");
    // The neighbour's address is read on its own interface, not on a copy at this end.
    routeRow("R1", "Serial0", "int_status = 1, next_hopip = ?", {"10.9.9.9"});
    routeRow("R2", "Serial0", "int_status = 1, ip = ?", {"10.1.1.2"});
    // A link towards the switch is listed as well, its port being up.
    routeRow("R1", "Ethernet0", "int_status = 1", {});
    // The platform names are read from the lab's own device table, so the expected text follows
    // that data and does not fix it here.
    const std::string platform = testDatabase(state()).scalar("SELECT Dev_cat FROM device WHERE Device_Name = 'R2'").toString();
    const std::string switchPlatform = testDatabase(state()).scalar("SELECT Dev_cat FROM device WHERE Device_Name = 'SW1'").toString();
    const std::string switchLine =
        "SW1            FastEthernet0/1       180        R             " + pad(switchPlatform, 11) + "FastEthernet0/1\r\n";
    // The switch comes before R2, as its link is on R1's Ethernet0 and R2's is on Serial0. The
    // platform is padded to 11 characters to reach the last column.
    EXPECT_EQ(type("show cdp neighbors").output,
              head + switchLine + "R2             Serial0               180        R             " + pad(platform, 11)
                  + "Serial0\r\n");
    EXPECT_EQ(type("show cdp neighbors detail").output,
              "Device ID: SW1\r\nIP address: UA\r\nPlatform:   " + switchPlatform
                  + "\r\nInterface:  FastEthernet0/1,  Port ID: FastEthernet0/1\r\nHoldtime:   180 sec\r\n"
                    "Device ID: R2\r\nIP address: 10.1.1.2\r\nPlatform:   " + platform
                  + "\r\nInterface:  Serial0,  Port ID: Serial0\r\nHoldtime:   180 sec\r\n");
    // A RIP interface is not listed.
    routeRow("R1", "Serial0", "nw_protocol = 'r'", {});
    EXPECT_EQ(type("show cdp neighbors").output, head + switchLine);
    // Nor is a link whose switch port is shut.
    exec("UPDATE " + quoteIdentifier(state().variablesTable)
         + " SET SW1 = 'down' WHERE Config_Variable IN ('FastEthernet0/1_shutdown', 'FastEthernet0/1_line')");
    // The variables table has one column for each device, which is why the update above sets the
    // column SW1 for two port variables. With R2 already gone, only the headings remain.
    EXPECT_EQ(type("show cdp neighbors").output, head);
}

// Gives R1 two BGP interfaces with a neighbour on each, then checks the BGP listings and a route
// map.
TEST_F(ShowTables, BgpShowsAndRouteMap)
{
    auto& s = state();
    EXPECT_EQ(type("show ip bgp summary").output, "");
    EXPECT_EQ(type("show route-map").output, "");
    // Fixes the device to R1. The BGP table names its columns ip_add and mask_add, unlike the ip
    // and mask of the other protocols.
    const auto bgp = [&](const std::string& name, const std::string& assignments) {
        updateInterface(s.bgpInterfaceTable, s.bgpDeviceTable, "R1", name, assignments);
    };
    // The router id is the greatest address compared as numbers: 10.0.0.1 above 9.0.0.1.
    bgp("Serial0", "ip_add = '10.0.0.1', mask_add = '255.255.255.0', nw_protocol = 'b', int_status = 1, "
                   "as_number = 100, local_pref = 100, next_hopip = '10.0.0.2'");
    bgp("Serial1", "ip_add = '9.0.0.1', mask_add = '255.0.0.0', nw_protocol = 'b', int_status = 1, as_number = 100, "
                   "local_pref = 100, next_hopip = '9.0.0.2'");
    // The number R1 has in the BGP device table is the key for the neighbours and also for the
    // route map rows further down.
    const long long r1 = testDatabase(s).scalar("SELECT dev_no FROM " + quoteIdentifier(s.bgpDeviceTable) + " WHERE dev_name = 'R1'").toInt();
    exec("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, neg_conn, weight, shutdown, ref) VALUES "
         "('10.0.0.2', 200, 1, 0, 0, ?), ('9.0.0.2', 0, 0, 50, 0, ?)",
         {r1, r1});
    EXPECT_EQ(type("show ip bgp").output,
              "BGP table version is 5, local router ID is 10.0.0.1\r\n"
              "Status codes: s suppressed, d damped, h history, * valid, > best, i - internal\r\n"
              "Origin codes: i - IGP, e - EGP, ? - incomplete\r\n"
              "Network           Next Hop          Metric  LocPrf      Weight  Path\r\n"
              "10.0.0.0          10.0.0.2          0       100         0       200\r\n"
              "9.0.0.0           9.0.0.2           0       100         50      0\r\n");
    EXPECT_EQ(type("show ip bgp summary").output,
              "BGP currently operating :\r\nAS: 100\r\nRouter ID: 10.0.0.1\r\n"
              "Neighbor           V  AS      MsgRcvd  MsgSent  Up/Down  State/PfxRcd\r\n"
              "10.0.0.2           4  200     -        -        never    estab\r\n");
    const std::string neighbours = type("show ip bgp neighbors").output;
    EXPECT_TRUE(neighbours.starts_with("BGP neighbor 10.0.0.2 using remote AS 200\r\nrouter ID: 10.0.0.2 version: 4\r\n"))
        << neighbours;
    EXPECT_TRUE(neighbours.ends_with("[output omitted for brevity]\r\n")) << neighbours;

    exec("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref, weight_set) VALUES ('out', 10, 0, ?, '300'), "
         "('out', 20, 1, ?, '')",
         {r1, r1});
    // The permit column is 0 in the sequence 10 row, which prints as "deny", and its weight 300 is
    // the one set clause with a value. The sequence 20 row adds nothing to the output.
    EXPECT_EQ(type("show route-map").output,
              "route-map out, deny, sequence 10\r\n  Match clauses:\r\n    ip address (access-lists): 0\r\n"
              "    Metric 0\r\n    ip next-hop \r\n    interface \r\n  Set clauses:\r\n    interface \r\n"
              "    ip nexthop \r\n    Metric \r\n    weight 300\r\n    local preference \r\n");
}

// Starts with no IPv6 set up, then adds RIP and OSPF to see what each show gains.
TEST_F(ShowTables, Ipv6ProcessesAndRoutes)
{
    const std::string fixedRoutes = "L    FE80::/10 [0/0]\r\n      via ::, NULL0\r\nL    FF00::/8 [0/0]\r\n      via ::, NULL0\r\n";
    const std::string legend = "Codes: C - Connected, L - Local, S - Static, R - RIP, B - BGP\r\n"
                               "       U - Per-user Static route\r\n"
                               "       I1 - ISIS L1, I2 - ISIS L2, IA - ISIS interarea\r\n"
                               "       O - OSPF intra, OI - OSPF inter, OE1 - OSPF ext 1, OE2 - OSPF ext 2\r\n";
    EXPECT_EQ(type("show ipv6 rip").output, "");
    EXPECT_EQ(type("show ipv6 protocols").output, "");
    // The route listing is never empty: the legend and the two fixed local routes are printed
    // before any interface has an address.
    EXPECT_EQ(type("show ipv6 route").output, legend + fixedRoutes);

    exec("DELETE FROM IPV_Info WHERE ref = 1");
    // The two rows reach their prefix from different data: Ethernet0 has the entered prefix
    // stored, Serial0 only the full address and the length 72. A length of 72 is 4.5 groups of 16
    // bits, which rounds to 4 and gives 2001:0DB8:0000:0001.
    exec("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, ip_entadd, subnet_mask, interface_id, nw_protocol) VALUES "
         "('Serial0', 1, '2001:0DB8:0000:0001:0000:0000:0000:0001', NULL, '72', NULL, 'r'), "
         "('Ethernet0', 1, '2001:0DB8:0000:0002:0200:FEFF:FE00:0001', '2001:0DB8:0000:0002', '64', '0200:FEFF:FE00:0001', 'd')");
    // The process name 'lab' and the interface listed under it come from this table, apart from
    // the addresses in IPV_Info.
    exec("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) VALUES ('Serial0', 'lab', 1)");
    storeVariableNamed(state(), "unicast_routing", "R1", "enable");
    // The table holds the prefixes of interfaces whose line protocol is up.
    for (const auto& [device, name] : {std::pair{"R1", "Serial0"}, {"R1", "Ethernet0"}, {"R2", "Serial0"}})
        routeRow(device, name, "int_status = ?", {1});
    // No timers or path limit were stored, and each of those places prints UA.
    EXPECT_EQ(type("show ipv6 rip").output,
              "RIP process lab, port 521, multicast-group FF02::9, pid 62\r\n"
              "    Administrative distance is 120. Maximum paths is UA\r\n    Updates every UA, expire after UA\r\n"
              "    Holddown lasts  UA, garbage collect after UA\r\n    Split horizon is on; poison reverse is off\r\n"
              "    Default routes are generated\r\n    Periodic updates 223, trigger updates 1\r\n   Interfaces:\r\n"
              "     Serial0\r\n");
    // Only Serial0 runs RIP, so it alone is listed, although Ethernet0 has an IPv6 address too.
    EXPECT_EQ(type("show ipv6 protocols").output,
              "IPv6 Routing Protocol is \"connected\"\r\nIPv6 Routing Protocol is \"static\"\r\n"
              "IPv6 Routing Protocol is \"RIP\"\r\n  Interfaces:\r\n     Serial0\r\n-- output omitted for brevity --\r\n");
    // A /72 prefix rounds half to even: four groups.
    EXPECT_EQ(type("show ipv6 route").output,
              legend + "C    2001:0DB8:0000:0001::/72 [0/0]\r\n      via ::, Serial0\r\n"
                       "L    2001:0DB8:0000:0001:0000:0000:0000:0001/128 [0/0]\r\n      via ::, Serial0\r\n"
                       "C    2001:0DB8:0000:0002::/64 [0/0]\r\n      via ::, Ethernet0\r\n"
                       "L    2001:0DB8:0000:0002:0200:FEFF:FE00:0001/128 [0/0]\r\n      via ::, Ethernet0\r\n"
                  + fixedRoutes);
    // Both interfaces are put in area 0 of one process. The expected text counts a normal area for
    // each row and prints an "Area is 0" line for each.
    exec("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref, router_id) VALUES "
         "('Serial0', 0, 1, 1, '1.1.1.1'), ('Ethernet0', 0, 1, 1, '1.1.1.1')");
    const std::string ospf = type("show ipv6 ospf").output;
    EXPECT_TRUE(ospf.starts_with("Routing Process \"ospfv3 1\" with ID 1.1.1.1\r\n")) << ospf;
    EXPECT_TRUE(ospf.ends_with("Number of areas in this router is 2. 1 normal 0 stub 0 nssa\r\n   Area is 0\r\n"
                               "   Area is 0\r\n -- output omitted for brevity --\r\n"))
        << ospf;
}

// Checks which MAC entries a switch lists and how the VLAN stored for a port is shown, with the
// edge cases of both.
TEST_F(ShowTables, SwitchMacTableAndVlanMembership)
{
    useDevice("SW1", DeviceKind::Switch);
    // No switch is named in this row, so SW1 and later SW2 both have to list it.
    exec("INSERT INTO mac_addr (vla_num, mac_addr, type, ports) VALUES (1, '0200.0a12.3456', 'STATIC', 'fa0/3')");
    EXPECT_EQ(type("show mac-address-table").output,
              "MAC Address Table\r\n-----------------------------------------\r\n"
              "Vlan    Mac Address       Type    Ports\r\n-----------------------------------------\r\n"
              "1       0200.0a12.3456    STATIC  fa0/3\r\nTotal Mac Addresses for this criterion:1\r\n");
    // A typed entry belongs to its switch; the lab's (no switch named) to every switch.
    exec("INSERT INTO mac_addr (vla_num, mac_addr, type, ports, dev_name) VALUES (1, '0200.0a12.9999', 'static', '0/4', 'SW2')");
    EXPECT_EQ(type("show mac-address-table").output.find("0200.0a12.9999"), std::string::npos);
    useDevice("SW2", DeviceKind::Switch);
    // SW2 lists the shared entry and its own, for a total of 2. Type and port are printed as
    // stored, so "static" and "0/4" stay unlike the "STATIC" and "fa0/3" above them.
    EXPECT_NE(type("show mac-address-table").output.find("1       0200.0a12.3456    STATIC  fa0/3\r\n"
                                                         "1       0200.0a12.9999    static  0/4\r\n"
                                                         "Total Mac Addresses for this criterion:2\r\n"),
              std::string::npos);
    useDevice("SW1", DeviceKind::Switch);
    // Port 12 in VLAN 100 (a VLAN of the table), port 2 in VLAN 20 that no
    // table row holds (shown in VLAN 1), port 3 above 1005 (no line).
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (100, 'sales', 5), (2000, 'far', 5)");
    // Each port's VLAN is a variable of the switch, while the VLANs themselves are rows of
    // vlan_info; the three ports test how the two are matched.
    storeVariableNamed(state(), "FastEthernet0/12_vlan", "SW1", "100");
    storeVariableNamed(state(), "FastEthernet0/2_vlan", "SW1", "20");
    storeVariableNamed(state(), "FastEthernet0/3_vlan", "SW1", "2000");
    const auto lines = platform::text::lines(type("show vlan-membership").output);
    // Port 3 has no line, so the twelve ports give eleven. Up to port 2 a port n is at index n +
    // 1, and from port 4 on at index n, which is why lines[4] is port 4.
    ASSERT_EQ(lines.size(), 13u);   // heading, rule, eleven ports
    EXPECT_EQ(lines[0], "Port    VLAN    Membership Type");
    EXPECT_EQ(lines[2], "1       1        Static");
    EXPECT_EQ(lines[3], "2       1        Static");
    EXPECT_EQ(lines[4], "4       1        Static");
    EXPECT_EQ(lines[12], "12      100      Static");
}

// Checks the VLAN listing with and without a second VLAN and with no VTP mode, along with the
// start of the VTP status.
TEST_F(ShowTables, VlansAndVtpStatus)
{
    useDevice("SW1", DeviceKind::Switch);
    const std::string head = "VLAN  NAME    " + std::string(28, ' ') + "Status  Ports\r\n" + std::string(94, '-') + "\r\n";
    const std::string defaultRow = "1     default " + std::string(28, ' ') + "active  ";
    // The ports column begins at position 50: 14 characters of number and name, 28 spaces and 8
    // for the status. Continuation lines are indented by this much to stay under it.
    const std::string blanks(50, ' ');
    // A server without VLANs, every port an access port of VLAN 1, no switch neighbour.
    EXPECT_EQ(type("show vlan").output,
              head + defaultRow + "fa0/1,fa0/2,fa0/3,fa0/4,\r\n" + blanks
                  + "fa0/5,fa0/6,fa0/7,fa0/8,\r\n" + blanks + "fa0/9,fa0/10,fa0/11,fa0/12\r\n\r\n");
    // VLAN 10 of this switch with six members: five on its first line.
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) SELECT 10, 'students', dev_no FROM "
         + quoteIdentifier(state().routerDeviceTable) + " WHERE dev_name = 'SW1'");
    // Ports 2 to 7 are six members, one more than the five that fit on the first line of a VLAN
    // such as this, so the wrap is tested.
    for (int port = 2; port <= 7; ++port)
        storeVariableNamed(state(), "FastEthernet0/" + std::to_string(port) + "_vlan", "SW1", "10");
    // A trunk port belongs to no single VLAN and must drop out of the VLAN 1 row.
    storeVariableNamed(state(), "FastEthernet0/9_trunk_opmode", "SW1", "trunk");
    // VLAN 1 keeps what is left of the twelve ports after the six members of VLAN 10 and the trunk
    // are taken out: 1, 8, 10, 11 and 12, now on one line. In VLAN 10 port 7 goes to a second
    // line.
    EXPECT_EQ(type("show vlan").output,
              head + defaultRow + "fa0/1,fa0/8,fa0/10,fa0/11,fa0/12\r\n\r\n"
                  + "10    students                            active  fa0/2,fa0/3,fa0/4,fa0/5,fa0/6,\r\n" + blanks
                  + "fa0/7\r\n");
    const std::string status = type("show vtp status").output;
    EXPECT_TRUE(status.starts_with("VTP Version                     : 2\r\nConfiguration Revision          : 0\r\n"
                                   "Maximum VLANs supported locally : 1005\r\nNumber of existing VLANs        : 1\r\n"
                                   "VTP Operating Mode              : server\r\n"))
        << status;
    // The comparison stops before the time of the last change, so the test does not depend on it.
    EXPECT_NE(status.find("\r\nMD5 digest                      : <removed>\r\nConfiguration last modified by 0.0.0.0 at "),
              std::string::npos)
        << status;
    // Without a VTP mode: the default row alone, no closing empty line.
    storeVariableNamed(state(), "vtp_mode", "SW1", "");
    // VLAN 10 is no longer listed, though its row and its port variables are still stored. Ports 2
    // to 7 do not move back to VLAN 1 and appear nowhere.
    EXPECT_EQ(type("show vlan").output,
              head + defaultRow + "fa0/1,fa0/8,fa0/10,fa0/11,fa0/12\r\n");
}

// SW1 may list a VLAN held by SW2 only while both ends of their link are trunks and the VTP
// domains agree. The test changes one condition at a time.
TEST_F(ShowTables, VtpSharesTheNeighbourSwitchesVlansOverATrunk)
{
    auto& s = state();
    // This lab replaces the default one that SetUp loaded, so the device is chosen again after it.
    loadConLab(s, s, QUILLOR_APP_DIR, "lab-vlan.con");
    useDevice("SW1", DeviceKind::Switch);
    // Finds the ports at both ends of the cable between the switches from the lab itself, so no
    // port name is fixed here: column 0 is SW1's port and column 1 is SW2's.
    auto link = testDatabase(s).query("SELECT i.int_name, i.next_hop_intname FROM " + quoteIdentifier(s.routerInterfaceTable) + " i JOIN "
                             + quoteIdentifier(s.routerDeviceTable)
                             + " d ON d.dev_no = i.ref WHERE d.dev_name = 'SW1' AND i.next_hop_devname = 'SW2'");
    // The port names are read from this row further down, so the test cannot go on without one.
    ASSERT_FALSE(link.eof());
    const long long sw2 = routerNumber(s, "SW2").value_or(0);
    // The VLAN is stored for SW2 alone. When SW1 lists it, it can have come only from the
    // neighbour.
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (30, 'far', ?)", {sw2});
    // Mode, domain and password are made equal on both switches, so that the trunk is the one
    // condition still open.
    for (const char* device : {"SW1", "SW2"}) {
        storeVariableNamed(s, "vtp_mode", device, "server");
        storeVariableNamed(s, "vtp_domain", device, "lab");
        storeVariableNamed(s, "vtp_pass", device, "");
    }
    // Types the command anew on each call, on SW1 as the current device, so it sees the variables
    // as they are then. The line break in front ties the match to the start of a row.
    const auto sharesVlan30 = [&] { return type("show vlan").output.find("\r\n30    far") != std::string::npos; };
    storeVariableNamed(s, link.text(0) + "_trunk_opmode", "SW1", "trunk");
    // With one end a trunk and the other an access port, the VLAN must not be shared.
    storeVariableNamed(s, link.text(1) + "_trunk_opmode", "SW2", "access");
    EXPECT_FALSE(sharesVlan30());
    storeVariableNamed(s, link.text(1) + "_trunk_opmode", "SW2", "trunk");
    EXPECT_TRUE(sharesVlan30());
    // A port this switch puts in the shared VLAN is listed under it.
    storeVariableNamed(s, "FastEthernet0/5_vlan", "SW1", "30");
    const std::string vlans = type("show vlan").output;
    const auto row = vlans.find("\r\n30    far");
    ASSERT_NE(row, std::string::npos);
    // The row begins with its own line break, so the search for its end starts two characters
    // later. Cutting out that one line makes sure the port is listed under VLAN 30 and not
    // elsewhere.
    EXPECT_NE(vlans.substr(row, vlans.find("\r\n", row + 2) - row).find("fa0/5"), std::string::npos) << vlans;
    storeVariableNamed(s, "vtp_domain", "SW2", "Lab");   // letter case counts
    // The trunk is still up at both ends; "lab" against "Lab" is enough to end the sharing.
    EXPECT_FALSE(sharesVlan30());
}

// Checks the bindings a DHCP server lists for its clients, and the address a client then uses.
TEST_F(ShowTables, DhcpBindingsOfAServer)
{
    // In the default lab R1 has no bindings to list, and not even the headings are printed.
    EXPECT_EQ(type("show ip dhcp binding").output, "");
    exec("DELETE FROM dhcp_info_tbl");
    // The first row makes device 1 a server on Ethernet0. The second is a client on device 4 that
    // names R1 as its next hop, which ties it to this server. Its stored lease of 0 is expected to
    // print as "1 day(s)".
    exec("INSERT INTO dhcp_info_tbl (int_name, ref, dhcp_type, lease, ip_add, mac_addr, next_hop_dev) VALUES "
         "('Ethernet0', 1, 'server', 0, NULL, NULL, NULL), "
         "('Ethernet0', 4, 'client', 0, '192.168.1.2', '0200.0a11.2222', 'R1')");
    EXPECT_EQ(type("show ip dhcp binding").output,
              "IP Address        Hardware Address  Lease expiration  Type\r\n"
              "192.168.1.2       0200.0a11.2222    1 day(s)          Automatic\r\n");
    // A client without a hardware address shows "UA" for it.
    exec("UPDATE dhcp_info_tbl SET mac_addr = NULL WHERE ref = 4");
    EXPECT_EQ(type("show ip dhcp binding").output,
              "IP Address        Hardware Address  Lease expiration  Type\r\n"
              "192.168.1.2       UA                1 day(s)          Automatic\r\n");
    // The bound address shows for the client's Ethernet interface without an address.
    useDevice("WS1", DeviceKind::WorkStation);
    exec("UPDATE dhcp_info_tbl SET int_name = 'Ethernet0' WHERE ref = 4");
    // Calls the lookup directly, not through a typed command. It takes an interface name and a
    // device name and must find the address in the client row changed above.
    EXPECT_EQ(dhcpAddressOf(state(), "Ethernet0", "WS1"), "192.168.1.2");
}

} // namespace
} // namespace kestrun::show
