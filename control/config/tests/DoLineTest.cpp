// A command of the privileged level typed with "do" in a configuration mode
// runs as it would at the privileged prompt and leaves the mode's context as
// it was: the next command of the mode stores exactly what it stores without
// the "do" line before it. Every run types through a console on its own copy
// of the default lab; the tables and the session's context are compared.
#include "LabAccess.h"
#include "Devices.h"
#include "ConfigFixture.h"

#include "ConsoleModel.h"
#include "Interpreter.h"
#include "Engine.h"
#include "WholeEngine.h"
#include "ui/MessageBox.h"
#include "testing/CaseShare.h"

#include <QApplication>

#include <deque>
#include <map>
#include <memory>
#include <random>

namespace kestrun::testing {
namespace {

// A console on a private default lab, started on one device at its user prompt.
struct Rig {
    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;

    explicit Rig(const std::string& device)
    {
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        initializeEngine(inst.session, *inst.lab, QUILLOR_APP_DIR);
        auto& s = inst.session;
        s.deviceName = s.hostName = device;
        s.deviceKind = kindOfDevice(lab(), device);
        s.interfaceContext.clear();
        s.mode = Mode::User;
        s.diagramPrompt = device + ">";
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
        console->afterDiagram();
    }
    Lab& lab() { return *inst.lab; }
    SessionState& session() { return inst.session; }
    // Types a line; a long reply paused behind "--MORE--" is paged to its end.
    void type(const std::string& line)
    {
        console->typeText(line);
        for (int pages = 0; session().paused() && pages < 100; ++pages) console->typeText(" ");
    }
};

// Every table the lines may write, as text, by table name (the command tree
// and its side tables are left out: nothing writes them). The moment a
// clock was set is left out too: two runs set it at different times.
std::map<std::string, std::string> tables(Lab& lab)
{
    std::map<std::string, std::string> out;
    auto& db = testDatabase(lab);
    for (auto names = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !names.eof();
         names.moveNext()) {
        const std::string name = names.text(0);
        if (name.rfind("tblsublabcmds", 0) == 0 || name == "tblevalsyntax" || name == "prevmodecmds" ||
            name == "cmdhandlers" || name == "cmdmasks" || name.rfind("sqlite_", 0) == 0)
            continue;
        std::string text;
        for (auto rs = db.query("SELECT * FROM " + platform::db::quoteIdentifier(name) + " ORDER BY rowid"); !rs.eof();
             rs.moveNext()) {
            if (rs.fieldCount() > 0 && rs.fieldName(0) == "Config_Variable" && rs.text(0) == "clock_set_at") continue;
            for (int i = 0; i < rs.fieldCount(); ++i) text += rs.text(i) + "|";
            text += "\n";
        }
        out[name] = text;
    }
    return out;
}

// The first line at which two texts differ, from both.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto lineAt = [from](const std::string& t) { return t.substr(from, t.find('\n', from) - from); };
    return "[" + lineAt(a) + "] vs [" + lineAt(b) + "]";
}

// The tables whose text differs between two labs, by name, with the first
// row that differs.
std::string differingTables(Lab& a, Lab& b)
{
    const auto ta = tables(a), tb = tables(b);
    std::string out;
    for (const auto& [name, text] : ta) {
        auto it = tb.find(name);
        if (it == tb.end()) out += name + " (missing) ";
        else if (it->second != text) out += name + " " + firstDifference(text, it->second) + " ";
    }
    return out;
}

// The session's mode and the context its next command works in.
std::string context(const SessionState& s)
{
    std::string ports;
    for (const auto& p : s.rangePorts) ports += p + ",";
    return s.hostName + promptOf(s.mode) + " device=" + s.deviceName + " interface=" + s.interfaceName +
           " context=" + s.interfaceContext + " port=" + s.switchPort + " protocol=" + std::to_string(s.routerProtocol ? static_cast<int>(*s.routerProtocol) : -1) +
           " subinterface=" + (s.subinterfaceNumber ? std::to_string(*s.subinterfaceNumber) : std::string()) + "/" + s.subinterfacePort + " routeMap=" + s.routeMapTag +
           " range=" + ports;
}

class DoLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        platform::ui::MessageBoxScript::enable();
    }
};

// A configuration mode, the lines that lead into it from the user prompt and
// commands of that mode that store something. Addresses the routing and
// DHCP commands need are written into the lab directly (an address typed at
// the console gets a random MAC address, which two labs would not share).
struct SubMode {
    const char* name;
    const char* device;
    const char* enter;
    std::vector<const char*> storing;
};

