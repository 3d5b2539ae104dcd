// Every golden/<case>.keys is typed through simconsole in a fresh copy of the
// application folder and the console text is compared with golden/<case>.txt.
// A first line "# args: ..." gives simconsole's options; it may name message-box
// answers and a lab. Blanks and line ends
// are made visible when a transcript differs. The moment that show vtp status
// prints is that of the run, so it is compared as "<moment>".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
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
        if (c == ' ') out += "·";
        else if (c == '\t') out += "→";
        else if (c == '\r') out += "<CR>";
        else if (c == '\n') out += "¶\n";
        else out += c;
    }
    return out;
}

std::string withoutMoments(const std::string& text)
{
    static const std::regex moment("(Configuration last modified by 0\\.0\\.0\\.0 at )\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
    return std::regex_replace(text, moment, "$1<moment>");
}

std::vector<std::string> cases()
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".keys") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class Transcript : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        static std::mt19937_64 rng{std::random_device{}()};
        app = fs::temp_directory_path() / ("simconsole-test-" + std::to_string(rng()));
        fs::create_directories(app);
        const fs::path built = QUILLOR_APP_DIR;
        fs::copy_file(built / "commandsbackup.mdb", app / "commandsbackup.mdb");
        fs::copy(built / "userconf_files", app / "userconf_files", fs::copy_options::recursive);
        if (fs::exists(built / "showcommands.txt")) fs::copy_file(built / "showcommands.txt", app / "showcommands.txt");
        else std::ofstream(app / "showcommands.txt") << "show Router running-config\r\nshow Switch running-config\r\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(app, ec);
    }
    fs::path app;
};

TEST_P(Transcript, MatchesItsGoldenText)
{
    const fs::path keys = fs::path(GOLDEN_DIR) / (GetParam() + ".keys");
    const std::string expected = readText(fs::path(GOLDEN_DIR) / (GetParam() + ".txt"));
    std::string args;
    std::string firstLine = readText(keys).substr(0, readText(keys).find('\n'));
    fs::path input = keys;
    if (firstLine.rfind("# args:", 0) == 0) {
        args = firstLine.substr(7);
        std::string rest = readText(keys).substr(firstLine.size() + 1);
        input = app / "input.keys";
        std::ofstream(input, std::ios::binary) << rest;
    }
    const fs::path out = app / "out.txt";
    const std::string cmd = std::string("\"") + SIMCONSOLE_EXE + "\" --app \"" + app.string() + "\" " + args + " < \""
                          + input.string() + "\" > \"" + out.string() + "\" 2> \"" + (app / "err.txt").string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readText(app / "err.txt");
    // SIMCONSOLE_UPDATE_GOLDEN=1 rewrites the golden text from this run (after a
    // deliberate change of the console's or the interpreter's texts).
    if (std::getenv("SIMCONSOLE_UPDATE_GOLDEN")) {
        std::ofstream(fs::path(GOLDEN_DIR) / (GetParam() + ".txt"), std::ios::binary) << withoutMoments(readText(out));
        return;
    }
    EXPECT_EQ(visible(withoutMoments(readText(out))), visible(expected)) << "stderr:\n" << readText(app / "err.txt");
}

INSTANTIATE_TEST_SUITE_P(Golden, Transcript, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param; });

} // namespace
