// The readers of the head and the body of lab files, on small lab texts.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "SimFixture.h"

namespace kestrun::test {
namespace {

using Readers = SimFixture;

// Gives the lab text the name test.con, which a refused record's message has to repeat, so the
// expected refusals below rely on it.
LabText text(const std::string& content) { return LabText::fromString("test.con", content); }

// The head of a lab of three routers R1, R2 and R3 and no interfaces: the
// devices the records of a section may name.
LabText threeRouters()
{
    // A block is a pair of tag lines, model and name. The three routing sections are present but
    // empty, so no interface rows arise from them.
    return text(crlf({"<KR-11>", "<R1>", "<KR-11>", "<R2>", "<KR-11>", "<R3>", "<routing information>",
                      "<ospf information>", "<eigrp information>", "<description>"}));
}

// A checked line becomes the value its column's declared kind holds: the
// column's type in the database plays no part.
TEST(FileValue, ConvertsByDeclaredKind)
{
    using platform::db::Value;
    const StoredTable& routes = *storedTable("route_ip");
    // The lookups are dereferenced without a check, so a case may name only columns that route_ip
    // declares.
    const auto kind = [&](const char* column) { return *storedKind(routes, 0, column); };
    const struct {
        const char* line;
        const char* column;
        Value expected;
    } cases[] = {
        {"True", "int_status", Value(1)},  {"false", "int_status", Value(0)}, {"-1", "int_status", Value(1)},
        {"0", "int_status", Value(0)},     {"", "metric", Value(0)},          {"7", "metric", Value(7)},
        {"2147483647", "metric", Value(2147483647)},
        // A reference holds what it names: ref is a device's number.
        {"4", "ref", Value(4)},
        {"192.168.001.001", "ip", Value("192.168.1.1")}, {"ua", "ip", Value("UA")},
        {"255.255.255.000", "mask", Value("255.255.255.0")},
        {" a b ", "int_name", Value(" a b ")}, {"", "int_name", Value("")},
    };
    for (const auto& c : cases) EXPECT_EQ(fileValue(c.line, kind(c.column)), c.expected) << c.column << " " << c.line;
}

TEST(LabTextLines, EndAtCrLfLoneCrOrLf)
{
    // The four pieces are split by CR LF, a lone CR and a lone LF in turn. CR LF counts as one
    // end, otherwise an empty line would stand between a and b.
    auto t = LabText::fromString("x", "a\r\nb\rc\nd");
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An empty line in the middle is kept, but the CR LF at the end of the text opens no further
    // line: three lines, not four.
    EXPECT_EQ(LabText::fromString("x", "a\r\n\r\nb\r\n").lines(), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(Readers, DeviceBlocksGiveKindsModelsAndVariables)
{
    prepareLab();
    // The file mixes what a head may hold: a switch, a router, an unknown variable, and stations
    // under three tags, with "<9999>" expected to be stored as PC.
    readLabHead(lab, text(crlf({"<KS-10>", "<S1>", "hostname:S1:2", "<KR-44>", "<R1>", "hostname:R1", "nosuchvariable:x",
                        "<PC>", "<P1>", "<9999>", "<P2>", "<Work Station>", "<W1>", "<routing information>",
                        "<ospf information>", "<eigrp information>", "<description>"})));
    EXPECT_EQ(rows("SELECT * FROM device ORDER BY rowid"),
              (std::vector<std::string>{"2|KS-10|S1", "1|KR-44|R1", "3|PC|P1", "3|PC|P2", "3|Work Station|W1"}));
    EXPECT_EQ(columns("routervariables"),
              (std::vector<std::string>{"Config_Variable", "S1", "R1", "P1", "P2", "W1"}));
    // The value is what follows the first colon, so "hostname:S1:2" gives "S1:2".
    EXPECT_EQ(variableValue(lab, "hostname", "S1"), "S1:2");
    EXPECT_EQ(variableValue(lab, "HostName", "R1"), "R1");
}

TEST_F(Readers, NetpathEndsTheBlocksAndSetsThePicture)
{
    prepareLab();
    // The path holds a colon of its own and must come through whole. The route record after it
    // shows that reading goes on into the routing section.
    readLabHead(lab, text(crlf({"<KR-11>", "<R1>", "netpath:C:\\labs\\x.jpg", "<routing information>"})
                  + routeRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "UA", "UA", "UA")
                  + crlf({"<ospf information>", "<eigrp information>", "<description>"})));
    EXPECT_EQ(lab.picturePath, "C:\\labs\\x.jpg");
    EXPECT_EQ(count("route_ip"), 1);
}

TEST_F(Readers, BothTagFormsNameTheSameDevice)
{
    prepareLab();
    readLabHead(lab, text(twoRouterHead() + crlf({"<description>"})));
    EXPECT_EQ(rows("SELECT dev_no, dev_name FROM rout_dev ORDER BY rowid"),
              (std::vector<std::string>{"1|R1", "2|R2", "3|SW1"}));
    for (const std::string t : {"frame_device", "nat_dev"}) EXPECT_EQ(count(t), 3) << t;
    EXPECT_EQ(rows("SELECT [index], dev_name FROM int_device ORDER BY rowid"),
              (std::vector<std::string>{"1|R1", "2|R2", "3|SW1"}));
    EXPECT_EQ(count("frame_ip"), 4);
    EXPECT_EQ(rows("SELECT int_name, ip_address, ref FROM int_det WHERE [index] = 2"),
              std::vector<std::string>{"Ethernet0|192.168.1.1|1"});
    EXPECT_EQ(count("stp_info"), 3);
    EXPECT_EQ(count("IPV_Info"), 4);
}

TEST_F(Readers, NextHopsResolveWithinOneProtocol)
{
    prepareLab();
    // R1 Serial0 is cabled to R2 Serial0, and R2 Serial1 to R3 Serial0; R3 Serial1 has no far end.
    // The arguments after the tags are index, router number, port, address, far device and far
    // port.
    std::string labText = crlf({"<KR-11>", "<R1>", "<KR-11>", "<R2>", "<KR-11>", "<R3>", "<routing information>"})
                      + routeRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "10.0.0.1", "R2", "Serial0")
                      + routeRecord("<2>\r\n<R2>\r\n", 2, 2, "Serial0", "10.0.0.2", "R1", "Serial0")
                      + routeRecord("<2>\r\n<R2>\r\n", 0, 2, "Serial1", "UA", "R3", "Serial0")
                      + routeRecord("<3>\r\n<R3>\r\n", 3, 3, "Serial0", "UA", "R2", "Serial1")
                      + routeRecord("<3>\r\n<R3>\r\n", 4, 3, "Serial1", "10.9.9.9", "UA", "UA")
                      + crlf({"<ospf information>"})
                      + ospfRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "10.0.0.1", "R2", "Serial0")
                      + crlf({"<eigrp information>", "<description>"});
    readLabHead(lab, text(labText));
    EXPECT_EQ(rows("SELECT int_name, next_hopip FROM route_ip ORDER BY rowid"),
              (std::vector<std::string>{"Serial0|10.0.0.2", "Serial0|10.0.0.1", "Serial1|", "Serial0|", "Serial1|"}));
    // R2 has no OSPF record: R1's OSPF next hop keeps the file's value, none.
    EXPECT_EQ(rows("SELECT next_hopip FROM ospf_ip"), std::vector<std::string>{""});
    // The index-0 interface gets no frame-relay or detail row, but an IPv6 row.
    EXPECT_EQ(count("frame_ip"), 4);
    EXPECT_EQ(count("int_det"), 4);
    EXPECT_EQ(count("IPV_Info"), 5);
}

TEST_F(Readers, RouterIdIsTheNumericallyHighestAddress)
{
    const struct {
        std::vector<const char*> ips;
        const char* id;
    } cases[] = {
        {{"9.9.9.9", "10.1.1.1"}, "10.1.1.1"},
        {{"10.0.0.1", "9.0.0.1"}, "10.0.0.1"},
        {{"2.0.0.1", "10.0.0.2"}, "10.0.0.2"},
        {{"1.11.1.1", "11.1.1.1"}, "11.1.1.1"},
        {{"UA", "1.1.1.1"}, "1.1.1.1"},
        {{"UA"}, "-"},
        {{"5.5.5.5", "UA", "1.2.3.4"}, "5.5.5.5"},
        {{}, "-"},
    };
    for (const auto& c : cases) {
        prepareLab();
        std::string labText = crlf({"<KR-11>", "<R1>", "<routing information>", "<ospf information>"});
        int index = 1;
        for (const char* ip : c.ips) {
            const std::string port = "Serial" + std::to_string(index);
            labText += ospfRecord("<1>\r\n<R1>\r\n", index++, 1, port, ip);
        }
        // The case without addresses still writes one record, so that R1 gets an OSPF device row;
        // its interface row is deleted after reading and before the router ids are filled.
        if (c.ips.empty()) labText += ospfRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "1.1.1.1");
        labText += crlf({"<eigrp information>", "<description>"});
        readLabHead(lab, text(labText));
        if (c.ips.empty()) testDatabase(lab).execute("DELETE FROM ospf_ip");
        fillOspfRouterIds(lab);
        // A router id not found is NULL in the table; ifnull turns it into "-" so it cannot be
        // mistaken for an empty text.
        EXPECT_EQ(rows("SELECT ifnull(device_id, '-') FROM ospf_dev"), std::vector<std::string>{c.id}) << c.ips.size();
    }
}

