#pragma once
// Route maps of a router: the route-map command opens an entry (name, permit
// or deny, sequence) and the match and set commands of route-map mode fill
// its clauses. Entries are stored and shown only; nothing else reads them.
#include "CommandHandler.h"
#include "Lab.h"
#include "SessionState.h"

#include <array>
#include <string>
#include <vector>

namespace kestrun {
struct Engine;
}

namespace kestrun::routemap {

// "route-map NAME permit|deny SEQ": a new entry row on the current router,
// also for a name and sequence it already has.
void routeMap(SessionState& s, Lab& lab, const MatchedLine& m);

// "match ..." and "set ...": the clause is written on every entry of the
// route map the last route-map command named (the session's tag) on the
// current router, all its sequences.
void matchOrSet(SessionState& s, Lab& lab, const MatchedLine& m);

// Provides the handlers above to the command tree.
void installRouteMaps(Engine& engine);

} // namespace kestrun::routemap
