// The access-list readers on the default lab: one router's rows in table
// order, the "UA" markers of port conditions and applications none.
#include "LabAccess.h"
#include "AccessLists.h"
#include "SimFixture.h"
#include "StoredText.h"

namespace kestrun::test {
namespace {

using AccessListRows = SimFixture;

// Lists 10 and 12 are put on router 1 and list 11 on router 2, between them, so a reader that
// ignored the router number or sorted the rows some other way would not give exactly 10, then 12.
TEST_F(AccessListRows, OneRoutersEntriesComeInTableOrder)
{
    testDatabase(lab).execute("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES "
                     "(10, '10.0.0.0', '0.0.0.255', 1, 1), (11, '10.9.0.0', '0.0.255.255', 0, 2), "
                     "(12, '10.1.0.0', '0.0.0.255', 0, 1)");
    const auto entries = standardAclEntries(lab, 1);
    // The size is asserted, not just expected, because the lines below index into the vector and
    // would read past its end if a row were missing.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].list, 10);
    EXPECT_EQ(entries[0].address, "10.0.0.0");
    EXPECT_EQ(entries[0].wildcard, "0.0.0.255");
    EXPECT_TRUE(entries[0].deny);
    EXPECT_EQ(entries[1].list, 12);
    EXPECT_FALSE(entries[1].deny);
    // Leaving out the router number gives the rows of all routers, here 10, 11 and 12. A router
    // without rows, such as 9, gives an empty list and no error.
    EXPECT_EQ(standardAclEntries(lab).size(), 3u);
    EXPECT_TRUE(standardAclEntries(lab, 9).empty());
}

// Each operator goes into a numbered and a named row, as the two tables have separate readers that
// must agree. The operator alone decides: the port columns hold 23 and 80 in every round, yet with
// "UA", "ua" or an empty operator the entry has no port condition.
TEST_F(AccessListRows, APortOperatorOfUaIsNoCondition)
{
    struct Case {
        const char* op;
        bool condition;
    };
    const Case cases[] = {{"eq", true}, {"UA", false}, {"ua", false}, {"", false}};
    for (const auto& c : cases) {
        // Both tables are emptied in each round, so the single row found afterwards is the one
        // stored for this case.
        testDatabase(lab).execute("DELETE FROM Ext_Aclist");
        testDatabase(lab).execute("DELETE FROM Namd_Aclist_Det");
        testDatabase(lab).execute("INSERT INTO Ext_Aclist (acl_num, acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                         " dportno, ref_device) VALUES (101, 1, 'tcp', '10.0.0.1', '0.0.0.0', '0.0.0.0',"
                         " '255.255.255.255', ?, 23, 1)",
                         {c.op});
        testDatabase(lab).execute("INSERT INTO Namd_Aclist_Det (acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                         " dportno, ref_dev) VALUES (1, 'ip', '10.0.0.1', '0.0.0.0', '10.0.0.2', '0.0.0.0', ?, 80, 1)",
                         {c.op});
        // This has to stand between the inserts and the reads, because rows written by direct SQL
        // have not gone through a lab load.
        clearMarkers(lab);   // as a lab load reads the rows
        const auto numbered = extendedAclEntries(lab, 1);
        const auto named = namedAclEntries(lab, 1);
        ASSERT_EQ(numbered.size(), 1u);
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(numbered[0].destinationPort.has_value(), c.condition) << c.op;
        EXPECT_EQ(named[0].destinationPort.has_value(), c.condition) << c.op;
        // The port is compared only where a condition is expected, since an empty optional has no
        // port to look at.
        if (c.condition) {
            EXPECT_EQ(numbered[0].destinationPort->op, "eq");
            EXPECT_EQ(numbered[0].destinationPort->port, 23);
            EXPECT_EQ(named[0].destinationPort->port, 80);
        }
        // The numbered row sets only acl_pmt and the named row only acl_deny. The reader fills
        // both flags of an entry, so both are checked to show that exactly one is on.
        EXPECT_EQ(numbered[0].list, 101);
        EXPECT_TRUE(numbered[0].permit && !numbered[0].deny);
        // The insert into Namd_Aclist_Det gives no list number, and the entry then carries 0 where
        // a numbered one carries its list, here 101.
        EXPECT_EQ(named[0].list, 0);
        EXPECT_TRUE(named[0].deny && !named[0].permit);
        EXPECT_EQ(named[0].destination, "10.0.0.2");
    }
}

// The two directions and the interface are separate optionals. The row for "guard" is stored with
// only a name and a router, so it has none of them. The row for "edge" sets the inbound name and
// the interface, and its outbound name must still be none.
TEST_F(AccessListRows, ANamedListNotAppliedHasNoDirectionAndNoInterface)
{
    testDatabase(lab).execute("INSERT INTO Namd_Aclist (acl_name, ref_dev) VALUES ('guard', 1)");
    testDatabase(lab).execute("INSERT INTO Namd_Aclist (acl_name, ref_dev, in_acl_name, intname) VALUES ('edge', 1, 'edge', 'Serial0')");
    const auto lists = namedAcls(lab, 1);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].name, "guard");
    EXPECT_FALSE(lists[0].inboundName);
    EXPECT_FALSE(lists[0].outboundName);
    EXPECT_FALSE(lists[0].interface);
    EXPECT_EQ(lists[1].inboundName, "edge");
    EXPECT_FALSE(lists[1].outboundName);
    EXPECT_EQ(lists[1].interface, "Serial0");
}

