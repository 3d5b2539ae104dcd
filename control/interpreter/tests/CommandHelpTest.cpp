// "?" help, Tab/Space completion and the "Possible completions" lists over the
// shipped command tree (router, switch, work station), and over small trees
// for the column layout and the edges of the walks. Neither ever changes the
// session, the lab or a table.
#include "CommandHelp.h"
#include "InterpreterFixture.h"
#include "../../config/InstallConfig.h"
#include "../../show/InstallShow.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "text/Text.h"

namespace kestrun::test {
namespace {

DeviceKind kindOf(const std::string& device)
{
    return device == "R1" ? DeviceKind::Router : device == "SW1" ? DeviceKind::Switch : DeviceKind::WorkStation;
}

// A list line shown by its word alone ("word|word|..."); the column layout is
// checked separately for every line.
std::string wordsOf(const std::vector<std::string>& lines, std::size_t column)
{
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += "|";
        out += l == kCarriageReturn ? l : platform::text::trimBlanks(l.substr(0, std::min(column, l.size())));
    }
    return out;
}

// Every listed word stands in its column, with a help text behind it.
void expectColumns(const std::vector<std::string>& lines, std::size_t column, const std::string& where)
{
    for (const auto& line : lines) {
        if (line == kCarriageReturn) continue;
        const std::string word = platform::text::trimBlanks(line.substr(0, column));
        EXPECT_GT(line.size(), column) << where << " [" << line << "]";
        EXPECT_EQ(line.compare(0, column, word + std::string(column - word.size(), ' ')), 0) << where << " [" << line << "]";
    }
}

class CommandHelp : public InterpreterFixture {
protected:
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useShippedTree();
    }
    // At the prompt; a router mode configures RIP unless a case says otherwise.
    void at(const std::string& device, const std::string& prompt)
    {
        InterpreterFixture::device(kindOf(device), device);
        session().mode = modeOfPrompt(prompt).value();
        session().routerProtocol.reset();
        if (session().mode == Mode::Router) session().routerProtocol = RouterProtocol::Rip;
    }
    ContextHelpAnswer help(const std::string& device, const std::string& prompt, const std::string& typed)
    {
        at(device, prompt);
        return contextHelp(commandTreeOf(lab()), session(), lab(), typed);
    }
    std::string complete(const std::string& device, const std::string& prompt, const std::string& typed)
    {
        at(device, prompt);
        return completeWord(commandTreeOf(lab()), session(), lab(), typed);
    }
    // The list's lines after the heading, CR LF split off.
    std::optional<std::vector<std::string>> completions(const std::string& device, const std::string& prompt,
                                                        const std::string& typed)
    {
        at(device, prompt);
        auto text = typed.find(' ') == std::string::npos ? wordCompletionList(commandTreeOf(lab()), session(), lab(), typed)
                                                         : lineCompletionList(commandTreeOf(lab()), session(), lab(), typed);
        if (!text) return std::nullopt;
        auto lines = platform::text::split(*text, '\n');
        for (auto& l : lines)
            if (!l.empty() && l.back() == '\r') l.pop_back();
        EXPECT_EQ(lines.front(), "Possible completions");
        lines.erase(lines.begin());
        return lines;
    }
};

// The help answers: the candidate words, and the words written back on the
// new prompt line ("do " in front after a configuration-mode "do").
struct HelpCase {
    const char* device;
    const char* prompt;
    const char* typed;
    const char* candidates;   // "" none
    const char* promptLine;
};

