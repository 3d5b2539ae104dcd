// BGP neighbours, peer groups, shutdown, "clear ip bgp" and the default local
// preference on the default lab, and the route-map entries with their match
// and set clauses.
#include "LabAccess.h"
#include "Bgp.h"
#include "ConfigFixture.h"
#include "ConfigSupport.h"
#include "RouteMaps.h"
#include "Routing.h"

namespace kestrun::testing {
namespace {

const char* const kNeighbourRefused = "Neighbor ip doesn't match or check the AS number of this router";
const char* const kNoSuchAs = "This autonomous system number doesn't exist";
const char* const kNoSuchGroup = "Peer group name doesn't exist,first configure the peer";

class BgpTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        addressRouterChain();
    }

    // "router bgp AS" on a router, then its network statements.
    void routerBgp(const std::string& device, long as, std::initializer_list<const char*> networks = {})
    {
        useDevice(device);
        s().routerProtocol = RouterProtocol::Bgp;
        s().routerProcess.number = as;
        for (const char* n : networks) config::network(s(), lab(), n, 0);
    }

    // A line typed in the router mode (a "clear" line at the privileged
    // prompt), through the command tree to its handler; its reply, none when
    // it answers nothing.
    std::optional<std::string> typed(const std::string& text)
    {
        s().mode = text.starts_with("clear") ? Mode::Privileged : Mode::Router;
        line(text);
        if (outcome.message && outcome.message->empty()) return std::nullopt;
        return outcome.message;
    }
    std::optional<std::string> neighbor(const std::string& line) { return typed(line); }
    std::optional<std::string> shutdown(const std::string& line) { return typed(line); }
    std::optional<std::string> clear(const std::string& line) { return typed(line); }

    long long devNo(const std::string& device) { return bgp::deviceNumber(lab(), device); }

    // The router's neighbour rows in table order: address/AS/conn/weight/group/shutdown.
    std::vector<std::string> rows(const std::string& device)
    {
        return column("SELECT ifnull(neg_ip, '-') || '/' || neg_asnum || '/' || neg_conn || '/' || weight || '/' || "
                      "ifnull(peer_grpname, '-') || '/' || shutdown FROM bgp_negtbl WHERE ref = ? ORDER BY rowid",
                      {devNo(device)});
    }
    using Rows = std::vector<std::string>;

    void exec(const std::string& sql) { testDatabase(lab()).execute(sql); }
};

