#pragma once
// The command interpreter: recognises the typed line (typedLine) in the
// command tree, word by word with abbreviations, placeholders and the "do"
// prefix, completes the command (mode change, parameters for the
// configuration handlers) and dispatches it to its handler. It works on the
// session and the lab it is given (execCmd below gives it the console's
// session); the line's answer is the outcome it returns (the next mode, the
// host name and a telnet move included).
#include "CommandHandlers.h"
#include "CommandTree.h"
#include "Lab.h"
#include "LineMatcher.h"
#include "LineValues.h"
#include "Outcome.h"
#include "SessionState.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The walk over any tree source (the control uses the memory tree; the
// benchmark and the cross-checks also run it over the database tables).
class Interpreter {
public:
    Interpreter(TreeSource& tree, SessionState& session, Lab& lab) : tree_(tree), session_(session), lab_(lab) {}

    // Runs the session's typed line (typedLine) in its mode and returns its
    // outcome; `start` gives the reply in force before the line (the console
    // starts with an empty one, which an untouched reply prints as an empty line).
    Outcome execCmd(Outcome start = {});
    // The values the last line left: its expanded words, what its
    // placeholders recorded.
    const LineValues& values() const { return line_; }
    // The line without its leading "do" (the first word alone when "do" is
    // followed by a word that names several privileged commands).
    std::string stripDoPrefix(const std::string& line);
    bool refusedBehindDo(const std::vector<std::string>& words);

private:
    void execMultiwordCmd();
    void execDoSingleWord();
    enum class End { Walked, Stopped };

    void oneWord(const std::string& lookupPrompt);
    End walkFrom(int level);
    End placeholderStep(int level);
    void endOfCommandLookup(int level, bool& found);
    // The index of the line's last word as the level it would have, seen
    // from the step.
    int lastWordFrom(const MatchStep& step) const;
    void complete(const TreeRow& row);
    void runCompletingHandler();
    // The line as the walk matched it, for its handler.
    // The line's words as matched: each command word in full, each
    // placeholder's word as the value it was read into.
    std::vector<std::string> matchedWords() const;
    MatchedLine matchedLine(std::vector<std::string> params = {}) const;
    void endDoLine();
    void finishPrompt(bool resets);
    void enterMode(const std::string& promptText);
    // The mode the line leaves so far: the walk's next mode, else the session's.
    Mode modeNow() const { return out_.nextMode.value_or(session_.mode); }

    TreeSource& tree_;
    SessionState& session_;
    Lab& lab_;
    LineValues line_;
    // Per multi-word call.
    MatchedPath path_;
    std::vector<std::string> typed_;
    std::vector<long long> chain_;
    std::string walkPrompt_;
    std::string firstPattern_;
    std::string level0Next_;
    const TreeRow* lastRow_ = nullptr;   // the deepest row the walk matched
    Outcome out_;
    bool doLine_ = false;
    Mode entryMode_ = Mode::User;   // the mode the line was typed in
    std::optional<ModeContext> doContext_;   // a "do" line's, kept through it
    // The row with parameters that completed the command (set(...) in the
    // tree): its handler runs once the line is accepted, with those
    // parameters, in place of the handler of the words above it.
    struct Completion {
        std::string handler;
        std::vector<std::string> params;
    };
    std::optional<Completion> completion_;
};

// The lab's command tree in memory, read from the lab's connection when it was
// not read yet or was read from another connection.
MemoryTree& commandTreeOf(Lab& lab);
// Reads the lab's command tree again from its connection, as a tree of its own.
void loadCommandTree(Lab& lab);
// Gives the lab the shared tree of its database file (see sharedCommandTree);
// for a connection freshly copied from the file.
void shareCommandTree(Lab& lab);

// The typed line of the session run over the lab's tree in memory. The line
// runs on the session; its outcome is taken into the session (applyOutcome:
// the host name, the telnet move and the mode context an accepted line hands
// back and the mode it leaves the console in), and a line that is not
// accepted (or that its handler refuses) leaves the session and the lab, its
// work lists included, as they were.
Outcome execCmd(SessionState& session, Lab& lab, Outcome start = {});

// Types a configuration listing into one device of the lab, line by line from
// the global configuration mode, as a user pasting it at a console on that
// device would; the lines up to the first line that is "!" alone (a listing's
// heading) and from "end" on are not typed. Returns the lines that were not
// accepted.
std::vector<std::string> typeConfiguration(Lab& lab, const std::string& device, const std::string& listing);

// The configuration record a saved text gives the device: its listing typed
// onto the device as an erase leaves it (erasedRecord), as the device reads
// its configuration when it starts; lines it does not take are passed over.
// The lab does not change.
DeviceRecord recordOfListing(Lab& lab, const std::string& device, const std::string& text);

// The reload of one device: it restarts from its saved configuration record,
// or the lab's own (restartFromRecord). What kept it from restarting, the
// device left as it ran; none when it restarted.
std::optional<std::string> reloadDevice(Lab& lab, const std::string& device);

std::string removeExtraSpaces(const std::string& line);

// The LIKE pattern of a typed word: the tree words that begin with it. The
// word's own "%", "_" and escape characters stand for themselves.
std::string likePatternOf(const std::string& typedWord);

} // namespace kestrun
