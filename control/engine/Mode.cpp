/*
 * Converts between modes and their prompt texts through one table indexed by the enum's value.
 * promptOf reads it directly, while modeOfPrompt searches it ignoring case and returns nothing for
 * an unknown text. isConfigSubmode works on the mode alone.
 */
#include "Mode.h"

#include <array>
#include "text/Text.h"

namespace kestrun {

namespace {
const std::array<std::string, 19>& prompts()
{
    // The order must match the Mode enum entry for entry: Mode::Line has value 6 and so reads
    // "(config-line)#". A mode added in one place only shifts or loses texts.
    static const std::array<std::string, 19> texts = {
        ">", "#", "(config)#", "(config-if)#", "(config-subif)#", "(config-if-range)#", "(config-line)#",
        "(config-router)#", "(config-controller)#", "(config-ext-nacl)#", "(config-ext-acl)#", "(config-dhcp)#",
        "(config-route-map)#", "(vlan)#", ":", "Enter host address:", "Enter Destination filename:",
        "Enter address of remote host[]:", "Enter Destination filename[]:"};
    return texts;
}

} // namespace

const std::string& promptOf(Mode mode) { return prompts()[static_cast<std::size_t>(mode)]; }

std::optional<Mode> modeOfPrompt(std::string_view text)
{
    const auto& texts = prompts();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (platform::text::iequals(texts[i], text)) return static_cast<Mode>(i);
    return std::nullopt;
}

bool isConfigSubmode(Mode mode)
{
    switch (mode) {
    case Mode::Router: case Mode::Interface: case Mode::Line: case Mode::Subinterface: case Mode::Controller:
    case Mode::ExtendedNamedAcl: case Mode::InterfaceRange: case Mode::ExtendedAcl: case Mode::Dhcp:
    case Mode::RouteMap:
        return true;
    default:
        return false;
    }
}

} // namespace kestrun