const HelpCase kHelpCases[] = {
    // next-word help: the words that may follow, in the database's text order
    {"R1", "#", "show ", "<ipv6>|access-list|arp|cdp|clock|frame-relay|history|interfaces|ip|protocols|route-map|"
                         "running-config|sessions|startup-config|users|version", "show "},
    {"R1", "#", "SH ", "<ipv6>|access-list|arp|cdp|clock|frame-relay|history|interfaces|ip|protocols|route-map|"
                       "running-config|sessions|startup-config|users|version", "SH "},
    {"R1", "#", "show interfaces ", "bri|carriage return|ethernet|fastethernet|loopback|serial", "show interfaces "},
    {"R1", "#", "c ", "", "c "},
    {"R1", "#", "show  ", "", "show  "},
    // a complete command: "<carriage return>", and no blank after the words
    {"R1", "#", "show clock ", "<carriage return>", "show clock"},
    {"R1", "#", "show clock extra ", "<carriage return>", "show clock extra"},
    {"R1", "(config)#", "hostname R9 ", "<carriage return>", "hostname R9"},
    {"R1", "(config)#", "interface serial 0 ", "<carriage return>", "interface serial 0"},
    // word help: the tree words the partly typed word stands for
    {"R1", "#", "sh", "show", "sh"},
    {"R1", "#", "c", "clear|clock|configure|copy", "c"},
    {"R1", "#", "show ip ro", "route", "show ip ro"},
    {"R1", "#", "show i", "interfaces|ip", "show i"},
    {"R1", "#", "sh%w", "", "sh%w"},     // "%" and "_" are no wildcards
    {"R1", "#", "sh_", "", "sh_"},
    {"R1", "#", "s'h", "", "s'h"},
    {"R1", "#", "xyz", "", "xyz"},
    // "ip", "dial" and "dialer" stand for their own row beside longer words
    {"R1", "(config)#", "ip ", "access-list|default-gateway|dhcp|domain-lookup|nat|route|routing", "ip "},
    {"R1", "(config)#", "ip", "ip|ipv6|ipx", "ip"},
    {"R1", "(config)#", "ip ro", "route|routing", "ip ro"},
    {"R1", "(config)#", "IP ", "access-list|default-gateway|dhcp|domain-lookup|nat|route|routing", "IP "},
    {"R1", "(config-if)#", "dialer ", "map|string", "dialer "},
    {"R1", "(config-if)#", "dialer ma", "map", "dialer ma"},
    // parameter values lead the walk through the placeholder that takes them
    {"R1", "(config-if)#", "ip address 10.1.1.1 ", "<A.B.C.D>", "ip address 10.1.1.1 "},
    {"R1", "(config-if)#", "ip address 10.1.1.1", "<A.B.C.D>", "ip address 10.1.1.1"},
    {"R1", "(config-if)#", "ip address 10.1.1.x ", "", "ip address 10.1.1.x "},
    // a mask with a gap is refused when the line runs; help reads it as the
    // address it is and lists what may follow, as for any other mask
    {"R1", "(config-if)#", "ip address 10.1.1.1 255.0.255.0 ", "<carriage return>", "ip address 10.1.1.1 255.0.255.0"},
    {"R1", "(config-if)#", "ip address 10.1.1.1 255.0.255.0", "<A.B.C.D>", "ip address 10.1.1.1 255.0.255.0"},
    {"R1", "(config-dhcp)#", "network 10.0.0.0 255.0.255.0 ", "<carriage return>", "network 10.0.0.0 255.0.255.0"},
    {"WS1", ":", "ip address 10.1.1.9 255.0.255.0 ", "<carriage return>", "ip address 10.1.1.9 255.0.255.0"},
    {"R1", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 eq ", "<PROTOCOL_PNUM>|<PROTOCOL_PORT>",
     "access-list 150 permit tcp any host 10.0.0.1 eq "},
    {"R1", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 e", "carriage return",
     "access-list 150 permit tcp any host 10.0.0.1 e"},
    // where a tree word begins with the typed word too, only that word
    {"R1", "#", "show interfaces e", "ethernet", "show interfaces e"},
    // nine complete words, or ten with a partly typed one, at most
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload ", "<carriage return>",
     "ip nat inside source list 10 pool P1 overload"},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload x ", "", "ip nat inside source list 10 pool P1 overload x "},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload x", "<carriage return>",
     "ip nat inside source list 10 pool P1 overload x"},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload x y", "", "ip nat inside source list 10 pool P1 overload x y"},
    // "do" in a configuration mode walks the privileged mode's commands
    {"R1", "(config)#", "do sh ip ", "arp|bgp|dhcp|eigrp|interface|nat|ospf|protocols|route", "do sh ip "},
    {"R1", "(config-if)#", "do  sh   clock ", "<carriage return>", "do sh clock"},
    {"R1", "(config)#", "do  ", "", "do "},
    {"R1", "(config)#", "do sh", "show", "do sh"},
    {"R1", "#", "do ", "", "do "},
    // switch and work station
    {"SW1", "(config)#", "interface fastethernet 0/5 ", "<carriage return>", "interface fastethernet 0/5"},
    {"SW1", "(config)#", "sp", "spanning-tree", "sp"},
    {"SW1", "(vlan)#", "vlan 10 ", "carriage return|name", "vlan 10 "},
    {"SW1", "(config-if)#", "switchport port-security ", "carriage return|mac-address|maximum|violation",
     "switchport port-security "},
    {"WS1", ":", "ip ", "address|default-gateway", "ip "},
    {"WS1", ":", "p", "ping", "p"},
};

