// The spanning-tree summary of a switch that holds more VLANs than VLAN 1:
// the STP lab's triangle with VLAN 10 shared from SW1, SW3 preferred as root
// of VLAN 10 only.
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

} // namespace
} // namespace kestrun::show
