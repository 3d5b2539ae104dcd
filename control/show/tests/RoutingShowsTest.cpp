// The routing texts on their worked examples: debug ip rip, debug ip eigrp,
// and what show ip route lists of redistributed routes and passes over.
#include "ShowFixture.h"

namespace kestrun::show {
namespace {

using platform::db::quoteIdentifier;

// Each test writes interface rows straight into the tables, types a show or debug command and
// compares its text. No configuration command fills in related columns, so a test has to set the
// ones its expected output depends on.
class RoutingShows : public ShowEngine {
protected:
    // Sets columns of an interface row of one of the protocol tables in force.
    static void row(const std::string& table, const std::string& device, const std::string& name,
                    const std::string& assignments, const platform::db::Params& values = {})
    {
        // The device is named through the router device table whichever interface table is
        // written, the EIGRP one included.
        updateInterface(table, state().routerDeviceTable, device, name, assignments, values);
    }

    // A link between two router interfaces in the router and the EIGRP table,
    // both up and running the protocol.
    static void link(const std::string& protocol, const std::string& d1, const std::string& i1, const std::string& a1,
                     const std::string& d2, const std::string& i2, const std::string& a2)
    {
        const std::string mask = "255.255.255.0";
        // The link goes into both tables because the tests below change one or the other: the RIP
        // test takes the neighbour down in the router table, the routing table test clears columns
        // in the EIGRP table.
        for (const auto& t : {state().routerInterfaceTable, state().eigrpInterfaceTable}) {
            // The seven values bind in this order: own address, own mask, far device, far
            // interface, far address, far mask, protocol letter. The second row swaps the ends, so
            // each interface names the other as its next hop.
            const std::string set = "ip = ?, mask = ?, next_hop_devname = ?, next_hop_intname = ?, next_hopip = ?,"
                                    " next_hopmask = ?, int_status = 1, nw_protocol = ?";
            row(t, d1, i1, set, {a1, mask, d2, i2, a2, mask, protocol});
            row(t, d2, i2, set, {a2, mask, d1, i1, a1, mask, protocol});
        }
    }

