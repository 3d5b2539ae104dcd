// "?" on the console: the mode's command list and the help after typed text.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "LineMatcher.h"
#include "db/Database.h"
#include "text/Text.h"

namespace kestrun {

using namespace helpwalk;

std::vector<std::string> modeCommandLines(TreeSource& tree, std::string_view prompt, std::optional<DeviceKind> deviceKind,
                                          std::string_view process)
{
    tree.beginCommand();
    TreeRows rows = tree.firstWords("%", prompt, deviceKind, process);
    sortByCommand(rows);
    std::vector<std::string> lines{kModeListHeading};
    for (const TreeRow* row : rows)
        if (row->prompt == prompt && row->enabled) lines.push_back(columnLine(row->command, 20, row->description));
    return lines;
}

namespace {

constexpr std::size_t kHelpColumn = 40;

// What "?" lists for the matched line.
class HelpList {
public:
    HelpList(LineMatcher& matcher, bool nextWord) : matcher_(matcher), nextWord_(nextWord) {}

    // The candidates for the path, or none.
    std::vector<std::string> run(const MatchedPath& path);
    // The answer is "<carriage return>" alone.
    bool endsHere() const { return endsHere_; }

private:
    void list(const TreeRows& rows)
    {
        for (const TreeRow* row : rows) candidates_.push_back(columnLine(listedWord(*row), kHelpColumn, row->description));
    }
    void listSorted(TreeRows rows)
    {
        sortByCommand(rows);
        list(rows);
    }

    LineMatcher& matcher_;
    bool nextWord_;
    std::vector<std::string> candidates_;
    bool mayEnd_ = false;   // the last word resolved to one row: the command may end here
    bool endsHere_ = false;
};

std::vector<std::string> HelpList::run(const MatchedPath& path)
{
    for (const MatchStep& step : path.steps) {
        const bool last = !path.wordsAfter(step);
        if (!nextWord_ && last && step.candidates.size() >= 2) {
            // The partly typed word: every tree word it may stand for.
            mayEnd_ = true;
            listSorted(step.candidates);
            break;
        }
        if (!step.taken()) {
            mayEnd_ = false;
            break;
        }
        const TreeRow& row = *step.row;
        mayEnd_ = true;
        if (nextWord_) {
            if (!row.nextLevel) break;
            if (!last) {
                mayEnd_ = false;
                continue;
            }
            listSorted(matcher_.below(path, step));
            break;
        }
        if (last) {
            list({&row});
            break;
        }
        if (!row.nextLevel) break;
        mayEnd_ = false;
    }
    if (mayEnd_ && candidates_.empty()) {
        endsHere_ = true;
        candidates_.push_back(kCarriageReturn);
    }
    return candidates_;
}

} // namespace

ContextHelpAnswer contextHelp(TreeSource& tree, const SessionState& session, Lab& lab, const std::string& typed)
{
    ContextHelpAnswer answer;
    // Next-word help after a blank, word help after a partly typed word.
    const bool nextWord = !typed.empty() && typed.back() == ' ';
    std::vector<std::string> words = platform::text::split(typed, ' ');
    if (words.empty()) words.emplace_back();
    int last = static_cast<int>(words.size()) - (nextWord ? 2 : 1);
    std::string prompt =
        linePrompt(tree, session, lab, {words.begin(), words.begin() + std::max(last + 1, 1)});
    std::string line = typed;
    if (isDoLine(words, session)) {
        answer.afterDo = true;
        if (nextWord && last == 0) {
            answer.listPrivilegedCommands = true;
            return answer;
        }
        line = afterDo(words);
        words = platform::text::split(line, ' ');
        last = static_cast<int>(words.size()) - 1;
        prompt = "#";
    }
    answer.words = words;
    answer.lastWord = last;
    answer.trailingBlank = nextWord && last >= 0;
    // Nine complete words, or ten with the last one partly typed, at most.
    if (last < 0 || last > (nextWord ? 8 : 9)) return answer;

    SessionState walked = lineCopy(session, line);
    try {
        // The words as Enter reads them; the line written back keeps them as typed.
        LineMatcher matcher(tree, prompt, session.deviceKind, session.treeProcess());
        const MatchedPath path = matcher.match({words.begin(), words.begin() + last + 1}, walked, lab);
        if (path.words.size() > static_cast<std::size_t>(nextWord ? 9 : 10)) return answer;
        HelpList list(matcher, nextWord);
        answer.candidates = list.run(path);
        // The command is complete: no blank after the words on the new line.
        if (list.endsHere()) answer.trailingBlank = false;
    } catch (const platform::db::DbError&) {
        // A lookup in the tree tables that fails answers like one that finds nothing.
        answer.candidates.clear();
    }
    return answer;
}

} // namespace kestrun