TEST_F(Readers, RecordEndLinesBeginWithCapitalEor)
{
    prepareLab();
    // Here "eor" and " EOR" are plain values, while "EOR and more" closes its record. So the match
    // is on the first three letters, with letter case and leading spaces counting.
    readVlans(lab, text(crlf({"<vlan information>", "10", "eor", "1", "EOR and more", "20", " EOR", "2", "EOR",
                                "<mac information>"})));
    EXPECT_EQ(rows("SELECT * FROM vlan_info ORDER BY rowid"), (std::vector<std::string>{"10|eor|1", "20| EOR|2"}));
}

// Every record has exactly the values its section declares and ends with its
// record end line: a value left out, one too many or a record the next
// header cuts short is refused with its line, in each way a section is read.
TEST_F(Readers, ARecordWithAValueMissingOrOneTooManyIsRefusedWithItsLine)
{
    const struct {
        const char* what;
        // The readers share this signature, so one loop can drive sections that store their
        // records in different ways.
        void (*read)(Lab&, const LabText&);
        std::vector<const char*> lines;
        // Lines are counted from 1 with the header as the first. A short record is reported at its
        // end line, a surplus at its first extra value and an unclosed record at its first line:
        // in the vlan cases that is 4, 5 and 2.
        const char* refusal;
    } cases[] = {
        {"appended, one missing", readVlans, {"<vlan information>", "10", "v10", "EOR", "<mac information>"},
         "line 4: the record has 2 values, a record of vlan_info has 3"},
        {"appended, one too many", readVlans, {"<vlan information>", "10", "v10", "1", "2", "EOR", "<mac information>"},
         "line 5: the record has more values than a record of vlan_info has (3)"},
        {"appended, unclosed", readVlans, {"<vlan information>", "10", "v10", "1", "<mac information>"},
         "line 2: a record of vlan_info has no record end line"},
        {"built, one missing", readNatPools, {"nat pool", "P", "200.1.1.3", "200.1.1.4", "255.255.255.248", "1", "d", "EOR"},
         "line 8: the record has 6 values, a record of nat_pool has 7"},
        {"built, one too many", readNatPools,
         {"nat pool", "P", "200.1.1.3", "200.1.1.4", "255.255.255.248", "1", "d", "1", "1", "EOR"},
         "line 9: the record has more values than a record of nat_pool has (7)"},
        {"built, unclosed", readNatPools, {"nat pool", "P", "200.1.1.3"}, "line 2: a record of nat_pool has no record end line"},
        {"built, the file's first columns", readNatMappings,
         {"nat mapping", "1", "192.168.1.10", "200.1.1.5", "", "", "d", "d", "0", "EOR", "Access list"},
         "line 9: the record has more values than a record of nat_inout has (7)"},
        {"by name, one missing", readNatDevices, {"nat device", "1", "R1", "EOR", "nat mapping"},
         "line 4: the record has 2 values, a record of nat_dev has 3"},
        {"by name, one too many", readNatDevices, {"nat device", "1", "R1", "1", "0", "EOR", "nat mapping"},
         "line 5: the record has more values than a record of nat_dev has (3)"},
        {"by name, no value", readNatDevices, {"nat device", "EOR", "nat mapping"},
         "line 2: a record of nat_dev ends before its first value"},
        {"by name, its number damaged", readNatDevices, {"nat device", "abc", "R1", "1", "EOR", "nat mapping"}, "line 2: "},
        // Every section's records pass the same checks.
        {"built, no value", readNatPools, {"nat pool", "EOR"}, "line 2: a record of nat_pool ends before its first value"},
        {"by name, given twice", readNatDevices, {"nat device", "1", "R1", "1", "EOR", "1", "R1", "0", "EOR", "nat mapping"},
         "line 6: the record repeats the dev_no of the record at line 2 (table nat_dev)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepareLab();
        readLabHead(lab, text(crlf({"<KR-11>", "<R1>", "<routing information>", "<ospf information>", "<eigrp information>",
                                    "<description>"})));
        std::string content;
        for (const char* l : c.lines) content += std::string(l) + "\r\n";
        try {
            c.read(lab, text(content));
            ADD_FAILURE() << "taken";
        } catch (const LabError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"test.con\", ") + c.refusal), std::string::npos) << e.what();
        }
    }
}

