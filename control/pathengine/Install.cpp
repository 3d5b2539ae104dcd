#include "Install.h"

#include "InterpreterHooks.h"
#include "Reachability.h"

namespace kestrun {

void installReachability()
{
    interpreterHooks().isReachable = [](const SessionState& session, const Lab& lab, const std::string& address) {
        return isReachable(session, lab, address);
    };
}

} // namespace kestrun
