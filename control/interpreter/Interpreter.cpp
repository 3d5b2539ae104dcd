#include "Interpreter.h"
#include "DeviceVariables.h"
#include "Devices.h"

#include "CommandHandlers.h"
#include "Engine.h"
#include "Interfaces.h"
#include "LabTransaction.h"
#include "HelpWalk.h"
#include "LineMatcher.h"
#include "SqlLike.h"
#include "SwitchPorts.h"
#include "SyntaxEvaluator.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrun {

namespace {

// The pseudo-prompt of the tree's rows for the lines refused behind "do".
constexpr std::string_view kRefusedBehindDoPrompt = "do";

bool keepsContext(Mode mode, bool subifToo)
{
    return mode == Mode::Line || mode == Mode::Interface || (subifToo && mode == Mode::Subinterface);
}

std::vector<std::string> paramList(const TreeRow& row)
{
    std::vector<std::string> out(static_cast<std::size_t>(std::max(row.paramCount, 0)));
    for (std::size_t k = 0; k < out.size() && k < 4; ++k) out[k] = row.params[k];
    return out;
}

} // namespace

std::string likePatternOf(const std::string& typedWord)
{
    return likeLiteral(typedWord) + "%";
}

std::string removeExtraSpaces(const std::string& line)
{
    if (line.empty()) return {};
    auto pieces = platform::text::split(line, ' ');
    std::string out = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (!pieces[i].empty()) out += " " + pieces[i];
    return out;
}

// ------------------------------------------------------------- one word

int Interpreter::lastWordFrom(const MatchStep& step) const
{
    // The levels count one per word up to the step; a value of several words
    // (an IPv6 address with "eui-64", a text to the end of the line) counts
    // its words after the first as levels the walk does not reach.
    return step.level + static_cast<int>(typed_.size() - 1 - step.word);
}

Outcome Interpreter::execCmd(Outcome start)
{
    auto& s = session_;
    tree_.beginCommand();
    line_ = LineValues{};
    out_ = Outcome{};
    completion_.reset();
    lastRow_ = nullptr;
    doLine_ = false;
    doContext_.reset();
    entryMode_ = s.mode;
    out_.message = std::move(start.message);
    if ((s.typedLine.find(' ') != std::string::npos)) execMultiwordCmd();
    else oneWord(promptOf(s.mode));
    runCompletingHandler();
    if (doContext_) endDoLine();
    // A line that is not found (a handler may refuse it after the walk chose
    // its next mode) leaves the mode as it was; the handler of the words it
    // matched may say why.
    if (!out_.found) {
        out_.nextMode.reset();
        const CommandHandler* handler = lastRow_ ? findCommandHandler(engineOf(lab_), lastRow_->handler) : nullptr;
        if (handler && handler->notFoundReply) out_.notFoundReply = handler->notFoundReply(matchedLine());
    }
    if (out_.found && !typed_.empty() && !typed_.front().empty()) out_.command = matchedWords();
    return out_;
}

void Interpreter::endDoLine()
{
    auto& s = session_;
    // The mode the line ran in was the privileged one; the console comes
    // back to the mode the line was typed in, unless the line moved it.
    s.mode = entryMode_;
    out_.context.reset();
    if (out_.telnet) {
        // Moved (telnet, resume): the console works as after the same line
        // at the privileged prompt, in the mode the move arrived in.
        s.leaveModes();
    } else if (out_.nextMode && *out_.nextMode != entryMode_) {
        s.leaveModes();   // a one-word command that names its own next mode ("disable")
    } else {
        static_cast<ModeContext&>(s) = *doContext_;
        out_.nextMode.reset();
    }
}

void Interpreter::complete(const TreeRow& row)
{
    completion_ = Completion{row.handler, paramList(row)};
}

void Interpreter::runCompletingHandler()
{
    if (!completion_) return;
    Completion done = std::move(*completion_);
    completion_.reset();
    if (!out_.runs() || out_.rejected || done.handler.empty()) return;
    out_ = runCommandHandler(engineOf(lab_), done.handler, session_, lab_, matchedLine(std::move(done.params)), std::move(out_));
}

