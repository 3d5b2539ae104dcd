/*
 * Turns a possibly empty factory into a control that callers can use unchecked.
 */
#include "startup/SimControl.h"

namespace quillor::startup {

std::unique_ptr<SimControl> makeSimControl(const SimControlFactory& factory)
{
    if (factory) {
        if (auto c = factory()) return c;
    }
    return std::make_unique<NullSimControl>();
}

} // namespace quillor::startup
