// Loading whole lab files: the sample labs, repeated loads, and the failures
// that must leave the previous lab in force.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "SimFixture.h"

#include "DeviceKind.h"
#include "Engine.h"

#include <algorithm>
#include <map>

#include <sys/stat.h>

namespace kestrun::test {
namespace {

using LabFiles = SimFixture;

// Expected outcome of loading one sample lab. Only the tables named in counts are checked, so a
// table left out of the list can hold rows without a test noticing.
struct SampleLab {
    const char* file;
    // Name the session must stand on after the load; HUB for the frame-relay lab and R1 for the
    // others.
    const char* firstDevice;
    const char* picture;
    // Pairs of table name and row count. A count of 0 is a check too: it says the lab must leave
    // that table empty, whatever was loaded before.
    std::vector<std::pair<const char*, long long>> counts;
};

// Rows here must change together with the lab files themselves. The picture has the lab's name
// with .jpg in place of the extension, and the .exp entry is the one that goes through the other
// loader.
const SampleLab kSamples[] = {
    {"lab-ospf.con", "R1", "lab-ospf.jpg",
     {{"device", 6}, {"rout_dev", 6}, {"route_ip", 13}, {"ospf_dev", 6}, {"ospf_ip", 13}, {"eigrp_ip", 13},
      {"int_device", 3}, {"int_det", 9}, {"IPV_Info", 13}, {"dhcp_info_tbl", 13}, {"redist_tbl", 1},
      {"devicenames", 6}, {"stp_info", 6}, {"eigrp_asnum", 0}, {"nat_pool", 0}, {"bgp_ip", 13}}},
    {"lab-vlan.con", "R1", "lab-vlan.jpg",
     {{"device", 5}, {"route_ip", 11}, {"frame_map", 2}, {"vlan_info", 2}, {"mac_addr", 2}, {"port_security", 1},
      {"int_device", 1}, {"ospf_dev", 5}, {"nat_pool", 0}}},
    {"lab-nat.con", "R1", "lab-nat.jpg",
     {{"device", 5}, {"eigrp_ip", 10}, {"nat_inout", 1}, {"access_list", 2}, {"Ext_Aclist", 2}, {"ARP", 7},
      {"bgp_ip", 10}, {"bgp_dev", 5}, {"bgp_negtbl", 2}, {"eigrp_asnum", 2}, {"nat_pool", 1}, {"int_device", 2}}},
    {"lab-frame.exp", "HUB", "lab-frame.jpg",
     {{"device", 6}, {"route_ip", 12}, {"frame_map", 4}, {"ARP", 9}, {"bgp_ip", 12}, {"bgp_dev", 6},
      {"devicenames", 6}, {"switch_macaddr", 1}, {"int_device", 3}}},
    {"lab-acl.con", "R1", "lab-acl.jpg",
     {{"device", 6}, {"route_ip", 13}, {"ospf_dev", 6}, {"ospf_ip", 13}, {"Ext_Aclist", 2}, {"devicenames", 6},
      {"nat_pool", 0}}},
};

// Chooses the loader by the ending of the name, so tests can run over labs of both kinds. The
// comparison is case-sensitive, and any ending other than .exp goes to loadConLab.
void load(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& file)
{
    // The size test comes first because size() - 4 would wrap round for a shorter name and substr
    // would then throw std::out_of_range. A file called just ".exp" has size 4 and so counts as a
    // .con lab.
    if (file.size() > 4 && file.substr(file.size() - 4) == ".exp") loadExpLab(session, lab, appFolder, file);
    else loadConLab(session, lab, appFolder, file);
}

// Loads the samples one after another in the same fixture and compares session, paths and tables
// with kSamples. Mismatched values are reported and the loop goes on, but a load that throws ends
// the test, so the samples after it are not tried.
TEST_F(LabFiles, EachSampleLabLoadsIntoTheLabTables)
{
    for (const auto& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        // Goes back to the default lab first, so that the lab set found in force below comes from
        // this sample's load and not from the one before.
        initializeEngine(session, lab, app());
        ASSERT_NO_THROW(load(session, lab, app(), sample.file));
        auto& s = session;
        EXPECT_TRUE(lab.labSetInForce());
        EXPECT_EQ(s.deviceName, sample.firstDevice);
        // A load puts the console at its start: the user prompt, built from the host name of the
        // first device, with the banner still to be shown.
        EXPECT_EQ(promptOf(s.mode), ">");
        EXPECT_EQ(s.startPrompt, s.hostName + ">");
        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / sample.file).string());
        EXPECT_EQ(lab.picturePath, (dir / "userconf_files" / sample.picture).string());
        EXPECT_TRUE(fs::exists(lab.picturePath)) << "the diagram has no picture";
        EXPECT_EQ(s.input, ConsoleState::Banner);
        for (const auto& [table, n] : sample.counts) EXPECT_EQ(count(table), n) << table;
        // One variables column per device, named as the device rows.
        std::vector<std::string> devices;
        // Ordering by rowid gives the device rows in stored order, and comparing vectors is
        // sensitive to order. The variables columns must therefore match the devices in sequence
        // as well as in name.
        for (const auto& r : rows("SELECT Device_Name FROM device ORDER BY rowid")) devices.push_back(r);
        EXPECT_EQ(deviceColumns(lab), devices);
        // rec_index must be gone when a load ends, both as a table and as a column of the tables
        // checked next.
        EXPECT_FALSE(testDatabase(lab).tableExists("rec_index"));
        for (const std::string t : {"port_security", "nat_inout", "nat_pool", "frame_map"})
            for (const auto& c : columns(t)) EXPECT_NE(c, "rec_index") << t;
    }
}

