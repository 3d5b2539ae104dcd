// The lab restore of "reload": kept apart from the console model so that the
// model links without the lab data; the control wires it in.
#include "InterpreterHooks.h"
#include "LabData.h"

namespace kestrun {

void installLabRestore()
{
    auto& h = interpreterHooks();
    h.set_default = [] { set_default(); };
    h.reloadLab = [] { reloadLabHead(); };
}

} // namespace kestrun
