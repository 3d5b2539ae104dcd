#pragma once
// Whether an address can be reached from the current device, judged from the
// lab tables in force alone (interface addresses, status, layer-2 readiness
// and cabling), not from the outcome of an earlier ping.
//
// The address is reachable when
//  - an interface of some device holds exactly that address and is up, and
//  - that interface is the current device's own, or the current device has an
//    up interface in the same IP network (same network number under the same
//    mask) on the same link: cabled directly to it, or reached through the
//    switches between them (one Ethernet segment).
// "Up" is the interface status of the interface table in force, and for BRI
// and frame-relay interfaces also their layer-2 readiness. A switch takes part
// with its management address (its FastEthernet1 variables), on its own
// segment.
// Only one hop is judged: paths through routers (static or learned routes)
// come with the packet path and are not answered here.
#include "Lab.h"
#include "SessionState.h"

#include <string>

namespace kestrun {

bool isReachable(const SessionState& session, const Lab& lab, const std::string& address);

} // namespace kestrun
