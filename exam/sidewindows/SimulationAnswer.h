#pragma once
// The answer of a router-simulation task, without widgets: the expected
// commands as text, the answer text the window shows, the check of a console
// transcript against the expected commands, and the transcript files in the
// folder "Simures" whose names never collide with an old file.
#include "bank/SideWindowQueries.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillor::sidewindows {

// The console's start line (the console holds nothing else before use).
inline constexpr std::string_view kConsoleStartLine = "Press \"Enter\" to start";
// The heading of the answer text that Show Answer puts into the console.
inline constexpr std::string_view kAnswerHeading = "Commands";

// The command as typed: Command itself, or, when it holds a value ("<"), the
// text before its first "<" followed by the four values joined by blanks
// ("NA" counting as empty).
std::string expectedCommandText(const quillor::bank::ExpectedCommand& command);
// The prompt the console prints before the command: host name and mode prompt.
std::string promptOf(const quillor::bank::ExpectedCommand& command);

// One word of an expected command. A keyword of the command language may be
// typed abbreviated (the console accepts any prefix that names one word); a
// value (address, mask, number, name, password) counts only when typed whole.
struct ExpectedWord {
    std::string text;
    bool value = false;
    bool exactCase = false;   // a password or secret: upper and lower case count
};
// The words of an expected command: the words before its first "<" are
// keywords, except those that begin with a digit (a number written into the
// command, as "30" in "vlan 30 name <name>"); the values CmdVal1 to CmdVal4
// that are not "NA" follow as values; a value after "secret" or "password"
// keeps its case.
std::vector<ExpectedWord> expectedWords(const quillor::bank::ExpectedCommand& command);
// The words of a command written out in full, classified as above.
std::vector<ExpectedWord> expectedWords(std::string_view commandText);

// Whether one transcript line holds the expected command after the prompt:
// the typed text (after the first occurrence of the prompt, up to a second,
// trimmed) has as many blank-separated words as the expected command, each
// keyword typed as a prefix of it and each value typed whole (case ignored
// in both, but a password's case counts), so "conf t" stands for "configure
// terminal" while 10.1.1.1 does not stand for 10.1.1.10. The prompt is
// matched exactly.
bool lineMatches(std::string_view line, std::string_view prompt, const std::vector<ExpectedWord>& expected);

// True when a reply line is the console refusing the line above it (not
// found, incomplete, ambiguous, disabled, or a configuration it refuses).
bool isRefusal(std::string_view reply);

// The [Index] of every expected command that some line of the transcript
// holds and that the console answered and accepted: a line that was typed
// but never entered (the console's last line) counts only in the answer that
// Show Answer put into the console, and the line after it is no refusal. The
// line must be typed on the expected device, which any host name the
// candidate gave it also names, and at the expected mode prompt. A command
// typed in a mode that configures one thing (an interface, a routing
// process, a line, a map, a pool) counts only when the line that entered
// that mode stands for the expected command that enters it.
std::vector<int> commandsFound(std::string_view transcript, const std::vector<quillor::bank::ExpectedCommand>& commands);

// The answer text: a heading, then per command a line break, the prompt, the
// fixed words and the values, and the response when there is one. In the
// review views the stored transcript and a line break stand in front.
std::string answerText(const std::vector<quillor::bank::ExpectedCommand>& commands, bool reviewView,
                       const std::string& storedTranscript);

// True when the console holds nothing the candidate typed.
bool consoleUntouched(std::string_view consoleText);

// The transcript files of one application folder.
class TranscriptFolder {
public:
    explicit TranscriptFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The file of a transcript name (the name and ".txt"); nullopt for a name
    // that is not a bare file name.
    std::optional<std::filesystem::path> fileOf(const std::string& name) const;
    // A new name: the question number and two random digits, drawn without
    // repetition among the hundred possible until one names no file; nullopt
    // when all hundred exist. Never loops more than a hundred times.
    std::optional<std::string> newName(int qid, std::mt19937& random) const;
    // Writes the console text followed by CRLF into a new file; never
    // replaces an existing file. False when the file could not be created.
    bool write(const std::string& name, const std::string& consoleText) const;
    // The stored transcript as the window shows it: every line preceded by a
    // line break. nullopt when the file is missing.
    std::optional<std::string> read(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

} // namespace quillor::sidewindows
