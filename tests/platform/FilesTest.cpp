#include "files/Files.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform::files;

TEST(Files, ConfineKeepsNamesInsideTheirFolder)
{
    const fs::path base = "/app/results";
    struct Case { const char* name; const char* expect; } cases[] = {
        {"a.erf", "/app/results/a.erf"},
        {"sub/a.erf", "/app/results/sub/a.erf"},
        {"sub\\a.erf", "/app/results/sub/a.erf"},
        {"../a.erf", nullptr},
        {"sub/../../a.erf", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\x.txt", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const auto& c : cases) {
        auto r = confine(base, c.name);
        if (c.expect) {
            ASSERT_TRUE(r.has_value()) << c.name;
            EXPECT_EQ(r->string(), c.expect) << c.name;
        } else {
            EXPECT_FALSE(r.has_value()) << c.name;
        }
    }
}

TEST(Files, BareFileNames)
{
    EXPECT_TRUE(isBareFileName("config.txt"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x", "x\ny"}) EXPECT_FALSE(isBareFileName(bad)) << bad;
}

TEST(Files, AtomicWriteReplacesWholeAndNewNeverOverwrites)
{
    auto dir = fs::temp_directory_path() / ("files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto f = dir / "x.txt";
    ASSERT_TRUE(writeFileAtomic(f, "first"));
    ASSERT_TRUE(writeFileAtomic(f, "second"));
    EXPECT_EQ(readFile(f).value_or(""), "second");
    EXPECT_FALSE(writeFileNew(f, "third"));
    EXPECT_EQ(readFile(f).value_or(""), "second");
    EXPECT_TRUE(writeFileNew(dir / "y.txt", "new"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}
