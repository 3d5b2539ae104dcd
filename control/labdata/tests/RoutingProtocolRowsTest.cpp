// The BGP, NAT and IPv6 process readers on the default lab: rows of one router, a
// protocol letter in either case, the markers of unset addresses none.
#include "LabAccess.h"
#include "BgpTables.h"
#include "Ipv6Processes.h"
#include "RoutingRows.h"
#include "NatMappings.h"
#include "SimFixture.h"

namespace kestrun::test {
namespace {

using RoutingProtocolRows = SimFixture;

// The update changes one of r1's three interfaces, so the rows show both cases side by side:
// Serial0 with the values just written, and the row before it with what the default lab holds. The
// preference is compared as text, "150", although the statement writes a number.
TEST_F(RoutingProtocolRows, BgpInterfacesOfOneRouterGiveTheirNextHopAndPreference)
{
    testDatabase(lab).execute("UPDATE bgp_ip_def SET ip_add = '10.1.1.1', next_hopip = '10.1.1.2', local_pref = 150"
                     " WHERE ref = 1 AND int_name = 'Serial0'");
    // The name is given in lower case and still finds router 1, while a name the lab does not hold
    // gives no number.
    ASSERT_EQ(bgpRouterNumber(lab, "r1"), 1);
    EXPECT_FALSE(bgpRouterNumber(lab, "R9"));
    const auto rows = bgpInterfaces(lab, "r1");
    // ASSERT ends the test on a wrong count, so the indexing below cannot run past the end of the
    // vector.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].name, "Serial0");
    EXPECT_EQ(rows[1].nextHopIp, "10.1.1.2");
    EXPECT_EQ(rows[1].localPreference, "150");
    EXPECT_FALSE(rows[0].nextHopIp) << "\"UA\"";
    EXPECT_EQ(rows[0].localPreference, "100");
    EXPECT_EQ(bgpInterfaces(lab).size(), 22u);
}

TEST_F(RoutingProtocolRows, ANeighbourIsFoundByItsAddressOnItsRouterOnly)
{
    // Shutdown, password and peer group are left out of the insert, so the row holds their column
    // defaults, which must read as false and none.
    testDatabase(lab).execute("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, neg_conn, weight, ref) VALUES ('10.1.1.2', 200, 1, 5, 1)");
    const auto n = bgpNeighbour(lab, 1, "10.1.1.2");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->remoteAs, "200");
    EXPECT_EQ(n->weight, "5");
    EXPECT_TRUE(n->connected);
    EXPECT_FALSE(n->shutdown);
    EXPECT_FALSE(n->password) << "\"UA\"";
    EXPECT_FALSE(n->peerGroup) << "\"UA\"";
    // Both halves of the key count: the stored address is asked for under router 2, then another
    // address under router 1, and neither finds the row.
    EXPECT_FALSE(bgpNeighbour(lab, 2, "10.1.1.2"));
    EXPECT_FALSE(bgpNeighbour(lab, 1, "10.1.1.3"));
}

TEST_F(RoutingProtocolRows, ALinkToAnAddressWithoutARouterHasNoFarDevice)
{
    // Two links of router 1 differ in the far device: here next_hop_devname is cleared, while the
    // Serial0 update leaves that column alone, so the default lab's R2 stays in it.
    testDatabase(lab).execute("UPDATE bgp_ip_def SET next_hopip = '192.168.1.9', next_hop_devname = NULL, as_number = 100"
                     " WHERE ref = 1 AND int_name = 'Ethernet0'");
    testDatabase(lab).execute("UPDATE bgp_ip_def SET next_hopip = '10.1.1.2', as_number = 100 WHERE ref = 1 AND int_name = 'Serial0'");
    const auto open = bgpLinkTo(lab, 1, "192.168.1.9");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->as, 100);
    EXPECT_FALSE(open->farDevice) << "\"UA\"";
    const auto cabled = bgpLinkTo(lab, 1, "10.1.1.2");
    ASSERT_TRUE(cabled);
    EXPECT_EQ(cabled->farDevice, "R2");
    EXPECT_FALSE(bgpLinkTo(lab, 2, "10.1.1.2")) << "another router's link";
    EXPECT_FALSE(bgpLinkTo(lab, 1, "10.9.9.9"));
}

