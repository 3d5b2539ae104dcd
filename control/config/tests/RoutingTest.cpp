// The routing family on the default lab: which interfaces a network statement
// names, the "no" forms, OSPF areas, stub areas and virtual links, EIGRP
// autonomous systems, static routes and redistribution.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "ConfigSupport.h"
#include "Routing.h"
#include "RoutingProcesses.h"

namespace kestrun::testing {
namespace {

class RoutingTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        addressRouterChain();
    }

    void inRouter(const std::string& device, const std::string& protocol)
    {
        useDevice(device);
        s().routerProtocol = protocolOfLetter(protocol);
    }

    std::string protocols(const std::string& table, long long ref)
    {
        return text("SELECT group_concat(nw_protocol, '') FROM (SELECT nw_protocol FROM " + table
                        + " WHERE ref = ? ORDER BY rowid)",
                    {ref});
    }


    // R1: areas 0 and 1; R2: areas 1 and 2; area 2 has no border to area 0.
    void areasAcrossR1AndR2()
    {
        inRouter("R1", "o");
        config::network(s(), lab(), "192.168.1.0", 0);
        config::network(s(), lab(), "10.1.1.0", 1);
        inRouter("R2", "o");
        config::network(s(), lab(), "10.1.1.0", 1);
        config::network(s(), lab(), "10.2.2.0", 2);
    }

    // Types a line under the router's process of the protocol (through the
    // command tree: a line the mode does not take changes nothing).
    void routerLine(const std::string& device, const std::string& protocol, const std::string& text)
    {
        inRouter(device, protocol);
        s().mode = Mode::Router;
        line(text);
    }
};

