#pragma once
// The command handlers of an engine: the interpreter's own, and those the
// folders above it provide at install time under the names the command tree
// binds (run(name) in data/commands). The tree compiler accepts only the names
// of CommandHandlerCatalog.h, and a test checks that an installed engine
// provides every one of them.
#include "CommandHandler.h"
#include "CommandHandlerCatalog.h"
#include "Engine.h"

#include <string>

namespace kestrun {

// The folders above the interpreter (configuration, show, path engine) provide
// their handlers at install time; the name must be one of the catalog's
// (std::logic_error otherwise). A later provider of a name replaces the
// earlier one, so a family replaces the `pending` answer by providing it.
void provideCommandHandler(Engine& engine, const std::string& name, CommandHandler handler);

// The interpreter's own handlers (the answer "pending" among them) into the engine.
void provideInterpreterHandlers(Engine& engine);

// The handler of that name; nullptr when no code provides it.
const CommandHandler* findCommandHandler(const Engine& engine, const std::string& name);

// Runs the named handler on the matched line; tells the engine's observer (if
// any) its name first. Throws std::logic_error when no code provides the name.
Outcome runCommandHandler(const Engine& engine, const std::string& name, SessionState& session, Lab& lab,
                          const MatchedLine& line, Outcome walked);

} // namespace kestrun
