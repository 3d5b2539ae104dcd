// Golden console transcripts over the shipped command tree: every
// golden/<case>.keys is typed through simconsole in a fresh copy of the
// application folder and the console text must equal golden/<case>.txt. The
// cases keep to what the interpreter answers itself (modes, refusals,
// ambiguity, "do"), not to what later handlers print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string visible(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ') out += "\xc2\xb7";
        else if (c == '\r') out += "<CR>";
        else if (c == '\n') out += "\xc2\xb6\n";
        else out += c;
    }
    return out;
}

std::vector<std::string> cases()
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(INTERPRETER_GOLDEN_DIR))
        if (e.path().extension() == ".keys") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class InterpreterTranscript : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        static std::mt19937_64 rng{std::random_device{}()};
        app = fs::temp_directory_path() / ("interpreter-transcript-" + std::to_string(rng()));
        fs::create_directories(app);
        const fs::path built = QUILLOR_APP_DIR;
        fs::copy_file(built / "commandsbackup.mdb", app / "commandsbackup.mdb");
        fs::copy(built / "userconf_files", app / "userconf_files", fs::copy_options::recursive);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(app, ec);
    }
    fs::path app;
};

TEST_P(InterpreterTranscript, MatchesItsGoldenText)
{
    const fs::path dir = INTERPRETER_GOLDEN_DIR;
    const fs::path out = app / "transcript.txt";
    std::string cmd = std::string("QT_QPA_PLATFORM=offscreen \"") + SIMCONSOLE_EXE + "\" --app \"" + app.string() +
                      "\" < \"" + (dir / (GetParam() + ".keys")).string() + "\" > \"" + out.string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string expected = readText(dir / (GetParam() + ".txt"));
    const std::string actual = readText(out);
    EXPECT_EQ(actual, expected) << "expected:\n" << visible(expected) << "\nactual:\n" << visible(actual);
}

INSTANTIATE_TEST_SUITE_P(Golden, InterpreterTranscript, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param; });

} // namespace
