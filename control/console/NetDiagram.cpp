/*
 * Turns lab data into the texts and device lookups a network diagram needs, and moves the console
 * session to another device. hostnameColumns pairs the device columns with their host names, and
 * the detail lists and switchToHost use those pairs to get from a picked host name to a device.
 * The detail helpers append to one list passed by reference; the router path may empty it and
 * start again with IPv6 lines. No state is kept between calls, the lab is only read, and
 * switchToHost is the one function that writes the session.
 */
#include "DeviceVariables.h"
#include "NetDiagram.h"
#include "text/Text.h"

#include "ConsoleModel.h"
#include "Devices.h"
#include "DhcpLookups.h"
#include "Interfaces.h"
#include "LabData.h"
#include "LabText.h"
#include "Lab.h"
#include "SessionState.h"

#include <algorithm>
#include <cmath>

namespace kestrun {

namespace {

// First and last character of a text.
std::string firstLast(const std::string& s)
{
    // front() and back() need at least one character. A single character comes back doubled ("7"
    // gives "77"), so the label rules test the length of the part after the slash before calling
    // this.
    if (s.empty()) return {};
    return std::string(1, s.front()) + s.back();
}

bool hasEthernet(const std::string& name) { return platform::text::icontains(name, "ethernet"); }

// Address or mask as listed: "Unassigned" for none, the DHCP value for an
// Ethernet interface without one.
std::string shownValue(const Lab& lab, const std::optional<std::string>& v, const std::string& intName,
                       const std::string& dev, bool mask)
{
    if (v) return *v;
    if (!hasEthernet(intName)) return "Unassigned";
    return (mask ? dhcpMaskOf(lab, intName, dev) : dhcpAddressOf(lab, intName, dev)).value_or("Unassigned");
}

void ipv4Lines(const Lab& lab, const std::string& dev, std::vector<std::string>& list)
{
    for (const auto& r : interfacesOf(lab, dev)) {
        // Names with a dot are left to serialDetails, which skips the others, so the two functions
        // split the interfaces between them.
        if (r.name.find('.') != std::string::npos) continue;
        std::string label = labelRuleA(r.name);
        list.push_back(label + "_ipaddress:" + shownValue(lab, r.ip, r.name, dev, false));
        list.push_back(label + "_Subnetmask:" + shownValue(lab, r.mask, r.name, dev, true));
    }
}

void serialDetails(const Lab& lab, const std::string& dev, std::vector<std::string>& list)
{
    for (const auto& r : interfacesOf(lab, dev)) {
        if (r.name.find('.') == std::string::npos) continue;
        std::string label = labelRuleC(r.name);
        // There is no DHCP lookup here, unlike in ipv4Lines: a subinterface without an address
        // reads Unassigned even on an Ethernet interface.
        list.push_back(label + "_ipaddress:" + r.ip.value_or("Unassigned"));
        list.push_back(label + "_Subnetmask:" + r.mask.value_or("Unassigned"));
    }
}

void ipv6Details(const Lab& lab, const std::string& comboText, const std::string& dev, std::vector<std::string>& list)
{
    const auto rows = ipv6Interfaces(lab, dev);
    // One row with an IPv6 address is enough for the IPv6 listing. With none, or with no rows, the
    // plain heading goes back in, since routerDetails has just cleared it, and the IPv4 lines
    // follow.
    if (std::none_of(rows.begin(), rows.end(), [](const Ipv6InterfaceRow& r) { return r.address.has_value(); })) {
        list.push_back(comboText);
        ipv4Lines(lab, dev, list);
        return;
    }
    list.push_back(comboText + "(IPV6_Address)");
    for (const auto& r : rows) {
        std::string label = labelRuleB(r.name);
        list.push_back(label + ":" + shownValue(lab, r.address, r.name, dev, false));
        list.push_back(label + "_SubnetMask:" + shownValue(lab, r.prefixLength, r.name, dev, true));
    }
}

void routerDetails(const Lab& lab, const std::string& comboText, const std::string& dev, std::vector<std::string>& list)
{
    const auto rows = interfacesOf(lab, dev);
    // A single IPv4 address, a subinterface's included, keeps the IPv4 listing. Otherwise the
    // heading that the caller put in is removed, because ipv6Details writes its own.
    if (std::none_of(rows.begin(), rows.end(), [](const InterfaceRow& r) { return r.ip.has_value(); })) {
        list.clear();
        ipv6Details(lab, comboText, dev, list);
    } else {
        ipv4Lines(lab, dev, list);
    }
    serialDetails(lab, dev, list);
}

void switchDetails(const Lab& s, const std::string& dev, std::vector<std::string>& list)
{
    for (const auto& [variable, label] : {std::pair<const char*, const char*>{"FastEthernet1_ip_address", "IpAddress:"},
                                         {"FastEthernet1_dec_mask", "Subnetmask:"}}) {
        const VariableCell cell = variableCell(s, variable, dev);
        list.push_back(std::string(label) + cell.value.value_or("Unassigned"));
    }
}

std::vector<std::string> detailsFor(const Lab& lab, const std::string& comboText, const std::string& dev)
{
    std::vector<std::string> list;
    if (comboText.empty()) return list;
    list.push_back(comboText);
    // Whatever is not a switch, a work station included, takes the router path.
    if (kindOfDevice(lab, dev) == DeviceKind::Switch) switchDetails(lab, dev, list);
    else routerDetails(lab, comboText, dev, list);
    return list;
}
} // namespace

DiagramImages diagramImages(const Lab& lab, const std::string& file)
{
    DiagramImages images;
    if (file.empty()) return images;
    if (!LabText::isFile(file)) {
        images.problem = "The network diagram shows no device images: its image record file \"" + file + "\" cannot be read.";
        return images;
    }
    try {
        // The assignment happens after the whole read has succeeded, so a damaged record leaves
        // the list empty rather than half filled.
        images.records = readImageRecordFile(lab, file);
    } catch (const LabError& e) {
        images.problem = std::string("The network diagram shows no device images: its image records are damaged. ") + e.what();
    }
    return images;
}

std::vector<std::pair<std::string, std::string>> hostnameColumns(const Lab& s)
{
    std::vector<std::pair<std::string, std::string>> out;
    // A device without a host name keeps its place with an empty text.
    for (const auto& device : deviceColumns(s)) out.emplace_back(device, variableValue(s, "HostName", device).value_or(""));
    return out;
}

std::string hostnameOfDevice(const Lab& s, const std::string& devName)
{
    std::string want = devName;
    // For a text of blanks find_first_not_of gives npos, which erases everything. The next line
    // then adds 1 to npos, which wraps to 0, and erasing from 0 in an empty text is allowed.
    want.erase(0, want.find_first_not_of(' '));
    want.erase(want.find_last_not_of(' ') + 1);
    const auto devices = deviceColumns(s);
    const bool listed = std::any_of(devices.begin(), devices.end(),
                                    [&](const std::string& column) { return platform::text::iequals(column, want); });
    // A name that is no device column comes back as given, untrimmed; a listed device without a
    // host name gives an empty text.
    return listed ? variableValue(s, "HostName", want).value_or("") : devName;
}

std::string pictureDeviceAt(const Lab& lab, double x, double y)
{
    // Both edges of the hit box count: a place at x 100 holds x from 100 to 130. Where boxes
    // overlap, the earlier place wins.
    for (const auto& place : diagramPlaces(lab))
        if (place.x <= x && x <= place.x + 30 && place.y <= y && y <= place.y + 30) return place.name;
    return {};
}

std::vector<std::string> deviceDetails(const Lab& lab, const std::string& comboText)
{
    // If no host name matches, the text itself is used as the device name. If two devices share a
    // host name, the first column wins.
    std::string dev = comboText;
    for (const auto& [column, host] : hostnameColumns(lab)) {
        if (host == comboText) {
            dev = column;
            break;
        }
    }
    return detailsFor(lab, comboText, dev);
}

std::vector<std::string> firstDeviceDetails(const Lab& lab, std::string& comboText)
{
    auto cols = hostnameColumns(lab);
    if (cols.empty()) {
        comboText.clear();
        return {};
    }
    // Unlike in deviceDetails, an empty host name does not end the listing: the heading is then
    // blank and the details still follow.
    comboText = cols.front().second;
    std::vector<std::string> list{comboText};
    if (kindOfDevice(lab, cols.front().first) == DeviceKind::Switch) switchDetails(lab, cols.front().first, list);
    else routerDetails(lab, comboText, cols.front().first, list);
    return list;
}

// Keeps the first and last character of each part and drops what follows a second slash:
// "FastEthernet0/1" gives F0 and 1, so F0/1; "Serial0/1/0" gives S0/1; "Serial0" gives S0.
std::string labelRuleA(const std::string& name)
{
    std::string prefix, rest;
    std::size_t slash = name.find('/');
    if (slash != std::string::npos) {
        prefix = firstLast(name.substr(0, slash));
        std::size_t slash2 = name.find('/', slash + 1);
        rest = name.substr(slash + 1, slash2 == std::string::npos ? std::string::npos : slash2 - slash - 1);
    } else {
        rest = name;
    }
    std::string shortName = rest.size() >= 2 ? firstLast(rest) : rest;
    return slash != std::string::npos ? prefix + "/" + shortName : shortName;
}

// Gives the same labels as labelRuleA except for a one-character name without a slash, which comes
// out doubled here.
std::string labelRuleB(const std::string& name)
{
    std::size_t slash = name.find('/');
    if (slash == std::string::npos) return firstLast(name);
    std::size_t slash2 = name.find('/', slash + 1);
    std::string part = name.substr(slash + 1, slash2 == std::string::npos ? std::string::npos : slash2 - slash - 1);
    return firstLast(name.substr(0, slash)) + "/" + (part.size() >= 2 ? firstLast(part) : part);
}

// A subinterface: its interface's label, then the subinterface number in
// full ("Serial0.102" gives S0.102, "FastEthernet0/0.10" gives F0/0.10).
std::string labelRuleC(const std::string& name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return labelRuleA(name);
    // The name is cut at the dot before it is shortened; "Serial0.102" shortened whole would give
    // S2.
    return labelRuleA(name.substr(0, dot)) + name.substr(dot);
}

std::string waitingPromptLine(const SessionState& s)
{
    if (s.input == ConsoleState::ConsolePassword || s.input == ConsoleState::EnablePassword) return "password:";
    // A banner that starts a session waits with the session's start prompt;
    // one the host put over a running session, with the session's prompt.
    if (s.input == ConsoleState::Banner && !s.consoleEmptied) return s.startPrompt;
    if (isCopyQuestion(s.mode)) return promptOf(s.mode);
    return s.hostName + promptOf(s.mode);
}

bool switchToHost(SessionState& s, const Lab& lab, const std::string& hostName)
{
    // The device column whose host name cell is the chosen name; a name no
    // device of the lab has leaves the console where it is.
    std::string device;
    for (const auto& [column, host] : hostnameColumns(lab))
        if (host == hostName) {
            device = column;
            break;
        }
    // Nothing has been written to the session up to here, which is what keeps a failed choice free
    // of side effects.
    if (device.empty()) return false;
    s.hostName = hostName;
    s.deviceName = device;
    if (lab.labSetInForce()) {
        s.originHostName = s.hostName;
        s.originDeviceName = device;
    }
    // The order matters: the mode depends on the kind of the new device, and the start prompt is
    // built from the new host name and that mode.
    readKindAndModel(s, lab);
    s.mode = s.deviceKind == DeviceKind::WorkStation ? Mode::WorkStation : Mode::User;
    s.startPrompt = s.hostName + promptOf(s.mode);
    s.resetConsoleInput();
    return true;
}

} // namespace kestrun