std::vector<std::string> Interpreter::matchedWords() const
{
    std::vector<std::string> path(typed_.size());
    for (std::size_t i = 0; i < path.size(); ++i)
        path[i] = i < line_.commandWords.size() && !line_.commandWords[i].empty() ? line_.commandWords[i] : typed_[i];
    // A placeholder's word stands there as the value it was read into; a
    // text that runs to the end of the line leaves its words as typed.
    for (const PlaceholderValue& value : line_.placeholders)
        if (value.word < path.size() && !takesRestOfLine(value.placeholder)) path[value.word] = value.text;
    return path;
}

MatchedLine Interpreter::matchedLine(std::vector<std::string> params) const
{
    return MatchedLine(matchedWords(), line_, std::move(params), doLine_);
}

void Interpreter::execDoSingleWord()
{
    auto& s = session_;
    tree_.beginCommand();
    line_.placeholders.clear();
    out_.found = out_.ambiguous = out_.enabled = out_.incomplete = false;
    oneWord("#");
}

void Interpreter::oneWord(const std::string& lookupPrompt)
{
    auto& s = session_;
    typed_ = platform::text::split(s.typedLine, ' ');
    LineMatcher matcher(tree_, lookupPrompt, s.deviceKind, s.treeProcess());
    path_ = matcher.match({s.typedLine}, s, lab_);
    // A word that begins several first words is ambiguous on its own, even
    // one that spells one of them ("ip").
    const TreeRows& rows = path_.steps.front().candidates;
    if (rows.empty()) return;
    out_.found = true;
    if (rows.size() >= 2) {
        out_.ambiguous = true;
        return;
    }
    const TreeRow& row = *rows[0];
    line_.commandWords[0] = row.command;
    if (row.nextLevel) {
        out_.incomplete = true;
        out_.enabled = true;
        TreeRows ends = tree_.underFirst(row.index, s.deviceKind, "end_cmd");
        if (ends.empty()) return;
        out_.incomplete = false;
        const TreeRow& end = *ends[0];
        if (end.execute) complete(end);
        enterMode(row.nextPrompt);
        if (!keepsContext(modeNow(), false)) s.interfaceContext.clear();
        return;
    }
    if (!row.enabled) return;
    out_.enabled = true;
    enterMode(row.nextPrompt);
    out_.entersPrivileged = s.mode == Mode::User && out_.nextMode == Mode::Privileged;
    out_.message = row.message;
    line_.commandWord = row.command;
    if (!keepsContext(modeNow(), false)) s.interfaceContext.clear();
    if (row.execute || !row.handler.empty()) complete(row);
}

// ------------------------------------------------------------- "do"

std::string Interpreter::stripDoPrefix(const std::string& line)
{
    auto& s = session_;
    auto words = platform::text::split(line, ' ');
    std::string word1 = words.size() > 1 ? words[1] : std::string();
    int count = tree_.privilegedCount(likePatternOf(word1), s.deviceKind);
    std::string text;
    if (count <= 1)
        for (std::size_t i = 1; i < words.size(); ++i) text += words[i] + " ";
    text = removeExtraSpaces(platform::text::trimBlanks(text));
    return text.empty() ? word1 : text;
}

// The privileged lines the tree lists at the "do" prompt (entering a mode
// that would leave the configuration) are refused behind "do" with their
// row's reply, however abbreviated: the line is found and changes nothing.
bool Interpreter::refusedBehindDo(const std::vector<std::string>& words)
{
    if (words.size() < 2) return false;
    LineMatcher matcher(tree_, std::string(kRefusedBehindDoPrompt), session_.deviceKind, {});
    // Words after the first two change nothing: the tree has none below them.
    const MatchedPath refused = matcher.match(words, session_, lab_);
    if (refused.steps.size() < 2 || !refused.steps[1].taken() || !refused.steps[1].row->message) return false;
    out_.message = refused.steps[1].row->message;
    out_.found = out_.enabled = true;
    return true;
}

// ------------------------------------------------------------- several words

