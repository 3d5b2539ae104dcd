// Interface addresses: assignment into every table, MAC addresses, ARP rows,
// the router identifier, duplicates and the in-use list, removal.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "ConfigSupport.h"
#include "AddressesInUse.h"

#include <algorithm>
#include <regex>
#include <set>

namespace kestrun::testing {
using config::forgetUsedAddress;
using config::rememberUsedAddress;
namespace {

using AddressTest = ConfigTest;

// Every generated hardware address, in the order they are numbered.
std::vector<std::string> generatedMacAddresses()
{
    // Letter, digit, letter, digit gives 6 * 10 * 6 * 10 = 3600 addresses, from a0a0 to f9f9. The
    // last digit changes fastest, so an index splits into steps of 600, 60, 10 and 1.
    const std::string letters = "abcdef";
    std::vector<std::string> all;
    for (char l1 : letters)
        for (char d1 = '0'; d1 <= '9'; ++d1)
            for (char l2 : letters)
                for (char d2 = '0'; d2 <= '9'; ++d2) all.push_back(std::string("02A0.c914.") + l1 + d1 + l2 + d2);
    return all;
}

// Puts an ARP row in for every generated hardware address but those left out.
void fillArp(Lab& lab, const std::vector<std::string>& leftOut = {})
{
    // The rows differ only in their hardware address. The change statements of the cases build on
    // the shared values: ip_addr 'y' picks out the row put in here, and ref 9 keeps these rows
    // apart from the refs 7 and 8 that the cases use.
    for (const auto& mac : generatedMacAddresses())
        if (std::find(leftOut.begin(), leftOut.end(), mac) == leftOut.end())
            testDatabase(lab).execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES ('x', 'y', ?, 9)", {mac});
}

// A long session of repeated "ip address" lines leaves most generated hardware
// addresses held by ARP rows. Each case leaves out of them some of two
// addresses that no interface holds, changes the rows with its statements (?1
// and ?2 stand for the two), and names the one a new address must get.
struct FreeMacCase {
    const char* name;
    // Indexes into the pair of unheld addresses, 0 for ?1 and 1 for ?2. An address not named here
    // starts out held by an ARP row.
    std::vector<int> leftOut;
    // Run in the order given, after the ARP rows are in and before the new address is assigned.
    std::vector<const char*> change;
    int expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// object's raw bytes.
void PrintTo(const FreeMacCase& c, std::ostream* os) { *os << c.name; }

class FreeMacTest : public ConfigTest, public ::testing::WithParamInterface<FreeMacCase> {};

TEST_P(FreeMacTest, ANewAddressTakesTheHardwareAddressNoArpRowOrInterfaceHolds)
{
    const auto all = generatedMacAddresses();
    std::vector<std::string> pair;
    // Takes the first two addresses from index 1234 on that no interface holds, since an interface
    // would keep its address taken whatever the ARP rows say. Index 1234 is 2 * 600 + 0 * 60 + 3 *
    // 10 + 4, which is 02A0.c914.c0d4.
    for (std::size_t at = 1234; pair.size() < 2; ++at)
        if (number("SELECT count(*) FROM route_ip_def WHERE mac_addr = ?", {all[at]}) == 0) pair.push_back(all[at]);
    std::vector<std::string> leftOut;
    for (int i : GetParam().leftOut) leftOut.push_back(pair[static_cast<std::size_t>(i)]);

    fillArp(lab(), leftOut);
    for (const std::string sql : GetParam().change) {
        // The number of values handed over has to fit the highest placeholder in the statement.
        // One that names only ?2 still needs both values, one with ?1 needs the first, and a plain
        // "WHERE ref = 7" needs none.
        const std::size_t bound = sql.find("?2") != std::string::npos ? 2 : sql.find("?1") != std::string::npos ? 1 : 0;
        testDatabase(lab()).execute(sql, platform::db::Params(pair.begin(), pair.begin() + static_cast<std::ptrdiff_t>(bound)));
    }
    address("serial0", "10.1.1.1", "255.255.255.0");
    // At most two addresses are free by now, and where two were opened one has been taken again,
    // so exactly one answer is right even if the choice is random.
    EXPECT_EQ(text("SELECT mac_addr FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'"),
              pair[static_cast<std::size_t>(GetParam().expected)]);
}

// The cases come in two kinds. Those expecting 0 open up ?1 alone, by leaving it out, deleting its
// row or giving that row another address. Those expecting 1 have ?1 taken, by an interface or an
// ARP row, while ?2 is free. In the case with two rows, the second holds ?1 in upper case, so
// after the 'y' row is deleted the address must still count as taken, which needs both a count of
// holders and a comparison that ignores case.
INSTANTIATE_TEST_SUITE_P(
    LongSession, FreeMacTest,
    ::testing::Values(
        FreeMacCase{"TheOneLeftFree", {0}, {}, 0},
        FreeMacCase{"AFreeOneAnInterfaceHoldsIsPassedOver", {0, 1},
                    {"UPDATE route_ip_def SET mac_addr = ?1 WHERE ref = 2 AND int_name = 'Serial1'"}, 1},
        FreeMacCase{"ADeletedRowFreesItsAddress", {}, {"DELETE FROM ARP WHERE mac_addr = ?1"}, 0},
        FreeMacCase{"ClearingACacheFreesItsAddresses", {},
                    {"UPDATE ARP SET ref = 7 WHERE mac_addr = ?1", "DELETE FROM ARP WHERE ref = 7"}, 0},
        FreeMacCase{"AnAddressTwoRowsHoldStaysTakenWhileOneIsLeft", {},
                    {"INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES ('x', 'z', upper(?1), 9)",
                     "DELETE FROM ARP WHERE mac_addr = ?1 AND ip_addr = 'y'", "DELETE FROM ARP WHERE mac_addr = ?2"},
                    1},
        FreeMacCase{"ARowGivenAnotherAddressFreesTheOldOne", {},
                    {"UPDATE ARP SET mac_addr = '0211.2233.4455' WHERE mac_addr = ?1"}, 0},
        FreeMacCase{"ARowGivenAGeneratedAddressTakesIt", {0, 1},
                    {"INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES ('x', 'y', '0211.2233.4455', 8)",
                     "UPDATE ARP SET mac_addr = ?1 WHERE ref = 8"},
                    1}),
    [](const ::testing::TestParamInfo<FreeMacCase>& info) { return std::string(info.param.name); });

// With every generated address taken, a new address still gets one of that form.
TEST_F(AddressTest, WithEveryHardwareAddressTakenANewOneStillHasTheGeneratedForm)
{
    fillArp(lab());
    address("serial0", "10.1.1.1", "255.255.255.0");
    // The first ten characters are the fixed prefix with its second dot. The four after it must
    // repeat an address already held, so no particular value can be expected.
    EXPECT_EQ(text("SELECT mac_addr FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'").substr(0, 10), "02A0.c914.");
}

TEST_F(AddressTest, AssignmentWritesEveryInterfaceTableAndPointsThePeerAtIt)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    EXPECT_EQ(outcome.message, std::nullopt);
    // These three tables name their columns alike; bgp_ip_def and int_det use other names and are
    // queried separately below. Joining address and mask checks both at once, as a null in either
    // makes the whole result null.
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(text(std::string("SELECT ip || '/' || mask FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial0'"),
                  "10.1.1.1/255.255.255.0") << t;
    EXPECT_EQ(text("SELECT ip_add || '/' || mask_add FROM bgp_ip_def WHERE ref = 1 AND int_name = 'Serial0'"),
              "10.1.1.1/255.255.255.0");
    EXPECT_EQ(text("SELECT ip_address || '/' || mask_address FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"),
              "10.1.1.1/255.255.255.0");
    // R2's Serial0 at the other end now knows its next hop.
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def", "bgp_ip_def"})
        EXPECT_EQ(text(std::string("SELECT next_hopip || '/' || next_hopmask FROM ") + t
                       + " WHERE ref = 2 AND int_name = 'Serial0'"),
                  "10.1.1.1/255.255.255.0") << t;
    // The hardware address is not known beforehand, so it is read from the interface table and the
    // ARP row has to carry the same one.
    const std::string mac = text("SELECT mac_addr FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'");
    EXPECT_EQ(text("SELECT mac_addr FROM ARP WHERE ref = 1 AND int_name = 'serial0' AND ip_addr = '10.1.1.1'"), mac);
    EXPECT_TRUE(addressListed(lab(), "10.1.1.1"));
}

TEST_F(AddressTest, MacAddressesHaveTheFixedPrefixAndDifferWithinOneSecond)
{
    // The pattern must cover the whole string and is case-sensitive: a capital A in the prefix,
    // small letters in the generated part.
    const std::regex shape("02A0\\.c914\\.[a-f][0-9][a-f][0-9]");
    std::set<std::string> seen;
    const char* interfaces[] = {"ethernet0", "serial0", "serial1"};
    for (int dev = 1; dev <= 3; ++dev) {
        useDevice("R" + std::to_string(dev));
        for (int i = 0; i < 3; ++i) {
            address(interfaces[i], "10." + std::to_string(dev) + "." + std::to_string(i) + ".1", "255.255.255.0");
            const std::string mac = text("SELECT mac_addr FROM route_ip_def WHERE ref = ? AND int_name = ?",
                                         {dev, interfaces[i]});
            EXPECT_TRUE(std::regex_match(mac, shape)) << mac;
            seen.insert(mac);
        }
    }
    // The set drops repeats, so nine entries mean that all nine interfaces got different
    // addresses.
    EXPECT_EQ(seen.size(), 9u);
    // Repeated because a single random value could have the right form by chance.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(std::regex_match("02A0.c914." + randomMacPart(), shape));
}

TEST_F(AddressTest, SecondAddressReplacesTheArpRowAndFreesTheFirst)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    address("serial0", "10.1.1.5", "255.255.255.0");
    // "show arp" lists the interface's first row: the one of the address it holds.
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ref = 1 AND lower(int_name) = 'serial0'"), 1);
    EXPECT_EQ(text("SELECT ip_addr FROM ARP WHERE ref = 1 AND lower(int_name) = 'serial0'"), "10.1.1.5");
    EXPECT_FALSE(addressListed(lab(), "10.1.1.1"));
    EXPECT_TRUE(addressListed(lab(), "10.1.1.5"));
    // The replaced address can be given to another interface.
    useDevice("R2");
    address("serial0", "10.1.1.1", "255.255.255.0");
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial0'"), "10.1.1.1");
}

TEST_F(AddressTest, RefusalsLeaveTheTablesAlone)
{
    address("serial0", "10.1.1.1", "255.255.255.0");

    // Another router's interface.
    useDevice("R2");
    address("serial0", "10.1.1.1", "255.255.255.0");
    EXPECT_EQ(outcome.message, "This address is already assigned.Please choose another Address");
    // The address column is still null, so the refusal came before anything was written to it.
    EXPECT_EQ(number("SELECT count(*) FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial0' AND ip IS NULL"), 1);

    // An address handed out through DHCP (in the in-use list, on no interface).
    rememberUsedAddress(lab(), "10.9.9.9");
    address("serial1", "10.9.9.9", "255.255.255.0");
    EXPECT_EQ(outcome.message,
              "This address is already assigned to some other device or interface through DHCP pool, choose another address");

    // An interface that is a DHCP client.
    testDatabase(lab()).execute("INSERT INTO dhcp_info_tbl (int_name, ref, ip_add) VALUES ('serial1', 2, '10.7.7.7')");
    address("serial1", "10.3.3.3", "255.255.255.0");
    EXPECT_EQ(outcome.message,
              "Address is already assigned to this interface through DHCP server,first remove that address using no ip address dhcp command");
    EXPECT_EQ(number("SELECT count(*) FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial1' AND ip IS NULL"), 1);

    // A switch's management address.
    testDatabase(lab()).execute("UPDATE routervariables_def SET SW1 = '10.5.5.5' WHERE Config_Variable = 'FastEthernet1_ip_address'");
    address("ethernet0", "10.5.5.5", "255.255.255.0");
    EXPECT_EQ(outcome.message, "This address is already assigned.Please choose another Address");
}

TEST_F(AddressTest, ReenteringTheOwnAddressIsAccepted)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    // The address is already in the in-use list from the line before, yet its own interface may
    // enter it again, here to change the mask.
    address("serial0", "10.1.1.1", "255.255.255.252");
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(text("SELECT mask FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'"), "255.255.255.252");
    // Listed once: removing it frees it.
    noIpAddress(s(), lab(), "R1", "serial0");
    EXPECT_FALSE(addressListed(lab(), "10.1.1.1"));
}

TEST_F(AddressTest, SameSubnetIsNoDuplicate)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    EXPECT_FALSE(checkIpDuplicate(s(), lab(), "10.1.1.2", "R2", "serial0"));
    EXPECT_TRUE(checkIpDuplicate(s(), lab(), "10.1.1.1", "R2", "serial0"));
    EXPECT_FALSE(checkIpDuplicate(s(), lab(), "10.1.1.1", "R1", "SERIAL0"));
}

