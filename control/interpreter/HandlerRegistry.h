#pragma once
// Handlers that recognised commands reach, registered by name by the folders
// that implement them (configuration, show, path engine ...). The interpreter
// calls them by the names of the procedures they stand for
// ("showCommand", "setConfigVariable", ...). A name that
// nobody registered is a handler that does not exist yet: the call does
// nothing, and whatever depended on its answer is skipped.
//
// Names the interpreter calls, with what it passes in HandlerCall and what it
// reads back (args are texts; "line" is typedLine, "full" the eleven
// expanded words joined by blanks):
//   setConfigVariable, configRouterInterface
//       params = parameter list of the completing tree row, args = {command words}
//   showCommand {key}            eraseStartupConfig {variable}
//   writeMemory, _Resume, _Ping, _Traceroute, _Telnet, _Ipv6Enable,
//   _TracerouteIpv6, _ClearArpCache, _ParseInterfaceRange, _NoRouter,
//   _DefaultMetric, _NoIpAddressSubInt, _IpAddressDhcp, _CreateSubInt,
//   _RegisterStpPort                        {}
//   pingIpv6 {} -> flag          vtpMode {} -> text
//   vtpAllowsVlanConfig {} -> flag
//   checkSubIntAllowed {} -> flag (true: the subinterface is refused)
//   checkSubIntIpDuplicate {address} -> flag
//   areaVirtualLink {area, router id} -> text
//   areaStub {area, "S" or "T"} -> text
//   network {address, wildcard, area}
//   vlan {line, word 0, word 1}  vtpModeSet {mode}
//   ipAddressSubInt {address, mask}
//   frameRelayInterfaceDlci {dlci}
//   accessList, _IpAccessGroup, _NoIpAccessGroup {line, full}
//   ipNatPool, _NoIpNatPool {line, word, word}
//   ipNat, _NoIpNat {line, "inside"/"outside", interfaceName}
//   noIpAddress {deviceName, interfaceName}
//   noIpAddressDhcp {interfaceName} ipv6Address {ipv6Prefix}
//   every other dispatched handler          {line}
//   checkIpv6Address {word} -> flag
//   checkIpv6AddressPrefix {address, length} -> flag
//   checkIpv6Prefix, _CheckIpv6PrefixEui64 {address, length} -> text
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
