#pragma once

namespace kestrun {

// Connects the configuration handlers to the engine: the lab reset and the lab
// loaders rebuild the derived tables through them, and the interpreter reaches
// them by their procedure names.
void installConfig();

} // namespace kestrun
