#pragma once
// An engine with the interpreter and every handler family installed, for the
// tests that type whole sessions on a lab.
#include "Engine.h"
#include "InstallConfig.h"
#include "InstallInterpreter.h"
#include "InstallPathEngine.h"
#include "InstallShow.h"

#include <memory>

namespace kestrun {

inline std::shared_ptr<Engine> wholeEngine()
{
    auto engine = std::make_shared<Engine>();
    installInterpreter(*engine);
    installConfig(*engine);
    installShow(*engine);
    installPathEngine(*engine);
    return engine;
}

} // namespace kestrun
