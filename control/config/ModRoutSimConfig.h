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
void ModRoutSim_SetConfigVariable(std::vector<std::string>& params, const std::string& cmdword, Outcome& outcome);

// ---- router interfaces and subinterfaces --------------------------------
// Interface and subinterface commands of a router ("(config-if)#",
// "(config-subif)#").
void ModRoutSim_ConfigRouterInterface(std::vector<std::string>& params, const std::string& cmdword, Outcome& outcome);
// "no ip address" on an interface: address and mask back to "UA", the peer's
// next hop cleared, the address freed, its segment rows dropped.
void ModRoutSim_NoIpAddress(const std::string& devName, const std::string& intName);

// ---- addresses, MAC addresses, ARP ----------------------------------------
void ModRoutSim_AssignIntAddress(const std::string& address, const std::string& mask,
                                 const std::string& devName, const std::string& intName);
bool ModRoutSim_CheckIpDuplicate(const std::string& address, const std::string& devName,
                                 const std::string& intName);
std::string ModRoutSim_RandomMacPart();
std::string ModRoutSim_RandomHexLetter();
std::string ModRoutSim_RandomDigit();
void ModRoutSim_ClearArpCache();
// True when the address is in the used-address list.
bool ModRoutSim_AddressListed(const std::string& address);

// ---- subinterfaces ----------------------------------------------------------
bool ModRoutSim_CheckSubIntAllowed();
void ModRoutSim_CreateSubInt();
bool ModRoutSim_CheckSubIntIpDuplicate(const std::string& address);
void ModRoutSim_IpAddressSubInt(const std::string& address, const std::string& mask, Outcome& outcome);
void ModRoutSim_NoIpAddressSubInt();

// ---- frame relay -------------------------------------------------------------
void ModRoutSim_FrameRelayMap(const std::string& line, Outcome& outcome);
void ModRoutSim_NoFrameRelayMap(const std::string& line);
void ModRoutSim_FrameRelayInterfaceDlci(int dlci, Outcome& outcome);

// ---- layer-2 readiness (run when an interface mode is left) -----------------
void ModRoutSim_SetIsdnL2Status();
void ModRoutSim_SetFrameL2Status();

// ---- derived tables -----------------------------------------------------------
void ModRoutSim_BuildEthIplist(const std::string& address = {}, const std::string& mask = {});
void ModRoutSim_AddSwitchEthIplist(const std::string& address, const std::string& mask);
void ModRoutSim_BuildSwRiplist();

// ---- interface ranges ----------------------------------------------------------
void ModRoutSim_ParseInterfaceRange();

// ---- services of other subsystems used by the setter ---------------------------
void ModRoutSim_Ipv6UnicastRouting();
void ModRoutSim_ResetPortSecurity(const std::vector<std::string>& params, const std::string& column);
// Removes the static routes of the current device that the typed
// "no ip route <address> <mask> [<next hop>]" names.
void ModRoutSim_NoIpRoute();

} // namespace kestrun
