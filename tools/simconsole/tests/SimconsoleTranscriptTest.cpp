// Every golden/<case>.keys is typed through simconsole in a fresh copy of the
// application folder and the console text is compared with golden/<case>.txt;
// the message boxes the run shows (simconsole reports them on standard error)
// are compared with golden/<case>.boxes, which is absent when none is shown.
// A first line "# args: ..." gives simconsole's options; it may name message-box
// answers and a lab. Blanks and line ends
// are made visible when a transcript differs. The moment that show vtp status
// prints is that of the run, so it is compared as "<moment>".
#include "SimconsoleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace {

using namespace simconsoletest;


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


// The lines that differ between two texts, as removed ("-") and added ("+")
// lines with their line numbers, over their longest common run of lines.
std::string differences(const std::string& before, const std::string& after)
{
    const auto a = linesOf(before), b = linesOf(after);
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            out += "+" + std::to_string(j + 1) + ": " + visible(b[j]) + "\n";
            ++j;
        } else {
            out += "-" + std::to_string(i + 1) + ": " + visible(a[i]) + "\n";
            ++i;
        }
    }
    return out;
}

// The message boxes of a run, one "[message box] ..." line each.
std::string messageBoxLines(const std::string& errors)
{
    std::string out;
    for (const auto& line : linesOf(errors))
        if (line.rfind("[message box]", 0) == 0) out += line + "\n";
    return out;
}

std::vector<std::string> cases()
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".keys") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

using Transcript = SimconsoleTest<std::string>;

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
    ASSERT_EQ(run(args, input, out), 0) << errors();
    const std::string text = withoutMoments(readText(out));
    const fs::path boxesFile = fs::path(GOLDEN_DIR) / (GetParam() + ".boxes");
    const std::string boxes = messageBoxLines(readText(app / "err.txt"));
    const std::string expectedBoxes = fs::exists(boxesFile) ? readText(boxesFile) : std::string();
    // SIMCONSOLE_UPDATE_GOLDEN=1 (after a deliberate change of the console's or
    // the interpreter's texts) compares first and rewrites only what differs,
    // printing each difference and failing so that the change is reviewed.
    if (std::getenv("SIMCONSOLE_UPDATE_GOLDEN")) {
        if (text != expected) {
            std::ofstream(fs::path(GOLDEN_DIR) / (GetParam() + ".txt"), std::ios::binary) << text;
            ADD_FAILURE() << GetParam() << ".txt rewritten, review:\n" << differences(expected, text);
        }
        if (boxes != expectedBoxes) {
            if (boxes.empty()) fs::remove(boxesFile);
            else std::ofstream(boxesFile, std::ios::binary) << boxes;
            ADD_FAILURE() << GetParam() << ".boxes rewritten, review:\n" << differences(expectedBoxes, boxes);
        }
        return;
    }
    EXPECT_EQ(visible(text), visible(expected)) << differences(expected, text) << "stderr:\n" << readText(app / "err.txt");
    EXPECT_EQ(boxes, expectedBoxes) << "message boxes:\n" << differences(expectedBoxes, boxes);
}

INSTANTIATE_TEST_SUITE_P(Golden, Transcript, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param; });

} // namespace
