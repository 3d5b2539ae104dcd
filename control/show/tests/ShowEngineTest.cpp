// Show commands typed through the real command tree on the default lab: the
// saved configuration round trip, the running configuration, the interface
// shows, the template path's field filling and the answers given at once.
#include "NamedVariableWrites.h"
#include "ShowFixture.h"
#include "../RunningConfig.h"

#include "text/Md5Crypt.h"

namespace kestrun::show {
namespace {

// A std::string copy, so that the tests can join the line end to it with +.
const std::string kEmptyMemoryText(kEmptyMemory);

TEST_F(ShowEngine, SavedConfigurationRoundTrip)
{
    EXPECT_EQ(type("show startup-config").output, kEmptyMemoryText + "\r\n");

    setInterface("R1", "Serial0", "10.0.0.1", "255.255.255.252");
    // The text is bound as a parameter, so its apostrophe reaches the table as it is; the save
    // then has to carry it through in turn. No device is named, so Serial0 of each device gets the
    // description.
    exec("UPDATE int_det SET description = ? WHERE int_name = 'Serial0'", {"it's the WAN"});
    exec("UPDATE routervariables_def SET R1 = 'tvpass' WHERE Config_Variable = 'linevty_pass'");
    const Outcome saved = type("copy running-config startup-config");
    EXPECT_TRUE(saved.found);
    EXPECT_EQ(saved.output, "");

    const std::string shown = type("show startup-config").output;
    // The saved text opens with its own heading in place of the "Building configuration..." lines
    // of the running one. The 500 is fixed wording, not a count: the switch's saved text is
    // expected with the same number.
    EXPECT_TRUE(shown.starts_with("Current Configuration: 500 bytes\r\n!\r\nhostname R1\r\n!\r\ninterface ")) << shown;
    // A quote in a description does not lose the save.
    EXPECT_NE(shown.find("interface Serial0\r\n description it's the WAN\r\n ip address 10.0.0.1 255.255.255.252\r\n"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(shown.ends_with("line con 0\r\nline aux 0\r\nline vty 0 4\r\n password tvpass\r\n!\r\nend\r\n")) << shown;

    // Erasing in between proves that "write memory" stores the text anew: without it, the
    // comparison would pass on what the copy command had left. Both ways of saving must give the
    // same text, and both ways of erasing the same empty answer.
    type("erase startup-config");
    EXPECT_EQ(type("show startup-config").output, kEmptyMemoryText + "\r\n");
    type("write memory");
    EXPECT_EQ(type("show startup-config").output, shown);
    type("write erase");
    EXPECT_EQ(type("show startup-config").output, kEmptyMemoryText + "\r\n");
}

// A router lists its NAT side under each marked interface and its static
// and default routes after the routing processes, each as it is typed; the
// saved configuration keeps them too.
TEST_F(ShowEngine, RouterListsItsRoutesAndNatInterfaces)
{
    auto& s = state();
    // Both flags are written for each interface, one set and the other cleared, so the expected
    // lines do not depend on what the lab holds beforehand.
    updateInterface(s.routerInterfaceTable, s.routerDeviceTable, "R1", "Ethernet0", "nat_inside_int = 1, nat_outside_int = 0");
    updateInterface(s.routerInterfaceTable, s.routerDeviceTable, "R1", "Serial0", "nat_inside_int = 0, nat_outside_int = 1");
    // refdev ties a route to its router by device number. If R1 had no number, 0 would be stored
    // and the listing checks below would fail, rather than the test stopping here.
    exec("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES "
         "('172.16.5.0', '255.255.255.0', '10.1.1.2', ?), ('0.0.0.0', '0.0.0.0', '10.1.1.2', ?)",
         {routerNumber(s, "R1").value_or(0), routerNumber(s, "R1").value_or(0)});
    const std::string routes = "ip route 172.16.5.0 255.255.255.0 10.1.1.2\r\nip route 0.0.0.0 0.0.0.0 10.1.1.2\r\n";
    for (const char* command : {"show running-config", "write terminal"}) {
        SCOPED_TRACE(command);
        const std::string shown = type(command).output;
        // The search string runs from the "!" before the routes to the line section, so it also
        // fixes that the two routes keep the order they were inserted in and that no "!" stands
        // between them and "line con 0".
        EXPECT_NE(shown.find("!\r\n" + routes + "line con 0\r\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("interface Ethernet0\r\n no ip address\r\n ip nat inside\r\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("interface Serial0\r\n no ip address\r\n ip nat outside\r\n"), std::string::npos) << shown;
    }
    type("copy running-config startup-config");
    const std::string saved = type("show startup-config").output;
    EXPECT_NE(saved.find(" ip nat inside\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(" ip nat outside\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(routes + "line con 0\r\n"), std::string::npos) << saved;
}

// A switch saves what its show running-config lists after the heading.
TEST_F(ShowEngine, SwitchSavesItsListedConfiguration)
{
    useDevice("SW1", DeviceKind::Switch);
    storeVariableNamed(state(), "FastEthernet0/3_description", "SW1", "printer");
    type("write memory");
    const std::string running = type("show running-config").output;
    const std::string heading = "Building configuration...\r\nCurrent configuration:\r\n";
    // An assertion, since the comparison below cuts heading.size() characters off the front and
    // means nothing unless the listing really starts with that heading.
    ASSERT_TRUE(running.starts_with(heading + "!\r\nhostname SW1\r\n")) << running;
    EXPECT_NE(running.find("interface FastEthernet0/3\r\n description printer\r\n!\r\n"), std::string::npos) << running;
    // The stored text lacks the final line end that the show adds when printing, so it is added
    // here before comparing. After the headings, the two texts must agree to the last character.
    EXPECT_EQ(savedText(state(), "SW1").value_or("") + "\r\n",
              "Current Configuration: 500 bytes\r\n" + running.substr(heading.size()));
}

// A configuration lists the enable secret as its "$1$" hash (type 5), never
// as typed; each device hashes with its own salt.
TEST_F(ShowEngine, AnEnableSecretIsListedOnlyAsItsHash)
{
    exec("UPDATE routervariables_def SET SW1 = 'class' WHERE Config_Variable = 'secret_password'");
    useDevice("SW1", DeviceKind::Switch);
    // Each call types the command afresh, checks that the typed secret appears nowhere in the
    // listing, and returns the secret's line without its line end. When there is no such line it
    // returns an empty string, which the assertion below then rejects.
    auto secretLine = [] {
        const std::string shown = type("write terminal").output;
        EXPECT_EQ(shown.find("class"), std::string::npos) << shown;
        const std::size_t at = shown.find("enable secret ");
        if (at == std::string::npos) return std::string();
        return shown.substr(at, shown.find("\r\n", at) - at);
    };
    const std::string line = secretLine();
    const std::string prefix = "enable secret 5 $1$";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    // The salt lies between the prefix and the next "$". The prefix is 19 characters long, so with
    // that "$" at position 23 the salt is 23 - 19 = 4 characters.
    const std::string salt = line.substr(prefix.size(), line.find('$', prefix.size()) - prefix.size());
    EXPECT_EQ(salt.size(), 4u) << line;
    // Hashing the known secret again with the salt read from the line must give the listed text,
    // which ties the hash to the secret and not merely to its format.
    EXPECT_EQ(line, "enable secret 5 " + platform::text::md5Crypt("class", salt));
    EXPECT_EQ(secretLine(), line);   // the same text at every listing
    EXPECT_EQ("enable secret " + listedSecret("class", "SW1"), line);
    EXPECT_NE(listedSecret("class", "SW1"), listedSecret("class", "SW2"));   // each device its own salt
}

// A configuration listing leaves out the lines whose value is not set; the
// other shows print an unset value as nothing.
TEST_F(ShowEngine, ConfigurationListingsLeaveOutUnsetLines)
{
    // A block begins with the line naming its command and ends at an empty line. The same
    // $secret_password stands in a configuration block and in a version block, so one unset value
    // can be seen handled in both ways.
    useTemplates("show Switch running-config\r\nhostname $hostname\r\nenable secret $secret_password\r\n"
                 "ip default-gateway $default_gateway\r\n password $linevty_pass\r\nend\r\n\r\n"
                 "show Switch version\r\nsecret $secret_password\r\n\r\n");
    useDevice("SW1", DeviceKind::Switch);
    const struct {
        const char* value;   // nullptr: not set
        bool listed;
    } cases[] = {{nullptr, false}, {"10.1.1.254", true}};
    for (const auto& c : cases) {
        // The nullptr case binds a database NULL, which is how the variable becomes "not set"; an
        // empty string would be a different value.
        exec("UPDATE routervariables_def SET SW1 = ? WHERE Config_Variable = 'default_gateway'",
             {c.value ? platform::db::Value(c.value) : platform::db::Value()});
        const std::string shown = type("show running-config").output;
        // For the unset case this is the line with nothing after its keyword, the form it would
        // take if the value were merely printed as empty.
        const std::string line = std::string("ip default-gateway ") + (c.value ? c.value : "") + "\r\n";
        EXPECT_EQ(shown.find(line) != std::string::npos, c.listed) << (c.value ? c.value : "not set") << "\n" << shown;
        // The secret and the vty password are unset in both rounds, so their lines must be missing
        // whether or not the gateway is listed. The " password" line is indented, so the rule
        // holds for lines within a section too.
        EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("password"), std::string::npos) << shown;
        EXPECT_TRUE(shown.starts_with("hostname SW1\r\n") && shown.ends_with("end\r\n")) << shown;
    }
    exec("UPDATE routervariables_def SET SW1 = 'tvpass' WHERE Config_Variable = 'linevty_pass'");
    EXPECT_NE(type("show running-config").output.find(" password tvpass\r\n"), std::string::npos);
    // The version block keeps its line although the secret is still unset: only the value is
    // missing, and the blank before it stays.
    EXPECT_EQ(type("show version").output, "secret \r\n");
}

TEST_F(ShowEngine, SaveWithoutItsTemplateBlockIsReportedAndStoresNothing)
{
    // These templates have a version block only, so the save finds no "show Router running-config"
    // block to build its text from.
    useTemplates("show Router version\r\nv\r\n\r\n");
    const Outcome out = type("write memory");
    EXPECT_NE(out.message.value_or("").find("show Router running-config"), std::string::npos) << out.message.value_or("");
    // The memory still reads as empty, so a failed save leaves neither a heading nor part of a
    // configuration behind.
    EXPECT_EQ(savedText(state(), "R1"), kEmptyMemoryText);
}

TEST_F(ShowEngine, RunningConfigurationRoutingSections)
{
    auto& s = state();
    const std::string rip = "UPDATE " + platform::db::quoteIdentifier(s.routerInterfaceTable)
                            + " SET ip = ?, mask = ?, nw_protocol = ? WHERE int_name = ? AND ref = "
                              "(SELECT dev_no FROM " + platform::db::quoteIdentifier(s.routerDeviceTable)
                            + " WHERE dev_name = 'R1')";
    exec(rip, {"192.168.1.1", "255.255.255.0", "r", "Ethernet0"});
    exec(rip, {"192.168.1.9", "255.255.255.0", "r", "Serial0"});
    exec(rip, {"UA", "UA", "r", "Serial1"});
    const std::string text = type("show running-config").output;
    // Two interfaces of one network give one line, which enables both; the
    // row without an address gives none.
    EXPECT_NE(text.find("!\r\nrouter rip\r\n network 192.168.1.0\r\n!\r\nline con 0\r\n"), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("Building configuration...\r\nCurrent configuration:\r\n!\r\nhostname R1\r\n!\r\n"
                                 "interface "))
        << text;
}

TEST_F(ShowEngine, RunningConfigurationOspfAndEigrpSections)
{
    auto& s = state();
    const auto q = platform::db::quoteIdentifier;
    exec("UPDATE " + q(s.ospfInterfaceTable) + " SET ip = '10.0.0.1', mask = '255.255.255.252', nw_protocol = 'o', "
         "int_area_num = 0 WHERE int_name = 'Serial0' AND ref = (SELECT dev_no FROM " + q(s.ospfDeviceTable)
         + " WHERE dev_name = 'R1')");
    exec("UPDATE " + q(s.eigrpInterfaceTable) + " SET ip = '172.16.5.1', mask = '255.255.0.0', nw_protocol = 'e' "
         "WHERE int_name = 'Ethernet0' AND ref = (SELECT dev_no FROM " + q(s.eigrpDeviceTable)
         + " WHERE dev_name = 'R1')");
    const std::string text = type("show running-config").output;
    // The search string covers both sections and the "!" between them, so it fixes their order as
    // well: EIGRP comes before OSPF.
    EXPECT_NE(text.find("router eigrp 0\r\n network 172.16.0.0\r\n!\r\nrouter ospf 1\r\n network 10.0.0.0 0.0.0.3 area 0\r\n"),
              std::string::npos)
        << text;
}

TEST_F(ShowEngine, InterfaceBriefListsEveryInterfaceInItsColumns)
{
    setInterface("R1", "Serial0", "10.0.0.1", "255.255.255.252");
    const Outcome out = type("show ip interface brief");
    EXPECT_TRUE(out.paged);
    const std::string& text = out.output;
    EXPECT_TRUE(text.starts_with("Interface                IP-Address     OK? Method  Status  Protocol\r\n")) << text;
    EXPECT_NE(text.find("\r\nSerial0                  10.0.0.1       YES Manual  "), std::string::npos) << text;

    // A value as wide as its column, or wider, is still followed by a blank.
    const struct {
        const char* name;
        const char* address;
        // Each text starts with the line end before it, so that the name is matched only at the
        // start of a line.
        const char* expected;
    } wide[] = {
        {"Serial0", "192.168.100.200", "\r\nSerial0                  192.168.100.200 YES Manual  "},
        {"Serial1", "192.168.10.200", "\r\nSerial1                  192.168.10.200 YES Manual  "},
    };
    for (const auto& c : wide) {
        setInterface("R1", c.name, c.address, "255.255.255.0");
        const std::string shown = type("show ip interface brief").output;
        EXPECT_NE(shown.find(c.expected), std::string::npos) << c.address << "\n" << shown;
    }
}

TEST_F(ShowEngine, LoopbackCheck)
{
    useTemplates("show Router interfaces loopback\r\nInterface $int_name\r\n\r\n");
    // With the variable at "disable" the show answers with a fixed line and does not page,
    // although a template block for the command is there.
    exec("UPDATE routervariables_def SET R1 = 'disable' WHERE Config_Variable = 'loopback_int'");
    const Outcome disabled = type("show interfaces loopback 0");
    EXPECT_EQ(disabled.output, "Loopback Interface\r\n");
    EXPECT_FALSE(disabled.paged);
    // Without the variable's row the template answers.
    exec("DELETE FROM routervariables_def WHERE Config_Variable = 'loopback_int'");
    const Outcome templated = type("show interfaces loopback 0");
    EXPECT_TRUE(templated.paged);
    EXPECT_EQ(templated.output, "Interface \r\n");   // loopback0 has no detail row on R1: the field is lost
}

TEST_F(ShowEngine, PvcOfATypedDlciThatIsNoNumberAnswersAtOnce)
{
    auto& s = state();
    LineValues recorded;
    recorded.commandWords = {"show", "frame-relay", "pvc"};
    const MatchedLine line({"show", "frame-relay", "pvc", "1x"}, recorded);
    // The show is run directly, without the command tree, so that the word "1x" reaches it. The
    // recorded command has three words, and the typed line has the DLCI as its fourth.
    const Outcome out = runShow("showFrameRelayPvc", s, s, line, Outcome{});
    EXPECT_EQ(out.output, "PVC Statistics for interface\r\n");
    EXPECT_FALSE(out.paged);
    // 103 is a proper number typed the ordinary way, but the lab has no such circuit: the answer
    // is the same heading and nothing below it.
    const Outcome none = type("show frame-relay pvc 103");
    EXPECT_EQ(none.output, "PVC Statistics for interface\r\n");
}

TEST_F(ShowEngine, SerialInterfaceWithFrameRelayListsItsSubinterfacesFirst)
{
    useTemplates("show Router interfaces serial\r\nfrom the template\r\n\r\n");
    auto& s = state();
    const auto q = platform::db::quoteIdentifier;
    setInterface("R1", "Serial0", "10.0.0.1", "255.255.255.0");
    // The three rows hang together by number: the device row 77 is the ref of the interface row,
    // whose index 770 is the ref of the subinterface row. A wrong number at either step would cut
    // the subinterface off from Serial0.
    exec("INSERT INTO " + q(s.frameDeviceTable) + " (dev_no, dev_name) VALUES (77, 'R1')");
    exec("INSERT INTO " + q(s.frameInterfaceTable) + " ([index], ref, int_name) VALUES (770, 77, 'Serial0')");
    exec("INSERT INTO " + q(s.frameMapTable) + " (subint_num, subint_ip, subint_mask, dlci_num, shutdown, description, ref)"
         " VALUES (1, '10.1.1.1', '255.255.255.252', 102, 1, NULL, 770)");
    const Outcome out = type("show interfaces serial 0");
    // The expected text shows how the row's values are worded: a shutdown of 1 is listed as "no
    // shut", a missing description as "Unassigned", and subint_num 1 as the ".1" of the name. The
    // template's text must come after the listing.
    EXPECT_EQ(out.output,
              "interface Serial0\r\nip address 10.0.0.1\r\nencapsulation frame-relay\r\nno shut\r\n!\r\n"
              "interface Serial0.1 Point-to-Point\r\ndescription Unassigned\r\n"
              "ip address 10.1.1.1 mask address 255.255.255.252\r\nframe-relay interface-dlci 102\r\nno shut\r\n!\r\n"
              "from the template\r\n");
}

// A serial interface's own detail follows the listing of its frame-relay
// subinterfaces, and an interface encapsulated in frame relay takes the
// frame-relay block, with or without subinterfaces.
TEST_F(ShowEngine, FrameRelaySerialShowsItsOwnDetail)
{
    // The two blocks differ in their encapsulation line, which is a field in the first and fixed
    // words in the second, and in the LMI line. The output therefore tells which block was used.
    useTemplates("show Router interfaces serial\r\nInterface $int_name\r\n  Line status is $line\r\n"
                 "  Encapsulation $encap_short\r\n\r\n"
                 "show Router interfaces serial framerelay\r\nInterface $int_name\r\n  Line status is $line\r\n"
                 "  Encapsulation FRAME-RELAY\r\n  LMI type $lmi_type\r\n\r\n");
    auto& s = state();
    const auto q = platform::db::quoteIdentifier;
    const std::string listing =
        "interface Serial0\r\nno ip address\r\nencapsulation frame-relay\r\nno shut\r\n!\r\n"
        "interface Serial0.1 Point-to-Point\r\ndescription Unassigned\r\n"
        "ip address 10.1.1.1 mask address 255.255.255.252\r\nframe-relay interface-dlci 102\r\nno shut\r\n!\r\n";
    struct Case {
        const char* encapsulation;
        bool subinterfaces;
        std::string expected;
    };
    // The encapsulation alone picks the block, and the subinterface rows alone decide whether the
    // listing comes first. The "hdlc" case separates the two: it has the listing and still ends
    // with the plain serial block.
    const Case cases[] = {
        {"framerelay", true,
         listing + "Interface Serial0\r\n  Line status is up\r\n  Encapsulation FRAME-RELAY\r\n  LMI type cisco\r\n"},
        {"framerelay", false,
         "Interface Serial0\r\n  Line status is up\r\n  Encapsulation FRAME-RELAY\r\n  LMI type cisco\r\n"},
        {"hdlc", true, listing + "Interface Serial0\r\n  Line status is up\r\n  Encapsulation hdlc\r\n"},
    };
    for (const auto& c : cases) {
        // Each round starts from a newly initialised lab, so that rows 77 and 770 of an earlier
        // round are gone; otherwise the case without subinterfaces would still list them.
        initializeEngine(s, s, QUILLOR_APP_DIR);
        // The engine was just initialised with the application's own folder, so the path is set
        // back to the test folder for the show to use the templates given above.
        s.appPath = folder.string();
        useDevice("R1", DeviceKind::Router);
        // No address and no mask: this is why the listing above has "no ip address" where the
        // earlier test has an address line.
        setInterface("R1", "Serial0", std::nullopt, std::nullopt);
        exec("UPDATE int_det SET line = 'up', prot = 'up', encap_short = ?, lmi_type = 'cisco' WHERE int_name = "
             "'Serial0' AND ref = (SELECT [index] FROM int_device WHERE dev_name = 'R1')",
             {std::string(c.encapsulation)});
        if (c.subinterfaces) {
            exec("INSERT INTO " + q(s.frameDeviceTable) + " (dev_no, dev_name) VALUES (77, 'R1')");
            exec("INSERT INTO " + q(s.frameInterfaceTable) + " ([index], ref, int_name) VALUES (770, 77, 'Serial0')");
            exec("INSERT INTO " + q(s.frameMapTable)
                 + " (subint_num, subint_ip, subint_mask, dlci_num, shutdown, description, ref)"
                   " VALUES (1, '10.1.1.1', '255.255.255.252', 102, 1, NULL, 770)");
        }
        EXPECT_EQ(type("show interfaces serial 0").output, c.expected)
            << c.encapsulation << (c.subinterfaces ? " with" : " without") << " subinterfaces";
    }
}

// One interface shows the description that the list of all interfaces
// shows for it, whatever its kind and however its name is typed.
TEST_F(ShowEngine, OneInterfaceShowsItsDescriptionAsTheListOfAllDoes)
{
    // The description goes to each interface of R1 at once, so the same line can be looked for
    // under both a serial and an Ethernet interface.
    exec("UPDATE int_det SET description = 'uplink' WHERE ref = (SELECT [index] FROM int_device WHERE dev_name = 'R1')");
    ASSERT_NE(type("show interfaces").output.find("Interface Serial0\r\n  Line status is"), std::string::npos);
    // "serial0" and "serial 0" must lead to the same interface row, whether the number comes
    // joined to the kind or as a word of its own.
    for (const char* show : {"show interfaces serial0", "show interfaces serial 0", "show interfaces ethernet 0"}) {
        const std::string text = type(show).output;
        EXPECT_NE(text.find("  Description: uplink\r\n"), std::string::npos) << show << "\n" << text;
    }
}

// A show reads the kind, number, DLCI or VLAN the line names, however it is
// typed: in capitals, abbreviated, with the number joined to its word.
TEST_F(ShowEngine, AShowReadsWhatTheLineNamesHoweverItIsTyped)
{
    struct Case {
        const char* device;
        const char* plain;
        const char* variant;
    };
    const Case cases[] = {
        {"R1", "show interfaces serial 0", "SH INT S0"},
        {"R1", "show interfaces ethernet 0", "sh int ETH 0"},
        {"R1", "show interfaces loopback 0", "SHOW INTERFACES LOOP 0"},
        {"R1", "show ipv6 interface serial 0", "sh ipv6 int s0"},
        {"R1", "show frame-relay pvc 102", "SH FRAME PVC 102"},
        {"SW1", "show interfaces FastEthernet 0/5 switchport", "sh int fa0/5 sw"},
        {"SW1", "show spanning-tree vlan 1", "SH SPAN VL 1"},
    };
    exec("UPDATE int_det SET description = 'uplink' WHERE ref = (SELECT [index] FROM int_device WHERE dev_name = 'R1')");
    for (const auto& c : cases) {
        // SW1 is the one switch among the cases; the kind has to fit the device, since the command
        // tree offers a switch other shows than a router.
        useDevice(c.device, std::string(c.device) == "SW1" ? DeviceKind::Switch : DeviceKind::Router);
        const Outcome plain = type(c.plain);
        const Outcome variant = type(c.variant);
        EXPECT_TRUE(plain.runs() && variant.runs()) << c.variant;
        // Without this check, two forms that both print nothing would count as equal in the
        // comparison that follows.
        EXPECT_FALSE(plain.output.empty()) << c.plain;
        EXPECT_EQ(variant.output, plain.output) << c.variant;
    }
    // The kind decides the block: a serial interface is not shown as an Ethernet one.
    useDevice("R1", DeviceKind::Router);
    EXPECT_NE(type("show interfaces serial 0").output, type("show interfaces ethernet 0").output);
}

TEST_F(ShowEngine, TemplateFieldsOfVariablesColumnsAndReservedNames)
{
    // The version block tries four kinds of field: a variable, the host name, a name that nothing
    // fills, and a field with blanks behind it. The "port_num" in the switch heading stands where
    // the typed line has its number, here 0/5.
    useTemplates("show Router version\r\nup $uptime\r\nName $hostname\r\nGone $nothing_fills_me tail\r\n"
                 "Fits $hostname      next\r\n\r\n"
                 "show Router interfaces ethernet\r\nAddress $ip_address\r\n\r\n"
                 "show Switch interfaces FastEthernet port_num switchport\r\nVlan $_vlan\r\nOther $_missing tail\r\n\r\n");
    // An unknown field takes the rest of its line with it, so "tail" is gone and "Gone " remains.
    // A known one is replaced in place: the six blanks before "next" stay six although "R1" is
    // shorter than "$hostname".
    EXPECT_EQ(type("show version").output, "0\r\nName R1\r\nGone \r\nFits R1      next\r\n");
    // An Ethernet interface without an address and without a DHCP binding.
    EXPECT_EQ(type("show interfaces ethernet 0").output, "Address Not Set\r\n");
    useDevice("SW1", DeviceKind::Switch);
    // With the reserved names, $_vlan gives the port's VLAN, while $_missing comes out as the
    // short port name and loses the text after it.
    EXPECT_EQ(type("show interfaces FastEthernet 0/5 switchport").output, "Vlan 1\r\nOther Fa0/5\r\n");
}

TEST_F(ShowEngine, HistoryListsTheCommandsInOrder)
{
    auto& s = state();
    // The history is set by hand, with "show history" as its last entry. The expected list has it
    // once, so typing the command here adds no second entry, and the empty first entry gives no
    // line.
    s.history = {"", "enable", "show history"};
    EXPECT_EQ(type("show history").output, "enable\r\nshow history\r\n");
}

// Two DHCP servers with pools of different masks: each client's address is
// shown with the mask of the server at the other end of its own link.
TEST_F(ShowEngine, DhcpClientsShowTheirOwnServersMask)
{
    // The links form a chain: R1 serves R2 over Ethernet0, and R2 serves R3 from Serial1. The
    // next_hop columns of a server's row name the client interface, which is how an address is
    // matched with its server's mask.
    exec("UPDATE dhcp_info_tbl SET dhcp_type = 'server', ip_add_range = '192.168.1.0', mask_add = '255.255.255.0', "
         "next_hop_dev = 'R2', next_hop_intname = 'Ethernet0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    exec("UPDATE dhcp_info_tbl SET dhcp_type = 'server', ip_add_range = '10.1.1.64', mask_add = '255.255.255.192', "
         "next_hop_dev = 'R3', next_hop_intname = 'Ethernet0' WHERE ref = 2 AND int_name = 'Serial1'");
    exec("UPDATE dhcp_info_tbl SET ip_add = '192.168.1.2' WHERE ref = 2 AND int_name = 'Ethernet0'");
    exec("UPDATE dhcp_info_tbl SET ip_add = '10.1.1.65' WHERE ref = 3 AND int_name = 'Ethernet0'");
    EXPECT_EQ(dhcpAddressOf(state(), "Ethernet0", "R3"), "10.1.1.65");
    EXPECT_EQ(dhcpMaskOf(state(), "Ethernet0", "R3"), "255.255.255.192");
    // R2 is a client and a server at once. Its Ethernet0 must take the mask of R1's pool, not that
    // of the pool it hands out itself on Serial1.
    EXPECT_EQ(dhcpMaskOf(state(), "Ethernet0", "R2"), "255.255.255.0");
    EXPECT_EQ(dhcpMaskOf(state(), "Ethernet0", "R1"), std::nullopt);   // no binding
}

} // namespace
} // namespace kestrun::show

namespace kestrun::show {

// show version describes the device's own model and counts its own
// interfaces; a kind it has none of is not mentioned.
TEST_F(ShowEngine, VersionOfTheModelWithItsOwnInterfaces)
{
    // The model is the lab's: what the session holds does not change it.
    exec("UPDATE device SET Dev_cat = 'KR-11' WHERE Device_Name = 'R1'");
    state().deviceModel = "KR-23";
    std::string shown = type("show version").output;
    EXPECT_NE(shown.find("KR-11 processor"), std::string::npos) << shown;
    // "32K" follows the serial line directly, so the string also proves that no line for another
    // kind stands in between.
    EXPECT_NE(shown.find("\r\n1 Ethernet/IEEE 802.3 interface(s)\r\n2 Serial network interface(s)\r\n32K"),
              std::string::npos)
        << shown;
    exec("DELETE FROM int_det WHERE int_name = 'Serial1' AND ref = (SELECT [index] FROM int_device WHERE dev_name = 'R1')");
    shown = type("show version").output;
    EXPECT_NE(shown.find("\r\n1 Serial network interface(s)\r\n"), std::string::npos) << shown;
    exec("UPDATE device SET Dev_cat = 'KR-23' WHERE Device_Name = 'R1'");
    // The kind is read from the interface's name, so renaming Ethernet0 moves it from one count to
    // the other.
    exec("UPDATE int_det SET int_name = 'FastEthernet0/0' WHERE int_name = 'Ethernet0' AND ref = "
         "(SELECT [index] FROM int_device WHERE dev_name = 'R1')");
    shown = type("show version").output;
    EXPECT_NE(shown.find("KR-23 (KP32) processor"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("KR-11"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\n1 FastEthernet/IEEE 802.3 interface(s)\r\n1 Serial network interface(s)\r\n"),
              std::string::npos)
        << shown;
    // The blank before "Ethernet" matters: without it the search would also hit the
    // "FastEthernet/IEEE" line that has to be there.
    EXPECT_EQ(shown.find(" Ethernet/IEEE"), std::string::npos) << shown;
    state().deviceModel.clear();
}

// Every line a switch lists can be typed back at the prompt it belongs to,
// and typing the listing into a fresh switch lists the same configuration.
TEST_F(ShowEngine, SwitchListingTypesBackToItself)
{
    useDevice("SW1", DeviceKind::Switch);
    // These are stored variables and values, not commands: a shutdown of "down" or a cdp_run of
    // "disable" has to be turned into a line that the prompt accepts. They cover global, interface
    // and line settings, so the typing below passes through several modes.
    const std::vector<std::pair<std::string, std::string>> configured = {
        {"enable_password", "xyz"},           {"default_gateway", "10.1.1.1"},
        {"vtp_domain", "CORP"},               {"cdp_run", "disable"},
        {"FastEthernet0/2_description", "printer"}, {"FastEthernet0/12_trunk_admode", "trunk"},
        {"FastEthernet0/12_trunk_opmode", "trunk"}, {"FastEthernet0/5_speed", "100"},
        {"FastEthernet0/5_duplex", "full"},   {"FastEthernet0/7_shutdown", "down"},
        {"FastEthernet1_ip_address", "10.1.1.2"}, {"FastEthernet1_dec_mask", "255.255.255.0"},
        {"lineconsole_pass", "cpass"},        {"lineconsole_login", "enable"},
        {"linevty_pass", "vpass"},            {"linevty_login", "enable"},
    };
    for (const auto& [variable, value] : configured) storeVariableNamed(state(), variable, "SW1", value);
    const std::string listed = switchConfiguration(state(), "SW1");

    // A fresh lab, and the listing typed line by line through the
    // configuration handlers.
    installConfig(engine());
    initializeEngine(state(), state(), QUILLOR_APP_DIR);
    useDevice("SW1", DeviceKind::Switch);
    state().mode = Mode::Config;
    for (const auto& line : platform::text::split(listed, '\n')) {
        std::string typed = line;
        // Splitting at "\n" leaves the "\r" of each line end in place; it has to go before the
        // comparisons with "!" and "end" below.
        if (!typed.empty() && typed.back() == '\r') typed.pop_back();
        // The host name is the switch's own already (the lab refuses a name
        // that any device holds).
        if (typed.empty() || typed == "!" || typed == "end" || typed == "hostname SW1") continue;
        // A line without a leading blank belongs to the global configuration prompt, so the mode
        // goes back there first. An indented line such as " description printer" is typed in the
        // mode that its "interface" line opened.
        if (typed[0] != ' ') state().mode = Mode::Config;
        const Outcome out = type(platform::text::trimBlanks(typed));
        EXPECT_TRUE(out.found && out.enabled && !out.incomplete && !out.ambiguous) << typed;
        // The message is read in the failure text only, and the check can fail only when there is
        // one, so the dereference has a value.
        EXPECT_TRUE(!out.message || out.message->empty()) << typed << ": " << *out.message;
        // The mode is carried forward by hand from each outcome; without this, the indented lines
        // after an "interface" or "line" heading would be typed at the global prompt.
        if (out.nextMode) state().mode = *out.nextMode;
    }
    EXPECT_EQ(switchConfiguration(state(), "SW1"), listed);
}

} // namespace kestrun::show
