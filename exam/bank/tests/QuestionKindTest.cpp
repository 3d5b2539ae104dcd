// A question kind is handled only through its entry: no code of the exam
// program compares with a kind's code but the entries themselves.
#include "bank/QuestionKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

} // namespace

TEST(QuestionKinds, NoCodeOutsideTheEntriesNamesAKind)
{
    const fs::path exam = fs::path(QUILLOR_SOURCE_DIR) / "exam";
    const fs::path entries = exam / "bank" / "QuestionKind.cpp";
    const std::regex literal("\"([^\"\\\\]*)\"");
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
        for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
            const std::string text = (*it)[1].str();
            EXPECT_EQ(quillor::bank::kindOfCode(text), nullptr) << rel << " names the kind \"" << text << "\"";
        }
    }
    EXPECT_GT(files, 50);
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
