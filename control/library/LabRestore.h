#pragma once
// The lab's own configuration of a device (a fresh copy of the lab in force
// lists it), wired by the control into the engine's services for the reload.
namespace kestrun {

struct Engine;

// Points the engine's labConfiguration service at the lab data.
void installLabRestore(Engine& engine);

} // namespace kestrun
