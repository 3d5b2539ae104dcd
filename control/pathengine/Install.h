#pragma once

namespace kestrun {

// Points the console's reachability question (the address check of the copy
// dialogs) at isReachable.
void installReachability();

} // namespace kestrun
