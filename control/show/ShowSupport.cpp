/*
 * Gathers what the show writers read about a device and the column rules they print it with. A
 * variable's cell goes from shownVariable through shownPortState, which may put "down" in place of
 * the stored text. Interface rows are split into subinterfaces and sorted, or thinned to those
 * that run a protocol. The functions keep no state between calls and take the lab as const, so
 * their order of use is free.
 */
#include "ShowSupport.h"
#include "DeviceVariables.h"
#include "PortsDown.h"

#include "text/Md5Crypt.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

using platform::db::quoteIdentifier;
using platform::text::iequals;

std::string table(const std::string& name) { return quoteIdentifier(name); }

std::string shownVariable(const Lab& lab, const std::string& variable, const std::string& device)
{
    return shownPortState(lab, variable, device, variableCell(lab, variable, device).shown());
}

std::string shownPortState(const Lab& lab, const std::string& variable, const std::string& device,
                           const std::string& value)
{
    const auto cut = variable.rfind('_');
    // "FastEthernet0/3_line" is cut at its last underscore into the port "FastEthernet0/3" and the
    // suffix "_line". Names without an underscore, of other interfaces or with other suffixes
    // return their value before the port is looked up.
    if (cut == std::string::npos || !platform::text::istartsWith(variable, "FastEthernet0/")) return value;
    const std::string state = variable.substr(cut);
    if (!iequals(state, "_line") && !iequals(state, "_prot")) return value;
    return switching::portDownAlone(lab, device, variable.substr(0, cut)) ? "down" : value;
}

bool isEthernet(const std::string& interfaceName)
{
    return platform::text::upper(interfaceName).find("ETHERNET") != std::string::npos;
}

std::vector<Subinterface> subinterfacesOf(const Lab& lab, const std::string& device)
{
    std::vector<Subinterface> out;
    for (const auto& row : interfacesOf(lab, device)) {
        // "Serial0.10" becomes parent "Serial0" and number "10"; a row without a dot is no
        // subinterface.
        const auto dot = row.name.find('.');
        if (dot == std::string::npos) continue;
        out.push_back({row.name.substr(0, dot), row.name.substr(dot + 1), row.ip.value_or(kUnassigned), row.up});
    }
    // By number under each interface, as the running configuration lists
    // them, whatever order they were made in: a listing typed back gives the
    // same shows.
    std::stable_sort(out.begin(), out.end(), [](const Subinterface& a, const Subinterface& b) {
        // Numbers compare as numbers, so 2 comes before 10, and names that are not numbers follow
        // them in text order. The parent is not compared: equal numbers under different parents
        // keep their table order.
        const auto first = platform::text::wholeNumber(a.number, {.minus = false});
        const auto second = platform::text::wholeNumber(b.number, {.minus = false});
        if (first && second) return *first < *second;
        return !first && !second ? a.number < b.number : first.has_value();
    });
    return out;
}

std::string pad(const std::string& value, std::size_t width)
{
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

std::string padSeparated(const std::string& value, std::size_t width)
{
    // A value of exactly the width gets the blank too: 8 characters in a column of 8 give 9.
    return value.size() >= width ? value + " " : pad(value, width);
}

// The salt is taken from the device's name, so one device lists one text for
// one secret and two devices differ.
std::string listedSecret(const std::string& secret, const std::string& device)
{
    if (secret.starts_with(kEncryptedSecretPrefix)) return secret;   // typed in its encrypted form
    const auto seed = platform::text::md5(device);
    std::string salt;
    // The mask keeps the index within 0 to 63, whatever the digest byte.
    for (int i = 0; i < 4; ++i) salt += platform::text::kCryptAlphabet[seed[i] & 0x3f];
    return "5 " + platform::text::md5Crypt(secret, salt);
}

std::vector<RoutingInterfaceRow> runningProtocolRows(const Lab& lab, InterfaceTable table, RouterProtocol protocol,
                                                     const std::string& device)
{
    // Only the stored word "disable" stops routing; a missing variable reads as "" and the rows
    // are kept.
    if (variableValue(lab, "ip_routing", device).value_or("") == "disable") return {};
    auto rows = interfaceTableRows(lab, table, device);
    std::erase_if(rows, [&](const RoutingInterfaceRow& row) {
        return row.protocol != protocol || !row.ip || !ipv4::valueOf(*row.ip);
    });
    return rows;
}

} // namespace kestrun::show
