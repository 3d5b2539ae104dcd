#include "sidewindows/SimulationAnswer.h"

#include "files/Files.h"
#include "text/Text.h"

#include <algorithm>
#include <numeric>

namespace quillor::sidewindows {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits at every single blank (two blanks give an empty word between them).
std::vector<std::string> words(std::string_view s) { return platform::text::split(s, ' '); }

std::string joinedValues(const quillor::bank::ExpectedCommand& c)
{
    return c.values[0] + " " + c.values[1] + " " + c.values[2] + " " + c.values[3];
}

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

std::string expectedCommandText(const quillor::bank::ExpectedCommand& command)
{
    const std::size_t value = command.command.find('<');
    if (value == std::string::npos) return command.command;
    return command.command.substr(0, value) + joinedValues(command);
}

std::string promptOf(const quillor::bank::ExpectedCommand& command) { return command.device + command.prompt; }

std::vector<quillor::startup::ExpectedLine> expectedLines(const std::vector<quillor::bank::ExpectedCommand>& commands)
{
    std::vector<quillor::startup::ExpectedLine> lines;
    for (const auto& c : commands)
        lines.push_back({c.index, c.device, c.prompt, std::string(trimBlanks(expectedCommandText(c)))});
    return lines;
}

std::string answerText(const std::vector<quillor::bank::ExpectedCommand>& commands, bool reviewView,
                       const std::string& storedTranscript)
{
    std::string text = reviewView ? "Correct command for this question is as follows" : std::string(kAnswerHeading);
    for (const auto& c : commands) {
        text += "\r\n" + c.device + c.prompt;
        bool hasValue = false;
        for (std::string_view w : words(c.command)) {
            if (!w.empty() && w.front() == '<') {
                hasValue = true;
                continue;
            }
            text.append(w);
            text += ' ';
        }
        if (hasValue) text += joinedValues(c);
        if (!c.response.empty()) text += "\r\n" + c.response;
    }
    if (reviewView) return storedTranscript + "\r\n" + text;
    return text;
}

bool consoleUntouched(std::string_view consoleText)
{
    const std::string_view t = trimBlanks(consoleText);
    return t.empty() || t == kConsoleStartLine;
}

std::optional<std::filesystem::path> TranscriptFolder::fileOf(const std::string& name) const
{
    const std::string file = name + ".txt";
    if (!platform::files::isBareFileName(file)) return std::nullopt;
    return platform::files::confine(folder_, file);
}

std::optional<std::string> TranscriptFolder::newName(int qid, std::mt19937& random) const
{
    std::vector<int> suffixes(100);
    std::iota(suffixes.begin(), suffixes.end(), 0);
    std::shuffle(suffixes.begin(), suffixes.end(), random);
    for (int s : suffixes) {
        const std::string name = std::to_string(qid) + (s < 10 ? "0" : "") + std::to_string(s);
        const auto file = fileOf(name);
        std::error_code ec;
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

std::optional<std::string> TranscriptFolder::read(const std::string& name) const
{
    const auto file = fileOf(name);
    if (!file) return std::nullopt;
    const auto content = platform::files::readFile(*file);
    if (!content) return std::nullopt;
    std::string text;
    std::string_view body(*content);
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

} // namespace quillor::sidewindows
