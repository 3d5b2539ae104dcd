/*
 * Labs without an engine share one static empty engine.
 */
#include "Engine.h"

namespace kestrun {

const Engine& engineOf(const Lab& lab)
{
    static const Engine nothingInstalled;
    return lab.engine ? *lab.engine : nothingInstalled;
}

} // namespace kestrun
