#pragma once
// Context help and word completion: the console's "?" lists and its Tab and
// Space completion. They read the line through the same match as Enter
// (LineMatcher.h) and render the path it yields; they execute and change
// nothing: the match runs on a copy of the session and keeps its own values.
//
// Each walk takes the tree, the console session (its mode and device kind)
// and the typed text, and returns its answer; the console's hooks
// (HelpHooks.cpp) turn the answers into console text.
#include "CommandTree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct Engine;

struct Lab;
struct SessionState;

inline constexpr const char* kModeListHeading = "list of supported Commands in this mode:";
inline constexpr const char* kCompletionsHeading = "Possible completions";
inline constexpr const char* kCommandNotFound = "Command not found";
inline constexpr const char* kAmbiguousCommand = "Ambigiuos Command";
inline constexpr const char* kCarriageReturn = "<carriage return>";

// The commands that may begin a line at the prompt on the device kind (in a
// router mode, for the process it configures): the heading, then every
// enabled first word of exactly that prompt in the database's text order, the
// word in a 20-character column followed by its help text.
std::vector<std::string> modeCommandLines(TreeSource& tree, std::string_view prompt, std::optional<DeviceKind> deviceKind,
                                          std::string_view process = {});

// The answer to "?" after typed text.
struct ContextHelpAnswer {
    // "do" and a blank in a configuration mode: the console lists the
    // commands of the privileged mode instead (modeCommandLines of "#").
    bool listPrivilegedCommands = false;
    // The candidate lines (none: the console shows an empty line).
    std::vector<std::string> candidates;
    // The words written back on the new prompt line: words[0..lastWord],
    // then one blank when trailingBlank.
    std::vector<std::string> words;
    int lastWord = 0;
    bool trailingBlank = false;
    // The line began with "do" in a configuration mode: the new prompt line
    // starts with "do " and the words are those after it.
    bool afterDo = false;
};

// "?" after typed text (the text after the prompt, without the "?"): the
// words that may follow when the text ends with a blank, else the tree words
// the last, partly typed word can stand for, each with its help text, or
// "<carriage return>" where the command may end.
ContextHelpAnswer contextHelp(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& typed);

// Tab or Space on the typed text (trimmed, blanks collapsed, not empty): the
// full tree word of the last typed word, "Command not found" (a single word
// matching nothing), "Ambigiuos Command" (several tree words), or "" (nothing
// to complete: a parameter value, a failed walk, too many words). For Space a
// word after the first that is typed in full is complete even when it also
// begins a longer word ("show vlan" beside "vlan-membership"), so that the
// blank after it can be typed; Tab lists both.
// When `settledWords` is given and the answer is "" because the walk stopped
// at a word that has words after it, it is set to the number of leading words
// that decide it: every line that begins with those words and has a word
// after them completes nothing either.
enum class CompletionKey { Tab, Space };
std::string completeWord(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& typed,
                         CompletionKey key = CompletionKey::Tab, std::size_t* settledWords = nullptr);

// "Possible completions" of an ambiguous word: for a line of one word the
// enabled first words of the mode beginning with it (20-character column);
// for several words the rows of the level where the walk of the typed words
// stops (40-character column). No value: no list is due.
std::optional<std::string> wordCompletionList(TreeSource& tree, const SessionState& session, Lab& lab,
                                              const std::string& word);
std::optional<std::string> lineCompletionList(TreeSource& tree, const SessionState& session, Lab& lab,
                                              const std::string& line);

// Wires the walks into the console's hooks (ConsoleServices.h).
void installHelpHooks(Engine& engine);

} // namespace kestrun
