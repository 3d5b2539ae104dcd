// Configuration commands typed at the console, through the real command tree
// and interpreter: what the candidate sees (prompts, refusals) and what the
// tables hold afterwards.
#include "ConfigFixture.h"

#include "ConsoleModel.h"
#include "Install.h"
#include "Interpreter.h"
#include "InterpreterHooks.h"
#include "ui/MessageBox.h"

#include <QApplication>

#include <memory>

namespace kestrun {
void installInterpreter();  // control/interpreter/Install.h (same file name as ours)
}

namespace kestrun::testing {
namespace {

// Blanks as "·" and line breaks as "⏎" so that a failing comparison shows them.
std::string visible(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "⏎\n";
            ++i;
        } else if (text[i] == ' ') {
            out += "·";
        } else {
            out += text[i];
        }
    }
    return out;
}

QApplication& app() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class TranscriptTest : public ConfigTest {
protected:
    void SetUp() override
    {
        app();
        platform::ui::MessageBoxScript::enable();
        interpreterHooks() = InterpreterHooks{};
        installInterpreter();
        useSharedState();     // the console and the interpreter work on it
        ConfigTest::SetUp();  // installs the handlers and initialises the lab
        s().mode = Mode::User;
        interpreterHooks().execCmd = [] { return execCmd(); };
        interpreterHooks().removeExtraSpaces = [](const std::string& l) { return removeExtraSpaces(l); };
        inst = ControlInstance{};
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
        mark = console->text().size();
    }
    void TearDown() override
    {
        console.reset();
        interpreterHooks() = InterpreterHooks{};
    }

    // Types the lines and returns what the console shows after them. The
    // console keeps a line break behind the prompt while it waits; empty reply
    // lines (a command without a message) are left out of the comparison.
    std::string typed(const std::string& lines)
    {
        const std::size_t from = settled().size();
        console->typeText(lines);
        const std::string after = settled().substr(from);
        std::string out;
        std::size_t pos = 0;
        while (pos <= after.size()) {
            std::size_t end = after.find("\r\n", pos);
            std::string line = after.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            if (!line.empty()) out += (out.empty() ? "" : "\r\n") + line;
            if (end == std::string::npos) break;
            pos = end + 2;
        }
        return out;
    }
    std::string settled() const
    {
        std::string t = console->text();
        while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        return t;
    }

    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
    std::size_t mark = 0;
};

#define EXPECT_SHOWN(actual, expected) EXPECT_EQ(visible(actual), visible(expected))

TEST_F(TranscriptTest, ADlciTakenOnTheMainInterfaceIsRefused)
{
    typed("enable\nconf t\nint s 0\nencapsulation frame-relay\n");
    EXPECT_SHOWN(typed("frame-relay map ip 10.1.1.2 102\nframe-relay map ip 10.1.1.3 102\n"),
                 "frame-relay map ip 10.1.1.2 102\r\nR1(config-if)#frame-relay map ip 10.1.1.3 102\r\n"
                 "This DLCI number has been assigned,Please choose another DLCI number\r\nR1(config-if)#");
    EXPECT_EQ(text("SELECT COUNT(*) FROM frame_map_def WHERE dlci_num = 102"), "1");
}

TEST_F(TranscriptTest, RouterInterfaceAddressesAndRefusals)
{
    typed("enable\nconf t\n");
    EXPECT_SHOWN(typed("int s 0\nip address 10.1.1.1 255.255.255.0\nno shut\n"),
                 "interface serial 0\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0\r\nR1(config-if)#no shut\r\nR1(config-if)#");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'"), "10.1.1.1");
    EXPECT_EQ(text("SELECT shutdown FROM int_det WHERE ref = 1 AND int_name = 'Serial0'"), "up");
    EXPECT_EQ(text("SELECT next_hopip FROM route_ip_def WHERE ref = 2 AND int_name = 'Serial0'"), "10.1.1.1");

    EXPECT_SHOWN(typed("exit\nint s 1\nip address 10.1.1.1 255.255.255.0\n"),
                 "exit\r\nR1(config)#interface serial 1\r\nR1(config-if)#ip address 10.1.1.1 255.255.255.0\r\n"
                 "This address is already assigned.Please choose another Address\r\nR1(config-if)#");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial1'"), "UA");

    EXPECT_SHOWN(typed("exit\nint e 0\nencapsulation frame-relay\n"),
                 "exit\r\nR1(config)#interface ethernet 0\r\nR1(config-if)#encapsulation frame-relay\r\nCommand Not Found\r\nR1(config-if)#");
}

TEST_F(TranscriptTest, HostNameAndSwitchPorts)
{
    typed("enable\nconf t\n");
    EXPECT_SHOWN(typed("hostname R2\nhostname Edge\n"),
                 "hostname R2\r\nthis host name is already assigned\r\nR1(config)#hostname Edge\r\nEdge(config)#");
    EXPECT_EQ(var("hostname", "R1"), "Edge");
}

