// Access-list entry lines as stored, the commands typed through the command
// tree and what they leave in the tables, and the checks of the packet path
// over the stored lists.
#include "AccessListCommands.h"
#include "CommandHandlers.h"
#include "ConfigFixture.h"
#include "Interpreter.h"
#include "../../pathengine/AccessListTables.h"
#include "../../pathengine/LaterChecks.h"
#include "../../pathengine/PathTables.h"
#include "RunningConfig.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace kestrun::acl {
namespace {

TEST(AccessListEntries, WildcardMatching)
{
    struct Case { const char* address; const char* pattern; const char* wildcard; bool matches; };
    const Case cases[] = {
        {"10.1.1.77", "10.1.1.0", "0.0.0.255", true},   {"10.1.2.1", "10.1.1.0", "0.0.0.255", false},
        {"192.168.9.9", "0.0.0.0", "255.255.255.255", true}, {"10.1.1.2", "10.1.1.1", "0.0.0.0", false},
        {"10.1.200.5", "10.1.0.5", "0.0.255.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(*ipv4::valueOf(c.address), *ipv4::valueOf(c.pattern), *ipv4::valueOf(c.wildcard)), c.matches)
            << c.address << " " << c.pattern << " " << c.wildcard;
    EXPECT_FALSE(ipv4::valueOf("10.1.1"));
    EXPECT_FALSE(ipv4::valueOf("10.1.1.256"));
}

// Lines typed at the routers of the default lab through the shipped command
// tree (abbreviations completed by the walk), and what the tables hold.
class AccessListCommands : public kestrun::testing::ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        loadCommandTree(lab());
    }

    // Runs the line at the current prompt; the console would apply the mode.
    Outcome type(const std::string& line)
    {
        s().typedLine = line;
        Outcome o = execCmd(s(), lab());
        if (o.found && o.nextMode) s().mode = *o.nextMode;
        return o;
    }

    long long router(const std::string& name)
    {
        return number("SELECT dev_no FROM " + lab().routerDeviceTable + " WHERE dev_name = ?", {name});
    }

    // The named lists of the router as "name in out interface" lines ("-": none).
    std::vector<std::string> namedLists(const std::string& dev)
    {
        return column("SELECT ifnull(acl_name, '-') || ' ' || ifnull(in_acl_name, '-') || ' ' || ifnull(out_acl_name, '-') || ' ' || "
                      "ifnull(intname, '-') FROM Namd_Aclist"
                      " WHERE ref_dev = ? ORDER BY rowid",
                      {router(dev)});
    }

    std::vector<std::string> namedEntries(const std::string& dev)
    {
        return column("SELECT acl_pmt || acl_deny || ' ' || prot_type || ' ' || saddr || ' ' || swcmask || ' ' || daddr"
                      " || ' ' || dwcmask FROM Namd_Aclist_Det WHERE ref_dev = ? ORDER BY rowid",
                      {router(dev)});
    }

    // A line and the columns of the entry it stores (nullptr: it is refused,
    // or answered "incomplete command", and the table gains no row).
    struct StoredCase { const char* line; const char* stored; };
    void expectStored(const StoredCase& c, const std::string& table, const std::string& columns)
    {
        const auto before = text("SELECT count(*) FROM " + table);
        const bool found = type(c.line).found;
        if (!c.stored) {
            EXPECT_EQ(text("SELECT count(*) FROM " + table), before) << c.line;
            return;
        }
        EXPECT_TRUE(found) << c.line;
        EXPECT_EQ(text("SELECT " + columns + " FROM " + table + " ORDER BY rowid DESC LIMIT 1"), c.stored) << c.line;
    }

    std::string applied(const std::string& table, const std::string& dev, const std::string& intName)
    {
        return text("SELECT in_acl_num || ' ' || out_acl_num FROM " + table + " WHERE ref = ? AND int_name = ?",
                    {router(dev), intName});
    }
};

using Names = std::vector<std::string>;

TEST_F(AccessListCommands, NamedListsAreRecordedAndEnterTheirMode)
{
    EXPECT_TRUE(type("ip access-list extended WEB").found);
    EXPECT_EQ(s().mode, Mode::ExtendedAcl);
    s().mode = Mode::Config;
    type("ip access-list extended WEB");   // entered again, not recorded twice
    // An abbreviated keyword is completed by the walk: the list is recorded.
    s().mode = Mode::Config;
    type("ip acc ext 10abc");
    EXPECT_EQ(s().mode, Mode::ExtendedAcl);
    // A new list is applied in neither direction.
    EXPECT_EQ(namedLists("R1"), (Names{"WEB - - -", "10abc - - -"}));
    EXPECT_TRUE(namedLists("R2").empty());
}

TEST_F(AccessListCommands, NamedEntriesBelongToTheRouter)
{
    type("ip access-list extended WEB");
    struct Case { const char* line; bool found; };
    const Case cases[] = {
        {"permit tcp host 10.1.1.1 20.1.1.0 0.0.0.255", true},
        {"d ip h 10.1.1.1 h 20.1.1.1", true},       // deny, host, host completed
        {"p ip an an", true},                       // permit any any
        {"permit ip 10.1.1.0 0.0.0.255 any", true},
        {"permit ip host 10.1.1.1 any", true},
        {"permit tcp any any eq nosuchport", false}, // refused: the port is no number or port name
    };
    for (const auto& c : cases) EXPECT_EQ(type(c.line).found, c.found) << c.line;
    // The entries typed under a second list join the same set.
    s().mode = Mode::Config;
    type("ip access-list extended MAIL");
    type("deny tcp any any eq 25");
    EXPECT_EQ(namedEntries("R1"), (Names{"10 tcp 10.1.1.1 0.0.0.0 20.1.1.0 0.0.0.255",
                                         "01 ip 10.1.1.1 0.0.0.0 20.1.1.1 0.0.0.0",
                                         "10 ip 0.0.0.0 255.255.255.255 0.0.0.0 255.255.255.255",
                                         "10 ip 10.1.1.0 0.0.0.255 0.0.0.0 255.255.255.255",
                                         "10 ip 10.1.1.1 0.0.0.0 0.0.0.0 255.255.255.255",
                                         "01 tcp 0.0.0.0 255.255.255.255 0.0.0.0 255.255.255.255"}));
}

TEST_F(AccessListCommands, NamedAccessGroupsMarkEveryListOfTheRouter)
{
    type("ip access-list extended WEB");
    s().mode = Mode::Config;
    type("ip access-list extended MAIL");
    useDevice("R2");
    type("ip access-list extended OTHER");
    useDevice("R1");
    inInterface("Serial0");
    // Not refused, though a numbered list is applied inbound already.
    EXPECT_EQ(type("ip access-group 5 in").message, std::nullopt);
    EXPECT_EQ(type("ip access-group WEB in").message, std::nullopt);
    EXPECT_EQ(namedLists("R1"), (Names{"WEB WEB - Serial0", "MAIL WEB - Serial0"}));
    inInterface("Ethernet0");
    type("ip access-group 10abc o");   // "10abc" is a name, not list 10
    EXPECT_EQ(namedLists("R1"), (Names{"WEB WEB 10abc Ethernet0", "MAIL WEB 10abc Ethernet0"}));
    EXPECT_EQ(applied(lab().routerInterfaceTable, "R1", "Ethernet0"), "-1 -1");
    EXPECT_EQ(namedLists("R2"), (Names{"OTHER - - -"}));
}

// A router keeps a named group whose list it does not hold yet; the list
// typed later takes the group over, and a second list joins it.
TEST_F(AccessListCommands, NamedGroupsAreKeptBeforeTheirList)
{
    useDevice("R3");
    inInterface("Serial0");
    type("ip access-group WEB in");
    EXPECT_EQ(namedLists("R3"), (Names{"- WEB - Serial0"}));
    s().mode = Mode::Config;
    type("ip access-list extended WEB");
    s().mode = Mode::Config;
    type("ip access-list extended MAIL");
    EXPECT_EQ(namedLists("R3"), (Names{"WEB WEB - Serial0", "MAIL WEB - Serial0"}));
}

// "no ip access-group NAME in|out" takes the name off its direction where
// the interface applies it; another name, direction or interface changes nothing.
TEST_F(AccessListCommands, NoNamedGroupRemovesExactlyItsGroup)
{
    type("ip access-list extended WEB");
    inInterface("Serial0");
    type("ip access-group WEB in");
    type("ip access-group MAIL out");
    struct Case { const char* interfaceName; const char* line; Names after; };
    const Case cases[] = {
        {"Serial0", "no ip access-group MAIL in", {"WEB WEB MAIL Serial0"}},
        {"Serial0", "no ip access-group WEB out", {"WEB WEB MAIL Serial0"}},
        {"Ethernet0", "no ip access-group WEB in", {"WEB WEB MAIL Serial0"}},
        {"Serial0", "no ip access-group web in", {"WEB - MAIL Serial0"}},
        {"Serial0", "no ip access-group MAIL o", {"WEB - - Serial0"}},
    };
    for (const auto& c : cases) {
        inInterface(c.interfaceName);
        EXPECT_TRUE(type(c.line).found) << c.line;
        EXPECT_EQ(namedLists("R1"), c.after) << c.line;
    }
    // A router holding only the group keeps nothing once it is taken off.
    useDevice("R3");
    inInterface("Serial0");
    type("ip access-group WEB in");
    type("no ip access-group WEB in");
    EXPECT_TRUE(namedLists("R3").empty());
}

TEST_F(AccessListCommands, NumberedAccessGroupsOnePerDirection)
{
    inInterface("Serial0");
    struct Case { const char* line; bool refused; const char* after; };
    const Case cases[] = {
        {"ip access-group 5 in", false, "5 -1"},
        {"ip access-group 7 in", true, "5 -1"},
        {"ip access-group 101 out", false, "5 101"},
        {"ip access-group 102 out", true, "5 101"},
        {"no ip access-group 7 in", false, "5 101"},    // another number: nothing
        {"no ip access-group 5 out", false, "5 101"},   // another direction: nothing
        {"no ip access-group WEB in", false, "5 101"},  // a name removes no number
        {"no ip access-group 5 in", false, "-1 101"},
        {"ip access-group 300 in", false, "300 101"},   // stored, counts as no list
    };
    for (const auto& c : cases) {
        const Outcome o = type(c.line);
        EXPECT_TRUE(o.found) << c.line;
        EXPECT_EQ(o.message, c.refused ? std::optional<std::string>("Another access list is applied on this interface\r\nPlease remove that list")
                                       : std::nullopt)
            << c.line;
        for (const auto& table : {lab().routerInterfaceTable, lab().ospfInterfaceTable, lab().eigrpInterfaceTable})
            EXPECT_EQ(applied(table, "R1", "Serial0"), c.after) << c.line << " in " << table;
    }
}

// What a typed entry line stores, each source and destination form read from
// the line's values wherever they stand; the lines the tree or the handler
// refuse, or find incomplete, store nothing.
TEST_F(AccessListCommands, StandardFormsStoreAddressAndWildcard)
{
    const StoredCase cases[] = {
        {"access-list 5 permit 10.1.1.0 0.0.0.255", "10.1.1.0 0.0.0.255 0"},
        {"access-list 5 permit 10.1.1.1", "10.1.1.1 0.0.0.0 0"},
        {"access-list 5 deny host 10.1.1.2", "10.1.1.2 0.0.0.0 1"},
        {"access-list 5 permit any", "0.0.0.0 255.255.255.255 0"},
        {"access-list 5 permit ho 10.1.1.3", "10.1.1.3 0.0.0.0 0"},   // "ho" completed, never an address
        {"access-list 5 permit 10.1.2.0 0.0.0.255 log", nullptr},
        {"access-list 5 permit host", nullptr},
    };
    for (const auto& c : cases) expectStored(c, "access_list", "ip || ' ' || wildcard_mask || ' ' || deny");
}

// Every source and destination form keeps the port of a TCP or UDP line; a
// port on any other protocol, or an operator without its port, is no entry.
TEST_F(AccessListCommands, ExtendedFormsStoreAddressesAndPort)
{
    const StoredCase cases[] = {
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 any eq 23", "10.1.1.0 0.0.0.255 0.0.0.0 255.255.255.255 eq 23"},
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255 eq 80", "10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255 eq 80"},
        {"access-list 101 permit tcp any any eq 80", "0.0.0.0 255.255.255.255 0.0.0.0 255.255.255.255 eq 80"},
        {"access-list 101 permit tcp any 10.0.0.0 0.0.0.255 gt 1023", "0.0.0.0 255.255.255.255 10.0.0.0 0.0.0.255 gt 1023"},
        {"access-list 101 permit udp 10.0.0.0 0.0.0.255 host 2.2.2.2 eq 53", "10.0.0.0 0.0.0.255 2.2.2.2 0.0.0.0 eq 53"},
        {"access-list 101 permit tcp host 10.1.1.1 any neq 21", "10.1.1.1 0.0.0.0 0.0.0.0 255.255.255.255 neq 21"},
        {"access-list 101 permit tcp host 10.1.1.1 host 20.1.1.1 lt 1024", "10.1.1.1 0.0.0.0 20.1.1.1 0.0.0.0 lt 1024"},
        {"access-list 101 deny ip host 10.1.1.1 host 20.1.1.1", "10.1.1.1 0.0.0.0 20.1.1.1 0.0.0.0 - 0"},
        {"access-list 101 permit ip any host 20.1.1.1", "0.0.0.0 255.255.255.255 20.1.1.1 0.0.0.0 - 0"},
        {"access-list 101 permit ip an 20.1.1.0 0.0.0.255", "0.0.0.0 255.255.255.255 20.1.1.0 0.0.0.255 - 0"},
        {"access-list 101 permit ip host 10.1.1.1 20.1.1.0", nullptr},   // a destination without its wildcard
        {"access-list 101 permit ip any any eq 80", nullptr},
        {"access-list 101 permit icmp any host 10.1.1.1 eq 23", nullptr},
        {"access-list 101 permit tcp any any eq", nullptr},
        {"access-list 101 permit tcp any any range 23", nullptr},
    };
    for (const auto& c : cases)
        expectStored(c, "Ext_Aclist",
                     "saddr || ' ' || swcmask || ' ' || daddr || ' ' || dwcmask || ' ' || ifnull(doptr, '-') || ' ' || dportno");
}

// A line of the named-list mode stores what the same words store in a
// numbered extended list: every source and destination form, the port.
TEST_F(AccessListCommands, NamedFormsStoreWhatTheirNumberedFormsStore)
{
    const char* const lines[] = {
        "permit tcp host 10.1.1.1 20.1.1.0 0.0.0.255", "deny ip host 10.1.1.1 host 20.1.1.1", "permit ip any any",
        "permit tcp host 10.1.1.1 host 20.1.1.1 eq 23", "deny udp any any neq 53",
        "permit tcp host 10.1.1.1 20.1.1.0 0.0.0.255 log", "permit ip 10.1.1.0 0.0.0.255 any",
        "permit ip any host 20.1.1.1", "permit tcp any host 10.1.1.1 eq 80", "permit ip host 10.1.1.1 any",
        "permit ip 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255", "permit ip host 10.1.1.1 20.1.1.0",
        "permit ip host ho 20.1.1.0 0.0.0.255",
    };
    const std::string columns = "acl_pmt || acl_deny || ' ' || prot_type || ' ' || saddr || ' ' || swcmask || ' ' || "
                                "daddr || ' ' || dwcmask || ' ' || ifnull(doptr, '-') || ' ' || dportno";
    for (const char* line : lines) {
        s().mode = Mode::Config;
        type("ip access-list extended WEB");
        const bool named = type(line).found;
        const std::string namedRow =
            named ? text("SELECT " + columns + " FROM Namd_Aclist_Det ORDER BY rowid DESC LIMIT 1") : "none";
        s().mode = Mode::Config;
        const bool numbered = type(std::string("access-list 101 ") + line).found;
        const std::string numberedRow =
            numbered ? text("SELECT " + columns + " FROM Ext_Aclist ORDER BY rowid DESC LIMIT 1") : "none";
        EXPECT_EQ(named, numbered) << line;
        EXPECT_EQ(namedRow, numberedRow) << line;
    }
    EXPECT_EQ(text("SELECT " + columns + " FROM Namd_Aclist_Det WHERE daddr = '10.1.1.1' AND doptr = 'eq'"),
              "10 tcp 0.0.0.0 255.255.255.255 10.1.1.1 0.0.0.0 eq 80");
}

TEST_F(AccessListCommands, ExtendedPortsAreStoredAsNumbers)
{
    struct Case { const char* line; const char* stored; };
    const Case cases[] = {
        {"access-list 101 permit tcp any host 10.1.1.1 eq HtTp", "eq 80"},          // keyword in any case
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 any gt 65535", "gt 65535"}, // past 16 bits
        {"access-list 101 permit udp host 10.1.1.1 any lt 1024", "lt 1024"},
        {"access-list 101 deny tcp host 10.1.1.1 10.2.2.0 0.0.0.255 neq telnet", "neq 23"},
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 any ne 21", "neq 21"},      // "ne" completed
        {"access-list 101 permit tcp any any eq 80", "eq 80"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(type(c.line).found) << c.line;
        EXPECT_EQ(text("SELECT ifnull(doptr, '-') || ' ' || dportno FROM Ext_Aclist ORDER BY rowid DESC LIMIT 1"), c.stored) << c.line;
        EXPECT_EQ(text("SELECT typeof(dportno) FROM Ext_Aclist ORDER BY rowid DESC LIMIT 1"), "integer") << c.line;
    }
}

TEST_F(AccessListCommands, TypedWordsAreStoredAsTyped)
{
    // Words that a query built by concatenation would break reach the
    // tables unchanged (the handler is called as the walk would call it).
    const std::vector<std::string> typed = {"ip", "access-list", "extended", "o'brien;--"};
    const std::array<std::string, 11> expanded = {"ip", "access-list", "extended"};
    const std::vector<std::string> values{};
    const auto* handler = findCommandHandler(engine(), "namedAccessList");
    ASSERT_TRUE(handler);
    LineValues recorded = testing::valuesOf(expanded, values);
    recorded.placeholders.push_back({"<WORD>", 3, typed[3], std::nullopt});
    handler->run(s(), lab(), MatchedLine(typed, recorded), Outcome::accepted());
    EXPECT_EQ(namedLists("R1"), (Names{"o'brien;-- - - -"}));
}

// The checks of the packet path over lists typed at R2: which packets pass
// an interface, by source, destination, protocol and the traffic's command.
class AccessListChecks : public AccessListCommands {
protected:
    bool passes(const std::string& interfaceAddress, AclDirection direction, const std::string& source,
                const std::string& destination, const std::string& traffic)
    {
        const LabSnapshot tables(lab());
        const auto row = tables.interfaceByIp(interfaceAddress);
        return row && listsPass(tables, *row, direction, source, destination, traffic);
    }

    void addressR2()
    {
        useDevice("R2");
        address("Serial0", "10.1.1.2", "255.255.255.0");
        address("Serial1", "10.2.2.1", "255.255.255.0");
        s().mode = Mode::Config;
    }
};

TEST_F(AccessListChecks, StandardListsMatchTheSourceFirstMatchDecides)
{
    addressR2();
    for (const char* line : {"access-list 5 permit host 192.168.1.9", "access-list 5 deny 192.168.1.0 0.0.0.255",
                             "access-list 5 permit 192.168.0.0 0.0.255.0"})
        ASSERT_TRUE(type(line).found) << line;
    inInterface("Serial0");
    type("ip access-group 5 in");
    struct Case { const char* source; bool passes; };
    const Case cases[] = {
        {"192.168.1.9", true},    // the host entry comes first
        {"192.168.1.8", false},   // the network deny
        {"192.168.7.0", true},    // wildcard 0.0.255.0: the third octet is free
        {"192.168.7.1", false},   // ... the fourth is not: no entry matches
        {"172.16.1.1", false},    // implicit deny
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passes("10.1.1.2", AclDirection::Inbound, c.source, "10.2.2.2", "ping"), c.passes) << c.source;
        // Outbound on the same interface, and on the other one, nothing applies.
        EXPECT_TRUE(passes("10.1.1.2", AclDirection::Outbound, c.source, "10.2.2.2", "ping")) << c.source;
        EXPECT_TRUE(passes("10.2.2.1", AclDirection::Inbound, c.source, "10.2.2.2", "ping")) << c.source;
    }
}

TEST_F(AccessListChecks, ExtendedListsMatchAddressesAndTheProtocolOfTheTraffic)
{
    addressR2();
    for (const char* line : {
             "access-list 110 deny tcp any host 10.5.5.5 eq 80",
             "access-list 110 deny icmp host 192.168.1.10 host 192.168.3.1",
             "access-list 110 permit icmp 192.168.1.0 0.0.0.255 192.168.3.0 0.0.0.255",
             "access-list 110 permit tcp 192.168.1.0 0.0.0.255 any eq 23",
             "access-list 110 permit udp any host 192.168.3.1 gt 1024",
             "access-list 110 permit ip host 10.9.9.8 any",
             "access-list 110 deny ip any any"})
        ASSERT_TRUE(type(line).found) << line;
    inInterface("Serial1");
    type("ip access-group 110 out");
    // An entry applies to the traffic its protocol carries (icmp: ping and
    // traceroute; tcp: telnet; udp: traceroute; ip: all); the first entry that
    // applies and matches the addresses decides.
    struct Case { const char* source; const char* destination; const char* traffic; bool passes; };
    const Case cases[] = {
        {"192.168.1.10", "192.168.3.1", "ping", false},       // the host deny comes first
        {"192.168.1.10", "192.168.3.1", "traceroute", false}, // icmp carries traceroute too
        {"192.168.1.10", "192.168.3.1", "telnet", true},      // the icmp deny is passed over; the tcp permit
        {"192.168.1.10", "192.168.3.2", "ping", true},        // the network permit of icmp
        {"192.168.1.10", "192.168.3.2", "telnet", true},      // the icmp permit is passed over; the tcp permit
        {"192.168.1.11", "10.6.6.6", "telnet", true},         // tcp carries telnet; "eq 23" plays no part
        {"192.168.1.11", "10.5.5.5", "telnet", false},        // the tcp deny; "eq 80" plays no part
        {"10.9.9.8", "10.5.5.5", "ping", true},               // the tcp deny does not block ping
        {"10.9.9.8", "10.5.5.5", "telnet", false},
        {"10.9.9.8", "10.7.7.7", "telnet", true},             // ip carries everything
        {"10.9.9.9", "192.168.3.1", "traceroute", true},      // udp carries traceroute; "gt 1024" plays no part
        {"10.9.9.9", "192.168.3.1", "ping", false},           // udp carries no ping: only the closing deny applies
        {"192.168.1.11", "10.6.6.6", "ping", false},          // tcp carries no ping
        {"10.9.9.9", "192.168.3.7", "ping", false},           // only the closing deny matches
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passes("10.2.2.1", AclDirection::Outbound, c.source, c.destination, c.traffic), c.passes)
            << c.source << " -> " << c.destination << " " << c.traffic;
        EXPECT_TRUE(passes("10.2.2.1", AclDirection::Inbound, c.source, c.destination, c.traffic));
    }
    // A list removed leaves its number on the interface and passes everything.
    s().mode = Mode::Config;
    type("no access-list 110");
    EXPECT_EQ(applied(lab().routerInterfaceTable, "R2", "Serial1"), "-1 110");
    EXPECT_TRUE(passes("10.2.2.1", AclDirection::Outbound, "192.168.1.10", "192.168.3.1", "ping"));
}

