#pragma once
// Address translation configuration: inside and outside interfaces, static
// mappings, mappings from an access list to an interface address, address
// pools and the lists they serve. The commands only record; the packet path
// reads the records at every ping and traceroute.
#include <string>

namespace kestrun {

struct Engine;

struct Lab;

namespace nat {

// The router's nat_status as the remaining configuration gives it: 1 while it
// has a mapping or a pool, 0 otherwise.
void refreshStatus(Lab& lab, long long natDeviceNumber);

void installNat(Engine& engine);

} // namespace nat
} // namespace kestrun