const char* const kRouterAddresses[] = {
    "UPDATE route_ip_def SET ip = '10.0.0.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'",
    "UPDATE ospf_ip_def SET ip = '10.0.0.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'",
    "UPDATE eigrp_ip_def SET ip = '10.0.0.1', mask = '255.255.255.0' WHERE ref = 1 AND int_name = 'Ethernet0'",
};

const std::vector<SubMode>& subModes()
{
    static const std::vector<SubMode> modes = {
        {"router interface", "R1", "enable\nconfigure terminal\ninterface serial 0\n",
         {"clock rate 64000", "description uplink", "no shutdown"}},
        {"subinterface", "R1", "enable\nconfigure terminal\ninterface serial 0.1 point-to-point\n",
         {"encapsulation frame-relay", "frame-relay interface-dlci 102"}},
        {"console line", "R1", "enable\nconfigure terminal\nline console 0\n", {"password abc123"}},
        {"vty lines", "R1", "enable\nconfigure terminal\nline vty 0 4\n", {"password tvpass", "login"}},
        {"router rip", "R1", "enable\nconfigure terminal\nrouter rip\n", {"network 10.0.0.0"}},
        {"router eigrp", "R1", "enable\nconfigure terminal\nrouter eigrp 100\n", {"network 10.0.0.0"}},
        {"router ospf", "R1", "enable\nconfigure terminal\nrouter ospf 1\n", {"network 10.0.0.0 0.0.0.255 area 0"}},
        {"route map", "R1", "enable\nconfigure terminal\nroute-map MAPA permit 10\n", {"match ip address 1", "set metric 5"}},
        {"named access list", "R1", "enable\nconfigure terminal\nip access-list extended WEB\n", {"permit ip any any"}},
        {"DHCP pool", "R1", "enable\nconfigure terminal\nip dhcp pool POOLA\n",
         {"network 10.0.0.0 255.255.255.0", "default-router 10.0.0.1"}},
        {"IPv6 router", "R1", "enable\nconfigure terminal\nipv6 router rip RIPA\n", {"maximum-paths 4"}},
        {"switch port", "SW1", "enable\nconfigure terminal\ninterface fastethernet 0/12\n",
         {"switchport port-security maximum 7", "switchport mode access", "spanning-tree port-priority 64"}},
        {"switch port range", "SW1", "enable\nconfigure terminal\ninterface range fastethernet 0/5 - 6\n",
         {"switchport mode trunk"}},
        {"switch line", "SW1", "enable\nconfigure terminal\nline console 0\n", {"password abc123"}},
        {"VLAN database", "SW1", "enable\nvlan database\n", {"vlan 10 name SALES"}},
    };
    return modes;
}

// The privileged commands typed after "do": they store nothing themselves.
const std::vector<const char*> kRouterDoLines = {
    "do show clock", "do show version", "do show running-config", "do show history", "do show ip interface brief",
    "do show interfaces serial 1", "do show interfaces ethernet 0", "do show ip route", "do show ip protocols",
    "do show frame-relay pvc", "do show cdp neighbors", "do ping 1.1.1.1", "do traceroute 1.1.1.1", "do telnet 10.9.9.9",
};
const std::vector<const char*> kSwitchDoLines = {
    "do show vtp status", "do show version", "do show mac-address-table", "do show spanning-tree",
    "do show history", "do show ip interface brief", "do ping 1.1.1.1", "do show vlan",
    "do show interfaces FastEthernet 0/10 switchport", "do show running-config",
};

// Types the mode's lines, then the given lines, on a fresh lab.
std::unique_ptr<Rig> run(const SubMode& mode, const std::vector<std::string>& lines)
{
    auto rig = std::make_unique<Rig>(mode.device);
    if (std::string(mode.device) == "R1")
        for (const char* sql : kRouterAddresses) testDatabase(rig->lab()).execute(sql);
    for (const auto& l : platform::text::split(mode.enter, '\n'))
        if (!l.empty()) rig->type(l + "\n");
    for (const auto& l : lines) rig->type(l + "\n");
    return rig;
}

