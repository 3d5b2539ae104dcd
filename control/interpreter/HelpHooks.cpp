// The console's "?" and Tab/Space hooks: the help and completion walks over
// the control's tree, their answers turned into the console's new text, its
// redraw flags and its lists.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "Engine.h"

namespace kestrun {

using namespace helpwalk;

namespace {

constexpr std::size_t kPageLines = 20;

// The saved console text with the list starting on a line of its own.
std::string onItsOwnLine(std::string text)
{
    if (!text.empty() && (text.size() < 2 || text.compare(text.size() - 2, 2, kCrLf) != 0)) text += kCrLf;
    return text;
}

// The mode list under the saved console text, its first page only when it is
// long (the console's continuation keys show the rest), and a fresh prompt
// line; "do" stays on it after "do ?".
void showModeList(SessionState& s, Lab& lab, const std::string& listedPrompt, bool afterDo)
{
    std::vector<std::string> lines = modeCommandLines(commandTreeOf(lab), listedPrompt, s.deviceKind);
    std::string list;
    if (lines.size() > kPageLines) {
        for (std::size_t i = 0; i < kPageLines; ++i) list += lines[i] + kCrLf;
        list += "--MORE--";
        s.linesLeft.assign(lines.begin() + kPageLines, lines.end());
        s.paused = true;
    } else {
        list = joinLines(lines);
    }
    s.helpOutput = onItsOwnLine(s.helpLine) + list;
    s.needNewLine = false;
    s.listShown = false;
    s.skipKey = true;
    s.helpOutput += kCrLf + s.hostName + promptOf(s.mode) + (afterDo ? "do" : "");
    if (afterDo) s.redrawAfterDoList = true;
    else s.redrawAfterList = true;
}

void contextHelpHook(SessionState& s, Lab& lab, std::string& line)
{
    ContextHelpAnswer answer = contextHelp(commandTreeOf(lab), s, lab, line);
    if (answer.listPrivilegedCommands) {
        showModeList(s, lab, "#", true);
        return;
    }
    s.helpWords = answer.words;
    s.helpWordCount = answer.lastWord;
    s.trailingBlank = answer.trailingBlank;
    s.helpOutput = onItsOwnLine(s.helpLine) + joinLines(answer.candidates) + kCrLf + s.hostName + promptOf(s.mode);
    s.skipKey = true;
    s.redrawAfterDoHelp = answer.afterDo;
    s.redrawAfterHelp = !answer.afterDo;
}

void completeWordHook(SessionState& s, Lab& lab, std::string& line, bool space)
{
    s.completion = completeWord(commandTreeOf(lab), s, lab, line, space ? CompletionKey::Space : CompletionKey::Tab);
}

void showCompletionList(SessionState& s, const std::optional<std::string>& list, bool& shownFlag)
{
    if (!list) return;
    s.skipKey = true;
    s.completionList = *list;
    shownFlag = true;
}

} // namespace

void installHelpHooks(Engine& engine)
{
    auto& hooks = engine.services;
    hooks.listModeCommands = [](SessionState& s, Lab& lab) { showModeList(s, lab, promptOf(s.mode), false); };
    hooks.contextHelp = contextHelpHook;
    hooks.completeWord = completeWordHook;
    hooks.listCompletions = [](SessionState& s, Lab& lab, std::string& word) {
        showCompletionList(s, wordCompletionList(commandTreeOf(lab), s, word), s.wordListShown);
    };
    hooks.listCompletionsMulti = [](SessionState& s, Lab& lab, std::string& line) {
        showCompletionList(s, lineCompletionList(commandTreeOf(lab), s, line), s.levelListShown);
    };
}

} // namespace kestrun