// A name written as a truth word is the name: the word is a number only in a flag column.
TEST_F(Readers, UpdateBuiltRowsKeepATruthWordInAName)
{
    prepareLab();
    // The two pool names differ in letter case alone, so turning either into a flag or folding
    // case would show in the rows read back.
    readNatPools(lab, text(crlf({"nat pool", "True", "UA", "UA", "UA", "1", "d", "1", "EOR", "true", "200.1.1.1", "UA",
                                  "UA", "1", "d", "1", "EOR"})));
    EXPECT_EQ(rows("SELECT pool_name, beg_in_global FROM nat_pool ORDER BY rowid"),
              (std::vector<std::string>{"True|", "true|200.1.1.1"}));
    for (const auto& c : columns("nat_pool")) EXPECT_NE(c, "rec_index");
}

// A sticky address names its switch after the port and the address; one
// whose switch value is empty belongs to that port of every switch of the lab.
TEST_F(Readers, StickyAddressesNamingNoSwitchGoToEverySwitch)
{
    prepareLab();
    // Each switch has ports 0/1 to 0/3: a record's port is one its switch has.
    readLabHead(lab, text(crlf({"<KS-12>", "<S1>", "FastEthernet0/1_vlan:1", "FastEthernet0/2_vlan:1",
                                "FastEthernet0/3_vlan:1", "<KR-11>", "<R1>", "<KS-12>", "<S2>", "FastEthernet0/1_vlan:1",
                                "FastEthernet0/2_vlan:1", "FastEthernet0/3_vlan:1", "<routing information>",
                                "<ospf information>", "<eigrp information>", "<description>"})));
    // One record names S2, the other has "NA" where the switch goes. That makes one row plus a row
    // for each of S1 and S2, three in all; the router R1 gets none.
    readPortSecurity(lab, text(crlf({"<port security>", "0/2", "0210.7a60.1a01", "S2", "EOR", "0/3", "0210.7a60.1a02",
                                     "NA", "EOR", "framemap"})));
    EXPECT_EQ(rows("SELECT port, mac_addr, dev_name FROM port_security ORDER BY dev_name, port"),
              (std::vector<std::string>{"0/3|0210.7a60.1a02|S1", "0/2|0210.7a60.1a01|S2", "0/3|0210.7a60.1a02|S2"}));
}

