/*
 * Turns the expected commands of a task into text in two forms: trimmed lines that the simulator
 * control checks, and a readable answer for the console. It also builds the stored transcript from
 * the session's text and tells whether that holds more than the start line. The functions work on
 * their arguments alone and keep no state.
 */
#include "sidewindows/SimulationAnswer.h"

#include "files/Files.h"
#include "text/Text.h"

#include <algorithm>

namespace quillor::sidewindows {

namespace {

// The result is a view into the caller's text, which must outlive it.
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

} // namespace

std::string expectedCommandText(const quillor::bank::ExpectedCommand& command)
{
    // The fixed part "bandwidth " with the values 64 and three empty ones gives "bandwidth 64" and
    // three blanks, one per separator; expectedLines trims them.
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
        // Words that start with "<" are left out here, and the four values follow in one block
        // after the fixed words.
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

std::string consoleTranscript(const std::string& sessionText) { return std::string(kConsoleStartLine) + sessionText; }

bool consoleUntouched(std::string_view consoleText)
{
    // Trimming first makes a session of nothing but line breaks after the start line count as
    // untouched.
    const std::string_view t = trimBlanks(consoleText);
    return t.empty() || t == kConsoleStartLine;
}

} // namespace quillor::sidewindows
