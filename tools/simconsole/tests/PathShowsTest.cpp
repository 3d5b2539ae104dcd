// What a device does with packets and what its shows say of it agree: a
// router answers on its own address whatever it translates, a loopback
// announced to BGP is learned, stub areas keep routes out, every spanning-tree
// link is shown, and two shows of one state say the same. One row per case,
// typed through simconsole on a fresh copy of the application folder; each
// row names the console lines that must appear, in this order (each a whole
// line of the transcript), and texts that must appear nowhere.
#include "SimconsoleRun.h"

#include <string>
#include <vector>

namespace {

using namespace simconsoletest;

using Row = TranscriptRow;

std::string with(const char* prefix, const char* rest) { return std::string(prefix) + rest; }

// The default lab's R1 translates its Ethernet LAN towards R2 over Serial0, a /30.
const char* const kR1Translates = "enable\nconfigure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\n"
                                  "ip nat inside\nno shutdown\nexit\ninterface serial 0\n"
                                  "ip address 10.0.12.1 255.255.255.252\nip nat outside\nno shutdown\nexit\n"
                                  "access-list 1 permit 192.168.1.0 0.0.0.255\n";
const char* const kR2OnTheLink = "{DIAGRAM R2}\nenable\nconfigure terminal\ninterface serial 0\n"
                                 "ip address 10.0.12.2 255.255.255.252\nno shutdown\nend\n";

// lab-ospf with R1 and its link to R2 moved into area 1, made a stub area by
// R1; R2 (the border router) types the area's kind with the row's words, and
// R3 redistributes its RIP loopback into OSPF.
std::string stubLab(const char* borderWords)
{
    return std::string("enable\ntvpwd\nconfigure terminal\nrouter ospf 1\nno network 10.1.1.0 0.0.0.3 area 0\n"
                       "no network 192.168.1.0 0.0.0.255 area 0\nnetwork 10.1.1.0 0.0.0.3 area 1\n"
                       "network 192.168.1.0 0.0.0.255 area 1\narea 1 stub\nend\n{DIAGRAM R2}\nenable\n"
                       "configure terminal\nrouter ospf 1\nno network 10.1.1.0 0.0.0.3 area 0\n"
                       "network 10.1.1.0 0.0.0.3 area 1\n")
           + borderWords
           + "\nend\n{DIAGRAM R3}\nenable\nconfigure terminal\ninterface loopback 0\n"
             "ip address 172.16.3.1 255.255.255.0\nexit\nrouter rip\nnetwork 172.16.0.0\nexit\nrouter ospf 1\n"
             "redistribute rip metric 20 subnets\nend\n{DIAGRAM R2}\nenable\nshow ip route\n{DIAGRAM R1}\nenable\ntvpwd\n"
             "show ip route\n";
}

const std::vector<Row>& pathRows()
{
    static const std::vector<Row> table = {
        {"OverloadOntoTheOutsideInterfaceLeavesTheRouterReachable", "",
         with(kR1Translates, "ip nat inside source list 1 interface serial 0 overload\nend\n") + kR2OnTheLink
             + "ping 10.0.12.1\ntraceroute 10.0.12.1\n{DIAGRAM R1}\nenable\nping 10.0.12.2\n",
         {"R2#ping 10.0.12.1", " !!!!! ", "R2#traceroute 10.0.12.1",
          "Tracing route to  10.0.12.1 1000 msec 8 msec 4 msec ", "R1#ping 10.0.12.2", " !!!!! "},
         {"Destination unreachable", "Tracing route to  192.168."}},
        {"ThePoolLabOverloadedOntoItsInterfaceAnswersOnItsOwnAddress", "--lab lab-nat-pool.con",
         "enable\nconfigure terminal\nip nat inside source list 1 interface serial 0 overload\nend\nping 200.1.1.2\n"
         "{DIAGRAM R2}\nenable\ntraceroute 200.1.1.1\nping 200.1.1.1\n",
         {"R1#ping 200.1.1.2", " !!!!! ", "R2#traceroute 200.1.1.1",
          "Tracing route to  200.1.1.1 1000 msec 8 msec 4 msec ", "R2#ping 200.1.1.1", " !!!!! "},
         {"Destination unreachable", "Tracing route to  192.168."}},
        {"ALoopbackAnnouncedToBgpIsLearned", "",
         "enable\nconfigure terminal\ninterface serial 0\nip address 10.0.12.1 255.255.255.252\nno shutdown\nexit\n"
         "router bgp 100\nnetwork 10.0.12.0 mask 255.255.255.252\nneighbor 10.0.12.2 remote-as 200\nend\n"
         "{DIAGRAM R2}\nenable\nconfigure terminal\ninterface serial 0\nip address 10.0.12.2 255.255.255.252\n"
         "no shutdown\nexit\ninterface loopback 0\nip address 172.16.2.1 255.255.255.0\nexit\nrouter bgp 200\n"
         "network 10.0.12.0 mask 255.255.255.252\nnetwork 172.16.2.0 mask 255.255.255.0\n"
         "neighbor 10.0.12.1 remote-as 100\nend\n{DIAGRAM R1}\nenable\nshow ip route\nping 172.16.2.1\n",
         {"R1#show ip route", "B         172.16.2.0       [20/0] via 10.0.12.2, 00:00:08, Serial0", "R1#ping 172.16.2.1",
          " !!!!! "},
         {"Destination unreachable"}},
        // A stub area: the other areas' networks and a default route from
        // its border router, no network redistributed into OSPF.
        {"AStubAreaHearsOfNoExternalNetwork", "--lab lab-ospf.con", stubLab("area 1 stub"),
         {"R2#show ip route", "O E2      172.16.3.0       [110/20] via 10.2.2.2, 00:00:08, Serial1", "R1#show ip route",
          " Gateway of last resort is 10.1.1.2 to network 0.0.0.0",
          "O IA      10.2.2.0       [110/128] via 10.1.1.2, 00:00:08, Serial0",
          "O IA      192.168.3.0       [110/138] via 10.1.1.2, 00:00:08, Serial0",
          "O*IA      0.0.0.0/0 [110/65] via 10.1.1.2, 00:00:08, Serial0"},
         {"172.16.3.0       [110/20] via 10.1.1.2"}},
        // Totally stubby: the default route alone.
        {"ATotallyStubbyAreaHearsOnlyTheDefaultRoute", "--lab lab-ospf.con", stubLab("area 1 stub no-summary"),
         {"R2#show ip route", "O E2      172.16.3.0       [110/20] via 10.2.2.2, 00:00:08, Serial1", "R1#show ip route",
          " Gateway of last resort is 10.1.1.2 to network 0.0.0.0", "C        10.1.1.0 is directly connected, Serial0", "C    192.168.1.0 is directly connected, Ethernet0",
          "O*IA      0.0.0.0/0 [110/65] via 10.1.1.2, 00:00:08, Serial0"},
         {"O IA      10.2.2.0", "O IA      192.168.3.0", "172.16.3.0       [110/20] via 10.1.1.2"}},
    };
    return table;
}

const std::vector<Row>& showRows()
{
    static const std::vector<Row> table = {
        // The root lists its links, the parallel one too, and says it is the root.
        {"TheRootBridgeSaysSoAndEveryLinkIsShown", "--lab lab-stp.exp",
         "{DIAGRAM SW1}\nenable\nshow spanning-tree\n{DIAGRAM SW2}\nenable\nshow spanning-tree\n",
         {"SW1#show spanning-tree", "Address 020a.b8c1.1100", "This bridge is the root",
          "Hello Time 2 sec Max Age 20 sec Forward Delay 15 sec", "Bridge ID Priority 32768", "Address 020a.b8c1.1100",
          "Hello Time 2 sec Max Age 20 sec Forward Delay 15 sec", "Aging Time 300",
          "FastEthernet0/10  Desg    FWD   19    128       P2p", "FastEthernet0/11  Desg    FWD   19    128       P2p",
          "FastEthernet0/12  Desg    FWD   19    128       P2p", "SW2#show spanning-tree",
          "FastEthernet0/11  RP      FWD   19    128       P2p", "FastEthernet0/10  Desg    FWD   19    128       P2p",
          "FastEthernet0/12  NDP     BLK   19    128       P2p"},
         {}},
        // SW3's trunk carries VLAN 10 toward a switch that has no VLAN 10:
        // SW3 is the root of its own VLAN 10 tree and forwards on the trunk.
        {"AVlanCutOffFromTheOthersHasItsOwnRoot", "--lab lab-vtp.con",
         "{DIAGRAM SW3}\nenable\nshow spanning-tree vlan 10\n",
         {"SW3#show spanning-tree vlan 10", "VLAN0010", "Address 0200.5e00.0106",
          "Interface        Role    Sts   Cost  Prio.Nbr  Type", "FastEthernet0/12  Desg    FWD   19    128       P2p"},
         {"Bridge ID"}},
        {"TheBandwidthConfiguredIsTheOneShown", "",
         "enable\nconfigure terminal\ninterface serial 0\nbandwidth 128\nend\nshow interfaces serial 0\n",
         {"  Bandwidth in Kbit 128", "  MTU 1500 bytes, BW 128 Kbit, DLY 20000 usec, rely 255/255, load 1/255"},
         {"BW 1544"}},
        {"AShutFrameRelaySubinterfaceIsInactiveEverywhere", "--lab lab-frame.exp",
         "{DIAGRAM HUB}\nenable\nconfigure terminal\ninterface serial 0.102 point-to-point\nshutdown\nend\n"
         "show frame-relay map\nshow protocols\n",
         {"HUB#show frame-relay map", "Serial0 (up) : ip NA dlci 102, Dynamic,point-to-point status defined, inactive",
          "Serial1 (up) : ip NA dlci 103, Dynamic,point-to-point status defined, active", "HUB#show protocols",
          "Serial0 is up , line protocol is up", "Serial0.102 is down , line protocol is down",
          "Serial1 is up , line protocol is up", "Serial1.103 is up , line protocol is up"},
         {}},
        {"OspfRunsOverEachInterfaceByItsKind", "--lab lab-ospf.con", "enable\ntvpwd\nshow ip ospf interface\n",
         {"Interface Ethernet0", "  Process ID 1, Network Type BROADCAST, Cost: 10",
          "  Transmit Delay is 1 sec, State DR, Priority 1", "Interface Serial0",
          "  Process ID 1, Network Type POINT_TO_POINT, Cost: 64", "  Transmit Delay is 1 sec, State POINT_TO_POINT,"},
         {}},
        {"ABgpProcessWithoutNetworksHasItsSummary", "",
         "enable\nconfigure terminal\nrouter bgp 100\nend\nshow ip bgp summary\n",
         {"R1#show ip bgp summary", "BGP currently operating :", "AS: 100", "Router ID: UA",
          "Neighbor           V  AS      MsgRcvd  MsgSent  Up/Down  State/PfxRcd"},
         {}},
    };
    return table;
}

using PathAndShows = SimconsoleTest<Row>;

TEST_P(PathAndShows, AgreeWithTheDevice)
{
    const Row& row = GetParam();
    expectTranscript(row.args, row.keys, row.lines, row.absent);
}

INSTANTIATE_TEST_SUITE_P(Path, PathAndShows, ::testing::ValuesIn(pathRows()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Shows, PathAndShows, ::testing::ValuesIn(showRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
