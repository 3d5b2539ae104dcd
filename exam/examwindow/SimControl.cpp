/*
 * Keeps one process-wide factory and asks it for each new control.
 */
#include "examwindow/SimControl.h"

namespace quillor::examwindow {

namespace {
SimControlFactory& factory()
{
    static SimControlFactory f;
    return f;
}
} // namespace

std::unique_ptr<SimControl> createSimControl()
{
    if (factory()) {
        // A factory may return null; the caller still gets a usable object.
        if (auto c = factory()()) return c;
    }
    return std::make_unique<NullSimControl>();
}

void setSimControlFactory(SimControlFactory f) { factory() = std::move(f); }

} // namespace quillor::examwindow