// A named list acts only on the interface it is applied to, in its direction.
TEST_F(AccessListChecks, NamedListsActWhereAppliedInTheirDirection)
{
    addressR2();
    type("ip access-list extended FIRST");
    type("deny ip host 192.168.1.10 host 192.168.3.1");
    type("permit icmp any any");
    // Recorded but not applied: every packet passes.
    EXPECT_TRUE(passes("10.2.2.1", AclDirection::Outbound, "192.168.1.10", "192.168.3.1", "ping"));
    inInterface("Serial1");
    type("ip access-group FIRST out");
    type("ip access-group OTHER in");  // no list of that name: nothing inbound
    struct Case { const char* at; AclDirection direction; const char* destination; const char* traffic; bool passes; };
    const Case cases[] = {
        {"10.2.2.1", AclDirection::Outbound, "192.168.3.1", "ping", false},
        {"10.2.2.1", AclDirection::Outbound, "192.168.3.2", "ping", true},
        {"10.2.2.1", AclDirection::Outbound, "192.168.3.2", "telnet", false},  // icmp does not carry telnet
        {"10.2.2.1", AclDirection::Inbound, "192.168.3.1", "ping", true},      // not applied inbound
        {"10.1.1.2", AclDirection::Outbound, "192.168.3.1", "ping", true},     // nor on the other interface
        {"10.1.1.2", AclDirection::Inbound, "192.168.3.1", "ping", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passes(c.at, c.direction, "192.168.1.10", c.destination, c.traffic), c.passes)
            << c.destination << " " << c.traffic << " at " << c.at;
}

// A named group typed before its list filters nothing until the list exists,
// then acts; taken off, it filters nothing again.
TEST_F(AccessListChecks, NamedGroupActsOnceItsListExists)
{
    addressR2();
    const auto blocked = [this] { return !passes("10.2.2.1", AclDirection::Outbound, "192.168.1.10", "192.168.3.1", "ping"); };
    inInterface("Serial1");
    type("ip access-group LATER out");
    EXPECT_FALSE(blocked());
    s().mode = Mode::Config;
    type("ip access-list extended LATER");
    type("deny ip any any");
    EXPECT_TRUE(blocked());
    inInterface("Serial1");
    type("no ip access-group LATER out");
    EXPECT_FALSE(blocked());
}


// One entry line typed in two ways (keywords capitalised, and the tree's
// words abbreviated), the line the listing shows for it, and a packet the
// entry matches and one it does not. The list ends on an entry of the other
// action that matches everything, so the matched packet passes only when the
// entry permits and the other one only when it denies.
struct TypedEntryCase {
    const char* capitalised;
    const char* abbreviated;
    const char* listed;
    const char* source;
    const char* destination;
    const char* otherSource;        // nullptr: the entry matches every packet
    const char* otherDestination;
    const char* traffic;
    bool permits;
};

void PrintTo(const TypedEntryCase& c, std::ostream* os) { *os << c.capitalised; }

const TypedEntryCase kTypedEntries[] = {
    {"access-list 5 DENY HOST 192.168.1.10", "access-l 5 deny ho 192.168.1.10",
     "access-list 5 deny host 192.168.1.10", "192.168.1.10", "10.3.3.1", "192.168.1.11", "10.3.3.1", "ping", false},
    {"access-list 5 PERMIT 192.168.001.0 0.0.0.255", "acc 5 Permit 192.168.1.0 0.0.0.255",
     "access-list 5 permit 192.168.1.0 0.0.0.255", "192.168.1.77", "10.3.3.1", "192.168.2.1", "10.3.3.1", "ping", true},
    {"access-list 5 Deny ANY", "access-list 5 deny an", "access-list 5 deny any", "172.16.1.1", "10.3.3.1", nullptr,
     nullptr, "ping", false},
    {"access-list 5 Permit 010.1.1.1", "access-list 5 permit 10.1.1.001", "access-list 5 permit host 10.1.1.1",
     "10.1.1.1", "10.3.3.1", "10.1.1.3", "10.3.3.1", "ping", true},
    {"access-list 110 DENY ICMP HOST 192.168.1.10 HOST 192.168.3.1",
     "access-list 110 deny icmp h 192.168.1.10 h 192.168.3.1",
     "access-list 110 deny icmp host 192.168.1.10 host 192.168.3.1", "192.168.1.10", "192.168.3.1", "192.168.1.10",
     "192.168.3.2", "ping", false},
    {"access-list 110 PERMIT TCP 192.168.1.0 0.0.0.255 ANY EQ TELNET",
     "access-list 110 permit tcp 192.168.1.0 0.0.0.255 an eq 23",
     "access-list 110 permit tcp 192.168.1.0 0.0.0.255 any eq 23", "192.168.1.5", "10.3.3.3", "192.168.2.5",
     "10.3.3.3", "telnet", true},
    {"access-list 110 Deny Udp Any 192.168.3.0 0.0.0.255 NEQ 53",
     "access-list 110 deny udp an 192.168.3.0 0.0.0.255 ne 53",
     "access-list 110 deny udp any 192.168.3.0 0.0.0.255 neq 53", "10.9.9.9", "192.168.3.1", "10.9.9.9",
     "192.168.4.1", "traceroute", false},
    {"access-list 110 Permit IP 010.9.9.0 0.0.0.255 HOST 192.168.003.1",
     "access-list 110 permit ip 10.9.9.0 0.0.0.255 ho 192.168.3.1",
     "access-list 110 permit ip 10.9.9.0 0.0.0.255 host 192.168.3.1", "10.9.9.7", "192.168.3.1", "10.9.8.7",
     "192.168.3.1", "ping", true},
    {"DENY ICMP Host 192.168.1.10 ANY", "d icmp h 192.168.1.10 an", " deny icmp host 192.168.1.10 any",
     "192.168.1.10", "192.168.3.1", "192.168.1.11", "192.168.3.1", "ping", false},
    {"PERMIT TCP ANY HOST 192.168.3.1 GT 1023", "per tcp an h 192.168.3.1 gt 1023",
     " permit tcp any host 192.168.3.1 gt 1023", "10.9.9.9", "192.168.3.1", "10.9.9.9", "192.168.3.2", "telnet",
     true},
};

class TypedAccessListEntries : public AccessListChecks,
                               public ::testing::WithParamInterface<std::tuple<TypedEntryCase, bool>> {
protected:
    // Types the entry on R2 (numbered at the configuration prompt, a line
    // without a number in a named list), closes the list with the other
    // action and applies it inbound on Serial0.
    void typeList(const TypedEntryCase& c, const std::string& line)
    {
        addressR2();
        const std::string entry = c.listed;
        const bool named = entry.front() == ' ';
        const bool standard = entry.rfind("access-list 5 ", 0) == 0;
        if (named) ASSERT_TRUE(type("ip access-list extended W").found);
        ASSERT_TRUE(type(line).found) << line;
        const char* closing = named ? (c.permits ? "deny ip any any" : "permit ip any any")
                              : standard ? (c.permits ? "access-list 5 deny any" : "access-list 5 permit any")
                                         : (c.permits ? "access-list 110 deny ip any any"
                                                      : "access-list 110 permit ip any any");
        ASSERT_TRUE(type(closing).found) << closing;
        inInterface("Serial0");
        ASSERT_TRUE(type(named ? "ip access-group W IN" : standard ? "ip access-gr 5 in" : "ip access-group 110 IN").found);
    }
};

TEST_P(TypedAccessListEntries, ListAndFilterAsTheTreeSpellsThem)
{
    const auto& [c, abbreviated] = GetParam();
    const std::string line = abbreviated ? c.abbreviated : c.capitalised;
    typeList(c, line);
    const auto listing = platform::text::split(show::deviceConfiguration(lab(), "R2"), '\n');
    const auto has = [&](std::string wanted) {
        return std::any_of(listing.begin(), listing.end(), [&](std::string shown) {
            while (!shown.empty() && shown.back() == '\r') shown.pop_back();
            return shown == wanted;
        });
    };
    EXPECT_TRUE(has(c.listed)) << line << "\n" << show::deviceConfiguration(lab(), "R2");
    EXPECT_EQ(passes("10.1.1.2", AclDirection::Inbound, c.source, c.destination, c.traffic), c.permits) << line;
    if (c.otherSource)
        EXPECT_EQ(passes("10.1.1.2", AclDirection::Inbound, c.otherSource, c.otherDestination, c.traffic), !c.permits)
            << line;
}

INSTANTIATE_TEST_SUITE_P(CapitalisedAndAbbreviated, TypedAccessListEntries,
                         ::testing::Combine(::testing::ValuesIn(kTypedEntries), ::testing::Bool()));

} // namespace
} // namespace kestrun::acl