TEST_F(DoLineTest, TheNextCommandOfTheModeStoresAsWithoutTheDoLine)
{
    std::size_t index = 0;
    for (const auto& mode : subModes()) {
        const auto& doLines = std::string(mode.device) == "R1" ? kRouterDoLines : kSwitchDoLines;
        const auto entered = run(mode, {});
        for (const char* command : mode.storing) {
            auto alone = run(mode, {command});
            EXPECT_NE(differingTables(alone->lab(), entered->lab()), "") << mode.name << ": " << command << " stores nothing";
            for (const char* doLine : doLines) {
                if (!testcases::runs(index++)) continue;
                auto after = run(mode, {doLine, command});
                SCOPED_TRACE(std::string(mode.name) + ": " + doLine + " then " + command);
                EXPECT_EQ(after->console->text().find("Command Not Found"), std::string::npos);
                EXPECT_EQ(context(after->session()), context(alone->session()));
                EXPECT_EQ(differingTables(after->lab(), alone->lab()), "");
            }
        }
    }
}

// ---- the same over random privileged lines of the real tree

// Words that fill the tree's placeholders, tried at random (a line whose word
// a placeholder refuses is not a valid line and is drawn again).
const std::map<std::string, std::vector<const char*>>& placeholderSamples()
{
    static const std::map<std::string, std::vector<const char*>> samples = {
        {"<A.B.C.D>", {"10.0.0.1", "10.1.1.2", "1.1.1.1", "255.255.255.0"}},
        {"<WORD>", {"MAPA", "WEB"}},
        {"<PORT_NUMBER>", {"0", "1"}},
        {"<SLOT_NUMBER1>/<PORT_NUMBER1>", {"0/1", "0/10"}},
        {"<PNUM>", {"0/1", "0/10", "0/12"}},
        {"<VLAN_NUM>", {"1", "10"}},
        {"<DLCI_NUM>", {"102"}},
        {"<ANUM>", {"1", "10"}},
        {"<ANUM1>", {"101"}},
        {"<PROTOCOL_NAME>", {"ip"}},
        {"<AS_NUMBER>", {"100"}},
        {"<AUT_SYS>", {"100"}},
        {"<AREA_ID>", {"0", "1"}},
        {"<PROC_ID>", {"1"}},
        {"<PROC_ID1>", {"1"}},
        {"<TELNET_ID>", {"1"}},
        {"<HH:MM:SS>", {"10:20:30"}},
        {"<DAY>", {"4"}},
        {"<MONTH>", {"3"}},
        {"<YEAR>", {"2012"}},
        {"<ipv6>", {"ipv6"}},
        {"<ipv6-address>", {"2001::1"}},
        {"<LINE>", {"text"}},
        {"<MAC_ADDR>", {"02a0.c914.1234"}},
        {"<LOOPBACK_NUM>", {"0"}},
    };
    return samples;
}

// Lines of the privileged prompt that move the console elsewhere (to another
// mode or device, or to a copy question) or ask a question of their own.
bool leavesTheMode(const std::string& line)
{
    const std::string first = line.substr(0, line.find(' '));
    for (const char* w : {"configure", "disable", "vlan", "telnet", "resume", "reload"})
        if (first == w) return true;
    return line.find("tftp") != std::string::npos;
}

// A random line of the privileged prompt: a first word, then one child row
// after another until an end row or a row without children.
std::string randomPrivilegedLine(MemoryTree& tree, std::optional<DeviceKind> kind, std::mt19937& rng)
{
    TreeRows firsts;
    for (const TreeRow* r : tree.modeRows("#", kind))
        if (r->enabled && !leavesTheMode(r->command)) firsts.push_back(r);
    // Half of the lines are show commands: the privileged prompt's largest subtree.
    const TreeRow* at = firsts[std::uniform_int_distribution<std::size_t>(0, firsts.size() - 1)(rng)];
    if (std::bernoulli_distribution(0.5)(rng))
        for (const TreeRow* r : firsts)
            if (r->command == "show") at = r;
    std::string line = at->command;
    for (int words = 1; words < 10 && !at->children.empty(); ++words) {
        const auto& options = at->children;
        at = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
        if (at->command == "end_cmd") break;
        std::string word = at->command;
        if (word.front() == '<') {
            auto it = placeholderSamples().find(word);
            if (it == placeholderSamples().end()) word = "1";
            else word = it->second[std::uniform_int_distribution<std::size_t>(0, it->second.size() - 1)(rng)];
        }
        line += " " + word;
    }
    return line;
}

// The line run at the privileged prompt of a second session on the same lab
// and device; whether it ran.
bool runElsewhere(Rig& rig, const std::string& line)
{
    SessionState other;
    other.deviceName = rig.session().deviceName;
    other.hostName = rig.session().hostName;
    other.deviceKind = rig.session().deviceKind;
    other.interfaceContext.clear();
    other.mode = Mode::Privileged;
    other.typedLine = line;
    const Outcome out = execCmd(other, rig.lab());
    return out.runs() && !out.rejected;
}

