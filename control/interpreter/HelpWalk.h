#pragma once
// What context help, word completion and the completion lists share: one walk
// of typed words down the command tree (the lookups of CommandTree.h, the
// placeholder rules of the command walk), the column layout of their lines,
// and the guard that puts back what placeholder checks record on the way.
#include "CommandTree.h"
#include "Lab.h"
#include "LineValues.h"
#include "SessionState.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrun::helpwalk {

inline const std::string kCrLf = "\r\n";

// The first words that stay themselves when several first words begin with
// them (the exact row is taken).
bool isExactFirstWord(std::string_view typedWord);

// Rows in the database's text order of `command` (letter case ignored; rows
// with the same word keep their order).
void sortByCommand(TreeRows& rows);

// One list line: the word, blanks up to the column width (none for a word as
// wide or wider), the description directly behind.
std::string columnLine(std::string_view word, std::size_t width, std::string_view description);

// How a row's word is listed: the end-of-command marker as "carriage return".
std::string listedWord(const TreeRow& row);

// Lines joined with CR LF (no line break at the end).
std::string joinLines(const std::vector<std::string>& lines);

// The prompt whose commands a line is read against, for Enter, "?" and
// Tab/Space alike: the mode's own; in a configuration submode that knows
// neither the line's first word nor, below it, its second (a word or a value
// the submode takes there), the global configuration mode's (the line runs
// there, and leaves the submode: "ip route" typed where "ip" only begins "ip
// address"). A "do" line keeps the mode's own (its words are read at "#").
// `words` are the typed words; a partly typed last word counts as typed.
std::string linePrompt(TreeSource& tree, const SessionState& session, Lab& lab, const std::vector<std::string>& words);

// A line beginning with "do" in a configuration mode: its words after "do"
// (blanks collapsed) are looked up at the privileged prompt.
bool isDoLine(const std::vector<std::string>& words, const SessionState& session);
std::string afterDo(const std::vector<std::string>& words);

// The walk of one typed line: the rows taken so far, level by level.
class Walk {
public:
    Walk(TreeSource& tree, std::string prompt, std::optional<DeviceKind> deviceKind);

    const std::string& prompt() const { return prompt_; }

    // Rows of `level` below the rows taken so far (level 0: first words of
    // the prompt and device kind) whose word begins with the typed word, in
    // stored order. Letter case is ignored; "%" and "_" typed in a word are
    // wildcards, as in the database.
    TreeRows lookup(int level, const std::string& typedWord);
    // Every row of the level below the row taken at `level` - 1.
    TreeRows childrenBelow(int level);
    // The first word of the prompt and kind that equals the typed word.
    const TreeRow* exactFirstWord(const std::string& typedWord);
    // The first placeholder row of `level` (in the order the command walk
    // tries them) that accepts the typed word.
    const TreeRow* acceptingPlaceholder(int level, const std::string& typedWord, SessionState& session, Lab& lab);
    // Takes the row at its level: deeper lookups go below it. A word (not a
    // placeholder) is the line's expanded word of that level.
    void take(int level, const TreeRow& row, bool word = true);

private:
    TreeSource& tree_;
    std::string prompt_;
    std::optional<DeviceKind> kind_;
    std::vector<long long> chain_;
    // The walked line's own values: its expanded words, what the
    // placeholder rules record.
    LineValues values_;
};

// The words of a typed line as every walk reads them (Enter, context help,
// completion): an interface type with its number joined to it, as a listing
// prints it ("ethernet0", "serial0/1", "fastethernet0/1"), reads as the two
// words wherever the tree has the type word and the joined word is none of
// its own. The words before it must be tree words.
std::vector<std::string> wordsAsRead(TreeSource& tree, const std::string& prompt, std::optional<DeviceKind> deviceKind,
                                     std::vector<std::string> words);

// The session a help or completion walk runs on: a copy of the console's
// device, mode and mode context, as a typed line starts when Enter runs it.
// The placeholder rules name interfaces on the copy; the console's session is
// only read.
SessionState lineCopy(const SessionState& session, const std::string& line);

} // namespace kestrun::helpwalk
