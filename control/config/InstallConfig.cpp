#include "InstallConfig.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Routing.h"

#include "CommandHandlers.h"

#include "Engine.h"
#include "Switching.h"
#include "AccessListCommands.h"
#include "Nat.h"
#include "Bgp.h"
#include "RouteMaps.h"


namespace kestrun {

void installConfig(Engine& engine)
{
    auto& hooks = engine.hooks;
    hooks.buildEthIplist = [](Lab& lab) { buildEthIplist(lab); };
    hooks.buildSwRiplist = [](Lab& lab) { buildSwRiplist(lab); };
    hooks.switchAttachmentsUpToDate = [](const Lab& lab) { rebuildSwitchAttachmentsIfStale(lab); };

    // Leaving an interface mode judges the layer-2 readiness of its link.
    installLayer2Readiness(engine);

    // The commands whose rows hand over parameters: the device's variables,
    // a router's interfaces and subinterfaces.
    installConfigVariables(engine);
    installRouterInterfaces(engine);

    // Interface modes and the router mode.
    installInterfaceModes(engine);
    config::installRoutingCommands(engine);

    // Static routes.
    provideCommandHandler(engine, "ipRoute", {config::ipRoute, {}});

    switching::installSwitching(engine);
    installIpv6Config(engine);
    installDhcp(engine);
    acl::installAccessLists(engine);
    nat::installNat(engine);
    bgp::installBgp(engine);
    routemap::installRouteMaps(engine);
}

} // namespace kestrun