// A mode a tree row names becomes the line's next mode; a text that is no mode
// leaves the mode as it is.
void Interpreter::enterMode(const std::string& promptText)
{
    if (auto m = modeOfPrompt(promptText)) out_.nextMode = *m;
}

void Interpreter::finishPrompt(bool resets)
{
    auto& s = session_;
    // A damaged row without a next prompt leaves the mode as it is.
    enterMode(level0Next_);
    if (!resets) return;
    if (!keepsContext(modeNow(), true)) s.interfaceContext.clear();
    if (modeNow() != Mode::InterfaceRange)
        for (std::size_t i = 1; i <= static_cast<std::size_t>(kSwitchPorts) && i < s.rangePorts.size(); ++i) s.rangePorts[i].clear();
}

void Interpreter::execMultiwordCmd()
{
    auto& s = session_;
    tree_.beginCommand();
    for (auto& w : line_.commandWords) w.clear();
    const auto before = platform::text::split(s.typedLine, ' ');
    const bool startsWithDo = !before.empty() && platform::text::iequals(before[0], "do");
    doLine_ = startsWithDo && s.mode != Mode::Privileged && s.mode != Mode::User;
    walkPrompt_ = promptOf(s.mode);
    if (doLine_) {
        s.typedLine = stripDoPrefix(s.typedLine);
        if (refusedBehindDo(platform::text::split(s.typedLine, ' '))) return;
        walkPrompt_ = "#";
        // The rest of the line runs as it would at the privileged prompt;
        // the mode it was typed in and its context come back at its end.
        doContext_ = static_cast<const ModeContext&>(s);
        s.mode = Mode::Privileged;
        s.leaveModes();
    }
    LineMatcher matcher(tree_, walkPrompt_, s.deviceKind, s.treeProcess());
    path_ = matcher.match(platform::text::split(s.typedLine, ' '), s, lab_, SeveralRows::Spelled, Masks::Checked);
    typed_ = path_.words;
    if (typed_.empty()) typed_.emplace_back();
    s.typedLine = platform::text::join(typed_, 0, typed_.size() - 1);
    out_.incomplete = true;
    if (typed_.size() == 1) {
        execDoSingleWord();
        return;
    }
    line_ = path_.values;

    // Level 0.
    firstPattern_ = likePatternOf(typed_[0]);
    const MatchStep& firstStep = path_.steps.front();
    if (firstStep.kind == MatchStep::Kind::Unmatched) {
        out_.found = false;
        return;
    }
    if (!firstStep.taken()) {
        // An abbreviation of several words; also a word that should have
        // had a row of its own and has none.
        out_.incomplete = false;
        out_.found = out_.ambiguous = out_.enabled = true;
        return;
    }
    const TreeRow& first = *firstStep.row;
    lastRow_ = &first;
    level0Next_ = first.nextPrompt;
    chain_.assign(1, first.index);

    if (walkFrom(1) == End::Stopped) return;

    // End of the walk: the handler named by the last matched row.
    if (out_.found && !out_.ambiguous && !lastRow_->handler.empty()) {
        const CommandHandler* handler = findCommandHandler(engineOf(lab_), lastRow_->handler);
        if (!handler) throw std::logic_error("no code provides the command handler " + lastRow_->handler);
        const MatchedLine matched = matchedLine();
        if (handler->refusesWordCount && handler->refusesWordCount(s, matched)) {
            out_.found = false;
            return;
        }
        // A command completed by a row with parameters runs that row's handler.
        if (!out_.incomplete && !completion_) {
            out_ = runCommandHandler(engineOf(lab_), lastRow_->handler, session_, lab_, matched, std::move(out_));
            if (!out_.found) return;
        }
    }
    // A "do" line runs in the privileged mode and leaves the mode as it was,
    // unless it moved the console (the mode it arrived in).
    if (startsWithDo && !out_.telnet) out_.nextMode.reset();
}