// Checks values that a row count can't show: next hops, router ids, variables and the description
// of the OSPF lab.
TEST_F(LabFiles, RoutedLabResolvesNextHopsAndRouterIds)
{
    loadConLab(session, lab, app(), "lab-ospf.con");
    // route_ip has no device name; its ref holds the dev_no of rout_dev, hence the join. The rows
    // helper returns one string per row with the columns separated by '|'.
    EXPECT_EQ(rows("SELECT r.next_hopip, r.next_hopmask FROM route_ip r JOIN rout_dev d ON d.dev_no = r.ref "
                   "WHERE d.dev_name = 'R1' AND r.int_name = 'Serial0'"),
              std::vector<std::string>{"10.1.1.2|255.255.255.252"});
    // ifnull makes a missing router id visible as '-'. The three routers have one, while the
    // switch and the two stations must have NULL and not an empty text.
    EXPECT_EQ(rows("SELECT dev_name, ifnull(device_id, '-') FROM ospf_dev ORDER BY rowid"),
              (std::vector<std::string>{"R1|192.168.1.1", "R2|10.2.2.1", "R3|192.168.3.1", "SW1|-", "WS1|-", "PC3|-"}));
    EXPECT_EQ(variableValue(lab, "enable_password", "R1"), "tvpwd");
    // Compares just the first 21 characters, so the rest of the description may be reworded
    // without breaking the test.
    EXPECT_EQ(lab.networkDescription.substr(0, 21), "Three KR-11 routers j");
    EXPECT_EQ(lab.networkDescription.find("\r\n") != std::string::npos, true);
    // Switch and station interface details are not kept; router ones are.
    EXPECT_EQ(rows("SELECT DISTINCT dev_name FROM int_device ORDER BY rowid"),
              (std::vector<std::string>{"R1", "R2", "R3"}));
}

// In the single-area routed labs every cabled OSPF interface knows that the
// far end of its link is in area 0 and reaches the backbone; a link whose
// neighbour area is unset carries no packet. R3's LAN port leads to a work
// station, which has no area.
TEST_F(LabFiles, RoutedLabsGiveTheirLinksTheNeighbourArea)
{
    // Both labs must give the same six rows. The second is loaded straight over the first, so rows
    // left behind by lab-ospf.con would show up here as extra ones.
    for (const char* file : {"lab-ospf.con", "lab-acl.con"}) {
        SCOPED_TRACE(file);
        loadConLab(session, lab, app(), file);
        // Each of these labs has 13 ospf_ip rows, of which the protocol filter keeps 6. In "R3
        // Ethernet0|0|-1|N|0" the interface's own area is 0, the neighbour area is unset (-1) and
        // the backbone is not reached through it.
        EXPECT_EQ(rows("SELECT d.dev_name || ' ' || o.int_name, o.int_area_num, o.nxt_int_area_num, "
                       "o.nxt_int_area_type, o.nxt_con_to_backbone FROM ospf_ip o JOIN ospf_dev d ON d.dev_no = o.ref "
                       "WHERE o.nw_protocol = 'o' ORDER BY o.rowid"),
                  (std::vector<std::string>{"R1 Ethernet0|0|0|N|1", "R1 Serial0|0|0|N|1", "R2 Serial0|0|0|N|1",
                                            "R2 Serial1|0|0|N|1", "R3 Ethernet0|0|-1|N|0", "R3 Serial0|0|0|N|1"}));
    }
}

