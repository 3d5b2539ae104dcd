// The reachability check of the copy dialogs over the default lab: R1-R2-R3
// in a serial chain, R1 Ethernet0 and the work station WS1 on switch SW1.
// Each case writes interface rows of the lab in force, with the next hops of
// the serial links and the Ethernet segment and uplink rows that configuring
// those addresses derives, and asks from one device.
#include "LabAccess.h"
#include "Devices.h"
#include "Interfaces.h"
#include "../InstallPathEngine.h"
#include "Engine.h"
#include "LabData.h"
#include "PathCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrun::testing {
namespace {

struct Iface {
    const char* dev;
    const char* intName;
    const char* ip;
    const char* mask;
    bool up = true;
    const char* encap = nullptr;  // int_det encapsulation, routers only
    bool l2Frame = false;
};

struct Case {
    const char* name;
    std::vector<Iface> ifaces;
    const char* from;
    const char* address;
    bool reachable;
    std::vector<std::pair<const char*, const char*>> sw1Vars = {};  // SW1's variables
    // Derived rows: Ethernet segments (router address, address behind the
    // switch) and uplinks (device, router address, router interface, router).
    std::vector<std::pair<const char*, const char*>> segments = {};
    std::vector<std::vector<const char*>> uplinks = {};
};

const char* M24 = "255.255.255.0";
const char* M30 = "255.255.255.252";
const Iface WS{"WS1", "Ethernet0", "10.0.0.9", M24};
const Iface R1E0{"R1", "Ethernet0", "10.0.0.1", M24};
// What addressing R1 Ethernet0, WS1 and SW1 derives: the station (and the
// switch) behind R1 Ethernet0, and R1 as the uplink router of both.
const std::vector<std::pair<const char*, const char*>> kSegment{{"10.0.0.1", "10.0.0.9"}};
const std::vector<std::pair<const char*, const char*>> kSwitchSegment{{"10.0.0.1", "10.0.0.5"}, {"10.0.0.1", "10.0.0.9"}};
const std::vector<std::vector<const char*>> kUplinks{{"WS1", "10.0.0.1", "Ethernet0", "R1"},
                                                     {"SW1", "10.0.0.1", "Ethernet0", "R1"}};

class ReachabilityTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        initializeEngine(session, lab, QUILLOR_APP_DIR);
    }

    // The next hop of every cabled router interface is the address at its far end.
    void linkNextHops()
    {
        const std::string d = platform::db::quoteIdentifier(lab.routerDeviceTable);
        const std::string r = platform::db::quoteIdentifier(lab.routerInterfaceTable);
        testDatabase(lab).execute("UPDATE " + r + " SET (next_hopip, next_hopmask) = (SELECT b.ip, b.mask FROM " + r + " b JOIN "
                         + d + " n ON b.ref = n.dev_no WHERE n.dev_name = " + r + ".next_hop_devname AND b.int_name = "
                         + r + ".next_hop_intname) WHERE next_hop_devname IN ('R1', 'R2', 'R3')");
    }

    void apply(const Iface& i)
    {
        auto& db = testDatabase(lab);
        const long long devNo = db.scalar("SELECT dev_no FROM " + platform::db::quoteIdentifier(lab.routerDeviceTable)
                                              + " WHERE dev_name = ?",
                                          {i.dev})
                                    .toInt();
        db.execute("UPDATE " + platform::db::quoteIdentifier(lab.routerInterfaceTable)
                       + " SET ip = ?, mask = ?, int_status = ?, l2_frame = ? WHERE ref = ? AND int_name = ?",
                   {i.ip, i.mask, i.up ? 1 : 0, i.l2Frame ? 1 : 0, devNo, i.intName});
        if (i.encap)
            db.execute("UPDATE int_det SET encap_short = ? WHERE int_name = ? AND ref = "
                       "(SELECT [index] FROM int_device WHERE dev_name = ?)",
                       {i.encap, i.intName, i.dev});
        // A mapped frame-relay interface: its frame type and a map of its own.
        if (i.l2Frame) {
            db.execute("UPDATE int_det SET frame_type = 'cisco' WHERE int_name = ? AND ref = "
                       "(SELECT [index] FROM int_device WHERE dev_name = ?)",
                       {i.intName, i.dev});
            const auto index = frameIpIndex(lab, i.dev, i.intName);
            ASSERT_TRUE(index) << i.dev << " " << i.intName;
            db.execute("INSERT INTO " + platform::db::quoteIdentifier(lab.frameMapTable)
                           + " (subint_num, protocol_name, dest_ipadd, dlci_num, broadcast, frame_type, ref)"
                             " VALUES (-1, 'ip', NULL, 100, 0, 'NA', ?)",
                       {*index});
        }
    }

    Lab lab;
    SessionState session;
};

TEST_P(ReachabilityTest, AnswersFromTheLabTables)
{
    const Case& c = GetParam();
    for (const auto& i : c.ifaces) apply(i);
    linkNextHops();
    for (const auto& [variable, value] : c.sw1Vars)
        testDatabase(lab).execute("UPDATE " + platform::db::quoteIdentifier(lab.variablesTable)
                               + " SET SW1 = ? WHERE Config_Variable = ?",
                           {value, variable});
    auto& db = testDatabase(lab);
    db.execute("DELETE FROM eth_iplist");
    db.execute("DELETE FROM sw_riplist");
    for (const auto& [master, sub] : c.segments)
        db.execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)", {master, sub});
    for (const auto& u : c.uplinks)
        db.execute("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES (?, ?, ?, ?)",
                   {u[0], u[1], u[2], u[3]});
    session.deviceName = c.from;
    session.deviceKind = kindOfDevice(lab, std::string(c.from));
    EXPECT_EQ(isReachable(session, lab, c.address), c.reachable);
}

