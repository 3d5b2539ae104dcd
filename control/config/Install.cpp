#include "Install.h"
#include "ConfigHandlers.h"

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
    hooks.buildEthIplist = [](const std::string& ip, const std::string& mask) { buildEthIplist(ip, mask); };
    hooks.buildSwRiplist = [] { buildSwRiplist(); };

    // Leaving an interface mode judges the layer-2 readiness of its link.
    auto& console = interpreterHooks();
    console.setIsdnL2Status = [](SessionState&, Lab&) { setIsdnL2Status(); };
    console.setFrameL2Status = [](SessionState&, Lab&) { setFrameL2Status(); };

    registerHandler("setConfigVariable",
                    [](HandlerCall& c) { setConfigVariable(c.params, arg(c, 0), outcomeOf(c)); });
    registerHandler("configRouterInterface",
                    [](HandlerCall& c) { configRouterInterface(c.params, arg(c, 0), outcomeOf(c)); });
    registerHandler("noIpAddress", [](HandlerCall& c) { noIpAddress(arg(c, 0), arg(c, 1)); });
    registerHandler("clearArpCache", [](HandlerCall&) { clearArpCache(); });
    registerHandler("checkSubIntAllowed", [](HandlerCall& c) { c.flag = checkSubIntAllowed(); });
    registerHandler("createSubInt", [](HandlerCall&) { createSubInt(); });
    registerHandler("checkSubIntIpDuplicate",
                    [](HandlerCall& c) { c.flag = checkSubIntIpDuplicate(arg(c, 0)); });
    registerHandler("ipAddressSubInt",
                    [](HandlerCall& c) { ipAddressSubInt(arg(c, 0), arg(c, 1), outcomeOf(c)); });
    registerHandler("noIpAddressSubInt", [](HandlerCall&) { noIpAddressSubInt(); });
    registerHandler("frameRelayMap", [](HandlerCall& c) { frameRelayMap(arg(c, 0), outcomeOf(c)); });
    registerHandler("noFrameRelayMap", [](HandlerCall& c) { noFrameRelayMap(arg(c, 0)); });
    registerHandler("frameRelayInterfaceDlci",
                    [](HandlerCall& c) { frameRelayInterfaceDlci(std::atoi(arg(c, 0).c_str()), outcomeOf(c)); });
    registerHandler("parseInterfaceRange", [](HandlerCall&) { parseInterfaceRange(); });
}

} // namespace kestrun