TEST_F(CommandHelp, ContextHelpTable)
{
    for (const auto& c : kHelpCases) {
        ContextHelpAnswer a = help(c.device, c.prompt, c.typed);
        const std::string where = std::string(c.device) + c.prompt + " [" + c.typed + "?]";
        EXPECT_FALSE(a.listPrivilegedCommands) << where;
        EXPECT_EQ(wordsOf(a.candidates, 40), c.candidates) << where;
        expectColumns(a.candidates, 40, where);
        std::string rebuilt = a.afterDo ? "do " : "";
        for (int i = 0; i <= a.lastWord && i < static_cast<int>(a.words.size()); ++i)
            rebuilt += (i ? " " : "") + a.words[static_cast<std::size_t>(i)];
        if (a.trailingBlank) rebuilt += " ";
        EXPECT_EQ(rebuilt, c.promptLine) << where;
    }
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

TEST_F(CommandHelp, DoAndABlankListThePrivilegedMode)
{
    ContextHelpAnswer a = help("R1", "(config-if)#", "do ");
    EXPECT_TRUE(a.listPrivilegedCommands);
    EXPECT_TRUE(a.afterDo);
    std::vector<std::string> lines = modeCommandLines(commandTreeOf(lab()), "#", DeviceKind::Router);
    EXPECT_EQ(lines.front(), "list of supported Commands in this mode:");
    EXPECT_EQ(wordsOf({lines.begin() + 1, lines.end()}, 20),
              "clear|clock|configure|copy|debug|disable|disconnect|erase|ping|reload|resume|show|telnet|traceroute|write");
    EXPECT_EQ(lines[1], "clear               Reset functions");
}

struct CompletionCase {
    const char* device;
    const char* prompt;
    const char* typed;
    const char* completion;
};

const CompletionCase kCompletionCases[] = {
    {"R1", "#", "sh", "show"},
    {"R1", "#", "SH", "show"},
    {"R1", "#", "sh_w", "Command not found"},   // "%" and "_" are no wildcards
    {"R1", "#", "%ite", "Command not found"},
    {"R1", "#", "show %", ""},
    {"R1", "#", "c", "Ambigiuos Command"},
    {"R1", "#", "xyz", "Command not found"},
    {"R1", "#", "s'h", "Command not found"},
    {"R1", "#", "sh[", "Command not found"},
    {"R1", "#", "xyz sh", ""},
    {"R1", "#", "show", "show"},
    {"R1", "#", "show i", "Ambigiuos Command"},
    {"R1", "#", "show ip int", "interface"},
    {"R1", "#", "show ip interface br", "brief"},
    {"R1", "#", "show clock extra", ""},
    {"R1", "#", "show interfaces e", "ethernet"},   // a word, not the end of the command
    {"R1", "#", "show interfaces en", ""},
    {"R1", "#", "do sh", ""},
    {"R1", "(config)#", "ip", "ip"},
    {"R1", "(config)#", "i", "Ambigiuos Command"},
    {"R1", "(config)#", "ip ro", "Ambigiuos Command"},
    {"R1", "(config)#", "ip rout", "Ambigiuos Command"},
    {"R1", "(config)#", "ip route", "route"},
    {"R1", "(config)#", "ip routi", "routing"},
    {"R1", "(config)#", "IP routi", "routing"},
    {"R1", "(config)#", "hostname R9", ""},
    {"R1", "(config)#", "int s", "serial"},
    {"R1", "(config)#", "int s 0", ""},
    {"R1", "(config)#", "dialer-list 5 pro", "protocol"},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 ov", "overload"},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload x", ""},
    {"R1", "(config)#", "access-list 150 permit tcp any host 10.0.0.1 eq 80 x", ""},
    {"R1", "(config)#", "access-list 10 permit 10.0.0.0 e", ""},
    {"R1", "(config)#", "do sh", "show"},
    {"R1", "(config-if)#", "do sh ip ro", "route"},
    {"R1", "(config-dhcp)#", "do", "do"},            // the prefix, not "domain-name"
    {"R1", "(config-dhcp)#", "d", "Ambigiuos Command"},
    {"R1", "#", "do", "Command not found"},
    {"R1", "(config-if)#", "dialer st", "string"},
    {"SW1", "#", "show vlan", "Ambigiuos Command"},
    {"SW1", "(config)#", "int f", "fastethernet"},
    {"SW1", "(config)#", "spanning-tree vlan 1 ro", "root"},
    {"SW1", "(config)#", "interface fastethernet 0/5 x", ""},
    {"SW1", "(vlan)#", "vlan 10 n", "name"},
    {"WS1", ":", "p", "ping"},
    {"WS1", ":", "ip add", "address"},
    {"WS1", ":", "en", "Command not found"},
};

TEST_F(CommandHelp, WordCompletionTable)
{
    for (const auto& c : kCompletionCases)
        EXPECT_EQ(complete(c.device, c.prompt, c.typed), c.completion) << c.device << c.prompt << " [" << c.typed << "]";
}

// Space completes as Tab does, except that a word typed in full after the
// first is complete even when it begins a longer word: the key is its blank.
TEST_F(CommandHelp, SpaceAfterAWordTypedInFullIsItsBlank)
{
    const CompletionCase cases[] = {
        {"SW1", "#", "show vlan", "vlan"},
        {"SW1", "#", "show VLAN", "vlan"},   // in any letter case
        {"SW1", "#", "show vla", "Ambigiuos Command"},
        {"SW1", "#", "show vlan-m", "vlan-membership"},
        {"R1", "(config)#", "ip rout", "Ambigiuos Command"},
        {"R1", "(config)#", "ip route", "route"},
        {"R1", "(config)#", "i", "Ambigiuos Command"},
        {"R1", "#", "show interfaces e", "ethernet"},
    };
    for (const auto& c : cases) {
        at(c.device, c.prompt);
        EXPECT_EQ(completeWord(commandTreeOf(lab()), session(), lab(), c.typed, CompletionKey::Space), c.completion)
            << c.device << c.prompt << " [" << c.typed << "]";
    }
    // Every case of the Tab table that is not such a word answers the same for Space.
    for (const auto& c : kCompletionCases) {
        if (std::string(c.typed) == "show vlan") continue;
        at(c.device, c.prompt);
        EXPECT_EQ(completeWord(commandTreeOf(lab()), session(), lab(), c.typed, CompletionKey::Space), c.completion)
            << c.device << c.prompt << " [" << c.typed << "]";
    }
}

