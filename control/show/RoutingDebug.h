#pragma once
// "debug ip rip" and "debug ip eigrp". Internal to control/show.
#include "CommandHandlers.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

namespace kestrun::show {

// The debug text of RIP and of EIGRP, as paged output.
Outcome debugRip(SessionState& session, Lab& lab, const MatchedLine& line, Outcome out);
Outcome debugEigrp(SessionState& session, Lab& lab, const MatchedLine& line, Outcome out);

} // namespace kestrun::show
