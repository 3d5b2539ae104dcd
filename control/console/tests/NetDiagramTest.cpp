// The network diagram: labels, device details, image records and the device switch.
#include "LabAccess.h"
#include "ConsoleFixture.h"

#include "NetDiagram.h"
#include "NetworkDiagramWindow.h"
#include "ui/MessageBox.h"

#include <QListWidget>

#include <fstream>

namespace kestrun::test {
namespace {

// Checks what the network diagram reads from a lab and what it does to the console when a device
// is picked. The detail tests write rows into the lab's tables and compare the lines built from
// them, while the record tests write an image record file and compare the placed images or the
// reported problem. The window tests type on the console, install a modal hook and then call
// loadexhibit; the hook drives the window while it is open, and session and console text are
// checked afterwards. The hook therefore has to be set before loadexhibit is called. The fixture's
// lab has five devices: R1, R2, R3, SW1 and WS1.
class NetDiagram : public ConsoleFixture {
protected:
    // Copies the window's detail rows in order, so that they compare directly with the lines
    // deviceDetails gives.
    std::vector<std::string> list(const NetworkDiagramWindow& w)
    {
        std::vector<std::string> out;
        for (int i = 0; i < w.details->count(); ++i) out.push_back(w.details->item(i)->text().toStdString());
        return out;
    }
};

TEST(NetDiagramLabels, InterfaceLabelsFollowTheirRules)
{
    // The interface type shrinks to its first letter and at most two numbers stay: "Serial0/0/1"
    // becomes "S0/0", while the two digits of "FastEthernet0/10" are kept whole.
    const std::vector<std::pair<const char*, const char*>> a = {
        {"Ethernet0", "E0"}, {"Serial1", "S1"}, {"Serial0/1", "S0/1"}, {"FastEthernet0/10", "F0/10"}, {"Serial0/0/1", "S0/0"}};
    for (const auto& [in, out] : a) EXPECT_EQ(labelRuleA(in), out) << in;
    // Subinterfaces keep the number after the dot at one, two or three digits, with or without a
    // slash before it: "FastEthernet0/1.250" becomes "F0/1.250".
    const std::vector<std::pair<const char*, const char*>> c = {
        {"Serial0.1", "S0.1"},          {"Serial1.10", "S1.10"},          {"FastEthernet0/0.1", "F0/0.1"},
        {"Serial0/0.1", "S0/0.1"},      {"Serial0.102", "S0.102"},        {"Serial1.103", "S1.103"},
        {"FastEthernet0/0.10", "F0/0.10"}, {"FastEthernet0/1.250", "F0/1.250"}, {"Serial0/1.20", "S0/1.20"}};
    for (const auto& [in, out] : c) EXPECT_EQ(labelRuleC(in), out) << in;
    // A third number is dropped here too, and a middle number of two digits survives:
    // "Serial0/10/1" becomes "S0/10".
    const std::vector<std::pair<const char*, const char*>> b = {
        {"Ethernet0", "E0"}, {"FastEthernet0/1", "F0/1"}, {"Serial0/10/1", "S0/10"}};
    for (const auto& [in, out] : b) EXPECT_EQ(labelRuleB(in), out) << in;
}

TEST_F(NetDiagram, DetailsShowIpv4Ipv6OrUnassignedAddresses)
{
    auto& db = testDatabase(lab());
    // A router gives its name, then an address line and a mask line for each interface, even when
    // nothing is configured.
    EXPECT_EQ(deviceDetails(lab(), "R1"), (std::vector<std::string>{"R1", "E0_ipaddress:Unassigned", "E0_Subnetmask:Unassigned",
                                                             "S0_ipaddress:Unassigned", "S0_Subnetmask:Unassigned",
                                                             "S1_ipaddress:Unassigned", "S1_Subnetmask:Unassigned"}));
    // While R1 has no IPv4 address, one IPv6 row switches the whole list: the heading gains a
    // suffix, only the interface with the row is listed, and the mask label is spelt "SubnetMask"
    // instead of "Subnetmask".
    db.execute("INSERT INTO IPV_Info (int_name, ref, ip_fulladd, subnet_mask) VALUES ('Serial0', 1, '2001::1', '64')");
    EXPECT_EQ(deviceDetails(lab(), "R1"), (std::vector<std::string>{"R1(IPV6_Address)", "S0:2001::1", "S0_SubnetMask:64"}));
    // The IPv6 row stays in the table, yet one IPv4 address is enough to bring the IPv4 list back.
    db.execute("UPDATE route_ip_def SET ip = '10.1.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    // The subinterface gets its own pair of lines after the physical interfaces, labelled S0.1.
    db.execute("INSERT INTO route_ip_def ([index], ref, int_name, ip, mask) VALUES (50, 1, 'Serial0.1', '10.9.9.1', '255.255.255.252')");
    EXPECT_EQ(deviceDetails(lab(), "R1"),
              (std::vector<std::string>{"R1", "E0_ipaddress:10.1.1.1", "E0_Subnetmask:255.255.255.0",
                                        "S0_ipaddress:Unassigned", "S0_Subnetmask:Unassigned", "S1_ipaddress:Unassigned",
                                        "S1_Subnetmask:Unassigned", "S0.1_ipaddress:10.9.9.1",
                                        "S0.1_Subnetmask:255.255.255.252"}));
    // A switch has one address for the whole device, so its lines carry no interface label.
    EXPECT_EQ(deviceDetails(lab(), "SW1"), (std::vector<std::string>{"SW1", "IpAddress:Unassigned", "Subnetmask:Unassigned"}));
    // An empty name gives no lines at all, whereas an unknown name still gives itself as the
    // heading.
    EXPECT_TRUE(deviceDetails(lab(), "").empty());
    EXPECT_EQ(deviceDetails(lab(), "nobody"), std::vector<std::string>{"nobody"});
}

TEST_F(NetDiagram, DhcpGivesTheAddressOfAnUnaddressedEthernet)
{
    // The row belongs to R2 through ref 2, whose Ethernet0 has no address of its own, so the lines
    // must take theirs from here.
    testDatabase(lab()).execute("INSERT INTO dhcp_info_tbl (int_name, ref, dhcp_type, ip_add, mask_add) "
                       "VALUES ('Ethernet0', 2, 'server', '192.168.5.7', '255.255.255.0')");
    auto l = deviceDetails(lab(), "R2");
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[1], "E0_ipaddress:192.168.5.7");
    EXPECT_EQ(l[2], "E0_Subnetmask:255.255.255.0");
}

// A binding row whose address cell is empty of any value lists the interface
// as unaddressed, as one holding "UA" does.
TEST_F(NetDiagram, DhcpRowWithoutAnAddressLeavesTheInterfaceUnassigned)
{
    testDatabase(lab()).execute("INSERT INTO dhcp_info_tbl (int_name, ref, dhcp_type, ip_add, mask_add) "
                       "VALUES ('Ethernet0', 1, 'server', '192.168.1.0', '255.255.255.0'), "
                       "('Ethernet0', 2, 'UA', NULL, 'UA')");
    auto l = deviceDetails(lab(), "R2");
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[1], "E0_ipaddress:Unassigned");
    EXPECT_EQ(l[2], "E0_Subnetmask:Unassigned");
}

TEST_F(NetDiagram, DhcpMaskIsThatOfTheServerAtTheOtherEndOfTheLink)
{
    // R1 serves R2's Ethernet0 with a /24 pool, R2 serves R3's Ethernet0 with
    // a /26 pool; R1's server row comes first in the table.
    testDatabase(lab()).execute(
        "INSERT INTO dhcp_info_tbl (int_name, ref, next_hop_dev, next_hop_intname, dhcp_type, ip_add_range, mask_add, ip_add) "
        "VALUES ('Ethernet0', 1, 'R2', 'Ethernet0', 'server', '192.168.1.0', '255.255.255.0', NULL), "
        "('Serial1', 2, 'R3', 'Ethernet0', 'server', '10.1.1.64', '255.255.255.192', NULL), "
        "('Ethernet0', 2, 'R1', 'Ethernet0', NULL, NULL, NULL, '192.168.1.2'), "
        "('Ethernet0', 3, 'R2', 'Serial1', NULL, NULL, NULL, '10.1.1.65')");
    const struct {
        const char* host;
        const char* address;
        const char* mask;
    } cases[] = {
        {"R2", "E0_ipaddress:192.168.1.2", "E0_Subnetmask:255.255.255.0"},
        {"R3", "E0_ipaddress:10.1.1.65", "E0_Subnetmask:255.255.255.192"},
        {"R1", "E0_ipaddress:Unassigned", "E0_Subnetmask:Unassigned"},   // a server, no binding of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        auto l = deviceDetails(lab(), c.host);
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[1], c.address);
        EXPECT_EQ(l[2], c.mask);
    }
}

