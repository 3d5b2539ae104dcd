// The derived tables over small topologies: Ethernet segments (eth_iplist)
// and switch uplinks (sw_riplist).
#include "LabAccess.h"
#include "ConfigFixture.h"

#include <map>

namespace kestrun::testing {
namespace {

// One end of a cable, stored as one row of route_ip_def. A cable takes two entries, one from each
// end, each naming the other in nextDev and nextInt. A port without an address carries "UA" as ip
// and mask, and an unconnected one carries "UA" as its neighbour too.
struct Port {
    const char* dev;
    const char* intName;
    const char* ip;
    const char* mask;
    const char* nextDev;
    const char* nextInt;
};

class DerivedTablesTest : public ConfigTest {
protected:
    // Replaces the default lab's devices and cabling; the far end's address
    // and mask are filled in as a lab load does.
    void topology(std::initializer_list<std::pair<const char*, int>> devices, std::initializer_list<Port> ports)
    {
        // These five tables are emptied so that rows of the default lab cannot mix with the
        // test's. Other tables, such as routervariables_def, keep the default lab's contents.
        auto& db = testDatabase(lab());
        for (const char* t : {"device", "rout_dev_def", "route_ip_def", "eth_iplist", "sw_riplist"})
            db.execute(std::string("DELETE FROM ") + t);
        std::map<std::string, int> numbers;
        for (const auto& [name, kind] : devices) {
            // The size is read before the new key is inserted, so devices are numbered from 1 in
            // the order listed. That number ties the ports to their device through ref.
            numbers[name] = static_cast<int>(numbers.size()) + 1;
            // The device table's [index] takes the kind, not a running number: the tests give 1 to
            // routers, 2 to switches and 3 to workstations.
            db.execute("INSERT INTO device ([index], Dev_cat, Device_Name) VALUES (?, 'x', ?)", {kind, name});
            db.execute("INSERT INTO rout_dev_def (dev_no, dev_name) VALUES (?, ?)", {numbers[name], name});
        }
        int index = 1;
        for (const auto& p : ports) {
            // These values stay when no entry matches the far end, as for a port whose neighbour
            // is "UA".
            std::string farIp = "UA", farMask = "UA";
            for (const auto& q : ports)
                if (std::string(q.dev) == p.nextDev && std::string(q.intName) == p.nextInt) {
                    farIp = q.ip;
                    farMask = q.mask;
                }
            // Each p.dev must be among the devices: operator[] would give an unknown name the
            // number 0, which belongs to no device, without any error.
            db.execute("INSERT INTO route_ip_def ([index], ref, int_name, ip, mask, next_hop_devname, next_hop_intname, "
                       "next_hopip, next_hopmask) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {index++, numbers[p.dev], p.intName, p.ip, p.mask, p.nextDev, p.nextInt, farIp, farMask});
        }
    }
    // Rows come back in the order they were inserted, so the expected lists check the order of
    // building as well as the contents.
    std::vector<std::string> segments() { return column("SELECT master_ip || '>' || sub_ip FROM eth_iplist ORDER BY rowid"); }
    std::vector<std::string> uplinks()
    {
        // Joining a NULL with || makes the whole text NULL, so a missing mast_ip is turned into
        // "-" to keep the rest of the row readable.
        return column("SELECT sub_dev || '@' || mast_dev || ':' || mast_int || ':' || ifnull(mast_ip, '-') FROM sw_riplist ORDER BY rowid");
    }
    void build()
    {
        buildEthIplist(lab());
        buildSwRiplist(lab());
    }
};

using V = std::vector<std::string>;
const char* M24 = "255.255.255.0";

// W3 sits behind two switches in a row, so the walk from R has to pass from one switch to the next
// to reach it.
TEST_F(DerivedTablesTest, ChainOfSwitchesBehindOneRouter)
{
    topology({{"R", 1}, {"S", 2}, {"W1", 3}, {"W2", 3}, {"S2", 2}, {"W3", 3}},
             {{"R", "Ethernet0", "10.1.1.1", M24, "S", "Fa0/1"},
              {"S", "Fa0/1", "UA", "UA", "R", "Ethernet0"},
              {"S", "Fa0/2", "UA", "UA", "W1", "Ethernet0"},
              {"S", "Fa0/3", "UA", "UA", "W2", "Ethernet0"},
              {"S", "Fa0/4", "UA", "UA", "S2", "Fa0/1"},
              {"W1", "Ethernet0", "10.1.1.11", M24, "S", "Fa0/2"},
              {"W2", "Ethernet0", "10.1.1.12", M24, "S", "Fa0/3"},
              {"S2", "Fa0/1", "UA", "UA", "S", "Fa0/4"},
              {"S2", "Fa0/2", "UA", "UA", "W3", "Ethernet0"},
              {"W3", "Ethernet0", "10.1.1.13", M24, "S2", "Fa0/2"}});
    build();
    // Every device behind R gets one row naming R's own interface, not the switch next to it,
    // however many switches lie between.
    EXPECT_EQ(uplinks(), (V{"S@R:Ethernet0:10.1.1.1", "W1@R:Ethernet0:10.1.1.1", "W2@R:Ethernet0:10.1.1.1",
                            "S2@R:Ethernet0:10.1.1.1", "W3@R:Ethernet0:10.1.1.1"}));
    // W3 is found one step further, through S2 and S.
    EXPECT_EQ(segments(), (V{"10.1.1.1>10.1.1.11", "10.1.1.1>10.1.1.12", "10.1.1.1>10.1.1.13"}));

    // A second run adds nothing.
    build();
    EXPECT_EQ(segments().size(), 3u);
    EXPECT_EQ(uplinks().size(), 5u);
}

// S3 can be reached from S1 directly and through S2. The walk must end in spite of the loop and
// still list each switch once.
TEST_F(DerivedTablesTest, RingOfSwitchesEndsTheWalk)
{
    topology({{"R", 1}, {"S1", 2}, {"S2", 2}, {"S3", 2}},
             {{"R", "Ethernet0", "10.1.1.1", M24, "S1", "Fa0/1"},
              {"S1", "Fa0/1", "UA", "UA", "R", "Ethernet0"},
              {"S1", "Fa0/2", "UA", "UA", "S2", "Fa0/1"},
              {"S1", "Fa0/3", "UA", "UA", "S3", "Fa0/2"},
              {"S2", "Fa0/1", "UA", "UA", "S1", "Fa0/2"},
              {"S2", "Fa0/2", "UA", "UA", "S3", "Fa0/1"},
              {"S3", "Fa0/1", "UA", "UA", "S2", "Fa0/2"},
              {"S3", "Fa0/2", "UA", "UA", "S1", "Fa0/3"}});
    build();
    EXPECT_EQ(uplinks(), (V{"S1@R:Ethernet0:10.1.1.1", "S2@R:Ethernet0:10.1.1.1", "S3@R:Ethernet0:10.1.1.1"}));
}

TEST_F(DerivedTablesTest, SwitchWithTwoRouters)
{
    topology({{"RA", 1}, {"RB", 1}, {"SW1", 2}, {"W", 3}},
             {{"RA", "Ethernet0", "192.168.1.1", M24, "SW1", "Fa0/1"},
              {"RB", "Ethernet0", "192.168.1.2", M24, "SW1", "Fa0/2"},
              {"SW1", "Fa0/1", "UA", "UA", "RA", "Ethernet0"},
              {"SW1", "Fa0/2", "UA", "UA", "RB", "Ethernet0"},
              {"SW1", "Fa0/3", "UA", "UA", "W", "Ethernet0"},
              {"W", "Ethernet0", "192.168.1.10", M24, "SW1", "Fa0/3"}});
    // A switch's management address is kept in its own column of routervariables_def, not in its
    // port rows. The switch is named SW1 here because the update needs a column of that name. Both
    // values must be set before build() reads them.
    testDatabase(lab()).execute("UPDATE routervariables_def SET SW1 = '192.168.1.5' WHERE Config_Variable = 'FastEthernet1_ip_address'");
    testDatabase(lab()).execute("UPDATE routervariables_def SET SW1 = '255.255.255.0' WHERE Config_Variable = 'FastEthernet1_dec_mask'");
    build();
    EXPECT_EQ(segments(), (V{"192.168.1.1>192.168.1.5", "192.168.1.2>192.168.1.5", "192.168.1.1>192.168.1.10",
                             "192.168.1.2>192.168.1.10"}));
    // The walk from RA does not go on through SW1 to RB: neither router is listed as lying behind
    // the other.
    EXPECT_EQ(uplinks(), (V{"SW1@RA:Ethernet0:192.168.1.1", "W@RA:Ethernet0:192.168.1.1",
                            "SW1@RB:Ethernet0:192.168.1.2", "W@RB:Ethernet0:192.168.1.2"}));
}

TEST_F(DerivedTablesTest, OnlyRoutersInTheSameNetworkServeTheSegment)
{
    topology({{"RA", 1}, {"RB", 1}, {"S", 2}, {"W", 3}, {"W2", 3}},
             {{"RA", "Ethernet0", "192.168.1.1", M24, "S", "Fa0/1"},
              {"RB", "Ethernet0", "10.0.0.1", "255.0.0.0", "S", "Fa0/2"},
              {"RB", "Serial0", "10.9.9.1", M24, "RA", "Serial0"},
              {"RA", "Serial0", "10.9.9.2", M24, "RB", "Serial0"},
              {"RA", "Ethernet1", "172.16.0.1", "255.255.0.0", "W2", "Ethernet0"},
              {"S", "Fa0/1", "UA", "UA", "RA", "Ethernet0"},
              {"S", "Fa0/2", "UA", "UA", "RB", "Ethernet0"},
              {"S", "Fa0/3", "UA", "UA", "W", "Ethernet0"},
              {"S", "Fa0/4", "UA", "UA", "UA", "UA"},
              {"W", "Ethernet0", "192.168.1.10", M24, "S", "Fa0/3"},
              {"W2", "Ethernet0", "172.16.0.9", "255.255.0.0", "RA", "Ethernet1"}});
    build();
    EXPECT_EQ(segments(), (V{"192.168.1.1>192.168.1.10", "172.16.0.1>172.16.0.9"}));
    // Router-to-router links and unconnected ports give no uplinks.
    EXPECT_EQ(uplinks(), (V{"S@RA:Ethernet0:192.168.1.1", "W@RA:Ethernet0:192.168.1.1", "W2@RA:Ethernet1:172.16.0.1",
                            "S@RB:Ethernet0:10.0.0.1", "W@RB:Ethernet0:10.0.0.1"}));
}

TEST_F(DerivedTablesTest, NewManagementAddressJoinsEveryRouterEthernetInItsNetwork)
{
    // Every router's Ethernet0 is cabled to SW1; R3's lies in another network.
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.1.2', mask = '255.255.255.0' WHERE ref = 2 AND int_name = 'Ethernet0'");
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.2.1', mask = '255.255.255.0' WHERE ref = 3 AND int_name = 'Ethernet0'");
    // Emptied first, so that the rows read below come only from addSwitchEthIplist, which is
    // called here without build().
    testDatabase(lab()).execute("DELETE FROM eth_iplist");
    addSwitchEthIplist(lab(), "192.168.1.5", "255.255.255.0");
    EXPECT_EQ(segments(), (V{"192.168.1.1>192.168.1.5", "192.168.1.2>192.168.1.5"}));
    // A marker in place of an address belongs to no network, so the two rows from the call before
    // stay the only ones.
    addSwitchEthIplist(lab(), "Unassigned", "Unassigned");
    EXPECT_EQ(segments().size(), 2u);
}

// The default lab is used as it stands, without topology(). Cabling alone is enough for an uplink
// row, while a segment row needs addresses at both ends.
TEST_F(DerivedTablesTest, MarkersNeverEnterTheSegmentTable)
{
    // Default lab: nothing addressed, so no segment rows; uplinks carry "UA".
    build();
    EXPECT_TRUE(segments().empty());
    // Each router's Ethernet0 is cabled to SW1, which WS1 hangs off.
    EXPECT_EQ(uplinks(), (V{"SW1@R1:Ethernet0:-", "WS1@R1:Ethernet0:-", "SW1@R2:Ethernet0:-", "WS1@R2:Ethernet0:-",
                            "SW1@R3:Ethernet0:-", "WS1@R3:Ethernet0:-"}));
}

} // namespace
} // namespace kestrun::testing