TEST_F(BgpTest, NeighbourAddressIsTheFarEndOfALinkInTheConfiguredAs)
{
    struct Case {
        const char* what;
        long r1As;          // AS of the process being configured on R1
        const char* line;
        std::optional<std::string> reply;  // none: accepted
    };
    const Case cases[] = {
        {"far end, its AS", 100, "neighbor 10.1.1.2 remote-as 200", std::nullopt},
        {"far end, another AS", 100, "neighbor 10.1.1.2 remote-as 300", kNoSuchAs},
        {"far end, AS 0", 100, "neighbor 10.1.1.2 remote-as 0", kNoSuchAs},
        {"own address", 100, "neighbor 10.1.1.1 remote-as 200", kNeighbourRefused},
        {"no link of R1", 100, "neighbor 10.2.2.2 remote-as 200", kNeighbourRefused},
        {"LAN address", 100, "neighbor 192.168.1.2 remote-as 200", kNeighbourRefused},
        {"link in another AS than the process", 300, "neighbor 10.1.1.2 remote-as 200", kNeighbourRefused},
        {"password", 100, "neighbor 10.1.1.2 password secret", std::nullopt},
        {"weight", 100, "neighbor 10.1.1.2 weight 10", std::nullopt},
        {"shutdown word in the third place is another form", 100, "neighbor 10.1.1.2 shutdown", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM bgp_negtbl");
        routerBgp("R2", 200, {"10.1.1.0"});
        routerBgp("R1", 100, {"10.1.1.0"});
        s().routerProcess.number = c.r1As;
        EXPECT_EQ(neighbor(c.line), c.reply) << c.line;
        const bool stored = !c.reply && !std::string(c.line).ends_with("shutdown");
        EXPECT_EQ(rows("R1").size(), stored ? 1u : 0u) << c.line;
    }
}

TEST_F(BgpTest, Lookups)
{
    routerBgp("R1", 100, {"10.1.1.0", "192.168.1.0"});
    routerBgp("R2", 200, {"10.1.1.0"});
    // A LAN interface whose next hop is an address without a router behind it.
    testDatabase(lab()).execute("UPDATE bgp_ip_def SET next_hopip = '192.168.1.9', next_hop_devname = NULL "
                       "WHERE ref = ? AND int_name = 'Ethernet0'",
                       {devNo("R1")});
    struct Case {
        const char* device;
        long processAs;
        const char* address;
        const char* far;
    };
    const Case cases[] = {
        {"R1", 100, "10.1.1.2", "R2"},
        {"R1", 100, "192.168.1.9", ""},     // no router at the far end
        {"R1", 200, "10.1.1.2", ""},        // the link is in AS 100
        {"R1", 100, "10.1.1.1", ""},        // its own address
        {"R2", 200, "10.1.1.1", "R1"},
        {"R2", 200, "10.2.2.2", ""},        // the link to R3 is in no AS
        {"R3", 200, "10.2.2.1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bgp::neighbourDevice(lab(), c.address, devNo(c.device), c.processAs), c.far)
            << c.device << " " << c.address;
    EXPECT_EQ(devNo("NOSUCH"), 0);
    EXPECT_TRUE(bgp::runsAs(lab(), devNo("R2"), 200));
    EXPECT_FALSE(bgp::runsAs(lab(), devNo("R2"), 100));
    EXPECT_FALSE(bgp::runsAs(lab(), devNo("R3"), 0));   // no BGP interface: AS 0 is no AS
    routerBgp("R1", 100);
    neighbor("neighbor GRP peer-group");
    neighbor("neighbor 10.1.1.2 weight 1");
    EXPECT_TRUE(bgp::peerGroupExists(lab(), "grp", devNo("R1")));   // names compare without case
    EXPECT_FALSE(bgp::peerGroupExists(lab(), "GRP", devNo("R2")));
    EXPECT_TRUE(bgp::neighbourExists(lab(), "10.1.1.2", devNo("R1")));
    EXPECT_FALSE(bgp::neighbourExists(lab(), "10.1.1.2", devNo("R2")));
}

TEST_F(BgpTest, RemoteAsTakesTheNeighbourRoutersFirstBgpInterface)
{
    // R3 has no BGP interface: every number is refused.
    routerBgp("R2", 200, {"10.1.1.0", "10.2.2.0"});
    EXPECT_EQ(neighbor("neighbor 10.2.2.2 remote-as 0"), kNoSuchAs);
    EXPECT_EQ(neighbor("neighbor 10.2.2.2 remote-as 300"), kNoSuchAs);
    // AS numbers above 16 bits compare as themselves.
    routerBgp("R3", 64000, {"10.2.2.0"});
    routerBgp("R2", 200);
    EXPECT_EQ(neighbor("neighbor 10.2.2.2 remote-as 64000"), std::nullopt);
    EXPECT_EQ(neighbor("neighbor 10.2.2.2 remote-as 30000"), kNoSuchAs);
    EXPECT_EQ(rows("R2"), (Rows{"10.2.2.2/64000/1/0/-/0"}));
}

TEST_F(BgpTest, RowsOfRemoteAsWeightAndPassword)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    routerBgp("R1", 100, {"10.1.1.0"});
    // A weight before remote-as makes a row of its own, without connection.
    EXPECT_EQ(neighbor("neighbor 10.1.1.2 weight 5"), std::nullopt);
    EXPECT_EQ(neighbor("neighbor 10.1.1.2 remote-as 200"), std::nullopt);
    EXPECT_EQ(neighbor("neighbor 10.1.1.2 remote-as 200"), std::nullopt);
    EXPECT_EQ(rows("R1"), (Rows{"10.1.1.2/0/0/5/-/0", "10.1.1.2/200/1/0/-/0", "10.1.1.2/200/1/0/-/0"}));
    // A later weight sets every row of the address.
    neighbor("neighbor 10.1.1.2 weight 40");
    EXPECT_EQ(rows("R1"), (Rows{"10.1.1.2/0/0/40/-/0", "10.1.1.2/200/1/40/-/0", "10.1.1.2/200/1/40/-/0"}));
    neighbor("neighbor 10.1.1.2 password s3cret");
    EXPECT_EQ(text("SELECT neg_pass FROM bgp_negtbl WHERE ref = ? ORDER BY rowid DESC", {devNo("R1")}), "s3cret");
    // Another router's rows are its own.
    EXPECT_TRUE(rows("R2").empty());
}

TEST_F(BgpTest, PeerGroups)
{
    routerBgp("R3", 300, {"10.2.2.0"});
    routerBgp("R1", 100, {"10.1.1.0"});
    routerBgp("R2", 200, {"10.1.1.0", "10.2.2.0"});
    // A word without a dot is a group: "peer-group" makes its one row, the
    // other forms set their value on it, and need it first.
    EXPECT_EQ(neighbor("neighbor GRP remote-as 100"), kNoSuchGroup);
    for (const char* line : {"neighbor GRP peer-group", "neighbor GRP remote-as 100", "neighbor GRP weight 9",
                             "neighbor GRP peer-group"})
        EXPECT_EQ(neighbor(line), std::nullopt) << line;
    EXPECT_EQ(rows("R2"), (Rows{"-/100/0/9/GRP/0"}));
    // Each "no" form takes out its own value; the group stays until its own line goes.
    typed("no neighbor GRP remote-as 100");
    EXPECT_EQ(rows("R2"), (Rows{"-/0/0/9/GRP/0"}));

    exec("DELETE FROM bgp_negtbl");
    EXPECT_EQ(neighbor("neighbor 10.1.1.1 peer-group GRP"), kNoSuchGroup);
    neighbor("neighbor GRP peer-group");
    EXPECT_EQ(neighbor("neighbor 10.1.1.1 peer-group GRP"), std::nullopt);
    EXPECT_EQ(rows("R2"), (Rows{"10.1.1.1/0/0/0/GRP/0"}));
    // A second address takes the group row over.
    EXPECT_EQ(neighbor("neighbor 10.2.2.2 peer-group GRP"), std::nullopt);
    EXPECT_EQ(rows("R2"), (Rows{"10.2.2.2/0/0/0/GRP/0"}));
    // Groups belong to their router.
    routerBgp("R1", 100);
    EXPECT_EQ(neighbor("neighbor 10.1.1.2 peer-group GRP"), kNoSuchGroup);
}

TEST_F(BgpTest, Shutdown)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    routerBgp("R1", 100, {"10.1.1.0"});
    neighbor("neighbor 10.1.1.2 remote-as 200");
    neighbor("neighbor 10.1.1.2 weight 3");
    neighbor("neighbor GRP peer-group");

    struct Case {
        const char* line;
        std::optional<std::string> reply;
        Rows after;
    };
    const Case cases[] = {
        {"neighbor NONE shutdown", "Peer group name doesn't exist",
         {"10.1.1.2/200/1/3/-/0", "-/0/0/0/GRP/0"}},
        {"neighbor 10.1.1.1 shutdown", "Neighbor ip doesn' match", {"10.1.1.2/200/1/3/-/0", "-/0/0/0/GRP/0"}},
        {"neighbor GRP shutdown", std::nullopt, {"10.1.1.2/200/1/3/-/0", "-/0/0/0/GRP/1"}},
        {"neighbor 10.1.1.2 shutdown", std::nullopt, {"10.1.1.2/200/1/3/-/1", "-/0/0/0/GRP/1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shutdown(c.line), c.reply) << c.line;
        EXPECT_EQ(rows("R1"), c.after) << c.line;
    }
}

// Each "no neighbor" form takes back what its keyword set on the router's
// rows of the neighbour; a row left holding nothing goes, and a peer group
// goes whole.
TEST_F(BgpTest, NoNeighbourFormsTakeBackWhatTheirKeywordSet)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    neighbor("neighbor 10.1.1.1 remote-as 100");
    routerBgp("R1", 100, {"10.1.1.0"});
    for (const char* line : {"neighbor 10.1.1.2 remote-as 200", "neighbor 10.1.1.2 password pw", "neighbor 10.1.1.2 weight 3",
                             "neighbor GRP peer-group", "neighbor 10.1.1.2 peer-group GRP"})
        ASSERT_EQ(neighbor(line), std::nullopt) << line;
    ASSERT_EQ(shutdown("neighbor 10.1.1.2 shutdown"), std::nullopt);
    const Rows peer = rows("R2");
    // address/AS/conn/weight/group/shutdown/password
    const auto held = [this] {
        return column("SELECT ifnull(neg_ip, '-') || '/' || neg_asnum || '/' || neg_conn || '/' || weight || '/' || "
                      "ifnull(peer_grpname, '-') || '/' || shutdown || '/' || ifnull(neg_pass, '-') "
                      "FROM bgp_negtbl WHERE ref = ? ORDER BY rowid",
                      {devNo("R1")});
    };
    ASSERT_EQ(held(), (Rows{"10.1.1.2/200/1/3/-/1/-", "10.1.1.2/0/0/3/-/1/pw", "10.1.1.2/0/0/0/GRP/1/-"}));
    const struct {
        const char* line;
        Rows after;
    } steps[] = {
        {"no neighbor 10.1.1.2 shutdown", {"10.1.1.2/200/1/3/-/0/-", "10.1.1.2/0/0/3/-/0/pw", "10.1.1.2/0/0/0/GRP/0/-"}},
        {"no neighbor 10.1.1.2 weight 3", {"10.1.1.2/200/1/0/-/0/-", "10.1.1.2/0/0/0/-/0/pw", "10.1.1.2/0/0/0/GRP/0/-"}},
        {"no neighbor 10.1.1.2 password pw", {"10.1.1.2/200/1/0/-/0/-", "10.1.1.2/0/0/0/GRP/0/-"}},
        {"no neighbor 10.1.1.2 peer-group GRP", {"10.1.1.2/200/1/0/-/0/-", "-/0/0/0/GRP/0/-"}},
        {"no neighbor 10.1.1.2 remote-as 200", {"-/0/0/0/GRP/0/-"}},
        {"no neighbor GRP peer-group", {}},
    };
    for (const auto& step : steps) {
        typed(step.line);
        EXPECT_EQ(held(), step.after) << step.line;
    }
    EXPECT_EQ(rows("R2"), peer);
}

// A process without networks holds its default local preference until the
// "no" form, which puts the router's BGP interfaces back to 100 as well.
TEST_F(BgpTest, DefaultLocalPreferenceIsHeldByTheProcessAndTakenBack)
{
    routerBgp("R2", 200);
    typed("bgp default local-preference 150");
    EXPECT_EQ(text("SELECT router || '/' || as_number || '/' || local_pref FROM bgp_process"), "R2/200/150");
    config::network(s(), lab(), "10.1.1.0", 0);
    typed("bgp default local-preference 300");
    bgp::noDefaultLocalPreference(s(), lab());
    EXPECT_EQ(text("SELECT ifnull(local_pref, 'none') FROM bgp_process"), "none");
    EXPECT_EQ(column("SELECT DISTINCT local_pref FROM bgp_ip_def WHERE ref = ?", {devNo("R2")}), (Rows{"100"}));
}

TEST_F(BgpTest, EachRouterClearsItsOwnRowsUnderItsOwnAs)
{
    routerBgp("R1", 100, {"10.1.1.0"});
    routerBgp("R2", 200, {"10.1.1.0", "10.2.2.0"});
    routerBgp("R3", 300, {"10.2.2.0"});
    EXPECT_EQ(neighbor("neighbor 10.2.2.1 remote-as 200"), std::nullopt);
    neighbor("neighbor GRP peer-group");
    routerBgp("R2", 200);
    neighbor("neighbor 10.1.1.1 remote-as 100");
    neighbor("neighbor 10.2.2.2 remote-as 300");
    neighbor("neighbor GRP peer-group");
    routerBgp("R1", 100);
    neighbor("neighbor 10.1.1.2 remote-as 200");

    // At "#" a router's AS is that of its BGP interfaces: the process typed
    // last on R1 has nothing to do with R2.
    useDevice("R2");
    s().mode = Mode::Privileged;
    s().leaveModes();
    EXPECT_EQ(clear("clear ip bgp 10.2.2.2"), std::nullopt);
    EXPECT_EQ(rows("R2"), (Rows{"10.1.1.1/100/1/0/-/0", "-/0/0/0/GRP/0"}));
    EXPECT_EQ(clear("clear ip bgp 10.9.9.9"), std::nullopt);
    EXPECT_EQ(clear("clear ip bgp *"), std::nullopt);
    EXPECT_TRUE(rows("R2").empty());
    EXPECT_EQ(rows("R1").size(), 1u);
    EXPECT_EQ(rows("R3").size(), 2u);

    // Within a BGP process of another AS than the router's interfaces the rows stay.
    routerBgp("R3", 999);
    EXPECT_EQ(clear("clear ip bgp *"), "Check the autonomous system number of this device");
    EXPECT_EQ(rows("R3").size(), 2u);
}

TEST_F(BgpTest, DefaultLocalPreferenceSetsTheRoutersBgpInterfacesOnly)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    typed("bgp default local-preference 4000000000");
    EXPECT_EQ(column("SELECT int_name || '=' || local_pref FROM bgp_ip_def WHERE ref = ? ORDER BY rowid", {devNo("R2")}),
              (Rows{"Ethernet0=100", "Serial0=4000000000", "Serial1=100"}));
    // Interfaces that join BGP later keep theirs.
    config::network(s(), lab(), "10.2.2.0", 0);
    EXPECT_EQ(text("SELECT local_pref FROM bgp_ip_def WHERE ref = ? AND int_name = 'Serial1'", {devNo("R2")}), "100");
}

TEST_F(BgpTest, LinesWithoutTheirValueChangeNothing)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    routerBgp("R1", 100, {"10.1.1.0"});
    const auto before = column("SELECT local_pref FROM bgp_ip_def ORDER BY rowid");
    for (const char* line : {"neighbor", "neighbor 10.1.1.2 remote-as", "neighbor 10.1.1.2 weight",
                             "neighbor 10.1.1.2 password", "neighbor 10.1.1.2 peer-group", "clear ip bgp",
                             "bgp default local-preference"})
        typed(line);
    EXPECT_TRUE(rows("R1").empty());
    EXPECT_EQ(column("SELECT local_pref FROM bgp_ip_def ORDER BY rowid"), before);
}