// The diagram reads its image records once, through the lab files' checked
// reader: the records place elements 0, 1, ... and name their devices; what
// a lenient reading took for a record (a key holding two words, an element
// out of turn, a number beyond the picture's twips or no number) is refused
// with the file and its line, and no image is placed.
TEST_F(NetDiagram, ImageRecordsPlaceElementsAndNameTheirDevices)
{
    // A record is five lines, the name followed by top, left, height and width, with the element's
    // number in each key.
    const auto file = appDir / "records.img";
    // Every device of the lab has its record.
    const std::string first = "Image Name0:R1\r\nTop0:100\r\nLeft0:200\r\nHeight0:300\r\nWidth0:400\r\n"
                              "Image Name1:R2\r\nTop1:1\r\nLeft1:2\r\nHeight1:3\r\nWidth1:4\r\n"
                              "Image Name2:R3\r\nTop2:1\r\nLeft2:2\r\nHeight2:3\r\nWidth2:4\r\n"
                              "Image Name3:SW1\r\nTop3:1\r\nLeft3:2\r\nHeight3:3\r\nWidth3:4\r\n";
    const std::string intact = first + "Image Name4:WS1\r\nTop4:1\r\nLeft4:2\r\nHeight4:3\r\nWidth4:4\r\n";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read.
    std::ofstream(file, std::ios::binary) << intact;
    const DiagramImages images = diagramImages(lab(), file.string());
    ASSERT_FALSE(images.problem) << *images.problem;
    ASSERT_EQ(images.records.size(), 5u);
    EXPECT_EQ(images.records[0].name, "R1");
    EXPECT_EQ(images.records[0].top, 100);
    EXPECT_EQ(images.records[0].left, 200);
    EXPECT_EQ(images.records[0].height, 300);
    EXPECT_EQ(images.records[0].width, 400);
    EXPECT_EQ(images.records[1].name, "R2");
    EXPECT_EQ(images.records[1].left, 2);
    // Having no file name is not damage: there are no records and no problem, unlike a named file
    // that turns out empty.
    EXPECT_TRUE(diagramImages(lab(), "").records.empty());
    EXPECT_FALSE(diagramImages(lab(), "").problem);

    // The number is the line to be reported. Number 10 where 5 is due and the unknown device R9
    // fail on the name line, 26; the joined key, 400000, 1e400 (too large for a double) and nan
    // fail on the line after it, 27. R3 already has a record, but the repeated name is not what
    // gets reported.
    const std::pair<const char*, int> damaged[] = {
        {"Image Name10:R3\r\nTop10:5\r\nLeft10:5\r\nHeight10:6\r\nWidth10:7\r\n", 26},
        {"Image Name5:R3\r\nTopLeft5:5\r\nHeight5:6\r\nWidth5:7\r\n", 27},
        {"Image Name5:R3\r\nTop5:400000\r\nLeft5:5\r\nHeight5:6\r\nWidth5:7\r\n", 27},
        {"Image Name5:R3\r\nTop5:1e400\r\nLeft5:5\r\nHeight5:6\r\nWidth5:7\r\n", 27},
        {"Image Name5:R3\r\nTop5:nan\r\nLeft5:5\r\nHeight5:6\r\nWidth5:7\r\n", 27},
        {"Image Name5:R9\r\nTop5:5\r\nLeft5:5\r\nHeight5:6\r\nWidth5:7\r\n", 26},
    };
    for (const auto& [more, line] : damaged) {
        SCOPED_TRACE(more);
        // Each round writes the intact text afresh, so damage from one case never reaches the
        // next.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << intact << more;
        const DiagramImages refused = diagramImages(lab(), file.string());
        ASSERT_TRUE(refused.problem);
        // The five good records in front of the damage are withheld as well.
        EXPECT_TRUE(refused.records.empty());
        EXPECT_NE(refused.problem->find("\"" + file.string() + "\", line " + std::to_string(line) + ": "), std::string::npos)
            << *refused.problem;
    }
    // Records that leave a device out say which, and place none.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << first;
    const DiagramImages partial = diagramImages(lab(), file.string());
    ASSERT_TRUE(partial.problem);
    EXPECT_TRUE(partial.records.empty());
    EXPECT_NE(partial.problem->find("\"" + file.string() + "\", line 20: the image records place no picture of the device \"WS1\""),
              std::string::npos)
        << *partial.problem;
    // An empty record file is damaged as well: it places no picture.
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    // With no line to point at, the message names just the file and says that it is empty.
    const DiagramImages empty = diagramImages(lab(), file.string());
    ASSERT_TRUE(empty.problem);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_NE(empty.problem->find("its image records are damaged. The image record file \"" + file.string() + "\" is empty"),
              std::string::npos)
        << *empty.problem;
}

