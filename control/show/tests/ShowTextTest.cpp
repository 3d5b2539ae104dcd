// The text rules of the show output that need no lab: column filling, network
// addresses, the template format and its fields (and the lab keeping the
// file it read), the common end, uptime and the clock text.
#include "Lab.h"
#include "ShowSupport.h"
#include "ShowText.h"
#include "TemplateFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace kestrun::show {
namespace {

// One call of pad with the text it must return.
struct PadCase {
    const char* value;
    std::size_t width;
    const char* expected;
};

TEST(ShowColumns, PadFillsToTheWidthAndNeverCutsNorGoesNegative)
{
    const PadCase cases[] = {
        {"Serial0", 10, "Serial0   "},          // short
        {"Serial0", 7, "Serial0"},              // exact
        {"FastEthernet0/0.100", 15, "FastEthernet0/0.100"},  // too long: whole, no blank
        {"", 3, "   "},
    };
    // Value and width label a failure, since the rows share this one check.
    for (const auto& c : cases) EXPECT_EQ(pad(c.value, c.width), c.expected) << c.value << " / " << c.width;
}

TEST(ShowColumns, NetworkOfNeedsFourNumbersOnBothSides)
{
    const struct {
        const char* address;
        const char* mask;
        // The network is the bitwise AND of address and mask, number by number: 130 & 192 is 128,
        // so the second row gives 192.168.1.128.
        const char* network;   // nullptr: none
    } cases[] = {
        {"10.1.1.1", "255.255.255.0", "10.1.1.0"},
        {"192.168.1.130", "255.255.255.192", "192.168.1.128"},
        {"UA", "255.255.255.0", nullptr},
        {"10.1.1.1", "UA", nullptr},
        {"10.1.1", "255.255.255.0", nullptr},
        {"10.1.1.300", "255.255.255.0", nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        const auto n = networkOf(c.address, c.mask);
        // value_or turns a missing network into a plain mismatch, where dereferencing an empty
        // optional would be undefined.
        if (c.network) EXPECT_EQ(n.value_or("<none>"), c.network) << c.address;
        else EXPECT_FALSE(n) << c.address;
    }
}

TEST(ShowTemplates, BlocksAreFoundByTheirKeyLineOnlyAndAllCopiesCount)
{
    // Three blocks, each a key line, its output lines and an empty line that ends it: "show A"
    // with two lines, "show B" with "bee", and "show A" again with "two".
    const auto file = TemplateFile::parse("show A\r\none\r\nshow B\r\n\r\nshow B\r\nbee\r\n\r\nshow A\r\ntwo\r\n\r\n");
    // "show B" inside the first block is an output line, not a key line.
    const auto a = file.blocks("show A");
    // ASSERT, not EXPECT: the lines below index into the result and must not run on a shorter one.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]->lines, (std::vector<std::string>{"one", "show B"}));
    EXPECT_EQ(a[1]->lines, (std::vector<std::string>{"two"}));
    const auto b = file.blocks("show B");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->lines, (std::vector<std::string>{"bee"}));
    EXPECT_TRUE(file.blocks("show C").empty());
}

TEST(ShowTemplates, EmptyLinesBetweenBlocksNeverSwallowTheNextBlock)
{
    // Extra empty lines between blocks, before the first one and at the end, with LF and with
    // CRLF. An empty line taken for a key line would show up as a third block.
    for (const char* text : {"show A\none\n\n\nshow B\nbee\n\n", "\n\nshow A\none\n\n\n\n\nshow B\nbee\n",
                             "show A\r\none\r\n\r\n\r\nshow B\r\nbee\r\n\r\n\r\n"}) {
        const auto file = TemplateFile::parse(text);
        ASSERT_EQ(file.all().size(), 2u) << text;
        ASSERT_EQ(file.blocks("show A").size(), 1u) << text;
        EXPECT_EQ(file.blocks("show A")[0]->lines, (std::vector<std::string>{"one"})) << text;
        ASSERT_EQ(file.blocks("show B").size(), 1u) << text;
        EXPECT_EQ(file.blocks("show B")[0]->lines, (std::vector<std::string>{"bee"})) << text;
    }
}

TEST(ShowTemplates, AFileEndingInsideABlockEndsTheBlockThere)
{
    // Neither a line end nor an empty line follows the last line, yet it must still be stored.
    const auto file = TemplateFile::parse("show A\nlast line without its empty line");
    ASSERT_EQ(file.blocks("show A").size(), 1u);
    EXPECT_EQ(file.blocks("show A")[0]->lines.size(), 1u);
    EXPECT_TRUE(TemplateFile::parse("").all().empty());
    Lab lab;
    // A folder that does not exist gives a template file without blocks, not a null pointer, so
    // callers may dereference the result at once.
    lab.appPath = "/nonexistent/folder";
    EXPECT_TRUE(TemplateFile::of(lab)->all().empty());
}

// The lab keeps the templates it read while the file stays as it was, and
// reads the file again once it changed; a lab of another folder reads its own.
TEST(ShowTemplates, ALabReadsItsTemplatesAgainWhenTheFileChanges)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("kestrun-templates-" + std::to_string(::getpid()));
    const fs::path other = folder / "other";
    fs::create_directories(other);
    // The stream is a temporary, so the file is flushed and closed before write returns and the
    // next read sees the whole text.
    auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    write(folder / kTemplateFileName, "show A\none\n");
    write(other / kTemplateFileName, "show B\nbee\n");
    Lab lab, otherLab;
    lab.appPath = folder.string();
    otherLab.appPath = other.string();
    const auto first = TemplateFile::of(lab);
    // This compares the pointers, not the blocks: an unchanged file must yield the very same
    // object.
    EXPECT_EQ(TemplateFile::of(lab), first);
    EXPECT_TRUE(TemplateFile::of(otherLab)->has("show B"));
    EXPECT_FALSE(TemplateFile::of(otherLab)->has("show A"));
    // The new text is longer too, so the file differs in size even if both writes get the same
    // modification time.
    write(folder / kTemplateFileName, "show A\none changed\n");
    const auto again = TemplateFile::of(lab);
    ASSERT_EQ(again->blocks("show A").size(), 1u);
    EXPECT_EQ(again->blocks("show A")[0]->lines, (std::vector<std::string>{"one changed"}));
    // Reading again makes a new object; whoever still holds the earlier one keeps its old lines.
    EXPECT_EQ(first->blocks("show A")[0]->lines, (std::vector<std::string>{"one"}));
    fs::remove_all(folder);
    // Once the file is gone, the templates kept from it must not be served any longer.
    EXPECT_TRUE(TemplateFile::of(lab)->all().empty());
}

