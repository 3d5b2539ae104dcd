#pragma once
// The command handlers of an engine: the interpreter's own, and those the
// folders above it provide at install time under the names the command tree
// binds (run(name) in data/commands). The start-up check (checkNamedHandlers)
// refuses a database whose tree names a handler the engine does not provide.
#include "CommandHandler.h"
#include "HandlerNames.h"
#include "Engine.h"

#include <string>

namespace kestrun {

// The folders above the interpreter (configuration, show, path engine) provide
// their handlers at install time under the names the tree binds. A later
// provider of a name replaces the earlier one, so a family replaces the
// `pending` answer by providing it.
void provideCommandHandler(Engine& engine, const std::string& name, CommandHandler handler);

// The interpreter's own handlers (the answer "pending" among them) into the engine.
void provideInterpreterHandlers(Engine& engine);

// Refuses the lab's database (its damaged-table error, DbError) when its
// command tree names a handler that the lab's engine does not provide; the
// first such row in stored order is named.
void checkNamedHandlers(Lab& lab);

// The handler of that name; nullptr when no code provides it.
const CommandHandler* findCommandHandler(const Engine& engine, const std::string& name);

// Runs the named handler on the matched line; tells the engine's observer (if
// any) its name first. Throws std::logic_error when no code provides the name.
Outcome runCommandHandler(const Engine& engine, const std::string& name, SessionState& session, Lab& lab,
                          const MatchedLine& line, Outcome walked);

} // namespace kestrun