TEST_F(NetDiagram, SelectAndExitMovesTheConsoleToTheChosenDevice)
{
    // The first newline gets past the banner; "enable" then puts R1 in privileged mode, which must
    // not carry over to the picked device.
    type("\nenable\n");
    platform::ui::AppWindow::setModalHook([this](platform::ui::AppWindow* f) {
        auto* w = qobject_cast<NetworkDiagramWindow*>(f);
        ASSERT_NE(w, nullptr);
        // The window opens on the details of the console's current device.
        EXPECT_EQ(list(*w).front(), "R1");
        w->fillDeviceList();
        EXPECT_EQ(w->deviceList->count(), 5);
        // The text is set as if typed into the list's edit field; the details change when
        // showPickedDetails is called.
        w->deviceList->setEditText("SW1");
        w->showPickedDetails();
        EXPECT_EQ(list(*w), (std::vector<std::string>{"SW1", "IpAddress:Unassigned", "Subnetmask:Unassigned"}));
        w->selectAndExit();
    });
    loadexhibit(*console);
    // The hook holds this fixture's pointer, so it must not stay installed after the test.
    platform::ui::AppWindow::setModalHook(nullptr);
    EXPECT_EQ(session().deviceName, "SW1");
    EXPECT_EQ(session().deviceKind, DeviceKind::Switch);
    EXPECT_EQ(promptOf(session().mode), ">");
    // The old prompt line stays, a blank line follows, and the switch starts at its own user
    // prompt.
    EXPECT_TRUE(text().ends_with("R1>enable\r\nR1#\r\n\r\nSW1>")) << visible(text());
    type("enable\n");
    EXPECT_TRUE(text().ends_with("R1#\r\n\r\nSW1>enable\r\nSW1#\r\n")) << visible(text());
}

