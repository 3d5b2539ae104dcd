// A typed name, password, domain or description is stored as typed, whatever
// word it spells: "UA", "NA", "nill" or "Unassigned" (the words the lab files
// use for "no value"), in any letter case, list and act like any other word.
// And the shows that print an unset value print what they print for none.
#include "TypedConsole.h"

#include "DhcpLookups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrun::test {
namespace {

// The words the lab files and the simulator database mark "no value" with,
// as they spell them and in the other letter case.
const std::vector<std::string> kMarkerWords = {"UA", "ua", "NA", "na", "nill", "NILL", "Unassigned", "UNASSIGNED"};

std::string with(std::string text, const std::string& word)
{
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + word.size()))
        text.replace(at, 1, word);
    return text;
}

bool holds(const std::string& shown, const std::string& line) { return shown.find(line) != std::string::npos; }

// R1 and R2 linked by their Serial0 interfaces.
void linkR1R2(TypedConsole& c)
{
    c.type("R1", "configure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nend\n");
    c.type("R2", "configure terminal\ninterface serial 0\nip address 10.1.1.2 255.255.255.0\nno shutdown\nend\n");
}

// The enable password or secret typed is asked, a wrong one refused and the
// typed one taken.
void asksIt(TypedConsole& c, const std::string& word)
{
    const std::string wrong = c.type("R1", "disable\nenable\nwrong\n\n\n");
    EXPECT_TRUE(holds(wrong, "password:")) << wrong;
    EXPECT_TRUE(holds(wrong, "wrong Password")) << wrong;
    const std::string right = c.type("R1", "disable\nenable\n" + word + "\n");
    EXPECT_TRUE(holds(right, "password:")) << right;
    EXPECT_FALSE(holds(right, "wrong Password")) << right;
}

// Every writer that stores a typed text: the lines typed (the word at each
// "@"), the lines the device then lists and what the word must do.
struct Writer {
    const char* what;
    const char* device;
    const char* lines;
    std::vector<const char*> listed;
    void (*effect)(TypedConsole&, const std::string& word);
};

const Writer kWriters[] = {
    {"host name", "R1", "configure terminal\nhostname @\nend\n", {"hostname @\r\n"},
     [](TypedConsole& c, const std::string& word) {
         EXPECT_TRUE(holds(c.type("R1", "configure terminal\nend\n"), with("@(config)#", word)));
     }},
    {"enable password", "R1", "configure terminal\nenable password @\nend\n", {"enable password @\r\n"}, asksIt},
    {"enable secret", "R1", "configure terminal\nenable secret @\nend\n", {"enable secret 5 $1$"}, asksIt},
    {"console password", "R1", "configure terminal\nline con 0\npassword @\nlogin\nend\n",
     {"line con 0\r\n password @\r\n login"}, nullptr},
    {"interface description", "R1", "configure terminal\ninterface serial 0\ndescription @\nend\n",
     {"interface Serial0\r\n description @\r\n"}, nullptr},
    {"switch port description", "SW1", "configure terminal\ninterface fastethernet 0/3\ndescription @\nend\n",
     {"interface FastEthernet0/3\r\n description @\r\n"}, nullptr},
    {"DHCP pool and its domain",
     "R1",
     "configure terminal\ninterface ethernet 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nexit\n"
     "service dhcp\nip dhcp pool @\nnetwork 192.168.1.0 255.255.255.0\ndefault-router 192.168.1.1\n"
     "dns-server 192.168.1.1\ndomain-name @\nend\n",
     {"ip dhcp pool @\r\n", " domain-name @\r\n"},
     [](TypedConsole& c, const std::string&) {
         c.type("SW1", "configure terminal\ninterface fastethernet 0/2\nno shutdown\nend\n");
         c.type("WS1", "ip address dhcp\n");
         EXPECT_EQ(dhcpBindingsOf(*c.inst.lab, "R1").size(), 1u);
     }},
    {"BGP peer group and its password", "R1",
     "configure terminal\nrouter bgp 100\nneighbor @ peer-group\nneighbor @ password @\nend\n",
     {" neighbor @ peer-group\r\n", " neighbor @ password @\r\n"}, nullptr},
    {"named access list applied to an interface", "R1",
     "configure terminal\nip access-list extended @\ndeny ip any any\nexit\ninterface serial 0\n"
     "ip access-group @ in\nend\n",
     {"ip access-list extended @\r\n deny ip any any\r\n", " ip access-group @ in\r\n"},
     [](TypedConsole& c, const std::string&) { EXPECT_FALSE(c.ping("R2", "10.1.1.1")); }},
    {"route map interface words", "R1",
     "configure terminal\nroute-map @ permit 10\nmatch interface @\nset interface @\nend\n",
     {"route-map @ permit 10\r\n", " match interface @\r\n", " set interface @\r\n"}, nullptr},
    {"NAT pool", "R1",
     "configure terminal\nip nat pool @ 10.1.1.10 10.1.1.20 netmask 255.255.255.0\nend\n",
     {"ip nat pool @ 10.1.1.10 10.1.1.20 netmask 255.255.255.0\r\n"}, nullptr},
    {"VTP domain", "SW1", "configure terminal\nvtp domain @\nend\n", {},
     [](TypedConsole& c, const std::string& word) {
         EXPECT_TRUE(holds(c.type("SW1", "show vtp status\n"), "VTP Domain Name                 : " + word + "\r\n"));
     }},
};