// A RIP or EIGRP network statement covers the classful network of the typed
// network; the exact form names the network of the interface's address under
// its mask. A number above 255 makes no address or mask, and so no network.
TEST(NetworkStatement, EachFormNamesTheNetworksItCovers)
{
    using config::NetworkForm;
    struct Case {
        NetworkForm form;
        const char* address;
        const char* mask;
        const char* network;
        bool named;
    };
    const Case cases[] = {
        {NetworkForm::Classful, "10.1.1.1", "255.255.255.0", "10.1.1.0", true},
        {NetworkForm::Classful, "10.1.1.1", "255.255.255.0", "10.0.0.0", true},       // class A: the first octet decides
        {NetworkForm::Classful, "10.1.1.1", "255.255.255.0", "10.1.1.1", true},
        {NetworkForm::Classful, "10.1.1.1", "255.255.255.0", "11.0.0.0", false},
        {NetworkForm::Classful, "10.1.1.130", "255.255.255.128", "10.1.1.0", true},
        {NetworkForm::Classful, "172.16.5.9", "255.255.255.0", "172.16.0.0", true},    // class B: two octets
        {NetworkForm::Classful, "172.17.5.9", "255.255.255.0", "172.16.0.0", false},
        {NetworkForm::Classful, "192.168.1.9", "255.255.255.128", "192.168.1.0", true},  // class C: three octets
        {NetworkForm::Classful, "192.168.2.9", "255.255.255.0", "192.168.1.0", false},
        {NetworkForm::Classful, "UA", "UA", "10.1.1.0", false},
        {NetworkForm::Classful, "10.1.1.1", "UA", "10.1.1.0", false},
        {NetworkForm::Exact, "10.1.1.1", "255.255.255.0", "10.1.1.0", true},
        {NetworkForm::Exact, "10.1.1.130", "255.255.255.128", "10.1.1.128", true},
        {NetworkForm::Exact, "10.1.1.1", "255.255.255.0", "10.0.0.0", false},
        {NetworkForm::Exact, "10.1.1.300", "255.255.255.0", "10.1.1.44", false},
        {NetworkForm::Exact, "10.1.1.300", "255.255.255.255", "10.1.1.300", false},
        {NetworkForm::Exact, "10.1.1.1", "255.255.255.256", "10.1.1.0", false},
        {NetworkForm::Exact, "10.1.1.1", "255.255.0", "10.1.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config::networkStatementMatches(c.address, c.mask, c.network, {}, c.form), c.named)
            << c.address << "/" << c.mask << " " << c.network;
}

TEST(NetworkStatement, AnOspfWildcardSelectsTheAddressesItCovers)
{
    struct Case {
        const char* address;
        const char* network;
        const char* wildcard;
        bool named;
    };
    const Case cases[] = {
        {"10.1.1.1", "10.0.0.0", "0.255.255.255", true},
        {"10.1.1.1", "0.0.0.0", "255.255.255.255", true},
        {"192.168.1.1", "0.0.0.0", "255.255.255.255", true},
        {"10.1.1.1", "10.1.1.0", "0.0.0.255", true},
        {"10.1.1.1", "10.1.1.1", "0.0.0.0", true},
        {"10.1.1.2", "10.1.1.1", "0.0.0.0", false},
        {"10.1.2.1", "10.1.1.0", "0.0.0.255", false},
        {"11.1.1.1", "10.0.0.0", "0.255.255.255", false},
        {"UA", "0.0.0.0", "255.255.255.255", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config::networkStatementMatches(c.address, "255.255.255.0", c.network, c.wildcard), c.named)
            << c.address << " " << c.network << " " << c.wildcard;
}

TEST_F(RoutingTest, RipNetworkMarksTheNamedInterfacesAndNoNetworkClearsOnlyThem)
{
    inRouter("R1", "r");
    config::network(s(), lab(), "10.1.1.0", 0);
    config::network(s(), lab(), "192.168.1.0", 0);
    config::network(s(), lab(), "10.0.0.0", 0);
    EXPECT_EQ(protocols("route_ip_def", 1), "rrd");
    config::noNetwork(s(), lab(), "192.168.1.0");
    EXPECT_EQ(protocols("route_ip_def", 1), "drd");
    config::noRouter(s(), lab());
    EXPECT_EQ(protocols("route_ip_def", 1), "ddd");
}

// The router holds each EIGRP process once, with or without networks, until
// "no router eigrp" takes out that process alone.
TEST_F(RoutingTest, EigrpProcessesAreHeldOnceAndRemovedOneByOne)
{
    inRouter("R1", "e");
    s().routerProcess.number = 40000;
    config::routerEigrp(s(), lab(), 40000);
    config::routerEigrp(s(), lab(), 40000);
    EXPECT_EQ(number("SELECT count(*) FROM eigrp_asnum WHERE dev_no = 1 AND As_Num = 40000"), 1);
    config::network(s(), lab(), "10.1.1.0", 0);
    config::network(s(), lab(), "192.168.1.0", 0);
    EXPECT_EQ(protocols("eigrp_ip_def", 1), "eed");
    EXPECT_EQ(column("SELECT As_Num FROM eigrp_asnum WHERE dev_no = 1"), (std::vector<std::string>{"40000"}));

    config::noNetwork(s(), lab(), "10.1.1.0");
    EXPECT_EQ(protocols("eigrp_ip_def", 1), "edd");
    config::noNetwork(s(), lab(), "192.168.1.0");
    EXPECT_EQ(protocols("eigrp_ip_def", 1), "ddd");
    EXPECT_EQ(number("SELECT count(*) FROM eigrp_asnum WHERE dev_no = 1"), 1);

    s().routerProcess.number = 100;
    config::routerEigrp(s(), lab(), 100);
    config::network(s(), lab(), "10.1.1.0", 0);
    EXPECT_EQ(protocols("eigrp_ip_def", 1), "ded");
    config::noRouter(s(), lab());
    EXPECT_EQ(protocols("eigrp_ip_def", 1), "ddd");
    EXPECT_EQ(column("SELECT As_Num FROM eigrp_asnum"), (std::vector<std::string>{"40000"}));
}

// A network runs in the AS of the router mode it was typed under: after all
// networks were removed, after an earlier "router eigrp" without networks,
// beside another process; "no network" under another process leaves it.
TEST_F(RoutingTest, EigrpNetworksRunInTheAsOfTheirRouterMode)
{
    const auto systems = [this] {
        std::vector<std::string> out;
        for (const auto& row : eigrpInterfaceSystems(lab(), "R1")) out.push_back(row.interface + " " + std::to_string(row.as));
        return out;
    };
    inRouter("R1", "e");
    s().routerProcess.number = 100;
    config::routerEigrp(s(), lab(), 100);
    config::network(s(), lab(), "10.1.1.0", 0);
    config::noNetwork(s(), lab(), "10.1.1.0");
    config::network(s(), lab(), "10.1.1.0", 0);
    EXPECT_EQ(systems(), (std::vector<std::string>{"Serial0 100"}));
    config::noRouter(s(), lab());
    EXPECT_EQ(systems(), std::vector<std::string>{});

    s().routerProcess.number = 10;
    config::routerEigrp(s(), lab(), 10);
    s().routerProcess.number = 100;
    config::routerEigrp(s(), lab(), 100);
    config::network(s(), lab(), "10.1.1.0", 0);
    EXPECT_EQ(systems(), (std::vector<std::string>{"Serial0 100"}));

    s().routerProcess.number = 200;
    config::network(s(), lab(), "192.168.1.0", 0);
    config::network(s(), lab(), "172.16.0.0", 0);
    EXPECT_EQ(systems(), (std::vector<std::string>{"Ethernet0 200", "Serial0 100"}));
    config::noNetwork(s(), lab(), "10.1.1.0");
    EXPECT_EQ(systems(), (std::vector<std::string>{"Ethernet0 200", "Serial0 100"}));
    EXPECT_EQ(number("SELECT count(*) FROM network_statement WHERE as_number = 100"), 1);
}

TEST_F(RoutingTest, OspfAreasReachTheFarEndAndTheBackbone)
{
    inRouter("R2", "o");
    config::network(s(), lab(), "10.2.2.0", 40000);   // above 16 bits' signed range
    EXPECT_EQ(number("SELECT int_area_num FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), 40000);
    EXPECT_EQ(number("SELECT nxt_int_area_num FROM ospf_ip_def WHERE ref = 3 AND int_name = 'Serial0'"), 40000);
    EXPECT_EQ(number("SELECT count(*) FROM ospf_ip_def WHERE con_to_backbone <> 0"), 0);

    config::network(s(), lab(), "10.1.1.0", 0);   // R2 becomes a border router
    EXPECT_EQ(number("SELECT con_to_backbone FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), 1);
    EXPECT_EQ(number("SELECT nxt_con_to_backbone FROM ospf_ip_def WHERE ref = 3 AND int_name = 'Serial0'"), 1);

    // no router ospf keeps the areas and the marks.
    config::noRouter(s(), lab());
    EXPECT_EQ(protocols("ospf_ip_def", 2), "ddd");
    EXPECT_EQ(number("SELECT int_area_num FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), 40000);
}

TEST_F(RoutingTest, StubAreasTypeTheRouterAndTheFarEnds)
{
    inRouter("R2", "o");
    config::network(s(), lab(), "10.2.2.0", 1);
    EXPECT_EQ(config::areaStub(s(), lab(), 0, "S"), "Backbone area(Area 0) cannot be set as stub type");
    EXPECT_EQ(config::areaStub(s(), lab(), 1, "S"), "");
    EXPECT_EQ(text("SELECT int_area_type FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), "S");
    EXPECT_EQ(text("SELECT nxt_int_area_type FROM ospf_ip_def WHERE ref = 3 AND int_name = 'Serial0'"), "S");
    EXPECT_EQ(config::areaStub(s(), lab(), 1, "T"), "");
    EXPECT_EQ(text("SELECT int_area_type FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), "T");

    // A stub area carries no virtual link, whoever typed it.
    inRouter("R3", "o");
    config::network(s(), lab(), "10.2.2.0", 1);
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "10.2.2.1"), "Stub areas cannot act as transit areas");
}

// A router holds a stub area before any of its interfaces is in it: an
// interface that joins the area later, and the far end of its link, take the
// type; once the router no longer holds the area as a stub, the interfaces in
// it and those joining later are plain area interfaces again.
TEST_F(RoutingTest, AStubAreaHeldBeforeItsInterfacesTypesThemWhenTheyJoin)
{
    const auto types = [this] {
        return text("SELECT (SELECT int_area_type FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1') || '/' || "
                    "(SELECT nxt_int_area_type FROM ospf_ip_def WHERE ref = 3 AND int_name = 'Serial0') || '/' || "
                    "(SELECT int_area_type FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial0')");
    };
    inRouter("R2", "o");
    EXPECT_EQ(config::areaStub(s(), lab(), 1, "T"), "");
    EXPECT_EQ(types(), "N/N/N");
    config::network(s(), lab(), "10.2.2.0", 1);
    EXPECT_EQ(types(), "T/T/N");
    config::noAreaStub(s(), lab(), 1);
    EXPECT_EQ(types(), "N/N/N");
    config::network(s(), lab(), "10.1.1.0", 1);
    EXPECT_EQ(types(), "N/N/N");
    // Another router's stub setting is its own.
    inRouter("R3", "o");
    EXPECT_EQ(config::areaStub(s(), lab(), 1, "S"), "");
    inRouter("R2", "o");
    config::network(s(), lab(), "10.2.2.0", 1);
    EXPECT_EQ(types(), "N/N/N");
}

TEST_F(RoutingTest, VirtualLinkIsMadeWhenBothSidesConfigureIt)
{
    areasAcrossR1AndR2();
    EXPECT_EQ(number("SELECT con_to_backbone FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), 0);

    // R2's identifier is its highest address, compared as a number: R1 holds
    // a line naming R2 otherwise, which no end of R2's ever pairs with.
    inRouter("R1", "o");
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "10.1.1.2"), "");   // lower than 10.2.2.1
    EXPECT_EQ(number("SELECT count(*) FROM pending_virtual_link"), 1);
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "10.2.2.1"), "");
    ASSERT_EQ(number("SELECT count(*) FROM pending_virtual_link"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM ospf_dev_def WHERE virtual_link <> 0"), 0);

    inRouter("R2", "o");
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "192.168.1.1"), "");
    EXPECT_EQ(text("SELECT router_id FROM pending_virtual_link"), "10.1.1.2");
    EXPECT_EQ(number("SELECT con_to_backbone FROM ospf_ip_def WHERE ref = 2 AND int_name = 'Serial1'"), 1);
    EXPECT_EQ(text("SELECT vlink_to_router || '/' || transit_area FROM ospf_dev_def WHERE dev_name = 'R2'"),
              "192.168.1.1/1");
    EXPECT_EQ(text("SELECT vlink_to_router || '/' || transit_area FROM ospf_dev_def WHERE dev_name = 'R1'"),
              "10.2.2.1/1");
    EXPECT_EQ(number("SELECT virtual_link FROM ospf_dev_def WHERE dev_name = 'R1'"), 1);
}

// One end's OSPF process going takes its end of a made link with it; the far
// end's line waits for it again, as typed, and the going end keeps no router ID.
TEST_F(RoutingTest, AMadeVirtualLinkWaitsAgainWhenOneEndsProcessGoes)
{
    areasAcrossR1AndR2();
    inRouter("R1", "o");
    config::ospfRouterId(s(), lab(), "192.168.1.1");
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "10.2.2.1"), "");
    inRouter("R2", "o");
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "192.168.1.1"), "");
    ASSERT_EQ(number("SELECT count(*) FROM ospf_dev_def WHERE virtual_link <> 0"), 2);

    inRouter("R1", "o");
    config::noRouter(s(), lab());
    EXPECT_EQ(text("SELECT router || '/' || area || '/' || router_id FROM pending_virtual_link"), "R2/1/192.168.1.1");
    EXPECT_EQ(number("SELECT typeof(area) = 'integer' FROM pending_virtual_link"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM ospf_dev_def WHERE virtual_link <> 0 OR transit_area <> -1"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM ospf_dev_def WHERE dev_name = 'R1' AND device_id IS NULL"), 1);
}

TEST_F(RoutingTest, PendingVirtualLinksKeepTheRouterNamesApart)
{
    testDatabase(lab()).execute("INSERT INTO pending_virtual_link (router, area, router_id) VALUES ('R1', 1, '10.23.23.23')");
    inRouter("R1", "o");
    config::network(s(), lab(), "192.168.1.0", 0);
    config::network(s(), lab(), "10.1.1.0", 1);
    inRouter("R2", "o");
    config::network(s(), lab(), "10.1.1.0", 1);
    // R1's pending link towards another router is not one towards R2: R2
    // configuring its side waits for R1's.
    EXPECT_EQ(config::areaVirtualLink(s(), lab(), 1, "192.168.1.1"), "");
    EXPECT_EQ(number("SELECT count(*) FROM pending_virtual_link"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM ospf_dev_def WHERE virtual_link <> 0"), 0);
}

// A route typed again is the route the router has already: stored once, so the
// configuration lists it once.
TEST_F(RoutingTest, StaticRoutesAreStoredOnceTheDefaultRouteAmongThem)
{
    useDevice("R1");
    const auto accepted = [&](const std::string& text) {
        line(text);
        return outcome.runs() && !outcome.rejected;
    };
    EXPECT_TRUE(accepted("ip route 10.3.3.0 255.255.255.0 10.1.1.2"));
    EXPECT_TRUE(accepted("IP ROUTE 10.3.3.0 255.255.255.0 10.1.1.2"));
    EXPECT_TRUE(accepted("ip route 010.3.3.0 255.255.255.000 10.1.1.02"));   // the same route, as values
    EXPECT_TRUE(accepted("ip route 0.0.0.0 0.0.0.0 10.1.1.2"));
    // A mask without bits fits no destination but 0.0.0.0: refused.
    EXPECT_FALSE(accepted("ip route 10.0.0.0 0.0.0.0 10.1.1.2"));
    EXPECT_EQ(outcome.message, "%Inconsistent address and mask");
    EXPECT_EQ(text("SELECT group_concat(dest_ipadd || ' ' || dest_mask || ' ' || nexthop_ipadd || ' ' || refdev, ';')"
                   " FROM staticroutedet"),
              "10.3.3.0 255.255.255.0 10.1.1.2 1;0.0.0.0 0.0.0.0 10.1.1.2 1");
}

TEST_F(RoutingTest, RedistributionRecordsOrWaitsForDefaultMetricByItsValues)
{
    struct Case {
        const char* protocol;
        const char* line;
        const char* recorded;   // flag of the row written at once, "" for none
    };
    const Case cases[] = {
        {"r", "redistribute ospf 1 metric 2", "ospftorip"},
        {"r", "redistribute eigrp 100 metric 2", "eigrptorip"},
        {"r", "redistribute static metric 1", "statictorip"},
        {"e", "redistribute rip metric 1544 2000 255 1 1500", "riptoeigrp"},
        {"e", "redistribute rip metric 1", ""},
        {"e", "redistribute ospf 1 metric 1544 2000 255 1 1500", "ospftoeigrp"},
        {"o", "redistribute eigrp 100 subnets", ""},
        {"o", "redistribute eigrp 100 metric 20 subnets", "eigrptoospf"},
        {"o", "redistribute rip metric 20 subnets", "riptoospf"},
        {"r", "redis static metric 1", "statictorip"},
        {"r", "redistribute rip", ""},
        {"r", "redistribute connected", ""},
    };
    for (const auto& c : cases) {
        testDatabase(lab()).execute("DELETE FROM redist_tbl");
        routerLine("R1", c.protocol, c.line);
        const std::string expected = *c.recorded ? std::string(c.protocol) + " " + c.recorded + " 1" : "";
        const std::string flag = *c.recorded ? c.recorded : "ref";
        EXPECT_EQ(text("SELECT nw_protocol || ' ' || '" + flag + "' || ' ' || ref FROM redist_tbl WHERE " + flag
                       + " <> 0"),
                  expected)
            << c.line;
        EXPECT_EQ(number("SELECT count(*) FROM redist_tbl"), *c.recorded ? 1 : 0) << c.line;
    }
    EXPECT_EQ(number("SELECT count(*) FROM pending_redistribution"), 0);
}

TEST_F(RoutingTest, DefaultMetricRecordsWhatItsOwnRouterAndProtocolRemembered)
{
    routerLine("R1", "r", "redistribute static");
    routerLine("R1", "r", "redistribute static");
    routerLine("R1", "r", "redistribute eigrp 100");
    // Another router and another protocol find nothing of R1's RIP.
    routerLine("R2", "e", "default-metric 10 10 10 10 10");
    routerLine("R1", "e", "default-metric 10 10 10 10 10");
    EXPECT_EQ(number("SELECT count(*) FROM redist_tbl"), 0);

    routerLine("R1", "r", "default-metric 10");
    EXPECT_EQ(text("SELECT group_concat(statictorip || eigrptorip || ref, ',') FROM redist_tbl"), "101,011");
    routerLine("R1", "r", "default-metric 10");   // each remembered source is recorded once
    EXPECT_EQ(number("SELECT count(*) FROM redist_tbl"), 2);

    routerLine("R1", "o", "redistribute static");
    routerLine("R1", "o", "default-metric 10");
    EXPECT_EQ(number("SELECT count(*) FROM redist_tbl"), 2);
}

// What a router redistributes follows the lines it holds: a source typed
// again replaces its line, a default metric held records the sources waiting
// for one (typed before or after it), and each "no" form takes back exactly
// what its line recorded.
TEST_F(RoutingTest, RedistributionFollowsTheLinesTheRouterHolds)
{
    const struct {
        const char* protocol;
        const char* line;
        const char* recorded;   // the router's rows, in table order
        const char* waiting;    // the sources waiting for a default metric
    } steps[] = {
        {"r", "redistribute static", "", "static"},
        {"r", "default-metric 3", "statictorip", ""},
        {"r", "redistribute eigrp 10", "statictorip,eigrptorip", ""},
        {"r", "no default-metric", "", "static,eigrp"},
        {"r", "redistribute static metric 2", "statictorip", "eigrp"},
        {"r", "no redistribute static", "", "eigrp"},
        {"r", "redistribute static", "", "eigrp,static"},
        {"r", "no redistribute eigrp 10", "", "static"},
        {"o", "redistribute rip metric 20 subnets", "riptoospf", "static"},
        {"o", "redistribute rip subnets", "", "static"},
        {"o", "redistribute rip metric 20 subnets", "riptoospf", "static"},
        {"o", "no redistribute rip metric 20 subnets", "", "static"},
    };
    const std::string flags = "(CASE WHEN statictorip THEN 'statictorip' WHEN eigrptorip THEN 'eigrptorip' "
                              "WHEN riptoospf THEN 'riptoospf' ELSE '?' END)";
    for (const auto& step : steps) {
        routerLine("R1", step.protocol, step.line);
        EXPECT_EQ(text("SELECT ifnull(group_concat(f, ','), '') FROM (SELECT " + flags
                       + " AS f FROM redist_tbl WHERE ref = 1 ORDER BY rowid)"),
                  step.recorded)
            << step.line;
        EXPECT_EQ(text("SELECT ifnull(group_concat(source, ','), '') FROM (SELECT source FROM pending_redistribution "
                       "WHERE router = 'R1' ORDER BY rowid)"),
                  step.waiting)
            << step.line;
    }
}

// A lab's own redistribution is taken back by the "no" form of its source.
TEST_F(RoutingTest, NoRedistributeTakesBackTheLabsOwnRow)
{
    testDatabase(lab()).execute("INSERT INTO redist_tbl (nw_protocol, statictoospf, ref) VALUES ('o', 1, 1), ('o', 1, 2)");
    routerLine("R1", "o", "no redistribute static");
    EXPECT_EQ(column("SELECT ref FROM redist_tbl"), (std::vector<std::string>{"2"}));
}

// A number is read once, where its placeholder accepts it: the setting holds
// the number, however it was written.
TEST_F(RoutingTest, RipSettingsHoldTheNumbersTheirWordsRead)
{
    inRouter("R1", "r");
    s().mode = Mode::Router;
    const struct {
        const char* line;
        const char* variable;
        const char* stored;
    } cases[] = {
        {"timers 30 180 180 240", "rip_timers", "30 180 180 240"},
        {"timers 030 180 +180 240.0", "rip_timers", "30 180 180 240"},
        {"maximum-paths 4", "rip_maximum_paths", "4"},
        {"maximum-paths 004", "rip_maximum_paths", "4"},
    };
    for (const auto& c : cases) {
        line(c.line);
        EXPECT_EQ(variableValue(lab(), c.variable, "R1"), c.stored) << c.line;
    }
}

// A line typed under one routing process acts on that process only: the
// process the mode was entered for, read when it was entered, and not
// another one of the router (another protocol, another number or name,
// IPv4 beside IPv6). Each case: the lines that open process A and give it a
// value and then open B, the line typed under B, and what A and B hold.
TEST_F(RoutingTest, ALineTypedUnderOneProcessDoesNotActOnAnother)
{
    const auto statements = [](const char* protocol, int as) {
        return "SELECT coalesce(group_concat(network, ','), '') FROM network_statement WHERE router = 'R1' AND protocol = '"
               + std::string(protocol) + "' AND as_number = " + std::to_string(as);
    };
    const std::string ripng = "SELECT coalesce(maximum_path, '') || '/' || coalesce(update_timer, '') FROM "
                              "IPV6_riprouter_info WHERE ref = 1 AND rip_name = ";
    struct Case {
        std::vector<std::string> lines;   // open A, set it, open B
        const char* underB;
        std::string holdsA;               // a query and what it answers after the line
        const char* aAfter;
        std::string holdsB;
        const char* bAfter;
    };
    const Case cases[] = {
        {{"router eigrp 100", "network 10.0.0.0", "router eigrp 200"}, "network 192.168.1.0",
         statements("e", 100), "10.0.0.0", statements("e", 200), "192.168.1.0"},
        {{"router eigrp 200", "network 10.0.0.0", "router eigrp 0100"}, "network 192.168.1.0",
         statements("e", 200), "10.0.0.0", statements("e", 100), "192.168.1.0"},
        {{"router ospf 1", "network 10.0.0.0 0.255.255.255 area 0", "router rip"}, "network 192.168.1.0",
         statements("o", 0), "10.0.0.0", statements("r", 0), "192.168.1.0"},
        {{"router eigrp 100", "network 10.0.0.0", "router bgp 100"}, "network 192.168.1.0",
         statements("e", 100), "10.0.0.0", statements("b", 100), "192.168.1.0"},
        {{"router bgp 100", "network 10.0.0.0", "router eigrp 100"}, "network 192.168.1.0",
         statements("b", 100), "10.0.0.0", statements("e", 100), "192.168.1.0"},
        {{"ipv6 router rip A", "maximum-paths 2", "ipv6 router rip B"}, "maximum-paths 3",
         ripng + "'A'", "2/", ripng + "'B'", "3/"},
        {{"ipv6 router rip B", "timers 10 40 40 60", "ipv6 router rip A"}, "timers 20 80 80 120",
         ripng + "'B'", "/10", ripng + "'A'", "/20"},
        {{"ipv6 router rip A", "timers 10 40 40 60", "ipv6 router ospf 1"}, "router-id 3.3.3.3",
         ripng + "'A'", "/10", "SELECT group_concat(router_id) FROM IPV6_OSPF_Info WHERE ref = 1", "3.3.3.3"},
        {{"ipv6 router eigrp 10", "router-id 1.1.1.1", "ipv6 router ospf 1"}, "router-id 3.3.3.3",
         "SELECT group_concat(router_id) FROM IPV6_eigrp_info WHERE ref = 1", "1.1.1.1",
         "SELECT group_concat(router_id) FROM IPV6_OSPF_Info WHERE ref = 1", "3.3.3.3"},
        {{"router eigrp 10", "network 10.0.0.0", "ipv6 router eigrp 10"}, "router-id 2.2.2.2",
         statements("e", 10), "10.0.0.0", "SELECT group_concat(router_id) FROM IPV6_eigrp_info WHERE ref = 1", "2.2.2.2"},
        {{"ipv6 router ospf 1", "router-id 1.1.1.1", "ipv6 router rip A"}, "maximum-paths 4",
         "SELECT group_concat(router_id) FROM IPV6_OSPF_Info WHERE ref = 1", "1.1.1.1", ripng + "'A'", "4/"},
    };
    for (const auto& c : cases) {
        initializeEngine(s(), lab(), QUILLOR_APP_DIR);   // a fresh default lab per case
        useDevice("R1");
        s().leaveModes();
        const std::string where = c.lines.front() + " ... " + c.underB;
        for (const auto& text : c.lines) {
            line(text);
            ASSERT_TRUE(outcome.runs()) << where << ": " << text;
        }
        line(c.underB);
        EXPECT_TRUE(outcome.runs()) << where;
        EXPECT_EQ(text(c.holdsA), c.aAfter) << where;
        EXPECT_EQ(text(c.holdsB), c.bAfter) << where;
    }
}

} // namespace
} // namespace kestrun::testing
