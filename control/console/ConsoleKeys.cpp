// What each key does in each state of the console: one table from (key,
// state) to the procedure that handles it, the procedures that only make sense
// in one state, and the text box's own part of a key (inserting the character,
// moving the caret).
#include "ConsoleModel.h"

#include "ConsoleText.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace kestrun {

using namespace consoletext;

// Rows in the order of ConsoleKey, columns in the order of ConsoleState:
//   Banner, ConsolePassword, EnablePassword, Paused, CopyQuestion, CommandLine, LineRebuilt.
// typeIt leaves the key to the text box (the character is inserted, the
// caret moved); dropKey keeps the box from doing anything with it.
const ConsoleModel::KeyAction ConsoleModel::keyTable[][7] = {
    // Enter
    {&ConsoleModel::startSession, &ConsoleModel::checkConsolePasswordEntry, &ConsoleModel::checkEnablePasswordEntry,
     &ConsoleModel::moreLine, &ConsoleModel::answerCopyQuestion, &ConsoleModel::runLine, &ConsoleModel::runLine},
    // Help "?": typed on the banner; no list at a password or a copy question
    {&ConsoleModel::typeIt, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::endPauseKey,
     &ConsoleModel::dropKey, &ConsoleModel::helpKey, &ConsoleModel::helpKey},
    // Space: a blank of a password is one of its characters (a line's
    // password may hold one)
    {&ConsoleModel::completeOnSpace, &ConsoleModel::passwordChar, &ConsoleModel::passwordChar,
     &ConsoleModel::nextPage, &ConsoleModel::completeOnSpace, &ConsoleModel::completeOnSpace,
     &ConsoleModel::completeOnSpace},
    // Tab: nothing at a password, which no typed line can give a tab
    {&ConsoleModel::completeOnTab, &ConsoleModel::dropKey, &ConsoleModel::dropKey,
     &ConsoleModel::nextPage, &ConsoleModel::completeOnTab, &ConsoleModel::completeOnTab, &ConsoleModel::completeOnTab},
    // Backspace
    {&ConsoleModel::eraseAtBanner, &ConsoleModel::erasePasswordChar, &ConsoleModel::erasePasswordChar,
     &ConsoleModel::eraseInPause, &ConsoleModel::eraseTyped, &ConsoleModel::eraseTyped, &ConsoleModel::eraseTyped},
    // Character
    {&ConsoleModel::typeIt, &ConsoleModel::passwordChar, &ConsoleModel::passwordChar, &ConsoleModel::endPauseKey,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // EscapeX (only in a telnet session): back to the telnet's origin from a
    // prompt, a password, a pause or a copy question
    {&ConsoleModel::typeIt, &ConsoleModel::escapePassword, &ConsoleModel::escapePassword, &ConsoleModel::escapeFromPause,
     &ConsoleModel::escapeRemote, &ConsoleModel::escapeRemote, &ConsoleModel::escapeRemote},
    // Up: no history on the banner, at a password or a copy question (a
    // command line is no answer to it): the caret stays
    {&ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::endPauseKey,
     &ConsoleModel::dropKey, &ConsoleModel::historyBackKey, &ConsoleModel::caretBackKey},
    // Down
    {&ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::endPauseKey,
     &ConsoleModel::dropKey, &ConsoleModel::historyForwardKey, &ConsoleModel::historyForwardKey},
    // Left
    {&ConsoleModel::leftKey, &ConsoleModel::leftKey, &ConsoleModel::leftKey, &ConsoleModel::endPauseKey,
     &ConsoleModel::leftKey, &ConsoleModel::leftKey, &ConsoleModel::leftKey},
    // Right
    {&ConsoleModel::rightKey, &ConsoleModel::rightKey, &ConsoleModel::rightKey, &ConsoleModel::endPauseKey,
     &ConsoleModel::rightKey, &ConsoleModel::rightKey, &ConsoleModel::rightKey},
    // Delete
    {&ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey,
     &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey},
    // Home: the box moves the caret to the start of the line, and the caret
    // goes on to where the input begins (keepCaretInInput)
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // End
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // PageUp
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // PageDown
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // CtrlZ: out of a configuration mode, nothing elsewhere (see ctrlZ); in a
    // pause a key like a letter
    {&ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ, &ConsoleModel::endPauseKey,
     &ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ},
    // CtrlCaret: nothing of its own; an "x" next is EscapeX (readKey)
    {&ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey,
     &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey},
};

ConsoleKey ConsoleModel::readKey(const KeyStroke& key)
{
    ConsoleKey k = ConsoleKey::Character;
    switch (key.kind) {
    case KeyStroke::Char:
        k = key.ch == '?'                                   ? ConsoleKey::Help
            : key.ch == ' '                                 ? ConsoleKey::Space
            : key.ch == 'x' && ctrlCaretTyped_ && !inst_.telnetHops.empty() ? ConsoleKey::EscapeX
                                                            : ConsoleKey::Character;
        break;
    case KeyStroke::Enter: k = ConsoleKey::Enter; break;
    case KeyStroke::Backspace: k = ConsoleKey::Backspace; break;
    case KeyStroke::Tab: k = ConsoleKey::Tab; break;
    case KeyStroke::Up: k = ConsoleKey::Up; break;
    case KeyStroke::Down: k = ConsoleKey::Down; break;
    case KeyStroke::Left: k = ConsoleKey::Left; break;
    case KeyStroke::Right: k = ConsoleKey::Right; break;
    case KeyStroke::Delete: k = ConsoleKey::Delete; break;
    case KeyStroke::Home: k = ConsoleKey::Home; break;
    case KeyStroke::End: k = ConsoleKey::End; break;
    case KeyStroke::PageUp: k = ConsoleKey::PageUp; break;
    case KeyStroke::PageDown: k = ConsoleKey::PageDown; break;
    case KeyStroke::CtrlZ: k = ConsoleKey::CtrlZ; break;
    case KeyStroke::CtrlCaret: k = ConsoleKey::CtrlCaret; break;
    }
    // Ctrl+^ waits for its "x" over "?" and keys that only move the caret;
    // every other key typed in between cancels it.
    switch (k) {
    case ConsoleKey::CtrlCaret: ctrlCaretTyped_ = true; break;
    case ConsoleKey::Enter: case ConsoleKey::Space: case ConsoleKey::Tab: case ConsoleKey::Backspace:
    case ConsoleKey::Character: case ConsoleKey::EscapeX: case ConsoleKey::CtrlZ:
        ctrlCaretTyped_ = false;
        break;
    default: break;
    }
    return k;
}

void ConsoleModel::typeKey(const KeyStroke& key)
{
    readOnly_ = false;
    keyChar_ = key.ch;
    const ConsoleKey k = readKey(key);
    const ConsoleState now = state();
    const KeyAction action = keyTable[static_cast<int>(k)][static_cast<int>(now)];
    // A character typed with the caret at the end of the text at a command
    // line or copy question leaves the caret at the end of the input, where
    // it is already kept: the input's span is not looked up for it.
    const bool typedAtEnd = k == ConsoleKey::Character && action == &ConsoleModel::typeIt
                            && now != ConsoleState::Banner && inst_.caret == static_cast<int>(text_.size());
    if ((this->*action)() == BoxKey::Apply) boxApply(k);
    if (!typedAtEnd) keepCaretInInput();
    changed();
}

// ---- the table's procedures ------------------------------------------------------

// Every key but the pager's own ends a pause and is itself dropped; the
// caret waits at the end of the prompt line.
ConsoleModel::BoxKey ConsoleModel::endPauseKey()
{
    endPause();
    return BoxKey::Drop;
}

// The box moves the caret left, and it goes back to the end of the line it
// is on then (the line before, when it stood at the start of its line).
ConsoleModel::BoxKey ConsoleModel::leftKey()
{
    moveCaret(ConsoleKey::Left);
    caretToLineEnd();
    return BoxKey::Drop;
}

// The caret stays on its line, at the end: on the prompt line in the closed
// state (an empty line below it) and in the open state alike (the prompt
// line is the last line after Ctrl+Z, a device chosen in the diagram, a
// return from a remote session or a "?" redraw).
ConsoleModel::BoxKey ConsoleModel::rightKey()
{
    caretToLineEnd();
    return BoxKey::Drop;
}

// The first Up at a rebuilt prompt line brings the caret back to its end;
// the next one recalls the history.
ConsoleModel::BoxKey ConsoleModel::caretBackKey()
{
    caretToLineEnd();
    session().input = ConsoleState::CommandLine;
    return BoxKey::Drop;
}

ConsoleModel::BoxKey ConsoleModel::passwordChar()
{
    auto& s = session();
    if (s.passwordCharCount >= s.passwordMaxLength) {
        platform::ui::messageBox(QStringLiteral("sorry!Number of Characters are more than the actual password length "),
                                 platform::ui::box::OkOnly, QString());
        return BoxKey::Drop;
    }
    if (static_cast<int>(s.passwordChars.size()) <= s.passwordCharCount)
        s.passwordChars.resize(static_cast<std::size_t>(s.passwordCharCount) + 1);
    s.passwordChars[static_cast<std::size_t>(s.passwordCharCount)] = std::string(1, keyChar_);
    ++s.passwordCharCount;
    // The character shows as an asterisk in place of the last line, and the
    // caret stays at the end of the asterisks, above the empty line below.
    text_.keepLines(text_.lineCount() - 1);
    appendText("*" + CRLF);
    inst_.caret = static_cast<int>(text_.size()) - 2;
    return BoxKey::Drop;
}

// The box deletes the last asterisk and the last character goes too; nothing
// is deleted from "password:" itself.
ConsoleModel::BoxKey ConsoleModel::erasePasswordChar()
{
    auto& s = session();
    const std::size_t n = text_.lineCount();
    const std::string_view pwdLine = text_.line(n >= 2 ? n - 2 : n - 1);
    if (pwdLine.size() <= 9) return BoxKey::Drop;
    if (s.passwordCharCount > 0) {
        --s.passwordCharCount;
        if (s.passwordCharCount < static_cast<int>(s.passwordChars.size()))
            s.passwordChars[static_cast<std::size_t>(s.passwordCharCount)].clear();
    }
    return BoxKey::Apply;
}

// In a "--MORE--" pause the marker is not the user's to edit: a Backspace
// would leave a piece of it that no end of the pause could recognise.
ConsoleModel::BoxKey ConsoleModel::eraseInPause()
{
    return currentLineLength() <= std::string_view(kMore).size() ? BoxKey::Drop : BoxKey::Apply;
}

// Backspace at the start banner erases only what was typed after it.
ConsoleModel::BoxKey ConsoleModel::eraseAtBanner()
{
    const std::string_view banner(kBanner);
    const std::size_t start = currentLineStart();
    if (currentLineView().starts_with(banner) && static_cast<std::size_t>(inst_.caret) <= start + banner.size())
        return BoxKey::Drop;
    return eraseTyped();
}

// Backspace never reaches into the prompt, the question or the banner, nor
// into the lines above them, wherever the caret stands.
ConsoleModel::BoxKey ConsoleModel::eraseTyped()
{
    return static_cast<std::size_t>(std::max(inst_.caret, 0)) <= inputStart() ? BoxKey::Drop : BoxKey::Apply;
}

ConsoleModel::BoxKey ConsoleModel::historyBackKey()
{
    historyBack();
    return BoxKey::Drop;
}

ConsoleModel::BoxKey ConsoleModel::historyForwardKey()
{
    historyForward();
    return BoxKey::Drop;
}

// ---- the text box's part -------------------------------------------------------

void ConsoleModel::boxApply(ConsoleKey key)
{
    moveCaret(key);
    const std::string& t = inst_.consoleText;
    int& c = inst_.caret;
    const auto at = static_cast<std::size_t>(c);
    switch (key) {
    case ConsoleKey::Backspace:
        if (c >= 2 && t.compare(at - 2, 2, CRLF) == 0) {
            text_.erase(at - 2, 2);
            c -= 2;
        } else if (c > 0) {
            text_.erase(at - 1, 1);
            --c;
        }
        break;
    case ConsoleKey::Enter:
        text_.insert(at, CRLF);
        c += 2;
        break;
    case ConsoleKey::Tab:
        // A Tab that completes nothing stands for the blank between words.
        text_.insert(at, " ");
        ++c;
        break;
    case ConsoleKey::Help: case ConsoleKey::Space: case ConsoleKey::Character: case ConsoleKey::EscapeX:
        text_.insert(at, std::string_view(&keyChar_, 1));
        ++c;
        break;
    default: break;
    }
}

void ConsoleModel::moveCaret(ConsoleKey key)
{
    const std::string& t = inst_.consoleText;
    int& c = inst_.caret;
    c = std::clamp(c, 0, static_cast<int>(t.size()));
    const auto at = static_cast<std::size_t>(c);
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
    switch (key) {
    case ConsoleKey::Up: {
        int ls = lineStart(c);
        if (ls == 0) break;
        int col = c - ls;
        int prevEnd = ls - 2;
        int prevStart = lineStart(prevEnd);
        c = std::min(prevStart + col, prevEnd);
        break;
    }
    case ConsoleKey::Down: {
        int le = lineEnd(c);
        if (le >= static_cast<int>(t.size())) break;
        int col = c - lineStart(c);
        int nextStart = le + 2;
        c = std::min(nextStart + col, lineEnd(nextStart));
        break;
    }
    case ConsoleKey::Left:
        if (c >= 2 && t.compare(at - 2, 2, CRLF) == 0) c -= 2;
        else if (c > 0) --c;
        break;
    case ConsoleKey::Right:
        if (t.compare(at, 2, CRLF) == 0) c += 2;
        else if (c < static_cast<int>(t.size())) ++c;
        break;
    case ConsoleKey::Home: c = lineStart(c); break;
    case ConsoleKey::End: c = lineEnd(c); break;
    default: break;
    }
}

} // namespace kestrun
