// The interface readers on the default lab: the tables' unset markers are
// none, the protocol letter a RouterProtocol, the rows in table order.
#include "LabAccess.h"
#include "Interfaces.h"
#include "SimFixture.h"

#include <functional>

namespace kestrun::test {
namespace {

using InterfaceRows = SimFixture;

// Later tests rely on this order of R1's rows: Ethernet0, Serial0, Serial1. The device is asked
// for as "r1" and found without regard to letter case, and an unknown device gives an empty list.
TEST_F(InterfaceRows, DeviceRowsComeInTableOrderWithTheirCables)
{
    const auto rows = interfacesOf(lab, "r1");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Ethernet0");
    EXPECT_EQ(rows[1].name, "Serial0");
    EXPECT_EQ(rows[2].name, "Serial1");
    // Asserted because the next lines read through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(rows[0].farEnd);
    EXPECT_EQ(rows[0].farEnd->device, "SW1");
    EXPECT_EQ(rows[0].farEnd->interface, "FastEthernet0/1");
    EXPECT_FALSE(rows[2].farEnd) << "a port whose far end is \"UA\" has no cable";
    for (const auto& row : rows) {
        EXPECT_EQ(row.device, "R1");
        EXPECT_EQ(row.devNo, 1);
        EXPECT_FALSE(row.ip) << row.name;
        EXPECT_FALSE(row.protocol) << row.name;
    }
    EXPECT_EQ(allInterfaces(lab).size(), 22u);
    EXPECT_TRUE(interfacesOf(lab, "R9").empty());
}

// Writes one raw value at a time into R1's Serial0 row and checks the field the reader makes of
// it.
TEST_F(InterfaceRows, StoredValuesAreConvertedWhereTheRowIsRead)
{
    struct Case {
        const char* column;
        platform::db::Value stored;
        std::function<bool(const InterfaceRow&)> holds;
    };
    // Protocol letters count in either case, and a letter outside the known ones, such as "d",
    // gives no protocol. A stored null becomes none. The NAT flags are on for 1 but not for any
    // non-zero number: nat_outside_int = 2 still reads as off.
    const Case cases[] = {
        {"nw_protocol", "r", [](const InterfaceRow& r) { return r.protocol == RouterProtocol::Rip; }},
        {"nw_protocol", "R", [](const InterfaceRow& r) { return r.protocol == RouterProtocol::Rip; }},
        {"nw_protocol", "o", [](const InterfaceRow& r) { return r.protocol == RouterProtocol::Ospf; }},
        {"nw_protocol", "E", [](const InterfaceRow& r) { return r.protocol == RouterProtocol::Eigrp; }},
        {"nw_protocol", "d", [](const InterfaceRow& r) { return !r.protocol; }},
        {"ip", "10.1.1.1", [](const InterfaceRow& r) { return r.ip == "10.1.1.1"; }},
        {"ip", platform::db::Value(), [](const InterfaceRow& r) { return !r.ip; }},
        {"mask", platform::db::Value(), [](const InterfaceRow& r) { return !r.mask; }},
        {"next_hopip", platform::db::Value(), [](const InterfaceRow& r) { return !r.nextHopIp; }},
        {"next_hop_intname", platform::db::Value(), [](const InterfaceRow& r) { return !r.farEnd; }},
        {"int_status", 1, [](const InterfaceRow& r) { return r.up; }},
        {"nat_inside_int", 1, [](const InterfaceRow& r) { return r.natInside && !r.natOutside; }},
        {"nat_outside_int", 2, [](const InterfaceRow& r) { return !r.natOutside; }},
    };
    // The rounds change the same row and are not undone, so a case may look only at fields that
    // earlier cases leave alone. For example, nat_inside_int is still 1 when the last case runs.
    for (const auto& c : cases) {
        // A column name cannot be a bound parameter, so it is joined into the text. The value is
        // bound, which lets a null, a number and a text each reach the table as what it is.
        testDatabase(lab).execute("UPDATE route_ip_def SET " + std::string(c.column) + " = ? WHERE ref = 1 AND int_name = 'Serial0'",
                         {c.stored});
        const auto row = findInterface(lab, "R1", "serial0");
        ASSERT_TRUE(row);
        EXPECT_TRUE(c.holds(*row)) << c.column << " = " << c.stored.toString();
    }
}

// Only Serial0 is updated, so row 1 shows the values set and row 0, Ethernet0, shows what an
// untouched row reads as. Both kinds of unset marker, "UA" and "Not Set", must come out as none.
TEST_F(InterfaceRows, DetailRowsHoldWhatTheInterfaceCommandsSet)
{
    testDatabase(lab).execute("UPDATE int_det SET ip_address = '10.1.1.1', encap_short = 'framerelay', line = 'up' "
                     "WHERE ref = 1 AND int_name = 'Serial0'");
    const auto details = interfaceDetails(lab, "R1");
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[1].name, "Serial0");
    EXPECT_EQ(details[1].ip, "10.1.1.1");
    EXPECT_EQ(details[1].encapsulation, "framerelay");
    EXPECT_EQ(details[1].line, "up");
    EXPECT_FALSE(details[0].ip) << "\"UA\"";
    EXPECT_FALSE(details[0].description) << "\"Not Set\"";
    EXPECT_FALSE(details[0].lmiType) << "\"Not Set\"";
    // The single-field lookup takes the column by name, without letter case. A column that does
    // not exist gives none and no error.
    EXPECT_EQ(interfaceDetailField(lab, "R1", "Serial0", "ENCAP_SHORT"), "framerelay");
    EXPECT_EQ(interfaceDetailField(lab, "R1", "Serial0", "no_such_column"), std::nullopt);
    EXPECT_FALSE(interfaceDetail(lab, "SW1", "FastEthernet0/1")) << "a switch has no detail rows";
}

// Both kinds of map share one table and are told apart by subint_num: -1 is a map of the interface
// itself, 10 a subinterface.
TEST_F(InterfaceRows, FrameMapRowsTellSubinterfacesFromInterfaceMaps)
{
    // A map's ref is the index of the interface's row in frame_ip_def, not the router number, so
    // it is looked up by router and interface name.
    testDatabase(lab).execute("INSERT INTO frame_map_def (subint_num, dest_ipadd, dlci_num, broadcast, frame_type, dot1q_vlan, ref) "
                     "VALUES (-1, '10.0.0.2', 102, 1, NULL, NULL, (SELECT [index] FROM frame_ip_def WHERE ref = 1 AND int_name = 'Serial0'))");
    testDatabase(lab).execute("INSERT INTO frame_map_def (subint_num, subint_ip, encap_short, dot1q_vlan, frame_type, shutdown, ref) "
                     "VALUES (10, '10.0.10.1', 'dot1q', '20', NULL, 0, (SELECT [index] FROM frame_ip_def WHERE ref = 1 AND int_name = 'Serial0'))");
    const auto maps = frameMaps(lab, "R1", "Serial0");
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_FALSE(maps[0].subinterface);
    EXPECT_EQ(maps[0].destination, "10.0.0.2");
    EXPECT_EQ(maps[0].dlci, 102);
    EXPECT_TRUE(maps[0].broadcast);
    EXPECT_FALSE(maps[0].frameType);
    EXPECT_FALSE(maps[0].dot1qVlan);
    // The shutdown column reads against its name: the second map stores 0 and is not up, while the
    // first leaves the column to its default and is up.
    EXPECT_TRUE(maps[0].up);
    EXPECT_EQ(maps[1].subinterface, 10);
    EXPECT_EQ(maps[1].ip, "10.0.10.1");
    EXPECT_FALSE(maps[1].destination) << "\"NA\"";
    // The VLAN was stored as the text '20' and is read as a number.
    EXPECT_EQ(maps[1].dot1qVlan, 20);
    EXPECT_FALSE(maps[1].up);
    EXPECT_TRUE(frameMaps(lab, "R1", "Serial1").empty());
    EXPECT_EQ(allFrameMaps(lab).size(), 2u);
}

// Zero is a real subinterface number and must not be taken for unset, so callers have to test
// whether the optional holds a value, not whether it is non-zero.
TEST_F(InterfaceRows, AMapOfTheInterfaceItselfHasNoSubinterfaceNumber)
{
    // Lab files mark a map typed on the interface with "NA" (none once the
    // lab is read) where the console writes -1; either is no subinterface.
    struct Case {
        const char* stored;
        std::optional<long long> subinterface;
    };
    // These are pieces of SQL, not values: joined into the statement, NULL becomes a real null and
    // '7' a text, which must still be read as the number 7.
    const Case cases[] = {{"-1", std::nullopt}, {"NULL", std::nullopt},
                          {"0", 0},             {"10", 10},             {"'7'", 7}};
    for (const auto& c : cases) {
        testDatabase(lab).execute("DELETE FROM frame_map_def");
        testDatabase(lab).execute(std::string("INSERT INTO frame_map_def (subint_num, dlci_num, ref) VALUES (") + c.stored
                         + ", 102, (SELECT [index] FROM frame_ip_def WHERE ref = 1 AND int_name = 'Serial0'))");
        const auto maps = frameMaps(lab, "R1", "Serial0");
        ASSERT_EQ(maps.size(), 1u) << c.stored;
        EXPECT_EQ(maps[0].subinterface, c.subinterface) << c.stored;
    }
}

// An address is kept in two forms, the full one and the one entered, and neither is rewritten into
// the other. The prefix length is text as well, so it compares with "64" and not with 64.
TEST_F(InterfaceRows, Ipv6RowsKeepTheAddressAsGivenAndNoneForUnset)
{
    // The default lab already has a row in this table for each router interface, and these would
    // upset the counts below.
    testDatabase(lab).execute("DELETE FROM IPV_Info");
    testDatabase(lab).execute("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, ip_entadd, subnet_mask, next_hop_dev, next_hop_intname) "
                     "VALUES ('Serial0', 1, '2001:0DB8:0001:0000:0000:0000:0000:0001', '2001:db8:1::1', '64', 'R2', 'Serial0'), "
                     "('Serial1', 1, NULL, NULL, NULL, NULL, NULL)");
    const auto rows = ipv6Interfaces(lab, "R1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].devNo, 1);
    EXPECT_EQ(rows[0].address, "2001:0DB8:0001:0000:0000:0000:0000:0001");
    EXPECT_EQ(rows[0].enteredAddress, "2001:db8:1::1");
    EXPECT_EQ(rows[0].prefixLength, "64");
    EXPECT_FALSE(rows[0].interfaceId);
    ASSERT_TRUE(rows[0].farEnd);
    EXPECT_EQ(rows[0].farEnd->device, "R2");
    EXPECT_FALSE(rows[1].address);
    EXPECT_FALSE(rows[1].prefixLength);
    EXPECT_FALSE(rows[1].farEnd);
    EXPECT_TRUE(ipv6Interfaces(lab, "R2").empty());
    EXPECT_EQ(ipv6Interfaces(lab).size(), 2u);
}

// Shows which rows count towards the highest index. While no row holds an address the result is
// none, even though one row has index 7. Once the third row brings an address with index 3, the
// result is 7 and not 3: the address decides whether there is a number, but the highest is taken
// over all rows.
TEST_F(InterfaceRows, NewIpv6AddressesAreNumberedFromTheRowsThatHoldOne)
{
    testDatabase(lab).execute("DELETE FROM IPV_Info");
    testDatabase(lab).execute("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, int_index, link_localaddr) VALUES "
                     "('Serial0', 1, NULL, 7, NULL), ('Serial1', 1, NULL, 0, 'FE80::1')");
    EXPECT_FALSE(highestIpv6Index(lab)) << "no row holds an address: an index left behind counts for nothing";
    EXPECT_EQ(ipv6LinkLocalCount(lab), 1);
    testDatabase(lab).execute("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, int_index) VALUES "
                     "('Ethernet0', 2, '2001:0DB8:0000:0000:0000:0000:0000:00AB', 3)");
    EXPECT_EQ(highestIpv6Index(lab), 7);
    struct Case {
        long long router;
        const char* interface;
        const char* address;
        bool elsewhere;
    };
    // An address is held elsewhere if a row with another router or another interface has it. The
    // router's own row does not count, so entering the same address again is no conflict.
    // Addresses and interface names are compared without letter case.
    const Case cases[] = {
        {2, "Ethernet0", "2001:0DB8:0000:0000:0000:0000:0000:00AB", false},   // its own
        {2, "ethernet0", "2001:0db8:0000:0000:0000:0000:0000:00ab", false},   // its own, in other letters
        {1, "Ethernet0", "2001:0DB8:0000:0000:0000:0000:0000:00AB", true},    // another router's
        {2, "Serial0", "2001:0db8:0000:0000:0000:0000:0000:00ab", true},      // another interface's
        {1, "Serial0", "2001:0DB8:0000:0000:0000:0000:0000:0001", false},     // nobody's
    };
    for (const auto& c : cases)
        EXPECT_EQ(ipv6AddressHeldElsewhere(lab, c.address, c.router, c.interface), c.elsewhere)
            << c.router << " " << c.interface << " " << c.address;
}

// The indexes are what other tables refer to: frameIpIndex gives the value that a map's ref holds.
// R1 has three interfaces, so its Serial0 is 2 and R2's Ethernet0, the first after them, is 4.
TEST_F(InterfaceRows, TheIndexesOfARoutersRowsAreFoundByItsName)
{
    ASSERT_TRUE(intDeviceIndex(lab, "r1"));
    EXPECT_NE(intDeviceIndex(lab, "R1"), intDeviceIndex(lab, "R2"));
    EXPECT_FALSE(intDeviceIndex(lab, "R9"));
    EXPECT_EQ(frameIpIndex(lab, "r1", "serial0"), 2);
    EXPECT_EQ(frameIpIndex(lab, "R2", "Ethernet0"), 4);
    EXPECT_FALSE(frameIpIndex(lab, "R1", "Serial7"));
    EXPECT_FALSE(frameIpIndex(lab, "SW1", "FastEthernet0/1")) << "a switch has no frame-relay rows";
}

// With its row in rout_dev_def, SW1 has the number 5 in both lookups. Once the row is gone,
// routerNumber gives none, but switchNumber falls back to the number of the device's kind, 2 for a
// switch. That fallback does not tell one switch from another. An unknown name gives 0, not none.
TEST_F(InterfaceRows, ASwitchIsNumberedByItsRouterTableRowElseByItsKind)
{
    EXPECT_EQ(routerNumber(lab, "SW1"), 5);
    EXPECT_EQ(switchNumber(lab, "SW1"), 5);
    testDatabase(lab).execute("DELETE FROM rout_dev_def WHERE dev_name = 'SW1'");
    EXPECT_EQ(routerNumber(lab, "SW1"), std::nullopt);
    EXPECT_EQ(switchNumber(lab, "SW1"), 2);
    EXPECT_EQ(switchNumber(lab, "SW9"), 0);
    EXPECT_EQ(portVariable(3, "_vlan"), "FastEthernet0/3_vlan");
}

} // namespace
} // namespace kestrun::test
