// The lists the lab keeps beside its tables, read on the default lab: the
// addresses in use, the free hardware addresses, the cabling lists and the
// VLANs; markers are none, names and hardware addresses compare without
// letter case.
#include "LabAccess.h"
#include "AddressesInUse.h"
#include "CablingLists.h"
#include "SimFixture.h"
#include "Vlans.h"

#include <algorithm>
#include <regex>

namespace kestrun::test {
namespace {

using LabLists = SimFixture;

TEST_F(LabLists, AddressesInUseAndFreeHardwareAddresses)
{
    auto& db = testDatabase(lab);
    db.execute("INSERT INTO used_address (address) VALUES ('10.1.1.1')");
    EXPECT_TRUE(addressInUse(lab, "10.1.1.1"));
    EXPECT_FALSE(addressInUse(lab, "10.1.1.2"));
    EXPECT_FALSE(addressInUse(lab, ""));

    // An ARP row takes its address out of the free list; an interface may
    // hold a free one (a lab file's row).
    db.execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES ('Serial0', '10.1.1.1', '02A0.c914.a0a1', 1)");
    db.execute("UPDATE route_ip_def SET mac_addr = '02A0.c914.a0a2' WHERE ref = 1 AND int_name = 'Ethernet0'");
    struct Case {
        const char* mac;
        bool taken;
    };
    for (const Case& c : {Case{"02A0.c914.a0a0", false}, Case{"02A0.c914.a0a1", true}, Case{"02a0.C914.A0A2", true},
                          Case{"02A0.c914.a0a3", false}, Case{"02A0.c914.zzzz", true}})
        EXPECT_EQ(macAddressTaken(lab, c.mac), c.taken) << c.mac;
    EXPECT_EQ(firstFreeMacAddress(lab, "02A0.c914.a0a1", "02A0.c914/"), "02A0.c914.a0a3");
    EXPECT_EQ(firstFreeMacAddress(lab, "02A0.c914.", "02A0.c914.a0a1"), "02A0.c914.a0a0");
    EXPECT_FALSE(firstFreeMacAddress(lab, "02A0.c914.a0a1", "02A0.c914.a0a3")) << "every one between is taken";
    // Many at once, as a load hands them out: the same ones, in order, an
    // interface's address matched without letter case.
    db.execute("UPDATE route_ip_def SET mac_addr = '02a0.C914.A0A4' WHERE ref = 2 AND int_name = 'Ethernet0'");
    EXPECT_EQ(firstFreeMacAddresses(lab, 3),
              (std::vector<std::string>{"02A0.c914.a0a0", "02A0.c914.a0a3", "02A0.c914.a0a5"}));
    EXPECT_TRUE(firstFreeMacAddresses(lab, 0).empty());
    // More interfaces than free addresses: the free ones first, in order,
    // then generated ones for the rest.
    const auto free = firstFreeMacAddresses(lab, 4000);
    ASSERT_LT(free.size(), 4000u);
    const auto given = macAddressesFor(lab, free.size() + 3);
    ASSERT_EQ(given.size(), free.size() + 3);
    EXPECT_TRUE(std::equal(free.begin(), free.end(), given.begin()));
    for (std::size_t k = free.size(); k < given.size(); ++k)
        EXPECT_TRUE(std::regex_match(given[k], std::regex("02A0\\.c914\\.[a-f][0-9][a-f][0-9]"))) << given[k];
}

TEST_F(LabLists, CablingListsAndVlans)
{
    auto& db = testDatabase(lab);
    db.execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('192.168.1.1', '192.168.1.5'), "
               "('192.168.2.1', '192.168.2.5')");
    db.execute("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES "
               "('SW1', '192.168.1.1', 'Ethernet0', 'R1'), ('WS1', NULL, 'Ethernet0', 'R2')");
    const auto segments = ethernetSegments(lab);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].routerAddress, "192.168.2.1");
    EXPECT_EQ(segments[1].deviceAddress, "192.168.2.5");
    const auto attachments = switchAttachments(lab);
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[0].routerAddress, "192.168.1.1");
    EXPECT_EQ(attachments[1].device, "WS1");
    EXPECT_EQ(attachments[1].router, "R2");
    EXPECT_EQ(attachments[1].routerInterface, "Ethernet0");
    EXPECT_FALSE(attachments[1].routerAddress) << "an interface without an address";

    EXPECT_TRUE(definedVlanNumbers(lab).empty());
    db.execute("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (30, 'c', 5), (10, 'a', 5), (30, 'c', 6)");
    EXPECT_EQ(definedVlanNumbers(lab), (std::vector<long long>{10, 30}));
}

} // namespace
} // namespace kestrun::test
