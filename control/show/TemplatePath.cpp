// The template path and the per-interface template shows: the key's blocks of
// "showcommands.txt" copied with their fields filled from the current device's
// configuration variables, the interface's detail row or its OSPF row.
#include "LineStates.h"
#include "ShowRequest.h"
#include "Schema.h"
#include "ShowSupport.h"
#include "StoredText.h"
#include "TemplateFile.h"
#include "TemplateKeys.h"

#include "RouteTables.h"
#include "text/Text.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

namespace kestrun::show {

using platform::text::iequals;
using platform::text::trimBlanks;

std::shared_ptr<const TemplateFile> TemplateFile::of(const Lab& lab)
{
    const std::string path = (std::filesystem::path(lab.appPath) / kTemplateFileName).string();
    auto read = lab.fileImages.get<TemplateFile>(path, [&] { return std::make_shared<const TemplateFile>(readFile(path)); });
    return read ? read : std::make_shared<const TemplateFile>();
}

namespace {

const std::string kSwitchportKey = "show Switch interfaces FastEthernet port_num switchport";
const std::string kPvcKey = "show Router frame-relay pvc pvc_num";

// An Ethernet interface without an address shows the DHCP binding.
std::string withDhcpBinding(Lab& lab, const std::string& device, const std::string& interfaceName,
                            const std::string& name, std::string value, bool unsetIncludesNotSet)
{
    const bool unset = value == "UA" || (unsetIncludesNotSet && value == "Not Set");
    if (!unset || !isEthernet(interfaceName)) return value;
    if (name == "ip_address") value = dhcpAddressOf(lab, interfaceName, device).value_or(kUnassigned);
    else if (name == "mask_address") value = dhcpMaskOf(lab, interfaceName, device).value_or(kUnassigned);
    else return value;
    if (unsetIncludesNotSet && value == "UA") value = "Not Set";
    return value;
}

bool listsConfiguration(const std::string& key)
{
    for (const auto k : kConfigurationBlockKeys)
        if (k == key) return true;
    return false;
}

// An interface-count field of a version block: the number of the device's
// interfaces of its kind (subinterfaces are no interfaces of their own).
std::optional<long long> interfaceCount(ShowRequest& r, const std::string& name)
{
    if (!r.key.starts_with("show Router version")) return std::nullopt;
    for (const auto& f : kInterfaceCountFields) {
        if (f.name != name) continue;
        long long count = 0;
        for (const auto& row : interfaceDetails(r.lab, r.session.deviceName)) {
            const std::string& interfaceName = row.name;
            if (interfaceName.find('.') != std::string::npos || interfaceName.size() <= f.prefix.size()) continue;
            // "Ethernet" does not count the FastEthernet ports: the kind's word
            // is followed by the interface number.
            if (platform::text::istartsWith(interfaceName, std::string(f.prefix))
                && std::isdigit(static_cast<unsigned char>(interfaceName[f.prefix.size()])))
                ++count;
        }
        return count;
    }
    return std::nullopt;
}

long long nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The description given to the router's interface; none without one (its
// line is then left out).
std::optional<std::string> interfaceDescription(ShowRequest& r, const std::string& interfaceName)
{
    auto description = interfaceDetailField(r.lab, r.session.deviceName, interfaceName, std::string(kInterfaceDescriptionField));
    if (!description || description->empty()) return std::nullopt;
    return description;
}

// A field the interface's kind and configuration give rather than a stored
// column: its bandwidth (the one configured, else its kind's) and how OSPF
// runs over it (network type, cost and state, by its kind as the routing
// tables count it); none for another field.
std::optional<std::string> linkField(Lab& lab, const std::string& device, const std::string& interfaceName,
                                     const std::string& name)
{
    if (std::find(kLinkFields.begin(), kLinkFields.end(), name) == kLinkFields.end()) return std::nullopt;
    // The interface as the device stores it: a show may name it as typed ("serial0").
    const auto row = interfaceDetail(lab, device, interfaceName);
    const std::string stored = row ? row->name : interfaceName;
    if (name == kBandwidthField) {
        // A stored bandwidth is shown as written when it is a whole number.
        if (row && row->bandwidth && platform::text::wholeNumber(*row->bandwidth, {.minus = false}))
            return *row->bandwidth;
        return std::to_string(linkOf(stored).bandwidth);
    }
    const bool loopback = platform::text::istartsWith(stored, "Loopback");
    const bool broadcast = isEthernet(stored);
    if (name == kOspfNetworkTypeField) return loopback ? "LOOPBACK," : broadcast ? "BROADCAST," : "POINT_TO_POINT,";
    if (name == kOspfStateField) return loopback ? "LOOPBACK" : broadcast ? "DR, Priority 1" : "POINT_TO_POINT,";
    return std::to_string(costOf(RouteSource::Ospf, stored));
}

} // namespace

std::optional<std::string> fillTemplateLine(ShowRequest& r, const std::string& line, std::string& fallback)
{
    if (line.find('$') == std::string::npos) return line;
    const TemplateLine parsed = parseTemplateLine(line);
    const std::string& device = r.session.deviceName;
    const bool configuration = listsConfiguration(r.key);
    std::string out = parsed.literal;
    for (const auto& field : parsed.fields) {
        if (field.name == "uptime" && field.tail.empty()) {
            out = uptimeMinutes(r.lab.startTime, nowSeconds());
            continue;
        }
        if (r.key == kPvcKey) {
            if (field.name == "int_num") fallback = r.pvcInterface;
            else if (field.name == "dlci_num") fallback = r.pvcDlci;
            out += fallback + field.tail;
            continue;
        }
        if (auto count = interfaceCount(r, field.name)) {
            if (*count == 0) return std::nullopt;
            out += std::to_string(*count) + field.tail;
            continue;
        }
        if (field.name == kInterfaceDescriptionField && readsInterfaceDescription(r.key)) {
            const auto description = interfaceDescription(r, r.interface);
            if (!description) return std::nullopt;
            out += *description + field.tail;
            continue;
        }
        if (r.session.deviceKind == DeviceKind::Router)
            if (auto value = linkField(r.lab, device, r.interface, field.name)) {
                out += *value + field.tail;
                continue;
            }
        // The saved configuration is the device's saved record's text.
        if (field.name == "startup-config") {
            if (const auto saved = savedText(r.lab, device)) out += *saved + field.tail;
            continue;
        }
        std::string name = field.name;
        if (r.key == kSwitchportKey) {
            name = "FastEthernet" + r.portNumber + name;
            fallback = "Fa" + r.portNumber;
        }
        const VariableCell cell = variableCell(r.lab, name, device);
        if (cell.rowExists()) {
            if (!cell.columnExists()) continue;
            if (configuration && !cell.value) return std::nullopt;
            const std::string value = iequals(name, "secret_password") && cell.value
                                          ? listedSecret(*cell.value, device)
                                          : shownPortState(r.lab, name, device, cell.shown());
            if (fits(field, out, value) && r.key == "show Router cdp") out += value + "  " + trimBlanks(field.tail);
            else if (fits(field, out, value) && r.key == "show Switch interfaces") out += value + "  " + field.tail;
            else out += value + field.tail;
            fallback = value;
            continue;
        }
        if (r.session.deviceKind == DeviceKind::Switch) {
            out += fallback;
            continue;
        }
        auto value = interfaceDetailField(r.lab, device, r.interface, field.name);
        if (!value) continue;
        if (value->empty() || *value == " ") *value = shownWhenUnset("int_det", field.name).value_or(kUnassigned);
        *value = LineStates(r.lab).shown(device, r.interface, field.name, *value);
        *value = withDhcpBinding(r.lab, device, r.interface, field.name, *value, true);
        out += *value + (fits(field, out, *value) ? "  " : "") + field.tail;
        fallback = *value;
    }
    return out;
}

void writeTemplateBlocks(ShowRequest& r, ShowText& text)
{
    const auto templates = TemplateFile::of(r.lab);
    std::string fallback = r.encapsulation;
    for (const auto* block : templates->blocks(r.key))
        for (const auto& line : block->lines)
            if (auto filled = fillTemplateLine(r, line, fallback)) text.write(std::move(*filled));
}

namespace {

// A field of a per-interface block: a configuration variable, a column of the
// interface's detail row, or a column of its OSPF row, each with its spacing.
std::string fillInterfaceLine(ShowRequest& r, const std::string& line, const LineStates& states)
{
    if (line.find('$') == std::string::npos) return line;
    const TemplateLine parsed = parseTemplateLine(line);
    const std::string& device = r.session.deviceName;
    const std::string& interfaceName = r.interface;
    std::string out = parsed.literal;
    for (const auto& field : parsed.fields) {
        if (field.name == kInterfaceDescriptionField) {
            const auto description = interfaceDescription(r, interfaceName);
            if (!description) return {};
            out += *description + field.tail;
            continue;
        }
        if (auto value = linkField(r.lab, device, interfaceName, field.name)) {
            out += *value + field.tail;
            continue;
        }
        const VariableCell cell = variableCell(r.lab, field.name, device);
        if (cell.rowExists()) {
            if (!cell.columnExists()) continue;
            const std::string value = cell.shown();
            out += fits(field, out, value) ? value + " " + trimBlanks(field.tail) : value + field.tail;
            continue;
        }
        if (auto detail = interfaceDetailField(r.lab, device, interfaceName, field.name)) {
            // A setting not given shows as "Not Set", an address or mask as "UA".
            if (detail->empty()) *detail = shownWhenUnset("int_det", field.name).value_or(std::string());
            const std::string value = states.shown(
                device, interfaceName, field.name, withDhcpBinding(r.lab, device, interfaceName, field.name, *detail, false));
            out += fits(field, out, value) ? value + " " + field.tail : value + field.tail;
            continue;
        }
        if (auto value = ospfInterfaceField(r.lab, device, interfaceName, field.name)) {
            if (value->empty()) *value = shownWhenUnset(r.lab.ospfInterfaceTable, field.name).value_or(std::string());
            if (fits(field, out, *value)) out += *value + std::string(field.column - out.size() - value->size(), ' ') + field.tail;
            else out += *value + field.tail;
        }
    }
    return out;
}

} // namespace

void writeInterfaceBlocks(ShowRequest& r, ShowText& text)
{
    const auto templates = TemplateFile::of(r.lab);
    const auto blocks = templates->blocks(r.key);
    const bool firstOnly = r.key == "show Router ip ospf virtual-links";
    // The OSPF interface blocks are those of the interfaces that run OSPF now.
    std::optional<std::vector<RoutingInterfaceRow>> ospf;
    if (r.key == "show Router ip ospf interface")
        ospf = runningProtocolRows(r.lab, InterfaceTable::Ospf, RouterProtocol::Ospf, r.session.deviceName);
    const LineStates states(r.lab);
    for (const auto& row : interfaceDetails(r.lab, r.session.deviceName)) {
        if (ospf && std::none_of(ospf->begin(), ospf->end(),
                                 [&](const RoutingInterfaceRow& o) { return iequals(o.name, row.name); }))
            continue;
        r.interface = row.name;
        for (const auto* block : blocks)
            for (const auto& line : block->lines) text.write(fillInterfaceLine(r, line, states));
        if (firstOnly) break;
    }
}

void writeInterfaceBrief(ShowRequest& r, ShowText& text)
{
    text.write("Interface                IP-Address     OK? Method  Status  Protocol");
    const auto line = [](const std::string& name, const std::string& address, const std::string& status,
                         const std::string& protocol) {
        return padSeparated(name, 25) + padSeparated(address, 15) + "YES " + "Manual  " + padSeparated(status, 8)
               + protocol;
    };
    // The subinterfaces live in the router's interface table, each with its
    // own address and state.
    const std::string& device = r.session.deviceName;
    const auto subinterfaces = subinterfacesOf(r.lab, device);
    const LineStates states(r.lab);
    for (const auto& row : interfaceDetails(r.lab, device)) {
        const std::string& name = row.name;
        std::string address = row.ip.value_or(kUnassigned);
        if (isEthernet(name) && !row.ip) address = dhcpAddressOf(r.lab, name, device).value_or(kUnassigned);
        text.write(line(name, address, states.shown(device, name, "line", row.line),
                        states.shown(device, name, "prot", row.protocolState)));
        for (const auto& sub : subinterfaces)
            if (iequals(sub.parent, name)) {
                const std::string full = name + "." + sub.number;
                text.write(line(full, sub.address, states.shown(device, full, "line", sub.stored()),
                                states.shown(device, full, "prot", sub.stored())));
            }
    }
}

} // namespace kestrun::show
