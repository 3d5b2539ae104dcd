// The walk over a small fixture tree: one-word commands, the multi-word walk
// with its ambiguity exceptions, every completion path, and "do".
#include "LabAccess.h"
#include "InterpreterFixture.h"

#include "ConsoleServices.h"
#include "InstallInterpreter.h"
#include "SyntaxEvaluator.h"

#include <stdexcept>

namespace kestrun::test {
namespace {

// The words a handler got, each as the walk matched it.
std::vector<std::string> wordsOf(const MatchedLine& m)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < m.size(); ++i) words.push_back(m.at(i));
    return words;
}

const char* const kFixtureTree = R"(
define IFACE-WORDS
  desc "Description":
    <WORD> set(description) "Text"
  no "Negate":
    shutdown set(shutdown) "Shut down"
  deep "Deep chain":
    l1 "Level 1":
      end_cmd set(p1)
      l2 "Level 2":
        l3 "Level 3":
          l4 "Level 4":
            l5 "Level 5":
              l6 "Level 6":
                l7 "Level 7":
                  end_cmd set(p7)
                  l8 "Level 8":
                    l9 set(p9) msg "nine" "Level 9"
  mtu "Set the MTU":
    <NUMBER> set(mtu) "Bytes"

kind router
mode ">"
  enable -> "#" "Turn on privileged commands"
mode "#"
  configure -> "(config)#" "Enter configuration mode":
    terminal "From the terminal"
  copy run(pending) "Copy":
    running-config "Running":
      startup-config msg "Copied" "Startup"
  show run(pending) "Show":
    vlan "VLANs"
    vlan-brief "VLAN summary"
    version "Version"
    ip "IP":
      end_cmd
      rip "RIP"
      route "Routes"
  reload "Halt and restart"
  locked disabled "Locked word"
  save "Save":
    end_cmd set(saved, twice)
    all "Everything"
  erase run(pending) "Erase":
    startup-config "Startup"
  setup -> "(config-if)#" "Set up":
    end_cmd set(setup)
  ipa "Word beginning with ip"
  ipb "Another word beginning with ip"
mode "do"
  configure "Enter configuration mode":
    terminal msg "This particular command is disabled at this level" "From the terminal"
mode "(config)#"
  ip "IP":
    address "Address":
      <A.B.C.D> "Address":
        <A.B.C.D> set(ip_address, mask_address) "Mask"
  ipv6 "IPv6":
    enable "Enable"
  hostname "Host name":
    <WORD> set(hostname) "Name"
  dial "Dial":
    x "X"
  dialer "Dialer":
    y "Y"
  dialer-list "Dialer list":
    z "Z"
  note "Note":
    <WORD> msg "noted" "Text"
  remark "Remark":
    <LINE> set(remark) "Text"
  a "A":
    b "B":
      c "C":
        <WORD> set(pc) "Word"
      d "D":
        <WORD> "Word":
          end_cmd set(pd)
      e "E":
        <WORD> "Word":
          more "More"
  tag -> "(config-if)#" "Tag":
    <WORD> "Word":
      end_cmd set(tagged)
  interface -> "(config-if)#" run(selectInterface) "Interface":
    loop "Loop":
      <LOOPBACK_NUM> "Number"
  banner "Banner":
    motd "Message of the day":
      <BANNER> set(banner_motd) "Text"
mode "(config-if)#"
  use IFACE-WORDS
  ipv6 "IPv6":
    address run(pending) "Address":
      <ipv6-prefix/prefixlength> "Prefix"
kind switch
mode "(config-if)#"
  use IFACE-WORDS
)";

class CommandWalk : public InterpreterFixture {
protected:
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useTree(kFixtureTree);
        device(DeviceKind::Router, "R1");
    }
    void refuseInterfaceCommands()
    {
        provideCommandHandler(engine(), "interfaceColumns", {[this](SessionState&, Lab&, const MatchedLine& m, Outcome out) {
                                  calls.push_back("refused " + platform::text::join(wordsOf(m), 0, m.size() - 1));
                                  out.found = false;
                                  return out;
                              }, {}});
    }
};

