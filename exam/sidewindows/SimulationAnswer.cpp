#include "sidewindows/SimulationAnswer.h"

#include "files/Files.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <map>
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
        for (const std::string& w : words(trimBlanks(valueText(v)))) {
            if (w.empty()) continue;
            // A password or secret is checked letter for letter, as the device does.
            const bool secret = !out.empty() && (platform::text::iequals(out.back().text, "secret") ||
                                                 platform::text::iequals(out.back().text, "password"));
            out.push_back({w, true, secret});
        }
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
        const bool matches = expected[i].exactCase ? word == expected[i].text
                             : expected[i].value ? platform::text::iequals(word, expected[i].text)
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

namespace {

// A console line that holds a command: the host name and the mode prompt the
// console printed, and what was typed after them.
struct CommandLine {
    std::string host;
    std::string mode;      // ">", "#", "(config)#", "(config-if)#", ...
    std::string_view line; // the whole line
    bool answered = false; // the console went on to another line
    bool refused = false;  // ... and refused it
};

// Splits a line into host name, mode prompt and typed text. A prompt is a
// host name (no blanks, "#", ">" or "(") directly followed by ">" or "#",
// or by a mode in parentheses and "#".
std::optional<CommandLine> commandLine(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#' && line[i] != '>' && line[i] != '(')
        ++i;
    if (i == 0 || i == line.size()) return std::nullopt;
    std::size_t end = i;
    if (line[i] == '(') {
        const std::size_t close = line.find(')', i);
        if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != '#') return std::nullopt;
        if (line.substr(i, close - i).find(' ') != std::string_view::npos) return std::nullopt;
        end = close + 2;
    } else if (line[i] == '#' || line[i] == '>') {
        end = i + 1;
    } else {
        return std::nullopt;
    }
    CommandLine c;
    c.host = std::string(line.substr(0, i));
    c.mode = std::string(line.substr(i, end - i));
    c.line = line;
    return c;
}

// The modes that configure one thing (an interface, a routing process, a
// line, a map, a pool, the VLAN database): what is typed there belongs to the
// line that entered the mode.
bool configuresOneThing(std::string_view mode) { return mode != ">" && mode != "#" && mode != "(config)#"; }

// Host names that name one device: the lab's name and every name the
// candidate gave it with hostname.
class DeviceNames {
public:
    void same(const std::string& a, const std::string& b) { parent_[root(a)] = root(b); }
    std::string root(const std::string& name)
    {
        std::string n = name;
        for (auto it = parent_.find(n); it != parent_.end() && it->second != n; it = parent_.find(n)) n = it->second;
        return n;
    }

private:
    std::map<std::string, std::string> parent_;
};

// The typed text after the line's prompt (up to a second prompt), trimmed.
std::string_view typedText(const CommandLine& c)
{
    const std::string prompt = c.host + c.mode;
    std::string_view typed = c.line.substr(prompt.size());
    if (const std::size_t second = typed.find(prompt); second != std::string_view::npos) typed = typed.substr(0, second);
    return trimBlanks(typed);
}

// Whether the typed text stands for the expected words (prompt not checked).
bool typedMatches(const CommandLine& c, const std::vector<ExpectedWord>& expected)
{
    return lineMatches(c.line, c.host + c.mode, expected);
}

} // namespace

std::vector<int> commandsFound(std::string_view transcript, const std::vector<quillor::bank::ExpectedCommand>& commands)
{
    std::vector<std::string_view> lines;
    forEachLine(transcript, [&](std::string_view line) {
        lines.push_back(line);
        return false;
    });
    // The answer shown by Show Answer lists the commands one a line under its
    // heading, with no console replies: each of its lines stands as entered.
    const auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !trimBlanks(l).empty(); });
    const bool shownAnswer = first != lines.end() && trimBlanks(*first) == kAnswerHeading;

    // The command lines in order. A line counts as entered when the console
    // went on to print something after it: its last line holding text is
    // what was typed but never entered.
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).empty()) lastText = i;
    std::vector<CommandLine> typed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto c = commandLine(lines[i]);
        if (!c || typedText(*c).empty()) continue;
        c->answered = shownAnswer || i < lastText;
        c->refused = i + 1 < lines.size() && isRefusal(lines[i + 1]);
        typed.push_back(std::move(*c));
    }
    const auto counts = [](const CommandLine& c) { return c.answered && !c.refused; };

    // Every host name the candidate gave a device names that device.
    DeviceNames names;
    for (const CommandLine& c : typed) {
        if (!counts(c) || c.mode != "(config)#") continue;
        const auto words = platform::text::split(typedText(c), ' ');
        if (words.size() == 2 && !words[0].empty() && platform::text::istartsWith("hostname", words[0]))
            names.same(words[1], c.host);
    }

    // The line that entered the mode each line is typed in: a line followed,
    // on the same device, by a prompt of a mode that configures one thing,
    // when that mode is another than its own or the line names another thing
    // of the same kind (interface serial 0 typed at an interface's prompt).
    std::vector<int> entryOf(typed.size(), -1);
    std::map<std::string, int> entry;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::string device = names.root(typed[i].host);
        const bool inOne = configuresOneThing(typed[i].mode);
        if (inOne) entryOf[i] = entry.count(device) ? entry[device] : -1;
        if (!counts(typed[i])) continue;
        std::size_t next = i + 1;
        while (next < typed.size() && names.root(typed[next].host) != device) ++next;
        if (next == typed.size() || !configuresOneThing(typed[next].mode)) continue;
        bool enters = typed[next].mode != typed[i].mode;
        if (!enters && inOne && entryOf[i] >= 0) {
            const auto a = platform::text::split(typedText(typed[i]), ' ');
            const auto b = platform::text::split(typedText(typed[static_cast<std::size_t>(entryOf[i])]), ' ');
            enters = !a.empty() && !b.empty() &&
                     (platform::text::istartsWith(a[0], b[0]) || platform::text::istartsWith(b[0], a[0]));
        }
        if (enters) entry[device] = static_cast<int>(i);
    }

    std::vector<int> found;
    for (std::size_t r = 0; r < commands.size(); ++r) {
        const auto& c = commands[r];
        const auto expected = expectedWords(c);
        // The expected command that enters the mode this one is typed in.
        std::optional<std::vector<ExpectedWord>> expectedEntry;
        if (configuresOneThing(c.prompt))
            for (std::size_t k = r; k-- > 0;)
                if (commands[k].prompt != c.prompt) {
                    if (names.root(commands[k].device) == names.root(c.device)) expectedEntry = expectedWords(commands[k]);
                    break;
                }
        const std::string device = names.root(c.device);
        for (std::size_t i = 0; i < typed.size(); ++i) {
            const CommandLine& t = typed[i];
            if (!counts(t) || t.mode != c.prompt || names.root(t.host) != device || !typedMatches(t, expected)) continue;
            if (expectedEntry &&
                (entryOf[i] < 0 || !typedMatches(typed[static_cast<std::size_t>(entryOf[i])], *expectedEntry)))
                continue;
            found.push_back(c.index);
            break;
        }
    }
    return found;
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
