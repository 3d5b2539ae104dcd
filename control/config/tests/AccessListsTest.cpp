// Access-list entry lines as stored, and the wildcard matching of the checks.
#include "AccessLists.h"
#include "../../pathengine/AccessListTables.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace kestrun::acl {
namespace {

// The parsers take the complete line as words, with access-list and the list number still in
// front, so a case can be written just as the command reads.
std::vector<std::string> words(const char* line) { return platform::text::split(line, ' '); }

TEST(AccessListEntries, StandardFormsStoreAddressAndWildcard)
{
    struct Case { const char* line; const char* address; const char* wildcard; bool deny; };
    const Case cases[] = {
        {"access-list 5 permit 10.1.1.0 0.0.0.255", "10.1.1.0", "0.0.0.255", false},
        {"access-list 5 permit 10.1.1.1", "10.1.1.1", "0.0.0.0", false},
        {"access-list 5 deny host 10.1.1.1", "10.1.1.1", "0.0.0.0", true},
        {"access-list 5 permit any", "0.0.0.0", "255.255.255.255", false},
        {"access-list 5 permit 10.1.1.0 0.0.0.255 log", "10.1.1.0", "0.0.0.0", false},
    };
    for (const auto& c : cases) {
        auto e = parseStandard(words(c.line));
        // The assertion ends the test on a refused line, because the checks below dereference the
        // result.
        ASSERT_TRUE(e) << c.line;
        EXPECT_EQ(e->address, c.address) << c.line;
        EXPECT_EQ(e->wildcard, c.wildcard) << c.line;
        EXPECT_EQ(e->deny, c.deny) << c.line;
    }
    // An uncompleted keyword is never stored as an address.
    EXPECT_FALSE(parseStandard(words("access-list 5 permit ho 10.1.1.1")));
}

TEST(AccessListEntries, ExtendedFormsStoreAddressesAndPort)
{
    struct Case { const char* line; const char* s; const char* sw; const char* d; const char* dw; const char* op; const char* port; };
    // Source and destination each take one word for any and two for host or an address with its
    // wildcard, so the port words start at a different position from row to row. UA in the
    // operator column marks rows for which no operator is stored.
    const Case cases[] = {
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 any eq 23", "10.1.1.0", "0.0.0.255", "0.0.0.0", "255.255.255.255", "eq", "23"},
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 any range 23", "10.1.1.0", "0.0.0.255", "0.0.0.0", "255.255.255.255", "UA", "23"},
        {"access-list 101 permit tcp 10.1.1.0 0.0.0.255 20.1.1.0 0.0.0.255 eq 80", "10.1.1.0", "0.0.0.255", "20.1.1.0", "0.0.0.255", "UA", ""},
        {"access-list 101 deny ip host 10.1.1.1 host 20.1.1.1", "10.1.1.1", "0.0.0.0", "20.1.1.1", "0.0.0.0", "UA", ""},
        {"access-list 101 permit ip any host 20.1.1.1", "0.0.0.0", "255.255.255.255", "20.1.1.1", "0.0.0.0", "UA", ""},
        {"access-list 101 permit ip any any eq 80", "0.0.0.0", "255.255.255.255", "0.0.0.0", "255.255.255.255", "UA", ""},
        {"access-list 101 permit tcp host 10.1.1.1 any neq 21", "10.1.1.1", "0.0.0.0", "0.0.0.0", "255.255.255.255", "neq", "21"},
    };
    for (const auto& c : cases) {
        auto e = parseExtended(words(c.line));
        ASSERT_TRUE(e) << c.line;
        EXPECT_EQ(e->source, c.s) << c.line;
        EXPECT_EQ(e->sourceWildcard, c.sw) << c.line;
        EXPECT_EQ(e->destination, c.d) << c.line;
        EXPECT_EQ(e->destinationWildcard, c.dw) << c.line;
        EXPECT_EQ(e->portOperator, c.op) << c.line;
        EXPECT_EQ(e->portWord, c.port) << c.line;
    }
    // Here the shortened keyword stands where the source belongs, and the whole line is refused.
    EXPECT_FALSE(parseExtended(words("access-list 101 permit ip an 20.1.1.0 0.0.0.255")));
}

TEST(AccessListEntries, WildcardMatching)
{
    struct Case { const char* address; const char* pattern; const char* wildcard; bool matches; };
    const Case cases[] = {
        {"10.1.1.77", "10.1.1.0", "0.0.0.255", true},   {"10.1.2.1", "10.1.1.0", "0.0.0.255", false},
        {"192.168.9.9", "0.0.0.0", "255.255.255.255", true}, {"10.1.1.2", "10.1.1.1", "0.0.0.0", false},
        {"10.1.200.5", "10.1.0.5", "0.0.255.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(*parseQuad(c.address), *parseQuad(c.pattern), *parseQuad(c.wildcard)), c.matches)
            << c.address << " " << c.pattern << " " << c.wildcard;
    // A quad needs four octets, each at most 255.
    EXPECT_FALSE(parseQuad("10.1.1"));
    EXPECT_FALSE(parseQuad("10.1.1.256"));
}

} // namespace
} // namespace kestrun::acl
