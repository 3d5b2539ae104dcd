#pragma once
// The answer of a router-simulation task, without widgets: the expected
// commands as text and as the simulator control checks them, the answer text
// the window shows, and the transcript files in the folder "Simures" whose
// names never collide with an old file.
#include "bank/SideWindowQueries.h"
#include "startup/SimControl.h"
#include "startup/TranscriptFolder.h"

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

// The transcript stored of what a session typed: the whole console text of
// the session, its start line first and every line after it as the console
// showed it.
std::string consoleTranscript(const std::string& sessionText);

// True when the console holds nothing the candidate typed.
bool consoleUntouched(std::string_view consoleText);

// The transcript files live in "Simures" (startup/TranscriptFolder.h).
using startup::TranscriptFolder;

} // namespace quillor::sidewindows
