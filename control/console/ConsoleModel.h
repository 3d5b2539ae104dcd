#pragma once
// The simulator console of one control instance, without a widget: keys go in,
// console text (and the caret) come out. It stands in for the console's text
// box too: the text, the caret, and what a text box does with a key that the
// console leaves to it (inserting the character, moving the caret).
//
// What a key does depends on the console's state (ConsoleState) and is
// looked up in one table, ConsoleKeys.cpp, from state and key to the
// procedure that handles it. The procedure does the console's part, sets the
// next state and puts the caret where typing goes on; it answers whether the
// text box still does its own part of the key.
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

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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
    SessionState& session() const { return inst_.session; }
    Lab& lab() const { return *inst_.lab; }
    const std::string& text() const { return inst_.consoleText; }
    const ConsoleBuffer& buffer() const { return text_; }
    int caret() const { return inst_.caret; }
    // The first offset changed since the view last asked (npos: none).
    std::size_t takeFirstChange() { return text_.takeFirstChange(); }
    // The text a host showed with Dispshans stays read-only until the next key.
    bool readOnly() const { return readOnly_; }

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
    // What the console's session wrote since the control started it (its
    // prompt lines, what was typed and entered, the answers), in order,
    // however often the host showed another text over it since (an answer,
    // a stored transcript, the emptied console). The start banner and the
    // host's own texts are no part of it.
    std::string sessionText() const;
    // InitializeControl: banner in front of the text, console state reset,
    // caret to the end of the line.
    void startBanner();
    // Another device became current (picked in the network diagram, moved to
    // by another console's lab load): the enable password the console holds
    // becomes that device's.
    void deviceChanged();
    // After the network diagram chose a device (or was closed).
    void afterDiagram();
    // Another control started or loaded the lab this console shares, and the
    // session starts afresh: what a pause held back goes and the start banner
    // waits for its Enter on a line of its own (where no banner waits yet).
    void labRestarted();
    // A lab failed to load and the session goes on as it was: the report on
    // lines of its own, then what the console waits for again (the
    // session's prompt line, a password question), or the banner's Enter.
    void labLoadFailed(const std::string& report);

    // ---- mouse ----------------------------------------------------------------
    void onClick();
    void onDoubleClick();

    // The state the console is in; keys are looked up with it: the held
    // one, or the copy question at a copy dialog's prompt.
    ConsoleState state() const
    {
        const ConsoleState held = session().input;
        const bool atPrompt = held == ConsoleState::CommandLine || held == ConsoleState::LineRebuilt;
        return atPrompt && isCopyPrompt() ? ConsoleState::CopyQuestion : held;
    }

