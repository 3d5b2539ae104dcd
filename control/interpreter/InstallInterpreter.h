#pragma once
// Connects the interpreter to the control: the command tree is read into
// memory at every InitializeControl.
namespace kestrun {

struct Engine;
void installInterpreter(Engine& engine);
// Once every part has provided its handlers: InitializeControl refuses a
// simulator database whose command tree names a handler the engine does not
// provide (checkNamedHandlers), after the tree is read.
void installHandlerCheck(Engine& engine);
} // namespace kestrun
