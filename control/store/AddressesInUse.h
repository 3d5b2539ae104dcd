#pragma once
// The addresses the lab hands out and keeps track of:
//  - the IPv4 addresses in use (used_address): interface addresses, a DHCP
//    pool's default router or DNS server, leases;
//  - the generated hardware addresses ("02A0.c914." and a part): the lab
//    keeps those no ARP row holds (free_mac_addr); an interface row may still
//    hold one of them (mac_addr of the router interface table in force).
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// Whether the address is listed as in use; never for "".
bool addressInUse(const Lab& lab, const std::string& address);
// One listing of the address as in use is added, or goes (an address is
// listed once for each holder).
void rememberUsedAddress(Lab& lab, const std::string& address);
void forgetUsedAddress(Lab& lab, const std::string& address);

// Whether an interface or an ARP row holds the hardware address (compared
// without letter case).
bool macAddressTaken(const Lab& lab, const std::string& mac);
// The first (in text order) generated hardware address from `from` up to,
// not including, `to` that neither an ARP row nor an interface holds; none
// when all are taken.
std::optional<std::string> firstFreeMacAddress(const Lab& lab, const std::string& from, const std::string& to);
// The first `count` generated hardware addresses (in text order) that
// neither an ARP row nor an interface holds; fewer when fewer are free. A
// load that gives many interfaces one each reads the free ones once.
std::vector<std::string> firstFreeMacAddresses(const Lab& lab, std::size_t count);
// Hardware addresses for `count` interfaces given theirs together: the first
// free ones in order, then, every generated address being taken by then, one
// drawn at random for each of the rest (what newMacAddress gives once all are
// taken). The free ones are read once, however many interfaces there are.
std::vector<std::string> macAddressesFor(const Lab& lab, std::size_t count);

// A random part of a generated hardware address: a letter a-f, a digit, a
// letter and a digit.
std::string randomMacPart();
// A generated hardware address "02A0.c914." + a part that no interface or ARP
// row holds yet: a few random draws; when they are all taken, the next free
// part after a random one (when all 3600 are taken, the one drawn). The free
// parts are looked up in their own table, so a long session, whose ARP list
// grows with every address given, does not make an address cost more.
std::string newMacAddress(Lab& lab);

} // namespace kestrun