// Covers tables whose rows are tied to a device by name, such as nat_dev, and the NAT and
// access-list values themselves.
TEST_F(LabFiles, NatLabFillsNameKeyedAndUpdateBuiltTables)
{
    loadConLab(session, lab, app(), "lab-nat.con");
    EXPECT_EQ(rows("SELECT dev_name, nat_status FROM nat_dev WHERE dev_name IN ('R1', 'R2') ORDER BY rowid"),
              (std::vector<std::string>{"R1|1", "R2|0"}));
    // SELECT * is deliberate here: the expected text has nine fields, so an extra column left on
    // nat_inout by the load would make the comparison fail.
    EXPECT_EQ(rows("SELECT * FROM nat_inout"), std::vector<std::string>{"1|192.168.1.10|200.1.1.5|||d|d|0|"});
    // The second column is the deny flag: list 1 permits (0) and list 10 denies (1).
    EXPECT_EQ(rows("SELECT accesslist_num, deny FROM access_list ORDER BY rowid"),
              (std::vector<std::string>{"1|0", "10|1"}));
    // Every device of the router table has its EIGRP row, as in a typed lab.
    EXPECT_EQ(rows("SELECT count(*) FROM eigrp_dev"), std::vector<std::string>{"5"});
}

// Follows the .exp loader through the parts checked here: subinterfaces, switch address,
// description, ARP rows and interface state.
TEST_F(LabFiles, ExpLabBuildsSubinterfacesUnderTheirFrameRelayInterface)
{
    loadExpLab(session, lab, app(), "lab-frame.exp");
    EXPECT_EQ(rows("SELECT f.int_name, m.subint_num, m.subint_ip, m.dlci_num, m.broadcast, m.frame_type "
                   "FROM frame_map m JOIN frame_ip f ON f.[index] = m.ref ORDER BY m.rowid"),
              (std::vector<std::string>{"Serial0|102|10.0.12.1|102|0|point-to-point",
                                        "Serial1|103|10.0.13.1|103|0|point-to-point", "Serial0|-1||201|1|",
                                        "Serial0|-1||301|1|"}));
    EXPECT_EQ(rows("SELECT * FROM switch_macaddr"), std::vector<std::string>{"SW1|020a.b8c1.2200"});
    // After an .exp load the lab name is empty and the image record file is the lab file itself. A
    // .con load sets labName to the file name instead, as the plain.lab test shows.
    EXPECT_EQ(lab.labName, "");
    EXPECT_EQ(lab.imageRecordFile, (dir / "userconf_files" / "lab-frame.exp").string());
    EXPECT_EQ(lab.networkDescription.substr(0, 24), "A frame-relay hub router");
    // Three lines joined by CR LF, none at the end.
    const std::string& desc = lab.networkDescription;
    EXPECT_EQ(std::count(desc.begin(), desc.end(), '\n'), 2);
    EXPECT_NE(desc.back(), '\n');
    // Every addressed router interface has one ARP row.
    EXPECT_EQ(count("ARP"), testDatabase(lab).scalar("SELECT count(*) FROM route_ip WHERE ip NOT IN ('UA', 'NA')").toInt());
    // The interfaces its routing records use are up; the frame-relay
    // interfaces (the hub's under its subinterfaces, each spoke's with its
    // interface-level map) carry their encapsulation.
    EXPECT_EQ(rows("SELECT d.dev_name || ' ' || i.int_name, i.shutdown, i.line, i.prot, i.encap_short, i.lmi_type "
                   "FROM int_det i JOIN int_device d ON d.[index] = i.ref ORDER BY i.rowid"),
              (std::vector<std::string>{"HUB Ethernet0|up|up|up||", "HUB Serial0|up|up|up|framerelay|cisco",
                                        "HUB Serial1|up|up|up|framerelay|cisco", "SPOKE1 Ethernet0|up|up|up||",
                                        "SPOKE1 Serial0|up|up|up|framerelay|cisco", "SPOKE2 Ethernet0|up|up|up||",
                                        "SPOKE2 Serial0|up|up|up|framerelay|cisco"}));
}

