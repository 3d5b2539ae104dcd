// Subinterfaces, frame-relay maps and DLCIs, and the layer-2 readiness flags.
#include "LabAccess.h"
#include "ConfigFixture.h"

namespace kestrun::testing {
namespace {

std::string splitWord(const std::string& line, std::size_t i)
{
    std::size_t start = 0;
    for (std::size_t k = 0; k < i; ++k) start = line.find(' ', start) + 1;
    return line.substr(start, line.find(' ', start) - start);
}

// Tests run against the lab of ConfigTest in two ways: some call handlers directly with s() and
// lab(), others type a line through line(), which leaves its reply in outcome. Both act on the
// session's mode, interfaceContext, interfaceName and subinterfaceNumber, so a test must enter the
// right interface before a command. Results are read back with SQL from frame_map_def and the
// per-protocol interface tables.
class SubInterfaceTest : public ConfigTest {
protected:
    // "interface serial0.<n> point-to-point" as the dispatcher runs it.
    bool enterSubInterface(const std::string& parent, long long number)
    {
        // The session fields are filled before the refusal check because subinterfaceRefused gets
        // nothing but the session and the lab. After a refusal they keep the new values; only the
        // mode is left as it was.
        s().interfaceName = parent;
        s().interfaceContext = parent;
        s().subinterfaceNumber = number;
        if (subinterfaceRefused(s(), lab())) return false;
        s().mode = Mode::Subinterface;
        createSubInt(s(), lab());
        return true;
    }
    long long mapRows(const std::string& where = "1")
    {
        // The condition is pasted into the SQL as it stands; the default "1" is true for every
        // row, so the call then counts the whole table.
        return number("SELECT count(*) FROM frame_map_def WHERE " + where);
    }
    // A map line typed in the subinterface's mode, through the command tree.
    void map(const std::string& text) { line(text); }
};

// Entering an existing subinterface again must reuse its rows, so the counts stay at 1 after two
// entries. The map row is looked up under ref 2 and the protocol rows under ref 1, so the two
// numbers can't be swapped.
TEST_F(SubInterfaceTest, CreatedOnceWithRowsInEveryProtocolTable)
{
    ASSERT_TRUE(enterSubInterface("serial0", 1));
    ASSERT_TRUE(enterSubInterface("serial0", 1));
    EXPECT_EQ(mapRows("subint_num = 1 AND ref = 2"), 1);
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + t
                         + " WHERE ref = 1 AND int_name = 'serial0.1' AND next_hop_devname IS NULL"),
                  1)
            << t;

    // An Ethernet subinterface shares its parent's cabling, and is up while
    // the parent is (the default lab's interfaces start shut).
    ASSERT_TRUE(enterSubInterface("ethernet0", 2));
    // Joining the columns with || also checks that none is missing, since a NULL part makes the
    // whole result NULL. The last part is int_status, 0 here because Ethernet0 is still shut.
    EXPECT_EQ(text("SELECT next_hop_devname || '/' || next_hop_intname || '/' || int_status FROM route_ip_def "
                   "WHERE ref = 1 AND int_name = 'ethernet0.2'"),
              "SW1/FastEthernet0/1/0");
    // The parent's row is spelt "Ethernet0" while the subinterface is entered on "ethernet0", so
    // the status lookup has to bridge the difference in case. The new row then starts with status
    // 1.
    testDatabase(lab()).execute("UPDATE route_ip_def SET int_status = 1 WHERE ref = 1 AND int_name = 'Ethernet0'");
    ASSERT_TRUE(enterSubInterface("ethernet0", 3));
    EXPECT_EQ(text("SELECT next_hop_devname || '/' || next_hop_intname || '/' || int_status FROM route_ip_def "
                   "WHERE ref = 1 AND int_name = 'ethernet0.3'"),
              "SW1/FastEthernet0/1/1");
    // Cabling is copied into route_ip_def alone; the OSPF row of the same subinterface keeps a
    // NULL next hop.
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT next_hop_devname FROM ospf_ip_def WHERE ref = 1 AND int_name = 'ethernet0.2'").isNull());
}

TEST_F(SubInterfaceTest, RefusedOnAnAddressedInterfaceOrOneWithAMap)
{
    // An address on the main interface blocks subinterfaces, and the refusal comes before
    // createSubInt, so no map row is left behind.
    address("serial0", "10.1.1.1", "255.255.255.0");
    EXPECT_FALSE(enterSubInterface("serial0", 1));
    EXPECT_EQ(mapRows(), 0);

    // serial1 has no address here, so the refusal below rests on its interface-level map alone.
    inInterface("serial1");
    map("frame-relay map ip 10.2.2.2 102");
    EXPECT_FALSE(enterSubInterface("serial1", 1));
}

