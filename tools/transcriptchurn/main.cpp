// transcriptchurn SIMURES churn: stores answer transcripts in the folder
//   SIMURES as the simulator window's Save and Close does (a new name, the
//   console text written beside it and then linked in place), and removes old
//   ones so that the folder stays small, until killed. Each transcript ends in the
//   line "end of transcript".
// transcriptchurn SIMURES check: checks what is left once the program has
//   started: no temporary copy, and every transcript is whole. Prints one line
//   per fault and the number of transcripts; exit status 1 on any fault.
#include "sidewindows/SimulationAnswer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using quillor::sidewindows::TranscriptFolder;

namespace {

const std::string kLastLine = "end of transcript";

// Keeps the folder small across runs: beyond 20 transcripts, the rest go.
void removeOldTranscripts(const fs::path& folder)
{
    std::vector<fs::path> stored;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".txt") stored.push_back(it->path());
    for (std::size_t k = 20; k < stored.size(); ++k) fs::remove(stored[k], ec);
}

int churn(const fs::path& folder)
{
    const TranscriptFolder transcripts(folder);
    std::mt19937 random{std::random_device{}()};
    // A long session, so that a kill often lands inside a write.
    std::string console;
    for (int line = 0; console.size() < 2'000'000; ++line)
        console += "R1(config)#ip address 10.0.0." + std::to_string(line % 250) + " 255.255.255.0\r\n";
    console += kLastLine;
    for (int qid = 300;; qid = qid == 330 ? 300 : qid + 1) {
        removeOldTranscripts(folder);
        const auto name = transcripts.newName(qid, random);
        if (!name) continue;
        if (!transcripts.write(*name, console)) {
            std::fprintf(stderr, "cannot store %s\n", name->c_str());
            return 1;
        }
    }
}

int check(const fs::path& folder)
{
    int faults = 0;
    int whole = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".tmp") != std::string::npos) {
            std::printf("temporary copy left: %s\n", name.c_str());
            ++faults;
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string tail = kLastLine + "\r\n";
        if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
            std::printf("transcript not whole: %s\n", name.c_str());
            ++faults;
        } else {
            ++whole;
        }
    }
    std::printf("%d transcripts\n", whole);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[2]) != "churn" && std::string(argv[2]) != "check")) {
        std::fprintf(stderr, "usage: transcriptchurn SIMURES churn|check\n");
        return 2;
    }
    return std::string(argv[2]) == "churn" ? churn(argv[1]) : check(argv[1]);
}
