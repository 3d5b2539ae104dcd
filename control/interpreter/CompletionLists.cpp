// "Possible completions": the candidates of an ambiguous word under the line.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "LineMatcher.h"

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
std::string firstWordList(TreeSource& tree, const std::string& prompt, const SessionState& session, const std::string& word)
{
    tree.beginCommand();
    std::string text = kCompletionsHeading;
    for (const TreeRow* row : tree.firstWords(likePatternOf(word), prompt, session.deviceKind, session.treeProcess()))
        if (row->prompt == prompt && row->enabled) text += kCrLf + columnLine(row->command, 20, row->description);
    return text;
}

// Several words: each word is taken by prefix at its level; at every level the
// last of the sorted candidates leads on, and the list is that of the level
// where the walk stops.
std::optional<std::string> levelList(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& prompt,
                                     const std::vector<std::string>& words)
{
    SessionState walked = lineCopy(session, platform::text::join(words, 0, words.size() - 1));
    LineMatcher matcher(tree, prompt, session.deviceKind, session.treeProcess());
    const MatchedPath path = matcher.match(words, walked, lab, SeveralRows::LastListed);
    const MatchStep& first = path.steps.front();
    if (!first.taken() || (first.candidates.size() == 1 && !first.row->nextLevel)) return std::nullopt;
    for (std::size_t i = 1; i < path.steps.size(); ++i) {
        const MatchStep& step = path.steps[i];
        TreeRows rows = step.candidates;
        sortByCommand(rows);
        std::string text = kCompletionsHeading;
        for (const TreeRow* row : rows) {
            const std::string& description = row->description.empty() ? std::string(defaultDescription(step.level)) : row->description;
            text += kCrLf + columnLine(listedWord(*row), 40, description);
        }
        if (rows.empty() || !path.wordsAfter(step) || step.level >= kTreeLevels - 1 || !rows.back()->nextLevel) return text;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> wordCompletionList(TreeSource& tree, const SessionState& session, Lab& lab,
                                              const std::string& word)
{
    return firstWordList(tree, linePrompt(tree, session, lab, {word}), session, word);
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
        if (words.size() == 1) return firstWordList(tree, prompt, session, words[0]);
    }
    if (words.size() < 2) return std::nullopt;
    return levelList(tree, session, lab, prompt, words);
}

} // namespace kestrun
