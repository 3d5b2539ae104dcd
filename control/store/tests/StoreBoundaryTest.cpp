// Only the store reaches a lab's database: no other source of the control
// library calls the lab's connection or names the accessor to it, opens a
// transaction on it, holds SQL text or writes a configuration variable by its
// row's name (the store's writers take typed keys). And the store holds the
// tables' readers and writers alone: none of its sources includes a header of
// a folder above it (what is derived from the tables lives in the folder that
// derives it, as switching/PortsDown.h does) or keeps a derived value in the
// lab's memo. The checks walk the whole control folder as it is on disk, so a
// new file or folder is covered the day it is added. Tests and fuzz targets
// read the tables as their oracle and are left out by their folder's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Reach {
    const char* what;
    std::regex pattern;
};

const std::vector<Reach>& reaches()
{
    static const std::vector<Reach> all{
        {"calls the lab's connection", std::regex(R"((\.|->)db\(\))")},
        {"touches the lab's connection", std::regex(R"((\.|->)connection\b)")},
        {"opens a transaction of the database",
         std::regex(R"(\b(JoinedTransaction|NestedTransaction|QuietWrites)\b|db::Transaction\b)")},
        {"holds SQL text",
         std::regex(R"re("\s*(SELECT|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM|CREATE\s+TABLE|DROP\s+TABLE|ALTER\s+TABLE)\b)re")},
        {"names the lab's connection accessor",
         std::regex(R"re(\b(LabDatabase|TestLabAccess)\b|"(private/)?(LabDatabase|LabAccess)\.h")re")},
        {"writes a variable by its name",
         std::regex(R"re(\b(storeVariableNamed|unsetVariableNamed)\b|"NamedVariableWrites\.h"|\b(storeVariable|unsetVariable)\s*\([^,()]*(\(\))?,\s*")re")},
    };
    return all;
}

bool isSource(const fs::path& file)
{
    const auto extension = file.extension();
    return extension == ".cpp" || extension == ".h";
}

bool isTestFolder(const fs::path& name) { return name == "tests" || name == "fuzz" || name == "testing"; }

// Whether the file lies in a folder of test code below `root`.
bool isTestCode(const fs::path& root, const fs::path& file)
{
    for (const auto& part : fs::relative(file, root).parent_path())
        if (isTestFolder(part)) return true;
    return false;
}

// Every line of a source outside `root`/store (test code aside) that reaches
// the database, as "file:line what".
std::vector<std::string> reachesOutsideTheStore(const fs::path& root)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || !isSource(file) || isTestCode(root, file)) continue;
        const fs::path relative = fs::relative(file, root);
        if (*relative.begin() == "store") continue;
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const auto code = line.substr(0, line.find("//"));
            for (const Reach& reach : reaches())
                if (std::regex_search(code, reach.pattern))
                    found.push_back(relative.generic_string() + ":" + std::to_string(number) + " " + reach.what);
        }
    }
    return found;
}

// The headers of a folder below `root` (test code aside), by their path from
// that folder, as an include names them.
std::set<std::string> headersOf(const fs::path& root, const fs::path& folder)
{
    std::set<std::string> headers;
    if (!fs::is_directory(folder)) return headers;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".h" && !isTestCode(root, entry.path()))
            headers.insert(fs::relative(entry.path(), folder).generic_string());
    return headers;
}