struct ListCase {
    const char* device;
    const char* prompt;
    const char* typed;
    const char* words;   // nullptr: no list
    std::size_t column = 40;
};

const ListCase kListCases[] = {
    // one word: the enabled first words of the mode, in stored order
    {"R1", "#", "c", "configure|copy|clock|clear", 20},
    {"R1", "#", "xyz", "", 20},
    // several words: the level where the walk stops, sorted
    {"R1", "(config)#", "ip ro", "route|routing"},
    {"R1", "(config)#", "IP ro", "route|routing"},
    {"R1", "(config)#", "i ro", nullptr},
    {"R1", "(config)#", "xyz ro", nullptr},
    {"R1", "(config)#", "hostname R9", ""},
    {"R1", "(config)#", "ping 10.0.0.1", nullptr},
    {"R1", "#", "disable x", nullptr},
    {"R1", "#", "show i b", "bgp"},
    {"R1", "#", "show cl x", "clock"},
    {"R1", "(config)#", "ip route 10.0.0.0 255", ""},
    {"R1", "(config)#", "access-list 10 permit 10.0.0.0 e", ""},
    {"R1", "#", "show interfaces e", "ethernet"},
    {"R1", "#", "show interfaces c", ""},
    // "do" lines list what the privileged mode has
    {"R1", "(config)#", "do s", "show", 20},
    {"R1", "(config)#", "do sh i", "interfaces|ip"},
    {"SW1", "(config)#", "spanning-tree vlan 1 ro", ""},
    {"SW1", "#", "show vlan", "vlan|vlan-membership"},
    {"SW1", "(config)#", "s", "snmp-server|spanning-tree", 20},
};

TEST_F(CommandHelp, CompletionListTable)
{
    for (const auto& c : kListCases) {
        const std::string where = std::string(c.device) + c.prompt + " [" + c.typed + "]";
        auto lines = completions(c.device, c.prompt, c.typed);
        if (!c.words) {
            EXPECT_FALSE(lines) << where;
            continue;
        }
        ASSERT_TRUE(lines) << where;
        const std::size_t column = c.column;
        EXPECT_EQ(wordsOf(*lines, column), c.words) << where;
        expectColumns(*lines, column, where);
    }
}

TEST_F(CommandHelp, TheEndOfACommandIsListedAsCarriageReturn)
{
    auto lines = completions("R1", "#", "show interfaces en");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, std::vector<std::string>{"carriage return                         <cr>"});
}

// Help and completion change nothing: no handler runs (no switch port is
// registered), no session or lab value a placeholder records stays behind.
TEST_F(CommandHelp, HelpAndCompletionChangeNothing)
{
    struct Case { const char* device; const char* prompt; const char* typed; };
    const Case cases[] = {
        {"SW1", "(config)#", "interface fastethernet 0/5 "},
        {"SW1", "(config)#", "interface fastethernet 0/5 x"},
        {"SW1", "(config)#", "mac-address-table static 0200.1111.2222 vlan 5 interface fastethernet 0/3 "},
        {"R1", "(config)#", "router bgp 100 "},
        {"R1", "(config)#", "interface serial 0.1 "},
        {"R1", "(config)#", "route-map MAP permit 10 "},
        {"R1", "(config-if)#", "ip address 10.1.1.1 255.255.255.0 "},
    };
    for (const auto& c : cases) {
        at(c.device, c.prompt);
        auto& s = session();
        s.interfaceName = "serial1";
        s.switchPort = "0/9";
        s.typedLine = "before";
        s.routeMapTag = "TAG";
        s.routerProcess.number = 7;
        s.history = {"", "enable"};
        const SessionState before = s;
        calls.clear();
        const std::string typed = c.typed;
        contextHelp(commandTreeOf(lab()), s, lab(), typed);
        contextHelp(commandTreeOf(lab()), s, lab(), typed.substr(0, typed.size() - 1));
        completeWord(commandTreeOf(lab()), s, lab(), platform::text::trimBlanks(typed));
        lineCompletionList(commandTreeOf(lab()), s, lab(), platform::text::trimBlanks(typed));
        const std::string where = std::string(c.device) + c.prompt + " [" + c.typed + "]";
        EXPECT_EQ(callList(), "") << where;
        EXPECT_EQ(s.interfaceName, before.interfaceName) << where;
        EXPECT_EQ(s.switchPort, before.switchPort) << where;
        EXPECT_EQ(s.typedLine, before.typedLine) << where;
        EXPECT_EQ(s.subinterfaceNumber, before.subinterfaceNumber) << where;
        EXPECT_EQ(s.routeMapTag, before.routeMapTag) << where;
        EXPECT_EQ(s.history, before.history) << where;
        EXPECT_EQ(s.routerProcess.number, 7) << where;
    }
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// Words as wide as their column, wider than it, in both letter cases, a
// disabled first word and deeper rows without help texts.
const char* const kLayoutTree = R"(kind router
mode "#"
  twentycharacterwords "Exactly twenty characters":
    fortycharacterwordfortycharacterwordfort "Exactly forty":
      level3 "Level three":
        level4 "Level four":
          alpha "Alpha"
          beta "Beta"
    longerthanfortycharactersisaverylongwordindeed "Longer than forty"
  averyveryverylongfirstword "Longer than twenty"
  Zebra "Capital"
  apple "Small"
  hidden disabled "Not listed"
  ip "Privileged IP":
    privileged "Privileged child"
mode "(config)#"
  other "Another mode"
  ip "Configuration IP":
    configured "Configuration child"
  ipx "Configuration IPX"
)";

