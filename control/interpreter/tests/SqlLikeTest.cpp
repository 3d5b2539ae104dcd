// The in-memory word matching must give exactly the database's LIKE answers,
// or the walk in memory would recognise other commands than the tables do.
#include "SqlLike.h"

#include "db/Database.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrun {
namespace {

TEST(SqlLike, CasesOfTheCommandWalk)
{
    struct Case { const char* pattern; const char* text; bool match; };
    const Case cases[] = {
        {"sh%", "show", true},          // abbreviation
        {"SH%", "show", true},          // letters without regard to case
        {"show%", "show", true},
        {"showx%", "show", false},
        {"%", "", true},
        {"s_ow%", "show", true},        // '_' stands for one character
        {"s%w%", "show", true},         // a typed '%' is a wildcard too
        {"end_cmd", "end_cmd", true},
        {"end_cmd", "endXcmd", true},
        {"end_cmd", "end_cmds", false},
        {"<%", "<A.B.C.D>", true},
        {"<%", "A.B.C.D", false},
        {"a'b%", "a'bc", true},
        {"\xc3\xa9%", "\xc3\x89t\xc3\xa9", false},  // no case folding beyond ASCII
        {"_%", "\xc3\xa9", true},        // one character, two bytes
        {"__", "\xc3\xa9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlLike(c.pattern, c.text), c.match) << c.pattern << " LIKE " << c.text;
}

TEST(SqlLike, EscapedCharactersStandForThemselves)
{
    struct Case { const char* pattern; const char* text; bool match; };
    const Case cases[] = {
        {"s\\%%", "s%how", true},
        {"s\\%%", "show", false},
        {"s\\_ow%", "show", false},
        {"s\\_ow%", "s_ow", true},
        {"a\\\\b%", "a\\b", true},
        {"a\\\\b%", "a\\\\b", false},
        {"%\\%", "100%", true},          // after a run, the escaped character is searched for
        {"%\\%", "100", false},
        {"%\\_x", "a_x", true},
        {"%\\_x", "abx", false},
        {"ab\\", "ab", false},           // an escape at the end matches nothing
        {"%\\", "ab", false},
        {"SH\\%", "sh%", true},          // letters still without regard to case
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlLike(c.pattern, c.text, kLikeEscape), c.match) << c.pattern << " LIKE " << c.text;
}

TEST(SqlLike, ALiteralMatchesOnlyItself)
{
    const char* const words[] = {"show", "%", "_", "\\", "a%b_c\\d", "it's", "[x]", "100%%", ""};
    for (const char* w : words) {
        EXPECT_TRUE(sqlLike(likeLiteral(w), w, kLikeEscape)) << w;
        EXPECT_TRUE(sqlLike(likeLiteral(w) + "%", std::string(w) + "tail", kLikeEscape)) << w;
        EXPECT_FALSE(sqlLike(likeLiteral(w), std::string(w) + "x", kLikeEscape)) << w;
    }
    EXPECT_FALSE(sqlLike(likeLiteral("s_ow"), "show", kLikeEscape));
    EXPECT_FALSE(sqlLike(likeLiteral("s%") + "%", "show", kLikeEscape));
}

TEST(SqlLike, AgreesWithTheDatabaseOnRandomWords)
{
    auto db = platform::db::Database::memory();
    std::mt19937 rng(20261214);
    const std::string alphabet[] = {"a", "A", "b", "s", "S", "%", "_", "'", "[", "-", "0", "/", "\xc3\xa9", "\xc3\x89", " ", "\\"};
    auto randomText = [&](int maxLen) {
        std::string s;
        int n = static_cast<int>(rng() % static_cast<unsigned>(maxLen + 1));
        for (int i = 0; i < n; ++i) s += alphabet[rng() % std::size(alphabet)];
        return s;
    };
    for (int i = 0; i < 4000; ++i) {
        std::string pattern = randomText(6);
        std::string text = randomText(8);
        bool expected = db->scalar("SELECT ? LIKE ?", {platform::db::Value(text), platform::db::Value(pattern)}).toInt() != 0;
        ASSERT_EQ(sqlLike(pattern, text), expected) << "pattern [" << pattern << "] text [" << text << "]";
        // With the walk's escape character, as the tree tables are queried.
        pattern = randomText(6) + (rng() % 2 ? "\\" : "") + randomText(3);
        expected = db->scalar("SELECT ? LIKE ? ESCAPE '\\'", {platform::db::Value(text), platform::db::Value(pattern)}).toInt() != 0;
        ASSERT_EQ(sqlLike(pattern, text, kLikeEscape), expected) << "escaped pattern [" << pattern << "] text [" << text << "]";
    }
}

} // namespace
} // namespace kestrun
