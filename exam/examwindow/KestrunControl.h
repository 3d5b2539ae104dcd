#pragma once
// The simulator control of the exam program's windows, made from the control
// library libkestrun in the application folder: the class is registered in
// the per-user registry (as an installer would) and every window creates its
// own instance by class name and calls it late-bound.
#include "startup/ExamContext.h"
#include "startup/SimControl.h"

#include <string>

namespace platform { class Registry; }

namespace quillor::examwindow {

// The control library's class name.
inline constexpr const char* kSimControlProgId = "Kestrun.UserControlSim";

// Registers the library found in `appFolder` in the context's settings store
// (when it is not yet registered there) and makes the context hand out real
// controls made through that store. Returns "" on success, else why the
// controls will not be available (the windows then report a failing control
// and the test goes on).
std::string installKestrunControl(const std::string& appFolder, startup::ExamContext& context);

// One control made by class name from the settings store; throws
// std::runtime_error naming the reason when the class cannot be created.
std::unique_ptr<startup::SimControl> createKestrunControl(platform::Registry& settings);

} // namespace quillor::examwindow