class HelpLayout : public InterpreterFixture {
protected:
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useTree(kLayoutTree);
        device(DeviceKind::Router);
        session().mode = Mode::Privileged;
    }
};

TEST_F(HelpLayout, ModeListColumnsOrderAndFilter)
{
    const std::vector<std::string> expected = {
        "list of supported Commands in this mode:",
        "apple               Small",
        "averyveryverylongfirstwordLonger than twenty",
        "ip                  Privileged IP",
        "twentycharacterwordsExactly twenty characters",
        "Zebra               Capital",
    };
    EXPECT_EQ(modeCommandLines(commandTreeOf(lab()), "#", DeviceKind::Router), expected);
    EXPECT_EQ(modeCommandLines(commandTreeOf(lab()), "(config)#", DeviceKind::Switch),
              std::vector<std::string>{"list of supported Commands in this mode:"});
    // A row whose mode differs only in letter case belongs to no mode.
    db->execute("INSERT INTO tblsublabcmds ([index], ref, commandprompt, command, enabled, nextlevel, commanddesc) "
                "VALUES (901, 1, '(CONFIG)#', 'shouted', 1, 0, 'Other letter case')");
    loadCommandTree(lab());
    const std::vector<std::string> config = modeCommandLines(commandTreeOf(lab()), "(config)#", DeviceKind::Router);
    EXPECT_EQ(wordsOf({config.begin() + 1, config.end()}, 20), "ip|ipx|other");
}

TEST_F(HelpLayout, HelpColumnsNeverTakeANegativePad)
{
    ContextHelpAnswer a = contextHelp(commandTreeOf(lab()), session(), lab(), "tw ");
    const std::vector<std::string> expected = {
        "fortycharacterwordfortycharacterwordfortExactly forty",
        "longerthanfortycharactersisaverylongwordindeedLonger than forty",
    };
    EXPECT_EQ(a.candidates, expected);
}

// "ip" among longer first words stands for its own row of the mode the line
// is walked in: the privileged mode's after "do".
TEST_F(HelpLayout, TheExactFirstWordOfADoLineIsThePrivilegedOne)
{
    // A tree the compiler refuses (two first words of "#" beginning one
    // another), as a lab database might still hold it.
    db->execute("INSERT INTO tblsublabcmds ([index], ref, commandprompt, command, enabled, nextlevel, commanddesc) "
                "VALUES (900, 1, '#', 'ipx', 1, 0, 'Privileged IPX')");
    loadCommandTree(lab());
    session().mode = Mode::Config;
    EXPECT_EQ(contextHelp(commandTreeOf(lab()), session(), lab(), "ip ").candidates,
              std::vector<std::string>{"configured" + std::string(30, ' ') + "Configuration child"});
    EXPECT_EQ(contextHelp(commandTreeOf(lab()), session(), lab(), "do ip ").candidates,
              std::vector<std::string>{"privileged" + std::string(30, ' ') + "Privileged child"});
    EXPECT_EQ(completeWord(commandTreeOf(lab()), session(), lab(), "do ip p"), "privileged");
    EXPECT_EQ(completeWord(commandTreeOf(lab()), session(), lab(), "ip p"), "");
    EXPECT_EQ(lineCompletionList(commandTreeOf(lab()), session(), lab(), "do ip p"),
              "Possible completions\r\nprivileged" + std::string(30, ' ') + "Privileged child");
}

