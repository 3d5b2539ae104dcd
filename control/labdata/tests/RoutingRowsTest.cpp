// The routing-table readers on the default lab: markers are none, protocol
// letters RouterProtocol values in any letter case, rows in table order and a
// router's rows found without letter case.
#include "LabAccess.h"
#include "RoutingRows.h"
#include "SimFixture.h"

#include <functional>

namespace kestrun::test {
namespace {

using RoutingRows = SimFixture;

// Each case writes one column of R1's Serial0 row, reads the table back through interfaceTableRows
// and checks the field that column feeds. Written values stay for the cases after it, which works
// because a case looks at its own column alone.
TEST_F(RoutingRows, InterfaceTableValuesAreConvertedWhereTheRowIsRead)
{
    struct Case {
        InterfaceTable table;
        const char* column;
        platform::db::Value stored;
        // A predicate and not an expected value, because the fields checked differ in type:
        // optional protocol, text, flag.
        std::function<bool(const RoutingInterfaceRow&)> holds;
    };
    // The pairs show where none begins: area 0 is the text "0" but -1 is none, "e" is a protocol
    // but "d" is none, and a NULL next hop, mask or far device is none.
    const Case cases[] = {
        {InterfaceTable::Router, "nw_protocol", "R", [](const auto& r) { return r.protocol == RouterProtocol::Rip; }},
        {InterfaceTable::Eigrp, "nw_protocol", "e", [](const auto& r) { return r.protocol == RouterProtocol::Eigrp; }},
        {InterfaceTable::Ospf, "nw_protocol", "d", [](const auto& r) { return !r.protocol; }},
        {InterfaceTable::Ospf, "int_area_num", 0, [](const auto& r) { return r.area == "0"; }},
        {InterfaceTable::Ospf, "int_area_num", -1, [](const auto& r) { return !r.area; }},
        {InterfaceTable::Router, "ip", "10.9.9.1", [](const auto& r) { return r.ip == "10.9.9.1"; }},
        {InterfaceTable::Eigrp, "next_hopmask", platform::db::Value(), [](const auto& r) { return !r.nextHopMask; }},
        {InterfaceTable::Router, "next_hopip", platform::db::Value(), [](const auto& r) { return !r.nextHopIp; }},
        {InterfaceTable::Router, "next_hop_devname", platform::db::Value(), [](const auto& r) { return !r.farEnd; }},
        {InterfaceTable::Router, "int_status", 1, [](const auto& r) { return r.up; }},
    };
    // The enum's number is the index into this array, so the names must follow the order of
    // InterfaceTable's values. Out of step, the update would change one table while the reader
    // looked at another.
    const char* tables[] = {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"};
    for (const auto& c : cases) {
        const std::string table = tables[static_cast<int>(c.table)];
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text; the value is bound, which keeps its type, be it number, text or NULL.
        testDatabase(lab).execute("UPDATE " + table + " SET " + c.column + " = ? WHERE ref = 1 AND int_name = 'Serial0'",
                         {c.stored});
        const auto rows = interfaceTableRows(lab, c.table, "r1");
        ASSERT_EQ(rows.size(), 3u) << table;
        EXPECT_EQ(rows[1].name, "Serial0");
        EXPECT_EQ(rows[1].device, "R1");
        EXPECT_TRUE(c.holds(rows[1])) << table << " " << c.column << " " << c.stored.toString();
    }
    EXPECT_EQ(interfaceTableRows(lab, InterfaceTable::Router).size(), 22u);
    EXPECT_TRUE(interfaceTableRows(lab, InterfaceTable::Eigrp, "R9").empty());
}

TEST_F(RoutingRows, ProcessRowsOfTheRouters)
{
    auto& db = testDatabase(lab);
    db.execute("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES "
               "('10.5.0.0', '255.255.0.0', '10.1.1.2', 2), ('0.0.0.0', '0.0.0.0', 'Serial0', 2),"
               " ('10.6.0.0', '255.255.0.0', '10.1.1.1', 1)");
    db.execute("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (3, 100), (3, 200)");
    // The 'x' row has both flags set, so it can be missing from the result only because its letter
    // names no process.
    db.execute("INSERT INTO redist_tbl (nw_protocol, riptoospf, eigrptoospf, ref) VALUES ('O', 1, 0, 2), ('x', 1, 1, 2)");
    db.execute("UPDATE bgp_ip_def SET ip_add = '10.7.7.1', nw_protocol = 'B', as_number = 65001 "
               "WHERE ref = 1 AND int_name = 'Ethernet0'");

    const auto routes = allStaticRoutes(lab);
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].device, "R1") << "router by router";
    EXPECT_EQ(routes[1].route.destination, "10.5.0.0");
    EXPECT_EQ(routes[2].route.nextHop, "Serial0");
    ASSERT_EQ(staticRoutesOf(lab, "r2").size(), 2u);
    EXPECT_TRUE(staticRoutesOf(lab, "R9").empty());

