/*
 * Keeps console transcripts as .txt files in one folder, each named by a question id and a
 * two-digit suffix. A caller gets a free name from newName and hands it to write; read later
 * returns the text in the form the console shows. Names are turned into paths by fileOf alone, so
 * its check covers reading and writing alike.
 */
#include "startup/TranscriptFolder.h"

#include "files/Files.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quillor::startup {

namespace {

// The callback returns true to stop early. Empty text still yields one empty line, and "a\n"
// yields "a" and then an empty line.
template <class F>
void forEachLine(std::string_view text, F&& f)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (f(line)) return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

} // namespace

std::optional<std::filesystem::path> TranscriptFolder::fileOf(const std::string& name) const
{
    const std::string file = name + ".txt";
    if (!platform::files::isBareFileName(file)) return std::nullopt;
    return platform::files::confine(folder_, file);
}

// Trying a shuffled list of 0 to 99 ends after at most 100 checks. Question 12 with suffix 7 gives
// "1207"; the padding keeps the last two digits the suffix, so names of different questions cannot
// collide. The name is only found here, not reserved.
std::optional<std::string> TranscriptFolder::newName(int qid, std::mt19937& random) const
{
    std::vector<int> suffixes(100);
    std::iota(suffixes.begin(), suffixes.end(), 0);
    std::shuffle(suffixes.begin(), suffixes.end(), random);
    for (int s : suffixes) {
        const std::string name = std::to_string(qid) + (s < 10 ? "0" : "") + std::to_string(s);
        const auto file = fileOf(name);
        std::error_code ec;
        // The exists call sets ec before it is tested, so a path that cannot be examined counts as
        // taken.
        if (file && !std::filesystem::exists(*file, ec) && !ec) return name;
    }
    return std::nullopt;
}

bool TranscriptFolder::write(const std::string& name, const std::string& consoleText) const
{
    const auto file = fileOf(name);
    return file && platform::files::writeFileNew(*file, consoleText + "\r\n");
}

int TranscriptFolder::removeWriteLeftovers() const
{
    return platform::files::removeWriteLeftovers(folder_, ".txt");
}

std::optional<std::string> TranscriptFolder::content(const std::string& name) const
{
    const auto file = fileOf(name);
    if (!file) return std::nullopt;
    return platform::files::readFile(*file);
}

std::optional<std::string> TranscriptFolder::read(const std::string& name) const
{
    const auto text = content(name);
    if (!text) return std::nullopt;
    return shownText(*text);
}

// Puts a line break before each line, the first included: "a\r\nb\r\n" becomes "\r\na\r\nb". Only
// one final break is removed, so blank lines that ended the console text survive.
std::string TranscriptFolder::shownText(std::string_view fileContent)
{
    std::string text;
    std::string_view body(fileContent);
    // The file ends with the line break written after the console text.
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n") body.remove_suffix(2);
    else if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    forEachLine(body, [&](std::string_view line) {
        text += "\r\n";
        text.append(line);
        return false;
    });
    return text;
}

} // namespace quillor::startup