// Every shipped lab gives its routers and switches the global CDP settings
// that show cdp prints.
TEST_F(LabFiles, EveryShippedLabSetsTheCdpVariablesOfItsRoutersAndSwitches)
{
    // Walks the folder instead of a fixed list, so a lab added there is tested without a change
    // here. The order of the walk is unspecified, which is why the trace carries the file name.
    for (const auto& e : fs::directory_iterator(dir / "userconf_files")) {
        const std::string file = e.path().filename().string();
        // The folder holds other files too, such as the pictures of the labs.
        if (e.path().extension() != ".con" && e.path().extension() != ".exp") continue;
        SCOPED_TRACE(file);
        initializeEngine(session, lab, app());
        ASSERT_NO_THROW(load(session, lab, app(), file));
        // The [index] column of device holds the number of the device's kind, as the model test
        // below confirms; 1 and 2 are the routers and switches.
        for (const auto& device : rows("SELECT Device_Name FROM device WHERE [index] IN (1, 2) ORDER BY rowid"))
            for (const char* variable : {"cdp_run", "cdp_advertise", "cdp_holdtime"}) {
                // A missing value fails the test, and shown() puts what the cell holds into the
                // message.
                const VariableCell cell = variableCell(lab, variable, device);
                EXPECT_TRUE(cell.value) << device << " " << variable << " \"" << cell.shown() << "\"";
            }
    }
}

// The default lab and every shipped lab name only models of the model table,
// each with the kind the table gives it.
TEST_F(LabFiles, EveryDeviceIsOfAModelOfTheTableWithItsKind)
{
    // The empty name stands for the default lab: initializeEngine alone puts it in force, and the
    // load further down is skipped.
    std::vector<std::string> labs{""};
    for (const auto& e : fs::directory_iterator(dir / "userconf_files"))
        if (e.path().extension() == ".con" || e.path().extension() == ".exp") labs.push_back(e.path().filename().string());
    for (const auto& file : labs) {
        SCOPED_TRACE(file.empty() ? "the default lab" : file);
        initializeEngine(session, lab, app());
        if (!file.empty()) ASSERT_NO_THROW(load(session, lab, app(), file));
        const auto devices = rows("SELECT Device_Name, Dev_cat, [index] FROM device ORDER BY rowid");
        // Without this check a lab with no devices would pass, since the loop below would have
        // nothing to test.
        ASSERT_FALSE(devices.empty());
        for (const auto& row : devices) {
            // Takes the text between the first and the last '|'. For "R1|KR-11|1" these stand at 2
            // and 8, so 8 - 2 - 1 = 5 characters from position 3 give KR-11.
            const std::string model = row.substr(row.find('|') + 1, row.rfind('|') - row.find('|') - 1);
            const auto kind = deviceKindOfModel(model);
            // Must stop the test on an unknown model, because the next line uses the kind that was
            // found.
            ASSERT_TRUE(kind) << row;
            EXPECT_EQ(std::to_string(storedNumberOf(kind)), row.substr(row.rfind('|') + 1)) << row;
        }
    }
}

// A load must depend on the file alone, not on what the tables held before. One lab of each loader
// is tried.
TEST_F(LabFiles, LoadingTheSameLabTwiceGivesTheSameTables)
{
    const std::vector<std::string> tables = databaseTables();
    for (const char* file : {"lab-vlan.con", "lab-frame.exp"}) {
        load(session, lab, app(), file);
        std::map<std::string, std::string> first;
        for (const auto& t : tables) first[t] = dump(t);
        // A different lab goes in between, so that rows or generated values left over from it
        // would make the second dump differ from the first.
        load(session, lab, app(), "lab-nat.con");
        load(session, lab, app(), file);
        for (const auto& t : tables) EXPECT_EQ(dump(t), first[t]) << file << " " << t;
    }
}

TEST_F(LabFiles, InitializeAfterALoadReturnsToTheDefaultLab)
{
    loadConLab(session, lab, app(), "lab-nat.con");
    initializeEngine(session, lab, app());
    // The two table-name sets are told apart by this name: routervariables_def for the default
    // lab, routervariables for a loaded one.
    EXPECT_EQ(lab.variablesTable, "routervariables_def");
    EXPECT_EQ(session.deviceName, "R1");
    EXPECT_EQ(count("device"), count("device_def"));
}

