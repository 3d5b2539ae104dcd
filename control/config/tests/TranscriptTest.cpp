// Configuration commands typed at the console, through the real command tree
// and interpreter: what the candidate sees (prompts, refusals) and what the
// tables hold afterwards.
#include "LabAccess.h"
#include "ConfigFixture.h"
#include "CablingLists.h"
#include "ConfigSupport.h"

#include "CommandTables.h"
#include "ConsoleModel.h"
#include "DeviceRecord.h"
#include "InstallConfig.h"
#include "Interpreter.h"
#include "ConsoleServices.h"
#include "Ipv4.h"
#include "LabData.h"
#include "text/Text.h"
#include "ui/MessageBox.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <map>
#include <filesystem>
#include <functional>
#include <memory>

namespace kestrun {
void installInterpreter(Engine& engine);  // control/interpreter/InstallInterpreter.h
void installShow(Engine& engine);         // control/show/InstallShow.h
void installPathEngine(Engine& engine);   // control/pathengine/InstallPathEngine.h
}

namespace kestrun::testing {
using config::forgetUsedAddress;
using config::rememberUsedAddress;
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
        inst = ControlInstance{};
        workOn(inst);         // the console and the interpreter work on it
        ConfigTest::SetUp();  // installs the handlers and initialises the lab
        s().mode = Mode::User;
        engine().services.execCmd = [](SessionState& s, Lab& lab) { return execCmd(s, lab); };
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
        mark = console->text().size();
    }
    void TearDown() override
    {
        console.reset();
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
    // The console moves to the device as the network diagram moves it; a
    // router is then put in privileged mode.
    void atDevice(const std::string& name)
    {
        useDevice(name);
        s().mode = s().deviceKind == DeviceKind::WorkStation ? Mode::WorkStation : Mode::User;
        s().diagramPrompt = name + promptOf(s().mode);
        console->afterDiagram();
        if (s().deviceKind != DeviceKind::Router) return;
        typed("enable\n");
        // "enable" asks for the secret (or the password) the router holds.
        for (const char* variable : {"secret_password", "enable_password"}) {
            if (const auto password = variableValue(lab(), variable, name)) {
                typed(*password + "\n");
                break;
            }
        }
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

// A device accepts only the loopback interfaces its interface table holds.
TEST_F(TranscriptTest, OnlyTheLoopbacksOfTheInterfaceTableAreAccepted)
{
    testDatabase(lab()).execute("DELETE FROM int_det WHERE ref = 1 AND int_name LIKE 'loopback%'");
    testDatabase(lab()).execute("INSERT INTO int_det ([index], int_name, ref) VALUES (99, 'Loopback0', 1)");
    typed("enable\nconfigure terminal\n");
    EXPECT_SHOWN(typed("interface loopback 3\n"),
                 "interface loopback 3\r\nOnly one Loopback Interface is supported\r\nR1(config)#");
    EXPECT_SHOWN(typed("interface loopback 0\n"), "interface loopback 0\r\nR1(config-if)#");
}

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
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT ip FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial1'").isNull());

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
    testDatabase(lab()).execute("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'");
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
    EXPECT_EQ(var("ethernet0_ip_address", "WS1"), "");
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT ip FROM route_ip_def WHERE ref = 4").isNull());
    EXPECT_FALSE(addressListed(lab(), "192.168.1.10"));
}

// Each command that takes a mask, typed with masks of every form: a mask
// whose bits are contiguous (all zeros and all ones among them, leading
// zeros read away) is taken, one with a gap (or an octet of four digits) is
// refused as an unknown line, and the mask the lab holds stays as it was.
TEST_F(TranscriptTest, EveryCommandTakingAMaskRefusesOneWithAGap)
{
    struct Command {
        const char* device;
        const char* enter;    // lines that reach the command's mode
        const char* prompt;   // the prompt of that mode
        const char* typed;    // the command up to the last number of its address
        std::function<std::string()> stored;  // the mask the lab holds
    };
    const Command commands[] = {
        {"R1", "conf t\nint s 0\n", "R1(config-if)#", "ip address 10.1.1.",
         [&] { return text("SELECT mask FROM route_ip_def WHERE ref = 1 AND int_name = 'Serial0'"); }},
        {"R1", "conf t\ninterface serial 1.1 point-to-point\nencapsulation frame-relay\n", "R1(config-subif)#",
         "ip address 10.5.5.", [&] { return text("SELECT subint_mask FROM frame_map_def WHERE subint_num = 1"); }},
        {"R1", "conf t\nip dhcp pool LAN\n", "R1(config-dhcp)#", "network 192.168.9.",
         [&] { return text("SELECT mask_add FROM dhcp_info_tbl WHERE ref = 1 AND int_name = 'Ethernet0'"); }},
        {"SW1", "enable\nconf t\ninterface vlan 1\n", "SW1(config-if)#", "ip address 192.168.1.",
         [&] { return var("FastEthernet1_dec_mask", "SW1"); }},
        {"WS1", "", "WS1:", "ip address 192.168.2.", [&] { return var("ethernet0_dec_mask", "WS1"); }},
    };
    struct Mask {
        const char* typed;
        const char* taken;  // "" when the line is refused
    };
    const Mask masks[] = {
        {"255.255.255.0", "255.255.255.0"},     {"255.0.255.0", ""},
        {"0.0.0.0", "0.0.0.0"},                 {"255.255.255.255", "255.255.255.255"},
        {"255.255.255.000", "255.255.255.0"},   {"255.255.0.255", ""},
        {"0255.0255.0.0", ""},                  {"000.255.0.0", ""},
        {"255.255.255.254", "255.255.255.254"}, {"254.255.255.0", ""},
        {"255.255.240.000", "255.255.240.0"},   {"255.255.240.001", ""},
    };
    for (const Command& command : commands) {
        atDevice(command.device);
        typed(command.enter);
        std::string held = command.stored();
        int host = 1;
        for (const Mask& mask : masks) {
            const std::string line = command.typed + std::to_string(host++) + " " + mask.typed;
            const bool taken = *mask.taken != '\0';
            EXPECT_SHOWN(typed(line + "\n"), line + "\r\n" + (taken ? "" : "Command Not Found\r\n") + command.prompt);
            if (taken) held = mask.taken;
            EXPECT_EQ(command.stored(), held) << line;
        }
        typed("end\n");
    }
}

// Every place of the command tree where a subnet mask is typed, found in the
// tree itself: an address whose help names a mask is marked as one (wildcard
// bits are no mask and stay unmarked), and each marked place, typed through
// the console with the words that lead to it, refuses a mask with a gap as
// `ip address` does ("Command Not Found", the device's configuration as it
// was) and takes the same line with a contiguous mask.
TEST_F(TranscriptTest, EveryPlaceOfTheTreeThatReadsAMaskRefusesOneWithAGap)
{
    auto& db = testDatabase(lab());
    std::array<std::map<long long, TreeRow>, kTreeLevels> rows;
    std::array<std::multimap<long long, long long>, kTreeLevels> childrenOf;   // parent index -> child index
    for (int level = 0; level < kTreeLevels; ++level)
        for (TreeRow& row : allTreeRows(db, level)) {
            if (level > 0) childrenOf[level].emplace(row.ref, row.index);
            rows[level].emplace(row.index, std::move(row));
        }
    const MaskRows marked = readMaskRows(db);
    const ProcessNames processes = readProcessNames(db);

    // The rows from the first word down to the row.
    const auto pathTo = [&](int level, long long index) {
        std::vector<const TreeRow*> path;
        for (; level >= 0; --level) {
            const TreeRow& row = rows[level].at(index);
            path.insert(path.begin(), &row);
            index = row.ref;
        }
        return path;
    };
    const auto spelled = [](const std::vector<const TreeRow*>& path) {
        std::string out;
        for (const TreeRow* row : path) out += (out.empty() ? "" : " ") + row->command;
        return out;
    };

    std::vector<std::pair<int, long long>> places;
    for (int level = 1; level < kTreeLevels; ++level)
        for (const auto& [index, row] : rows[level]) {
            if (row.command != "<A.B.C.D>") continue;
            const bool namesMask = platform::text::icontains(row.description, "mask");
            const bool readsMask = marked[level].contains(index);
            EXPECT_EQ(readsMask, namesMask) << spelled(pathTo(level, index)) << " \"" << row.description << "\"";
            if (readsMask) places.emplace_back(level, index);
        }
    ASSERT_FALSE(places.empty());

    // How the console reaches the mode of a first word (kind, prompt and
    // process of the row), and on which device.
    struct Reach {
        DeviceKind kind;
        const char* prompt;
        const char* process;
        const char* device;
        const char* enter;
    };
    const Reach reaches[] = {
        {DeviceKind::Router, "(config)#", "", "R1", "configure terminal\n"},
        {DeviceKind::Router, "(config-if)#", "", "R1", "configure terminal\ninterface ethernet 0\n"},
        {DeviceKind::Router, "(config-subif)#", "", "R1",
         "configure terminal\ninterface serial 1.1 point-to-point\nencapsulation frame-relay\n"},
        {DeviceKind::Router, "(config-router)#", "bgp", "R1", "configure terminal\nrouter bgp 100\n"},
        {DeviceKind::Router, "(config-dhcp)#", "", "R1", "configure terminal\nip dhcp pool LAN\n"},
        {DeviceKind::Switch, "(config-if)#", "", "SW1", "enable\nconfigure terminal\ninterface vlan 1\n"},
        {DeviceKind::WorkStation, ":", "", "WS1", ""},
    };
    // A word for each other value of a line.
    const std::map<std::string, std::string> samples = {{"<Pool_Name>", "POOLA"}};

    int place = 0;
    for (const auto& [level, index] : places) {
        ++place;
        std::vector<const TreeRow*> path = pathTo(level, index);
        // The words below the mask that complete the line: the first row of
        // each level, until a row where the line may end.
        for (int below = level + 1; below < kTreeLevels; ++below) {
            const auto [from, to] = childrenOf[below].equal_range(path.back()->index);
            if (from == to || std::any_of(from, to, [&](const auto& c) { return rows[below].at(c.second).command == "end_cmd"; }))
                break;
            path.push_back(&rows[below].at(from->second));
        }
        const TreeRow& first = *path.front();
        const auto process = processes.find(first.index);
        const std::string processName = process == processes.end() ? "" : process->second;
        const auto reach = std::find_if(std::begin(reaches), std::end(reaches), [&](const Reach& r) {
            return first.kind == r.kind && first.prompt == r.prompt && processName == r.process;
        });
        if (reach == std::end(reaches)) {
            ADD_FAILURE() << "no way to reach the mode of " << spelled(path) << " (" << first.prompt << " " << processName << ")";
            continue;
        }
        const auto lineWith = [&](const std::string& mask) {
            std::string line;
            for (const TreeRow* row : path) {
                std::string word = row->command;
                if (row == &rows[level].at(index)) word = mask;
                else if (word == "<A.B.C.D>") word = "30." + std::to_string(place) + ".2.3";
                else if (word.front() == '<') {
                    const auto sample = samples.find(word);
                    if (sample == samples.end()) ADD_FAILURE() << "no word for " << word << " in " << spelled(path);
                    else word = sample->second;
                }
                line += (line.empty() ? "" : " ") + word;
            }
            return line;
        };
        atDevice(reach->device);
        typed(reach->enter);
        const DeviceRecord before = takeRecord(lab(), reach->device);
        for (const char* gap : {"255.0.255.0", "0.0.255.255"}) {
            const std::string line = lineWith(gap);
            EXPECT_SHOWN(typed(line + "\n"), line + "\r\nCommand Not Found\r\n" + reach->device + reach->prompt);
        }
        EXPECT_TRUE(takeRecord(lab(), reach->device) == before) << spelled(path);
        const std::string taken = lineWith("255.255.255.0");
        EXPECT_EQ(typed(taken + "\n").find("Command Not Found"), std::string::npos) << taken;
        if (reach->kind != DeviceKind::WorkStation) typed("end\n");
    }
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

// "exit" and "end" leave a submode with none of its context: the process,
// subinterface, route map or port range it worked on is gone, and the
// router mode entered next reads the lines of its own process.
TEST_F(TranscriptTest, LeavingASubmodeDropsItsContext)
{
    struct Case { const char* device; const char* enter; const char* leave; };
    const Case cases[] = {
        {"R1", "router ospf 1", "exit"},
        {"R1", "router bgp 100", "exit"},
        {"R1", "router eigrp 10", "end"},
        {"R1", "ipv6 router rip RIPNG", "exit"},
        {"R1", "interface serial0.1 point-to-point", "exit"},
        {"R1", "interface loopback 0", "exit"},
        {"R1", "route-map MAP1 permit 10", "exit"},
        {"SW1", "interface range fastethernet 0/2 - 4", "exit"},
    };
    for (const auto& c : cases) {
        atDevice(c.device);
        typed(std::string(c.device) == "SW1" ? "enable\nconf t\n" : "conf t\n");
        typed(std::string(c.enter) + "\n" + c.leave + "\n");
        const ModeContext& left = s();
        EXPECT_EQ(left.routerProtocol, std::nullopt) << c.enter;
        EXPECT_TRUE(left.routerProcess == RouterProcess{}) << c.enter;
        EXPECT_EQ(left.subinterfaceNumber, std::nullopt) << c.enter;
        EXPECT_EQ(left.subinterfacePort, "") << c.enter;
        EXPECT_EQ(left.validatedSubinterface, 0) << c.enter;
        EXPECT_EQ(left.routeMapTag, "") << c.enter;
        EXPECT_EQ(left.rangeFirst + left.rangeLast, 0) << c.enter;
        EXPECT_TRUE(std::ranges::all_of(left.rangePorts, &std::string::empty)) << c.enter;
    }
    // The old process does not stand behind the next router mode's lines.
    atDevice("R1");
    typed("conf t\nrouter bgp 100\nexit\nrouter rip\n");
    EXPECT_SHOWN(typed("neighbor 10.1.1.2 remote-as 200\n"), "neighbor 10.1.1.2 remote-as 200\r\nCommand Not Found\r\nR1(config-router)#");
}

// A line the router mode does not take runs at the global configuration
// prompt and leaves the mode, also when its first word begins a word of the
// mode ("router" begins "router-id" under OSPF).
TEST_F(TranscriptTest, ARouterModePassesAGlobalLineOn)
{
    typed("enable\nconf t\nrouter rip\n");
    EXPECT_SHOWN(typed("router eigrp 20\n"), "router eigrp 20\r\nR1(config-router)#");
    EXPECT_EQ(s().routerProtocol, RouterProtocol::Eigrp);
    EXPECT_EQ(s().routerProcess.number, 20);
    EXPECT_SHOWN(typed("router ospf 1\n"), "router ospf 1\r\nR1(config-router)#");
    EXPECT_SHOWN(typed("router-id 9.9.9.9\n"), "router-id 9.9.9.9\r\nR1(config-router)#");
    EXPECT_SHOWN(typed("router ospf 1\n"), "router ospf 1\r\nR1(config-router)#");
    EXPECT_EQ(s().routerProtocol, RouterProtocol::Ospf);
    EXPECT_SHOWN(typed("router bgp 100\n"), "router bgp 100\r\nR1(config-router)#");
    EXPECT_EQ(s().routerProtocol, RouterProtocol::Bgp);
    EXPECT_SHOWN(typed("int s 0\n"), "interface serial 0\r\nR1(config-if)#");   // Space completes each word
    // A line neither mode takes is refused and leaves the mode as it was.
    typed("router rip\n");
    EXPECT_SHOWN(typed("router-id 9.9.9.9\n"), "router-id 9.9.9.9\r\nCommand Not Found\r\nR1(config-router)#");
    EXPECT_EQ(s().routerProtocol, RouterProtocol::Rip);
}

TEST_F(TranscriptTest, Ipv6RoutingProtocolRecords)
{
    typed("enable\nconf t\nint s 0\n");
    typed("ipv6 rip RIPNG enable\nipv6 rip OTHER enable\nipv6 ospf 1 area 0\nipv6 ospf 1 area 0\nipv6 os 2 area 7\n"
          "ipv6 eigrp 10\nexit\nint s 1\nipv6 eigrp 10\nexit\n");
    EXPECT_EQ(column("SELECT rip_name FROM IPV6_rip_info WHERE ref = 1"), (std::vector<std::string>{"OTHER"}));
    // "os" is completed to "ospf" by the Space typed after it.
    // One row per interface: the last area and process typed replace the earlier ones.
    EXPECT_EQ(column("SELECT int_area_num || ' ' || proc_id FROM IPV6_OSPF_Info WHERE ref = 1 AND int_name = 'serial0'"),
              (std::vector<std::string>{"7 2"}));
    EXPECT_EQ(text("SELECT nw_protocol FROM IPV_Info WHERE ref = 1 AND int_name = 'Serial0'"), "e");     // the last form wins
    typed("ipv6 router ospf 5\nexit\nipv6 router rip FIRST\nexit\nipv6 router rip SECOND\ntimers 10 30 30 60\n"
          "maximum-paths 4\nexit\nipv6 router eigrp 20\nrouter-id 1.1.1.1\nno shutdown\nexit\nipv6 router ospf 5\n"
          "router-id 2.2.2.2\nend\n");
    EXPECT_EQ(column("SELECT DISTINCT proc_id FROM IPV6_OSPF_Info WHERE ref = 1"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(column("SELECT rip_name || ' ' || IFNULL(update_timer, '-') || ' ' || IFNULL(garbage_collection, '-') || ' ' || "
                     "IFNULL(maximum_path, '-') FROM IPV6_riprouter_info WHERE ref = 1 ORDER BY rowid"),
              (std::vector<std::string>{"FIRST - - -", "SECOND 10 60 4"}));   // the process whose mode is open
    EXPECT_EQ(column("SELECT int_name || ' ' || eigrp_num || ' ' || router_id || ' ' || shut_down FROM IPV6_eigrp_info "
                     "WHERE ref = 1 ORDER BY rowid"),
              (std::vector<std::string>{"Serial0 20 1.1.1.1 1", "Serial1 20 1.1.1.1 1"}));   // as the router names them
    // Each process keeps its own router ID.
    EXPECT_EQ(column("SELECT DISTINCT router_id FROM IPV6_OSPF_Info WHERE ref = 1"), (std::vector<std::string>{"2.2.2.2"}));
}

// Lines that set what a router's or a switch's shows and listing then print.
class ShownTranscript : public TranscriptTest {
protected:
    void SetUp() override
    {
        TranscriptTest::SetUp();
        installShow(engine());
        installPathEngine(engine());
    }

    // What the console shows for a line, a long reply paged to its end.
    std::string shown(const std::string& line)
    {
        const std::size_t from = settled().size();
        console->typeText(line + "\n");
        for (int pages = 0; s().paused() && pages < 100; ++pages) console->typeText(" ");
        return settled().substr(from);
    }
    bool shows(const std::string& line, const std::string& part) { return shown(line).find(part) != std::string::npos; }
};

TEST_F(ShownTranscript, EachRouterKeepsItsOwnRipAndOspfSettings)
{
    addressRouterChain();
    atDevice("R1");
    typed("conf t\nrouter rip\nversion 2\ntimers 10 60 60 80\nmaximum-paths 2\nnetwork 10.0.0.0\nend\n");
    atDevice("R2");
    typed("conf t\nrouter rip\nnetwork 10.0.0.0\nend\n");
    EXPECT_TRUE(shows("show ip protocols", "Routing Protocol is rip\r\nSending updates every 30 seconds"));
    atDevice("R1");
    EXPECT_TRUE(shows("show ip protocols", "Routing Protocol is rip v2\r\nSending updates every 10 seconds, next due in "
                                           "2 seconds\r\nInvalid after 60 seconds, hold down 60, flushed after 80\r\n"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM IPV6_riprouter_info"), 0);   // RIPng has no process to set
    typed("conf t\nrouter rip\nversion 1\nend\n");
    EXPECT_TRUE(shows("show ip protocols", "Routing Protocol is rip\r\n"));
    EXPECT_TRUE(shows("show running-config", "router rip\r\n version 1\r\n timers 10 60 60 80\r\n maximum-paths 2\r\n"
                                             " network 10.0.0.0\r\n"));

    // A configured OSPF router ID stays when a higher address comes.
    atDevice("R3");
    typed("conf t\nrouter ospf 1\nrouter-id 9.9.9.9\nnetwork 10.2.2.0 0.0.0.255 area 0\nexit\n"
          "int e 0\nip address 200.1.1.1 255.255.255.0\nend\n");
    EXPECT_TRUE(shows("show ip protocols", "Router ID 9.9.9.9\r\n"));
    EXPECT_TRUE(shows("show running-config", "router ospf 1\r\n router-id 9.9.9.9\r\n network 10.2.2.0 0.0.0.255 area 0"));
    EXPECT_EQ(number("SELECT COUNT(*) FROM IPV6_eigrp_info WHERE router_id = '9.9.9.9'"), 0);
}

// "no spanning-tree vlan 1" deletes the switch's row: it takes no part in the
// tree; a later setting of VLAN 1 makes the row again, with the defaults.
TEST_F(ShownTranscript, NoSpanningTreeDeletesTheSwitchRowUntilASettingMakesItAgain)
{
    atDevice("SW1");
    typed("enable\nconf t\nspanning-tree vlan 1 priority 4096\nspanning-tree vlan 1 hello-time 5\n");
    typed("no spanning-tree vlan 1\n");
    EXPECT_EQ(column("SELECT switch_priority FROM stp_info WHERE devname = 'SW1'"), (std::vector<std::string>{}));
    typed("spanning-tree vlan 1 priority 8192\n");
    EXPECT_EQ(column("SELECT switch_priority || ' ' || hello_time FROM stp_info WHERE devname = 'SW1'"),
              (std::vector<std::string>{"8192 0"}));   // a zero timer is the default
}

TEST_F(ShownTranscript, TheClockRunsFromTheDateItWasSet)
{
    atDevice("R1");
    const struct {
        const char* date;
        bool accepted;
    } dates[] = {{"28 2 2010", true}, {"29 2 2012", true}, {"31 12 2010", true},
                 {"29 2 2010", false}, {"31 2 2010", false}, {"31 4 2010", false}};
    for (const auto& d : dates) {
        const std::string reply = shown(std::string("clock set 10:20:30 ") + d.date);
        EXPECT_EQ(reply.find("Command Not Found") == std::string::npos, d.accepted) << d.date << "\n" << reply;
    }
    // The last date accepted stands, its time running on.
    EXPECT_TRUE(shows("show clock", "10:20:")) << shown("show clock");
    EXPECT_TRUE(shows("show clock", " Dec 31 2010"));
}

// A switch port without a cable stays down after "no shutdown"; a cabled
// one comes up.
TEST_F(ShownTranscript, ASwitchPortWithoutACableStaysDown)
{
    atDevice("SW1");
    const auto lineState = [this](const char* port) {
        return testDatabase(lab()).scalar("SELECT \"SW1\" FROM \"" + lab().variablesTable + "\" WHERE Config_Variable = ?",
                                 {std::string(port) + "_line"}).toString();
    };
    typed("enable\nconf t\ninterface fastethernet 0/5\nno shutdown\nend\n");
    EXPECT_EQ(lineState("FastEthernet0/5"), "down");
    typed("conf t\ninterface fastethernet 0/1\nshutdown\nno shutdown\nend\n");
    EXPECT_EQ(lineState("FastEthernet0/1"), "up");
    // The management interface needs no cable.
    typed("conf t\ninterface vlan 1\nshutdown\nno shutdown\nend\n");
    EXPECT_EQ(lineState("FastEthernet1"), "up");
}

// A router's LAN port, like a switch port, comes up only across a cable: an
// Ethernet with no cable is down at both levels and gives no connected route.
TEST_F(ShownTranscript, ARouterEthernetWithoutACableStaysDown)
{
    lab().appPath = QUILLOR_APP_DIR;   // show interfaces reads the show templates there
    testDatabase(lab()).execute("UPDATE \"" + lab().routerInterfaceTable
                       + "\" SET next_hop_devname = NULL, next_hop_intname = NULL WHERE ref = 3 AND int_name = 'Ethernet0'");
    struct {
        const char* device;
        const char* address;
        const char* state;   // "up" or "down", line and protocol alike
        const char* connected;
    } cases[] = {
        {"R3", "10.3.3.1", "down", "10.3.3.0 is directly connected, Ethernet0"},   // its cable taken away
        {"R1", "192.168.1.1", "up", "192.168.1.0 is directly connected, Ethernet0"},   // cabled to SW1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        atDevice(c.device);
        typed("conf t\ninterface ethernet 0\nip address " + std::string(c.address) + " 255.255.255.0\nno shutdown\nend\n");
        const bool up = std::string(c.state) == "up";
        EXPECT_TRUE(shows("show ip interface brief", "Ethernet0                " + std::string(c.address)
                                                         + std::string(15 - std::string(c.address).size(), ' ')
                                                         + "YES Manual  " + c.state + (up ? "      " : "    ") + c.state));
        const std::string interfaces = shown("show interfaces");
        const std::size_t block = interfaces.find("Interface Ethernet0");
        ASSERT_NE(block, std::string::npos) << interfaces;
        const std::string ethernet = interfaces.substr(block, interfaces.find("Interface ", block + 1) - block);
        EXPECT_NE(ethernet.find("Line status is " + std::string(c.state)), std::string::npos) << ethernet;
        EXPECT_NE(ethernet.find("Line protocol is " + std::string(c.state)), std::string::npos) << ethernet;
        const std::string routes = shown("show ip route");
        EXPECT_EQ(routes.find(c.connected) != std::string::npos, up) << routes;
    }
}

TEST_F(ShownTranscript, TheMessageOfTheDayGreetsEachSessionOnItsDevice)
{
    atDevice("R1");
    typed("conf t\nbanner motd #Authorised staff only#\nend\nexit\nexit\n");
    EXPECT_SHOWN(typed("\n"), "Authorised staff only\r\nR1>");
    atDevice("R2");
    typed("exit\nexit\n");
    EXPECT_SHOWN(typed("\n"), "R2>");
}

TEST_F(ShownTranscript, AHostGivenANewAddressNoLongerAnswersAtTheOldOne)
{
    addressRouterChain();
    atDevice("R1");
    typed("conf t\nint e 0\nno shutdown\nend\n");
    struct {
        const char* device;
        const char* enter;
    } hosts[] = {{"SW1", "enable\nconf t\ninterface vlan 1\n"}, {"WS1", ""}};
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.device);
        atDevice(h.device);
        typed(std::string(h.enter) + "ip address 192.168.1.20 255.255.255.0\nip address 192.168.1.30 255.255.255.0\n");
        atDevice("R1");
        EXPECT_TRUE(shows("ping 192.168.1.30", "!!!!!"));
        EXPECT_FALSE(shows("ping 192.168.1.20", "!!!!!"));
        EXPECT_FALSE(addressListed(lab(), "192.168.1.20"));
        atDevice(h.device);
        typed(std::string(h.enter) + "no ip address\n");
    }
    // A switch port takes no address, and the management address stays.
    atDevice("SW1");
    typed("enable\nconf t\ninterface vlan 1\nip address 192.168.1.40 255.255.255.0\nexit\n");
    EXPECT_TRUE(shows("interface fastethernet 0/1\nip address 192.168.1.50 255.255.255.0", "Command Not Found"));
    EXPECT_EQ(var("FastEthernet1_ip_address", "SW1"), "192.168.1.40");
}

// R1 Ethernet0 and R2 Ethernet0 share one segment: R1 serves a pool, R2 takes
// its address from it.
class DhcpTranscript : public TranscriptTest {
protected:
    void SetUp() override
    {
        TranscriptTest::SetUp();
        installShow(engine());   // show ip dhcp binding
        testDatabase(lab()).execute("UPDATE dhcp_info_tbl SET next_hop_dev = 'R2', next_hop_intname = 'Ethernet0' "
                           "WHERE ref = 1 AND int_name = 'Ethernet0'");
        testDatabase(lab()).execute("UPDATE dhcp_info_tbl SET next_hop_dev = 'R1', next_hop_intname = 'Ethernet0' "
                           "WHERE ref = 2 AND int_name = 'Ethernet0'");
    }

    // R2's leased address; "none" without a binding.
    std::string binding()
    {
        return text("SELECT ifnull(ip_add, 'none') FROM dhcp_info_tbl WHERE ref = 2 AND int_name = 'Ethernet0'");
    }
    int listed(const std::string& address)
    {
        return static_cast<int>(number("SELECT count(*) FROM used_address WHERE address = ?", {address}));
    }
};

TEST_F(DhcpTranscript, PoolRefusalsClientAddressAndBindings)
{
    // A lease needs the server's interface up.
    typed("enable\nconf t\nint e 0\nip address 192.168.1.1 255.255.255.0\nno shutdown\nexit\n");
    // The server's own interface may be the default router; a mask with a gap is refused.
    EXPECT_SHOWN(typed("ip dhcp pool LAN\nnetwork 192.168.1.0 255.255.255.0\nnetwork 192.168.1.0 255.0.255.0\n"
                       "default-router 192.168.1.1\ndefault-router 192.168.1.254\ndns-server 192.168.1.253\nend\n"),
                 "ip dhcp pool LAN\r\nR1(config-dhcp)#network 192.168.1.0 255.255.255.0\r\n"
                 "R1(config-dhcp)#network 192.168.1.0 255.0.255.0\r\nCommand Not Found\r\n"
                 "R1(config-dhcp)#default-router 192.168.1.1\r\n"
                 "R1(config-dhcp)#default-router 192.168.1.254\r\nR1(config-dhcp)#dns-server 192.168.1.253\r\n"
                 "R1(config-dhcp)#end\r\nR1#");
    EXPECT_EQ(text("SELECT pool_name || ' ' || ip_add_range || ' ' || mask_add || ' ' || default_gate_addr FROM dhcp_info_tbl "
                   "WHERE ref = 1 AND int_name = 'Ethernet0'"),
              "LAN 192.168.1.0 255.255.255.0 192.168.1.254");

    atDevice("R2");
    typed("conf t\n");
    EXPECT_SHOWN(typed("int s 0\nip address dhcp\nexit\nint e 0\nip address dhcp\n"),
                 "interface serial 0\r\nR2(config-if)#ip address dhcp\r\nOnly Ethernet interface is allowed to assign the IP address\r\n"
                 "R2(config-if)#exit\r\nR2(config)#interface ethernet 0\r\nR2(config-if)#ip address dhcp\r\n"
                 "There is no address in the pool,first configure dhcp pool or there is no proper connection between client "
                 "and server to assign the address\r\nR2(config-if)#");

    atDevice("R1");
    typed("conf t\nservice dhcp\nend\n");
    atDevice("R2");
    EXPECT_SHOWN(typed("conf t\nint e 0\nip address dhcp\n"),
                 "configure t\r\nR2(config)#interface ethernet 0\r\nR2(config-if)#ip address dhcp\r\n"
                 "Domain-Name for the DHCP client is not specified\r\nR2(config-if)#");

    atDevice("R1");
    typed("conf t\nip dhcp pool LAN\ndomain-name lab.local\nlease 7 12 30\nend\n");   // the days are kept
    atDevice("R2");
    EXPECT_SHOWN(typed("conf t\nint e 0\nip address dhcp\n"),
                 "configure t\r\nR2(config)#interface ethernet 0\r\nR2(config-if)#ip address dhcp\r\nR2(config-if)#");
    EXPECT_EQ(binding(), "192.168.1.2");   // .1 is the server's own address
    const std::string mac = text("SELECT mac_addr FROM dhcp_info_tbl WHERE ref = 2 AND int_name = 'Ethernet0'");
    EXPECT_EQ(mac.substr(0, 10), "02A0.c914.");
    EXPECT_EQ(mac.size(), 14u);
    // The interface listing shows the client's leased address.
    EXPECT_NE(typed("end\nshow ip interface brief\n").find("\r\nEthernet0                192.168.1.2    YES Manual"),
              std::string::npos);
    typed("conf t\nint e 0\n");

    // A second request frees the first address before it asks again.
    typed("ip address dhcp\n");
    EXPECT_EQ(binding(), "192.168.1.2");
    EXPECT_EQ(listed("192.168.1.2"), 1);
    typed("no ip address dhcp\n");
    EXPECT_EQ(binding(), "none");
    EXPECT_EQ(listed("192.168.1.2"), 0);
    typed("ip address dhcp\n");
    EXPECT_EQ(binding(), "192.168.1.2");
    EXPECT_SHOWN(typed("ipv6 address 2001:db8::1/64\n"),
                 "ipv6 address 2001:db8::1/64\r\nAddress is already assigned to this interface through DHCP server,first "
                 "remove that address using no ip address dhcp command\r\nR2(config-if)#");

    atDevice("R1");
    const std::string shown = typed("show ip dhcp binding\n");
    EXPECT_SHOWN(shown.substr(0, shown.find("02A0")),
                 "show ip dhcp binding\r\nIP Address        Hardware Address  Lease expiration  Type\r\n192.168.1.2       ");
    EXPECT_NE(shown.find("02A0.c914.", 0), std::string::npos);
    EXPECT_NE(shown.find("    7 day(s)          Automatic\r\nR1#"), std::string::npos);
    // An address a client holds is refused as the pool's default router.
    EXPECT_SHOWN(typed("conf t\nip dhcp pool LAN\ndefault-router 192.168.1.2\nend\n"),
                 "configure t\r\nR1(config)#ip dhcp pool LAN\r\nR1(config-dhcp)#default-router 192.168.1.2\r\n"
                 "This address already assigned to some other device or interface,choose another address\r\n"
                 "R1(config-dhcp)#end\r\nR1#");
    typed("clear ip dhcp binding 192.168.1.9\n");   // no such binding: nothing changes
    EXPECT_EQ(binding(), "192.168.1.2");
    typed("clear ip dhcp binding 192.168.1.2\n");
    EXPECT_EQ(binding(), "none");
    EXPECT_EQ(listed("192.168.1.2"), 0);
    atDevice("R2");
    typed("conf t\nint e 0\nip address dhcp\nend\n");   // the lowest free address again
    EXPECT_EQ(binding(), "192.168.1.2");
    atDevice("R1");
    typed("clear ip dhcp binding *\n");
    EXPECT_EQ(binding(), "none");
    EXPECT_EQ(listed("192.168.1.2"), 0);
    EXPECT_SHOWN(typed("show ip dhcp binding\n"),
                 "show ip dhcp binding\r\nIP Address        Hardware Address  Lease expiration  Type\r\nR1#");
}

TEST_F(DhcpTranscript, AnExhaustedPoolIsRefused)
{
    typed("enable\nconf t\nint e 0\nip address 10.1.1.1 255.255.255.252\nexit\nservice dhcp\nip dhcp pool P\n"
          "network 10.1.1.0 255.255.255.252\ndefault-router 10.9.9.1\ndns-server 10.9.9.2\ndomain-name lab\nend\n");
    rememberUsedAddress(lab(), "10.1.1.2");   // the pool's other host address is in use elsewhere
    atDevice("R2");
    EXPECT_SHOWN(typed("conf t\nint e 0\nip address dhcp\n"),
                 "configure t\r\nR2(config)#interface ethernet 0\r\nR2(config-if)#ip address dhcp\r\n"
                 "There is no address in the pool,first configure dhcp pool or there is no proper connection between client "
                 "and server to assign the address\r\nR2(config-if)#");
    EXPECT_EQ(binding(), "none");
    EXPECT_EQ(listed("10.1.1.2"), 1);
}

TEST_F(DhcpTranscript, TheWorkStationTakesItsAddressFromThePool)
{
    testDatabase(lab()).execute("UPDATE dhcp_info_tbl SET next_hop_dev = 'WS1' WHERE ref = 1 AND int_name = 'Ethernet0'");
    typed("enable\nconf t\nint e 0\nip address 192.168.5.1 255.255.255.0\nno shutdown\nexit\nservice dhcp\nip dhcp pool HOSTS\n"
          "network 192.168.5.0 255.255.255.0\ndefault-router 192.168.5.1\ndefault-router 192.168.5.254\n"
          "dns-server 192.168.5.253\ndomain-name lab\nend\n");
    useDevice("WS1");
    s().mode = Mode::WorkStation;
    s().diagramPrompt = "WS1:";
    console->afterDiagram();
    EXPECT_SHOWN(typed("ip address dhcp\n"), "ip address dhcp\r\nWS1:");
    EXPECT_EQ(text("SELECT ip_add FROM dhcp_info_tbl WHERE ref = 4 AND int_name = 'Ethernet0'"), "192.168.5.2");
    typed("no ip address dhcp\n");
    EXPECT_EQ(text("SELECT ifnull(ip_add, 'none') FROM dhcp_info_tbl WHERE ref = 4 AND int_name = 'Ethernet0'"), "none");
}

// Every shipped lab in which WS1 sits behind a switch: the router on its
// segment serves a pool for the segment's network, as a course configures
// it (the router's own address as default router), and WS1 takes an address
// no device holds and answers ping both ways. The lab files are loaded as
// they ship.
TEST_F(TranscriptTest, DhcpThroughTheSwitchInEveryShippedLab)
{
    installShow(engine());
    installPathEngine(engine());
    int served = 0;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(QUILLOR_APP_DIR) / "userconf_files"))
        if (e.path().extension() == ".con") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        loadConLab(s(), lab(), QUILLOR_APP_DIR, file);
        const std::string devices = platform::db::quoteIdentifier(lab().routerDeviceTable);
        const std::string interfaces = platform::db::quoteIdentifier(lab().routerInterfaceTable);
        switchAttachmentsUpToDate(lab());
        // WS1 behind a switch (not cabled to the router itself), and the router address of its segment.
        auto uplink = testDatabase(lab()).query(
            "SELECT w.mast_dev, w.mast_ip, i.mask FROM sw_riplist w JOIN " + devices + " d ON d.dev_name = w.mast_dev JOIN "
                + interfaces + " i ON i.ref = d.dev_no AND i.int_name = w.mast_int WHERE w.sub_dev = 'WS1'"
                  " AND w.mast_ip NOT IN ('UA', '') AND i.next_hop_devname <> 'WS1' ORDER BY w.rowid LIMIT 1");
        if (uplink.eof()) continue;
        ++served;
        const std::string router = uplink.text(0), gateway = uplink.text(1), mask = uplink.text(2);
        const std::string network = *ipv4::networkOf(gateway, mask);
        SCOPED_TRACE(file + ": " + router + " " + gateway + "/" + mask);

        atDevice(router);
        EXPECT_SHOWN(typed("conf t\nservice dhcp\nip dhcp pool LAN\nnetwork " + network + " " + mask
                           + "\ndefault-router " + gateway + "\ndns-server " + gateway + "\ndomain-name lab.local\nend\n"),
                     "configure t\r\n" + router + "(config)#service dhcp\r\n" + router + "(config)#ip dhcp pool LAN\r\n"
                         + router + "(config-dhcp)#network " + network + " " + mask + "\r\n" + router
                         + "(config-dhcp)#default-router " + gateway + "\r\n" + router + "(config-dhcp)#dns-server "
                         + gateway + "\r\n" + router + "(config-dhcp)#domain-name lab.local\r\n" + router
                         + "(config-dhcp)#end\r\n" + router + "#");
        atDevice("WS1");
        // WS1's own address from the file goes first, as "no ip address" takes it.
        typed("no ip address\n");
        EXPECT_SHOWN(typed("ip address dhcp\n"), "ip address dhcp\r\nWS1:");
        const std::string leased = text("SELECT ip_add FROM dhcp_info_tbl c JOIN " + devices
                                        + " d ON d.dev_no = c.ref WHERE d.dev_name = 'WS1' ORDER BY c.rowid LIMIT 1");
        ASSERT_EQ(ipv4::networkOf(leased, mask).value_or(""), network) << leased;
        // No other device holds the leased address.
        EXPECT_EQ(number("SELECT COUNT(*) FROM " + interfaces + " WHERE ip = ?", {leased}), 1);
        EXPECT_NE(leased, gateway);
        EXPECT_NE(typed("ping " + gateway + "\n").find(" !!!!! "), std::string::npos);
        atDevice(router);
        EXPECT_NE(typed("ping " + leased + "\n").find(" !!!!! "), std::string::npos);
        EXPECT_NE(typed("show ip dhcp binding\n").find("\r\n" + leased + " "), std::string::npos);
    }
    EXPECT_GE(served, 3);
}

} // namespace
} // namespace kestrun::testing