TEST_F(BgpTest, NamesAndPasswordsAreStoredAsTyped)
{
    routerBgp("R2", 200, {"10.1.1.0"});
    routerBgp("R1", 100, {"10.1.1.0"});
    // The tree refuses such names; the handlers bind whatever they are given.
    const std::string group = "g');DELETE--";
    Outcome out = Outcome::accepted();
    bgp::peerGroup(s(), lab(), group);
    bgp::neighbourPassword(s(), lab(), "10.1.1.2", "it's", out);
    EXPECT_EQ(column("SELECT ifnull(peer_grpname, '-') || '|' || ifnull(neg_pass, '-') FROM bgp_negtbl ORDER BY rowid"),
              (Rows{group + "|-", "-|it's"}));
    bgp::peerGroupShutdown(s(), lab(), group, out);
    EXPECT_EQ(out.message, std::nullopt);
    bgp::peerGroupShutdown(s(), lab(), "x'OR'a'='a", out);
    EXPECT_EQ(out.message, "Peer group name doesn't exist");
}

// ---- route maps ---------------------------------------------------------------

class RouteMapTest : public BgpTest {
protected:
    // "route-map ..." typed at the configuration prompt through the tree; the
    // map it names becomes the session's, as the console takes it.
    void routeMap(const std::string& text)
    {
        s().mode = Mode::Config;
        line(text);
        if (outcome.runs() && outcome.context) s().routeMapTag = outcome.context->routeMapTag;
    }
    // A match or set line typed in route-map mode through the tree.
    void clause(const std::string& text)
    {
        s().mode = Mode::RouteMap;
        line(text);
    }
    std::vector<std::string> entries(const std::string& columns)
    {
        return column("SELECT " + columns + " FROM rout_map_tbl ORDER BY rowid");
    }
};

