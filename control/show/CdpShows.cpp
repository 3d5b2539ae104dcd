// The CDP neighbour listings of a router: derived at each call from the link
// data of its interfaces; a neighbour is listed when the link is up at both
// ends and the local interface runs no routing protocol.
#include "Devices.h"
#include "Interfaces.h"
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

std::vector<CdpNeighbour> cdpNeighbours(Lab& lab, const std::string& device)
{
    std::vector<CdpNeighbour> found;
    for (const InterfaceRow& link : interfacesOf(lab, device)) {
        if (!link.up || link.protocol || !link.farEnd) continue;
        const std::string& name = link.farEnd->device;
        const std::string& farInterface = link.farEnd->interface;
        // The far end of the link must be up too; a neighbour without an
        // interface row (a switch or a work station) is not listed.
        const auto far = findInterface(lab, name, farInterface);
        if (!far || !far->up) continue;
        // The subinterfaces of one port share its link: the neighbour is
        // listed once per link, not once per subinterface row.
        if (std::any_of(found.begin(), found.end(),
                        [&](const CdpNeighbour& n) { return n.name == name && n.interfaceName == farInterface; }))
            continue;
        const auto neighbour = findDevice(lab, name);
        const std::string platform = neighbour ? neighbour->model : std::string();
        found.push_back({name, farInterface, neighbourAddress(lab, name, link.nextHopIp.value_or(kUnassigned)),
                         shownVariable(lab, "cdp_holdtime", name), platform});
    }
    return found;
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

void writeCdpNeighboursDetail(ShowRequest& r, ShowText& text)
{
    for (const auto& n : cdpNeighbours(r.lab, r.session.deviceName))
        text.write("Device ID: " + n.name + kCr + "IP address: " + n.address + kCr + "Platform:   " + n.platform + kCr
                   + "Interface:  " + n.interfaceName + ",  Port ID: " + n.interfaceName + kCr + "Holdtime:   " + n.holdtime
                   + " sec");
}

} // namespace kestrun::show
