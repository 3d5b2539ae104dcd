#include "Install.h"

#include "EngineHooks.h"
#include "Interpreter.h"

namespace kestrun {

void installInterpreter()
{
    auto& hooks = engineHooks();
    auto previous = hooks.afterInitialize;
    hooks.afterInitialize = [previous] {
        if (previous) previous();
        loadCommandTree();
    };
}

} // namespace kestrun
