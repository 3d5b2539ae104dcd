#pragma once
// Numbered and named access lists and the access groups that apply them to
// interfaces.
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

// One extended entry as stored. The operator and port are left at "UA" and 0
// by the forms that name none.
struct ExtendedEntry {
    bool permit = false;
    bool deny = false;
    std::string protocol;
    std::string source, sourceWildcard;
    std::string destination, destinationWildcard;
    std::string portOperator = "UA";
    std::string portWord;  // empty: no port
};

// The typed words of a standard entry line ("access-list", number, action,
// ...) with the abbreviated keywords already completed. None when the line
// would store anything but dotted quads.
std::optional<StandardEntry> parseStandard(const std::vector<std::string>& words);
// The same for an extended entry; `offset` is the index of the action word
// (2 for "access-list N permit ...", 0 for a line of the named-list mode).
std::optional<ExtendedEntry> parseExtended(const std::vector<std::string>& words, std::size_t offset = 2);

void installAccessLists(Engine& engine);

} // namespace acl
} // namespace kestrun
