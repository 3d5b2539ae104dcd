// IPv6 forwarding over the default lab's chain R1 - R2 - R3 (Serial0 of R1 to
// Serial0 of R2 in 2001:db8:12::/64, Serial1 of R2 to Serial0 of R3 in
// 2001:db8:23::/64), all interfaces up: what each case changes decides
// whether the routers' IPv6 tables carry the packet and its reply (unicast
// routing, prefixes, and the routing protocols' agreement across each link).
#include "LabAccess.h"
#include "Ipv6Path.h"

#include "LabData.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestrun::test {
namespace {

// The last hex digit is left off, so a test appends exactly one: k12 + "1" is the full form of
// 2001:db8:12::1. The tables are filled in this form and paths come back in it.
const std::string k12 = "2001:0db8:0012:0000:0000:0000:0000:000";
const std::string k23 = "2001:0db8:0023:0000:0000:0000:0000:000";

class Ipv6Path : public ::testing::Test {
public:   // the cases below change the lab through these
    // The engine is initialised first, since the helpers below need the lab's table names and its
    // database. Each cable takes two link calls, one per end, with the two addresses swapped.
    void SetUp() override
    {
        initializeEngine(session, lab, QUILLOR_APP_DIR);
        session.deviceName = session.hostName = "R1";
        session.deviceKind = DeviceKind::Router;
        link("R1", "Serial0", k12 + "1", k12 + "2");
        link("R2", "Serial0", k12 + "2", k12 + "1");
        link("R2", "Serial1", k23 + "2", k23 + "3");
        link("R3", "Serial0", k23 + "3", k23 + "2");
        for (const char* dev : {"R1", "R2", "R3"}) routes(dev, "enable");
        sql("UPDATE " + lab.routerInterfaceTable + " SET int_status = 1");
    }

    // The device number comes back as a subselect in parentheses, so the same text works as a
    // comparison value in a WHERE and as a column in an INSERT ... SELECT.
    std::string router(const std::string& dev) const
    {
        return "(SELECT dev_no FROM " + lab.routerDeviceTable + " WHERE dev_name = '" + dev + "')";
    }

    // Writes one end only and updates a row that must already exist; a name without a row changes
    // nothing. The values follow the order of the question marks: address, next hop, interface.
    void link(const std::string& dev, const std::string& intName, const std::string& ip, const std::string& next)
    {
        sql("UPDATE IPV_Info SET ip_fulladd = ?, subnet_mask = '64', next_hopip = ?, next_hopmask = '64' "
            "WHERE int_name = ? AND ref = " + router(dev), {ip, next, intName});
    }
    // Each device is a column of the variables table, so its name is part of the statement while
    // the value is bound. "enable" turns IPv6 routing on, and the cases use "UA" for off.
    void routes(const std::string& dev, const std::string& value)
    {
        sql("UPDATE " + lab.variablesTable + " SET " + dev + " = ? WHERE Config_Variable = 'unicast_routing'", {value});
    }
    // Every serial interface runs the protocol ('r', 'o' or 'e'), in one
    // process name, area or autonomous system.
    void everywhere(char letter)
    {
        // Serial1 of R1 and of R3 is no part of the chain, but the ring test cables these two and
        // relies on them running the protocol too.
        for (const char* dev : {"R1", "R2", "R3"})
            for (const char* i : {"Serial0", "Serial1"}) runs(letter, dev, i);
    }
    // A second protocol on the same interface overwrites the letter in IPV_Info, but its row in
    // the protocol's own table is added beside the first one's. The case with RIPng and OSPFv3 on
    // every link therefore leaves the letter 'o' and rows in both tables.
    void runs(char letter, const std::string& dev, const std::string& i)
    {
        sql("UPDATE IPV_Info SET nw_protocol = ? WHERE int_name = ? AND ref = " + router(dev), {std::string(1, letter), i});
        if (letter == 'r') sql("INSERT INTO IPV6_rip_info (int_name, rip_name, ref) SELECT ?, 'RIPNG', " + router(dev), {i});
        if (letter == 'o')
            sql("INSERT INTO IPV6_OSPF_Info (int_name, int_area_num, proc_id, ref) SELECT ?, 0, 1, " + router(dev), {i});
        // In this table shut_down = 1 means the process is running; the case that shuts down the
        // middle router writes 0.
        if (letter == 'e')
            sql("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref, router_id, shut_down) SELECT ?, 10, "
                    + router(dev) + ", '1.1.1.1', 1",
                {i});
    }
    void sql(const std::string& text, const platform::db::Params& p = {}) { testDatabase(lab).execute(text, p); }

