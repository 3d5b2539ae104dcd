#pragma once
// The handler dispatch of a recognised multi-word command: one ordered chain
// of tests on the expanded words, the prompt and the device kind; the first
// test that holds runs its action.
#include <string>
#include <vector>

namespace kestrun {

// `typed` are the typed words of the line (after a "do" was stripped).
// Returns false when the command turned out not to be found and the walk must
// end at once (no prompt restore after a "do" line).
bool dispatchCommand(const std::vector<std::string>& typed);

// The configuration handler for a completed tree row: the router interface
// handler in the interface modes of a router, the variable setter otherwise.
void handToConfigHandler(const std::string& promptAtCompletion, std::vector<std::string> params,
                         const std::string& commandWords);

} // namespace kestrun