private:
    // ---- keys (ConsoleKeys.cpp) -------------------------------------------------
    // What the text box does with the key after the table's procedure: its
    // own part (insert the character, move the caret), or nothing.
    enum class BoxKey { Apply, Drop };
    using KeyAction = BoxKey (ConsoleModel::*)();
    static const KeyAction keyTable[][7];
    // The key the stroke stands for: Ctrl+^ followed by "x" on a device a
    // telnet reached is one key, EscapeX.
    ConsoleKey readKey(const KeyStroke& key);
    // The text box's part of a key: moving the caret, then editing the text.
    void boxApply(ConsoleKey key);
    void moveCaret(ConsoleKey key);

    // The table's procedures.
    BoxKey typeIt() { return BoxKey::Apply; }
    BoxKey dropKey() { return BoxKey::Drop; }
    BoxKey endPauseKey();
    BoxKey leftKey();
    BoxKey rightKey();
    BoxKey caretBackKey();
    BoxKey passwordChar();
    BoxKey erasePasswordChar();
    BoxKey eraseInPause();
    BoxKey eraseTyped();
    BoxKey eraseAtBanner();
    BoxKey helpKey();
    BoxKey completeOnSpace() { return completionKey(true); }
    BoxKey completeOnTab() { return completionKey(false); }
    BoxKey completionKey(bool space);
    // Whether completion settled the current line for every longer one
    // (CompletionReply::settledWords) and the line's start has not changed
    // since: a Space then is a plain blank, whatever the line's length.
    bool spaceSettled() const;
    // Records that the first `words` words of the typed text (which starts
    // at `typedFrom` in the text), and the first character of the word after
    // them, decide that completion has nothing to offer.
    void settleSpace(std::size_t typedFrom, std::size_t words);
    BoxKey historyBackKey();
    BoxKey historyForwardKey();
    BoxKey checkConsolePasswordEntry();
    BoxKey checkEnablePasswordEntry();
    BoxKey answerCopyQuestion();
    BoxKey runLine();
    BoxKey startSession();
    BoxKey moreLine();
    BoxKey nextPage();
    BoxKey ctrlZ();
    BoxKey escapeRemote();
    BoxKey escapeFromPause();
    // Ctrl+^ x at a password a telnet session asks: back to the origin as
    // from its prompt; a vty login left unanswered ends.
    BoxKey escapePassword();
    // A telnet login waits for its vty password (the top telnet session is
    // not one yet).
    bool vtyLoginWaits() const;
    // The waiting login is left without its password: no session was made,
    // and the console is back where the telnet was typed.
    void leaveUnansweredLogin();

    // The record of what ran: the entered line as the console is about to
    // run it, the console's own line it is (exit, end, logout), and what the
    // run made of it.
    void recordEntered();
    void recordOwnLine(const char* word);
    void recordOutcome(const Outcome& out);

    // Enter, command line and modes.
    void extractCommand();
    Outcome runCommand();
    Outcome emptyLine();
    BoxKey exitMode();
    // The line is answered with the enable password question the device
    // still asks, in place of what it would do.
    BoxKey answerWithPassword();
    // A line ended a session the console travels through (disconnect of one
    // further down the way): the console returns along it to the device and
    // mode that session was made from; the sessions above it stay open,
    // suspended, as Ctrl+^ x leaves them. `stayOnDevice`: the way back ends
    // on the device the console is on (a reload ended the sessions it
    // held), which keeps the state the reload gave it.
    void leaveEndedSessions(bool stayOnDevice);
    BoxKey logout();
    Outcome endCmd();
    // The top telnet session ends: the console goes back where it was made.
    BoxKey endTelnetSession();
    // The top telnet session leaves the list of its origin, unless the way
    // down holds the same session again; the console stays where it is.
    void closeTopSession();
    // The top telnet session is left: the console is back on the device and
    // in the mode and context it was made in, with that device's enable
    // password state of then and its host name of now.
    void returnToOrigin();
    BoxKey sessionEnded();
    // The composed text is written and the Enter's line break closes it.
    BoxKey writeConsole();
    // The Enter key's line break after the composed text: the caret waits at
    // the end of the last line written, above the empty last line.
    BoxKey closeLine();
    void layer2Readiness();

    // Passwords.
    void checkConsolePassword();
    std::optional<std::string> enablePasswordHeld();
    // The answer to the next accepted command asks the device's enable
    // password or secret, when it holds one.
    void expectEnablePassword();
    void passwordPrompt();
    void vtyPasswordPrompt();
    // Checks the typed password; a wrong one asks again in `asking`.
    BoxKey checkPassword(const std::string& expected, ConsoleState asking);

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
    void endPause();
    // Cuts "--MORE--" (and what belongs to it) off the end of the text.
    void cutMarker();
    // The session starts: its text begins here, the banner waits for its Enter.
    void sessionStarts();
    void reloadCmd();
    std::optional<std::string> restartDevice();

    // Copy and TFTP dialogs.
    void copyHostAddress(Outcome& out);
    void copyDestFilename(Outcome& out);
    void tftpRunningConfig(Outcome& out);
    void copyRemoteHost(Outcome& out);
    void copyTftpRestore(Outcome& out);
    std::string copyAnswer();
    // The TFTP server's address: the first adapter's of the work station WS1
    // (or, when asked and the lab has no WS1, of PC1); none without an address.
    std::optional<std::string> workStationAddress(bool alsoPc1);
    bool answerAddress(Outcome& out);
    bool acceptAddress(const std::string& answer);

    // History walk.
    void historyBack();
    void historyForward();
    void writeHistoryEntry(const std::string& entry);

    // ---- the text box ---------------------------------------------------------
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

    // Where the candidate's input begins: the first offset the caret may
    // stand at and no Backspace erases before. Behind the prompt or the copy
    // question on the line being typed, behind the start banner, and at the
    // end of a password's or a pause's line (neither is edited in place).
    std::size_t inputStart() const;
    // The input's start and the end of its line.
    std::pair<std::size_t, std::size_t> inputSpan() const;
    // The caret back inside the input: between its start and the end of its
    // line, whatever a key or a click did with it.
    void keepCaretInInput();

    // Line helpers on the current text.
    std::string currentLine() const;
    std::string_view currentLineView() const;
    std::size_t currentLineLength() const { return currentLineView().size(); }
    // Index and offset of the current line: the last line when it is not
    // empty, else the one before it.
    std::size_t currentLineIndex() const;
    std::size_t currentLineStart() const;
    std::string typedText() const;
    int promptLength() const;
    bool isCopyPrompt() const { return isCopyQuestion(session().mode); }
    std::string promptLine() const;

    ControlInstance& inst_;
    ConsoleBuffer text_;
    bool readOnly_ = false;
    // The session's text that the host's texts replaced, and where the
    // session's text of the console begins (sessionText).
    std::string sessionKept_;
    std::size_t sessionFrom_ = 0;
    // The end of the text the console wrote last while the start banner
    // waits (the banner, or a text a host showed): typing goes on behind it.
    std::size_t bannerEnd_ = 0;
    char keyChar_ = 0;              // the character of the key being handled
    bool ctrlCaretTyped_ = false;   // Ctrl+^ waits for its "x"
    // A line completion settled (spaceSettled): where it starts, the end of
    // the text that must stay as it was, and what else the answer depended on.
    struct SettledLine {
        std::size_t lineStart = 0;
        std::size_t protectedEnd = 0;
        Mode mode = Mode::User;
        std::string deviceName;
        std::uint64_t labGeneration = 0;
    };
    std::optional<SettledLine> settled_;
};

// Helpers shared with the diagram and the tests.
std::vector<std::string> splitCrLf(const std::string& text);

// The console of an instance (created on first use).
ConsoleModel& consoleOf(ControlInstance& instance);
// Wires the console into the control: the engine hooks for creating the
// console, the display members, the start banner and the diagram window.
void installConsoleHooks(Engine& engine);

} // namespace kestrun