// A failing load names the file and the reason, and leaves the previous lab
// in force: tables, table-name set and current device as they were.
// A lab of `n` routers R1, R2, ... without routing sections.
std::string manyDevices(int n)
{
    std::string text;
    // Three lines per device: model, name and host name. For n = 2 the text names R1 and then R2,
    // with names that differ so that the count is the reason for refusal and not a repeated name.
    for (int i = 1; i <= n; ++i) text += "<KR-11>\r\n<R" + std::to_string(i) + ">\r\nhostname:R" + std::to_string(i) + "\r\n";
    return text + crlf({"<routing information>", "<ospf information>", "<eigrp information>"}) + conBody();
}

// A lab of one router R1 with one interface, in the routing section.
std::string oneInterfaceRouter(const std::string& interfaceName, const std::string& address)
{
    return crlf({"<KR-11>", "<R1>", "hostname:R1", "<routing information>"})
           + routeRecord("<1>\r\n<R1>\r\n", 1, 1, interfaceName, address, "UA", "UA")
           + crlf({"<ospf information>", "<eigrp information>"}) + conBody();
}

// Loads lab-ospf.con, then tries one bad file after another over it. The state is compared with
// the same snapshot after each case, so damage done by one case also shows in those that follow.
TEST_F(LabFiles, AFailedLoadLeavesThePreviousLabInForce)
{
    const std::string head = twoRouterHead();
    // Most limits are tried just past the edge, such as 41 characters where 40 are allowed. Texts
    // with a NUL byte are built with an explicit length, since the plain constructor would stop at
    // the NUL: "hostname:R\0x" is 12 bytes. A literal split after \xFF keeps the letters or digits
    // that follow from being read as part of the escape.
    const struct {
        const char* name;
        std::string content;   // empty: the file is not written
        const char* reason;
    } cases[] = {
        {"missing.con", "", "does not exist"},
        {"../commandsbackup.mdb", "", "not inside"},
        {"/etc/passwd", "", "not inside"},
        // Symbolic links inside the folder that lead out of the application folder.
        {"linked.con", "", "not inside"},
        {"linkdir/lab-ospf.con", "", "not inside"},
        // What stands in a lab file's place is named for what it is.
        {"loop.con", "", "cannot be reached: its symbolic links lead round in a circle"},
        {"pipe.con", "", "is not an ordinary file"},
        {"folder.con", "", "is a folder, not a lab file"},
        {"badname.con", crlf({"<KR-11>", "<R 1>", "hostname:R1", "<routing information>"}), "cannot be a device name"},
        {"quote.con", crlf({"<KR-11>", "<R1'>", "<routing information>"}), "cannot be a device name"},
        {"twice.con", crlf({"<KR-11>", "<R1>", "<KR-11>", "<r1>", "<routing information>"}), "used twice"},
        {"nocolon.con", crlf({"<KR-11>", "<R1>", "hostname R1", "<routing information>"}), "key:value"},
        {"model.con", crlf({"<7200>", "<R1>", "<routing information>"}), "unknown device model"},
        {"eor.con", head + conBody({{"<vlan information>", crlf({"EOR"})}}), "ends before its first value"},
        {"values.con", head + conBody({{"<vlan information>", crlf({"1", "a", "2", "3", "EOR"})}}), "more values"},
        {"bool.con", head + conBody({{"Access list", crlf({"1", "10.0.0.0", "0.0.0.255", "yes", "1", "EOR"})}}),
         "the value \"yes\" is not a truth value (True, False, 1, 0 or -1) (column deny)"},
        // Every refusal of a number names its column and the column's range,
        // whichever reader takes it.
        {"natnum.con", head + conBody({{"nat mapping", crlf({"one", "EOR"})}}),
         "the value \"one\" is not a whole number from 0 to 32767 (column ref)"},
        {"natbig.con", head + conBody({{"nat mapping", crlf({"2147483648", "EOR"})}}),
         "the value \"2147483648\" is not a whole number from 0 to 32767 (column ref)"},
        // A lab file writes a number in digits: an exponent makes none.
        {"natexp.con", head + conBody({{"nat mapping", crlf({"1e308", "EOR"})}}),
         "the value \"1e308\" is not a whole number from 0 to 32767 (column ref)"},
        {"vlanbig.con", head + conBody({{"<vlan information>", crlf({"99999999999999999999999", "a", "1", "EOR"})}}),
         "is not a whole number from 1 to 4094 (column vlan_num)"},
        {"vlanlow.con", head + conBody({{"<vlan information>", crlf({"-2147483649.5", "a", "1", "EOR"})}}),
         "is not a whole number from 1 to 4094 (column vlan_num)"},
        {"vlan10x.con", head + conBody({{"<vlan information>", crlf({"10x", "a", "1", "EOR"})}}),
         "the value \"10x\" is not a whole number from 1 to 4094 (column vlan_num)"},
        {"novlink.con", head, "no section"},
        // Values obey the console's limits: a host name of at most 40
        // characters, any other value of at most 255.
        {"longhost.con", crlf({"<KR-11>", "<R1>", "hostname:" + std::string(41, 'h'), "<routing information>"}),
         "\", line 3: the value is 41 characters long (at most 40 are allowed)"},
        {"hugehost.con", crlf({"<KR-11>", "<R1>", "hostname:" + std::string(1000000, 'h'), "<routing information>"}),
         "line 3: the value is 1000000 characters long (at most 40 are allowed)"},
        {"longvar.con", crlf({"<KR-11>", "<R1>", "enable_password:" + std::string(256, 'p'), "<routing information>"}),
         "line 3: the value is 256 characters long (at most 255 are allowed)"},
        {"longvlan.con", head + conBody({{"<vlan information>", crlf({"1", std::string(256, 'v'), "1", "EOR"})}}),
         "the value is 256 characters long (at most 255 are allowed)"},
        {"longnat.con", head + conBody({{"nat mapping", crlf({std::string(300, '1'), "EOR"})}}),
         "the value is 300 characters long (at most 255 are allowed)"},
        {"tag.con", crlf({"<KR-11>", "<R1>", "<routing information>"}) + routeRecord("<x>\r\n<R1>\r\n", 1, 1, "S0", "UA", "UA", "UA")
                        + crlf({"<ospf information>", "<eigrp information>"}) + conBody(),
         "\", line 4: the device tag \"x:R1\" does not begin with a device number"},
        // A damaged line is quoted as far as it can be shown; names hold no control characters.
        {"binary.con", crlf({"<KR-11>", "<R1>", std::string("\x01\xFF" "ab\0c\xC3\xA9", 8), "<routing information>"}),
         "\", line 3: \"\\x01\\xFFab\\x00c\xC3\xA9\" is not of the form key:value"},
        {"nul.con", crlf({"<KR-11>", "<R1>", std::string("hostname:R\0x", 12), "<routing information>"}),
         "\", line 3: the host name \"R\\x00x\" holds a control character"},
        {"tab.con", crlf({"<KR-11>", "<R1>", "hostname:R\t1", "<routing information>"}), "line 3: the host name"},
        // Every value is refused with its control character shown escaped, not
        // only names: an address or an interface name holding one would load
        // and then match nothing typed.
        {"nuladdr.con", oneInterfaceRouter("Ethernet0", std::string("192.168.1.1\0", 12)),
         "\", line 10: the value \"192.168.1.1\\x00\" holds a control character"},
        {"escintf.con", oneInterfaceRouter("Ether\x1bnet0", "192.168.1.1"),
         "\", line 9: the value \"Ether\\x1Bnet0\" holds a control character"},
        // An address column holds an address or a marker such as UA: a lab
        // whose interface address is no address loads, shows it and never
        // answers a ping to it.
        {"addrword.con", oneInterfaceRouter("Ethernet0", "192.168.1.x1"),
         "\", line 10: the value \"192.168.1.x1\" is not an address"},
        {"addr300.con", oneInterfaceRouter("Ethernet0", "192.168.1.300"),
         "line 10: the value \"192.168.1.300\" is not an address"},
        {"addrff.con",
         crlf({"<KR-11>", "<R1>", "hostname:R1", "<routing information>"})
             + crlf({"<ospf information>"})
             + ospfRecord("<1>\r\n<R1>\r\n", 1, 1, "Ethernet0", "192.168.1.\xFF" "1")
             + crlf({"<eigrp information>"}) + conBody(),
         "line 11: the value \"192.168.1.\\xFF1\" is not an address"},
        {"belacl.con", head + conBody({{"Access list", crlf({"1", "10.0.0.0\a", "0.0.0.255", "True", "1", "EOR"})}}),
         "the value \"10.0.0.0\\x07\" holds a control character"},
        {"belvar.con", crlf({"<KR-11>", "<R1>", "enable_password:ab\acd", "<routing information>"}),
         "line 3: the value \"ab\\x07cd\" holds a control character"},
        {"devices.con", manyDevices(2000), "the lab has more devices than the simulator can hold (at most"},
    };
    // A sibling of the test folder whose path starts with the same text. A check that merely
    // compared the beginnings of the two paths would take it for a place inside.
    const fs::path outside = dir.string() + "-outside";
    fs::create_directories(outside);
    // The target is a good lab, so the linked names can be refused for where they lead and not for
    // what they contain.
    fs::copy_file(dir / "userconf_files" / "lab-ospf.con", outside / "lab-ospf.con");
    fs::create_symlink(outside / "lab-ospf.con", dir / "userconf_files" / "linked.con");
    fs::create_directory_symlink(outside, dir / "userconf_files" / "linkdir");
    // A link that points to itself, so resolving it never arrives at a file.
    fs::create_symlink(dir / "userconf_files" / "loop.con", dir / "userconf_files" / "loop.con");
    // An ordinary open of a pipe for reading waits until someone writes to it. The loader has to
    // refuse it by its type before reading, or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "userconf_files" / "pipe.con").c_str(), 0644), 0);
    fs::create_directory(dir / "userconf_files" / "folder.con");
    // This is the previous lab that each failing load must leave alone, so the snapshot is taken
    // after it.
    loadConLab(session, lab, app(), "lab-ospf.con");
    const std::vector<std::string> tables = databaseTables();
    std::map<std::string, std::string> before;
    for (const auto& t : tables) before[t] = dump(t);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty content leaves alone what was set up above under that name: the links, the pipe
        // and the folder, or nothing at all for missing.con.
        if (!c.content.empty()) writeLab(c.name, c.content);
        try {
            loadConLab(session, lab, app(), c.name);
            // Reached only when a bad file was accepted. The failure is recorded and the state
            // checks below still run.
            ADD_FAILURE() << "loaded";
        } catch (const LabError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.name), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3, which the message
            // for binary.con keeps, would be negative and wrongly count as below 0x20.
            EXPECT_TRUE(std::none_of(what.begin(), what.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
                << what;
            // Counts most for hugehost.con, whose value of 1000000 characters must not be copied
            // whole into the message.
            EXPECT_LT(what.size(), 400u) << "a long value is shortened";
        }
        auto& s = session;
        EXPECT_EQ(lab.variablesTable, "routervariables");
        EXPECT_EQ(s.deviceName, "R1");
        EXPECT_EQ(lab.labFile, (dir / "userconf_files" / "lab-ospf.con").string());
        for (const auto& t : tables) EXPECT_EQ(dump(t), before[t]) << t;
        // A load that stops partway must clear its rec_index column from nat_inout just as a
        // finished one does.
        for (const auto& col : columns("nat_inout")) EXPECT_NE(col, "rec_index");
    }
    fs::remove_all(outside);
    // A link that stays inside the application folder is followed.
    fs::create_symlink(dir / "userconf_files" / "lab-nat.con", dir / "userconf_files" / "inner.con");
    EXPECT_NO_THROW(loadConLab(session, lab, app(), "inner.con"));
    // A failure under the default set keeps the default set.
    initializeEngine(session, lab, app());
    // The same rule with no loaded lab to fall back on: the variables table must still be the
    // default one afterwards.
    EXPECT_THROW(loadConLab(session, lab, app(), "missing.con"), LabError);
    EXPECT_EQ(lab.variablesTable, "routervariables_def");
}