    EXPECT_EQ(eigrpAsOf(lab, "r3"), 100) << "the first process";
    EXPECT_FALSE(eigrpAsOf(lab, "R1"));

    const auto redistributed = redistributions(lab);
    ASSERT_EQ(redistributed.size(), 1u) << "a letter that names no process is no redistribution";
    EXPECT_EQ(redistributed[0].device, "R2");
    EXPECT_EQ(redistributed[0].target, RouterProtocol::Ospf);
    EXPECT_TRUE(redistributed[0].fromRip);
    EXPECT_FALSE(redistributed[0].fromEigrp);

    // The loop passes over rows not announced, so its checks alone would hold for an empty result;
    // the count proves that exactly one row was seen.
    int announced = 0;
    for (const auto& row : bgpInterfaces(lab)) {
        if (!row.announced) continue;
        ++announced;
        EXPECT_EQ(row.device, "R1");
        EXPECT_EQ(row.ip, "10.7.7.1");
        EXPECT_EQ(row.as, 65001);
    }
    EXPECT_EQ(announced, 1);
}

TEST_F(RoutingRows, OspfAreasStubsAndVirtualLinksOfARouter)
{
    auto& db = testDatabase(lab);
    const auto area = [&](const char* name, long long number, const char* type, bool backbone) {
        db.execute("UPDATE ospf_ip_def SET int_area_num = ?, int_area_type = ?, con_to_backbone = ? "
                   "WHERE ref = 2 AND int_name = ?",
                   {number, std::string(type), backbone ? 1 : 0, std::string(name)});
    };
    area("Serial1", 3, "s", false);   // R2's interfaces in table order: Ethernet0, Serial0, Serial1
    area("Ethernet0", 0, "N", true);
    EXPECT_EQ(ospfAreasOf(lab, "r2"), (std::vector<long long>{0, 3})) << "an interface in no area adds none";
    EXPECT_TRUE(ospfAreasOf(lab, "R9").empty());
    EXPECT_TRUE(ospfAreaIsStub(lab, 3)) << "the type compares without letter case";
    EXPECT_FALSE(ospfAreaIsStub(lab, 0));
    EXPECT_TRUE(ospfAreaReachesBackbone(lab, 0));
    EXPECT_FALSE(ospfAreaReachesBackbone(lab, 3));

    // The lower-case 't' must be read as an area without summaries, and R1's area 4 must stay out
    // of R2's list.
    db.execute("INSERT INTO ospf_stub_area (router, area, area_type) VALUES ('R2', 3, 't'), ('R1', 4, 'S')");
    const auto stubs = ospfStubAreas(lab, "r2");
    ASSERT_EQ(stubs.size(), 1u);
    EXPECT_EQ(stubs[0].area, 3);
    EXPECT_TRUE(stubs[0].noSummary);

    // A made link is stored in the router's own OSPF device row, a waiting one in
    // pending_virtual_link. R3 gets waiting rows but no made link, so the two readers cannot be
    // mixed up unnoticed.
    db.execute("UPDATE ospf_dev_def SET virtual_link = 1, transit_area = 3, vlink_to_router = '10.0.0.3' "
               "WHERE dev_name = 'R2'");
    db.execute("INSERT INTO pending_virtual_link (router, area, router_id) VALUES ('R3', 3, '10.0.0.2'), "
               "('R3', 5, '10.0.0.1'), ('R1', 3, '10.0.0.9')");
    const auto made = madeVirtualLinks(lab, "r2");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].area, "3");
    EXPECT_EQ(made[0].routerId, "10.0.0.3");
    EXPECT_TRUE(madeVirtualLinks(lab, "R3").empty()) << "a router without a made link";
    const auto waiting = pendingVirtualLinks(lab, "r3");
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[1].area, "5") << "in the order typed";
    EXPECT_EQ(waiting[1].routerId, "10.0.0.1");
}

