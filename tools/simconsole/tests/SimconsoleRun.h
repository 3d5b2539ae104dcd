#pragma once
// Test support: simconsole typed into a fresh copy of the application folder,
// and the texts it leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace simconsoletest {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// One case of keys typed and what the transcript must show: whole lines that
// follow one another in this order, and texts that must appear nowhere.
struct TranscriptRow {
    std::string name;
    std::string args;                  // simconsole options (a lab, answers)
    std::string keys;                  // simconsole input after the first Enter
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

inline void PrintTo(const TranscriptRow& row, std::ostream* os) { *os << row.name; }

// Each test runs on its own copy of the built application folder (command
// tree database, question bank, lab files, show templates), removed afterwards.
template <class Param>
class SimconsoleTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        static std::mt19937_64 rng{std::random_device{}()};
        app = fs::temp_directory_path() / ("simconsole-test-" + std::to_string(rng()));
        fs::create_directories(app);
        const fs::path built = QUILLOR_APP_DIR;
        fs::copy_file(built / "commandsbackup.mdb", app / "commandsbackup.mdb");
        // The question bank, for runs with --question.
        fs::copy_file(built / "Tarvex-Prelo.mdb", app / "Tarvex-Prelo.mdb");
        fs::copy(built / "userconf_files", app / "userconf_files", fs::copy_options::recursive);
        if (fs::exists(built / "showcommands.txt")) fs::copy_file(built / "showcommands.txt", app / "showcommands.txt");
        else std::ofstream(app / "showcommands.txt") << "show Router running-config\r\nshow Switch running-config\r\n";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(app, ec);
    }

    // Types the keys of `input` with simconsole's options; the console text
    // goes to `out`, standard error (the message boxes) to errors().
    int run(const std::string& options, const fs::path& input, const fs::path& out) const
    {
        const std::string cmd = std::string("\"") + SIMCONSOLE_EXE + "\" --app \"" + app.string() + "\" " + options
                              + " < \"" + input.string() + "\" > \"" + out.string() + "\" 2> \""
                              + (app / "err.txt").string() + "\"";
        return std::system(cmd.c_str());
    }
    std::string errors() const { return readText(app / "err.txt"); }

    // Types `keys` after a first Enter (which starts the console session)
    // and checks the raw transcript: `lines` are whole lines that follow one
    // another in this order, `absent` texts appear nowhere.
    void expectTranscript(const std::string& options, const std::string& keys, const std::vector<std::string>& lines,
                          const std::vector<std::string>& absent)
    {
        const fs::path input = app / "input.keys";
        std::ofstream(input, std::ios::binary) << "\n" << keys;
        const fs::path out = app / "out.txt";
        ASSERT_EQ(run("--raw " + options, input, out), 0) << errors();
        const std::string text = readText(out);
        const auto shown = linesOf(text);
        std::size_t at = 0;
        for (const auto& wanted : lines) {
            bool found = false;
            for (; at < shown.size() && !found; ++at) found = shown[at] == wanted + "\r";
            EXPECT_TRUE(found) << "missing in order: " << wanted << "\n" << text;
            if (!found) break;
        }
        for (const auto& unwanted : absent) EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted << "\n" << text;
    }

    fs::path app;
};

} // namespace simconsoletest