// The interface tables hold each address in its normal form, as a typed
// address is stored: 192.168.001.010 is 192.168.1.10. A marker stays.
TEST_F(LabFiles, AnInterfaceAddressIsStoredInItsNormalForm)
{
    // Leading zeros are dropped and the parts read as decimal, so 010 becomes 10 and not the octal
    // 8. The switch port is given UA to cover an interface without an address.
    writeLab("zeros.con", crlf({"<KR-11>", "<R1>", "hostname:R1", "<KS-12>", "<SW1>", "hostname:Switch1", "<routing information>"})
                              + routeRecord("<1>\r\n<R1>\r\n", 1, 1, "Ethernet0", "192.168.001.010", "SW1", "FastEthernet0/1")
                              + routeRecord("<2>\r\n<SW1>\r\n", 2, 2, "FastEthernet0/1", "UA", "R1", "Ethernet0")
                              + crlf({"<ospf information>", "<eigrp information>"}) + conBody());
    loadConLab(session, lab, app(), "zeros.con");
    // The "none" comes from ifnull and stands for a NULL ip, which is what the switch port's row
    // must hold.
    EXPECT_EQ(rows("SELECT ifnull(ip, 'none') || ' ' || mask FROM route_ip ORDER BY [index]"),
              (std::vector<std::string>{"192.168.1.10 255.255.255.0", "none 255.255.255.0"}));
}

