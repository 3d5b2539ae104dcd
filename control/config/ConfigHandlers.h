#pragma once
// Interface and address configuration: the handlers that turn a recognised
// configuration command into rows of the simulator database. They read the
// command from the shared state (kestrun::sim(): typed line, expanded words,
// recorded values, device and interface context) and answer through
// the outcome of the line only.
#include "Outcome.h"

#include <string>
#include <vector>

namespace kestrun {

// ---- configuration variables --------------------------------------------
// Applies a command whose tree entry names configuration variables: global,
// line and other configuration modes of every device, every interface command
// of a switch and the work station's address. params are rewritten in place
// (context prefix, renames).
void setConfigVariable(std::vector<std::string>& params, const std::string& cmdword, Outcome& outcome);

// ---- router interfaces and subinterfaces --------------------------------
// Interface and subinterface commands of a router ("(config-if)#",
// "(config-subif)#").
void configRouterInterface(std::vector<std::string>& params, const std::string& cmdword, Outcome& outcome);
// "no ip address" on an interface: address and mask back to "UA", the peer's
// next hop cleared, the address freed, its segment rows dropped.
void noIpAddress(const std::string& devName, const std::string& intName);

// ---- addresses, MAC addresses, ARP ----------------------------------------
void assignIntAddress(const std::string& address, const std::string& mask,
                                 const std::string& devName, const std::string& intName);
bool checkIpDuplicate(const std::string& address, const std::string& devName,
                                 const std::string& intName);
std::string randomMacPart();
std::string randomHexLetter();
std::string randomDigit();
void clearArpCache();
// True when the address is in the used-address list.
bool addressListed(const std::string& address);

// ---- subinterfaces ----------------------------------------------------------
bool checkSubIntAllowed();
void createSubInt();
bool checkSubIntIpDuplicate(const std::string& address);
void ipAddressSubInt(const std::string& address, const std::string& mask, Outcome& outcome);
void noIpAddressSubInt();

// ---- frame relay -------------------------------------------------------------
void frameRelayMap(const std::string& line, Outcome& outcome);
void noFrameRelayMap(const std::string& line);
void frameRelayInterfaceDlci(int dlci, Outcome& outcome);

// ---- layer-2 readiness (run when an interface mode is left) -----------------
void setIsdnL2Status();
void setFrameL2Status();

// ---- derived tables -----------------------------------------------------------
void buildEthIplist(const std::string& address = {}, const std::string& mask = {});
void addSwitchEthIplist(const std::string& address, const std::string& mask);
void buildSwRiplist();

// ---- interface ranges ----------------------------------------------------------
void parseInterfaceRange();

// ---- services of other subsystems used by the setter ---------------------------
void ipv6UnicastRouting();
void resetPortSecurity(const std::vector<std::string>& params, const std::string& column);
// Removes the static routes of the current device that the typed
// "no ip route <address> <mask> [<next hop>]" names.
void noIpRoute();

} // namespace kestrun
