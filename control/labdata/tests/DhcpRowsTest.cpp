// The DHCP table reader on the default lab: one row per router interface,
// its "UA" markers none, a binding only where an address is held.
#include "LabAccess.h"
#include "DhcpLookups.h"
#include "SimFixture.h"

namespace kestrun::test {
namespace {

using DhcpRows = SimFixture;

// Tells an untouched row from a missing one. The lookup for Serial0 gives a row whose settings are
// none, while an unknown interface or row id gives no row at all. The name is asked for as
// "serial0" and comes back in the spelling stored.
TEST_F(DhcpRows, AnUntouchedInterfaceHasNoPoolAndNoBinding)
{
    const auto row = dhcpRowOf(lab, 1, "serial0");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->interface, "Serial0");
    EXPECT_EQ(row->device, "R1");
    EXPECT_EQ(row->router, 1);
    // The pointers lead to the optionals themselves, so each check asks whether a value is
    // present, not whether its text is empty.
    for (const auto* unset : {&row->type, &row->poolName, &row->network, &row->mask, &row->domainName, &row->dnsServer,
                              &row->defaultRouter, &row->address, &row->mac})
        EXPECT_FALSE(*unset);
    // The lease is a plain number and not an optional, so unset shows as 0.
    EXPECT_EQ(row->leaseDays, 0);
    EXPECT_FALSE(dhcpRowOf(lab, 1, "Serial9"));
    EXPECT_FALSE(dhcpRowAt(lab, 1000000));
    EXPECT_TRUE(dhcpBoundRows(lab).empty());
}

// Router 1 gets a pool and router 2 a held address. Only the second counts as a binding, so the
// bound list has one row although both interfaces were changed.
TEST_F(DhcpRows, APoolAndABindingAreReadAsTyped)
{
    testDatabase(lab).execute("UPDATE dhcp_info_tbl SET dhcp_type = 'server', pool_name = 'lan', ip_add_range = '10.0.0.0',"
                     " mask_add = '255.255.255.0', lease = 3, dns_serv_addr = '10.0.0.1' WHERE ref = 1 AND int_name = 'Ethernet0'");
    testDatabase(lab).execute("UPDATE dhcp_info_tbl SET ip_add = '10.0.0.2', mac_addr = '02A0.c914.0001' WHERE ref = 2 AND int_name = 'Ethernet0'");
    const auto server = dhcpRowOf(lab, 1, "Ethernet0");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->type, "server");
    EXPECT_EQ(server->poolName, "lan");
    EXPECT_EQ(server->network, "10.0.0.0");
    EXPECT_EQ(server->mask, "255.255.255.0");
    EXPECT_EQ(server->leaseDays, 3);
    EXPECT_EQ(server->dnsServer, "10.0.0.1");
    EXPECT_FALSE(server->defaultRouter);
    EXPECT_EQ(server->farDevice, "SW1");
    EXPECT_EQ(server->farInterface, "FastEthernet0/1");
    // The row id taken from the first lookup must lead back to the same row.
    const auto again = dhcpRowAt(lab, server->rowId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->poolName, "lan");
    const auto bound = dhcpBoundRows(lab);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].router, 2);
    EXPECT_EQ(bound[0].address, "10.0.0.2");
    EXPECT_EQ(bound[0].mac, "02A0.c914.0001");
    EXPECT_EQ(dhcpRowsOf(lab, 1).size(), 3u);
}

// Router 99 does not exist in the lab. Its row is still listed as bound because it holds an
// address, but there is no name or cable to attach, so callers must check the device before using
// it.
TEST_F(DhcpRows, ARowOfNoRouterHasNoDeviceName)
{
    testDatabase(lab).execute("INSERT INTO dhcp_info_tbl (int_name, ref, ip_add) VALUES ('Ethernet0', 99, '10.9.9.9')");
    const auto bound = dhcpBoundRows(lab);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_FALSE(bound[0].device);
    EXPECT_FALSE(bound[0].farDevice);
}

} // namespace
} // namespace kestrun::test
