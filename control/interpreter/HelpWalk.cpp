#include "HelpWalk.h"

#include "Interpreter.h"
#include "SyntaxEvaluator.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun::helpwalk {

bool isExactFirstWord(std::string_view typedWord)
{
    return typedWord == "dial" || typedWord == "ip" || typedWord == "dialer";
}

void sortByCommand(TreeRows& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TreeRow* a, const TreeRow* b) { return platform::text::iless(a->command, b->command); });
}

std::string columnLine(std::string_view word, std::size_t width, std::string_view description)
{
    std::string line(word);
    if (line.size() < width) line.append(width - line.size(), ' ');
    line += description;
    return line;
}

std::string listedWord(const TreeRow& row)
{
    return row.command == "end_cmd" ? std::string("carriage return") : row.command;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += kCrLf;
        out += lines[i];
    }
    return out;
}

bool isDoLine(const std::vector<std::string>& words, const SessionState& session)
{
    return words.size() >= 2 && words[0] == "do" && session.mode != Mode::Privileged && session.mode != Mode::User;
}

std::string afterDo(const std::vector<std::string>& words)
{
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest += words[i] + " ";
    return removeExtraSpaces(platform::text::trimBlanks(rest));
}

// ---------------------------------------------------------------- the walk

Walk::Walk(TreeSource& tree, std::string prompt, int deviceKind)
    : tree_(tree), prompt_(std::move(prompt)), kind_(deviceKind)
{
    tree_.beginCommand();
}

TreeRows Walk::lookup(int level, const std::string& typedWord)
{
    // The tree words that begin with the typed word.
    const std::string pattern = likePatternOf(typedWord);
    if (level == 0) return tree_.firstWords(pattern, prompt_, kind_);
    return tree_.children(level, chain_, kind_, pattern);
}

TreeRows Walk::childrenBelow(int level)
{
    return tree_.children(level, chain_, kind_, "%");
}

const TreeRow* Walk::exactFirstWord(const std::string& typedWord)
{
    TreeRows rows = tree_.firstWordsExact(typedWord, prompt_, kind_);
    return rows.empty() ? nullptr : rows.front();
}

const TreeRow* Walk::acceptingPlaceholder(int level, const std::string& typedWord, SessionState& session, Lab& lab)
{
    if (level < 1) return nullptr;
    for (const TreeRow* row : tree_.children(level, chain_, kind_, "<%")) {
        values_.matchCount = 0;
        if (evalSyntax(tree_, session, values_, lab, row->command, typedWord, EvalPurpose::Help)) return row;
    }
    return nullptr;
}

void Walk::take(int level, const TreeRow& row, bool word)
{
    chain_.resize(static_cast<std::size_t>(level));
    chain_.push_back(row.index);
    if (word && level >= 0 && level < static_cast<int>(values_.commandWords.size()))
        values_.commandWords[static_cast<std::size_t>(level)] = row.command;
}

// ---------------------------------------------------------------- the line's copy

SessionState lineCopy(const SessionState& session, const std::string& line)
{
    SessionState copy;
    static_cast<DeviceContext&>(copy) = session;
    static_cast<ModeContext&>(copy) = session;
    copy.mode = session.mode;
    copy.typedLine = line;
    return copy;
}

} // namespace kestrun::helpwalk
