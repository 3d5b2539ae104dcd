#include "ConsoleModel.h"

#include "ConsoleText.h"
#include "Engine.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cctype>

namespace kestrun {

const char* const kBanner = "Press \"Enter\" to start";

using namespace consoletext;

std::vector<std::string> splitCrLf(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t pos = text.find(CRLF, start);
        if (pos == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, pos - start));
        start = pos + 2;
    }
    return out;
}



ConsoleModel::ConsoleModel(ControlInstance& instance) : inst_(instance), text_(instance.consoleText)
{
    // An instance made without the process's lab works on a lab of its own.
    if (!inst_.lab) inst_.lab = std::make_shared<Lab>();
}


// ============================================================================
// The text box
// ============================================================================

void ConsoleModel::changed()
{
    if (onChanged) onChanged();
}

void ConsoleModel::replaceText(const std::string& text)
{
    // The session's lines go on behind the host's text: what it wrote so far is kept.
    const std::size_t from = std::min(sessionFrom_, text_.size());
    sessionKept_.append(text_.str(), from, std::string::npos);
    text_.assign(text);
    caretToEnd();
    bannerEnd_ = text_.size();
    sessionFrom_ = text_.size();
}

std::string ConsoleModel::sessionText() const
{
    const std::size_t from = std::min(sessionFrom_, text_.size());
    return sessionKept_ + text_.str().substr(from);
}

std::size_t ConsoleModel::inputStart() const { return inputSpan().first; }

// Where the input begins and the end of its line. Outside the banner the
// input lies on the current line, whose index is at hand: no line is looked
// up by offset on the way of every key.
std::pair<std::size_t, std::size_t> ConsoleModel::inputSpan() const
{
    if (state() == ConsoleState::Banner) {
        const std::size_t from = std::min(bannerEnd_, text_.size());
        return {from, text_.lineEnd(text_.lineOf(from))};
    }
    const std::size_t line = currentLineIndex();
    const std::size_t end = text_.lineEnd(line);
    switch (state()) {
    case ConsoleState::ConsolePassword:
    case ConsoleState::EnablePassword:
    case ConsoleState::Paused: return {end, end};
    default: return {std::min(text_.lineStart(line) + static_cast<std::size_t>(promptLength()), end), end};
    }
}

void ConsoleModel::keepCaretInInput()
{
    const auto [from, to] = inputSpan();
    inst_.caret = static_cast<int>(std::clamp(static_cast<std::size_t>(std::max(inst_.caret, 0)), from, to));
}

void ConsoleModel::caretToEnd() { inst_.caret = static_cast<int>(text_.size()); }

void ConsoleModel::caretToLineEnd()
{
    const std::string& t = inst_.consoleText;
    const auto from = static_cast<std::size_t>(std::clamp(inst_.caret, 0, static_cast<int>(t.size())));
    const std::size_t end = t.find(CRLF, from);
    inst_.caret = static_cast<int>(end == std::string::npos ? t.size() : end);
}

void ConsoleModel::appendText(const std::string& s)
{
    text_.append(s);
    caretToEnd();
}

// The current line: the last line when it is not empty, else the one before it.
std::size_t ConsoleModel::currentLineIndex() const
{
    const std::size_t n = text_.lineCount();
    return !text_.lastLine().empty() || n < 2 ? n - 1 : n - 2;
}

std::size_t ConsoleModel::currentLineStart() const { return text_.lineStart(currentLineIndex()); }

std::string ConsoleModel::currentLine() const { return std::string(currentLineView()); }

std::string_view ConsoleModel::currentLineView() const { return text_.line(currentLineIndex()); }

// Length of what stands before the typed text on the prompt line: the host
// name and the prompt, or the question alone on a copy-dialog line.
int ConsoleModel::promptLength() const
{
    const auto& s = session();
    if (isCopyPrompt()) return static_cast<int>(promptOf(s.mode).size());
    return static_cast<int>(s.hostName.size() + promptOf(s.mode).size());
}

std::string ConsoleModel::typedText() const
{
    std::string line = currentLine();
    const auto n = static_cast<std::size_t>(promptLength());
    return line.size() > n ? line.substr(n) : std::string();
}

// The prompt line without typed text: host name and prompt, or a copy-dialog
// question alone.
std::string ConsoleModel::promptLine() const
{
    const auto& s = session();
    return isCopyPrompt() ? promptOf(s.mode) : s.hostName + promptOf(s.mode);
}

void ConsoleModel::typeText(const std::string& keys)
{
    for (char ch : keys) {
        if (ch == '\n') typeKey({KeyStroke::Enter});
        else if (ch == '\t') typeKey({KeyStroke::Tab});
        else if (ch != '\r') typeKey(KeyStroke::character(ch));
    }
}

void ConsoleModel::onClick()
{
    // One before the end: inside the final line break, which counts as its start.
    const std::string& t = inst_.consoleText;
    int c = std::max(0, static_cast<int>(t.size()) - 1);
    if (c > 0 && t[static_cast<std::size_t>(c)] == '\n' && t[static_cast<std::size_t>(c - 1)] == '\r') --c;
    inst_.caret = c;
    caretToLineEnd();
    keepCaretInInput();
    changed();
}

void ConsoleModel::onDoubleClick()
{
    // Like a click: the caret returns to the end of the prompt line. (A
    // Backspace from the very end would take the final line break away and
    // join the next reply to the typed line.)
    onClick();
}

// ============================================================================
// Key handlers
// ============================================================================

