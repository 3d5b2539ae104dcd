#pragma once
// The command handlers that the command tree binds commands to by name
// (run(name) in data/commands). The table is built once at start-up from the
// handlers below; the tree compiler accepts only the names of
// CommandHandlerCatalog.h, and a test checks that every one of them is here.
//
// A handler runs when the walk over the tree has accepted a line of two words
// or more (found, complete, not ambiguous) whose last matched row names it.
#include "Mode.h"
#include "Outcome.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestrun {

// What the walk matched: the typed words (after a "do" was stripped), the
// typed line, and the expanded words 0 to 10 (abbreviations written out,
// placeholder words left empty).
struct MatchedLine {
    const std::vector<std::string>& typed;
    const std::string& line;
    const std::array<std::string, 11>& words;
    Outcome& outcome;   // the line's answer, which the handler may change
};

// Whether the handler accepted the line; a refused line is answered as a
// command that does not exist, and the walk ends at once.
enum class HandlerResult { Done, Refused };

struct CommandHandler {
    std::function<HandlerResult(const MatchedLine&)> run;
    // Asked also when the tree found the line incomplete: some forms are
    // refused by their number of words before the tree's own answer.
    std::function<bool(const MatchedLine&)> refusesWordCount;
};

// The handler of that name; nullptr when no code provides it.
const CommandHandler* findCommandHandler(const std::string& name);

// Runs the named handler on the matched line; tells the observer (if any) its
// name first. Throws std::logic_error when no code provides the name.
HandlerResult runCommandHandler(const std::string& name, const MatchedLine& line);
// Who wants to know which handler ran (the transcript tests); empty: nobody.
void observeCommandHandlers(std::function<void(const std::string& name)> observer);

// The configuration handler for a completed tree row that hands parameters
// over (set(...) in the tree): the router interface handler in the interface
// modes of a router, the variable setter otherwise.
void handToConfigHandler(Mode modeAtCompletion, std::vector<std::string> params,
                         const std::string& commandWords, Outcome& outcome);

} // namespace kestrun
