#include "Install.h"
#include "ModRoutSimConfig.h"

#include "EngineHooks.h"

namespace kestrun {

void installConfig()
{
    auto& hooks = engineHooks();
    hooks.buildEthIplist = [](const std::string& ip, const std::string& mask) { ModRoutSim_BuildEthIplist(ip, mask); };
    hooks.buildSwRiplist = [] { ModRoutSim_BuildSwRiplist(); };
}

} // namespace kestrun
