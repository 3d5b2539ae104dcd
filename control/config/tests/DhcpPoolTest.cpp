// Addresses a DHCP pool hands out: host addresses of its subnet only, in
// order, skipping the addresses in use; none once the subnet is exhausted.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "ConfigSupport.h"

namespace kestrun::testing {
using config::forgetUsedAddress;
using config::rememberUsedAddress;
namespace {

class DhcpPool : public ConfigTest {};

TEST_F(DhcpPool, HandsOutTheFirstFreeHostAddressOfTheSubnet)
{
    struct Case {
        const char* network;
        const char* mask;
        std::vector<std::string> used;
        const char* expected;   // "" = none
    };
    const Case cases[] = {
        {"192.168.1.0", "255.255.255.0", {}, "192.168.1.1"},
        {"192.168.1.0", "255.255.255.0", {"192.168.1.1", "192.168.1.2"}, "192.168.1.3"},
        {"192.168.1.77", "255.255.255.0", {}, "192.168.1.1"},          // a host address given as network
        {"10.1.1.64", "255.255.255.192", {}, "10.1.1.65"},
        {"10.1.1.64", "255.255.255.192", {"10.1.1.65"}, "10.1.1.66"},
        {"10.1.1.4", "255.255.255.252", {}, "10.1.1.5"},
        {"10.1.1.4", "255.255.255.252", {"10.1.1.5"}, "10.1.1.6"},
        {"10.1.1.4", "255.255.255.252", {"10.1.1.5", "10.1.1.6"}, ""},   // exhausted: never .7, the broadcast
        {"172.16.0.0", "255.255.0.0", {}, "172.16.0.1"},
        {"172.16.0.0", "255.255.254.0", {"172.16.0.1"}, "172.16.0.2"},
        {"10.1.1.0", "255.255.255.254", {}, ""},                       // no host address at all
        {"UA", "UA", {}, ""},
    };
    for (const auto& c : cases) {
        testDatabase(lab()).execute("DELETE FROM used_address");
        for (const auto& a : c.used) rememberUsedAddress(lab(), a);
        const auto got = freePoolAddress(lab(), c.network, c.mask);
        EXPECT_EQ(got.value_or(""), c.expected) << c.network << " " << c.mask;
    }
}

TEST_F(DhcpPool, ABlankedAddressIsOfferedAgain)
{
    rememberUsedAddress(lab(), "10.1.1.5");
    rememberUsedAddress(lab(), "10.1.1.6");
    EXPECT_FALSE(freePoolAddress(lab(), "10.1.1.4", "255.255.255.252"));
    forgetUsedAddress(lab(), "10.1.1.5");   // released
    EXPECT_EQ(freePoolAddress(lab(), "10.1.1.4", "255.255.255.252").value_or(""), "10.1.1.5");
}

// A loaded lab's addresses are in use without being in the in-use list: an
// interface's, a switch's management address and a client's binding are
// each passed over.
TEST_F(DhcpPool, AddressesHeldInTheLabAreNeverHandedOut)
{
    auto& db = testDatabase(lab());
    db.execute("UPDATE " + platform::db::quoteIdentifier(lab().routerInterfaceTable)
               + " SET ip = '192.168.1.1' WHERE ref = 1 AND int_name = 'Ethernet0'");
    EXPECT_EQ(freePoolAddress(lab(), "192.168.1.0", "255.255.255.0").value_or(""), "192.168.1.2");
    db.execute("UPDATE dhcp_info_tbl SET ip_add = '192.168.1.2' WHERE rowid = (SELECT MIN(rowid) FROM dhcp_info_tbl)");
    EXPECT_EQ(freePoolAddress(lab(), "192.168.1.0", "255.255.255.0").value_or(""), "192.168.1.3");
    db.execute("UPDATE " + platform::db::quoteIdentifier(lab().variablesTable)
               + " SET SW1 = '192.168.1.3' WHERE Config_Variable = 'FastEthernet1_ip_address'");
    EXPECT_EQ(freePoolAddress(lab(), "192.168.1.0", "255.255.255.0").value_or(""), "192.168.1.4");
}

} // namespace
} // namespace kestrun::testing