TEST_F(AddressTest, RouterIdKeepsTheNumericallyHighestAddress)
{
    struct Case {
        const char* first;
        const char* second;
        const char* id;
    } cases[] = {
        {"10.1.1.9", "10.1.1.10", "10.1.1.10"},
        {"10.1.1.10", "10.1.1.9", "10.1.1.10"},
        {"9.0.0.1", "10.0.0.1", "10.0.0.1"},
        {"10.0.0.1", "9.0.0.1", "10.0.0.1"},
        {"192.168.1.1", "172.16.0.1", "192.168.1.1"},
    };
    for (const auto& c : cases) {
        SetUp();
        address("serial0", c.first, "255.255.255.0");
        address("serial1", c.second, "255.255.255.0");
        EXPECT_EQ(text("SELECT device_id FROM ospf_dev_def WHERE dev_no = 1"), c.id) << c.first << " then " << c.second;
    }
}

TEST_F(AddressTest, NoIpAddressClearsTheInterfaceAndThePeersNextHop)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    address("ethernet0", "192.168.1.1", "255.255.255.0");
    // Put in by hand so that the count of 0 further down shows a deletion and not a row that never
    // existed.
    testDatabase(lab()).execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES ('10.1.1.1', '10.1.1.9')");
    // Goes through the typed command, where other tests call noIpAddress directly.
    inInterface("serial0");
    line("no ip address");

    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"}) {
        EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + t
                         + " WHERE ref = 1 AND int_name = 'Serial0' AND ip IS NULL AND mask IS NULL"),
                  1) << t;
        // Only the next hop's address and mask are cleared; R2 still knows which device and
        // interface are at the other end. Each null becomes 'none', so the parts join to none,
        // none, R1, Serial0, where a bare null would blank out the whole string.
        EXPECT_EQ(text(std::string("SELECT ifnull(next_hopip, 'none') || ifnull(next_hopmask, 'none') || next_hop_devname"
                                   " || next_hop_intname FROM ") + t + " WHERE ref = 2 AND int_name = 'Serial0'"),
                  "nonenoneR1Serial0") << t;
    }
    EXPECT_EQ(number("SELECT count(*) FROM int_det WHERE ref = 1 AND int_name = 'Serial0' AND ip_address IS NULL"
                     " AND mask_address IS NULL"),
              1);
    EXPECT_FALSE(addressListed(lab(), "10.1.1.1"));
    EXPECT_EQ(number("SELECT count(*) FROM eth_iplist WHERE master_ip = '10.1.1.1'"), 0);
    // The interface's ARP row goes with its address; the other interface's stays.
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ip_addr = '10.1.1.1'"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ip_addr = '192.168.1.1'"), 1);
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Ethernet0'"), "192.168.1.1");
}

