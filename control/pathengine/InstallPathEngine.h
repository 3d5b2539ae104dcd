#pragma once

namespace kestrun {

// Provides the ping, traceroute, telnet and resume handlers and points the
// copy dialogs' reachability question at the packet path.
void installPathEngine();

} // namespace kestrun
