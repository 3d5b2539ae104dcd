#include "HelpWalk.h"

#include "Interpreter.h"
#include "SyntaxEvaluator.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>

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

std::string linePrompt(TreeSource& tree, const SessionState& session, Lab& lab, const std::vector<std::string>& words)
{
    std::string own = promptOf(session.mode);
    if (!isConfigSubmode(session.mode) || words.empty() || words[0] == "do") return own;
    const std::string global = promptOf(Mode::Config);
    // The first two words as the submode reads them.
    const std::vector<std::string> read =
        wordsAsRead(tree, own, session.deviceKind, {words.begin(), words.begin() + std::min<std::size_t>(words.size(), 2)});
    Walk walk(tree, own, session.deviceKind);
    const TreeRows first = walk.lookup(0, read[0]);
    if (first.empty()) return global;
    if (read.size() < 2 || read[1].empty()) return own;
    const TreeRow* row = first.size() == 1 ? first.front() : isExactFirstWord(read[0]) ? walk.exactFirstWord(read[0]) : nullptr;
    if (!row) return own;   // a first word of several of the submode's: its own answer
    walk.take(0, *row);
    if (!walk.lookup(1, read[1]).empty()) return own;
    SessionState copy = lineCopy(session, platform::text::join(words, 0, words.size() - 1));
    return walk.acceptingPlaceholder(1, read[1], copy, lab) ? own : global;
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

Walk::Walk(TreeSource& tree, std::string prompt, std::optional<DeviceKind> deviceKind)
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
        if (evalSyntax(tree_, session, values_, lab, row->command, typedWord)) return row;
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

// ---------------------------------------------------------------- reading a line

namespace {

// Where the number of "ethernet0" begins: after letters (and dashes) and at a
// digit; none for any other word.
std::size_t joinedNumberAt(const std::string& word)
{
    const std::size_t digit = word.find_first_of("0123456789");
    if (digit == std::string::npos || digit == 0) return std::string::npos;
    for (std::size_t i = 0; i < digit; ++i)
        if (!std::isalpha(static_cast<unsigned char>(word[i])) && word[i] != '-') return std::string::npos;
    return digit;
}

} // namespace

std::vector<std::string> wordsAsRead(TreeSource& tree, const std::string& prompt, std::optional<DeviceKind> deviceKind,
                                     std::vector<std::string> words)
{
    Walk walk(tree, prompt, deviceKind);
    for (std::size_t i = 0; i < words.size() && i < static_cast<std::size_t>(kTreeLevels); ++i) {
        const int level = static_cast<int>(i);
        const std::string& word = words[i];
        TreeRows rows = walk.lookup(level, word);
        if (rows.size() >= 2) {
            // A word typed in full among longer ones ("ip", "vlan") stands for itself.
            const TreeRow* exact = nullptr;
            if (level == 0) exact = isExactFirstWord(word) ? walk.exactFirstWord(word) : nullptr;
            else
                for (const TreeRow* row : rows)
                    if (platform::text::iequals(row->command, word)) exact = row;
            if (!exact) break;
            rows = {exact};
        }
        if (rows.size() == 1) {
            walk.take(level, *rows.front());
            continue;
        }
        const std::size_t number = level == 0 ? std::string::npos : joinedNumberAt(word);
        if (number == std::string::npos || walk.lookup(level, word.substr(0, number)).size() != 1) break;
        std::string rest = word.substr(number);
        words[i].resize(number);
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
        break;   // the number is a placeholder's value
    }
    return words;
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
