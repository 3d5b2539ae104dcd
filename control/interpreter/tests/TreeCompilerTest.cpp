// The tree compiler refuses a faulty tree at build time, naming the line.
#include "CmdTreeCompiler.h"
#include "PlaceholderCatalog.h"

#include "InterpreterFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrun {
namespace {

// Compiles the text as a single source and turns the outcome into a number: the line carried by
// the CompileError, or 0 when the tree is accepted. The cases below count lines from 1, so 0
// cannot be mistaken for an expected fault. The message is written on a CompileError alone; after
// a successful compile the caller's string stays as it was. An exception of another type passes
// through and fails the test.
int faultLine(const std::string& text, std::string* message = nullptr)
{
    try {
        cmdtree::compile({{"t.tree", text}});
    } catch (const cmdtree::CompileError& e) {
        if (message) *message = e.what();
        return e.line();
    }
    return 0;
}

TEST(TreeCompiler, FaultsNameTheirLine)
{
    // The text is a std::string because one case is built at run time. What is expected in the
    // message is a fragment, so the rest of the wording may change without breaking the test.
    struct Case { const char* what; std::string text; int line; const char* says; };
    std::string deep = "kind router\nmode \"#\"\n";
    for (int i = 0; i < 11; ++i) deep += std::string(2 + 2 * i, ' ') + "w" + std::to_string(i) + " \"help\"" + (i < 10 ? ":" : "") + "\n";
    const Case cases[] = {
        {"unknown placeholder", "kind router\nmode \"#\"\n  ping \"p\":\n    <HOST> \"h\"\n", 4, "unknown placeholder <HOST>"},
        {"placeholder of another case", "kind router\nmode \"#\"\n  ping \"p\":\n    <word> \"h\"\n", 4, "unknown placeholder"},
        {"more than ten levels", deep, 13, "more than ten levels"},
        {"duplicate siblings", "kind router\nmode \"#\"\n  show \"s\"\n  Show \"t\"\n", 4, "duplicate sibling"},
        {"promise without words", "kind router\nmode \"#\"\n  show \"s\":\n  copy \"c\"\n", 3, "no words follow"},
        {"words without promise", "kind router\nmode \"#\"\n  show \"s\"\n    clock \"c\"\n", 4, "does not end in ':'"},
        {"no parameters", "kind router\nmode \"(config)#\"\n  ip \"i\":\n    routing set() \"r\"\n", 4, "1 to 4 parameters, not 0"},
        {"five parameters", "kind router\nmode \"(config)#\"\n  ip \"i\":\n    routing set(a,b,c,d,e) \"r\"\n", 4, "not 5"},
        {"empty parameter", "kind router\nmode \"(config)#\"\n  ip \"i\":\n    routing set(a,,b) \"r\"\n", 4, "empty parameter"},
        {"empty help", "kind router\nmode \"#\"\n  show \"\"\n", 3, "no help text"},
        {"missing help", "kind router\nmode \"#\"\n  show\n", 3, "no help text"},
        {"empty message", "kind router\nmode \"#\"\n  show msg \"\" \"s\"\n", 3, "empty message"},
        {"empty prompt", "kind router\nmode \"\"\n", 2, "empty prompt"},
        {"shorter sibling never typable", "kind router\nmode \"#\"\n  copy \"c\"\n  copyall \"a\"\n", 4, "one begins the other"},
        {"unknown subtree", "kind router\nmode \"#\"\n  use NOPE\n", 3, "unknown subtree"},
        {"tab indentation", "kind router\nmode \"#\"\n\tshow \"s\"\n", 3, "tab"},
        {"parameters that are never used", "kind router\nmode \"#\"\n  show set(a) \"s\":\n    clock \"c\"\n", 3, "never used"},
        {"parameters under another word's handler",
         "kind router\nmode \"(config-if)#\"\n  no run(pending) \"n\":\n    shutdown set(shutdown) \"s\"\n", 4,
         "names its own handler"},
        {"mask twice", "kind router\nmode \"(config-if)#\"\n  ip \"i\":\n    <A.B.C.D> mask mask \"m\"\n", 4,
         "mask given twice"},
        {"mask on a word", "kind router\nmode \"(config-if)#\"\n  netmask mask \"m\"\n", 3, "not to 'netmask'"},
        {"mask on another placeholder", "kind router\nmode \"(config-if)#\"\n  ip \"i\":\n    <WORD> mask \"m\"\n", 4,
         "not to '<WORD>'"},
        {"unknown process", "kind router\nmode \"(config-router)#\" for isis\n", 2, "unknown routing process 'isis'"},
        {"words after the process", "kind router\nmode \"(config-router)#\" for rip ospf\n", 2, "for PROCESS"},
        {"one process twice", "kind router\nmode \"(config-router)#\" for rip\n  version \"v\"\nmode \"(config-router)#\" for rip\n",
         4, "for rip already given"},
        // A source emptied or cut before its first item fails the build.
        {"empty source", "", 1, "holds no command item"},
        {"blank source", "\n  \n\n", 3, "holds no command item"},
        {"comments only", "# router modes\n", 1, "holds no command item"},
        {"modes without items", "kind router\nmode \"#\"\nmode \"(config)#\"\n", 3, "holds no command item"},
        {"a process section beside one for every process",
         "kind router\nmode \"(config-router)#\"\n  version \"v\"\nmode \"(config-router)#\" for rip\n", 4,
         "each of its sections names one"},
    };
    for (const auto& c : cases) {
        std::string message;
        // If a faulty text is accepted, the line is 0 and the message empty, so this check and the
        // next both fail. Neither stops the loop, and the remaining cases still run.
        EXPECT_EQ(faultLine(c.text, &message), c.line) << c.what << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    }
}

TEST(TreeCompiler, AmbiguityExceptionsAndSharedSubtreesAreAccepted)
{
    // Here "ip" begins "ipv6" and "vlan" begins "vlan-membership", yet both pairs must compile,
    // unlike "copy" before "copyall" in the faults above. PING is used in two modes to show that a
    // subtree can be repeated.
    const std::string text =
        "define PING\n"
        "  ping \"p\":\n"
        "    <A.B.C.D> \"a\"\n"
        "kind router\n"
        "mode \"(config)#\"\n"
        "  ip \"i\":\n    routing set(ip_routing) \"r\"\n"
        "  ipv6 \"6\":\n    enable \"e\"\n"
        "  use PING\n"
        "mode \"#\"\n"
        "  show \"s\":\n    vlan \"v\"\n    vlan-membership \"m\"\n"
        "  use PING\n";
    auto tree = cmdtree::compile({{"t.tree", text}});
    // The first words are ip, ipv6, ping, show and ping, in source order across both modes. The
    // check is fatal because the lines below index into this level.
    ASSERT_EQ(tree.levels[0].size(), 5u);
    EXPECT_EQ(tree.levels[0][2].command, "ping");
    EXPECT_EQ(tree.levels[0][4].command, "ping");
    EXPECT_EQ(tree.levels[0][4].prompt, "#");
    // Authored order is kept and children point at their parent.
    EXPECT_EQ(tree.levels[1][0].command, "routing");
    // A child's ref holds the index value stored in its parent's row, not the parent's position in
    // the vector.
    EXPECT_EQ(tree.levels[1][0].ref, tree.levels[0][0].index);
    // Second words of both modes share one level: routing, enable, the address under the first
    // ping, vlan, then vlan-membership at position 4.
    EXPECT_EQ(tree.levels[1][4].command, "vlan-membership");
}

// A router mode written per process: one first word per section, each
// section's first words tagged with its process (and only those).
TEST(TreeCompiler, ModeSectionsPerProcessShareTheirPromptAndTagTheirFirstWords)
{
    // The word "network" stands in both sections under the same prompt. It is no duplicate
    // sibling, because the sections belong to different processes, and its two forms take
    // different words after it.
    const std::string text =
        "kind router\n"
        "mode \"(config)#\"\n  router \"r\"\n"
        "mode \"(config-router)#\" for rip\n  network \"n\":\n    <A.B.C.D> \"a\"\n  version \"v\":\n    <NUMBER1> \"n\"\n"
        "mode \"(config-router)#\" for ospf\n  network \"n\":\n    <A.B.C.D> \"a\":\n      <A.B.C.D> \"w\"\n";
    auto tree = cmdtree::compile({{"t.tree", text}});
    std::vector<std::string> firstWords;
    // A row without a process leaves a trailing space, hence "(config)# router " in the expected
    // list.
    for (const auto& r : tree.levels[0]) firstWords.push_back(r.prompt + " " + r.command + " " + r.process);
    EXPECT_EQ(firstWords, (std::vector<std::string>{"(config)# router ", "(config-router)# network rip",
                                                    "(config-router)# version rip", "(config-router)# network ospf"}));
    const std::string sql = cmdtree::toSql(tree);
    // Indexes of first words start at 1 and run on across modes: router is 1, network for rip 2,
    // version 3 and network for ospf 4.
    EXPECT_NE(sql.find("INSERT INTO cmdprocesses([index],process) VALUES(2,'rip');"), std::string::npos);
    EXPECT_NE(sql.find("INSERT INTO cmdprocesses([index],process) VALUES(4,'ospf');"), std::string::npos);
    std::size_t tagged = 0;
    // Searching again from one character past the last hit counts the inserts. Three are expected,
    // for the two rip words and the ospf word; the placeholders below them get none.
    for (std::size_t at = sql.find("INTO cmdprocesses"); at != std::string::npos; at = sql.find("INTO cmdprocesses", at + 1)) ++tagged;
    EXPECT_EQ(tagged, 3u) << "the global mode's word names no process";
}

// Every row that hands over parameters names one handler: its own, else the
// mode's writer (a router's interface columns in its interface modes, the
// device's variables everywhere else).
TEST(TreeCompiler, ParameterRowsNameTheirHandler)
{
    // The placeholder under mtu has parameters but no run(), so its handler depends on the mode.
    // The word shutdown names its own, and the same subtree is placed in four modes to compare the
    // two.
    const std::string text =
        "define WORDS\n"
        "  mtu \"m\":\n    <NUMBER> set(mtu) \"n\"\n"
        "  shutdown set(shutdown) run(markDown) \"s\"\n"
        "kind router\n"
        "mode \"(config-if)#\"\n  use WORDS\n"
        "mode \"(config-subif)#\"\n  use WORDS\n"
        "mode \"(config-line)#\"\n  use WORDS\n"
        "kind switch\n"
        "mode \"(config-if)#\"\n  use WORDS\n";
    auto tree = cmdtree::compile({{"t.tree", text}});
    std::vector<std::string> handlers;
    for (const auto& r : tree.levels[1]) handlers.push_back(r.handler);
    // The second level holds one <NUMBER> row per use, in source order. The first and last have
    // the same prompt, "(config-if)#", but the router's row gets interfaceColumns and the switch's
    // setVariables, so the kind counts as well as the prompt.
    EXPECT_EQ(handlers, (std::vector<std::string>{"interfaceColumns", "interfaceColumns", "setVariables", "setVariables"}));
    // An explicit run() wins over the mode's writer, also in the router's interface modes.
    for (const auto& r : tree.levels[0])
        if (r.command == "shutdown") EXPECT_EQ(r.handler, "markDown") << r.prompt;
}

// "mask" marks the placeholder that reads a subnet mask: its row, and only
// its row, is stored in the mask table, wherever a shared subtree puts it.
TEST(TreeCompiler, MaskPositionsAreStoredByLevelAndIndex)
{
    // The subtree lands at two depths. Under "ip address" its second placeholder is at level 3,
    // counting from 0; under "address" alone it is at level 2. The command word spelt "mask" and
    // the plain address below it must stay unmarked.
    const std::string text = "define ADDRESS\n"
                             "  <A.B.C.D> \"a\":\n"
                             "    <A.B.C.D> mask set(ip, mask) \"m\"\n"
                             "kind router\n"
                             "mode \"(config-if)#\"\n"
                             "  ip \"i\":\n    address \"a\":\n      use ADDRESS\n"
                             "  mask \"a word spelt mask\":\n    <A.B.C.D> \"any address\"\n"
                             "mode \"(config-subif)#\"\n"
                             "  address \"a\":\n    use ADDRESS\n";
    const auto tree = cmdtree::compile({{"t.tree", text}});
    std::vector<std::pair<int, int>> marked;
    for (int level = 0; level < cmdtree::kLevels; ++level)
        for (const auto& r : tree.levels[level])
            if (r.readsMask) marked.emplace_back(level, r.index);
    // The outer loop goes by level, so the mark of the later mode comes first. Its index is 2
    // because the unmarked first address under "ip address" already took index 1 at level 2.
    EXPECT_EQ(marked, (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}}));
    const std::string sql = cmdtree::toSql(tree);
    EXPECT_NE(sql.find("INSERT INTO cmdmasks(level,[index]) VALUES(3,1);"), std::string::npos);
    EXPECT_NE(sql.find("INSERT INTO cmdmasks(level,[index]) VALUES(2,2);"), std::string::npos);
    std::size_t rows = 0;
    for (std::size_t at = sql.find("INTO cmdmasks"); at != std::string::npos; at = sql.find("INTO cmdmasks", at + 1)) ++rows;
    EXPECT_EQ(rows, 2u);
}

