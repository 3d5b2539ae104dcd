#include "Install.h"

#include "InterpreterHooks.h"
#include "Reachability.h"

namespace kestrun {

void installReachability()
{
    interpreterHooks().ModRoutSim_IsReachable = [](const std::string& address) { return ModRoutSim_IsReachable(address); };
}

} // namespace kestrun
