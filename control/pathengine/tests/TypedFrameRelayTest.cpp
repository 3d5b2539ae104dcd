// lab-frame: HUB's Serial0 and Serial1 run frame relay with point-to-point
// subinterfaces Serial0.102 (10.0.12.1/30) to SPOKE1 (10.0.12.2) and
// Serial1.103 (10.0.13.1/30) to SPOKE2 (10.0.13.2); each spoke's Serial0 runs
// frame relay with a map to the hub over its own DLCI (201, 301), and RIP
// carries every LAN to the other routers. A link carries packets while both
// ends run frame relay, are mapped and agree on the LMI type; a subinterface
// follows its parent.
#include "TypedConsole.h"

#include "text/Text.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

// Takes SPOKE1's Serial0 off frame relay, or puts it back, leaving by "end"
// straight from the interface prompt as a candidate often does.
const char* const kSpoke1Ppp = "configure terminal\ninterface serial 0\nencapsulation ppp\nend\n";
const char* const kSpoke1FrameRelay = "configure terminal\ninterface serial 0\nencapsulation frame-relay\nexit\nend\n";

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

TEST(TypedFrameRelay, TheShippedLabCarriesEndToEndUntilASpokeLeavesFrameRelay)
{
    TypedConsole c("lab-frame.exp");
    struct Link {
        const char* device;
        const char* interface;
    };
    const Link links[] = {{"HUB", "Serial0"},    {"HUB", "Serial0.102"}, {"HUB", "Serial1"},
                          {"HUB", "Serial1.103"}, {"SPOKE1", "Serial0"},  {"SPOKE2", "Serial0"}};
    for (const auto& l : links) EXPECT_EQ(briefState(c, l.device, l.interface), "up/up") << l.device << " " << l.interface;

    // The hub's subinterfaces are connected networks, and RIP brings each
    // spoke's LAN to the hub and across it to the other spoke.
    struct Route {
        const char* device;
        char code;
        const char* text;
    };
    const Route routes[] = {{"HUB", 'C', "10.0.12.0 is directly connected, Serial0.102"},
                            {"HUB", 'C', "10.0.13.0 is directly connected, Serial1.103"},
                            {"HUB", 'R', "172.16.1.0       [120/1] via 10.0.12.2"},
                            {"HUB", 'R', "172.16.2.0       [120/1] via 10.0.13.2"},
                            {"SPOKE1", 'R', "172.16.2.0       [120/2] via 10.0.12.1"},
                            {"SPOKE1", 'R', "10.0.13.0       [120/1] via 10.0.12.1"},
                            {"SPOKE1", 'R', "172.16.0.0       [120/1] via 10.0.12.1"}};
    for (const auto& r : routes) {
        const std::string table = c.type(r.device, "show ip route\n");
        bool listed = false;
        for (std::size_t at = table.find(r.text); at != std::string::npos && !listed; at = table.find(r.text, at + 1)) {
            const auto lineStart = table.rfind('\n', at) + 1;
            listed = table[lineStart] == r.code;
        }
        EXPECT_TRUE(listed) << r.device << " " << r.code << " " << r.text << "\n" << table;
    }

    struct Ping {
        const char* from;
        const char* to;
    };
    const Ping pings[] = {{"HUB", "10.0.12.2"},      {"HUB", "10.0.13.2"},     {"SPOKE1", "10.0.12.1"},
                          {"SPOKE2", "10.0.13.1"},   {"SPOKE1", "172.16.2.1"}, {"SPOKE2", "172.16.0.1"},
                          {"PC1", "172.16.2.10"},    {"PC2", "172.16.1.10"},   {"PC1", "172.16.0.1"}};
    for (const auto& p : pings) EXPECT_TRUE(c.ping(p.from, p.to)) << p.from << " to " << p.to;

    // The maps name each end's own DLCI and the far address.
    EXPECT_NE(c.type("SPOKE1", "show frame-relay map\n").find("Serial0 (up) : ip 10.0.12.1 dlci 201"), std::string::npos);
    EXPECT_NE(c.type("SPOKE2", "show frame-relay map\n").find("Serial0 (up) : ip 10.0.13.1 dlci 301"), std::string::npos);

    // A spoke that leaves frame relay takes its link down at both ends, and
    // its LAN out of the other spoke's reach; going back restores both.
    c.type("SPOKE1", kSpoke1Ppp);
    EXPECT_EQ(briefState(c, "HUB", "Serial0.102"), "up/down");
    EXPECT_EQ(briefState(c, "SPOKE1", "Serial0"), "up/down");
    EXPECT_FALSE(c.ping("HUB", "10.0.12.2"));
    EXPECT_FALSE(c.ping("SPOKE2", "172.16.1.1"));
    EXPECT_TRUE(c.ping("SPOKE2", "172.16.0.1"));

    c.type("SPOKE1", kSpoke1FrameRelay);
    EXPECT_EQ(briefState(c, "HUB", "Serial0.102"), "up/up");
    EXPECT_EQ(briefState(c, "SPOKE1", "Serial0"), "up/up");
    EXPECT_TRUE(c.ping("SPOKE1", "10.0.12.1"));
    EXPECT_TRUE(c.ping("SPOKE2", "172.16.1.1"));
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
        {"the hub's subinterface entered and left with nothing typed", "HUB",
         "configure terminal\ninterface serial 1.103 point-to-point\nexit\nexit\n", true},
    };
    for (const auto& k : cases) {
        TypedConsole c("lab-frame.exp");
        ASSERT_TRUE(c.ping("HUB", "10.0.13.2")) << k.what;
        c.type(k.device, k.lines);
        EXPECT_EQ(c.ping("HUB", "10.0.13.2"), k.spoke2Reached) << k.what;
        EXPECT_EQ(c.ping("SPOKE2", "10.0.13.1"), k.spoke2Reached) << k.what;
        const std::string state = briefState(c, "HUB", "Serial1.103");
        EXPECT_EQ(state.substr(state.find('/') + 1), k.spoke2Reached ? "up" : "down") << k.what;
        // The map's circuit is active while its subinterface carries packets.
        const std::string maps = c.type("HUB", "show frame-relay map\n");
        const auto at = maps.find("dlci 103");
        ASSERT_NE(at, std::string::npos) << k.what << "\n" << maps;
        const std::string line = maps.substr(at, maps.find('\r', at) - at);
        EXPECT_EQ(line.ends_with(", inactive"), !k.spoke2Reached) << k.what << "\n" << line;
    }
}

