#pragma once
// Address translation configuration: inside and outside interfaces, static
// mappings, mappings from an access list to an interface address, address
// pools and the lists they serve. The commands only record; the packet path
// reads the records at every ping and traceroute.
#include <string>

namespace kestrun {

struct Engine;

namespace nat {

void installNat(Engine& engine);

} // namespace nat
} // namespace kestrun
