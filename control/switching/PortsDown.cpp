#include "PortsDown.h"

#include "Devices.h"
#include "Interfaces.h"
#include "SwitchPorts.h"

#include "text/Text.h"

namespace kestrun::switching {

namespace {

// A port is down when its own state says so, or when the far end of its
// cable is shut: a router interface that is not up, or a port whose own
// state is "down". The far end's own state counts, not its derived one, so
// a shut port takes its neighbour down and no further.
PortsDown derivePortsDown(const Lab& lab, const std::vector<InterfaceRow>& rows)
{
    const PortsDown stored = portLinesDown(lab);
    PortsDown down = stored;
    std::set<std::string> routers;
    for (const DeviceRow& device : allDevices(lab))
        if (device.kind == DeviceKind::Router) routers.insert(platform::text::lower(device.name));
    const auto router = [&](const std::string& name) { return routers.count(platform::text::lower(name)) == 1; };
    std::set<std::pair<std::string, std::string>> shutRouterInterfaces;
    for (const InterfaceRow& row : rows)
        if (router(row.device) && !row.up)
            shutRouterInterfaces.insert({platform::text::lower(row.device), platform::text::lower(row.name)});
    for (const InterfaceRow& row : rows) {
        if (!row.farEnd) continue;
        const std::pair<std::string, std::string> far{platform::text::lower(row.farEnd->device),
                                                      platform::text::lower(row.farEnd->interface)};
        if (shutRouterInterfaces.count(far) || stored.count(far))
            if (!router(row.device))
                down.insert({platform::text::lower(row.device), platform::text::lower(row.name)});
    }
    return down;
}

// Whether the far end of a cable takes the port at this end down: a router
// interface that is not up, or a port or interface whose own state is "down".
bool farEndDown(const Lab& lab, const CableEnd& far)
{
    if (kindOfDevice(lab, far.device) == DeviceKind::Router)
        if (const auto farRow = findInterface(lab, far.device, far.interface); farRow && !farRow->up) return true;
    return portLineDown(lab, far.device, far.interface);
}

} // namespace

std::shared_ptr<const PortsDown> portsDown(const Lab& lab)
{
    return lab.derived.get<PortsDown>(
        lab, [](const Lab& l) { return std::make_shared<const PortsDown>(derivePortsDown(l, allInterfaces(l))); });
}

std::shared_ptr<const PortsDown> portsDown(const Lab& lab, const std::vector<InterfaceRow>& rows)
{
    return lab.derived.get<PortsDown>(
        lab, [&rows](const Lab& l) { return std::make_shared<const PortsDown>(derivePortsDown(l, rows)); });
}

PortsDown devicePortsDown(const Lab& lab, const std::string& device)
{
    const std::string deviceKey = platform::text::lower(device);
    if (const auto all = lab.derived.kept<PortsDown>(lab)) {
        PortsDown down;
        for (auto it = all->lower_bound({deviceKey, std::string()}); it != all->end() && it->first == deviceKey; ++it)
            down.insert(*it);
        return down;
    }
    // Its own states, then a cable whose far end is shut takes the port down.
    PortsDown down = portLinesDownOf(lab, device);
    if (kindOfDevice(lab, device) == DeviceKind::Router) return down;
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (row.farEnd && farEndDown(lab, *row.farEnd)) down.insert({deviceKey, platform::text::lower(row.name)});
    return down;
}

bool portDownAlone(const Lab& lab, const std::string& device, const std::string& port)
{
    if (const auto all = lab.derived.kept<PortsDown>(lab))
        return all->count({platform::text::lower(device), platform::text::lower(port)}) == 1;
    if (portLineDown(lab, device, port)) return true;
    if (kindOfDevice(lab, device) == DeviceKind::Router) return false;
    // Any row of the port whose cable's far end is shut takes it down.
    for (const InterfaceRow& row : interfacesOf(lab, device))
        if (platform::text::iequals(row.name, port) && row.farEnd && farEndDown(lab, *row.farEnd)) return true;
    return false;
}

bool portDown(const Lab& lab, const std::string& device, const std::string& port)
{
    return portsDown(lab)->count({platform::text::lower(device), platform::text::lower(port)}) == 1;
}

} // namespace kestrun::switching