TEST_F(LabFiles, AValueWithQuotesIsStoredAsWritten)
{
    // The name contains a quote, a closing bracket, a semicolon and a comment mark, so a statement
    // built by pasting it in would end early and run the rest as SQL.
    writeLab("quotes.con", twoRouterHead()
                               + conBody({{"<vlan information>", crlf({"10", "O'Brien'); DROP TABLE device; --", "1", "EOR"})}}));
    loadConLab(session, lab, app(), "quotes.con");
    EXPECT_EQ(rows("SELECT vlan_name FROM vlan_info"), std::vector<std::string>{"O'Brien'); DROP TABLE device; --"});
    // twoRouterHead gives three device rows. Finding them shows that the table was not dropped.
    EXPECT_EQ(count("device"), 3);
}

TEST_F(LabFiles, TheNameNeedNotEndInCon)
{
    // Calls loadConLab directly, as the .con loader must not insist on the extension.
    writeLab("plain.lab", twoRouterHead() + conBody());
    EXPECT_NO_THROW(loadConLab(session, lab, app(), "plain.lab"));
    // The extension is replaced by .jpg whatever it was, while labName keeps the full file name.
    EXPECT_EQ(lab.picturePath, (dir / "userconf_files" / "plain.jpg").string());
    EXPECT_EQ(lab.labName, "plain.lab");
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// Reading the head again must replace the rows that came from it, not add to them.
TEST_F(SimFixture, ReloadReadsTheHeadAgainWithoutDoubling)
{
    loadConLab(session, lab, app(), "lab-ospf.con");
    // Changes one variable and all interface addresses first, so that a reread which did nothing
    // would be caught.
    testDatabase(lab).execute("UPDATE routervariables SET R1 = 'Changed' WHERE Config_Variable = 'hostname'");
    testDatabase(lab).execute("UPDATE route_ip SET ip = '9.9.9.9'");
    // Takes no file name, so it relies on a lab having been loaded before.
    rereadLabHead(session, lab);
    EXPECT_EQ(variableValue(lab, "hostname", "R1"), "R1");
    // Rows added on top of the old ones would give 12 devices and 26 interfaces instead of 6 and
    // 13.
    EXPECT_EQ(count("device"), 6);
    EXPECT_EQ(count("route_ip"), 13);
    EXPECT_EQ(testDatabase(lab).scalar("SELECT count(*) FROM route_ip WHERE ip = '9.9.9.9'").toInt(), 0);
    EXPECT_EQ(deviceColumns(lab).size(), 6u);
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// The .exp counterpart of the failed-load test, with faults that lie in the sections after the
// device head.
TEST_F(SimFixture, AFailingExpLoadLeavesNoTemporaryColumnAndKeepsTheLab)
{
    // The previous lab starts on HUB, so a session moved to another device by a failed load is
    // noticed.
    loadExpLab(session, lab, app(), "lab-frame.exp");
    const std::string frameMap = dump("frame_map");
    // The cases are a body with no description, a subinterface on Serial7 that has no frame-relay
    // interface to belong to, and a device coordinate record that ends after 2 values.
    const struct {
        const char* name;
        std::string body;
        const char* reason;
    } cases[] = {
        {"nodesc.exp", crlf({"<switchmacaddress>"}), "no \"<description>\""},
        {"subint.exp", crlf({"<description>", "x", "<subint information>", "<R1>", "Serial7", "1", "<img_coordinates>"}),
         "no frame-relay interface"},
        {"eor.exp", crlf({"<description>", "x", "<dev_coordinates>", "1", "R1", "[EOR]"}), "2 values"},
    };
    for (const auto& c : cases) {
        // All cases share a valid head, so the refusal must come from the body and the loader has
        // already read the devices by then.
        writeLab(c.name, twoRouterHead() + c.body);
        try {
            loadExpLab(session, lab, app(), c.name);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const LabError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(session.deviceName, "HUB");
        // Compares the whole content of frame_map, so rows added or lost by the failed load are
        // found as well as changed ones.
        EXPECT_EQ(dump("frame_map"), frameMap);
        for (const auto& col : columns("frame_map")) EXPECT_NE(col, "rec_index");
    }
}

} // namespace
} // namespace kestrun::test