TEST(TreeCompiler, ShippedTreeHoldsTogether)
{
    std::vector<cmdtree::SourceFile> sources;
    for (const char* f : {"shared.tree", "router.tree", "switch.tree", "workstation.tree"})
        sources.push_back({f, test::readSource(std::string("data/commands/") + f)});
    // The four sources go through one compile call and form one tree. A CompileError is not caught
    // here, so a fault in the shipped files fails the test.
    auto tree = cmdtree::compile(sources);
    std::set<std::string> used;
    for (int level = 1; level < cmdtree::kLevels; ++level)
        for (const auto& r : tree.levels[level])
            if (r.command[0] == '<') used.insert(r.command);
    // Placeholders are gathered from the second level down, and the set reduces repeats to one
    // check per name.
    for (const auto& p : used) EXPECT_TRUE(isKnownPlaceholder(p)) << p;
    // Modes that keep an interface or line context name themselves as next
    // prompt, so a command there does not throw the context away.
    for (const auto& r : tree.levels[0]) {
        if (r.prompt == "(config-if)#" || r.prompt == "(config-line)#" || r.prompt == "(config-subif)#" ||
            r.prompt == "(config-if-range)#")
            EXPECT_EQ(r.nextPrompt, r.prompt) << r.command << " at " << r.prompt;
        // Applies to the first words of all modes, not just those named above; the highest index
        // accepted is 32767.
        EXPECT_LT(r.index, 32768);
    }
    // Every kind has its first words for "do".
    std::set<int> kinds;
    for (const auto& [word, kind] : tree.prevModeCommands) kinds.insert(kind);
    // The comparison is exact: a missing kind fails, and so does a number other than 1 or 2.
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));
}

} // namespace
} // namespace kestrun
