// Only the store reaches a lab's database: no other source of the control
// library calls the lab's connection or names the accessor to it, opens a
// transaction on it, holds SQL text or writes a configuration variable by its
// row's name (the store's writers take typed keys). The check walks the whole
// control folder as it is on disk, so a new file or folder is covered the day
// it is added. Tests and fuzz targets read the tables as their oracle and are
// left out by their folder's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <regex>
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

// Whether the file lies in a folder of test code below `root`.
bool isTestCode(const fs::path& root, const fs::path& file)
{
    for (const auto& part : fs::relative(file, root).parent_path())
        if (part == "tests" || part == "fuzz" || part == "testing") return true;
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

} // namespace