TEST_F(HelpLayout, RowsWithoutHelpText)
{
    db->execute("UPDATE tblsublabcmds3 SET commanddesc = NULL");
    db->execute("UPDATE tblsublabcmds4 SET commanddesc = NULL");
    loadCommandTree(lab());
    // Context help shows the padded word alone.
    ContextHelpAnswer a = contextHelp(commandTreeOf(lab()), session(), lab(), "tw fo level3 level4 ");
    EXPECT_EQ(a.candidates, (std::vector<std::string>{"alpha" + std::string(35, ' '), "beta" + std::string(36, ' ')}));
    // The completion lists give a description of their own, with level 4's spelling.
    EXPECT_EQ(lineCompletionList(commandTreeOf(lab()), session(), lab(), "tw fo level3 le"),
              "Possible completions\r\nlevel4" + std::string(34, ' ') + "Explains the command functionality");
    EXPECT_EQ(lineCompletionList(commandTreeOf(lab()), session(), lab(), "tw fo level3 level4 a"),
              "Possible completions\r\nalpha" + std::string(35, ' ') + "Explains the command functionalty");
    EXPECT_EQ(wordCompletionList(commandTreeOf(lab()), session(), lab(), "a"),
              "Possible completions\r\naveryveryverylongfirstwordLonger than twenty\r\napple               Small");
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// The walks give the same answers over the tree tables queried step by step
// as over the tree in memory.
TEST_F(CommandHelp, TheTreeTablesGiveTheSameAnswers)
{
    SqlTree tables(*db);
    for (const auto& c : kHelpCases) {
        at(c.device, c.prompt);
        const ContextHelpAnswer memory = contextHelp(commandTreeOf(lab()), session(), lab(), c.typed);
        const ContextHelpAnswer database = contextHelp(tables, session(), lab(), c.typed);
        EXPECT_EQ(memory.candidates, database.candidates) << c.device << c.prompt << " [" << c.typed << "?]";
    }
    for (const auto& c : kCompletionCases) {
        at(c.device, c.prompt);
        EXPECT_EQ(completeWord(tables, session(), lab(), c.typed), c.completion) << c.device << c.prompt << " [" << c.typed << "]";
    }
    for (const auto& c : kListCases) {
        at(c.device, c.prompt);
        const bool oneWord = std::string(c.typed).find(' ') == std::string::npos;
        EXPECT_EQ(oneWord ? wordCompletionList(tables, session(), lab(), c.typed) : lineCompletionList(tables, session(), lab(), c.typed),
                  oneWord ? wordCompletionList(commandTreeOf(lab()), session(), lab(), c.typed)
                          : lineCompletionList(commandTreeOf(lab()), session(), lab(), c.typed))
            << c.device << c.prompt << " [" << c.typed << "]";
    }
    EXPECT_EQ(modeCommandLines(tables, "(config)#", DeviceKind::Router), modeCommandLines(commandTreeOf(lab()), "(config)#", DeviceKind::Router));
}

// Help and completion read a line as Enter does: an interface type with its
// number joined is the two words, so "?" behind it lists what may follow
// where Enter would enter the mode.
TEST_F(CommandHelp, AJoinedInterfaceNumberReadsAsTwoWords)
{
    struct Case { const char* device; const char* prompt; const char* attached; const char* apart; };
    const Case cases[] = {
        {"R1", "(config)#", "interface ethernet0 ", "interface ethernet 0 "},
        {"R1", "(config)#", "interface serial0 ", "interface serial 0 "},
        {"R1", "(config)#", "int e0", "int e 0"},
        {"R1", "#", "show interfaces serial0 ", "show interfaces serial 0 "},
        {"R1", "(config)#", "do show interfaces serial0 ", "do show interfaces serial 0 "},
        {"SW1", "(config)#", "interface range fastethernet0/1 ", "interface range fastethernet 0/1 "},
        {"SW1", "#", "show interfaces fastethernet0/1 ", "show interfaces fastethernet 0/1 "},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.device) + c.prompt + " [" + c.attached + "?]";
        const ContextHelpAnswer apart = help(c.device, c.prompt, c.apart);
        const ContextHelpAnswer attached = help(c.device, c.prompt, c.attached);
        EXPECT_FALSE(apart.candidates.empty()) << where;
        EXPECT_EQ(attached.candidates, apart.candidates) << where;
        // The line written back keeps the words as typed.
        const std::string trimmed = platform::text::trimBlanks(c.attached);
        const std::string writtenBack = std::string(attached.afterDo ? "do " : "")
                                        + platform::text::join(attached.words, 0, static_cast<std::size_t>(attached.lastWord));
        EXPECT_EQ(writtenBack, trimmed) << where;
        // A number is a value: Tab completes nothing, as after the blank.
        EXPECT_EQ(complete(c.device, c.prompt, trimmed), "") << where;
    }
}

// "?", Tab and the completion lists at a router mode offer the words of the
// process it configures, and only those.
TEST_F(CommandHelp, ARouterModeOffersTheWordsOfItsOwnProcess)
{
    using enum RouterProtocol;
    struct Case {
        RouterProtocol process;
        const char* mode;     // "?" on an empty line
        const char* n;        // "n?"
        const char* no;       // "no ?"
        const char* ne;       // Tab after "ne"
    };
    const Case cases[] = {
        {Rip, "default-metric|maximum-paths|network|no|redistribute|timers|version", "network|no",
         "default-metric|network|redistribute", "network"},
        {Eigrp, "default-metric|maximum-paths|network|no|redistribute", "network|no", "default-metric|network|redistribute",
         "network"},
        {Ospf, "area|default-metric|maximum-paths|network|no|redistribute|router-id", "network|no",
         "area|default-metric|network|redistribute", "network"},
        {Bgp, "bgp|default-metric|maximum-paths|neighbor|network|no|redistribute", "neighbor|network|no",
         "bgp|default-metric|neighbor|network|redistribute", "Ambigiuos Command"},
        {Ipv6, "area|maximum-paths|no|router-id|timers", "no", "shutdown", "Command not found"},
    };
    for (const auto& c : cases) {
        const std::string where = processName(c.process).data();
        at("R1", "(config-router)#");
        session().routerProtocol = c.process;
        std::vector<std::string> listed =
            modeCommandLines(commandTreeOf(lab()), "(config-router)#", DeviceKind::Router, session().treeProcess());
        listed.erase(listed.begin());
        EXPECT_EQ(wordsOf(listed, 20), c.mode) << where;
        EXPECT_EQ(wordsOf(contextHelp(commandTreeOf(lab()), session(), lab(), "n").candidates, 40), c.n) << where;
        EXPECT_EQ(wordsOf(contextHelp(commandTreeOf(lab()), session(), lab(), "no ").candidates, 40), c.no) << where;
        EXPECT_EQ(completeWord(commandTreeOf(lab()), session(), lab(), "ne"), c.ne) << where;
    }
}