TEST_F(NetDiagram, CloseAndPictureClicksLeaveOrChooseTheDevice)
{
    type("\n");
    const std::string before = text();
    // Closing without a choice must add nothing to the console, not even a fresh prompt, hence the
    // comparison with the whole earlier text.
    platform::ui::AppWindow::setModalHook([](platform::ui::AppWindow* f) { qobject_cast<NetworkDiagramWindow*>(f)->closeWithoutChoice(); });
    loadexhibit(*console);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(session().deviceName, "R1");

    // Gives R3 a hit box with its corner at 1000, 500. The later click at 1030, 530 is 30 past
    // that corner both ways and still has to find R3.
    testDatabase(lab()).execute("INSERT INTO devicenames (dev_num, dev_name, xpos, ypos) VALUES (3, 'R3', 1000, 500)");
    platform::ui::AppWindow::setModalHook([](platform::ui::AppWindow* f) {
        auto* w = qobject_cast<NetworkDiagramWindow*>(f);
        w->choosePictureDevice(10, 10);   // outside every box: the window stays
        EXPECT_FALSE(w->isUnloaded());
        w->choosePictureDevice(1030, 530);
    });
    loadexhibit(*console);
    platform::ui::AppWindow::setModalHook(nullptr);
    EXPECT_EQ(session().deviceName, "R3");
    EXPECT_TRUE(text().ends_with("R1>\r\n\r\nR3>")) << visible(text());
}

