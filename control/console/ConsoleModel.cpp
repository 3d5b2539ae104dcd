#include "ConsoleModel.h"

#include "ConsoleText.h"
#include "InterpreterHooks.h"
#include "ModRoutSim.h"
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

std::string joinCrLf(const std::vector<std::string>& lines, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        if (i) out += CRLF;
        out += lines[i];
    }
    return out;
}

bool sameTextNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

ConsoleModel::ConsoleModel(ControlInstance& instance) : inst_(instance) {}

// ============================================================================
// The text box
// ============================================================================

void ConsoleModel::changed()
{
    if (onChanged) onChanged();
}

void ConsoleModel::replaceText(const std::string& text)
{
    inst_.consoleText = text;
    inst_.caret = static_cast<int>(text.size());
}

std::vector<std::string> ConsoleModel::lines() const { return splitCrLf(inst_.consoleText); }

std::string ConsoleModel::currentLine() const
{
    auto l = lines();
    if (!l.back().empty() || l.size() < 2) return l.back();
    return l[l.size() - 2];
}

bool ConsoleModel::isCopyPrompt() const
{
    for (const char* p : kCopyPrompts)
        if (sameTextNoCase(sim().gstrPrompt, p)) return true;
    return false;
}

// Length of what stands before the typed text on the prompt line: the host
// name and the prompt, or the question alone on a copy-dialog line.
int ConsoleModel::promptLength() const
{
    const auto& s = sim();
    if (isCopyPrompt()) return static_cast<int>(s.gstrPrompt.size());
    return static_cast<int>(s.gstrHostName.size() + s.gstrPrompt.size());
}

std::string ConsoleModel::typedText() const
{
    const auto& s = sim();
    std::string line = currentLine();
    std::size_t n = s.gstrHostName.size() + s.gstrPrompt.size();
    return line.size() > n ? line.substr(n) : std::string();
}

std::string ConsoleModel::promptLine() const { return sim().gstrHostName + sim().gstrPrompt; }

void ConsoleModel::boxKeyDown(int code)
{
    if (skipBoxAction_) return;
    std::string& t = inst_.consoleText;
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
            t.erase(static_cast<std::size_t>(c), t.compare(static_cast<std::size_t>(c), 2, CRLF) == 0 ? 2 : 1);
        break;
    default: break;
    }
}

void ConsoleModel::boxKeyPress(int ascii)
{
    if (Locked_) return;
    std::string& t = inst_.consoleText;
    int& c = inst_.caret;
    c = std::clamp(c, 0, static_cast<int>(t.size()));
    if (ascii == vbKeyBack) {
        if (c >= 2 && t.compare(static_cast<std::size_t>(c - 2), 2, CRLF) == 0) {
            t.erase(static_cast<std::size_t>(c - 2), 2);
            c -= 2;
        } else if (c > 0) {
            t.erase(static_cast<std::size_t>(c - 1), 1);
            --c;
        }
    } else if (ascii == vbKeyReturn) {
        t.insert(static_cast<std::size_t>(c), CRLF);
        c += 2;
    } else if (ascii == vbKeyTab || ascii >= 32) {
        t.insert(static_cast<std::size_t>(c), 1, static_cast<char>(ascii));
        ++c;
    }
}

