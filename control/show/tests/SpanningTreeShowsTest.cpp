// The spanning-tree shows of a switch that holds more VLANs than VLAN 1: the
// STP lab's triangle with VLAN 10 shared from SW1, SW3 preferred as root of
// VLAN 10 only; the default lab's one switch with a VLAN of its own, which
// has a spanning-tree instance only while one of its up ports carries it.
#include "ShowFixture.h"
#include "Switching.h"

namespace kestrun::show {
namespace {

class SpanningTreeShows : public ConfiguredShowEngine {};

TEST_F(SpanningTreeShows, TheSummaryCountsEachVlanTheSwitchHolds)
{
    freshLab();
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-stp.exp");
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'VLAN0010', ?)",
         {switchNumber(state(), "SW1")});
    ASSERT_EQ(typeConfiguration(state(), "SW3", "!\r\nspanning-tree vlan 10 priority 4096\r\n"), std::vector<std::string>{});
    const struct {
        const char* device;
        std::vector<std::string> lines;
    } cases[] = {
        // Root of VLAN 10: both trunks forward in it.
        {"SW3",
         {"Root switch for vlans: 10", "VLAN1     15         0           0         1            16",
          "VLAN10    0         0           0         2            2", "2 VLAN    15         0           0         3            18"}},
        // Root of VLAN 1; in VLAN 10 one of its two links to SW2 blocks.
        {"SW1",
         {"Root switch for vlans: 1", "VLAN1     14         0           0         2            16",
          "VLAN10    1         0           0         2            3", "2 VLAN    15         0           0         4            19"}},
        // Root of neither: its root port in VLAN 10 faces SW3, its link to SW1 blocks.
        {"SW2", {"Root switch for vlans: none", "VLAN10    2         0           0         1            3"}},
    };
    for (const auto& c : cases) {
        useDevice(c.device, DeviceKind::Switch);
        const std::string shown = type("show spanning-tree summary").output;
        for (const auto& line : c.lines) EXPECT_NE(shown.find(line + "\r\n"), std::string::npos) << c.device << ": " << line << "\n" << shown;
    }
}

// The default lab's SW1 with VLAN 10: Fa0/1 to Fa0/4 are cabled and up (the
// routers' Ethernet0 brought up at their ends),
// Fa0/5 has no cable (down); every port is an access port of VLAN 1 until a
// case moves one.
struct InstanceCase {
    const char* title;
    const char* configuration;   // typed into SW1 after VLAN 10 is made
    bool vlan10Runs;             // whether VLAN 10 has an instance on SW1
    bool vlan1Runs = true;
};

const InstanceCase kInstanceCases[] = {
    {"no port in VLAN 10", "", false},
    {"an up port in VLAN 10", "interface fastethernet 0/3\r\nswitchport access vlan 10\r\n", true},
    {"an up trunk carries VLAN 10", "interface fastethernet 0/3\r\nswitchport mode trunk\r\n", true},
    {"only a port without a cable in VLAN 10", "interface fastethernet 0/5\r\nswitchport access vlan 10\r\n", false},
    {"the one port in VLAN 10 shut",
     "interface fastethernet 0/3\r\nswitchport access vlan 10\r\nshutdown\r\n", false},
    {"every up port in VLAN 10: VLAN 1 has no active port left",
     "interface fastethernet 0/1\r\nswitchport access vlan 10\r\ninterface fastethernet 0/2\r\nswitchport access vlan 10\r\n"
     "interface fastethernet 0/3\r\nswitchport access vlan 10\r\ninterface fastethernet 0/4\r\nswitchport access vlan 10\r\n",
     true, false},
};

class SpanningTreeInstances : public SpanningTreeShows, public ::testing::WithParamInterface<InstanceCase> {};