const Case kCases[] = {
    {"UnconfiguredLab", {}, "R1", "10.0.0.9", false},
    {"StationAndRouterOnTheSwitch", {WS, R1E0}, "R1", "10.0.0.9", true, {}, kSegment, kUplinks},
    {"RouterFromTheStation", {WS, R1E0}, "WS1", "10.0.0.1", true, {}, kSegment, kUplinks},
    {"BlanksAroundTheAnswer", {WS, R1E0}, "R1", " 10.0.0.9 ", true, {}, kSegment, kUplinks},
    {"RouterInterfaceShutDown", {WS, {"R1", "Ethernet0", "10.0.0.1", M24, false}}, "R1", "10.0.0.9", false, {}, kSegment, kUplinks},
    {"StationInterfaceDown", {{"WS1", "Ethernet0", "10.0.0.9", M24, false}, R1E0}, "R1", "10.0.0.9", false, {}, kSegment, kUplinks},
    {"DifferentSubnet", {WS, {"R1", "Ethernet0", "10.0.1.1", M24}}, "R1", "10.0.0.9", false},
    // Masks that differ: each address still lies in the other's network.
    {"DifferentMask", {WS, {"R1", "Ethernet0", "10.0.0.1", "255.255.0.0"}}, "R1", "10.0.0.9", true},
    {"AddressNobodyHolds", {WS, R1E0}, "R1", "10.0.0.8", false},
    {"NotAnAddress", {WS, R1E0}, "R1", "10.0.0.9x", false},
    {"OwnAddress", {R1E0}, "R1", "10.0.0.1", true},
    {"OwnAddressShutDown", {{"R1", "Ethernet0", "10.0.0.1", M24, false}}, "R1", "10.0.0.1", false},
    // Serial links: the cabled neighbour only.
    {"SerialNeighbour", {{"R1", "Serial0", "10.1.1.1", M30}, {"R2", "Serial0", "10.1.1.2", M30}}, "R1", "10.1.1.2", true},
    {"SerialNeighbourShutDown", {{"R1", "Serial0", "10.1.1.1", M30}, {"R2", "Serial0", "10.1.1.2", M30, false}},
     "R1", "10.1.1.2", false},
    {"SameSubnetNotCabled", {{"R1", "Serial0", "10.1.1.1", M24}, {"R3", "Serial0", "10.1.1.3", M24}}, "R1", "10.1.1.3",
     false},
    {"TwoHopsAway",
     {{"R1", "Serial0", "10.1.1.1", M30}, {"R2", "Serial0", "10.1.1.2", M30}, {"R2", "Serial1", "10.1.2.1", M30},
      {"R3", "Serial0", "10.1.2.2", M30}},
     "R1", "10.1.2.2", false},
    // A frame-relay link carries traffic once its layer 2 is ready.
    {"FrameRelayNotReady",
     {{"R1", "Serial0", "10.1.1.1", M30, true, "framerelay"}, {"R2", "Serial0", "10.1.1.2", M30, true, "framerelay"}},
     "R1", "10.1.1.2", false},
    {"FrameRelayReady",
     {{"R1", "Serial0", "10.1.1.1", M30, true, "framerelay", true},
      {"R2", "Serial0", "10.1.1.2", M30, true, "framerelay", true}},
     "R1", "10.1.1.2", true},
    // The switch's management address lies on the segment of its ports.
    {"SwitchFromTheRouter", {WS, R1E0}, "R1", "10.0.0.5", true, {{"FastEthernet1_ip_address", "10.0.0.5"},
                                                                 {"FastEthernet1_dec_mask", M24}},
     kSwitchSegment, kUplinks},
    // A switch reaches the station on its own segment over the LAN alone,
    // with R1's Ethernet0 unaddressed; not while its management interface is shut.
    {"StationFromTheSwitch", {WS}, "SW1", "10.0.0.9", true, {{"FastEthernet1_ip_address", "10.0.0.5"},
                                                            {"FastEthernet1_dec_mask", M24}}},
    {"SwitchManagementShutDown", {WS}, "SW1", "10.0.0.9", false,
     {{"FastEthernet1_ip_address", "10.0.0.5"}, {"FastEthernet1_dec_mask", M24}, {"FastEthernet1_shutdown", "down"}}},
    {"SwitchWithoutAddress", {WS}, "SW1", "10.0.0.9", false},
};

INSTANTIATE_TEST_SUITE_P(DefaultLab, ReachabilityTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The console asks through its hook table: the path decides.
TEST_F(ReachabilityTest, InstalledHookAsksThePath)
{
    Engine engine;
    installPathEngine(engine);
    const auto& isReachable = engine.services.isReachable;
    ASSERT_TRUE(isReachable);
    session.deviceName = "R1";
    session.deviceKind = DeviceKind::Router;
    EXPECT_FALSE(isReachable(session, lab, "10.0.0.9"));
    apply(WS);
    apply(R1E0);
    testDatabase(lab).execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('10.0.0.1', '10.0.0.9')");
    EXPECT_TRUE(isReachable(session, lab, "10.0.0.9"));
}

} // namespace
} // namespace kestrun::testing
