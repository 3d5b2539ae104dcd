#pragma once
// The answer to one typed line. Every line gets a fresh one (the console's own
// lines too: exit, end, logout, Ctrl+Z, an empty line, a password, a copy-dialog
// answer); the interpreter and the handlers fill it and the console composes
// its text from it. Nothing of one line's outcome reaches the next.
#include "Mode.h"

#include <optional>
#include <string>

namespace kestrun {

struct Outcome {
    bool found = false;
    bool enabled = false;
    bool ambiguous = false;
    bool incomplete = false;
    // The reply line: "nill" for none. An empty text is a reply too (an empty
    // line), which a tree row that leaves the reply untouched gives.
    std::string message;

    // What the command prints below the line (show texts, ping and traceroute
    // replies), lines ended by CR LF. With `paged` set the console passes it
    // through its pager: from 20 lines on it stops behind "--MORE--" every 20
    // lines. Without, it prints as part of the ordinary reply.
    std::string output;
    bool paged = false;

    // The mode the line leaves the console in; none: the mode stays. The walk
    // sets it from the tree row, a handler may change it, and the console
    // applies it to the session when the line was found.
    std::optional<Mode> nextMode;

    // The line was accepted and runs (the console's own lines, copy answers).
    static Outcome accepted(std::string reply = "nill")
    {
        Outcome o;
        o.found = o.enabled = true;
        o.message = std::move(reply);
        return o;
    }
};

} // namespace kestrun