TEST_F(SubInterfaceTest, AddressesAndTheirDuplicates)
{
    ASSERT_TRUE(enterSubInterface("serial0", 1));
    // One call stores the address in three places: the map row, the subinterface's row in
    // route_ip_def and the ARP table. Code that changes or removes the address has to keep them in
    // step.
    ipAddressSubInt(s(), lab(), "10.9.0.1", "255.255.255.0", outcome);
    EXPECT_EQ(text("SELECT subint_ip || '/' || subint_mask FROM frame_map_def WHERE subint_num = 1"), "10.9.0.1/255.255.255.0");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE int_name = 'serial0.1'"), "10.9.0.1");
    EXPECT_EQ(number("SELECT count(*) FROM ARP WHERE int_name = 'serial0.1'"), 1);

    // Its own address again is no conflict; another subinterface's or interface's is.
    EXPECT_FALSE(checkSubIntIpDuplicate(s(), lab(), "10.9.0.1"));
    ASSERT_TRUE(enterSubInterface("serial1", 1));
    EXPECT_TRUE(checkSubIntIpDuplicate(s(), lab(), "10.9.0.1"));
    // The interface-level check is given its device and interface by name, and it must find
    // subinterface addresses too, even from another router.
    EXPECT_TRUE(checkIpDuplicate(s(), lab(), "10.9.0.1", "R2", "serial0"));

    // An empty subinterfaceNumber means that no subinterface is entered. The handler must then
    // answer with a message, as it has no row to write to.
    s().subinterfaceNumber.reset();
    ipAddressSubInt(s(), lab(), "10.9.9.9", "255.255.255.0", outcome);
    EXPECT_EQ(outcome.message, "Please create the suninterface fiirst");
}

// "no ip address" takes out the subinterface's address only: the
// subinterface, its description and the parent's cabling stay.
TEST_F(SubInterfaceTest, NoIpAddressRemovesOnlyTheSubinterfacesAddress)
{
    ASSERT_TRUE(enterSubInterface("ethernet0", 1));
    ipAddressSubInt(s(), lab(), "192.168.5.1", "255.255.255.0", outcome);
    line("description kept");
    // The handler finds the subinterface through the session, so it needs the state that
    // enterSubInterface left behind.
    noIpAddressSubInt(s(), lab());
    EXPECT_EQ(mapRows(), 1);
    // The row itself must survive with ip and mask set to NULL; deleting it would lose the
    // subinterface's cabling and status.
    EXPECT_EQ(number("SELECT count(*) FROM route_ip_def WHERE int_name = 'ethernet0.1' AND ip IS NULL AND mask IS NULL"), 1);
    EXPECT_FALSE(addressListed(lab(), "192.168.5.1"));
    // This is the far end of the cable, the switch port that points back to R1. It must go on
    // naming Ethernet0 after the address is gone.
    EXPECT_EQ(text("SELECT next_hop_devname || '/' || next_hop_intname FROM route_ip_def WHERE ref = 5 AND int_name = 'FastEthernet0/1'"),
              "R1/Ethernet0");
    EXPECT_EQ(text("SELECT description FROM frame_map_def WHERE subint_num = 1"), "kept");
}

// "interface serial 0.1 point-to-point" needs a main interface without an
// address of its own: refused, the console stays in "(config)#" outside every
// interface; once the address is gone the subinterface's mode is entered.
TEST_F(SubInterfaceTest, SubinterfaceNeedsAFreeMainInterface)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    // The mode is set by hand so that the next line is read as a configuration command and not as
    // one of the interface.
    s().mode = Mode::Config;
    line("interface serial 0.1 point-to-point");
    EXPECT_EQ(outcome.message, "Please remove the IP address and manual resolution for the interface to configure subinterface");
    EXPECT_EQ(s().mode, Mode::Config);
    // Unlike the helper above, the typed command must leave no trace of the interface in the
    // session when it is refused; otherwise later lines could act on serial0.
    EXPECT_EQ(s().interfaceContext, "");
    EXPECT_EQ(s().interfaceName, "");
    EXPECT_EQ(mapRows(), 0);

    // "no ip address" works on the interface in the session, so serial0 is entered first and the
    // mode is put back to Config before the second try.
    inInterface("serial0");
    line("no ip address");
    s().mode = Mode::Config;
    line("interface serial 0.1 point-to-point");
    EXPECT_EQ(s().mode, Mode::Subinterface);
    // The typed "serial 0.1" is taken apart into the parent "serial0" and the number 1.
    EXPECT_EQ(s().interfaceContext, "serial0");
    EXPECT_EQ(s().subinterfaceNumber, 1);
}