TEST_F(CommandWalk, OneWordCommands)
{
    struct Case { const char* prompt; const char* line; const char* answer; const char* promptAfter; const char* calls; };
    const Case cases[] = {
        {"#", "reload", "ok", "#", ""},
        {"#", "rel", "ok", "#", ""},
        {"#", "RELOAD", "ok", "#", ""},
        {"#", "locked", "command is disabled", "#", ""},
        {"#", "erase", "incomplete command", "#", ""},
        {"#", "co", "ambigious command", "#", ""},
        {"#", "show", "incomplete command", "#", ""},
        {"#", "nothing", "Command Not Found", "#", ""},
        {"#", "enable", "Command Not Found", "#", ""},          // only at ">"
        {">", "en", "ok", "#", ""},
        // end_cmd that executes: handler chosen with the prompt in force
        {"#", "save", "ok", "#", "setVariables[saved,twice]"},
        {"#", "setup", "ok", "(config-if)#", "setVariables[setup]"},
    };
    for (const auto& c : cases) {
        run(c.line, c.prompt);
        EXPECT_EQ(answer(), c.answer) << c.line;
        EXPECT_EQ(promptOf(session().mode), c.promptAfter) << c.line;
        EXPECT_EQ(callList(), c.calls) << c.line;
    }
    run("rel", "#");
    EXPECT_EQ(lineValues.commandWord, "reload");
    EXPECT_EQ(lineValues.commandWords[0], "reload");
    EXPECT_EQ(session().typedLine, "rel");
    run("sav'[", "#");
    EXPECT_EQ(session().typedLine, "sav'[");
    EXPECT_EQ(answer(), "Command Not Found");
    // Another kind has its own words.
    device(DeviceKind::Switch, "SW1");
    run("reload", "#");
    EXPECT_EQ(answer(), "Command Not Found");
}

TEST_F(CommandWalk, OneWordContextReset)
{
    session().interfaceContext = "serial0";
    run("setup", "#");                       // enters (config-if)#: context kept
    EXPECT_EQ(session().interfaceContext, "serial0");
    run("reload", "#");
    EXPECT_EQ(session().interfaceContext, "");
}

TEST_F(CommandWalk, AmbiguityAndItsExceptions)
{
    struct Case { const char* prompt; const char* line; const char* answer; const char* words; };
    const Case cases[] = {
        {"#", "show v", "ambigious command", "show"},
        {"#", "show vla", "ambigious command", "show"},
        {"#", "show vlan", "ok", "show/vlan"},
        {"#", "show vlan anything more", "ok", "show/vlan"},  // "vlan" completes at once
        {"#", "show ver", "ok", "show/version"},
        {"#", "show ip r", "ambigious command", "show/ip"},
        {"#", "co r", "ambigious command", ""},
        {"(config)#", "ip address 10.0.0.1 255.0.0.0", "ok", "ip/address"},
        {"(config)#", "IP address 10.0.0.1 255.0.0.0", "ok", "ip/address"},   // in any letter case
        {"(config)#", "ipv enable", "ok", "ipv6/enable"},
        {"(config)#", "dial x", "ok", "dial/x"},
        {"(config)#", "dialer y", "ok", "dialer/y"},
        {"(config)#", "diale y", "ambigious command", ""},
        {"#", "ip x", "ambigious command", ""},   // several words begin with "ip" and none is "ip"
    };
    for (const auto& c : cases) {
        run(c.line, c.prompt);
        EXPECT_EQ(answer(), c.answer) << c.line;
        EXPECT_EQ(words(), c.words) << c.line;
    }
}