    SessionState session;
    Lab lab;
};

TEST_F(Ipv6Path, TheTablesDecideEachHop)
{
    // A path lists two addresses per link, the one the packet leaves from and the one it arrives
    // at. R2 therefore appears twice, with Serial0 and then Serial1.
    const std::vector<std::string> toR3 = {k12 + "1", k12 + "2", k23 + "2", k23 + "3"};
    struct Case {
        const char* what;
        std::function<void(Ipv6Path&)> change;
        bool reached;
    };
    const Case cases[] = {
        {"no routing protocol: R1 knows only its own prefix", [](Ipv6Path&) {}, false},
        {"the router entered routes no IPv6", [](Ipv6Path& t) { t.everywhere('r'); t.routes("R2", "UA"); }, false},
        {"the target's router routes no IPv6", [](Ipv6Path& t) { t.everywhere('r'); t.routes("R3", "UA"); }, false},
        {"the sending router routes no IPv6", [](Ipv6Path& t) { t.everywhere('r'); t.routes("R1", "UA"); }, false},
        {"ends in different prefixes",
         [](Ipv6Path& t) {
             // Only R3's end changes. Its /48 still covers the three groups 2001:0db8:0023, but
             // R2's end stays /64, so the two ends no longer name the same prefix.
             t.everywhere('r');
             t.sql("UPDATE IPV_Info SET subnet_mask = '48' WHERE int_name = 'Serial0' AND ref = 3");
         },
         false},
        {"RIPng with one process name", [](Ipv6Path& t) { t.everywhere('r'); }, true},
        {"RIPng names differ",
         [](Ipv6Path& t) { t.everywhere('r'); t.sql("UPDATE IPV6_rip_info SET rip_name = 'OTHER' WHERE int_name = 'Serial0' AND ref = 3"); },
         false},
        {"a link's interface shut",
         [](Ipv6Path& t) { t.everywhere('r'); t.sql("UPDATE " + t.lab.routerInterfaceTable + " SET int_status = 0 WHERE int_name = 'Serial0' AND ref = 3"); },
         false},
        {"OSPFv3 areas agree", [](Ipv6Path& t) { t.everywhere('o'); }, true},
        {"OSPFv3 areas differ",
         [](Ipv6Path& t) { t.everywhere('o'); t.sql("UPDATE IPV6_OSPF_Info SET int_area_num = 1 WHERE ref = 3"); },
         false},
        {"EIGRP with router ids and no shutdown", [](Ipv6Path& t) { t.everywhere('e'); }, true},
        {"EIGRP without a router id",
         [](Ipv6Path& t) { t.everywhere('e'); t.sql("UPDATE IPV6_eigrp_info SET router_id = NULL WHERE ref = 2"); },
         false},
        {"EIGRP shut down on the router in the middle",
         [](Ipv6Path& t) { t.everywhere('e'); t.sql("UPDATE IPV6_eigrp_info SET shut_down = 0 WHERE ref = 2"); },
         false},
        {"EIGRP autonomous systems differ",
         [](Ipv6Path& t) { t.everywhere('e'); t.sql("UPDATE IPV6_eigrp_info SET eigrp_num = 20 WHERE ref = 3"); },
         false},
        {"RIPng on one link, OSPFv3 on the other: nothing passes between them",
         [](Ipv6Path& t) {
             // Each link agrees on its own protocol, but R1 could learn the R2-R3 prefix only if
             // R2 passed it from OSPFv3 into RIPng.
             t.runs('r', "R1", "Serial0"); t.runs('r', "R2", "Serial0");
             t.runs('o', "R2", "Serial1"); t.runs('o', "R3", "Serial0");
         },
         false},
        {"RIPng and OSPFv3 on every link", [](Ipv6Path& t) { t.everywhere('r'); t.everywhere('o'); }, true},
    };
    for (const auto& c : cases) {
        // The lab is set up anew for each case, because the cases insert rows and change settings
        // that would otherwise carry over into the next one.
        SetUp();
        c.change(*this);
        const auto path = findIpv6Path(lab, "R1", "2001:db8:23::3/64");
        EXPECT_EQ(path, c.reached ? toR3 : std::vector<std::string>{}) << c.what;
    }
}

TEST_F(Ipv6Path, PingAndTracerouteCompareTheNormalForm)
{
    everywhere('r');
    struct Case { const char* target; bool reached; };
    const Case cases[] = {
        {"2001:db8:23::3/64", true},
        {"2001:db8:23:0:0:0:0:3", true},                     // the same address written out
        {"2001:0db8:0023:0000:0000:0000:0000:0003", true},
        {"2001:DB8:23:0:0:0:0:3", true},                     // letters compare in either case
        {"2001:db8:23::9/64", false},
        {"::1", true},
        {"2001:db8:12::1/64", true},                         // own address while the router routes IPv6
    };
    // 2001:db8:23::9 lies in a prefix R1 has a route to, yet no interface holds it, so a route
    // alone does not make a target reachable.
    for (const auto& c : cases) EXPECT_EQ(pingIpv6(session, lab, c.target), c.reached) << c.target;

    EXPECT_EQ(tracerouteIpv6(session, lab, "2001:db8:23::9/64"), "");   // unreachable: no reply
    // The reply numbers every address of the path, beginning with the sender's own, so a neighbour
    // one link away takes two lines.
    EXPECT_EQ(tracerouteIpv6(session, lab, "2001:db8:12::2/64"),
              "\r\nType escape sequence to abort.\r\nTracing route to " + k12 + "2, 1000 msec 8 msec 4 msec "
              "\r\n1 " + k12 + "1 ,1000 msec 8 msec 4 msec\r\n2 " + k12 + "2 ,1000 msec 8 msec 4 msec");
    routes("R1", "UA");   // its own address then needs a path like any other
    EXPECT_FALSE(pingIpv6(session, lab, "2001:db8:12::1/64"));
}

// The replies show the target in full form without its prefix length, except ::1, which appears as
// typed. Each target is also put to pingIpv6, so the text and the flag must agree.
TEST_F(Ipv6Path, PingRepliesAndTheReachableFlag)
{
    everywhere('r');
    struct Case { const char* target; bool reached; std::string reply; };
    const Case cases[] = {
        {"::1", true, "\r\n64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms"},
        {"2001:db8:23::3/64", true,
         "\r\nType escape sequence to abort.\r\nSending 5,100-byte ICMP Echos to  " + k23 + "3 ,\r\n"
         "Timeout is 2 seconds:\r\n !!!!! \r\nSuccess rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms"},
        {"2001:db8:23::9/64", false, "Trying " + k23 + "9\r\n% Destination unreachable; gateway or host down"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pingIpv6Reply(session, lab, c.target), c.reply) << c.target;
        EXPECT_EQ(pingIpv6(session, lab, c.target), c.reached) << c.target;
    }
}

// R1 Serial1 - R3 Serial1 closes a ring running RIPng: R1 reaches R2's
// address on its own link; the R2-R3 prefix is one hop away through either
// neighbour, and of equal routes the one through the router reached first
// (R2, in name order) is followed, as the IPv4 tables do.
TEST_F(Ipv6Path, ARingTakesTheBestRoute)
{
    const std::string k13 = "2001:0db8:0013:0000:0000:0000:0000:000";
    // The cable is entered at both ends by device and interface name, and then both ends get
    // addresses. SetUp has already brought every interface up, so the status needs no change.
    sql("UPDATE " + lab.routerInterfaceTable
        + " SET next_hop_devname = 'R3', next_hop_intname = 'Serial1' WHERE int_name = 'Serial1' AND ref = " + router("R1"));
    sql("UPDATE " + lab.routerInterfaceTable
        + " SET next_hop_devname = 'R1', next_hop_intname = 'Serial1' WHERE int_name = 'Serial1' AND ref = " + router("R3"));
    link("R1", "Serial1", k13 + "1", k13 + "3");
    link("R3", "Serial1", k13 + "3", k13 + "1");
    everywhere('r');
    // No router has this prefix, so the search must come back empty even though the ring offers a
    // way round without end.
    EXPECT_TRUE(findIpv6Path(lab, "R1", "2001:db8:99::9/64").empty());
    EXPECT_EQ(findIpv6Path(lab, "R1", "2001:db8:12::2/64"), (std::vector<std::string>{k12 + "1", k12 + "2"}));
    // The target belongs to R3, which is also R1's direct neighbour, but the route is chosen by
    // prefix and not by the router that holds the address. The path therefore has four addresses
    // through R2 instead of crossing the R1-R3 link.
    EXPECT_EQ(findIpv6Path(lab, "R1", "2001:db8:23::3/64"),
              (std::vector<std::string>{k12 + "1", k12 + "2", k23 + "2", k23 + "3"}));
    EXPECT_EQ(findIpv6Path(lab, "R1", "2001:db8:13::3/64"), (std::vector<std::string>{k13 + "1", k13 + "3"}));
}

} // namespace
} // namespace kestrun::test
