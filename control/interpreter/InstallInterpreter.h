#pragma once
// Connects the interpreter to the control: the command tree is read into
// memory at every InitializeControl.
namespace kestrun {
void installInterpreter();
} // namespace kestrun
