// Interface addresses: assignment with a generated MAC address and the
// interface's ARP row, the duplicate test, removal of an address and its ARP
// row, the ARP cache.
#include "AddressesInUse.h"
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "Ipv4.h"
#include "ConfigSupport.h"
#include "InterfaceWrites.h"
#include "Routing.h"
#include "RoutingRows.h"

#include <algorithm>

#include <random>
#include <utility>

namespace kestrun {

using namespace config;

namespace {

// The router identifier keeps the numerically higher address.
std::string chooseRouterId(const std::string& current, const std::string& address)
{
    auto c = ipv4::valueOf(current);
    auto a = ipv4::valueOf(address);
    if (c && a && *a < *c) return current;
    return address;
}

} // namespace

bool addressListed(Lab& lab, const std::string& address) { return addressInUse(lab, address); }

void assignIntAddress(Lab& lab, const std::string& address, const std::string& mask,
                                 const std::string& devName, const std::string& intName)
{
    auto devNo = routerNumber(lab, devName);
    if (!devNo) return;  // not a device with interface rows
    const long long n = *devNo;

    // The address the interface held before is free again once replaced.
    const auto before = findInterface(lab, devName, intName);
    const std::string previous = before ? before->ip.value_or(std::string()) : std::string();
    const std::string previousMask = before ? before->mask.value_or(std::string()) : std::string();
    if (!previous.empty() && previous != address) forgetUsedAddress(lab, previous);

    const std::string mac = newMacAddress(lab);
    setInterfaceAddress(lab, n, intName, {address, mask}, mac);
    // The interface's ARP entry is the one of the address it holds now.
    setArpEntry(lab, n, intName, ArpEntry{address, mac});

    // The router identifier follows the highest address unless one was configured.
    const std::string configuredId = variableValue(lab, "ospf_router_id", devName).value_or("");
    const std::string current = ospfRouterId(lab, devName).value_or(std::string());
    setOspfDeviceId(lab, n, ipv4::valueOf(configuredId) ? configuredId : chooseRouterId(current, address));

    // Every row of the neighbour that faces this interface points at the new address.
    if (before && before->farEnd)
        if (const auto peerNo = routerNumber(lab, before->farEnd->device))
            setFarEndAddress(lab, *peerNo, before->farEnd->interface, CableEnd{before->device, before->name},
                             AddressWithMask{address, mask});
    followNetworkStatements(lab, devName, intName, previous, previousMask);
    if (!addressListed(lab, address)) rememberUsedAddress(lab, address);
}

bool checkIpDuplicate(SessionState& s, Lab& lab, const std::string& address, const std::string& devName,
                                 const std::string& intName)
{
    for (const InterfaceRow& row : interfacesWithAddress(lab, address))
        if (row.device != devName || !iequals(row.name, intName)) return true;

    // Management addresses of the switches (every device column but the current one).
    for (const auto& holder : devicesWhere(lab, "FastEthernet1_ip_address", address))
        if (!iequals(holder, s.deviceName)) return true;

    // Subinterface addresses.
    const auto maps = allFrameMaps(lab);
    return std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& map) { return map.ip == address; });
}

void clearArpCache(SessionState& s, Lab& lab)
{
    auto devNo = routerNumber(lab, s.deviceName);
    if (!devNo) return;
    clearArpEntries(lab, *devNo);
}

void noIpAddress(SessionState& s, Lab& lab, const std::string& devName, const std::string& intName)
{
    auto devNo = routerNumber(lab, devName);
    if (!devNo) return;
    const long long n = *devNo;

    const auto row = findInterface(lab, devName, intName);
    const std::string old = row ? row->ip.value_or(std::string()) : std::string();
    if (!old.empty()) forgetUsedAddress(lab, old);
    setArpEntry(lab, n, intName, std::nullopt);
    clearInterfaceAddress(lab, n, intName);

    if (row) {
        if (row->farEnd)
            if (const auto peerNo = routerNumber(lab, row->farEnd->device))
                setFarEndAddress(lab, *peerNo, row->farEnd->interface, CableEnd{row->device, row->name}, std::nullopt);
        if (!old.empty())
            forgetSegmentRows(lab, old, s.deviceKind == DeviceKind::Router ? SegmentEnd::Router : SegmentEnd::Station);
        followNetworkStatements(lab, devName, intName, old, row->mask.value_or(std::string()));
    }
}

} // namespace kestrun