Interpreter::End Interpreter::walkFrom(int level)
{
    for (int n = level; n < kTreeLevels; ++n) {
        if (n >= 2) out_.found = false;
        if (n >= static_cast<int>(path_.steps.size())) return End::Walked;   // not reached: a level is entered only with a word for it
        const MatchStep& step = path_.steps[static_cast<std::size_t>(n)];
        const int last = lastWordFrom(step);
        if (step.kind != MatchStep::Kind::Word && step.kind != MatchStep::Kind::Ambiguous) {
            out_.found = false;
            return placeholderStep(n);
        }
        if (step.candidates.size() >= 2) {
            out_.incomplete = false;
            out_.found = out_.enabled = true;
            if (step.taken()) {
                // "vlan" beside longer words completes the command at once,
                // whatever words follow.
                lastRow_ = step.row;
                return End::Walked;
            }
            out_.ambiguous = true;
            return End::Stopped;
        }
        const TreeRow& row = *step.row;
        lastRow_ = &row;
        chain_.push_back(row.index);
        if (n <= 8) {
            if (row.nextLevel && last > n) {
                out_.incomplete = false;
                if (n >= 2) out_.enabled = true;
                continue;
            }
            if (!row.nextLevel && last == n) {
                // The last word ends a command: it runs here.
                if (!row.keepsMessage) out_.message = row.message;
                if (row.execute) complete(row);
                out_.found = true;
                out_.incomplete = false;
                out_.enabled = true;
                finishPrompt(true);
                return End::Walked;
            }
            if (row.nextLevel) {
                // The words ran out on a word that takes more: incomplete,
                // unless the command may end there.
                out_.found = out_.incomplete = out_.enabled = true;
                bool found = false;
                endOfCommandLookup(n, found);
                if (found && (n == 7 || n == 8)) {
                    out_.found = true;
                    out_.incomplete = false;
                    out_.enabled = true;
                }
                return End::Walked;
            }
            out_.found = false;   // more words than the command takes
            return End::Walked;
        }
        // Level 9: the tenth word must be the last.
        if (last == 9) {
            // The tenth word is the last a command can have: it runs here.
            if (!row.keepsMessage) out_.message = row.message;
            if (row.execute) complete(row);
            out_.found = true;
            out_.incomplete = false;
            out_.enabled = true;
            finishPrompt(true);
            return End::Walked;
        }
        out_.found = false;
        return End::Walked;
    }
    out_.found = false;
    return End::Walked;
}

void Interpreter::endOfCommandLookup(int level, bool& found)
{
    auto& s = session_;
    std::vector<long long> chain = chain_;
    // chain_ already ends with the parent's index when the parent is a word;
    // under a placeholder the caller pushed it too. The first word is looked
    // up at the prompt the line is walked at: a "do" line's is the
    // privileged one, where its command lives.
    const int next = level + 1;
    TreeRows ends;
    if (next == 2)
        ends = tree_.childrenOfFirstWord(chain, s.deviceKind, firstPattern_, walkPrompt_, "end_cmd");
    else
        ends = tree_.children(next, chain, s.deviceKind, "end_cmd");
    found = !ends.empty();
    if (!found) return;
    out_.incomplete = false;
    const TreeRow& end = *ends[0];
    if (end.execute) complete(end);
    finishPrompt(true);
}

