#pragma once
#include "CommandHandler.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <string_view>

namespace kestrun {

struct Engine;

// Provides the show, save and erase command handlers.
void installShow(Engine& engine);

namespace show {
void installShow(Engine& engine);
// Runs the show a tree row names by its handler ("showIpRoute") on the matched line.
Outcome runShow(std::string_view handler, SessionState& session, Lab& lab, const MatchedLine& line, Outcome out);
} // namespace show

} // namespace kestrun