// A frame-relay map belongs to a serial interface; on another it is no command.
TEST_F(SubInterfaceTest, FrameRelayMapNeedsASerialInterface)
{
    inInterface("ethernet0");
    line("frame-relay map ip 10.0.0.2 102 broadcast");
    // found is false when the line matches no command in this place, which differs from a command
    // that was found and refused with a message.
    EXPECT_FALSE(outcome.found);
    EXPECT_EQ(mapRows(), 0);
    inInterface("serial0");
    line("frame-relay map ip 10.0.0.2 102 broadcast");
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(mapRows("dlci_num = 102 AND broadcast = 1"), 1);
}

TEST_F(SubInterfaceTest, SubinterfaceCommandsWriteTheMapRow)
{
    ASSERT_TRUE(enterSubInterface("serial0", 1));
    line("encapsulation frame-relay ietf");
    EXPECT_EQ(text("SELECT encap_short || '/' || frame_type FROM frame_map_def WHERE subint_num = 1"), "framerelay/ietf");
    line("shutdown");
    // The column reads the other way round from its name: 0 after "shutdown", 1 after "no
    // shutdown". It records the subinterface's own setting, while int_status also depends on the
    // parent.
    EXPECT_EQ(number("SELECT shutdown FROM frame_map_def WHERE subint_num = 1"), 0);
    EXPECT_EQ(number("SELECT int_status FROM route_ip_def WHERE int_name = 'serial0.1'"), 0);
    line("no shutdown");
    EXPECT_EQ(number("SELECT shutdown FROM frame_map_def WHERE subint_num = 1"), 1);
    EXPECT_EQ(number("SELECT int_status FROM route_ip_def WHERE int_name = 'serial0.1'"), 0);  // its parent is shut
    // Writing the parent's status straight into the table does not touch its subinterfaces, so "no
    // shutdown" is typed once more to have the status worked out again.
    testDatabase(lab()).execute("UPDATE route_ip_def SET int_status = 1 WHERE ref = 1 AND int_name = 'Serial0'");
    line("no shutdown");
    EXPECT_EQ(number("SELECT int_status FROM route_ip_def WHERE int_name = 'serial0.1'"), 1);
    line("description uplink");
    EXPECT_EQ(text("SELECT description FROM frame_map_def WHERE subint_num = 1"), "uplink");
    line("encapsulation dot1q 10");
    EXPECT_EQ(text("SELECT encap_short || '/' || dot1q_vlan FROM frame_map_def WHERE subint_num = 1"), "dot1q/10");
}

// Subinterface lines typed capitalised, abbreviated and with numbers and
// addresses in other spellings store the values the placeholders read.
TEST_F(SubInterfaceTest, TypedValuesAreStoredAsTheyRead)
{
    ASSERT_TRUE(enterSubInterface("serial0", 1));
    struct Case { const char* line; const char* columns; const char* stored; };
    const Case cases[] = {
        {"ENCAPSULATION DOT1Q 030", "encap_short || '/' || dot1q_vlan", "dot1q/30"},
        {"encap dot1q +40", "encap_short || '/' || dot1q_vlan", "dot1q/40"},
        {"Encapsulation Frame-Relay IETF", "encap_short || '/' || frame_type", "framerelay/ietf"},
        {"encap frame", "encap_short || '/' || frame_type", "framerelay/cisco"},
        {"IP ADDRESS 010.0.0.1 255.255.255.000", "subint_ip || '/' || subint_mask", "10.0.0.1/255.255.255.0"},
        {"frame-relay interface-dlci +102", "dlci_num", "102"},
    };
    for (const auto& c : cases) {
        line(c.line);
        EXPECT_TRUE(outcome.found) << c.line;
        EXPECT_EQ(text(std::string("SELECT ") + c.columns + " FROM frame_map_def WHERE subint_num = 1"), c.stored) << c.line;
    }
}

