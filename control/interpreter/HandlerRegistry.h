#pragma once
// Handlers that recognised commands reach, registered by name by the folders
// that implement them (configuration, show, path engine ...). The interpreter
// calls them by the names of the procedures they stand for
// ("ModRoutSim_ShowCommand", "ModRoutSim_SetConfigVariable", ...). A name that
// nobody registered is a handler that does not exist yet: the call does
// nothing, and whatever depended on its answer is skipped.
//
// Names the interpreter calls, with what it passes in HandlerCall and what it
// reads back (args are texts; "line" is gstrCmdLine, "full" the eleven
// expanded words joined by blanks):
//   ModRoutSim_SetConfigVariable, ModRoutSim_ConfigRouterInterface
//       params = parameter list of the completing tree row, args = {command words}
//   ModRoutSim_ShowCommand {key}            ModRoutSim_EraseStartupConfig {variable}
//   ModRoutSim_WriteMemory, _Resume, _Ping, _Traceroute, _Telnet, _Ipv6Enable,
//   _TracerouteIpv6, _ClearArpCache, _ParseInterfaceRange, _NoRouter,
//   _DefaultMetric, _NoIpAddressSubInt, _IpAddressDhcp, _CreateSubInt,
//   _RegisterStpPort                        {}
//   ModRoutSim_PingIpv6 {} -> flag          ModRoutSim_VtpMode {} -> text
//   ModRoutSim_VtpAllowsVlanConfig {} -> flag
//   ModRoutSim_CheckSubIntAllowed {} -> flag (true: the subinterface is refused)
//   ModRoutSim_CheckSubIntIpDuplicate {address} -> flag
//   ModRoutSim_AreaVirtualLink {area, router id} -> text
//   ModRoutSim_AreaStub {area, "S" or "T"} -> text
//   ModRoutSim_Network {address, wildcard, area}
//   ModRoutSim_Vlan {line, word 0, word 1}  ModRoutSim_VtpModeSet {mode}
//   ModRoutSim_IpAddressSubInt {address, mask}
//   ModRoutSim_FrameRelayInterfaceDlci {dlci}
//   ModRoutSim_AccessList, _IpAccessGroup, _NoIpAccessGroup {line, full}
//   ModRoutSim_IpNatPool, _NoIpNatPool {line, word, word}
//   ModRoutSim_IpNat, _NoIpNat {line, "inside"/"outside", gstrIntName}
//   ModRoutSim_NoIpAddress {gstrDevName, gstrIntName}
//   ModRoutSim_NoIpAddressDhcp {gstrIntName} ModRoutSim_Ipv6Address {gstrIpv6Prefix}
//   every other dispatched handler          {line}
//   ModRoutSim_CheckIpv6Address {word} -> flag
//   ModRoutSim_CheckIpv6AddressPrefix {address, length} -> flag
//   ModRoutSim_CheckIpv6Prefix, _CheckIpv6PrefixEui64 {address, length} -> text
#include "Outcome.h"

#include <functional>
#include <string>
#include <vector>

namespace kestrun {

struct HandlerCall {
    std::vector<std::string> args;     // arguments in the documented order; handlers may change them
    std::vector<std::string> params;   // parameter list of the configuration handlers
    std::string text;                  // text result (handlers that return text)
    bool flag = false;                 // Boolean result
    Outcome* outcome = nullptr;        // the line's answer (configuration handlers)
};

using Handler = std::function<void(HandlerCall&)>;

void registerHandler(const std::string& name, Handler fn);
void unregisterHandler(const std::string& name);
void clearHandlers();
bool hasHandler(const std::string& name);
// Calls the handler; false (and nothing done) when none is registered.
bool callHandler(const std::string& name, HandlerCall& call);
// Shorthand: a handler with text arguments and no result.
bool callHandler(const std::string& name, std::vector<std::string> args = {});

} // namespace kestrun
