#pragma once
// The command interpreter: recognises the typed line (typedLine) in the
// command tree, word by word with abbreviations, placeholders and the "do"
// prefix, completes the command (mode change, parameters for the
// configuration handlers) and dispatches it to its handler. Outcome in the
// flags and values of sim().
#include "CommandTree.h"
#include "Outcome.h"

#include <string>
#include <vector>

namespace kestrun {

// The walk over any tree source (the control uses the memory tree; the
// benchmark and the cross-checks also run it over the database tables).
class Interpreter {
public:
    explicit Interpreter(TreeSource& tree) : tree_(tree) {}

    // Runs the typed line (typedLine) at the current prompt and returns its
    // outcome; `start` gives the reply in force before the line (the console
    // starts with an empty one, which an untouched reply prints as an empty line).
    Outcome execCmd(Outcome start = {});
    std::string stripDoPrefix(const std::string& line);  // stripDoPrefix

private:
    void execMultiwordCmd();
    void execDoSingleWord();
    enum class End { Walked, Stopped };

    void oneWord(const std::string& lookupPrompt);
    End walkFrom(int level);
    End placeholderStep(int level);
    void endOfCommandLookup(int level, const TreeRow& parent, bool afterLevel1Placeholder, bool& found);
    void handOff(const TreeRow& row, int wordsTo);
    void finishPrompt(bool resets);
    std::string wordsString(int upTo) const;

    TreeSource& tree_;
    // Per multi-word call.
    std::vector<std::string> typed_;
    std::vector<long long> chain_;
    std::string walkPrompt_;
    std::string firstPattern_;
    std::string level0Next_;
    const TreeRow* lastRow_ = nullptr;   // the deepest row the walk matched
    Outcome out_;
    bool doLine_ = false;
};

// The control's tree, loaded at InitializeControl (or on first use).
MemoryTree& interpreterTree();
// Loads the tree from the connection in force.
void loadCommandTree();

Outcome execCmd(Outcome start = {});
std::string stripDoPrefix(const std::string& line);
std::string removeExtraSpaces(const std::string& line);

// The LIKE pattern of a typed word as it stands in the rewritten line (quotes
// doubled, "[" replaced by two quotes): what the database compares with.
std::string likePatternOf(const std::string& rewrittenWord);
// "'" doubled and "[" replaced by "''", as the line is rewritten.
std::string rewriteQuotes(const std::string& text);

} // namespace kestrun
