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

ConsoleState ConsoleModel::state() const
{
    const ConsoleState held = session().input;
    return held == ConsoleState::CommandLine && isCopyPrompt() ? ConsoleState::CopyQuestion : held;
}

// Rows in the order of ConsoleKey, columns in the order of ConsoleState:
//   Banner, ConsolePassword, EnablePassword, Paused, CopyQuestion, CommandLine.
// typeIt leaves the key to the text box (the character is inserted, the
// caret moved); dropKey keeps the box from doing anything with it.
const ConsoleModel::KeyAction ConsoleModel::keyTable[][6] = {
    // Enter
    {&ConsoleModel::startSession, &ConsoleModel::checkConsolePasswordEntry, &ConsoleModel::checkEnablePasswordEntry,
     &ConsoleModel::moreLine, &ConsoleModel::answerCopyQuestion, &ConsoleModel::runLine},
    // Help "?": typed on the banner; no list at a password or a copy question
    {&ConsoleModel::typeIt, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::endPauseDropKey,
     &ConsoleModel::dropKey, &ConsoleModel::helpKey},
    // Space
    {&ConsoleModel::completeOnSpace, &ConsoleModel::completeOnSpace, &ConsoleModel::completeOnSpace,
     &ConsoleModel::nextPageOnSpace, &ConsoleModel::completeOnSpace, &ConsoleModel::completeOnSpace},
    // Tab
    {&ConsoleModel::completeOnTab, &ConsoleModel::completeOnTab, &ConsoleModel::completeOnTab,
     &ConsoleModel::nextPageOnTab, &ConsoleModel::completeOnTab, &ConsoleModel::completeOnTab},
    // Backspace
    {&ConsoleModel::eraseTyped, &ConsoleModel::erasePasswordChar, &ConsoleModel::erasePasswordChar,
     &ConsoleModel::eraseInPause, &ConsoleModel::eraseTyped, &ConsoleModel::eraseTyped},
    // Character
    {&ConsoleModel::typeIt, &ConsoleModel::passwordChar, &ConsoleModel::passwordChar, &ConsoleModel::endPauseDropKey,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // EscapeX: back to the telnet's origin from a prompt or a copy question
    {&ConsoleModel::typeIt, &ConsoleModel::passwordChar, &ConsoleModel::passwordChar, &ConsoleModel::endPauseDropKey,
     &ConsoleModel::escapeRemote, &ConsoleModel::escapeRemote},
    // Up
    {&ConsoleModel::keepCaret, &ConsoleModel::keepCaret, &ConsoleModel::keepCaret, &ConsoleModel::endPauseKeepCaret,
     &ConsoleModel::keepCaret, &ConsoleModel::historyBackKey},
    // Down
    {&ConsoleModel::keepCaret, &ConsoleModel::keepCaret, &ConsoleModel::keepCaret, &ConsoleModel::endPauseKeepCaret,
     &ConsoleModel::keepCaret, &ConsoleModel::historyForwardKey},
    // Left
    {&ConsoleModel::toLineEnd, &ConsoleModel::toLineEnd, &ConsoleModel::toLineEnd, &ConsoleModel::endPauseToLineEnd,
     &ConsoleModel::toLineEnd, &ConsoleModel::toLineEnd},
    // Right
    {&ConsoleModel::keepCaretToLineEnd, &ConsoleModel::keepCaretToLineEnd, &ConsoleModel::keepCaretToLineEnd,
     &ConsoleModel::endPauseKeepCaret, &ConsoleModel::keepCaretToLineEnd, &ConsoleModel::keepCaretToLineEnd},
    // Delete
    {&ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey, &ConsoleModel::dropKey,
     &ConsoleModel::dropKey, &ConsoleModel::dropKey},
    // Home: the box moves the caret
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // End
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // PageUp
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // PageDown
    {&ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt, &ConsoleModel::typeIt,
     &ConsoleModel::typeIt, &ConsoleModel::typeIt},
    // CtrlZ: out of a configuration mode, nothing elsewhere (see ctrlZ); in a
    // pause a key like a letter
    {&ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ, &ConsoleModel::endPauseDropKey,
     &ConsoleModel::ctrlZ, &ConsoleModel::ctrlZ},
    // CtrlCaret: an "x" next returns from a telnet session
    {&ConsoleModel::armEscape, &ConsoleModel::armEscape, &ConsoleModel::armEscape, &ConsoleModel::armEscape,
     &ConsoleModel::armEscape, &ConsoleModel::armEscape},
};

ConsoleKey ConsoleModel::keyOf(const KeyStroke& key, bool escapeWaits)
{
    switch (key.kind) {
    case KeyStroke::Char:
        if (key.ch == '?') return ConsoleKey::Help;
        if (key.ch == ' ') return ConsoleKey::Space;
        if (key.ch == 'x' && escapeWaits) return ConsoleKey::EscapeX;
        return ConsoleKey::Character;
    case KeyStroke::Enter: return ConsoleKey::Enter;
    case KeyStroke::Backspace: return ConsoleKey::Backspace;
    case KeyStroke::Tab: return ConsoleKey::Tab;
    case KeyStroke::Up: return ConsoleKey::Up;
    case KeyStroke::Down: return ConsoleKey::Down;
    case KeyStroke::Left: return ConsoleKey::Left;
    case KeyStroke::Right: return ConsoleKey::Right;
    case KeyStroke::Delete: return ConsoleKey::Delete;
    case KeyStroke::Home: return ConsoleKey::Home;
    case KeyStroke::End: return ConsoleKey::End;
    case KeyStroke::PageUp: return ConsoleKey::PageUp;
    case KeyStroke::PageDown: return ConsoleKey::PageDown;
    case KeyStroke::CtrlZ: return ConsoleKey::CtrlZ;
    case KeyStroke::CtrlCaret: return ConsoleKey::CtrlCaret;
    }
    return ConsoleKey::Character;
}

void ConsoleModel::typeKey(const KeyStroke& key)
{
    keyChar_ = key.ch;
    const ConsoleKey k = keyOf(key, inst_.escapeArmed && inst_.telnetReturn);
    handleKey(k);
    // Ctrl+^ waits for its "x" over "?" and keys that only move the caret;
    // every other key typed in between cancels it.
    switch (k) {
    case ConsoleKey::Enter: case ConsoleKey::Space: case ConsoleKey::Tab: case ConsoleKey::Backspace:
    case ConsoleKey::Character: case ConsoleKey::EscapeX: case ConsoleKey::CtrlZ:
        inst_.escapeArmed = false;
        break;
    default: break;
    }
    drainSentKeys();
    changed();
}

void ConsoleModel::handleKey(ConsoleKey key)
{
    locked_ = false;
    skipBoxAction_ = false;
    const bool pendingDone = (key == ConsoleKey::Up && finishPendingUp()) || (key == ConsoleKey::Down && finishPendingDown());
    if (!pendingDone) (this->*keyTable[static_cast<int>(key)][static_cast<int>(state())])();
    boxApply(key);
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
        handleKey(k == Sent::Up ? ConsoleKey::Up : k == Sent::Down ? ConsoleKey::Down : ConsoleKey::End);
        selfSent_ = false;
    }
    sent_.clear();
    draining_ = false;
}