TEST_F(RouteMapTest, EntriesAreAddedPerCommand)
{
    useDevice("R1");
    routeMap("route-map OUT permit 10");
    routeMap("route-map OUT permit 10");
    routeMap("route-map OUT deny 20");
    routeMap("route-map OUT PERMIT 30");   // the tree accepts the keyword in any case
    routeMap("ROUTE-MAP OUT Deny 40");
    routeMap("route-map OUT");             // without its sequence: nothing
    const std::string r1 = std::to_string(bgp::deviceNumber(lab(), "R1"));
    EXPECT_EQ(entries("routmap_name || ' ' || seq_num || ' ' || permit || ' ' || ref"),
              (std::vector<std::string>{"OUT 10 1 " + r1, "OUT 10 1 " + r1, "OUT 20 0 " + r1, "OUT 30 1 " + r1,
                                        "OUT 40 0 " + r1}));
}

TEST_F(RouteMapTest, EachClauseFormWritesItsColumnOnEveryEntryOfTheTaggedMap)
{
    struct Case {
        const char* typed;
        const char* column;
        const char* stored;
    };
    const Case cases[] = {
        {"match ip address 15", "acclist_num", "15"},
        {"MATCH IP ADD 15", "acclist_num", "15"},
        {"match metric 4000000000", "metric", "4000000000"},
        {"match ip next-hop 10.1.1.2", "nexthop_ipadd", "10.1.1.2"},
        {"match ip next 010.1.1.02", "nexthop_ipadd", "10.1.1.2"},
        {"match interface Serial0", "int_name", "Serial0"},
        {"set int Ethernet0", "intname_set", "Ethernet0"},
        {"set ip next 10.2.2.2", "nexthop_ipaddset", "10.2.2.2"},
        {"Set Ip Next-Hop 10.2.2.2", "nexthop_ipaddset", "10.2.2.2"},
        {"set met 25", "metric_set", "25"},
        {"set weight 300", "weight_set", "300"},
        {"set local 150", "localpref_set", "150"},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM rout_map_tbl");
        routeMap("route-map OTHER permit 5");
        routeMap("route-map MAP permit 10");
        routeMap("route-map MAP deny 20");
        clause(c.typed);
        const std::string col = c.column;
        EXPECT_EQ(entries("routmap_name || '=' || ifnull(" + col + ", '')"),
                  (std::vector<std::string>{"OTHER=" + std::string(col == "acclist_num" || col == "metric" ? "0" : ""),
                                            "MAP=" + std::string(c.stored), "MAP=" + std::string(c.stored)}))
            << c.typed;
    }
}

TEST_F(RouteMapTest, ClausesReachOnlyTheTaggedMapOfTheCurrentRouter)
{
    routeMap("route-map MAP permit 10");
    useDevice("R2");
    routeMap("route-map OTHER permit 10");
    s().routeMapTag = "MAP";   // R2 has no map of that name
    clause("set weight 7");
    clause("set ip 1.1.1.1");   // no form of two words: nothing
    clause("set weight");       // no value: nothing
    EXPECT_EQ(entries("routmap_name || '=' || ifnull(weight_set, '') || '=' || ifnull(nexthop_ipaddset, '')"),
              (std::vector<std::string>{"MAP==", "OTHER=="}));
}

} // namespace
} // namespace kestrun::testing