// Frame relay typed by hand on the default lab: R1's Serial0 maps R2's
// address; R2 runs frame relay on its Serial0 and takes the address on a
// point-to-point subinterface with its DLCI. Both ends carry packets.
TEST(TypedFrameRelay, AMapFacingAPointToPointSubinterfaceCarriesBothWays)
{
    TypedConsole c;
    c.type("R1", "configure terminal\ninterface serial 0\nencapsulation frame-relay\nip address 10.1.1.1 255.255.255.0\n"
                 "frame-relay map ip 10.1.1.2 102 broadcast\nno shutdown\nend\n");
    c.type("R2", "configure terminal\ninterface serial 0\nencapsulation frame-relay\nno shutdown\nexit\n"
                 "interface serial 0.201 point-to-point\nip address 10.1.1.2 255.255.255.0\n"
                 "frame-relay interface-dlci 201\nexit\nend\n");
    EXPECT_EQ(briefState(c, "R1", "Serial0"), "up/up");
    EXPECT_EQ(briefState(c, "R2", "Serial0.201"), "up/up");
    EXPECT_TRUE(c.ping("R1", "10.1.1.2"));
    EXPECT_TRUE(c.ping("R2", "10.1.1.1"));
    // RIP over the link: R2 learns R1's LAN.
    c.type("R1", "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nexit\n"
                 "router rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n");
    c.type("R2", "configure terminal\nrouter rip\nnetwork 10.0.0.0\nend\n");
    EXPECT_TRUE(c.ping("R2", "192.168.1.1"));
}

// The route line of a routing table that holds the network, "" when none does.
std::string routeLine(const std::string& table, const std::string& network)
{
    for (auto at = table.find(network + " "); at != std::string::npos; at = table.find(network + " ", at + 1)) {
        const auto start = table.rfind('\n', at) + 1;
        const std::string line = table.substr(start, table.find('\r', at) - start);
        if (line.find(" via ") != std::string::npos) return line;
    }
    return {};
}