TEST_F(AddressTest, AnAddressListedTwiceStaysInUseUntilFreedTwice)
{
    rememberUsedAddress(lab(), "10.1.1.1");
    rememberUsedAddress(lab(), "10.1.1.1");
    // Written straight into the table because assigning it with the command would also touch the
    // in-use list, and the test needs exactly two entries. Removing the address from the interface
    // takes one, and the direct call below takes the other.
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '10.1.1.1' WHERE ref = 1 AND int_name = 'Serial0'");
    noIpAddress(s(), lab(), "R1", "serial0");
    EXPECT_TRUE(addressListed(lab(), "10.1.1.1"));
    forgetUsedAddress(lab(), "10.1.1.1");
    EXPECT_FALSE(addressListed(lab(), "10.1.1.1"));
}

TEST_F(AddressTest, ClearArpCacheRemovesOnlyTheCurrentDevicesRows)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    useDevice("R2");
    address("serial0", "10.1.1.2", "255.255.255.0");
    // R2 was selected last, so its rows go and R1's single row stays.
    clearArpCache(s(), lab());
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ref = 2"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE ref = 1"), 1);
    // Clearing the cache must not reset the hardware address kept with the interface itself.
    EXPECT_NE(text("SELECT mac_addr FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial0'"), "UA");
}

} // namespace
} // namespace kestrun::testing
