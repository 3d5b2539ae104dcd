#include "ConsoleModel.h"

#include "ConsoleText.h"
#include "ConsoleServices.h"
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

SessionState& ConsoleModel::session() const { return inst_.session; }
Lab& ConsoleModel::lab() const { return *inst_.lab; }

// ============================================================================
// The text box
// ============================================================================

void ConsoleModel::changed()
{
    if (onChanged) onChanged();
}

void ConsoleModel::replaceText(const std::string& text)
{
    text_.assign(text);
    caretToEnd();
}

void ConsoleModel::caretToEnd() { inst_.caret = static_cast<int>(text_.size()); }

void ConsoleModel::appendText(const std::string& s)
{
    text_.append(s);
    caretToEnd();
}

// The current line: the last line when it is not empty, else the one before it.
std::size_t ConsoleModel::currentLineStart() const
{
    const std::size_t n = text_.lineCount();
    return text_.lineStart(!text_.lastLine().empty() || n < 2 ? n - 1 : n - 2);
}

std::string ConsoleModel::currentLine() const
{
    const std::size_t from = currentLineStart();
    return std::string(text_.line(text_.lineOf(from)));
}

bool ConsoleModel::isCopyPrompt() const
{
    return isCopyQuestion(session().mode);
}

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

void ConsoleModel::boxKeyDown(int code)
{
    if (skipBoxAction_) return;
    const std::string& t = inst_.consoleText;
    int& c = inst_.caret;
    c = std::clamp(c, 0, static_cast<int>(t.size()));
    // Start of the line that holds pos: just after the last line break before it.
    auto lineStart = [&](int pos) {
        if (pos < 2) return 0;
        std::size_t p = t.rfind(CRLF, static_cast<std::size_t>(pos - 2));
        return p == std::string::npos ? 0 : static_cast<int>(p) + 2;
    };
    auto lineEnd = [&](int pos) {
        std::size_t p = t.find(CRLF, static_cast<std::size_t>(pos));
        return p == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(p);
    };
    switch (code) {
    case vbKeyUp: {
        int ls = lineStart(c);
        if (ls == 0) break;
        int col = c - ls;
        int prevEnd = ls - 2;
        int prevStart = lineStart(prevEnd);
        c = std::min(prevStart + col, prevEnd);
        break;
    }
    case vbKeyDown: {
        int le = lineEnd(c);
        if (le >= static_cast<int>(t.size())) break;
        int col = c - lineStart(c);
        int nextStart = le + 2;
        c = std::min(nextStart + col, lineEnd(nextStart));
        break;
    }
    case vbKeyLeft:
        if (c >= 2 && t.compare(static_cast<std::size_t>(c - 2), 2, CRLF) == 0) c -= 2;
        else if (c > 0) --c;
        break;
    case vbKeyRight:
        if (t.compare(static_cast<std::size_t>(c), 2, CRLF) == 0) c += 2;
        else if (c < static_cast<int>(t.size())) ++c;
        break;
    case vbKeyHome: c = lineStart(c); break;
    case vbKeyEnd: c = lineEnd(c); break;
    case vbKeyDelete:
        if (!Locked_ && c < static_cast<int>(t.size()))
            text_.erase(static_cast<std::size_t>(c), t.compare(static_cast<std::size_t>(c), 2, CRLF) == 0 ? 2 : 1);
        break;
    default: break;
    }
}

void ConsoleModel::boxKeyPress(int ascii)
{
    if (Locked_) return;
    const std::string& t = inst_.consoleText;
    int& c = inst_.caret;
    c = std::clamp(c, 0, static_cast<int>(t.size()));
    const auto at = static_cast<std::size_t>(c);
    if (ascii == vbKeyBack) {
        if (c >= 2 && t.compare(at - 2, 2, CRLF) == 0) {
            text_.erase(at - 2, 2);
            c -= 2;
        } else if (c > 0) {
            text_.erase(at - 1, 1);
            --c;
        }
    } else if (ascii == vbKeyReturn) {
        text_.insert(at, CRLF);
        c += 2;
    } else if (ascii == vbKeyTab) {
        // A Tab that completes nothing stands for the blank between words.
        text_.insert(at, " ");
        ++c;
    } else if (ascii >= 32) {
        const char ch = static_cast<char>(ascii);
        text_.insert(at, std::string_view(&ch, 1));
        ++c;
    }
}

void ConsoleModel::runKey(int keyDown, int keyPress)
{
    skipBoxAction_ = false;
    onKeyDown(keyDown);
    boxKeyDown(keyDown);
    skipBoxAction_ = false;
    if (keyPress >= 0) {
        onKeyPress(keyPress);
        boxKeyPress(keyPress);
    }
}