TEST_F(Readers, NameKeyedRowsUpdateOnlyExistingDevices)
{
    prepareLab();
    readLabHead(lab, text(crlf({"<KR-11>", "<R1>", "<routing information>", "<ospf information>"})
                  + ospfRecord("<1>\r\n<R1>\r\n", 1, 1, "Serial0", "1.1.1.1")
                  + crlf({"<eigrp information>", "<description>"})));
    // A record naming a device the lab does not hold is refused with its line.
    try {
        readVirtualLinks(lab, text(crlf({"virtual link", "1", "R1", "UA", "True", "1", "2.2.2.2", "EOR", "9",
                                         "R9", "UA", "True", "1", "UA", "EOR", "nat device"})));
        ADD_FAILURE() << "R9 taken";
    } catch (const LabError& e) {
        EXPECT_NE(std::string(e.what()).find("line 10: \"R9\" names no device of the lab"), std::string::npos) << e.what();
    }
    readVirtualLinks(lab, text(crlf({"virtual link", "1", "R1", "UA", "True", "1", "2.2.2.2", "EOR", "nat device"})));
    // The file's "UA" router id is no value: NULL, shown empty here.
    EXPECT_EQ(rows("SELECT dev_name, device_id, virtual_link, transit_area, vlink_to_router FROM ospf_dev"),
              std::vector<std::string>{"R1||1|1|2.2.2.2"});
    EXPECT_THROW(readVirtualLinks(lab, text(crlf({"virtual link", "1", "R1", "UA", "EOR"}))), LabError);
    // A section with no records at all is valid, unlike the record above that stops after three
    // values.
    EXPECT_NO_THROW(readNatDevices(lab, text(crlf({"nat device", "nat mapping"}))));
}

