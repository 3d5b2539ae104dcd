#pragma once
// The console's modes. The prompt text is derived from the mode; texts are
// converted only where they are stored (the command tree's prompt columns).
#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

enum class Mode {
    User,                   // ">"
    Privileged,             // "#"
    Config,                 // "(config)#"
    Interface,              // "(config-if)#"
    Subinterface,           // "(config-subif)#"
    InterfaceRange,         // "(config-if-range)#"
    Line,                   // "(config-line)#"
    Router,                 // "(config-router)#"
    Controller,             // "(config-controller)#"
    ExtendedNamedAcl,       // "(config-ext-nacl)#"
    ExtendedAcl,            // "(config-ext-acl)#"
    Dhcp,                   // "(config-dhcp)#"
    RouteMap,               // "(config-route-map)#"
    VlanDatabase,           // "(vlan)#"
    WorkStation,            // ":"
    // The questions of the copy dialogs, which stand in place of a prompt.
    CopyHostAddress,        // "Enter host address:"
    CopyDestination,        // "Enter Destination filename:"
    CopyRemoteHost,         // "Enter address of remote host[]:"
    CopyRemoteDestination,  // "Enter Destination filename[]:"
};

// The prompt text of a mode (after the host name; a copy question stands alone).
const std::string& promptOf(Mode mode);
// The mode of a stored prompt text, compared without regard to case; none for
// a text that is no mode.
std::optional<Mode> modeOfPrompt(std::string_view text);
// The copy dialogs' questions.
inline bool isCopyQuestion(Mode mode) { return mode >= Mode::CopyHostAddress; }
// The configuration submodes that "exit" leaves for "(config)#".
bool isConfigSubmode(Mode mode);

} // namespace kestrun
