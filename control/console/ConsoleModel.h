#pragma once
// The simulator console of one control instance, without a widget: keys go in,
// console text (and the caret) come out. It stands in for the console's text
// box: the text, the caret, the read-only state that suppresses a typed
// character, and the keys the console sends to itself (Up, Down, End) to put
// the caret back at the end of the prompt line. Those self-sent keys are
// queued and run after the key that caused them.
//
// What a key does depends on the console's state (ConsoleState) and is
// looked up in one table, ConsoleKeys.cpp, from state and key to the
// procedure that handles it.
//
// The text is one string with lines separated by CR LF, kept with an index of
// its lines (ConsoleBuffer): the console edits only the tail it changes and
// tells its view from which offset on the text changed. The console works on
// its instance's session and on the lab the instance refers to; its text and
// positions live in the ControlInstance, which only the console writes while
// it exists.
#include "ConsoleBuffer.h"
#include "ControlInstance.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kestrun {

struct Engine;

// The keys the state table tells apart.
enum class ConsoleKey {
    Enter, Help, Space, Tab, Backspace, Character,
    EscapeX,   // "x" right after Ctrl+^ while on a device a telnet reached
    Up, Down, Left, Right, Delete, Home, End, PageUp, PageDown, CtrlZ, CtrlCaret,
};

// One key as the candidate types it.
struct KeyStroke {
    enum Kind { Char, Enter, Backspace, Tab, Up, Down, Left, Right, Delete, Home, End, PageUp, PageDown,
                CtrlZ, CtrlCaret };
    Kind kind = Char;
    char ch = 0;
    static KeyStroke character(char c) { return {Char, c}; }
};

extern const char* const kBanner;   // Press "Enter" to start

class ConsoleModel {
public:
    explicit ConsoleModel(ControlInstance& instance);

    ControlInstance& instance() { return inst_; }
    // The console session and the lab this console works on.
    SessionState& session() const;
    Lab& lab() const;
    const std::string& text() const { return inst_.consoleText; }
    const ConsoleBuffer& buffer() const { return text_; }
    int caret() const { return inst_.caret; }
    // The first offset changed since the view last asked (npos: none).
    std::size_t takeFirstChange() { return text_.takeFirstChange(); }
    bool locked() const { return locked_; }

    // Called after every change of text or caret (the widget redraws the
    // text from takeFirstChange() on and moves its caret).
    std::function<void()> onChanged;

    // ---- keys -------------------------------------------------------------
    void typeKey(const KeyStroke& key);
    // Types every character; "\n" is Enter.
    void typeText(const std::string& keys);

    // ---- host members (display) ----------------------------------------------
    void Dispshans(const std::string& strcont);
    void DispSimufcont(const std::string& strcont);
    void cleartextcontent();
    std::string copytofile() const { return inst_.consoleText; }
    // InitializeControl: banner in front of the text, console state reset,
    // caret to the end of the line.
    void startBanner();
    // Another device became current (picked in the network diagram, reached
    // by a telnet login or a resumed session): the enable password the
    // console holds becomes that device's.
    void deviceChanged();
    // After the network diagram chose a device (or was closed).
    void afterDiagram();
    // Another console loaded a lab into the lab this one shares: this console
    // moves to the device the load made current, in its first mode, and a
    // running session goes on at that device's prompt line.
    void labReplaced(const SessionState& loaded);
    // A report of the control (a lab that failed to load) on a line of its own.
    void showLine(const std::string& line);

    // ---- mouse ----------------------------------------------------------------
    void onClick();
    void onDoubleClick();

    // The state the console is in; keys are looked up with it: the held
    // one, or the copy question at a copy dialog's prompt.
    ConsoleState state() const;

private:
    // ---- keys (ConsoleKeys.cpp) -------------------------------------------------
    using KeyAction = void (ConsoleModel::*)();
    static const KeyAction keyTable[][6];
    static ConsoleKey keyOf(const KeyStroke& key, bool escapeWaits);
    // Runs the table's procedure for the key in the current state, then lets
    // the text box apply the key unless the procedure locked it or moved the
    // caret itself.
    void handleKey(ConsoleKey key);
    // Up and Down first finish what the console left pending for them (a
    // redraw after help, the open line); true when that was all.
    bool finishPendingUp();
    bool finishPendingDown();
    void boxApply(ConsoleKey key);