TEST(ShowTemplates, FieldsRunToTheFirstBlankAndKeepTheirTail)
{
    // A tail runs from the end of the field name to the next "$", so it keeps both blanks before
    // "is" and the one after it.
    const auto line = parseTemplateLine("Name $hostname  is $line");
    EXPECT_EQ(line.literal, "Name ");
    ASSERT_EQ(line.fields.size(), 2u);
    EXPECT_EQ(line.fields[0].name, "hostname");
    EXPECT_EQ(line.fields[0].tail, "  is ");
    // Counted from 1 in the template line: "Name " takes 5 places, "$hostname" 9 and the two
    // blanks 2, so "is " starts at 17.
    EXPECT_EQ(line.fields[0].column, 17u);   // where "is " stands
    EXPECT_EQ(line.fields[1].name, "line");
    EXPECT_EQ(line.fields[1].tail, "");
    EXPECT_EQ(line.fields[1].column, 1u);   // an empty tail stands at the start

    // A "$" ends the field name before it as well, with no blank between them.
    const auto side = parseTemplateLine("$a$b");
    ASSERT_EQ(side.fields.size(), 2u);
    EXPECT_EQ(side.fields[0].name, "a");
    EXPECT_EQ(side.fields[1].name, "b");
}

TEST(ShowOutput, TheCommonEndDropsEmptyLinesOfRecordsButNotOfTheDirectText)
{
    ShowText text;
    // The direct text comes first in the output and passes through unchanged, with its empty line.
    text.direct = "kept\r\n\r\n";
    // The empty line inside this record goes and "b" gains a line end; the empty record adds
    // nothing, and "c" keeps its single line end.
    text.write("a\r\n\r\nb");
    text.write("");
    text.write("c\r\n");
    const Outcome out = finish(text, Outcome{});
    EXPECT_EQ(out.output, "kept\r\n\r\na\r\nb\r\nc\r\n");
    EXPECT_TRUE(out.paged);
    const Outcome early = answerUnpaged("Loopback Interface\r\n", Outcome{});
    EXPECT_FALSE(early.paged);
}

TEST(ShowOutput, UptimeCountsRealMinutesAcrossMidnightAndNeverGoesNegative)
{
    const long long start = 1'700'000'000;
    // 4559 seconds are 75 full minutes; the 59 left over are dropped, not rounded up.
    EXPECT_EQ(uptimeMinutes(start, start + 75 * 60 + 59), "75");
    // 23:50 to 00:05 the next day: 15 minutes.
    EXPECT_EQ(uptimeMinutes(start, start + 15 * 60), "15");
    // 26 hours are 1560 minutes; a count that started again each day would give 120.
    EXPECT_EQ(uptimeMinutes(start, start + 26 * 3600), "1560");
    // A clock set back behind the start gives 0, not -1.
    EXPECT_EQ(uptimeMinutes(start, start - 60), "0");
}

TEST(ShowOutput, ClockTextHasNoLeadingZeros)
{
    // The arguments run hour, minute, second, day, month, year, though the text puts the month
    // before the day.
    EXPECT_EQ(clockText(9, 5, 7, 4, 3, 2012), "9:5:7 Mar 4 2012");
    EXPECT_EQ(clockText(23, 59, 0, 31, 12, 2026), "23:59:0 Dec 31 2026");
}

} // namespace
} // namespace kestrun::show
