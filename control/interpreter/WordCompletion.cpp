// Tab and Space on the console: the full tree word of the last typed word.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "LineMatcher.h"
#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

using namespace helpwalk;

namespace {

// A line of one word: every first word of the mode counts.
std::string completeFirstWord(const MatchedPath& path)
{
    const MatchStep& first = path.steps.front();
    if (first.candidates.empty()) return kCommandNotFound;
    if (first.candidates.size() == 1) return first.row->command;
    // "ip" beside "ipv6" is complete as typed: the key is a plain blank.
    return first.taken() ? path.words.front() : std::string(kAmbiguousCommand);
}

// A line of several words: the first word leads the walk and is never
// completed; the last one is.
std::string completeLastWord(const MatchedPath& path, CompletionKey key)
{
    for (const MatchStep& step : path.steps) {
        const bool last = !path.wordsAfter(step);
        if (step.level == 0) {
            if (!step.taken()) return step.candidates.empty() ? std::string() : std::string(kAmbiguousCommand);
            if (step.candidates.size() == 1 && !step.row->nextLevel) return {};
            continue;
        }
        // A complete word that also begins a sibling is ambiguous below the
        // first word, except for Space after a word the walk takes as typed
        // ("vlan" beside "vlan-membership"): that key is the blank after it.
        if (step.candidates.size() >= 2 && (key != CompletionKey::Space || !step.taken())) return kAmbiguousCommand;
        if (!step.taken()) return {};
        const TreeRow& row = *step.row;
        if (step.kind == MatchStep::Kind::Word && last) return row.command == "end_cmd" ? std::string() : row.command;
        // A parameter value is never completed; it leads the walk on when
        // a placeholder of the level accepts it.
        if (last || !row.nextLevel) return {};
    }
    return {};
}

} // namespace

std::string completeWord(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& typed,
                         CompletionKey key, std::size_t* settledWords)
{
    std::vector<std::string> words = platform::text::split(typed, ' ');
    if (words.empty()) return {};
    std::string prompt = linePrompt(tree, session, lab, words);
    std::string line = typed;
    if (isDoLine(words, session)) {
        line = afterDo(words);
        words = platform::text::split(line, ' ');
        prompt = "#";
    }
    if (words.empty()) return {};
    // "do" alone in a configuration mode is the prefix of a privileged
    // command, not an abbreviation of a word of the mode ("domain-name").
    if (words.size() == 1 && platform::text::iequals(words[0], "do") && session.mode != Mode::Privileged && session.mode != Mode::User)
        return words[0];

    SessionState walked = lineCopy(session, line);
    try {
        LineMatcher matcher(tree, prompt, session.deviceKind, session.treeProcess());
        const MatchedPath path = matcher.match(words, walked, lab);
        if (words.size() == 1) return completeFirstWord(path);
        // The words as Enter reads them: a number joined to its interface
        // type is a value, which is never completed.
        if (path.words.back() != words.back()) return {};
        std::string word = completeLastWord(path, key);
        // A walk that stopped at a word with words after it decides the
        // answer for every longer line that keeps the words up to it (and
        // the first two, which choose the mode the line is read in): nothing
        // after them is read.
        const MatchStep& stop = path.steps.back();
        if (settledWords && word.empty() && !stop.taken() && path.wordsAfter(stop) && path.words == words
            && line == typed)
            *settledWords = std::max<std::size_t>(stop.word + 1, 2);
        return word;
    } catch (const platform::db::DbError&) {
        // A lookup in the tree tables that fails completes nothing.
        return {};
    }
}

} // namespace kestrun