// ---- pending work of the self-sent Up and Down --------------------------------

bool ConsoleModel::finishPendingUp()
{
    auto& s = session();
    if (inst_.ignoreUpAfterDown) {
        inst_.ignoreUpAfterDown = false;
        return true;
    }
    // An Up in a pause ends it, unless the console's own Up is still due.
    if (s.paused() && !s.skipKey) return false;
    if (inst_.lineOpen) {
        inst_.lineOpen = false;
        inst_.ignoreDown = true;
        send(Sent::Down);
        send(Sent::End);
        return true;
    }
    if (s.skipKey) {
        s.skipKey = false;
        // A self-sent Up moves the caret back onto the prompt line; an Up of
        // the candidate (after a word completion) leaves it where it is.
        if (!selfSent_) skipBoxAction_ = true;
        return true;
    }
    return false;
}

bool ConsoleModel::finishPendingDown()
{
    // The Down the console sent after its own Up: the box moves the caret.
    if (!inst_.ignoreDown) return false;
    inst_.ignoreDown = false;
    return true;
}

// ---- the table's procedures ------------------------------------------------------

void ConsoleModel::dropKey() { locked_ = true; }

// Every key but the pager's own ends a pause and is itself dropped.
void ConsoleModel::endPauseDropKey()
{
    endPause();
    locked_ = true;
}

