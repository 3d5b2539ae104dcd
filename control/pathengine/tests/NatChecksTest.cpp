// Address translation on the packet path over a small lab of rows: the work
// station WS1 192.168.1.10 behind R1 Ethernet0 192.168.1.1 (inside), R1
// Serial0 200.1.1.1/29 (outside) cabled to R2 Serial0 200.1.1.2, and R1
// Serial1 201.0.0.1/24 (outside, running EIGRP). R2 Ethernet0 is
// 203.0.113.1. Expected results are worked out by hand beside each case.
#include "FakeTables.h"
#include "LaterChecks.h"
#include "Forwarding.h"

#include <gtest/gtest.h>

namespace kestrun::test {
namespace {

using Addresses = std::vector<std::string>;

FakeTables natLab()
{
    FakeTables lab;
    lab.device("R1");
    lab.device("R2");
    lab.device("WS1", DeviceKind::WorkStation);
    auto& ethernet = lab.interface("R1", "Ethernet0", "192.168.1.1");
    ethernet.natInside = true;
    ethernet.protocol = RouterProtocol::Rip;
    lab.pointToPoint("R1", "Serial0", "200.1.1.1", "R2", "Serial0", "200.1.1.2", RouterProtocol::Rip);
    lab.find("200.1.1.1")->mask = lab.find("200.1.1.2")->mask = "255.255.255.248";
    lab.find("200.1.1.1")->natOutside = true;
    auto& serial1 = lab.interface("R1", "Serial1", "201.0.0.1");
    serial1.natOutside = true;
    serial1.protocol = RouterProtocol::Eigrp;
    lab.interface("R2", "Ethernet0", "203.0.113.1").protocol = RouterProtocol::Rip;
    lab.interface("WS1", "Ethernet0", "192.168.1.10");
    cable(*lab.find("192.168.1.1"), "WS1", "Ethernet0");
    cable(*lab.find("192.168.1.10"), "R1", "Ethernet0");
    // R2's LAN holds a server.
    lab.device("SRV1", DeviceKind::WorkStation);
    lab.interface("SRV1", "Ethernet0", "203.0.113.10");
    cable(*lab.find("203.0.113.1"), "SRV1", "Ethernet0");
    cable(*lab.find("203.0.113.10"), "R2", "Ethernet0");
    lab.segments = {{"192.168.1.1", "192.168.1.10"}, {"203.0.113.1", "203.0.113.10"}};
    lab.nat.status = {{"r1", true}, {"r2", false}};
    return lab;
}

NatMapping inside(const std::string& local, const std::string& global, const std::string& protocol = "d")
{
    return {"R1", local, global, "", "", protocol};
}
// R1's overload rule for list 1 on Serial0, as typed when the list started with `first`.
NatMapping overload(const std::string& first = "192.168.1.0")
{
    return {"R1", first, "200.1.1.1", "", "", "d", 1, "serial 0"};
}
// An entry of a standard list of R1 (router 1).
NatListEntry entry(long long list, const std::string& address, const std::string& wildcard = "0.0.0.0",
                   bool permit = true, long long router = 1)
{
    return {router, list, address, *ipv4::valueOf(address), *ipv4::valueOf(wildcard), permit};
}

NatPool pool(std::optional<std::string> first, std::optional<std::string> last, std::optional<std::string> mask,
             long long list)
{
    return {1, first, last, mask, list, "d"};
}

// Which outside interfaces WS1's packets leave through, and with which inside
// global address, written "interface>global".
TEST(NatTranslation, WaysOutAndTheAddressTheWorkStationGets)
{
    struct Case {
        const char* name;
        std::vector<NatMapping> mappings;
        std::vector<NatPool> pools;
        std::vector<NatListEntry> lists;
        Addresses expected;
        bool insideMark = true;
    };
    const auto host = entry(1, "192.168.1.10");
    const Case cases[] = {
        // The inside global address lies in Serial0's subnet only.
        {"static mapping in an outside subnet", {inside("192.168.1.10", "200.1.1.5")}, {}, {}, {"200.1.1.1>200.1.1.5"}},
        // No subnet holds 10.9.9.9, but Serial1 runs the protocol the mapping names.
        {"static mapping by protocol", {inside("192.168.1.10", "10.9.9.9", "e")}, {}, {}, {"201.0.0.1>10.9.9.9"}},
        // No outside interface qualifies: the pool stage runs and has no pool.
        {"static mapping leading nowhere", {inside("192.168.1.10", "10.9.9.9")}, {}, {}, {}},
        // A mapping made by the list form on an interface without an address holds none: it matches no subnet.
        {"static mapping without an address", {inside("192.168.1.10", "")}, {}, {}, {}},
        // A mapping for another host: the pool serves this one through Serial0.
        {"pool permitting the host", {inside("192.168.1.99", "200.1.1.5")},
         {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)}, {host}, {"200.1.1.1>200.1.1.3"}},
        // The static mapping decides; the pool is not consulted.
        {"static before pool", {inside("192.168.1.10", "200.1.1.5")},
         {pool("201.0.0.7", "201.0.0.9", "255.255.255.0", 1)}, {host}, {"200.1.1.1>200.1.1.5"}},
        // The static mapping leads nowhere, so the pool decides.
        {"pool after a static mapping leading nowhere", {inside("192.168.1.10", "10.9.9.9")},
         {pool("201.0.0.7", "201.0.0.9", "255.255.255.0", 1)}, {host}, {"201.0.0.1>201.0.0.7"}},
        // The list holds the host's network under its wildcard: the host is served.
        {"pool whose list permits the network", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {entry(1, "192.168.1.0", "0.0.0.255")}, {"200.1.1.1>200.1.1.3"}},
        {"pool whose list permits another network", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {entry(1, "192.168.2.0", "0.0.0.255")}, {}},
        // The first entry holding the host decides: a deny before the permit.
        {"pool whose list denies the host first", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {entry(1, "192.168.1.8", "0.0.0.7", false), entry(1, "192.168.1.0", "0.0.0.255")}, {}},
        {"pool whose list denies another host first", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {entry(1, "192.168.1.9", "0.0.0.0", false), entry(1, "0.0.0.0", "255.255.255.255")},
         {"200.1.1.1>200.1.1.3"}},
        // The entry of another list, or of another router, serves nobody here.
        {"pool naming another list", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 2)}, {host}, {}},
        {"permit of another router", {}, {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {entry(1, "192.168.1.0", "0.0.0.255", true, 2)}, {}},
        // Two pools permit the host: only the first in table order is used.
        {"first of two pools", {},
         {pool("201.0.0.7", "201.0.0.9", "255.255.255.0", 1), pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {host}, {"201.0.0.1>201.0.0.7"}},
        // A pool with a list but no range yet is passed over.
        {"pool without a range", {}, {pool(std::nullopt, std::nullopt, std::nullopt, 1), pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)},
         {host}, {"200.1.1.1>200.1.1.3"}},
        // A pool range in no outside subnet.
        {"pool in no outside subnet", {}, {pool("10.1.1.1", "10.1.1.9", "255.255.255.0", 1)}, {host}, {}},
        // A range running into Serial0's subnet: the host gets the first address inside it.
        {"pool running into the subnet", {}, {pool("200.0.255.250", "200.1.1.9", "255.255.255.248", 1)}, {host},
         {"200.1.1.1>200.1.1.0"}},
        // No subnet holds the range, but Serial1 runs the protocol the pool names: its first address.
        {"pool by protocol", {}, {{1, "10.1.1.1", "10.1.1.9", "255.255.255.0", 1, "e"}}, {host},
         {"201.0.0.1>10.1.1.1"}},
        // Overload on an interface: the rule names its list and interface;
        // the list as it is now decides, and the host goes out as the
        // interface's own address, whatever the list held when the rule was typed.
        {"overload on Serial0", {overload()}, {}, {entry(1, "192.168.1.0", "0.0.0.255")}, {"200.1.1.1>200.1.1.1"}},
        {"overload whose list leaves the host out", {overload()}, {}, {entry(1, "192.168.1.0", "0.0.0.7")}, {}},
        {"overload whose list now starts with another address", {overload()}, {},
         {entry(1, "192.168.0.0", "0.0.255.255"), entry(1, "192.168.1.0", "0.0.0.255")}, {"200.1.1.1>200.1.1.1"}},
        {"overload typed before its list", {overload("")}, {}, {entry(1, "192.168.1.10")}, {"200.1.1.1>200.1.1.1"}},
        {"overload without its list", {overload()}, {}, {}, {}},
        // The list form's mapping before a pool: the mapping decides.
        {"overload before pool", {overload()},
         {pool("201.0.0.7", "201.0.0.9", "255.255.255.0", 1)}, {entry(1, "192.168.1.0", "0.0.0.255")},
         {"200.1.1.1>200.1.1.1"}},
        // R1 Ethernet0 is no inside interface: the host is not translated at all.
        {"host behind no inside interface", {inside("192.168.1.10", "200.1.1.5")}, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        FakeTables lab = natLab();
        lab.find("192.168.1.1")->natInside = c.insideMark;
        lab.nat.mappings = c.mappings;
        lab.nat.pools = c.pools;
        lab.nat.listEntries = c.lists;
        Addresses exits;
        for (const auto& e : natExitsOf(lab, "R1", {"192.168.1.10"})) {
            exits.push_back(e.interfaceAddress + ">" + e.globalAddress);
            // The host's packets enter by the inside interface of its segment.
            EXPECT_EQ(e.insideAddress + " " + e.host, "192.168.1.1 192.168.1.10") << c.name;
        }
        EXPECT_EQ(exits, c.expected) << c.name;
    }
}

// The address of a pool's range a host gets through an outside interface:
// the lowest in the interface's subnet, "" for none.
TEST(NatTranslation, PoolRangeAgainstTheOutsideSubnet)
{
    struct Case {
        const char *first, *last, *mask;    // the pool
        const char *outside, *outsideMask;  // the outside interface
        const char* address;
    };
    const Case cases[] = {
        {"200.1.1.3", "200.1.1.4", "255.255.255.248", "200.1.1.1", "255.255.255.248", "200.1.1.3"},
        // The range starts below the subnet and runs into it.
        {"200.1.0.250", "200.1.1.2", "255.255.255.0", "200.1.1.1", "255.255.255.0", "200.1.1.0"},
        {"200.1.0.1", "200.1.0.254", "255.255.255.0", "200.1.1.1", "255.255.255.0", ""},
        {"200.1.2.1", "200.1.2.9", "255.255.255.0", "200.1.1.1", "255.255.255.0", ""},
        // A first address beyond the last is examined alone.
        {"200.1.1.9", "200.1.1.1", "255.255.255.0", "200.1.1.1", "255.255.255.0", "200.1.1.9"},
        {"200.1.2.9", "200.1.1.5", "255.255.255.0", "200.1.1.1", "255.255.255.0", ""},
        // The whole address space, worked out at once.
        {"0.0.0.0", "255.255.255.255", "255.255.255.0", "10.20.30.1", "255.255.255.0", "10.20.30.0"},
        {"0.0.0.1", "255.255.255.254", "255.255.255.255", "255.255.255.255", "255.255.255.255", ""},
        // The top of the space: nothing wraps round to 0.0.0.0.
        {"255.255.255.250", "255.255.255.255", "255.255.255.252", "255.255.255.253", "255.255.255.252",
         "255.255.255.252"},
        {"255.255.255.254", "255.255.255.255", "255.255.255.0", "0.0.0.1", "255.255.255.0", ""},
        // The pool's mask wider than the interface's: its networks never carry the interface's bits.
        {"10.0.0.0", "10.0.0.255", "255.0.0.0", "10.1.1.1", "255.255.255.0", ""},
        {"10.0.0.7", "10.0.0.255", "255.0.0.0", "10.1.1.1", "255.0.0.0", "10.0.0.7"},
        // A mask with a gap: 10.x.3.y is the network's.
        {"10.0.0.0", "10.0.5.0", "255.0.255.0", "10.0.3.9", "255.0.255.0", "10.0.3.0"},
        {"10.0.4.0", "10.0.5.0", "255.0.255.0", "10.0.3.9", "255.0.255.0", ""},
        {"10.0.4.0", "10.1.3.0", "255.0.255.0", "10.0.3.9", "255.0.255.0", "10.1.3.0"},
        // The pool's own netmask plays no part: the range lies in the interface's subnet.
        {"10.1.1.20", "10.1.1.21", "255.255.255.254", "10.1.1.1", "255.255.255.0", "10.1.1.20"},
        {"10.1.1.20", "10.1.1.21", "255.255.255.255", "10.1.1.1", "255.255.255.0", "10.1.1.20"},
        {"10.1.1.20", "10.1.1.21", "255.255.255.248", "10.1.1.1", "255.255.255.0", "10.1.1.20"},
        {"10.1.1.20", "10.1.1.21", "255.255.0.0", "10.1.1.1", "255.255.255.0", "10.1.1.20"},
        {"10.1.1.20", "10.1.1.21", "UA", "10.1.1.1", "255.255.255.0", "10.1.1.20"},
        {"10.1.2.20", "10.1.2.21", "255.255.0.0", "10.1.1.1", "255.255.255.0", ""},
        // Texts that are no addresses reach nothing; an unusable last address leaves the first.
        {"UA", "UA", "UA", "200.1.1.1", "255.255.255.0", ""},
        {"UA", "200.1.1.9", "255.255.255.0", "200.1.1.1", "255.255.255.0", ""},
        {"200.1.1.7", "UA", "255.255.255.0", "200.1.1.1", "255.255.255.0", "200.1.1.7"},
        {"200.1.1.7", "200.1.1.9", "255.255.255.0", "200.1.1.1", "UA", ""},
    };
    for (const auto& c : cases) {
        NatPool p{1, c.first, c.last, c.mask, 1, "d"};
        InterfaceRow o;
        o.ip = c.outside;
        o.mask = c.outsideMask;
        EXPECT_EQ(poolAddressInSubnet(p, o).value_or(""), c.address)
            << c.first << "-" << c.last << "/" << c.mask << " against " << c.outside << "/" << c.outsideMask;
    }
}

// A ping from WS1 to R2 Ethernet0 enters R1 through its gateway, R1's
// Ethernet0, and leaves by the outside interface 200.1.1.1 with the pool's
// address; it crosses the link to R2, which holds the target. Without a
// translation for the host it leaves untranslated; without its gateway the
// host reaches nothing beyond its segment.
TEST(NatTranslation, PingFromTheInsideHostLeavesTranslated)
{
    auto ping = [](const FakeTables& lab) {
        const LabInterfaces interfaces(lab);
        const RouteTables routes(interfaces);
        Forwarder forwarder(interfaces, routes, "ping");
        const Delivery d = forwarder.send("WS1", "203.0.113.1");
        Addresses hops;
        if (d.delivered)
            for (const auto& hop : d.hops) hops.insert(hops.end(), {hop.exitAddress, hop.arrivalAddress});
        return hops;
    };
    auto onlyFrom = [](const char* address, const char* wildcard) {
        return std::vector<AclRule>{{*ipv4::valueOf(address), *ipv4::valueOf(wildcard), 0, 0, true, ""}};
    };
    // R2 Serial0 lets in only the inside network (untranslated packets) or
    // only R1 Serial0's subnet (translated ones).
    auto lettingIn = [&](FakeTables& lab, const char* address, const char* wildcard) {
        lab.acl.applied["200.1.1.2"] = {5, -1};
        lab.acl.standard[{lab.find("200.1.1.2")->devNo, 5}] = onlyFrom(address, wildcard);
    };
    auto reaches = [&](const FakeTables& lab) { return !ping(lab).empty(); };
    FakeTables lab = natLab();
    lab.setVariable("default_gateway", "WS1", "192.168.1.1");
    lab.nat.pools = {pool("200.1.1.3", "200.1.1.4", "255.255.255.248", 1)};
    lab.nat.listEntries = {entry(1, "192.168.1.10")};
    // The host's packet enters R1 by Ethernet0 and leaves by Serial0.
    EXPECT_EQ(ping(lab), (Addresses{"192.168.1.10", "192.168.1.1", "200.1.1.1", "200.1.1.2"}));

    // Where a list sees the packet: on the inside interface with the host's
    // own address, beyond it with the pool's address 200.1.1.3; an inbound
    // list on the outside interface does not see the host's packets at all.
    struct ListCase {
        const char* name;
        const char* at;
        AclDirection direction;
        const char *only, *wildcard;
        bool reaches;
    };
    const ListCase lists[] = {
        {"far end lets in the pool's subnet", "200.1.1.2", AclDirection::Inbound, "200.1.1.0", "0.0.0.7", true},
        {"far end lets in the inside network only", "200.1.1.2", AclDirection::Inbound, "192.168.1.0", "0.0.0.255", false},
        {"inside interface lets in the host", "192.168.1.1", AclDirection::Inbound, "192.168.1.10", "0.0.0.0", true},
        {"inside interface lets in the pool's address only", "192.168.1.1", AclDirection::Inbound, "200.1.1.3", "0.0.0.0",
         false},
        {"outside interface inbound", "200.1.1.1", AclDirection::Inbound, "10.9.9.9", "0.0.0.0", true},
        {"outside interface outbound lets out the pool's address", "200.1.1.1", AclDirection::Outbound, "200.1.1.3",
         "0.0.0.0", true},
        {"outside interface outbound lets out the host only", "200.1.1.1", AclDirection::Outbound, "192.168.1.10",
         "0.0.0.0", false},
        {"inside interface outbound", "192.168.1.1", AclDirection::Outbound, "10.9.9.9", "0.0.0.0", true},
    };
    for (const auto& c : lists) {
        lab.acl = {};
        lab.acl.applied[c.at] = c.direction == AclDirection::Inbound ? std::make_pair(5LL, -1LL) : std::make_pair(-1LL, 5LL);
        lab.acl.standard[{lab.find(c.at)->devNo, 5}] = onlyFrom(c.only, c.wildcard);
        EXPECT_EQ(reaches(lab), c.reaches) << c.name;
    }
    lab.acl = {};

    // A shut outside interface carries nothing.
    lab.find("200.1.1.1")->up = false;
    EXPECT_FALSE(reaches(lab));
    lab.find("200.1.1.1")->up = true;

    // A host that nothing translates leaves untranslated, as without NAT.
    lab.nat.listEntries.clear();
    lettingIn(lab, "192.168.1.0", "0.0.0.255");
    EXPECT_TRUE(reaches(lab));
    lettingIn(lab, "200.1.1.0", "0.0.0.7");
    EXPECT_FALSE(reaches(lab));
    lab.acl = {};

    // A translated host never leaves untranslated by the outside interface.
    lab.nat.listEntries = {entry(1, "192.168.1.10")};
    lab.acl.applied["200.1.1.1"] = {-1, 5};
    lab.acl.standard[{lab.find("200.1.1.1")->devNo, 5}] = onlyFrom("192.168.1.0", "0.0.0.255");
    EXPECT_FALSE(reaches(lab));
    lab.acl = {};

    // A pool whose range lies in no outside subnet translates the host, but
    // its packets leave by no outside interface; by an interface that is not
    // marked outside they leave untranslated.
    lab.nat.pools = {pool("10.9.9.1", "10.9.9.9", "255.255.255.0", 1)};
    EXPECT_FALSE(reaches(lab));
    lab.find("200.1.1.1")->natOutside = false;
    lettingIn(lab, "192.168.1.0", "0.0.0.255");
    EXPECT_TRUE(reaches(lab));
    lab.acl = {};
    lab.find("200.1.1.1")->natOutside = true;

    lab.nat.status["r1"] = false;
    EXPECT_TRUE(reaches(lab));
    lab.unsetVariable("default_gateway", "WS1");
    EXPECT_FALSE(reaches(lab));
}

} // namespace
} // namespace kestrun::test
