// The source tree keeps the house's naming rule and speaks only of itself:
// every name in the code is free of scope, type and module prefixes (texts in
// quotes and comments may name anything: object names, table columns); no
// file of the tree refers to the document the product was built from by its
// parts or pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUILLOR_SOURCE_DIR;

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder at the top of the tree that holds no hand-written files: git's and
// the other hidden ones, and a build tree (it has a CMake cache).
bool isMadeOrHidden(const fs::path& folder)
{
    return folder.filename().string().starts_with(".") || fs::exists(folder / "CMakeCache.txt");
}

// Every file of the tree written by hand: the files at its top and those of
// every folder below it but the hidden ones and the build trees.
std::vector<fs::path> treeFiles()
{
    std::vector<fs::path> files;
    for (const auto& top : fs::directory_iterator(kSource)) {
        if (top.is_regular_file()) files.push_back(top.path());
        if (!top.is_directory() || isMadeOrHidden(top.path())) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path()))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

bool isCode(const fs::path& file)
{
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h";
}

// The code of a C++ source without its comments and its string and character
// literals (raw strings included); a quote after a digit or letter is a digit
// separator (1'000) and stays.
std::string codeOnly(const std::string& source)
{
    std::string out;
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n;) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) i = n;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        if (source.compare(i, 2, "R\"") == 0) {
            const std::size_t open = source.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
                const std::size_t end = source.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
                out += ' ';
                continue;
            }
        }
        const char c = source[i];
        if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(source[i - 1]))) {
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < n && source[j] != c && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
            i = j + 1;
            out += ' ';
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

TEST(NamingRule, NoNameInTheCodeCarriesAScopeTypeOrModulePrefix)
{
    // Scope (g, m) before a capital or a type; a type (str, bln, lng, dbl, sng,
    // arr, obj, var) before a capital; a control kind's prefix before a
    // capital in a variable's name; a module or window prefix joined to a
    // name by an underscore. ("int" and "cmd" stand for "interface" and
    // "command" in this code's names: intName, cmdLine.)
    const std::regex prefixed(
        "(g|m)(str|int|bln|lng|dbl|sng|var|arr|obj|cur|byt)?[A-Z].*"
        "|(str|bln|lng|dbl|sng|arr|obj|var)[A-Z].*"
        "|(lbl|txt|opt|chk|fra|pic|tmr|mnu|vsc|hsc)[A-Z].*"
        "|(Mod|frm)[A-Za-z0-9]*_.*");
    const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    std::set<std::string> found;
    for (const fs::path& file : treeFiles()) {
        if (!isCode(file)) continue;
        const std::string code = codeOnly(contentsOf(file));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), identifier); it != std::sregex_iterator(); ++it)
            if (std::regex_match(it->str(), prefixed))
                found.insert(it->str() + " in " + fs::relative(file, kSource).string());
    }
    std::string listed;
    for (const std::string& name : found) listed += name + "\n";
    EXPECT_TRUE(found.empty()) << listed;
}

TEST(NamingRule, NoFileSpeaksOfTheDocumentItWasBuiltFrom)
{
    const std::regex mention(R"(\bthe Parts\b|\bPart [0-9]+\.[0-9]+|\bpiece-[0-9]+)");
    std::set<std::string> found;
    for (const fs::path& file : treeFiles()) {
        const std::string text = contentsOf(file);
        if (text.find('\0') != std::string::npos) continue;  // a picture or a database
        std::smatch match;
        if (std::regex_search(text, match, mention)) found.insert(fs::relative(file, kSource).string() + ": " + match.str());
    }
    std::string listed;
    for (const std::string& line : found) listed += line + "\n";
    EXPECT_TRUE(found.empty()) << listed;
}

} // namespace