TEST_F(RoutingProtocolRows, TheLocalAsIsThatOfTheFirstInterfaceBgpRunsOn)
{
    EXPECT_FALSE(bgpLocalAs(lab, 1)) << "BGP runs on no interface";
    // The protocol letter in either case.
    testDatabase(lab).execute("UPDATE bgp_ip_def SET nw_protocol = 'B', as_number = 300 WHERE ref = 1 AND int_name = 'Serial1'");
    // Serial1 was written first with 300 and Serial0 second with 200, yet 200 is expected: the
    // interface's place in the table decides, not the order of the updates. A reader that missed
    // the lower-case letter would answer 300.
    testDatabase(lab).execute("UPDATE bgp_ip_def SET nw_protocol = 'b', as_number = 200 WHERE ref = 1 AND int_name = 'Serial0'");
    EXPECT_EQ(bgpLocalAs(lab, 1), 200);
    EXPECT_FALSE(bgpLocalAs(lab, 2));
}

TEST_F(RoutingProtocolRows, ABgpProcessWithoutAPreferenceHasNone)
{
    // One statement stores two processes of R1 and one of R2. The missing preference is NULL,
    // which must stay distinct from a number, and R2's row must not appear in R1's list of two.
    testDatabase(lab).execute("INSERT INTO bgp_process (router, as_number, local_pref) VALUES ('R1', 100, NULL), ('R1', 200, 150),"
                     " ('R2', 300, 120)");
    const auto r1 = bgpProcessesOf(lab, "r1");
    ASSERT_EQ(r1.size(), 2u);
    EXPECT_EQ(r1[0].as, 100);
    EXPECT_FALSE(r1[0].localPreference);
    EXPECT_EQ(r1[1].localPreference, 150);
    EXPECT_TRUE(bgpProcessesOf(lab, "R3").empty());
}

TEST_F(RoutingProtocolRows, PeerGroupRowsAreAmongARoutersNeighbours)
{
    // The group row has no neighbour address and is tied to router 1 by ref alone. Being inserted
    // first it comes back as rows[0], with the addressed neighbour after it and router 2's
    // neighbour left out.
    testDatabase(lab).execute("INSERT INTO bgp_negtbl (peer_grpname, ref) VALUES ('edge', 1)");
    testDatabase(lab).execute("INSERT INTO bgp_negtbl (neg_ip, weight, ref) VALUES ('10.1.1.2', 5, 1), ('10.2.2.2', 0, 2)");
    const auto rows = bgpNeighboursOf(lab, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].peerGroup, "edge");
    EXPECT_FALSE(rows[1].peerGroup) << "\"UA\"";
    EXPECT_EQ(rows[1].address, "10.1.1.2");
}

TEST_F(RoutingProtocolRows, ARouteMapClauseNotGivenIsNone)
{
    testDatabase(lab).execute("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref, nexthop_ipaddset) "
                     "VALUES ('out', 10, 1, 1, '10.0.0.9')");
    const auto entries = routeMapEntries(lab, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "out");
    EXPECT_EQ(entries[0].sequence, "10");
    EXPECT_TRUE(entries[0].permit);
    // An access list left out of the insert reads as the text "0", not as none, unlike the
    // next-hop match and the weight below.
    EXPECT_EQ(entries[0].matchAccessList, "0");
    EXPECT_EQ(entries[0].setNextHop, "10.0.0.9");
    EXPECT_FALSE(entries[0].matchNextHop);
    EXPECT_FALSE(entries[0].setWeight);
    EXPECT_TRUE(routeMapEntries(lab, 2).empty());
}

TEST_F(RoutingProtocolRows, NatMappingsBelongToTheirRouterByName)
{
    testDatabase(lab).execute("INSERT INTO nat_inout_def (ref, inside_local, inside_global) VALUES (1, '10.0.0.1', '200.0.0.1')");
    testDatabase(lab).execute("INSERT INTO nat_inout_def (ref, outside_global, source_list, source_interface) "
                     "VALUES (2, '200.0.0.9', 1, 'serial0')");
    // No device of the lab has number 99. The mapping still counts in the unfiltered list, 3 in
    // all, with its device as none, so a caller must test the device before using it.
    testDatabase(lab).execute("INSERT INTO nat_inout_def (ref, inside_local) VALUES (99, '10.0.0.3')");
    const auto all = natMappings(lab);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[2].device) << "a router without a device row";
    const auto r1 = natMappings(lab, "r1");
    ASSERT_EQ(r1.size(), 1u);
    EXPECT_EQ(r1[0].insideLocal, "10.0.0.1");
    EXPECT_EQ(r1[0].insideGlobal, "200.0.0.1");
    EXPECT_FALSE(r1[0].outsideLocal) << "empty";
    EXPECT_FALSE(r1[0].sourceInterface) << "empty";
    EXPECT_EQ(r1[0].sourceList, 0);
    const auto r2 = natMappings(lab, "R2");
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_FALSE(r2[0].insideLocal);
    EXPECT_EQ(r2[0].sourceList, 1);
    EXPECT_EQ(r2[0].sourceInterface, "serial0");
}

