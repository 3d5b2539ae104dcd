/*
 * Hands out one shared EngineHooks object, created on the first call.
 */
#include "EngineHooks.h"

namespace kestrun {

EngineHooks& engineHooks()
{
    static EngineHooks hooks;
    return hooks;
}

} // namespace kestrun
