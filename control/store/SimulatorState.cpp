/*
 * Keeps the process's one shared state and swaps console sessions through it, storing the outgoing
 * session back in its instance first.
 */
#include "SimulatorState.h"
#include "ControlInstance.h"

namespace kestrun {

SimulatorState& sim()
{
    static SimulatorState state;
    return state;
}

namespace {
// The instance whose session stands in the shared state.
ControlInstance* activeInstance = nullptr;
} // namespace

void activateSession(ControlInstance& instance)
{
    if (activeInstance == &instance) return;
    // Binding to the SessionState base makes the copies below move the session only; the lab stays
    // put.
    SessionState& inForce = sim();
    if (activeInstance) activeInstance->session = inForce;
    if (instance.sessionStarted) inForce = instance.session;
    instance.sessionStarted = true;
    activeInstance = &instance;
}

void releaseSession(ControlInstance& instance)
{
    if (activeInstance == &instance) activeInstance = nullptr;
}

} // namespace kestrun