TEST_P(SpanningTreeInstances, EveryShowAgreesWhichVlansRunAnInstance)
{
    const InstanceCase& c = GetParam();
    freshLab();
    for (const char* router : {"R1", "R2", "R3"})
        ASSERT_EQ(typeConfiguration(state(), router, "!\r\ninterface ethernet 0\r\nno shutdown\r\n"), std::vector<std::string>{});
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'VLAN0010', ?)", {switchNumber(state(), "SW1")});
    ASSERT_EQ(typeConfiguration(state(), "SW1", std::string("!\r\n") + c.configuration), std::vector<std::string>{});
    useDevice("SW1", DeviceKind::Switch);
    const std::string plain = type("show spanning-tree").output, summary = type("show spanning-tree summary").output;
    for (const auto& [vlan, runs] : {std::pair{1, c.vlan1Runs}, std::pair{10, c.vlan10Runs}}) {
        SCOPED_TRACE("VLAN " + std::to_string(vlan));
        const std::string name = switching::defaultVlanName(vlan);
        const std::string shown = type("show spanning-tree vlan " + std::to_string(vlan)).output;
        if (runs) {
            EXPECT_EQ(shown.rfind(name + "\r\nSpanning tree enabled protocol ieee\r\n", 0), 0u) << shown;
            // The plain show holds the VLAN's block as its own show prints it.
            EXPECT_NE(plain.find(shown), std::string::npos) << plain;
        } else {
            EXPECT_EQ(shown, "Spanning tree instance(s) for vlan " + std::to_string(vlan) + " does not exist.\r\n");
            EXPECT_EQ(plain.find(name), std::string::npos) << plain;
        }
        EXPECT_EQ(summary.find("\r\nVLAN" + std::to_string(vlan) + " ") != std::string::npos, runs) << summary;
    }
    const int instances = (c.vlan1Runs ? 1 : 0) + (c.vlan10Runs ? 1 : 0);
    EXPECT_NE(summary.find("\r\n" + std::to_string(instances) + " VLAN "), std::string::npos) << summary;
}

INSTANTIATE_TEST_SUITE_P(DefaultLab, SpanningTreeInstances, ::testing::ValuesIn(kInstanceCases),
                         [](const ::testing::TestParamInfo<InstanceCase>& info) { return "Case" + std::to_string(info.index); });

// Plain "show spanning-tree" prints every instance of the switch, VLAN by
// VLAN in number order, each as "show spanning-tree vlan N" prints it.
TEST_F(SpanningTreeShows, ThePlainShowListsEveryInstanceInVlanOrder)
{
    freshLab();
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-stp.exp");
    for (long long vlan : {30, 10})
        exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (?, ?, ?)",
             {vlan, switching::defaultVlanName(vlan), switchNumber(state(), "SW1")});
    ASSERT_EQ(typeConfiguration(state(), "SW3", "!\r\nspanning-tree vlan 10 priority 4096\r\n"), std::vector<std::string>{});
    for (const char* device : {"SW1", "SW2", "SW3"}) {
        useDevice(device, DeviceKind::Switch);
        std::string expected;
        for (const char* vlan : {"1", "10", "30"}) expected += type(std::string("show spanning-tree vlan ") + vlan).output;
        EXPECT_EQ(type("show spanning-tree").output, expected) << device;
    }
}

// A switch cut off from every VLAN runs no instance and is nobody's root,
// whatever its priority: the STP lab's SW3, preferred in VLANs 1 and 10,
// with both its links shut. SW1 and SW2 elect SW1 (the lowest MAC) in both.
TEST_F(SpanningTreeShows, ASwitchWithoutActivePortsIsNoRoot)
{
    freshLab();
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-stp.exp");
    exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (10, 'VLAN0010', ?)", {switchNumber(state(), "SW1")});
    ASSERT_EQ(typeConfiguration(state(), "SW3",
                                "!\r\nspanning-tree vlan 1 priority 4096\r\nspanning-tree vlan 10 priority 4096\r\n"
                                "interface fastethernet 0/10\r\nshutdown\r\ninterface fastethernet 0/12\r\nshutdown\r\n"),
              std::vector<std::string>{});
    for (const char* vlan : {"1", "10"}) {
        const std::string show = std::string("show spanning-tree vlan ") + vlan;
        useDevice("SW3", DeviceKind::Switch);
        EXPECT_EQ(type(show).output, std::string("Spanning tree instance(s) for vlan ") + vlan + " does not exist.\r\n");
        for (const char* device : {"SW1", "SW2"}) {
            useDevice(device, DeviceKind::Switch);
            const std::string shown = type(show).output;
            EXPECT_NE(shown.find("Root ID Priority 32768\r\nAddress 020a.b8c1.1100\r\n"), std::string::npos)
                << device << " VLAN " << vlan << "\n" << shown;
        }
    }
    useDevice("SW3", DeviceKind::Switch);
    EXPECT_EQ(type("show spanning-tree").output, "No spanning tree instance exists.\r\n");
}

} // namespace
} // namespace kestrun::show