Interpreter::End Interpreter::placeholderStep(int n)
{
    out_.found = false;
    const MatchStep& step = path_.steps[static_cast<std::size_t>(n)];
    if (step.kind != MatchStep::Kind::Value) return End::Walked;
    const int last = lastWordFrom(step);
    const auto& w = line_.commandWords;
    const bool bannerLine = n == 2 && !(w[1] != "motd" && w[0] != "banner");
    const bool bannerComplete = n == 2 && ((w[1] == "motd" && w[0] == "banner") || w[1] == "exec" || w[1] == "login");

    const TreeRow& row = *step.row;
    lastRow_ = &row;
    // A text placeholder takes the rest of the line: the words after it are its own.
    const bool restOfLine = row.command == "<LINE>";
    out_.enabled = true;
    if (n <= 8 && row.nextLevel && last <= n && !bannerLine) {
        // The value was the last word and more may follow it: incomplete,
        // unless the command may end under it.
        out_.found = out_.enabled = out_.incomplete = true;
        chain_.push_back(row.index);
        bool found = false;
        endOfCommandLookup(n, found);
        return End::Walked;
    }
    if (n == 9 && row.nextLevel && last <= 9) {
        out_.incomplete = true;
        out_.enabled = true;
        return End::Walked;
    }
    if (!row.nextLevel && last >= n + 1 && !bannerLine && !restOfLine) {
        // Words follow a value that ends the command: too many words
        // (an EUI-64 IPv6 address takes one more).
        if (n == 2 && last >= 3 && platform::text::upper(typed_[3]) == "EUI-64" && platform::text::iequals(typed_[0], "ipv6")) out_.found = true;
        return End::Walked;
    }
    if (!row.nextLevel && (last == n || restOfLine) && !row.execute) {
        // The value ends a command that runs nothing of its own: only its
        // message (and the handler of a word above it).
        out_.incomplete = false;
        out_.found = true;
        if (!row.keepsMessage) out_.message = row.message;
        finishPrompt(true);
        return End::Walked;
    }
    if (row.nextLevel && last > n) out_.found = true;   // more words follow a value that takes them
    if ((row.execute && (last == n || restOfLine)) || bannerComplete) {
        // The value ends a command that runs (or completes a banner line).
        out_.incomplete = false;
        out_.found = true;
        if (row.execute) complete(row);
        finishPrompt(false);
        return End::Walked;
    }
    if (row.nextLevel && n <= 8) {
        // More words follow: the walk goes on under the value.
        chain_.push_back(row.index);
        return walkFrom(n + 1);
    }
    out_.found = false;   // more words than the tree has
    return End::Walked;
}

// ------------------------------------------------------------- control entry points

MemoryTree& commandTreeOf(Lab& lab)
{
    if (!lab.commandTree || !commandTreeIsCurrent(lab)) loadCommandTree(lab);
    if (!lab.commandTree) lab.commandTree = std::make_shared<MemoryTree>();
    return *lab.commandTree;
}

void loadCommandTree(Lab& lab)
{
    const auto& source = commandTableDatabase(lab);
    if (!source) return;
    // A tree of this lab's own: the one it had may be shared with other labs.
    auto tree = std::make_shared<MemoryTree>();
    tree->load(*source);
    lab.commandTree = std::move(tree);
    lab.commandTreeSource = source;
}

void shareCommandTree(Lab& lab)
{
    const auto& source = commandTableDatabase(lab);
    if (!source) return;
    lab.commandTree = sharedCommandTree(*source);
    lab.commandTreeSource = source;
}

namespace {

// A line works on the console's own session. What it may change there while
// it runs, its mode and the mode's context, goes back as it was when the line
// is not accepted or its handler throws; the typed text (which the walk
// rewrites: "do" taken off, abbreviations spelled out) always goes back, as
// the console records the line as typed. Everything else a line changes of
// the console's device (host name, a telnet move) it hands back in its
// outcome.
class LineScope {
public:
    explicit LineScope(SessionState& session)
        : session_(session), mode_(session.mode), context_(session), typedLine_(session.typedLine)
    {
    }
    ~LineScope()
    {
        session_.typedLine = std::move(typedLine_);
        if (!accepted_) restore();
    }
    LineScope(const LineScope&) = delete;
    LineScope& operator=(const LineScope&) = delete;

    void restore()
    {
        session_.mode = mode_;
        static_cast<ModeContext&>(session_) = context_;
    }
    void accept() { accepted_ = true; }

private:
    SessionState& session_;
    Mode mode_;
    ModeContext context_;
    std::string typedLine_;
    bool accepted_ = false;
};

// Runs one line on the session.
Outcome runLine(SessionState& session, Lab& lab, Outcome start)
{
    LineScope scope(session);
    // Everything the line changes in the lab, its work tables included, goes
    // back with the transaction when the line is not accepted or its handler
    // throws; inside a larger transaction (a listing typed in whole) only the
    // line's own writes go back.
    LabTransaction writes(lab, LabTransaction::Scope::Nested);
    MemoryTree& tree = commandTreeOf(lab);
    // A command that opens the database again gives the lab another tree; this one lives to the command's end.
    const std::shared_ptr<MemoryTree> keep = lab.commandTree;
    Interpreter interpreter(tree, session, lab);
    Outcome out = interpreter.execCmd(std::move(start));
    if (!out.runs() || out.rejected) {
        // A line that is not accepted, or that its handler refused, changes
        // nothing: its writes are undone with the transaction, the session
        // and its mode stay as they were.
        out.nextMode.reset();
        out.context.reset();
        out.hostName.reset();
        out.telnet.reset();
        return out;
    }
    writes.commit();
    scope.accept();
    // A handler that enters a mode gives that mode's context; any other line
    // leaves the one it ran on.
    if (!out.context) out.context = static_cast<const ModeContext&>(session);
    applyOutcome(session, out);
    return out;
}

} // namespace

