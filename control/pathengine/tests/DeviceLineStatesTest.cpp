// The line states a show of one device reads, computed from that device and
// the far ends of its cables alone, against the states derived for the whole
// lab (the ones the routing tables and the packet path use): every interface
// of every device of every shipped lab and of the default lab as typed, and
// every switch port. Then the states kept per device follow each change: a
// far end shut or given another encapsulation shows at once.
#include "TypedConsole.h"

#include "DeviceLineStates.h"
#include "Devices.h"
#include "Interfaces.h"
#include "PortsDown.h"

#include "text/Text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kestrun::test {
namespace {

// Every interface row of the lab: its state for its device alone equals the
// lab-wide one, and a switch port's down state read alone equals the lab's.
void expectSameAsLabWide(const Lab& lab, const std::string& context)
{
    // A switch port's state read alone, and the ports of its device, with
    // nothing lab-wide derived yet (at hand, it would be read instead).
    lab.derived.clear();
    std::vector<std::pair<bool, bool>> alone;   // the port alone, in its device's ports down
    for (const InterfaceRow& row : allInterfaces(lab))
        alone.emplace_back(switching::portDownAlone(lab, row.device, row.name),
                           switching::devicePortsDown(lab, row.device).count({platform::text::lower(row.device),
                                                                              platform::text::lower(row.name)}) == 1);
    std::size_t k = 0;
    const auto derived = derivedLab(lab);
    for (const InterfaceRow& row : allInterfaces(lab)) {
        const auto own = deviceLineStates(lab, row.device);
        const InterfaceRow* mine = own->named(row.name);
        const InterfaceRow* labs = derived->interfaces.named(row.device, row.name);
        ASSERT_TRUE(mine && labs) << context << ": " << row.device << " " << row.name;
        const LineState a = own->state(*mine), b = derived->interfaces.state(*labs);
        EXPECT_TRUE(a.line == b.line && a.protocol == b.protocol)
            << context << ": " << row.device << " " << row.name << " alone " << a.line << a.protocol << ", lab-wide "
            << b.line << b.protocol;
        const bool down = switching::portDown(lab, row.device, row.name);
        ASSERT_LT(k, alone.size());
        EXPECT_EQ(alone[k].first, down) << context << ": " << row.device << " " << row.name;
        EXPECT_EQ(alone[k].second, down) << context << ": " << row.device << " " << row.name << " among its device's";
        ++k;
    }
}

class ShippedLabLineStates : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLabLineStates, EachDeviceAloneAgreesWithTheWholeLab)
{
    TypedConsole c(GetParam());
    expectSameAsLabWide(*c.inst.lab, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabLineStates,
                         ::testing::Values("", "lab-acl.con", "lab-frame.exp", "lab-nat-pool.con", "lab-nat.con",
                                           "lab-ospf.con", "lab-stp.exp", "lab-vlan.con", "lab-vtp.con"),
                         [](const auto& info) {
                             std::string name = *info.param ? info.param : "default";
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The brief of R1 on the default lab as each line typed leaves it, beside the
// lab-wide states: the kept states of a device are computed again when a line
// changes the lab, its own interfaces or the far end of a cable.
TEST(DeviceLineStates, FollowEveryLineThatChangesTheLab)
{
    TypedConsole c;
    struct Step {
        const char* device;
        const char* lines;
        const char* interface;  // of R1
        const char* status;     // its brief's Status and Protocol, one blank apart
    };
    const Step steps[] = {
        {"R1", "configure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nend\n", "Serial0",
         "down down"},
        {"R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nno shutdown\nend\n", "Serial0",
         "up up"},
        {"R2", "configure terminal\ninterface serial 0\nencapsulation ppp\nend\n", "Serial0", "up down"},
        {"R1", "configure terminal\ninterface serial 0\nencapsulation ppp\nend\n", "Serial0", "up up"},
        {"R2", "configure terminal\ninterface serial 0\nshutdown\nend\n", "Serial0", "down down"},
        {"R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nend\n",
         "Ethernet0", "up up"},
    };
    for (const Step& step : steps) {
        c.on(step.device);
        c.console->typeText(std::string("enable\n") + step.lines);
        c.on("R1");
        const auto before = c.inst.consoleText.size();
        c.console->typeText("show ip interface brief\n");
        const std::string brief = c.inst.consoleText.substr(before);
        const auto line = brief.find(std::string(step.interface) + " ");
        ASSERT_NE(line, std::string::npos) << brief;
        std::istringstream row(brief.substr(line, brief.find('\n', line) - line));
        std::vector<std::string> words;
        for (std::string word; row >> word;) words.push_back(word);
        ASSERT_GE(words.size(), 2u) << brief;
        EXPECT_EQ(words[words.size() - 2] + " " + words.back(), step.status) << step.lines << "\n" << brief;
        expectSameAsLabWide(*c.inst.lab, step.lines);
    }
}

} // namespace
} // namespace kestrun::test