void ConsoleModel::runKey(int keyDown, int keyPress)
{
    skipBoxAction_ = false;
    Text1_KeyDown(keyDown);
    boxKeyDown(keyDown);
    skipBoxAction_ = false;
    if (keyPress >= 0) {
        Text1_KeyPress(keyPress);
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

void ConsoleModel::Text1_Click()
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

void ConsoleModel::Text1_DblClick()
{
    // Like a click: the caret returns to the end of the prompt line. (A
    // Backspace from the very end would take the final line break away and
    // join the next reply to the typed line.)
    Text1_Click();
}

// ============================================================================
// Key handlers
// ============================================================================

void ConsoleModel::Text1_KeyPress(int KeyAscii)
{
    auto& s = sim();
    s.gstrMessage = "";
    bool tail = true;
    switch (KeyAscii) {
    case 13: UserControlSim_EnterKey(); break;
    case 63: UserControlSim_HelpKey(); tail = false; break;
    case 26: UserControlSim_CtrlZ(); break;
    case 8: UserControlSim_BackspaceKey(8); break;
    case 30: inst_.mblnEscapeArmed = true; tail = false; break;
    case 120:
        if (inst_.mblnEscapeArmed && !s.gstrOrigDevName.empty()) {
            UserControlSim_EscapeRemote();
            tail = false;
        } else {
            UserControlSim_CharKey(120);
        }
        break;
    case 32:
    case 9: UserControlSim_NextPage(); break;
    default: UserControlSim_CharKey(KeyAscii); break;
    }
    if (!tail) return;
    if (inst_.mblnSessionEnded) {
        UserControlSim_SessionEnded();
        return;
    }
    inst_.mblnEscapeArmed = false;
    s.gstrMessage = "";
    s.clearCmdWords();
}

void ConsoleModel::Text1_KeyDown(int KeyCode)
{
    auto& s = sim();
    Locked_ = false;
    switch (KeyCode) {
    case vbKeyLeft:
        if (s.gblnPaging) {
            endPause();
            s.gblnNeedNewLine = true;
        }
        send(Sent::End);
        break;
    case vbKeyRight:
        if (s.gblnPaging) {
            endPause();
            s.gblnNeedNewLine = true;
            skipBoxAction_ = true;
        } else {
            inst_.mblnIgnoreUpAfterRight = true;
            send(Sent::Up);
            send(Sent::End);
        }
        break;
    case vbKeyDown:
        if (inst_.mblnIgnoreDown) {
            inst_.mblnIgnoreDown = false;
            break;
        }
        if (s.gblnPaging) {
            endPause();
            s.gblnNeedNewLine = true;
            skipBoxAction_ = true;
        } else if (s.gblnStartState || s.gblnPwdEntry || s.gblnConsolePwdEntry) {
            // No history on the banner or at a password prompt: the caret stays.
            skipBoxAction_ = true;
        } else {
            historyForward();
            inst_.mblnIgnoreUpAfterDown = true;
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
    auto& s = sim();
    if (inst_.mblnIgnoreUpAfterDown) {
        inst_.mblnIgnoreUpAfterDown = false;
        return;
    }
    if (inst_.mblnIgnoreUpAfterRight) {
        inst_.mblnIgnoreUpAfterRight = false;
        return;
    }
    // Redraws after a help list: the prompt line is rebuilt under the list as
    // the last line (open state), caret at its end; the typed "?" is dropped.
    auto redraw = [&](const std::string& tailText, bool withPrompt) {
        auto l = lines();
        std::string t = joinCrLf(l, l.size() - 1);
        if (withPrompt) {
            t += CRLF;
            t += promptLine() + tailText;
        }
        replaceText(t);
        inst_.mblnLineOpen = true;
        skipBoxAction_ = true;
    };
    auto helpWords = [&]() {
        std::string w;
        if (!s.gstrHelpWords.empty()) {
            w = s.gstrHelpWords[0];
            for (int i = 1; i <= s.gintHelpWordCount && i < static_cast<int>(s.gstrHelpWords.size()); ++i)
                w += " " + s.gstrHelpWords[static_cast<std::size_t>(i)];
        }
        if (s.gblnTrailingBlank) {
            w += " ";
            s.gblnTrailingBlank = false;
        }
        return w;
    };
    if (s.gblnRedrawAfterList) {
        s.gblnRedrawAfterList = false;
        s.gblnSkipKey = false;
        redraw("", !s.gblnPaging);
        return;
    }
    if (s.gblnRedrawAfterDoList) {
        s.gblnRedrawAfterDoList = false;
        s.gblnSkipKey = false;
        redraw("do ", !s.gblnPaging);
        return;
    }
    if (s.gblnRedrawAfterDoHelp) {
        s.gblnRedrawAfterDoHelp = false;
        s.gblnSkipKey = false;
        redraw("do " + helpWords(), true);
        return;
    }
    if (s.gblnRedrawAfterHelp) {
        s.gblnRedrawAfterHelp = false;
        s.gblnSkipKey = false;
        redraw(helpWords(), true);
        return;
    }
    if (s.gblnPwdCharTyped) {
        s.gblnPwdCharTyped = false;
        auto l = lines();
        replaceText(joinCrLf(l, l.size() - 1) + "*" + CRLF);
        send(Sent::End);
        return;
    }
    if (s.gblnPaging && !s.gblnSkipKey) {
        endPause();
        s.gblnNeedNewLine = true;
        skipBoxAction_ = true;
        return;
    }
    if (inst_.mblnLineOpen) {
        inst_.mblnLineOpen = false;
        inst_.mblnIgnoreDown = true;
        send(Sent::Down);
        send(Sent::End);
        return;
    }
    if (s.gblnSkipKey) {
        s.gblnSkipKey = false;
        // A self-sent Up moves the caret back onto the prompt line; an Up of
        // the candidate (after a word completion) leaves it where it is.
        if (!selfSent_) skipBoxAction_ = true;
        return;
    }
    if (s.gblnStartState || s.gblnPwdEntry || s.gblnConsolePwdEntry) {
        skipBoxAction_ = true;
        return;
    }
    historyBack();
    send(Sent::End);
}

void ConsoleModel::UserControlSim_BackspaceKey(int code)
{
    auto& s = sim();
    if (s.gblnPwdEntry || s.gblnConsolePwdEntry) {
        auto l = lines();
        std::string pwdLine = l.size() >= 2 ? l[l.size() - 2] : l.back();
        if (pwdLine.size() <= 9) Locked_ = true;
        else UserControlSim_CharKey(code);
        return;
    }
    if (static_cast<int>(currentLine().size()) < promptLength() + 1) Locked_ = true;
}

void ConsoleModel::UserControlSim_CharKey(int code)
{
    auto& s = sim();
    if (s.gblnPwdEntry || s.gblnConsolePwdEntry) {
        if (code == vbKeyBack) {
            // The box deletes the last asterisk; the last character goes too.
            if (s.gintPwdCharCount > 0) {
                --s.gintPwdCharCount;
                if (s.gintPwdCharCount < static_cast<int>(s.gstrPwdChars.size()))
                    s.gstrPwdChars[static_cast<std::size_t>(s.gintPwdCharCount)].clear();
            }
            return;
        }
        Locked_ = true;
        if (s.gintPwdCharCount >= s.gintPwdMaxLen) {
            platform::ui::messageBox(QStringLiteral("sorry!Number of Characters are more than the actual password length "),
                                 platform::ui::box::OkOnly, QString());
            return;
        }
        if (static_cast<int>(s.gstrPwdChars.size()) <= s.gintPwdCharCount)
            s.gstrPwdChars.resize(static_cast<std::size_t>(s.gintPwdCharCount) + 1);
        s.gstrPwdChars[static_cast<std::size_t>(s.gintPwdCharCount)] = std::string(1, static_cast<char>(code));
        s.gblnPwdCharTyped = true;
        ++s.gintPwdCharCount;
        send(Sent::Up);
        return;
    }
    if (s.gblnPaging) {
        // Every character ends a pause and is itself dropped.
        endPause();
        s.gblnNeedNewLine = true;
        Locked_ = true;
    }
}

void ConsoleModel::UserControlSim_HelpKey()
{
    auto& s = sim();
    auto& h = interpreterHooks();
    if (s.gblnPwdEntry || s.gblnConsolePwdEntry) {
        Locked_ = true;
        return;
    }
    if (s.gblnPaging) {
        endPause();
        s.gblnNeedNewLine = true;
        Locked_ = true;
        return;
    }
    if (s.gblnStartState) return;   // on the banner "?" is just typed
    inst_.mintHistState = 1;
    inst_.mintHistCursor = inst_.mintHistCount - 1;
    s.gstrHelpLine = inst_.consoleText;
    s.gstrCmdLine = typedText();
    if (!s.gstrCmdLine.empty()) {
        if (h.ModRoutSim_ContextHelp) {
            h.ModRoutSim_ContextHelp(s.gstrCmdLine);
        } else {
            s.gstrHelpOutput = s.gstrHelpLine;
            s.gstrHelpWords = {s.gstrCmdLine};
            s.gintHelpWordCount = 0;
            s.gblnSkipKey = true;
        }
        s.gblnRedrawAfterHelp = true;
    } else {
        if (h.ModRoutSim_ListModeCommands) {
            h.ModRoutSim_ListModeCommands();
        } else {
            std::string t = s.gstrHelpLine;
            ensureLineStart(t);
            s.gstrHelpOutput = t + "list of supported Commands in this mode:" + CRLF + promptLine();
            s.gblnNeedNewLine = false;
            s.gblnListShown = false;
            s.gblnSkipKey = true;
        }
        s.gblnRedrawAfterList = true;
    }
    replaceText(s.gstrHelpOutput);
    send(Sent::Up);
}

void ConsoleModel::UserControlSim_CompletionKey()
{
    auto& s = sim();
    auto& h = interpreterHooks();
    std::string line = currentLine();
    std::string typed;
    std::size_t n = s.gstrHostName.size() + s.gstrPrompt.size();
    if (!s.gstrPrompt.empty() && line.find(s.gstrPrompt) != std::string::npos && line.size() > n)
        typed = line.substr(n);
    typed = trimBlanks(typed);
    typed = h.ModRoutSim_RemoveExtraSpaces ? h.ModRoutSim_RemoveExtraSpaces(typed) : defaultRemoveExtraSpaces(typed);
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
    s.gstrCompletion.clear();
    if (h.ModRoutSim_CompleteWord) h.ModRoutSim_CompleteWord(typed);
    s.gstrOutputBuf.clear();
    const std::string& c = s.gstrCompletion;
    if (c != "Command not found" && !c.empty() && c != "Ambigiuos Command" && c != "identifier" && c != typed) {
        const std::string& last = words.back();
        std::string tail = c.size() > last.size() ? c.substr(last.size()) : std::string();
        std::string t = inst_.consoleText;
        if (endsWithCrLf(t)) t.resize(t.size() - 2);
        t += tail + " ";
        s.gblnSkipKey = true;
        replaceText(t);
        s.gblnNeedNewLine = true;
        Locked_ = true;   // the typed blank or tab is not inserted
        return;
    }
    if (c == "Ambigiuos Command") {
        s.gblnNeedNewLine = true;
        if (words.size() == 1) {
            if (h.ModRoutSim_ListCompletions) h.ModRoutSim_ListCompletions(typed);
        } else if (h.ModRoutSim_ListCompletionsMulti) {
            h.ModRoutSim_ListCompletionsMulti(typed);
        }
        for (bool* flag : {&s.gblnLevelListShown, &s.gblnWordListShown}) {
            if (!*flag) continue;
            *flag = false;
            std::string t = inst_.consoleText;
            ensureLineStart(t);
            t += s.gstrCompletionList + CRLF + promptLine() + typed;
            replaceText(t);
            Locked_ = true;
            s.gstrCompletionList.clear();
        }
    }
}

// ============================================================================
// History
// ============================================================================

void ConsoleModel::writeHistoryEntry(const std::string& entry)
{
    auto& s = sim();
    auto l = lines();
    bool open = !l.back().empty();
    std::size_t keep = l.size() >= (open ? 1u : 2u) ? l.size() - (open ? 1u : 2u) : 0;
    std::string t = joinCrLf(l, keep);
    t += CRLF + promptLine() + entry + CRLF;
    replaceText(t);
    if (open) {
        // The rewritten line is closed now: no extra line break later.
        s.gblnNeedNewLine = false;
        inst_.mblnLineOpen = false;
    }
}

void ConsoleModel::historyBack()
{
    auto& h = sim().gstrHistory;
    inst_.mintHistState = 1;
    std::string entry;
    if (inst_.mintHistCursor >= 1) {
        if (inst_.mintHistCursor < static_cast<int>(h.size())) entry = h[static_cast<std::size_t>(inst_.mintHistCursor)];
        --inst_.mintHistCursor;
    }
    writeHistoryEntry(entry);
}

void ConsoleModel::historyForward()
{
    auto& h = sim().gstrHistory;
    int ubound = static_cast<int>(h.size()) - 1;
    if (inst_.mintHistCount > 1) inst_.mintHistCursor = ubound;
    std::string entry;
    if (!(inst_.mintHistCount < 2 || inst_.mintHistState > ubound)) {
        if (inst_.mintHistState >= 0) entry = h[static_cast<std::size_t>(inst_.mintHistState)];
        ++inst_.mintHistState;
    }
    writeHistoryEntry(entry);
}

} // namespace kestrun
