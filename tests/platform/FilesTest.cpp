/*
 * Exercises the path and write helpers. The first two tests run tables of names through the checks
 * and compare results. The other two write real files, each in a temp directory whose name carries
 * the process id so that parallel runs do not collide, and then count directory entries to catch
 * stray copies.
 */
#include "files/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace fs = std::filesystem;
using namespace platform::files;

TEST(Files, ConfineKeepsNamesInsideTheirFolder)
{
    const fs::path base = "/app/results";
    // A null expect means the name must be refused. Backslashes count as separators, so
    // "sub\a.erf" lands in sub, while "sub/../../a.erf" climbs one level above the base and yields
    // nothing.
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
    // Unlike the atomic write, this one must fail on an existing target and leave "second" in
    // place.
    EXPECT_FALSE(writeFileNew(f, "third"));
    EXPECT_EQ(readFile(f).value_or(""), "second");
    EXPECT_TRUE(writeFileNew(dir / "y.txt", "new"));
    // Two entries, x.txt and y.txt, also prove that no temporary copy stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

// A write killed before it renamed its copy leaves <name>.tmp<pid>; the next
// start removes it by its extension, also when the target's name was too long
// to take the suffix whole and the copy's name had to be cut.
TEST(Files, LeftoversOfAKilledWriterGoWhateverTheLengthOfTheirName)
{
    auto dir = fs::temp_directory_path() / ("leftovers-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A writer that no longer runs: a child that has ended and been reaped.
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test process.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);

    const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    // pathconf returns -1 on failure, which would turn the subtraction below into a huge string
    // length.
    ASSERT_GT(longest, 20);
    // The second name fills the limit exactly: with 255 it is 251 letters plus ".txt", leaving no
    // room for a suffix.
    const std::vector<fs::path> targets{dir / "copy.txt", dir / (std::string(static_cast<std::size_t>(longest) - 4, 'r') + ".txt")};
    for (const auto& target : targets) {
        const fs::path leftover = temporaryPath(target, child);
        EXPECT_LE(leftover.filename().string().size(), static_cast<std::size_t>(longest));
        // Any cut must spare ".txt.tmp", because the cleanup below is given only the extension to
        // match.
        EXPECT_NE(leftover.filename().string().find(".txt.tmp"), std::string::npos) << leftover;
        ASSERT_TRUE(writeFileNew(leftover, "partial")) << leftover;
    }
    EXPECT_TRUE(writeFileNew(dir / "kept.txt", "whole"));
    EXPECT_EQ(removeWriteLeftovers(dir, ".txt"), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}
