#pragma once
// The names of the handlers that code binds rather than a run(name) of the
// command tree. Every other handler name comes from the tree (data/commands),
// and the engine provides a handler under each (checked at start-up). No
// dependencies: the tree compiler includes this file alone.
#include <string_view>

namespace kestrun {

// The handler of every command whose behaviour is not built yet: the line is
// accepted and nothing changes.
inline constexpr std::string_view kPendingHandler = "pending";

// The tree compiler binds a row handing over parameters (set(...)) without a
// run(...) to the variables' or, in a router's interface modes, the
// interface columns' handler; the console runs the interface-mode exit's on
// leaving such a mode.
inline constexpr std::string_view kSetVariablesHandler = "setVariables";
inline constexpr std::string_view kInterfaceColumnsHandler = "interfaceColumns";
inline constexpr std::string_view kLeaveInterfaceModeHandler = "leaveInterfaceMode";

} // namespace kestrun
