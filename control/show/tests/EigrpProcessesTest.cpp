// Routers running EIGRP in more than one autonomous system: each process
// exchanges routes only with neighbours of its own autonomous system, and the
// shows list each process apart.
#include "ShowFixture.h"

#include "text/Text.h"

namespace kestrun::show {
namespace {

class EigrpProcesses : public ConfiguredShowEngine {
protected:
    static std::string shown(const std::string& device, const std::string& show)
    {
        useDevice(device, DeviceKind::Router);
        return type(show).output;
    }

    // R1 =(AS 10)= R2 =(AS 20)= R3, each router with a LAN of its own: R1's
    // and R2's in AS 10, R3's in AS 30.
    void SetUp() override
    {
        ConfiguredShowEngine::SetUp();
        configure("R1", "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\n no shutdown\r\n"
                        "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\n clock rate 64000\r\n no shutdown\r\n"
                        "router eigrp 10\r\n network 10.0.0.0\r\n network 192.168.1.0\r\n");
        configure("R2", "interface ethernet 0\r\n ip address 192.168.2.1 255.255.255.0\r\n no shutdown\r\n"
                        "interface serial 0\r\n ip address 10.1.1.2 255.255.255.0\r\n no shutdown\r\n"
                        "interface serial 1\r\n ip address 172.16.1.1 255.255.255.0\r\n clock rate 64000\r\n no shutdown\r\n"
                        "router eigrp 10\r\n network 10.0.0.0\r\n network 192.168.2.0\r\n"
                        "router eigrp 20\r\n network 172.16.0.0\r\n");
        configure("R3", "interface ethernet 0\r\n ip address 192.168.3.1 255.255.255.0\r\n no shutdown\r\n"
                        "interface serial 0\r\n ip address 172.16.1.2 255.255.255.0\r\n no shutdown\r\n"
                        "router eigrp 20\r\n network 172.16.0.0\r\n"
                        "router eigrp 30\r\n network 192.168.3.0\r\n");
    }
};

// Each router learns the networks of its own autonomous systems' neighbours
// and nothing from across another process.
TEST_F(EigrpProcesses, RoutesStayInTheirAutonomousSystem)
{
    const struct {
        const char* device;
        std::vector<std::string> learned, notLearned;
    } cases[] = {
        {"R1", {"192.168.2.0"}, {"172.16.1.0", "192.168.3.0"}},
        {"R2", {"192.168.1.0"}, {"192.168.3.0"}},
        {"R3", {}, {"10.0.0.0", "10.1.1.0", "192.168.1.0", "192.168.2.0"}},
    };
    // The first letter of the route line that names the network; ' ' without one.
    const auto source = [](const std::string& routes, const std::string& network) {
        for (const auto& line : platform::text::split(routes, '\n'))
            if (line.find(" " + network) != std::string::npos && line.find(" is subnetted") == std::string::npos)
                return line[0];
        return ' ';
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string routes = routesOf(shown(c.device, "show ip route"));
        for (const auto& network : c.learned) EXPECT_EQ(source(routes, network), 'D') << network << "\n" << routes;
        for (const auto& network : c.notLearned) EXPECT_NE(source(routes, network), 'D') << network << "\n" << routes;
    }
}

// "show ip protocols" gives each process its block with its own networks;
// the neighbours are those of the same autonomous system.
TEST_F(EigrpProcesses, ShowsListEachProcessApart)
{
    const std::string protocols = shown("R2", "show ip protocols");
    const std::size_t ten = protocols.find("Routing Protocol is \"eigrp 10\"");
    const std::size_t twenty = protocols.find("Routing Protocol is \"eigrp 20\"");
    ASSERT_NE(ten, std::string::npos) << protocols;
    ASSERT_NE(twenty, std::string::npos) << protocols;
    const std::string first = protocols.substr(ten, twenty - ten), second = protocols.substr(twenty);
    EXPECT_NE(first.find("Routing for Networks:\r\n192.168.2.0\r\n10.1.1.0\r\n"), std::string::npos) << protocols;
    EXPECT_EQ(first.find("172.16.1.0"), std::string::npos) << protocols;
    EXPECT_NE(second.find("Routing for Networks:\r\n172.16.1.0\r\n"), std::string::npos) << protocols;
    EXPECT_NE(second.find("Redistributing: eigrp 20\r\n"), std::string::npos) << protocols;

    EXPECT_NE(shown("R1", "show ip eigrp neighbors").find("10.1.1.2"), std::string::npos);
    EXPECT_NE(shown("R2", "show ip eigrp neighbors").find("172.16.1.2"), std::string::npos);
    // The link's ends in two autonomous systems: no neighbours across it.
    configure("R3", "no router eigrp 20\r\nrouter eigrp 40\r\n network 172.16.0.0\r\n");
    EXPECT_EQ(shown("R2", "show ip eigrp neighbors").find("172.16.1.2"), std::string::npos);
    EXPECT_EQ(shown("R3", "show ip eigrp neighbors").find("172.16.1.1"), std::string::npos);
}

} // namespace
} // namespace kestrun::show
