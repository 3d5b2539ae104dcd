#pragma once

namespace kestrun {

struct Engine;

// Connects the configuration handlers to the engine: the lab reset and the lab
// loaders rebuild the derived tables through them, and the interpreter reaches
// them by their procedure names.
void installConfig(Engine& engine);
// The IPv6 and DHCP command handlers (part of installConfig).
void installIpv6Config(Engine& engine);
void installDhcp(Engine& engine);

} // namespace kestrun
