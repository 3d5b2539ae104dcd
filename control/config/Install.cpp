#include "Install.h"
#include "ModRoutSimConfig.h"

#include "EngineHooks.h"
#include "HandlerRegistry.h"
#include "InterpreterHooks.h"

#include <cstdlib>

namespace kestrun {

namespace {

std::string arg(const HandlerCall& c, std::size_t i) { return i < c.args.size() ? c.args[i] : std::string(); }

// The line's outcome; a caller that gives none gets a scratch one.
Outcome& outcomeOf(HandlerCall& c)
{
    if (!c.outcome) {
        thread_local Outcome scratch;
        scratch = Outcome{};
        return scratch;
    }
    return *c.outcome;
}

} // namespace

void installConfig()
{
    auto& hooks = engineHooks();
    hooks.buildEthIplist = [](const std::string& ip, const std::string& mask) { ModRoutSim_BuildEthIplist(ip, mask); };
    hooks.buildSwRiplist = [] { ModRoutSim_BuildSwRiplist(); };

    // Leaving an interface mode judges the layer-2 readiness of its link.
    auto& console = interpreterHooks();
    console.ModRoutSim_SetIsdnL2Status = [] { ModRoutSim_SetIsdnL2Status(); };
    console.ModRoutSim_SetFrameL2Status = [] { ModRoutSim_SetFrameL2Status(); };

    registerHandler("ModRoutSim_SetConfigVariable",
                    [](HandlerCall& c) { ModRoutSim_SetConfigVariable(c.params, arg(c, 0), outcomeOf(c)); });
    registerHandler("ModRoutSim_ConfigRouterInterface",
                    [](HandlerCall& c) { ModRoutSim_ConfigRouterInterface(c.params, arg(c, 0), outcomeOf(c)); });
    registerHandler("ModRoutSim_NoIpAddress", [](HandlerCall& c) { ModRoutSim_NoIpAddress(arg(c, 0), arg(c, 1)); });
    registerHandler("ModRoutSim_ClearArpCache", [](HandlerCall&) { ModRoutSim_ClearArpCache(); });
    registerHandler("ModRoutSim_CheckSubIntAllowed", [](HandlerCall& c) { c.flag = ModRoutSim_CheckSubIntAllowed(); });
    registerHandler("ModRoutSim_CreateSubInt", [](HandlerCall&) { ModRoutSim_CreateSubInt(); });
    registerHandler("ModRoutSim_CheckSubIntIpDuplicate",
                    [](HandlerCall& c) { c.flag = ModRoutSim_CheckSubIntIpDuplicate(arg(c, 0)); });
    registerHandler("ModRoutSim_IpAddressSubInt",
                    [](HandlerCall& c) { ModRoutSim_IpAddressSubInt(arg(c, 0), arg(c, 1), outcomeOf(c)); });
    registerHandler("ModRoutSim_NoIpAddressSubInt", [](HandlerCall&) { ModRoutSim_NoIpAddressSubInt(); });
    registerHandler("ModRoutSim_FrameRelayMap", [](HandlerCall& c) { ModRoutSim_FrameRelayMap(arg(c, 0), outcomeOf(c)); });
    registerHandler("ModRoutSim_NoFrameRelayMap", [](HandlerCall& c) { ModRoutSim_NoFrameRelayMap(arg(c, 0)); });
    registerHandler("ModRoutSim_FrameRelayInterfaceDlci",
                    [](HandlerCall& c) { ModRoutSim_FrameRelayInterfaceDlci(std::atoi(arg(c, 0).c_str()), outcomeOf(c)); });
    registerHandler("ModRoutSim_ParseInterfaceRange", [](HandlerCall&) { ModRoutSim_ParseInterfaceRange(); });
}

} // namespace kestrun
