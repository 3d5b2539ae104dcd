#pragma once
// The names of the command handlers that the command tree may bind a command
// to with run(name). The build-time tree compiler refuses any other name, and
// a test checks that the handler table built at start-up provides exactly
// these, so the tree and the code cannot drift apart. No dependencies: the
// compiler links this file alone.
#include <string_view>
#include <vector>

namespace kestrun {

// The handler of every command whose behaviour is not built yet: the line is
// accepted and nothing changes.
inline constexpr std::string_view kPendingHandler = "pending";

// The handlers that code names rather than a run(name) of the tree: the tree
// compiler binds a row handing over parameters (set(...)) without a run(...)
// to the variables' or, in a router's interface modes, the interface
// columns' handler; the console runs the interface-mode exit's on leaving
// such a mode. Every other name of the catalog is named by the tree (a test
// checks both ways).
inline constexpr std::string_view kSetVariablesHandler = "setVariables";
inline constexpr std::string_view kInterfaceColumnsHandler = "interfaceColumns";
inline constexpr std::string_view kLeaveInterfaceModeHandler = "leaveInterfaceMode";

const std::vector<std::string_view>& commandHandlerCatalog();
bool isKnownCommandHandler(std::string_view name);

} // namespace kestrun