void ConsoleModel::drainSentKeys()
{
    if (draining_) return;
    draining_ = true;
    // Each self-sent key may send more; a guard ends a (never expected) loop.
    for (int guard = 0; !sent_.empty() && guard < 10000; ++guard) {
        Sent k = sent_.front();
        sent_.pop_front();
        selfSent_ = true;
        switch (k) {
        case Sent::Up: runKey(vbKeyUp, -1); break;
        case Sent::Down: runKey(vbKeyDown, -1); break;
        case Sent::End: runKey(vbKeyEnd, -1); break;
        case Sent::Backspace: runKey(vbKeyBack, vbKeyBack); break;
        }
        selfSent_ = false;
    }
    sent_.clear();
    draining_ = false;
}

void ConsoleModel::typeKey(const KeyStroke& key)
{
    switch (key.kind) {
    case KeyStroke::Char: runKey(0, static_cast<unsigned char>(key.ch)); break;
    case KeyStroke::Enter: runKey(vbKeyReturn, vbKeyReturn); break;
    case KeyStroke::Backspace: runKey(vbKeyBack, vbKeyBack); break;
    case KeyStroke::Tab: runKey(vbKeyTab, vbKeyTab); break;
    case KeyStroke::Up: runKey(vbKeyUp, -1); break;
    case KeyStroke::Down: runKey(vbKeyDown, -1); break;
    case KeyStroke::Left: runKey(vbKeyLeft, -1); break;
    case KeyStroke::Right: runKey(vbKeyRight, -1); break;
    case KeyStroke::Delete: runKey(vbKeyDelete, -1); break;
    case KeyStroke::Home: runKey(vbKeyHome, -1); break;
    case KeyStroke::End: runKey(vbKeyEnd, -1); break;
    case KeyStroke::PageUp: runKey(vbKeyPageUp, -1); break;
    case KeyStroke::PageDown: runKey(vbKeyPageDown, -1); break;
    case KeyStroke::CtrlZ: runKey('Z', 26); break;
    case KeyStroke::CtrlCaret: runKey('6', 30); break;
    }
    drainSentKeys();
    changed();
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
    send(Sent::End);
    drainSentKeys();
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

void ConsoleModel::onKeyPress(int KeyAscii)
{
    auto& s = session();
    bool tail = true;
    switch (KeyAscii) {
    case 13: enterKey(); break;
    case 63: helpKey(); tail = false; break;
    case 26: ctrlZ(); break;
    case 8: backspaceKey(8); break;
    case 30: inst_.escapeArmed = true; tail = false; break;
    case 120:
        // The escape returns from a telnet session only, and only within a
        // running session at its prompt: on the banner, at a password prompt or in a
        // "--MORE--" pause the "x" is an ordinary key of that state.
        if (inst_.escapeArmed && inst_.telnetReturn && !s.startState && !s.enablePasswordEntry
            && !s.consolePasswordEntry && !s.paused) {
            escapeRemote();
            tail = false;
        } else {
            charKey(120);
        }
        break;
    case 32: nextPage(true); break;
    case 9: nextPage(false); break;
    default: charKey(KeyAscii); break;
    }
    if (!tail) return;
    if (inst_.sessionEnded) {
        sessionEnded();
        return;
    }
    inst_.escapeArmed = false;
}

void ConsoleModel::onKeyDown(int KeyCode)
{
    auto& s = session();
    Locked_ = false;
    switch (KeyCode) {
    case vbKeyLeft:
        if (s.paused) {
            endPause();
            s.needNewLine = true;
        }
        send(Sent::End);
        break;
    case vbKeyRight:
        if (s.paused) {
            endPause();
            s.needNewLine = true;
            skipBoxAction_ = true;
        } else {
            // The caret stays on the prompt line, in the closed state (an
            // empty line below it) and in the open state alike (the prompt line
            // is the last line after Ctrl+Z, a device chosen in the diagram, a
            // return from a remote session or a "?" redraw): the box does not
            // move it, and End takes it to the end of the line.
            skipBoxAction_ = true;
            send(Sent::End);
        }
        break;
    case vbKeyDown:
        if (inst_.ignoreDown) {
            inst_.ignoreDown = false;
            break;
        }
        if (s.paused) {
            endPause();
            s.needNewLine = true;
            skipBoxAction_ = true;
        } else if (s.startState || s.enablePasswordEntry || s.consolePasswordEntry || isCopyPrompt()) {
            // No history on the banner, at a password prompt or at a copy
            // question (a command line is no answer to it): the caret stays.
            skipBoxAction_ = true;
        } else {
            historyForward();
            inst_.ignoreUpAfterDown = true;
            send(Sent::Up);
            send(Sent::End);
        }
        break;
    case vbKeyDelete: Locked_ = true; break;
    case vbKeyUp: upKey(); break;
    default: break;
    }
}

void ConsoleModel::upKey()
{
    auto& s = session();
    if (inst_.ignoreUpAfterDown) {
        inst_.ignoreUpAfterDown = false;
        return;
    }
    // Redraws after a help list: the prompt line is rebuilt under the list as
    // the last line (open state), caret at its end; the typed "?" is dropped.
    auto redraw = [&](const std::string& tailText, bool withPrompt) {
        text_.keepLines(text_.lineCount() - 1);
        if (withPrompt) text_.append(CRLF + promptLine() + tailText);
        caretToEnd();
        inst_.lineOpen = true;
        skipBoxAction_ = true;
    };
    auto helpWords = [&]() {
        std::string w;
        if (!s.helpWords.empty()) {
            w = s.helpWords[0];
            for (int i = 1; i <= s.helpWordCount && i < static_cast<int>(s.helpWords.size()); ++i)
                w += " " + s.helpWords[static_cast<std::size_t>(i)];
        }
        if (s.trailingBlank) {
            w += " ";
            s.trailingBlank = false;
        }
        return w;
    };
    if (s.redrawAfterList) {
        s.redrawAfterList = false;
        s.skipKey = false;
        redraw("", !s.paused);
        return;
    }
    if (s.redrawAfterDoList) {
        s.redrawAfterDoList = false;
        s.skipKey = false;
        redraw("do ", !s.paused);
        return;
    }
    if (s.redrawAfterDoHelp) {
        s.redrawAfterDoHelp = false;
        s.skipKey = false;
        redraw("do " + helpWords(), true);
        return;
    }
    if (s.redrawAfterHelp) {
        s.redrawAfterHelp = false;
        s.skipKey = false;
        redraw(helpWords(), true);
        return;
    }
    if (s.passwordCharTyped) {
        s.passwordCharTyped = false;
        text_.keepLines(text_.lineCount() - 1);
        appendText("*" + CRLF);
        send(Sent::End);
        return;
    }
    if (s.paused && !s.skipKey) {
        endPause();
        s.needNewLine = true;
        skipBoxAction_ = true;
        return;
    }
    if (inst_.lineOpen) {
        inst_.lineOpen = false;
        inst_.ignoreDown = true;
        send(Sent::Down);
        send(Sent::End);
        return;
    }
    if (s.skipKey) {
        s.skipKey = false;
        // A self-sent Up moves the caret back onto the prompt line; an Up of
        // the candidate (after a word completion) leaves it where it is.
        if (!selfSent_) skipBoxAction_ = true;
        return;
    }
    if (s.startState || s.enablePasswordEntry || s.consolePasswordEntry || isCopyPrompt()) {
        skipBoxAction_ = true;
        return;
    }
    historyBack();
    send(Sent::End);
}

void ConsoleModel::backspaceKey(int code)
{
    auto& s = session();
    if (s.enablePasswordEntry || s.consolePasswordEntry) {
        const std::size_t n = text_.lineCount();
        const std::string_view pwdLine = text_.line(n >= 2 ? n - 2 : n - 1);
        if (pwdLine.size() <= 9) Locked_ = true;
        else charKey(code);
        return;
    }
    // In a "--MORE--" pause the marker is not the user's to edit: a Backspace
    // would leave a piece of it that no end of the pause could recognise. (The
    // console's own Backspace after Space still takes the blank after it.)
    if (s.paused && currentLine().size() <= std::string_view(kMore).size()) {
        Locked_ = true;
        return;
    }
    if (static_cast<int>(currentLine().size()) < promptLength() + 1) Locked_ = true;
}

void ConsoleModel::charKey(int code)
{
    auto& s = session();
    if (s.enablePasswordEntry || s.consolePasswordEntry) {
        if (code == vbKeyBack) {
            // The box deletes the last asterisk; the last character goes too.
            if (s.passwordCharCount > 0) {
                --s.passwordCharCount;
                if (s.passwordCharCount < static_cast<int>(s.passwordChars.size()))
                    s.passwordChars[static_cast<std::size_t>(s.passwordCharCount)].clear();
            }
            return;
        }
        Locked_ = true;
        if (s.passwordCharCount >= s.passwordMaxLength) {
            platform::ui::messageBox(QStringLiteral("sorry!Number of Characters are more than the actual password length "),
                                 platform::ui::box::OkOnly, QString());
            return;
        }
        if (static_cast<int>(s.passwordChars.size()) <= s.passwordCharCount)
            s.passwordChars.resize(static_cast<std::size_t>(s.passwordCharCount) + 1);
        s.passwordChars[static_cast<std::size_t>(s.passwordCharCount)] = std::string(1, static_cast<char>(code));
        s.passwordCharTyped = true;
        ++s.passwordCharCount;
        send(Sent::Up);
        return;
    }
    if (s.paused) {
        // Every character ends a pause and is itself dropped.
        endPause();
        s.needNewLine = true;
        Locked_ = true;
    }
}

void ConsoleModel::helpKey()
{
    auto& s = session();
    auto& h = consoleServices();
    if (s.enablePasswordEntry || s.consolePasswordEntry) {
        Locked_ = true;
        return;
    }
    if (s.paused) {
        endPause();
        s.needNewLine = true;
        Locked_ = true;
        return;
    }
    if (s.startState) return;   // on the banner "?" is just typed
    if (isCopyPrompt()) {
        // A copy-dialog question has no commands to list: "?" is not typed.
        Locked_ = true;
        return;
    }
    inst_.historyState = 1;
    inst_.historyCursor = inst_.historyCount - 1;
    // The help texts are composed from the current line on: what stands
    // before it stays as it is.
    const std::size_t from = currentLineStart();
    s.helpLine = inst_.consoleText.substr(from);
    s.typedLine = typedText();
    if (!s.typedLine.empty()) {
        if (h.contextHelp) {
            h.contextHelp(s, lab(), s.typedLine);
        } else {
            s.helpOutput = s.helpLine;
            s.helpWords = {s.typedLine};
            s.helpWordCount = 0;
            s.skipKey = true;
        }
        // After a "do" line the self-sent Up redraws with "do"; a second
        // redraw would be left for the candidate's next Up.
        if (!s.redrawAfterDoHelp && !s.redrawAfterDoList) s.redrawAfterHelp = true;
    } else {
        if (h.listModeCommands) {
            h.listModeCommands(s, lab());
        } else {
            std::string t = s.helpLine;
            consoletext::ensureLineStart(t);
            s.helpOutput = t + "list of supported Commands in this mode:" + CRLF + promptLine();
            s.needNewLine = false;
            s.listShown = false;
            s.skipKey = true;
        }
        s.redrawAfterList = true;
    }
    text_.truncate(from);
    appendText(s.helpOutput);
    send(Sent::Up);
}

void ConsoleModel::completionKey(bool space)
{
    auto& s = session();
    auto& h = consoleServices();
    std::string line = currentLine();
    std::string typed;
    std::size_t n = s.hostName.size() + promptOf(s.mode).size();
    if (!promptOf(s.mode).empty() && line.find(promptOf(s.mode)) != std::string::npos && line.size() > n)
        typed = line.substr(n);
    typed = trimBlanks(typed);
    typed = h.removeExtraSpaces ? h.removeExtraSpaces(typed) : defaultRemoveExtraSpaces(typed);
    if (typed.empty()) return;
    std::vector<std::string> words;
    {
        std::size_t start = 0;
        while (true) {
            std::size_t p = typed.find(' ', start);
            words.push_back(typed.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 1;
        }
    }
    s.completion.clear();
    if (h.completeWord) h.completeWord(s, lab(), typed, space);
    const std::string& c = s.completion;
    if (c != "Command not found" && !c.empty() && c != "Ambigiuos Command" && c != "identifier" && c != typed) {
        const std::string& last = words.back();
        std::string tail = c.size() > last.size() ? c.substr(last.size()) : std::string();
        if (text_.endsWithCrLf()) text_.truncate(text_.size() - 2);
        s.skipKey = true;
        appendText(tail + " ");
        s.needNewLine = true;
        Locked_ = true;   // the typed blank or tab is not inserted
        return;
    }
    if (c == "Ambigiuos Command") {
        s.needNewLine = true;
        if (words.size() == 1) {
            if (h.listCompletions) h.listCompletions(s, lab(), typed);
        } else if (h.listCompletionsMulti) {
            h.listCompletionsMulti(s, lab(), typed);
        }
        for (bool* flag : {&s.levelListShown, &s.wordListShown}) {
            if (!*flag) continue;
            *flag = false;
            ensureLineStart();
            appendText(s.completionList + CRLF + promptLine() + typed);
            Locked_ = true;
            s.completionList.clear();
        }
    }
}

// ============================================================================
// History
// ============================================================================

void ConsoleModel::writeHistoryEntry(const std::string& entry)
{
    auto& s = session();
    const std::size_t n = text_.lineCount();
    bool open = !text_.lastLine().empty();
    std::size_t keep = n >= (open ? 1u : 2u) ? n - (open ? 1u : 2u) : 0;
    text_.keepLines(keep);
    appendText(CRLF + promptLine() + entry + CRLF);
    if (open) {
        // The rewritten line is closed now: no extra line break later.
        s.needNewLine = false;
        inst_.lineOpen = false;
    }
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
