// The redistribute, default-metric and maximum-paths lines of a routing
// process, however they are typed (capitals, abbreviations, numbers with
// leading zeros, the optional words): the process lists each by its values
// in full words, a line typed again for the same source replaces it whatever
// its spelling, and what the router redistributes follows the values, so a
// neighbour's routing table shows the redistributed route.
#include "LabAccess.h"
#include "ShowFixture.h"
#include "DeviceVariables.h"

namespace kestrun::show {
namespace {

class ProcessLines : public ConfiguredShowEngine {
protected:
    // The lines a router lists under the section that begins with `head`.
    static std::string section(const std::string& device, const std::string& head)
    {
        const std::string listed = deviceConfiguration(state(), device);
        const std::size_t at = listed.find(head + "\r\n");
        if (at == std::string::npos) return {};
        const std::size_t end = listed.find("!\r\n", at);
        return listed.substr(at + head.size() + 2, end - at - head.size() - 2);
    }

    // What R1 redistributes, recorded and waiting for a default metric.
    static std::string redistributed()
    {
        return testDatabase(state())
            .scalar("SELECT ifnull(group_concat(f, ','), '') FROM (SELECT nw_protocol || ':' || (CASE "
                    "WHEN statictorip THEN 'statictorip' WHEN eigrptorip THEN 'eigrptorip' WHEN ospftorip THEN 'ospftorip' "
                    "WHEN statictoeigrp THEN 'statictoeigrp' WHEN riptoeigrp THEN 'riptoeigrp' "
                    "WHEN ospftoeigrp THEN 'ospftoeigrp' WHEN statictoospf THEN 'statictoospf' "
                    "WHEN riptoospf THEN 'riptoospf' WHEN eigrptoospf THEN 'eigrptoospf' ELSE '?' END) AS f "
                    "FROM redist_tbl WHERE ref = 1 ORDER BY rowid)")
            .toString();
    }
    static std::string waiting()
    {
        return testDatabase(state())
            .scalar("SELECT ifnull(group_concat(f, ','), '') FROM (SELECT protocol || ':' || source AS f "
                    "FROM pending_redistribution WHERE router = 'R1' ORDER BY rowid)")
            .toString();
    }
};

// Each form under each process: the lines typed (after the router line),
// what the process lists, and what the router redistributes or keeps waiting.
TEST_F(ProcessLines, EachFormIsReadByItsValues)
{
    const struct {
        const char* process;
        const char* typed;
        const char* listed;
        const char* recorded;
        const char* waits;
    } cases[] = {
        // RIP records a source with anything after it; one alone waits for a
        // default metric.
        {"router rip", "REDISTRIBUTE STATIC METRIC 1", " redistribute static metric 1\r\n", "r:statictorip", ""},
        {"router rip", "redis st sub", " redistribute static subnets\r\n", "r:statictorip", ""},
        {"router rip", "Redistribute Ospf 01 Met 002", " redistribute ospf 1 metric 2\r\n", "r:ospftorip", ""},
        {"router rip", "redistribute eigrp 0100", " redistribute eigrp 100\r\n", "", "r:eigrp"},
        {"router rip", "redistribute eigrp 0100\r\n DEFAULT-METRIC 03", " redistribute eigrp 100\r\n default-metric 3\r\n",
         "r:eigrptorip", ""},
        {"router rip", "redistribute connected", " redistribute connected\r\n", "", ""},
        // EIGRP records a metric of five values, or one with "subnets".
        {"router eigrp 100", "REDIST RIP METRIC 01544 2000 255 001 1500",
         " redistribute rip metric 1544 2000 255 1 1500\r\n", "e:riptoeigrp", ""},
        {"router eigrp 100", "redistribute ospf 1 metric 10 subnets", " redistribute ospf 1 metric 10 subnets\r\n",
         "e:ospftoeigrp", ""},
        {"router eigrp 100", "redistribute static metric 10", " redistribute static metric 10\r\n", "", ""},
        {"router eigrp 100", "redistribute static\r\n default-metric 1544 02000 255 1 1500",
         " redistribute static\r\n default-metric 1544 2000 255 1 1500\r\n", "e:statictoeigrp", ""},
        // OSPF records a metric with "subnets" or of five values; an EIGRP
        // source with any metric.
        {"router ospf 1", "redistribute rip metric 20 subnets", " redistribute rip metric 20 subnets\r\n", "o:riptoospf",
         ""},
        {"router ospf 1", "REDIS RIP SUB", " redistribute rip subnets\r\n", "", ""},
        {"router ospf 1", "redistribute eigrp 100 metric 020", " redistribute eigrp 100 metric 20\r\n", "o:eigrptoospf",
         ""},
        {"router ospf 1", "MAXIMUM-PATHS 04\r\n default-metric 020", " default-metric 20\r\n maximum-paths 4\r\n", "", ""},
        // A source typed again replaces its line, whatever the spelling.
        {"router rip", "redistribute ospf 1 metric 2\r\n redistribute ospf 01", " redistribute ospf 1\r\n", "", "r:ospf"},
        {"router rip", "redistribute ospf 01 metric 2\r\n no redistribute ospf 1", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.process) + " / " + c.typed);
        freshLab();
        configure("R1", std::string(c.process) + "\r\n " + c.typed + "\r\n");
        EXPECT_EQ(section("R1", c.process), c.listed);
        EXPECT_EQ(redistributed(), c.recorded);
        EXPECT_EQ(waiting(), c.waits);
    }
}

// R2 redistributes its EIGRP routes into RIP and RIP into EIGRP, each typed
// in capitals, abbreviated and with leading zeros: R1 (RIP) and R3 (EIGRP)
// each learn the network behind the other protocol.
TEST_F(ProcessLines, ARedistributedRouteReachesTheNeighbour)
{
    freshLab();
    configure("R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\n no shutdown\r\n"
                    "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\n no shutdown\r\n"
                    "router rip\r\n network 10.1.1.0\r\n network 192.168.1.0\r\n");
    configure("R2", "interface serial 0\r\n ip address 10.1.1.2 255.255.255.0\r\n no shutdown\r\n"
                    "interface serial 1\r\n ip address 172.16.4.1 255.255.255.0\r\n no shutdown\r\n"
                    "router rip\r\n network 10.1.1.0\r\n REDISTRIBUTE EIGRP 0100\r\n DEFAULT-M 01\r\n"
                    "router eigrp 100\r\n network 172.16.4.0\r\n Redis Rip Met 1544 2000 0255 1 1500\r\n");
    configure("R3", "interface serial 0\r\n ip address 172.16.4.2 255.255.255.0\r\n no shutdown\r\n"
                    "interface ethernet 0\r\n ip address 10.3.3.1 255.255.255.0\r\n no shutdown\r\n"
                    "router eigrp 100\r\n network 172.16.4.0\r\n network 10.3.3.0\r\n");
    EXPECT_EQ(section("R2", "router rip"), " redistribute eigrp 100\r\n network 10.0.0.0\r\n default-metric 1\r\n");
    EXPECT_EQ(section("R2", "router eigrp 100"),
              " redistribute rip metric 1544 2000 255 1 1500\r\n network 172.16.0.0\r\n");
    useDevice("R1", DeviceKind::Router);
    const std::string r1 = routesOf(type("show ip route").output);
    EXPECT_NE(r1.find("R         172.16.4.0       [120/1] via 10.1.1.2"), std::string::npos) << r1;
    useDevice("R3", DeviceKind::Router);
    const std::string r3 = routesOf(type("show ip route").output);
    EXPECT_NE(r3.find("D EX      192.168.1.0       [170/"), std::string::npos) << r3;
}

} // namespace
} // namespace kestrun::show
