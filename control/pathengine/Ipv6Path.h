#pragma once
// ping ipv6 and traceroute ipv6: a packet forwarded hop by hop through the
// routers' IPv6 tables (Ipv6Routes.h), at each router by the longest matching
// prefix only, dying after 255 hops; a ping and a traceroute succeed only when
// the reply also gets back from the target to the source address. Addresses
// are compared as stored, eight four-digit groups (case counts).
#include "Lab.h"
#include "SessionState.h"

#include <string>
#include <vector>

namespace kestrun {

// The addresses a packet from the router to the target passes: the address it
// leaves by, then for every hop the address it enters a router by and the one
// it leaves that router by, ending with the address through which the
// target's router was entered. Empty when the target or its reply is not
// reached.
std::vector<std::string> findIpv6Path(const Lab& lab, const std::string& startDevice, const std::string& target);

// ping ipv6 <address>: true when the target answers.
bool pingIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget);
// The reply of ping ipv6 <address>: the loopback's one line, the five
// echoes, or "Trying" and the unreachable line.
std::string pingIpv6Reply(SessionState& s, const Lab& lab, const std::string& typedTarget);
// traceroute ipv6 <address>: the reply, "" (no reply) when unreachable.
std::string tracerouteIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget);

} // namespace kestrun