TEST_F(Readers, BgpTagsGiveInterfaceAndDeviceRows)
{
    prepareLab();
    // The record built here ends with the value " True ", spaces included, and has no EOR line;
    // int_status must still read as 1.
    auto bgp = [](const std::string& tags, const std::string& intf, const std::string& ref) {
        return tags + crlf({intf, "1.1.1.1", "255.0.0.0", "UA", "UA", "UA", "UA", ref, "65001", "100", "b", "0", " True "});
    };
    readLabHead(lab, threeRouters());
    // Any line holding "<" is a tag line; its first and last characters go, whatever they are.
    readBgpInterfaces(lab, text(crlf({"<bgp information>"}) + bgp("<1>\r\n<R1>\r\n", "Serial0", "1")
                          + bgp("<1:R1>\r\n", "Serial1", "1") + bgp("<2]\r\n<R2>\r\n", "Serial0", "2")
                          + crlf({"<3>", "<R3>", "Serial0", "3.3.3.3"})));   // unclosed: dropped
    EXPECT_EQ(rows("SELECT int_name, ref, as_number, int_status FROM bgp_ip ORDER BY rowid"),
              (std::vector<std::string>{"Serial0|1|65001|1", "Serial1|1|65001|1", "Serial0|2|65001|1"}));
    // R3's interface record is cut short and gives no interface row, yet its tags alone are enough
    // for a device row. R1, tagged twice, has one.
    EXPECT_EQ(rows("SELECT dev_no, dev_name FROM bgp_dev ORDER BY rowid"),
              (std::vector<std::string>{"1|R1", "2|R2", "3|R3"}));
}

TEST_F(Readers, SelectFirstDeviceGivesTheStationPrompt)
{
    prepareLab();
    // The station stands before the router in the file, so it is the first device; its host name
    // differs from its device name to show which of the two the prompt takes.
    readLabHead(lab, text(crlf({"<PC>", "<P1>", "hostname:Pc1", "<KR-11>", "<R1>", "hostname:R1", "<routing information>",
                        "<ospf information>", "<eigrp information>", "<description>"})));
    selectFirstDevice(session, lab);
    EXPECT_EQ(session.deviceName, "P1");
    EXPECT_EQ(session.hostName, "Pc1");
    EXPECT_EQ(session.deviceKind, DeviceKind::WorkStation);
    EXPECT_EQ(promptOf(session.mode), ":");
    EXPECT_EQ(session.startPrompt, "Pc1:");
}

