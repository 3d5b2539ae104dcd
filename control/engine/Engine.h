#pragma once
// The simulator engine: the command handlers, the console's services and the
// control's hooks that the folders above the store provide when they are
// installed into it, and the controls that run on it. The library builds one
// when it installs its parts, and every lab it makes runs on it (Lab::engine);
// a test builds its own with the parts it needs. Nothing of it is process-wide.
#include "CommandHandler.h"
#include "ConsoleServices.h"
#include "ControlInstance.h"
#include "EngineHooks.h"
#include "Lab.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct Engine {
    EngineHooks hooks;
    ConsoleServices services;
    // The handlers by the names the command tree binds (CommandHandlers.h).
    std::unordered_map<std::string, CommandHandler> handlers;
    // Who wants to know which handler ran (the transcript tests); empty: nobody.
    std::function<void(const std::string& name)> handlerObserver;
    // The controls on this engine, to reach the other consoles on a lab.
    std::vector<ControlInstance*> controls;
};

// The engine a lab runs on; an engine with nothing installed (every line not
// found, no hooks) for a lab made without one.
const Engine& engineOf(const Lab& lab);

} // namespace kestrun
