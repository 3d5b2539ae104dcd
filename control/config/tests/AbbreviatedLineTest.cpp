// Every accepted abbreviation acts as the full word: a line typed with its
// command words cut short leaves the lab exactly as the same line typed in
// full does.
#include "LabAccess.h"
#include "Devices.h"
#include "ConfigFixture.h"
#include "InstallShow.h"

#include <regex>

namespace kestrun::testing {
namespace {

// Every table of the lab, row by row in stored order; the MAC addresses an
// interface draws at random are left out.
std::string labContents(Lab& lab)
{
    static const std::regex mac("[0-9A-Fa-f]{4}\\.[0-9A-Fa-f]{4}\\.[0-9A-Fa-f]{4}");
    std::string out;
    auto tables = testDatabase(lab).query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const std::string table = tables.text(0);
        out += "[" + table + "]\n";
        auto rows = testDatabase(lab).query("SELECT * FROM " + platform::db::quoteIdentifier(table) + " ORDER BY rowid");
        for (; !rows.eof(); rows.moveNext()) {
            for (int c = 0; c < rows.fieldCount(); ++c) out += std::regex_replace(rows.text(c), mac, "MAC") + "|";
            out += "\n";
        }
    }
    return out;
}

struct Typed {
    std::string contents;   // the lab after the lines
    std::string prompt;     // the prompt the last line left
    std::optional<std::string> reply;   // the reply of the last line
};

// The lines typed one after another on a fresh default lab, starting at the
// prompt of the device.
Typed typeOnFreshLab(const std::shared_ptr<Engine>& engine, const std::string& device, const std::string& prompt,
                     const std::vector<std::string>& lines)
{
    Lab lab;
    lab.engine = engine;
    SessionState s;
    initializeEngine(s, lab, QUILLOR_APP_DIR);
    s.deviceName = s.hostName = device;
    s.deviceKind = kindOfDevice(lab, device);
    s.interfaceContext.clear();
    s.mode = modeOfPrompt(prompt).value();
    Outcome out;
    for (const auto& line : lines) {
        s.typedLine = line;
        out = execCmd(s, lab, Outcome::accepted());
        EXPECT_TRUE(out.runs()) << device << ": " << line;
    }
    return {labContents(lab), promptOf(s.mode), out.message};
}

class AbbreviatedLine : public ConfigTest {};

// The engine of these tests: the interpreter, the configuration handlers and
// the shows ("write", "erase").
std::shared_ptr<Engine> fullEngine()
{
    const auto engine = std::make_shared<Engine>();
    installInterpreter(*engine);
    installConfig(*engine);
    installShow(*engine);
    return engine;
}

TEST_F(AbbreviatedLine, ActsAsTheLineTypedInFull)
{
    struct Case {
        const char* device;
        const char* prompt;
        std::vector<std::string> full;
        std::vector<std::string> abbreviated;
    };
    const Case cases[] = {
        {"R1", "(config)#", {"service dhcp"}, {"service dh"}},
        {"R1", "(config)#", {"service dhcp"}, {"serv d"}},
        {"R1", "(config)#", {"ip dhcp pool P1", "network 10.0.0.0 255.0.0.0"}, {"ip dh po P1", "netw 10.0.0.0 255.0.0.0"}},
        {"R1", "(config)#", {"ip dhcp pool P1", "default-router 10.0.0.1"}, {"ip dhcp pool P1", "default 10.0.0.1"}},
        {"R1", "(config)#", {"ip dhcp pool P1", "dns-server 10.0.0.2"}, {"ip dhcp pool P1", "dns 10.0.0.2"}},
        {"R1", "(config)#", {"ip dhcp pool P1", "domain-name lab.net"}, {"ip dhcp pool P1", "domain lab.net"}},
        {"R1", "(config)#", {"hostname R9"}, {"hostn R9"}},
        {"R1", "(config)#", {"interface serial 0", "ip address 10.1.1.1 255.255.255.0"}, {"int s 0", "ip add 10.1.1.1 255.255.255.0"}},
        {"R1", "(config)#", {"interface serial 0", "encapsulation frame-relay"}, {"int ser 0", "encap frame"}},
        {"R1", "(config)#", {"router rip", "version 2"}, {"router rip", "ver 2"}},
        {"R1", "(config)#", {"router rip", "network 10.0.0.0"}, {"router rip", "netw 10.0.0.0"}},
        {"R1", "(config)#", {"ip default-gateway 10.1.1.2"}, {"ip def 10.1.1.2"}},
        {"R1", "(config)#", {"access-list 101 permit tcp any host 10.1.1.1 eq telnet"}, {"access-list 101 permit tcp any ho 10.1.1.1 eq telnet"}},
        {"SW1", "(vlan)#", {"vtp transparent"}, {"vtp trans"}},
        {"SW1", "(vlan)#", {"vtp transparent", "vlan 10 name ENG"}, {"vtp transparent", "vl 10 na ENG"}},
        {"SW1", "(vlan)#", {"vtp transparent", "vlan 10", "no vlan 10"}, {"vtp transparent", "vlan 10", "no vl 10"}},
        {"R1", "#", {"write erase"}, {"wr er"}},
        {"SW1", "(config)#", {"interface fastethernet 0/1", "switchport mode access"}, {"int f 0/1", "switchp mo acc"}},
    };
    const auto engine = fullEngine();
    for (const auto& c : cases) {
        const std::string where = std::string(c.device) + ": " + c.abbreviated.back();
        const Typed full = typeOnFreshLab(engine, c.device, c.prompt, c.full);
        const Typed abbreviated = typeOnFreshLab(engine, c.device, c.prompt, c.abbreviated);
        EXPECT_EQ(abbreviated.prompt, full.prompt) << where;
        EXPECT_EQ(abbreviated.reply, full.reply) << where;
        EXPECT_TRUE(abbreviated.contents == full.contents) << where;
    }
}

// A handler reads what the line names, not the word at a place: the same
// line with its words in capitals, abbreviated, with a number joined to its
// interface word or an address with leading zeros leaves the lab, the prompt
// and the reply as the plain line does. Each last line changes something, so
// a handler that read another word (or nothing) shows.
TEST_F(AbbreviatedLine, HandlersReadTheLinesValuesByName)
{
    struct Case {
        const char* device;
        const char* prompt;
        std::vector<std::string> plain;
        std::vector<std::string> variant;
    };
    const Case cases[] = {
        // NAT: sides, forms, list, pool name, addresses, interface
        {"R1", "(config)#", {"interface serial 0", "ip nat inside"}, {"INT S0", "IP NAT INS"}},
        {"R1", "(config)#", {"interface ethernet 0", "ip nat outside", "no ip nat outside"}, {"int e 0", "ip nat out", "NO IP NAT OUTS"}},
        {"R1", "(config)#", {"ip nat pool P1 200.1.1.1 200.1.1.6 netmask 255.255.255.248"},
         {"IP NAT PO P1 200.1.1.01 200.001.1.6 NET 255.255.255.248"}},
        {"R1", "(config)#", {"ip nat inside source list 1 pool P1 overload"}, {"IP NAT INSIDE SOURCE LIST 1 POOL P1 OVER"}},
        {"R1", "(config)#", {"ip nat inside source list 1 pool P1", "no ip nat inside source list 1 pool P1"},
         {"ip nat inside source list 1 pool P1", "no ip nat ins so li 1 po P1"}},
        {"R1", "(config)#", {"ip nat pool P1 200.1.1.1 200.1.1.6 netmask 255.255.255.248", "no ip nat pool P1"},
         {"ip nat pool P1 200.1.1.1 200.1.1.6 netmask 255.255.255.248", "NO IP NAT POOL P1"}},
        {"R1", "(config)#", {"ip nat inside source static 10.1.1.5 200.1.1.5"}, {"ip nat ins so st 010.1.1.5 200.1.1.05"}},
        {"R1", "(config)#", {"ip nat outside source static 10.1.1.5 200.1.1.5"}, {"IP NAT OUT SOURCE STATIC 10.1.1.5 200.1.1.5"}},
        {"R1", "(config)#", {"ip nat inside source static 10.1.1.5 200.1.1.5", "no ip nat inside source static 10.1.1.5 200.1.1.5"},
         {"ip nat inside source static 10.1.1.5 200.1.1.5", "no ip nat ins source static 10.1.1.05 200.1.1.5"}},
        {"R1", "(config)#", {"ip nat inside source list 1 interface serial 0 overload"}, {"ip nat inside so list 1 int s0 over"}},
        // interface modes, encapsulation, frame-relay maps, lines
        {"R1", "(config)#", {"interface serial 0.1 point-to-point"}, {"INT S0.1 POINT"}},
        {"R1", "(config)#", {"interface loopback 0"}, {"INT LOOP 0"}},
        {"R1", "(config)#", {"interface serial 0", "encapsulation frame-relay ietf"}, {"int s 0", "ENCAP FRAME IETF"}},
        {"R1", "(config)#", {"interface serial 0", "encapsulation frame-relay", "frame-relay map ip 10.0.0.2 102 broadcast ietf"},
         {"int s0", "encap frame", "FRAME MAP ip 010.0.0.2 102 BROAD IETF"}},
        {"R1", "(config)#", {"interface serial 0", "encapsulation frame-relay", "frame-relay map ip 10.0.0.2 102 cisco"},
         {"int s0", "encap frame", "frame map ip 10.0.0.2 102 CIS"}},
        {"R1", "(config)#", {"line vty 0 4", "password secret"}, {"LINE VTY 0 4", "pass secret"}},
        {"R1", "(config)#", {"line console 0", "password secret"}, {"line con 0", "PASSWORD secret"}},
        {"R1", "(config)#", {"line aux 0", "password secret"}, {"LI AU 0", "pass secret"}},
        // route maps, RIP, static routes
        {"R1", "(config)#", {"route-map M permit 10", "set weight 5"}, {"ROUTE-MAP M PERMIT 10", "SET WEI 5"}},
        {"R1", "(config)#", {"router rip", "version 2"}, {"ROUTER RIP", "VERSION 2"}},
        {"R1", "(config)#", {"ip route 10.3.0.0 255.255.0.0 10.1.1.2"}, {"IP ROUTE 010.3.0.0 255.255.0.0 10.1.1.02"}},
        {"R1", "(config)#", {"ip route 10.3.0.0 255.255.0.0 10.1.1.2", "no ip route 10.3.0.0 255.255.0.0 10.1.1.2"},
         {"ip route 10.3.0.0 255.255.0.0 10.1.1.2", "NO IP ROUTE 10.3.0.0 255.255.000.0 10.1.1.2"}},
        {"R1", "(config)#", {"hostname EDGE"}, {"HOSTNAME EDGE"}},
        // the privileged prompt
        {"R1", "#", {"copy tftp: running-config"}, {"COPY TFTP: RUN"}},
        // a switch
        {"SW1", "(config)#", {"interface fastethernet 0/1", "switchport mode trunk"}, {"INT FA0/1", "SWITCHP MODE TR"}},
        {"SW1", "(config)#", {"interface vlan 1", "ip address 10.0.0.5 255.0.0.0"}, {"INT VL 1", "IP ADD 10.0.0.05 255.0.0.0"}},
        {"SW1", "(config)#", {"interface range fastethernet 0/1 - 3", "switchport mode trunk"},
         {"INT RAN FA 0/1 - 3", "switchp mo trunk"}},
        {"SW1", "(config)#", {"interface fastethernet 0/1", "switchport port-security mac-address sticky 0201.0002.0003"},
         {"int f0/1", "SWITCHP PORT-SEC MAC STI 0201.0002.0003"}},
        {"SW1", "(vlan)#", {"vtp client"}, {"VTP CL"}},
        {"SW1", "(vlan)#", {"vtp transparent"}, {"Vtp Trans"}},
    };
    const auto engine = fullEngine();
    for (const auto& c : cases) {
        const std::string where = std::string(c.device) + ": " + c.variant.back();
        const Typed plain = typeOnFreshLab(engine, c.device, c.prompt, c.plain);
        const Typed variant = typeOnFreshLab(engine, c.device, c.prompt, c.variant);
        const std::vector<std::string> before(c.plain.begin(), c.plain.end() - 1);
        const Typed earlier = typeOnFreshLab(engine, c.device, c.prompt, before);
        EXPECT_TRUE(plain.contents != earlier.contents || plain.prompt != earlier.prompt) << where << ": changes nothing";
        EXPECT_EQ(variant.prompt, plain.prompt) << where;
        EXPECT_EQ(variant.reply, plain.reply) << where;
        EXPECT_TRUE(variant.contents == plain.contents) << where;
    }
}

} // namespace
} // namespace kestrun::testing
