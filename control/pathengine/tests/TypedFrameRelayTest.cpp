// lab-frame: HUB's Serial0 and Serial1 run frame relay with point-to-point
// subinterfaces Serial0.102 (10.0.12.1/30) to SPOKE1 (10.0.12.2) and
// Serial1.103 (10.0.13.1/30) to SPOKE2 (10.0.13.2); the spokes' serial
// interfaces ship unconfigured, as the lab's task asks the candidate to
// configure them. A link carries packets once both ends run frame relay,
// are mapped and agree on the LMI type; a subinterface follows its parent.
#include "TypedConsole.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

const char* const kSpoke1FrameRelay =
    "configure terminal\ninterface serial 0\nencapsulation frame-relay\nframe-relay map ip 10.0.12.1 102 broadcast\n"
    "exit\nend\n";
// Left by "end" straight from the interface prompt, as a candidate often does.
const char* const kSpoke2FrameRelay =
    "configure terminal\ninterface serial 0\nencapsulation frame-relay\nframe-relay map ip 10.0.13.1 103 broadcast\n"
    "end\n";

// The status and protocol columns of an interface in "show ip interface brief".
std::string briefState(TypedConsole& c, const std::string& device, const std::string& interface)
{
    const std::string text = c.type(device, "show ip interface brief\n");
    const auto at = text.find("\n" + interface + " ");
    if (at == std::string::npos) return "missing";
    const std::string line = text.substr(at + 1, text.find('\r', at + 1) - at - 1);
    std::vector<std::string> words;
    for (std::size_t k = 0; k < line.size();) {
        const auto start = line.find_first_not_of(' ', k);
        if (start == std::string::npos) break;
        const auto end = line.find(' ', start);
        words.push_back(line.substr(start, end - start));
        k = end == std::string::npos ? line.size() : end;
    }
    return words.size() >= 2 ? words[words.size() - 2] + "/" + words.back() : line;
}

TEST(TypedFrameRelay, TheShippedLabWaitsForTheSpokesAndThenCarriesBothWays)
{
    TypedConsole c("lab-frame.exp");
    // Unconfigured spokes: the ends disagree on the encapsulation.
    EXPECT_EQ(briefState(c, "HUB", "Serial0.102"), "up/down");
    EXPECT_EQ(briefState(c, "SPOKE1", "Serial0"), "up/down");
    EXPECT_FALSE(c.ping("HUB", "10.0.12.2"));
    EXPECT_FALSE(c.ping("SPOKE1", "10.0.12.1"));

    c.type("SPOKE1", kSpoke1FrameRelay);
    EXPECT_EQ(briefState(c, "HUB", "Serial0.102"), "up/up");
    EXPECT_EQ(briefState(c, "SPOKE1", "Serial0"), "up/up");
    EXPECT_TRUE(c.ping("SPOKE1", "10.0.12.1"));
    EXPECT_TRUE(c.ping("HUB", "10.0.12.2"));
    EXPECT_FALSE(c.ping("HUB", "10.0.13.2"));

    // Both spokes configured: RIP carries each LAN to the others.
    c.type("SPOKE2", kSpoke2FrameRelay);
    EXPECT_TRUE(c.ping("SPOKE1", "172.16.2.1"));
    EXPECT_TRUE(c.ping("SPOKE2", "172.16.0.1"));
}

TEST(TypedFrameRelay, LinkStateFollowsEncapsulationAndLmiType)
{
    struct Case {
        const char* what;
        const char* device;
        const char* lines;
        bool spoke2Reached;
    };
    const Case cases[] = {
        {"the default LMI type typed on the hub", "HUB",
         "configure terminal\ninterface serial 1\nframe-relay lmi-type cisco\nexit\nend\n", true},
        {"the default LMI type typed on the spoke", "SPOKE2",
         "configure terminal\ninterface serial 0\nframe-relay lmi-type cisco\nexit\nend\n", true},
        {"another LMI type on one end", "SPOKE2",
         "configure terminal\ninterface serial 0\nframe-relay lmi-type ansi\nexit\nend\n", false},
        {"the parent of the subinterface leaves frame relay", "HUB",
         "configure terminal\ninterface serial 1\nencapsulation ppp\nexit\nend\n", false},
        {"the parent of the subinterface shut", "HUB", "configure terminal\ninterface serial 1\nshutdown\nexit\nend\n",
         false},
    };
    for (const auto& k : cases) {
        TypedConsole c("lab-frame.exp");
        c.type("SPOKE2", kSpoke2FrameRelay);
        ASSERT_TRUE(c.ping("HUB", "10.0.13.2")) << k.what;
        c.type(k.device, k.lines);
        EXPECT_EQ(c.ping("HUB", "10.0.13.2"), k.spoke2Reached) << k.what;
        EXPECT_EQ(c.ping("SPOKE2", "10.0.13.1"), k.spoke2Reached) << k.what;
        const std::string state = briefState(c, "HUB", "Serial1.103");
        EXPECT_EQ(state.substr(state.find('/') + 1), k.spoke2Reached ? "up" : "down") << k.what;
    }
}

} // namespace
} // namespace kestrun::test