TEST_F(RoutingRows, ProcessLinesOfOneProcess)
{
    // The RIP line is stored between EIGRP lines, so the indexes below hold only if it is filtered
    // out: the third stored line is eigrp[1].
    testDatabase(lab).execute(
        "INSERT INTO process_line (router, protocol, as_number, command, source, source_number, metric, delay, "
        "reliability, load, mtu, subnets, paths) VALUES "
        "('R1', 'e', 100, 'redistribute', 'static', NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL),"
        "('R1', 'r', 0, 'redistribute', 'static', NULL, 2, NULL, NULL, NULL, NULL, 1, NULL),"
        "('R1', 'e', 100, 'default-metric', '', NULL, 1544, 2000, 255, 1, 1500, 0, NULL),"
        "('R1', 'e', 100, 'redistribute', 'ospf', 1, NULL, NULL, NULL, NULL, NULL, 0, NULL),"
        "('R1', 'e', 100, 'maximum-paths', '', NULL, NULL, NULL, NULL, NULL, NULL, 0, 4)");
    const auto eigrp = processLines(lab, "r1", RouterProtocol::Eigrp);
    ASSERT_EQ(eigrp.size(), 4u) << "only the lines of the protocol's processes";
    EXPECT_EQ(eigrp[0].text(), "redistribute static");
    EXPECT_EQ(eigrp[1].command, ProcessCommand::DefaultMetric);
    // The five numbers come from metric, delay, reliability, load and mtu, in that order. Columns
    // that are NULL add nothing to a text, so the RIP line further down has a single metric of 2.
    EXPECT_EQ(eigrp[1].text(), "default-metric 1544 2000 255 1 1500");
    EXPECT_EQ(eigrp[2].source, (RedistributedSource{"ospf", 1}));
    EXPECT_EQ(eigrp[2].as, 100);
    EXPECT_EQ(eigrp[3].text(), "maximum-paths 4");
    const auto rip = processLines(lab, "R1", RouterProtocol::Rip);
    ASSERT_EQ(rip.size(), 1u);
    EXPECT_EQ(rip[0].text(), "redistribute static metric 2 subnets");
    EXPECT_EQ(processLines(lab, "R1", RouterProtocol::Eigrp, 100).size(), 4u);
    EXPECT_TRUE(processLines(lab, "R1", RouterProtocol::Eigrp, 200).empty());
    EXPECT_TRUE(processLines(lab, "R2", RouterProtocol::Eigrp).empty());
}

// A line kept again for the same command and source replaces the one the
// process held; another process's line of the same source stays.
TEST_F(RoutingRows, AProcessHoldsOneLinePerSource)
{
    ProcessLine line{RouterProtocol::Eigrp, 100, ProcessCommand::Redistribute, {"ospf", 1}, {10}, true};
    keepProcessLine(lab, "R1", line);
    // Metric and subnets change while process, command and source stay, so this keep has to
    // replace the first line. The text expected later has the five new numbers and no "subnets",
    // so nothing of the old line is left.
    line.metric = {1544, 2000, 255, 1, 1500};
    line.subnets = false;
    keepProcessLine(lab, "R1", line);
    ProcessLine other = line;
    other.as = 200;
    keepProcessLine(lab, "R1", other);
    // A static source has no process number, hence std::nullopt; the name ends in an underscore
    // because static is a keyword.
    ProcessLine static_{RouterProtocol::Eigrp, 100, ProcessCommand::Redistribute, {"static", std::nullopt}};
    keepProcessLine(lab, "R1", static_);
    auto held = processLines(lab, "R1", RouterProtocol::Eigrp, 100);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].text(), "redistribute ospf 1 metric 1544 2000 255 1 1500");
    EXPECT_EQ(held[1].text(), "redistribute static");
    // Dropping names process 100, so the same ospf source kept for process 200 must survive, as
    // the last check shows.
    dropProcessLine(lab, "R1", line);
    held = processLines(lab, "R1", RouterProtocol::Eigrp, 100);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].source.protocol, "static");
    EXPECT_EQ(processLines(lab, "R1", RouterProtocol::Eigrp, 200).size(), 1u);
}

} // namespace
} // namespace kestrun::test
