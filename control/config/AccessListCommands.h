#pragma once
// The commands of numbered and named access lists and of the access groups
// that apply them to interfaces (what they store: store/AccessLists.h).
#include "CommandHandler.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct Engine;

struct Lab;
struct SessionState;

namespace acl {

// One standard entry as stored: the address to match, its wildcard, deny or permit.
struct StandardEntry {
    std::string address = "0.0.0.0";
    std::string wildcard = "0.0.0.0";
    bool deny = false;
};

// One extended entry as stored. The forms that name no port leave the
// operator none and the port 0.
struct ExtendedEntry {
    bool permit = false;
    bool deny = false;
    std::string protocol;
    std::string source, sourceWildcard;
    std::string destination, destinationWildcard;
    std::optional<std::string> portOperator;
    std::optional<LineEntry> port;  // the port number or keyword; none: no port
};

// The entry a standard list's line ("access-list N permit|deny ...") holds,
// read from the values of its placeholders and its keywords wherever they
// stand; none when its words after the action form no source.
std::optional<StandardEntry> parseStandard(const MatchedLine& m);
// The same for an extended entry: a numbered list's line or a line of the
// named-list mode ("permit|deny protocol source destination [operator port]").
std::optional<ExtendedEntry> parseExtended(const MatchedLine& m);

void installAccessLists(Engine& engine);

} // namespace acl
} // namespace kestrun