// A configuration submode runs a line whose first two words it does not know
// in the global configuration mode (Enter enters "interface ethernet0" from
// an interface prompt, and sets "ip route" there although "ip" begins "ip
// address"). Help, completion and the completion lists read such a line
// there too; words the submode knows stay its own.
TEST_F(CommandHelp, ASubmodeReadsAGlobalLineAsTheGlobalModeDoes)
{
    struct Case { const char* device; const char* prompt; const char* typed; };
    const Case cases[] = {
        {"R1", "(config-if)#", "interface ethernet0 "},
        {"R1", "(config-if)#", "interface serial 0 "},
        {"R1", "(config-router)#", "interface ethernet 0 "},
        {"R1", "(config-line)#", "hostname "},
        {"R1", "(config-if)#", "int"},
        {"SW1", "(config-if)#", "interface fastethernet0/1 "},
        {"SW1", "(config-if)#", "ho"},
        {"R1", "(config-if)#", "ip route "},
        {"R1", "(config-if)#", "ip route 10.0.0.0 "},
        {"R1", "(config-if)#", "ip rou"},
        {"R1", "(config-router)#", "ip route "},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.device) + c.prompt + " [" + c.typed + "?]";
        const ContextHelpAnswer global = help(c.device, "(config)#", c.typed);
        const ContextHelpAnswer submode = help(c.device, c.prompt, c.typed);
        EXPECT_FALSE(global.candidates.empty()) << where;
        EXPECT_EQ(submode.candidates, global.candidates) << where;
        const std::string trimmed = platform::text::trimBlanks(c.typed);
        EXPECT_EQ(complete(c.device, c.prompt, trimmed), complete(c.device, "(config)#", trimmed)) << where;
        EXPECT_EQ(completions(c.device, c.prompt, trimmed), completions(c.device, "(config)#", trimmed)) << where;
    }
    // "shutdown" is the interface mode's own word; the global mode has none.
    EXPECT_EQ(wordsOf(help("R1", "(config-if)#", "shut").candidates, 40), "shutdown");
    // "ip address" and "ip access-group" are the interface mode's own.
    EXPECT_EQ(wordsOf(help("R1", "(config-if)#", "ip a").candidates, 40), "access-group|address");
    // Enter reads the lines where help does, and they leave the submode.
    const std::pair<const char*, Mode> entered[] = {{"ip route 10.0.0.0 255.0.0.0 10.0.0.2", Mode::Config},
                                                    {"interface serial 0", Mode::Interface},
                                                    {"hostname R1", Mode::Config}};
    for (const auto& [line, mode] : entered) {
        at("R1", "(config-router)#");
        session().typedLine = line;
        EXPECT_TRUE(execCmd(session(), lab()).runs()) << line;
        EXPECT_EQ(session().mode, mode) << line;
    }
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// Every line Enter accepts is one that "?" and Tab lead to: after each word
// "?" lists a row for it (the word, or the placeholder that takes it), after
// the whole line "?" offers the end of the command, and Tab completes each
// word to its tree word (a value to nothing), never to
// "Command not found" or "Ambigiuos Command" (Space, the key typed between
// the words; Tab also lists a word typed in full beside longer ones).
// Lines Enter accepts, at their prompts.
struct AcceptedLine { const char* device; const char* prompt; const char* line; };
const AcceptedLine kAcceptedLines[] = {
    {"R1", "#", "show ip route"},
    {"R1", "#", "sh ip ro"},
    {"R1", "#", "show interfaces serial0"},
    {"R1", "#", "show interfaces serial 0"},
    {"R1", "#", "ping 10.1.1.1"},
    {"R1", "#", "ping ipv6 2001:db8::1/64"},
    {"R1", "(config)#", "interface serial0"},
    {"R1", "(config)#", "interface ethernet0"},
    {"R1", "(config)#", "int e0"},
    {"R1", "(config)#", "interface serial 0.1 point-to-point"},
    {"R1", "(config)#", "interface loopback 0"},
    {"R1", "(config)#", "ip route 10.0.0.0 255.0.0.0 10.1.1.2"},
    {"R1", "(config)#", "ipv6 unicast-routing"},
    {"R1", "(config)#", "hostname R9"},
    {"R1", "(config)#", "do show ip route"},
    {"R1", "(config)#", "do sh int serial0"},
    {"R1", "(config-if)#", "ip address 10.1.1.1 255.255.255.0"},
    {"R1", "(config-if)#", "ipv6 address 2001:db8::1/64"},
    {"R1", "(config-if)#", "dialer map ip 10.1.1.2 5551234"},
    {"R1", "(config-if)#", "ipv6 address 2001:db8::/64 eui-64"},
    {"R1", "(config-if)#", "no shutdown"},
    {"R1", "(config-if)#", "encapsulation frame-relay"},
    {"R1", "(config)#", "banner motd #hi#"},
    {"R1", "(config)#", "ip nat inside source list 10 pool P1 overload"},
    {"R1", "#", "show ipv6 route"},
    {"R1", "#", "show IPV6 route"},
    {"R1", "#", "clock set 10:00:00 1 1 2005"},
    {"R1", "(config)#", "router rip"},
    {"R1", "(config-router)#", "network 10.0.0.0"},
    {"SW1", "(config)#", "do show vlan"},
    {"SW1", "(config-if)#", "switchport mode trunk"},
    {"R1", "(config-if)#", "dialer string 5551234"},
    {"R1", "(config-if)#", "interface ethernet0"},
    {"SW1", "#", "show vlan"},
    {"SW1", "#", "show vlan-membership"},
    {"SW1", "(config)#", "interface fastethernet0/1"},
    {"SW1", "(config)#", "interface range fastethernet 0/1 - 2"},
    {"SW1", "(config)#", "interface range fastethernet0/1 - 2"},
    {"SW1", "(config-if)#", "switchport access vlan 10"},
    {"WS1", ":", "ip address 10.1.1.5 255.255.255.0"},
};

