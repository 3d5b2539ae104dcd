#include "LineMatcher.h"

#include "Interpreter.h"
#include "Ipv4.h"
#include "SessionState.h"
#include "SyntaxEvaluator.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>

namespace kestrun {

bool isSpelledFirstWord(std::string_view typedWord)
{
    using platform::text::iequals;
    return iequals(typedWord, "dial") || iequals(typedWord, "ip") || iequals(typedWord, "dialer");
}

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

// A placeholder whose value is the rest of the line (its rule reads the line).

// An IPv6 address typed with its "eui-64" is one value of two words.
bool takesTwoWords(const LineValues& values, int level)
{
    const auto& w = values.commandWords;
    return level == 2 && ((w[0] == "ipv6" && w[1] == "address") || (w[0] == "ping" && w[1] == "ipv6"));
}

const TreeRow* lastListed(TreeRows rows)
{
    sortByCommand(rows);
    return rows.back();
}

} // namespace

void sortByCommand(TreeRows& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TreeRow* a, const TreeRow* b) { return platform::text::iless(a->command, b->command); });
}

LineMatcher::LineMatcher(TreeSource& tree, std::string prompt, std::optional<DeviceKind> deviceKind, std::string_view process)
    : tree_(tree), prompt_(std::move(prompt)), kind_(deviceKind), process_(process)
{
}

TreeRows LineMatcher::lookup(int level, const std::vector<long long>& chain, const std::string& typedWord)
{
    // The tree words that begin with the typed word.
    const std::string pattern = likePatternOf(typedWord);
    if (level == 0) return tree_.firstWords(pattern, prompt_, kind_, process_);
    TreeRows rows = tree_.children(level, chain, kind_, pattern);
    // "end_cmd" marks where a command may end; it is no word to type. A typed
    // word that begins a word of the level stands for that word ("e" below
    // "show interfaces" is "ethernet"); the marker is left only where the
    // level has no such word, so the help of "... host 10.0.0.1 e?" still
    // answers that the command may end there.
    if (rows.size() > 1)
        std::erase_if(rows, [](const TreeRow* row) { return row->command == "end_cmd"; });
    return rows;
}

const TreeRow* LineMatcher::spelled(int level, const std::string& typedWord, const TreeRows& rows)
{
    if (level == 0) {
        if (!isSpelledFirstWord(typedWord)) return nullptr;
        TreeRows exact = tree_.firstWordsExact(typedWord, prompt_, kind_, process_);
        return exact.empty() ? nullptr : exact.front();
    }
    // Below the first word only "vlan" beside "vlan-membership", as typed.
    if (level != 1 || !platform::text::iequals(typedWord, "vlan")) return nullptr;
    for (const TreeRow* row : rows)
        if (platform::text::iequals(row->command, typedWord)) return row;
    return nullptr;
}

TreeRows LineMatcher::below(const MatchedPath& path, const MatchStep& step, std::string_view pattern)
{
    std::vector<long long> chain(path.chain.begin(), path.chain.begin() + step.level + 1);
    return tree_.children(step.level + 1, chain, kind_, pattern);
}

MatchedPath LineMatcher::match(std::vector<std::string> words, SessionState& line, Lab& lab, SeveralRows several, Masks masks)
{
    tree_.beginCommand();
    MatchedPath path;
    path.words = std::move(words);
    path.steps.reserve(path.words.size());
    path.chain.reserve(path.words.size());
    auto& typed = path.words;
    std::size_t at = 0;
    for (int level = 0; level < kTreeLevels && at < typed.size(); ++level) {
        MatchStep step;
        step.level = level;
        step.word = at;
        step.candidates = lookup(level, path.chain, typed[at]);
        if (step.candidates.empty() && level > 0) {
            // "serial0" where the tree has "serial": the type word and its number.
            const std::size_t number = joinedNumberAt(typed[at]);
            if (number != std::string::npos && lookup(level, path.chain, typed[at].substr(0, number)).size() == 1) {
                std::string rest = typed[at].substr(number);
                typed[at].resize(number);
                typed.insert(typed.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(rest));
                step.candidates = lookup(level, path.chain, typed[at]);
            }
        }
        if (step.candidates.size() == 1) step.row = step.candidates.front();
        else if (step.candidates.size() >= 2)
            step.row = several == SeveralRows::LastListed && level > 0 ? lastListed(step.candidates)
                                                                       : spelled(level, typed[at], step.candidates);
        if (step.row) {
            step.kind = MatchStep::Kind::Word;
            path.values.commandWords[static_cast<std::size_t>(level)] = step.row->command;
        } else if (!step.candidates.empty()) {
            step.kind = MatchStep::Kind::Ambiguous;
        } else if (level > 0 && several == SeveralRows::Spelled) {
            // A value: the first placeholder of the level (in written order) that accepts it.
            line.typedLine = platform::text::join(typed, 0, typed.size() - 1);
            const bool twoWords = takesTwoWords(path.values, level) && at + 1 < typed.size();
            const std::string value = twoWords ? typed[at] + " " + typed[at + 1] : typed[at];
            for (const TreeRow* row : tree_.children(level, path.chain, kind_, "<%")) {
                path.values.readValue.reset();
                path.values.readInteger.reset();
                path.values.handsOver = false;
                if (!evalSyntax(tree_, line, path.values, lab, row->command, value)) continue;
                std::string read = path.values.readValue.value_or(typed[at]);
                // A mask with a gap is no mask: the placeholder does not take it.
                if (row->readsMask && masks == Masks::Checked && !ipv4::isContiguousMask(read)) continue;
                path.values.placeholders.push_back(PlaceholderValue{row->command, at, std::move(read),
                                                                    path.values.readInteger, path.values.handsOver,
                                                                    row->readsMask});
                step.kind = MatchStep::Kind::Value;
                step.row = row;
                step.wordCount = takesRestOfLine(row->command) ? typed.size() - at : twoWords ? 2 : 1;
                break;
            }
        }
        const TreeRow* taken = step.row;
        const std::size_t wordCount = step.wordCount;
        path.steps.push_back(std::move(step));
        if (!taken) break;
        path.chain.push_back(taken->index);
        at += wordCount;
    }
    return path;
}

} // namespace kestrun