TEST_F(CommandWalk, CompletionPaths)
{
    struct Case { const char* prompt; const char* line; const char* answer; const char* promptAfter; std::optional<std::string> message; const char* calls; };
    const Case cases[] = {
        // A: placeholder, then its end_cmd row; the words end with the empty placeholder entry
        {"(config)#", "a b d x", "ok", "(config)#", std::nullopt, "setVariables[pd]"},
        {"(config)#", "a b e x", "incomplete command", "(config)#", std::nullopt, ""},
        {"(config)#", "tag x", "ok", "(config-if)#", std::nullopt, "setVariables[tagged]"},
        // C: placeholder that ends the command without executing; its message
        {"(config)#", "note x", "ok", "(config)#", "noted", ""},
        // E: placeholder that executes as the last word
        {"(config)#", "a b c x", "ok", "(config)#", std::nullopt, "setVariables[pc]"},
        {"(config)#", "hostname R9", "ok", "(config)#", std::nullopt, "setVariables[hostname]"},
        {"(config)#", "ip address 10.0.0.1 255.0.0.0", "ok", "(config)#", std::nullopt,
         "setVariables[ip_address,mask_address]"},
        // X: a word that ends the command, with its message
        {"#", "copy running-config startup-config", "ok", "#", "Copied", "pending"},
        {"#", "copy running-config startup-config extra", "Command Not Found", "#", std::nullopt, ""},
        // Y: the words ran out on a word with an end_cmd row, or without one
        {"#", "show ip", "ok", "#", std::nullopt, "pending"},
        {"#", "save all", "ok", "#", std::nullopt, ""},
        {"#", "configure terminal", "ok", "(config)#", std::nullopt, ""},
        {"#", "erase startup", "ok", "#", std::nullopt, "pending"},
        {"(config)#", "a b", "incomplete command", "(config)#", std::nullopt, ""},
        // Z: the tenth word
        {"(config-if)#", "deep l1 l2 l3 l4 l5 l6 l7 l8 l9", "ok", "(config-if)#", "nine",
         "interfaceColumns[p9]"},
        {"(config-if)#", "deep l1 l2 l3 l4 l5 l6 l7 l8 l9 l10", "Command Not Found", "(config-if)#", std::nullopt, ""},
        // placeholder refused
        {"(config)#", "hostname R-9", "Command Not Found", "(config)#", std::nullopt, ""},
        {"(config-if)#", "mtu 1500", "Command Not Found", "(config-if)#", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        run(c.line, c.prompt);
        EXPECT_EQ(answer(), c.answer) << c.line;
        EXPECT_EQ(promptOf(session().mode), c.promptAfter) << c.line;
        EXPECT_EQ(outcome.message, c.message) << c.line;
        EXPECT_EQ(callList(), c.calls) << c.line;
    }
}

TEST_F(CommandWalk, HandlerChoiceAndRefusals)
{
    run("mtu 1200", "(config-if)#");
    EXPECT_EQ(callList(), "interfaceColumns[mtu]");
    device(DeviceKind::Switch, "SW1");
    run("mtu 1200", "(config-if)#");
    EXPECT_EQ(callList(), "setVariables[mtu]");

    device(DeviceKind::Router, "R1");
    refuseInterfaceCommands();
    struct Case { const char* line; const char* answer; };
    const Case cases[] = {
        {"desc text", "Command Not Found"},                    // E: the refusal stands
        {"no shutdown", "Command Not Found"},                  // X: stands
        {"deep l1", "Command Not Found"},                      // Y at word 1: stands
        {"deep l1 l2 l3 l4 l5 l6 l7", "Command Not Found"},    // Y at word 7: stands
    };
    for (const auto& c : cases) {
        run(c.line, "(config-if)#");
        EXPECT_EQ(answer(), c.answer) << c.line;
        EXPECT_EQ(calls.size(), 1u) << c.line;
    }
}

// Where the tree reads a mask, the walk of a line that runs takes only one
// whose bits are contiguous: a mask with a gap is a word the placeholder does
// not take, and the handler never sees it. The handler reads the mask there
// by its place in the tree, not among the line's addresses. An address where
// the tree reads no mask is taken whatever its bits. Both tree sources agree.
TEST_F(CommandWalk, AMarkedPositionTakesOnlyAContiguousMask)
{
    useTree(R"(
kind router
mode "(config)#"
  address run(readMask) "Address":
    <A.B.C.D> "Address":
      <A.B.C.D> mask "Mask"
  pool run(readMask) "Pool":
    <A.B.C.D> "First":
      <A.B.C.D> "Last":
        netmask "Mask follows":
          <A.B.C.D> mask "Mask"
  route run(readMask) "Route":
    <A.B.C.D> "Network":
      <A.B.C.D> "Mask"
)");
    device(DeviceKind::Router);
    provideCommandHandler(engine(), "readMask", {[this](SessionState&, Lab&, const MatchedLine& m, Outcome out) {
                              calls.push_back("mask=" + m.mask());
                              return out;
                          }, {}});
    struct Case {
        const char* typed;
        const char* mask;   // its normal form; nullptr: a gap
    };
    const Case cases[] = {
        {"255.255.255.0", "255.255.255.0"}, {"0.0.0.0", "0.0.0.0"},         {"255.255.255.255", "255.255.255.255"},
        {"128.0.0.0", "128.0.0.0"},         {"255.255.240.000", "255.255.240.0"}, {"255.255.255.254", "255.255.255.254"},
        {"255.0.255.0", nullptr},           {"255.255.0.255", nullptr},     {"0.0.0.255", nullptr},
        {"254.255.255.0", nullptr},         {"255.255.240.001", nullptr},   {"10.1.1.1", nullptr},
    };
    SqlTree sql(*db);
    for (TreeSource* tree : {static_cast<TreeSource*>(&commandTreeOf(lab())), static_cast<TreeSource*>(&sql)}) {
        for (const Case& c : cases) {
            for (const std::string line : {"address 10.0.0.1 " + std::string(c.typed),
                                           "pool 10.0.0.1 10.0.0.9 netmask " + std::string(c.typed)}) {
                runOver(*tree, line, "(config)#");
                EXPECT_EQ(answer(), c.mask ? "ok" : "Command Not Found") << line;
                EXPECT_EQ(callList(), c.mask ? "mask=" + std::string(c.mask) : "") << line;
            }
            runOver(*tree, "route 10.0.0.0 " + std::string(c.typed), "(config)#");
            EXPECT_EQ(callList(), "mask=") << c.typed;
        }
    }
}

TEST_F(CommandWalk, ARefusedLineLeavesTheModeAsItWas)
{
    // The walk accepts the line and picks the next mode; the handler then
    // refuses it (OSPF takes more words): nothing of the mode change remains.
    useTree(R"(
kind router
mode "(config)#"
  network -> "(config-router)#" "Network":
    <A.B.C.D> run(network) "Address"
)");
    device(DeviceKind::Router);
    // A handler that refuses the line under OSPF, as the real one does.
    provideCommandHandler(engine(), "network", {[](SessionState& s, Lab&, const MatchedLine&, Outcome out) {
                              out.found = s.routerProtocol != RouterProtocol::Ospf;
                              return out;
                          }, {}});
    session().routerProtocol = RouterProtocol::Ospf;
    run("network 10.0.0.0", "(config)#");
    EXPECT_EQ(answer(), "Command Not Found");
    EXPECT_FALSE(outcome.nextMode.has_value());
    EXPECT_EQ(promptOf(session().mode), "(config)#");
    session().routerProtocol = RouterProtocol::Rip;
    run("network 10.0.0.0", "(config)#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(promptOf(session().mode), "(config-router)#");
}

TEST_F(CommandWalk, ContextAndRangeResets)
{
    auto& s = session();
    s.interfaceContext = "serial0";
    s.rangePorts[3] = "fastethernet0/3";
    run("tag x", "(config)#");                // A into (config-if)#: context kept, range cleared
    EXPECT_EQ(s.interfaceContext, "serial0");
    EXPECT_EQ(s.rangePorts[3], "");
    s.rangePorts[3] = "fastethernet0/3";
    run("desc text", "(config-if)#");         // E: nothing reset
    EXPECT_EQ(s.interfaceContext, "serial0");
    EXPECT_EQ(s.rangePorts[3], "fastethernet0/3");
    run("note x", "(config)#");               // C into (config)#
    EXPECT_EQ(s.interfaceContext, "");
}

TEST_F(CommandWalk, ParameterCountBeyondFour)
{
    db->execute("UPDATE tblsublabcmds3 SET paramcount = 5, param2 = 'b2', param3 = 'b3', param4 = 'b4' WHERE param1 = 'pc'");
    loadCommandTree(lab());
    run("a b c x", "(config)#");
    EXPECT_EQ(callList(), "setVariables[pc,b2,b3,b4,]");
}

TEST_F(CommandWalk, BannerLinesCompleteAtTheirPlaceholder)
{
    run("banner motd #Welcome to R1# and more words", "(config)#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(callList(), "setVariables[banner_motd]");
    EXPECT_EQ(handedValue(lineValues, 0), "Welcome to R1");
    run("banner motd #unclosed", "(config)#");
    EXPECT_EQ(answer(), "Command Not Found");
}

TEST_F(CommandWalk, Ipv6PrefixWithEui64GoesStraightToTheDispatch)
{
    run("ipv6 address 2001::/64 eui-64", "(config-if)#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(callList(), "pending");
    run("ipv6 address 2001::/64 other", "(config-if)#");
    EXPECT_EQ(answer(), "Command Not Found");
}

TEST_F(CommandWalk, DoRunsPrivilegedCommands)
{
    struct Case { const char* prompt; const char* line; const char* answer; const char* promptAfter; std::optional<std::string> message; const char* calls; };
    const Case cases[] = {
        {"(config)#", "do show ver", "ok", "(config)#", std::nullopt, "pending"},
        {"(config-if)#", "do show ip", "ok", "(config-if)#", std::nullopt, "pending"},
        {"(config)#", "do reload", "ok", "#", std::nullopt, ""},                     // one word: not restored
        {"(config)#", "do rel", "ok", "#", std::nullopt, ""},
        // one word with an end_cmd row: the handler is chosen as at the privileged prompt
        {"(config-if)#", "do setup", "ok", "(config-if)#", std::nullopt, "setVariables[setup]"},
        {"(config)#", "do save", "ok", "#", std::nullopt, "setVariables[saved,twice]"},
        {"(config)#", "do configure terminal", "ok", "(config)#", "This particular command is disabled at this level", ""},
        // abbreviated, the refused line is refused all the same
        {"(config)#", "do conf t", "ok", "(config)#", "This particular command is disabled at this level", ""},
        {"(config-if)#", "do c t", "ambigious command", "(config-if)#", std::nullopt, ""},   // cut to "c"
        {"(config)#", "do configure terminal now", "ok", "(config)#", "This particular command is disabled at this level", ""},
        {"(config)#", "do co anything", "ambigious command", "(config)#", std::nullopt, ""},     // cut to "co"
        {"(config)#", "do nothing here", "Command Not Found", "(config)#", std::nullopt, ""},
        {"#", "do show ver", "Command Not Found", "#", std::nullopt, ""},           // "do" is a word there
        {"(config)#", "do copy running-config startup-config", "ok", "(config)#", "Copied", "pending"},
    };
    for (const auto& c : cases) {
        run(c.line, c.prompt);
        EXPECT_EQ(answer(), c.answer) << c.line;
        EXPECT_EQ(promptOf(session().mode), c.promptAfter) << c.line;
        EXPECT_EQ(outcome.message, c.message) << c.line;
        EXPECT_EQ(callList(), c.calls) << c.line;
    }
}

TEST_F(CommandWalk, QuotesStayValuesAndTheLineKeepsThemAsTyped)
{
    run("hostname a'b", "(config)#");
    EXPECT_EQ(answer(), "Command Not Found");   // a name is letters and digits
    EXPECT_EQ(session().typedLine, "hostname a'b");
    run("show ver'; DROP TABLE tblsublabcmds; --", "#");
    EXPECT_EQ(answer(), "Command Not Found");
    EXPECT_TRUE(db->tableExists("tblsublabcmds"));
}

// Quotes, brackets and the pattern characters of LIKE are plain characters:
// a typed word matches only the tree words it begins, and a value reaches the
// handler and the recorded values exactly as typed. The tree tables in the
// database answer alike.
TEST_F(CommandWalk, TypedCharactersStandForThemselves)
{
    std::vector<std::string> path;
    provideCommandHandler(engine(), "setVariables", {[&path](SessionState&, Lab&, const MatchedLine& m, Outcome out) {
                              path = wordsOf(m);
                              return out;
                          }, {}});
    struct Case { const char* prompt; const char* line; const char* answer; const char* value; };
    const Case cases[] = {
        {"(config)#", "remark it's", "ok", "it's"},
        {"(config)#", "remark [draft]", "ok", "[draft]"},
        {"(config)#", "remark 100%", "ok", "100%"},
        {"(config)#", "remark a_b\\c''", "ok", "a_b\\c''"},
        {"(config)#", "banner motd #it's [here] 100%_#", "ok", "it's [here] 100%_"},
        {"(config)#", "note a'b", "Command Not Found", ""},
        // a typed "%" or "_" is no wildcard, at any level
        {"#", "%", "Command Not Found", ""},
        {"#", "r%", "Command Not Found", ""},
        {"#", "re_oad", "Command Not Found", ""},
        {"#", "s%w version", "Command Not Found", ""},
        {"#", "s_ow version", "Command Not Found", ""},
        {"#", "show %", "Command Not Found", ""},
        {"#", "show v_rsion", "Command Not Found", ""},
        {"#", "show vlan_", "Command Not Found", ""},
        {"#", "show \\", "Command Not Found", ""},
        {"(config)#", "do s%", "Command Not Found", ""},
        {"(config)#", "re%mark x", "Command Not Found", ""},
        // the same words without the characters
        {"#", "rel", "ok", ""},
        {"#", "sh version", "ok", ""},
        {"#", "show vlan-", "ok", ""},
    };
    SqlTree tables(*db);
    for (const auto& c : cases) {
        for (TreeSource* tree : {static_cast<TreeSource*>(&commandTreeOf(lab())), static_cast<TreeSource*>(&tables)}) {
            path.clear();
            lineValues = LineValues{};
            runOver(*tree, c.line, c.prompt);
            const std::string where = std::string(tree == &tables ? "tables: " : "memory: ") + c.line;
            EXPECT_EQ(answer(), c.answer) << where;
            EXPECT_EQ(handedValue(lineValues, 0), c.value) << where;
            if (!*c.value) continue;
            EXPECT_EQ(session().typedLine, c.line) << where;
            EXPECT_EQ(path, platform::text::split(c.line, ' ')) << where;
        }
    }
}

TEST_F(CommandWalk, DamagedRowsDoNotStopTheConsole)
{
    // Indexes past 16 bits and empty text columns.
    db->execute("UPDATE tblsublabcmds SET [index] = 70000, nextprompt = NULL, message = NULL WHERE command = 'save'");
    db->execute("UPDATE tblsublabcmds1 SET ref = 70000, paramcount = NULL, param1 = NULL WHERE command = 'end_cmd' AND param1 = 'saved'");
    db->execute("UPDATE tblsublabcmds SET nextprompt = NULL, message = NULL WHERE command = 'reload'");
    db->execute("UPDATE tblsublabcmds1 SET command = NULL WHERE command = 'all'");
    loadCommandTree(lab());
    run("save", "#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(promptOf(session().mode), "#");
    EXPECT_EQ(callList(), "setVariables[]");
    run("reload", "#");
    EXPECT_EQ(answer(), "ok");
    EXPECT_EQ(promptOf(session().mode), "#");
    EXPECT_EQ(outcome.message, std::nullopt);
    run("save all", "#");
    EXPECT_EQ(answer(), "Command Not Found");
}

TEST_F(CommandWalk, RemoveExtraSpaces)
{
    EXPECT_EQ(removeExtraSpaces("show  ip   route "), "show ip route");
    EXPECT_EQ(removeExtraSpaces("  show"), " show");
    EXPECT_EQ(removeExtraSpaces(""), "");
    EXPECT_EQ(removeExtraSpaces("a\tb"), "a\tb");
}

// A line runs on the session inside a transaction of the lab: a line its
// handler refuses, or one that is not complete, leaves both as they were,
// whatever the handler wrote of the mode context or the lab; an accepted line
// hands its host name and mode context back through the outcome, and its
// placeholder values stay behind.
TEST_F(CommandWalk, OnlyAnAcceptedLineChangesTheSessionAndTheLab)
{
    auto writes = [this] {
        return db->scalar("SELECT count(*) FROM eigrp_asnum").toInt();
    };
    provideCommandHandler(engine(), "interfaceColumns", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                              testDatabase(lab).execute("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (1, 1)");
                              s.interfaceName = "changed";
                              out.hostName = "Changed";   // a host name goes back through the outcome
                              out.found = wordsOf(m) != std::vector<std::string>{"no", "shutdown"};   // refuses "no shutdown"
                              return out;
                          }, {}});
    auto& s = session();
    s.interfaceName = "serial0";
    s.interfaceContext = "serial0";
    s.hostName = "R1";
    for (const char* line : {"no shutdown", "deep l1 l2", "mtu 1199"}) {
        s.mode = Mode::Interface;
        s.typedLine = line;
        const Outcome out = execCmd(s, lab());
        EXPECT_FALSE(out.runs() && !out.rejected) << line;
        EXPECT_FALSE(out.context || out.hostName || out.telnet || out.nextMode) << line;
        EXPECT_EQ(writes(), 0) << line;
        EXPECT_EQ(s.interfaceName + " " + s.interfaceContext + " " + s.hostName, "serial0 serial0 R1") << line;
        EXPECT_EQ(s.mode, Mode::Interface) << line;
    }

    s.typedLine = "mtu 1200";
    const Outcome out = execCmd(s, lab());
    EXPECT_TRUE(out.runs());
    EXPECT_EQ(writes(), 1);
    ASSERT_TRUE(out.context && out.hostName);
    EXPECT_EQ(out.context->interfaceName, "changed");
    EXPECT_EQ(s.interfaceName + " " + s.hostName, "changed Changed");
}

// A database that fails answers the line with its reason; any other failure
// of a handler is a fault of the simulator and reaches the caller instead of
// passing as an answer. Either way what the handler wrote, its work tables
// included, goes with the line.
TEST_F(CommandWalk, OnlyDatabaseFailuresBecomeAnAnswer)
{
    const auto listed = [this] { return db->scalar("SELECT count(*) FROM used_address").toInt(); };
    installInterpreter(engine());
    auto& s = session();
    auto type = [&] {
        s.mode = Mode::Interface;
        s.typedLine = "no shutdown";
        return engine().services.execCmd(s, lab());
    };
    provideCommandHandler(engine(), "interfaceColumns", {[](SessionState&, Lab& lab, const MatchedLine&, Outcome) -> Outcome {
                              testDatabase(lab).execute("INSERT INTO used_address (address) VALUES ('10.1.1.1')");
                              throw platform::db::DbError(1, "the table is locked");
                          }, {}});
    EXPECT_EQ(type().message, "% Command failed: the table is locked");
    EXPECT_EQ(listed(), 0);
    provideCommandHandler(engine(), "interfaceColumns", {[](SessionState&, Lab& lab, const MatchedLine&, Outcome) -> Outcome {
                              testDatabase(lab).execute("INSERT INTO used_address (address) VALUES ('10.1.1.1')");
                              throw std::out_of_range("word 12 of 3");
                          }, {}});
    EXPECT_THROW(type(), std::out_of_range);
    EXPECT_EQ(listed(), 0);
}

} // namespace
} // namespace kestrun::test
