// "Possible completions": the candidates of an ambiguous word under the line.
#include "CommandHelp.h"

#include "HelpWalk.h"

#include "text/Text.h"

namespace kestrun {

using namespace helpwalk;

namespace {

// The description of a deeper row that has none.
const char* defaultDescription(int level)
{
    return level == 4 ? "Explains the command functionalty" : "Explains the command functionality";
}

// The enabled first words of the prompt beginning with the word, in stored order.
std::string firstWordList(TreeSource& tree, const std::string& prompt, std::optional<DeviceKind> kind, const std::string& word)
{
    Walk walk(tree, prompt, kind);
    std::string text = kCompletionsHeading;
    for (const TreeRow* row : walk.lookup(0, word))
        if (row->prompt == prompt && row->enabled) text += kCrLf + columnLine(row->command, 20, row->description);
    return text;
}

// Several words: each word is taken by prefix at its level; at every level the
// last of the sorted candidates leads on, and the list is that of the level
// where the walk stops.
std::optional<std::string> levelList(TreeSource& tree, const std::string& prompt, std::optional<DeviceKind> kind,
                                     const std::vector<std::string>& words)
{
    Walk walk(tree, prompt, kind);
    TreeRows first = walk.lookup(0, words[0]);
    if (first.empty()) return std::nullopt;
    if (first.size() >= 2) {
        if (!isExactFirstWord(words[0])) return std::nullopt;
        const TreeRow* exact = walk.exactFirstWord(words[0]);
        if (!exact) return std::nullopt;
        walk.take(0, *exact);
    } else {
        if (!first.front()->nextLevel) return std::nullopt;
        walk.take(0, *first.front());
    }
    const int last = static_cast<int>(words.size()) - 1;
    for (int level = 1;; ++level) {
        TreeRows rows = walk.lookup(level, words[static_cast<std::size_t>(level)]);
        sortByCommand(rows);
        std::string text = kCompletionsHeading;
        for (const TreeRow* row : rows) {
            const std::string& description = row->description.empty() ? std::string(defaultDescription(level)) : row->description;
            text += kCrLf + columnLine(listedWord(*row), 40, description);
        }
        if (rows.empty() || level >= last || level >= kTreeLevels - 1 || !rows.back()->nextLevel) return text;
        walk.take(level, *rows.back());
    }
}

} // namespace

std::optional<std::string> wordCompletionList(TreeSource& tree, const SessionState& session, Lab& lab,
                                              const std::string& word)
{
    return firstWordList(tree, linePrompt(tree, session, lab, {word}), session.deviceKind, word);
}

std::optional<std::string> lineCompletionList(TreeSource& tree, const SessionState& session, Lab& lab,
                                              const std::string& line)
{
    std::vector<std::string> words = platform::text::split(line, ' ');
    if (words.empty()) return std::nullopt;
    std::string prompt = linePrompt(tree, session, lab, words);
    if (isDoLine(words, session)) {
        // The words after "do" are listed as the privileged mode has them.
        words = platform::text::split(afterDo(words), ' ');
        prompt = "#";
        if (words.size() == 1) return firstWordList(tree, prompt, session.deviceKind, words[0]);
    }
    if (words.size() < 2) return std::nullopt;
    return levelList(tree, prompt, session.deviceKind, words);
}

} // namespace kestrun
