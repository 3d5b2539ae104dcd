// Interface addresses: assignment with a generated MAC address and the
// interface's ARP row, the duplicate test, removal of an address and its ARP
// row, the ARP cache.
#include "AddressesInUse.h"
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "Ipv4.h"
#include "ConfigSupport.h"
#include "Routing.h"
#include "RoutingRows.h"

#include <algorithm>

#include <random>
#include <utility>

namespace kestrun {

using namespace config;

namespace {

// Takes out the ARP entry of a device's interface: an address taken away or
// replaced leaves no entry behind for "show arp" to list.
void forgetArpEntry(Lab& lab, long long device, const std::string& interfaceName)
{
    lab.db().execute("DELETE FROM ARP WHERE ref = ? AND lower(int_name) = lower(?)", {device, interfaceName});
}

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
    JoinedTransaction tx(lab.db());

    // The address the interface held before is free again once replaced.
    const auto before = findInterface(lab, devName, intName);
    const std::string previous = before ? before->ip.value_or(std::string()) : std::string();
    const std::string previousMask = before ? before->mask.value_or(std::string()) : std::string();
    if (!previous.empty() && previous != address) forgetUsedAddress(lab, previous);

    const std::string mac = newMacAddress(lab);
    lab.db().execute("UPDATE " + tbl(lab.routerInterfaceTable) + " SET ip = ?, mask = ?, mac_addr = ? WHERE int_name = ? AND ref = ?",
                 {address, mask, mac, intName, n});
    // The interface's ARP entry is the one of the address it holds now.
    forgetArpEntry(lab, n, intName);
    lab.db().execute("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES (?, ?, ?, ?)", {intName, address, mac, n});
    for (const auto* t : {&lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        lab.db().execute("UPDATE " + tbl(*t) + " SET ip = ?, mask = ? WHERE int_name = ? AND ref = ?",
                     {address, mask, intName, n});
    lab.db().execute("UPDATE " + tbl(lab.bgpInterfaceTable) + " SET ip_add = ?, mask_add = ? WHERE int_name = ? AND ref = ?",
                 {address, mask, intName, n});

    // The router identifier follows the highest address unless one was configured.
    const std::string configuredId = variableValue(lab, "ospf_router_id", devName).value_or("");
    const std::string current = ospfRouterId(lab, devName).value_or(std::string());
    lab.db().execute("UPDATE " + tbl(lab.ospfDeviceTable) + " SET device_id = ? WHERE dev_no = ?",
                 {ipv4::valueOf(configuredId) ? configuredId : chooseRouterId(current, address), n});

    // The neighbour's next hop points at the new address.
    if (before && before->farEnd)
        if (const auto peerNo = routerNumber(lab, before->farEnd->device))
            for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable, &lab.bgpInterfaceTable})
                lab.db().execute("UPDATE " + tbl(*t) + " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?",
                                 {address, mask, before->farEnd->interface, *peerNo});
    followNetworkStatements(lab, devName, intName, previous, previousMask);
    tx.commit();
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
    lab.db().execute("DELETE FROM ARP WHERE ref = ?", {*devNo});
}

void noIpAddress(SessionState& s, Lab& lab, const std::string& devName, const std::string& intName)
{
    auto devNo = routerNumber(lab, devName);
    if (!devNo) return;
    const long long n = *devNo;
    JoinedTransaction tx(lab.db());

    const auto row = findInterface(lab, devName, intName);
    const std::string old = row ? row->ip.value_or(std::string()) : std::string();
    if (!old.empty()) forgetUsedAddress(lab, old);
    forgetArpEntry(lab, n, intName);

    for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        lab.db().execute("UPDATE " + tbl(*t) + " SET ip = 'UA', mask = 'UA' WHERE int_name = ? AND ref = ?", {intName, n});
    lab.db().execute("UPDATE int_det SET ip_address = NULL, mask_address = NULL WHERE int_name = ? AND ref = ?", {intName, n});

    if (row) {
        if (row->farEnd)
            if (const auto peerNo = routerNumber(lab, row->farEnd->device))
                for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
                    lab.db().execute("UPDATE " + tbl(*t)
                                     + " SET next_hopip = 'UA', next_hopmask = 'UA' WHERE int_name = ? AND ref = ?",
                                     {row->farEnd->interface, *peerNo});
        if (!old.empty()) {
            if (s.deviceKind == DeviceKind::Router)
                lab.db().execute("DELETE FROM eth_iplist WHERE master_ip = ?", {old});
            else
                lab.db().execute("DELETE FROM eth_iplist WHERE sub_ip = ?", {old});
        }
        followNetworkStatements(lab, devName, intName, old, row->mask.value_or(std::string()));
    }
    tx.commit();
}

} // namespace kestrun
