#pragma once
// The lab restore of "reload" answered No, wired by the control into the
// interpreter's hooks: the default lab's reset, or the loaded lab read again
// from its file.
namespace kestrun {

struct Engine;

// Points the interpreter's resetDefaultLab and reloadLab hooks at the lab data.
void installLabRestore(Engine& engine);

} // namespace kestrun