    // The table's procedures.
    void typeIt() {}
    void dropKey();
    void endPauseDropKey();
    void endPauseKeepCaret();
    void endPauseToLineEnd();
    void keepCaret();
    void toLineEnd();
    void keepCaretToLineEnd();
    void armEscape();
    void passwordChar();
    void erasePasswordChar();
    void eraseInPause();
    void eraseTyped();
    void helpKey();
    void completeOnSpace() { completionKey(true); }
    void completeOnTab() { completionKey(false); }
    void completionKey(bool space);
    void nextPageOnSpace() { nextPage(); }
    void nextPageOnTab() { nextPage(); }
    void historyBackKey();
    void historyForwardKey();
    void checkConsolePasswordEntry();
    void checkEnablePasswordEntry();
    void answerCopyQuestion();
    void runLine();

    // Enter, command line and modes.
    void startSession();
    void extractCommand();
    Outcome runCommand();
    Outcome emptyLine();
    void exitMode();
    void logout();
    Outcome endCmd();
    void ctrlZ();
    void escapeRemote();
    // The console back on the device and in the mode and context a telnet
    // was typed in, with that device's enable password state of then.
    void returnToOrigin();
    void sessionEnded();
    // The composed text is written: the caret goes to the end of the prompt line.
    void writeConsole();
    void layer2Readiness();

    // Passwords.
    void checkConsolePassword();
    void loadEnablePassword();
    void loadSecretPassword();
    void passwordPrompt();
    void vtyPasswordPrompt();
    // Checks the typed password; a wrong one asks again in `asking`.
    void checkPassword(const std::string& expected, ConsoleState asking);

    // Output composition and paging: each appends to the console text.
    void composeOutput(Outcome& out);
    void cmdNotFound(const Outcome& out);
    void incompleteMsg();
    void ambiguousMsg();
    void disabledMsg();
    void errorText(const std::string& message);
    // The line's printed output below the reply; output for the pager of 20
    // lines or more stops behind "--MORE--" after its first 20 lines.
    void pageOutput(const std::string& printed);
    void moreLine();
    void nextPage();
    void endPause();
    // Cuts "--MORE--" (and what belongs to it) off the end of the text.
    void cutMarker();
    void reloadCmd();

    // Copy and TFTP dialogs.
    void copyHostAddress(Outcome& out);
    void copyDestFilename(Outcome& out);
    void tftpRunningConfig(Outcome& out);
    void copyRemoteHost(Outcome& out);
    void copyTftpRestore(Outcome& out);
    std::string copyAnswer();
    std::string workStationAddress(bool alsoPc1);
    bool answerAddress(Outcome& out);
    bool acceptAddress(const std::string& answer);

    // History walk.
    void historyBack();
    void historyForward();
    void writeHistoryEntry(const std::string& entry);

    // ---- the text box ---------------------------------------------------------
    enum class Sent { Up, Down, End };
    void send(Sent k) { sent_.push_back(k); }
    void drainSentKeys();
    // Replaces the whole text; the caret goes to the very end.
    void replaceText(const std::string& text);
    // The caret goes to the very end after the text was edited.
    void caretToEnd();
    // The caret goes to the end of its line (as the End key moves it).
    void caretToLineEnd();
    // Appends to the text; the caret goes to the very end.
    void appendText(const std::string& s);
    // A line break unless the text is empty or ends with one already.
    void ensureLineStart() { text_.ensureLineStart(); }
    void changed();

    // Line helpers on the current text.
    std::string currentLine() const;
    std::string_view currentLineView() const;
    std::size_t currentLineLength() const { return currentLineView().size(); }
    // Offset of the current line's start.
    std::size_t currentLineStart() const;
    std::string typedText() const;
    int promptLength() const;
    bool isCopyPrompt() const;
    std::string promptLine() const;

    ControlInstance& inst_;
    ConsoleBuffer text_;
    bool locked_ = false;
    bool skipBoxAction_ = false;   // the current key's caret move is done by the handler
    char keyChar_ = 0;             // the character of the key being handled
    std::deque<Sent> sent_;
    bool draining_ = false;
    bool selfSent_ = false;        // the key being handled was sent by the console
};

// Helpers shared with the diagram and the tests.
std::vector<std::string> splitCrLf(const std::string& text);

// The console of an instance (created on first use).
ConsoleModel& consoleOf(ControlInstance& instance);
// Wires the console into the control: the engine hooks for creating the
// console, the display members, the start banner and the diagram window.
void installConsoleHooks(Engine& engine);

} // namespace kestrun