// Frame relay typed by hand both ways on one serial cable: a map on one
// end's port facing a point-to-point subinterface with "frame-relay
// interface-dlci" on the other, and the reverse. On lab-frame the hub's ports
// hold subinterfaces (a port with subinterfaces takes no address), so there
// the map is a spoke's: each spoke link is cleared at both ends and typed
// again. On the default lab R1 and R2 take either role. Each end carries
// packets, RIP brings the far LAN across, and the far LAN answers.
TEST(TypedFrameRelay, AMapAndAPointToPointSubinterfaceTypedEitherWayCarry)
{
    struct Way {
        const char* what;
        const char* lab;  // "" for the default lab
        const char* mapRouter;
        const char* mapLines;
        const char* subinterfaceRouter;
        const char* subinterfaceLines;
        const char* mapEnd, *subinterfaceEnd;  // the interfaces holding the addresses
        const char* mapAddress, *subinterfaceAddress;
        const char* mapLan, *mapLanNetwork;  // an address on the map end's LAN, and its network
    };
    const char* const kRipOnDefaultLab = "router rip\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nnetwork 192.168.2.0\nexit\n";
    const Way ways[] = {
        {"lab-frame SPOKE1's link typed again", "lab-frame.exp", "SPOKE1",
         "interface serial 0\nno ip address\nno frame-relay map ip 10.0.12.1 201 broadcast\nexit\n"
         "interface serial 0\nip address 10.0.12.2 255.255.255.252\nframe-relay map ip 10.0.12.1 201 broadcast\nexit\n",
         "HUB",
         "interface serial 0.102 point-to-point\nno ip address\nexit\n"
         "interface serial 0.102 point-to-point\nip address 10.0.12.1 255.255.255.252\nframe-relay interface-dlci 102\nexit\n",
         "Serial0", "Serial0.102", "10.0.12.2", "10.0.12.1", "172.16.1.1", "172.16.1.0"},
        {"lab-frame SPOKE2's link typed again", "lab-frame.exp", "SPOKE2",
         "interface serial 0\nno ip address\nno frame-relay map ip 10.0.13.1 301 broadcast\nexit\n"
         "interface serial 0\nip address 10.0.13.2 255.255.255.252\nframe-relay map ip 10.0.13.1 301 broadcast\nexit\n",
         "HUB",
         "interface serial 1.103 point-to-point\nno ip address\nexit\n"
         "interface serial 1.103 point-to-point\nip address 10.0.13.1 255.255.255.252\nframe-relay interface-dlci 103\nexit\n",
         "Serial0", "Serial1.103", "10.0.13.2", "10.0.13.1", "172.16.2.1", "172.16.2.0"},
        {"the default lab, a map on R1", "", "R1",
         "interface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nexit\n"
         "interface serial 0\nencapsulation frame-relay\nip address 10.1.1.1 255.255.255.0\n"
         "frame-relay map ip 10.1.1.2 102 broadcast\nno shutdown\nexit\n",
         "R2",
         "interface serial 0\nencapsulation frame-relay\nno shutdown\nexit\n"
         "interface serial 0.201 point-to-point\nip address 10.1.1.2 255.255.255.0\nframe-relay interface-dlci 201\nexit\n",
         "Serial0", "Serial0.201", "10.1.1.1", "10.1.1.2", "192.168.1.1", "192.168.1.0"},
        {"the default lab, a map on R2", "", "R2",
         "interface ethernet 0\nip address 192.168.2.1 255.255.255.0\nno shutdown\nexit\n"
         "interface serial 0\nencapsulation frame-relay\nip address 10.1.1.2 255.255.255.0\n"
         "frame-relay map ip 10.1.1.1 201 broadcast\nno shutdown\nexit\n",
         "R1",
         "interface serial 0\nencapsulation frame-relay\nno shutdown\nexit\n"
         "interface serial 0.102 point-to-point\nip address 10.1.1.1 255.255.255.0\nframe-relay interface-dlci 102\nexit\n",
         "Serial0", "Serial0.102", "10.1.1.2", "10.1.1.1", "192.168.2.1", "192.168.2.0"},
    };
    for (const auto& w : ways) {
        TypedConsole c(w.lab);
        const std::string rip = std::string(w.lab).empty() ? kRipOnDefaultLab : "";
        c.type(w.mapRouter, "configure terminal\n" + std::string(w.mapLines) + rip + "end\n");
        c.type(w.subinterfaceRouter, "configure terminal\n" + std::string(w.subinterfaceLines) + rip + "end\n");
        EXPECT_EQ(briefState(c, w.mapRouter, w.mapEnd), "up/up") << w.what;
        EXPECT_EQ(briefState(c, w.subinterfaceRouter, w.subinterfaceEnd), "up/up") << w.what;
        EXPECT_TRUE(c.ping(w.mapRouter, w.subinterfaceAddress)) << w.what;
        EXPECT_TRUE(c.ping(w.subinterfaceRouter, w.mapAddress)) << w.what;
        EXPECT_TRUE(c.traced(w.subinterfaceRouter, w.mapAddress)) << w.what;
        // The map end's LAN is learned over the link and answers.
        const std::string table = c.type(w.subinterfaceRouter, "show ip route\n");
        const std::string route = routeLine(table, w.mapLanNetwork);
        // (The exit is compared without letter case: a subinterface typed on
        // the default lab is listed here as typed, "serial0.201".)
        const std::string exit = ", " + std::string(w.subinterfaceEnd);
        EXPECT_TRUE(route.rfind("R ", 0) == 0 && route.find("via " + std::string(w.mapAddress) + ",") != std::string::npos
                    && route.size() > exit.size() && platform::text::iequals(route.substr(route.size() - exit.size()), exit))
            << w.what << "\n[" << route << "]\n" << table;
        EXPECT_TRUE(c.ping(w.subinterfaceRouter, w.mapLan)) << w.what;
        EXPECT_TRUE(c.traced(w.subinterfaceRouter, w.mapLan)) << w.what;
    }
    // On lab-frame the hub's port keeps its subinterfaces and takes no address for a map.
    TypedConsole c("lab-frame.exp");
    const std::string refused = c.type("HUB", "configure terminal\ninterface serial 0.102 point-to-point\nno ip address\nexit\n"
                                               "interface serial 0\nip address 10.0.12.1 255.255.255.252\nend\n");
    EXPECT_NE(refused.find("Please remove the subinterfaces of the interface to assign the IP address"), std::string::npos)
        << refused;
}

} // namespace
} // namespace kestrun::test
