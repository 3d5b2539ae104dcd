#pragma once

namespace kestrun {

struct Engine;

// Provides the ping, traceroute, telnet and resume handlers and points the
// copy dialogs' reachability question at the packet path.
void installPathEngine(Engine& engine);

} // namespace kestrun