TEST_F(TranscriptTest, SwitchManagementAddressPortsAndRanges)
{
    lab().db().execute("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
    useDevice("SW1");
    s().mode = Mode::User;
    s().diagramPrompt = "SW1>";
    console->afterDiagram();
    EXPECT_SHOWN(typed("enable\nconf t\ninterface vlan 1\nip address 192.168.1.5 255.255.255.0\nno shutdown\nexit\n"
                       "interface fastethernet 0/3\nswitchport mode trunk\nexit\n"
                       "interface range fastethernet 0/5 - 6\nswitchport mode trunk\nexit\n"),
                 "enable\r\nSW1#configure t\r\nSW1(config)#interface vlan 1\r\n"
                 "SW1(config-if)#ip address 192.168.1.5 255.255.255.0\r\nSW1(config-if)#no shutdown\r\nSW1(config-if)#exit\r\n"
                 "SW1(config)#interface fastethernet 0/3\r\nSW1(config-if)#switchport mode trunk\r\nSW1(config-if)#exit\r\n"
                 "SW1(config)#interface range fastethernet 0/5 - 6\r\nSW1(config-if-range)#switchport mode trunk\r\n"
                 "SW1(config-if-range)#exit\r\nSW1(config)#");
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "192.168.1.5");
    EXPECT_EQ(var("FastEthernet1_shutdown", "SW1"), "up");
    EXPECT_EQ(column("SELECT master_ip || '>' || sub_ip FROM eth_iplist"), (std::vector<std::string>{"192.168.1.1>192.168.1.5"}));
    for (const char* port : {"FastEthernet0/3", "FastEthernet0/5", "FastEthernet0/6"})
        EXPECT_EQ(var(std::string(port) + "_trunk_opmode", "SW1"), "trunk") << port;
    EXPECT_EQ(var("FastEthernet0/4_trunk_opmode", "SW1"), "access");

    EXPECT_SHOWN(typed("interface fastethernet 0/2\nswitchport access vlan 30\n"),
                 "interface fastethernet 0/2\r\nSW1(config-if)#switchport access vlan 30\r\n"
                 "This Vlan number doesn't exist,so you cant assign this no. to a port\r\nSW1(config-if)#");
}

TEST_F(TranscriptTest, WorkStationAddress)
{
    useDevice("WS1");
    s().mode = Mode::WorkStation;
    s().diagramPrompt = "WS1:";
    console->afterDiagram();
    typed("ip address 192.168.1.10 255.255.255.0\nip default-gateway 192.168.1.1\n");
    EXPECT_EQ(var("ethernet0_ip_address", "WS1"), "192.168.1.10");
    EXPECT_EQ(var("default_gateway", "WS1"), "192.168.1.1");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 4"), "192.168.1.10");
    typed("no ip address\n");
    EXPECT_EQ(var("ethernet0_ip_address", "WS1"), "unassigned");
    EXPECT_EQ(text("SELECT ip FROM route_ip_def WHERE ref = 4"), "UA");
    EXPECT_FALSE(addressListed(lab(), "192.168.1.10"));
}

TEST_F(TranscriptTest, FrameRelaySubinterfaceIsJudgedOnExit)
{
    typed("enable\nconf t\n");
    EXPECT_SHOWN(typed("interface serial 0.1 point-to-point\nencapsulation frame-relay\n"
                       "ip address 10.5.5.1 255.255.255.252\nframe-relay interface-dlci 102\nexit\n"),
                 "interface serial 0.1 point-to-point\r\nR1(config-subif)#encapsulation frame-relay\r\n"
                 "R1(config-subif)#ip address 10.5.5.1 255.255.255.252\r\nR1(config-subif)#frame-relay interface-dlci 102\r\n"
                 "R1(config-subif)#exit\r\nR1(config)#");
    EXPECT_EQ(text("SELECT subint_ip || '/' || encap_short || '/' || frame_type FROM frame_map_def WHERE subint_num = 1"),
              "10.5.5.1/framerelay/cisco");
    EXPECT_EQ(number("SELECT l2_frame FROM route_ip_def WHERE ref = 1 AND int_name = 'serial0.1'"), 1);

    // An Ethernet subinterface carries its 802.1Q VLAN.
    typed("interface ethernet 0.2\nencapsulation dot1q 20\nexit\n");
    EXPECT_EQ(text("SELECT encap_short || '/' || dot1q_vlan FROM frame_map_def WHERE subint_num = 2"), "dot1q/20");

    // An address on the parent interface refuses subinterfaces.
    typed("interface serial 1\nip address 10.6.6.1 255.255.255.0\nexit\n");
    EXPECT_SHOWN(typed("interface serial 1.1 point-to-point\n"),
                 "interface serial 1.1 point-to-point\r\n"
                 "Please remove the IP address and manual resolution for the interface to configure subinterface\r\nR1(config)#");
}

} // namespace
} // namespace kestrun::testing
