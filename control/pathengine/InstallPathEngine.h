#pragma once

namespace kestrun {

// Provides the ping, traceroute, telnet and resume handlers and points the
// copy dialogs' reachability question at the path search.
void installPathEngine();

} // namespace kestrun
