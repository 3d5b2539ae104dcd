// The console's "?" and Tab/Space services: the help and completion walks over
// the control's tree, their answers as the values the console renders.
#include "CommandHelp.h"

#include "HelpWalk.h"
#include "Interpreter.h"
#include "Engine.h"

namespace kestrun {

using namespace helpwalk;

namespace {

constexpr std::size_t kPageLines = 20;

// The mode's commands; a long list shows its first page and keeps the rest
// for the pager. After "do ?" the new prompt line starts with "do ".
HelpReply modeList(const SessionState& s, Lab& lab, const std::string& listedPrompt, bool afterDo)
{
    HelpReply reply;
    reply.lines = modeCommandLines(commandTreeOf(lab), listedPrompt, s.deviceKind, s.treeProcess());
    if (reply.lines.size() > kPageLines) {
        reply.linesLeft.assign(reply.lines.begin() + kPageLines, reply.lines.end());
        reply.lines.resize(kPageLines);
    }
    if (afterDo) reply.typedAgain = "do ";
    return reply;
}

HelpReply help(const SessionState& s, Lab& lab, const std::string& typed)
{
    if (typed.empty()) return modeList(s, lab, promptOf(s.mode), false);
    ContextHelpAnswer answer = contextHelp(commandTreeOf(lab), s, lab, typed);
    if (answer.listPrivilegedCommands) return modeList(s, lab, "#", true);
    HelpReply reply;
    reply.lines = std::move(answer.candidates);
    if (answer.afterDo) reply.typedAgain = "do ";
    if (!answer.words.empty()) {
        reply.typedAgain += answer.words[0];
        for (int i = 1; i <= answer.lastWord && i < static_cast<int>(answer.words.size()); ++i)
            reply.typedAgain += " " + answer.words[static_cast<std::size_t>(i)];
    }
    if (answer.trailingBlank) reply.typedAgain += " ";
    return reply;
}

// The tail of the word the last typed word stands for, or the list of an
// ambiguous word: of the first words of the mode for a line of one word, of
// the level the walk stops at for more.
CompletionReply complete(const SessionState& s, Lab& lab, const std::string& typed, bool space)
{
    CompletionReply reply;
    std::size_t settled = 0;
    const std::string word =
        completeWord(commandTreeOf(lab), s, lab, typed, space ? CompletionKey::Space : CompletionKey::Tab, &settled);
    if (settled > 0) reply.settledWords = settled;
    const std::size_t lastBlank = typed.rfind(' ');
    if (word == "Ambigiuos Command") {
        reply.list = lastBlank == std::string::npos ? wordCompletionList(commandTreeOf(lab), s, lab, typed)
                                                    : lineCompletionList(commandTreeOf(lab), s, lab, typed);
    } else if (!word.empty() && word != "Command not found" && word != typed) {
        // A word typed in full after the first gets just its blank.
        const std::size_t lastLength = typed.size() - (lastBlank == std::string::npos ? 0 : lastBlank + 1);
        reply.tail = word.size() > lastLength ? word.substr(lastLength) : std::string();
    }
    return reply;
}

} // namespace

void installHelpHooks(Engine& engine)
{
    auto& hooks = engine.services;
    hooks.contextHelp = help;
    hooks.complete = complete;
}

} // namespace kestrun