// For random valid lines L of the privileged prompt, random modes M and a
// storing command C of M: "do L" then C leaves the lab and the console's
// context as C alone does, with what L itself stores (L typed on a second
// console at the privileged prompt) — whatever L is.
TEST_F(DoLineTest, DoOfAnyPrivilegedLineLeavesTheModeAsItWas)
{
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto& modes = subModes();
    std::size_t checked = 0;
    for (std::size_t attempt = 0; attempt < testcases::share(400) && checked < testcases::share(60); ++attempt) {
        const SubMode& mode = modes[std::uniform_int_distribution<std::size_t>(0, modes.size() - 1)(rng)];
        const std::string command =
            mode.storing[std::uniform_int_distribution<std::size_t>(0, mode.storing.size() - 1)(rng)];
        auto oracle = run(mode, {});
        const std::string line = randomPrivilegedLine(commandTreeOf(oracle->lab()), oracle->session().deviceKind, rng);
        if (leavesTheMode(line) || !runElsewhere(*oracle, line)) continue;   // not a valid line: draw again
        oracle->type(command + "\n");
        auto typed = run(mode, {"do " + line, command});
        SCOPED_TRACE(std::string(mode.name) + ": do " + line + " then " + command);
        EXPECT_EQ(context(typed->session()), context(oracle->session()));
        EXPECT_EQ(differingTables(typed->lab(), oracle->lab()), "");
        ++checked;
    }
    EXPECT_GE(checked, testcases::share(30));
}

// Every command of the privileged prompt that keeps the console where it is
// (each first word, and each word under "show"), in its shortest form that
// runs, typed with "do" in every mode before a storing command of the mode:
// the lab and the context end as with the command typed at the privileged
// prompt of a second console instead.
std::vector<std::string> privilegedForms(Rig& scratch)
{
    MemoryTree& tree = commandTreeOf(scratch.lab());
    std::vector<std::pair<std::string, const TreeRow*>> starts;
    for (const TreeRow* r : tree.modeRows("#", scratch.session().deviceKind)) {
        if (!r->enabled || leavesTheMode(r->command)) continue;
        if (r->command != "show") {
            starts.emplace_back(r->command, r);
            continue;
        }
        for (const TreeRow* c : r->children) {
            if (c->command == "end_cmd") continue;
            if (c->command.front() != '<') {
                starts.emplace_back("show " + c->command, c);
                continue;
            }
            if (auto it = placeholderSamples().find(c->command); it != placeholderSamples().end())
                for (const char* sample : it->second) starts.emplace_back(std::string("show ") + sample, c);
        }
    }
    std::vector<std::string> forms;
    for (const auto& start : starts) {
        std::deque<std::pair<std::string, const TreeRow*>> queue{start};
        for (int tried = 0; !queue.empty() && tried < 300; ++tried) {
            auto [line, row] = queue.front();
            queue.pop_front();
            if (!leavesTheMode(line) && runElsewhere(scratch, line)) {
                forms.push_back(line);
                break;
            }
            for (const TreeRow* c : row->children) {
                if (c->command == "end_cmd") continue;
                if (c->command.front() != '<') {
                    queue.emplace_back(line + " " + c->command, c);
                    continue;
                }
                auto it = placeholderSamples().find(c->command);
                if (it == placeholderSamples().end()) queue.emplace_back(line + " 1", c);
                else
                    for (const char* sample : it->second) queue.emplace_back(line + " " + sample, c);
            }
        }
    }
    return forms;
}

TEST_F(DoLineTest, EveryPrivilegedCommandTypedWithDoKeepsTheMode)
{
    std::map<std::string, std::vector<std::string>> formsOf;
    for (const char* device : {"R1", "SW1"}) {
        Rig scratch(device);
        formsOf[device] = privilegedForms(scratch);
        EXPECT_GE(formsOf[device].size(), 15u) << device;
    }
    std::size_t index = 0;
    for (const auto& mode : subModes()) {
        const std::string command = mode.storing.front();
        for (const auto& line : formsOf[mode.device]) {
            if (!testcases::runs(index++)) continue;
            SCOPED_TRACE(std::string(mode.name) + ": do " + line + " then " + command);
            auto oracle = run(mode, {});
            ASSERT_TRUE(runElsewhere(*oracle, line));
            oracle->type(command + "\n");
            auto typed = run(mode, {"do " + line, command});
            EXPECT_EQ(context(typed->session()), context(oracle->session()));
            EXPECT_EQ(differingTables(typed->lab(), oracle->lab()), "");
        }
    }
}

} // namespace
} // namespace kestrun::testing
