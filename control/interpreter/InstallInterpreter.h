#pragma once
// Connects the interpreter to the control: the command tree is read into
// memory at every InitializeControl.
namespace kestrun {

struct Engine;
void installInterpreter(Engine& engine);
} // namespace kestrun
