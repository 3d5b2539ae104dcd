#pragma once
// The answer of a router-simulation task, without widgets: the expected
// commands as text and as the simulator control checks them, the answer text
// the window shows, and the transcript files in the folder "Simures" whose
// names never collide with an old file.
#include "bank/SideWindowQueries.h"
#include "startup/SimControl.h"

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
// (a value the bank has not counting as empty).
std::string expectedCommandText(const quillor::bank::ExpectedCommand& command);
// The prompt the console prints before the command: host name and mode prompt.
std::string promptOf(const quillor::bank::ExpectedCommand& command);

// The expected commands as the simulator control checks them: index, host
// name, mode prompt and the command text without the blanks around it.
std::vector<quillor::startup::ExpectedLine> expectedLines(const std::vector<quillor::bank::ExpectedCommand>& commands);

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
    // Removes the copies that writes killed before their rename left (those
    // whose writer no longer runs); the start calls it. Returns how many went.
    int removeWriteLeftovers() const;

private:
    std::filesystem::path folder_;
};

} // namespace quillor::sidewindows
