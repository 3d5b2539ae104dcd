// Tab and Space on the console: the full tree word of the last typed word.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

using namespace helpwalk;

namespace {

// A line of one word: every first word of the mode counts.
std::string completeFirstWord(Walk& walk, const std::string& word)
{
    TreeRows rows = walk.lookup(0, word);
    if (rows.empty()) return kCommandNotFound;
    if (rows.size() == 1) return rows.front()->command;
    // "ip" beside "ipv6" is complete as typed: the key is a plain blank.
    return isExactFirstWord(word) ? word : std::string(kAmbiguousCommand);
}

// A line of several words: the first word leads the walk and is never
// completed; the last one is.
std::string completeLastWord(Walk& walk, SessionState& session, Lab& lab, const std::vector<std::string>& words,
                             CompletionKey key)
{
    auto store = [&](int level, const TreeRow& row) { walk.take(level, row); };
    TreeRows first = walk.lookup(0, words[0]);
    if (first.empty()) return {};
    if (first.size() >= 2) {
        if (!isExactFirstWord(words[0])) return kAmbiguousCommand;
        const TreeRow* exact = walk.exactFirstWord(words[0]);
        if (!exact) return {};
        store(0, *exact);
    } else {
        store(0, *first.front());
        if (!first.front()->nextLevel) return {};
    }
    const int last = static_cast<int>(words.size()) - 1;
    for (int level = 1; level < kTreeLevels && level <= last; ++level) {
        const std::string& word = words[static_cast<std::size_t>(level)];
        TreeRows rows = walk.lookup(level, word);
        // A complete word that also begins a sibling is ambiguous below the
        // first word, except for Space after a word typed in full ("vlan"
        // beside "vlan-membership"): that key is the blank after it.
        if (rows.size() >= 2) {
            if (key != CompletionKey::Space) return kAmbiguousCommand;
            auto exact = std::find_if(rows.begin(), rows.end(),
                                      [&](const TreeRow* r) { return platform::text::iequals(r->command, word); });
            if (exact == rows.end()) return kAmbiguousCommand;
            rows = {*exact};
        }
        if (rows.size() == 1) {
            const TreeRow& row = *rows.front();
            store(level, row);
            if (level == last) return row.command == "end_cmd" ? std::string() : row.command;
            if (!row.nextLevel) return {};
            continue;
        }
        // A parameter value is never completed; it leads the walk on when
        // a placeholder of the level accepts it.
        const TreeRow* placeholder = walk.acceptingPlaceholder(level, word, session, lab);
        if (!placeholder || level == last || !placeholder->nextLevel) return {};
        walk.take(level, *placeholder, false);
    }
    return {};
}

} // namespace

std::string completeWord(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& typed,
                         CompletionKey key)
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
    if (words.size() == 1 && words[0] == "do" && session.mode != Mode::Privileged && session.mode != Mode::User)
        return words[0];

    SessionState walked = lineCopy(session, line);
    try {
        if (words.size() == 1) {
            Walk walk(tree, prompt, session.deviceKind);
            return completeFirstWord(walk, words[0]);
        }
        // The words as Enter reads them: a number joined to its interface
        // type is a value, which is never completed.
        const std::vector<std::string> read = wordsAsRead(tree, prompt, session.deviceKind, words);
        if (read.back() != words.back()) return {};
        Walk walk(tree, prompt, session.deviceKind);
        return completeLastWord(walk, walked, lab, read, key);
    } catch (const platform::db::DbError&) {
        // A lookup in the tree tables that fails completes nothing.
        return {};
    }
}

} // namespace kestrun
