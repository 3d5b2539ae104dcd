#pragma once
// The IPv6 path search behind ping ipv6 and traceroute ipv6: a depth-first
// walk over the links recorded in IPV_Info from the global addresses of one
// router. A hop is taken only when both ends are addressed and lie in one
// prefix, the router entered routes IPv6, and, when the source interface runs
// an IPv6 routing protocol, both ends are adjacent in it. Addresses are
// compared exactly (case counts), in the stored eight-group form.
#include "Lab.h"
#include "SessionState.h"

#include <string>
#include <vector>

namespace kestrun {

// The first path found from the router to the target: the source address,
// then for every hop the address entered and the exit address taken, ending
// with the target or with the address through which the target's router was
// entered. Empty when the target cannot be reached.
std::vector<std::string> findIpv6Path(const Lab& lab, const std::string& startDevice, const std::string& target);

// ping ipv6 <address>: true when the target answers.
bool pingIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget);
// The reply of ping ipv6 <address>: the loopback's one line, the five
// echoes, or "Trying" and the unreachable line.
std::string pingIpv6Reply(SessionState& s, const Lab& lab, const std::string& typedTarget);
// traceroute ipv6 <address>: the reply, "" (no reply) when unreachable.
std::string tracerouteIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget);

} // namespace kestrun
