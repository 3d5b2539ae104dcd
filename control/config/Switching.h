#pragma once
// Switching of the simulated switches: the VLAN database and VTP settings,
// static MAC entries and sticky secure addresses, the spanning-tree settings
// (the tree computed from them is the store's, SpanningTree.h). Everything lives in the
// simulator database of the lab; the functions take the lab (and the session)
// they work on.
#include "DeviceVariables.h"
#include "Interfaces.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"
#include "SpanningTree.h"
#include "SwitchingState.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {
struct Engine;
}

namespace kestrun::switching {

// Provides the switching command handlers (VLAN database, VTP, MAC table,
// port security, spanning tree).
void installSwitching(Engine& engine);

} // namespace kestrun::switching
