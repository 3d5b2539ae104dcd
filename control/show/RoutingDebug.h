#pragma once
// "debug ip rip" and "debug ip eigrp". Internal to control/show.
#include "CommandHandlers.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

namespace kestrun::show {

// The debug text of the routing protocol the line names, as paged output.
Outcome debugRouting(SessionState& session, Lab& lab, const MatchedLine& line, Outcome out);

} // namespace kestrun::show