// Every line of a source in `root`/store (test code aside) that reaches above
// the store, as "file:line what": an include of a header that another folder
// holds and the store does not (by its path from that folder, or by a path
// that leads there), and a value kept in the lab's memo of derived values.
std::vector<std::string> storeReachesAbove(const fs::path& root)
{
    std::vector<std::string> found;
    const fs::path store = root / "store";
    if (!fs::is_directory(store)) return found;
    std::set<std::string> own = headersOf(root, store);
    for (const std::string& header : headersOf(root, store / "private")) own.insert(header);
    std::vector<std::pair<std::string, std::set<std::string>>> above;
    for (const auto& entry : fs::directory_iterator(root)) {
        const fs::path name = entry.path().filename();
        if (entry.is_directory() && name != "store" && !isTestFolder(name))
            above.emplace_back(name.string(), headersOf(root, entry.path()));
    }
    std::sort(above.begin(), above.end());
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::regex memo(R"(\bderived\s*\.\s*(get|kept)\s*<)");
    for (const auto& entry : fs::recursive_directory_iterator(store)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || !isSource(file) || isTestCode(root, file)) continue;
        const std::string relative = fs::relative(file, root).generic_string();
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string at = relative + ":" + std::to_string(number) + " ";
            if (std::smatch m; std::regex_search(line, m, include)) {
                const std::string named = m[1];
                const fs::path reached = (file.parent_path() / named).lexically_normal();
                const fs::path fromRoot = reached.lexically_relative(root);
                if (named.find("..") != std::string::npos && !fromRoot.empty() && *fromRoot.begin() != ".."
                    && *fromRoot.begin() != "store") {
                    found.push_back(at + "includes " + fromRoot.generic_string());
                    continue;
                }
                if (own.count(named)) continue;
                for (const auto& [folder, headers] : above)
                    if (headers.count(named)) {
                        found.push_back(at + "includes " + folder + "/" + named);
                        break;
                    }
            }
            if (std::regex_search(line.substr(0, line.find("//")), memo)) found.push_back(at + "keeps a derived value");
        }
    }
    return found;
}

std::string listed(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) out += "\n  " + line;
    return out;
}

TEST(StoreBoundary, NoCodeOutsideTheStoreReachesTheLabsDatabase)
{
    const auto found = reachesOutsideTheStore(fs::path(QUILLOR_SOURCE_DIR) / "control");
    EXPECT_TRUE(found.empty()) << found.size() << " found:" << listed(found);
}

TEST(StoreBoundary, TheStoreHoldsNothingDerivedFromTheTables)
{
    const auto found = storeReachesAbove(fs::path(QUILLOR_SOURCE_DIR) / "control");
    EXPECT_TRUE(found.empty()) << found.size() << " found:" << listed(found);
}