    // A LAN interface: nobody at the far end.
    static void lan(const std::string& protocol, const std::string& device, const std::string& name,
                    const std::string& address)
    {
        // A NULL next_hopip is what says that nobody is at the far end; the columns naming a next
        // device and interface keep what they held.
        for (const auto& t : {state().routerInterfaceTable, state().eigrpInterfaceTable})
            row(t, device, name, "ip = ?, mask = '255.255.255.0', next_hopip = NULL, int_status = 1, nw_protocol = ?",
                {address, protocol});
    }
};

TEST_F(RoutingShows, RipDebugOfALanAndASerialLink)
{
    lan("r", "R1", "Ethernet0", "192.168.1.1");
    link("r", "R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    lan("r", "R2", "Ethernet0", "192.168.2.1");
    const Outcome out = type("debug ip rip");
    EXPECT_EQ(out.output, "RIP protocol debugging is on\r\n"
                          "RIP: received v1 update from 10.1.1.2 on Serial0\r\n"
                          "      192.168.2.0 in 1 hops\r\n"
                          "RIP: sending v1 update to 255.255.255.255 via Ethernet0(192.168.1.1)\r\n"
                          "      network 10.1.1.0, metric 1\r\n"
                          "      network 192.168.2.0, metric 2\r\n"
                          "RIP: sending v1 update to 255.255.255.255 via Serial0(10.1.1.1)\r\n"
                          "      network 192.168.1.0, metric 1\r\n");
    EXPECT_EQ(type("debug ip rip").output, out.output);   // nothing changes in between

    // The neighbour's facing interface down: the received line stays alone.
    row(state().routerInterfaceTable, "R2", "Serial0", "int_status = 0", {});
    const std::string down = type("debug ip rip").output;
    EXPECT_NE(down.find("on Serial0\r\nRIP: sending"), std::string::npos) << down;
}

TEST_F(RoutingShows, RipDebugOfARouterWithoutRip)
{
    EXPECT_EQ(type("debug ip rip").output, "RIP protocol debugging is on\r\n");
}

TEST_F(RoutingShows, EigrpDebugOfAThreeRouterChainWithAStaticRoute)
{
    link("e", "R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    link("e", "R2", "Serial1", "10.2.2.1", "R3", "Serial0", "10.2.2.2");
    lan("e", "R2", "Ethernet0", "192.168.2.1");
    // R2's rows in the order Serial0, Serial1, Ethernet0.
    const std::string t = quoteIdentifier(state().eigrpInterfaceTable);
    // The copy has to come before the delete, which removes the older of the two Ethernet0 rows by
    // its lower rowid. The copy then stands last, and the order of the "Int" lines below follows
    // it.
    exec("INSERT INTO " + t + " SELECT * FROM " + t + " WHERE ref = 2 AND int_name = 'Ethernet0'");
    exec("DELETE FROM " + t + " WHERE rowid = (SELECT min(rowid) FROM " + t + " WHERE ref = 2 AND int_name = 'Ethernet0')");
    exec("INSERT INTO staticroutedet VALUES ('10.2.2.0', '255.255.255.0', '10.1.1.2', 1)");
    EXPECT_EQ(type("debug ip eigrp").output,
              "IP-EIGRP Route Events debugging is on\r\n"
              "IP-EIGRP : Processing incoming update packet\r\n"
              "IP-EIGRP(Default-IP- Routing - Table : 100): Int 10.1.1.0/24\r\n"
              "M 6778031 - 1658031 5120000 SM 6778031 - 1658031 5120000\r\n"
              "IP-EIGRP(Default-IP- Routing - Table : 100): Int 10.2.2.0/24\r\n"
              "M 11898031 - 1658031 10240000 SM 6778031 - 1658031 5120000\r\n"
              "IP-EIGRP(Default-IP- Routing - Table : 100): Int 192.168.2.0/24\r\n"
              "M 5632000 - 256000 5376000 SM 512000 - 256000 256000\r\n"
              "IP-EIGRP: Ext 10.2.2.0 255.255.255.0 M 11898031 - 1658031 10240000 SM 6778031 - 1658031 5120000\r\n");

    // A static route to the first link gives that link's figures.
    exec("UPDATE staticroutedet SET dest_ipadd = '10.1.1.0'");
    const std::string first = type("debug ip eigrp").output;
    EXPECT_NE(first.find("IP-EIGRP: Ext 10.1.1.0 255.255.255.0 M 6778031 - 1658031 5120000 SM 6778031 - 1658031 5120000\r\n"),
              std::string::npos)
        << first;
}

TEST_F(RoutingShows, EigrpDebugPassesOverInterfacesWithoutABandwidth)
{
    link("e", "R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    exec("INSERT INTO " + quoteIdentifier(state().eigrpInterfaceTable)
         + " (ref, int_name, ip, mask, next_hop_devname, next_hop_intname, next_hopip, next_hopmask, int_status, nw_protocol)"
           " VALUES (2, 'Loopback0', '10.9.9.9', '255.255.255.0', NULL, NULL, NULL, NULL, 1, 'e'),"
           " (1, 'Loopback1', '10.8.8.8', '255.255.255.0', 'R2', 'Loopback2', '10.8.8.9', '255.255.255.0', 1, 'e')");
    EXPECT_EQ(type("debug ip eigrp").output,
              "IP-EIGRP Route Events debugging is on\r\n"
              "IP-EIGRP : Processing incoming update packet\r\n"
              "IP-EIGRP(Default-IP- Routing - Table : 100): Int 10.1.1.0/24\r\n"
              "M 6778031 - 1658031 5120000 SM 6778031 - 1658031 5120000\r\n");
}

// R2 redistributes RIP into EIGRP: its RIP network 172.16.4.0 reaches R1, its
// EIGRP neighbour, as an external EIGRP route.
TEST_F(RoutingShows, RoutesRedistributedIntoEigrpReachTheEigrpNeighbours)
{
    exec("INSERT INTO redist_tbl (nw_protocol, riptoeigrp, ref) VALUES ('e', 1, 2)");
    row(state().routerInterfaceTable, "R2", "Ethernet0",
        "ip = '172.16.4.1', mask = '255.255.255.0', nw_protocol = 'r', int_status = 1", {});
    // R2 already redistributes at this point, but no link joins it to R1, so nothing is listed.
    // Only the link added next lets the route through.
    EXPECT_EQ(routesOf(type("show ip route").output), "");
    link("e", "R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    const std::string eigrp = routesOf(type("show ip route").output);
    // The text is matched up to "[170/", the distance of an external EIGRP route, which leaves the
    // metric open.
    EXPECT_NE(eigrp.find("     172.16.0.0 is subnetted, 1 subnets\r\nD EX      172.16.4.0       [170/"), std::string::npos)
        << eigrp;
}

TEST_F(RoutingShows, RoutingTablePassesOverRowsWithoutAnAddressOrNextHop)
{
    link("e", "R1", "Serial0", "10.1.1.1", "R2", "Serial0", "10.1.1.2");
    row(state().eigrpInterfaceTable, "R1", "Serial1", "nw_protocol = 'e', int_status = 1, next_hopip = NULL", {});
    row(state().eigrpInterfaceTable, "R2", "Serial1", "nw_protocol = 'e', int_status = 1, ip = NULL", {});
    const std::string routes = "     10.0.0.0 is subnetted, 1 subnets\r\n"
                               "C        10.1.1.0 is directly connected, Serial0\r\n";
    // The whole listing is compared, so a passed-over row may not leave a heading, a blank line or
    // a higher subnet count behind.
    EXPECT_EQ(routesOf(type("show ip route").output), routes);
    // None, as the working tables hold it, passes over alike.
    row(state().eigrpInterfaceTable, "R1", "Serial1", "next_hopip = NULL", {});
    row(state().eigrpInterfaceTable, "R2", "Serial1", "ip = NULL", {});
    EXPECT_EQ(routesOf(type("show ip route").output), routes);
}

} // namespace
} // namespace kestrun::show
