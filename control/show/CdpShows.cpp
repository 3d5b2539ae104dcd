// The CDP neighbour listings of a router and a switch: derived at each call
// from the link data of its interfaces; a neighbour is listed while the link
// is up at both ends (and, on a router, the local interface runs no routing
// protocol).
#include "Devices.h"
#include "Interfaces.h"
#include "LineStates.h"
#include "PortsDown.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include <algorithm>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

struct CdpNeighbour {
    std::string name, interfaceName, address, holdtime, platform;
};

// The address a neighbour advertises: its address on the link, or, for a
// switch whose ports carry none, its management (VLAN 1) address.
std::string neighbourAddress(Lab& lab, const std::string& name, const std::string& linkAddress)
{
    if (octetsOf(linkAddress)) return linkAddress;
    const std::string management = variableValue(lab, "FastEthernet1_ip_address", name).value_or("");
    return octetsOf(management) ? management : linkAddress;
}

CdpNeighbour neighbourOn(Lab& lab, const std::string& name, const std::string& farInterface, const std::string& linkAddress)
{
    const auto neighbour = findDevice(lab, name);
    return {name, farInterface, neighbourAddress(lab, name, linkAddress), shownVariable(lab, "cdp_holdtime", name),
            neighbour ? neighbour->model : std::string()};
}

bool listed(const std::vector<CdpNeighbour>& found, const std::string& name, const std::string& farInterface)
{
    return std::any_of(found.begin(), found.end(),
                       [&](const CdpNeighbour& n) { return n.name == name && n.interfaceName == farInterface; });
}

// The port a subinterface belongs to: its link is the port's.
std::string portOf(const std::string& interface) { return interface.substr(0, interface.find('.')); }

// A router's neighbours: over each of its links whose line protocol is up
// (the link up at both ends, whatever device is at the far one) and that
// runs no routing protocol.
std::vector<CdpNeighbour> cdpNeighbours(Lab& lab, const std::string& device)
{
    std::vector<CdpNeighbour> found;
    const auto states = deviceLineStates(lab, device);
    for (const InterfaceRow& link : interfacesOf(lab, device)) {
        if (!link.up || link.protocol || !link.farEnd) continue;
        const InterfaceRow* own = states->named(link.name);
        if (!own || !states->state(*own).protocol) continue;
        const std::string& name = link.farEnd->device;
        const std::string& farInterface = link.farEnd->interface;
        // The subinterfaces of one port share its link: the neighbour is
        // listed once per link, not once per subinterface row.
        if (listed(found, name, farInterface)) continue;
        // The neighbour's address is read on the neighbour's own interface row.
        const auto far = findInterface(lab, name, farInterface);
        found.push_back(neighbourOn(lab, name, farInterface, far && far->ip ? *far->ip : kUnassigned));
    }
    return found;
}

// A switch's neighbours, with the switch's own port: over each cabled port
// that is up at both ends, the device at the far end of the cable (the cable
// as either end's row names it), once per port however many subinterfaces
// the far end has on it.
std::vector<std::pair<std::string, CdpNeighbour>> switchCdpNeighbours(Lab& lab, const std::string& device)
{
    std::vector<std::pair<std::string, CdpNeighbour>> found;
    std::vector<CdpNeighbour> seen;
    const auto add = [&](const std::string& port, const std::string& name, const std::string& farInterface,
                         const std::string& address) {
        const std::string farPort = portOf(farInterface);
        if (switching::portDown(lab, device, port) || listed(seen, name, farPort)) return;
        seen.push_back(neighbourOn(lab, name, farPort, address));
        found.emplace_back(port, seen.back());
    };
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (row.farEnd) add(row.name, row.farEnd->device, row.farEnd->interface, kUnassigned);
    for (const InterfaceRow& row : allInterfaces(lab))
        if (row.farEnd && platform::text::iequals(row.farEnd->device, device))
            add(row.farEnd->interface, row.device, row.name, row.ip.value_or(kUnassigned));
    return found;
}

// The capability of a neighbour by its kind: a switch, a host, else a router.
std::string capabilityOf(Lab& lab, const std::string& name)
{
    const auto neighbour = findDevice(lab, name);
    const auto kind = neighbour ? neighbour->kind : std::nullopt;
    return kind == DeviceKind::Switch ? "S" : kind == DeviceKind::WorkStation ? "H" : "R";
}

} // namespace

void writeCdpNeighbours(ShowRequest& r, ShowText& text)
{
    text.write("Capability Codes: R - Router, T - Trans Bridge, B - Source Route Bridge ");
    text.write("S -Switch, H - Host, i - IGMP, r - Repeater ");
    text.write("Device ID      Local Intrfce         HoldTime   Capability   Platform    Port ID");
    for (const auto& n : cdpNeighbours(r.lab, r.session.deviceName))
        // A value as long as its column or longer keeps a blank before the next.
        text.write(padSeparated(n.name, 15) + padSeparated(n.interfaceName, 22) + padSeparated(n.holdtime, 11)
                   + "R             " + padSeparated(n.platform, 11) + n.interfaceName);
}

void writeSwitchCdpNeighbours(ShowRequest& r, ShowText& text)
{
    // The legend and header are the switch's template block.
    writeTemplateBlocks(r, text);
    for (const auto& [port, n] : switchCdpNeighbours(r.lab, r.session.deviceName))
        text.write(padSeparated(n.name, 17) + padSeparated(port, 18) + padSeparated(n.holdtime, 11)
                   + padSeparated(capabilityOf(r.lab, n.name), 12) + padSeparated(n.platform, 10) + n.interfaceName);
}

void writeCdpNeighboursDetail(ShowRequest& r, ShowText& text)
{
    for (const auto& n : cdpNeighbours(r.lab, r.session.deviceName))
        text.write("Device ID: " + n.name + kCr + "IP address: " + n.address + kCr + "Platform:   " + n.platform + kCr
                   + "Interface:  " + n.interfaceName + ",  Port ID: " + n.interfaceName + kCr + "Holdtime:   " + n.holdtime
                   + " sec");
}

} // namespace kestrun::show
