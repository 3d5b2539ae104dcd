#include "Install.h"

#include "InterpreterHooks.h"
#include "Reachability.h"

namespace kestrun {

void installReachability()
{
    interpreterHooks().isReachable = [](SessionState&, Lab&, const std::string& address) {
        return isReachable(address);
    };
}

} // namespace kestrun
