// The lab's own configuration of a device, which a device restarts from
// when nothing was saved on it; the control wires it in.
#include "LabRestore.h"

#include "Engine.h"
#include "LabData.h"

namespace kestrun {

void installLabRestore(Engine& engine)
{
    auto& h = engine.services;
    h.labConfiguration = labConfiguration;
}

} // namespace kestrun