TEST(TypedMarkerWords, ATypedWordListsAndActsWhateverItSpells)
{
    for (const Writer& w : kWriters)
        for (const std::string& word : kMarkerWords) {
            SCOPED_TRACE(std::string(w.what) + ": " + word);
            TypedConsole c;
            linkR1R2(c);
            ASSERT_TRUE(c.ping("R2", "10.1.1.1"));
            const std::string reply = c.type(w.device, with(w.lines, word));
            if (w.effect == asksIt) c.enablePassword = word;
            EXPECT_FALSE(holds(reply, "doesn't exist")) << reply;
            const std::string listed = c.type(w.device, "show running-config\n");
            for (const char* line : w.listed) EXPECT_TRUE(holds(listed, with(line, word))) << listed;
            if (w.effect) w.effect(c, word);
        }
}

// A text that runs to the end of the line may spell "Not Set" too.
TEST(TypedMarkerWords, ADescriptionSpellingNotSetIsListed)
{
    for (const char* text : {"Not Set", "not set", "NOT SET"}) {
        TypedConsole c;
        c.type("R1", std::string("configure terminal\ninterface serial 0\ndescription ") + text + "\nend\n");
        EXPECT_TRUE(holds(c.type("R1", "show running-config\n"), std::string(" description ") + text + "\r\n")) << text;
    }
}

// An address or a setting taken back is none in the tables; the shows print
// their own word for it and the value itself while it is set.
TEST(TypedMarkerWords, AnUnsetAddressOrSettingShowsTheShowsWord)
{
    TypedConsole c;
    c.type("R1", "configure terminal\ninterface serial 0\nip address 10.1.1.1 255.255.255.0\nbandwidth 64\nend\n");
    EXPECT_TRUE(holds(c.type("R1", "show ip interface brief\n"), "Serial0                  10.1.1.1       YES"));
    const std::string set = c.type("R1", "show running-config\n");
    EXPECT_TRUE(holds(set, "interface Serial0\r\n ip address 10.1.1.1 255.255.255.0\r\n")) << set;
    EXPECT_TRUE(holds(set, " bandwidth 64\r\n")) << set;

    c.type("R1", "configure terminal\ninterface serial 0\nno ip address\nno bandwidth\nend\n");
    EXPECT_TRUE(holds(c.type("R1", "show ip interface brief\n"), "Serial0                  UA             YES"));
    const std::string unset = c.type("R1", "show running-config\n");
    EXPECT_TRUE(holds(unset, "interface Serial0\r\n no ip address\r\n")) << unset;
    EXPECT_FALSE(holds(unset, " bandwidth")) << unset;
}

// A name the lab gives no value shows as none: the default lab's switch has no
// VTP domain, and the work station of lab-nat no CDP holdtime.
TEST(TypedMarkerWords, AnUnsetValueShowsAsNone)
{
    TypedConsole c;
    EXPECT_TRUE(holds(c.type("SW1", "show vtp status\n"), "VTP Domain Name                 : \r\n"));

    TypedConsole nat("lab-nat.con");
    nat.console->typeText("console\n");   // the console password of R1, where the lab starts
    nat.on("R2");
    nat.console->deviceChanged();   // as the network diagram leaves it
    const std::string shown = nat.type("R2", "show cdp neighbors\n");
    const auto at = shown.find("\nSRV1");
    ASSERT_NE(at, std::string::npos) << shown;
    const std::string line = shown.substr(at + 1, shown.find('\r', at) - at - 1);
    // Device ID, local interface and an empty holdtime in their columns.
    EXPECT_EQ(line.substr(0, 15), "SRV1           ") << line;
    EXPECT_EQ(line.substr(37, 11), std::string(11, ' ')) << line;
    EXPECT_EQ(line.substr(48, 14), "R             ") << line;
}

} // namespace
} // namespace kestrun::test
