#include "text/Text.h"

#include <gtest/gtest.h>

#include <optional>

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

// One rule reads every number in a text; each reader takes as much of it as
// its callers always took: a typed word whole with its sign and fraction, a
// stored whole number with a minus sign at most and a bounded count of
// digits, and the lenient leading number of a text.
TEST(Text, OneRuleReadsEveryNumber)
{
    struct Case {
        const char* text;
        std::optional<double> decimal;    // decimalNumber
        std::optional<long long> whole;   // wholeNumber, default form
        std::optional<long long> digits4; // wholeNumber without a sign, at most 4 digits
        double leading;                   // leadingNumber
    };
    const std::optional<double> none;
    const std::optional<long long> noWhole;
    const Case cases[] = {
        {"42", 42, 42, 42, 42},
        {"007", 7, 7, 7, 7},                        // leading zeros are digits like any
        {"0042", 42, 42, 42, 42},
        {"00042", 42, 42, noWhole, 42},             // five digits for a form of four
        {"-5", -5, -5, noWhole, -5},
        {"+5", 5, noWhole, noWhole, 5},             // a plus sign only where a word is typed
        {"-", none, noWhole, noWhole, 0},
        {"3.5", 3.5, noWhole, noWhole, 3.5},
        {"7.", 7, noWhole, noWhole, 7},
        {".5", 0.5, noWhole, noWhole, 0.5},
        {" 12", none, noWhole, noWhole, 12},        // blanks: only the leading number skips them
        {"12 ", none, noWhole, noWhole, 12},
        {"12ab", none, noWhole, noWhole, 12},
        {"UA", none, noWhole, noWhole, 0},
        {"", none, noWhole, noWhole, 0},
        {"1e3", none, noWhole, noWhole, 1},
        {"0x10", none, noWhole, noWhole, 0},
        {"999999999999999999", 999999999999999999.0, 999999999999999999LL, noWhole, 999999999999999999.0},
        {"-999999999999999999", -999999999999999999.0, -999999999999999999LL, noWhole, -999999999999999999.0},
        {"1000000000000000000", 1e18, noWhole, noWhole, 1e18},   // 19 digits would overflow a stored number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(decimalNumber(c.text), c.decimal);
        EXPECT_EQ(wholeNumber(c.text), c.whole);
        EXPECT_EQ(wholeNumber(c.text, {.minus = false, .mostDigits = 4}), c.digits4);
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.leading);
    }
    EXPECT_FALSE(decimalNumber(std::string(65, '1')));   // a word longer than any number typed
    EXPECT_TRUE(decimalNumber(std::string(64, '1')));
    // Where a number stands in a longer text and what it is made of.
    const WrittenNumber n = scanNumber("vlan -12.50 x", 5);
    EXPECT_TRUE(n.found());
    EXPECT_EQ(n.end, 11u);
    EXPECT_EQ(n.sign, '-');
    EXPECT_EQ(n.wholeDigits, 2u);
    EXPECT_EQ(n.fractionDigits, 2u);
    EXPECT_DOUBLE_EQ(n.value, -12.5);
    EXPECT_FALSE(scanNumber("vlan", 0).found());
    EXPECT_EQ(scanNumber("vlan", 2).end, 2u);
}

// A real read back as a program wrote it: the decimal form with an exponent
// ("%.15g" writes 0.00001 as "1e-05"), blanks around it; nothing a C library
// reader would also take (hexadecimal, "inf", "nan") and no partial number.
TEST(Text, ARealReadsBackAsItWasWritten)
{
    const std::optional<double> none;
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1e-05", 1e-05},   {"2.5E+20", 2.5e20}, {"-3e2", -300},  {" 12.5\t", 12.5}, {"+7", 7},    {"0", 0},
        {"1e", none},       {"1e+", none},       {"e5", none},    {"1e5x", none},     {"5x", none}, {"0x10", none},
        {"inf", none},      {"nan", none},       {"1e999", none}, {"", none},         {"  ", none}, {"1 2", none},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(writtenReal(text), value) << '"' << text << '"';
    // The exponent is read only where it is asked for.
    EXPECT_EQ(scanNumber("1e5").end, 1u);
    const WrittenNumber n = scanNumber("x 1e5 y", 2, true);
    EXPECT_TRUE(n.exponent);
    EXPECT_EQ(n.end, 5u);
    EXPECT_DOUBLE_EQ(n.value, 1e5);
}