// A subinterface is up while its parent is up and it is not shut itself.
TEST_F(SubInterfaceTest, SubinterfacesFollowTheirParentsShutdown)
{
    // Reads the status from route_ip_def, where parents and subinterfaces stand side by side under
    // their own names.
    auto status = [&](const char* name) {
        return number(std::string("SELECT int_status FROM route_ip_def WHERE ref = 1 AND int_name = '") + name + "'");
    };
    ASSERT_TRUE(enterSubInterface("ethernet0", 1));
    // The subinterface entered last is the one the next line acts on, so "shutdown" reaches
    // ethernet0.2 and leaves ethernet0.1 alone.
    ASSERT_TRUE(enterSubInterface("ethernet0", 2));
    line("shutdown");   // ethernet0.2 shut itself
    ASSERT_TRUE(enterSubInterface("serial0", 1));

    inInterface("ethernet0");
    line("no shutdown");
    EXPECT_EQ(status("ethernet0.1"), 1);
    EXPECT_EQ(status("ethernet0.2"), 0);
    EXPECT_EQ(status("serial0.1"), 0);   // another parent's
    // A second round of down and up shows that the parent's shutdown does not wipe out what the
    // subinterfaces had set: ethernet0.1 comes back, ethernet0.2 stays down.
    line("shutdown");
    EXPECT_EQ(status("Ethernet0"), 0);
    EXPECT_EQ(status("ethernet0.1"), 0);
    EXPECT_EQ(status("ethernet0.2"), 0);
    // The status is kept per protocol table, so a parent's change has to reach the OSPF row as
    // well.
    EXPECT_EQ(number("SELECT int_status FROM ospf_ip_def WHERE ref = 1 AND int_name = 'ethernet0.1'"), 0);
    line("no shutdown");
    EXPECT_EQ(status("ethernet0.1"), 1);
    EXPECT_EQ(status("ethernet0.2"), 0);

    // "no shutdown" on a subinterface of a shut parent leaves it down.
    line("shutdown");
    // ethernet0.2 drops its own shutdown here, yet its status stays 0 because the parent was shut
    // just before.
    ASSERT_TRUE(enterSubInterface("ethernet0", 2));
    line("no shutdown");
    EXPECT_EQ(status("ethernet0.2"), 0);
}

TEST_F(SubInterfaceTest, InterfaceMapsAndTheirDlcis)
{
    inInterface("serial0");
    struct Case {
        const char* line;
        const char* stored;  // broadcast/frame_type ("none": no type), or nullptr when refused
    };
    // The first four lines cover broadcast and frame type, alone and together. The last one reuses
    // DLCI 103 with a new address and must be refused: the DLCI, not the address, has to be
    // unique.
    const Case cases[] = {
        {"frame-relay map ip 10.1.1.2 102", "0/none"},
        {"frame-relay map ip 10.1.1.3 103 broadcast", "1/none"},
        {"frame-relay map ip 10.1.1.4 104 ietf", "0/ietf"},
        {"frame-relay map ip 10.1.1.5 105 broadcast cisco", "1/cisco"},
        {"frame-relay map ip 10.1.1.9 103", nullptr},
    };
    for (const auto& c : cases) {
        map(c.line);
        if (c.stored) {
            EXPECT_EQ(outcome.message, std::nullopt) << c.line;
            // Interface-level maps carry subint_num -1, which keeps them apart from subinterface
            // rows. ifnull is needed because a NULL frame_type would turn the whole joined text
            // into NULL. Word 4 of the typed line is the DLCI.
            EXPECT_EQ(text("SELECT broadcast || '/' || ifnull(frame_type, 'none') FROM frame_map_def WHERE dlci_num = ? AND subint_num = -1",
                           {std::stoi(splitWord(c.line, 4))}),
                      c.stored) << c.line;
        } else {
            EXPECT_EQ(outcome.message, "This DLCI number has been assigned,Please choose another DLCI number");
        }
    }
    // Five lines were typed and four stored, so the refused one wrote nothing.
    EXPECT_EQ(mapRows(), 4);

    line("no frame map ip 10.1.1.5 105 broadcast cisco");
    line("no frame map ip 10.1.1.2 102 broadcast");  // 102 was made without broadcast: it goes by its address and DLCI
    // Ordering by rowid gives the rows in the order they were made, which leaves 103 and 104.
    EXPECT_EQ(column("SELECT dlci_num FROM frame_map_def ORDER BY rowid"), (std::vector<std::string>{"103", "104"}));
}

