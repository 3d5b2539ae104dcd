/*
 * Matches typed words on a throwaway session copy and reads the answer off the steps of the
 * matched path: linePrompt looks at the first two steps, readsWholeLine at the last. execCmd asks
 * linePrompt first, and readsWholeLine once a submode's own run has not accepted the line. The
 * remaining functions shape text for the lists and the "do" prefix.
 */
#include "HelpWalk.h"

#include "Interpreter.h"
#include "LineMatcher.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun::helpwalk {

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
    if (!isConfigSubmode(session.mode) || words.empty() || platform::text::iequals(words[0], "do")) return own;
    // The first two words as the submode reads them.
    SessionState copy = lineCopy(session, platform::text::join(words, 0, words.size() - 1));
    LineMatcher matcher(tree, own, session.deviceKind, session.treeProcess());
    const MatchedPath path =
        matcher.match({words.begin(), words.begin() + std::min<std::size_t>(words.size(), 2)}, copy, lab);
    const TreeRows& firstRows = path.steps.front().candidates;
    if (firstRows.empty()) return promptOf(Mode::Config);
    // A global first word spelled in full that only begins words of the
    // submode is the global one ("router" beside "router-id").
    const auto spells = [&](const TreeRow* row) { return platform::text::iequals(row->command, path.words[0]); };
    if (std::none_of(firstRows.begin(), firstRows.end(), spells)
        && !tree.firstWordsExact(path.words[0], promptOf(Mode::Config), session.deviceKind, {}).empty())
        return promptOf(Mode::Config);
    if (path.words.size() < 2 || path.words[1].empty()) return own;
    // A first word of several of the submode's: its own answer.
    if (!path.steps.front().taken() || path.steps.size() < 2) return own;
    const MatchStep& second = path.steps[1];
    // Both tests are needed: an ambiguous second word has candidates but is not taken, and still
    // belongs to the submode.
    return second.candidates.empty() && !second.taken() ? promptOf(Mode::Config) : own;
}

bool readsWholeLine(TreeSource& tree, const SessionState& session, Lab& lab, const std::vector<std::string>& words)
{
    if (words.empty() || platform::text::iequals(words[0], "do")) return true;
    SessionState copy = lineCopy(session, platform::text::join(words, 0, words.size() - 1));
    LineMatcher matcher(tree, promptOf(session.mode), session.deviceKind, session.treeProcess());
    const MatchedPath path = matcher.match(words, copy, lab);
    const MatchStep& last = path.steps.back();
    // A taken last step is not enough, since the walk can stop with words left over: "ip nat
    // inside source" fails where the tree ends at "inside".
    return last.taken() && !path.wordsAfter(last);
}

bool isDoLine(const std::vector<std::string>& words, const SessionState& session)
{
    // A lone "do" is no do line here, while linePrompt and readsWholeLine test the first word
    // alone.
    return words.size() >= 2 && platform::text::iequals(words[0], "do") && session.mode != Mode::Privileged
           && session.mode != Mode::User;
}

std::string afterDo(const std::vector<std::string>& words)
{
    // The words "do", "show", "", "ver" give "show  ver " and then "show ver"; "do" alone gives an
    // empty text.
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest += words[i] + " ";
    return removeExtraSpaces(platform::text::trimBlanks(rest));
}

// ---------------------------------------------------------------- the line's copy

SessionState lineCopy(const SessionState& session, const std::string& line)
{
    SessionState copy;
    // The casts copy just these two base parts. Apart from the mode and line set below, other
    // fields keep their defaults, so a further field the match depends on must be copied here too.
    static_cast<DeviceContext&>(copy) = session;
    static_cast<ModeContext&>(copy) = session;
    copy.mode = session.mode;
    copy.typedLine = line;
    return copy;
}

} // namespace kestrun::helpwalk
