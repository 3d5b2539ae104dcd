#pragma once
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <array>
#include <string>
#include <vector>

namespace kestrun {

struct Engine;

// Provides the show, save and erase command handlers.
void installShow(Engine& engine);

namespace show {
void installShow(Engine& engine);
// Runs the show of a canonical key ("show Router ip route", "write terminal").
Outcome showByKey(SessionState& session, Lab& lab, const std::vector<std::string>& path,
                  const std::array<std::string, 11>& words, std::string key, Outcome out);
} // namespace show

} // namespace kestrun
