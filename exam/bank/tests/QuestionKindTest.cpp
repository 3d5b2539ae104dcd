// A question kind is handled only through its entry: no code of the exam
// program compares with a kind's code but the entries themselves.
#include "bank/QuestionKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text without its comments ("//" to the end of a line, outside string literals).
std::string withoutComments(const std::string& text)
{
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

// The texts between two double quotes with no backslash between them, each
// quote used once, searched from the start: what a search for "([^"\\]*)"
// finds. Scanned by hand: the standard library's regex matcher recurses once
// a character, and the code between two quotes that do not pair as a
// literal's ran to thousands of characters, which overflowed the stack under
// the address sanitizer.
std::vector<std::string> quotedTexts(const std::string& code)
{
    std::vector<std::string> texts;
    std::size_t from = 0;
    for (std::size_t open; (open = code.find('"', from)) != std::string::npos;) {
        const std::size_t close = code.find_first_of("\"\\", open + 1);
        if (close == std::string::npos) break;
        if (code[close] == '"') {
            texts.push_back(code.substr(open + 1, close - open - 1));
            from = close + 1;
        } else {
            from = open + 1;
        }
    }
    return texts;
}

} // namespace

TEST(QuestionKinds, NoCodeOutsideTheEntriesNamesAKind)
{
    const fs::path exam = fs::path(QUILLOR_SOURCE_DIR) / "exam";
    const fs::path entries = exam / "bank" / "QuestionKind.cpp";
    int files = 0;
    for (const auto& f : fs::recursive_directory_iterator(exam)) {
        const fs::path p = f.path();
        if (!f.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        const std::string rel = fs::relative(p, exam).generic_string();
        if (rel.find("tests/") != std::string::npos || rel.find("testing/") != std::string::npos) continue;
        if (fs::equivalent(p, entries)) continue;
        ++files;
        std::ifstream in(p);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string code = withoutComments(buffer.str());
        for (const std::string& text : quotedTexts(code)) {
            EXPECT_EQ(quillor::bank::kindOfCode(text), nullptr) << rel << " names the kind \"" << text << "\"";
        }
    }
    EXPECT_GT(files, 50);
}

// The scan finds what the search for a quoted text without a backslash finds.
TEST(QuestionKinds, QuotedTextsAreThoseBetweenQuotesWithoutABackslash)
{
    const struct {
        std::string code;
        std::vector<std::string> texts;
    } cases[] = {
        {R"(f("SIM", "MC");)", {"SIM", "MC"}},
        {R"(a = ""; b)", {""}},
        {R"(x("a\"b") "c")", {"b", "c"}},
        {R"(no quote)", {}},
        {R"("open)", {}},
        {R"(q = '"'; r("DD");)", {"'; r("}},
        {"\"" + std::string(100000, 'x') + "\"", {std::string(100000, 'x')}},
    };
    for (const auto& c : cases) EXPECT_EQ(quotedTexts(c.code), c.texts) << c.code.substr(0, 40);
}

// The entries are declared in the order of the enum, each code once.
TEST(QuestionKinds, EveryKindOfTheEnumHasItsOwnEntry)
{
    std::set<std::string_view> codes;
    for (std::size_t i = 0; i < quillor::bank::kQuestionKindCount; ++i) {
        const auto& entry = quillor::bank::questionKinds()[i];
        EXPECT_EQ(static_cast<std::size_t>(entry.kind), i);
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
    }
}
