// The console text's line index against the text split afresh after every
// edit, and the first changed offset it reports against the first offset that
// really differs, over random edits that put CR and LF apart and together.
#include "ConsoleBuffer.h"
#include "ConsoleModel.h"

#include <gtest/gtest.h>

#include <random>

namespace kestrun::test {
namespace {

// Line starts of a text split at CR LF, found from scratch.
std::vector<std::size_t> startsOf(const std::string& text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2))
        starts.push_back(p + 2);
    return starts;
}

// The first offset at which two texts differ.
std::size_t firstDifferingOffset(const std::string& before, const std::string& after)
{
    std::size_t i = 0;
    while (i < before.size() && i < after.size() && before[i] == after[i]) ++i;
    return i == before.size() && i == after.size() ? ConsoleBuffer::npos : i;
}

// A text as a document shows it: CR LF, a lone CR and a lone LF each one break.
std::string asDocument(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

TEST(ConsoleBuffer, LineIndexAndChangedLineFollowRandomEdits)
{
    std::mt19937 rng(28);
    const std::string pieces[] = {"\r\n", "\r", "\n", "R1>", "show run", " ", "x", "\r\n\r\n", "--MORE--"};
    auto piece = [&] {
        std::string s;
        for (int n = std::uniform_int_distribution<int>(1, 4)(rng); n > 0; --n)
            s += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(rng)];
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        std::string text;
        ConsoleBuffer buffer(text);
        buffer.takeFirstChange();
        std::string shown;      // the text as a view last took it
        std::string document;   // what that view shows
        for (int step = 0; step < 60; ++step) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
            switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
            case 0: buffer.assign(piece()); break;
            case 1:
            case 2: buffer.append(piece()); break;
            case 3: buffer.insert(at, piece()); break;
            case 4: buffer.erase(at, std::uniform_int_distribution<std::size_t>(1, 3)(rng)); break;
            case 5: buffer.truncate(at); break;
            case 6: buffer.keepLines(std::uniform_int_distribution<std::size_t>(0, buffer.lineCount())(rng)); break;
            case 7: buffer.ensureLineStart(); break;
            }
            const auto starts = startsOf(text);
            ASSERT_EQ(buffer.lineCount(), starts.size()) << "round " << round << " step " << step;
            const auto lines = splitCrLf(text);
            for (std::size_t l = 0; l < starts.size(); ++l) {
                ASSERT_EQ(buffer.lineStart(l), starts[l]);
                ASSERT_EQ(buffer.line(l), lines[l]);
            }
            for (std::size_t off = 0; off <= text.size(); ++off)
                ASSERT_EQ(buffer.lineOf(off),
                          static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), off) - starts.begin()) - 1);
            if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
                // The view replaces its document from the reported offset on,
                // that offset lying after as many breaks as lines precede it.
                const std::size_t reported = buffer.takeFirstChange();
                const std::size_t differing = firstDifferingOffset(shown, text);
                if (differing != ConsoleBuffer::npos) ASSERT_LE(reported, differing) << "round " << round;
                if (reported != ConsoleBuffer::npos)
                    document = document.substr(0, reported - buffer.lineOf(reported)) + asDocument(text.substr(reported));
                ASSERT_EQ(document, asDocument(text)) << "round " << round << " step " << step;
                shown = text;
            }
        }
    }
}

TEST(ConsoleBuffer, AStringWrittenBehindItsBackIsIndexedAgain)
{
    std::string text = "a\r\nb";
    ConsoleBuffer buffer(text);
    EXPECT_EQ(buffer.lineCount(), 2u);
    buffer.takeFirstChange();
    text = "one\r\ntwo\r\nthree";
    EXPECT_EQ(buffer.lineCount(), 3u);
    EXPECT_EQ(buffer.lastLine(), "three");
    EXPECT_EQ(buffer.takeFirstChange(), 0u) << "the whole text counts as changed";
}

// A key typed at the end of a long line changes only that key: the view
// redraws one character, not the whole line.
TEST(ConsoleBuffer, AKeyAtTheEndOfALongLineIsTheOnlyChange)
{
    std::string text = "banner\r\nR1>" + std::string(10000, 'a');
    ConsoleBuffer buffer(text);
    buffer.takeFirstChange();
    const std::size_t end = text.size();
    buffer.insert(end, "b");
    EXPECT_EQ(buffer.takeFirstChange(), end);
    buffer.append("\r\n");
    EXPECT_EQ(buffer.takeFirstChange(), end + 1);
}

} // namespace
} // namespace kestrun::test
