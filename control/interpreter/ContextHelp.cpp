// "?" on the console: the mode's command list and the help after typed text.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "db/Database.h"
#include "text/Text.h"

namespace kestrun {

using namespace helpwalk;

std::vector<std::string> modeCommandLines(TreeSource& tree, std::string_view prompt, std::optional<DeviceKind> deviceKind)
{
    tree.beginCommand();
    TreeRows rows = tree.firstWords("%", prompt, deviceKind);
    sortByCommand(rows);
    std::vector<std::string> lines{kModeListHeading};
    for (const TreeRow* row : rows)
        if (row->prompt == prompt && row->enabled) lines.push_back(columnLine(row->command, 20, row->description));
    return lines;
}

namespace {

constexpr std::size_t kHelpColumn = 40;

// The walk of one "?" over the words of the line.
class HelpWalk {
public:
    HelpWalk(TreeSource& tree, SessionState& session, Lab& lab, const std::string& prompt, bool nextWord)
        : walk_(tree, prompt, session.deviceKind), session_(session), lab_(lab), nextWord_(nextWord)
    {
    }

    // Walks words[0..last]; the candidates, or none.
    std::vector<std::string> run(const std::vector<std::string>& words, int last);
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
    void take(int level, const TreeRow& row, bool word)
    {
        walk_.take(level, row, word);
    }

    Walk walk_;
    SessionState& session_;
    Lab& lab_;
    bool nextWord_;
    std::vector<std::string> candidates_;
    bool mayEnd_ = false;   // the last word resolved to one row: the command may end here
    bool endsHere_ = false;
};

std::vector<std::string> HelpWalk::run(const std::vector<std::string>& words, int last)
{
    for (int k = 0; k <= last; ++k) {
        const std::string& word = words[static_cast<std::size_t>(k)];
        TreeRows rows = walk_.lookup(k, word);
        const TreeRow* row = rows.size() == 1 ? rows.front() : nullptr;
        bool typedWord = row != nullptr;
        if (rows.empty()) {
            if (k == 0) break;
            row = walk_.acceptingPlaceholder(k, word, session_, lab_);
            if (!row) {
                mayEnd_ = false;
                break;
            }
        } else if (rows.size() >= 2) {
            if (k == 0) {
                // "ip" (and in next-word help "dial", "dialer") stand for their
                // own row among the longer words they begin.
                const bool exactTaken = nextWord_ ? isExactFirstWord(word) : (word == "ip" && last > 0);
                if (exactTaken) {
                    const TreeRow* exact = walk_.exactFirstWord(word);
                    if (!exact) break;
                    take(0, *exact, true);
                    mayEnd_ = false;
                    if (k == last) {
                        listSorted(walk_.childrenBelow(1));
                        break;
                    }
                    continue;
                }
            }
            if (!nextWord_ && k == last) {
                mayEnd_ = true;
                listSorted(rows);
            }
            break;
        }
        take(k, *row, typedWord);
        mayEnd_ = true;
        if (nextWord_) {
            if (!row->nextLevel) break;
            if (k < last) {
                mayEnd_ = false;
                continue;
            }
            listSorted(walk_.childrenBelow(k + 1));
            break;
        }
        if (k == last) {
            list({row});
            break;
        }
        if (!row->nextLevel) break;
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
    if (nextWord && isDoLine(words, session)) {
        answer.afterDo = true;
        if (last == 0) {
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
        const std::vector<std::string> read =
            wordsAsRead(tree, prompt, session.deviceKind, {words.begin(), words.begin() + last + 1});
        if (read.size() > static_cast<std::size_t>(nextWord ? 9 : 10)) return answer;
        HelpWalk walk(tree, walked, lab, prompt, nextWord);
        answer.candidates = walk.run(read, static_cast<int>(read.size()) - 1);
        // The command is complete: no blank after the words on the new line.
        if (walk.endsHere()) answer.trailingBlank = false;
    } catch (const platform::db::DbError&) {
        // A lookup in the tree tables that fails answers like one that finds nothing.
        answer.candidates.clear();
    }
    return answer;
}

} // namespace kestrun