// A control folder of its own with one file per way of reaching the
// database, beside the store and test code that may, and code that only
// looks like it.
class StoreBoundaryScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("store-boundary-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                                              + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& path, const std::string& text)
    {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    fs::path root_;
};

TEST_F(StoreBoundaryScan, EachWayOfReachingTheDatabaseIsFoundOutsideTheStoreAlone)
{
    struct Case {
        const char* file;
        const char* text;
        const char* found;   // "" nothing
    };
    const Case cases[] = {
        {"config/Write.cpp", "    lab.db().execute(text);\n", "config/Write.cpp:1 calls the lab's connection"},
        {"show/Read.h", "auto& d = lab->db();\n", "show/Read.h:1 calls the lab's connection"},
        {"console/Gen.cpp", "return lab.connection->changeGeneration();\n",
         "console/Gen.cpp:1 touches the lab's connection"},
        {"pathengine/Tx.cpp", "JoinedTransaction tx(d);\n", "pathengine/Tx.cpp:1 opens a transaction of the database"},
        {"labdata/Own.cpp", "\n\nplatform::db::Transaction tx(d);\n", "labdata/Own.cpp:3 opens a transaction of the database"},
        {"interpreter/Sql.cpp", "run(\"SELECT dev_no FROM device\");\n", "interpreter/Sql.cpp:1 holds SQL text"},
        {"config/deep/Sql.cpp", "q = \"UPDATE int_det SET ip = ?\";\n", "config/deep/Sql.cpp:1 holds SQL text"},
        {"config/Name.cpp", "storeVariableNamed(lab, name, device, text);\n", "config/Name.cpp:1 writes a variable by its name"},
        {"show/Clear.cpp", "if (x) unsetVariableNamed(lab, \"vtp_mode\", d);\n", "show/Clear.cpp:1 writes a variable by its name"},
        {"labdata/Rows.h", "#include \"NamedVariableWrites.h\"\n", "labdata/Rows.h:1 writes a variable by its name"},
        {"pathengine/Literal.cpp", "storeVariable(lab(), \"hostname\", d, v);\n",
         "pathengine/Literal.cpp:1 writes a variable by its name"},
        {"show/Reach.cpp", "#include \"../store/private/LabDatabase.h\"\n",
         "show/Reach.cpp:1 names the lab's connection accessor"},
        {"config/Access.cpp", "auto& d = LabDatabase::of(lab);\n", "config/Access.cpp:1 names the lab's connection accessor"},
        {"labdata/Test.h", "#include \"LabAccess.h\"\n", "labdata/Test.h:1 names the lab's connection accessor"},
        {"console/Typed.cpp", "storeVariable(lab, DeviceVariable::Hostname, d, \"R1\");\n", ""},
        // The store may; test code may; comments and words that only look alike are no reach.
        {"store/Rows.cpp", "lab.db().execute(\"DELETE FROM x\");\n", ""},
        {"store/Vlans.cpp", "#include \"LabDatabase.h\"\n", ""},
        {"console/tests/Fixture.h", "#include \"LabAccess.h\"\n", ""},
        {"store/Telnet.cpp", "storeVariableNamed(lab, slot, origin, target);\n", ""},
        {"show/tests/Arrange.cpp", "storeVariableNamed(state(), \"vtp_mode\", \"SW1\", \"server\");\n", ""},
        {"config/tests/Oracle.cpp", "lab.db().scalar(\"SELECT 1\");\n", ""},
        {"console/fuzz/Fuzz.cpp", "lab.connection = other;\n", ""},
        {"show/Note.cpp", "int x; // lab.db() is the store's\n", ""},
        {"show/Words.cpp", "out = \"Select Device to Configure:\"; connectionCount(); labdb();\n", ""},
        {"config/Notes.txt", "lab.db()\n", ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        write(c.file, c.text);
        if (*c.found) expected.push_back(c.found);
    }
    auto found = reachesOutsideTheStore(root_);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "found:" << listed(found);
}

TEST_F(StoreBoundaryScan, AStoreSourceThatReachesAboveTheStoreIsFound)
{
    struct Case {
        const char* file;
        const char* text;
        const char* found;   // "" nothing
    };
    const Case cases[] = {
        // Headers of the folders above, and of the store itself.
        {"switching/PortsDown.h", "#pragma once\n", ""},
        {"pathengine/PathTables.h", "#pragma once\n", ""},
        {"show/tests/ShowFixture.h", "#pragma once\n", ""},
        {"store/Lab.h", "#pragma once\n", ""},
        {"store/private/LabDatabase.h", "#pragma once\n", ""},
        {"store/Ports.cpp", "#include \"Lab.h\"\n#include \"PortsDown.h\"\n", "store/Ports.cpp:2 includes switching/PortsDown.h"},
        {"store/Routes.h", "  #  include \"../pathengine/PathTables.h\"\n", "store/Routes.h:1 includes pathengine/PathTables.h"},
        {"store/Memo.cpp", "auto d = lab.derived.get<Ports>(lab, make);\n", "store/Memo.cpp:1 keeps a derived value"},
        {"store/Spaced.cpp", "x = lab.derived . kept<Ports>(lab);\n", "store/Spaced.cpp:1 keeps a derived value"},
        {"store/Memo.h", "\n\nreturn lab.derived.kept<Ports>(lab);\n", "store/Memo.h:3 keeps a derived value"},
        // Its own headers, the platform's, test code, other folders and comments are no reach.
        {"store/Rows.cpp", "#include \"Lab.h\"\n#include \"LabDatabase.h\"\n#include \"text/Text.h\"\n", ""},
        {"store/tests/Oracle.cpp", "#include \"PortsDown.h\"\nlab.derived.get<Ports>(lab, make);\n", ""},
        {"show/Uses.cpp", "#include \"PortsDown.h\"\nlab.derived.get<Ports>(lab, make);\n", ""},
        {"store/Note.cpp", "// #include \"PortsDown.h\" and lab.derived.get<Ports> live above\nlab.derived.clear();\n", ""},
        {"store/Notes.txt", "#include \"PortsDown.h\"\n", ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        write(c.file, c.text);
        if (*c.found) expected.push_back(c.found);
    }
    auto found = storeReachesAbove(root_);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "found:" << listed(found);
}

} // namespace
