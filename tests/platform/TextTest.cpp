#include "text/Text.h"

#include <gtest/gtest.h>

using namespace platform::text;

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(lower("FastEthernet0/1 \xC3\x84"), "fastethernet0/1 \xC3\x84");
    EXPECT_EQ(upper("serial0.1 ok"), "SERIAL0.1 OK");
    EXPECT_TRUE(iequals("Ethernet0", "eTHERNET0"));
    EXPECT_FALSE(iequals("Ethernet0", "Ethernet01"));
    EXPECT_FALSE(iequals("[", "{"));  // 0x5B and 0x7B differ by the case bit but are not letters
    EXPECT_TRUE(iequals("(Config)#", "(config)#"));
    EXPECT_FALSE(iequals("\xc3\xa9", "\xc3\x89"));  // only ASCII letters fold
    EXPECT_TRUE(iless("apple", "Banana"));
    EXPECT_FALSE(iless("Banana", "apple"));
    EXPECT_TRUE(istartsWith("Configure", "CONF"));
    EXPECT_FALSE(istartsWith("co", "conf"));
    EXPECT_TRUE(icontains("show IP route", "ip ro"));
    EXPECT_FALSE(icontains("show", "shown"));
}

TEST(Text, SplittingAndJoining)
{
    struct Case { const char* text; char sep; std::vector<std::string> pieces; };
    const Case cases[] = {
        {"", ',', {}},
        {"a", ',', {"a"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a,", ',', {"", "a", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, c.sep), c.pieces) << '"' << c.text << '"';

    struct LinesCase { const char* text; std::vector<std::string> lines; };
    const LinesCase lineCases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\na", {"", "", "a"}},
        {"a\n\r\n", {"a", ""}},
    };
    for (const auto& c : lineCases) EXPECT_EQ(lines(c.text), c.lines) << '"' << c.text << '"';

    EXPECT_EQ(words("  ip  address\t10.0.0.1 255.0.0.0 "),
              (std::vector<std::string>{"ip", "address", "10.0.0.1", "255.0.0.0"}));
    EXPECT_TRUE(words(" \t ").empty());
    const std::vector<std::string> w{"a", "b", "c"};
    EXPECT_EQ(join(w, 1, 2), "b c");
    EXPECT_EQ(join(w, 0, 99), "a b c");
    EXPECT_EQ(join(w, 3, 5), "");
}

TEST(Text, TrimmingAndLeadingNumbers)
{
    EXPECT_EQ(trimBlanks("  a b \t"), "a b \t");
    EXPECT_EQ(trim(" \r\n a b \t\n"), "a b");
    EXPECT_EQ(trim("   "), "");
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"12ab", 12}, {"  -3.5x", -3.5}, {"name", 0}, {"", 0}, {"+", 0}, {".5", 0.5}, {"7.", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
}
