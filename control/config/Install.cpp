/*
 * Connects the configuration functions to the engine and the console by filling hooks and
 * registering handlers under fixed names. A named service receives a HandlerCall, from which small
 * helpers take the session, the lab, the arguments and the outcome before the configuration
 * function runs. Results travel back through the same call object, as a flag, a text or the
 * outcome. Commands that work on a matched line are registered separately, and the other command
 * families then install their own handlers. The hooks and names must be in place before a caller
 * relies on them, so installConfig has to run first.
 */
#include "Install.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Routing.h"

#include "CommandHandlers.h"

#include "EngineHooks.h"
#include "HandlerRegistry.h"
#include "InterpreterHooks.h"
#include "Switching.h"
#include "AccessLists.h"
#include "Nat.h"
#include "Bgp.h"
#include "RouteMaps.h"

#include <cstdlib>
#include <stdexcept>

namespace kestrun {

namespace {

// An argument the caller left out reads as "", so a service can ask for any index without checking
// the count: with one argument, arg(c, 1) is "".
std::string arg(const HandlerCall& c, std::size_t i) { return i < c.args.size() ? c.args[i] : std::string(); }

// The line's outcome; a caller that gives none gets a scratch one.
Outcome& outcomeOf(HandlerCall& c)
{
    // The scratch outcome is reset on each use, so no message from an earlier call leaks into this
    // one. It is one object per thread: the reference stays valid after the return, but the next
    // call without an outcome on that thread overwrites it.
    if (!c.outcome) {
        thread_local Outcome scratch;
        scratch = Outcome{};
        return scratch;
    }
    return *c.outcome;
}

// The console session and the lab the caller works on; every caller of these
// services gives both.
SessionState& sessionOf(const HandlerCall& c)
{
    // A missing session is a programming error, not a user's mistake, so it throws instead of
    // setting a message on the outcome.
    if (!c.session) throw std::logic_error("a configuration service was called without a console session");
    return *c.session;
}

Lab& labOf(const HandlerCall& c)
{
    if (!c.lab) throw std::logic_error("a configuration service was called without a lab");
    return *c.lab;
}

} // namespace

void installConfig()
{
    // Held by reference, since assignments to a copy would not reach the shared hooks.
    auto& hooks = engineHooks();
    hooks.buildEthIplist = [](Lab& lab, const std::string& ip, const std::string& mask) { buildEthIplist(lab, ip, mask); };
    hooks.buildSwRiplist = [](Lab& lab) { buildSwRiplist(lab); };

    // Leaving an interface mode judges the layer-2 readiness of its link.
    auto& console = interpreterHooks();
    console.setIsdnL2Status = [](SessionState& s, Lab& lab) { setIsdnL2Status(s, lab); };
    console.setFrameL2Status = [](SessionState& s, Lab& lab) { setFrameL2Status(s, lab); };

    // Each service works on the session and the lab its caller passes.
    using Service = void (*)(HandlerCall&, SessionState&, Lab&);
    // Service is a plain function pointer, so the lambdas given here cannot capture anything. The
    // pointer is captured by value and stays usable after installConfig returns. The session and
    // lab are checked before the service body starts.
    auto provide = [](const char* name, Service service) {
        registerHandler(name, [service](HandlerCall& c) { service(c, sessionOf(c), labOf(c)); });
    };
    provide("setConfigVariable", [](HandlerCall& c, SessionState& s, Lab& lab) {
        setConfigVariable(s, lab, c.params, c.typed, arg(c, 0), outcomeOf(c));
    });
    provide("configRouterInterface", [](HandlerCall& c, SessionState& s, Lab& lab) {
        configRouterInterface(s, lab, c.params, c.typed, arg(c, 0), outcomeOf(c));
    });
    // The arguments are the device name and then the interface name.
    provide("noIpAddress",
            [](HandlerCall& c, SessionState& s, Lab& lab) { noIpAddress(s, lab, arg(c, 0), arg(c, 1)); });
    provide("clearArpCache", [](HandlerCall&, SessionState& s, Lab& lab) { clearArpCache(s, lab); });
    // Services return nothing, so a yes or no answer goes back in c.flag.
    provide("checkSubIntAllowed",
            [](HandlerCall& c, SessionState& s, Lab& lab) { c.flag = checkSubIntAllowed(s, lab); });
    provide("createSubInt", [](HandlerCall&, SessionState& s, Lab& lab) { createSubInt(s, lab); });
    provide("checkSubIntIpDuplicate", [](HandlerCall& c, SessionState& s, Lab& lab) {
        c.flag = checkSubIntIpDuplicate(s, lab, arg(c, 0));
    });
    provide("ipAddressSubInt", [](HandlerCall& c, SessionState& s, Lab& lab) {
        ipAddressSubInt(s, lab, arg(c, 0), arg(c, 1), outcomeOf(c));
    });
    provide("noIpAddressSubInt", [](HandlerCall&, SessionState& s, Lab& lab) { noIpAddressSubInt(s, lab); });
    provide("frameRelayMap",
            [](HandlerCall& c, SessionState& s, Lab& lab) { frameRelayMap(s, lab, arg(c, 0), outcomeOf(c)); });
    provide("noFrameRelayMap",
            [](HandlerCall& c, SessionState& s, Lab& lab) { noFrameRelayMap(s, lab, arg(c, 0)); });
    provide("frameRelayInterfaceDlci", [](HandlerCall& c, SessionState& s, Lab&) {
        frameRelayInterfaceDlci(s, std::atoi(arg(c, 0).c_str()), outcomeOf(c));
    });
    provide("parseInterfaceRange", [](HandlerCall& c, SessionState& s, Lab&) { parseInterfaceRange(s, c.typed); });

    // The routing family: the interpreter's router-mode handlers call these.
    provide("network", [](HandlerCall& c, SessionState& s, Lab& lab) {
        // The number is the third argument; index 1 is not read. Missing or unreadable text
        // becomes 0, so a call with only an address passes 0.
        config::network(s, lab, arg(c, 0), config::toNumber(arg(c, 2)).value_or(0));
    });
    provide("noNetwork", [](HandlerCall& c, SessionState& s, Lab& lab) { config::noNetwork(s, lab, arg(c, 0)); });
    provide("noRouter", [](HandlerCall&, SessionState& s, Lab& lab) { config::noRouter(s, lab); });
    provide("routerEigrp", [](HandlerCall& c, SessionState& s, Lab& lab) { config::routerEigrp(s, lab, arg(c, 0)); });
    provide("areaStub", [](HandlerCall& c, SessionState& s, Lab& lab) {
        // The function's returned text is handed to the caller in c.text, not through the outcome.
        c.text = config::areaStub(s, lab, config::toNumber(arg(c, 0)).value_or(0), arg(c, 1));
    });
    provide("areaVirtualLink", [](HandlerCall& c, SessionState& s, Lab& lab) {
        c.text = config::areaVirtualLink(s, lab, config::toNumber(arg(c, 0)).value_or(0), arg(c, 1));
    });
    // Commands of the routing family that the tree names directly.
    using Command = void (*)(SessionState&, Lab&, const std::vector<std::string>&);
    // The function sees only the typed words and has no access to the outcome, which passes
    // through unchanged.
    auto command = [](const char* name, Command fn) {
        provideCommandHandler(name, {[fn](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                         fn(s, lab, m.typed);
                                         return out;
                                     },
                                     {}});
    };
    command("ipRoute", config::ipRoute);
    command("redistribute", config::redistribute);
    // Wrapped because defaultMetric takes no typed words, while Command requires that parameter.
    command("defaultMetric", [](SessionState& s, Lab& lab, const std::vector<std::string>&) { config::defaultMetric(s, lab); });

    switching::installSwitching();
    installIpv6Config();
    installDhcp();
    acl::installAccessLists();
    nat::installNat();
    bgp::installBgp();
    routemap::installRouteMaps();
}

} // namespace kestrun