TEST_F(RoutingProtocolRows, NatDevicesSayWhetherTheyTranslate)
{
    testDatabase(lab).execute("UPDATE nat_dev_def SET nat_status = 1 WHERE dev_name = 'R2'");
    EXPECT_EQ(natRouterNumber(lab, "r2"), 2);
    EXPECT_FALSE(natRouterNumber(lab, "R9"));
    const auto devices = natDevices(lab);
    ASSERT_GE(devices.size(), 3u);
    for (const auto& d : devices) EXPECT_EQ(d.translating, d.device == "R2") << d.device;
    // The drop comes last because the checks above need the table. Without it the readers are
    // expected to answer empty and none, not to throw.
    testDatabase(lab).execute("DROP TABLE nat_dev_def");
    EXPECT_TRUE(natDevices(lab).empty());
    EXPECT_FALSE(natRouterNumber(lab, "R2"));
}

TEST_F(RoutingProtocolRows, APoolAddressOfUaIsNone)
{
    testDatabase(lab).execute("INSERT INTO nat_pool (pool_name, beg_in_global, accesslist_num, dev_ref) VALUES ('p', '200.0.0.1', 1, 1)");
    // Pool q gives neither address, and its dev_ref of 2 lets the filtered calls below find it
    // alone.
    testDatabase(lab).execute("INSERT INTO nat_pool (pool_name, dev_ref) VALUES ('q', 2)");
    const auto pools = natPools(lab);
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0].first, "200.0.0.1");
    EXPECT_FALSE(pools[0].last) << "\"UA\"";
    EXPECT_EQ(pools[0].accessList, 1);
    EXPECT_EQ(pools[0].protocol, "d");
    ASSERT_EQ(natPools(lab, 2).size(), 1u);
    EXPECT_EQ(natPools(lab, 2)[0].name, "q");
    EXPECT_FALSE(natPools(lab, 2)[0].first);
}

TEST_F(RoutingProtocolRows, Ipv6ProcessValuesNotSetAreNone)
{
    testDatabase(lab).execute("INSERT INTO IPV6_riprouter_info (rip_name, update_timer, ref) VALUES ('lab', 30, 1)");
    testDatabase(lab).execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, router_id, ref) VALUES ('Serial0', 7, NULL, 1)");
    testDatabase(lab).execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, int_area_num, router_id, ref) "
                     "VALUES ('Serial1', 7, 0, '1.1.1.1', 1)");
    const auto rip = ripngProcessesOf(lab, 1);
    ASSERT_EQ(rip.size(), 1u);
    EXPECT_EQ(rip[0].name, "lab");
    EXPECT_EQ(rip[0].updateTimer, 30);
    EXPECT_FALSE(rip[0].holdDown);
    EXPECT_TRUE(ripngProcessesOf(lab, 2).empty());
    std::vector<Ipv6OspfRow> ospf;
    for (const auto& row : ipv6OspfRows(lab))
        if (row.router == 1) ospf.push_back(row);
    ASSERT_EQ(ospf.size(), 2u);
    EXPECT_EQ(ospf[0].process, 7);
    EXPECT_FALSE(ospf[0].inArea);
    EXPECT_FALSE(ospf[0].routerId) << "none";
    // A separate flag tells area 0 from no area: the first row was stored without int_area_num,
    // the second with 0, and a test on the number alone could confuse the two.
    EXPECT_TRUE(ospf[1].inArea) << "area 0 is an area";
    EXPECT_EQ(ospf[1].area, 0);
    EXPECT_EQ(ospf[1].routerId, "1.1.1.1");
}

} // namespace
} // namespace kestrun::test
