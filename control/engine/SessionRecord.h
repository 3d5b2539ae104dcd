#pragma once
// What a console ran, line by line, as it ran it: the record a grade reads
// instead of the console's printed text. The console adds a line each time it
// runs an entered line (a command, exit, end, logout) and the answers the
// candidate gives to the questions that line asks (the reload's save box, a
// copy dialog's questions). A line typed and never entered, help, completion,
// a password and a device chosen in the diagram add nothing.
#include "Mode.h"
#include "SessionState.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

// A mode's context as a recorded line holds it: shared by the lines typed one
// after another in one context, so that recording a line copies none.
class RecordedContext {
public:
    RecordedContext() : context_(none()) {}
    RecordedContext& operator=(const ModeContext& context)
    {
        context_ = std::make_shared<const ModeContext>(context);
        return *this;
    }
    operator const ModeContext&() const { return *context_; }
    const ModeContext* operator->() const { return context_.get(); }

private:
    static const std::shared_ptr<const ModeContext>& none()
    {
        static const auto empty = std::make_shared<const ModeContext>();
        return empty;
    }
    std::shared_ptr<const ModeContext> context_;
};

struct RecordedLine {
    // The device the line ran on (its column name) and the host name its
    // prompt showed.
    std::string device;
    std::string host;
    // The mode it was typed in, and what that mode configures (interface,
    // routing process, ...).
    Mode mode = Mode::User;
    RecordedContext context;
    // The line as entered, blanks collapsed.
    std::string typed;
    // The command it matched: each keyword as the command tree spells it,
    // each value as typed; empty when it matched none.
    std::vector<std::string> command;
    // The console refused it: not found, ambiguous, incomplete, disabled, or
    // refused by its handler. A refused line changes nothing.
    bool refused = false;
    // The answers to the questions the line asked, in order: the reload's
    // save box ("Yes", "No", "Cancel"), the answers typed to a copy dialog.
    std::vector<std::string> answers;
};

// A deque: a line added never moves the lines before it, so adding one costs
// the same however long the session is.
using SessionRecord = std::deque<RecordedLine>;

} // namespace kestrun