Outcome execCmd(SessionState& session, Lab& lab, Outcome start)
{
    // A line that begins with "!" is a remark (a listing's separator): it is
    // accepted and does nothing.
    if (platform::text::trimBlanks(session.typedLine).starts_with("!")) return Outcome::accepted();
    // A configuration submode passes on a line whose first two words it does
    // not know to the global configuration mode, as help and completion read
    // it ("ip route" typed where "ip" only begins "ip address"), and so a
    // line whose words it does not read to the end ("ip nat inside source
    // ..." where "ip nat inside" is the interface's own): the line leaves the
    // submode for that mode (or the one the line enters), so that a listing
    // typed in whole lands every line where it belongs. A line the global
    // mode does not take either leaves the session as it was, with the
    // submode's answer when the submode read it first.
    const std::vector<std::string> words = platform::text::split(removeExtraSpaces(platform::text::trimBlanks(session.typedLine)), ' ');
    const bool ownMode = helpwalk::linePrompt(commandTreeOf(lab), session, lab, words) == promptOf(session.mode);
    std::optional<Outcome> own;
    if (ownMode) {
        own = runLine(session, lab, start);
        if (own->runs() || !isConfigSubmode(session.mode) || helpwalk::readsWholeLine(commandTreeOf(lab), session, lab, words))
            return *own;
    }
    // The global mode's try: the submode and its context come back when it
    // does not take the line either, or its handler refuses it (with the
    // refusal as the reply).
    const Mode mode = session.mode;
    const ModeContext context = session;
    session.mode = Mode::Config;
    session.leaveModes();
    Outcome global = runLine(session, lab, std::move(start));
    if (global.runs() && !global.rejected) return global;
    session.mode = mode;
    static_cast<ModeContext&>(session) = context;
    if (global.runs()) return global;
    return own ? *own : global;
}

namespace {
// A line of a listing the device took: found, not refused, no reply.
bool accepted(const Outcome& out) { return out.runs() && !out.rejected && !(out.message && !out.message->empty()); }

} // namespace

std::vector<std::string> typeConfiguration(Lab& lab, const std::string& device, const std::string& listing)
{
    SessionState session;
    session.deviceName = session.hostName = device;
    readKindAndModel(session, lab);
    session.mode = Mode::Config;
    session.readingConfiguration = true;
    std::vector<std::string> refused;
    bool body = false;
    for (std::string typed : platform::text::split(listing, '\n')) {
        if (!typed.empty() && typed.back() == '\r') typed.pop_back();
        typed = platform::text::trimBlanks(typed);
        if (!body) {
            body = typed == "!";
            continue;
        }
        if (typed == "end") break;
        if (typed.empty()) continue;
        session.typedLine = typed;
        // Each line of a listing belongs to its section's mode or, as
        // execCmd passes it on, to the global mode.
        const Outcome out = execCmd(session, lab);
        if (!accepted(out)) refused.push_back(typed);
    }
    return refused;
}

DeviceRecord recordOfListing(Lab& lab, const std::string& device, const std::string& text)
{
    const DeviceRecord erased = erasedRecord(lab, device);
    return recordAfter(lab, device, &erased, [&] { typeConfiguration(lab, device, text); });
}

std::optional<std::string> reloadDevice(Lab& lab, const std::string& device)
{
    return restartFromRecord(lab, device);
}

} // namespace kestrun