void ConsoleModel::endPauseKeepCaret()
{
    endPause();
    skipBoxAction_ = true;
}

void ConsoleModel::endPauseToLineEnd()
{
    endPause();
    send(Sent::End);
}

// No history on the banner, at a password prompt or at a copy question (a
// command line is no answer to it): the caret stays.
void ConsoleModel::keepCaret() { skipBoxAction_ = true; }

void ConsoleModel::toLineEnd() { send(Sent::End); }

// The caret stays on the prompt line, in the closed state (an empty line
// below it) and in the open state alike (the prompt line is the last line
// after Ctrl+Z, a device chosen in the diagram, a return from a remote session
// or a "?" redraw): the box does not move it, and End takes it to the end of
// the line.
void ConsoleModel::keepCaretToLineEnd()
{
    skipBoxAction_ = true;
    send(Sent::End);
}

void ConsoleModel::armEscape() { inst_.escapeArmed = true; }

void ConsoleModel::passwordChar()
{
    auto& s = session();
    locked_ = true;
    if (s.passwordCharCount >= s.passwordMaxLength) {
        platform::ui::messageBox(QStringLiteral("sorry!Number of Characters are more than the actual password length "),
                                 platform::ui::box::OkOnly, QString());
        return;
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
}

// The box deletes the last asterisk and the last character goes too; nothing
// is deleted from "password:" itself.
void ConsoleModel::erasePasswordChar()
{
    auto& s = session();
    const std::size_t n = text_.lineCount();
    const std::string_view pwdLine = text_.line(n >= 2 ? n - 2 : n - 1);
    if (pwdLine.size() <= 9) {
        locked_ = true;
        return;
    }
    if (s.passwordCharCount > 0) {
        --s.passwordCharCount;
        if (s.passwordCharCount < static_cast<int>(s.passwordChars.size()))
            s.passwordChars[static_cast<std::size_t>(s.passwordCharCount)].clear();
    }
}

// In a "--MORE--" pause the marker is not the user's to edit: a Backspace
// would leave a piece of it that no end of the pause could recognise. (The
// console's own Backspace after Space still takes the blank after it.)
void ConsoleModel::eraseInPause()
{
    if (currentLineLength() <= std::string_view(kMore).size()) locked_ = true;
}

// Backspace never reaches into the prompt.
void ConsoleModel::eraseTyped()
{
    if (currentLineLength() < static_cast<std::size_t>(promptLength()) + 1) locked_ = true;
}

void ConsoleModel::historyBackKey()
{
    historyBack();
    send(Sent::End);
}

void ConsoleModel::historyForwardKey()
{
    historyForward();
    inst_.ignoreUpAfterDown = true;
    send(Sent::Up);
    send(Sent::End);
}

// ---- the text box's part -------------------------------------------------------

void ConsoleModel::boxApply(ConsoleKey key)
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
    if (skipBoxAction_) {
        skipBoxAction_ = false;
        return;
    }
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
    if (locked_) return;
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

} // namespace kestrun
