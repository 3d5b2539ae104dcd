// Every accepted abbreviation acts as the full word: a line typed with its
// command words cut short leaves the lab exactly as the same line typed in
// full does.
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
    auto tables = lab.db().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const std::string table = tables.text(0);
        out += "[" + table + "]\n";
        auto rows = lab.db().query("SELECT * FROM " + platform::db::quoteIdentifier(table) + " ORDER BY rowid");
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
    const auto engine = std::make_shared<Engine>();
    installInterpreter(*engine);
    installConfig(*engine);
    installShow(*engine);   // "write" and its erase
    for (const auto& c : cases) {
        const std::string where = std::string(c.device) + ": " + c.abbreviated.back();
        const Typed full = typeOnFreshLab(engine, c.device, c.prompt, c.full);
        const Typed abbreviated = typeOnFreshLab(engine, c.device, c.prompt, c.abbreviated);
        EXPECT_EQ(abbreviated.prompt, full.prompt) << where;
        EXPECT_EQ(abbreviated.reply, full.reply) << where;
        EXPECT_TRUE(abbreviated.contents == full.contents) << where;
    }
}

} // namespace
} // namespace kestrun::testing