// The lookup turns words into ports and does nothing else: "TELNET" and "telnet" both give 23, but
// the digits "23" find nothing, just like an unknown word. A caller that accepts typed numbers has
// to handle them apart from this lookup.
TEST_F(AccessListRows, APortKeywordIsFoundWithoutLetterCase)
{
    struct Case {
        const char* word;
        std::optional<long long> port;
    };
    const Case cases[] = {{"TELNET", 23}, {"telnet", 23}, {"Ftp", 21}, {"23", std::nullopt}, {"nosuch", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(portOfKeyword(lab, c.word), c.port) << c.word;
}

// Checks that a typed entry is matched with a stored row by meaning and not by the stored text. A
// typed entry without a port has an empty condition, which must equal a row whose operator is any
// of the three markers and whose port is 0.
TEST_F(AccessListRows, AnEntryIsHeldWhateverMarkerItsRowKeepsForNoPort)
{
    // A row without a port condition, as a lab file or the console stores it.
    for (const char* stored : {"UA", "", "ua"}) {
        testDatabase(lab).execute("DELETE FROM Ext_Aclist");
        testDatabase(lab).execute("INSERT INTO Ext_Aclist (acl_num, acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                         " dportno, ref_device) VALUES (101, 1, 'TCP', '10.0.0.1', '0.0.0.0', '0.0.0.0',"
                         " '255.255.255.255', ?, 0, 1)",
                         {stored});
        clearMarkers(lab);   // as a lab load reads the row
        // The protocol is typed as "tcp" while the row holds "TCP", so this entry also needs a
        // comparison without letter case. The empty braces at the end are the missing port
        // condition.
        ExtendedAclEntry typed{1, 101, true, false, "tcp", "10.0.0.1", "0.0.0.0", "0.0.0.0", "255.255.255.255", {}};
        EXPECT_TRUE(holdsExtendedAclEntry(lab, typed)) << '"' << stored << '"';
        struct Change {
            const char* what;
            void (*apply)(ExtendedAclEntry&);
        };
        // Each change makes the entry differ from the stored row in one respect, so a match that
        // wrongly succeeds points to the field the comparison left out. Denying flips two flags,
        // as permit and deny are held separately.
        const Change changes[] = {
            {"another router", [](ExtendedAclEntry& e) { e.router = 2; }},
            {"another list", [](ExtendedAclEntry& e) { e.list = 102; }},
            {"deny", [](ExtendedAclEntry& e) { e.permit = false, e.deny = true; }},
            {"a port condition", [](ExtendedAclEntry& e) { e.destinationPort = PortCondition{"eq", 23}; }},
            {"another source", [](ExtendedAclEntry& e) { e.source = "10.0.0.2"; }},
        };
        for (const auto& c : changes) {
            // A fresh copy is taken for each change. Otherwise the changes would add up, and the
            // first one alone would explain every later mismatch.
            ExtendedAclEntry other = typed;
            c.apply(other);
            EXPECT_FALSE(holdsExtendedAclEntry(lab, other)) << c.what;
        }
        EXPECT_FALSE(holdsNamedAclEntry(lab, {1, 0, true, false, "tcp", "10.0.0.1", "0.0.0.0", "0.0.0.0",
                                              "255.255.255.255", {}}))
            << "the named entries are another table";
    }
}

// The fields are router, list, address, wildcard and deny. After the exact match, each lookup
// alters one of them, in turn the deny flag, the router and the list, and each must fail, so the
// same line on another router or list does not count as held.
TEST_F(AccessListRows, AStandardEntryIsHeldByItsListOnItsRouter)
{
    testDatabase(lab).execute("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) "
                     "VALUES (10, '10.0.0.0', '0.0.0.255', 1, 1)");
    EXPECT_TRUE(holdsStandardAclEntry(lab, {1, 10, "10.0.0.0", "0.0.0.255", true}));
    EXPECT_FALSE(holdsStandardAclEntry(lab, {1, 10, "10.0.0.0", "0.0.0.255", false}));
    EXPECT_FALSE(holdsStandardAclEntry(lab, {2, 10, "10.0.0.0", "0.0.0.255", true}));
    EXPECT_FALSE(holdsStandardAclEntry(lab, {1, 11, "10.0.0.0", "0.0.0.255", true}));
}

// The readers take a missing table as one without rows: lists come back empty, the keyword lookup
// gives none and the held check gives false, all without throwing.
TEST_F(AccessListRows, ALabWithoutTheTablesHasNoRows)
{
    // A table name cannot be bound as a parameter, so it is joined into the statement from this
    // fixed list.
    for (const char* table : {"access_list", "Ext_Aclist", "Namd_Aclist", "Namd_Aclist_Det", "Protocol_match", "Protocols"})
        testDatabase(lab).execute(std::string("DROP TABLE ") + table);
    EXPECT_TRUE(standardAclEntries(lab).empty());
    EXPECT_TRUE(extendedAclEntries(lab).empty());
    EXPECT_TRUE(namedAcls(lab).empty());
    EXPECT_TRUE(namedAclEntries(lab).empty());
    EXPECT_TRUE(protocolMatches(lab).empty());
    // With the tables in place this same word gives 23, so none here is the effect of the dropped
    // tables.
    EXPECT_FALSE(portOfKeyword(lab, "TELNET"));
    EXPECT_FALSE(holdsStandardAclEntry(lab, {1, 10, "10.0.0.0", "0.0.0.255", true}));
}

} // namespace
} // namespace kestrun::test
