#include "sidewindows/SimulationAnswer.h"

#include "files/Files.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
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

std::string valueText(const std::string& v) { return v == "NA" ? std::string() : v; }

std::string joinedValues(const quillor::bank::ExpectedCommand& c)
{
    return valueText(c.values[0]) + " " + valueText(c.values[1]) + " " + valueText(c.values[2]) + " " +
           valueText(c.values[3]);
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

std::vector<ExpectedWord> expectedWords(std::string_view commandText)
{
    std::vector<ExpectedWord> out;
    for (const std::string& w : words(trimBlanks(commandText))) {
        if (w.empty()) continue;
        out.push_back({w, std::isdigit(static_cast<unsigned char>(w.front())) != 0});
    }
    return out;
}

std::vector<ExpectedWord> expectedWords(const quillor::bank::ExpectedCommand& command)
{
    const std::size_t value = command.command.find('<');
    auto out = expectedWords(std::string_view(command.command).substr(0, value));
    if (value == std::string::npos) return out;
    for (const std::string& v : command.values)
        for (const std::string& w : words(trimBlanks(valueText(v))))
            if (!w.empty()) out.push_back({w, true});
    return out;
}

bool lineMatches(std::string_view line, std::string_view prompt, const std::vector<ExpectedWord>& expected)
{
    if (prompt.empty()) return false;
    const std::size_t at = line.find(prompt);
    if (at == std::string_view::npos) return false;
    std::string_view typed = line.substr(at + prompt.size());
    if (const std::size_t second = typed.find(prompt); second != std::string_view::npos) typed = typed.substr(0, second);
    typed = trimBlanks(typed);
    if (typed.empty()) return false;
    const auto typedWords = words(typed);
    if (typedWords.size() != expected.size()) return false;
    for (std::size_t i = 0; i < typedWords.size(); ++i) {
        const std::string_view word = trimBlanks(typedWords[i]);
        if (word.empty()) return false;
        const bool matches = expected[i].value ? platform::text::iequals(word, expected[i].text)
                                               : platform::text::istartsWith(expected[i].text, word);
        if (!matches) return false;
    }
    return true;
}

bool isRefusal(std::string_view reply)
{
    // The console's answers to a line it does not run, and the refusals of
    // the configuration commands (the line is answered and nothing changes).
    static constexpr std::string_view kRefusals[] = {
        "Command Not Found",
        "incomplete command",
        "ambigious command",
        "ambiguous command",
        "Ambigiuos Command",
        "command is disabled",
        "This particular command is disabled",
        "% Incomplete command",
        "% Ambiguous command",
        "% Invalid input",
        "% Unknown command",
        "% Unrecognized command",
        "% Command failed",
        "%Error",
        "only autonomus no",
        "only process no",
        "Only one Loopback Interface is supported",
        "Only Ethernet interface is allowed",
        "This address is already assigned",
        "This address already assigned",
        "Address is already assigned",
        "this host name is already assigned",
        "Please create the su",
        "Please remove the IP address",
        "Another access list is applied",
        "This Vlan number",
        "VLAN 1is the default vlan",
        "Vlan number 1 only allowed",
        "switch should be either in server or transparent mode",
        "This DLCI number has been assigned",
        "Peer group name doesn't exist",
        "Check the autonomous system number",
        "This autonomous system number doesn't exist",
        "Neighbor ip doesn' match",
    };
    const std::string_view line = trimBlanks(reply);
    return std::any_of(std::begin(kRefusals), std::end(kRefusals),
                       [&](std::string_view r) { return platform::text::istartsWith(line, r); });
}

std::vector<int> commandsFound(std::string_view transcript, const std::vector<quillor::bank::ExpectedCommand>& commands)
{
    std::vector<std::string_view> lines;
    forEachLine(transcript, [&](std::string_view line) {
        lines.push_back(line);
        return false;
    });
    std::vector<int> found;
    for (const auto& c : commands) {
        const std::string prompt = promptOf(c);
        const auto expected = expectedWords(c);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty() || !lineMatches(lines[i], prompt, expected)) continue;
            // The last line has no reply: a shown answer ends that way.
            if (i + 1 < lines.size() && isRefusal(lines[i + 1])) continue;
            found.push_back(c.index);
            break;
        }
    }
    return found;
}

std::string answerText(const std::vector<quillor::bank::ExpectedCommand>& commands, bool reviewView,
                       const std::string& storedTranscript)
{
    std::string text = reviewView ? "Correct command for this question is as follows" : "Commands";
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
        if (c.response != "NA") text += "\r\n" + c.response;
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