ConsoleModel::BoxKey ConsoleModel::helpKey()
{
    auto& s = session();
    const auto& h = engineOf(lab()).services;
    inst_.historyState = 1;
    inst_.historyCursor = inst_.historyCount - 1;
    const std::string typed = typedText();
    const HelpReply reply = h.contextHelp ? h.contextHelp(s, lab(), typed) : HelpReply{{}, typed, {}};
    // The list goes under the current line, which stays as typed (without
    // the "?"); the new prompt line below it is open for typing.
    const std::size_t from = currentLineStart();
    std::string shown = inst_.consoleText.substr(from);
    consoletext::ensureLineStart(shown);
    for (std::size_t i = 0; i < reply.lines.size(); ++i) shown += (i ? CRLF : std::string()) + reply.lines[i];
    if (reply.linesLeft.empty()) {
        shown += CRLF + promptLine() + reply.typedAgain;
        s.input = ConsoleState::LineRebuilt;
    } else {
        shown += CRLF + kMore;
        s.linesLeft = reply.linesLeft;
        s.input = ConsoleState::Paused;
    }
    text_.truncate(from);
    appendText(shown);
    return BoxKey::Drop;
}

bool ConsoleModel::spaceSettled() const
{
    if (!settled_) return false;
    const auto& s = session();
    if (s.mode != settled_->mode || s.deviceName != settled_->deviceName || labChangeGeneration(lab()) != settled_->labGeneration
        || currentLineStart() != settled_->lineStart)
        return false;
    const std::size_t edited = text_.editedSinceMark();
    return edited == ConsoleBuffer::npos || edited >= settled_->protectedEnd;
}

void ConsoleModel::settleSpace(std::size_t typedFrom, std::size_t words)
{
    settled_.reset();
    const std::string& t = inst_.consoleText;
    const std::size_t lineStart = currentLineStart();
    const std::size_t end = text_.lineEnd(text_.lineOf(lineStart));
    // Words are runs of other characters between blanks, as completion reads
    // the line; a line with other white space is not settled here.
    std::size_t counted = 0;
    for (std::size_t p = lineStart + typedFrom; p < end; ++p) {
        if (t[p] == ' ') continue;
        if (std::isspace(static_cast<unsigned char>(t[p]))) return;
        if (counted == words) {
            const auto& s = session();
            settled_ = SettledLine{lineStart, p + 1, s.mode, s.deviceName, labChangeGeneration(lab())};
            text_.markEdits();
            return;
        }
        ++counted;
        while (p + 1 < end && t[p + 1] != ' ') ++p;
    }
}

ConsoleModel::BoxKey ConsoleModel::completionKey(bool space)
{
    if (space && spaceSettled()) return BoxKey::Apply;
    auto& s = session();
    const auto& h = engineOf(lab()).services;
    std::string line = currentLine();
    std::string typed;
    std::size_t n = s.hostName.size() + promptOf(s.mode).size();
    if (!promptOf(s.mode).empty() && line.find(promptOf(s.mode)) != std::string::npos && line.size() > n)
        typed = line.substr(n);
    typed = trimBlanks(typed);
    typed = h.removeExtraSpaces ? h.removeExtraSpaces(typed) : defaultRemoveExtraSpaces(typed);
    if (typed.empty() || !h.complete) return BoxKey::Apply;
    const CompletionReply reply = h.complete(s, lab(), typed, space);
    if (space && reply.settledWords && !reply.tail && !reply.list) settleSpace(n, *reply.settledWords);
    if (reply.tail) {
        // The tail and one blank end the line; the typed blank or tab is not inserted.
        if (text_.endsWithCrLf()) text_.truncate(text_.size() - 2);
        appendText(*reply.tail + " ");
    } else if (reply.list) {
        ensureLineStart();
        appendText(*reply.list + CRLF + promptLine() + typed);
    } else {
        return BoxKey::Apply;
    }
    if (s.input == ConsoleState::CommandLine) s.input = ConsoleState::LineRebuilt;
    return BoxKey::Drop;
}

// ============================================================================
// History
// ============================================================================

// The recalled entry replaces the prompt line, which is closed again.
void ConsoleModel::writeHistoryEntry(const std::string& entry)
{
    const std::size_t n = text_.lineCount();
    const bool open = !text_.lastLine().empty();
    const std::size_t keep = n >= (open ? 1u : 2u) ? n - (open ? 1u : 2u) : 0;
    text_.keepLines(keep);
    appendText(CRLF + promptLine() + entry);
    session().input = ConsoleState::CommandLine;
    closeLine();
}

void ConsoleModel::historyBack()
{
    auto& h = session().history;
    inst_.historyState = 1;
    std::string entry;
    if (inst_.historyCursor >= 1) {
        if (inst_.historyCursor < static_cast<int>(h.size())) entry = h[static_cast<std::size_t>(inst_.historyCursor)];
        --inst_.historyCursor;
    }
    writeHistoryEntry(entry);
}

void ConsoleModel::historyForward()
{
    auto& h = session().history;
    int ubound = static_cast<int>(h.size()) - 1;
    if (inst_.historyCount > 1) inst_.historyCursor = ubound;
    std::string entry;
    if (!(inst_.historyCount < 2 || inst_.historyState > ubound)) {
        if (inst_.historyState >= 0) entry = h[static_cast<std::size_t>(inst_.historyState)];
        ++inst_.historyState;
    }
    writeHistoryEntry(entry);
}

} // namespace kestrun
