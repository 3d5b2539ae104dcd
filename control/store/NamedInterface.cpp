#include "NamedInterface.h"

#include "Interfaces.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;

std::string wanSlotInterfaceName(const std::string& slot, const std::string& typeWord, const std::string& port)
{
    return "WAN Slot " + slot + "/" + typeWord + port;
}

std::optional<NamedInterface> namedInterface(const Lab& lab, const std::string& device, const std::string& typeWord,
                                             const std::string& number, std::optional<long long> read)
{
    NamedInterface named;
    if (iequals(typeWord, "loopback")) {
        if (!read) return std::nullopt;
        named.loopbackNumber = static_cast<int>(*read);
        named.name = "Loopback" + std::to_string(*read);
        return named;
    }
    // The placeholder matched the number against the device's interfaces; a
    // word that names none of them finds no stored row below.
    // "bri" is the ISDN interface the router stores as IsdnBri.
    const std::string type = iequals(typeWord, "bri") ? std::string("IsdnBri") : typeWord;
    const auto dots = platform::text::split(number, '.');
    if (dots.empty() || dots.size() > 2) return std::nullopt;
    const bool subinterface = dots.size() == 2;
    const auto slotPort = platform::text::split(dots[0], '/');
    if (slotPort.size() > 2) return std::nullopt;
    const std::string port = slotPort.back();

    const auto rows = interfaceDetails(lab, device);
    const auto stored = [&](const std::string& name) -> const std::string* {
        for (const auto& row : rows)
            if (iequals(row.name, name)) return &row.name;
        return nullptr;
    };
    if (slotPort.size() == 1) {
        named.name = type + port;
        if (!stored(named.name)) return std::nullopt;
    } else if (const std::string wan = wanSlotInterfaceName(slotPort[0], type, port); stored(wan)) {
        named.name = wan;
    } else if (const std::string* slotted = stored(type + slotPort[0] + "/" + port)) {
        // A subinterface's parent is the interface as the router spells it.
        named.name = subinterface ? *slotted : type + slotPort[0] + "/" + port;
    } else {
        return std::nullopt;
    }
    if (subinterface) {
        named.subinterfacePort = port;
        named.subinterfaceNumber = read;
    }
    return named;
}

} // namespace kestrun
