// The IPv6 address checks behind the two IPv6 placeholders, and the text
// conversions the IPv6 path search uses.
#include "Ipv6.h"

#include <gtest/gtest.h>

namespace kestrun::ipv6 {
namespace {

// Each row passes one address and length to checkPrefix and expects either the full eight-group
// form in lower case or, on refusal, an empty string. For "2001:db8::1" the "::" stands for five
// zero groups, since three groups are given and eight are needed.
TEST(Ipv6Syntax, PrefixWithLength)
{
    struct Case { const char* address; const char* length; const char* result; };
    const Case cases[] = {
        {"2001:db8::1", "64", "2001:0db8:0000:0000:0000:0000:0000:0001"},
        {"2001:db8::", "64", "2001:0db8:0000:0000:0000:0000:0000:0000"},
        {"2:db8::1", "64", "0002:0db8:0000:0000:0000:0000:0000:0001"},
        {"2001::1", "64", "2001:0000:0000:0000:0000:0000:0000:0001"},
        {"2001:DB8:a:b:c:d:e:F", "127", "2001:0db8:000a:000b:000c:000d:000e:000f"},   // one case
        {"2001:db8::1", "064", "2001:0db8:0000:0000:0000:0000:0000:0001"},            // read as 64
        {"2001::", "64", ""},                        // six characters, one given group
        {"200::1", "64", ""},                        // too short before "::" and not eight groups
        {"201:0db8:0:0:0:0:0:1", "64", ""},          // first group of three characters
        {"fe80::1", "64", ""},                       // link-local prefixes are refused
        {"0:0:0:0:0:0:0:1", "64", ""},
        {"2001:db8:0:0:0:0:0:g", "64", ""},          // not hexadecimal
        {"2001:db8:0:0:0:0:0:12345", "64", ""},      // five digits
        {"2001:db8::1::2", "64", ""},                // two "::"
        {"2001:db8::1", "48", ""},
        {"2001:db8::1", "128", ""},
        {"2001:db8::1", "1e2", ""},                  // digits only: not 100
        {"2001:db8::1", "", ""},
    };
    for (const auto& c : cases) {
        // A new state for each row keeps the text entered by an accepted address from reaching the
        // row after it.
        CheckState state;
        EXPECT_EQ(checkPrefix(c.address, c.length, state), c.result) << c.address << "/" << c.length;
        EXPECT_EQ(state.entered, c.result);
    }
}

// The three calls share one state, so their order matters: each expectation depends on what the
// calls before it left there.
TEST(Ipv6Syntax, PrefixLengthIsKeptAsTypedOnceNumeric)
{
    CheckState state;
    checkPrefix("2001:db8::1", "064", state);
    EXPECT_EQ(state.prefixLength, "064");
    // The table above refuses length 48 for this address, yet the length is still stored. A kept
    // prefixLength therefore does not mean that the check passed.
    checkPrefix("2001:db8::1", "48", state);
    EXPECT_EQ(state.prefixLength, "48");
    // "1e2" is not all digits, so it is not stored and the 48 of the previous call remains.
    checkPrefix("2001:db8::1", "1e2", state);
    EXPECT_EQ(state.prefixLength, "48");
}

// With eui-64 the result is only the network half: four groups of 16 bits, which make the 64 bits
// of the length. "2001:db8::" is thus filled up with two zero groups, not six. The keyword is
// accepted in either case.
TEST(Ipv6Syntax, Eui64Prefix)
{
    struct Case { const char* address; const char* rest; const char* result; };
    const Case cases[] = {
        {"2001:db8:0:1::", "64 eui-64", "2001:0db8:0000:0001"},
        {"2001::", "64 EUI-64", "2001:0000:0000:0000"},
        {"2001:db8::", "064 eui-64", "2001:0db8:0000:0000"},
        {"201:db8::", "64 eui-64", ""},              // first group of three characters
        {"2001:db8::1::", "64 eui-64", ""},          // "::" inside the prefix
        {"2001:db8:0:1:2::", "64 eui-64", ""},       // five groups
        {"2001:db8:0:1::", "48 eui-64", ""},
        {"2001:db8:0:1::", "64 other", ""},
        {"2001:db8:0:1", "64 eui-64", ""},           // no "::"
        {"fe80::", "64 eui-64", ""},
    };
    for (const auto& c : cases) {
        // Starting from "before" lets a refusal that leaves the field alone be told apart from one
        // that empties it.
        CheckState state{"", "before"};
        EXPECT_EQ(checkPrefixEui64(c.address, c.rest, state), c.result) << c.address << "/" << c.rest;
        // *c.result is the first character of the expected text, so it is zero exactly for the
        // refused rows.
        EXPECT_EQ(state.entered, *c.result ? c.result : "before");   // left alone on refusal
    }
}

// The two checks accept different addresses: "2001:db8::1" passes only with its length of 64,
// while the full form of "::1" passes only without a length.
TEST(Ipv6Syntax, AddressWithAndWithoutLength)
{
    struct Case { const char* text; bool accepted; };
    const Case withoutLength[] = {
        {"::1", true}, {"0:0:0:0:0:0:0:1", true}, {"0000:0000:0000:0000:0000:0000:0000:0001", true},
        {"2001:db8:0:0:0:0:0:a", true}, {"2001:db8::1", false}, {"::2", false}, {"fe80:0:0:0:0:0:0:1", false},
        {"2001:db8:0:0:0:0:0:x", false}, {"2001:db8:0:0:0:0:1", false},
    };
    for (const auto& c : withoutLength) EXPECT_EQ(checkAddress(c.text), c.accepted) << c.text;
    struct WithLength { const char* address; const char* length; bool accepted; };
    const WithLength withLength[] = {
        {"2001:db8::1", "64", true}, {"2001:0db8:0:0:0:0:0:1", "64", true}, {"2001:db8::1", "128", false},
        {"201:0db8:0:0:0:0:0:1", "64", false}, {"0:0:0:0:0:0:0:1", "64", false}, {"2001:db8::1", "6x", false},
    };
    for (const auto& c : withLength) {
        CheckState state;
        EXPECT_EQ(checkAddressPrefix(c.address, c.length, state), c.accepted) << c.address << "/" << c.length;
    }
}

TEST(Ipv6Syntax, Conversions)
{
    // Padding works on each group alone: two groups stay two, and no missing ones are added.
    EXPECT_EQ(padGroups("2001:db8"), "2001:0db8");
    EXPECT_EQ(expandAddress("2001:db8::1/64"), "2001:0db8:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(expandAddress("2001:db8:0:0:0:0:0:1"), "2001:db8:0:0:0:0:0:1");   // no "/": as typed
    // The normal form that typed targets are compared in.
    EXPECT_EQ(normalAddress("2001:db8:0:0:0:0:0:1"), "2001:0db8:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(normalAddress("2001:db8::1/64"), "2001:0db8:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(normalAddress("::1"), "0000:0000:0000:0000:0000:0000:0000:0001");
    // Each hexadecimal digit gives four bits and the colon gives none, so eight digits become 32
    // bits.
    EXPECT_EQ(hexToBinary("2001:0db8"), "00100000000000010000110110111000");
    // A single group without a colon gives an empty string, not 16 bits.
    EXPECT_EQ(hexToBinary("2001"), "");
    EXPECT_EQ(hexToBinary("2001:0000:0000:0000:0000:0000:0000:0001").size(), 128u);
}

} // namespace
} // namespace kestrun::ipv6
