#pragma once
// The one match of a typed line against the command tree. Enter, context help,
// completion and the completion lists all read a line through it: it walks the
// words down the tree level by level and yields the path it matched (the row
// each word was taken as, the rows a word could stand for, the words as read,
// the values the placeholders recorded). Each caller decides from that path
// what the line means to it: a command to run, a list to show, a word to
// complete.
#include "CommandTree.h"
#include "LineValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

// A placeholder whose value is the rest of the line (a text, a banner): the
// words after its own are its value's, and its value is no word of the line.
inline bool takesRestOfLine(std::string_view placeholder) { return placeholder == "<LINE>" || placeholder == "<BANNER>"; }

struct Lab;
struct SessionState;

// One level of the walk.
struct MatchStep {
    enum class Kind {
        Word,        // a tree word: the only row the typed word begins, or the one it spells in full
        Value,       // no word: the first placeholder of the level that accepts the typed word
        Ambiguous,   // the typed word begins several rows and spells none of them
        Unmatched,   // no row and no placeholder takes the typed word
    };
    Kind kind = Kind::Unmatched;
    int level = 0;
    std::size_t word = 0;        // the first word it takes (index in MatchedPath::words)
    std::size_t wordCount = 1;   // the words it takes: a value may take more than one
    // The rows of the level whose word begins with the typed word (a word's
    // level; none for a value).
    TreeRows candidates;
    const TreeRow* row = nullptr;   // the row taken (Word, Value)

    bool taken() const { return row != nullptr; }
};

struct MatchedPath {
    // The typed words as read: an interface number joined to its type word
    // ("serial0") is read as the two words wherever the tree has that type word.
    std::vector<std::string> words;
    // One step per level walked; the walk ends after the first step that
    // takes no row, or when the words or the tree's levels run out.
    std::vector<MatchStep> steps;
    // The expanded words and what the placeholders recorded.
    LineValues values;
    // The index of the row taken at each level.
    std::vector<long long> chain;

    // Whether words follow the step.
    bool wordsAfter(const MatchStep& step) const { return step.word + step.wordCount < words.size(); }
};

// What is taken where a typed word begins several rows of a level.
enum class SeveralRows {
    // The row it spells in full where the tree allows one: "ip", "dial" and
    // "dialer" as first words, "vlan" as second, each as typed; elsewhere
    // (and for any other word) the walk stops there.
    Spelled,
    // The last of them in the database's text order (the completion list's
    // walk); a word that begins no row ends that walk (no value is read).
    LastListed,
};

// How an address typed where the tree reads a subnet mask (`mask` in the
// tree) is taken.
enum class Masks {
    // Only a mask whose bits are contiguous: one with a gap is a word the
    // placeholder does not take (the walk of a line Enter runs).
    Checked,
    // Any address the placeholder reads: help and completion list what may
    // follow it, as for any address; the mask is judged when the line runs.
    Read,
};

class LineMatcher {
public:
    // `process`: the routing process a router mode configures
    // (ModeContext::treeProcess), whose first words it reads.
    LineMatcher(TreeSource& tree, std::string prompt, std::optional<DeviceKind> deviceKind, std::string_view process);

    // Matches the words at the prompt. The placeholder rules run on `line`
    // (the line's own copy of the session, whose typed line is set to the
    // words as read) and read the lab.
    MatchedPath match(std::vector<std::string> words, SessionState& line, Lab& lab,
                      SeveralRows several = SeveralRows::Spelled, Masks masks = Masks::Read);

    // Every row of the level below the step's row, or those like the pattern.
    TreeRows below(const MatchedPath& path, const MatchStep& step, std::string_view pattern = "%");

    const std::string& prompt() const { return prompt_; }

private:
    TreeRows lookup(int level, const std::vector<long long>& chain, const std::string& typedWord);
    const TreeRow* spelled(int level, const std::string& typedWord, const TreeRows& rows);

    TreeSource& tree_;
    std::string prompt_;
    std::optional<DeviceKind> kind_;
    std::string process_;
};

// Rows in the database's text order of their word (letter case ignored; rows
// with the same word keep their order).
void sortByCommand(TreeRows& rows);

// The first words that stand for their own row when several first words
// begin with them.
bool isSpelledFirstWord(std::string_view typedWord);

} // namespace kestrun
