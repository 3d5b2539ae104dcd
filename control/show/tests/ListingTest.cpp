// The listings of a device list what it holds, in lines the console takes
// back: a configuration typed into the default lab, listed, and the listing
// typed into a fresh default lab gives the same listing.
#include "LabAccess.h"
#include "ShowFixture.h"
#include "DeviceVariables.h"
#include "../RunningConfig.h"

#include "text/Text.h"

#include <map>
#include <stdexcept>

namespace kestrun::show {
namespace {

class Listing : public ConfiguredShowEngine {
protected:
    static std::string lineAfter(const std::string& listing, const std::string& head)
    {
        const std::size_t at = listing.find(head);
        if (at == std::string::npos) return {};
        return listing.substr(at, listing.find("\r\n", at) - at);
    }
};

const char* const kRouterConfiguration = "hostname Edge\r\n"
                                         "enable secret class\r\n"
                                         "enable password tvpass\r\n"
                                         "access-list 10 permit 192.168.1.0 0.0.0.255\r\n"
                                         "access-list 110 deny tcp any host 10.1.1.2 eq 23\r\n"
                                         "interface ethernet 0\r\n"
                                         " description office\r\n"
                                         " ip address 192.168.1.1 255.255.255.0\r\n"
                                         " ip nat inside\r\n"
                                         " ip access-group 10 out\r\n"
                                         " no shutdown\r\n"
                                         "interface serial 0\r\n"
                                         " ip address 10.1.1.1 255.255.255.252\r\n"
                                         " encapsulation ppp\r\n"
                                         " clock rate 64000\r\n"
                                         " bandwidth 64\r\n"
                                         " ip nat outside\r\n"
                                         " ip access-group 110 in\r\n"
                                         " no shutdown\r\n"
                                         "router rip\r\n"
                                         " network 192.168.1.0\r\n"
                                         "ip route 0.0.0.0 0.0.0.0 10.1.1.2\r\n"
                                         "ip nat pool OUT 200.1.1.1 200.1.1.9 netmask 255.255.255.0\r\n"
                                         "ip nat inside source list 10 pool OUT\r\n"
                                         "ip nat inside source static 192.168.1.5 200.1.1.20\r\n"
                                         "line vty 0 4\r\n"
                                         " password remote\r\n"
                                         " login\r\n"
                                         "line con 0\r\n"
                                         " password local\r\n";

// The router lists everything the lines above set, each in the form typed.
TEST_F(Listing, RouterListsWhatItHolds)
{
    configure("R1", kRouterConfiguration);
    const std::string listed = routerConfiguration(state(), "R1");
    for (const char* expected :
         {"hostname Edge\r\n", "enable password tvpass\r\n", "interface Ethernet0\r\n description office\r\n"
          " ip address 192.168.1.1 255.255.255.0\r\n",
          " ip access-group 10 out\r\n ip nat inside\r\n", " clock rate 64000\r\n bandwidth 64\r\n",
          " encapsulation ppp\r\n", " ip access-group 110 in\r\n ip nat outside\r\n",
          "interface Serial1\r\n no ip address\r\n", "router rip\r\n network 192.168.1.0\r\n!\r\n",
"ip route 0.0.0.0 0.0.0.0 10.1.1.2\r\n",
          "access-list 10 permit 192.168.1.0 0.0.0.255\r\n",
          "access-list 110 deny tcp any host 10.1.1.2 eq 23\r\n",
          "ip nat pool OUT 200.1.1.1 200.1.1.9 netmask 255.255.255.0\r\nip nat inside source list 10 pool OUT\r\n",
          "ip nat inside source static 192.168.1.5 200.1.1.20\r\n", "line con 0\r\n password local\r\nline aux 0\r\n",
          "line vty 0 4\r\n password remote\r\n login\r\n!\r\nend"})
        EXPECT_NE(listed.find(expected), std::string::npos) << expected << "\n--- in ---\n" << listed;
    // The secret only as its hash; the split address lines are gone.
    EXPECT_TRUE(lineAfter(listed, "enable secret ").starts_with("enable secret 5 $1$")) << listed;
    EXPECT_EQ(listed.find("class"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("mask address"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("unassigned"), std::string::npos) << listed;
}

// Typing a router's listing into a fresh lab gives the same listing, the
// hashed secret included; the secret still opens privileged mode.
TEST_F(Listing, RouterListingTypesBackToItself)
{
    configure("R1", kRouterConfiguration);
    const std::string listed = routerConfiguration(state(), "R1");
    freshLab();
    EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    const std::string stored = variableValue(state(), "secret_password", "R1").value_or("");
    EXPECT_TRUE(passwordMatches("class", stored)) << stored;
    EXPECT_FALSE(passwordMatches("Class", stored)) << stored;
}

// Each section is listed as typed, and the listing typed into a fresh lab is
// accepted line by line where it is printed and lists the same.
TEST_F(Listing, EachSectionTypesBack)
{
    const struct {
        const char* device;
        const char* lines;
        std::vector<std::string> listed;
    } cases[] = {
        // A global "ip" line after an interface section, no routing process between them.
        {"R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nip route 172.16.1.0 255.255.255.0 10.1.1.2\r\n",
         {" shutdown\r\n!\r\nip route 172.16.1.0 255.255.255.0 10.1.1.2\r\n"}},
        {"R1",
         "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\nservice dhcp\r\nip dhcp pool LAN\r\n"
         " network 192.168.1.0 255.255.255.0\r\n default-router 192.168.1.1\r\n dns-server 192.168.1.9\r\n"
         " domain-name lab.local\r\n lease 3\r\n",
         {"service dhcp\r\nip dhcp pool LAN\r\n network 192.168.1.0 255.255.255.0\r\n default-router 192.168.1.1\r\n"
          " dns-server 192.168.1.9\r\n domain-name lab.local\r\n lease 3\r\n!\r\n"}},
        {"R1", "banner motd #Staff only#\r\nbanner login ^Hash # inside^\r\n",
         {"banner motd #Staff only#\r\nbanner login ^Hash # inside^\r\n"}},
        {"R1",
         "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nrouter rip\r\n version 2\r\n timers 10 60 60 80\r\n"
         " maximum-paths 3\r\n network 10.0.0.0\r\n",
         {"router rip\r\n version 2\r\n timers 10 60 60 80\r\n maximum-paths 3\r\n network 10.0.0.0\r\n!\r\n"}},
        {"R1",
         "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nrouter ospf 1\r\n router-id 7.7.7.7\r\n"
         " network 10.1.1.0 0.0.0.255 area 0\r\n",
         {"router ospf 1\r\n router-id 7.7.7.7\r\n network 10.1.1.0 0.0.0.255 area 0\r\n!\r\n"}},
        {"SW1",
         "spanning-tree vlan 1 priority 8192\r\nspanning-tree vlan 1 hello-time 4\r\nbanner motd #Closet#\r\n"
         "interface fastethernet 0/2\r\n switchport port-security\r\n switchport port-security maximum 4\r\n"
         " switchport port-security violation restrict\r\n spanning-tree cost 30\r\n",
         {"spanning-tree vlan 1 priority 8192\r\nspanning-tree vlan 1 hello-time 4\r\n"}},
        // Extended entries keep their ports in every source and destination form.
        {"R1",
         "access-list 120 permit tcp 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255 eq 80\r\n"
         "access-list 120 permit tcp any any eq 443\r\naccess-list 120 permit udp any 10.0.0.0 0.0.0.255 gt 1023\r\n"
         "ip access-list extended WEB\r\n permit tcp 10.1.1.0 0.0.0.255 any eq 80\r\n deny udp any any eq 53\r\n",
         {"access-list 120 permit tcp 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255 eq 80\r\n"
          "access-list 120 permit tcp any any eq 443\r\naccess-list 120 permit udp any 10.0.0.0 0.0.0.255 gt 1023\r\n",
          "ip access-list extended WEB\r\n permit tcp 10.1.1.0 0.0.0.255 any eq 80\r\n deny udp any any eq 53\r\n"}},
        // A map typed on a subinterface keeps the subinterface listed; a map's
        // encapsulation, a pool's overload and a lease's hours and minutes are kept.
        {"R1",
         "interface serial 1\r\n encapsulation frame-relay\r\n frame-relay map ip 10.7.7.1 104 broadcast ietf\r\n"
         "interface serial 0\r\n encapsulation frame-relay\r\ninterface serial 0.1 point-to-point\r\n ip address 10.9.9.2 255.255.255.0\r\n"
         " frame-relay map ip 10.9.9.1 102 broadcast\r\n",
         {" frame-relay map ip 10.7.7.1 104 broadcast ietf\r\n",
          "interface Serial0.1 point-to-point\r\n ip address 10.9.9.2 255.255.255.0\r\n"}},
        {"R1",
         "access-list 10 permit 192.168.1.0 0.0.0.255\r\nip nat pool OUT 200.1.1.1 200.1.1.9 netmask 255.255.255.0\r\n"
         "ip nat inside source list 10 pool OUT overload\r\nip dhcp pool LAN\r\n lease 1 12 5\r\n",
         {"ip nat inside source list 10 pool OUT overload\r\n", " lease 1 12 5\r\n"}},
        // Each VLAN's spanning-tree settings are lines of their own, VLAN by VLAN.
        {"SW1",
         "spanning-tree vlan 10 priority 8192\r\nspanning-tree vlan 1 max-age 30\r\nspanning-tree vlan 20 root\r\n"
         "spanning-tree vlan 10 hello-time 4\r\nspanning-tree vlan 10 forward-time 20\r\n",
         {"!\r\nspanning-tree vlan 1 max-age 30\r\nspanning-tree vlan 10 priority 8192\r\nspanning-tree vlan 10 hello-time 4\r\n"
          "spanning-tree vlan 10 forward-time 20\r\nspanning-tree vlan 20 root\r\n!"}},
        {"SW1",
         "interface fastethernet 0/2\r\n switchport port-security\r\n switchport port-security maximum 4\r\n"
         " switchport port-security violation restrict\r\n spanning-tree cost 30\r\n",
         {"interface FastEthernet0/2\r\n switchport port-security\r\n switchport port-security maximum 4\r\n"
          " switchport port-security violation restrict\r\n spanning-tree cost 30\r\n!"}},
        {"SW1", "banner motd #Closet#\r\n", {"!\r\nbanner motd #Closet#\r\nline con 0"}},
        {"R1",
         "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\ninterface serial 1\r\n"
         " ip address 10.2.2.1 255.255.255.0\r\nrouter ospf 1\r\n network 10.1.1.0 0.0.0.255 area 1\r\n"
         " network 10.2.2.0 0.0.0.255 area 2\r\n area 1 stub\r\n area 2 stub no-summary\r\n",
         {" network 10.2.2.0 0.0.0.255 area 2\r\n area 1 stub\r\n area 2 stub no-summary\r\n!\r\n"}},
        // A process holding only its own settings.
        {"R1", "router ospf 1\r\n router-id 7.7.7.7\r\n", {"!\r\nrouter ospf 1\r\n router-id 7.7.7.7\r\n!\r\n"}},
        {"R1", "router rip\r\n version 2\r\n", {"!\r\nrouter rip\r\n version 2\r\n!\r\n"}},
        // A clause line sets every entry of its map, the later ones hold less.
        {"R1",
         "route-map TOISP permit 10\r\n match ip address 10\r\n set metric 5\r\nroute-map TOISP deny 20\r\n"
         " set weight 7\r\n",
         {"route-map TOISP permit 10\r\n match ip address 10\r\n set metric 5\r\n set weight 7\r\n!\r\n"
          "route-map TOISP deny 20\r\n set weight 7\r\n!\r\n"}},
        {"R1",
         "ipv6 unicast-routing\r\ninterface serial 0\r\n ipv6 address 2001:DB8:1:1::1/64\r\n ipv6 rip LAB enable\r\n"
         "interface ethernet 0\r\n ipv6 enable\r\n ipv6 eigrp 9\r\n ipv6 ospf 5 area 0\r\ninterface serial 1\r\n"
         " ipv6 address 2001:db8:2:2::/64 eui-64\r\nipv6 router rip LAB\r\n timers 10 60 60 80\r\n maximum-paths 2\r\n"
         "ipv6 router eigrp 9\r\n router-id 1.1.1.1\r\n no shutdown\r\n",
         {"!\r\nipv6 unicast-routing\r\n!\r\n",
          " ipv6 address 2001:0db8:0001:0001:0000:0000:0000:0001/64\r\n ipv6 rip LAB enable\r\n",
          " ipv6 enable\r\n ipv6 eigrp 9\r\n ipv6 ospf 5 area 0\r\n", " ipv6 address 2001:0db8:0002:0002::/64 eui-64\r\n",
          "ipv6 router rip LAB\r\n timers 10 60 60 80\r\n maximum-paths 2\r\n!\r\n",
          "ipv6 router eigrp 9\r\n router-id 1.1.1.1\r\n no shutdown\r\n!\r\n"}},
        {"SW1", "mac-address-table static 0210.7a60.1a02 vlan 1 interface fastethernet 0/4\r\n",
         {"!\r\nmac-address-table static 0210.7a60.1a02 vlan 1 interface fastethernet 0/4\r\n!\r\n"}},
        // An overload rule is listed as typed, not as a static mapping of the
        // list's first address.
        {"R1",
         "interface serial 0\r\n ip address 10.1.1.1 255.255.255.252\r\naccess-list 5 permit 10.0.0.0 0.255.255.255\r\n"
         "ip nat inside source list 5 interface serial 0 overload\r\n",
         {"ip nat inside source list 5 interface serial 0 overload\r\n"}},
        // Every entry form of a named list is kept, with its port.
        {"R1",
         "ip access-list extended WEB\r\n permit tcp any host 10.1.1.1 eq 80\r\n permit ip 10.1.1.0 0.0.0.255 any\r\n"
         " deny ip any any\r\n",
         {"ip access-list extended WEB\r\n permit tcp any host 10.1.1.1 eq 80\r\n permit ip 10.1.1.0 0.0.0.255 any\r\n"
          " deny ip any any\r\n!\r\n"}},
        {"R1", "line vty 0 4\r\n exec-timeout 5 0\r\nno cdp run\r\nno ip domain-lookup\r\n",
         {"no cdp run\r\nno ip domain-lookup\r\n", "line vty 0 4\r\n exec-timeout 5 0\r\n"}},
        {"SW1", "line con 0\r\n exec-timeout 0 30\r\nno ip domain-lookup\r\n",
         {"no ip domain-lookup\r\n", "line con 0\r\n exec-timeout 0 30\r\n"}},
        {"R1", "ipx routing\r\n", {"!\r\nipx routing\r\n!\r\n"}},
        {"SW1", "snmp-server enable traps vtp\r\nvtp domain LAB\r\nvtp password secret\r\n",
         {"snmp-server enable traps vtp\r\nvtp domain LAB\r\nvtp password secret\r\n"}},
        // Access groups are kept whether or not the router holds their list yet.
        {"R1", "interface serial 0\r\n ip access-group WEB in\r\n ip access-group 10 out\r\n",
         {" ip access-group 10 out\r\n", " ip access-group WEB in\r\n"}},
        {"R1", "dialer-list 1 protocol ip permit\r\n", {"!\r\ndialer-list 1 protocol ip permit\r\n"}},
        {"SW1",
         "interface fastethernet 0/3\r\n switchport port-security mac-address sticky 0200.1111.2222\r\n"
         " switchport port-security mac-address sticky 0200.1111.3333\r\n",
         {"interface FastEthernet0/3\r\n switchport port-security mac-address sticky 0200.1111.2222\r\n"
          " switchport port-security mac-address sticky 0200.1111.3333\r\n!"}},
        // Network statements typed before any interface has an address in them.
        {"R1", "router rip\r\n network 172.16.0.0\r\n", {"router rip\r\n network 172.16.0.0\r\n!\r\n"}},
        {"R1", "router eigrp 10\r\n network 172.16.0.0\r\n", {"router eigrp 10\r\n network 172.16.0.0\r\n!\r\n"}},
        {"R1", "router ospf 1\r\n network 10.0.0.0 0.255.255.255 area 0\r\n",
         {"router ospf 1\r\n network 10.0.0.0 0.255.255.255 area 0\r\n!\r\n"}},
        {"R1", "router bgp 100\r\n network 172.16.0.0\r\n", {"router bgp 100\r\n network 172.16.0.0\r\n!\r\n"}},
        // Redistribution and the default metric in the order a router lists
        // them; a source typed again replaces its line.
        {"R1",
         "router rip\r\n version 2\r\n network 10.0.0.0\r\n default-metric 3\r\n redistribute static\r\n"
         " redistribute eigrp 10\r\n redistribute static metric 2\r\n",
         {"router rip\r\n version 2\r\n redistribute static metric 2\r\n redistribute eigrp 10\r\n network 10.0.0.0\r\n"
          " default-metric 3\r\n!\r\n"}},
        {"R1", "router eigrp 10\r\n redistribute rip metric 1544 2000 255 1 1500\r\n default-metric 1544 2000 255 1 1500\r\n",
         {"router eigrp 10\r\n redistribute rip metric 1544 2000 255 1 1500\r\n default-metric 1544 2000 255 1 1500\r\n!\r\n"}},
        {"R1",
         "router ospf 1\r\n network 10.0.0.0 0.255.255.255 area 0\r\n redistribute static metric 20 subnets\r\n"
         " default-metric 20\r\n",
         {"router ospf 1\r\n redistribute static metric 20 subnets\r\n network 10.0.0.0 0.255.255.255 area 0\r\n"
          " default-metric 20\r\n!\r\n"}},
        {"R1", "router bgp 100\r\n network 172.16.0.0\r\n redistribute ospf 1\r\n",
         {"router bgp 100\r\n network 172.16.0.0\r\n redistribute ospf 1\r\n!\r\n"}},
        // A stub area no interface is in yet, and a BGP process without networks.
        {"R1", "router ospf 1\r\n area 1 stub\r\n", {"!\r\nrouter ospf 1\r\n area 1 stub\r\n!\r\n"}},
        {"R1", "router bgp 100\r\n neighbor PEERS peer-group\r\n bgp default local-preference 150\r\n",
         {"!\r\nrouter bgp 100\r\n bgp default local-preference 150\r\n neighbor PEERS peer-group\r\n!\r\n"}},
        // The statement stays as typed once an address comes into its range.
        {"R1",
         "router ospf 1\r\n network 10.0.0.0 0.255.255.255 area 0\r\ninterface serial 0\r\n"
         " ip address 10.1.1.1 255.255.255.252\r\n",
         {"router ospf 1\r\n network 10.0.0.0 0.255.255.255 area 0\r\n!\r\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        freshLab();
        configure(c.device, c.lines);
        const std::string listed = deviceConfiguration(state(), c.device);
        for (const auto& expected : c.listed) EXPECT_NE(listed.find(expected), std::string::npos) << expected << "\n" << listed;
        freshLab();
        EXPECT_EQ(typeConfiguration(state(), c.device, listed), std::vector<std::string>{});
        EXPECT_EQ(deviceConfiguration(state(), c.device), listed);
    }
}

// A number is read once, where it is typed, as the whole number it spells:
// every setting lists that number, whatever zeros or ".0" it was typed
// with, and a number with a fraction fills no number anywhere.
TEST_F(Listing, NumbersListAsTheWholeNumberTheyWereReadAs)
{
    configure("R1", "route-map TOISP permit 010\r\n match metric 010\r\n set metric 0020.0\r\n set weight 07\r\n"
                    " set local-preference 0300\r\n");
    EXPECT_EQ(lineAfter(routerConfiguration(state(), "R1"), "route-map TOISP"), "route-map TOISP permit 10");
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_NE(listed.find(" match metric 10\r\n set metric 20\r\n set weight 7\r\n set local-preference 300\r\n"),
              std::string::npos)
        << listed;

    const struct {
        const char* device;
        const char* line;
    } fractions[] = {
        {"R1", "route-map TOISP permit 10\r\n match metric 10.6"},
        {"R1", "route-map TOISP permit 10\r\n set weight 7.5"},
        {"SW1", "interface fastethernet 0/3\r\n switchport access vlan 10.9"},
        {"SW1", "spanning-tree vlan 1 hello-time 2.5"},
    };
    for (const auto& c : fractions) {
        const auto refused = typeConfiguration(state(), c.device, std::string("!\r\n") + c.line + "\r\n");
        const std::string last = platform::text::split(c.line, '\n').back();
        EXPECT_EQ(refused, std::vector<std::string>{last.substr(last.find_first_not_of(' '))}) << c.line;
    }
}

// A virtual link is listed under the OSPF process of each router that typed
// it, waiting for the other end or made; typed into a fresh lab in either
// order, or once more, the listings make the same link again.
TEST_F(Listing, VirtualLinksAreListedAtBothEnds)
{
    // R1: areas 0 and 1; R2: areas 1 and 2. Each names the other by its highest address.
    const std::map<std::string, std::string> ends = {
        {"R1", "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\ninterface serial 0\r\n"
               " ip address 10.1.1.1 255.255.255.0\r\nrouter ospf 1\r\n network 192.168.1.0 0.0.0.255 area 0\r\n"
               " network 10.1.1.0 0.0.0.255 area 1\r\n"},
        {"R2", "interface serial 0\r\n ip address 10.1.1.2 255.255.255.0\r\ninterface serial 1\r\n"
               " ip address 10.2.2.1 255.255.255.0\r\nrouter ospf 1\r\n network 10.1.1.0 0.0.0.255 area 1\r\n"
               " network 10.2.2.0 0.0.0.255 area 2\r\n"}};
    const std::map<std::string, std::string> links = {{"R1", " area 1 virtual-link 10.2.2.1\r\n"},
                                                      {"R2", " area 1 virtual-link 192.168.1.1\r\n"}};
    const auto made = [] {
        return testDatabase(state()).scalar("SELECT count(*) FROM ospf_dev_def WHERE virtual_link <> 0").toInt();
    };
    freshLab();
    for (const auto& [device, lines] : ends) configure(device, lines);
    configure("R1", "router ospf 1\r\n" + links.at("R1"));
    // R1's end waits for R2's and is listed meanwhile.
    EXPECT_NE(routerConfiguration(state(), "R1").find(links.at("R1")), std::string::npos) << routerConfiguration(state(), "R1");
    EXPECT_EQ(made(), 0);
    configure("R2", "router ospf 1\r\n" + links.at("R2"));
    EXPECT_EQ(made(), 2);
    std::map<std::string, std::string> listed;
    for (const auto& [device, link] : links) {
        listed[device] = routerConfiguration(state(), device);
        EXPECT_NE(listed[device].find(link + "!\r\n"), std::string::npos) << listed[device];
    }
    for (const auto& order : {std::vector<std::string>{"R1", "R2"}, {"R2", "R1"}, {"R1", "R2", "R1", "R2"}}) {
        SCOPED_TRACE(order.size() == 2 ? order.front() + " first" : "each typed twice");
        freshLab();
        for (const auto& device : order) EXPECT_EQ(typeConfiguration(state(), device, listed[device]), std::vector<std::string>{});
        EXPECT_EQ(made(), 2);
        for (const auto& [device, text] : listed) EXPECT_EQ(routerConfiguration(state(), device), text);
    }
}

// The BGP process lists its network, its default preference and each
// neighbour row with the lines that made it; typed into a fresh lab whose
// peer runs its own AS, the listing gives the same rows again.
TEST_F(Listing, BgpProcessTypesBackWithItsNeighbours)
{
    const char* const peer = "interface serial 0\r\n ip address 10.1.1.2 255.255.255.0\r\nrouter bgp 200\r\n network 10.1.1.0\r\n";
    configure("R2", peer);
    configure("R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nrouter bgp 100\r\n network 10.1.1.0\r\n"
                    " neighbor 10.1.1.2 password pw\r\n neighbor 10.1.1.2 remote-as 200\r\n neighbor 10.1.1.2 weight 50\r\n"
                    " neighbor EDGE peer-group\r\n neighbor 10.1.1.2 peer-group EDGE\r\n bgp default local-preference 150\r\n");
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_NE(listed.find("!\r\nrouter bgp 100\r\n network 10.1.1.0\r\n bgp default local-preference 150\r\n"
                          " neighbor 10.1.1.2 password pw\r\n"
                          " neighbor 10.1.1.2 remote-as 200\r\n neighbor 10.1.1.2 weight 50\r\n"
                          " neighbor EDGE peer-group\r\n neighbor 10.1.1.2 peer-group EDGE\r\n!\r\n"),
              std::string::npos)
        << listed;
    const auto rows = [] {
        return testDatabase(state()).query("SELECT group_concat(ifnull(neg_ip, '') || '/' || neg_asnum || '/' || neg_pass || '/' "
                                  "|| neg_conn || '/' || weight || '/' || peer_grpname, ';') FROM bgp_negtbl")
            .text(0);
    };
    const std::string neighbours = rows();
    freshLab();
    configure("R2", peer);
    EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    EXPECT_EQ(rows(), neighbours);
}

// A neighbour names the address that was typed: when the far router's
// interface is given another address, the neighbour lines stay as typed (the
// session simply does not come up), and the listing types back onto a fresh
// lab whose peer holds the new address, and comes back at the reload.
TEST_F(Listing, ANeighbourStaysAsTypedWhenItsFarEndIsReaddressed)
{
    engine().services.labConfiguration = labConfiguration;
    const char* const moved = "interface serial 0\r\n ip address 10.1.1.3 255.255.255.0\r\n";
    configure("R2", "interface serial 0\r\n ip address 10.1.1.2 255.255.255.0\r\nrouter bgp 200\r\n network 10.1.1.0\r\n");
    configure("R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nrouter bgp 100\r\n network 10.1.1.0\r\n"
                    " neighbor 10.1.1.2 remote-as 200\r\n neighbor 10.1.1.2 password pw\r\n neighbor 10.1.1.2 weight 50\r\n");
    const std::string typed = routerConfiguration(state(), "R1");
    useDevice("R1", DeviceKind::Router);
    type("copy running-config startup-config");
    configure("R2", moved);
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_EQ(listed, typed);
    reloadDevice(state(), "R1");
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    freshLab();
    configure("R2", std::string(moved) + "router bgp 200\r\n network 10.1.1.0\r\n");
    EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
}

// A switch's listing pasted whole puts each line where it is listed: the vty
// password on the vty lines, the port lines on their ports.
TEST_F(Listing, SwitchListingPastedWholeKeepsEachLineInItsSection)
{
    configure("SW1", "line con 0\r\n password cpass\r\n login\r\nline vty 0 4\r\n password vpass\r\n login\r\n"
                     "interface fastethernet 0/3\r\n description printer\r\n");
    const std::string listed = switchConfiguration(state(), "SW1");
    EXPECT_NE(listed.find("line con 0\r\n password cpass\r\n login\r\nline vty 0 4\r\n password vpass\r\n login\r\n"),
              std::string::npos)
        << listed;
    freshLab();
    EXPECT_EQ(typeConfiguration(state(), "SW1", listed), std::vector<std::string>{});
    EXPECT_EQ(variableValue(state(), "lineconsole_pass", "SW1"), "cpass");
    EXPECT_EQ(variableValue(state(), "linevty_pass", "SW1"), "vpass");
    EXPECT_EQ(switchConfiguration(state(), "SW1"), listed);
}

// Each of these lines changes the listing, and its "no" form takes out
// exactly that line again.
TEST_F(Listing, NoFormsRemoveExactlyTheirLine)
{
    const struct {
        const char* device;
        const char* mode;   // the lines that enter the mode (and what the process holds besides), "" for the global mode
        const char* set;
        const char* unset;
    } cases[] = {
        {"R1", "", "enable secret topsecret", "no enable secret"},
        {"R1", "", "enable password plain", "no enable password"},
        {"R1", "line vty 0 4", "password remote", "no password"},
        {"R1", "line con 0", "login", "no login"},
        {"R1", "interface serial 0", "description uplink", "no description"},
        {"R1", "interface serial 0", "keepalive 10", "no keepalive"},
        {"R1", "interface serial 0", "clock rate 64000", "no clock rate"},
        {"SW1", "", "enable secret topsecret", "no enable secret"},
        {"SW1", "interface fastethernet 0/3", "description printer", "no description"},
        {"SW1", "line vty 0 4", "password remote", "no password"},
        {"R1", "", "no cdp run", "cdp run"},
        {"SW1", "", "no cdp run", "cdp run"},
        {"R1", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0", "no network 10.0.0.0 0.255.255.255 area 0"},
        {"R1", "router rip", "network 172.16.0.0", "no network 172.16.0.0"},
        {"R1", "interface serial 0", "ip access-group WEB in", "no ip access-group WEB in"},
        {"R1", "interface serial 0", "ip access-group 10 out", "no ip access-group 10 out"},
        {"R1", "", "dialer-list 1 protocol ip deny", "no dialer-list 1"},
        {"SW1", "interface fastethernet 0/3", "switchport port-security mac-address sticky 0200.1111.2222",
         "no switchport port-security mac-address sticky 0200.1111.2222"},
        {"R1", "", "no ip domain-lookup", "ip domain-lookup"},
        {"SW1", "", "no ip domain-lookup", "ip domain-lookup"},
        {"SW1", "", "spanning-tree vlan 10 priority 8192", "no spanning-tree vlan 10"},
        {"SW1", "", "spanning-tree vlan 1 max-age 30", "no spanning-tree vlan 1"},
        {"R1", "router rip", "redistribute static metric 1", "no redistribute static metric 1"},
        {"R1", "router rip", "redistribute static", "no redistribute static"},
        {"R1", "router ospf 1", "redistribute eigrp 10 metric 20 subnets", "no redistribute eigrp 10"},
        {"R1", "router eigrp 10", "default-metric 1544 2000 255 1 1500", "no default-metric 1544 2000 255 1 1500"},
        {"R1", "router rip", "default-metric 3", "no default-metric"},
        {"R1", "router ospf 1", "area 1 stub", "no area 1 stub"},
        {"R1", "interface serial 0\r\n encapsulation frame-relay", "frame-relay map ip 10.9.9.1 102 broadcast ietf",
         "no frame-relay map ip 10.9.9.1 102"},
        {"R1", "router ospf 1", "area 1 stub no-summary", "no area 1 stub no-summary"},
        {"R1", "router bgp 100", "neighbor PEERS peer-group", "no neighbor PEERS peer-group"},
        {"R1", "router bgp 100", "bgp default local-preference 150", "no bgp default local-preference 150"},
        {"R1", "router bgp 100", "bgp default local-preference 150", "no bgp default local-preference"},
        // A process holding other lines keeps them.
        {"R1", "router rip\r\n network 10.0.0.0\r\n redistribute eigrp 10\r\n default-metric 3", "redistribute static",
         "no redistribute static"},
        {"R1", "router rip\r\n redistribute static\r\n redistribute eigrp 10", "default-metric 3", "no default-metric 3"},
        {"R1", "router ospf 1\r\n area 2 stub", "area 1 stub", "no area 1 stub"},
        {"R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\nrouter ospf 1\r\n network 10.1.1.0 0.0.0.255 area 1",
         "area 1 stub", "no area 1 stub"},
        {"R1", "router bgp 100\r\n network 172.16.0.0\r\n neighbor EDGE peer-group", "neighbor PEERS peer-group",
         "no neighbor PEERS peer-group"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.set);
        freshLab();
        // The mode's lines are typed once; the set and unset lines after the
        // last of them that enters a mode (the last not indented).
        configure(c.device, c.mode);
        std::string enter;
        for (std::string line : platform::text::split(c.mode, '\n')) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] != ' ') enter = line + "\r\n";
        }
        const std::string before = deviceConfiguration(state(), c.device);
        configure(c.device, enter + c.set);
        const std::string with = deviceConfiguration(state(), c.device);
        EXPECT_NE(with, before);
        configure(c.device, enter + c.unset);
        const std::string after = deviceConfiguration(state(), c.device);
        if (std::string(c.unset) == "no login") EXPECT_NE(after.find(" no login\r\n"), std::string::npos) << after;
        else EXPECT_EQ(after, before);
    }
}

// "no router" takes out exactly the process it names, with everything typed
// under it: the router lists and shows what it would had the process never
// been typed. A process the router does not run changes nothing.
TEST_F(Listing, NoRouterRemovesExactlyItsProcess)
{
    const std::string addresses = "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\n no shutdown\r\n"
                                  "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\n no shutdown\r\n"
                                  "interface serial 1\r\n ip address 172.16.1.1 255.255.255.0\r\n no shutdown\r\n";
    const std::vector<std::pair<std::string, std::string>> processes = {
        {"rip", "router rip\r\n version 2\r\n network 10.0.0.0\r\n redistribute static metric 1\r\n default-metric 3\r\n"},
        {"eigrp 10", "router eigrp 10\r\n network 192.168.1.0\r\n redistribute rip metric 1544 2000 255 1 1500\r\n"
                     " default-metric 1544 2000 255 1 1500\r\n"},
        {"eigrp 20", "router eigrp 20\r\n network 172.16.0.0\r\n redistribute static metric 1544 2000 255 1 1500\r\n"},
        {"ospf 1", "router ospf 1\r\n router-id 7.7.7.7\r\n network 10.1.1.0 0.0.0.255 area 0\r\n area 1 stub\r\n"
                   " area 2 virtual-link 10.9.9.9\r\n redistribute static metric 20 subnets\r\n"},
        {"bgp 100", "router bgp 100\r\n network 172.16.1.0\r\n neighbor PEERS peer-group\r\n"
                    " bgp default local-preference 150\r\n redistribute ospf 1\r\n default-metric 5\r\n"},
    };
    const auto configuration = [&](const std::string& without) {
        std::string lines = addresses;
        for (const auto& [name, typed] : processes)
            if (name != without) lines += typed;
        return lines;
    };
    const auto seen = [] {
        std::string text = routerConfiguration(state(), "R1");
        for (const char* show : {"show ip protocols", "show ip route", "show ip bgp", "show ip eigrp neighbors"})
            text += "\r\n--- " + std::string(show) + "\r\n" + type(show).output;
        return text;
    };
    for (const char* removed : {"rip", "eigrp 10", "eigrp 20", "ospf 1", "bgp 100", "eigrp 30", "bgp 200"}) {
        SCOPED_TRACE(std::string("no router ") + removed);
        freshLab();
        configure("R1", configuration(removed));
        const std::string expected = seen();
        freshLab();
        configure("R1", configuration({}) + "no router " + removed + "\r\n");
        EXPECT_EQ(seen(), expected);
    }
}

// Each EIGRP autonomous system is a process of its own: the lines typed
// under "router eigrp 20" are listed under it, not under the first process,
// and the listing types back.
TEST_F(Listing, EachEigrpProcessListsItsOwnLines)
{
    configure("R1", "interface serial 0\r\n ip address 10.1.1.1 255.255.255.0\r\n"
                    "interface ethernet 0\r\n ip address 192.168.1.1 255.255.255.0\r\n"
                    "router eigrp 10\r\n network 10.0.0.0\r\n redistribute static metric 1544 2000 255 1 1500\r\n"
                    "router eigrp 20\r\n network 192.168.1.0\r\n redistribute rip metric 1544 2000 255 1 1500\r\n"
                    " default-metric 1544 2000 255 1 1500\r\n"
                    "router eigrp 30\r\n default-metric 1000 100 255 1 1500\r\n");
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_NE(listed.find("!\r\nrouter eigrp 10\r\n redistribute static metric 1544 2000 255 1 1500\r\n network 10.0.0.0\r\n!\r\n"
                          "router eigrp 20\r\n redistribute rip metric 1544 2000 255 1 1500\r\n network 192.168.1.0\r\n"
                          " default-metric 1544 2000 255 1 1500\r\n!\r\n"
                          "router eigrp 30\r\n default-metric 1000 100 255 1 1500\r\n!\r\n"),
              std::string::npos)
        << listed;
    freshLab();
    EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
}

// Sticky addresses belong to the switch they are typed on: another switch's
// port of the same name neither lists them nor takes them out.
TEST_F(Listing, StickyAddressesBelongToTheirSwitch)
{
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-stp.exp");
    const std::string sticky = " switchport port-security mac-address sticky 0200.1111.2222\r\n";
    configure("SW1", "interface fastethernet 0/3\r\n" + sticky);
    EXPECT_NE(switchConfiguration(state(), "SW1").find("interface FastEthernet0/3\r\n" + sticky), std::string::npos);
    EXPECT_EQ(switchConfiguration(state(), "SW2").find(sticky), std::string::npos);
    configure("SW2", "interface fastethernet 0/3\r\n no switchport port-security\r\n");
    EXPECT_NE(switchConfiguration(state(), "SW1").find(sticky), std::string::npos);
}

// A setting the lab came with and the user took out stays out when the
// switch restarts from what was saved.
TEST_F(Listing, ALabSettingTakenOutStaysOutAfterTheRestart)
{
    loadConLab(state(), state(), QUILLOR_APP_DIR, "lab-vlan.con");
    ASSERT_NE(switchConfiguration(state(), "SW1").find(" switchport port-security\r\n"), std::string::npos);
    configure("SW1", "interface fastethernet 0/2\r\n no switchport port-security\r\n");
    const std::string listed = switchConfiguration(state(), "SW1");
    EXPECT_EQ(listed.find("port-security"), std::string::npos) << listed;
    useDevice("SW1", DeviceKind::Switch);
    type("copy running-config startup-config");
    configure("SW1", "interface fastethernet 0/2\r\n switchport port-security\r\n");
    EXPECT_EQ(reloadDevice(state(), "SW1"), std::nullopt);
    EXPECT_EQ(switchConfiguration(state(), "SW1"), listed);
    // Erased, the switch takes the saved listing back.
    EXPECT_EQ(retype("SW1", listed), std::vector<std::string>{});
    EXPECT_EQ(switchConfiguration(state(), "SW1"), listed);
}

// A lab file without BGP rows: what is typed in a BGP process on its routers
// is kept and listed.
TEST_F(Listing, ALabWithoutBgpRowsListsTheBgpTypedOnItsRouters)
{
    loadConLab(state(), state(), QUILLOR_APP_DIR, "lab-ospf.con");
    configure("R2", "router bgp 100\r\n neighbor PEERS peer-group\r\n");
    const std::string listed = routerConfiguration(state(), "R2");
    EXPECT_NE(listed.find("!\r\nrouter bgp 100\r\n neighbor PEERS peer-group\r\n!\r\n"), std::string::npos) << listed;
}

// A lab's own point-to-point subinterfaces are listed with their address and
// DLCI, as typed ones are, and the listing types back into the fresh lab.
TEST_F(Listing, ALabsOwnSubinterfacesAreListedAndTypeBack)
{
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-frame.exp");
    const std::string listed = routerConfiguration(state(), "HUB");
    for (const char* expected :
         {"interface Serial0.102 point-to-point\r\n ip address 10.0.12.1 255.255.255.252\r\n"
          " frame-relay interface-dlci 102\r\n!\r\n",
          "interface Serial1.103 point-to-point\r\n ip address 10.0.13.1 255.255.255.252\r\n"
          " frame-relay interface-dlci 103\r\n!\r\n"})
        EXPECT_NE(listed.find(expected), std::string::npos) << expected << "\n--- in ---\n" << listed;
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-frame.exp");
    EXPECT_EQ(typeConfiguration(state(), "HUB", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "HUB"), listed);
}

// The save stores the listing; "write terminal" prints it after its heading.
TEST_F(Listing, SaveAndWriteTerminalShowTheListing)
{
    configure("R1", "interface serial 1\r\n description R3link\r\n");
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_EQ(type("write terminal").output,
              "Building configuration...\r\nCurrent configuration:\r\n" + listed + "\r\n");
    type("copy running-config startup-config");
    EXPECT_EQ(savedText(state(), "R1"), "Current Configuration: 500 bytes\r\n" + listed);
}

// Lines the device took and then listed otherwise, or not at all: each is
// listed as typed, and the listing typed onto the erased router gives the same listing.
TEST_F(Listing, EveryAcceptedLineListsAsItTypesBack)
{
    const struct {
        const char* fault;
        const char* lines;
        const char* listed;
    } cases[] = {
        {"outside static mapping kept in its typed order", "ip nat outside source static 200.2.2.2 192.168.9.9",
         "ip nat outside source static 200.2.2.2 192.168.9.9\r\n"},
        {"IP routing turned off", "no ip routing", "no ip routing\r\n"},
        {"default gateway", "ip default-gateway 10.1.1.1", "ip default-gateway 10.1.1.1\r\n"},
        {"ISDN switch type", "isdn switch-type basic-5ess", "isdn switch-type basic-5ess\r\n"},
        {"dialer string and group", "interface Serial1\r\n dialer string 5551234\r\n dialer-group 1",
         " dialer string 5551234\r\n dialer-group 1\r\n"},
        {"dialer map", "interface Serial1\r\n dialer map ip 10.2.2.2 5551234", " dialer map ip 10.2.2.2 5551234\r\n"},
        {"peer group with its settings",
         "router bgp 100\r\n neighbor PG peer-group\r\n neighbor PG remote-as 200\r\n neighbor PG password abc",
         " neighbor PG peer-group\r\n neighbor PG remote-as 200\r\n neighbor PG password abc\r\n"},
        {"banner holding the usual delimiters", "banner motd $a#b^c%d$", "banner motd $a#b^c%d$\r\n"},
        {"no ip address on a subinterface",
         "interface Serial1.1 point-to-point\r\n description branch\r\n ip address 10.9.9.1 255.255.255.0\r\n no ip address",
         "interface Serial1.1 point-to-point\r\n description branch\r\n"},
        {"two RIPng processes, each with its own timers",
         "ipv6 unicast-routing\r\nipv6 router rip RIPNG\r\n timers 1 2 3 4\r\nipv6 router rip OTHER\r\n timers 5 6 7 8\r\n"
         " maximum-paths 2",
         "ipv6 router rip RIPNG\r\n timers 1 2 3 4\r\n!\r\nipv6 router rip OTHER\r\n timers 5 6 7 8\r\n maximum-paths 2\r\n!\r\n"},
        {"a RIPng process typed twice",
         "ipv6 unicast-routing\r\nipv6 router rip RIPNG\r\n timers 1 2 3 4\r\nipv6 router rip RIPNG\r\n"
         "ipv6 router eigrp 10\r\n no shutdown",
         "ipv6 router rip RIPNG\r\n timers 1 2 3 4\r\n!\r\nipv6 router eigrp 10\r\n no shutdown\r\n!\r\n"},
        {"an OSPFv3 router ID typed before any interface runs the process",
         "ipv6 unicast-routing\r\nipv6 router ospf 1\r\n router-id 1.1.1.1\r\ninterface Serial0\r\n ipv6 ospf 1 area 0",
         "ipv6 router ospf 1\r\n router-id 1.1.1.1\r\n!\r\n"},
        {"the EIGRP and OSPFv3 processes each keep their router ID",
         "ipv6 unicast-routing\r\nipv6 router eigrp 10\r\n router-id 2.2.2.2\r\n no shutdown\r\nipv6 router ospf 1\r\n"
         " router-id 1.1.1.1",
         "ipv6 router eigrp 10\r\n router-id 2.2.2.2\r\n no shutdown\r\n!\r\nipv6 router ospf 1\r\n router-id 1.1.1.1\r\n!\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        freshLab();
        configure("R1", c.lines);
        const std::string listed = routerConfiguration(state(), "R1");
        EXPECT_NE(listed.find(c.listed), std::string::npos) << listed;
        freshLab();
        EXPECT_EQ(retype("R1", listed), std::vector<std::string>{});
        EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    }
}

// Each IPv6 router mode holds the lines of its own process: the timers and
// path count belong to RIPng and are refused under OSPFv3 and EIGRP, a router
// ID to OSPFv3 and EIGRP and is refused under RIPng; none changes another process.
TEST_F(Listing, AnIpv6RouterModeRefusesAnotherProcesssLines)
{
    configure("R1", "ipv6 unicast-routing\r\nipv6 router rip RIPNG\r\n timers 1 2 3 4\r\n maximum-paths 2");
    const std::string rip = "ipv6 router rip RIPNG\r\n timers 1 2 3 4\r\n maximum-paths 2\r\n!\r\n";
    const struct {
        const char* mode;
        const char* line;
    } cases[] = {
        {"ipv6 router ospf 1", "timers 5 10 15 20"}, {"ipv6 router ospf 1", "maximum-paths 3"},
        {"ipv6 router eigrp 10", "timers 5 10 15 20"}, {"ipv6 router eigrp 10", "maximum-paths 3"},
        {"ipv6 router rip RIPNG", "router-id 1.1.1.1"},  {"ipv6 router ospf 1", "no shutdown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.line);
        EXPECT_EQ(typeConfiguration(state(), "R1", std::string("!\r\n") + c.mode + "\r\n " + c.line),
                  std::vector<std::string>{c.line});
        const std::string listed = routerConfiguration(state(), "R1");
        EXPECT_NE(listed.find(rip), std::string::npos) << listed;
        // The OSPFv3 and EIGRP processes hold nothing to list.
        EXPECT_EQ(listed.find("ipv6 router ospf"), std::string::npos) << listed;
        EXPECT_EQ(listed.find("ipv6 router eigrp"), std::string::npos) << listed;
    }
}

// An interface that took its address from a DHCP server lists "ip address
// dhcp", which asks the server again when typed back or reloaded.
TEST_F(Listing, ALeasedAddressListsAsTyped)
{
    engine().services.labConfiguration = labConfiguration;
    configure("R1", "interface Ethernet0\r\n ip address 192.168.1.1 255.255.255.0\r\n no shutdown\r\nservice dhcp\r\n"
                    "ip dhcp pool LAN\r\n network 192.168.1.0 255.255.255.0\r\n default-router 192.168.1.1\r\n"
                    " dns-server 192.168.1.253\r\n domain-name lab.local");
    configure("R2", "interface Ethernet0\r\n ip address dhcp\r\n no shutdown");
    const std::string listed = routerConfiguration(state(), "R2");
    EXPECT_NE(listed.find("interface Ethernet0\r\n ip address dhcp\r\n"), std::string::npos) << listed;
    useDevice("R2", DeviceKind::Router);
    const std::string shown = type("show ip interface brief").output;
    EXPECT_NE(shown.find("192.168.1.2"), std::string::npos) << shown;
    type("copy running-config startup-config");
    reloadDevice(state(), "R2");
    EXPECT_EQ(routerConfiguration(state(), "R2"), listed);
    EXPECT_EQ(type("show ip interface brief").output, shown);
    EXPECT_EQ(retype("R2", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R2"), listed);
    EXPECT_EQ(type("show ip interface brief").output, shown);
}

// An interface carries an address or subinterfaces, not both: the address is
// refused while the interface holds a subinterface, as a subinterface is
// while it holds an address, so the listing types back and survives the reload.
TEST_F(Listing, AnInterfaceHoldingSubinterfacesRefusesAnAddress)
{
    engine().services.labConfiguration = labConfiguration;
    configure("R1", "interface Serial1.1 point-to-point\r\n ip address 10.9.9.1 255.255.255.0\r\n description branch");
    type("configure terminal");
    type("interface Serial1");
    EXPECT_EQ(type("ip address 10.1.1.1 255.255.255.0").message,
              "Please remove the subinterfaces of the interface to assign the IP address");
    const std::string listed = routerConfiguration(state(), "R1");
    EXPECT_NE(listed.find("interface Serial1\r\n no ip address\r\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("interface Serial1.1 point-to-point\r\n description branch\r\n ip address 10.9.9.1 255.255.255.0\r\n"),
              std::string::npos)
        << listed;
    useDevice("R1", DeviceKind::Router);
    type("copy running-config startup-config");
    reloadDevice(state(), "R1");
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    freshLab();
    EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
    EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
}

// What was made after the save is gone after the reload, not left empty: a
// subinterface, a loopback, a routing process. (VLANs live in the switch's
// VLAN database, not in its configuration, and stay.)
TEST_F(Listing, AReloadTakesOutWhatWasMadeAfterTheSave)
{
    engine().services.labConfiguration = labConfiguration;
    const struct {
        const char* lab;
        const char* device;
        DeviceKind kind;
        const char* lines;
        const char* gone;
    } cases[] = {
        {"", "R1", DeviceKind::Router, "interface Serial1.2 point-to-point\r\n description w1\r\n ip address 10.7.7.1 255.255.255.0",
         "Serial1.2"},
        {"", "R1", DeviceKind::Router, "interface Ethernet0.5\r\n description w2", "Ethernet0.5"},
        {"", "R1", DeviceKind::Router, "ipv6 unicast-routing\r\nipv6 router rip LATE\r\n timers 1 2 3 4", "LATE"},
        {"", "R1", DeviceKind::Router, "interface Loopback0\r\n ip address 10.6.6.6 255.255.255.255", "Loopback0"},
        {"lab-ospf.con", "R2", DeviceKind::Router, "router eigrp 30\r\n network 10.0.0.0", "eigrp 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        freshLab();
        if (*c.lab) loadConLab(state(), state(), QUILLOR_APP_DIR, c.lab);
        useDevice(c.device, c.kind);
        type("copy running-config startup-config");
        const std::string saved = deviceConfiguration(state(), c.device);
        const std::string shown = c.kind == DeviceKind::Router ? type("show ip interface brief").output
                                                               : type("show vlan brief").output;
        configure(c.device, c.lines);
        ASSERT_NE(deviceConfiguration(state(), c.device).find(c.gone), std::string::npos);
        reloadDevice(state(), c.device);
        EXPECT_EQ(deviceConfiguration(state(), c.device), saved);
        useDevice(c.device, c.kind);
        EXPECT_EQ(c.kind == DeviceKind::Router ? type("show ip interface brief").output : type("show vlan brief").output,
                  shown);
    }
}

// The restart of a device is one transaction: a failure midway leaves the
// device as it ran, and the next reload restarts it whole.
TEST_F(Listing, AReloadThatFailsMidwayLeavesTheDeviceAsItWas)
{
    engine().services.labConfiguration = labConfiguration;
    configure("R1", "hostname EDGE\r\ninterface Serial1\r\n description before\r\n bandwidth 64");
    const std::string running = routerConfiguration(state(), "R1");
    // The interface details are put back after the routing tables were.
    testDatabase(state()).execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON int_det BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(reloadDevice(state(), "R1"), std::runtime_error);
    EXPECT_EQ(routerConfiguration(state(), "R1"), running);
    testDatabase(state()).execute("DROP TRIGGER refuse");
    EXPECT_EQ(reloadDevice(state(), "R1"), std::nullopt);
    EXPECT_EQ(routerConfiguration(state(), "R1"), labConfiguration(state(), "R1"));
}

// A reload restarts its device alone, from what was saved on it or from the
// lab's own configuration: what was taken out and saved stays out, what was
// saved comes back, another device keeps what it runs.
TEST_F(Listing, AReloadRestartsItsDeviceAloneFromItsStartupConfiguration)
{
    engine().services.labConfiguration = labConfiguration;
    loadConLab(state(), state(), QUILLOR_APP_DIR, "lab-ospf.con");
    ASSERT_NE(routerConfiguration(state(), "R3").find("router ospf 1"), std::string::npos);
    configure("R1", "hostname EDGE");
    configure("R3", "no router ospf 1");
    useDevice("R3", DeviceKind::Router);
    type("copy running-config startup-config");
    const std::string saved = routerConfiguration(state(), "R3");
    configure("R3", "hostname LOST");
    reloadDevice(state(), "R3");
    EXPECT_EQ(routerConfiguration(state(), "R3"), saved);
    EXPECT_EQ(variableValue(state(), "hostname", "R1"), "EDGE");
    // Nothing saved on R2: it comes back as the lab gives it.
    const std::string own = routerConfiguration(state(), "R2");
    configure("R2", "interface Serial0\r\n description changed");
    reloadDevice(state(), "R2");
    EXPECT_EQ(routerConfiguration(state(), "R2"), own);
    EXPECT_EQ(variableValue(state(), "hostname", "R1"), "EDGE");
}

// A dialer string and a dialer map are two settings: each lists as typed,
// whichever comes first, and the listing types back.
TEST_F(Listing, ADialerStringAndADialerMapAreTwoSettings)
{
    for (const char* lines : {" dialer map ip 10.1.1.1 5551234\r\n dialer string 999",
                              " dialer string 999\r\n dialer map ip 10.1.1.1 5551234"}) {
        SCOPED_TRACE(lines);
        freshLab();
        configure("R1", std::string("interface Serial0\r\n encapsulation ppp\r\n") + lines);
        const std::string listed = routerConfiguration(state(), "R1");
        EXPECT_NE(listed.find(" dialer string 999\r\n dialer map ip 10.1.1.1 5551234\r\n"), std::string::npos) << listed;
        freshLab();
        EXPECT_EQ(typeConfiguration(state(), "R1", listed), std::vector<std::string>{});
        EXPECT_EQ(routerConfiguration(state(), "R1"), listed);
    }
}

// An interface carries its own frame-relay maps or subinterfaces, not both:
// a map is refused while the interface holds a subinterface, so the listing
// types back with the subinterface.
TEST_F(Listing, AMapIsRefusedBesideSubinterfaces)
{
    freshLab();
    loadExpLab(state(), state(), QUILLOR_APP_DIR, "lab-frame.exp");
    const std::string own = routerConfiguration(state(), "HUB");
    ASSERT_NE(own.find("interface Serial1.103 point-to-point"), std::string::npos) << own;
    useDevice("HUB", DeviceKind::Router);
    type("configure terminal");
    type("interface serial 1");
    EXPECT_EQ(type("frame-relay map ip 10.9.9.9 260 broadcast").message,
              "Please remove the subinterfaces of the interface to configure manual resolution");
    EXPECT_EQ(routerConfiguration(state(), "HUB"), own);
}

// A lab's own BGP network stays as the lab gives it when its interface takes
// another address or none.
TEST_F(Listing, ALabsBgpNetworkStaysWhenItsInterfaceIsReaddressed)
{
    freshLab();
    loadConLab(state(), state(), QUILLOR_APP_DIR, "lab-nat.con");
    const std::string own = routerConfiguration(state(), "R2");
    ASSERT_NE(own.find("router bgp 200\r\n network 200.1.1.0\r\n"), std::string::npos) << own;
    configure("R2", "interface Serial0\r\n ip address 172.24.45.220 255.255.255.0");
    std::string listed = routerConfiguration(state(), "R2");
    EXPECT_NE(listed.find("router bgp 200\r\n network 200.1.1.0\r\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find(" network 172.24.45.0"), std::string::npos) << listed;
    configure("R2", "interface Serial0\r\n no ip address");
    listed = routerConfiguration(state(), "R2");
    EXPECT_NE(listed.find("router bgp 200\r\n network 200.1.1.0\r\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find(" network 172.24.45.0"), std::string::npos) << listed;
}

} // namespace
} // namespace kestrun::show