TEST_F(CommandHelp, LinesEnterAcceptsAreListedAndCompletedOnTheWay)
{
    installShow(engine());
    auto hasWord = [](const std::vector<std::string>& candidates) { return !candidates.empty() && candidates != std::vector<std::string>{""}; };
    for (const auto& c : kAcceptedLines) {
        const std::string where = std::string(c.device) + c.prompt + " [" + c.line + "]";
        at(c.device, c.prompt);
        SessionState copy = session();
        copy.typedLine = c.line;
        if (!execCmd(copy, lab()).runs()) {
            ADD_FAILURE() << where << " is not accepted";
            continue;
        }
        const std::vector<std::string> words = platform::text::split(c.line, ' ');
        std::string typed;
        for (std::size_t k = 0; k < words.size(); ++k) {
            typed += (k ? " " : "") + words[k];
            if (words[0] == "do" && k == 0) continue;
            EXPECT_TRUE(hasWord(help(c.device, c.prompt, typed).candidates)) << where << " at [" << typed << "?]";
            at(c.device, c.prompt);
            const std::string completed = completeWord(commandTreeOf(lab()), session(), lab(), typed, CompletionKey::Space);
            EXPECT_NE(completed, kCommandNotFound) << where << " at [" << typed << "]";
            EXPECT_NE(completed, kAmbiguousCommand) << where << " at [" << typed << "]";
        }
        const auto end = help(c.device, c.prompt, typed + " ").candidates;
        EXPECT_TRUE(std::ranges::any_of(end, [](const std::string& l) { return l.find("carriage return") != std::string::npos; }))
            << where << " at [" << typed << " ?]: " << platform::text::join(end, 0, end.empty() ? 0 : end.size() - 1);
    }
}

} // namespace
} // namespace kestrun::test

namespace kestrun::test {
namespace {

// Letter case never changes how a word is read: every line Enter accepts,
// typed in capitals or in mixed case, runs to the same mode, and after each
// of its words "?" lists, and Space and Tab complete, what the line as
// written gets there. A value keeps the case it was typed in.
TEST_F(CommandHelp, EveryWordReadsTheSameInAnyCase)
{
    installShow(engine());
    const auto mixed = [](std::string line) {
        bool up = false;
        for (char& ch : line)
            if (std::isalpha(static_cast<unsigned char>(ch))) ch = (up = !up) ? platform::text::upper(std::string(1, ch))[0] : ch;
        return line;
    };
    const auto enter = [&](const AcceptedLine& c, const std::string& line) {
        at(c.device, c.prompt);
        SessionState copy = session();
        copy.typedLine = line;
        const Outcome out = execCmd(copy, lab());
        // A value may be echoed as typed ("Trying 2001:DB8::1").
        return std::make_tuple(out.runs(), out.nextMode, platform::text::lower(out.message.value_or("none")));
    };
    const auto completed = [&](const AcceptedLine& c, const std::string& typed, CompletionKey key) {
        at(c.device, c.prompt);
        return platform::text::lower(completeWord(commandTreeOf(lab()), session(), lab(), typed, key));
    };
    for (const auto& c : kAcceptedLines) {
        const std::vector<std::string> written = platform::text::split(c.line, ' ');
        for (const std::string& line : {platform::text::upper(c.line), mixed(c.line)}) {
            const std::string where = std::string(c.device) + c.prompt + " [" + line + "]";
            EXPECT_EQ(enter(c, line), enter(c, c.line)) << where;
            const std::vector<std::string> words = platform::text::split(line, ' ');
            std::string typed, asWritten;
            for (std::size_t k = 0; k < words.size(); ++k) {
                typed += (k ? " " : "") + words[k];
                asWritten += (k ? " " : "") + written[k];
                for (const std::string& blank : {"", " "})
                    EXPECT_EQ(help(c.device, c.prompt, typed + blank).candidates,
                              help(c.device, c.prompt, asWritten + blank).candidates)
                        << where << " at [" << typed << blank << "?]";
                for (const CompletionKey key : {CompletionKey::Space, CompletionKey::Tab})
                    EXPECT_EQ(completed(c, typed, key), completed(c, asWritten, key)) << where << " at [" << typed << "]";
            }
        }
    }
}

} // namespace
} // namespace kestrun::test
