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
    reply.lines = modeCommandLines(commandTreeOf(lab), listedPrompt, s.deviceKind);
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

} // namespace

void installHelpHooks(Engine& engine)
{
    auto& hooks = engine.services;
    hooks.contextHelp = help;
    hooks.completeWord = [](const SessionState& s, Lab& lab, const std::string& typed, bool space) {
        return completeWord(commandTreeOf(lab), s, lab, typed, space ? CompletionKey::Space : CompletionKey::Tab);
    };
    hooks.completionList = [](const SessionState& s, Lab& lab, const std::string& typed) {
        return typed.find(' ') == std::string::npos ? wordCompletionList(commandTreeOf(lab), s, lab, typed)
                                                     : lineCompletionList(commandTreeOf(lab), s, lab, typed);
    };
}

} // namespace kestrun