// Selecting with an empty text leaves device and mode alone, while naming the current device
// counts as a real choice and drops it to user mode.
TEST_F(NetDiagram, EmptyListTextKeepsTheDeviceAndTheCurrentDeviceRestartsInUserMode)
{
    auto choose = [](const char* host) {
        // This only installs the hook; the window opens later in loadexhibit. The pointer is
        // captured by value because the parameter is gone by then.
        platform::ui::AppWindow::setModalHook([host](platform::ui::AppWindow* f) {
            auto* w = qobject_cast<NetworkDiagramWindow*>(f);
            w->deviceList->setEditText(host);
            w->selectAndExit();
        });
    };
    // Without a choice the console's own prompt line follows, and the next
    // line runs as typed there.
    struct Case {
        const char* name;
        const char* before;
        const char* expected;   // the text ends with this after "hello"
    };
    const Case cases[] = {
        {"privileged mode", "\nenable\n", "R1#\r\n\r\nR1#hello\r\nHello there\r\nR1#\r\n"},
        {"configuration mode", "\nenable\nconfigure terminal\n",
         "R1(config)#\r\n\r\nR1(config)#hello\r\nHello there\r\nR1(config)#\r\n"},
        {"user mode", "\n", "R1>\r\n\r\nR1>hello\r\nHello there\r\nR1>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set the fixture up, so it is torn down first; each case then
        // gets a fresh console, and the framework tears down the last one.
        TearDown();
        SetUp();
        type(c.before);
        const Mode mode = session().mode;
        choose("");
        loadexhibit(*console);
        EXPECT_EQ(session().deviceName, "R1");
        EXPECT_EQ(session().mode, mode) << "no device change";
        // Running a line afterwards shows that the console really waits in the kept mode, not just
        // that its prompt looks right.
        type("hello\n");
        EXPECT_TRUE(text().ends_with(c.expected)) << visible(text());
    }
    // Goes on with the console of the last case, which is in user mode, so it is raised first to
    // make the drop visible.
    type("enable\n");
    choose("R1");
    loadexhibit(*console);
    platform::ui::AppWindow::setModalHook(nullptr);
    EXPECT_EQ(promptOf(session().mode), ">");
    // The device restarts at its prompt, not back at the banner.
    EXPECT_NE(session().input, ConsoleState::Banner);
}

TEST_F(NetDiagram, PickedDeviceAsksOnlyForItsOwnPasswords)
{
    // R1 asks for a console-line password and a secret, R2 for a secret of its
    // own; R3 and the work station have none.
    struct Case {
        const char* name;
        const char* before;     // typed on R1 before the diagram is opened
        const char* host;       // picked in the diagram
        const char* after;      // typed on the picked device
        const char* expected;   // the console text ends with this
    };
    // The second and third cases open the diagram while R1 is waiting for a password, and "hello"
    // must then run on WS1 as a command. For R2, R1's secret "hush" is refused and asked for again
    // before "wxyz" succeeds. Picking R1 again forgets that its secret was already given.
    const Case cases[] = {
        {"work station after the console login", "\ncon\n", "WS1", "hello\nhello\n",
         "\r\nWS1:hello\r\nHello there\r\nWS1:hello\r\nHello there\r\nWS1:\r\n"},
        {"work station while the console password is asked", "\n", "WS1", "hello\nhello\n",
         "password:\r\n\r\nWS1:hello\r\nHello there\r\nWS1:hello\r\nHello there\r\nWS1:\r\n"},
        {"work station while the secret is asked", "\ncon\nenable\n", "WS1", "hello\n",
         "R1>enable\r\npassword:\r\n\r\nWS1:hello\r\nHello there\r\nWS1:\r\n"},
        {"router without passwords", "\ncon\n", "R3", "enable\n", "\r\nR3>enable\r\nR3#\r\n"},
        {"router with a secret of its own", "\ncon\nenable\nhush\n", "R2", "enable\nhush\nwxyz\n",
         "\r\nR2>enable\r\npassword:****\r\nwrong Password\r\npassword:****\r\nR2#\r\n"},
        {"the same router again after the secret was given", "\ncon\nenable\nhush\n", "R1", "enable\nhush\n",
         "R1#\r\n\r\nR1>enable\r\npassword:****\r\nR1#\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The passwords go in after SetUp, which starts the case anew, and before any typing, as
        // the first newline already brings up the console password.
        setVariable("lineconsole_pass", "R1", "con");
        setVariable("secret_password", "R1", "hush");
        setVariable("secret_password", "R2", "wxyz");
        type(c.before);
        const std::string host = c.host;
        platform::ui::AppWindow::setModalHook([host](platform::ui::AppWindow* f) {
            auto* w = qobject_cast<NetworkDiagramWindow*>(f);
            w->deviceList->setEditText(QString::fromStdString(host));
            w->selectAndExit();
        });
        loadexhibit(*console);
        platform::ui::AppWindow::setModalHook(nullptr);
        type(c.after);
        EXPECT_TRUE(text().ends_with(c.expected)) << visible(text());
        // Even R2's refusal of "hush" is written in the console text, so no case may raise a
        // message box.
        EXPECT_TRUE(platform::ui::MessageBoxScript::shown().empty()) << "no typed line is taken for a password";
    }
}

} // namespace
} // namespace kestrun::test