TEST_F(Readers, NonRouterInterfacesGoEvenWhenTheyComeFirst)
{
    prepareLab();
    // Two switches in a row come before the router, so a deletion that skipped the entry after a
    // removed one would leave S2 behind.
    readLabHead(lab, text(crlf({"<KS-12>", "<S1>", "<KS-10>", "<S2>", "<KR-11>", "<R1>", "<routing information>"})
                  + routeRecord("<1>\r\n<S1>\r\n", 1, 1, "Fa0/1", "UA", "UA", "UA")
                  + routeRecord("<2>\r\n<S2>\r\n", 2, 2, "Fa0/1", "UA", "UA", "UA")
                  + routeRecord("<3>\r\n<R1>\r\n", 3, 3, "Serial0", "UA", "UA", "UA")
                  + crlf({"<ospf information>", "<eigrp information>", "<description>"})));
    deleteNonRouterInterfaces(lab);
    EXPECT_EQ(rows("SELECT dev_name FROM int_device"), std::vector<std::string>{"R1"});
    EXPECT_EQ(rows("SELECT ref FROM int_det"), std::vector<std::string>{"3"});
    EXPECT_EQ(rows("SELECT dev_no FROM frame_device"), std::vector<std::string>{"3"});
}

TEST_F(Readers, DelcolumnUnderTheDefaultSetEmptiesOnlySharedTables)
{
    auto& db = testDatabase(lab);
    db.execute("INSERT INTO access_list VALUES (1, '1.1.1.1', '0.0.0.0', 0, 1)");
    // Taken before the call, so the default set's rows and columns can be compared with what is
    // left afterwards.
    auto routers = dump("rout_dev_def");
    auto vars = columns("routervariables_def");
    dropDeviceColumns(lab);
    EXPECT_EQ(count("access_list"), 0);
    EXPECT_EQ(dump("rout_dev_def"), routers);
    EXPECT_EQ(columns("routervariables_def"), vars);
}

TEST_F(Readers, DescriptionSections)
{
    // A description ends at the next header. Its lines are joined by CR LF with none after the
    // last, and a text without the section gives an empty description.
    const struct {
        std::string body;
        const char* expected;
    } cases[] = {
        {crlf({"<description>", "one", "<vlan information>"}), "one"},
        {crlf({"<description>", "one", "two", "<vlan information>"}), "one\r\ntwo"},
        {crlf({"<description>", "<vlan information>"}), ""},
        {crlf({"nothing"}), ""},
    };
    for (const auto& c : cases) {
        // Clearing keeps one case's text from passing as the next one's result, which matters
        // where the section is missing.
        lab.networkDescription.clear();
        readDescription(lab, text(c.body));
        EXPECT_EQ(lab.networkDescription, c.expected);
    }
}

TEST_F(Readers, ExpSectionsUseBracketedRecordEnds)
{
    prepareLab();
    readLabHead(lab, threeRouters());
    // "[EOR]x" closes a record too, so text after the bracketed mark is ignored.
    readExpDeviceCoordinates(lab, text(crlf({"<dev_coordinates>", "1", "R1", "10", "20", "[EOR]", "2", "R2", "30", "40",
                                       "[EOR]x", "<subint information>"})));
    EXPECT_EQ(rows("SELECT * FROM devicenames ORDER BY rowid"), (std::vector<std::string>{"1|R1|10|20", "2|R2|30|40"}));
    readSwitchBridgeAddresses(lab, text(crlf({"<description>", "x"})));
    EXPECT_EQ(count("switch_macaddr"), 0);
    // This reader demands its section, unlike readDescription, which the test before this one lets
    // pass without it.
    EXPECT_THROW(readExpDescription(lab, text(crlf({"no description"}))), LabError);
    // A line that looks like another section's header is taken as text: the description runs on to
    // "<subint information>".
    readExpDescription(lab, text(crlf({"<description>", "<switchmacaddress>", "b", "<subint information>"})));
    EXPECT_EQ(lab.networkDescription, "<switchmacaddress>\r\nb");
}

TEST_F(Readers, PicturePathTakesTheLabsBaseName)
{
    // Only the last extension is replaced, so a.b.exp becomes a.b.jpg; a name without one gets
    // .jpg added, and both kinds of slash are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/userconf_files/lab1.exp", "/a/userconf_files/lab1.jpg"},
        {"/a/a.b.exp", "/a/a.b.jpg"},
        {"/a/noext", "/a/noext.jpg"},
        {"C:\\x\\lab.con", "C:\\x\\lab.jpg"},
    };
    for (const auto& [in, out] : cases) {
        setPicturePathFrom(lab, in);
        EXPECT_EQ(lab.picturePath, out);
    }
}

} // namespace
} // namespace kestrun::test
