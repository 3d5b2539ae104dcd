// The BGP, NAT and IPv6 process readers on the default lab: rows of one router, a
// protocol letter in either case, the markers of unset addresses none.
#include "BgpTables.h"
#include "Ipv6Processes.h"
#include "RoutingRows.h"
#include "NatMappings.h"
#include "SimFixture.h"

namespace kestrun::test {
namespace {

using RoutingProtocolRows = SimFixture;

TEST_F(RoutingProtocolRows, BgpInterfacesOfOneRouterGiveTheirNextHopAndPreference)
{
    lab.db().execute("UPDATE bgp_ip_def SET ip_add = '10.1.1.1', next_hopip = '10.1.1.2', local_pref = 150"
                     " WHERE ref = 1 AND int_name = 'Serial0'");
    ASSERT_EQ(bgpRouterNumber(lab, "r1"), 1);
    EXPECT_FALSE(bgpRouterNumber(lab, "R9"));
    const auto rows = bgpInterfaces(lab, "r1");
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
    lab.db().execute("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, neg_conn, weight, ref) VALUES ('10.1.1.2', 200, 1, 5, 1)");
    const auto n = bgpNeighbour(lab, 1, "10.1.1.2");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->remoteAs, "200");
    EXPECT_EQ(n->weight, "5");
    EXPECT_TRUE(n->connected);
    EXPECT_FALSE(n->shutdown);
    EXPECT_FALSE(n->password) << "\"UA\"";
    EXPECT_FALSE(n->peerGroup) << "\"UA\"";
    EXPECT_FALSE(bgpNeighbour(lab, 2, "10.1.1.2"));
    EXPECT_FALSE(bgpNeighbour(lab, 1, "10.1.1.3"));
}

TEST_F(RoutingProtocolRows, ARouteMapClauseNotGivenIsNone)
{
    lab.db().execute("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref, nexthop_ipaddset) "
                     "VALUES ('out', 10, 1, 1, '10.0.0.9')");
    const auto entries = routeMapEntries(lab, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "out");
    EXPECT_EQ(entries[0].sequence, "10");
    EXPECT_TRUE(entries[0].permit);
    EXPECT_EQ(entries[0].matchAccessList, "0");
    EXPECT_EQ(entries[0].setNextHop, "10.0.0.9");
    EXPECT_FALSE(entries[0].matchNextHop);
    EXPECT_FALSE(entries[0].setWeight);
    EXPECT_TRUE(routeMapEntries(lab, 2).empty());
}

TEST_F(RoutingProtocolRows, NatMappingsBelongToTheirRouterByName)
{
    lab.db().execute("INSERT INTO nat_inout_def (ref, inside_local, inside_global) VALUES (1, '10.0.0.1', '200.0.0.1')");
    lab.db().execute("INSERT INTO nat_inout_def (ref, outside_global, source_list, source_interface) "
                     "VALUES (2, '200.0.0.9', 1, 'serial0')");
    lab.db().execute("INSERT INTO nat_inout_def (ref, inside_local) VALUES (99, '10.0.0.3')");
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

TEST_F(RoutingProtocolRows, APoolAddressOfUaIsNone)
{
    lab.db().execute("INSERT INTO nat_pool (pool_name, beg_in_global, accesslist_num, dev_ref) VALUES ('p', '200.0.0.1', 1, 1)");
    lab.db().execute("INSERT INTO nat_pool (pool_name, dev_ref) VALUES ('q', 2)");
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
    lab.db().execute("INSERT INTO IPV6_riprouter_info (rip_name, update_timer, ref) VALUES ('lab', 30, 1)");
    lab.db().execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, ref) VALUES ('Serial0', 7, 1)");
    lab.db().execute("INSERT INTO IPV6_OSPF_Info (int_name, proc_id, int_area_num, router_id, ref) "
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
    EXPECT_FALSE(ospf[0].routerId) << "\"UA\"";
    EXPECT_TRUE(ospf[1].inArea) << "area 0 is an area";
    EXPECT_EQ(ospf[1].area, 0);
    EXPECT_EQ(ospf[1].routerId, "1.1.1.1");
}

} // namespace
} // namespace kestrun::test