TEST_F(SubInterfaceTest, SubinterfaceMapsAndDlcis)
{
    ASSERT_TRUE(enterSubInterface("serial1", 1));
    map("frame-relay map ip 10.3.3.3 201 broadcast");
    EXPECT_EQ(text("SELECT protocol_name || dest_ipadd || '/' || dlci_num || '/' || broadcast FROM frame_map_def WHERE subint_num = 1"),
              "ip10.3.3.3/201/1");
    // The subinterface's DLCI refuses it for an interface-level map of the parent.
    s().mode = Mode::Interface;
    // Only the mode has changed; the session still points at serial1, so this map is meant for the
    // parent of the subinterface that holds DLCI 201.
    map("frame-relay map ip 10.3.3.4 201");
    EXPECT_EQ(outcome.message, "This DLCI number has been assigned,Please choose another DLCI number");

    s().mode = Mode::Subinterface;
    // The refusal above is still in outcome, so it is cleared first; otherwise the check for no
    // message could not tell old from new.
    outcome.message.reset();
    // 201 is already this subinterface's own DLCI, and giving it again is accepted.
    frameRelayInterfaceDlci(s(), lab(), 201, outcome);
    EXPECT_EQ(outcome.message, std::nullopt);
    // With no subinterface number, both the DLCI handler and the map command must refuse, each
    // with its own message.
    s().subinterfaceNumber.reset();
    frameRelayInterfaceDlci(s(), lab(), 201, outcome);
    EXPECT_EQ(outcome.message, "Please create the subinterface fiirst");
    map("frame-relay map ip 10.3.3.3 201");
    EXPECT_EQ(outcome.message, "Please create the suninterface fiirst");
}

TEST_F(SubInterfaceTest, FrameRelayReadinessOfSerialInterfacesAndSubinterfaces)
{
    auto flag = [&](const char* name) {
        return number(std::string("SELECT l2_frame FROM route_ip_def WHERE ref = 1 AND int_name = '") + name + "'");
    };
    inInterface("serial0");
    line("encapsulation frame-relay");
    // The flag is worked out by this call from the stored settings, so the test repeats it after a
    // change before reading the flag.
    setFrameL2Status(s(), lab());
    EXPECT_EQ(flag("Serial0"), 0);  // no map yet
    map("frame-relay map ip 10.1.1.2 102");
    setFrameL2Status(s(), lab());
    EXPECT_EQ(flag("Serial0"), 1);
    // The same flag has to be set in the other protocol tables too; the EIGRP row stands for them
    // here.
    EXPECT_EQ(number("SELECT l2_frame FROM eigrp_ip_def WHERE ref = 1 AND int_name = 'Serial0'"), 1);

    ASSERT_TRUE(enterSubInterface("serial1", 1));
    setFrameL2Status(s(), lab());
    EXPECT_EQ(flag("serial1.1"), 0);
    // No map is typed for the subinterface: the frame-relay encapsulation alone makes it ready,
    // while the main interface above needed a map as well.
    line("encapsulation frame-relay");
    setFrameL2Status(s(), lab());
    EXPECT_EQ(flag("serial1.1"), 1);
    EXPECT_EQ(flag("Serial1"), 0);  // the parent keeps its own flag
}

TEST_F(SubInterfaceTest, IsdnReadinessNeedsAllSixSettings)
{
    // The test adds the ISDN interface itself, with a row in int_det for its settings and one in
    // route_ip_def to carry the flag.
    testDatabase(lab()).execute("INSERT INTO int_det ([index], int_name, ref) VALUES (60, 'IsdnBri0', 1)");
    testDatabase(lab()).execute("INSERT INTO route_ip_def ([index], ref, int_name) VALUES (60, 1, 'IsdnBri0')");
    inInterface("IsdnBri0");
    // Works the flag out anew before reading it, so a check never sees the result of earlier
    // settings.
    auto ready = [&] {
        setIsdnL2Status(s(), lab());
        return number("SELECT l2_isdn FROM route_ip_def WHERE ref = 1 AND int_name = 'IsdnBri0'");
    };
    testDatabase(lab()).execute("UPDATE int_det SET encap_short = 'ppp', dailer_dest_ip = '10.0.0.2', d_group_num = '1', "
                     "d_string = '5551234' WHERE int_name = 'IsdnBri0'");
    // routervariables_def has a row per variable and a column per device, so R1's value is set in
    // the column R1. With the four int_det columns this makes five of the six settings.
    testDatabase(lab()).execute("UPDATE routervariables_def SET R1 = 'PERMIT' WHERE Config_Variable = 'dlist_type'");
    EXPECT_EQ(ready(), 0);  // switch type not set
    testDatabase(lab()).execute("UPDATE routervariables_def SET R1 = 'basic-5ess' WHERE Config_Variable = 'isdn_switch_type'");
    EXPECT_EQ(ready(), 1);
    // The encapsulation is compared with its case: "PPP" does not count as "ppp", and a flag that
    // was set goes back to 0.
    testDatabase(lab()).execute("UPDATE int_det SET encap_short = 'PPP' WHERE int_name = 'IsdnBri0'");
    EXPECT_EQ(ready(), 0);
}

} // namespace
} // namespace kestrun::testing
